#pragma once
// Helpers shared by the project tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "project/SiteProject.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

inline std::filesystem::path ProjectFixture(const std::string& name) { return TestDataDir() / "project" / name; }

// The text of a fixture after its byte-order mark (fixtures are UTF-8).
inline std::string FixtureText(const std::string& name) {
  std::string bytes = ReadFileBytes(ProjectFixture(name));
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  return bytes;
}

inline TSiteProject OpenFixture(const std::string& name) {
  TSiteProject project;
  project.OpenFile(ProjectFixture(name));
  return project;
}

// A project text with FontSize and the given records, one per line.
inline std::string MinimalText(const std::string& records = "") {
  return "<FontSize>12</FontSize>\r\n" + records;
}

inline std::string SettingLine(const std::string& name, const std::string& value) {
  return "<Name>" + name + "</Name><Value>" + value + "</Value>\r\n";
}

// Saves a copy of the project as `dir`/saved.fls and opens that file.
inline TSiteProject SaveAndReopen(const TSiteProject& project, const TempDir& dir) {
  TSiteProject copy = project;
  copy.SaveToFile(dir / "saved.fls");
  TSiteProject reopened;
  reopened.OpenFile(dir / "saved.fls");
  return reopened;
}

// The values a range sweep gives every number and choice: the bottom of its
// range less one, the top plus one, 0 and the largest integer.
using TEdgeValue = std::function<int64_t(const TSettingDef&)>;
inline std::vector<std::pair<std::string, TEdgeValue>> EdgeValues() {
  return {{"minimum-1", [](const TSettingDef& d) { return int64_t(d.min) - 1; }},
          {"maximum+1", [](const TSettingDef& d) { return int64_t(d.max) + 1; }},
          {"zero", [](const TSettingDef&) { return int64_t(0); }},
          {"2147483647", [](const TSettingDef&) { return int64_t(std::numeric_limits<int32_t>::max()); }}};
}

}  // namespace marvique::test
