#include "project/FileIO.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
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

namespace {

// Writes all of `bytes` at the descriptor's start; the error, or 0.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno != EINTR) return errno;
    if (n > 0) done += size_t(n);
  }
  return 0;
}

// An output every rebuild writes anew. Creating a new file and renaming it
// over the old one would make the file system free the old file's blocks
// (with the disk told of each freed block when the volume is mounted to
// discard them) and, on ext4, start writing the new file out at the rename;
// both are waits a rebuild does not need. So the file keeps a hidden spare
// beside it: the new content is written over the spare's own blocks, and the
// spare and the file then swap names in one step. A reader still sees either
// the old file whole or the new one, and the old content becomes the next
// spare. The spare is written only after a further rebuild, so a reader that
// opened the file before the last rebuild still reads it whole.
void ReplaceThroughSpare(const std::filesystem::path& path, const std::filesystem::path& folder,
                         std::span<const uint8_t> bytes, const struct stat* old) {
  const std::filesystem::path spare = folder / ("." + path.filename().string() + ".spare");
  int error = 0;
  {
    TFileDescriptor file{::open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666)};
    if (file.fd < 0) Fail("cannot write", path, errno);
    struct stat current {};
    error = WriteAll(file.fd, bytes);
    if (error == 0 && ::fstat(file.fd, &current) != 0) error = errno;
    if (error == 0 && old && (current.st_mode & 07777) != (old->st_mode & 07777))
      (void)::fchmod(file.fd, old->st_mode & 07777);  // keep the file's permissions
    if (error == 0 && current.st_size != off_t(bytes.size()) &&
        ::ftruncate(file.fd, off_t(bytes.size())) != 0)
      error = errno;
    int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  if (error == 0) {
    bool swapped = old && ::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
    // A file system that cannot swap names (or a file gone meanwhile) takes the spare as a plain rename.
    if (!swapped && ::rename(spare.c_str(), path.c_str()) != 0) error = errno;
  }
  if (error != 0) {
    ::unlink(spare.c_str());
    Fail("cannot write", path, error);
  }
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, TFileSync sync) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::filesystem::path temp =
      folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));

  mode_t mode = 0666;  // as a new file, less the umask
  struct stat old {};
  bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) Fail("cannot write", path, EISDIR);
  if (sync == TFileSync::Working) {
    // Names are swapped only with a plain file: a link would take the spare's name.
    struct stat entry {};
    const bool plain = replacing && ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
    return ReplaceThroughSpare(path, folder, bytes, plain ? &old : nullptr);
  }

  int error = 0;
  {
    TFileDescriptor file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)};
    if (file.fd < 0) Fail("cannot write", path, errno);
    if (replacing) (void)::fchmod(file.fd, old.st_mode & 07777);  // keep the old file's permissions
    error = WriteAll(file.fd, bytes);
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
