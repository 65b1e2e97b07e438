// DefineMorphShape and DefineMorphShape2 with their morph styles.

#include "swf/ShapeMorph.h"

#include "swf/SWFError.h"
#include "swf/ShapeRecordsIO.h"
#include "swf/ShapeTags.h"

namespace marvique {

namespace {

void ReadRGBA(TBitsEngine& be, TSWFRGBA& color) { color.SetRGBA(be.ReadRGBA()); }
void WriteRGBA(TBitsEngine& be, const TSWFRGBA& color) { be.WriteRGBA(color.ToRGBA()); }
void ReadMatrix(TBitsEngine& be, TSWFMatrix& matrix) { matrix.FromRec(be.ReadMatrix()); }

// The type byte is consumed here, before the class reads its values. WriteToStream writes that
// byte itself, which keeps reading and writing symmetric. An unknown type throws from Create
// before anything else is read.
std::unique_ptr<TSWFMorphFillStyle> ReadMorphFill(TBitsEngine& be) {
  auto fill = TSWFMorphFillStyle::Create(be.ReadByte());
  fill->ReadFromStream(be);
  return fill;
}

// The smallest morph fill is a gradient without entries (type, two empty
// matrices, count byte); the smallest line two widths and two RGBA colours.
constexpr size_t kMinMorphFillBytes = 4;
// Both minimums are passed to ReadStyleCount together with each style count.
constexpr size_t kMinMorphLineBytes = 12;

}  // namespace

// Linear and radial gradients share one class, and the four image types share another. Each keeps
// its exact byte in FillType, so it is written back unchanged. Any other byte throws ESWFReadError
// naming the byte in hex.
std::unique_ptr<TSWFMorphFillStyle> TSWFMorphFillStyle::Create(uint8_t fillType) {
  switch (fillType) {
    case 0x00:
      return std::make_unique<TSWFMorphColorFill>();
    case 0x10:
    case 0x12:
      return std::make_unique<TSWFMorphGradientFill>(fillType);
    case 0x13:
      return std::make_unique<TSWFMorphFocalGradientFill>();
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
      return std::make_unique<TSWFMorphImageFill>(fillType);
    default:
      throw ESWFReadError("unknown morph fill style type " + HexByte(fillType));
  }
}

void TSWFMorphColorFill::ReadFromStream(TBitsEngine& be) {
  ReadRGBA(be, StartColor);
  ReadRGBA(be, EndColor);
}

void TSWFMorphColorFill::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FillType);
  WriteRGBA(be, StartColor);
  WriteRGBA(be, EndColor);
}

void TSWFMorphGradientFill::ReadFromStream(TBitsEngine& be) {
  ReadMatrix(be, StartMatrix);
  ReadMatrix(be, EndMatrix);
  // One byte packs spread mode, interpolation mode and entry count. For example, 0x53 gives
  // SpreadMode 1, InterpolationMode 1 and 3 entries of 10 bytes each. The 4-bit count caps a read
  // gradient at 15 entries.
  uint8_t head = be.ReadByte();
  SpreadMode = head >> 6;
  InterpolationMode = (head >> 4) & 3;
  Entries.resize(head & 15);
  for (auto& entry : Entries) {
    entry.StartRatio = be.ReadByte();
    ReadRGBA(be, entry.StartColor);
    entry.EndRatio = be.ReadByte();
    ReadRGBA(be, entry.EndColor);
  }
}

void TSWFMorphGradientFill::WriteToStream(TBitsEngine& be) const {
  // Checked before any byte is written, so a failure leaves no partial fill in the stream. A count
  // of 16 would spill into the interpolation bits of the packed byte.
  if (Entries.size() > MaxEntries) throw ESWFError("morph gradient with more than 15 entries");
  be.WriteByte(FillType);
  be.WriteMatrix(StartMatrix.ToRec());
  be.WriteMatrix(EndMatrix.ToRec());
  be.WriteByte(static_cast<uint8_t>(((SpreadMode & 3) << 6) | ((InterpolationMode & 3) << 4) | Entries.size()));
  for (const auto& entry : Entries) {
    be.WriteByte(entry.StartRatio);
    WriteRGBA(be, entry.StartColor);
    be.WriteByte(entry.EndRatio);
    WriteRGBA(be, entry.EndColor);
  }
}

