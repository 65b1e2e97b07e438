#pragma once
// The copy of the open project's unsaved changes that survives a crash: the
// project text as recovery.fls in the working folder, beside recovery.info,
// which names the project's own file and the time of the last change. Both
// are replaced whole (a temporary file renamed into place), the text first,
// so the note never speaks of a text that is not there.
//
//   TRecoveryStore store(workspace.WorkingFolder());
//   store.Write(project.WriteProjectText(), project.filePath, std::chrono::system_clock::now());
//   if (auto pending = store.Pending()) project.ReadProjectText(pending->text);
//   store.Remove();  // saved, or closed on purpose

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace marvique {

struct TRecoveredProject {
  std::string text;                      // the project text (UTF-8)
  std::filesystem::path projectPath;     // the file it was opened from or saved to ("" for none)
  std::chrono::system_clock::time_point changed;  // the last change it holds
};

class TRecoveryStore {
 public:
  // An empty folder is no store: nothing is pending, and writing fails.
  explicit TRecoveryStore(std::filesystem::path folder);

  std::filesystem::path TextFile() const { return folder_ / "recovery.fls"; }
  std::filesystem::path NoteFile() const { return folder_ / "recovery.info"; }

  // Throws TProjectError naming the file when it cannot be written.
  void Write(const std::string& projectText, const std::filesystem::path& projectPath,
             std::chrono::system_clock::time_point changed) const;
  // What a previous run left, when both files are there and readable.
  std::optional<TRecoveredProject> Pending() const;
  // Removes both files (nothing when they are not there).
  void Remove() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace marvique
