#pragma once
// The page themes the library generator writes from layout families and
// palettes (library/theme-families/themes.tsv); the others of the options
// editor's list are written by hand in library/mc_thumb/html/.

#include <string>
#include <string_view>
#include <vector>

namespace marvique::libgen {

struct TThemeDesign {
  std::string name;     // the folder mc_thumb/html/<name>/
  std::string layout;   // "right-boxed", "left-wide", "bottom-boxed", ...
  std::string palette;  // a row of palettes.tsv
  bool rail = false;    // a rail beside the Flash layer (left-wide)
  // The masthead: "band" (a gradient band), "centred" (a tall centred title)
  // or "split" (the title on the sheet over a colour strip); themes of one
  // palette and width take them in turn, so no two of them look alike.
  std::string masthead;
};

const std::vector<TThemeDesign>& GeneratedThemes();
bool IsGeneratedTheme(std::string_view name);

}  // namespace marvique::libgen
