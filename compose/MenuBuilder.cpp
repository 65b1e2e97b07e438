// The menu builder.

#include "compose/MenuBuilder.h"

#include "authoring/FlashExternalMovie.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/MenuDocuments.h"
#include "compose/MenuItems.h"

namespace marvique {

namespace {
using G = TSettingGroup;
// Depth of the component inside the holder sprite; the holder itself goes into the movie at
// state.depths.menu.
constexpr uint16_t kMenuComponentDepth = 1;
}  // namespace

void BuildMenu(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  const std::vector<std::string> lines = state.project.TextBlockLines("MemoListbox1");
  const TMenuStyle style = ChosenMenuStyle(s);
  // A long list loses its last items, not the end of its document.
  const std::string xml = FittedMenuDocument(style, state.project, lines, kMaxPushedText);

  TFlashMovie& movie = state.Movie();
  // The right-to-left flag changes the file only for the two multi-level styles.
  TFlashExternalMovie& component =
      ImportPageComponent(state, MenuComponentFile(style, HoldsRightToLeftScript(lines)));

  TFlashSprite& holder = AddHolder(movie);
  // The document is set in the holder's first frame, and that frame ends before the component is
  // placed, so xmldata is there when the component appears.
  SetMember(holder.FrameActions(), "xmldata", TextValue(xml));
  holder.ShowFrame();
  // menu_zoom is a percentage: 150 gives a scale of 1.5 on both axes.
  const double zoom = s.Integer(G::Menu, "menu_zoom") / 100.0;
  TFlashPlaceObject& place = PlaceComponent(holder, component, kMenuComponentDepth, "");
  place.SetTranslate(s.Integer(G::Menu, "menu_pos_x1"), s.Integer(G::Menu, "menu_pos_y1"));
  place.SetScale(zoom, zoom);
  FinishHolder(holder, 1);
  movie.PlaceObject(&holder, state.depths.menu).SetName("Display_Menu");
}

}  // namespace marvique
