// The state shared by the composition driver and the element builders.

#include "compose/CompositionState.h"

namespace marvique {

namespace {
using G = TSettingGroup;
}  // namespace

// The members only refer to the context's project, workspace and view and to the builder table, so
// all of them must outlive this state.
TCompositionState::TCompositionState(TCompositionContext& context, const TElementBuilders& builders)
    : project(context.project), workspace(context.workspace), view(context.view), builders(builders) {}

// Each call reads the setting anew rather than caching it.
int32_t TCompositionState::StageWidth() const { return project.Settings().Integer(G::Options, "SWFWidth"); }
int32_t TCompositionState::StageHeight() const { return project.Settings().Integer(G::Options, "SWFHeight"); }
int32_t TCompositionState::FrameRate() const { return project.Settings().Integer(G::Options, "SpeedFPS"); }

void TCompositionState::ShowMessageOnce(const std::string& text) {
  // insert().second is true only for a text not yet stored, so an identical text shows once per
  // state.
  if (shownOnce_.insert(text).second) ShowMessage(text);
}

}  // namespace marvique
