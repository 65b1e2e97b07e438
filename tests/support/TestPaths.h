#pragma once
// Paths the tests need: the checkout, the build tree, the program folder, and
// the shared reference material (SWF corpus, oracle, tools) beside the checkout.

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace marvique::test {

namespace fs = std::filesystem;

fs::path SourceDir();
fs::path BinaryDir();
fs::path ProgramDir();
fs::path CliPath();
fs::path TestDataDir();  // tests/data in the checkout

// The shared reference folder, or nothing when it is absent.
std::optional<fs::path> SharedDir();

// A fresh empty folder under the build tree, removed when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& hint = "tmp");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Reads a whole file; throws std::runtime_error naming the file when it cannot.
std::string ReadFileBytes(const fs::path& file);
void WriteFileBytes(const fs::path& file, const std::string& bytes);

// Runs a command line through /bin/sh, capturing stdout and stderr separately.
struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
CommandResult RunCommand(const std::string& commandLine);
std::string ShellQuote(const std::string& text);

}  // namespace marvique::test

// Skips the current test, with a message, when the shared reference folder is absent.
#define MARVIQUE_REQUIRE_SHARED(var)                                              \
  auto var##_opt = ::marvique::test::SharedDir();                                 \
  if (!var##_opt) GTEST_SKIP() << "shared reference folder (../shared) absent";   \
  const std::filesystem::path var = *var##_opt
