/*
 * Opens and reads whole picture files, turning each failure into an EImageError naming the file.
 * ReadPictureFile opens through OpenPictureFile, asks the file system for the size, refuses files
 * above 1 GiB, then reads everything in one call and checks the count.
 */
#include "authoring/ImageFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace marvique {

namespace {

constexpr uintmax_t kMaxPictureFileBytes = uintmax_t{1} << 30;

}  // namespace

std::ifstream OpenPictureFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw; a failed query yields an unknown status, which exists
  // reports as absent, so it is reported as not found.
  auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) throw EImageError(file.string(), "file not found");
  if (std::filesystem::is_directory(status))
    throw EImageError(file.string(), "is a folder, not a picture file");
  // Cleared so a stale errno is not blamed; streams need not set it, hence the fallback text.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    int code = errno;
    throw EImageError(file.string(),
                      std::string("cannot be opened: ") + (code ? std::strerror(code) : "unknown reason"));
  }
  return in;
}

std::vector<uint8_t> ReadPictureFile(const std::filesystem::path& file) {
  std::ifstream in = OpenPictureFile(file);
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) throw EImageError(file.string(), "cannot be read: " + ec.message());
  if (size > kMaxPictureFileBytes)
    throw EImageError(file.string(),
                      "is " + std::to_string(size) + " bytes long, too large for a picture file");
  // The size limit is checked first, so this allocation stays at most 1 GiB.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Fewer bytes arrive when the file shrank after its size was taken.
  if (static_cast<size_t>(in.gcount()) != bytes.size())
    throw EImageError(file.string(), "cannot be read: it ended after " + std::to_string(in.gcount()) +
                                         " of " + std::to_string(size) + " bytes");
  return bytes;
}

}  // namespace marvique
