#pragma once
// Helpers of the template asset and component protocol tests: small movies
// made with our authoring layer, and a program folder to put them in.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FlashObjects.h"
#include "authoring/FlashShape.h"
#include "project/Workspace.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

// A movie as the system writes them: stage in twips, pixel units, SWF 8.
inline std::unique_ptr<TFlashMovie> NewPixelMovie(int width, int height, bool compressed = true) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(compressed);
  return movie;
}

// A width x height movie showing a filled rectangle over its stage for
// `frames` frames.
inline std::vector<uint8_t> BoxMovie(int width, int height, bool compressed, uint16_t frames = 1) {
  auto movie = NewPixelMovie(width, height, compressed);
  TFlashShape& box = movie->AddRectangle(0, 0, width, height);
  box.SetSolidFill(0, 128, 255);
  movie->PlaceObject(&box, 1);
  movie->ShowFrame(frames);
  return SaveToBytes(*movie);
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  WriteFileBytes(file, std::string(bytes.begin(), bytes.end()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::string text = ReadFileBytes(file);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A program folder of its own (with mc_thumb/, templates/, albumboader/) and a
// workspace over it.
struct TestProgramFolder {
  TempDir dir{"program"};
  std::filesystem::path program = dir / "bin";
  TWorkspace workspace{program, dir / "work"};

  TestProgramFolder() {
    for (const char* folder : {"mc_thumb", "templates", "albumboader"})
      std::filesystem::create_directories(program / folder);
  }
  std::filesystem::path operator/(const std::string& relative) const { return program / relative; }
};

}  // namespace marvique::test
