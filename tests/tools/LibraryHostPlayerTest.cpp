// The components at work inside a page movie, in Ruffle: host movies built
// here import them as the composition does and give them what the page gives
// (the page movie's byte counts, the exported "bgsound", the button
// container's members and exported items). Also the script compiler's
// programs run in the player with the results ActionScript gives, and the
// sample projects' published pages play their loading screen, sound and
// sound control. Screenshots stay in build/test-screenshots/library/.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "authoring/FlashButton.h"
#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashSound.h"
#include "project/SiteProject.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryTestPaths.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/ComponentStyles.h"
#include "tools/libgen/ScriptCompiler.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace libgen;

std::unique_ptr<TFlashMovie> HostMovie(int width, int height) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, 24, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  return movie;
}

TFlashSprite& Import(TFlashMovie& movie, const std::string& file) {
  return *movie.ImportMovie(Component(file), imAsSprite).Sprite;
}

fs::path Save(TFlashMovie& movie, const TempDir& dir, const std::string& name) {
  movie.MakeStream();
  movie.SaveToFile(dir / (name + ".swf"));
  return dir / (name + ".swf");
}

// Pixels of the picture within `tolerance` of a colour, and their extent.
struct TFound {
  int count = 0, left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
TFound Find(const PngImage& image, uint32_t rgb, int tolerance) {
  TFound f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (ColourDistance(image.Rgb(x, y), rgb) > tolerance) continue;
      ++f.count;
      f.left = std::min(f.left, x), f.right = std::max(f.right, x);
      f.top = std::min(f.top, y), f.bottom = std::max(f.bottom, y);
    }
  return f;
}

// Pixels that are clearly red (0), blue (1) or yellow (2), however pale.
TFound FindHue(const PngImage& image, int hue) {
  TFound f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = image.Rgb(x, y);
      const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      const bool match = hue == 0   ? r > g + 50 && r > b + 50
                         : hue == 1 ? b > r + 50 && b > g + 20
                                    : r > b + 50 && g > b + 40 && r > 180;
      if (!match) continue;
      ++f.count;
      f.left = std::min(f.left, x), f.right = std::max(f.right, x);
      f.top = std::min(f.top, y), f.bottom = std::max(f.bottom, y);
    }
  return f;
}

TEST(LibraryHostPlayer, CompiledScriptsComputeWhatActionScriptComputes) {
  TempDir dir("library-script-player");
  auto movie = HostMovie(100, 100);
  AddFrameScript(*movie, R"(
    var s = 0;
    for (var i = 0; i < 5; i++) { if (i == 3) continue; s += i; }
    trace("for " + s);
    var n = 0;
    while (true) { n++; if (n >= 4) break; }
    trace("while " + n);
    var k = 10;
    do { k -= 3; } while (k > 0);
    trace("do " + k);
    function fact(x) { return x <= 1 ? 1 : x * fact(x - 1); }
    trace("fact " + fact(5));
    var o = {a: 1, b: "two"};
    o.c = o.a + 2;
    trace("object " + o.a + o.b + o.c);
    var list = [3, 1, 2];
    list.push(4);
    trace("array " + list.length + " " + list[0] + " " + list[3]);
    trace("logic " + (0 || "x") + " " + (1 && 0) + " " + !true + " " + (false || null));
    trace("compare " + (2 <= 2) + (3 >= 4) + (1 != 2) + (1 === "1") + (5 > 2) + ("b" < "a"));
    var post = 5;
    var before = post++;
    trace("update " + before + " " + post + " " + (++post) + " " + (post--) + " " + post);
    var m = new Object();
    m.base = 40;
    m.f = function (v) { return this.base + v; };
    trace("method " + m.f(2));
    trace("typeof " + typeof m + " " + typeof 5 + " " + typeof m.f);
    delete m.base;
    trace("deleted " + m.base);
    trace("ops " + (7 % 3) + " " + (6 / 4) + " " + (1 << 4) + " " + (0xF0 | 0x0F) + " " + (-5 + 2) + " " + (5 - -2));
    var x = 1;
    var y = (x = 5) + 1;
    trace("assign " + x + " " + y);
    var text = "a\tb";
    trace("string " + text.length + " " + "\u00e9t\u00e9".length + " " + 'it\'s');
    var half = function () { return Math.floor(this.v / 2); };
    var holder = {v: 9, half: half};
    trace("call " + holder.half() + " " + holder["half"]());
    var total = 0;
    for (var a = 0; a < 3; a++) for (var b = 0; b < 3; b++) { if (b > a) break; total += 1; }
    trace("nested " + total);
    trace(new Array(3).length);
    stop();
  )");
  movie->ShowFrame();
  PlayerResult result = RenderSwf(Save(*movie, dir, "script"), dir / "script.png");
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_EQ(result.traces,
            (std::vector<std::string>{"for 7", "while 4", "do -2", "fact 120", "object 1two3", "array 4 3 4",
                                      "logic x 0 false null", "compare truefalsetruefalsetruefalse",
                                      "update 5 6 7 7 6", "method 42", "typeof object number function",
                                      "deleted undefined", "ops 1 1.5 16 255 -3 7", "assign 5 6",
                                      "string 3 3 it's", "call 4 4", "nested 6", "3"}));
  ExpectMoviesReadBack(dir.path());
}

