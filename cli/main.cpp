// marvique-cli: the headless face of Marvique.
// Errors that end a command print "marvique-cli: <message>" and exit with 1;
// a malformed command line exits with 2.

#include <exception>
#include <iostream>
#include <map>

#include "cli/Command.h"

namespace marvique::cli {

// A function-local static is built on first use. This lets registrars in other files call
// RegisterCommand during their own static initialisation.
static std::map<std::string, CliCommand>& Registry() {
  static std::map<std::string, CliCommand> commands;
  return commands;
}

void RegisterCommand(CliCommand command) {
  std::string name = command.name;
  // The name is copied before the move. emplace keeps an existing entry, so a second command with
  // the same name is dropped.
  Registry().emplace(std::move(name), std::move(command));
}

static void PrintUsage(std::ostream& out) {
  out << "usage: marvique-cli COMMAND ...\n";
  for (const auto& [name, command] : Registry()) out << command.usage << "\n";
}

}  // namespace marvique::cli

int main(int argc, char** argv) {
  using namespace marvique::cli;
  Args args(argv + 1, argv + argc);
  // With no arguments, the usage goes to stderr and the exit code is 2. An explicit help request
  // prints it on stdout and exits 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(args.empty() ? std::cerr : std::cout);
    return args.empty() ? 2 : 0;
  }
  auto it = Registry().find(args[0]);
  if (it == Registry().end()) {
    std::cerr << "marvique-cli: unknown command \"" << args[0] << "\"\n";
    PrintUsage(std::cerr);
    return 2;
  }
  try {
    return it->second.run(Args(args.begin() + 1, args.end()));
  } catch (const UsageError& e) {
    std::cerr << "marvique-cli: " << e.what() << "\n" << it->second.usage << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "marvique-cli: " << e.what() << "\n";
    return 1;
  }
}
