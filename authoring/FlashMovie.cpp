/*
 * Builds a SWF movie from an owning list of objects kept in write order. Factories append
 * characters with fresh ids, placements and control tags go in as they are called, and ShowFrame
 * closes frames, putting pending frame actions in first. MoveBefore and MoveResources reorder the
 * list so definitions stand before what uses them or in an earlier frame. MakeStream settles the
 * version first, then writes the background, Protect, every object, a ShowFrame when something was
 * placed but no frame closed, and an End tag. ReleaseObjects is meant for after MakeStream and
 * drops the objects and every pointer to them.
 */
#include "authoring/FlashMovie.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "authoring/FlashImage.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

// Tag codes of the picture, sound and font definitions MoveResources moves:
// DefineBits, JPEGTables, DefineBitsJPEG2, DefineBitsJPEG3, DefineBitsLossless,
// DefineBitsLossless2, DefineFont, DefineFont2, DefineFont3, DefineSound.
bool IsResourceTag(uint16_t code) {
  switch (code) {
    case 6: case 8: case 21: case 35: case 20: case 36: case 10: case 48: case 75: case 14:
      return true;
    default:
      return false;
  }
}

// Raw tags are judged by their tag code, authoring objects by IsResourceDefinition; anything else
// counts as no resource.
bool IsResource(const TBasedSWFObject& object) {
  if (auto* tag = dynamic_cast<const TSWFObject*>(&object)) return IsResourceTag(tag->TagID);
  if (auto* authoring = dynamic_cast<const TFlashObject*>(&object)) return authoring->IsResourceDefinition();
  return false;
}

// Only a raw tag with code 1 ends a frame here; an authoring object that adds frames does not
// count.
bool IsShowFrame(const TBasedSWFObject& object) {
  auto* tag = dynamic_cast<const TSWFObject*>(&object);
  return tag && tag->TagID == 1;
}

template <typename T>
T& CreatedOnFirstUse(std::unique_ptr<T>& slot) {
  // The registries are created on first access, so a movie with no characters of a kind keeps a
  // null slot.
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}

}  // namespace

TFlashMovie::TFlashMovie() = default;

TFlashMovie::TFlashMovie(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, double fps, bool useTwips)
    : TBasedSWFStream(xmin, ymin, xmax, ymax, fps, useTwips) {
  // Only this constructor sets version 5; the default one keeps the base stream's version.
  SWFHeader.Version = 5;
}

TFlashMovie::~TFlashMovie() = default;

void TFlashMovie::Changed() {
  TBasedSWFStream::Changed();
  // This only switches the correction off; lowering the version later does not turn it back on.
  if (SWFHeader.Version >= 8) BitmapFillCorrection = false;
}

// ---------------------------------------------------------------- adding

TBasedSWFObject& TFlashMovie::AddObject(std::unique_ptr<TBasedSWFObject> object) {
  // The returned reference stays valid when the vector grows, since the object lives behind its
  // unique_ptr.
  ObjectList.push_back(std::move(object));
  return *ObjectList.back();
}

uint16_t TFlashMovie::AllocateCharacterId() {
  // Ids start at 1: after id 65535 is handed out NextCharacterId is 65536, so the next call
  // throws.
  if (NextCharacterId == 0 || NextCharacterId > MaxCharacterId)
    throw ESWFError("the movie has no character id left: a SWF movie holds at most " +
                    std::to_string(MaxCharacterId) + " characters");
  return static_cast<uint16_t>(NextCharacterId++);
}

void TFlashMovie::TakeCharacter(TFlashIDObject& object) {
  // The id is taken first, so a failed allocation leaves the object without owner or id.
  uint16_t id = AllocateCharacterId();
  object.SetOwner(this);
  object.SetCharacterId(id);
}

TFlashSprite& TFlashMovie::AddSprite(TFlashVisualObject* firstVisual) {
  TFlashSprite& sprite = AddCharacter(std::make_unique<TFlashSprite>(this), &SpriteList());
  if (firstVisual) sprite.PlaceObject(firstVisual, 1);
  return sprite;
}

// ---------------------------------------------------------------- control objects

TFlashPlaceObject& TFlashMovie::PlaceObject(TFlashVisualObject* visual, uint16_t depth) {
  return static_cast<TFlashPlaceObject&>(AddObject(std::make_unique<TFlashPlaceObject>(this, depth, visual)));
}

void TFlashMovie::RemoveObject(uint16_t depth, TFlashVisualObject* visual) {
  // With a visual its character id goes into RemoveObject; without one RemoveObject2 names only
  // the depth.
  if (visual)
    AddObject(std::make_unique<TSWFRemoveObject>(visual->GetCharacterId(), depth));
  else
    AddObject(std::make_unique<TSWFRemoveObject2>(depth));
}

TSWFStartSound& TFlashMovie::StartSound(uint16_t soundId) {
  auto start = std::make_unique<TSWFStartSound>();
  start->SoundID = soundId;
  return static_cast<TSWFStartSound&>(AddObject(std::move(start)));
}

