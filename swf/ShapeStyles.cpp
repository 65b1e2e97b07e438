// Fill styles, line styles and the style arrays of shapes and style changes.

#include <algorithm>
#include <cmath>
#include <string>

#include "swf/SWFError.h"
#include "swf/ShapeRecords.h"
#include "swf/ShapeRecordsIO.h"

namespace marvique {

// Any version above 4 also counts as having alpha.
bool ShapeVersionHasAlpha(uint8_t shapeVersion) { return shapeVersion == 0 || shapeVersion >= 3; }

void ReadColor(TBitsEngine& be, TSWFRGBA& color, bool withAlpha) {
  if (withAlpha)
    color.SetRGBA(be.ReadRGBA());
  else
    color.SetRGB(be.ReadRGB());
}

void WriteColor(TBitsEngine& be, const TSWFRGBA& color, bool withAlpha) {
  if (withAlpha)
    be.WriteRGBA(color.ToRGBA());
  else
    be.WriteRGB(color.ToRec());
}

// ---------------------------------------------------------------- fills

std::unique_ptr<TSWFFillStyle> TSWFFillStyle::Create(uint8_t fillType) {
  // 0x10 and 0x12 share one class, which keeps the type byte; any other value, 0x11 for example,
  // throws.
  switch (fillType) {
    case 0x00:
      return std::make_unique<TSWFColorFill>();
    case 0x10:
    case 0x12:
      return std::make_unique<TSWFGradientFill>(fillType);
    case 0x13:
      return std::make_unique<TSWFFocalGradientFill>();
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
      return std::make_unique<TSWFImageFill>(fillType);
    default:
      throw ESWFReadError("unknown fill style type " + HexByte(fillType));
  }
}

// The type byte has already been read by ReadFillStyle, while WriteToStream writes it itself.
void TSWFColorFill::ReadFromStream(TBitsEngine& be) { ReadColor(be, Color, HasAlpha); }

void TSWFColorFill::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FillType);
  WriteColor(be, Color, HasAlpha);
}

void TSWFBaseGradientFill::ReadGradient(TBitsEngine& be) {
  // The spread mode is in the top two bits, the interpolation mode in the next two and the entry
  // count in the low four; 0x53 gives spread 1, interpolation 1 and 3 entries.
  uint8_t head = be.ReadByte();
  SpreadMode = head >> 6;
  InterpolationMode = (head >> 4) & 3;
  GradientCount = head & 15;
  // Entries are numbered from 1, each a ratio byte and then a colour; a 4-bit count never exceeds
  // MaxEntries.
  for (int i = 1; i <= GradientCount; ++i) {
    SetRatio(i, be.ReadByte());
    ReadColor(be, GradientColor(i), HasAlpha);
  }
}

void TSWFBaseGradientFill::WriteGradient(TBitsEngine& be) const {
  // GradientCount is a public field and may be set above 15, so it is clamped here.
  int count = std::min<int>(GradientCount, MaxEntries);
  be.WriteByte(static_cast<uint8_t>(((SpreadMode & 3) << 6) | ((InterpolationMode & 3) << 4) | count));
  for (int i = 1; i <= count; ++i) {
    be.WriteByte(Ratio(i));
    WriteColor(be, GradientColor(i), HasAlpha);
  }
}

void TSWFGradientFill::ReadFromStream(TBitsEngine& be) {
  // The matrix comes first, then the gradient.
  Matrix.FromRec(be.ReadMatrix());
  ReadGradient(be);
}

void TSWFGradientFill::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FillType);
  be.WriteMatrix(Matrix.ToRec());
  WriteGradient(be);
}

void TSWFFocalGradientFill::ReadFromStream(TBitsEngine& be) {
  TSWFGradientFill::ReadFromStream(be);
  // The focal point follows the gradient as a signed 16-bit word.
  FocalPoint = static_cast<int16_t>(be.ReadWord());
}

void TSWFFocalGradientFill::WriteToStream(TBitsEngine& be) const {
  TSWFGradientFill::WriteToStream(be);
  be.WriteWord(static_cast<uint16_t>(FocalPoint));
}

