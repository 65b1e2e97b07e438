#pragma once
// What the composition driver and the element builders share while one page
// movie is composed: the movie, the button container, the sound ids, the
// counters, the measured animated-text block, the depth table and the random
// generator the builders draw from. It lives for one composition.
//
//   TCompositionState state(context, ProgramElementBuilders());
//   state.Movie().PlaceObject(&clip, state.depths.menu).SetName("Display_Menu");
//   state.RecordExtent("Menu", {width, height});
//   if (!file) state.ShowMessage(value + " file not found !\r\n[static images]");

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FlashMovie.h"
#include "compose/Composition.h"
#include "compose/ElementBuilders.h"
#include "project/SettingStore.h"

namespace marvique {

class TFlashShape;

// The display-list depths of the page's elements, in the main timeline unless
// a field says otherwise. The driver fixes them at the start of every
// composition.
struct TDepthTable {
  uint16_t background = 100;
  uint16_t albumAtTop = 2600;    // album slideshow "At the top of all movieclips"
  uint16_t albumAtBottom = 270;  // album slideshow "At the bottom of all movieclips"
  uint16_t album = 270;          // the one of the two the slideshow editor chose
  uint16_t staticImage4 = 275;
  uint16_t windows = 280;
  uint16_t externalClip = 517;                          // "movieclip0"
  std::array<uint16_t, 3> staticImages{893, 892, 891};  // images 1, 2, 3
  uint16_t staticImageBase = 890;  // inside image k's clip, its picture at base + k - 1
  uint16_t animatedTextEffects = 899;                   // inside the letters sprite
  uint16_t animatedTextEffectsAbove = 1001;             // inside the letters sprite
  uint16_t flyText = 997;
  uint16_t animatedText = 1000;  // text k at animatedText + k - 1
  uint16_t letters = 1000;       // inside an animated-text wrapper
  uint16_t buttons = 1300;       // the button wrapper, or the container with the click-anywhere link
  uint16_t sound = 1301;         // "Display_sound"
  uint16_t soundControl = 1301;  // inside the sound sprite
  uint16_t loopStarter = 100;    // inside the sound sprite
  uint16_t shop = 1307;          // shop, banner rotator, dock menu
  uint16_t imageMenu = 1308;
  uint16_t menu = 1309;
  uint16_t d3Slideshow = 2599;
  uint16_t carousel = 2990;  // inside the button container
  uint16_t hintClip = 3000;  // inside the button container
  uint16_t defaultLinkShape = 3003;
  uint16_t defaultLinkButton = 3004;
  uint16_t loadingScreen = 3109;    // frames 1 to 5 only
  uint16_t clickLinkShape = 3203;   // inside the button container
  uint16_t clickLinkButton = 3204;  // inside the button container
  uint16_t buttonContainer = 1;     // inside the button wrapper
};

class TCompositionState {
 public:
  TCompositionState(TCompositionContext& context, const TElementBuilders& builders);

  TSiteProject& project;
  const TWorkspace& workspace;
  TRebuildView& view;
  const TElementBuilders& builders;

  // The page movie; empty until the driver creates it (step 1).
  std::unique_ptr<TFlashMovie> movie;
  TFlashMovie& Movie() { return *movie; }

  // Receives every button, the 3D carousel, the memo panels and the click-anywhere link.
  TFlashSprite* buttonContainer = nullptr;
  // The page background rectangle, when one was drawn.
  TFlashShape* backgroundShape = nullptr;
  // The background sound, exported as "bgsound", when one was found.
  std::optional<uint16_t> backgroundSoundId;
  // The buttons' roll-over sound, or -1 when there is none.
  int32_t mouseOverSoundId = -1;
  // The album's and the image menu's holders, left unplaced by their builders
  // when the link buttons of bars 8 and 22 show them in their memo panels.
  TFlashSprite* albumHolder = nullptr;
  TFlashSprite* imageMenuHolder = nullptr;
  // The running x and y of the button bars (reset before the bars are built).
  std::array<int32_t, 2> barCounters{};
  // Letter clips made so far (the animated-text builder counts them).
  int32_t letterCounter = 0;
  // The measured size of the current animated-text block.
  int32_t animatedTextWidth = 0, animatedTextHeight = 0;
  // The strings measured for the current animated text (the animated-text
  // builder's cache, started afresh for each text; at most kMaxMeasured).
  struct TMeasuredText {
    std::string text;
    int32_t width = 0, height = 0;
  };
  static constexpr size_t kMaxMeasured = 5001;
  std::vector<TMeasuredText> measureCache;
  TDepthTable depths;
  // Seeded from the clock when a composition starts; the builders' random choices.
  std::mt19937 random;

  // ---- settings
  TSettingStore& Settings() { return project.Settings(); }
  // SWFWidth, SWFHeight and SpeedFPS.
  int32_t StageWidth() const;
  int32_t StageHeight() const;
  int32_t FrameRate() const;

  // ---- element extents (read by the stage designer)
  void RecordExtent(std::string_view key, TSiteExtent extent) { project.SetExtent(key, extent); }

  // A message the user must see; the step carries on.
  void ShowMessage(const std::string& text) { view.ShowMessage(text); }
  // Tells once per composition: the background preview and the page draw the
  // same background, and the user needs one message about its picture.
  void ShowMessageOnce(const std::string& text);
  // Between the items of a long list (photos, products): the window goes on answering.
  void KeepAnswering() { view.KeepAnswering(); }

 private:
  std::set<std::string> shownOnce_;
};

// The driver (ComposeMovie) with a builder table of the caller's (tests record the calls).
TComposedMovie ComposeWithBuilders(TCompositionContext& context, const TElementBuilders& builders);

}  // namespace marvique
