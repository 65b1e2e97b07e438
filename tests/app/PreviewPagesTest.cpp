// The three preview pages of the main window, without a display: which file
// each page loads, the page sizes, the hidden HTML editor page, the freeze
// command, theme alignment and the status lines.

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

#include <gtest/gtest.h>

#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// Fixture for the page tests: each test starts from a form with the "sample1" gallery entry open,
// so the sizes and loads asserted below depend on that entry's settings.
class PreviewPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartUp();
    // A failed open stops the test and prints the kit's last message, or nothing extra when no
    // message was collected.
    ASSERT_TRUE(f.form->OpenGalleryEntry("sample1")) << (f.messages.empty() ? "" : f.messages.back());
    // The library movie the player is given in place of the working movie when it must let go of
    // it; load lists are compared against this path.
    demo = Q(f.form->Workspace().LibraryPath("demo.swf"));
  }
  TPreviewPages& pages() { return f.form->Previews(); }
  // The fake web view's and fake player's widgets, whose geometry shows where each page put them.
  QWidget* web() { return f.page->Widget(); }
  QWidget* player() { return f.movie->Widget(); }

  // The kit's fakes record every load: movie->movies lists files given to the player and
  // page->addresses lists addresses the web view went to, so tests clear them before the step
  // under test.
  FormUnderTest f;
  QString demo;
};

TEST_F(PreviewPagesTest, EachPageReleasesBothViewsThenLoadsItsOwnFile) {
  // Page 2's player and inner-area sizes are derived from these two settings, so they are pinned
  // here first.
  const int width = f.form->Project().Settings().Integer(G::Options, "SWFWidth");
  const int height = f.form->Project().Settings().Integer(G::Options, "SWFHeight");
  ASSERT_EQ(width, 760);
  ASSERT_EQ(height, 420);

  // Page 0: the low-quality page at 1400 x 1500; the player parked.
  f.movie->movies.clear();
  f.page->addresses.clear();
  // Page 0, the HTML editor page.
  pages().ShowPage(kPageHtmlEditor);
  // The player is handed the library movie, which releases the working movie even on a page that
  // does not show it.
  EXPECT_EQ(f.movie->movies, std::vector<QString>{demo});
  // Two navigations in order: about:blank releases what the web view held, then the page's own
  // file loads.
  ASSERT_EQ(f.page->addresses.size(), 2u);
  EXPECT_EQ(f.page->addresses[0], "about:blank");
  EXPECT_EQ(f.page->addresses[1], Q(f.Working("flashtemp.htm")));
  // Page 0 has a fixed 1400 x 1500 size whatever the stage size.
  EXPECT_EQ(web()->geometry(), QRect(0, 0, 1400, 1500));
  EXPECT_FALSE(web()->isHidden());
  // Parked at -100, -100 with a 100 x 100 size, so it sits outside the visible area.
  EXPECT_EQ(player()->geometry(), QRect(-100, -100, 100, 100));
  // The inner area is 10 larger than the page each way: 1400 + 10 = 1410, 1500 + 10 = 1510.
  EXPECT_EQ(pages().InnerArea()->size(), QSize(1410, 1510));

  // Page 1: the centred page as large as the stage view less 20 each way.
  f.movie->movies.clear();
  f.page->addresses.clear();
  pages().ShowPage(kPagePreview);
  EXPECT_EQ(f.movie->movies, std::vector<QString>{demo});
  EXPECT_EQ(f.page->addresses, (std::vector<QString>{"about:blank", Q(f.Working("flashtemp_center.htm"))}));
  QSize stage = pages().StageView()->size();
  // Example: a 500 x 300 stage view gives a 480 x 280 page, as the resize test below checks.
  EXPECT_EQ(web()->geometry(), QRect(0, 0, stage.width() - 20, stage.height() - 20));
  // The inner area is 5 larger than the page: stage less 15, so 500 x 300 gives 485 x 285.
  EXPECT_EQ(pages().InnerArea()->size(), QSize(stage.width() - 15, stage.height() - 15));

  // Page 2: the movie in the player at the stage size, clicks locked; the web view out of sight.
  f.movie->movies.clear();
  f.page->addresses.clear();
  // Cleared first, so the check at the end shows that showing page 2 sets the lock.
  f.movie->lock = false;
  pages().ShowPage(kPageFlashEditor);
  // The player releases through the library movie, then loads the working temp.swf.
  EXPECT_EQ(f.movie->movies, (std::vector<QString>{demo, Q(f.Working("temp.swf"))}));
  // The web view is only blanked here; no page file follows.
  EXPECT_EQ(f.page->addresses, std::vector<QString>{"about:blank"});
  EXPECT_EQ(player()->geometry(), QRect(0, 0, width, height));
  // Stage plus 500 each way: 760 x 420 gives 1260 x 920.
  EXPECT_EQ(pages().InnerArea()->size(), QSize(width + 500, height + 500));
  EXPECT_TRUE(web()->isHidden());
  EXPECT_EQ(web()->x(), -2000);
  EXPECT_TRUE(f.movie->lock);
  // The tab bar's index follows the page shown.
  EXPECT_EQ(pages().TabBar()->currentIndex(), kPageFlashEditor);
}

