#pragma once
// Changes to a project's settings, choice texts, text blocks and fonts by
// name, checked as the editors check what a user enters: a number within the
// range of its spin field, a choice among the rows of its list, a flag "True"
// or "False", a colour of 24 bits, a text of Unicode characters. A patch is
// applied whole or not at all, and only when the project then writes a text
// that reads back with every value given.
//
//   TProjectPatch patch = ParseProjectPatch(R"({"settings": {"SWFWidth": "640"}})");
//   AddAssignment(patch, "htmltitleedit=My page");
//   std::vector<std::string> problems = ApplyProjectPatch(project, patch);  // empty: applied

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "project/SiteProject.h"

namespace marvique {

struct TFontPatch {
  std::string suffix;  // "" the animated text's, "Menu", "3" ...
  std::optional<int> size;
  std::optional<bool> bold, italic;
  std::optional<std::string> name;
};

struct TProjectPatch {
  // Record names with values in the file's text form, in the order given.
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<std::pair<std::string, std::string>> value2;      // a choice's free text
  std::vector<std::pair<std::string, std::string>> textBlocks;  // block tags
  std::vector<TFontPatch> fonts;
};

// The JSON form: an object of the shape "project show --json" writes, with
// "settings", "value2", "textBlocks" and "fonts", each optional. Values are
// strings (numbers and flags may also be JSON numbers and booleans). Throws
// TProjectError naming what is malformed.
TProjectPatch ParseProjectPatch(std::string_view json);

// "NAME=VALUE": a setting's record name or a text block's tag, and its value.
// Throws TProjectError when there is no "=" or no name.
void AddAssignment(TProjectPatch& patch, std::string_view assignment);

// Checks every change and applies them all, or none: the problems, one per
// name refused, each naming it and saying why; empty when applied.
std::vector<std::string> ApplyProjectPatch(TSiteProject& project, const TProjectPatch& patch);

// Why a setting (record name, as in the file) cannot hold `text`; nothing when
// it can. Unknown names are refused too.
std::optional<std::string> SettingValueProblem(std::string_view record, std::string_view text);

}  // namespace marvique