TSWFExportAssets& TFlashMovie::ExportAsset(const std::string& name, uint16_t id) {
  auto exportTag = std::make_unique<TSWFExportAssets>();
  exportTag->AddAsset(id, name);
  return static_cast<TSWFExportAssets&>(AddObject(std::move(exportTag)));
}

TFlashActionScript& TFlashMovie::FrameActions() {
  // The actions stay outside ObjectList until ShowFrame appends them.
  if (!frameActions_) frameActions_ = std::make_unique<TFlashActionScript>(this);
  return *frameActions_;
}

void TFlashMovie::ShowFrame(uint16_t count) {
  // Moving the pointer appends the actions before the ShowFrame tags and leaves frameActions_
  // null, so the next FrameActions starts a new frame's actions.
  if (frameActions_) AddObject(std::move(frameActions_));
  uint16_t n = count == 0 ? 1 : count;
  for (uint16_t i = 0; i < n; ++i) {
    ++SWFHeader.FrameCount;
    AddObject(std::make_unique<TSWFShowFrame>());
  }
}

TFlashFilterSettings& TFlashMovie::FilterDefaults() { return CreatedOnFirstUse(filterDefaults_); }

TSWFRGB& TFlashMovie::BackgroundColor() {
  if (!backgroundColor_) {
    backgroundColor_ = std::make_unique<TSWFRGB>();
    // BackgroundColorSet is set only on the first access, when the colour is created.
    BackgroundColorSet = true;
  }
  return *backgroundColor_;
}

TFlashButtonList& TFlashMovie::ButtonList() { return CreatedOnFirstUse(buttons_); }
TFlashFontList& TFlashMovie::FontList() { return CreatedOnFirstUse(fonts_); }
TFlashImageList& TFlashMovie::ImageList() { return CreatedOnFirstUse(images_); }
TFlashShapeList& TFlashMovie::ShapeList() { return CreatedOnFirstUse(shapes_); }
TFlashSoundList& TFlashMovie::SoundList() { return CreatedOnFirstUse(sounds_); }
TFlashSpriteList& TFlashMovie::SpriteList() { return CreatedOnFirstUse(sprites_); }
TFlashTextList& TFlashMovie::TextList() { return CreatedOnFirstUse(texts_); }

// ---------------------------------------------------------------- definition order

ptrdiff_t TFlashMovie::IndexOf(const TBasedSWFObject* object) const {
  // Objects are matched by address, in a linear search.
  auto it = std::find_if(ObjectList.begin(), ObjectList.end(), [&](const auto& o) { return o.get() == object; });
  return it == ObjectList.end() ? -1 : it - ObjectList.begin();
}

bool TFlashMovie::MoveBefore(const TBasedSWFObject& moved, const TBasedSWFObject& target) {
  // The use is recorded even when nothing moves, so a later call can carry `moved` along with
  // whatever uses it.
  uses_[&target].insert(&moved);
  ptrdiff_t j = IndexOf(&moved);
  ptrdiff_t i = IndexOf(&target);
  // Nothing moves when either object is missing or `moved` already stands at or before the target.
  if (i < 0 || j < 0 || i >= j) return false;
  // What `moved` uses stands before it already; the part of it behind the
  // target, between the two, has to come along.
  std::unordered_set<const TBasedSWFObject*> between;
  // Only objects strictly between the two can join the block; uses standing before the target are
  // already in place.
  for (ptrdiff_t k = i + 1; k < j; ++k) between.insert(ObjectList[size_t(k)].get());
  std::unordered_set<const TBasedSWFObject*> block{&moved};
  std::vector<const TBasedSWFObject*> open{&moved};
  // The block grows through the recorded uses, directly or through others, so that chains are
  // moved too.
  while (!open.empty()) {
    const TBasedSWFObject* user = open.back();
    open.pop_back();
    auto it = uses_.find(user);
    if (it == uses_.end()) continue;
    for (const TBasedSWFObject* used : it->second)
      if (between.count(used) && block.insert(used).second) open.push_back(used);
  }
  // The block goes to the target's index in its order; the rest keep theirs.
  std::stable_partition(ObjectList.begin() + i, ObjectList.begin() + j + 1,
                        [&](const auto& object) { return block.count(object.get()) > 0; });
  return true;
}

// ---------------------------------------------------------------- writing

size_t TFlashMovie::FramePos(int frame) const {
  // Frame 0, negative frames and an empty list give index 0.
  if (frame <= 0 || ObjectList.empty()) return 0;
  int seen = 0;
  for (size_t i = 0; i < ObjectList.size(); ++i) {
    if (IsShowFrame(*ObjectList[i]) && ++seen == frame) return i;
  }
  // With fewer ShowFrames than `frame`, the last index is returned.
  return ObjectList.size() - 1;
}

