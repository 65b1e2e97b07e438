#pragma once
// Keeps the recovery copy of the open project (TRecoveryStore) current while
// the window runs: after a change it is written at once when the last copy is
// IntervalMs old or older, otherwise when that time has passed, so a burst of
// edits writes it at most once per interval. A project without changes has no
// copy. It does nothing until Arm(), so a copy a crashed run left survives
// the start-up until the window has offered to restore it, and nothing while
// paused (a project being opened: its rebuild is no change of the user's).
// Arm() takes a slot of the working folder for this window alone (unless the
// window adopted the slot of a copy it restored).
//
//   TRecoveryKeeper keeper(TRecoveryStore(workspace.WorkingFolder()),
//                          [this] { return ChangedText(); }, [this] { return project_.filePath; });
//   keeper.Adopt(restoredCopy, std::move(itsHold));  // optional
//   keeper.Arm();
//   keeper.NoteChange();  // after each change: a rebuild, an editor closed
//   keeper.SetPaused(true); ...open another project...; keeper.SetPaused(false);
//   keeper.Clear();       // saved, opened, or closed on purpose

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "project/RecoveryStore.h"

namespace marvique {

class TRecoveryKeeper : public QObject {
 public:
  // `changedText` gives the project text when it differs from what was last
  // opened or saved, nothing otherwise; `projectPath` the project's own file.
  // The store names the working folder; its slot is taken at Arm().
  TRecoveryKeeper(TRecoveryStore store, std::function<std::optional<std::string>()> changedText,
                  std::function<std::filesystem::path()> projectPath, QObject* parent = nullptr);

  const TRecoveryStore& Store() const { return store_; }
  // The window goes on with the slot of a copy it restored.
  void Adopt(TRecoveryStore store, TRecoveryHold hold);
  // Starts keeping copies (in a slot of this window's own).
  void Arm();
  void SetPaused(bool paused) { paused_ = paused; }
  void NoteChange();
  void Clear();
  // Whether a write is waiting for the interval to pass.
  bool WritePending() const { return timer_.isActive(); }

  int IntervalMs = 30000;
  // Where a copy could not be written (the window carries on without one).
  std::function<void(const std::string& why)> onWriteFailed;

 private:
  void WriteNow();

  TRecoveryStore store_;
  std::optional<TRecoveryHold> hold_;  // this window's slot
  std::function<std::optional<std::string>()> changedText_;
  std::function<std::filesystem::path()> projectPath_;
  QTimer timer_;
  QElapsedTimer sinceWrite_;
  std::chrono::system_clock::time_point changedAt_;
  bool armed_ = false;
  bool paused_ = false;
};

}  // namespace marvique
