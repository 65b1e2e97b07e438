#pragma once
// Undo and redo beyond one step: the project texts before each change, with
// the name of the change ("Move Button", "Advance Options"), newest last.
// The stack keeps at most `depth` steps and at most `byteLimit` bytes of text
// (dropping the oldest first, but always the newest step); a depth of 1 is the
// single undo text of a project.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace marvique {

struct TUndoStep {
  std::string caption;  // what the change was: "Move Button"
  std::string text;     // the project text to go back (or forward) to
};

class TUndoStack {
 public:
  static constexpr size_t kDefaultByteLimit = size_t{64} << 20;

  explicit TUndoStack(size_t depth = 1, size_t byteLimit = kDefaultByteLimit)
      : depth_(depth ? depth : 1), byteLimit_(byteLimit) {}

  size_t Depth() const { return depth_; }
  void SetDepth(size_t depth);

  // A change was made: `before` is the text before it. Clears the redo steps.
  void Push(std::string caption, std::string before);
  // Takes the newest undo step; `current` (the text now) becomes a redo step
  // under the same caption (not for a step with an empty text, the state
  // before any project was read, which leads nowhere). Nothing when there is none.
  std::optional<TUndoStep> Undo(std::string current);
  // The reverse of Undo.
  std::optional<TUndoStep> Redo(std::string current);
  // Takes back an Undo (`undone`) or Redo whose step could not be gone to:
  // the step goes back on top of its list, and the text that the Undo or
  // Redo put on the other list comes off it.
  void Restore(bool undone, TUndoStep step);
  void Clear();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }
  // "Undo Move Button" / "Redo Move Button"; "Undo" / "Redo" alone for a
  // step without a name or when there is no step.
  std::string UndoCaption() const;
  std::string RedoCaption() const;
  // The text the next Undo goes back to ("" when none).
  const std::string& UndoText() const;

 private:
  void Trim(std::vector<TUndoStep>& steps);

  size_t depth_;
  size_t byteLimit_;
  std::vector<TUndoStep> undo_, redo_;
};

}  // namespace marvique
