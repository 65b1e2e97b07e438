#pragma once
// The shape tags DefineShape (2), DefineShape2 (22), DefineShape3 (32) and
// DefineShape4 (83): a character id, bounds, style arrays and shape records.

#include <cstdint>

#include "swf/SWFObject.h"
#include "swf/ShapeRecords.h"

namespace marvique {

class TSWFDefineShape : public TSWFObject {
 public:
  TSWFDefineShape() : TSWFDefineShape(2) {}

  void Assign(const TBasedSWFObject& source) override;
  uint8_t MinVersion() const override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(ShapeID); }
  // The bitmap of every bitmap fill, also those of new styles in style changes.
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  // What follows the bounds in DefineShape4; nothing in the other versions.
  virtual void ReadExtra(TBitsEngine& be) {}
  virtual void WriteExtra(TBitsEngine& be) {}

  // 1 to 4 by tag code.
  uint8_t ShapeVersion() const;

  uint16_t ShapeID = 0;
  TSWFRect Bounds;
  TSWFFillStyleList FillStyles;
  TSWFLineStyleList LineStyles;
  TSWFShapeRecordList Records;
  // On for DefineShape3 and DefineShape4: colours go out with alpha. It follows
  // the tag code (set by the constructor); writers take it from the code.
  bool HasAlpha = false;
  TSWFStyleEncoding StyleEncoding;  // as read; empty for a shape built here

 protected:
  explicit TSWFDefineShape(uint16_t tagID);
};

class TSWFDefineShape2 : public TSWFDefineShape {
 public:
  TSWFDefineShape2() : TSWFDefineShape(22) {}
};

class TSWFDefineShape3 : public TSWFDefineShape {
 public:
  TSWFDefineShape3() : TSWFDefineShape(32) {}
};

class TSWFDefineShape4 : public TSWFDefineShape {
 public:
  TSWFDefineShape4() : TSWFDefineShape(83) {}

  void Assign(const TBasedSWFObject& source) override;
  // EdgeBounds, then the stroke flags: recomputed from the line styles on
  // writing, except for a shape read from a file, whose flags byte is kept as
  // read (other writers leave the flags clear).
  void ReadExtra(TBitsEngine& be) override;
  void WriteExtra(TBitsEngine& be) override;

  TSWFRect EdgeBounds;
  bool UsesNonScalingStrokes = false, UsesScalingStrokes = false;
  uint8_t ReservedFlags = 0;  // the other bits of the flags byte as read
  bool StrokeFlagsAsRead = false;
};

// Registers the shape tags (2, 22, 32, 83) and the morph shapes (46, 84).
void RegisterShapeTags();

// A new empty shape tag for one of the four codes, or none for another code.
std::unique_ptr<TSWFDefineShape> CreateShapeTag(uint16_t tagID);

// The stroke flags of a set of line styles: whether one is non-scaling, and
// whether one scales.
template <typename LineList>
std::pair<bool, bool> StrokeScaling(const LineList& lines) {
  bool nonScaling = false, scaling = false;
  for (const auto& line : lines) (line->IsNonScaling() ? nonScaling : scaling) = true;
  return {nonScaling, scaling};
}

}  // namespace marvique
