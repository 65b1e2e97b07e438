/*
 * Reads a DefineSprite body as a nested list of tags. Each inner tag goes through ReadTagObject
 * with a copy of the sprite's context whose Nesting is one higher. SetReadContext stores that
 * context, and ReadTagBody calls it before ReadFromStream. Writing emits each inner tag through
 * its own WriteToStream and ends with an End tag when one is needed.
 */
#include "swf/SpriteTag.h"

#include <algorithm>

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

uint8_t TSWFDefineSprite::MinVersion() const {
  uint8_t v = 3;
  // For example, a sprite holding one tag that needs version 6 reports 6; an empty sprite reports
  // 3.
  for (const auto& tag : ControlTags) v = std::max(v, tag->MinVersion());
  return v;
}

void TSWFDefineSprite::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  auto* sprite = dynamic_cast<const TSWFDefineSprite*>(&source);
  // The self check matters: clearing ControlTags before copying would empty the very list being
  // copied.
  if (!sprite || sprite == this) return;
  SpriteID = sprite->SpriteID;
  FrameCount = sprite->FrameCount;
  WithoutEnd = sprite->WithoutEnd;
  context_ = sprite->context_;
  ControlTags.clear();
  for (const auto& tag : sprite->ControlTags) ControlTags.push_back(CopyTagObject(*tag));
}

void TSWFDefineSprite::SetReadContext(const TSWFReadContext& context) {
  TSWFObject::SetReadContext(context);
  context_ = context;
}

void TSWFDefineSprite::ReadFromStream(TBitsEngine& be) {
  // A sprite whose context already has Nesting 8 throws. ReadTagObject then catches the error and
  // keeps the sprite as a raw tag.
  if (context_.Nesting >= MaxNesting)
    throw ESWFReadError("sprite nested deeper than " + std::to_string(MaxNesting) + " levels");
  SpriteID = be.ReadWord();
  FrameCount = be.ReadWord();
  ControlTags.clear();
  // Stays true unless an End tag is met in the loop below.
  WithoutEnd = true;
  TSWFReadContext inner = context_;
  inner.Nesting = context_.Nesting + 1;
  while (!be.AtEnd()) {
    size_t start = be.Position();
    TSWFTagHeader header = ReadTagHeader(be);
    // A length beyond the body throws, which turns the whole sprite, not just this tag, into a raw
    // tag.
    if (header.Length > be.Remaining())
      throw ESWFReadError("tag " + std::to_string(header.Code) + " at byte " + std::to_string(start) +
                          " of the sprite announces " + std::to_string(header.Length) + " bytes, " +
                          std::to_string(be.Remaining()) + " remain");
    // ReadSpan consumes exactly header.Length bytes, so a tag that fails to read becomes a raw tag
    // without losing the position of the next header.
    ControlTags.push_back(ReadTagObject(header.Code, be.ReadSpan(header.Length), header.IsLong, inner));
    // The End tag is kept in ControlTags before the loop stops. Any bytes after it stay unread,
    // and ReadTagBody stores them as the sprite's TrailingBytes.
    if (header.Code == 0) {
      WithoutEnd = false;
      break;
    }
  }
  // Context the inner tags set (a stream head) does not leak out of the sprite.
}

void TSWFDefineSprite::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(SpriteID);
  be.WriteWord(FrameCount);
  for (const auto& tag : ControlTags) tag->WriteToStream(be);
  bool endsWithEnd = !ControlTags.empty() && ControlTags.back()->TagID == 0;
  // Writes a 16-bit zero, which is the header of an End tag with code 0 and length 0.
  if (!endsWithEnd && !WithoutEnd) be.WriteWord(0);
}

void TSWFDefineSprite::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  for (const auto& tag : ControlTags) tag->VisitReferencedIds(visit);
}

void TSWFDefineSprite::DescribeRecords(TSWFRecordSink& out) const {
  // Only the id and frame count are described; the inner tags are not.
  out.Int("spriteID", SpriteID);
  out.Int("frameCount", FrameCount);
}

}  // namespace marvique
