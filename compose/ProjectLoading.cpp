// Reading a project into the open one, and undo, which is reading the text
// from before the last change.

#include "compose/RebuildPipeline.h"

namespace marvique {

namespace {
constexpr const char* kBusyMessage = "Please waiting ...";
}  // namespace

bool TRebuildPipeline::OpenProject(const std::filesystem::path& file) {
  if (!rebuildEnabled_) {
    view_.ShowMessage(kBusyMessage);
    return false;
  }
  project_.OpenFile(file);
  SetUndoEnabled(false);
  Rebuild(TRebuildCaller::RebuildCommand);
  return true;
}

bool TRebuildPipeline::ReadProjectText(std::string_view text) {
  if (!rebuildEnabled_) {
    view_.ShowMessage(kBusyMessage);
    return false;
  }
  project_.ReadProjectText(text);
  SetUndoEnabled(false);
  Rebuild(TRebuildCaller::RebuildCommand);
  return true;
}

void TRebuildPipeline::Undo() {
  if (!undoEnabled_) return;
  // Before any project was read the snapshot, and so the undo text, is empty:
  // there is nothing to go back to.
  if (project_.undoText.empty()) {
    SetUndoEnabled(false);
    return;
  }
  // "<Redo>" stands outside every record: it marks the text and changes nothing read.
  ReadProjectText("<Redo>" + project_.undoText);
}

}  // namespace marvique
