// Pictures and JPEG encodings kept between rebuilds: what comes out of the
// cache is what the reader and the encoder would give, a file changed on disk
// is read again, and the cache keeps within its bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/ImageReader.h"
#include "authoring/PictureCache.h"
#include "project/FileIO.h"
#include "tests/authoring/ImageTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

void WriteJpeg(const fs::path& file, const TImageBuffer& picture) {
  WriteWholeFile(file, EncodeJPEG(picture, 95));
}

TEST(PictureCache, APictureIsReadOnceAndReadAgainWhenItsFileChanges) {
  ClearPictureCache();
  TempDir dir("picture-cache");
  const fs::path file = dir / "photo.jpg";
  WriteJpeg(file, Quadrants(200, 100, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF));

  auto first = LoadBoxedPicture(file, 50, 50, TBoxFit::Crop, TPictureDecode::Whole);
  // As the reader and CropAndFit give it.
  const TImageBuffer direct = CropAndFit(LoadPicture(file), 50, 50);
  EXPECT_EQ(first->Bytes(), direct.Bytes());
  EXPECT_EQ(LoadBoxedPicture(file, 50, 50, TBoxFit::Crop, TPictureDecode::Whole), first) << "read twice";
  // Another box, fit or decoding is another picture.
  auto inside = LoadBoxedPicture(file, 50, 50, TBoxFit::Inside, TPictureDecode::Whole);
  EXPECT_EQ(inside->Width(), 50);
  EXPECT_EQ(inside->Height(), 25);
  EXPECT_NE(LoadBoxedPicture(file, 40, 50, TBoxFit::Crop, TPictureDecode::Whole), first);

  // The same name with other pixels (and another size on disk).
  WriteJpeg(file, MakePicture(300, 300, [](int32_t x, int32_t) { return Rgb(x < 150 ? 0x102030 : 0xF0E0D0); }));
  auto changed = LoadBoxedPicture(file, 50, 50, TBoxFit::Crop, TPictureDecode::Whole);
  EXPECT_EQ(changed->Bytes(), CropAndFit(LoadPicture(file), 50, 50).Bytes());
  EXPECT_NE(changed->Bytes(), first->Bytes());

  // A missing file raises as the reader does and is not kept.
  EXPECT_THROW(LoadBoxedPicture(dir / "none.jpg", 50, 50, TBoxFit::Crop, TPictureDecode::Whole), EImageError);
}

TEST(PictureCache, APictureResizedAgainIsKeptByItsPixels) {
  ClearPictureCache();
  TempDir dir("picture-cache-resize");
  const fs::path file = dir / "photo.jpg";
  WriteJpeg(file, Quadrants(240, 180, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF));
  auto boxed = LoadBoxedPicture(file, 120, 90, TBoxFit::Crop, TPictureDecode::Whole);
  const TImageBuffer other = Quadrants(120, 90, 0x102030, 0x405060, 0x708090, 0xA0B0C0);

  struct {
    TBoxFit fit;
    TImageBuffer (*resize)(const TImageBuffer&, int32_t, int32_t);
    TImageSize size;
  } const cases[] = {{TBoxFit::Crop, CropAndFit, {40, 40}}, {TBoxFit::Inside, FitInto, {40, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.fit));
    auto thumb = ResizeKept(*boxed, 40, 40, c.fit);
    EXPECT_EQ(thumb->Size(), c.size);
    EXPECT_EQ(thumb->Bytes(), c.resize(*boxed, 40, 40).Bytes());
    // The same pixels in a buffer of their own find the kept picture.
    EXPECT_EQ(ResizeKept(TImageBuffer(*boxed), 40, 40, c.fit), thumb);
    // Other pixels of the same size are resized for themselves.
    EXPECT_EQ(ResizeKept(other, 40, 40, c.fit)->Bytes(), c.resize(other, 40, 40).Bytes());
    // A kept resize's encoding is the encoding of its pixels.
    EXPECT_EQ(EncodeJPEGKept(*thumb, 80).bytes, EncodeJPEG(*thumb, 80));
  }
}

TEST(PictureCache, AKeptEncodingIsTheEncodingOfTheSamePixels) {
  ClearPictureCache();
  const TImageBuffer red = Quadrants(64, 64, 0xFF0000, 0xFF0000, 0xFF0000, 0xFE0000);
  TImageBuffer other = red;
  other.SetPixel(10, 10, Rgb(0x00FF00));
  TImageBuffer seeThrough = red;
  seeThrough.SetPixel(3, 3, Rgb(0xFF0000, 0));

  for (int quality : {50, 90}) {
    SCOPED_TRACE(quality);
    const TKeptJPEG once = EncodeJPEGKept(red, quality), again = EncodeJPEGKept(TImageBuffer(red), quality);
    EXPECT_EQ(once.bytes, EncodeJPEG(red, quality));
    EXPECT_EQ(again.bytes, once.bytes);
    EXPECT_FALSE(once.transparent);
    // One pixel differs: its own encoding, not the kept one.
    EXPECT_EQ(EncodeJPEGKept(other, quality).bytes, EncodeJPEG(other, quality));
    EXPECT_TRUE(EncodeJPEGKept(seeThrough, quality).transparent);
  }
  EXPECT_NE(EncodeJPEGKept(red, 50).bytes, EncodeJPEGKept(red, 90).bytes);

  // The picture of a movie takes its alpha plane from a transparent picture, kept or not.
  for (int round = 0; round < 2; ++round) {
    TFlashMovie movie;
    TFlashImage& image = movie.AddImage();
    image.SetPicture(seeThrough, 80);
    EXPECT_EQ(image.TagCode(), 35) << "round " << round;
  }
}

TEST(PictureCache, TheCacheKeepsWithinItsBound) {
  ClearPictureCache();
  TempDir dir("picture-cache-bound");
  const fs::path file = dir / "large.jpg";
  WriteJpeg(file, Quadrants(1200, 900, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF));
  // 60 boxes of 400 x 400 (640 KB of pixels each) are more than the cache holds.
  for (int i = 0; i < 60; ++i) {
    auto picture = LoadBoxedPicture(file, 400 + i, 400, TBoxFit::Crop, TPictureDecode::ForBox);
    EncodeJPEGKept(*picture, 80);
    EXPECT_LE(PictureCacheBytes(), kPictureCacheBytes + kPictureCacheBytes / 4);
  }
  EXPECT_GT(PictureCacheBytes(), kPictureCacheBytes / 2);
  ClearPictureCache();
  EXPECT_EQ(PictureCacheBytes(), 0u);
}

}  // namespace
}  // namespace marvique::test
