// The photo elements composed with the program's own library and sample
// photos and played in Ruffle: a 3D slideshow of six photos that shows
// several of them, turns when the mouse moves and shows a full photo on a
// click; an album of nine photos that shows its thumbnails, moves on by
// itself after its delay and shows the photo of a clicked thumbnail; and a
// news list whose entry asks the browser for its link when clicked. The
// screenshots stay in the build tree (test-screens/compose/photos-*.png).

#include <functional>

#include <gtest/gtest.h>

#include "compose/Composition.h"
#include "compose/RebuildSteps.h"
#include "project/SiteProject.h"
#include "tests/compose/RebuildTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

constexpr uint32_t kStage = 0x465A78;  // the page background, (70, 90, 120)

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

void PageSettings(TSiteProject& project, int width, int height) {
  TSettingStore& s = project.Settings();
  s.SetInteger(G::Options, "SWFWidth", width);
  s.SetInteger(G::Options, "SWFHeight", height);
  s.SetInteger(G::Options, "SpeedFPS", 24);
  s.SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  s.SetFlag(G::Options, "PageBackGroundTransparentEnabled", false);
  s.SetColour(G::Options, "PageBackGroundSolidColor", 70 | 90 << 8 | 120 << 16);
}

void Rows(TSiteProject& project, const char* block, const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& r : rows) text += r + "\r\n";
  project.SetTextBlock(block, text);
}

// Composes the project with the program folder's library and plays it.
PlayerResult Play(TSiteProject& project, const std::string& name, const PlayerOptions& options) {
  TempDir dir("photos-" + name);
  TWorkspace workspace(ProgramDir(), dir / "work");
  TRecordingView view;
  TCompositionContext context{project, workspace, view};
  TComposedMovie composed = ComposeMovie(context);
  EXPECT_TRUE(std::none_of(view.events.begin(), view.events.end(),
                           [](const std::string& e) { return e.rfind("ShowMessage", 0) == 0; }));
  FinishMainTimeline(*composed.movie, std::nullopt);
  composed.movie->MakeStream();
  fs::create_directories(ScreenFolder());
  const fs::path swf = ScreenFolder() / ("photos-" + name + ".swf");
  composed.movie->SaveToFile(swf);
  return RenderSwf(swf, ScreenFolder() / ("photos-" + name + ".png"), options);
}

// How many pixels of the box pass the test.
int Count(const PngImage& image, int left, int top, int right, int bottom, const std::function<bool(uint32_t)>& test) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += test(image.Rgb(x, y)) ? 1 : 0;
  return n;
}
bool NotStage(uint32_t c) { return ColourDistance(c, kStage) > 40; }

// How many pixels of the box differ between two pictures.
int Changed(const PngImage& a, const PngImage& b, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += ColourDistance(a.Rgb(x, y), b.Rgb(x, y)) > 40 ? 1 : 0;
  return n;
}

// The mean colour of a box.
uint32_t Mean(const PngImage& image, int left, int top, int right, int bottom) {
  long sum[3] = {0, 0, 0}, n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x, ++n) {
      uint32_t c = image.Rgb(x, y);
      sum[0] += c >> 16 & 0xFF, sum[1] += c >> 8 & 0xFF, sum[2] += c & 0xFF;
    }
  return uint32_t(sum[0] / n) << 16 | uint32_t(sum[1] / n) << 8 | uint32_t(sum[2] / n);
}

bool Traced(const PlayerResult& r, const std::string& text) {
  return std::find(r.traces.begin(), r.traces.end(), text) != r.traces.end();
}

