// The page-wide components played alone in Ruffle, as the editors' previews
// play them: each shows itself at its size (pixel checks at the points its
// design fixes), loading screens show themselves complete, sound controls
// switch between their playing and stopped looks when clicked, the hint
// follows the mouse and the carousels turn with it. The numbered choices
// look different from each other. Screenshots stay in
// build/test-screenshots/library/.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryTestPaths.h"
#include "tools/libgen/ComponentStyles.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace libgen;

uint32_t Between(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    double v = ((a >> shift) & 0xFF) + (double((b >> shift) & 0xFF) - double((a >> shift) & 0xFF)) * t;
    out |= uint32_t(std::lround(v)) << shift;
  }
  return out;
}

// The mean difference of two pictures of one size, per channel.
double MeanDifference(const PngImage& a, const PngImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      uint32_t p = a.Rgb(x, y), q = b.Rgb(x, y);
      for (int shift : {16, 8, 0}) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
    }
  return sum / (3.0 * a.width * a.height);
}

void ExpectAllDifferent(const std::vector<PngImage>& images, const std::string& what) {
  for (size_t i = 0; i < images.size(); ++i)
    for (size_t j = i + 1; j < images.size(); ++j)
      EXPECT_GT(MeanDifference(images[i], images[j]), 8)
          << what << " " << i + 1 << " and " << j + 1 << " look alike";
}

// Where the last piece of a complete loading screen shows its colour.
std::pair<int, int> CompletePoint(TLoaderKind kind) {
  switch (kind) {
    case TLoaderKind::Bar:
      return {134, 40};
    case TLoaderKind::Blocks:
      return {133, 40};
    case TLoaderKind::Ring:
      return {21, 14};
    case TLoaderKind::Line:
      return {131, 52};
    case TLoaderKind::Dots:
      return {133, 41};
  }
  return {0, 0};
}

TEST(LibraryComponentsPlayer, EachLoadingScreenShowsItselfCompleteInItsOwnColours) {
  std::vector<PngImage> images;
  for (int n = 1; n <= int(kLoaderStyles.size()); ++n) {
    SCOPED_TRACE(n);
    const TLoaderStyle& style = kLoaderStyles[size_t(n - 1)];
    PlayerOptions options;
    options.waitMs = 300;
    PlayerResult result = RenderSwf(Component("now_loading" + std::to_string(n) + ".swf"),
                                    Screens() / ("now_loading" + std::to_string(n) + ".png"), options);
    ASSERT_TRUE(PlayedOk(result));
    ASSERT_GE(result.traces.size(), 2u);
    EXPECT_EQ(result.traces[result.traces.size() - 2], "now_loading 100%");
    EXPECT_EQ(result.traces.back(), "now_loading complete");
    PngImage image = ReadPng(result.png);
    ASSERT_EQ(image.width, kLoaderWidth);
    ASSERT_EQ(image.height, kLoaderHeight);
    // The panel's gradient halfway down, the last piece of progress lit.
    EXPECT_TRUE(PixelNear(image, 4, 30, Between(style.PanelTop, style.PanelBottom, 0.5), 30));
    auto [x, y] = CompletePoint(style.Kind);
    EXPECT_TRUE(PixelNear(image, x, y, style.FillEnd, 45));
    images.push_back(std::move(image));
  }
  ExpectAllDifferent(images, "loading screens");
}

TEST(LibraryComponentsPlayer, EachSoundControlSwitchesBetweenPlayingAndStoppedWhenClicked) {
  std::vector<PngImage> images;
  for (int n = 1; n <= int(kSoundControlStyles.size()); ++n) {
    SCOPED_TRACE(n);
    const TSoundControlStyle& s = kSoundControlStyles[size_t(n - 1)];
    PlayerOptions options;
    options.waitMs = 200;
    options.steps = {Wait(100), Shot("playing"), Click(s.StopX, s.StopY),
                     Wait(150), Shot("stopped"), Click(s.PlayX, s.PlayY),
                     Wait(150)};
    PlayerResult result = RenderSwf(Component("sound_control" + std::to_string(n) + ".swf"),
                                    Screens() / ("sound_control" + std::to_string(n) + ".png"), options);
    ASSERT_TRUE(PlayedOk(result));
    // Played alone there is no "bgsound" to attach: the control says so.
    EXPECT_EQ(result.traces, (std::vector<std::string>{"sound_control stop", "sound_control play nothing"}));
    PngImage playing = ReadPng(result.Shot("playing")), stopped = ReadPng(result.Shot("stopped"));
    PngImage again = ReadPng(result.png);
    EXPECT_TRUE(PixelNear(playing, s.OnX, s.OnY, s.Accent, 40));
    EXPECT_FALSE(PixelNear(playing, s.OffX, s.OffY, s.Muted, 40));
    EXPECT_TRUE(PixelNear(stopped, s.OffX, s.OffY, s.Muted, 40));
    EXPECT_FALSE(PixelNear(stopped, s.OnX, s.OnY, s.Accent, 40));
    EXPECT_TRUE(PixelNear(again, s.OnX, s.OnY, s.Accent, 40));
    images.push_back(std::move(playing));
  }
  ExpectAllDifferent(images, "sound controls");
}

