// marvique-libgen PROGRAM_FOLDER [GENERATOR ...]: writes the generated library
// content (demo.swf, the template store, component movies ...) into a program
// folder; with generator names ("art letters"), only what those write.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <iostream>
#include <vector>

#include "tools/libgen/LibraryContent.h"

int main(int argc, char** argv) {
  using namespace marvique::libgen;
  // Without a program folder the exit code is 2; any later failure returns 1.
  if (argc < 2) {
    std::cerr << "usage: marvique-libgen PROGRAM_FOLDER [GENERATOR ...]\n";
    return 2;
  }
  // Everything after the folder names generators to run.
  const std::vector<std::string> only(argv + 2, argv + argc);
  TLibraryOutput out(argv[1]);
  std::vector<const TContentGenerator*> generators;
  try {
    generators = ContentGenerators();
    // Every name is checked before any generator runs, so one unknown name writes nothing.
    for (const std::string& name : only)
      if (std::none_of(generators.begin(), generators.end(), [&](auto* g) { return g->name == name; }))
        throw std::invalid_argument("no generator is named \"" + name + "\"");
  } catch (const std::exception& e) {
    std::cerr << "marvique-libgen: " << e.what() << "\n";
    return 1;
  }
  // Generators run in ContentGenerators order, not the command line's, and a repeated name runs
  // once; the first that throws stops the rest.
  for (const TContentGenerator* generator : generators) {
    if (!only.empty() && std::find(only.begin(), only.end(), generator->name) == only.end()) continue;
    try {
      generator->run(out);
    } catch (const std::exception& e) {
      std::cerr << "marvique-libgen: " << generator->name << ": " << e.what() << "\n";
      return 1;
    }
  }
  try {
    // The catalogue is written only on a full run, after every generator succeeded.
    if (only.empty()) out.WriteCatalogue();
  } catch (const std::exception& e) {
    std::cerr << "marvique-libgen: catalogue: " << e.what() << "\n";
    return 1;
  }
  std::cout << "marvique-libgen: " << out.Written().size() << " files in " << out.ProgramFolder().string()
            << "\n";
  return 0;
}
