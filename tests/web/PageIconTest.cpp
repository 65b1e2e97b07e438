// The page's icon: the letter it shows, the drawn square in the stage's
// colour with that letter in the colour that stands out, a chosen picture
// squared, and a chosen picture that cannot be used.

#include "web/PageIcon.h"

#include <gtest/gtest.h>

#include "authoring/ImagePNG.h"
#include "tests/web/WebTestUtil.h"

namespace marvique {
namespace {

using namespace test;
using G = TSettingGroup;

TEST(PageIcon, TheLetterIsTheTitlesFirstLetterOrDigit) {
  struct Case {
    const char* title;
    char32_t letter;
  } cases[] = {
      {"Wood Workshop", U'W'},  {"  my page", U'M'},      {"\xc3\xa9t\xc3\xa9", U'\u00c9'},  // été
      {"\"3 rooms\"", U'3'},    {"\xe2\x80\x94 \xd0\x96", U'\u0416'},                     // — Ж
      {"!!! ---", 0},           {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IconLetter(c.title), c.letter) << c.title;
}

// The share of the icon's pixels near `colour`.
double Share(const TImageBuffer& icon, uint32_t rgb) {
  int near = 0;
  for (int32_t y = 0; y < icon.Height(); ++y)
    for (int32_t x = 0; x < icon.Width(); ++x) {
      TSWFRGBARec p = icon.Pixel(x, y);
      int d = std::abs(p.R - int(rgb >> 16)) + std::abs(p.G - int((rgb >> 8) & 0xFF)) + std::abs(p.B - int(rgb & 0xFF));
      near += p.A == 255 && d < 24;
    }
  return double(near) / (icon.Width() * icon.Height());
}

TEST(PageIcon, TheDrawnIconIsARoundedSquareInTheStageColourWithTheLetterThatStandsOut) {
  const TImageBuffer dark = DrawnPageIcon(SiteRGB(0x2c, 0x3e, 0x50), "Drop Down Menu");
  ASSERT_EQ(dark.Width(), kPageIconSize);
  ASSERT_EQ(dark.Height(), kPageIconSize);
  EXPECT_EQ(dark.Pixel(0, 0).A, 0);                       // the rounded corner
  EXPECT_EQ(dark.Pixel(kPageIconSize - 1, kPageIconSize - 1).A, 0);
  EXPECT_EQ(dark.Pixel(kPageIconSize / 2, 2).A, 255);    // the edge's middle is inside
  EXPECT_GT(Share(dark, 0x2c3e50), 0.5);                  // mostly the stage's colour
  const double white = Share(dark, 0xffffff);             // the D in white
  EXPECT_GT(white, 0.08);
  EXPECT_LT(white, 0.4);
  // The letter's ink lies around the middle.
  int left = kPageIconSize, right = 0;
  for (int32_t x = 0; x < kPageIconSize; ++x)
    for (int32_t y = 0; y < kPageIconSize; ++y)
      if (dark.Pixel(x, y).R > 240 && dark.Pixel(x, y).A == 255) left = std::min(left, x), right = std::max(right, x);
  EXPECT_NEAR((left + right) / 2.0, kPageIconSize / 2.0, 6);

  const TImageBuffer light = DrawnPageIcon(SiteRGB(0xf5, 0xe6, 0xc8), "sunset");
  EXPECT_GT(Share(light, 0x1a1a1a), 0.08);  // a dark S on a light square
  EXPECT_EQ(Share(light, 0xffffff), 0.0);

  const TImageBuffer plain = DrawnPageIcon(SiteRGB(0x80, 0x10, 0x10), "***");
  EXPECT_GT(Share(plain, 0x801010), 0.9);  // no letter at all
}

class ChosenIcon : public ::testing::Test {
 protected:
  void SetUp() override { FillPageProject(project_, 640, 480); }
  TImageBuffer Icon() {
    return DecodePNG(PageIconPng(project_, workspace_, [&](const std::string& m) { messages_.push_back(m); }), "icon");
  }
  TempDir dir_{"page-icon"};
  TWorkspace workspace_{FixtureProgram(), dir_ / "work"};
  TSiteProject project_;
  std::vector<std::string> messages_;
};

TEST_F(ChosenIcon, AChosenPictureIsSquaredWithItsProportionsKept) {
  TImageBuffer wide(300, 150, {0x10, 0x80, 0x20, 255});
  const std::vector<uint8_t> png = EncodePNG(wide);
  WriteFileBytes(dir_ / "logo.png", std::string(png.begin(), png.end()));
  project_.Settings().SetText(G::Options, "htmliconedit", (dir_ / "logo.png").string());
  TImageBuffer icon = Icon();
  EXPECT_TRUE(messages_.empty());
  ASSERT_EQ(icon.Width(), 256);  // the longer side at most 256
  ASSERT_EQ(icon.Height(), 256);
  EXPECT_EQ(icon.Pixel(128, 10).A, 0);  // above the picture
  TSWFRGBARec middle = icon.Pixel(128, 128);
  EXPECT_EQ(middle.G, 0x80);
  EXPECT_EQ(middle.A, 255);
}

TEST_F(ChosenIcon, APictureThatCannotBeUsedIsNamedAndTheDrawnIconTakesItsPlace) {
  WriteFileBytes(dir_ / "broken.png", "not a picture");
  for (const std::string& chosen : {(dir_ / "gone.png").string(), (dir_ / "broken.png").string()}) {
    messages_.clear();
    project_.Settings().SetText(G::Options, "htmliconedit", chosen);
    TImageBuffer icon = Icon();
    ASSERT_EQ(messages_.size(), 1u) << chosen;
    EXPECT_NE(messages_[0].find(chosen), std::string::npos) << messages_[0];
    EXPECT_EQ(icon.Width(), kPageIconSize);
    EXPECT_GT(Share(icon, 0x1234ab), 0.5) << chosen;  // the fixture page's colour
  }
  messages_.clear();
  project_.Settings().SetText(G::Options, "htmliconedit", "None");
  EXPECT_EQ(Icon().Width(), kPageIconSize);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace marvique
