#pragma once
// The rebuild: the single path by which a change of the project reaches its
// outputs. It normalises a few settings, takes the project-text snapshot (for
// change detection and undo), writes the web page, composes the movie, closes
// its finishing frames and writes temp.swf into the working folder, rebuilds
// the layer list and refreshes the previews.
//
//   TRebuildPipeline pipeline(project, workspace, view);
//   pipeline.OpenProject("site.fls");               // reads, then rebuilds
//   ... an editor changes settings ...
//   pipeline.Rebuild(TRebuildCaller::Other);        // only when Auto Rebuild is on and the text changed
//   pipeline.Undo();                                // back to the text before that change
//   pipeline.Redo();                                // and forward again
//
// The caller matters: the rebuild command always builds the outputs and shows
// the HTML and Flash preview; any other caller (an editor, the designer, the
// main window) builds only when "Auto Rebuild" is on and the project text
// differs from the last snapshot, and otherwise only refreshes the current
// preview. Either way the snapshot moves; a caller other than the rebuild
// command first keeps the old snapshot as the undo text.
//
// The undo list keeps the texts from before each change (a caller other than
// the rebuild command), named by the step the caller gives ("Move Button"); its
// depth is 1 unless set (the program keeps 100 steps). Undo and Redo read a
// text of the list as the rebuild command; reading a project clears the list.
//
// Everything runs on the caller's thread. While a rebuild runs the rebuild
// command is disabled; that is the busy signal that refuses a second rebuild
// or a project load arriving from ProcessPendingEvents.

#include <filesystem>
#include <string>
#include <string_view>

#include "compose/Composition.h"
#include "compose/RebuildView.h"
#include "project/SiteProject.h"
#include "project/UndoStack.h"
#include "project/Workspace.h"

namespace marvique {

enum class TRebuildCaller {
  RebuildCommand,  // "&Rebuild", "Rebuild Webpage", opening a project, undo
  Other,           // editors, the designer, saving, publishing
};

enum class TRebuildOutcome {
  Built,           // the outputs were written
  Unchanged,       // another caller, and the project text equals the snapshot
  AutoRebuildOff,  // another caller, and "Auto Rebuild" is off
  Busy,            // a rebuild is already running (or the program has not finished starting)
};

class TRebuildPipeline {
 public:
  // The composer defaults to the composition driver; tests pass their own.
  TRebuildPipeline(TSiteProject& project, const TWorkspace& workspace, TRebuildView& view,
                   TComposer composer = ComposeMovie);

  // Runs the rebuild. Errors that end it (a file that cannot be written, a
  // component that cannot be read) propagate after the window is usable again:
  // rebuild command enabled, building panel hidden.
  // `step` names the change for the undo list ("Move Button", "Advance Options").
  TRebuildOutcome Rebuild(TRebuildCaller caller, std::string_view step = {});

  // Reads a project file and rebuilds as the rebuild command; disables Undo.
  // Refused with the message "Please wait ..." while a rebuild runs (returns
  // false). A file that cannot be read throws TProjectError naming it and
  // leaves the project as it was.
  bool OpenProject(const std::filesystem::path& file);
  // The same for a project text (a gallery entry, New Project, undo).
  bool ReadProjectText(std::string_view text);

  // Undo: reads "<Redo>" + the newest undo text as a project text, which
  // rebuilds as the rebuild command; the text it replaces becomes a redo step.
  // Redo is the reverse. Each does nothing without a step ("Please wait ..."
  // while a rebuild runs). With a depth of 1 this is the single undo text.
  void Undo();
  void Redo();
  bool UndoEnabled() const { return undoEnabled_; }
  bool RedoEnabled() const { return undo_.CanRedo(); }
  const TUndoStack& UndoSteps() const { return undo_; }
  void SetUndoDepth(size_t depth) { undo_.SetDepth(depth); }

  // "Auto Rebuild", the check box beside Undo; every rebuild that goes ahead turns it on.
  bool AutoRebuild() const { return autoRebuild_; }
  void SetAutoRebuild(bool on);

  // The rebuild command's state. The program keeps it disabled until its
  // start-up has finished; a rebuild disables it while it runs.
  bool RebuildEnabled() const { return rebuildEnabled_; }
  void SetRebuildEnabled(bool enabled);

  // The files a rebuild writes, in the working folder.
  std::filesystem::path MovieFile() const { return workspace_.WorkingFile("temp.swf"); }
  // demo.swf of the program folder: the empty movie the previews are pointed at.
  std::filesystem::path EmptyMovie() const { return workspace_.LibraryPath("demo.swf"); }

  TSiteProject& Project() { return project_; }
  const TWorkspace& Workspace() const { return workspace_; }

 private:
  void NormaliseSettings();
  TRebuildOutcome TakeSnapshotAndDecide(TRebuildCaller caller, std::string_view step);
  bool ReadStepText(std::string_view text);
  void Step(bool back);
  void ShowUndoState();
  void BuildOutputs();
  void WriteMovie();
  void Finish(TRebuildCaller caller);

  TSiteProject& project_;
  const TWorkspace& workspace_;
  TRebuildView& view_;
  TComposer composer_;
  bool rebuildEnabled_ = true;
  bool undoEnabled_ = false;
  bool autoRebuild_ = true;
  TUndoStack undo_;
};

}  // namespace marvique