TEST(PhotoElementsPlayer, The3DSlideshowTurnsWithTheMouseAndShowsTheFullPhotoOnAClick) {
  TSiteProject project;
  PageSettings(project, 800, 500);
  TSettingStore& s = project.Settings();
  Rows(project, "3D_Photos",
       {"aurora.jpg#Aurora", "autumn.jpg#Autumn", "desert.jpg#Desert", "photo01.jpg#One", "photo02.jpg#Two",
        "photo03.jpg#Three"});
  s.SetInteger(G::D3Slideshow, "d3_slideshow_photox", 250);
  s.SetInteger(G::D3Slideshow, "d3_slideshow_photoy", 250);
  s.SetInteger(G::D3Slideshow, "d3_slideshow_radius", 300);  // the ring's centre at (400, 250)
  // Photos wide enough that the front ones overlap: a point just right of
  // the centre, at the front, is on a photo at any angle.
  s.SetInteger(G::D3Slideshow, "d3_slideshow_photowidth", 200);
  PlayerOptions options;
  // The mouse at the ring's centre holds it still; to the right it turns.
  options.steps = {MoveTo(400, 250), At(1500), Shot("ring1"), MoveTo(760, 250), Wait(1000), MoveTo(400, 250),
                   Wait(300),        Shot("ring2"), Click(420, 290), Wait(500), Shot("full")};
  PlayerResult played = Play(project, "3d", options);
  ASSERT_TRUE(PlayedOk(played));
  EXPECT_TRUE(Traced(played, "photo slideshow ring 6 of 6")) << played.log;

  PngImage ring1 = ReadPng(played.Shot("ring1")), ring2 = ReadPng(played.Shot("ring2"));
  PngImage full = ReadPng(played.Shot("full"));
  // Several photos across the ring's width: its left, middle and right thirds
  // each show one.
  for (int third = 0; third < 3; ++third)
    EXPECT_GT(Count(ring1, 150 + third * 167, 150, 150 + (third + 1) * 167, 380, NotStage), 2500) << third;
  EXPECT_GT(Changed(ring1, ring2, 150, 150, 650, 380), 5000) << "the ring did not turn";
  // The full photo, 400 x 300 around the centre, over the ring.
  EXPECT_GT(Count(full, 210, 110, 590, 390, NotStage), 380 * 280 * 85 / 100);
  EXPECT_GT(Changed(ring2, full, 210, 110, 590, 180), 5000);
  EXPECT_TRUE(std::any_of(played.traces.begin(), played.traces.end(),
                          [](const std::string& t) { return t.rfind("photo slideshow full ", 0) == 0; }))
      << played.log;
}

