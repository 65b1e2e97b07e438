// Published pages as a visitor's browser plays them, on a computer and on a
// phone: it holds the sound back until the first click, tap or key on the
// page. The page is served from its folder alone and opened as it is (its own
// player, the browser's own rules, and no user gesture from the harness).
// Nothing lies over the movie; the first click reaches the movie and lets the
// sound be heard; a key does too; the sound control shows the sound off until
// then; a movie whose timeline follows a stream sound keeps playing meanwhile;
// on a phone the page fits the screen's width and a tap works as a click.
// The screenshots stay in the build tree (test-screens/web/sound-*.png,
// phone-*.png).

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "project/SiteProject.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "web/Publish.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

fs::path Screens() { return BinaryDir() / "test-screens" / "web"; }

// The drop-down menu page (its lists open on a click) with a looping
// background sound and the ON/OFF sound control at (600, 20) of the stage,
// which shows from frame 51 of the sound's sprite on (about 2.1 s).
constexpr uint32_t kStage = 0x2c3e50;
constexpr int kLeft = (1280 - 760) / 2;   // the centred stage in a 1280-pixel window
constexpr int kShopX = kLeft + 134, kShopY = 44, kListY = 80;  // the "Shop" entry, and where its list opens
constexpr int kOnX = kLeft + 608, kOffX = kLeft + 656, kControlY = 30;  // the control's ON and OFF halves
constexpr uint32_t kControlBase = 0xeceff1, kControlOn = 0x1e88e5, kControlOff = 0x78909c;

void WriteSoundProject(const fs::path& file) {
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / "navigation_dropdown.fls");
  TSettingStore& s = project.Settings();
  s.SetText(G::Options, "bgsound", "loop_calm.mp3");
  s.SetIndex(G::Options, "bgsoundoption", 0);  // "Loop"
  s.SetIndex(G::Options, "bgsoundcontrol", 4);  // ON / OFF
  s.SetText(G::Options, "bgsoundcontrolx", "600");
  s.SetText(G::Options, "bgsoundcontroly", "20");
  project.SaveToFile(file);
}

// A movie whose main timeline follows a stream sound: 40 frames at 12 a
// second, each tracing its number.
void WriteStreamMovie(const fs::path& file) {
  TFlashMovie movie(0, 0, 200 * 20, 100 * 20, 12, false);
  movie.SetUseTwips(true);
  movie.SetVersion(8);
  movie.SetCompressed(true);
  TFlashSoundStream stream(TestDataDir() / "sounds" / "pcm16-22k-mono.wav", 12);
  ASSERT_TRUE(stream.Sound().Problem().empty()) << stream.Sound().Problem();
  movie.AddObject(stream.MakeHead());
  for (size_t frame = 0; frame < 40; ++frame) {
    if (auto block = stream.MakeBlock(frame % stream.FrameCount())) movie.AddObject(std::move(block));
    movie.FrameActions().Push("frame " + std::to_string(frame + 1));
    movie.FrameActions().Trace();
    movie.ShowFrame();
  }
  movie.MakeStream();
  movie.SaveToFile(file);
}

class VisitorSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir("visitor-sound");
    WriteSoundProject(*dir_ / "dropdown.fls");
    CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((*dir_ / "work").string()) + " " +
                                   ShellQuote(CliPath().string()) + " build " +
                                   ShellQuote((*dir_ / "dropdown.fls").string()) + " --out " +
                                   ShellQuote((*dir_ / "site").string()) + " --html");
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  static void TearDownTestSuite() { delete dir_; }
  static fs::path Site() { return *dir_ / "site"; }
  static PlayerOptions AsIs(std::vector<std::string> steps) {
    PlayerOptions options;
    options.width = 1280;
    options.height = 800;
    options.asIs = true;
    options.webRoot = Site();
    options.waitMs = 300;
    options.steps = std::move(steps);
    return options;
  }
  static TempDir* dir_;
};
TempDir* VisitorSound::dir_ = nullptr;

// How many steps had begun when the page's sound first ran, or -1 when it
// never did.
int StepsBeforeSound(const PlayerResult& result) {
  for (const PlayerAudio& audio : result.audio)
    if (audio.state == "running") return audio.stepsBegun;
  return -1;
}

std::string AudioLog(const PlayerResult& result) {
  std::string text;
  for (const PlayerAudio& audio : result.audio) text += audio.state + "@" + std::to_string(audio.stepsBegun) + " ";
  return text;
}

