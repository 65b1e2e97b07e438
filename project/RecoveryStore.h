#pragma once
// The copy of a window's unsaved changes that survives a crash: the project
// text as recovery-SLOT.fls in the working folder (UTF-16 with its mark, as
// saves are written), beside recovery-SLOT.info, which names the project's
// own file and the time of the last change. Both are replaced whole (a
// temporary file renamed into place), the text first, so the note never
// speaks of a text that is not there.
//
// Each running window keeps its copy in a slot of its own and holds the
// slot's lock (recovery-SLOT.lock) while it runs; the lock goes with the
// process however it ends. A copy whose lock nobody holds was left by a
// window that is gone: that is the one a starting window offers. The slot ""
// (recovery.fls, written by older versions as UTF-8) is read but never written.
//
//   auto [store, hold] = TRecoveryHold::TakeFreeSlot(workspace.WorkingFolder());
//   store.Write(project.WriteProjectText(), project.filePath, std::chrono::system_clock::now());
//   for (const TRecoveryStore& left : TRecoveryStore::Copies(folder))
//     if (auto hold = TRecoveryHold::Take(left)) ... left.Pending() ...
//   store.Remove();  // saved, or closed on purpose

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marvique {

struct TRecoveredProject {
  std::string text;                      // the project text (UTF-8)
  std::filesystem::path projectPath;     // the file it was opened from or saved to ("" for none)
  std::chrono::system_clock::time_point changed;  // the last change it holds
};

class TRecoveryStore {
 public:
  // An empty folder is no store: nothing is pending, and writing fails.
  explicit TRecoveryStore(std::filesystem::path folder, std::string slot = "");

  const std::filesystem::path& Folder() const { return folder_; }
  const std::string& Slot() const { return slot_; }
  std::filesystem::path TextFile() const { return File(".fls"); }
  std::filesystem::path NoteFile() const { return File(".info"); }
  std::filesystem::path LockFile() const { return File(".lock"); }

  // Throws TProjectError naming the file when it cannot be written.
  void Write(const std::string& projectText, const std::filesystem::path& projectPath,
             std::chrono::system_clock::time_point changed) const;
  // What a previous run left, when both files are there and readable.
  std::optional<TRecoveredProject> Pending() const;
  // Whether a copy is there (its text or its note).
  bool HasCopy() const;
  // Removes both files (nothing when they are not there).
  void Remove() const;

  // The stores of the copies in `folder` (every note there), the newest first.
  static std::vector<TRecoveryStore> Copies(const std::filesystem::path& folder);

 private:
  std::filesystem::path File(const char* extension) const;

  std::filesystem::path folder_;
  std::string slot_;
};

// A running window's hold on a slot: while it lives, no other window takes
// that slot, offers its copy or removes it. An advisory lock on the slot's
// lock file, which the system drops when the process ends, however it ends.
class TRecoveryHold {
 public:
  // The hold on `store`'s slot; nothing when another window holds it.
  static std::optional<TRecoveryHold> Take(const TRecoveryStore& store);
  // A slot of `folder` ("1", "2" ...) without a copy, held for the caller.
  // Throws TProjectError when the folder cannot be made.
  static std::pair<TRecoveryStore, TRecoveryHold> TakeFreeSlot(const std::filesystem::path& folder);

  TRecoveryHold(TRecoveryHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  TRecoveryHold& operator=(TRecoveryHold&& other) noexcept;
  TRecoveryHold(const TRecoveryHold&) = delete;
  TRecoveryHold& operator=(const TRecoveryHold&) = delete;
  ~TRecoveryHold();

 private:
  explicit TRecoveryHold(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace marvique