// The page movie of a test: a loading screen at depth 3109 for five frames,
// removed in the content frame after them, and byte counts the mouse
// advances: each press adds half of them.
TEST(LibraryHostPlayer, ALoadingScreenHoldsThePageUntilItIsLoadedAndShowsHowFarItGot) {
  struct Case {
    int number;
    // Points of the screen (in screen coordinates) lit at half and still dark.
    int litX, litY, darkX, darkY;
  };
  for (const Case c : {Case{1, 14, 40, 120, 40}, Case{6, 42, 40, 120, 40}, Case{3, 46, 21, 21, 14}}) {
    SCOPED_TRACE(c.number);
    const TLoaderStyle& style = kLoaderStyles[size_t(c.number - 1)];
    TempDir dir("library-loader-host");
    auto movie = HostMovie(400, 200);
    AddFrameScript(*movie, R"(
      _root.fakeLoaded = 0;
      _root.getBytesLoaded = function () { return _root.fakeLoaded; };
      _root.getBytesTotal = function () { return 1000; };
      _root.onMouseDown = function () { _root.fakeLoaded += 500; };
    )");
    // The byte counts are in place before the screen arrives in frame 2.
    movie->ShowFrame();
    const int left = (400 - 150) / 2, top = (200 - 60) / 2;
    Place(*movie, Import(*movie, "now_loading" + std::to_string(c.number) + ".swf"), 3109, "", left, top);
    movie->ShowFrame(5);
    movie->RemoveObject(3109);
    AddFrameScript(*movie, "trace('content frame'); stop();");
    movie->ShowFrame();

    PlayerOptions options;
    options.steps = {Wait(200),    Shot("none"),  Click(10, 10), Wait(200),
                     Shot("half"), Click(10, 10), Wait(300)};
    PlayerResult result =
        RenderSwf(Save(*movie, dir, "loader"),
                  Screens() / ("host-now_loading" + std::to_string(c.number) + ".png"), options);
    ASSERT_TRUE(PlayedOk(result));
    EXPECT_EQ(result.traces,
              (std::vector<std::string>{"now_loading 0%", "now_loading 50%", "now_loading 100%",
                                        "now_loading complete", "content frame"}));
    PngImage none = ReadPng(result.Shot("none")), half = ReadPng(result.Shot("half")),
             done = ReadPng(result.png);
    EXPECT_FALSE(PixelNear(none, left + c.litX, top + c.litY, style.Fill, 40));
    EXPECT_TRUE(PixelNear(half, left + c.litX, top + c.litY, style.Fill, 40));
    EXPECT_FALSE(PixelNear(half, left + c.darkX, top + c.darkY, style.FillEnd, 40));
    // Loaded, the page went on to its content frame, where the screen is gone.
    EXPECT_TRUE(PixelNear(done, left + c.litX, top + c.litY, 0xFFFFFF, 8));
    ExpectMoviesReadBack(dir.path());
  }
}

