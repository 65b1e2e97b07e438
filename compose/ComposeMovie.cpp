// The page movie and the composition step.

#include "compose/Composition.h"
#include "project/SettingStore.h"

namespace marvique {

std::unique_ptr<TFlashMovie> CreatePageMovie(const TSiteProject& project) {
  using G = TSettingGroup;
  const TSettingStore& s = project.Settings();
  int32_t width = s.Integer(G::Options, "SWFWidth");
  int32_t height = s.Integer(G::Options, "SWFHeight");
  // A themed page shows the movie inside the theme, with room below it.
  if (s.Index(G::Options, "SWFOption_Webpage_Index") >= 2) height += 600;
  double fps = s.Integer(G::Options, "SpeedFPS");

  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, fps, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(true);
  movie->Protect = true;
  return movie;
}

// ---------------------------------------------------------------------------
// THE COMPOSITION DRIVER PLUGS IN HERE.
//
// Until the driver exists, the page movie is composed empty: the movie as the
// settings fix it and its one content frame, closed. No element is built, so
// no extent is recorded and no background sound is added. The driver replaces
// this body (keeping the signature the pipeline calls).
// ---------------------------------------------------------------------------
TComposedMovie ComposeMovie(TCompositionContext& context) {
  context.project.ClearExtents();
  TComposedMovie composed;
  composed.movie = CreatePageMovie(context.project);
  composed.movie->ShowFrame();  // the content frame
  return composed;
}

}  // namespace marvique
