// The main window with its real views (Ruffle in web views) on a virtual
// display: the start-up, a gallery entry opened, rebuilt and shown playing in
// the preview page, and SetVariable moving a named instance of the built movie.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "app/FlashPlayerView.h"
#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/WebEngineSetup.h"
#include "authoring/FlashObjects.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// Whether the page's Flash movie runs in its Ruffle player.
constexpr char kPageMoviePlaying[] = R"((() => {
  const p = document.querySelector('ruffle-object, ruffle-embed, ruffle-player');
  if (!p || p.readyState !== 2) return false;
  const api = p.ruffle ? p.ruffle() : p;
  return !!api.isPlaying;
})())";

// Runs the real main window with web views on screen; the shared server's Ruffle folder is set
// before each test so pages can load the player scripts.
class MainWindowOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication(true);
    TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
  }

  // Builds a shown 1280 x 1000 window in the per-test working folder, routes messages and warnings
  // both into messages_, and waits up to 20 s for the start-up; on a timeout the form is still
  // returned after the failure is recorded.
  std::unique_ptr<TMainForm> MakeForm(TComposer composer = ComposeMovie) {
    TMainFormOptions options;
    options.workspace = TWorkspace(ProgramDir(), work_.path());
    options.startupDelayMs = 300;
    options.composer = std::move(composer);
    options.dialogs.showMessage = [this](const QString& text) { messages_.push_back(text.toStdString()); };
    options.dialogs.showWarning = options.dialogs.showMessage;
    // New Project opens the options editor: close it at once, as a user pressing Escape.
    options.editorDialogs.exec = [](QDialog&) { return int(QDialog::Rejected); };
    auto form = std::make_unique<TMainForm>(std::move(options));
    form->resize(1280, 1000);
    // The window is shown before waiting, since the start-up delay counts from the showing.
    form->show();
    QSignalSpy finished(form.get(), &TMainForm::StartUpFinished);
    EXPECT_TRUE(finished.wait(20000)) << "the start-up did not run";
    return form;
  }

  TempDir work_{"app-window"};
  std::vector<std::string> messages_;
};

TEST_F(MainWindowOnScreen, AfterStartUpAGalleryEntryOpensRebuildsAndPlaysInThePreview) {
  auto form = MakeForm();
  EXPECT_TRUE(form->findChild<QPushButton*>("RebuildButton")->isEnabled());
  EXPECT_TRUE(form->Pipeline().RebuildEnabled());
  SaveScreenshot(form->grab().toImage(), "window-after-startup");

  ASSERT_TRUE(form->OpenGalleryEntry("sample1")) << (messages_.empty() ? "" : messages_.back());
  EXPECT_EQ(form->Previews().CurrentPage(), kPagePreview);
  TWebBrowserView* browser = BrowserOf(form->Previews().Page());
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->WaitForLoad(30000));
  EXPECT_TRUE(browser->LocationURL().endsWith("/flashtemp_center.htm")) << browser->LocationURL().toStdString();
  // Polls the page script until the Ruffle element is ready and reports that it plays, for up to
  // 30 s.
  EXPECT_TRUE(WaitUntil([&] { return RunScriptSync(browser->WebView()->page(), kPageMoviePlaying).toBool(); }, 30000))
      << "the page's movie does not play";
  // Gives the player time to draw frames before the screenshots.
  RunEvents(1500);

  QImage window = form->grab().toImage();
  SaveScreenshot(window, "window-sample1-preview");
  // The page shows in the web view with the project's page colour around the movie.
  QImage page = browser->Snapshot().toImage();
  SaveScreenshot(page, "window-sample1-page");
  const int32_t stored = form->Project().Settings().Colour(G::Options, "PageBackGroundSolidColor");
  // The stored colour has red in its low byte and blue in its third byte; swapping them gives
  // 0xRRGGBB, so a stored 0x00336699 becomes 0x996633.
  const uint32_t colour = uint32_t((stored & 0xff) << 16 | (stored & 0xff00) | ((stored >> 16) & 0xff));
  const int width = form->Project().Settings().Integer(G::Options, "SWFWidth");
  // The page must be wider than the movie plus 20 px, so a point 5 px from its right edge can lie
  // in the margin around the movie.
  ASSERT_GT(page.width(), width + 20);
  EXPECT_TRUE(PixelNear(page, page.width() - 5, 5, colour)) << std::hex << PixelAt(page, page.width() - 5, 5);
  EXPECT_EQ(form->Previews().StatusLine()->text().left(9), "[Default]");
}

// A page movie with one named instance: a red square at (20, 30).
TComposedMovie NamedSquareMovie(TCompositionContext& context) {
  // The square is 40 x 40 and placed at (20, 30), so it covers x 20 to 60 and y 30 to 70; (40, 50)
  // lies inside it and (320, 50) outside.
  TComposedMovie composed;
  composed.movie = CreatePageMovie(context.project);
  TFlashMovie& movie = *composed.movie;
  TFlashShape& square = movie.AddRectangle(0, 0, 40, 40);
  square.SetSolidFill(255, 0, 0, 255);
  TFlashSprite& sprite = movie.AddSprite();
  sprite.PlaceObject(&square, 1);
  sprite.ShowFrame();
  TFlashPlaceObject& place = movie.PlaceObject(&sprite, 1000);
  // The instance name is what SetVariable addresses through _root.
  place.SetName("Display_animatedtext1");
  place.SetTranslate(20, 30);
  movie.ShowFrame();
  return composed;
}

TEST_F(MainWindowOnScreen, SetVariableMovesANamedInstanceOfTheBuiltPageMovie) {
  // NewProject builds the page movie with NamedSquareMovie in place of the usual composer.
  auto form = MakeForm(NamedSquareMovie);
  ASSERT_TRUE(form->NewProject()) << (messages_.empty() ? "" : messages_.back());
  form->Previews().ShowPage(kPageFlashEditor);
  TShockwaveFlashEx* player = RufflePlayerOf(form->Previews().Movie());
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->Movie().endsWith("temp.swf"));
  ASSERT_TRUE(player->WaitUntilPlaying(30000)) << "the page movie did not start";
  // Bridged has to be true for SetVariable to reach the movie.
  EXPECT_TRUE(player->MovieInfo().Bridged);
  // Lets frames draw before the first snapshot.
  RunEvents(800);

  QImage before = player->Snapshot().toImage();
  SaveScreenshot(before, "page-movie-setvariable-before");
  EXPECT_TRUE(PixelNear(before, 40, 50, 0xff0000)) << std::hex << PixelAt(before, 40, 50);
  EXPECT_FALSE(PixelNear(before, 320, 50, 0xff0000));

  // Setting _x to 300 moves the square to x 300 to 340, so red leaves (40, 50) and appears at
  // (320, 50).
  form->Previews().Movie().SetVariable("_root.Display_animatedtext1._x", "300");
  RunEvents(800);
  QImage after = player->Snapshot().toImage();
  SaveScreenshot(after, "page-movie-setvariable-after");
  EXPECT_FALSE(PixelNear(after, 40, 50, 0xff0000)) << std::hex << PixelAt(after, 40, 50);
  EXPECT_TRUE(PixelNear(after, 320, 50, 0xff0000)) << std::hex << PixelAt(after, 320, 50);
}

}  // namespace
}  // namespace marvique::test
