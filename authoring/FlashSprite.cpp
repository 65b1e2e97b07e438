/*
 * A sprite character that gathers its own control tags (placements, removals, frame actions,
 * ShowFrames and tags added directly) and writes them nested in one DefineSprite tag. Frame
 * actions collect in frameActions_ until ShowFrame moves them in ahead of that frame's ShowFrame
 * tags. WriteToStream builds the body in its own buffer first so the header can state its length.
 */
#include "authoring/FlashSprite.h"

#include <algorithm>

#include "authoring/FlashMovie.h"
#include "swf/ControlTags.h"
#include "swf/TagRegistry.h"

namespace marvique {

TFlashSprite::TFlashSprite(TFlashMovie* owner)
    : TFlashVisualObject(owner), Definition(std::make_unique<TSWFDefineSprite>()) {}

// Keeps Definition's SpriteID in step, since WriteToStream writes that field.
void TFlashSprite::SetCharacterId(uint16_t id) {
  TFlashVisualObject::SetCharacterId(id);
  Definition->SpriteID = id;
}

void TFlashSprite::Assign(const TBasedSWFObject& source) {
  auto* other = dynamic_cast<const TFlashSprite*>(&source);
  // A source that is not a sprite, or is this one, leaves everything unchanged, base fields
  // included.
  if (!other || other == this) return;
  TFlashVisualObject::Assign(source);
  SetFrameCount(other->FrameCount());
  ControlTags.clear();
  // Copies by kind: raw tags through the registry by TagID, placements and scripts as fresh
  // objects that Assign then fills; a control tag of any other kind is dropped.
  for (const auto& object : other->ControlTags) {
    std::unique_ptr<TBasedSWFObject> copy;
    if (auto* tag = dynamic_cast<const TSWFObject*>(object.get())) {
      copy = CreateTagObject(tag->TagID);
    } else if (auto* place = dynamic_cast<const TFlashPlaceObject*>(object.get())) {
      copy = std::make_unique<TFlashPlaceObject>(place->Owner, 0, nullptr);
    } else if (auto* script = dynamic_cast<const TFlashActionScript*>(object.get())) {
      copy = std::make_unique<TFlashActionScript>(script->Owner);
    }
    if (!copy) continue;
    copy->Assign(*object);
    ControlTags.push_back(std::move(copy));
  }
  // Pending frame actions are replaced, not merged.
  frameActions_.reset();
  if (other->frameActions_) {
    FrameActions().Assign(*other->frameActions_);
  }
}

uint8_t TFlashSprite::MinVersion() const {
  // At least 3, raised by any control tag that needs more.
  uint8_t v = 3;
  for (const auto& object : ControlTags) v = std::max(v, object->MinVersion());
  return v;
}

TFlashPlaceObject& TFlashSprite::PlaceObject(TFlashVisualObject* visual, uint16_t depth) {
  auto place = std::make_unique<TFlashPlaceObject>(Owner, depth, visual);
  TFlashPlaceObject& ref = *place;
  ControlTags.push_back(std::move(place));
  // The placed character must be defined before the sprite that places it.
  if (Owner && visual) Owner->MoveBefore(*visual, *this);
  return ref;
}

void TFlashSprite::RemoveObject(uint16_t depth, TFlashVisualObject* visual) {
  // With a character, the removal names its id and depth; without one, only the depth.
  if (visual)
    ControlTags.push_back(std::make_unique<TSWFRemoveObject>(visual->GetCharacterId(), depth));
  else
    ControlTags.push_back(std::make_unique<TSWFRemoveObject2>(depth));
}

void TFlashSprite::ShowFrame(uint16_t count) {
  // A count of 0 means 1. ShowFrame(3) with pending actions adds 3 to the frame count, then the
  // actions, then three ShowFrame tags.
  uint16_t n = count == 0 ? 1 : count;
  SetFrameCount(static_cast<uint16_t>(FrameCount() + n));
  if (frameActions_) ControlTags.push_back(std::move(frameActions_));
  for (uint16_t i = 0; i < n; ++i) ControlTags.push_back(std::make_unique<TSWFShowFrame>());
}

TFlashActionScript& TFlashSprite::FrameActions() {
  if (!frameActions_) frameActions_ = std::make_unique<TFlashActionScript>(Owner);
  return *frameActions_;
}

void TFlashSprite::AddControlTag(std::unique_ptr<TBasedSWFObject> object) { ControlTags.push_back(std::move(object)); }

void TFlashSprite::WriteToStream(TBitsEngine& be) {
  // An empty sprite gets one frame here, which changes the sprite itself.
  if (FrameCount() == 0) ShowFrame(1);
  std::vector<uint8_t> body;
  TBitsEngine sub(&body);
  sub.WriteWord(Definition->SpriteID);
  sub.WriteWord(FrameCount());
  // Each placement takes the owner's version before writing (0 without an owner).
  uint8_t version = Owner ? Owner->GetVersion() : 0;
  for (const auto& object : ControlTags) {
    if (auto* place = dynamic_cast<TFlashPlaceObject*>(object.get())) place->Tag->Version = version;
    object->WriteToStream(sub);
  }
  // The End tag is added only when the last tag is not already tag 0, so an End added directly is
  // not doubled.
  auto* last = ControlTags.empty() ? nullptr : dynamic_cast<const TSWFObject*>(ControlTags.back().get());
  if (!last || last->TagID != 0) sub.WriteWord(0);  // End
  WriteTagHeader(be, Definition->TagID, static_cast<uint32_t>(body.size()), false);
  be.WriteBytes(body);
}

}  // namespace marvique
