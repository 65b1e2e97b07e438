#pragma once
// Where the library tests find the generated component movies and keep their
// screenshots.

#include <filesystem>
#include <string>

#include "tests/support/TestPaths.h"

namespace marvique::test {

// A component movie of the program folder: <program>/albumboader/NAME.
inline std::filesystem::path Component(const std::string& name) { return ProgramDir() / "albumboader" / name; }

// <build>/test-screenshots/library/
inline std::filesystem::path Screens() { return BinaryDir() / "test-screenshots" / "library"; }

}  // namespace marvique::test
