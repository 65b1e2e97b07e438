// The rebuild's decision, snapshot and undo, what it asks of the window and in
// which order, and how it leaves the window when it fails.

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/compose/CompositionTestKit.h"
#include "tests/compose/RebuildTestKit.h"
#include "tests/compose/TemplateAssetsTestKit.h"
#include "tests/project/ProjectTestUtil.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;
using Caller = TRebuildCaller;
using Outcome = TRebuildOutcome;

// A project loaded from text: 700 x 300 at 12 frames per second. Its album
// thumbnail scale is the one the composition computes (30 x 100 / 150), so
// composing leaves the project text as it was read.
void Load(TPipelineFixture& f) {
  ASSERT_TRUE(f.pipeline.ReadProjectText(
      MinimalText(SettingLine("SWFWidth", "700") + SettingLine("SWFHeight", "300") +
                  SettingLine("gallerythumbwidth", "30") + SettingLine("gallerythumbscale", "20"))));
}

// Whether `expected` occurs in `events` in this order (other events may lie between).
::testing::AssertionResult InOrder(const std::vector<std::string>& events,
                                   const std::vector<std::string>& expected) {
  auto at = events.begin();
  for (const auto& e : expected) {
    at = std::find(at, events.end(), e);
    if (at == events.end()) {
      std::string all;
      for (const auto& x : events) all += "\n  " + x;
      return ::testing::AssertionFailure() << "\"" << e << "\" missing or out of order in:" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

TEST(RebuildDecision, TheRebuildCommandBuildsEveryTimeAndLeavesUndoAlone) {
  TPipelineFixture f;
  Load(f);
  EXPECT_EQ(f.compositions, 1);  // reading a project rebuilds
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Built);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Built);
  EXPECT_EQ(f.compositions, 3);
  EXPECT_TRUE(f.project.undoText.empty());
  EXPECT_FALSE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.view.Count("EnableUndo 1"), 0);
}

TEST(RebuildDecision, EditorClosedTwiceWithoutAChangeRebuildsAtMostOnce) {
  TPipelineFixture f;
  Load(f);
  // Closed without a change: nothing to build.
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Unchanged);
  EXPECT_EQ(f.compositions, 1);

  f.S().SetInteger(G::Options, "SWFHeight", 310);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Built);
  fs::remove(f.MovieFile());
  f.view.Clear();
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Unchanged);
  EXPECT_EQ(f.compositions, 2);
  EXPECT_FALSE(fs::exists(f.MovieFile())) << "an unchanged project writes no movie";
  // It only refreshes the current preview, with the command enabled again.
  EXPECT_TRUE(InOrder(f.view.events, {"EnableRebuild 0", "EnableRebuild 1", "RefreshCurrentPreview"}));
  EXPECT_EQ(f.view.Count("ShowBuildingPanel Rebuilding HTML and Media files"), 0);
}

TEST(RebuildDecision, WithAutoRebuildOffAChangeMovesTheSnapshotWithoutBuilding) {
  TPipelineFixture f;
  Load(f);
  f.pipeline.SetAutoRebuild(false);
  f.S().SetInteger(G::Options, "SWFHeight", 320);
  fs::remove(f.MovieFile());
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::AutoRebuildOff);
  EXPECT_EQ(f.compositions, 1);
  EXPECT_FALSE(fs::exists(f.MovieFile()));
  EXPECT_EQ(f.project.snapshot, f.project.WriteProjectText());
  EXPECT_TRUE(f.pipeline.UndoEnabled());
  EXPECT_FALSE(f.pipeline.AutoRebuild());

  // The next change compares against the newer snapshot: nothing changed since.
  f.pipeline.SetAutoRebuild(true);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Unchanged);
  EXPECT_EQ(f.compositions, 1);

  // The rebuild command builds whatever the switch says, and turns it on.
  f.pipeline.SetAutoRebuild(false);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Built);
  EXPECT_TRUE(f.pipeline.AutoRebuild());
  EXPECT_EQ(f.view.Last("ShowAutoRebuild"), "ShowAutoRebuild 1");
}

