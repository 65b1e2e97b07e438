// Composed movies played in Ruffle: the background drawn by the driver (a
// tiled picture, a gradient) at sample points. The screenshots stay in the
// build tree (test-screens/compose/).

#include <gtest/gtest.h>

#include "compose/RebuildSteps.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

// Composes the fixture's project, closes the pipeline's finishing frames,
// writes the movie and plays it.
PlayerResult ComposeAndPlay(TComposeFixture& f, const std::string& name) {
  TComposedMovie composed = f.Compose();
  FinishMainTimeline(*composed.movie, std::nullopt);
  composed.movie->MakeStream();
  composed.movie->SaveToFile(f.out / (name + ".swf"));
  return RenderSwf(f.out / (name + ".swf"), ScreenFolder() / (name + ".png"));
}

TEST(CompositionPlayer, ATiledPictureRepeatsFromTheStageCornerAtItsOwnSize) {
  TComposeFixture f;
  f.S().SetInteger(G::Options, "SWFWidth", 100);
  f.S().SetInteger(G::Options, "SWFHeight", 60);
  // 20 x 20: red, green / blue, yellow quadrants of 10 x 10.
  auto quadrant = [](int x, int y) -> uint32_t {
    static const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    return colours[(y % 20 >= 10 ? 2 : 0) + (x % 20 >= 10 ? 1 : 0)];
  };
  WriteBmp(f.folder.program / "photos" / "texture" / "quadrants.bmp", 20, 20, quadrant);
  f.S().SetFlag(G::Options, "PageBackGroundImageEnabled", true);
  f.S().SetText(G::Options, "PageBackGroundImageEdit", "texture\\quadrants.bmp");
  PlayerResult played = ComposeAndPlay(f, "tiled-background");
  ASSERT_TRUE(PlayedOk(played));
  PngImage image = ReadPng(played.png);
  ASSERT_EQ(image.width, 100);
  ASSERT_EQ(image.height, 60);
  for (int y : {5, 15, 25, 35, 45, 55})
    for (int x : {5, 15, 45, 55, 85, 95}) ExpectPixelNear(image, x, y, quadrant(x, y), 24);
}

TEST(CompositionPlayer, ALinearGradientRunsFromItsStartToItsEndColour) {
  TComposeFixture f;
  f.S().SetInteger(G::Options, "SWFWidth", 200);
  f.S().SetInteger(G::Options, "SWFHeight", 80);
  f.S().SetFlag(G::Options, "PageBackGroundGradientEnabled", true);
  f.S().SetColour(G::Options, "PageBackGroundGradientStartColor", SiteRGB(255, 0, 0));
  f.S().SetColour(G::Options, "PageBackGroundGradientEndColor", SiteRGB(0, 0, 255));
  f.S().SetIndex(G::Options, "PageBackGroundGradientType", 0);
  f.S().SetInteger(G::Options, "PageBackGroundGradientRotation", 0);
  PlayerResult played = ComposeAndPlay(f, "linear-gradient");
  ASSERT_TRUE(PlayedOk(played));
  PngImage image = ReadPng(played.png);
  ExpectPixelNear(image, 2, 40, 0xFF0000, 24);
  ExpectPixelNear(image, 197, 40, 0x0000FF, 24);
  // Halfway both are mixed, the same at the top and the bottom.
  uint32_t middle = image.Rgb(100, 40);
  EXPECT_GT(int(middle >> 16 & 0xFF), 80) << ColourName(middle);
  EXPECT_GT(int(middle & 0xFF), 80) << ColourName(middle);
  ExpectPixelNear(image, 100, 3, middle, 8);
  ExpectPixelNear(image, 100, 77, middle, 8);
}

}  // namespace
}  // namespace marvique::test
