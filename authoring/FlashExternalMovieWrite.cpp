// The merge writer of TFlashExternalMovie: which of the file's tags reach the
// host, which go into the import's sprite, the per-write renaming of embedded
// fonts and the clip-event flag width of the host's version.

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashFontRenaming.h"
#include "swf/DisplayList.h"
#include "swf/FontTags.h"
#include "swf/SpriteTag.h"
#include "swf/TagRegistry.h"
#include "swf/TextTags.h"

namespace marvique {

namespace {

template <size_t N>
bool OneOf(uint16_t code, const uint16_t (&codes)[N]) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Tags that describe the file as a whole and never reach the host: End,
// SetBackgroundColor, Protect, EnableDebugger, EnableDebugger2, FileAttributes,
// Metadata, and the scene and frame-label table of the file's own main
// timeline (the host's timeline is not the file's).
constexpr uint16_t kNeverTaken[] = {0, 9, 24, 58, 64, 69, 77, 86};
// PlaceObject, RemoveObject, StartSound, PlaceObject2, RemoveObject2, PlaceObject3.
constexpr uint16_t kDisplayList[] = {4, 5, 15, 26, 28, 70};
// What a sprite's timeline holds besides ShowFrame: the display list, DoAction,
// StartSound, the sound stream and FrameLabel.
constexpr uint16_t kSpriteControl[] = {4, 5, 12, 15, 18, 19, 26, 28, 43, 45, 70};

bool Taken(uint16_t code, TImportMode mode) {
  if (OneOf(code, kNeverTaken)) return false;
  if (code == 1) return mode == imMergeTimeline || mode == imAsSprite;
  if (OneOf(code, kDisplayList)) return mode != imDefinitionsOnly;
  return true;
}

// Clip-event flags are 16 bits wide before version 6 and 32 bits from 6 on;
// placements with clip actions are written in the width the host is read with.
void AdaptClipActions(TSWFObject& tag, uint8_t hostVersion) {
  if (auto* place = dynamic_cast<TSWFPlaceObject2*>(&tag)) {
    if (place->WritesClipActions() && (place->Version < 6) != (hostVersion < 6)) place->Version = hostVersion;
  } else if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(&tag)) {
    for (auto& sub : sprite->ControlTags) AdaptClipActions(*sub, hostVersion);
  }
}

bool HasWideClipActions(const TSWFObject& tag) {
  if (auto* place = dynamic_cast<const TSWFPlaceObject2*>(&tag))
    return place->WritesClipActions() && place->Version >= 6;
  if (auto* sprite = dynamic_cast<const TSWFDefineSprite*>(&tag))
    return std::any_of(sprite->ControlTags.begin(), sprite->ControlTags.end(),
                       [](const auto& sub) { return HasWideClipActions(*sub); });
  return false;
}

// The decimal text of a random number 0..65534.
std::string RandomPrefix() {
  static std::mt19937 engine{std::random_device{}()};
  return std::to_string(std::uniform_int_distribution<int>(0, 65534)(engine));
}

// Puts a value into a field for the duration of one write.
class TFieldSwap {
 public:
  TFieldSwap(std::string& field, std::string value)
      : field_(field), saved_(std::exchange(field, std::move(value))) {}
  ~TFieldSwap() { field_ = std::move(saved_); }
  TFieldSwap(const TFieldSwap&) = delete;
  TFieldSwap& operator=(const TFieldSwap&) = delete;

 private:
  std::string& field_;
  std::string saved_;
};

}  // namespace

uint8_t TFlashExternalMovie::HostVersion() const {
  if (!Owner) return Reader->SWFHeader.Version;
  uint8_t v = Owner->GetVersion();
  if (Owner->Compressed && v < 6 && !Owner->KeepVersion) v = 6;
  return v;
}

uint8_t TFlashExternalMovie::MinVersion() const {
  // A host below 6 cannot carry the wider clip-event flags of the file's
  // placements without losing events; otherwise an import never raises the
  // host's version.
  for (size_t i = 0; i < EntryCount(); ++i) {
    const TSWFTagInfo& entry = *Reader->TagList[i];
    if (entry.Object && Taken(entry.FileTagID(), Mode) && HasWideClipActions(*entry.Object)) return 6;
  }
  return 1;
}

void TFlashExternalMovie::WriteToStream(TBitsEngine& be) {
  lastPrefix_.clear();
  if (Mode == imAsSprite) {
    // The sprite's timeline is rebuilt from the file on every write.
    EnsureSprite();
    Sprite->ControlTags.clear();
    Sprite->SetFrameCount(0);
  }
  if (Reader->TagList.empty()) {
    // Not a SWF source: placements of the sprite find an empty clip.
    if (Mode == imAsSprite) Sprite->WriteToStream(be);
    return;
  }

  const uint8_t version = HostVersion();
  const size_t count = EntryCount();
  TFontRenaming renaming;
  if (RenameFonts) {
    std::vector<TSWFObject*> tags;
    for (size_t i = 0; i < count; ++i)
      if (Reader->TagList[i]->Object && Taken(Reader->TagList[i]->FileTagID(), Mode))
        tags.push_back(Reader->TagList[i]->Object);
    renaming = TFontRenaming::For(tags, RandomPrefix());
    if (!renaming.Empty()) lastPrefix_ = renaming.Prefix;
  }

  const std::vector<uint8_t>& body = Reader->MainStream();
  for (size_t i = 0; i < count; ++i) {
    TSWFTagInfo& entry = *Reader->TagList[i];
    if (!entry.Object) {
      // Kept as bytes: copied as they stand in the file, in every mode.
      if (uint64_t{entry.Position} + entry.FullLength() <= body.size())
        be.WriteBytes(std::span<const uint8_t>(body).subspan(entry.Position, entry.FullLength()));
      continue;
    }
    const uint16_t code = entry.FileTagID();
    if (!Taken(code, Mode)) continue;
    TSWFObject& tag = *entry.Object;
    AdaptClipActions(tag, version);
    if (Mode == imAsSprite && code == 1) {
      Sprite->ShowFrame(1);
    } else if (Mode == imAsSprite && OneOf(code, kSpriteControl)) {
      Sprite->AddControlTag(CopyTagObject(tag));
    } else if (auto* font = dynamic_cast<TSWFDefineFont2*>(&tag); font && renaming.Renames(tag)) {
      TFieldSwap name(font->FontName, renaming.Prefix + font->FontName);
      tag.WriteToStream(be);
    } else if (auto* info = dynamic_cast<TSWFDefineFontInfo*>(&tag); info && renaming.Renames(tag)) {
      TFieldSwap name(info->FontName, renaming.Prefix + info->FontName);
      tag.WriteToStream(be);
    } else if (auto* edit = dynamic_cast<TSWFDefineEditText*>(&tag);
               edit && !renaming.Empty() && edit->HasText && edit->HTML && !edit->InitialText.empty()) {
      TFieldSwap text(edit->InitialText, renaming.PrefixFaces(edit->InitialText));
      tag.WriteToStream(be);
    } else {
      tag.WriteToStream(be);
    }
  }
  if (Mode == imAsSprite) Sprite->WriteToStream(be);
}

}  // namespace marvique