TEST(Undo, RestoresTheStateBeforeTheLastChangeThenDisablesItself) {
  TPipelineFixture f;
  Load(f);
  EXPECT_FALSE(f.pipeline.UndoEnabled());

  f.S().SetInteger(G::Options, "SWFWidth", 710);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Built);
  f.S().SetInteger(G::Options, "SWFHeight", 333);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Built);
  EXPECT_TRUE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.view.Last("EnableUndo"), "EnableUndo 1");

  fs::remove(f.MovieFile());
  int before = f.compositions;
  f.pipeline.Undo();
  // The state after the first change: its width, the height from before the second.
  EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), 710);
  EXPECT_EQ(f.S().Integer(G::Options, "SWFHeight"), 300);
  EXPECT_EQ(f.compositions, before + 1);
  EXPECT_TRUE(fs::exists(f.MovieFile())) << "undo rebuilds the outputs";
  EXPECT_EQ(f.project.snapshot, f.project.WriteProjectText());
  EXPECT_FALSE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.view.Last("EnableUndo"), "EnableUndo 0");

  // One level only: a second undo does nothing.
  f.pipeline.Undo();
  EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), 710);
  EXPECT_EQ(f.compositions, before + 1);
}

TEST(Undo, AfterAnUnchangedEditorCloseRestoresTheCurrentState) {
  TPipelineFixture f;
  Load(f);
  f.S().SetInteger(G::Options, "SWFWidth", 720);
  f.pipeline.Rebuild(Caller::Other);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Unchanged);
  EXPECT_EQ(f.project.undoText, f.project.snapshot);
  f.pipeline.Undo();
  EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), 720);
}

TEST(Undo, ReadingAProjectDisablesUndoAndAnEmptyUndoTextRestoresNothing) {
  TPipelineFixture f;
  // Before any project was read the snapshot is empty.
  f.S().SetInteger(G::Options, "SWFWidth", 500);
  f.pipeline.Rebuild(Caller::Other);
  EXPECT_TRUE(f.pipeline.UndoEnabled());
  f.pipeline.Undo();
  EXPECT_FALSE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), 500);

  Load(f);
  f.S().SetInteger(G::Options, "SWFWidth", 730);
  f.pipeline.Rebuild(Caller::Other);
  EXPECT_TRUE(f.pipeline.UndoEnabled());
  fs::path file = f.folders.root / "site.fls";
  f.project.SaveToFile(file);
  EXPECT_TRUE(f.pipeline.OpenProject(file));
  EXPECT_FALSE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.project.filePath, file);
}

TEST(Undo, ADeepListGoesBackAndForwardThroughNamedSteps) {
  TPipelineFixture f;
  f.pipeline.SetUndoDepth(100);
  Load(f);
  struct Change {
    const char* step;
    int width;
  };
  const Change changes[] = {{"Advance Options", 710}, {"Move Button", 720}, {"Resize Menu", 730}};
  for (const Change& c : changes) {
    f.S().SetInteger(G::Options, "SWFWidth", c.width);
    EXPECT_EQ(f.pipeline.Rebuild(Caller::Other, c.step), Outcome::Built);
  }
  // A close without a change adds no step to a deep list.
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other, "Menu"), Outcome::Unchanged);
  EXPECT_EQ(f.pipeline.UndoSteps().UndoCount(), 3u);
  EXPECT_EQ(f.pipeline.UndoSteps().UndoCaption(), "Undo Resize Menu");

  for (int width : {720, 710, 700}) {
    f.pipeline.Undo();
    EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), width);
  }
  EXPECT_FALSE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.view.Last("EnableUndo"), "EnableUndo 0");
  EXPECT_EQ(f.pipeline.UndoSteps().RedoCaption(), "Redo Advance Options");
  f.pipeline.Redo();
  f.pipeline.Redo();
  EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), 720);
  EXPECT_EQ(f.project.snapshot, f.project.WriteProjectText()) << "redo rebuilds";
  EXPECT_TRUE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.pipeline.UndoSteps().UndoCaption(), "Undo Move Button");

  // A new change drops the redo steps; reading a project clears the list.
  f.S().SetInteger(G::Options, "SWFHeight", 310);
  f.pipeline.Rebuild(Caller::Other, "Advance Options");
  EXPECT_FALSE(f.pipeline.RedoEnabled());
  Load(f);
  EXPECT_FALSE(f.pipeline.UndoEnabled());
  EXPECT_FALSE(f.pipeline.RedoEnabled());
}

