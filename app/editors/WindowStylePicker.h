#pragma once
// "Window Style": the window editor's style picker. It lists the window
// styles, previews the chosen one drawn 580 x 430 (shapedemo.swf in the
// working folder), and holds the two colours with their replace flags.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/editors/EditorFramework.h"

namespace marvique {

inline constexpr int kWindowStyleCount = 106;  // styles 1 to 106; row 0 is "None"

// The style list: "None", "Panel1" ... "Panel106" (row 45 reads "panel45").
const std::vector<std::string>& WindowStyleCaptions();

// What the picker edits of a window.
struct TWindowStyle {
  int style = 0;  // row of the style list
  int32_t background = 0, border = 0;
  bool replaceBackground = true, replaceBorder = true;
  bool operator==(const TWindowStyle&) const = default;
};

// Writes the preview movie of a style (row 1 to 106, with its colours and
// replace flags) to `output`: 580 x 430 pixels, 4 frames per second, version
// 8, the window drawn to the stage's size at depth 1 as the page draws it.
// Throws ETemplateAssetError naming a window shape that cannot be read
// (nothing is written then).
void WriteWindowStylePreview(const TWorkspace& workspace, const TWindowStyle& style,
                             const std::filesystem::path& output);

// Runs the picker on a window's style and colours (through the context's
// exec, so that tests can answer it): the picked style, or nothing when
// cancelled.
std::optional<TWindowStyle> PickWindowStyle(TEditorContext& context, QWidget* parent, const TWindowStyle& current);

}  // namespace marvique
