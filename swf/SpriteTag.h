#pragma once
// DefineSprite (39): a movie clip's own timeline of control tags.

#include <cstdint>

#include "swf/SWFObject.h"

namespace marvique {

class TSWFDefineSprite : public TSWFObject {
 public:
  // Sprites inside sprites deeper than this are refused (kept as raw tags).
  static constexpr int MaxNesting = 8;

  TSWFDefineSprite() : TSWFObject(39) {}
  // At least 3, and as high as any tag inside demands.
  uint8_t MinVersion() const override;
  // Copies the sub-tags through new objects of the same codes.
  void Assign(const TBasedSWFObject& source) override;
  void SetReadContext(const TSWFReadContext& context) override;
  // SpriteID, FrameCount, then tags until an End tag (kept as an object) or
  // the end of the body. Each tag reads with the sprite's context; one that
  // cannot be read becomes a raw tag inside the sprite.
  void ReadFromStream(TBitsEngine& be) override;
  // SpriteID, FrameCount, each tag, then an End tag unless the last tag is one
  // (or the sprite was read without one).
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(SpriteID); }
  // The references of the tags inside (placements, sound starts, video frames).
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t SpriteID = 0;
  uint16_t FrameCount = 0;
  TSWFObjectList ControlTags;
  // The sprite was read without an End tag; it is written back the same way.
  bool WithoutEnd = false;

 private:
  TSWFReadContext context_;
};

}  // namespace marvique
