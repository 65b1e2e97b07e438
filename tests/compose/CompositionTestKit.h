#pragma once
// Helpers of the composition driver tests: a program folder with stand-in
// page components, a project composed into a movie file, and that file read
// back by our reader into the timelines a test asks about (what stands at
// which depth in which frame, which scripts run where).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/CompositionState.h"
#include "swf/ActionTags.h"
#include "swf/BitsEngine.h"
#include "swf/ButtonTags.h"
#include "swf/ControlTags.h"
#include "swf/DisplayList.h"
#include "swf/ShapeTags.h"
#include "swf/SoundTags.h"
#include "swf/SpriteTag.h"
#include "tests/compose/RebuildTestKit.h"
#include "tests/compose/StandInComponents.h"
#include "tests/compose/TemplateAssetsTestKit.h"

namespace marvique::test {

// A 24-bit BMP of width x height whose pixels `colour(x, y)` gives (0xRRGGBB).
template <typename F>
void WriteBmp(const std::filesystem::path& file, int width, int height, F colour) {
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t size = uint32_t(54 + row * height);
  std::vector<uint8_t> b(size, 0);
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  u32(2, size), u32(10, 54), u32(14, 40), u32(18, uint32_t(width)), u32(22, uint32_t(height));
  b[26] = 1, b[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = colour(x, y);
      size_t at = 54 + size_t(height - 1 - y) * row + size_t(x) * 3;  // bottom-up rows, BGR
      b[at] = uint8_t(rgb), b[at + 1] = uint8_t(rgb >> 8), b[at + 2] = uint8_t(rgb >> 16);
    }
  WriteBytes(file, b);
}

// ---- the movie as read back

struct TPlaced {
  int frame = 0;
  uint16_t depth = 0, id = 0;
  std::string name;      // empty without a name
  int32_t x = 0, y = 0;  // pixels
  const TSWFPlaceObject2* tag = nullptr;  // the tag read (scale, filters), alive with its model
};
struct TRemoved {
  int frame = 0;
  uint16_t depth = 0;
};
struct TFrameScript {
  int frame = 0;
  std::vector<uint8_t> records;  // the action records, without the end byte
};

// One timeline: the main one or a sprite's.
struct TTimelineModel {
  int frames = 0;  // ShowFrame tags
  std::vector<TPlaced> placed;
  std::vector<TRemoved> removed;
  std::vector<TFrameScript> scripts;

  // The first placement at the depth, or none.
  const TPlaced* At(uint16_t depth) const {
    for (const TPlaced& p : placed)
      if (p.depth == depth) return &p;
    return nullptr;
  }
  std::vector<uint16_t> Depths() const {
    std::vector<uint16_t> depths;
    for (const TPlaced& p : placed) depths.push_back(p.depth);
    return depths;
  }
  // The records of the frame's scripts, joined.
  std::vector<uint8_t> ScriptOf(int frame) const {
    std::vector<uint8_t> all;
    for (const TFrameScript& s : scripts)
      if (s.frame == frame) all.insert(all.end(), s.records.begin(), s.records.end());
    return all;
  }
  std::vector<int> ScriptFrames() const {
    std::vector<int> frames;
    for (const TFrameScript& s : scripts) frames.push_back(s.frame);
    return frames;
  }
};

inline std::vector<uint8_t> RecordBytes(const TSWFActionList& actions) {
  std::vector<uint8_t> bytes;
  TBitsEngine be(&bytes);
  WriteActionList(be, actions, false);
  return bytes;
}

// The records an action script of ours writes, for comparison with a movie's.
template <typename F>
std::vector<uint8_t> ScriptBytes(F build) {
  TFlashActionScript script;
  build(script);
  return RecordBytes(script.Actions());
}

struct TMovieModel {
  std::unique_ptr<TSWFStreamReader> reader;
  TTimelineModel main;
  std::map<uint16_t, TTimelineModel> sprites;       // by sprite id
  std::map<uint16_t, uint16_t> spriteHeaderFrames;  // the DefineSprite's frame count
  std::map<uint16_t, TSWFDefineButton2*> buttons;
  std::map<uint16_t, TSWFDefineShape*> shapes;
  std::map<std::string, uint16_t> exports;
  std::vector<uint16_t> sounds;  // DefineSound ids

