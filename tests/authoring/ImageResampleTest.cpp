// The picture buffer, the fit and crop sizes, and the area-averaging resampler
// on patterns whose result is known, and against a direct computation of each
// target pixel's coverage of the source.

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "authoring/ImageBuffer.h"
#include "tests/authoring/ImageTestSupport.h"

namespace marvique::test {
namespace {

// Every channel of every pixel within `tolerance`; the failure names the first pixel that differs.
::testing::AssertionResult PicturesNear(const TImageBuffer& got, const TImageBuffer& want, int tolerance) {
  if (got.Size() != want.Size())
    return ::testing::AssertionFailure() << "size " << got.Width() << " x " << got.Height() << ", wanted "
                                         << want.Width() << " x " << want.Height();
  for (int32_t y = 0; y < got.Height(); ++y)
    for (int32_t x = 0; x < got.Width(); ++x) {
      TSWFRGBARec a = got.Pixel(x, y), b = want.Pixel(x, y);
      if (a.A == 0 && b.A == 0) continue;  // the colour of an invisible pixel means nothing
      if (std::abs(a.R - b.R) > tolerance || std::abs(a.G - b.G) > tolerance ||
          std::abs(a.B - b.B) > tolerance || std::abs(a.A - b.A) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int(a.R) << "," << int(a.G) << "," << int(a.B)
               << "," << int(a.A) << ", wanted " << int(b.R) << "," << int(b.G) << "," << int(b.B) << ","
               << int(b.A);
    }
  return ::testing::AssertionSuccess();
}

TImageBuffer Grey(std::initializer_list<std::initializer_list<uint8_t>> rows) {
  auto h = static_cast<int32_t>(rows.size());
  auto w = static_cast<int32_t>(rows.begin()->size());
  TImageBuffer picture(w, h);
  int32_t y = 0;
  for (auto& row : rows) {
    int32_t x = 0;
    for (uint8_t v : row) picture.SetPixel(x++, y, {v, v, v, 255});
    ++y;
  }
  return picture;
}

// Each target pixel computed from scratch: the rectangle it covers in the
// source, and the overlap area with every source pixel as its weight.
TImageBuffer ReferenceResample(const TImageBuffer& src, int32_t w, int32_t h) {
  TImageBuffer out(w, h);
  double sx = static_cast<double>(src.Width()) / w, sy = static_cast<double>(src.Height()) / h;
  for (int32_t ty = 0; ty < h; ++ty)
    for (int32_t tx = 0; tx < w; ++tx) {
      double x0 = tx * sx, x1 = (tx + 1) * sx, y0 = ty * sy, y1 = (ty + 1) * sy;
      double sum[4] = {0, 0, 0, 0};
      for (int32_t y = 0; y < src.Height(); ++y)
        for (int32_t x = 0; x < src.Width(); ++x) {
          double ox = std::min<double>(x1, x + 1) - std::max<double>(x0, x);
          double oy = std::min<double>(y1, y + 1) - std::max<double>(y0, y);
          if (ox <= 0 || oy <= 0) continue;
          TSWFRGBARec p = src.Pixel(x, y);
          double wa = ox * oy / (sx * sy) * p.A;
          sum[0] += wa * p.R;
          sum[1] += wa * p.G;
          sum[2] += wa * p.B;
          sum[3] += wa;
        }
      auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
      TSWFRGBARec c{0, 0, 0, byte(sum[3])};
      if (sum[3] > 0) c = {byte(sum[0] / sum[3]), byte(sum[1] / sum[3]), byte(sum[2] / sum[3]), c.A};
      out.SetPixel(tx, ty, c);
    }
  return out;
}

TEST(ImageBuffer, HoldsRgbaRowsTopFirstAndGuardsItsBounds) {
  TImageBuffer picture(3, 2, Rgb(0x102030));
  picture.SetPixel(2, 1, Rgb(0xA0B0C0, 7));
  EXPECT_EQ(picture.Row(1)[8], 0xA0);
  EXPECT_EQ(picture.Row(1)[11], 7);
  EXPECT_TRUE(picture.HasTransparency());
  picture.FillRect({1, -5, 10, 10}, Rgb(0x00FF00));  // clipped to the picture
  EXPECT_EQ(RgbOf(picture.Pixel(0, 1)), 0x102030u);
  EXPECT_EQ(RgbOf(picture.Pixel(2, 1)), 0x00FF00u);
  EXPECT_FALSE(picture.HasTransparency());
  EXPECT_THROW(picture.Pixel(3, 0), std::out_of_range);
  EXPECT_THROW(picture.SetPixel(0, -1, {}), std::out_of_range);
  EXPECT_THROW(TImageBuffer(-1, 2), std::invalid_argument);
}

TEST(ImageResize, FitAndCropSizesFollowTheBoxProportions) {
  struct Case {
    TImageSize picture, box, fit;
    TImageRect crop;
  } cases[] = {
      {{200, 100}, {50, 50}, {50, 25}, {50, 0, 100, 100}},
      {{100, 200}, {50, 50}, {25, 50}, {0, 50, 100, 100}},
      {{300, 200}, {150, 120}, {150, 100}, {25, 0, 250, 200}},
      {{640, 480}, {100, 100}, {100, 75}, {80, 0, 480, 480}},
      {{400, 300}, {200, 150}, {200, 150}, {0, 0, 400, 300}},  // same proportions: the whole picture
      {{5, 3}, {2, 2}, {2, 1}, {1, 0, 3, 3}},                  // crop left edge (5 - 3) / 2
      {{6, 3}, {1, 1}, {1, 1}, {1, 0, 3, 3}},                  // (6 - 3) / 2 truncated
      {{2, 5}, {1, 3}, {1, 2}, {0, 0, 2, 5}},                  // fit height 2.5 rounds to the even 2
      {{2, 7}, {1, 4}, {1, 4}, {0, 0, 2, 7}},                  // 3.5 rounds to the even 4
      {{1000, 1}, {10, 10}, {10, 1}, {499, 0, 1, 1}},          // never below one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.Width << "x" << c.picture.Height << " in " << c.box.Width
                                    << "x" << c.box.Height);
    TImageSize fit = FitSize(c.picture, c.box);
    EXPECT_EQ(fit.Width, c.fit.Width);
    EXPECT_EQ(fit.Height, c.fit.Height);
    TImageRect crop = CropForAspect(c.picture, c.box);
    EXPECT_EQ(crop, c.crop) << crop.Left << "," << crop.Top << " " << crop.Width << "x" << crop.Height;
  }
  EXPECT_THROW(FitSize({10, 10}, {0, 5}), std::invalid_argument);
  EXPECT_THROW(CropForAspect({0, 10}, {5, 5}), std::invalid_argument);
}

TEST(ImageResample, AveragesKnownPatternsExactly) {
  // Blocks of 2 x 2 become single pixels of their colour.
  TImageBuffer blocks = Quadrants(4, 4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00);
  EXPECT_TRUE(
      PicturesNear(Resample(blocks, 2, 2), Quadrants(2, 2, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00), 0));
  // A one-pixel checkerboard halves to even grey.
  TImageBuffer checker =
      MakePicture(4, 4, [](int32_t x, int32_t y) { return Rgb((x + y) % 2 ? 0xFFFFFF : 0); });
  EXPECT_TRUE(PicturesNear(Resample(checker, 2, 2), Grey({{128, 128}, {128, 128}}), 0));
  // Three to two: each target pixel covers one and a half source pixels.
  EXPECT_TRUE(PicturesNear(Resample(Grey({{0, 90, 180}}), 2, 1), Grey({{30, 150}}), 0));
  EXPECT_TRUE(PicturesNear(Resample(Grey({{0}, {90}, {180}}), 1, 2), Grey({{30}, {150}}), 0));
  // Enlarging repeats pixels and blends only where a target pixel straddles two.
  EXPECT_TRUE(PicturesNear(Resample(Grey({{0, 255}}), 4, 1), Grey({{0, 0, 255, 255}}), 0));
  EXPECT_TRUE(PicturesNear(Resample(Grey({{0, 255}}), 3, 1), Grey({{0, 128, 255}}), 1));
  // The whole picture to one pixel is its mean.
  EXPECT_TRUE(PicturesNear(Resample(Grey({{10, 20}, {30, 40}}), 1, 1), Grey({{25}}), 0));
}

TEST(ImageResample, TransparentPixelsLendNoColour) {
  TImageBuffer picture(2, 1);
  picture.SetPixel(0, 0, Rgb(0xFF0000, 0));  // invisible red
  picture.SetPixel(1, 0, Rgb(0x0000FF));
  TSWFRGBARec mean = Resample(picture, 1, 1).Pixel(0, 0);
  EXPECT_EQ(RgbOf(mean), 0x0000FFu);
  EXPECT_EQ(mean.A, 128);
  TImageBuffer clear(3, 3, {9, 9, 9, 0});
  EXPECT_TRUE(PicturesNear(Resample(clear, 2, 2), TImageBuffer(2, 2, {0, 0, 0, 0}), 0));
}

TEST(ImageResample, AgreesWithADirectCoverageComputation) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255);
  TImageBuffer source = MakePicture(37, 23, [&](int32_t, int32_t) {
    return TSWFRGBARec{uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)),
                       uint8_t(byte(random) < 60 ? 0 : byte(random))};
  });
  for (TImageSize target : {TImageSize{37, 23}, {10, 7}, {13, 29}, {50, 40}, {36, 22}, {1, 1}, {74, 5}}) {
    SCOPED_TRACE(testing::Message() << target.Width << "x" << target.Height);
    EXPECT_TRUE(PicturesNear(Resample(source, target.Width, target.Height),
                             ReferenceResample(source, target.Width, target.Height), 1));
  }
  EXPECT_TRUE(PicturesNear(Resample(source, 37, 23), source, 0));
}

