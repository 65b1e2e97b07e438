#include "project/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "project/SettingStore.h"

namespace marvique {

namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
  throw TProjectError(std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
struct TFileDescriptor {
  int fd = -1;
  ~TFileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  TFileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) Fail("cannot open", path, errno);
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  while (true) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read", path, errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

void WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, TFileSync sync) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::filesystem::path temp =
      folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));

  mode_t mode = 0666;  // as a new file, less the umask
  struct stat old {};
  bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) Fail("cannot write", path, EISDIR);

  int error = 0;
  {
    TFileDescriptor file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)};
    if (file.fd < 0) Fail("cannot write", path, errno);
    if (replacing) (void)::fchmod(file.fd, old.st_mode & 07777);  // keep the old file's permissions
    size_t done = 0;
    while (done < bytes.size() && error == 0) {
      ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno != EINTR) error = errno;
      if (n > 0) done += size_t(n);
    }
    if (error == 0 && sync == TFileSync::ToDisk && ::fsync(file.fd) != 0) error = errno;
    int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    Fail("cannot write", path, error);
  }
}

std::error_code CreateFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  return error;
}

}  // namespace marvique
