// A movie we wrote, imported into another movie (as a sprite, and merged into
// the main timeline), renders in Ruffle like the movie itself: the two
// screenshots agree pixel for pixel within a small tolerance.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/authoring/ImportTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

constexpr int kWidth = 200, kHeight = 150;
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kWhite = 0xffffff;

void SetWhiteStage(TFlashMovie& movie) {
  TSWFRGB& stage = movie.BackgroundColor();
  stage.R = stage.G = stage.B = 255;
}

TFlashShape& Filled(TFlashShape& shape, uint32_t rgb) {
  shape.SetSolidFill(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
  return shape;
}

// Shapes with straight and curved edges, a nested sprite placed twice (once
// recoloured and rotated), and a frame script that moves a named clip: the
// red square is drawn at x 10 and the script moves it to x 120.
void WriteSource(const std::filesystem::path& file) {
  auto movie = NewHost(8, kWidth, kHeight);
  movie->SetCompressed(true);
  SetWhiteStage(*movie);
  TFlashShape& square = Filled(movie->AddRectangle(0, 0, 40, 40), kRed);
  TFlashSprite& clip = movie->AddSprite(&square);
  clip.ShowFrame();
  movie->PlaceObject(&clip, 1).SetName("box");
  movie->PlaceObject(&clip, 2).SetTranslate(10, 10);
  TFlashPlaceObject& turned = movie->PlaceObject(&clip, 3);
  turned.SetTranslate(100, 100);
  turned.SetRotate(30);
  turned.SetColorTransform(true, 0, 0, 255, 0, true, 0, 0, 0, 256, false);  // red -> blue
  movie->PlaceObject(&Filled(movie->AddEllipse(20, 70, 80, 140), 0x00a000), 4);
  movie->PlaceObject(&Filled(movie->AddStar(160, 40, 30, 12, 5, false), 0xe0a000), 5);
  movie->FrameActions().SetMemberOf({"box"}, "_x", int64_t{120});
  movie->FrameActions().Stop();
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(file);
}

std::filesystem::path ScreenshotPath(const std::string& name) {
  return BinaryDir() / "test-screenshots" / "authoring" / (name + ".png");
}

// Pixels of the two images that differ by more than `tolerance` in a channel.
int DifferingPixels(const PngImage& a, const PngImage& b, int tolerance, std::string& first) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      uint32_t p = a.Rgb(x, y), q = b.Rgb(x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > tolerance) {
          if (count++ == 0)
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + ColourName(p) + " vs " +
                    ColourName(q);
          break;
        }
    }
  return count;
}

TEST(ImportPlayer, AnImportedMovieRendersLikeTheMovieItself) {
  TempDir dir("import-player");
  WriteSource(dir / "source.swf");

  struct Case {
    const char* name;
    TImportMode mode;
  };
  const Case cases[] = {{"sprite", imAsSprite}, {"merged", imMergeTimeline}};
  for (const Case& c : cases) {
    auto host = NewHost(8, kWidth, kHeight);
    host->SetCompressed(true);
    SetWhiteStage(*host);  // the file's stage colour stays with the file
    TFlashExternalMovie& ext = host->ImportMovie(dir / "source.swf", c.mode);
    if (c.mode == imAsSprite) {
      host->PlaceObject(ext.Sprite.get(), 1);
      host->ShowFrame();
    }
    host->MakeStream();
    host->SaveToFile(dir / (std::string(c.name) + ".swf"));
  }
  ExpectMoviesReadBack(dir.path());

  PlayerResult source = RenderSwf(dir / "source.swf", ScreenshotPath("import-source"));
  ASSERT_TRUE(PlayedOk(source));
  PngImage expected = ReadPng(source.png);
  ASSERT_EQ(expected.width, kWidth);
  // The source itself shows what it should, so the comparison compares something.
  ExpectPixelNear(expected, 140, 20, kRed);    // the square the script moved
  ExpectPixelNear(expected, 20, 20, kRed);     // the square at (10, 10)
  ExpectPixelNear(expected, 117, 117, kBlue);  // the turned, recoloured square
  ExpectPixelNear(expected, 50, 105, 0x00a000);
  ExpectPixelNear(expected, 5, 5, kWhite);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerResult imported =
        RenderSwf(dir / (std::string(c.name) + ".swf"), ScreenshotPath(std::string("import-") + c.name));
    ASSERT_TRUE(PlayedOk(imported));
    PngImage actual = ReadPng(imported.png);
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    std::string first;
    int differing = DifferingPixels(expected, actual, 24, first);
    EXPECT_EQ(differing, 0) << "pixels that differ from the movie itself; the first at " << first;
  }
}

}  // namespace
}  // namespace marvique::test
