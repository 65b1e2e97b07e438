#pragma once
// EImageError, the error of pictures that cannot be read or written (the
// message names the file, or the data's source, and the problem; builders
// catch it to skip a picture and tell the user), and reading picture files.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace marvique {

class EImageError : public std::runtime_error {
 public:
  // The message is `source`, ": " and `problem` ("photos/a.jpg: the JPEG data
  // ends early (truncated file)").
  EImageError(const std::string& source, const std::string& problem)
      : std::runtime_error(source.empty() ? problem : source + ": " + problem), Source(source) {}
  // A message that stands as it is; `source` is kept for the caller.
  static EImageError Verbatim(const std::string& source, const std::string& message) {
    EImageError e(std::string{}, message);
    e.Source = source;
    return e;
  }

  std::string Source;  // the file or data the picture came from
};

// The largest picture the readers decode: 64 mega-pixels (256 MB as RGBA).
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

// Raises EImageError naming `source` unless width x height is a picture the
// readers accept (at least 1 x 1, at most kMaxPicturePixels).
inline void RequirePictureSize(int64_t width, int64_t height, const std::string& source) {
  if (width < 1 || height < 1)
    throw EImageError(
        source, "the picture size " + std::to_string(width) + " x " + std::to_string(height) + " is empty");
  if (width * height > kMaxPicturePixels)
    throw EImageError(source, "the picture size " + std::to_string(width) + " x " + std::to_string(height) +
                                  " is larger than " + std::to_string(kMaxPicturePixels / (1 << 20)) +
                                  " mega-pixels");
}

// Opens a picture file for reading (binary); raises EImageError naming the
// file and the system's reason when it cannot.
std::ifstream OpenPictureFile(const std::filesystem::path& file);
// The whole file; raises EImageError when it cannot be opened or read, or
// when it is larger than a picture file can sensibly be (1 GiB).
std::vector<uint8_t> ReadPictureFile(const std::filesystem::path& file);

}  // namespace marvique
