/*
 * Implements the RGBA pixel store and the size arithmetic and resampling declared with it. Pixels
 * live in one vector, four bytes per pixel, row after row, and every access passes through Offset,
 * which checks bounds. FitSize and CropForAspect compare aspect ratios by cross-multiplying in 64
 * bits, and FitInto and CropAndFit pass their results to Resample. Resample copies the area
 * directly when the sizes match; otherwise it builds coverage tables per axis, averages each
 * source row horizontally into a float buffer with alpha-premultiplied colours, then averages that
 * buffer vertically and divides alpha back out.
 */
#include "authoring/ImageBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace marvique {

// ---------------------------------------------------------------- the buffer

TImageBuffer::TImageBuffer(int32_t width, int32_t height, TSWFRGBARec fill) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("picture size " + std::to_string(width) + " x " + std::to_string(height) +
                                " is negative");
  width_ = width;
  height_ = height;
  // The size is computed in size_t so width x height x 4 cannot overflow int32; a zero side gives
  // an empty vector and the fill loop does not run.
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * kChannels);
  for (size_t i = 0; i < pixels_.size(); i += kChannels) {
    pixels_[i] = fill.R;
    pixels_[i + 1] = fill.G;
    pixels_[i + 2] = fill.B;
    pixels_[i + 3] = fill.A;
  }
}

size_t TImageBuffer::Offset(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " picture");
  // Example: in a 10-wide picture, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * kChannels;
}

TSWFRGBARec TImageBuffer::Pixel(int32_t x, int32_t y) const {
  const uint8_t* p = &pixels_[Offset(x, y)];
  return {p[0], p[1], p[2], p[3]};
}

void TImageBuffer::SetPixel(int32_t x, int32_t y, TSWFRGBARec color) {
  uint8_t* p = &pixels_[Offset(x, y)];
  p[0] = color.R;
  p[1] = color.G;
  p[2] = color.B;
  p[3] = color.A;
}

std::span<uint8_t> TImageBuffer::Row(int32_t y) {
  // Offset(0, y) checks y; in a zero-width picture it throws for every y, because x = 0 is not
  // below width_.
  size_t start = Offset(0, y);
  return std::span<uint8_t>(pixels_).subspan(start, static_cast<size_t>(width_) * kChannels);
}

std::span<const uint8_t> TImageBuffer::Row(int32_t y) const {
  size_t start = Offset(0, y);
  return std::span<const uint8_t>(pixels_).subspan(start, static_cast<size_t>(width_) * kChannels);
}

bool TImageBuffer::HasTransparency() const {
  // Starts at byte 3, the alpha of the first pixel, and steps one pixel at a time.
  for (size_t i = 3; i < pixels_.size(); i += kChannels)
    if (pixels_[i] != 255) return true;
  return false;
}

void TImageBuffer::FillRect(const TImageRect& rect, TSWFRGBARec color) {
  // Clipped to the picture: Left -5, Width 10 on an 8-wide picture gives columns 0..4; a rectangle
  // of zero or negative size leaves x1 <= x0 and fills nothing.
  int32_t x0 = std::max(rect.Left, 0), y0 = std::max(rect.Top, 0);
  int32_t x1 = std::min(rect.Left + rect.Width, width_), y1 = std::min(rect.Top + rect.Height, height_);
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) SetPixel(x, y, color);
}

// ---------------------------------------------------------------- sizes

namespace {

void RequireSize(TImageSize size, const char* what) {
  if (size.Width < 1 || size.Height < 1)
    throw std::invalid_argument(std::string(what) + " size " + std::to_string(size.Width) + " x " +
                                std::to_string(size.Height) + " is empty");
}

// Rounds to the nearest integer, halves to the even neighbour, at least 1.
int32_t RoundSide(double value) { return std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint(value))); }

}  // namespace

TImageSize FitSize(TImageSize picture, TImageSize box) {
  RequireSize(picture, "picture");
  RequireSize(box, "box");
  // Widened to 64 bits so the products of two 32-bit sides cannot overflow.
  int64_t W = picture.Width, H = picture.Height, w = box.Width, h = box.Height;
  // Example: a 400 x 300 picture in a 150 x 120 box: 45000 < 48000, so 150 wide and
  // nearbyint(112.5) = 112 high (the halfway case goes to the even neighbour).
  if (H * w < h * W) return {box.Width, RoundSide(static_cast<double>(H * w) / static_cast<double>(W))};
  return {RoundSide(static_cast<double>(h * W) / static_cast<double>(H)), box.Height};
}

