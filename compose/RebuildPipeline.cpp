// The rebuild, step by step.

#include "compose/RebuildPipeline.h"

#include "compose/RebuildSteps.h"
#include "compose/StepMarks.h"
#include "project/FileIO.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {
using G = TSettingGroup;
}  // namespace

TRebuildPipeline::TRebuildPipeline(TSiteProject& project, const TWorkspace& workspace, TRebuildView& view,
                                   TComposer composer)
    : project_(project), workspace_(workspace), view_(view), composer_(std::move(composer)) {}

TRebuildOutcome TRebuildPipeline::Rebuild(TRebuildCaller caller, std::string_view step) {
  if (!rebuildEnabled_) return TRebuildOutcome::Busy;
  MarkStep("rebuild started");
  NormaliseSettings();

  SetRebuildEnabled(false);
  view_.PrepareForBuilding();
  try {
    TRebuildOutcome outcome = TakeSnapshotAndDecide(caller, step);
    MarkStep("snapshot taken");
    if (outcome != TRebuildOutcome::Built) {
      SetRebuildEnabled(true);
      view_.RefreshCurrentPreview();
      return outcome;
    }
    BuildOutputs();
    Finish(caller);
    return outcome;
  } catch (...) {
    // Leave the window usable: the error is shown by the caller's handler.
    view_.HideBuildingPanel();
    SetRebuildEnabled(true);
    throw;
  }
}

// Settings every rebuild normalises before the snapshot, so that the snapshot
// and the outputs see the same values.
void TRebuildPipeline::NormaliseSettings() {
  view_.ShowShopList();
  ApplyShopLayout(project_);
  ApplyPageTheme(project_);
  view_.ShowWithoutTheme(IsWithoutTheme(project_));
  RewriteLibraryValues(project_, workspace_);
  ApplyMinimumFrameRate(project_);
  ApplyMenuSize(project_);
  view_.ShowHtmlEditorPage(HtmlEditorPageShown(project_));
  ApplySolidBackground(project_);
  ApplyImageMenuMemoLink(project_);
  ApplySlideshowMemoLink(project_);
  view_.SetResizeCaption(ResizeCaption(project_));
}

// The snapshot moves whatever is decided; a caller other than the rebuild
// command keeps the old one as the undo text (a new undo step when the text
// changed; a list of depth 1 takes it also when unchanged, as the single undo
// text does) and builds only when "Auto Rebuild" is on and the text changed.
TRebuildOutcome TRebuildPipeline::TakeSnapshotAndDecide(TRebuildCaller caller, std::string_view step) {
  const bool command = caller == TRebuildCaller::RebuildCommand;
  std::string previous = std::move(project_.snapshot);
  project_.snapshot = project_.WriteProjectText();
  if (!command) {
    project_.undoText = previous;
    if (previous != project_.snapshot || undo_.Depth() == 1) undo_.Push(std::string(step), previous);
    ShowUndoState();
  }

  ApplyEmptyAnimatedText(project_);
  view_.ShowDesigner();
  view_.EnableOutputCommands();

  if (!command && !autoRebuild_) return TRebuildOutcome::AutoRebuildOff;
  if (!command && project_.snapshot == previous) return TRebuildOutcome::Unchanged;
  return TRebuildOutcome::Built;
}

void TRebuildPipeline::BuildOutputs() {
  SetAutoRebuild(true);
  view_.ShowBuildingPanel("Rebuilding HTML and Media files");
  view_.ReleasePreviews(EmptyMovie());
  view_.ScrollStageToOrigin();
  MarkStep("previews released");
  WritePages(project_, workspace_, [this](const std::string& text) { view_.ShowMessage(text); });
  MarkStep("pages written");
  WriteMovie();
  view_.HideBuildingPanel();
}

// Composes the movie, closes its finishing frames and writes temp.swf through
// a temporary file, so that a failed write leaves the previous movie whole.
void TRebuildPipeline::WriteMovie() {
  TCompositionContext context{project_, workspace_, view_};
  TComposedMovie composed = composer_(context);
  if (!composed.movie) throw TProjectError("the composition produced no movie");
  MarkStep("movie composed");
  view_.ProcessPendingEvents();

  // Writing a large movie takes a while: the window goes on answering.
  composed.movie->OnProgress = [this](int, int) { view_.KeepAnswering(); };
  bool playOnce = project_.Settings().Index(G::Options, "bgsoundoption") == 1;
  FinishMainTimeline(*composed.movie, playOnce ? composed.backgroundSoundId : std::nullopt);
  // Only the bytes are saved: the pictures go as they are written, the rest after.
  composed.movie->ReleasePicturesAsWritten = true;
  composed.movie->MakeStream();
  composed.movie->ReleaseObjects();
  MarkStep("movie stream made");
  view_.ProcessPendingEvents();
  std::vector<uint8_t> bytes;
  composed.movie->SaveToStream(bytes);
  composed.movie.reset();
  MarkStep("movie compressed");
  WriteWholeFile(MovieFile(), bytes, TFileSync::Working);
  MarkStep("movie written");
}

void TRebuildPipeline::Finish(TRebuildCaller caller) {
  ApplyEditorRefresh(project_);
  view_.RefreshEditors();
  MarkStep("editors refreshed");
  project_.BuildLayerList();
  view_.LayerListChanged();
  MarkStep("layer list built");
  SetRebuildEnabled(true);
  if (caller == TRebuildCaller::RebuildCommand)
    view_.ShowPreviewPage(TPreviewPage::HtmlAndFlash);
  else
    view_.RefreshCurrentPreview();
}

void TRebuildPipeline::SetAutoRebuild(bool on) {
  autoRebuild_ = on;
  view_.ShowAutoRebuild(on);
}

void TRebuildPipeline::SetRebuildEnabled(bool enabled) {
  rebuildEnabled_ = enabled;
  view_.EnableRebuild(enabled);
}

}  // namespace marvique
