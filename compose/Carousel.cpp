// The 3D carousel: the styled entries, built as clips the carousel component
// attaches, and the component in the button container, configured through
// the container's members.

#include "authoring/FlashExternalMovie.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {
using G = TSettingGroup;
constexpr int kCarouselEntries = 20;
}  // namespace

void AddCarousel(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  int32_t count = 0;
  for (int n = 1; n <= kCarouselEntries; ++n) {
    if (s.Index(G::D3Button, ButtonSettingName("buttonindex", n)) < 1) continue;
    if (state.builders.carouselItem) state.builders.carouselItem(state, n);
    ++count;
  }
  if (count == 0) return;

  const int32_t x = s.Integer(G::D3Button, "buttonx1"), y = s.Integer(G::D3Button, "buttony1");
  const int32_t radius = s.Integer(G::D3Button, "buttonradius");
  state.RecordExtent("3D_Menu", {radius, 50});

  // The component reads these from its parent, the container, in its first frame.
  TFlashSprite& container = *state.buttonContainer;
  TFlashActionScript& script = container.FrameActions();
  SetMember(script, "numItems", IntegerValue(count));
  SetMember(script, "raduis", IntegerValue(radius));
  SetMember(script, "focalLength", IntegerValue(radius * s.Integer(G::D3Button, "buttonyscroll") / 100));

  const bool horizontal = s.Index(G::D3Button, "buttontextHV") == 0;  // "3D Carousel Horizontal"
  TFlashExternalMovie& carousel = ImportPageComponent(
      state, horizontal ? "albumboader\\3dmenu-matrix.swf" : "albumboader\\3dmenu-matrix-v.swf");
  PlaceComponent(container, carousel, state.depths.carousel, "d3buttonmenu").SetTranslate(x + radius / 2, y);
}

}  // namespace marvique
