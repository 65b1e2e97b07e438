// The loading screen: a component shown for the first five frames of the
// page while the rest of the movie loads.

#include "authoring/FlashExternalMovie.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {
using G = TSettingGroup;
// The size every loading screen is laid out for.
constexpr int32_t kLoadingWidth = 150, kLoadingHeight = 60;
}  // namespace

TPoint LoadingScreenPosition(int32_t stageWidth, int32_t stageHeight) {
  int32_t y = (stageHeight - kLoadingHeight) / 2;
  // On a tall page the screen stays where a visitor sees it without scrolling.
  if (y >= 550) y = 500;
  return {(stageWidth - kLoadingWidth) / 2, y};
}

void AddLoadingScreen(TCompositionState& state) {
  int32_t n = state.Settings().Index(G::Options, "preloadindex");
  if (n < 1) return;
  TFlashMovie& movie = state.Movie();
  TFlashExternalMovie& screen =
      ImportPageComponent(state, "albumboader\\now_loading" + std::to_string(n) + ".swf");
  TPoint at = LoadingScreenPosition(state.StageWidth(), state.StageHeight());
  movie.PlaceObject(screen.Sprite.get(), state.depths.loadingScreen).SetTranslate(at.X, at.Y);
  movie.ShowFrame(5);
  movie.RemoveObject(state.depths.loadingScreen);
}

}  // namespace marvique
