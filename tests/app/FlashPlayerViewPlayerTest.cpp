// The Flash player view with Ruffle in a real web view, on a virtual display.

#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "app/FlashPlayerView.h"
#include "app/LocalWebServer.h"
#include "app/WebEngineSetup.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/PlayerTinySwf.h"

namespace marvique::test {
namespace {

// Colours are 0xRRGGBB values, compared by PixelNear with pixels of the view's snapshot.
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kWhite = 0xffffff;

// Each test gets an application with a display, Ruffle's folder set on the local web server, and a
// shown 200 x 150 view, the stage size of every movie these tests write.
class FlashPlayerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication(true);
    TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
    view_ = std::make_unique<TShockwaveFlashEx>();
    view_->resize(200, 150);
    view_->show();
  }

  // Plays `movie` and waits until its first frame ran and was drawn.
  void Play(const std::filesystem::path& movie) {
    // An ASSERT failing here returns only from Play, so the calling test goes on with later
    // checks.
    ASSERT_TRUE(view_->SetMovie(QString::fromStdString(movie.string()))) << view_->MovieError().toStdString();
    ASSERT_TRUE(view_->WaitUntilPlaying(30000)) << "the movie did not start";
    // Running events for 600 ms gives the first frame time to be drawn after playing is reported.
    RunEvents(600);
  }

  // Each snapshot is saved under its name, so a failed pixel check can be looked at.
  QImage Picture(const std::string& name) {
    QImage image = view_->Snapshot().toImage();
    SaveScreenshot(image, name);
    return image;
  }

  TempDir dir_{"app-player"};
  std::unique_ptr<TShockwaveFlashEx> view_;
};

TEST_F(FlashPlayerViewTest, SetVariableMovesTheNamedInstanceInTheRunningMovie) {
  // The pixel checks read the numbers after the name as x, y and side of a square. At (20,30) with
  // side 40, the square covers (40,50) but not (140,50).
  WriteBytes(dir_ / "box.swf", NamedClipMovie(200, 150, "Display_animatedtext1", 20, 30, 40, kRed));
  Play(dir_ / "box.swf");
  EXPECT_TRUE(view_->MovieInfo().Bridged);

  QImage before = Picture("setvariable-before");
  EXPECT_TRUE(PixelNear(before, 40, 50, kRed)) << std::hex << PixelAt(before, 40, 50);
  EXPECT_TRUE(PixelNear(before, 140, 50, kWhite)) << std::hex << PixelAt(before, 140, 50);

  // At (120,90) the square covers 120 to 160 by 90 to 130, so (140,110) turns red and (40,50)
  // white.
  view_->SetVariable("_root.Display_animatedtext1._x", "120");
  view_->SetVariable("_root.Display_animatedtext1._y", "90");
  // A path that names nothing changes nothing (and breaks nothing).
  view_->SetVariable("_root.NoSuchInstance._x", "0");
  // Setting variables leaves the single-frame movie on its first frame, numbered 0.
  EXPECT_EQ(view_->CurrentFrame(), 0);
  RunEvents(500);

  QImage after = Picture("setvariable-after");
  EXPECT_TRUE(PixelNear(after, 40, 50, kWhite)) << std::hex << PixelAt(after, 40, 50);
  EXPECT_TRUE(PixelNear(after, 140, 110, kRed)) << std::hex << PixelAt(after, 140, 110);
}

TEST_F(FlashPlayerViewTest, CurrentFrameCountsFromZeroAndFollowsTheTimeline) {
  EXPECT_EQ(view_->CurrentFrame(), -1) << "no movie set";
  WriteBytes(dir_ / "frames.swf", NamedClipMovie(200, 150, "clip", 0, 0, 10, kRed, 6));
  Play(dir_ / "frames.swf");
  // 6 frames at 12 a second, stopping on the last.
  ASSERT_TRUE(WaitUntil([&] { return view_->CurrentFrame() == 5; }, 5000)) << view_->CurrentFrame();
  // The extra wait checks that the timeline stays on frame 5 rather than only passing through it.
  RunEvents(300);
  EXPECT_EQ(view_->CurrentFrame(), 5);
  // Play runs the main timeline on past the movie's own stop(): it wraps to the first frame.
  view_->Play();
  // A frame below 5 means the timeline wrapped past the last frame.
  EXPECT_TRUE(WaitUntil([&] { return view_->CurrentFrame() < 5; }, 3000));

  // An empty path clears the movie, and the frame reads -1 again.
  view_->SetMovie("");
  EXPECT_EQ(view_->CurrentFrame(), -1);
}