void TSWFMorphFocalGradientFill::ReadFromStream(TBitsEngine& be) {
  // The base class reads the matrices and entries, and the two focal words follow. On writing, the
  // base also emits the type byte 0x13 first.
  TSWFMorphGradientFill::ReadFromStream(be);
  StartFocalPoint = be.ReadWord();
  EndFocalPoint = be.ReadWord();
}

void TSWFMorphFocalGradientFill::WriteToStream(TBitsEngine& be) const {
  TSWFMorphGradientFill::WriteToStream(be);
  be.WriteWord(StartFocalPoint);
  be.WriteWord(EndFocalPoint);
}

void TSWFMorphImageFill::ReadFromStream(TBitsEngine& be) {
  BitmapID = be.ReadWord();
  ReadMatrix(be, StartMatrix);
  ReadMatrix(be, EndMatrix);
}

void TSWFMorphImageFill::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FillType);
  be.WriteWord(BitmapID);
  be.WriteMatrix(StartMatrix.ToRec());
  be.WriteMatrix(EndMatrix.ToRec());
}

// ---------------------------------------------------------------- lines

void TSWFMorphLineStyle::ReadFromStream(TBitsEngine& be) {
  StartWidth = be.ReadWord();
  EndWidth = be.ReadWord();
  ReadRGBA(be, StartColor);
  ReadRGBA(be, EndColor);
}

void TSWFMorphLineStyle::WriteToStream(TBitsEngine& be) const {
  be.WriteWord(StartWidth);
  be.WriteWord(EndWidth);
  WriteRGBA(be, StartColor);
  WriteRGBA(be, EndColor);
}

// Fill is deep-copied through Clone so that the two styles never share a fill, and a null Fill
// stays null.
TSWFMorphLineStyle2::TSWFMorphLineStyle2(const TSWFMorphLineStyle2& other)
    : TSWFMorphLineStyle(other), TSWFLineStyle2Flags(other), Fill(other.Fill ? other.Fill->Clone() : nullptr) {}

TSWFMorphLineStyle2& TSWFMorphLineStyle2::operator=(const TSWFMorphLineStyle2& other) {
  if (this != &other) {
    TSWFMorphLineStyle::operator=(other);
    TSWFLineStyle2Flags::operator=(other);
    Fill = other.Fill ? other.Fill->Clone() : nullptr;
  }
  return *this;
}

// An existing fill of the same type is kept with its values. For example, a 0x10 fill asked for as
// 0x12 is replaced by a fresh gradient, and its entries are lost. If Create throws, Fill and
// HasFill stay unchanged.
TSWFMorphFillStyle& TSWFMorphLineStyle2::FillOfType(uint8_t fillType) {
  if (!Fill || Fill->FillType != fillType) Fill = TSWFMorphFillStyle::Create(fillType);
  HasFill = true;
  return *Fill;
}

void TSWFMorphLineStyle2::ReadFromStream(TBitsEngine& be) {
  StartWidth = be.ReadWord();
  EndWidth = be.ReadWord();
  // ReadFlags decides HasFill, which picks between a fill and the two colours. When a fill is
  // read, the colours keep their previous values.
  ReadFlags(be);
  if (HasFill) {
    Fill = ReadMorphFill(be);
  } else {
    ReadRGBA(be, StartColor);
    ReadRGBA(be, EndColor);
  }
}

void TSWFMorphLineStyle2::WriteToStream(TBitsEngine& be) const {
  // Checked before anything is written, so the stream gets no partial style.
  if (HasFill && !Fill) throw ESWFError("morph line style announces a fill but has none");
  be.WriteWord(StartWidth);
  be.WriteWord(EndWidth);
  WriteFlags(be);
  if (HasFill) {
    Fill->WriteToStream(be);
  } else {
    WriteRGBA(be, StartColor);
    WriteRGBA(be, EndColor);
  }
}

// ---------------------------------------------------------------- tags