TEST_F(VisitorSound, NothingCoversTheMovieAndTheFirstClickOpensTheMenuAndLetsTheSoundBeHeard) {
  PlayerResult result = RenderPage(Site() / "dropdown.html", Screens() / "sound-click.png",
                                   AsIs({Wait(4000), Shot("held"), Click(kShopX, kShopY), Wait(800), Shot("clicked")}));
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_FALSE(result.audio.empty()) << "the player made no audio context";
  EXPECT_EQ(result.audio.front().state, "suspended") << "the browser did not hold the sound back";
  EXPECT_GE(StepsBeforeSound(result), 3) << AudioLog(result);  // not before the click, the third step
  for (const PlayerFailedRequest& failed : result.failedRequests) ADD_FAILURE() << failed.why << " " << failed.url;

  PngImage held = ReadPng(result.Shot("held")), clicked = ReadPng(result.Shot("clicked"));
  // Before the click: the stage in its own colour (no dimming overlay), the
  // menu closed, the control showing the sound off.
  ExpectPixelNear(held, kLeft + 380, 320, kStage, 6);
  ExpectPixelNear(held, kShopX, kListY, kStage, 6);
  ExpectPixelNear(held, kOnX, kControlY, kControlBase, 12);
  ExpectPixelNear(held, kOffX, kControlY, kControlOff, 12);
  // After it: the Shop list open under the entry, the control showing it on.
  EXPECT_FALSE(PixelNear(clicked, kShopX, kListY, kStage, 30)) << ColourName(clicked.Rgb(kShopX, kListY));
  ExpectPixelNear(clicked, kOnX, kControlY, kControlOn, 12);
  ExpectPixelNear(clicked, kOffX, kControlY, kControlBase, 12);
}

TEST_F(VisitorSound, AKeyLetsTheSoundBeHeardToo) {
  PlayerResult result = RenderPage(Site() / "dropdown.html", Screens() / "sound-key.png",
                                   AsIs({Wait(3000), Key("Tab"), Wait(800)}));
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_GE(StepsBeforeSound(result), 2) << AudioLog(result);
  PngImage image = ReadPng(result.png);
  ExpectPixelNear(image, kOnX, kControlY, kControlOn, 12);
}

// 390 x 844 with touch: the 760-pixel stage shrinks to the screen's width,
// nothing scrolls sideways, and a tap on "Shop" where it shows opens its list
// and lets the sound be heard.
TEST_F(VisitorSound, OnAPhoneThePageFitsTheScreenAndATapWorksAsAClick) {
  const double scale = 390.0 / 760;
  const int shopX = int((kShopX - kLeft) * scale), shopY = int(kShopY * scale), listY = int(kListY * scale);
  PlayerOptions options = AsIs({Wait(3000), Shot("held"), Tap(shopX, shopY), Wait(800)});
  options.width = 390;
  options.height = 844;
  options.touch = true;
  PlayerResult result = RenderPage(Site() / "dropdown.html", Screens() / "phone-tap.png", options);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_EQ(result.movies[0].left, 0);
  EXPECT_NEAR(result.movies[0].boxWidth, 390, 2);
  EXPECT_LE(result.pageWidth, 390) << "the page scrolls sideways";
  EXPECT_GE(StepsBeforeSound(result), 3) << AudioLog(result);
  for (const PlayerFailedRequest& failed : result.failedRequests) ADD_FAILURE() << failed.why << " " << failed.url;

  PngImage held = ReadPng(result.Shot("held")), tapped = ReadPng(result.png);
  EXPECT_EQ(tapped.width, 390);
  ExpectPixelNear(held, shopX, listY, kStage, 8);
  EXPECT_FALSE(PixelNear(tapped, shopX, listY, kStage, 30)) << ColourName(tapped.Rgb(shopX, listY));
}

// The movie in a published page around it: its timeline goes on while the
// sound is held back (Ruffle alone would hold it at its first frame until
// the sound could play) and after the click that lets it be heard.
TEST(VisitorStreamSound, ATimelineThatFollowsItsSoundKeepsPlayingUntilTheFirstClick) {
  TempDir dir("visitor-stream");
  WriteStreamMovie(dir / "stream.swf");
  // The page asks for the player's log, which carries the movie's traces.
  std::string page = PublishedPageText(
      "<html><head><title>Stream</title><script>window.RufflePlayer = {config: {logLevel: \"info\"}};</script>"
      "</head><body><object type=\"application/x-shockwave-flash\" data=\"stream.swf\" width=\"200\" "
      "height=\"100\"></object></body></html>",
      {.playerFolder = kPlayerFolder});
  WriteFileBytes(dir / "stream.html", page);
  fs::copy(ProgramDir() / kPlayerFolder, dir / kPlayerFolder, fs::copy_options::recursive);

  PlayerOptions options;
  options.width = 400;
  options.height = 300;
  options.asIs = true;
  options.waitMs = 200;
  options.steps = {Wait(2500)};
  PlayerResult held = RenderPage(dir / "stream.html", Screens() / "sound-stream-held.png", options);
  ASSERT_TRUE(PlayedOk(held));
  EXPECT_EQ(StepsBeforeSound(held), -1) << AudioLog(held);
  // 2.7 seconds at 12 frames a second, with room for a busy machine.
  EXPECT_GE(held.traces.size(), 20u) << ::testing::PrintToString(held.traces);

  options.steps = {Wait(1000), Click(100, 50), Wait(1200)};
  PlayerResult clicked = RenderPage(dir / "stream.html", Screens() / "sound-stream-clicked.png", options);
  ASSERT_TRUE(PlayedOk(clicked));
  EXPECT_GE(StepsBeforeSound(clicked), 2) << AudioLog(clicked);
  EXPECT_GE(clicked.traces.size(), 20u) << ::testing::PrintToString(clicked.traces);
  EXPECT_EQ(clicked.traces.empty() ? "" : clicked.traces.front(), "frame 1");
}

}  // namespace
}  // namespace marvique::test