TEST(LibraryHostPlayer, TheLoopStarterAndTheSoundControlsPlayAndStopThePagesSound) {
  TempDir dir("library-sound-host");
  auto movie = HostMovie(300, 120);
  TFlashSound& sound = movie->AddSound(ProgramDir() / "sound" / "chime.wav");
  movie->ExportAsset("bgsound", sound.CharacterId);
  TFlashSprite& soundSprite = movie->AddSprite();
  Place(soundSprite, Import(*movie, "start_sound_loop.swf"), 100);
  Place(soundSprite, Import(*movie, "sound_control1.swf"), 1301, "", 20, 20);
  Place(soundSprite, Import(*movie, "sound_control6.swf"), 1302, "", 20, 70);
  soundSprite.ShowFrame();
  soundSprite.FrameActions().Stop();
  soundSprite.ShowFrame();
  Place(*movie, soundSprite, 1301, "Display_sound");
  movie->ShowFrame();

  const TSoundControlStyle& two = kSoundControlStyles[0];
  const TSoundControlStyle& disc = kSoundControlStyles[5];
  PlayerOptions options;
  options.steps = {Wait(300),
                   Click(20 + two.StopX, 20 + two.StopY),
                   Wait(200),
                   Click(20 + two.PlayX, 20 + two.PlayY),
                   Wait(200),
                   Click(20 + disc.PlayX, 70 + disc.PlayY),
                   Wait(200),
                   Shot("stopped"),
                   Click(20 + disc.PlayX, 70 + disc.PlayY),
                   Wait(200)};
  PlayerResult result = RenderSwf(Save(*movie, dir, "sound"), Screens() / "host-sound.png", options);
  ASSERT_TRUE(PlayedOk(result));
  // The loop starter and the controls find the page's sound by its name.
  EXPECT_EQ(result.traces, (std::vector<std::string>{"start_sound_loop bgsound", "sound_control stop",
                                                     "sound_control play bgsound", "sound_control stop",
                                                     "sound_control play bgsound"}));
  EXPECT_TRUE(PixelNear(ReadPng(result.Shot("stopped")), 20 + disc.OffX, 70 + disc.OffY, disc.Muted, 40));
  EXPECT_TRUE(PixelNear(ReadPng(result.png), 20 + disc.OnX, 70 + disc.OnY, disc.Accent, 40));
  ExpectMoviesReadBack(dir.path());
}

TEST(LibraryHostPlayer, TheHintClipShowsTheTextAButtonGivesItWhileTheMouseIsOverTheButton) {
  TempDir dir("library-hint-host");
  auto movie = HostMovie(400, 200);
  TFlashSprite& container = movie->AddSprite();
  TFlashShape& face = FilledRect(*movie, {40, 60, 160, 100}, Colour(0x2E7D32));
  Place(container, face, 851);
  // A bar button as the button builder makes it: its scripts address the
  // hint clip from the container.
  TFlashButton& button = movie->AddButton();
  button.AddShape(FilledRect(*movie, {40, 60, 160, 100}, Colour(0, 0)), bsHitTest, 1);
  CompileScript(
      "this.buttonshowthin.hover.txt.text = 'Go to the shop'; this.buttonshowthin.hover._visible = true;",
      button.OnRollOver().Actions());
  CompileScript("this.buttonshowthin.hover._visible = false;", button.OnRollOut().Actions());
  Place(container, button, 891, "butbox1");
  Place(container, Import(*movie, "thin_text.swf"), 3000, "buttonshowthin");
  container.ShowFrame();
  Place(*movie, container, 1300, "Display_button");
  movie->ShowFrame();

  PlayerOptions options;
  options.steps = {MoveTo(300, 150), Wait(200),    Shot("away"),     MoveTo(100, 80),
                   Wait(250),        Shot("over"), MoveTo(300, 180), Wait(250)};
  PlayerResult result = RenderSwf(Save(*movie, dir, "hint"), Screens() / "host-thin_text.png", options);
  ASSERT_TRUE(PlayedOk(result));
  const uint32_t box = 0xFFF8D6;
  EXPECT_EQ(Find(ReadPng(result.Shot("away")), box, 6).count, 0) << "the hint shows before any button asks";
  TFound over = Find(ReadPng(result.Shot("over")), box, 6);
  EXPECT_GT(over.count, 600);
  // Below right of the pointer, as wide as the text.
  EXPECT_NEAR(over.left, 100 + 12, 4);
  EXPECT_NEAR(over.top, 80 + 18, 4);
  EXPECT_GT(over.right - over.left, 80);
  EXPECT_EQ(Find(ReadPng(result.png), box, 6).count, 0) << "the hint stays after the mouse left the button";
  ExpectMoviesReadBack(dir.path());
}

