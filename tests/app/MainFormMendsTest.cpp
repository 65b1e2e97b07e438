// Faults of the main window that were mended: each case shows the sound
// behaviour (refusing during a rebuild, a shown error in place of an escaping
// exception, a page check after a query, no hidden page shown, a dialog for a
// fatal error, one movie height for page and movie).

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

#include "authoring/FlashExternalMovie.h"
#include "project/FileIO.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// Stands for a running rebuild by disabling rebuilds, then checks that publishing and choosing a
// theme both refuse and leave no trace.
TEST(MainFormMends, PublishAndThemeChoiceRefuseARunningRebuild) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  TempDir out("app-publish-busy");
  TPublishTarget target;
  target.moviePath = out / "site.swf";
  target.mode = TPublishMode::MovieAndPage;
  f.publishTarget = target;

  // A rebuild is running (its events let the user reach the commands).
  f.form->Pipeline().SetRebuildEnabled(false);
  EXPECT_FALSE(f.form->PublishCommand());
  EXPECT_EQ(f.messages, std::vector<std::string>{"Please wait ..."});
  // Publishing refuses before copying, so the target folder stays empty.
  EXPECT_FALSE(std::filesystem::exists(out / "site.swf")) << "nothing half-written is copied";

  // The current theme index is kept so the refused choice can be shown to leave it unchanged.
  const int theme = f.form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index");
  f.form->ChooseTheme(5);
  EXPECT_EQ(f.form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"), theme)
      << "a theme that would not be built is not taken";
  // The refused theme choice adds a second "Please wait ..." after the publish refusal.
  EXPECT_EQ(f.messages.size(), 2u);
  EXPECT_EQ(f.messages.back(), "Please wait ...");

  // With rebuilds enabled again, the same publish target is written.
  f.form->Pipeline().SetRebuildEnabled(true);
  EXPECT_TRUE(f.form->PublishCommand());
  EXPECT_TRUE(std::filesystem::exists(out / "site.swf"));
}

TEST(MainFormMends, APageThatCannotReachTheWorkingFolderShowsTheErrorInstead) {
  TempDir blocked("app-blocked");
  // A regular file named "file" means the working folder "file/work" cannot be created under it.
  WriteFileBytes(blocked / "file", "not a folder");
  FormUnderTest f(ComposeMovie, ShippedLibraryClips(), ProgramDir(), blocked / "file" / "work");
  f.StartUp();
  // The tab bar, the View menu and the freeze button all reach ShowPage.
  f.form->Previews().TabBar()->setCurrentIndex(kPagePreview);
  f.form->Previews().ShowPage(kPageFlashEditor);
  ASSERT_EQ(f.messages.size(), 2u);
  EXPECT_NE(f.messages[0].find("Could not create the working folder"), std::string::npos) << f.messages[0];
  EXPECT_NE(f.messages[0].find("file/work"), std::string::npos) << f.messages[0];
}

// The theme page query reports an offset of (30, 120); applied, it moves the web widget to (-30,
// -120). The page shown is checked again after the query returns.
TEST(MainFormMends, ThemeAlignmentChecksThePageAgainAfterItsQuery) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("multipage_slate"));
  TPreviewPages& pages = f.form->Previews();
  pages.ShowPage(kPageHtmlEditor);
  QWidget* web = f.page->Widget();
  web->move(0, 0);
  f.page->position = {true, 30, 120};
  // The user switches to the Flash editor page while the query runs.
  f.page->duringQuery = [&] { pages.ShowPage(kPageFlashEditor); };
  f.page->onDocumentComplete("file://" + Q(f.Working("flashtemp.htm")));
  EXPECT_EQ(pages.CurrentPage(), kPageFlashEditor);
  // The widget must stay where it was put, not jump to (-30, -120).
  EXPECT_NE(web->pos(), QPoint(-30, -120)) << "the Flash editor page is not moved for the theme page";

  f.page->duringQuery = nullptr;
  pages.ShowPage(kPageHtmlEditor);
  // The widget is reset to (0, 0) so the move made by the second run can be seen.
  web->move(0, 0);
  f.page->onDocumentComplete("file://" + Q(f.Working("flashtemp.htm")));
  EXPECT_EQ(web->pos(), QPoint(-30, -120));
}

