#pragma once
// The menu editor's item list (the text block "MemoListbox1"): one line per
// item, "[label] url=\"link\"" after a level prefix ("" level 1, "+" level 2,
// "-+" level 3, "--+" level 4 ...).

#include <string>
#include <string_view>
#include <vector>

namespace marvique {

// The level of line `index`: 1 for the first line whatever its prefix; else 1
// plus the count of leading "-" and "+" characters, and 1 for a line made only
// of them.
int MenuItemLevel(const std::vector<std::string>& lines, size_t index);

// The number of top-level items (level 1).
int TopLevelMenuItemCount(const std::vector<std::string>& lines);

}  // namespace marvique
