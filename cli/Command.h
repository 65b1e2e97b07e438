#pragma once
// Command registry of marvique-cli. Each command group lives in its own source
// file and registers itself with a static CommandRegistrar, so main() needs no
// edit when a group is added.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace marvique::cli {

using Args = std::vector<std::string>;

struct CliCommand {
  std::string name;   // first word on the command line: "project", "swf", "build"
  std::string usage;  // one or more lines, shown by "marvique-cli --help"
  std::function<int(const Args&)> run;  // receives the words after the name
};

// Thrown for a malformed command line; main prints the message and the usage, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void RegisterCommand(CliCommand command);

struct CommandRegistrar {
  explicit CommandRegistrar(CliCommand command) { RegisterCommand(std::move(command)); }
};

}  // namespace marvique::cli
