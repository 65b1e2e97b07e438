// The menu editor's item lines: levels, labels, links and insertion.

#include "compose/MenuItems.h"

#include "project/TextCodec.h"

namespace marvique {

namespace {

// Returned as both label and link for an index outside the list.
constexpr const char* kError = "Error!";
// Counted in UTF-8 characters, not bytes.
constexpr size_t kMaxLabelCharacters = 1000;

// The first `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, size_t count) {
  size_t at = 0;
  for (size_t seen = 0; at < utf8.size(); ++at) {
    // Continuation bytes are skipped, so at stops on the lead byte of character count + 1 and no
    // character is split: "aé b" with count 2 gives "aé".
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;  // inside a character
    if (seen++ == count) break;
  }
  return utf8.substr(0, at);
}

}  // namespace

int MenuItemLevel(const std::vector<std::string>& lines, size_t index) {
  // The first line is level 1 whatever its prefix, and so is any index outside the list.
  if (index == 0 || index >= lines.size()) return 1;
  const std::string& line = lines[index];
  // Both signs count: "+" gives 2, and "-+" and "--" both give 3.
  size_t prefix = line.find_first_not_of("-+");
  if (prefix == std::string::npos) return 1;
  return 1 + static_cast<int>(prefix);
}

int TopLevelMenuItemCount(const std::vector<std::string>& lines) {
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) count += MenuItemLevel(lines, i) < 2;
  return count;
}

std::string MenuItemLabel(const std::vector<std::string>& lines, size_t index) {
  if (index >= lines.size()) return kError;
  std::string_view line = lines[index];
  size_t open = line.find('[');
  // Without a "[", the label starts at the line's start. The cut to 1000 characters happens before
  // the search for "]".
  std::string_view rest = FirstCharacters(open == std::string_view::npos ? line : line.substr(open + 1),
                                          kMaxLabelCharacters);
  return std::string(rest.substr(0, rest.find(']')));
}

std::string MenuItemLink(const std::vector<std::string>& lines, size_t index) {
  if (index >= lines.size()) return kError;
  static constexpr std::string_view kUrl = " url=\"";
  std::string_view line = lines[index];
  size_t start = line.find(kUrl);
  if (start == std::string_view::npos) return {};
  std::string_view rest = line.substr(start + kUrl.size());
  return std::string(rest.substr(0, rest.find('"')));
}

std::string MenuItemLine(int level, std::string_view label, std::string_view link) {
  std::string line;
  // Levels 1 and below get no prefix; level 2 gets "+" and level 4 gets "--+", matching
  // MenuItemLevel.
  if (level >= 2) line = std::string(size_t(level - 2), '-') + "+";
  line += "[";
  line += label;
  line += "] url=\"";
  line += link;
  line += "\"";
  return line;
}

bool HoldsRightToLeftScript(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (char32_t c : CodePointsOfUtf8(line))
      if (c >= 0x0590 && c <= 0x06FF) return true;
  return false;
}

std::optional<size_t> InsertMenuItem(std::vector<std::string>& lines, int selected, TMenuInsert kind,
                                     std::string_view label, std::string_view link) {
  // An index past the end counts as no selection.
  if (selected >= int(lines.size())) selected = -1;
  if (kind == TMenuInsert::SubItem && selected < 0) return std::nullopt;
  // The kind's value adds the depth: 0 for an item, 1 for a sub-item.
  const int level = (selected < 0 ? 1 : MenuItemLevel(lines, size_t(selected))) + int(kind);
  size_t k = size_t(selected + 1);
  while (k < lines.size() && MenuItemLevel(lines, k) >= level) ++k;
  lines.insert(lines.begin() + std::ptrdiff_t(k), MenuItemLine(level, label, link));
  return k;
}

}  // namespace marvique
