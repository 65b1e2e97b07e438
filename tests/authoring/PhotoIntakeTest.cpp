// Photos as people have them: JPEG files that lack only their end-of-image
// marker, CMYK JPEG files, and large photos decoded at a fraction of their
// size when they are shown much smaller.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/ImageReader.h"
#include "tests/authoring/ImageTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using ::testing::HasSubstr;

std::unique_ptr<TFlashMovie> NewMovie() {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 200 * 20, 150 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  return movie;
}

const TImageBuffer& Sample() {
  static const TImageBuffer picture = Quadrants(64, 48, 0xE02020, 0x20C040, 0x2040E0, 0xF0E020);
  return picture;
}

std::vector<uint8_t> WithoutEnd(std::vector<uint8_t> jpeg) {
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
  jpeg.resize(jpeg.size() - 2);
  return jpeg;
}

// A CMYK JPEG of a picture (Adobe's inverted inks, as libjpeg writes them).
std::vector<uint8_t> EncodeCmykJPEG(const TImageBuffer& picture) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(picture.Width());
  info.image_height = JDIMENSION(picture.Height());
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(picture.Width()) * 4);
  while (info.next_scanline < info.image_height) {
    auto rgba = picture.Row(int32_t(info.next_scanline));
    for (size_t x = 0; x < size_t(picture.Width()); ++x) {
      uint8_t r = rgba[x * 4], g = rgba[x * 4 + 1], b = rgba[x * 4 + 2];
      uint8_t k = uint8_t(255 - std::max({r, g, b}));
      auto ink = [k](uint8_t c) { return k == 255 ? 0 : uint8_t((255 - c - k) * 255 / (255 - k)); };
      // Adobe's files store the inks inverted.
      row[x * 4] = uint8_t(255 - ink(r)), row[x * 4 + 1] = uint8_t(255 - ink(g));
      row[x * 4 + 2] = uint8_t(255 - ink(b)), row[x * 4 + 3] = uint8_t(255 - k);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

void ExpectSampleColours(const TImageBuffer& p, int tolerance) {
  const std::pair<TImageSize, uint32_t> spots[] = {{{p.Width() / 4, p.Height() / 4}, 0xE02020},
                                                   {{p.Width() * 3 / 4, p.Height() / 4}, 0x20C040},
                                                   {{p.Width() / 4, p.Height() * 3 / 4}, 0x2040E0},
                                                   {{p.Width() * 3 / 4, p.Height() * 3 / 4}, 0xF0E020}};
  for (const auto& [at, rgb] : spots) {
    TSWFRGBARec got = p.Pixel(at.Width, at.Height), want = Rgb(rgb);
    EXPECT_NEAR(got.R, want.R, tolerance) << at.Width << "," << at.Height;
    EXPECT_NEAR(got.G, want.G, tolerance) << at.Width << "," << at.Height;
    EXPECT_NEAR(got.B, want.B, tolerance) << at.Width << "," << at.Height;
  }
}

TEST(PhotoIntake, AJPEGLackingOnlyItsEndMarkerIsTakenOneCutInsideItsPictureIsNot) {
  TempDir dir("photo-intake-end");
  auto movie = NewMovie();
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const std::vector<uint8_t> whole = EncodeJPEG(Sample(), 90, progressive);
    const std::vector<uint8_t> open = WithoutEnd(whole);
    // Decoded as the whole file is.
    EXPECT_EQ(DecodeJPEG(open, "open.jpg"), DecodeJPEG(whole, "whole.jpg"));
    EXPECT_EQ(DecodeJPEG(open, "open.jpg", 2).Size(), (TImageSize{32, 24}));
    // Cut inside the picture data: refused as before.
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 40);
    EXPECT_THAT(ImageErrorOf([&] { DecodeJPEG(cut, "cut.jpg"); }), HasSubstr("cut.jpg: "));
    EXPECT_THAT(ImageErrorOf([&] { DecodeJPEG(cut, "cut.jpg"); }), HasSubstr("truncated"));

    // As a file of the movie: the picture with its marker put back.
    WriteBytes(dir / "open.jpg", open);
    TFlashImage& image = movie->AddImage(dir / "open.jpg");
    EXPECT_EQ(image.Width, 64);
    EXPECT_EQ(image.Height, 48);
    ASSERT_GE(image.JPEGData.size(), 2u);
    EXPECT_EQ(image.JPEGData[image.JPEGData.size() - 2], 0xFF);
    EXPECT_EQ(image.JPEGData.back(), 0xD9);
    if (!progressive) EXPECT_EQ(DecodeJPEG(image.JPEGData, "in the movie"), DecodeJPEG(whole, "whole.jpg"));
    WriteBytes(dir / "cut.jpg", cut);
    // A progressive picture is decoded and encoded again at load, which finds the cut.
    EXPECT_THAT(ImageErrorOf([&] { movie->AddImage(dir / "cut.jpg"); }),
                HasSubstr(progressive ? "truncated" : "not a complete JPEG file"));
    EXPECT_THAT(ImageErrorOf([&] { LoadPicture(dir / "cut.jpg"); }), HasSubstr("truncated"));
    EXPECT_EQ(LoadPicture(dir / "open.jpg").Size(), (TImageSize{64, 48}));
  }
}