TEST(PhotoElementsPlayer, TheAlbumShowsItsThumbnailsMovesOnByItselfAndShowsAClickedThumbnail) {
  TSiteProject project;
  PageSettings(project, 400, 320);
  TSettingStore& s = project.Settings();
  Rows(project, "Photos",
       {"aurora.jpg", "autumn.jpg", "desert.jpg", "photo01.jpg", "photo02.jpg", "photo03.jpg", "photo04.jpg",
        "flashlogo.jpg", "autumn.jpg"});
  s.SetInteger(G::Slideshow, "photox", 20);
  s.SetInteger(G::Slideshow, "photoy", 20);
  // A small album: the fade-in's blur costs a software renderer much time.
  s.SetInteger(G::Slideshow, "photowidth", 240);
  s.SetInteger(G::Slideshow, "photoheight", 180);
  s.SetInteger(G::Slideshow, "gallerythumbwidth", 48);  // 20 %: 48 x 36 thumbnails
  s.SetFlag(G::Slideshow, "thumbenabled", true);
  s.SetInteger(G::Slideshow, "galleryrow", 1);
  s.SetInteger(G::Slideshow, "gallerycol", 5);
  s.SetInteger(G::Slideshow, "galleryx", 20);
  s.SetInteger(G::Slideshow, "galleryy", 220);
  s.SetInteger(G::Slideshow, "galleryspace", 8);
  s.SetInteger(G::Slideshow, "photodelay", 5);  // 120 frames
  s.SetFlag(G::Slideshow, "photoautoplay", true);
  s.SetIndex(G::Slideshow, "slideshoweffect", 1);
  s.SetFlag(G::Slideshow, "Bordershadow", false);
  PlayerOptions options;
  // The fade-in is over when the first picture is taken, the delay not yet.
  // Thumbnail 4 stands in the fourth cell: x 20 + 3 * 90 .. + 80, y 340 .. 400.
  // The delay counts frames, which a busy machine plays slower: the last
  // picture waits for one more photo at any speed the player keeps up.
  // The fade-in's blur is slow in a software renderer: the first picture
  // waits until it is surely over. Thumbnail 4 stands in the fourth cell:
  // x 20 + 3 * 56 .. + 48, y 220 .. 256. The delay counts frames, which a busy
  // machine plays slower: the last picture waits for one more photo at any
  // speed the player keeps up.
  // A picture taken while the display changes photos shows neither whole, so
  // the display is looked at twice, two seconds apart.
  options.steps = {MoveTo(390, 310), At(14000), Shot("early"), At(16000), Shot("first"), Click(212, 238),
                   Wait(4000), Shot("clicked"), Wait(21000)};
  PlayerResult played = Play(project, "album", options);
  ASSERT_TRUE(PlayedOk(played));
  PngImage early = ReadPng(played.Shot("early")), first = ReadPng(played.Shot("first"));
  PngImage clicked = ReadPng(played.Shot("clicked"));
  PngImage last = ReadPng(played.png);

  // The first page's five thumbnails, and nothing in a sixth cell.
  for (int cell = 0; cell < 5; ++cell) {
    const int x = 20 + cell * 56;
    EXPECT_GT(Count(first, x + 5, 223, x + 43, 253, NotStage), 38 * 30 * 7 / 10) << "thumbnail " << cell + 1;
  }
  EXPECT_LT(Count(first, 305, 223, 343, 253, NotStage), 60) << "thumbnail 6 is on the next page";
  auto photoMean = [](const PngImage& p) { return Mean(p, 25, 25, 255, 195); };
  auto thumbMean = [&](int cell) { return Mean(first, 20 + cell * 56 + 5, 223, 20 + cell * 56 + 43, 253); };
  // The display shows one of the page's photos (autoplay may have moved on),
  // in at least one of the two pictures.
  int nearest = 1000;
  for (const PngImage* shot : {&early, &first})
    for (int cell = 0; cell < 5; ++cell)
      nearest = std::min(nearest, ColourDistance(photoMean(*shot), thumbMean(cell)));
  EXPECT_LT(nearest, 30);
  // The clicked thumbnail's photo.
  EXPECT_LT(ColourDistance(photoMean(clicked), thumbMean(3)), 30)
      << ColourName(photoMean(clicked)) << " " << ColourName(thumbMean(3));
  // Photo 1 first; after the click photo 4, and photo 5 after the delay.
  std::vector<std::string> shown;
  for (const std::string& t : played.traces)
    if (t.rfind("photo album shows ", 0) == 0) shown.push_back(t.substr(18));
  ASSERT_FALSE(shown.empty()) << played.log;
  EXPECT_EQ(shown.front(), "1");
  auto four = std::find(shown.begin(), shown.end(), "4");
  ASSERT_NE(four, shown.end()) << played.log;
  ASSERT_NE(four + 1, shown.end()) << "no photo after the delay";
  EXPECT_EQ(*(four + 1), "5");
  EXPECT_GT(Changed(clicked, last, 25, 25, 255, 195), 8000) << "the display did not move on";
}

TEST(PhotoElementsPlayer, ANewsEntryClickAsksForItsLink) {
  TSiteProject project;
  PageSettings(project, 500, 400);
  Rows(project, "NewsReader",
       {"aurora.jpg#<label>Northern lights</label><content>Tonight's sky.</content><url>http://example.org/news/aurora</url>",
        "home.png#<label>Home</label><content>Back to the start.</content><url>http://example.org/news/home</url>",
        "star.png#<label>Favourites</label><content>What readers liked.</content><url>http://example.org/news/star</url>"});
  TSettingStore& s = project.Settings();
  s.SetInteger(G::NewsReader, "newsreader_photox", 20);
  s.SetInteger(G::NewsReader, "newsreader_photoy", 20);
  PlayerOptions options;
  // The second entry's row: below the first one (69 pixels of picture and its margin).
  options.steps = {At(1500), Shot("list"), Click(250, 20 + 79 + 30), Wait(600)};
  PlayerResult played = Play(project, "news", options);
  ASSERT_TRUE(PlayedOk(played));
  EXPECT_TRUE(Traced(played, "photo menu list 3 entries")) << played.log;
  PngImage list = ReadPng(played.Shot("list"));
  EXPECT_GT(Count(list, 20, 20, 320, 250, [](uint32_t c) { return ColourDistance(c, 0xFFFFFF) < 20; }), 20000)
      << "no entry panels";
  // The second entry's link, and only that.
  ASSERT_EQ(played.navigations.size(), 1u) << played.log;
  EXPECT_EQ(played.navigations[0].url, "http://example.org/news/home");
  EXPECT_EQ(played.navigations[0].target, "_blank");
}

}  // namespace
}  // namespace marvique::test