// The program's views read their files once and keep none open: nothing is
// released before a rebuild, the player goes from the old movie straight to
// the new one, and an unchanged background preview goes on playing.
TEST(PreviewPagesWithViewsThatKeepNoFiles, ARebuildReplacesTheMovieShownWithoutTheEmptyMovieBetween) {
  FormUnderTest f;
  // With all three fakes reading their files once, no release loads are expected around a rebuild.
  f.movie->keepsFileOpen = false;
  f.background->keepsFileOpen = false;
  f.page->keepsFilesOpen = false;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  TPreviewPages& pages = f.form->Previews();
  const QString demo = Q(f.form->Workspace().LibraryPath("demo.swf"));
  const QString movie = Q(f.Working("temp.swf")), background = Q(f.Working("temp_bg.swf"));
  pages.ShowPage(kPageFlashEditor);
  EXPECT_EQ(f.movie->movies.back(), movie);

  // Each case names a setting change and the exact loads the background player must then receive.
  struct Case {
    const char* what;
    std::function<void(TSettingStore&)> change;
    std::vector<QString> backgroundLoads;
  };
  // Only the stage width reloads the background preview here; a frame-rate change leaves its load
  // list empty.
  const Case cases[] = {
      {"the frame rate: the background preview stays", [](TSettingStore& s) { s.SetInteger(G::Options, "SpeedFPS", 17); },
       {}},
      {"the stage's width: the background preview reloads",
       [](TSettingStore& s) { s.SetInteger(G::Options, "SWFWidth", 700); }, {background}},
  };
  for (const Case& c : cases) {
    f.movie->movies.clear();
    f.background->movies.clear();
    f.page->addresses.clear();
    // The change goes straight into the settings store, and the rebuild below picks it up.
    c.change(f.form->Project().Settings());
    ASSERT_EQ(f.form->Pipeline().Rebuild(TRebuildCaller::Other), TRebuildOutcome::Built) << c.what;
    // Exactly one load, the new movie, with no library movie before it.
    EXPECT_EQ(f.movie->movies, std::vector<QString>{movie}) << c.what;
    EXPECT_EQ(f.background->movies, c.backgroundLoads) << c.what;
    // Page 2 is shown, so the web view may be left alone or blanked once; both are accepted.
    EXPECT_TRUE(f.page->addresses.empty() || f.page->addresses == std::vector<QString>{"about:blank"}) << c.what;
  }

  // Out of sight the player stops, once: the page shown replaces the blank one directly.
  f.movie->movies.clear();
  f.page->addresses.clear();
  pages.ShowPage(kPagePreview);
  // Shown twice: the player releases only once, as the single library load shows.
  pages.ShowPage(kPagePreview);
  EXPECT_EQ(f.movie->movies, std::vector<QString>{demo});
  // Both activations load the centred page directly, with no about:blank between them.
  EXPECT_EQ(f.page->addresses, std::vector<QString>(2, Q(f.Working("flashtemp_center.htm"))));
}

