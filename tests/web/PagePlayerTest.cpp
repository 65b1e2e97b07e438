// Pages opened in headless Chromium with Ruffle: the stand-in movie at its
// place, the page colour around it and an HTML text layer over it, for both
// plain variants and for a published themed page. The screenshots stay in the
// build tree (test-screens/web/).

#include <gtest/gtest.h>

#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/tools/PlayerTinySwf.h"
#include "tests/web/WebTestUtil.h"
#include "web/PageBuilder.h"
#include "web/Publish.h"

namespace marvique {
namespace {

using namespace test;
namespace fs = std::filesystem;
using G = TSettingGroup;

constexpr uint32_t kPage = 0x2060a0, kStage = 0x30c050, kSquare = 0xf0d020, kLayer = 0xe03030;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "web"; }

// A W x H stand-in: a green stage with a yellow 80 x 50 square at (200, 120).
std::string StandInMovie(int width, int height) {
  using namespace tiny;
  return AsString(
      Movie(width, height, 12, 1,
            {SetBackground(kStage), RectangleShape(1, 200, 120, 80, 50, kSquare), Place(1, 1), ShowFrame()}));
}

// A 320 x 200 page in #2060A0 with HTML text 1, a red 120 x 50 box, at (40, 30).
void PageProject(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  s.SetText(G::Options, "SWFWidth", "320");
  s.SetText(G::Options, "SWFHeight", "200");
  s.SetColour(G::Options, "PageBackGroundSolidColor", SiteRGB(0x20, 0x60, 0xa0));
  project.SetTextBlock("StaticMemo1", "<div style=\"background:#e03030;width:120px;height:50px\"></div>");
  s.SetText(G::StaticMemo, "staticmemoposx1", "40");
  s.SetText(G::StaticMemo, "staticmemoposy1", "30");
  s.SetText(G::StaticMemo, "staticmemowidth1", "120");
  s.SetText(G::StaticMemo, "staticmemoheight1", "50");
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The bounding box of the pixels near `rgb`.
Box BoxOf(const PngImage& image, uint32_t rgb) {
  Box box;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (PixelNear(image, x, y, rgb, 6)) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

TEST(PagePlayer, PlainPagesShowTheMovieTheLayerAndThePageColour) {
  TempDir dir("page-player");
  TWorkspace workspace(SourceDir() / "library", dir / "work");
  TSiteProject project;
  PageProject(project);
  WritePages(project, workspace);
  WriteFileBytes(dir / "work/temp.swf", StandInMovie(320, 200));

  PlayerOptions options;
  options.width = 800;
  options.height = 500;

  // The centred page: a 320 px body in the middle of an 800 px window.
  PlayerResult centred =
      RenderPage(dir / "work/flashtemp_center.htm", ScreenFolder() / "plain-centred.png", options);
  ASSERT_TRUE(PlayedOk(centred));
  ASSERT_EQ(centred.movies.size(), 1u);
  EXPECT_EQ(centred.movies[0].width, 320);
  PngImage image = ReadPng(centred.png);
  const int left = (800 - 320) / 2;
  ExpectPixelNear(image, left + 10, 10, kStage);
  ExpectPixelNear(image, left + 300, 190, kStage);
  ExpectPixelNear(image, left + 240, 145, kSquare);
  ExpectPixelNear(image, left + 100, 55, kLayer);  // the HTML text layer over the movie
  ExpectPixelNear(image, left + 45, 35, kLayer);
  ExpectPixelNear(image, left + 170, 90, kStage);  // beside the layer
  ExpectPixelNear(image, left - 20, 100, kPage);   // the page colour around the movie
  ExpectPixelNear(image, left + 340, 100, kPage);
  ExpectPixelNear(image, left + 160, 230, kPage);  // the empty link bar below it
  ExpectPixelNear(image, 20, 480, kPage);

  // The designer's page: the movie at the top left corner.
  PlayerResult plain = RenderPage(dir / "work/flashtemp.htm", ScreenFolder() / "plain-designer.png", options);
  ASSERT_TRUE(PlayedOk(plain));
  image = ReadPng(plain.png);
  ExpectPixelNear(image, 5, 5, kStage);
  ExpectPixelNear(image, 240, 145, kSquare);
  ExpectPixelNear(image, 100, 55, kLayer);
  ExpectPixelNear(image, 330, 100, kPage);
  ExpectPixelNear(image, 600, 400, kPage);
}

TEST(PagePlayer, PublishedThemedPageShowsTheMovieInItsFlashLayer) {
  TempDir dir("theme-player");
  TWorkspace workspace(SourceDir() / "library", dir / "work");
  TSiteProject project;
  PageProject(project);
  auto entries = ThemeListEntries();
  int slate = int(std::find(entries.begin(), entries.end(), "Theme [slate]") - entries.begin());
  project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", slate);
  WritePages(project, workspace);
  WriteFileBytes(dir / "work/temp.swf", StandInMovie(320, 800));  // a themed movie is H + 600 high

  TPublishTarget target;
  target.moviePath = dir / "site/home.swf";
  target.mode = TPublishMode::MovieAndPage;
  Publish(project, workspace, target);
  ASSERT_TRUE(fs::exists(dir / "site/css/style.css"));

  PlayerOptions options;
  options.width = 1000;
  options.height = 1000;
  PlayerResult result = RenderPage(target.PagePath(), ScreenFolder() / "themed-slate.png", options);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_NE(result.movies[0].url.find("home.swf"), std::string::npos);
  PngImage image = ReadPng(result.png);
  // The stage, less the square and the layer it holds, spans 320 x 800 from the
  // Flash layer's corner; the text layer sits at (40, 30) from that corner.
  Box stage = BoxOf(image, kStage);
  ASSERT_GE(stage.right, 0) << "the movie is not on the page";
  EXPECT_EQ(stage.right - stage.left + 1, 320);
  EXPECT_GT(stage.top, 40);  // below the theme's header
  EXPECT_EQ(stage.bottom - stage.top + 1, std::min(800, image.height - stage.top));
  ExpectPixelNear(image, stage.left + 240, stage.top + 145, kSquare);
  ExpectPixelNear(image, stage.left + 100, stage.top + 55, kLayer);
  ExpectPixelNear(image, stage.left + 41, stage.top + 31, kLayer);
  ExpectPixelNear(image, stage.left + 38, stage.top + 28, kStage);
}

}  // namespace
}  // namespace marvique
