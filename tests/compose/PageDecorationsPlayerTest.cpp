// The page decorations played in Ruffle with the program folder's library:
// a photo cut to a circle with a border shows the photo inside, the border on
// the edge and the page outside; the library's window shape sliced to
// 400 x 300 and to 120 x 500 shows the template's own corner pixels at each
// corner; the library snow clip's flakes move between two screenshots; the
// water effect draws a moving reflection under its picture. The screenshots
// stay in the build tree (test-screens/compose/).

#include <gtest/gtest.h>

#include "compose/RebuildSteps.h"
#include "tests/compose/PageDecorationsTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

constexpr uint32_t kPage = 0x204060;  // the page's solid background
constexpr int kWindowStyle = 2;       // the library's first window with a title bar

struct TWindowAt {
  int x, y, width, height;
};

// Pixels that differ by more than `tolerance` in some channel, in a box.
int ChangedPixels(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1, int tolerance) {
  int changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (ColourDistance(a.Rgb(x, y), b.Rgb(x, y)) > tolerance) ++changed;
  return changed;
}

TEST(PageDecorationsPlayer, MaskedPhotoSlicedWindowsSnowAndWater) {
  TempDir dir("decorations");
  TWorkspace workspace(ProgramDir(), dir / "work");
  TSiteProject project;
  TSettingStore& s = project.Settings();
  s.SetInteger(G::Options, "SWFWidth", 860);
  s.SetInteger(G::Options, "SWFHeight", 660);
  s.SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  s.SetColour(G::Options, "PageBackGroundSolidColor", 0x604020);  // red in the lowest byte

  // Image 1: a 200 x 200 photo, orange on the left and green on the right,
  // cut to a circle with a yellow border.
  WriteBmp(dir / "photo.bmp", 200, 200, [](int x, int) { return x < 100 ? 0xE08030u : 0x30A050u; });
  s.SetText(G::StaticImage, "StaticImageText", (dir / "photo.bmp").string());
  s.SetInteger(G::StaticImage, "staticimagex", 20);
  s.SetInteger(G::StaticImage, "staticimagey", 20);
  s.SetIndex(G::StaticImage, "staticimageshape", 1);
  s.SetFlag(G::StaticImage, "staticimageborder", true);
  s.SetColour(G::StaticImage, "staticimagebordercolor", 0x00FFFF);  // yellow
  // Image 2: a red picture with the water effect under it.
  WriteBmp(dir / "red.bmp", 120, 60, [](int x, int) { return x < 60 ? 0xE02020u : 0xF0F0F0u; });
  s.SetText(G::StaticImage, "StaticImageText2", (dir / "red.bmp").string());
  s.SetInteger(G::StaticImage, "staticimagex2", 500);
  s.SetInteger(G::StaticImage, "staticimagey2", 360);
  s.SetFlag(G::StaticImage, "staticimageWaterEffect2", true);

  // The same window shape at two sizes.
  const TWindowAt windows[] = {{250, 20, 400, 300}, {700, 20, 120, 500}};
  for (int k = 1; k <= 2; ++k) {
    const TWindowAt& w = windows[k - 1];
    SetWindow(s, k, kWindowStyle, w.x, w.y, w.width, w.height);
  }
  // The snow clip (row 1, 400 x 300) at (20, 340).
  s.SetIndex(G::MovieClip, "PageEffectID1", 1);
  s.SetInteger(G::MovieClip, "PageBackGroundPosX1", 20);
  s.SetInteger(G::MovieClip, "PageBackGroundPosY1", 340);

  TCompositionView view;
  TCompositionContext context{project, workspace, view};
  TComposedMovie composed = ComposeWithBuilders(context, ProgramElementBuilders());
  EXPECT_TRUE(view.messages.empty());
  FinishMainTimeline(*composed.movie, std::nullopt);
  composed.movie->MakeStream();
  composed.movie->SaveToFile(dir / "decorations.swf");

  PlayerOptions options;
  options.steps = {At(600), Shot("early"), At(1600), Shot("late")};
  PlayerResult page = RenderSwf(dir / "decorations.swf", ScreenFolder() / "decorations.png", options);
  ASSERT_TRUE(PlayedOk(page));
  PlayerResult shape = RenderSwf(ProgramDir() / "templates" / ("shapetemplate" + std::to_string(kWindowStyle) + ".swf"),
                                 ScreenFolder() / "decorations-template.png");
  ASSERT_TRUE(PlayedOk(shape));
  PngImage early = ReadPng(page.Shot("early")), late = ReadPng(page.Shot("late"));
  PngImage tpl = ReadPng(shape.png);

  // The circle: the photo inside (both halves), the border on its left
  // edge, the page in the box's corners outside it.
  ExpectPixelNear(late, 70, 120, 0xE08030, 12);
  ExpectPixelNear(late, 170, 120, 0x30A050, 12);
  ExpectPixelNear(late, 20, 120, 0xFFFF00, 70);
  ExpectPixelNear(late, 120, 20, 0xFFFF00, 70);
  ExpectPixelNear(late, 28, 28, kPage, 6);
  ExpectPixelNear(late, 212, 212, kPage, 6);

  // Each corner of each window shows the template's pixels of that corner.
  const int tw = tpl.width, th = tpl.height;
  const std::pair<int, int> points[] = {{16, 16}, {6, 40}, {tw - 14, 17}, {tw - 29, 17}, {tw - 6, 40},
                                        {8, th - 8},  {30, th - 6}, {tw - 8, th - 8}, {tw - 30, th - 10}};
  for (const TWindowAt& w : windows)
    for (auto [tx, ty] : points) {
      int x = w.x + (tx < tw / 2 ? tx : w.width - tw + tx);
      int y = w.y + (ty < th / 2 ? ty : w.height - th + ty);
      SCOPED_TRACE("window " + std::to_string(w.width) + "x" + std::to_string(w.height) + " template point (" +
                   std::to_string(tx) + ", " + std::to_string(ty) + ")");
      EXPECT_LE(ColourDistance(late.Rgb(x, y), tpl.Rgb(tx, ty)), 16)
          << ColourName(late.Rgb(x, y)) << " vs " << ColourName(tpl.Rgb(tx, ty));
    }

  // Snow: flakes in both shots, and they moved.
  auto whiteIn = [](const PngImage& image) {
    int white = 0;
    for (int y = 345; y < 635; ++y)
      for (int x = 25; x < 415; ++x) white += ColourDistance(image.Rgb(x, y), 0xFFFFFF) < 60;
    return white;
  };
  EXPECT_GT(whiteIn(early), 40);
  EXPECT_GT(whiteIn(late), 40);
  EXPECT_GT(ChangedPixels(early, late, 25, 345, 415, 635, 60), 40);

  // Water: a reflection of the red half under the picture, rippling.
  EXPECT_GT(ColourDistance(late.Rgb(530, 428), kPage), 40) << ColourName(late.Rgb(530, 428));
  EXPECT_EQ(ColourDistance(late.Rgb(530, 470), kPage), 0) << "the reflection is half the picture high";
  EXPECT_GT(ChangedPixels(early, late, 500, 420, 620, 450, 20), 10);
}

}  // namespace
}  // namespace marvique::test
