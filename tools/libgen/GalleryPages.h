#pragma once
// The gallery's generated template projects. Each page is a recipe in
// library/gallery-pages/*.txt: its purpose, language, palette, texts and the
// library styles it shows, read by one of a few page designs (a layout of
// elements on the stage) that writes the project file.
//
// A recipe file holds pages one after another:
//
//   == multipage_ahimsa            the project's name (default_template/<name>.fls)
//   design: theme-header           the design that lays it out
//   lang: en
//   title: Ahimsa Yoga
//   nav: Classes | Teachers | Timetable
//   text: First paragraph.
//     An indented line goes on the value above, after a line break.
//
// "#" starts a comment line. Values are UTF-8 and kept as written.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/libgen/ProjectText.h"

namespace marvique::libgen {

class TPageRecipe {
 public:
  std::string name;
  std::string source;  // "file:line" of its "==" line, for messages

  bool Has(std::string_view key) const;
  // The value; throws std::runtime_error naming the page when it is missing.
  const std::string& Get(std::string_view key) const;
  std::string Get(std::string_view key, std::string_view fallback) const;
  int Number(std::string_view key, int fallback) const;
  // The value split at " | " (an empty list when missing).
  std::vector<std::string> List(std::string_view key) const;

  void Set(const std::string& key, std::string value);
  const std::map<std::string, std::string, std::less<>>& Fields() const { return fields_; }

 private:
  std::map<std::string, std::string, std::less<>> fields_;
};

// The recipes of every *.txt file of the folder, files in name order, pages in
// file order. Throws std::runtime_error naming file and line for a line that
// is neither a field nor a continuation, a field before the first page, a
// page named twice, or a field given twice.
std::vector<TPageRecipe> ReadPageRecipes(const std::filesystem::path& folder);
std::vector<TPageRecipe> ParsePageRecipes(std::string_view text, const std::string& file);

// A page design: lays a recipe out as a project.
using TPageDesign = std::function<void(const TPageRecipe&, TProjectText&)>;
void RegisterPageDesign(const std::string& name, TPageDesign design);
// The design a recipe names; throws for an unknown one.
const TPageDesign& PageDesign(const std::string& name);

struct TPageDesignRegistrar {
  TPageDesignRegistrar(const std::string& name, TPageDesign design) { RegisterPageDesign(name, std::move(design)); }
};

}  // namespace marvique::libgen