TEST(ImageResample, FitKeepsProportionsAndCropAndFitTakesTheCentre) {
  // Thirds of red, green and blue.
  TImageBuffer thirds = MakePicture(300, 100, [](int32_t x, int32_t) {
    return Rgb(x < 100 ? 0xFF0000 : x < 200 ? 0x00FF00 : 0x0000FF);
  });
  TImageBuffer cropped = CropAndFit(thirds, 50, 50);
  EXPECT_TRUE(PicturesNear(cropped, TImageBuffer(50, 50, Rgb(0x00FF00)), 0));
  TImageBuffer fitted = FitInto(thirds, 60, 60);
  ASSERT_EQ(fitted.Size(), (TImageSize{60, 20}));
  EXPECT_EQ(RgbOf(fitted.Pixel(19, 10)), 0xFF0000u);
  EXPECT_EQ(RgbOf(fitted.Pixel(20, 10)), 0x00FF00u);
  EXPECT_EQ(RgbOf(fitted.Pixel(39, 10)), 0x00FF00u);
  EXPECT_EQ(RgbOf(fitted.Pixel(40, 10)), 0x0000FFu);
  // A crop of part of the picture, resampled on its own.
  TImageBuffer part = Resample(thirds, 2, 1, {150, 0, 100, 100});
  EXPECT_EQ(RgbOf(part.Pixel(0, 0)), 0x00FF00u);
  EXPECT_EQ(RgbOf(part.Pixel(1, 0)), 0x0000FFu);
}

TEST(ImageResample, RefusesEmptyTargetsAndAreasOutsideThePicture) {
  TImageBuffer picture(4, 4);
  EXPECT_THROW(Resample(picture, 0, 3), std::invalid_argument);
  EXPECT_THROW(Resample(picture, 3, 3, {2, 2, 3, 1}), std::invalid_argument);
  EXPECT_THROW(Resample(TImageBuffer(), 3, 3), std::invalid_argument);
}

}  // namespace
}  // namespace marvique::test