// An undo step whose text cannot be read (nothing the program writes: a
// damaged list) stays where it was, the project too, and the user is told.
TEST(Undo, AStepThatCannotBeReadStaysWhereItWas) {
  TPipelineFixture f;
  f.pipeline.SetUndoDepth(100);
  Load(f);
  f.S().SetInteger(G::Options, "SWFWidth", 710);
  f.pipeline.Rebuild(Caller::Other, "Advance Options");
  f.project.snapshot = "no project text";
  f.S().SetInteger(G::Options, "SWFWidth", 720);
  f.pipeline.Rebuild(Caller::Other, "Move Button");
  const std::string before = f.project.WriteProjectText();
  try {
    f.pipeline.Undo();
    ADD_FAILURE() << "the step was read";
  } catch (const TProjectError& error) {
    EXPECT_NE(std::string(error.what()).find("Undo Move Button: the project text of this step cannot be read"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(f.pipeline.UndoSteps().UndoCount(), 2u);
  EXPECT_EQ(f.pipeline.UndoSteps().UndoCaption(), "Undo Move Button");
  EXPECT_EQ(f.pipeline.UndoSteps().UndoText(), "no project text");
  EXPECT_FALSE(f.pipeline.RedoEnabled());
  EXPECT_TRUE(f.pipeline.UndoEnabled());
  EXPECT_EQ(f.project.WriteProjectText(), before);
}

// The theme's page background is a setting of the project text: a change of
// it is built, and undone like any other.
TEST(Undo, TheThemesPageBackgroundIsBuiltAndUndone) {
  TPipelineFixture f;
  f.pipeline.SetUndoDepth(100);
  Load(f);
  EXPECT_EQ(f.S().Text(G::Options, "html_background_image_edit"), "Defalut");
  f.S().SetText(G::Options, "html_background_image_edit", "texture\\wood.jpg");
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other, "Advance Options"), Outcome::Built);
  f.S().SetText(G::Options, "html_background_image_edit", "texture\\sand.jpg");
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other, "Advance Options"), Outcome::Built);
  f.pipeline.Undo();
  EXPECT_EQ(f.S().Text(G::Options, "html_background_image_edit"), "texture\\wood.jpg");
  f.pipeline.Undo();
  EXPECT_EQ(f.S().Text(G::Options, "html_background_image_edit"), "Defalut");
}

TEST(RebuildWindow, ACommandRebuildDrivesTheWindowInOrder) {
  TPipelineFixture f;
  Load(f);
  f.view.Clear();
  f.pipeline.Rebuild(Caller::RebuildCommand);
  EXPECT_TRUE(InOrder(
      f.view.events,
      {"ShowShopList", "ShowWithoutTheme 1", "ShowHtmlEditorPage 0",
       "SetResizeCaption Resize Flash\r\n700x300", "EnableRebuild 0", "PrepareForBuilding", "ShowDesigner",
       "EnableOutputCommands", "ShowAutoRebuild 1", "ShowBuildingPanel Rebuilding HTML and Media files",
       "ReleasePreviews demo.swf", "ScrollStageToOrigin", "HideBuildingPanel", "RefreshEditors",
       "LayerListChanged", "EnableRebuild 1", "ShowPreviewPage 1"}));
  EXPECT_TRUE(f.view.messages.empty());
  // The pages and the movie are in the working folder.
  for (const char* name : {"flashtemp.htm", "flashtemp_center.htm", "temp.swf"})
    EXPECT_TRUE(fs::is_regular_file(f.folders.working / name)) << name;

  // Another caller that builds refreshes the current page instead of switching.
  f.S().SetInteger(G::Options, "SWFWidth", 640);
  f.view.Clear();
  EXPECT_EQ(f.pipeline.Rebuild(Caller::Other), Outcome::Built);
  EXPECT_EQ(f.view.events.back(), "RefreshCurrentPreview");
  EXPECT_EQ(f.view.Count("ShowPreviewPage 1"), 0);
}

TEST(RebuildWindow, AFailingStepLeavesTheWindowUsableAndTheOldMovieWhole) {
  TPipelineFixture f;
  Load(f);
  std::string oldMovie = ReadFileBytes(f.MovieFile());
  f.composer = [](TCompositionContext&) -> TComposedMovie {
    throw TProjectError("component \"x.swf\" not found");
  };
  EXPECT_THROW(f.pipeline.Rebuild(Caller::RebuildCommand), TProjectError);
  EXPECT_TRUE(f.pipeline.RebuildEnabled());
  EXPECT_EQ(f.view.Last("EnableRebuild"), "EnableRebuild 1");
  EXPECT_TRUE(
      InOrder(f.view.events, {"ShowBuildingPanel Rebuilding HTML and Media files", "HideBuildingPanel"}));
  EXPECT_EQ(ReadFileBytes(f.MovieFile()), oldMovie);

  // The next rebuild goes ahead.
  f.composer = ComposeMovie;
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Built);
}