void TSWFDefineMorphShape::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  auto* morph = dynamic_cast<const TSWFDefineMorphShape*>(&source);
  // Returning here keeps only the base-object part when the source is not a morph shape, and it
  // skips self-assignment. Styles are cloned, since the lists own their elements.
  if (!morph || morph == this) return;
  CharacterID = morph->CharacterID;
  StartBounds = morph->StartBounds;
  EndBounds = morph->EndBounds;
  MorphFillStyles.clear();
  for (const auto& fill : morph->MorphFillStyles) MorphFillStyles.push_back(fill->Clone());
  MorphLineStyles.clear();
  for (const auto& line : morph->MorphLineStyles) MorphLineStyles.push_back(line->Clone());
  StartEdges = CopyShapeRecords(morph->StartEdges);
  EndEdges = CopyShapeRecords(morph->EndEdges);
  // The encoding fields are copied too, so the copy writes back with the source's count forms and
  // index widths.
  StyleEncoding = morph->StyleEncoding;
  EndBitsAsRead = morph->EndBitsAsRead;
  EndFillBits = morph->EndFillBits;
  EndLineBits = morph->EndLineBits;
}

void TSWFDefineMorphShape::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  StartBounds.FromRec(be.ReadRect());
  EndBounds.FromRec(be.ReadRect());
  ReadExtra(be);
  // The value is read and dropped, because the end edges are read right after the start edges.
  be.ReadDWord();  // offset of the end edges; they follow the start edges anyway

  size_t fillCount = ReadStyleCount(be, StyleEncoding.WideFillCount, kMinMorphFillBytes, "morph fill style");
  MorphFillStyles.clear();
  for (size_t i = 0; i < fillCount; ++i) MorphFillStyles.push_back(ReadMorphFill(be));
  size_t lineCount = ReadStyleCount(be, StyleEncoding.WideLineCount, kMinMorphLineBytes, "morph line style");
  MorphLineStyles.clear();
  for (size_t i = 0; i < lineCount; ++i) {
    std::unique_ptr<TSWFMorphLineStyle> line;
    // Tag 84 reads line styles of the second kind, and tag 46 reads plain ones.
    if (UsesLineStyle2())
      line = std::make_unique<TSWFMorphLineStyle2>();
    else
      line = std::make_unique<TSWFMorphLineStyle>();
    line->ReadFromStream(be);
    MorphLineStyles.push_back(std::move(line));
  }

  // The start widths go into StyleEncoding. The end widths are kept apart and flagged as read, so
  // WriteTagBody can write back both exactly.
  auto startBits = ReadIndexBits(be);
  StyleEncoding.FillBits = startBits.first;
  StyleEncoding.LineBits = startBits.second;
  StartEdges.clear();
  ReadShapeRecords(be, startBits.first, startBits.second, 0, StartEdges);

  auto endBits = ReadIndexBits(be);
  EndBitsAsRead = true;
  EndFillBits = endBits.first;
  EndLineBits = endBits.second;
  EndEdges.clear();
  ReadShapeRecords(be, endBits.first, endBits.second, 0, EndEdges);
}

void TSWFDefineMorphShape::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteRect(StartBounds.ToRec());
  be.WriteRect(EndBounds.ToRec());
  WriteExtra(be);

  // Styles and start edges go to a buffer first: the offset field in front of
  // them gives their length.
  std::vector<uint8_t> start;
  // The offset is the byte length of this buffer: the styles, the start index widths and the start
  // edges.
  TBitsEngine part(&start);
  WriteStyleCount(part, MorphFillStyles.size(), StyleEncoding.WideFillCount);
  for (const auto& fill : MorphFillStyles) fill->WriteToStream(part);
  WriteStyleCount(part, MorphLineStyles.size(), StyleEncoding.WideLineCount);
  for (const auto& line : MorphLineStyles) {
    // Each line in the kind this tag demands.
    bool second = dynamic_cast<const TSWFMorphLineStyle2*>(line.get()) != nullptr;
    // A line that already matches the tag is written as is. A second-kind line in tag 46 is
    // written through the base class only, dropping its flags and fill. A plain line in tag 84 is
    // converted with default flags and no fill.
    if (second == UsesLineStyle2()) {
      line->WriteToStream(part);
    } else if (second) {
      line->TSWFMorphLineStyle::WriteToStream(part);
    } else {
      TSWFMorphLineStyle2 converted;
      static_cast<TSWFMorphLineStyle&>(converted) = *line;
      converted.WriteToStream(part);
    }
  }
  // The start index widths come from each style count and the widths kept in StyleEncoding, and
  // those same widths encode the start edges.
  std::pair<uint8_t, uint8_t> bits{IndexBits(MorphFillStyles.size(), StyleEncoding.FillBits, "morph fill styles"),
                                   IndexBits(MorphLineStyles.size(), StyleEncoding.LineBits, "morph line styles")};
  WriteIndexBits(part, bits);
  WriteShapeRecords(part, StartEdges, bits.first, bits.second, 0);

  be.WriteDWord(static_cast<uint32_t>(start.size()));
  be.WriteBytes(start);

  // End widths that were read are reused. Otherwise tag 84 repeats the start widths, and tag 46
  // writes zero widths.
  std::pair<uint8_t, uint8_t> endBits{0, 0};
  if (EndBitsAsRead)
    endBits = {EndFillBits, EndLineBits};
  else if (UsesLineStyle2())
    endBits = bits;
  WriteIndexBits(be, endBits);
  WriteShapeRecords(be, EndEdges, endBits.first, endBits.second, 0);
}

