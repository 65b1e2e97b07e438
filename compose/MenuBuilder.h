#pragma once
// The menu element: the item list in the XML dialect of the chosen menu
// component, in a holder sprite "Display_Menu" at the menu depth.

#include "compose/CompositionState.h"

namespace marvique {

// Frame 1 of the holder stores the document in its member xmldata, frame 2
// shows the component (depth 1, unnamed, at menu_pos_x1/menu_pos_y1, scaled
// by menu_zoom %), frame 3 stops. Throws ETemplateAssetError naming the
// component file when it is missing or not a movie.
void BuildMenu(TCompositionState& state);

}  // namespace marvique
