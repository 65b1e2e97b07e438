// DefineShape 1 to 4.

#include "swf/ShapeTags.h"

#include "swf/SWFError.h"
#include "swf/ShapeMorph.h"
#include "swf/TagRegistry.h"

namespace marvique {

// HasAlpha is true only for codes 32 and 83. The public default constructor passes 2, so a plain
// DefineShape has it off.
TSWFDefineShape::TSWFDefineShape(uint16_t tagID) : TSWFObject(tagID) { HasAlpha = tagID == 32 || tagID == 83; }

uint8_t TSWFDefineShape::ShapeVersion() const {
  // Code 22 gives 2, code 32 gives 3 and code 83 gives 4. Any other code, including 2, falls to 1.
  switch (TagID) {
    case 22:
      return 2;
    case 32:
      return 3;
    case 83:
      return 4;
    default:
      return 1;
  }
}

uint8_t TSWFDefineShape::MinVersion() const {
  // Indexed by ShapeVersion, which returns only 1 to 4, so entry 0 is never read. For example,
  // DefineShape4 gives versions[4] = 8 and DefineShape2 gives versions[2] = 1.
  static const uint8_t versions[] = {1, 1, 2, 3, 8};
  return versions[ShapeVersion()];
}

void TSWFDefineShape::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  auto* shape = dynamic_cast<const TSWFDefineShape*>(&source);
  // A source that is not a shape contributes only its base TSWFObject part.
  if (!shape) return;
  ShapeID = shape->ShapeID;
  Bounds = shape->Bounds;
  FillStyles = CopyFillStyles(shape->FillStyles);
  LineStyles = CopyLineStyles(shape->LineStyles);
  Records = CopyShapeRecords(shape->Records);
  StyleEncoding = shape->StyleEncoding;
}

// The order matches the body layout: id, bounds, the version-specific extra, then the style
// arrays. The pair that ReadStyleArrays returns is what ReadShapeRecords needs to decode the
// records, so the styles must be read first.
void TSWFDefineShape::ReadFromStream(TBitsEngine& be) {
  ShapeID = be.ReadWord();
  Bounds.FromRec(be.ReadRect());
  ReadExtra(be);
  auto bits = ReadStyleArrays(be, ShapeVersion(), FillStyles, LineStyles, StyleEncoding);
  Records.clear();
  ReadShapeRecords(be, bits.first, bits.second, ShapeVersion(), Records);
}

void TSWFDefineShape::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(ShapeID);
  be.WriteRect(Bounds.ToRec());
  WriteExtra(be);
  // Writing mirrors the read order. The pair WriteStyleArrays returns feeds WriteShapeRecords, so
  // the styles are always written before the records.
  auto bits = WriteStyleArrays(be, ShapeVersion(), FillStyles, LineStyles, StyleEncoding);
  WriteShapeRecords(be, Records, bits.first, bits.second, ShapeVersion());
}

void TSWFDefineShape::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  VisitBitmapFills(FillStyles, LineStyles, &Records, visit);
}

void TSWFDefineShape4::Assign(const TBasedSWFObject& source) {
  TSWFDefineShape::Assign(source);
  if (auto* shape = dynamic_cast<const TSWFDefineShape4*>(&source)) {
    EdgeBounds = shape->EdgeBounds;
    UsesNonScalingStrokes = shape->UsesNonScalingStrokes;
    UsesScalingStrokes = shape->UsesScalingStrokes;
    ReservedFlags = shape->ReservedFlags;
    StrokeFlagsAsRead = shape->StrokeFlagsAsRead;
  }
}

void TSWFDefineShape4::ReadExtra(TBitsEngine& be) {
  EdgeBounds.FromRec(be.ReadRect());
  // Bit 1 is non-scaling and bit 0 is scaling; the upper six bits are kept in ReservedFlags. For
  // example, 0x06 gives non-scaling true, scaling false and reserved 0x04.
  uint8_t flags = be.ReadByte();
  UsesNonScalingStrokes = flags & 2;
  UsesScalingStrokes = flags & 1;
  ReservedFlags = flags & 0xFC;
  // Marks the flags as coming from the file, so WriteExtra writes them back unchanged instead of
  // recomputing them.
  StrokeFlagsAsRead = true;
}

void TSWFDefineShape4::WriteExtra(TBitsEngine& be) {
  be.WriteRect(EdgeBounds.ToRec());
  // Only a shape not read from a file derives its flags from LineStyles. For example, one
  // non-scaling and one scaling style set both flags, and the byte becomes ReservedFlags | 3.
  if (!StrokeFlagsAsRead) std::tie(UsesNonScalingStrokes, UsesScalingStrokes) = StrokeScaling(LineStyles);
  be.WriteByte(static_cast<uint8_t>(ReservedFlags | (UsesNonScalingStrokes << 1) | UsesScalingStrokes));
}

std::unique_ptr<TSWFDefineShape> CreateShapeTag(uint16_t tagID) {
  switch (tagID) {
    case 2:
      return std::make_unique<TSWFDefineShape>();
    case 22:
      return std::make_unique<TSWFDefineShape2>();
    case 32:
      return std::make_unique<TSWFDefineShape3>();
    case 83:
      return std::make_unique<TSWFDefineShape4>();
    default:
      // The morph shape codes 46 and 84 also land here and yield nullptr, although
      // RegisterShapeTags registers them.
      return nullptr;
  }
}

// Fills the factory table in TagRegistry.cpp for the four shape codes and the two morph shape
// codes.
void RegisterShapeTags() {
  RegisterTagClass<TSWFDefineShape>(2);
  RegisterTagClass<TSWFDefineShape2>(22);
  RegisterTagClass<TSWFDefineShape3>(32);
  RegisterTagClass<TSWFDefineShape4>(83);
  RegisterTagClass<TSWFDefineMorphShape>(46);
  RegisterTagClass<TSWFDefineMorphShape2>(84);
}

}  // namespace marvique
