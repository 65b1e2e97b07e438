/*
 * Supplies the tests' fixed locations from build-time macros, plus scratch folders, whole-file
 * reading and writing, and shell command execution. TempDir builds each name from a hint, the
 * process id and a process-wide atomic counter under the build tree's test-tmp, so parallel test
 * processes and repeated objects in one process get distinct folders. RunCommand uses such a
 * folder to catch stderr in a file while stdout is read from the pipe, and ShellQuote makes that
 * file's path one shell word.
 */
#include "tests/support/TestPaths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace marvique::test {

fs::path SourceDir() { return MARVIQUE_SOURCE_DIR; }
fs::path BinaryDir() { return MARVIQUE_BINARY_DIR; }
fs::path ProgramDir() { return MARVIQUE_PROGRAM_DIR; }
fs::path CliPath() { return MARVIQUE_CLI; }
fs::path TestDataDir() { return SourceDir() / "tests" / "data"; }

std::optional<fs::path> SharedDir() {
  fs::path dir = MARVIQUE_SHARED_DIR;
  std::error_code ec;
  // The folder counts as present only if it holds a corpus subfolder; the error_code overload
  // turns a missing or unreadable path into false instead of an exception.
  if (fs::is_directory(dir / "corpus", ec)) return dir;
  return std::nullopt;
}

TempDir::TempDir(const std::string& hint) {
  static std::atomic<int> counter{0};
  fs::path root = BinaryDir() / "test-tmp";
  fs::create_directories(root);
  // Gives names such as "cmd-4711-0".
  path_ = root / (hint + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears anything left under the same name by an earlier process that had the same pid.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Any value of MARVIQUE_KEEP_TEST_FILES keeps the folder for inspection; removal errors go into
  // ec so the destructor never throws.
  if (!std::getenv("MARVIQUE_KEEP_TEST_FILES")) fs::remove_all(path_, ec);
}

std::string ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFileBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // Each single quote ends the quoted run, adds an escaped quote and starts a new run, so it's
    // becomes 'it'\''s'.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

CommandResult RunCommand(const std::string& commandLine) {
  static std::atomic<int> counter{0};
  TempDir dir("cmd");
  fs::path errFile = dir / ("err" + std::to_string(counter++));
  // stderr goes to its own file so that the pipe carries stdout only.
  std::string full = commandLine + " 2>" + ShellQuote(errFile.string());
  CommandResult result;
  FILE* pipe = popen(full.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + commandLine);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = pclose(pipe);
  // A command ended by a signal reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::error_code ec;
  // The file is read before `dir` goes out of scope, since the TempDir destructor removes it.
  if (fs::exists(errFile, ec)) result.err = ReadFileBytes(errFile);
  return result;
}

}  // namespace marvique::test