TEST_F(PreviewPagesTest, ThePreviewPageFollowsTheStageViewsSize) {
  pages().ShowPage(kPagePreview);
  pages().StageView()->resize(500, 300);
  // Stage 500 x 300 less 20 each way gives 480 x 280.
  EXPECT_EQ(web()->geometry(), QRect(0, 0, 480, 280));
  EXPECT_EQ(pages().InnerArea()->size(), QSize(485, 285));
  pages().ShowPage(kPageHtmlEditor);
  pages().StageView()->resize(600, 400);
  // After switching to page 0, a stage resize leaves the fixed 1400 x 1500 size.
  EXPECT_EQ(web()->geometry(), QRect(0, 0, 1400, 1500)) << "only the preview page follows";
}

TEST_F(PreviewPagesTest, WithAThemeThePlayerIs600PixelsTaller) {
  ASSERT_TRUE(f.form->OpenGalleryEntry("multipage_slate"));
  const TSettingStore& s = f.form->Project().Settings();
  // An index of 2 or more is what this test takes as a theme being in use.
  ASSERT_GE(s.Index(G::Options, "SWFOption_Webpage_Index"), 2);
  pages().ShowPage(kPageFlashEditor);
  EXPECT_EQ(player()->geometry(),
            QRect(0, 0, s.Integer(G::Options, "SWFWidth"), s.Integer(G::Options, "SWFHeight") + 600));
}

TEST_F(PreviewPagesTest, RebuildCommandShowsThePreviewPageAndAnEditorChangeReloadsTheCurrentOne) {
  // The open in SetUp rebuilds like the rebuild command, so page 1 is already current.
  EXPECT_EQ(pages().CurrentPage(), kPagePreview) << "opening rebuilds as the rebuild command";
  EXPECT_EQ(f.page->Last(), Q(f.Working("flashtemp_center.htm")));

  pages().ShowPage(kPageFlashEditor);
  f.movie->movies.clear();
  f.form->Project().Settings().SetInteger(G::Options, "SWFHeight", 300);
  // A rebuild with another caller keeps page 2 current and reloads the working movie at the new
  // height of 300.
  f.form->Pipeline().Rebuild(TRebuildCaller::Other);
  EXPECT_EQ(pages().CurrentPage(), kPageFlashEditor);
  ASSERT_FALSE(f.movie->movies.empty());
  EXPECT_EQ(f.movie->movies.back(), Q(f.Working("temp.swf")));
  EXPECT_EQ(player()->height(), 300);

  // The rebuild command, unlike the rebuild above, switches to page 1.
  f.form->RebuildCommand();
  EXPECT_EQ(pages().CurrentPage(), kPagePreview);
  EXPECT_EQ(f.page->Last(), Q(f.Working("flashtemp_center.htm")));
}

TEST_F(PreviewPagesTest, TheHtmlEditorPageIsHiddenWithoutThemeAndHtmlText) {
  TSiteProject& project = f.form->Project();
  // sample1 has no theme and one HTML text.
  EXPECT_TRUE(pages().HtmlEditorPageShown());
  // Emptying the only HTML text and rebuilding withdraws page 0 and hides its tab.
  project.SetTextBlock("StaticMemo1", "");
  f.form->RebuildCommand();
  EXPECT_FALSE(pages().HtmlEditorPageShown());
  EXPECT_FALSE(pages().TabBar()->isTabVisible(kPageHtmlEditor));

  // Any text block with HTML text, here a different one, brings the page back.
  project.SetTextBlock("StaticMemo4", "<b>Hello</b>");
  f.form->RebuildCommand();
  EXPECT_TRUE(pages().HtmlEditorPageShown());

  project.SetTextBlock("StaticMemo4", "");
  f.form->RebuildCommand();
  EXPECT_FALSE(pages().HtmlEditorPageShown());

  // Choosing the first theme from the gallery must add no message.
  f.form->ChooseTheme(ThemeGalleryEntries(f.form->Workspace()).front().index);
  EXPECT_TRUE(pages().HtmlEditorPageShown()) << "a theme offers the page";
  EXPECT_TRUE(f.messages.empty()) << f.messages.front();
}