TEST_F(FlashPlayerViewTest, MovieReadsTheFileOnceAndANewMovieStartsAfresh) {
  WriteBytes(dir_ / "temp.swf", NamedClipMovie(200, 150, "clip", 10, 10, 40, kRed));
  Play(dir_ / "temp.swf");
  // The file is not held: it can be rewritten while the movie plays.
  WriteBytes(dir_ / "temp.swf", NamedClipMovie(200, 150, "clip", 110, 80, 40, 0x0000ff));
  // Rewriting the file alone changes nothing shown: the old red square still covers (30,30).
  RunEvents(300);
  EXPECT_TRUE(PixelNear(Picture("movie-old"), 30, 30, kRed));
  // Setting it again shows the new content.
  Play(dir_ / "temp.swf");
  QImage fresh = Picture("movie-new");
  EXPECT_TRUE(PixelNear(fresh, 30, 30, kWhite));
  EXPECT_TRUE(PixelNear(fresh, 130, 100, 0x0000ff));

  // A missing file makes SetMovie fail, and the error text names that file.
  EXPECT_FALSE(view_->SetMovie(QString::fromStdString((dir_ / "missing.swf").string())));
  EXPECT_NE(view_->MovieError().indexOf("missing.swf"), -1) << view_->MovieError().toStdString();
}

TEST_F(FlashPlayerViewTest, MovieShownComesOnceTheLastMoviesFirstFrameIsDrawn) {
  WriteBytes(dir_ / "old.swf", NamedClipMovie(200, 150, "clip", 110, 80, 40, 0x0000ff));
  WriteBytes(dir_ / "new.swf", NamedClipMovie(200, 150, "clip", 10, 10, 40, kRed));
  // The last two numbers give one frame and a movie that, as the check below shows, runs without
  // the bridge.
  WriteBytes(dir_ / "seven.swf", NamedClipMovie(200, 150, "clip", 10, 10, 40, kRed, 1, 7));
  // The spy counts MovieShown reports over both parts of the test.
  QSignalSpy shown(view_.get(), &TShockwaveFlashEx::MovieShown);
  // A movie replaced before it showed never reports: only the last one does.
  view_->SetMovie(QString::fromStdString((dir_ / "old.swf").string()));
  view_->SetMovie(QString::fromStdString((dir_ / "new.swf").string()));
  ASSERT_TRUE(shown.wait(30000)) << "no report of the first frame";
  QImage first = Picture("movie-shown");
  EXPECT_TRUE(PixelNear(first, 30, 30, kRed)) << "drawn when reported: " << std::hex << PixelAt(first, 30, 30);
  // The old movie's blue square is absent, so the report belongs to new.swf.
  EXPECT_FALSE(PixelNear(first, 130, 100, 0x0000ff));
  const TShockwaveFlashEx::TShownTimes& times = view_->ShownTimes();
  EXPECT_GT(times.FirstFrame, 0);
  EXPECT_GE(times.Drawn, times.FirstFrame);
  // Half a second more brings no second report for the same movie.
  RunEvents(500);
  EXPECT_EQ(shown.count(), 1);

  // A movie without the bridge (SWF 7) reports once its data has loaded.
  view_->SetMovie(QString::fromStdString((dir_ / "seven.swf").string()));
  EXPECT_FALSE(view_->MovieInfo().Bridged);
  ASSERT_TRUE(shown.wait(30000));
  // The count is 2 because the spy still holds the report of new.swf.
  EXPECT_EQ(shown.count(), 2);
}

