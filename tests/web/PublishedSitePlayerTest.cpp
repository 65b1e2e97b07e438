// Published sites as visitors meet them: the sample project published by
// marvique-cli, served from its folder alone by a loopback web server and
// opened in headless Chromium as it is (no Ruffle of the harness, nothing
// injected): its own player plays the movie; with scripts off the fallback
// texts and links show instead; on a narrow window the movie shrinks to fit.
// Every gallery project's published page passes the HTML5 validator.
// The screenshots stay in the build tree (test-screens/web/site-*.png).

#include <gtest/gtest.h>

#include "project/SiteProject.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

fs::path Screens() { return BinaryDir() / "test-screens" / "web"; }

CommandResult BuildSite(const fs::path& work, const std::string& project, const fs::path& out,
                        const std::string& more = "") {
  return RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(work.string()) + " " + ShellQuote(CliPath().string()) +
                    " build " + ShellQuote(project) + " --out " + ShellQuote(out.string()) + " --html" + more);
}

// The origin of the loopback server, from the first request ("http://127.0.0.1:PORT").
std::string Origin(const PlayerResult& result) {
  if (result.requests.empty()) return "";
  const std::string& first = result.requests.front();
  return first.substr(0, first.find('/', first.find("//") + 2));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample project (a 760 x 420 stage with a menu, three buttons, an
// animated title, a static text and an HTML text layer, on a page in #1E3C6E)
// with its stage filled by a gradient from red on the left to green on the
// right, so the movie's own pixels tell from the page's.
constexpr uint32_t kPage = 0x1e3c6e, kLeft = 0xd02020, kRight = 0x20b040;

void WriteSiteProject(const fs::path& file) {
  using G = TSettingGroup;
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / "sample1.fls");
  TSettingStore& s = project.Settings();
  s.SetFlag(G::Options, "PageBackGroundSolidEnabled", false);
  s.SetFlag(G::Options, "PageBackGroundGradientEnabled", true);
  s.SetColour(G::Options, "PageBackGroundGradientStartColor", SiteRGB(0xd0, 0x20, 0x20));
  s.SetColour(G::Options, "PageBackGroundGradientEndColor", SiteRGB(0x20, 0xb0, 0x40));
  s.SetIndex(G::Options, "PageBackGroundGradientType", 0);
  s.SetText(G::Options, "PageBackGroundGradientRotation", "0");
  project.SaveToFile(file);
}

class PublishedSite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir("published-site");
    WriteSiteProject(*dir_ / "sample.fls");
    CommandResult run = BuildSite(*dir_ / "work", (*dir_ / "sample.fls").string(), *dir_ / "site");
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  static void TearDownTestSuite() { delete dir_; }
  static fs::path Site() { return *dir_ / "site"; }
  static PlayerOptions AsIs(int width, int height) {
    PlayerOptions options;
    options.width = width;
    options.height = height;
    options.asIs = true;
    options.webRoot = Site();
    options.waitMs = 1500;
    return options;
  }
  static TempDir* dir_;
};
TempDir* PublishedSite::dir_ = nullptr;

TEST_F(PublishedSite, PlaysWithItsOwnPlayerAndAsksForNothingOutsideItsFolder) {
  PlayerResult result = RenderPage(Site() / "sample.html", Screens() / "site-plays.png", AsIs(1000, 600));
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_TRUE(Contains(result.movies[0].url, "sample.swf")) << result.movies[0].url;
  EXPECT_EQ(result.movies[0].width, 760);

  // Every request went to the site's own server and named a file of the folder.
  const std::string origin = Origin(result);
  ASSERT_TRUE(origin.starts_with("http://127.0.0.1:")) << origin;
  bool loader = false, wasm = false;
  for (const std::string& url : result.requests) {
    EXPECT_TRUE(url.starts_with(origin + "/")) << url;
    EXPECT_FALSE(Contains(url, "/-ruffle/")) << url;  // nothing from the harness
    std::string path = url.substr(origin.size() + 1);
    path = path.substr(0, path.find_first_of("?#"));
    EXPECT_TRUE(fs::is_regular_file(Site() / path)) << url;  // the icon too: no /favicon.ico
    loader = loader || path == "ruffle/ruffle.js";
    wasm = wasm || (path.starts_with("ruffle/") && path.ends_with(".wasm"));
  }
  EXPECT_TRUE(loader && wasm) << "the page did not load the published player";
  EXPECT_FALSE(Contains(result.log, "[blocked]")) << result.log;
  EXPECT_FALSE(Contains(result.log, "[http] 404")) << result.log;
  for (const PlayerFailedRequest& failed : result.failedRequests) ADD_FAILURE() << failed.why << " " << failed.url;
  EXPECT_TRUE(std::count(result.requests.begin(), result.requests.end(), origin + "/sample-icon.png"));

  // The movie in the middle of the centred page: its gradient from edge to
  // edge and a button over it, the page colour beside it.
  PngImage image = ReadPng(result.png);
  const int left = (1000 - 760) / 2;
  EXPECT_EQ(result.movies[0].left, left);
  ExpectPixelNear(image, left + 3, 5, kLeft, 24);
  ExpectPixelNear(image, left + 3, 410, kLeft, 24);
  ExpectPixelNear(image, left + 756, 410, kRight, 24);
  EXPECT_FALSE(PixelNear(image, left + 380, 300, kLeft, 40) || PixelNear(image, left + 380, 300, kRight, 40));
  // The button bar's first button, a blue round face at (20, 90) of the stage,
  // over the red end of the gradient.
  const uint32_t button = image.Rgb(left + 95, 215);
  EXPECT_GT(int(button & 0xff), int(button >> 16) + 60) << ColourName(button);
  ExpectPixelNear(image, left - 20, 200, kPage, 4);
  ExpectPixelNear(image, left + 780, 200, kPage, 4);
}