// Rounds to nearest with ties to even, as FloatToFixed8 does.
void TSWFFocalGradientFill::SetFocalPoint(float x) {
  // 0.5 gives 127.5, which rounds to 128; 2.0 gives 510, which is clamped to 255.
  FocalPoint = static_cast<int16_t>(std::clamp<long>(std::lrint(x * 255.0), -255, 255));
}

// A stored value beyond ±255 from a file reads as ±1.
float TSWFFocalGradientFill::GetFocalPoint() const { return std::clamp(FocalPoint / 255.0f, -1.0f, 1.0f); }

void TSWFImageFill::ReadFromStream(TBitsEngine& be) {
  // The bitmap id comes before the matrix.
  BitmapID = be.ReadWord();
  Matrix.FromRec(be.ReadMatrix());
}

void TSWFImageFill::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FillType);
  be.WriteWord(BitmapID);
  be.WriteMatrix(Matrix.ToRec());
}

std::unique_ptr<TSWFFillStyle> ReadFillStyle(TBitsEngine& be, bool hasAlpha) {
  auto fill = TSWFFillStyle::Create(be.ReadByte());
  // Set before reading because the colour fields depend on it.
  fill->HasAlpha = hasAlpha;
  fill->ReadFromStream(be);
  return fill;
}

// ---------------------------------------------------------------- lines

void TSWFLineStyle2Flags::ReadFlags(TBitsEngine& be) {
  // The first byte holds the start cap, join, fill and scaling flags and pixel hinting; the second
  // holds the reserved bits, NoClose and the end cap.
  uint8_t first = be.ReadByte();
  uint8_t second = be.ReadByte();
  StartCapStyle = first >> 6;
  JoinStyle = (first >> 4) & 3;
  HasFill = first & 8;
  NoHScale = first & 4;
  NoVScale = first & 2;
  PixelHinting = first & 1;
  // The reserved bits are kept so that writing reproduces them.
  ReservedBits = second >> 3;
  NoClose = second & 4;
  EndCapStyle = second & 3;
  // Only a miter join carries the limit word.
  if (JoinStyle == 2) MiterLimit = Fixed8ToFloat(be.ReadWord());
}

void TSWFLineStyle2Flags::WriteFlags(TBitsEngine& be) const {
  be.WriteByte(static_cast<uint8_t>(((StartCapStyle & 3) << 6) | ((JoinStyle & 3) << 4) | (HasFill << 3) |
                                    (NoHScale << 2) | (NoVScale << 1) | PixelHinting));
  be.WriteByte(static_cast<uint8_t>(((ReservedBits & 31) << 3) | (NoClose << 2) | (EndCapStyle & 3)));
  if (JoinStyle == 2) be.WriteWord(FloatToFixed8(MiterLimit));
}

void TSWFLineStyle::ReadFromStream(TBitsEngine& be) {
  // The caller must set Color.HasAlpha before this call; ReadStyleArrays sets it from the shape
  // version.
  Width = be.ReadWord();
  ReadColor(be, Color, Color.HasAlpha);
}

void TSWFLineStyle::WriteToStream(TBitsEngine& be) const {
  be.WriteWord(Width);
  WriteColor(be, Color, Color.HasAlpha);
}

// The fill is cloned, so a copy never shares it with the original.
TSWFLineStyle2::TSWFLineStyle2(const TSWFLineStyle2& other)
    : TSWFLineStyle(other), TSWFLineStyle2Flags(other), Fill(other.Fill ? other.Fill->Clone() : nullptr) {}

TSWFLineStyle2& TSWFLineStyle2::operator=(const TSWFLineStyle2& other) {
  if (this != &other) {
    TSWFLineStyle::operator=(other);
    TSWFLineStyle2Flags::operator=(other);
    // The old fill is released and replaced with a clone, or with null.
    Fill = other.Fill ? other.Fill->Clone() : nullptr;
  }
  return *this;
}

TSWFFillStyle& TSWFLineStyle2::FillOfType(uint8_t fillType) {
  if (!Fill || Fill->FillType != fillType) {
    Fill = TSWFFillStyle::Create(fillType);
    // A line style of the second kind always writes its colours with alpha.
    Fill->HasAlpha = true;
  }
  HasFill = true;
  return *Fill;
}

