// From the HTML content editor to the page in the browser: a text of a gallery
// project is rewritten in the editor (on its web page in design mode) and confirmed;
// `marvique-cli build` publishes the saved project, and the published page,
// opened in the browser, shows the edited text in the layer at its place.

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/editors/HtmlContentEditor.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/Player.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

TEST(HtmlEditorToBrowser, AnEditedTextIsPublishedAndShowsInItsLayer) {
  EnsureApplication(true);
  TempDir work("app-html-editor");
  TWorkspace workspace(ProgramDir(), work.path());
  TSiteProject project;
  project.OpenFile(workspace.GalleryProject("sample1"));
  const std::string before = project.TextBlock("StaticMemo1");
  ASSERT_NE(before.find("<b>News</b>"), std::string::npos) << before;

  std::vector<std::string> warnings;
  std::string edited;
  {
    TIEForm form(work / "htmledit.html", nullptr, {},
                 [&](QWidget*, const QString& text) { warnings.push_back(text.toStdString()); });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
    form.Open(before);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    THtmlEditPage* page = form.Page();
    // Typing over the whole text, then Bold from the toolbar.
    EXPECT_TRUE(page->ExecCommand("selectAll", false, {}));
    EXPECT_TRUE(page->ExecCommand("insertText", false, "Edited in design mode"));
    form.RunCommand("Bold");
    form.SaveButton()->click();
    ASSERT_EQ(form.result(), int(QDialog::Accepted)) << (warnings.empty() ? "" : warnings.front());
    edited = form.Result();
  }
  EXPECT_NE(edited.find("Edited in design mode"), std::string::npos) << edited;
  EXPECT_NE(edited.find("<b>"), std::string::npos) << edited;
  EXPECT_EQ(edited.find("News"), std::string::npos) << edited;

  project.SetTextBlock("StaticMemo1", edited);
  project.SaveToFile(work / "edited.fls");
  const std::filesystem::path out = work / "published";
  auto result = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((work / "cli").string()) + " " +
                           ShellQuote(CliPath().string()) + " build " + ShellQuote((work / "edited.fls").string()) +
                           " --out " + ShellQuote(out.string()) + " --html");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_NE(ReadFileBytes(out / "edited.html").find("Edited in design mode"), std::string::npos);

  // The published page in the browser: the layer's place and its visible text.
  PlayerOptions options;
  options.width = 1100;
  options.height = 700;
  options.asIs = true;
  options.webRoot = out;
  options.waitMs = 800;
  options.text = true;
  options.boxes = {"Layer101"};
  PlayerResult shown = RenderPage(out / "edited.html", ScreenshotPath("html-editor-published"), options);
  ASSERT_TRUE(PlayedOk(shown));
  EXPECT_NE(shown.text.find("Edited in design mode"), std::string::npos) << shown.text;
  ASSERT_EQ(shown.movies.size(), 1u);
  ASSERT_TRUE(shown.boxes.contains("Layer101"));
  const PlayerBox& layer = shown.boxes.at("Layer101");
  EXPECT_EQ(layer.left - shown.movies[0].left, 420) << "the layer's place on the stage";
  EXPECT_EQ(layer.top - shown.movies[0].top, 180) << "the layer's place on the stage";
}

}  // namespace
}  // namespace marvique::test
