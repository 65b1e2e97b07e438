// Reading a project into the open one, and undo and redo, which read the
// text from before (or after) a change.

#include "compose/RebuildPipeline.h"

namespace marvique {

namespace {
constexpr const char* kBusyMessage = "Please wait ...";
}  // namespace

bool TRebuildPipeline::OpenProject(const std::filesystem::path& file) {
  if (!rebuildEnabled_) {
    view_.ShowMessage(kBusyMessage);
    return false;
  }
  project_.OpenFile(file);
  if (!project_.readNotes.empty()) view_.ShowMessage(ReadNotesMessage(project_.readNotes, file.string()));
  undo_.Clear();
  ShowUndoState();
  Rebuild(TRebuildCaller::RebuildCommand);
  return true;
}

bool TRebuildPipeline::ReadProjectText(std::string_view text) {
  if (!ReadStepText(text)) return false;
  undo_.Clear();
  ShowUndoState();
  return true;
}

// Reads a project text and rebuilds as the rebuild command.
bool TRebuildPipeline::ReadStepText(std::string_view text) {
  if (!rebuildEnabled_) {
    view_.ShowMessage(kBusyMessage);
    return false;
  }
  project_.ReadProjectText(text);
  if (!project_.readNotes.empty()) view_.ShowMessage(ReadNotesMessage(project_.readNotes, "The project"));
  ShowUndoState();
  Rebuild(TRebuildCaller::RebuildCommand);
  return true;
}

void TRebuildPipeline::Undo() { Step(true); }
void TRebuildPipeline::Redo() { Step(false); }

void TRebuildPipeline::Step(bool back) {
  if (!rebuildEnabled_) {
    view_.ShowMessage(kBusyMessage);
    return;
  }
  std::string current = project_.WriteProjectText();
  std::optional<TUndoStep> step = back ? undo_.Undo(current) : undo_.Redo(current);
  // Before any project was read the snapshot, and so the step's text, is
  // empty: there is nothing to go to.
  if (!step || step->text.empty()) {
    ShowUndoState();
    return;
  }
  // "<Redo>" stands outside every record: it marks the text and changes nothing read.
  try {
    project_.ReadProjectText("<Redo>" + step->text);
  } catch (const TProjectError& error) {
    // Reading failed and left the project as it was: so is the step.
    undo_.Restore(back, std::move(*step));
    ShowUndoState();
    throw TProjectError((back ? undo_.UndoCaption() : undo_.RedoCaption()) +
                        ": the project text of this step cannot be read (" + error.what() +
                        "); the step stays in the list and the project is unchanged");
  }
  ShowUndoState();
  Rebuild(TRebuildCaller::RebuildCommand);
}

void TRebuildPipeline::ShowUndoState() {
  undoEnabled_ = undo_.CanUndo();
  view_.EnableUndo(undoEnabled_);
  view_.ShowUndoSteps(undo_.UndoCaption(), undo_.CanRedo() ? undo_.RedoCaption() : std::string());
}

}  // namespace marvique
