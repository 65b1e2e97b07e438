/*
 * Carries out the keeper's schedule. NoteChange either writes at once or starts the single-shot
 * timer for what is left of the interval, and the timer's timeout ends in WriteNow. Writes and
 * removals go through store_, and only once a hold exists, which Arm() or Adopt() provides;
 * NoteChange and Clear also wait for Arm().
 */
#include "app/RecoveryKeeper.h"

#include "project/SettingStore.h"

namespace marvique {

TRecoveryKeeper::TRecoveryKeeper(TRecoveryStore store, std::function<std::optional<std::string>()> changedText,
                                 std::function<std::filesystem::path()> projectPath, QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      changedText_(std::move(changedText)),
      projectPath_(std::move(projectPath)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TRecoveryKeeper::WriteNow);
}

void TRecoveryKeeper::Adopt(TRecoveryStore store, TRecoveryHold hold) {
  store_ = std::move(store);
  hold_ = std::move(hold);
}

void TRecoveryKeeper::Arm() {
  armed_ = true;
  // An adopted hold is kept as it is. With no folder named there is no slot to take, so the keeper
  // is armed but has no hold, and WriteNow and Clear do nothing.
  if (hold_ || store_.Folder().empty()) return;
  try {
    auto [store, hold] = TRecoveryHold::TakeFreeSlot(store_.Folder());
    store_ = std::move(store);
    hold_ = std::move(hold);
  } catch (const TProjectError& error) {
    if (onWriteFailed) onWriteFailed(error.what());
  }
}

void TRecoveryKeeper::NoteChange() {
  if (!armed_ || paused_) return;
  if (!changedText_()) {
    Clear();
    return;
  }
  changedAt_ = std::chrono::system_clock::now();
  if (timer_.isActive()) return;
  // Before the first write, `since` counts as a full interval, so the first change writes at once.
  // For example, 12000 ms after the last write the timer is started for the remaining 18000 ms.
  const qint64 since = sinceWrite_.isValid() ? sinceWrite_.elapsed() : IntervalMs;
  if (since >= IntervalMs)
    WriteNow();
  else
    timer_.start(int(IntervalMs - since));
}

void TRecoveryKeeper::Clear() {
  if (!armed_ || !hold_) return;
  timer_.stop();
  store_.Remove();
}

void TRecoveryKeeper::WriteNow() {
  if (paused_ || !hold_) return;
  std::optional<std::string> text = changedText_();
  if (!text) {
    store_.Remove();
    return;
  }
  // The copy never takes the place of the user's own file.
  std::error_code ec;
  const std::filesystem::path own = projectPath_();
  // The error_code form of equivalent() makes a missing file compare as "not the same" instead of
  // throwing.
  if (!own.empty() && std::filesystem::equivalent(own, store_.TextFile(), ec)) return;
  try {
    store_.Write(*text, own, changedAt_);
    sinceWrite_.start();
  } catch (const TProjectError& error) {
    if (onWriteFailed) onWriteFailed(error.what());
  }
}

}  // namespace marvique
