// marvique-libgen PROGRAM_FOLDER: writes the generated library content
// (demo.swf, the template store, component movies ...) into a program folder.

#include <exception>
#include <iostream>
#include <vector>

#include "tools/libgen/LibraryContent.h"

int main(int argc, char** argv) {
  using namespace marvique::libgen;
  if (argc != 2) {
    std::cerr << "usage: marvique-libgen PROGRAM_FOLDER\n";
    return 2;
  }
  TLibraryOutput out(argv[1]);
  std::vector<const TContentGenerator*> generators;
  try {
    generators = ContentGenerators();
  } catch (const std::exception& e) {
    std::cerr << "marvique-libgen: " << e.what() << "\n";
    return 1;
  }
  for (const TContentGenerator* generator : generators) {
    try {
      generator->run(out);
    } catch (const std::exception& e) {
      std::cerr << "marvique-libgen: " << generator->name << ": " << e.what() << "\n";
      return 1;
    }
  }
  try {
    out.WriteCatalogue();
  } catch (const std::exception& e) {
    std::cerr << "marvique-libgen: catalogue: " << e.what() << "\n";
    return 1;
  }
  std::cout << "marvique-libgen: " << out.Written().size() << " files in " << out.ProgramFolder().string()
            << "\n";
  return 0;
}