TEST(MainFormMends, DesignModeShowsTheFlashEditorWhileTheHtmlEditorPageIsHidden) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  // Emptying this text block and rebuilding leaves the HTML editor page hidden, which the assert
  // confirms.
  f.form->Project().SetTextBlock("StaticMemo1", "");
  f.form->RebuildCommand();
  TPreviewPages& pages = f.form->Previews();
  ASSERT_FALSE(pages.HtmlEditorPageShown());
  // Cleared so the loop below sees only the addresses loaded by the ShowPage call.
  f.page->addresses.clear();
  // Asking for the hidden page lands on the Flash editor instead: the page and tab index follow,
  // the player loads temp.swf, and flashtemp.htm is never loaded.
  pages.ShowPage(kPageHtmlEditor);  // "Design/Edit Mode (Web Page Read-only)"
  EXPECT_EQ(pages.CurrentPage(), kPageFlashEditor);
  EXPECT_EQ(pages.TabBar()->currentIndex(), kPageFlashEditor);
  EXPECT_EQ(f.movie->Movie(), Q(f.Working("temp.swf")));
  for (const QString& address : f.page->addresses) EXPECT_NE(address, Q(f.Working("flashtemp.htm")));
}

TEST(MainFormMends, AFatalErrorIsShownInADialog) {
  EnsureApplication(false);
  QString shownText;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  // A zero-delay timer fires once the modal dialog's own event loop runs; it reads the text and
  // icon, then accepts so that ShowFatalError returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    shownIcon = box->icon();
    box->accept();
  });
  ShowFatalError("cannot open a loopback port for the preview views: The address is protected");
  // The text is matched by its start, so the dialog may show more after it.
  EXPECT_TRUE(shownText.startsWith("cannot open a loopback port for the preview views: The address is protected"))
      << shownText.toStdString();
  EXPECT_EQ(shownIcon, QMessageBox::Critical);
}

// Themes 62 and 70 give both movie and page the stage height, and theme 61 gives the movie 600
// more. The cases run in the order 62, 70, 61, so the last rebuild in the loop is for 61.
TEST(MainFormMends, AThemeIndexPastTheListGivesMovieAndPageTheStageHeight) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  const int height = f.form->Project().Settings().Integer(G::Options, "SWFHeight");
  struct Case {
    int index;
    int movieHeight;
  };
  for (const Case& c : {Case{62, height}, Case{70, height}, Case{61, height + 600}}) {
    f.form->Project().Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", c.index);
    f.form->RebuildCommand();
    EXPECT_EQ(ReadFrameBox(ReadWholeFile(f.Working("temp.swf"))).Height(), c.movieHeight) << c.index;
    // Only the stage-height themes are checked for a centred page whose height is given in pixels,
    // and for the preview page being shown.
    if (c.movieHeight == height) {
      std::string page = ReadFileBytes(f.Working("flashtemp_center.htm"));
      EXPECT_NE(page.find("height:" + std::to_string(height) + "px"), std::string::npos) << c.index;
      EXPECT_EQ(f.form->Previews().CurrentPage(), kPagePreview);
    }
  }
  // The last rebuild was for theme 61, so the player widget is height + 600 tall.
  f.form->Previews().ShowPage(kPageFlashEditor);
  EXPECT_EQ(f.movie->Widget()->height(), height + 600) << "the player follows the movie (theme 61)";
  // Switching to theme 70 brings the player back to the stage height after a rebuild.
  f.form->Project().Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 70);
  f.form->RebuildCommand();
  f.form->Previews().ShowPage(kPageFlashEditor);
  EXPECT_EQ(f.movie->Widget()->height(), height);
}