TEST(PhotoIntake, ACMYKJPEGIsDecodedAndKeptAsAnRGBPicture) {
  TempDir dir("photo-intake-cmyk");
  const std::vector<uint8_t> cmyk = EncodeCmykJPEG(Sample());
  WriteBytes(dir / "print.jpg", cmyk);
  EXPECT_EQ(ScanJPEGFileFrame(dir / "print.jpg").Components, 4);
  ExpectSampleColours(LoadPicture(dir / "print.jpg"), 16);

  // Players cannot show CMYK: the movie gets the picture as a baseline RGB JPEG.
  auto movie = NewMovie();
  TFlashImage& image = movie->AddImage(dir / "print.jpg");
  ASSERT_FALSE(image.JPEGData.empty()) << "referenced as it is";
  EXPECT_EQ(ReadJPEGHeader(image.JPEGData, "movie").Components, 3);
  EXPECT_EQ(image.Width, 64);
  ExpectSampleColours(DecodeJPEG(image.JPEGData, "movie"), 20);
  // An RGB baseline file stays a reference to the file.
  WriteBytes(dir / "rgb.jpg", EncodeJPEG(Sample(), 90));
  EXPECT_EQ(ScanJPEGFileFrame(dir / "rgb.jpg").Components, 3);
  EXPECT_TRUE(movie->AddImage(dir / "rgb.jpg").JPEGData.empty());
}

TEST(PhotoIntake, ALargePhotoForASmallBoxIsDecodedAtAFractionOfItsSize) {
  TempDir dir("photo-intake-box");
  const TImageBuffer big = Quadrants(1600, 1200, 0xE02020, 0x20C040, 0x2040E0, 0xF0E020);
  WriteBytes(dir / "big.jpg", EncodeJPEG(big, 85));
  struct Case {
    int32_t width, height;
    bool crop;
    TImageSize decoded;
  } cases[] = {
      {100, 75, false, {200, 150}},    // an eighth: still twice the box
      {150, 120, false, {400, 300}},   // fitted at 150 x 113: a quarter
      {400, 300, true, {800, 600}},    // a half
      {900, 600, false, {1600, 1200}}, // whole
      {60, 240, true, {800, 600}},     // the crop is 300 x 1200 of it, shown at 60 x 240: a half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TImageBuffer picture = LoadPictureForBox(dir / "big.jpg", c.width, c.height, c.crop);
    EXPECT_EQ(picture.Size(), c.decoded);
    TImageBuffer boxed = c.crop ? CropAndFit(picture, c.width, c.height) : FitInto(picture, c.width, c.height);
    ExpectSampleColours(boxed, 12);
  }
  // Other formats are read whole.
  WriteBytes(dir / "big.png", EncodePng(Quadrants(160, 120, 0xE02020, 0x20C040, 0x2040E0, 0xF0E020)));
  EXPECT_EQ(LoadPictureForBox(dir / "big.png", 10, 10, false).Size(), (TImageSize{160, 120}));
}

}  // namespace
}  // namespace marvique::test
