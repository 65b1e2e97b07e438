// Pictures in the Ruffle player: JPEG files (baseline and progressive), BMP
// files of every depth, a PNG icon with transparency, resized pictures and a
// stretched bitmap fill each show their colours at their place and size, and
// transparent parts show the stage colour behind.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/authoring/ImageTestSupport.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

constexpr uint32_t kStage = 0x283C64;

struct Sample {
  std::string what;
  int x, y;
  uint32_t rgb;
  int tolerance;
};

// Builds the picture movie and the points to check in its screenshot.
class PictureBoard {
 public:
  PictureBoard(const fs::path& dir, uint8_t version) : dir_(dir) {
    movie = std::make_unique<TFlashMovie>(0, 0, 320 * 20, 240 * 20, 12, false);
    movie->SetUseTwips(true);
    movie->SetVersion(version);
    movie->SetCompressed(true);
    movie->BackgroundColor().SetRGB(MakeRGB(0x28, 0x3C, 0x64));
  }

  // A picture of four quadrants of `colours` (top-left, top-right,
  // bottom-left, bottom-right), w x h, at (x, y): quadrant centres show the
  // colours, the points just right of and below the picture the stage.
  void ExpectQuadrants(const std::string& what, int x, int y, int w, int h, const uint32_t (&colours)[4],
                       int tolerance) {
    const int qx[4] = {x + w / 4, x + w * 3 / 4, x + w / 4, x + w * 3 / 4};
    const int qy[4] = {y + h / 4, y + h / 4, y + h * 3 / 4, y + h * 3 / 4};
    for (int i = 0; i < 4; ++i)
      samples.push_back({what + " quadrant " + std::to_string(i), qx[i], qy[i], colours[i], tolerance});
    samples.push_back({what + ": stage right of it", x + w + 2, y + h / 2, kStage, 6});
    samples.push_back({what + ": stage below it", x + w / 2, y + h + 2, kStage, 6});
  }

  TFlashImage& AddFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteBytes(dir_ / name, bytes);
    return movie->AddImage(dir_ / name);
  }

  void Place(TFlashImage& image, int x, int y, int w = 0, int h = 0) {
    PlacePicture(*movie, image, x, y, ++depth_, w, h);
  }

  std::unique_ptr<TFlashMovie> movie;
  std::vector<Sample> samples;

 private:
  fs::path dir_;
  uint16_t depth_ = 0;
};

constexpr uint32_t kWarm[4] = {0xE02020, 0x20C040, 0x2040E0, 0xF0E020};
constexpr uint32_t kPure[4] = {0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x000000};

// A BMP of quadrants: colour-table pictures index four entries of kWarm (or
// two for 1 bit: left black, right white); deeper pictures hold the colours.
BmpSpec QuadrantBmp(uint16_t bits, int w, int h, const uint32_t (&colours)[4]) {
  BmpSpec s;
  s.width = w;
  s.height = h;
  s.bitsPerPixel = bits;
  auto quadrant = [w, h](int32_t x, int32_t y) {
    return uint32_t((y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0));
  };
  auto colour = [&colours, quadrant](int32_t x, int32_t y) { return colours[quadrant(x, y)]; };
  switch (bits) {
    case 1:
      s.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
      s.pixel = [w](int32_t x, int32_t) { return uint32_t(x >= w / 2); };
      break;
    case 4:
    case 8:
      for (uint32_t c : colours) s.palette.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
      s.colorsUsed = 4;
      s.pixel = quadrant;
      break;
    case 16:
      s.pixel = [colour](int32_t x, int32_t y) {
        uint32_t c = colour(x, y);
        return ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
      };
      break;
    default:
      s.pixel = colour;
  }
  return s;
}

class ImagePlayer : public ::testing::TestWithParam<int> {};

