/*
 * Keeps a window's unsaved project in a slot's pair of files in the working folder, writes them,
 * reads them back, lists the copies left in a folder and locks slots per running process. Write
 * stores the text as UTF-16LE and only then the note; Pending needs both files and a readable
 * first line of the note. Copies finds slots from the names of the .info files, newest first.
 * TRecoveryHold takes an exclusive non-blocking flock on a slot's .lock file and keeps that
 * descriptor open for its lifetime, and TakeFreeSlot walks the numbered slots until one has no
 * files and its lock can be taken.
 */
#include "project/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <sstream>

#include "project/FileIO.h"
#include "project/SettingStore.h"
#include "project/TextCodec.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStem = "recovery";

// The span points into the string's own buffer; the temporary passed by Write lives until the end
// of that statement, long enough for the write.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A missing or non-regular file and a TProjectError from reading both give nothing, so Pending
// treats an unreadable copy as no copy.
std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  try {
    return ReadWholeFile(file);
  } catch (const TProjectError&) {
    return std::nullopt;
  }
}

// The copy's text: with a byte-order mark as a project file is read; without
// one (the UTF-8 of older versions) as UTF-8 when it is.
std::string CopyText(const std::vector<uint8_t>& bytes) {
  if (DetectTextEncoding(bytes) != TTextEncoding::Ansi) return DecodeTextFile(bytes);
  std::string text(bytes.begin(), bytes.end());
  // When decoding the bytes as UTF-8 and encoding the code points again gives back the same bytes,
  // they are kept as they are; any difference sends them to DecodeTextFile.
  std::string again;
  for (char32_t c : CodePointsOfUtf8(text)) AppendCodePoint(again, c);
  return again == text ? text : DecodeTextFile(bytes);
}

}  // namespace

TRecoveryStore::TRecoveryStore(fs::path folder, std::string slot) : folder_(std::move(folder)), slot_(std::move(slot)) {}

fs::path TRecoveryStore::File(const char* extension) const {
  // Slot "" gives recovery.fls, slot "3" gives recovery-3.fls.
  return folder_ / (std::string(kStem) + (slot_.empty() ? "" : "-" + slot_) + extension);
}

void TRecoveryStore::Write(const std::string& projectText, const fs::path& projectPath,
                           std::chrono::system_clock::time_point changed) const {
  if (folder_.empty()) throw TProjectError("there is no working folder to keep the changes in");
  if (std::error_code ec = CreateFolders(folder_))
    throw TProjectError("cannot create the folder \"" + folder_.string() + "\": " + ec.message());
  // The text is replaced before the note, so a note is only ever written once its text is in
  // place.
  const std::vector<uint8_t> text = EncodeUtf16LE(projectText, true);
  WriteWholeFile(TextFile(), text);
  // Seconds since the epoch on the first line, the project's own file on the second.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(changed.time_since_epoch()).count();
  WriteWholeFile(NoteFile(), Bytes(std::to_string(seconds) + "\n" + projectPath.string() + "\n"));
}

std::optional<TRecoveredProject> TRecoveryStore::Pending() const {
  if (folder_.empty()) return std::nullopt;
  std::optional<std::vector<uint8_t>> note = ReadBytes(NoteFile());
  if (!note) return std::nullopt;
  std::optional<std::vector<uint8_t>> text = ReadBytes(TextFile());
  if (!text) return std::nullopt;
  std::istringstream lines(std::string(note->begin(), note->end()));
  std::string seconds, path;
  if (!std::getline(lines, seconds)) return std::nullopt;
  // A note without a second line yields an empty project path rather than failing.
  std::getline(lines, path);
  TRecoveredProject found;
  found.text = CopyText(*text);
  found.projectPath = path;
  try {
    // std::stoll throws on a first line that is not a number or is out of range, which gives
    // nothing; "12abc" still reads as 12.
    found.changed = std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(seconds)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return found;
}

bool TRecoveryStore::HasCopy() const {
  std::error_code ec;
  // Either file counts, so a slot left with only its text is not reused; a filesystem error counts
  // as absent.
  return !folder_.empty() && (fs::exists(TextFile(), ec) || fs::exists(NoteFile(), ec));
}

void TRecoveryStore::Remove() const {
  if (folder_.empty()) return;
  std::error_code ec;
  // The note goes first: once it is gone, Copies no longer lists the slot, even if removing the
  // text then fails. Errors are ignored.
  fs::remove(NoteFile(), ec);
  fs::remove(TextFile(), ec);
}

std::vector<TRecoveryStore> TRecoveryStore::Copies(const fs::path& folder) {
  std::vector<std::pair<fs::file_time_type, TRecoveryStore>> found;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return {};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kStem) || !name.ends_with(".info")) continue;
    // "recovery-2.info" leaves "-2" and becomes slot "2"; "recovery.info" gives slot "";
    // "recoveryX.info" is skipped.
    std::string slot = name.substr(kStem.size(), name.size() - kStem.size() - 5);
    if (!slot.empty() && !slot.starts_with("-")) continue;
    if (!slot.empty()) slot.erase(0, 1);
    std::error_code timeError;
    // On error last_write_time returns file_time_type::min(), so such a copy sorts last.
    found.emplace_back(fs::last_write_time(it->path(), timeError), TRecoveryStore(folder, slot));
  }
  // Newest first; copies with equal times keep the directory's order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TRecoveryStore> stores;
  for (auto& [time, store] : found) stores.push_back(std::move(store));
  return stores;
}

std::optional<TRecoveryHold> TRecoveryHold::Take(const TRecoveryStore& store) {
  if (store.Folder().empty()) return std::nullopt;
  // O_CREAT makes the lock file when it is missing, readable and writable by the owner only;
  // O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(store.LockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  // LOCK_NB makes a held lock fail at once instead of waiting; flock locks from separate opens
  // conflict even within one process.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return TRecoveryHold(fd);
}

std::pair<TRecoveryStore, TRecoveryHold> TRecoveryHold::TakeFreeSlot(const fs::path& folder) {
  if (folder.empty()) throw TProjectError("there is no working folder to keep the changes in");
  if (std::error_code ec = CreateFolders(folder))
    throw TProjectError("cannot create the folder \"" + folder.string() + "\": " + ec.message());
  // Numbered slots start at "1", so the slot "" is never taken for writing.
  constexpr int kSlots = 1000;
  for (int n = 1; n <= kSlots; ++n) {
    TRecoveryStore store(folder, std::to_string(n));
    if (store.HasCopy()) continue;  // a running window's, or one to offer at the next start
    std::optional<TRecoveryHold> hold = Take(store);
    if (!hold || store.HasCopy()) continue;  // held, or written meanwhile by the window that held it
    return {std::move(store), std::move(*hold)};
  }
  throw TProjectError("no free slot for a recovery copy in \"" + folder.string() + "\"");
}

// Closing our own descriptor releases its lock before taking the other's; the moved-from hold
// keeps -1, so its destructor closes nothing.
TRecoveryHold& TRecoveryHold::operator=(TRecoveryHold&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the descriptor drops the flock.
TRecoveryHold::~TRecoveryHold() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace marvique
