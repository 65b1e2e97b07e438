#pragma once
// Plays movies in the Ruffle Flash player inside headless Chromium, through the
// build tree's player harness (tools/player/render.mjs, installed with its npm
// packages by the marvique_player target), for tests that check what a movie
// shows (PNG screenshots), what it traces and how it answers the mouse.
//
//   PlayerOptions options;
//   options.steps = {MoveTo(50, 40), Shot("hover"), MouseDown(), MouseUp()};
//   PlayerResult result = RenderSwf(dir / "movie.swf", dir / "movie.png", options);
//   ASSERT_TRUE(PlayedOk(result));
//   EXPECT_EQ(result.traces, (std::vector<std::string>{"clicked"}));
//   ExpectPixelNear(ReadPng(result.Shot("hover")), 50, 40, 0x00ff00);
//
// Each call starts its own browser with a fresh profile and its own loopback
// server on a free port, so tests may run in parallel (ctest -j).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/PngImage.h"

namespace marvique::test {

// Steps run in order after the movie's first frame (coordinates in stage
// pixels for RenderSwf, page pixels for RenderPage).
std::string MoveTo(int x, int y);
std::string MouseDown();
std::string MouseUp();
std::string Click(int x, int y);            // move, press, release
std::string Wait(int ms);                   // let the movie run
std::string At(int ms);                     // wait until ms after the first frame
std::string Shot(const std::string& name);  // screenshot, see PlayerResult::Shot
std::string Tap(int x, int y);              // touch and let go (PlayerOptions::touch)
std::string Key(const std::string& name);   // press and release a key ("Enter", "a", ...)

struct PlayerOptions {
  int width = 0;  // player size for RenderSwf (0: the stage size), window size for RenderPage
  int height = 0;
  int waitMs = 500;  // how long the movie runs after the steps, before the final screenshot
  int timeoutMs = 20000;
  bool allowErrors = false;  // an ERROR in Ruffle's log does not fail the run
  std::vector<std::string> steps;
  std::filesystem::path webRoot;  // served folder (default: the input's folder)
  std::string background;         // "#rrggbb" in place of the movie's own stage colour
  bool asIs = false;       // RenderPage: the page unchanged, without the harness's Ruffle (it brings its own)
  bool noScripts = false;  // RenderPage: JavaScript off; no movie awaited, the page shot as it shows
  bool noWasm = false;     // RenderPage: as asIs without WebAssembly; no movie awaited, the page shot as it shows
  bool touch = false;      // a phone's screen: touch input (Tap) and the page's viewport tag honoured
  std::vector<std::string> boxes;  // ids of elements whose place the result reports
  bool text = false;               // RenderPage: report the visible text and links
  std::string renderer;            // Ruffle's renderer ("canvas" is cheaper on software GL); default its own
  // Above 0: the final screenshot is scaled down to fit in this box, as the
  // galleries' pictures are (render.mjs --picture).
  int pictureWidth = 0, pictureHeight = 0;
  int parallel = 1;  // a batch plays this many inputs at a time
};

struct PlayerLink {
  std::string url, target, text;
};

struct PlayerBox {
  int left = 0, top = 0, width = 0, height = 0;  // page pixels
};

struct PlayerMovie {
  int width = 0;
  int height = 0;
  double frameRate = 0;
  int swfVersion = 0;
  std::string url;
  // Where the player sits in the window (RenderPage; CSS pixels, before any scrolling).
  int left = 0, top = 0, boxWidth = 0, boxHeight = 0;
};

// A getURL of the movie, recorded instead of followed.
struct PlayerNavigation {
  std::string url;     // as the player resolved it ("http://127.0.0.1:PORT/about.html")
  std::string target;  // "_self", "_blank", a window name, or empty
};

// A request that did not get its file.
struct PlayerFailedRequest {
  std::string why;  // the status ("404") or the browser's reason ("net::ERR_FAILED")
  std::string url;
};

// An audio context of the page made or changed (asIs and noScripts runs only).
struct PlayerAudio {
  std::string state;  // "suspended", "running", "closed"
  int stepsBegun = 0;  // steps begun when it happened (a change during step 3 or after it: 3 or more)
};

struct PlayerResult {
  int exitCode = -1;                                   // 0 ok, 1 the movie failed, 2 setup or usage problem
  std::string failure;                                 // why it failed, when it did
  std::vector<std::string> traces;                     // the exact text of each trace() call, in order
  std::vector<std::string> ruffleErrors;               // ERROR lines of Ruffle's log
  std::vector<PlayerMovie> movies;                     // the movies that loaded
  std::vector<PlayerNavigation> navigations;           // each getURL, in order
  std::filesystem::path png;                           // the final screenshot (empty if none was written)
  std::map<std::string, std::filesystem::path> shots;  // Shot(name) screenshots
  std::string log;                                     // everything the harness printed
  std::vector<std::string> requests;                   // every URL the browser asked for, in order
  std::vector<PlayerFailedRequest> failedRequests;     // requests answered with an error, or not at all
  std::vector<PlayerAudio> audio;                      // the page's audio contexts (asIs, noScripts)
  std::map<std::string, PlayerBox> boxes;              // where the elements of PlayerOptions::boxes sit
  int pageWidth = 0, pageHeight = 0;                   // RenderPage: the page's whole size (CSS pixels)
  std::string text;                                    // with PlayerOptions::text: the visible text
  std::vector<PlayerLink> links;                       // and the visible links

  bool ok() const { return exitCode == 0; }
  // Path of the screenshot taken by Shot(name); fails the test when there is none.
  std::filesystem::path Shot(const std::string& name) const;
  // Exit code, failure and log, for assertion messages.
  std::string Describe() const;
};

// Plays one movie with the player sized to its stage; the final screenshot goes
// to `png` (its folder is created), named shots beside it as <png stem>-<name>.png.
PlayerResult RenderSwf(const std::filesystem::path& swf, const std::filesystem::path& png,
                       const PlayerOptions& options = {});

// Opens an HTML page with Ruffle added, so its <object>/<embed> movies play.
PlayerResult RenderPage(const std::filesystem::path& html, const std::filesystem::path& png,
                        const PlayerOptions& options = {});

// Several pages in one browser (each in its own tab), each with its own
// screenshot: much faster than one RenderPage each. Results in input order.
std::vector<PlayerResult> RenderPages(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& pages,
                                      const PlayerOptions& options = {});

// A page of a batch with a window of its own (0 x 0: PlayerOptions' size).
struct PlayerPage {
  std::filesystem::path html, png;
  int width = 0, height = 0;
};
std::vector<PlayerResult> RenderPageBatch(const std::vector<PlayerPage>& pages, const PlayerOptions& options = {});

// ASSERT_TRUE(PlayedOk(result)): success, or the harness's failure and log.
::testing::AssertionResult PlayedOk(const PlayerResult& result);

}  // namespace marvique::test
