#pragma once
// Helpers shared by the project tests.

#include <filesystem>
#include <string>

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

}  // namespace marvique::test