TEST(RebuildWindow, ABarWithoutItsIconIsBuiltAndAMissingFaceTemplateStopsTheRebuildNamingIt) {
  TPipelineFixture f;
  WriteBytes(f.folders.program / "templates" / "Button1_1.swf", BoxMovie(150, 150, true));
  WriteBytes(f.folders.program / "templates" / "Button1_1over.swf", BoxMovie(150, 150, true));
  ASSERT_TRUE(f.pipeline.ReadProjectText(MinimalText(
      SettingLine("SWFWidth", "700") + SettingLine("SWFHeight", "300") + SettingLine("gallerythumbwidth", "30") +
      SettingLine("gallerythumbscale", "20") + SettingLine("buttonindex1", "1") +
      SettingLine("buttontext1", "Home") + SettingLine("button_image_file_1", "icon\\nowhere.png"))));
  // The bar is there, with its face and hit area but no icon.
  TMovieModel m = ReadMovieModel(f.MovieFile());
  const TTimelineModel& wrapper = m.SpriteAt(m.main, 1300);
  const TTimelineModel& face = m.SpriteAt(m.SpriteAt(wrapper, 1), 851);
  EXPECT_TRUE(face.At(10) && face.At(20));
  EXPECT_FALSE(face.At(11)) << "an icon was placed";

  // Bar 2 asks for Button4_1, which the program folder lacks.
  f.S().SetIndex(G::Button, "buttonindex2", 16);
  const std::string project = f.project.WriteProjectText();
  const std::string oldMovie = ReadFileBytes(f.MovieFile());
  f.view.Clear();
  try {
    f.pipeline.Rebuild(Caller::RebuildCommand);
    ADD_FAILURE() << "the rebuild went on without the face of bar 2";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"Button4_1\" not found"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f.project.WriteProjectText(), project);
  EXPECT_EQ(ReadFileBytes(f.MovieFile()), oldMovie);
  EXPECT_TRUE(f.pipeline.RebuildEnabled());
  EXPECT_EQ(f.view.Last("EnableRebuild"), "EnableRebuild 1");
  EXPECT_TRUE(
      InOrder(f.view.events, {"ShowBuildingPanel Rebuilding HTML and Media files", "HideBuildingPanel"}));
}

TEST(RebuildWindow, AMovieThatCannotBeWrittenEndsTheRebuildNamingTheFile) {
  TPipelineFixture f;
  Load(f);
  fs::remove(f.MovieFile());
  fs::create_directories(f.MovieFile() / "in-the-way");  // temp.swf is a folder now
  try {
    f.pipeline.Rebuild(Caller::RebuildCommand);
    ADD_FAILURE() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("temp.swf"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(f.pipeline.RebuildEnabled());
  EXPECT_TRUE(fs::is_directory(f.MovieFile() / "in-the-way"));
  // No temporary file is left beside it.
  for (const auto& entry : fs::directory_iterator(f.folders.working))
    EXPECT_EQ(entry.path().filename().string().find("temp.swf."), std::string::npos) << entry.path();
}

TEST(RebuildWindow, WhileBuildingASecondRebuildAndAProjectLoadAreRefused) {
  TPipelineFixture f;
  Load(f);
  Outcome inner = Outcome::Built;
  bool opened = true;
  f.composer = [&](TCompositionContext& context) {
    inner = f.pipeline.Rebuild(Caller::Other);
    opened = f.pipeline.ReadProjectText(MinimalText());
    return ComposeMovie(context);
  };
  f.view.Clear();
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Built);
  EXPECT_EQ(inner, Outcome::Busy);
  EXPECT_FALSE(opened);
  EXPECT_EQ(f.view.messages, (std::vector<std::string>{"Please wait ..."}));
  EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), 700);

  // The program keeps the command disabled until its start-up has finished.
  f.composer = ComposeMovie;
  f.pipeline.SetRebuildEnabled(false);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Busy);
  f.pipeline.SetRebuildEnabled(true);
  EXPECT_EQ(f.pipeline.Rebuild(Caller::RebuildCommand), Outcome::Built);
}

TEST(RebuildWindow, TheLayerListIsBuiltFromTheRebuiltProject) {
  TPipelineFixture f;
  Load(f);
  f.project.SetTextBlock("StaticMemo2", "<b>Hi</b>");
  f.pipeline.Rebuild(Caller::RebuildCommand);
  auto it = std::find_if(f.project.Elements().begin(), f.project.Elements().end(),
                         [](const TSiteElement& e) { return e.name == "HTML Text2"; });
  EXPECT_NE(it, f.project.Elements().end());
}

}  // namespace
}  // namespace marvique::test
