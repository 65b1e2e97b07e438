// Levels of the menu editor's items.

#include "compose/MenuItems.h"

namespace marvique {

int MenuItemLevel(const std::vector<std::string>& lines, size_t index) {
  if (index == 0 || index >= lines.size()) return 1;
  const std::string& line = lines[index];
  size_t prefix = line.find_first_not_of("-+");
  if (prefix == std::string::npos) return 1;
  return 1 + static_cast<int>(prefix);
}

int TopLevelMenuItemCount(const std::vector<std::string>& lines) {
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) count += MenuItemLevel(lines, i) < 2;
  return count;
}

}  // namespace marvique