TEST(LibraryComponentsPlayer, TheLoopStarterShowsANoteWhenPlayedAlone) {
  PlayerResult result = RenderSwf(Component("start_sound_loop.swf"), Screens() / "start_sound_loop.png");
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_EQ(result.traces, (std::vector<std::string>{"start_sound_loop nothing"}));
  PngImage image = ReadPng(result.png);
  EXPECT_TRUE(PixelNear(image, 90, 21, 0x3F51B5, 12));
  EXPECT_TRUE(PixelNear(image, 1, 1, 0xFFFFFF, 12));
}

TEST(LibraryComponentsPlayer, TheHintFollowsTheMouseAndStaysOnTheStage) {
  PlayerOptions options;
  options.steps = {MoveTo(30, 5), Wait(200), Shot("near"), MoveTo(150, 30), Wait(200)};
  options.waitMs = 100;
  PlayerResult result = RenderSwf(Component("thin_text.swf"), Screens() / "thin_text.png", options);
  ASSERT_TRUE(PlayedOk(result));
  const uint32_t box = 0xFFF8D6;
  // Below right of the pointer ...
  PngImage near = ReadPng(result.Shot("near"));
  EXPECT_TRUE(PixelNear(near, 45, 35, box, 16));
  EXPECT_TRUE(PixelNear(near, 30, 5, 0xFFFFFF, 16));
  // ... and left of it near the right edge, pulled up inside the stage.
  PngImage edge = ReadPng(result.png);
  EXPECT_TRUE(PixelNear(edge, 72, 35, box, 16));
  EXPECT_TRUE(PixelNear(edge, 45, 35, 0xFFFFFF, 16));
  // The text is inside its box: dark ink between the box's edges.
  int ink = 0;
  for (int y = 24; y < 50; ++y)
    for (int x = 69; x < 150; ++x) ink += ColourDistance(edge.Rgb(x, y), 0x3E2723) < 90;
  EXPECT_GT(ink, 30);
}

TEST(LibraryComponentsPlayer, TheCarouselsTurnWithTheMouseAndStandStillWhenItIsAtTheirCentre) {
  struct Case {
    const char* file;
    int width, height;
    bool vertical;
  };
  for (const Case c : {Case{"3dmenu-matrix", 400, 160, false}, Case{"3dmenu-matrix-v", 160, 400, true}}) {
    SCOPED_TRACE(c.file);
    const int cx = c.width / 2, cy = c.height / 2;
    PlayerOptions options;
    options.steps = {MoveTo(cx, cy), Wait(300),
                     Shot("still1"), Wait(300),
                     Shot("still2"), c.vertical ? MoveTo(cx, c.height - 5) : MoveTo(c.width - 5, cy),
                     Wait(500)};
    options.waitMs = 50;
    PlayerResult result = RenderSwf(Component(std::string(c.file) + ".swf"),
                                    Screens() / (std::string(c.file) + ".png"), options);
    ASSERT_TRUE(PlayedOk(result));
    PngImage still1 = ReadPng(result.Shot("still1")), still2 = ReadPng(result.Shot("still2"));
    PngImage turned = ReadPng(result.png);
    EXPECT_LT(MeanDifference(still1, still2), 0.5);
    EXPECT_GT(MeanDifference(still2, turned), 2);
    // Eight discs spread along the carousel's axis: coloured pixels reach
    // both ends, and the spread along the axis is the larger.
    int left = c.width, right = 0, top = c.height, bottom = 0, coloured = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        uint32_t p = still1.Rgb(x, y);
        if (ColourDistance(p, 0xFFFFFF) < 60) continue;
        ++coloured;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
      }
    EXPECT_GT(coloured, 2000);
    if (c.vertical) {
      EXPECT_GT(bottom - top, 280);
      EXPECT_LT(right - left, bottom - top);
    } else {
      EXPECT_GT(right - left, 280);
      EXPECT_LT(bottom - top, right - left);
    }
  }
}

}  // namespace
}  // namespace marvique::test
