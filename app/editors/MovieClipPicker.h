#pragma once
// "MovieClip Select": the movie-clip editor's picker of library clips. A
// category filter over the library's rows, each row with its thumbnail, and
// a preview of the chosen clip (temp2.swf in the working folder) captioned
// with its stage size.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editors/EditorFramework.h"
#include "authoring/FlashExternalMovie.h"
#include "project/ClipLibrary.h"

namespace marvique {

// The filter's 31 categories: " All", " Others (None)", then "Mouse AS" ... "Sport".
const std::vector<std::string>& ClipCategories();

// The rows listed under a category: " All" every row; " Others (None)" the
// rows whose caption holds none of the named categories; a named category the
// rows whose caption holds it (letter case ignored). A withdrawn row
// ("DELETED") is never listed.
std::vector<int> ClipRowsInCategory(std::span<const TClipLibraryRow> rows, int category);

// The movie a preview of template `name` shows. In mc_thumb\ a loose
// `name`.swf, `name`.ddt or `name`.dat is packed into `name`.avi first; a
// packed clip is unpacked into temp2.swf of the working folder, the template
// store's written there; a loose override that could not be packed is shown
// where it is. Throws ETemplateAssetError naming a clip that cannot be read.
struct TClipPreview {
  std::filesystem::path movie;
  TSWFFrameBox stage;
};
TClipPreview PrepareClipPreview(const TWorkspace& workspace, std::string_view name);

// Runs the picker (through the context's exec, so that tests can answer it)
// with library row `current` chosen: the caption of the row picked, or
// nothing when cancelled.
std::optional<std::string> PickLibraryClip(TEditorContext& context, QWidget* parent, int current);

}  // namespace marvique