void TSWFLineStyle2::ReadFromStream(TBitsEngine& be) {
  Width = be.ReadWord();
  ReadFlags(be);
  // A fill takes the place of the colour, and any colour is always RGBA.
  if (HasFill)
    Fill = ReadFillStyle(be, true);
  else
    ReadColor(be, Color, true);
}

void TSWFLineStyle2::WriteToStream(TBitsEngine& be) const {
  // This happens when HasFill is set directly without a Fill being supplied.
  if (HasFill && !Fill) throw ESWFError("line style announces a fill but has none");
  be.WriteWord(Width);
  WriteFlags(be);
  if (HasFill) {
    Fill->WriteToStream(be);
  } else {
    // RGBA no matter what Color.HasAlpha says.
    be.WriteRGBA(Color.ToRGBA());
  }
}

// ---------------------------------------------------------------- arrays

void WriteStyleCount(TBitsEngine& be, size_t count, bool wide) {
  if (count > 0xFFFF) throw ESWFError("style array of " + std::to_string(count) + " entries (at most 65535)");
  // 300 entries give 0xFF and the word 300; a count below 255 read in the long form keeps that
  // form when `wide` is true.
  if (count >= 255 || wide) {
    be.WriteByte(0xFF);
    be.WriteWord(static_cast<uint16_t>(count));
  } else {
    be.WriteByte(static_cast<uint8_t>(count));
  }
}

size_t ReadStyleCount(TBitsEngine& be, bool& wide, size_t minBytes, const char* what) {
  size_t count = be.ReadByte();
  wide = count == 0xFF;
  if (wide) count = be.ReadWord();
  // The product is at most 65535 × 5, so it cannot overflow; 1000 fills need at least 3000 bytes
  // left.
  if (count * minBytes > be.Remaining())
    throw ESWFReadError(std::string(what) + " count " + std::to_string(count) + " is larger than the " +
                        std::to_string(be.Remaining()) + " bytes left at byte " + std::to_string(be.Position()));
  return count;
}

// The smallest fill style is a gradient without entries (type, empty matrix,
// count byte); the smallest line style a width and an RGB colour.
constexpr size_t kMinFillBytes = 3;
constexpr size_t kMinLineBytes = 5;

std::pair<uint8_t, uint8_t> ReadIndexBits(TBitsEngine& be) {
  uint8_t bits = be.ReadByte();
  return {static_cast<uint8_t>(bits >> 4), static_cast<uint8_t>(bits & 15)};
}

void WriteIndexBits(TBitsEngine& be, std::pair<uint8_t, uint8_t> bits) {
  // Both widths come from IndexBits and stay at 15 or below, so each fits its nibble.
  be.WriteByte(static_cast<uint8_t>((bits.first << 4) | bits.second));
}

uint8_t IndexBits(size_t count, uint8_t readBits, const char* what) {
  // The width must hold the value `count`, the largest index; a wider width read from the file is
  // kept.
  uint8_t bits = std::max(UnsignedBitCount(static_cast<uint32_t>(count)), readBits);
  if (bits > 15)
    throw ESWFError(std::to_string(count) + " " + what + " need " + std::to_string(bits) +
                    "-bit indices, more than a shape can hold");
  return bits;
}

std::pair<uint8_t, uint8_t> ReadStyleArrays(TBitsEngine& be, uint8_t shapeVersion, TSWFFillStyleList& fills,
                                            TSWFLineStyleList& lines, TSWFStyleEncoding& encoding) {
  bool hasAlpha = ShapeVersionHasAlpha(shapeVersion);
  size_t fillCount = ReadStyleCount(be, encoding.WideFillCount, kMinFillBytes, "fill style");
  // Both lists are cleared, so reading replaces whatever they held.
  fills.clear();
  for (size_t i = 0; i < fillCount; ++i) fills.push_back(ReadFillStyle(be, hasAlpha));

  size_t lineCount = ReadStyleCount(be, encoding.WideLineCount, kMinLineBytes, "line style");
  lines.clear();
  for (size_t i = 0; i < lineCount; ++i) {
    std::unique_ptr<TSWFLineStyle> line;
    // Version 4 reads line styles of the second kind; others read plain ones, with alpha set
    // before reading.
    if (shapeVersion == 4) {
      line = std::make_unique<TSWFLineStyle2>();
    } else {
      line = std::make_unique<TSWFLineStyle>();
      line->Color.HasAlpha = hasAlpha;
    }
    line->ReadFromStream(be);
    lines.push_back(std::move(line));
  }
  // The widths are stored in `encoding` so that a later write can keep them through IndexBits.
  auto bits = ReadIndexBits(be);
  encoding.FillBits = bits.first;
  encoding.LineBits = bits.second;
  return bits;
}