TEST_F(PublishedSite, WithoutScriptsTheFallbackTextsAndLinksShow) {
  PlayerOptions options = AsIs(1000, 700);
  options.noScripts = true;
  options.text = true;
  options.waitMs = 300;
  PlayerResult result = RenderPage(Site() / "sample.html", Screens() / "site-no-scripts.png", options);
  ASSERT_TRUE(PlayedOk(result));
  for (const char* text : {"Marvique Sample Page", "Welcome to the sample page", "News", "Home", "About us",
                           "Contact"})
    EXPECT_TRUE(Contains(result.text, text)) << text << " is not on the page:\n" << result.text;
  // The menu's and the buttons' links, with their targets.
  std::vector<std::string> shown;
  for (const PlayerLink& link : result.links) shown.push_back(link.text + " -> " + link.url + " " + link.target);
  auto has = [&](const std::string& text, const std::string& url) {
    for (const PlayerLink& link : result.links)
      if (link.text == text && link.url == url) return true;
    return false;
  };
  EXPECT_TRUE(has("Home", "http://www.example.com/")) << ::testing::PrintToString(shown);
  EXPECT_GE(result.links.size(), 4u) << ::testing::PrintToString(shown);
  EXPECT_TRUE(result.requests.size() >= 1u);
  for (const std::string& url : result.requests) EXPECT_FALSE(Contains(url, "ruffle")) << url;
  // The fallback where the movie would be, in the stage's colour.
  PngImage image = ReadPng(result.png);
  ExpectPixelNear(image, 120 + 700, 400, kLeft, 4);
  ExpectPixelNear(image, 100, 400, kPage, 4);
}

TEST_F(PublishedSite, ANarrowWindowShrinksTheMovieToFit) {
  PlayerResult result = RenderPage(Site() / "sample.html", Screens() / "site-narrow.png", AsIs(400, 700));
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  // 760 pixels shrunk to 400: the stage from the window's left edge to its
  // right one, and 221 pixels high.
  const PlayerMovie& movie = result.movies[0];
  EXPECT_EQ(movie.left, 0);
  EXPECT_GE(movie.boxWidth, 396);
  EXPECT_LE(movie.left + movie.boxWidth, 400);
  EXPECT_NEAR(movie.boxHeight, 221, 3);
  PngImage image = ReadPng(result.png);
  ExpectPixelNear(image, 2, 3, kLeft, 24);
  ExpectPixelNear(image, 396, 3, kRight, 24);
  ExpectPixelNear(image, 396, 215, kRight, 24);
  ExpectPixelNear(image, 200, 240, kPage, 4);
}

// The site as one archive (--zip), unpacked into an empty folder and served
// from it: its root address opens the page, which plays with its own player
// and asks for nothing that is not in the archive.
TEST(PublishedSiteArchive, UnpackedAndServedItOpensAtItsRootAndPlays) {
  TempDir dir("published-zip");
  WriteSiteProject(dir / "sample.fls");
  CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " " +
                                 ShellQuote(CliPath().string()) + " build " + ShellQuote((dir / "sample.fls").string()) +
                                 " --html --zip " + ShellQuote((dir / "sample.zip").string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  fs::create_directories(dir / "host");
  CommandResult unpack = RunCommand("cd " + ShellQuote((dir / "host").string()) + " && unzip -q ../sample.zip");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.err;

  PlayerOptions options;
  options.width = 1000;
  options.height = 600;
  options.asIs = true;
  options.webRoot = dir / "host";
  options.waitMs = 1500;
  PlayerResult result = RenderPage(dir / "host", Screens() / "site-zip.png", options);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_FALSE(result.requests.empty());
  EXPECT_EQ(result.requests.front(), Origin(result) + "/");
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_TRUE(Contains(result.movies[0].url, "sample.swf")) << result.movies[0].url;
  for (const PlayerFailedRequest& failed : result.failedRequests) ADD_FAILURE() << failed.why << " " << failed.url;
  const int left = (1000 - 760) / 2;
  ExpectPixelNear(ReadPng(result.png), left + 3, 410, kLeft, 24);
}

TEST(PublishedPages, EveryGalleryProjectPassesTheHtml5Validator) {
  TempDir dir("validate-gallery");
  std::vector<std::string> pages;
  for (const auto& entry : fs::recursive_directory_iterator(ProgramDir() / "default_template")) {
    if (entry.path().extension() != ".fls") continue;
    CommandResult run = BuildSite(dir / "work", entry.path().string(), dir / "site");
    ASSERT_EQ(run.exitCode, 0) << entry.path() << "\n" << run.err;
    pages.push_back(ShellQuote((dir / "site" / (entry.path().stem().string() + ".html")).string()));
  }
  ASSERT_GE(pages.size(), 5u);
  // html-validate (installed with the player's npm packages) with the
  // standard's rules and those of a whole document (tests/data/web/
  // html-validate.json); subresource integrity is asked for scripts of other
  // origins only: the player is the site's own.
  std::string command = "node " + ShellQuote((BinaryDir() / "player/node_modules/html-validate/bin/html-validate.mjs").string()) +
                        " --config " + ShellQuote((SourceDir() / "tests/data/web/html-validate.json").string());
  for (const std::string& page : pages) command += " " + page;
  CommandResult run = RunCommand(command);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_FALSE(Contains(run.out + run.err, "error")) << run.out << run.err;
}

}  // namespace
}  // namespace marvique::test