// What desktop users expect of the main window.

TEST(MainWindowExpectations, NewLoadAndGalleryEntriesAskBeforeReplacingAChangedProject) {
  // Opening into an unchanged project asks nothing; setting SWFWidth to 640 then marks it changed.
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  EXPECT_EQ(f.questions, 0) << "an unchanged project is replaced without a question";
  f.form->Project().Settings().SetInteger(G::Options, "SWFWidth", 640);

  // With Cancel, each of the three commands asks once and stops, so the count reaches 3, no open
  // dialog starts and width 640 stays.
  f.closeAnswer = TSaveChangesAnswer::Cancel;
  EXPECT_FALSE(f.form->OpenGalleryEntry("multipage_slate"));
  EXPECT_FALSE(f.form->NewProject());
  f.openAnswer = Q(f.form->Workspace().GalleryProject("multipage_slate"));
  EXPECT_FALSE(f.form->LoadProject());
  EXPECT_EQ(f.questions, 3);
  EXPECT_TRUE(f.openStarts.empty()) << "no open dialog after Cancel";
  EXPECT_EQ(f.form->Project().Settings().Integer(G::Options, "SWFWidth"), 640) << "the changes stay";

  // With Discard, the gallery entry replaces the project; its own width is 800, and one more
  // question brings the count to 4.
  f.closeAnswer = TSaveChangesAnswer::Discard;
  EXPECT_TRUE(f.form->OpenGalleryEntry("multipage_slate"));
  EXPECT_EQ(f.form->Project().Settings().Integer(G::Options, "SWFWidth"), 800);
  EXPECT_EQ(f.questions, 4);
}

TEST(MainWindowExpectations, ErrorsAreWarningsAndAMissingTemplatesFolderIsReported) {
  FormUnderTest f;
  f.StartUp();
  // A normal start-up raises no warning.
  EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
  EXPECT_FALSE(f.form->OpenProjectFile(f.Working("missing.fls")));
  ASSERT_EQ(f.warnings.size(), 1u);
  EXPECT_NE(f.warnings[0].find("missing.fls"), std::string::npos) << f.warnings[0];

  TempDir empty("app-empty-program");
  // A program folder without templates gives exactly one warning, naming the missing folder by its
  // full path.
  FormUnderTest bare(ComposeMovie, ShippedLibraryClips(), empty.path());
  bare.StartUp();
  ASSERT_EQ(bare.warnings.size(), 1u);
  EXPECT_NE(bare.warnings[0].find("The templates folder is missing: " + (empty.path() / "templates").string()),
            std::string::npos)
      << bare.warnings[0];
}

TEST(MainWindowExpectations, CommandsCarryTheirKeys) {
  FormUnderTest f;
  std::map<QString, QList<QKeySequence>> keys;
  // Actions are keyed by text, so if two share a text the later one overwrites the earlier.
  for (QAction* action : f.form->findChildren<QAction*>()) keys[action->text()] = action->shortcuts();
  EXPECT_EQ(keys["Create New Empty Flash Project"], QList<QKeySequence>{QKeySequence::New});
  EXPECT_EQ(keys["Load Project (Load Your Templates)"], QList<QKeySequence>{QKeySequence::Open});
  EXPECT_EQ(keys["Save Project"], QList<QKeySequence>{QKeySequence(QKeySequence::Save)});
  EXPECT_EQ(keys["Save As"], QList<QKeySequence>{QKeySequence("Ctrl+Shift+S")});
  EXPECT_EQ(keys["Rebuild Webpage"], QList<QKeySequence>{QKeySequence("F5")});
  EXPECT_EQ(keys["Undo"], QList<QKeySequence>{QKeySequence(QKeySequence::Undo)});
  // Redo carries two shortcuts, in this order.
  EXPECT_EQ(keys["Redo"], (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
}

}  // namespace
}  // namespace marvique::test
