#pragma once
// The menu editor's item list (the text block "MemoListbox1"): one line per
// item, "[label] url=\"link\"" after a level prefix ("" level 1, "+" level 2,
// "-+" level 3, "--+" level 4 ...).
//
//   std::vector<std::string> lines = project.TextBlockLines("MemoListbox1");
//   MenuItemLabel(lines, 2);                          // "Contact"
//   InsertMenuItem(lines, selected, TMenuInsert::SubItem, "New item - 3", "https://...");

#include <optional>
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

// The label: the text after the first "[" (at most 1000 characters) up to the
// first "]" after it. The link: the text after the first ` url="` up to the
// next double quote ("" without one). Both give "Error!" for an index outside
// the list.
std::string MenuItemLabel(const std::vector<std::string>& lines, size_t index);
std::string MenuItemLink(const std::vector<std::string>& lines, size_t index);

// The line of an item: its level prefix, "[" label "] url=\"" link "\"".
std::string MenuItemLine(int level, std::string_view label, std::string_view link);

// Whether the items hold Hebrew or Arabic script (U+0590 to U+06FF), which
// the multi-level menus show from right to left.
bool HoldsRightToLeftScript(const std::vector<std::string>& lines);

// New Item goes after the selected item's later siblings and all their
// descendants, at the selected item's level; New Sub-Item after the selected
// item's descendants, one level deeper. `selected` is -1 when no line is
// selected: a new item then goes at the end at level 1, and a sub-item is not
// added (nullopt). Gives the index of the new line.
enum class TMenuInsert { Item = 0, SubItem = 1 };
std::optional<size_t> InsertMenuItem(std::vector<std::string>& lines, int selected, TMenuInsert kind,
                                     std::string_view label, std::string_view link);

}  // namespace marvique
