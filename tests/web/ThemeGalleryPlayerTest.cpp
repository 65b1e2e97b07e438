// Every theme of the options editor's list, with the sample project in it:
// rebuilt, published and played in one browser run. The movie must sit at the
// theme's "LayerFlash" element, and each page must look different from every
// other (a coarse distance over the page outside the movie). The screenshots
// stay in the build tree (test-screens/web/themes/<theme>.png).

#include <gtest/gtest.h>

#include <cmath>

#include "compose/RebuildPipeline.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "web/PageBuilder.h"
#include "web/Publish.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

constexpr uint32_t kStage = 0x1e3c6e;  // the sample's stage colour
constexpr int kCell = 25, kColumns = 1000 / kCell, kRows = 1800 / kCell;

// A page as a grid of average colours over its top 1000 x 1800 pixels (white
// beyond the page); cells that touch the movie are left out (negative).
struct TPageGrid {
  std::vector<std::array<double, 3>> cells;
  std::vector<bool> movie;
};

TPageGrid Grid(const PngImage& image, const PlayerBox& flash) {
  TPageGrid grid;
  grid.cells.resize(kColumns * kRows);
  grid.movie.resize(kColumns * kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int left = column * kCell, top = row * kCell;
      grid.movie[row * kColumns + column] = left + kCell > flash.left && left < flash.left + flash.width &&
                                            top + kCell > flash.top && top < flash.top + flash.height;
      std::array<double, 3> sum{};
      for (int y = top; y < top + kCell; y += 5)
        for (int x = left; x < left + kCell; x += 5) {
          uint32_t rgb = x < image.width && y < image.height ? image.Rgb(x, y) : 0xffffff;
          sum[0] += rgb >> 16, sum[1] += (rgb >> 8) & 0xff, sum[2] += rgb & 0xff;
        }
      for (double& part : sum) part /= (kCell / 5) * (kCell / 5);
      grid.cells[row * kColumns + column] = sum;
    }
  }
  return grid;
}

// Mean difference per colour channel (0 to 255) over the cells outside both movies.
double Distance(const TPageGrid& a, const TPageGrid& b) {
  double total = 0;
  int count = 0;
  for (size_t i = 0; i < a.cells.size(); ++i) {
    if (a.movie[i] || b.movie[i]) continue;
    for (int c = 0; c < 3; ++c) total += std::abs(a.cells[i][c] - b.cells[i][c]);
    count += 3;
  }
  return count ? total / count : 0;
}

TEST(ThemeGallery, EveryThemeShowsTheMovieAtItsFlashLayerAndLooksItsOwn) {
  TempDir dir("theme-gallery");
  TWorkspace workspace(ProgramDir(), dir / "work");
  TSiteProject project;
  std::vector<std::string> messages;
  TMessageOnlyView view([&](const std::string& m) { messages.push_back(m); });
  TRebuildPipeline pipeline(project, workspace, view);
  ASSERT_TRUE(pipeline.OpenProject(ProgramDir() / "default_template" / "sample1.fls"));

  // Each theme's site: rebuilt and published into its own folder, without the
  // player (the harness brings one, fetched once for all pages).
  const auto entries = ThemeListEntries();
  ASSERT_EQ(entries.size(), 62u);
  std::vector<std::string> themes;
  std::vector<std::pair<fs::path, fs::path>> pages;
  const fs::path screens = BinaryDir() / "test-screens" / "web" / "themes";
  for (size_t i = 2; i < entries.size(); ++i) {
    const std::string theme = ThemeName(entries[i]);
    ASSERT_TRUE(workspace.ThemeTemplate(theme, true)) << theme << " has no template";
    ASSERT_TRUE(fs::is_regular_file(workspace.ThemePicture(theme))) << theme << " has no gallery picture";
    project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", int(i));
    ASSERT_EQ(pipeline.Rebuild(TRebuildCaller::RebuildCommand), TRebuildOutcome::Built) << theme;
    TPublishTarget target;
    target.moviePath = dir / "themes" / theme / "home.swf";
    target.mode = TPublishMode::MovieAndPage;
    target.includePlayer = false;
    Publish(project, workspace, target, [&](const std::string& m) { messages.push_back(theme + ": " + m); });
    themes.push_back(theme);
    pages.push_back({target.PagePath(), screens / (theme + ".png")});
  }
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);

  // Every theme's page is valid HTML5.
  std::string validate = "node " + ShellQuote((BinaryDir() / "player/node_modules/html-validate/bin/html-validate.mjs").string()) +
                         " --config " + ShellQuote((SourceDir() / "tests/data/web/html-validate.json").string());
  for (const auto& page : pages) validate += " " + ShellQuote(page.first.string());
  CommandResult valid = RunCommand(validate);
  EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;

  PlayerOptions options;
  options.width = 1000;
  options.height = 1800;  // the whole page at once: no resizing for the screenshot
  options.renderer = "canvas";
  options.webRoot = dir / "themes";
  options.boxes = {"LayerFlash"};
  options.waitMs = 300;
  options.timeoutMs = 60000;
  std::vector<PlayerResult> results = RenderPages(pages, options);
  ASSERT_EQ(results.size(), themes.size());

  std::vector<TPageGrid> grids(themes.size());
  for (size_t t = 0; t < themes.size(); ++t) {
    const PlayerResult& result = results[t];
    SCOPED_TRACE(themes[t]);
    ASSERT_TRUE(PlayedOk(result));
    ASSERT_EQ(result.movies.size(), 1u);
    ASSERT_EQ(result.boxes.count("LayerFlash"), 1u);
    const PlayerMovie& movie = result.movies[0];
    const PlayerBox& flash = result.boxes.at("LayerFlash");
    EXPECT_NEAR(movie.left, flash.left, 1);
    EXPECT_NEAR(movie.top, flash.top, 1);
    EXPECT_EQ(movie.boxWidth, flash.width);
    EXPECT_EQ(movie.boxHeight, flash.height);
    EXPECT_EQ(movie.boxHeight, movie.height);  // a themed movie is 600 pixels higher than its stage
    EXPECT_GT(flash.top, 30) << "no masthead above the Flash layer";
    PngImage image = ReadPng(result.png);
    ExpectPixelNear(image, flash.left + 6, flash.top + 6, kStage, 10);
    ExpectPixelNear(image, flash.left + flash.width - 6, flash.top + 200, kStage, 10);
    grids[t] = Grid(image, flash);
  }

  double closest = 1e9;
  std::string pair;
  for (size_t a = 0; a < themes.size(); ++a)
    for (size_t b = a + 1; b < themes.size(); ++b) {
      double d = Distance(grids[a], grids[b]);
      EXPECT_GT(d, 4.0) << themes[a] << " and " << themes[b] << " look alike";
      if (d < closest) closest = d, pair = themes[a] + " / " + themes[b];
    }
  std::printf("closest pages: %s, %.1f\n", pair.c_str(), closest);
}

}  // namespace
}  // namespace marvique::test
