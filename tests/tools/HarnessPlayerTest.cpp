// Tests of the player harness itself (tools/player/render.mjs and
// tests/support/Player.h): tiny movies assembled byte by byte, real movies from
// the shared corpus, pages with <object>/<embed>, mouse steps and failures.

#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/PlayerTinySwf.h"

namespace marvique::test {
namespace {

using namespace tiny;
using Strings = std::vector<std::string>;

// Colours are 0xRRGGBB, the form ExpectPixelNear compares against.
constexpr uint32_t kWhite = 0xffffff, kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

// A 200x100 white stage with a red square (20..80) and, placed 100 px to the
// right, a green one (120..180).
Bytes TwoSquares() {
  // A 24 fps, one-frame movie. RectangleShape(id, x, y, width, height, colour) gives a 60 px
  // square from 20 to 80, and Place(2, 2, 100, 0) puts the second shape on depth 2, shifted 100
  // px, which covers 120 to 180.
  return Movie(200, 100, 24, 1,
               {SetBackground(kWhite), RectangleShape(1, 20, 20, 60, 60, kRed),
                RectangleShape(2, 20, 20, 60, 60, kGreen), Place(1, 1), Place(2, 2, 100, 0), ShowFrame()});
}

fs::path WriteMovie(const TempDir& dir, const std::string& name, const Bytes& movie) {
  fs::path file = dir / name;
  WriteFileBytes(file, AsString(movie));
  return file;
}

TEST(HarnessPlayer, ShapesShowTheirColoursAtTheStageSize) {
  TempDir dir("player-shapes");
  // RenderSwf plays the file in the harness and photographs it to the given PNG path.
  PlayerResult result = RenderSwf(WriteMovie(dir, "squares.swf", TwoSquares()), dir / "squares.png");
  ASSERT_TRUE(PlayedOk(result));
  PngImage image = ReadPng(result.png);
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 100);
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_EQ(result.movies[0].width, 200);
  // Version 8 is the version the tiny Movie builder writes into the header.
  EXPECT_EQ(result.movies[0].swfVersion, 8);
  ExpectPixelNear(image, 50, 50, kRed);
  ExpectPixelNear(image, 22, 22, kRed);
  ExpectPixelNear(image, 150, 50, kGreen);
  // x = 100 falls in the gap between the red square's right edge at 80 and the green square's left
  // edge at 120.
  ExpectPixelNear(image, 100, 50, kWhite);  // between the squares
  ExpectPixelNear(image, 5, 5, kWhite);
  ExpectPixelNear(image, 50, 90, kWhite);  // below the red square
  EXPECT_TRUE(result.traces.empty());
  // The check itself must be able to fail.
  EXPECT_FALSE(PixelNear(image, 50, 50, kGreen, 8));
}

TEST(HarnessPlayer, TracesKeepTheirExactTextAndOrder) {
  TempDir dir("player-trace");
  // The texts cover leading and trailing spaces, an empty string, printf-like percent sequences,
  // an embedded newline and non-ASCII UTF-8 bytes; comparing the traces for equality shows the
  // harness neither trims, formats nor re-encodes them.
  const Strings texts = {"hello",          "  two  spaces ",     "",
                         "50% %c %s done", "line one\nline two", "caf\xc3\xa9"};
  Bytes movie = Movie(100, 50, 24, 1, {TraceAction(texts, true), ShowFrame()});
  PlayerResult result = RenderSwf(WriteMovie(dir, "trace.swf", movie), dir / "trace.png");
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_EQ(result.traces, texts);
  // The log also carries each trace, prefixed with "[trace] " and ending in a newline.
  EXPECT_NE(result.log.find("[trace] hello\n"), std::string::npos) << result.log;
}

// DoAction: getURL(url, target) for each pair, then stop().
Bytes GetUrlAction(const std::vector<std::pair<std::string, std::string>>& links) {
  Bytes body;
  for (const auto& [url, target] : links) {
    body.push_back(0x83);  // ActionGetURL
    // The record length counts both strings plus their two NUL terminators. For example,
    // "about.html" and "_self" give 10 + 5 + 2 = 17.
    PutU16(body, uint16_t(url.size() + target.size() + 2));
    body.insert(body.end(), url.begin(), url.end());
    body.push_back(0);
    body.insert(body.end(), target.begin(), target.end());
    body.push_back(0);
  }
  body.push_back(0x07);  // stop
  // A zero byte ends the action list; the whole body is wrapped as tag 12.
  body.push_back(0);
  return Tag(12, body);
}

TEST(HarnessPlayer, GetUrlIsRecordedWithItsTargetAndNotFollowed) {
  TempDir dir("player-navigate");
  Bytes movie = Movie(100, 50, 24, 1,
                      {SetBackground(kBlue), GetUrlAction({{"about.html", "_self"}, {"http://example.org/x?a=1", "_blank"},
                                                           {"next.html", ""}}),
                       ShowFrame()});
  PlayerResult result = RenderSwf(WriteMovie(dir, "navigate.swf", movie), dir / "navigate.png");
  ASSERT_TRUE(PlayedOk(result));
  // All three getURL calls are recorded, including the one with an empty target.
  ASSERT_EQ(result.navigations.size(), 3u) << result.log;
  // Relative links are resolved against the page's address.
  EXPECT_TRUE(std::regex_match(result.navigations[0].url, std::regex("http://127\\.0\\.0\\.1:[0-9]+/.*about\\.html")))
      << result.navigations[0].url;
  EXPECT_EQ(result.navigations[0].target, "_self");
  EXPECT_EQ(result.navigations[1].url, "http://example.org/x?a=1");
  EXPECT_EQ(result.navigations[1].target, "_blank");
  EXPECT_NE(result.navigations[2].url.find("/next.html"), std::string::npos);
  // The page stayed: the movie is still there to be photographed.
  ExpectPixelNear(ReadPng(result.png), 50, 25, kBlue);
}

TEST(HarnessPlayer, TimedShotsFollowTheTimeline) {
  // One frame a second: red on frame 1; frame 2 swaps in green and stops.
  TempDir dir("player-series");
  // At 1 fps and two frames, frame 2 (green in place of red at depth 1) arrives about a second in.
  Bytes movie = Movie(100, 100, 1, 2,
                      {RectangleShape(1, 0, 0, 100, 100, kRed), RectangleShape(2, 0, 0, 100, 100, kGreen),
                       Place(1, 1), TraceAction({"frame 1"}), ShowFrame(), RemoveObject2(1), Place(2, 1),
                       TraceAction({"frame 2"}, true), ShowFrame()});
  PlayerOptions options;
  // The shot at 100 ms falls in frame 1; the one at 2000 ms falls after frame 2 has shown.
  options.steps = {At(100), Shot("early"), At(2000), Shot("late")};
  options.waitMs = 0;
  PlayerResult result = RenderSwf(WriteMovie(dir, "frames.swf", movie), dir / "frames.png", options);
  ASSERT_TRUE(PlayedOk(result));
  // A named shot is saved next to the main PNG as its stem, a dash and the shot name.
  EXPECT_EQ(result.Shot("early"), dir / "frames-early.png");
  ExpectPixelNear(ReadPng(result.Shot("early")), 50, 50, kRed);
  ExpectPixelNear(ReadPng(result.Shot("late")), 50, 50, kGreen);
  ExpectPixelNear(ReadPng(result.png), 50, 50, kGreen);
  EXPECT_EQ(result.traces, (Strings{"frame 1", "frame 2"}));
}

TEST(HarnessPlayer, MouseStepsDriveAButton) {
  // Button states: up red, over green, down blue; 60x40 px at (100, 30).
  TempDir dir("player-button");
  Bytes movie = Movie(
      200, 100, 24, 1,
      {SetBackground(kWhite), RectangleShape(1, 0, 0, 60, 40, kRed), RectangleShape(2, 0, 0, 60, 40, kGreen),
       RectangleShape(3, 0, 0, 60, 40, kBlue), Button(4, 1, 2, 3), Place(4, 1, 100, 30), ShowFrame()});
  PlayerOptions options;
  // The button covers x 100 to 160 and y 30 to 70, so (20, 20) is away from it and (130, 50) is
  // over it. Each state gets time to draw before its shot.
  options.steps = {MoveTo(20, 20), Wait(200), Shot("away"), MoveTo(130, 50), Wait(250), Shot("over"),
                   MouseDown(),    Wait(250), Shot("down"), MouseUp(),       Wait(250)};
  PlayerResult result = RenderSwf(WriteMovie(dir, "button.swf", movie), dir / "button.png", options);
  ASSERT_TRUE(PlayedOk(result));
  ExpectPixelNear(ReadPng(result.Shot("away")), 130, 50, kRed);
  ExpectPixelNear(ReadPng(result.Shot("over")), 130, 50, kGreen);
  ExpectPixelNear(ReadPng(result.Shot("down")), 130, 50, kBlue);
  // After MouseUp the pointer is still over the button, so the final picture shows the over face,
  // green, not the up face.
  ExpectPixelNear(ReadPng(result.png), 130, 50, kGreen);  // released, still over it
  ExpectPixelNear(ReadPng(result.png), 20, 20, kWhite);
  // Only the rollover and the release produce traces; the press itself adds none.
  EXPECT_EQ(result.traces, (Strings{"over", "clicked"}));
}

TEST(HarnessPlayer, ClickOutsideTheButtonDoesNothing) {
  TempDir dir("player-miss");
  Bytes movie =
      Movie(200, 100, 24, 1,
            {RectangleShape(1, 0, 0, 60, 40, kRed), RectangleShape(2, 0, 0, 60, 40, kGreen),
             RectangleShape(3, 0, 0, 60, 40, kBlue), Button(4, 1, 2, 3), Place(4, 1, 100, 30), ShowFrame()});
  PlayerOptions options;
  // (40, 50) lies left of the button's 100 to 160 span.
  options.steps = {Click(40, 50), Wait(250)};
  PlayerResult result = RenderSwf(WriteMovie(dir, "miss.swf", movie), dir / "miss.png", options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_TRUE(result.traces.empty());
  ExpectPixelNear(ReadPng(result.png), 130, 50, kRed);
}

// Broken input is a failure with a message that says what went wrong.
TEST(HarnessPlayer, BrokenMoviesFail) {
  Bytes good = TwoSquares();
  // Cut inside the first DefineShape; the header still promises the whole file.
  Bytes truncated(good.begin(), good.begin() + 30);
  struct Case {
    std::string name;
    std::string bytes;  // nothing written when empty
    std::string failure;
  } cases[] = {
      {"truncated", AsString(truncated), "Unexpected EOF"},
      {"text", "<html>not a movie</html>", "not a SWF file"},
      {"missing", "", "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("player-broken");
    fs::path swf = dir / (c.name + ".swf");
    if (!c.bytes.empty()) WriteFileBytes(swf, c.bytes);
    PlayerResult result = RenderSwf(swf, dir / "out.png");
    // Exit code 1 marks a movie or page that failed to play.
    EXPECT_EQ(result.exitCode, 1) << result.Describe();
    EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.Describe();
  }
}

TEST(HarnessPlayer, AllowedErrorsAreReportedButDoNotFail) {
  TempDir dir("player-allow");
  Bytes good = TwoSquares();
  Bytes truncated(good.begin(), good.begin() + 30);
  PlayerOptions options;
  // With allowErrors the same truncated movie counts as played: Ruffle's errors are collected, and
  // a screenshot is still written.
  options.allowErrors = true;
  PlayerResult result = RenderSwf(WriteMovie(dir, "cut.swf", truncated), dir / "cut.png", options);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_FALSE(result.ruffleErrors.empty());
  EXPECT_NE(result.ruffleErrors[0].find("Unexpected EOF"), std::string::npos);
  EXPECT_TRUE(fs::exists(result.png));
}

// The object is a 200 by 100 block at the top left and the embed is a block below it, so x = 300
// on the first row is page background beyond the object.
TEST(HarnessPlayer, PagePlaysObjectAndEmbedAndBlocksOtherHosts) {
  TempDir dir("player-page");
  WriteMovie(dir, "squares.swf", TwoSquares());
  WriteMovie(dir, "trace.swf", Movie(100, 50, 24, 1, {TraceAction({"from the embed"}, true), ShowFrame()}));
  WriteFileBytes(
      dir / "index.html",
      "<!doctype html><html><head><title>t</title>"
      "<style>body { margin: 0 } object, embed { display: block }</style></head><body>"
      "<object type=\"application/x-shockwave-flash\" data=\"squares.swf\" width=\"200\" height=\"100\">"
      "<param name=\"movie\" value=\"squares.swf\"></object>"
      "<embed src=\"trace.swf\" width=\"100\" height=\"50\" type=\"application/x-shockwave-flash\">"
      "<img src=\"http://example.com/pixel.png\" alt=\"\">"
      "</body></html>");
  PlayerOptions options;
  options.width = 400;
  options.height = 300;
  PlayerResult result = RenderPage(dir / "index.html", dir / "page.png", options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_EQ(result.movies.size(), 2u);
  EXPECT_EQ(result.traces, (Strings{"from the embed"}));
  PngImage image = ReadPng(result.png);
  EXPECT_EQ(image.width, 400);
  ExpectPixelNear(image, 50, 50, kRed);
  ExpectPixelNear(image, 150, 50, kGreen);
  ExpectPixelNear(image, 300, 50, kWhite);
  // The request to another host is blocked and logged rather than fetched.
  EXPECT_NE(result.log.find("[blocked] http://example.com/pixel.png"), std::string::npos) << result.log;
}

// A page played as it is gets no user gesture from the harness: the browser
// holds its sound back until a click of the steps (Ruffle's own resumes it on
// a click on the movie; a key does not). Requests without their file are
// reported as failed; "tap" needs a touch screen.
TEST(HarnessPlayer, PagesPlayedAsTheyAreMeetTheBrowsersSoundRulesAndReportFailedRequests) {
  TempDir dir("player-as-is");
  WriteMovie(dir, "squares.swf", TwoSquares());
  // Played as is, the page loads its own copy of Ruffle from beside it, so the program's ruffle
  // folder is copied in.
  fs::copy(ProgramDir() / "ruffle", dir / "ruffle", fs::copy_options::recursive);
  WriteFileBytes(dir / "index.html",
                 "<!doctype html><html><head><title>t</title><link rel=\"icon\" href=\"data:,\">"
                 "<script>window.RufflePlayer = {config: {autoplay: \"on\", unmuteOverlay: \"hidden\"}};</script>"
                 "<script src=\"ruffle/ruffle.js\"></script><style>body { margin: 0 } object { display: block }"
                 "</style></head><body><object type=\"application/x-shockwave-flash\" data=\"squares.swf\" "
                 "width=\"200\" height=\"100\"></object><img src=\"missing.png\" alt=\"\"></body></html>");
  PlayerOptions options;
  options.width = 400;
  options.height = 300;
  options.asIs = true;
  // Steps are counted from 1: the key is step 2 and the click is step 4.
  options.steps = {Wait(800), Key("a"), Wait(400), Click(50, 50), Wait(400)};
  PlayerResult result = RenderPage(dir / "index.html", dir / "page.png", options);
  ASSERT_TRUE(PlayedOk(result));
  std::string audio;
  for (const PlayerAudio& change : result.audio) audio += change.state + "@" + std::to_string(change.stepsBegun) + " ";
  ASSERT_GE(result.audio.size(), 2u) << audio;
  EXPECT_EQ(result.audio.front().state, "suspended") << audio;
  EXPECT_EQ(result.audio.front().stepsBegun, 0) << audio;
  EXPECT_EQ(result.audio.back().state, "running") << audio;
  // stepsBegun of at least 4 means audio resumed only once the click step had begun, not after the
  // key at step 2.
  EXPECT_GE(result.audio.back().stepsBegun, 4) << audio;  // the click, not the key
  ASSERT_EQ(result.failedRequests.size(), 1u);
  // Exactly one request fails, missing.png with status 404; the data: icon makes no network
  // request.
  EXPECT_EQ(result.failedRequests[0].why, "404");
  EXPECT_TRUE(result.failedRequests[0].url.ends_with("/missing.png")) << result.failedRequests[0].url;

  // The same options are reused with a tap step only. Without touch enabled the harness exits with
  // 2, a code distinct from a playback failure's 1.
  options.steps = {Tap(50, 50)};
  PlayerResult untouchable = RenderPage(dir / "index.html", dir / "tap.png", options);
  EXPECT_EQ(untouchable.exitCode, 2) << untouchable.Describe();
  EXPECT_NE(untouchable.log.find("needs --touch"), std::string::npos) << untouchable.log;
}

TEST(HarnessPlayer, PageWithoutMoviesFails) {
  TempDir dir("player-nomovie");
  WriteFileBytes(dir / "plain.html", "<!doctype html><html><body><p>no movie</p></body></html>");
  PlayerResult result = RenderPage(dir / "plain.html", dir / "plain.png");
  EXPECT_EQ(result.exitCode, 1) << result.Describe();
  EXPECT_NE(result.failure.find("no Flash movie"), std::string::npos) << result.Describe();
}

// The stage rectangle the independent parser read for a corpus file, in pixels.
std::pair<int, int> OracleStageSize(const fs::path& shared, const std::string& file) {
  // The oracle JSON is searched as text for the quoted file name; the first frameSize within the
  // next 2000 characters is taken as that file's.
  std::string oracle = ReadFileBytes(shared / "corpus" / "swf" / "oracle.json");
  size_t at = oracle.find("\"" + file + "\"");
  if (at == std::string::npos) throw std::runtime_error(file + " is not in oracle.json");
  static const std::regex frame(
      R"re("frameSize"\s*:\s*\{\s*"xMin"\s*:\s*(-?\d+)\s*,\s*"xMax"\s*:\s*(-?\d+)\s*,\s*"yMin"\s*:\s*(-?\d+)\s*,\s*"yMax"\s*:\s*(-?\d+))re");
  std::smatch m;
  std::string rest = oracle.substr(at, 2000);
  if (!std::regex_search(rest, m, frame)) throw std::runtime_error("no frameSize for " + file);
  // frameSize is in twips, 20 per pixel. For example, xMin 0 and xMax 11000 give a width of 550
  // px.
  return {(std::stoi(m[2]) - std::stoi(m[1])) / 20, (std::stoi(m[4]) - std::stoi(m[3])) / 20};
}

// Real movies written by other tools: the screenshot has the stage size the
// oracle read (FWS, zlib CWS and LZMA ZWS headers), traces come through.
TEST(HarnessPlayer, CorpusMoviesTraceAndKeepTheirStageSize) {
  MARVIQUE_REQUIRE_SHARED(shared);
  struct Case {
    std::string file;
    Strings traces;
  } cases[] = {
      {"rf_tag_DoAction-CS6.swf", {"Testing!"}},  // FWS
      {"sd_trace_gotolabel.swf", {"1", "3"}},     // CWS
      {"rf_tag_lzma.swf", {}},                    // ZWS: size known only once Ruffle has read it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir("player-corpus");
    // Corpus movies are played straight from the shared folder; only the screenshot goes to the
    // temporary directory.
    PlayerResult result = RenderSwf(shared / "corpus" / "swf" / c.file, dir / "movie.png");
    ASSERT_TRUE(PlayedOk(result));
    EXPECT_EQ(result.traces, c.traces);
    PngImage image = ReadPng(result.png);
    // The screenshot must match the stage size read independently from the oracle, whichever
    // header compression the movie uses.
    auto [width, height] = OracleStageSize(shared, c.file);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
  }
}

TEST(HarnessPlayer, CorpusShapesShowTheirColours) {
  MARVIQUE_REQUIRE_SHARED(shared);
  TempDir dir("player-corpus-shapes");
  PlayerResult result =
      RenderSwf(shared / "corpus" / "swf" / "rf_visual_simple_shapes_overlaps.swf", dir / "o.png");
  ASSERT_TRUE(PlayedOk(result));
  PngImage image = ReadPng(result.png);
  // The coordinates are fixed points inside the corpus movie's shapes and background.
  ExpectPixelNear(image, 60, 150, 0x0066cc);   // the blue pentagon
  ExpectPixelNear(image, 250, 100, 0x33ff00);  // the green one over it
  ExpectPixelNear(image, 480, 350, kWhite);
}

}  // namespace
}  // namespace marvique::test