  const TTimelineModel& Sprite(uint16_t id) const {
    static const TTimelineModel none;
    auto it = sprites.find(id);
    if (it == sprites.end()) ADD_FAILURE() << "no sprite " << id;
    return it == sprites.end() ? none : it->second;
  }
  // The sprite placed at a depth of a timeline.
  const TTimelineModel& SpriteAt(const TTimelineModel& timeline, uint16_t depth) const {
    const TPlaced* p = timeline.At(depth);
    if (!p) ADD_FAILURE() << "nothing placed at depth " << depth;
    return Sprite(p ? p->id : 0);
  }
  // The release action of a button: its GetURL's URL and target.
  std::pair<std::string, std::string> ReleaseLink(uint16_t buttonId) const {
    auto it = buttons.find(buttonId);
    if (it == buttons.end()) {
      ADD_FAILURE() << "no button " << buttonId;
      return {};
    }
    for (const auto& cond : it->second->CondActions)
      for (const auto& action : cond.Actions)
        if (auto* url = dynamic_cast<TSWFActionGetUrl*>(action.get())) return {url->URL, url->Target};
    ADD_FAILURE() << "button " << buttonId << " opens no link";
    return {};
  }
};

inline void ReadTimeline(const TSWFTagInfoList& tags, TTimelineModel& timeline) {
  int frame = 1;
  for (const auto& entry : tags) {
    TSWFObject* object = entry->Object;
    if (entry->FileTagID() == 1) {
      ++timeline.frames, ++frame;
    } else if (auto* place = dynamic_cast<TSWFPlaceObject2*>(object)) {
      TPlaced p{frame, place->Depth, place->CharacterID, place->HasName ? place->Name : ""};
      p.tag = place;
      if (const TSWFMatrix* m = place->GetMatrix()) p.x = m->TranslateX / 20, p.y = m->TranslateY / 20;
      timeline.placed.push_back(p);
    } else if (auto* remove = dynamic_cast<TSWFRemoveObject2*>(object)) {
      timeline.removed.push_back({frame, remove->Depth});
    } else if (auto* actions = dynamic_cast<TSWFDoAction*>(object)) {
      timeline.scripts.push_back({frame, RecordBytes(actions->Actions())});
    }
  }
}

inline TMovieModel ReadMovieModel(const std::filesystem::path& swf) {
  TMovieModel model;
  model.reader = std::make_unique<TSWFStreamReader>(swf);
  model.reader->ParseTags(true, true);
  ReadTimeline(model.reader->TagList, model.main);
  for (const auto& entry : model.reader->TagList) {
    TSWFObject* object = entry->Object;
    if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(object)) {
      ReadTimeline(entry->SubTags, model.sprites[sprite->SpriteID]);
      model.spriteHeaderFrames[sprite->SpriteID] = sprite->FrameCount;
    } else if (auto* button = dynamic_cast<TSWFDefineButton2*>(object)) {
      model.buttons[button->ButtonID] = button;
    } else if (auto* shape = dynamic_cast<TSWFDefineShape*>(object)) {
      model.shapes[shape->ShapeID] = shape;
    } else if (auto* exports = dynamic_cast<TSWFExportAssets*>(object)) {
      for (const TSWFAsset& asset : exports->Assets) model.exports[asset.Name] = asset.CharacterID;
    } else if (auto* sound = dynamic_cast<TSWFDefineSound*>(object)) {
      model.sounds.push_back(sound->SoundID);
    }
  }
  return model;
}

// ---- composing

// The recording view, also recording the background preview's reload.
class TCompositionView : public TRecordingView {
 public:
  void ReloadBackgroundPreview(const std::filesystem::path& emptyMovie,
                               const std::filesystem::path& movie) override {
    events.push_back("ReloadBackgroundPreview " + emptyMovie.filename().string() + " " + movie.string());
  }
};

// Builders that only note their calls ("menu", "buttonBar 3", "windows preview
// 0 0", "windows page 0 0"), for tests of when and in which order the driver
// calls them.
inline TElementBuilders RecordingBuilders(std::vector<std::string>& log) {
  TElementBuilders b;
  auto step = [&log](const char* name) { return [&log, name](TCompositionState&) { log.push_back(name); }; };
  b.d3Slideshow = step("d3Slideshow");
  b.imageMenu = step("imageMenu");
  b.shoppingCart = step("shoppingCart");
  b.bannerRotator = step("bannerRotator");
  b.albumSlideshow = step("albumSlideshow");
  b.menu = step("menu");
  b.staticImages = step("staticImages");
  b.flyText = step("flyText");
  b.movieClips = step("movieClips");
  b.resetAnimatedText = step("resetAnimatedText");
  b.carouselItem = [&log](TCompositionState&, int n) { log.push_back("carouselItem " + std::to_string(n)); };
  b.buttonBar = [&log](TCompositionState&, int n) { log.push_back("buttonBar " + std::to_string(n)); };
  b.measureAnimatedText = [&log](TCompositionState&) {
    log.push_back("measureAnimatedText");
    return TMeasuredSize{};
  };
  b.animatedText = [&log](TCompositionState&, TFlashSprite&) {
    log.push_back("animatedText");
    return TSiteExtent{};
  };
  b.windows = [&log](TCompositionState& state, TFlashMovie& movie, int dx, int dy) {
    log.push_back(std::string("windows ") + (state.movie.get() == &movie ? "page " : "preview ") +
                  std::to_string(dx) + " " + std::to_string(dy));
  };
  return b;
}

// A project composed by the driver in a program folder with the stand-in
// components; the movie is written (without the pipeline's finishing frames)
// and read back.
struct TComposeFixture {
  TestProgramFolder folder;
  TSiteProject project;
  TCompositionView view;
  TElementBuilders builders;  // empty unless a test records calls
  TempDir out{"compose"};

  TComposeFixture() {
    WriteStandInComponents(folder.program);
    std::filesystem::create_directories(folder.program / "sound");
    std::filesystem::create_directories(folder.program / "photos" / "texture");
    // A new project's roll-over sound is "dee.wav" of the sound folder: not
    // there unless a test puts it there.
  }
  TSettingStore& S() { return project.Settings(); }
  const TWorkspace& Workspace() const { return folder.workspace; }

  TComposedMovie Compose() {
    TCompositionContext context{project, folder.workspace, view};
    return ComposeWithBuilders(context, builders);
  }
  // Composes, writes the movie as `name` and reads it back.
  TMovieModel ComposeAndRead(const std::string& name = "page.swf") {
    TComposedMovie composed = Compose();
    composed.movie->MakeStream();
    composed.movie->SaveToFile(out / name);
    return ReadMovieModel(out / name);
  }
};

}  // namespace marvique::test
