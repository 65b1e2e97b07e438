// The editors' ready-made previews played in Ruffle, side by side on one page:
// the album turning its photos with "Transparence", "Random Line", "Random
// Box", "Move Fly" and the two "Transparency Line"s, the animated text
// arriving with "Round 360x3" and "Fly Left to Right". Each
// moves between screenshots and, once arrived, shows its photo or its blue
// letters. Screenshots stay in build/test-screenshots/library/.

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryTestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

struct TShown {
  const char* name;
  int left, top, width, height;
};

// How many pixels of the movie's box differ between two screenshots.
int Changed(const PngImage& a, const PngImage& b, const TShown& at) {
  int changed = 0;
  for (int y = at.top; y < at.top + at.height; ++y)
    for (int x = at.left; x < at.left + at.width; ++x) changed += ColourDistance(a.Rgb(x, y), b.Rgb(x, y)) > 40;
  return changed;
}

// How many pixels of the movie's box are near `rgb`.
int Near(const PngImage& image, const TShown& at, uint32_t rgb) {
  int near = 0;
  for (int y = at.top; y < at.top + at.height; ++y)
    for (int x = at.left; x < at.left + at.width; ++x) near += ColourDistance(image.Rgb(x, y), rgb) <= 60;
  return near;
}

TEST(LibraryEditorPreviewsPlayer, AlbumAndTextPreviewsMoveAndArrive) {
  const TShown shown[] = {{"album1", 10, 10, 300, 225},  {"album2", 320, 10, 300, 225},
                          {"album3", 630, 10, 300, 225}, {"album4", 10, 245, 300, 225},
                          {"album6", 320, 245, 300, 225}, {"album7", 630, 245, 300, 225},
                          {"text1", 10, 480, 320, 120},  {"text6", 340, 480, 320, 120}};
  TempDir site("editor-previews-player");
  std::string html = "<!doctype html><html><head><meta charset=\"utf-8\"><title>previews</title>"
                     "<style>body{margin:0;background:#808080}div{position:absolute}</style></head><body>";
  for (const TShown& s : shown) {
    fs::copy_file(ProgramDir() / "prevswf" / (std::string(s.name) + ".swf"), site / (std::string(s.name) + ".swf"));
    html += "<div style=\"left:" + std::to_string(s.left) + "px;top:" + std::to_string(s.top) + "px\"><embed src=\"" +
            s.name + ".swf\" type=\"application/x-shockwave-flash\" width=\"" + std::to_string(s.width) +
            "\" height=\"" + std::to_string(s.height) + "\"></div>";
  }
  WriteFileBytes(site / "index.html", html + "</body></html>");

  PlayerOptions options;
  options.width = 940;
  options.height = 610;
  options.waitMs = 0;
  options.timeoutMs = 60000;
  // Screenshots 0.35 s apart: the album turns from its first photo to the
  // next, the letters arrive, stand and leave.
  constexpr int kShots = 11;
  for (int n = 0; n < kShots; ++n) {
    options.steps.push_back(At(400 + 350 * n));
    options.steps.push_back(Shot("t" + std::to_string(n)));
  }
  const std::vector<PlayerResult> results = RenderPages({{site / "index.html", Screens() / "editor-previews.png"}}, options);
  ASSERT_EQ(results.size(), 1u);
  const PlayerResult& played = results[0];
  ASSERT_TRUE(PlayedOk(played));
  ASSERT_EQ(played.movies.size(), std::size(shown));
  for (const PlayerMovie& movie : played.movies) {
    const bool album = movie.url.find("album") != std::string::npos;
    EXPECT_EQ(movie.width, album ? 300 : 320) << movie.url;
    EXPECT_EQ(movie.height, album ? 225 : 120) << movie.url;
  }

  std::vector<PngImage> shots;
  for (int n = 0; n < kShots; ++n) shots.push_back(ReadPng(played.Shot("t" + std::to_string(n))));
  for (const TShown& s : shown) {
    SCOPED_TRACE(s.name);
    const bool album = std::string(s.name).starts_with("album");
    const int area = s.width * s.height;
    int mostChanged = 0, mostNear = 0, leastNear = area;
    for (int n = 0; n < kShots; ++n) {
      if (n > 0) mostChanged = std::max(mostChanged, Changed(shots[size_t(n - 1)], shots[size_t(n)], s));
      // The album's backdrop is dark grey-blue; the letters are blue on white.
      const int near = Near(shots[size_t(n)], s, album ? 0x282C34 : 0x1565C0);
      mostNear = std::max(mostNear, near);
      leastNear = std::min(leastNear, near);
    }
    EXPECT_GT(mostChanged, area / 20) << "the preview stands still";
    if (album) {
      EXPECT_LT(leastNear, area / 4) << "no photo in the frame";
    } else {
      EXPECT_GT(mostNear, 400) << "no letters";
    }
  }
}

}  // namespace
}  // namespace marvique::test
