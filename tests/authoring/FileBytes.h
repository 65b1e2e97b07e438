#pragma once
// Whole files as byte vectors, for the tests that write fixtures or read
// written files; a file that cannot be read or written throws.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace marvique::test {

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(file, std::string(bytes.begin(), bytes.end()));
}

}  // namespace marvique::test
