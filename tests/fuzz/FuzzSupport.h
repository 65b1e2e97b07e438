#pragma once
// What the fuzz targets share: a scratch file for readers that take a path,
// the stop that marks a finding, and a movie to write what a reader took.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "authoring/FlashMovie.h"

namespace marvique::fuzz {

[[noreturn]] inline void Finding(const char* what, const char* detail = "") {
  std::fprintf(stderr, "finding: %s %s\n", what, detail);
  std::abort();
}

// A file of this process under the temporary folder (a RAM disk where there
// is one) holding the input, named with `extension` since the readers choose
// their format by it. The same path is reused by every run of the process.
inline std::filesystem::path ScratchFile(std::span<const uint8_t> data, const std::string& extension) {
  static const std::filesystem::path folder =
      std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::filesystem::path file = folder / ("marvique-fuzz-" + std::to_string(getpid()) + extension);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) Finding("cannot write the scratch file", file.c_str());
  return file;
}

// A page-like movie: 400 x 300 pixels, SWF 8.
inline std::unique_ptr<TFlashMovie> NewMovie() {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 400 * 20, 300 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  return movie;
}

// Writes the movie and reads it back: what an import or a media reader put
// into a movie must make a file our own reader splits again.
inline void WriteAndReadBack(TFlashMovie& movie) {
  movie.ShowFrame();
  movie.MakeStream();
  std::vector<uint8_t> file;
  movie.SaveToStream(file);
  TSWFStreamReader reader;
  reader.LoadFromStream(file);
  reader.ParseTags(true, false);
}

// A picture file of the extension through the readers a rebuild uses: the
// decoder (LoadPicture) and the bitmap character (AddImage) shown through a
// bitmap fill and written. Problems must raise EImageError.
void ExercisePicture(std::span<const uint8_t> data, const std::string& extension);

// A sound file of the extension through the sound reader (samples and audio
// bytes) and the sound character, written. Problems must leave a Problem.
void ExerciseSound(std::span<const uint8_t> data, const std::string& extension);

}  // namespace marvique::fuzz