void TSWFDefineMorphShape::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  // Null fills and fills without a bitmap are skipped. GetFill is null for plain lines and for
  // second-kind lines without HasFill.
  auto visitFill = [&](TSWFMorphFillStyle* fill) {
    if (uint16_t* id = fill ? fill->BitmapIDRef() : nullptr) visit(*id);
  };
  for (auto& fill : MorphFillStyles) visitFill(fill.get());
  for (auto& line : MorphLineStyles) visitFill(line->GetFill());
}

void TSWFDefineMorphShape2::Assign(const TBasedSWFObject& source) {
  // The base Assign runs first, so the conversion below works on the already-cloned lines. A
  // DefineMorphShape2 source copies its extras and keeps its lines as they are.
  TSWFDefineMorphShape::Assign(source);
  if (auto* morph2 = dynamic_cast<const TSWFDefineMorphShape2*>(&source)) {
    StartEdgeBounds = morph2->StartEdgeBounds;
    EndEdgeBounds = morph2->EndEdgeBounds;
    UsesNonScalingStrokes = morph2->UsesNonScalingStrokes;
    UsesScalingStrokes = morph2->UsesScalingStrokes;
    ReservedFlags = morph2->ReservedFlags;
    StrokeFlagsAsRead = morph2->StrokeFlagsAsRead;
    return;
  }
  if (!dynamic_cast<const TSWFDefineMorphShape*>(&source)) return;
  StartEdgeBounds = StartBounds;
  EndEdgeBounds = EndBounds;
  // Clearing these flags makes WriteExtra recompute the stroke flags and makes WriteTagBody reuse
  // the start index widths for the end edges.
  StrokeFlagsAsRead = false;
  EndBitsAsRead = false;
  for (auto& line : MorphLineStyles) {
    if (dynamic_cast<TSWFMorphLineStyle2*>(line.get())) continue;
    auto converted = std::make_unique<TSWFMorphLineStyle2>();
    static_cast<TSWFMorphLineStyle&>(*converted) = *line;
    line = std::move(converted);
  }
}

void TSWFDefineMorphShape2::ReadExtra(TBitsEngine& be) {
  StartEdgeBounds.FromRec(be.ReadRect());
  EndEdgeBounds.FromRec(be.ReadRect());
  // Bit 1 is non-scaling strokes, bit 0 is scaling strokes, and the six high bits are kept apart.
  // For example, 0x06 gives non-scaling true, scaling false and ReservedFlags 0x04.
  uint8_t flags = be.ReadByte();
  UsesNonScalingStrokes = flags & 2;
  UsesScalingStrokes = flags & 1;
  ReservedFlags = flags & 0xFC;
  StrokeFlagsAsRead = true;
}

void TSWFDefineMorphShape2::WriteExtra(TBitsEngine& be) {
  be.WriteRect(StartEdgeBounds.ToRec());
  be.WriteRect(EndEdgeBounds.ToRec());
  // Flags that were read are written back unchanged. Otherwise they are recomputed from the line
  // styles.
  if (!StrokeFlagsAsRead) std::tie(UsesNonScalingStrokes, UsesScalingStrokes) = StrokeScaling(MorphLineStyles);
  be.WriteByte(static_cast<uint8_t>(ReservedFlags | (UsesNonScalingStrokes << 1) | UsesScalingStrokes));
}

}  // namespace marvique
