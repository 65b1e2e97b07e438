// The composition driver: the project's settings become the page movie.

#include "compose/Composition.h"
#include "compose/CompositionSteps.h"
#include "compose/RebuildSteps.h"
#include "project/SettingStore.h"
#include "project/Workspace.h"

namespace marvique {

namespace {
using G = TSettingGroup;
}  // namespace

std::unique_ptr<TFlashMovie> CreatePageMovie(const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  int32_t width = s.Integer(G::Options, "SWFWidth");
  int32_t height = s.Integer(G::Options, "SWFHeight");
  // A themed page shows the movie inside the theme, with room below it.
  if (IsThemeIndex(s.Index(G::Options, "SWFOption_Webpage_Index"))) height += 600;
  double fps = s.Integer(G::Options, "SpeedFPS");

  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, fps, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(true);
  movie->Protect = true;
  return movie;
}

namespace {

// The page, in its fixed order. Each element builder is called at its step;
// the page-wide pieces are the driver's own (CompositionSteps.h).
TComposedMovie ComposePage(TCompositionContext& context, const TElementBuilders& builders) {
  TCompositionState state(context, builders);
  const TSiteProject& project = state.project;
  auto run = [&state](const TElementBuilders::TStep& builder) {
    if (builder) builder(state);
  };

  PrepareComposition(state);                     // 0: counters, depths, temp_bg.swf, extents
  state.movie = CreatePageMovie(state.project);  // 1: stage, rate, version, compression, protection
  AddDefaultLink(state);                         // 2
  state.backgroundShape = AddBackground(state, state.Movie());  // 3
  AddLoadingScreen(state);  // 4: frames 1 to 5; the rest goes into the content frame
  state.buttonContainer = &state.Movie().AddSprite();  // 5

  if (HasRows(project, "3D_Photos")) run(builders.d3Slideshow);  // 6
  if (HasRows(project, "NewsReader")) run(builders.imageMenu);   // 7
  if (HasRows(project, "Shopping_Memo"))  // 8
    run(IsShopStoreLayout(project) ? builders.shoppingCart : builders.bannerRotator);
  run(builders.albumSlideshow);  // 9

  AddBackgroundSound(state);                                 // 10
  if (HasRows(project, "MemoListbox1")) run(builders.menu);  // 11
  AddMouseOverSound(state);                                  // 12

  // 13: a link over the whole stage replaces every button, the hint and the carousel.
  if (!AddClickAnywhereLink(state)) {
    AddHintClip(state);       // 14
    AddCarousel(state);       // 15
    BuildButtonBars(state);   // 16
    AddButtonWrapper(state);  // 17
  }

  AddAnimatedTexts(state);  // 18

  if (builders.windows) builders.windows(state, state.Movie(), 0, 0);  // 19
  run(builders.staticImages);
  run(builders.flyText);
  run(builders.movieClips);

  state.Movie().ShowFrame();  // 20: the content frame

  TComposedMovie composed;
  composed.movie = std::move(state.movie);
  composed.backgroundSoundId = state.backgroundSoundId;
  return composed;
}

}  // namespace

TComposedMovie ComposeWithBuilders(TCompositionContext& context, const TElementBuilders& builders) {
  // A composition that fails (a template or component that cannot be read)
  // leaves the project as it found it: the animated-text editor's settings,
  // the slideshow's thumbnail scale and the extents it changes on the way
  // are put back.
  TSiteProject before = context.project;
  try {
    return ComposePage(context, builders);
  } catch (...) {
    context.project = std::move(before);
    throw;
  }
}

TComposedMovie ComposeMovie(TCompositionContext& context) {
  return ComposeWithBuilders(context, ProgramElementBuilders());
}

}  // namespace marvique