TEST_F(PreviewPagesTest, WithdrawingTheShownHtmlEditorPageLeavesTheNeighbourCurrent) {
  f.form->Project().SetTextBlock("StaticMemo1", "text");
  f.form->RebuildCommand();
  pages().ShowPage(kPageHtmlEditor);
  // Withdrawn while shown: the check below expects page 1 current in both the pages object and the
  // tab bar, with the centred page loaded.
  f.form->Project().SetTextBlock("StaticMemo1", "");
  f.form->Pipeline().Rebuild(TRebuildCaller::Other);
  EXPECT_FALSE(pages().HtmlEditorPageShown());
  EXPECT_EQ(pages().CurrentPage(), kPagePreview);
  EXPECT_EQ(pages().TabBar()->currentIndex(), kPagePreview);
  EXPECT_EQ(f.page->Last(), Q(f.Working("flashtemp_center.htm")));
}

TEST_F(PreviewPagesTest, FreezeShowsAStillPictureAndPlayAgainBringsThePageBack) {
  QPushButton* button = pages().FreezeButton();
  QLabel* still = pages().StillPicture();
  EXPECT_EQ(button->text(), "Stop Play");
  EXPECT_TRUE(still->isHidden());

  // Page 2: the player's picture, the player let go of the movie and moved away.
  pages().ShowPage(kPageFlashEditor);
  // Taken before freezing, since the still picture must cover exactly this rectangle.
  const QRect stage = player()->geometry();
  f.movie->movies.clear();
  button->click();
  EXPECT_EQ(button->text(), "Play Again");
  EXPECT_TRUE(pages().Frozen());
  EXPECT_FALSE(still->isHidden());
  EXPECT_EQ(still->geometry(), stage);
  ASSERT_FALSE(still->pixmap().isNull());
  // Only RGB is compared; masking with 0xffffff drops the alpha byte.
  EXPECT_EQ(still->pixmap().toImage().pixel(5, 5) & 0xffffff, 0xff0000u) << "the player's picture";
  // Freezing page 2 gives the player the library movie and moves it to x -2000.
  EXPECT_EQ(f.movie->movies, std::vector<QString>{demo});
  EXPECT_EQ(player()->x(), -2000);

  button->click();
  EXPECT_EQ(button->text(), "Stop Play");
  EXPECT_FALSE(pages().Frozen());
  EXPECT_TRUE(still->isHidden());
  // Play again reloads the working movie and puts the player back at the origin.
  EXPECT_EQ(f.movie->movies.back(), Q(f.Working("temp.swf")));
  EXPECT_EQ(player()->pos(), QPoint(0, 0));

  // Page 1: the web view's picture; the view goes blank and out of sight.
  pages().ShowPage(kPagePreview);
  const QRect page = web()->geometry();
  button->click();
  EXPECT_EQ(button->text(), "Play Again");
  EXPECT_EQ(still->geometry(), page);
  EXPECT_EQ(still->pixmap().toImage().pixel(5, 5) & 0xffffff, 0x00ff00u) << "the page's picture";
  // Freezing page 1 blanks the web view, then hides it and moves it away.
  EXPECT_EQ(f.page->Last(), "about:blank");
  EXPECT_TRUE(web()->isHidden());
  EXPECT_EQ(web()->x(), -2000);

  button->click();
  EXPECT_EQ(button->text(), "Stop Play");
  // Unfreezing loads the centred page again and shows the view.
  EXPECT_EQ(f.page->Last(), Q(f.Working("flashtemp_center.htm")));
  EXPECT_FALSE(web()->isHidden());

  // Any page activation ends the freeze.
  button->click();
  // Frozen again, then any page activation resets the button and hides the picture.
  pages().ShowPage(kPageFlashEditor);
  EXPECT_EQ(button->text(), "Stop Play");
  EXPECT_TRUE(still->isHidden());
}

