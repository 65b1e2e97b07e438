// The banner rotator and the dock image menu composed into pages and played
// in Ruffle with the library's components: the rotator shows its first
// picture, another after its delay and the one whose thumbnail is clicked;
// the dock swells the thumbnail under the mouse and shows its picture when
// it is clicked. The screenshots stay in build/test-screens/compose/.

#include <gtest/gtest.h>

#include "compose/ElementBuilders.h"
#include "compose/RebuildSteps.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

const uint32_t kColours[] = {0xE02020, 0x20A040, 0x2040E0};

// A page of 600 x 460 with three products whose pictures are plain colours.
fs::path ComposeRotator(TComposeFixture& f, const char* view, const std::string& name) {
  f.builders = ProgramElementBuilders();
  for (const char* file : {"banner_rotator_1.swf", "bannerrotator2.swf"})
    fs::copy_file(ProgramDir() / "albumboader" / file, f.folder.program / "albumboader" / file,
                  fs::copy_options::overwrite_existing);
  std::string rows;
  for (int i = 0; i < 3; ++i) {
    const std::string pic = "p" + std::to_string(i) + ".bmp";
    const uint32_t colour = kColours[i];
    WriteBmp(f.folder.program / "photos" / pic, 80, 60, [colour](int, int) { return colour; });
    rows += "<cat>Trips</cat><pname>Trip " + std::to_string(i) + "</pname><pic>" + pic +
            "</pic><desc>Seven days</desc><price>99</price><pricetext>$99</pricetext><tagColor>255</tagColor><tag>"
            "</tag>\r\n";
  }
  f.project.SetTextBlock("Shopping_Memo", rows);
  TSettingStore& s = f.S();
  s.SetInteger(G::Options, "SWFWidth", 600);
  s.SetInteger(G::Options, "SWFHeight", 460);
  s.SetFlag(G::Shop, view, true);
  TComposedMovie composed = f.Compose();
  FinishMainTimeline(*composed.movie, std::nullopt);
  composed.movie->MakeStream();
  composed.movie->SaveToFile(f.out / (name + ".swf"));
  return f.out / (name + ".swf");
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BannerRotatorPlayer, TheRotatorTurnsOnItsTimerAndShowsTheThumbnailClicked) {
  TComposeFixture f;
  fs::path swf = ComposeRotator(f, "banner_rotator_List", "rotator");
  PlayerOptions options;
  // The delay is 5 seconds; the last thumbnail sits at the bottom left, 110 apart.
  options.steps = {At(2500), Shot("first"), At(7500), Shot("timer"), Click(58 + 2 * 110, 412), Wait(1200),
                   Shot("menu")};
  PlayerResult result = RenderSwf(swf, BinaryDir() / "test-screens" / "compose" / "rotator.png", options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_TRUE(Contains(result.traces, "banner_rotator: 3 pictures, menu bottom, every 5 s")) << result.log;
  EXPECT_TRUE(Contains(result.traces, "banner_rotator: picture 0 (start)")) << result.log;
  EXPECT_TRUE(Contains(result.traces, "banner_rotator: picture 1 (timer)")) << result.log;
  EXPECT_TRUE(Contains(result.traces, "banner_rotator: picture 2 (menu)")) << result.log;
  ExpectPixelNear(ReadPng(result.Shot("first")), 300, 150, kColours[0], 30);
  ExpectPixelNear(ReadPng(result.Shot("timer")), 300, 150, kColours[1], 30);
  ExpectPixelNear(ReadPng(result.Shot("menu")), 300, 150, kColours[2], 30);
  // The thumbnails show their own pictures.
  PngImage first = ReadPng(result.Shot("first"));
  for (int i = 0; i < 3; ++i) ExpectPixelNear(first, 58 + 110 * i, 412, kColours[i], 30);
}

TEST(BannerRotatorPlayer, TheDockSwellsTheThumbnailUnderTheMouseAndShowsItsPicture) {
  TComposeFixture f;
  fs::path swf = ComposeRotator(f, "banner_rotator_List2", "dock");
  PlayerOptions options;
  // Three 66 x 53 thumbnails centred along the bottom, 76 apart, the last
  // standing on y = 448 around x = 376.
  options.steps = {Wait(1200), Shot("still"), MoveTo(376, 425), Wait(1500), Shot("swollen"), Click(376, 425),
                   Wait(1200)};
  PlayerResult result = RenderSwf(swf, BinaryDir() / "test-screens" / "compose" / "dock.png", options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_TRUE(Contains(result.traces, "banner_rotator: 3 pictures, dock, every 5 s")) << result.log;
  EXPECT_TRUE(Contains(result.traces, "banner_rotator: picture 2 (menu)")) << result.log;
  // Above the thumbnail's own top (y = 395) only the swollen one reaches.
  PngImage still = ReadPng(result.Shot("still")), swollen = ReadPng(result.Shot("swollen"));
  ExpectPixelNear(still, 376, 420, kColours[2], 30);
  EXPECT_GT(ColourDistance(still.Rgb(376, 372), kColours[2]), 60);
  ExpectPixelNear(swollen, 376, 372, kColours[2], 30);
  ExpectPixelNear(ReadPng(result.png), 300, 150, kColours[2], 30);
}

}  // namespace
}  // namespace marvique::test