TEST_F(FlashPlayerViewTest, BackgroundColorReplacesTheStageColour) {
  WriteBytes(dir_ / "bg.swf", NamedClipMovie(200, 150, "clip", 0, 0, 20, kRed));
  // The colour is set before playing. (150,100) lies outside the 20-pixel square at the origin, so
  // it shows the stage colour.
  view_->SetBackgroundColor(0x000000);
  Play(dir_ / "bg.swf");
  EXPECT_TRUE(PixelNear(Picture("background-black"), 150, 100, 0x000000));
  view_->SetBackgroundColor(0xffffff);
  // After the colour change the test waits for playing again before checking the same point turns
  // white.
  ASSERT_TRUE(view_->WaitUntilPlaying(30000));
  RunEvents(600);
  EXPECT_TRUE(PixelNear(Picture("background-white"), 150, 100, kWhite));
}

// A movie with a button: its release traces "clicked".
std::vector<uint8_t> ButtonMovie() {
  using namespace tiny;
  // The click point (50,50) lies inside the 100 x 100 rectangle drawn from the origin, which the
  // button is built on.
  return Movie(200, 150, 12, 1,
               {SetBackground(0xffffff), RectangleShape(1, 0, 0, 100, 100, 0x00ff00), Button(2, 1, 1, 1), Place(2, 1),
                ShowFrame()});
}

TEST_F(FlashPlayerViewTest, LockMouseClickKeepsClicksFromTheMovieButReportsThem) {
  WriteBytes(dir_ / "button.swf", ButtonMovie());
  QStringList traces;
  QObject::connect(view_.get(), &TShockwaveFlashEx::Trace, [&](const QString& text) { traces << text; });
  QSignalSpy downs(view_.get(), &TShockwaveFlashEx::MouseDown);
  QSignalSpy ups(view_.get(), &TShockwaveFlashEx::MouseUp);
  Play(dir_ / "button.swf");
  // Mouse events are sent to the web view's focus proxy, the widget taking input for the page.
  QWidget* input = view_->WebView()->focusProxy();
  ASSERT_NE(input, nullptr);

  view_->SetLockMouseClick(true);
  // The pointer moves over the button before the click, then events run so the movie sees it
  // there.
  QTest::mouseMove(input, QPoint(50, 50));
  RunEvents(200);
  QTest::mouseClick(input, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
  RunEvents(800);
  // With clicks locked, the button never traces "clicked", yet one press and one release are
  // reported. Each report carries the modifiers and the position.
  EXPECT_FALSE(traces.contains("clicked")) << traces.join("|").toStdString();
  ASSERT_EQ(downs.count(), 1);
  ASSERT_EQ(ups.count(), 1);
  EXPECT_EQ(downs[0][0].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  EXPECT_EQ(downs[0][1].toPoint(), QPoint(50, 50));

  view_->SetLockMouseClick(false);
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  EXPECT_TRUE(WaitUntil([&] { return traces.contains("clicked"); }, 3000)) << traces.join("|").toStdString();
  // Unlocked, the click reaches the button, and the press is still reported, making two.
  EXPECT_EQ(downs.count(), 2);
}

TEST_F(FlashPlayerViewTest, RightClickOpensThePopupMenu) {
  WriteBytes(dir_ / "menu.swf", NamedClipMovie(200, 150, "clip", 0, 0, 20, kRed));
  Play(dir_ / "menu.swf");
  QMenu menu;
  menu.addAction("Delete");
  view_->SetPopupMenu(&menu);
  view_->SetMenu(false);
  QWidget* input = view_->WebView()->focusProxy();
  ASSERT_NE(input, nullptr);
  QTest::mousePress(input, Qt::RightButton, Qt::NoModifier, QPoint(60, 40));
  // The press alone must not show the menu; only the release does.
  EXPECT_FALSE(menu.isVisible()) << "the menu opens when the button goes up";
  QTest::mouseRelease(input, Qt::RightButton, Qt::NoModifier, QPoint(60, 40));
  EXPECT_TRUE(WaitUntil([&] { return menu.isVisible(); }, 2000));
  // Hiding the menu keeps it from staying open after the test.
  menu.hide();
}

}  // namespace
}  // namespace marvique::test