TImageRect CropForAspect(TImageSize picture, TImageSize box) {
  RequireSize(picture, "picture");
  RequireSize(box, "box");
  int64_t W = picture.Width, H = picture.Height, w = box.Width, h = box.Height;
  TImageRect crop;
  if (H * w < h * W) {
    // Same example: 300 * 150 / 120 = 375, so the crop is 375 x 300; min keeps a rounded-up side
    // within the picture.
    crop.Width = std::min(picture.Width, RoundSide(static_cast<double>(H * w) / static_cast<double>(h)));
    crop.Height = picture.Height;
  } else {
    crop.Width = picture.Width;
    crop.Height = std::min(picture.Height, RoundSide(static_cast<double>(h * W) / static_cast<double>(w)));
  }
  // Integer division truncates: with 400 - 375 = 25 spare columns, Left is 12 and the extra column
  // falls on the right.
  crop.Left = (picture.Width - crop.Width) / 2;
  crop.Top = (picture.Height - crop.Height) / 2;
  return crop;
}

// ---------------------------------------------------------------- resampling

namespace {

// The source pixels under one target pixel along one axis and their weights
// (the share of the target pixel each one covers; they add up to 1).
struct TCoverage {
  int32_t First = 0;
  std::vector<float> Weights;
};

// Target pixel i of `count` covers source positions [start + i * span / count,
// start + (i + 1) * span / count).
std::vector<TCoverage> AxisCoverage(int32_t start, int32_t span, int32_t count) {
  std::vector<TCoverage> axis(static_cast<size_t>(count));
  // Example: span 5, count 2, step 2.5: pixel 0 covers [0, 2.5) with weights 0.4, 0.4, 0.2 and
  // pixel 1 covers [2.5, 5) with 0.2, 0.4, 0.4.
  double step = static_cast<double>(span) / count;
  for (int32_t i = 0; i < count; ++i) {
    double from = start + i * step;
    // The last pixel ends exactly at start + span, so accumulated rounding in i * step cannot
    // leave it short.
    double to = (i + 1 == count) ? start + span : start + (i + 1) * step;
    auto first = static_cast<int32_t>(std::floor(from));
    // Clamped so floating error in ceil cannot reach past the area's last source pixel.
    auto last = std::min(static_cast<int32_t>(std::ceil(to)) - 1, start + span - 1);
    TCoverage& c = axis[static_cast<size_t>(i)];
    c.First = first;
    for (int32_t j = first; j <= last; ++j) {
      double overlap = std::min<double>(to, j + 1) - std::max<double>(from, j);
      // Dividing by the target pixel's width in source units makes the weights add up to 1; when
      // enlarging (span 2, count 4) each target pixel lies inside one source pixel and gets weight
      // 1.
      c.Weights.push_back(static_cast<float>(std::max(overlap, 0.0) / (to - from)));
    }
  }
  return axis;
}

// Rounded half up and clamped to 0..255. The values are averages of pixels
// with non-negative weights, never negative, where adding a half and cutting
// off gives what lround gives, at a fraction of its cost (it runs four times
// for every pixel of every resized photo).
uint8_t ToByte(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<uint8_t>(v + 0.5); }

}  // namespace

