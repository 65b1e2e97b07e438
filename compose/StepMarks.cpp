/*
 * Keeps one process-wide watcher in a function-local static; MarkStep passes each step to it only
 * when one is set.
 */
#include "compose/StepMarks.h"

#include <utility>

namespace marvique {

namespace {
TStepWatcher& Watcher() {
  static TStepWatcher watcher;
  return watcher;
}
}  // namespace

void SetStepWatcher(TStepWatcher watcher) { Watcher() = std::move(watcher); }

void MarkStep(std::string_view step) {
  if (const TStepWatcher& watcher = Watcher()) watcher(step);
}

}  // namespace marvique