void TFlashMovie::MoveResources(int destFrame, int startFrame, int endFrame) {
  // The destination is never after startFrame. An endFrame of -1 means the header's frame count,
  // and 0 or one before startFrame means startFrame alone.
  destFrame = std::min(destFrame, startFrame);
  if (endFrame == -1)
    endFrame = SWFHeader.FrameCount;
  else if (endFrame == 0 || endFrame < startFrame)
    endFrame = startFrame;
  if (ObjectList.empty()) return;

  size_t p = FramePos(destFrame);
  // s is 1 when p is a ShowFrame, so moved resources land just after it; otherwise they land at p
  // itself, as at the front of the list.
  size_t s = IsShowFrame(*ObjectList[p]) ? 1 : 0;
  size_t start = startFrame == destFrame ? p + s + 1 : FramePos(startFrame) + 1;
  size_t endPos = FramePos(endFrame + 1);
  // A range that ends on a ShowFrame stops just before it, and when that ShowFrame is the first
  // object nothing is moved.
  if (IsShowFrame(*ObjectList[endPos])) {
    if (endPos == 0) return;
    --endPos;
  }
  if (start >= endPos) return;

  size_t k = 0;
  for (size_t i = start; i <= endPos; ++i) {
    if (!IsResource(*ObjectList[i])) continue;
    size_t to = p + s + k;
    // The rotation brings the resource at i to `to` and shifts the objects between them back by
    // one. Example: with p + s = 3 and resources at 6 and 9, the first goes to 3 and the second to
    // 4, keeping their order.
    if (to < i) std::rotate(ObjectList.begin() + static_cast<ptrdiff_t>(to), ObjectList.begin() + static_cast<ptrdiff_t>(i),
                            ObjectList.begin() + static_cast<ptrdiff_t>(i) + 1);
    ++k;
  }
}

void TFlashMovie::ReleaseObjects() {
  // uses_ and the registries hold raw pointers into the list, so they are cleared with it.
  ObjectList.clear();
  ObjectList.shrink_to_fit();
  uses_.clear();
  frameActions_.reset();
  buttons_.reset();
  fonts_.reset();
  images_.reset();
  shapes_.reset();
  sounds_.reset();
  sprites_.reset();
  texts_.reset();
}

void TFlashMovie::MakeStream() {
  std::vector<uint8_t>& body = MainStream();
  body.clear();

  // The version comes first: placements write their clip-event flags in the
  // width the file's final version demands (16 bits before 6, 32 from 6 on),
  // so every object must see that version, not a lower one found earlier.
  TSWFProtect protect;
  uint8_t v = SWFHeader.Version;
  if (Protect) v = std::max(v, protect.MinVersion());
  for (const auto& object : ObjectList) v = std::max(v, object->MinVersion());
  if (SWFHeader.Version < v) SetVersion(v);

  TBitsEngine be(&body);
  // The background and Protect tags come before every listed object.
  if (BackgroundColorSet) {
    TSWFSetBackgroundColor background;
    background.Color = BackgroundColor();
    background.WriteToStream(be);
  }
  if (Protect) protect.WriteToStream(be);

  uint16_t frames = 0;
  bool placed = false;
  const size_t count = ObjectList.size();
  for (size_t i = 0; i < count; ++i) {
    Progress(i + 1, count, psBuilding);
    TBasedSWFObject& object = *ObjectList[i];
    // Objects at library level 0 are treated as raw tags. Frames are counted from ShowFrame (code
    // 1), and codes 4, 26 and 70 (PlaceObject, PlaceObject2, PlaceObject3) mark that something was
    // placed.
    if (object.LibraryLevel() == 0) {
      auto& tag = static_cast<TSWFObject&>(object);
      if (tag.TagID == 1) ++frames;
      if (tag.TagID == 4 || tag.TagID == 26 || tag.TagID == 70) placed = true;
    } else if (auto* place = dynamic_cast<TFlashPlaceObject*>(&object)) {
      // Each authoring placement is given the version settled above before it writes.
      place->Tag->Version = SWFHeader.Version;
      placed = true;
    } else if (auto* authoring = dynamic_cast<TFlashObject*>(&object)) {
      frames = static_cast<uint16_t>(frames + authoring->FramesAdded());
    }
    object.WriteToStream(be);
    if (ReleasePicturesAsWritten)
      if (auto* image = dynamic_cast<TFlashImage*>(&object)) image->ReleaseData();
  }
  // A movie that places objects but never closes a frame gets one empty ShowFrame tag, so it has
  // one frame.
  if (frames == 0 && placed) {
    WriteTagHeader(be, 1, 0, false);
    frames = 1;
  }
  // An End tag (code 0) is added unless the list already ends with one.
  bool endsWithEnd = false;
  if (!ObjectList.empty()) {
    auto* last = dynamic_cast<const TSWFObject*>(ObjectList.back().get());
    endsWithEnd = last && last->TagID == 0;
  }
  if (!endsWithEnd) WriteTagHeader(be, 0, 0, false);
  // The count of frames written replaces whatever ShowFrame calls added to FrameCount.
  SWFHeader.FrameCount = frames;
}

}  // namespace marvique