TEST_P(ImagePlayer, PicturesShowTheirColoursAtTheirPlaceAndSize) {
  const auto version = static_cast<uint8_t>(GetParam());
  TempDir dir("image-player");
  PictureBoard board(dir.path(), version);

  // Row 1: JPEG files and BMP files of 24 and 32 bits, 40 x 30 each.
  board.Place(board.AddFile("baseline.jpg",
                            EncodeJPEG(Quadrants(40, 30, kWarm[0], kWarm[1], kWarm[2], kWarm[3]), 92)),
              10, 10);
  board.ExpectQuadrants("baseline JPEG", 10, 10, 40, 30, kWarm, 24);
  board.Place(board.AddFile("progressive.jpg",
                            EncodeJPEG(Quadrants(40, 30, kWarm[3], kWarm[2], kWarm[1], kWarm[0]), 92, true)),
              60, 10);
  board.ExpectQuadrants("progressive JPEG", 60, 10, 40, 30, {kWarm[3], kWarm[2], kWarm[1], kWarm[0]}, 24);
  board.Place(board.AddFile("rgb24.bmp", MakeBmp(QuadrantBmp(24, 40, 30, kWarm))), 110, 10);
  board.ExpectQuadrants("24-bit BMP", 110, 10, 40, 30, kWarm, 4);
  board.Place(board.AddFile("rgb32.bmp", MakeBmp(QuadrantBmp(32, 40, 30, kPure))), 160, 10);
  board.ExpectQuadrants("32-bit BMP", 160, 10, 40, 30, kPure, 4);
  board.Place(board.AddFile("rgb16.bmp", MakeBmp(QuadrantBmp(16, 40, 30, kPure))), 210, 10);
  board.ExpectQuadrants("16-bit BMP", 210, 10, 40, 30, kPure, 8);
  BmpSpec topDown = QuadrantBmp(24, 40, 30, kPure);
  topDown.topDown = true;
  board.Place(board.AddFile("topdown.bmp", MakeBmp(topDown)), 260, 10);
  board.ExpectQuadrants("top-down BMP", 260, 10, 40, 30, kPure, 4);

  // Row 2: colour-table BMP files, one with a transparent entry.
  board.Place(board.AddFile("index8.bmp", MakeBmp(QuadrantBmp(8, 40, 30, kWarm))), 10, 60);
  board.ExpectQuadrants("8-bit BMP", 10, 60, 40, 30, kWarm, 4);
  board.Place(board.AddFile("index4.bmp", MakeBmp(QuadrantBmp(4, 41, 30, kWarm))), 60, 60);
  board.ExpectQuadrants("4-bit BMP, 41 wide", 60, 60, 41, 30, kWarm, 4);
  board.Place(board.AddFile("mono.bmp", MakeBmp(QuadrantBmp(1, 40, 30, kWarm))), 110, 60);
  board.ExpectQuadrants("1-bit BMP", 110, 60, 40, 30, {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}, 4);
  BmpSpec keyed = QuadrantBmp(8, 40, 30, kWarm);
  for (TBMPColor& c : keyed.palette) c.Reserved = 255;
  keyed.palette[0].Reserved = 0;  // the top-left quadrant's entry is the transparent one
  TFlashImage& keyedImage = board.AddFile("keyed.bmp", MakeBmp(keyed));
  EXPECT_EQ(keyedImage.TagCode(), 36);
  board.Place(keyedImage, 160, 60);
  board.ExpectQuadrants("BMP with a transparent colour", 160, 60, 40, 30,
                        {kStage, kWarm[1], kWarm[2], kWarm[3]}, 4);
  // Run-length 8-bit: bottom half blue (entry 2), top half red (entry 0), 40 x 30.
  BmpSpec rle = QuadrantBmp(8, 40, 30, kWarm);
  rle.compression = 1;
  for (int row = 0; row < 30; ++row)
    rle.rleData.insert(rle.rleData.end(), {40, uint8_t(row < 15 ? 2 : 0), 0, 0});
  rle.rleData.insert(rle.rleData.end(), {0, 1});
  board.Place(board.AddFile("rle8.bmp", MakeBmp(rle)), 210, 60);
  board.ExpectQuadrants("run-length BMP", 210, 60, 40, 30, {kWarm[0], kWarm[0], kWarm[2], kWarm[2]}, 4);

  // Row 3: a PNG icon with transparency (JPEG quality 75 with its alpha): a
  // transparent frame 8 pixels wide around an opaque green top half and a
  // half-transparent white bottom half.
  TImageBuffer icon(40, 40, {0, 0, 0, 0});
  icon.FillRect({8, 8, 24, 12}, Rgb(0x20C040));
  icon.FillRect({8, 20, 24, 12}, Rgb(0xFFFFFF, 128));
  WriteBytes(dir / "icon.png", EncodePng(icon));
  TFlashImage& iconImage = board.movie->AddImage();
  iconImage.SetPicture(LoadPicture(dir / "icon.png"), 75);
  EXPECT_EQ(iconImage.TagCode(), 35);
  board.Place(iconImage, 10, 110);
  auto& s = board.samples;
  s.push_back({"PNG: transparent frame, top left", 12, 112, kStage, 6});
  s.push_back({"PNG: transparent frame, right", 10 + 36, 110 + 20, kStage, 6});
  s.push_back({"PNG: transparent frame, bottom", 10 + 20, 110 + 37, kStage, 6});
  s.push_back({"PNG: opaque green", 10 + 20, 110 + 13, 0x20C040, 24});
  s.push_back({"PNG: half-transparent white over the stage", 10 + 20, 110 + 26, 0x939DB1, 24});

  // Resized pictures: a 120 x 40 picture of red, green and blue thirds,
  // cropped-and-fitted into 40 x 40 (the green centre) and fitted into 60 x 60
  // (60 x 20, all three thirds).
  TImageBuffer thirds = MakePicture(120, 40, [](int32_t x, int32_t) {
    return Rgb(x < 40 ? 0xFF0000 : x < 80 ? 0x00FF00 : 0x0000FF);
  });
  WriteBytes(dir / "thirds.png", EncodePng(thirds));
  TFlashImage& cropped = board.movie->AddImage();
  cropped.SetPicture(CropAndFit(LoadPicture(dir / "thirds.png"), 40, 40), 90);
  board.Place(cropped, 60, 110);
  board.ExpectQuadrants("crop-and-fit", 60, 110, 40, 40, {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}, 24);
  TFlashImage& fitted = board.movie->AddImage();
  fitted.SetPicture(FitInto(LoadPicture(dir / "thirds.png"), 60, 60), 90);
  EXPECT_EQ(fitted.Width, 60);
  EXPECT_EQ(fitted.Height, 20);
  board.Place(fitted, 110, 110);
  s.push_back({"fit: red third", 110 + 10, 110 + 10, 0xFF0000, 24});
  s.push_back({"fit: green third", 110 + 30, 110 + 10, 0x00FF00, 24});
  s.push_back({"fit: blue third", 110 + 50, 110 + 10, 0x0000FF, 24});
  s.push_back({"fit: stage below", 110 + 30, 110 + 23, kStage, 6});

  // A 20 x 10 BMP stretched over an 80 x 40 rectangle (fit fill).
  TFlashImage& small = board.AddFile("small.bmp", MakeBmp(QuadrantBmp(24, 20, 10, kWarm)));
  board.Place(small, 180, 110, 80, 40);
  board.ExpectQuadrants("stretched BMP", 180, 110, 80, 40, kWarm, 6);

  board.movie->ShowFrame();
  board.movie->MakeStream();
  board.movie->SaveToFile(dir / "images.swf");
  ExpectMoviesReadBack(dir.path());

  fs::path png =
      BinaryDir() / "test-screenshots" / "authoring" / ("images-v" + std::to_string(version) + ".png");
  PlayerResult result = RenderSwf(dir / "images.swf", png);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_EQ(result.movies[0].swfVersion, version);
  PngImage image = ReadPng(result.png);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 240);
  for (const Sample& sample : board.samples)
    EXPECT_TRUE(PixelNear(image, sample.x, sample.y, sample.rgb, sample.tolerance))
        << sample.what << " (screenshot " << png << ")";
}

// Version 8 as the system writes movies (the JPEG file alone in its tag);
// version 7 with FF D9 FF D8 before it and the bitmap-fill correction.
INSTANTIATE_TEST_SUITE_P(Versions, ImagePlayer, ::testing::Values(8, 7),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

}  // namespace
}  // namespace marvique::test
