// The undo and redo steps.

#include "project/UndoStack.h"

namespace marvique {

namespace {

// Builds the menu caption from the newest step of the list: a step captioned "Move Button" gives
// "Undo Move Button", while an empty list or an unnamed step gives the verb alone.
std::string Caption(const char* verb, const std::vector<TUndoStep>& steps) {
  if (steps.empty() || steps.back().caption.empty()) return verb;
  return std::string(verb) + " " + steps.back().caption;
}

}  // namespace

void TUndoStack::SetDepth(size_t depth) {
  // A depth of zero is taken as 1, so at least one undo text can be kept. Both lists are trimmed
  // at once to the new depth.
  depth_ = depth ? depth : 1;
  Trim(undo_);
  Trim(redo_);
}

void TUndoStack::Trim(std::vector<TUndoStep>& steps) {
  size_t bytes = 0;
  for (const TUndoStep& step : steps) bytes += step.text.size();
  size_t drop = 0;
  // Drops steps from the front (the oldest) while more than one step remains and either the count
  // exceeds the depth or the summed text bytes exceed the byte limit. With depth 3 and five steps
  // the two oldest go, and a single newest step larger than the limit stays.
  while (steps.size() - drop > 1 && (steps.size() - drop > depth_ || bytes > byteLimit_)) {
    bytes -= steps[drop].text.size();
    ++drop;
  }
  steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(drop));
}

void TUndoStack::Push(std::string caption, std::string before) {
  // A new change makes the redo steps unreachable, so they are discarded before the step is added.
  redo_.clear();
  undo_.push_back({std::move(caption), std::move(before)});
  Trim(undo_);
}

std::optional<TUndoStep> TUndoStack::Undo(std::string current) {
  if (undo_.empty()) return std::nullopt;
  TUndoStep step = std::move(undo_.back());
  undo_.pop_back();
  // A step with an empty text is still returned, but it leaves no redo step behind.
  if (!step.text.empty()) {
    redo_.push_back({step.caption, std::move(current)});
    Trim(redo_);
  }
  return step;
}

std::optional<TUndoStep> TUndoStack::Redo(std::string current) {
  if (redo_.empty()) return std::nullopt;
  TUndoStep step = std::move(redo_.back());
  redo_.pop_back();
  // Unlike Undo, every Redo puts the current text on the undo list, whatever the step's text.
  undo_.push_back({step.caption, std::move(current)});
  Trim(undo_);
  return step;
}

void TUndoStack::Restore(bool undone, TUndoStep step) {
  std::vector<TUndoStep>& from = undone ? undo_ : redo_;
  std::vector<TUndoStep>& to = undone ? redo_ : undo_;
  // Removes the entry that the Undo or Redo pushed onto the opposite list, then puts the step back
  // on the list it was taken from.
  if (!to.empty()) to.pop_back();
  from.push_back(std::move(step));
  Trim(from);
}

void TUndoStack::Clear() {
  undo_.clear();
  redo_.clear();
}

std::string TUndoStack::UndoCaption() const { return Caption("Undo", undo_); }
std::string TUndoStack::RedoCaption() const { return Caption("Redo", redo_); }

const std::string& TUndoStack::UndoText() const {
  static const std::string none;
  return undo_.empty() ? none : undo_.back().text;
}

}  // namespace marvique