// A button container as the composition makes it for the carousel: its
// members in its first frame, the carousel at 2990 named "d3buttonmenu", and
// three items exported as d3_button_mc0, 2 and 5 (gaps in the numbering).
TEST(LibraryHostPlayer, TheCarouselsAttachTheExportedItemsThreeLevelsDownAndTurnThemWithTheMouse) {
  const uint32_t colours[3] = {0xD32F2F, 0x1976D2, 0xFBC02D};
  const int numbers[3] = {0, 2, 5};
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    TempDir dir("library-carousel-host");
    auto movie = HostMovie(500, 500);
    for (int i = 0; i < 3; ++i) {
      TFlashSprite& item = movie->AddSprite();
      // Drawn away from the item's origin, as the item builder places its faces.
      Place(item, FilledRect(*movie, {200, 300, 280, 330}, Colour(colours[i])), 851);
      AddFrameScript(item, R"(
        trace("item " + this._parent._name + " of " + this._parent._parent._parent._name + " in " +
              this._parent._parent._parent._parent.role);
        stop();
      )");
      item.ShowFrame();
      movie->ExportAsset("d3_button_mc" + std::to_string(numbers[i]), item.CharacterId);
    }
    TFlashSprite& container = movie->AddSprite();
    AddFrameScript(container,
                   "this.role = 'the container'; this.numItems = 3; this.raduis = 300; "
                   "this.focalLength = 75;");
    Place(container, Import(*movie, vertical ? "3dmenu-matrix-v.swf" : "3dmenu-matrix.swf"), 2990,
          "d3buttonmenu", 250, 250);
    container.ShowFrame();
    container.FrameActions().Stop();
    container.ShowFrame();
    Place(*movie, container, 1, "button00");
    AddFrameScript(*movie,
                   "_root.onMouseDown = function () { "
                   "trace('angle ' + Math.round(_root.button00.d3buttonmenu.cm_angle * 1000)); }; stop();");
    movie->ShowFrame();

    const int far = 490, near = 10;
    PlayerOptions options;
    // The carousel looks for d3_button_mc1, 3 and 4 as well: a Flash player
    // finds nothing there and goes on; Ruffle goes on too but logs an error.
    options.allowErrors = true;
    options.steps = {MoveTo(250, 250),
                     Wait(300),
                     MouseDown(),
                     MouseUp(),
                     Wait(300),
                     MouseDown(),
                     MouseUp(),
                     Shot("still"),
                     vertical ? MoveTo(250, far) : MoveTo(far, 250),
                     Wait(500),
                     MouseDown(),
                     MouseUp(),
                     vertical ? MoveTo(250, near) : MoveTo(near, 250),
                     Wait(500),
                     MouseDown(),
                     MouseUp()};
    PlayerResult result =
        RenderSwf(Save(*movie, dir, "carousel"),
                  Screens() / (std::string("host-3dmenu-matrix") + (vertical ? "-v" : "") + ".png"), options);
    ASSERT_TRUE(PlayedOk(result));
    for (const std::string& error : result.ruffleErrors)
      EXPECT_TRUE(error.find("non-registered character d3_button_mc") != std::string::npos) << error;
    std::multiset<std::string> items;
    std::vector<int> angles;
    for (const std::string& t : result.traces) {
      if (t.rfind("item ", 0) == 0) items.insert(t);
      if (t.rfind("angle ", 0) == 0) angles.push_back(std::stoi(t.substr(6)));
    }
    EXPECT_EQ(items, (std::multiset<std::string>{"item s0 of d3buttonmenu in the container",
                                                 "item s2 of d3buttonmenu in the container",
                                                 "item s5 of d3buttonmenu in the container"}));
    EXPECT_NE(std::find(result.traces.begin(), result.traces.end(), "3dmenu-matrix 3 of 3 items"),
              result.traces.end());
    ASSERT_EQ(angles.size(), 4u);
    EXPECT_EQ(angles[0], angles[1]) << "the carousel turns while the mouse is at its centre";
    EXPECT_LT(angles[2], angles[1]) << "the mouse past the far end turns it the other way";
    EXPECT_GT(angles[3], angles[2]);

    // Each item shows, centred on its point of the ring: together they run
    // along the carousel's axis around its centre.
    // Items further back are paler: each is told by its hue.
    PngImage still = ReadPng(result.Shot("still"));
    int left = 500, right = 0, top = 500, bottom = 0;
    for (int i = 0; i < 3; ++i) {
      TFound f = FindHue(still, i);
      EXPECT_GT(f.count, 300) << ColourName(colours[i]);
      left = std::min(left, f.left), right = std::max(right, f.right);
      top = std::min(top, f.top), bottom = std::max(bottom, f.bottom);
    }
    const int along = vertical ? bottom - top : right - left, across = vertical ? right - left : bottom - top;
    EXPECT_GT(along, 200);
    EXPECT_LT(across, along);
    EXPECT_NEAR((left + right) / 2, 250, 60);
    EXPECT_NEAR((top + bottom) / 2, 250, 60);
    ExpectMoviesReadBack(dir.path());
  }
}