TImageBuffer Resample(const TImageBuffer& source, int32_t width, int32_t height, TImageRect area) {
  RequireSize(source.Size(), "source picture");
  RequireSize({width, height}, "target");
  // An area whose Width and Height are both 0 means the whole source; its Left and Top are then
  // ignored.
  if (area.Width == 0 && area.Height == 0) area = {0, 0, source.Width(), source.Height()};
  if (area.Left < 0 || area.Top < 0 || area.Width < 1 || area.Height < 1 ||
      area.Left + area.Width > source.Width() || area.Top + area.Height > source.Height())
    throw std::invalid_argument("resampled area lies outside the " + std::to_string(source.Width()) + " x " +
                                std::to_string(source.Height()) + " picture");

  // One source pixel per target pixel: bytes are copied as they are, which keeps the colours of
  // fully transparent pixels that the averaging path would set to 0.
  if (width == area.Width && height == area.Height) {  // nothing to average: the area as it is
    TImageBuffer copy(width, height);
    for (int32_t y = 0; y < height; ++y) {
      auto row = source.Row(area.Top + y)
                     .subspan(static_cast<size_t>(area.Left) * TImageBuffer::kChannels,
                              static_cast<size_t>(width) * TImageBuffer::kChannels);
      std::copy(row.begin(), row.end(), copy.Row(y).begin());
    }
    return copy;
  }
  // Computed once and shared by every row (columns) or every column (rows).
  const std::vector<TCoverage> columns = AxisCoverage(area.Left, area.Width, width);
  const std::vector<TCoverage> rows = AxisCoverage(area.Top, area.Height, height);
  constexpr int C = TImageBuffer::kChannels;

  // Horizontal pass over every source row of the area: colours weighted by
  // alpha (premultiplied), then alpha itself.
  const size_t stride = static_cast<size_t>(width) * C;
  // Every element is written before it is read: left uninitialised.
  const std::unique_ptr<float[]> across(new float[static_cast<size_t>(area.Height) * stride]);
  // across holds area.Height rows of width target pixels, each as four floats.
  for (int32_t y = 0; y < area.Height; ++y) {
    std::span<const uint8_t> in = source.Row(area.Top + y);
    float* out = &across[static_cast<size_t>(y) * stride];
    for (int32_t x = 0; x < width; ++x) {
      const TCoverage& c = columns[static_cast<size_t>(x)];
      double r = 0, g = 0, b = 0, a = 0;
      for (size_t k = 0; k < c.Weights.size(); ++k) {
        const uint8_t* p = &in[static_cast<size_t>(c.First + static_cast<int32_t>(k)) * C];
        // Weighting by alpha means a fully transparent source pixel adds nothing to the colour
        // sums.
        double wa = c.Weights[k] * static_cast<double>(p[3]);
        r += wa * p[0];
        g += wa * p[1];
        b += wa * p[2];
        a += wa;
      }
      float* o = out + static_cast<size_t>(x) * C;
      o[0] = static_cast<float>(r);
      o[1] = static_cast<float>(g);
      o[2] = static_cast<float>(b);
      o[3] = static_cast<float>(a);
    }
  }

  // Vertical pass, then back from premultiplied colours.
  TImageBuffer result(width, height);
  for (int32_t y = 0; y < height; ++y) {
    const TCoverage& c = rows[static_cast<size_t>(y)];
    std::span<uint8_t> out = result.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      double sum[C] = {0, 0, 0, 0};
      for (size_t k = 0; k < c.Weights.size(); ++k) {
        // Rows of across count from the area's top, so the absolute source row is shifted by
        // area.Top.
        size_t row = static_cast<size_t>(c.First + static_cast<int32_t>(k) - area.Top);
        const float* p = &across[row * stride + static_cast<size_t>(x) * C];
        for (int ch = 0; ch < C; ++ch) sum[ch] += c.Weights[k] * static_cast<double>(p[ch]);
      }
      uint8_t* o = &out[static_cast<size_t>(x) * C];
      double alpha = sum[3];
      // Dividing the premultiplied sums by alpha restores the colour; where no alpha was collected
      // the pixel becomes transparent black.
      for (int ch = 0; ch < 3; ++ch) o[ch] = alpha > 0 ? ToByte(sum[ch] / alpha) : 0;
      // Alpha is a weighted average of bytes with weights adding up to 1, so it stays within
      // 0..255.
      o[3] = ToByte(alpha);
    }
  }
  return result;
}

TImageBuffer FitInto(const TImageBuffer& picture, int32_t width, int32_t height) {
  TImageSize size = FitSize(picture.Size(), {width, height});
  return Resample(picture, size.Width, size.Height);
}

// Unlike FitInto, the result is always exactly width x height; the crop's proportions keep the
// stretch close to uniform.
TImageBuffer CropAndFit(const TImageBuffer& picture, int32_t width, int32_t height) {
  TImageRect crop = CropForAspect(picture.Size(), {width, height});
  return Resample(picture, width, height, crop);
}

}  // namespace marvique