std::pair<uint8_t, uint8_t> WriteStyleArrays(TBitsEngine& be, uint8_t shapeVersion, TSWFFillStyleList& fills,
                                             TSWFLineStyleList& lines, const TSWFStyleEncoding& encoding) {
  bool hasAlpha = ShapeVersionHasAlpha(shapeVersion);
  // Both widths are checked before anything is written, so an error leaves no partial arrays
  // behind.
  std::pair<uint8_t, uint8_t> bits{IndexBits(fills.size(), encoding.FillBits, "fill styles"),
                                   IndexBits(lines.size(), encoding.LineBits, "line styles")};
  WriteStyleCount(be, fills.size(), encoding.WideFillCount);
  for (auto& fill : fills) {
    // Each fill's HasAlpha is overwritten to match the version being written.
    fill->HasAlpha = hasAlpha;
    fill->WriteToStream(be);
  }
  WriteStyleCount(be, lines.size(), encoding.WideLineCount);
  for (auto& line : lines) {
    // The flag only: the alpha value survives a write without alpha.
    line->Color.HasAlpha = hasAlpha;
    // dynamic_cast tells the two kinds of line style apart.
    bool second = dynamic_cast<const TSWFLineStyle2*>(line.get()) != nullptr;
    if (second == (shapeVersion == 4)) {
      line->WriteToStream(be);
    } else if (second) {
      // The qualified call skips the virtual writer and writes only the width and the colour,
      // dropping the flags and any fill.
      line->TSWFLineStyle::WriteToStream(be);
    } else {
      // A fresh style has default flags and no fill, so only the width and the colour carry over.
      TSWFLineStyle2 converted;
      converted.Width = line->Width;
      converted.Color.SetRGBA(line->Color.ToRGBA());
      converted.WriteToStream(be);
    }
  }
  // The width byte follows both arrays.
  WriteIndexBits(be, bits);
  return bits;
}

// ---------------------------------------------------------------- copies and ids

TSWFFillStyleList CopyFillStyles(const TSWFFillStyleList& source) {
  TSWFFillStyleList copy;
  // Each entry is cloned, so the copy owns new objects.
  for (const auto& fill : source) copy.push_back(fill->Clone());
  return copy;
}

TSWFLineStyleList CopyLineStyles(const TSWFLineStyleList& source) {
  TSWFLineStyleList copy;
  for (const auto& line : source) copy.push_back(line->Clone());
  return copy;
}

void VisitBitmapFills(TSWFFillStyleList& fills, TSWFLineStyleList& lines, TSWFShapeRecordList* records,
                      const TCharacterIdVisitor& visit) {
  auto visitFill = [&](TSWFFillStyle* fill) {
    // Null-safe: GetFill returns null unless a second-kind line style has HasFill.
    if (uint16_t* id = fill ? fill->BitmapIDRef() : nullptr) visit(*id);
  };
  for (auto& fill : fills) visitFill(fill.get());
  for (auto& line : lines) visitFill(line->GetFill());
  if (!records) return;
  for (auto& record : *records) {
    if (record->Kind != TSWFShapeRecordKind::StyleChange) continue;
    auto& change = static_cast<TSWFStyleChangeRecord&>(*record);
    // NewFillStyles and NewLineStyles set StateNewStyles, which is already true here. The nested
    // call passes no records, so the recursion stops after one level.
    if (change.StateNewStyles) VisitBitmapFills(change.NewFillStyles(), change.NewLineStyles(), nullptr, visit);
  }
}

}  // namespace marvique
