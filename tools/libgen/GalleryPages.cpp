/*
 * Turns recipe text into pages of named fields and keeps the table of page designs.
 * ParsePageRecipes reads one file line by line: each "== " line starts a page, "key: value" lines
 * fill it, and indented lines add to the last key. ReadPageRecipes runs the parser over each .txt
 * file of a folder in sorted order and rejects a page name seen before. The TPageRecipe accessors
 * look fields up by string_view through the map's transparent comparator. Designs register by
 * name, here through static registrar objects, and are looked up later by PageDesign.
 */
#include "tools/libgen/GalleryPages.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace marvique::libgen {

namespace {

namespace fs = std::filesystem;

// A function-local static, so designs registered from static objects in other files find the map
// built whatever the order in which files initialise.
std::map<std::string, TPageDesign>& Designs() {
  static std::map<std::string, TPageDesign> designs;
  return designs;
}

// Strips spaces and tabs at both ends and also a trailing carriage return, so "  a b \r" gives "a
// b". Blank input gives "".
std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t\r");
  return start == std::string_view::npos ? "" : std::string(text.substr(start, end - start + 1));
}

}  // namespace

bool TPageRecipe::Has(std::string_view key) const { return fields_.find(key) != fields_.end(); }

const std::string& TPageRecipe::Get(std::string_view key) const {
  auto found = fields_.find(key);
  if (found == fields_.end()) throw std::runtime_error(source + ": page " + name + " has no \"" + std::string(key) + "\"");
  return found->second;
}

std::string TPageRecipe::Get(std::string_view key, std::string_view fallback) const {
  auto found = fields_.find(key);
  return found == fields_.end() ? std::string(fallback) : found->second;
}

// The whole value must parse. "12px" stops stoi at 2 of 4 characters, so it throws. A value stoi
// rejects or that overflows an int is caught and reported the same way, naming the page.
int TPageRecipe::Number(std::string_view key, int fallback) const {
  auto found = fields_.find(key);
  if (found == fields_.end()) return fallback;
  try {
    size_t used = 0;
    int value = std::stoi(found->second, &used);
    if (used == found->second.size()) return value;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(source + ": page " + name + ": \"" + std::string(key) + "\" is not a whole number");
}

// The separator is exactly " | ", so "A|B" stays one item. A key that is present but empty gives
// one empty item, not an empty list.
std::vector<std::string> TPageRecipe::List(std::string_view key) const {
  std::vector<std::string> items;
  auto found = fields_.find(key);
  if (found == fields_.end()) return items;
  const std::string& text = found->second;
  size_t start = 0;
  for (;;) {
    size_t bar = text.find(" | ", start);
    items.push_back(Trim(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 3;
  }
  return items;
}

void TPageRecipe::Set(const std::string& key, std::string value) { fields_[key] = std::move(value); }

std::vector<TPageRecipe> ParsePageRecipes(std::string_view text, const std::string& file) {
  std::vector<TPageRecipe> pages;
  std::istringstream in{std::string(text)};
  std::string line, lastKey;
  int number = 0;
  auto fail = [&](const std::string& why) { throw std::runtime_error(file + ":" + std::to_string(number) + ": " + why); };
  while (std::getline(in, line)) {
    ++number;
    // Drops a CRLF ending and a UTF-8 byte-order mark, so Windows-saved files parse like plain
    // ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    // Only a "#" in the first column makes a comment. A blank line leaves lastKey set, so an
    // indented line after it still continues the field above.
    if (Trim(line).empty() || line.starts_with("#")) continue;
    if (line.starts_with("== ")) {
      pages.emplace_back();
      pages.back().name = Trim(line.substr(3));
      pages.back().source = file + ":" + std::to_string(number);
      // Cleared so that an indented line right after "==" cannot extend a field of the previous
      // page.
      lastKey.clear();
      continue;
    }
    if (pages.empty()) fail("a field before the first page (\"== name\")");
    TPageRecipe& page = pages.back();
    if (line.starts_with("  ")) {
      if (lastKey.empty()) fail("a continued line without a field above it");
      // Get cannot throw here because lastKey is only set just after its key is stored.
      page.Set(lastKey, page.Get(lastKey) + "\n" + Trim(line));
      continue;
    }
    size_t colon = line.find(':');
    // The key runs up to the first colon and must hold no space. A line starting with a single
    // space therefore fails, while a colon inside the value is kept.
    if (colon == std::string::npos || colon == 0 || line.find(' ') < colon) fail("expected \"key: value\"");
    std::string key = line.substr(0, colon);
    if (page.Has(key)) fail("\"" + key + "\" given twice");
    page.Set(key, Trim(line.substr(colon + 1)));
    lastKey = key;
  }
  return pages;
}

std::vector<TPageRecipe> ReadPageRecipes(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<TPageRecipe> pages;
  std::set<std::string> names;
  for (const fs::path& file : files) {
    // Binary mode keeps any "\r" so the parser removes it the same way on every platform.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (TPageRecipe& page : ParsePageRecipes(text.str(), file.filename().string())) {
      // Page names must be unique across all files, not just within one.
      if (!names.insert(page.name).second) throw std::runtime_error(page.source + ": page " + page.name + " named twice");
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// Registering a name a second time replaces the earlier design.
void RegisterPageDesign(const std::string& name, TPageDesign design) { Designs()[name] = std::move(design); }

const TPageDesign& PageDesign(const std::string& name) {
  auto found = Designs().find(name);
  if (found == Designs().end()) throw std::runtime_error("no page design named \"" + name + "\"");
  return found->second;
}

}  // namespace marvique::libgen