TEST(LibraryHostPlayer, TheSampleProjectsPlayTheirLoadingScreenSoundAndSoundControl) {
  using G = TSettingGroup;
  for (const char* name : {"shape_wood_sound", "shape_sunset", "multipage_inanis_glass_wind"}) {
    SCOPED_TRACE(name);
    const fs::path project = ProgramDir() / "default_template" / (std::string(name) + ".fls");
    TempDir dir(std::string("library-sample-page-") + name);
    CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " " +
                                   ShellQuote(CliPath().string()) + " build " + ShellQuote(project.string()) +
                                   " --out " + ShellQuote((dir / "out").string()) + " --html");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    TSiteProject site;
    site.OpenFile(project);
    const TSettingStore& s = site.Settings();
    const int control = s.Index(G::Options, "bgsoundcontrol");
    ASSERT_GE(control, 1);
    const TSoundControlStyle& style = kSoundControlStyles[size_t(control - 1)];
    const int x = s.Integer(G::Options, "bgsoundcontrolx"), y = s.Integer(G::Options, "bgsoundcontroly");
    const bool loop = s.Index(G::Options, "bgsoundoption") == 0;

    // The movie: the loading screen lets it run, the sound starts (by the
    // loop starter or by the page itself) and its control shows at its place
    // from frame 51 of the sound sprite on.
    PlayerOptions options;
    options.waitMs = 3200;
    PlayerResult movie = RenderSwf(dir / "out" / (std::string(name) + ".swf"),
                                   Screens() / ("sample-" + std::string(name) + ".png"), options);
    ASSERT_TRUE(PlayedOk(movie));
    auto traced = [&](const std::string& line) {
      return std::find(movie.traces.begin(), movie.traces.end(), line) != movie.traces.end();
    };
    EXPECT_TRUE(traced("now_loading complete"));
    EXPECT_EQ(traced("start_sound_loop bgsound"), loop);
    EXPECT_TRUE(PixelNear(ReadPng(movie.png), x + style.OnX, y + style.OnY, style.Accent, 40));

    // The published page plays the same movie without an error.
    PlayerOptions page;
    page.waitMs = 1500;
    PlayerResult shown = RenderPage(dir / "out" / (std::string(name) + ".html"),
                                    Screens() / ("sample-page-" + std::string(name) + ".png"), page);
    ASSERT_TRUE(PlayedOk(shown));
    ASSERT_EQ(shown.movies.size(), 1u);
    EXPECT_NE(std::find(shown.traces.begin(), shown.traces.end(), "now_loading complete"),
              shown.traces.end());
  }
}

}  // namespace
}  // namespace marvique::test