TEST_F(PreviewPagesTest, AThemePageLinesItsFlashLayerUpWithTheStageCorner) {
  ASSERT_TRUE(f.form->OpenGalleryEntry("multipage_slate"));
  pages().ShowPage(kPageHtmlEditor);
  const QString address = "file://" + Q(f.Working("flashtemp.htm"));

  struct Case {
    const char* what;
    int page;
    QString address;
    TElementPosition position;
    std::optional<std::string> error;
    QPoint expected;
  };
  // A LayerFlash element found at (30, 120) moves the web view to (-30, -120); an error, a missing
  // element, an address without a dot or a page other than 0 leaves it at the origin.
  const Case cases[] = {
      {"found", kPageHtmlEditor, address, {true, 30, 120}, {}, {-30, -120}},
      {"no LayerFlash element", kPageHtmlEditor, address, {false, 0, 0}, {}, {0, 0}},
      {"not an HTML document", kPageHtmlEditor, address, {}, "Invalid HTML document", {0, 0}},
      {"no body", kPageHtmlEditor, address, {}, "Can't find <body> element", {0, 0}},
      {"an address without a dot", kPageHtmlEditor, "about:blank", {true, 30, 120}, {}, {0, 0}},
      {"another page", kPagePreview, address, {true, 30, 120}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    pages().ShowPage(c.page);
    // Reset before each case so an earlier offset does not carry over.
    web()->move(0, 0);
    f.page->position = c.position;
    f.page->error = c.error;
    f.page->onDocumentComplete(c.address);
    EXPECT_EQ(web()->pos(), c.expected) << c.what;
  }
  // Cleared so the later document-complete calls succeed.
  f.page->error.reset();

  // The inner area: the web view's size less the offsets plus 250.
  pages().ShowPage(kPageHtmlEditor);
  f.page->position = {true, 30, 120};
  f.page->queries.clear();
  f.page->onDocumentComplete(address);
  // The web view is queried for the LayerFlash element by that name.
  EXPECT_EQ(f.page->queries, std::vector<QString>{"LayerFlash"});
  // 1400 - 30 + 250 = 1620 and 1500 - 120 + 250 = 1630.
  EXPECT_EQ(pages().InnerArea()->size(), QSize(1400 - 30 + 250, 1500 - 120 + 250));

  // Without a theme the page stays where it is.
  f.form->ChooseTheme(0);
  pages().ShowPage(kPageHtmlEditor);
  f.page->onDocumentComplete(address);
  EXPECT_EQ(web()->pos(), QPoint(0, 0));
}

TEST(PreviewStatusLines, TitleAndDocumentNameWithStatusText) {
  // The title line is the fixed prefix followed by the document title.
  EXPECT_EQ(TPreviewPages::TitleLineText("My Page").toStdString(), "Web Title>>My Page");
  struct Case {
    const char* address;
    const char* status;
    const char* line;
  };
  // In these cases a local file with a name and extension shows only its file name, a non-file
  // address shows whole, and the working files, a name without extension, about:blank and an empty
  // address all show [Default].
  const Case cases[] = {
      {"file:///home/me/.local/share/GlintraSiteBuilder/flashtemp_center.htm", "", "[Default] >> "},
      {"file:///home/me/.local/share/GlintraSiteBuilder/flashtemp.htm", "x", "[Default] >> x"},
      {"file:///home/me/site/about.html", "file:///home/me/site/a.htm", "about.html >> file:///home/me/site/a.htm"},
      {"file:///home/me/site/folder", "s", "[Default] >> s"},
      {"about:blank", "", "[Default] >> "},
      {"http://example.org/page.htm", "t", "http://example.org/page.htm >> t"},
      {"", "", "[Default] >> "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TPreviewPages::StatusLineText(c.address, c.status).toStdString(), c.line) << c.address;
}

TEST_F(PreviewPagesTest, TheStatusLinesFollowTheWebView) {
  f.page->onTitleChange("Sample Page");
  EXPECT_EQ(pages().TitleLine()->text(), "Web Title>>Sample Page");
  // Stands for a navigation: the status line takes the document name from the last address the
  // view recorded.
  f.page->addresses.push_back("file:///tmp/site/news.html");
  f.page->onStatusTextChange("file:///tmp/site/more.html");
  EXPECT_EQ(pages().StatusLine()->text(), "news.html >> file:///tmp/site/more.html");
}

}  // namespace
}  // namespace marvique::test
