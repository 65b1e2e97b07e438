// Helpers the driver's pieces share: importing a component of the program
// folder, and asking whether a list holds rows.

#include "authoring/FlashExternalMovie.h"
#include "compose/CompositionSteps.h"
#include "compose/TemplateAssets.h"

namespace marvique {

TFlashExternalMovie& ImportPageComponent(TCompositionState& state, std::string_view relative) {
  TFlashExternalMovie& component = ImportComponent(state.Movie(), state.workspace, relative);
  // The import takes a file that is not a movie as an empty clip; a page-wide
  // component that is no movie is as broken as a missing one.
  if (!component.IsSWF())
    throw ETemplateAssetError("Component file \"" + StoredValuePath(relative).generic_string() +
                              "\" is not a SWF movie");
  return component;
}

TSWFRGBARec OpaqueColour(int32_t setting) {
  return MakeRGBA(uint8_t(setting & 0xFF), uint8_t((setting >> 8) & 0xFF), uint8_t((setting >> 16) & 0xFF),
                  255);
}

bool HasRows(const TSiteProject& project, std::string_view tag) {
  return !project.TextBlockLines(tag).empty();
}

}  // namespace marvique
