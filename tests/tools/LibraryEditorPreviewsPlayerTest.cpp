// A few of the editors' ready-made previews played in Ruffle, side by side on
// one page: the album turning its photos with "Transparence" and "Move Fly",
// the animated text arriving with "Round 360x3" and "Fly Left to Right". Each
// moves between two screenshots and, once arrived, shows its photo or its
// blue letters. Screenshots stay in build/test-screenshots/library/.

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

// How many pixels of the movie's box differ between two screenshots, and how
// many of the later one are near `rgb`.
struct TBoxCount {
  int changed = 0, near = 0;
};
TBoxCount CountBox(const PngImage& early, const PngImage& late, const TShown& at, uint32_t rgb) {
  TBoxCount count;
  for (int y = at.top; y < at.top + at.height; ++y)
    for (int x = at.left; x < at.left + at.width; ++x) {
      if (ColourDistance(early.Rgb(x, y), late.Rgb(x, y)) > 40) ++count.changed;
      if (ColourDistance(late.Rgb(x, y), rgb) <= 60) ++count.near;
    }
  return count;
}

TEST(LibraryEditorPreviewsPlayer, AlbumAndTextPreviewsMoveAndArrive) {
  const TShown shown[] = {{"album1", 10, 10, 300, 225},
                          {"album4", 330, 10, 300, 225},
                          {"text1", 10, 250, 320, 120},
                          {"text6", 340, 250, 320, 120}};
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
  options.width = 680;
  options.height = 390;
  options.waitMs = 0;
  options.timeoutMs = 60000;
  // Early: the album fades in, the letters are on their way. Late: the album
  // has turned to its second photo, the letters stand in place.
  options.steps = {At(600), Shot("early"), At(2600), Shot("late")};
  const std::vector<PlayerResult> results = RenderPages({{site / "index.html", Screens() / "editor-previews.png"}}, options);
  ASSERT_EQ(results.size(), 1u);
  const PlayerResult& played = results[0];
  ASSERT_TRUE(PlayedOk(played));
  ASSERT_EQ(played.movies.size(), 4u);
  for (const PlayerMovie& movie : played.movies) {
    const bool album = movie.url.find("album") != std::string::npos;
    EXPECT_EQ(movie.width, album ? 300 : 320) << movie.url;
    EXPECT_EQ(movie.height, album ? 225 : 120) << movie.url;
  }

  const PngImage early = ReadPng(played.Shot("early")), late = ReadPng(played.Shot("late"));
  for (const TShown& s : shown) {
    SCOPED_TRACE(s.name);
    const bool album = std::string(s.name).starts_with("album");
    // The album's backdrop is dark grey-blue; the letters are blue on white.
    const TBoxCount count = CountBox(early, late, s, album ? 0x282C34 : 0x1565C0);
    const int area = s.width * s.height;
    EXPECT_GT(count.changed, area / 20) << "the preview stands still";
    if (album) {
      EXPECT_LT(count.near, area / 4) << "no photo in the frame";
    } else {
      EXPECT_GT(count.near, 400) << "no letters";
    }
  }
}

}  // namespace
}  // namespace marvique::test
