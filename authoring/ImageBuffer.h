#pragma once
// TImageBuffer: a picture in memory as 8-bit RGBA pixels, top row first, and
// the resizing the builders use: fitting a picture into a box, taking the
// largest centred crop with a box's proportions, and an area-averaging
// resampler (each target pixel is the coverage-weighted average of the source
// pixels under it; colours are averaged with alpha weights so that transparent
// pixels do not bleed their colour into their neighbours).
//
//   TImageBuffer photo = LoadPicture("photos/sky.jpg");   // ImageReader.h
//   TImageBuffer thumb = CropAndFit(photo, 150, 120);     // exactly 150 x 120
//   TImageBuffer whole = FitInto(photo, 150, 120);        // inside 150 x 120

#include <cstdint>
#include <span>
#include <vector>

#include "swf/SWFValues.h"

namespace marvique {

struct TImageSize {
  int32_t Width = 0, Height = 0;
  bool operator==(const TImageSize&) const = default;
};

// A rectangle of pixels: its top-left corner and its size.
struct TImageRect {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TImageRect&) const = default;
};

class TImageBuffer {
 public:
  static constexpr int kChannels = 4;

  TImageBuffer() = default;
  // A width x height picture filled with `fill` (opaque black by default).
  // Raises std::invalid_argument for a negative size.
  TImageBuffer(int32_t width, int32_t height, TSWFRGBARec fill = {0, 0, 0, 255});

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TImageSize Size() const { return {width_, height_}; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Pixel access; throws std::out_of_range outside the picture.
  TSWFRGBARec Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, TSWFRGBARec color);
  // One row as R, G, B, A bytes (Width x 4 bytes); y = 0 is the top row.
  std::span<uint8_t> Row(int32_t y);
  std::span<const uint8_t> Row(int32_t y) const;
  // Every pixel, rows top to bottom.
  std::vector<uint8_t>& Bytes() { return pixels_; }
  const std::vector<uint8_t>& Bytes() const { return pixels_; }

  // Whether any pixel is less than opaque.
  bool HasTransparency() const;
  // Fills a rectangle (clipped to the picture) with one colour.
  void FillRect(const TImageRect& rect, TSWFRGBARec color);

  bool operator==(const TImageBuffer&) const = default;

 private:
  size_t Offset(int32_t x, int32_t y) const;

  int32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

// The size of a W x H picture fitted inside a w x h box with its proportions
// kept: w wide and round(H * w / W) high when the picture is relatively wider
// than the box (H * w < h * W), else round(h * W / H) wide and h high; never
// below 1 x 1. Raises std::invalid_argument for empty sizes.
TImageSize FitSize(TImageSize picture, TImageSize box);

// The largest centred part of a W x H picture with the proportions of a
// w x h box: round(H * w / h) x H when H * w < h * W, else W x round(h * W / w);
// its corner at ((W - width) / 2, (H - height) / 2) truncated.
TImageRect CropForAspect(TImageSize picture, TImageSize box);

// Area-averaging resampling of `area` of the source (the whole picture when
// left empty) to exactly width x height. Raises std::invalid_argument for an
// empty source, an area outside it or a target size below 1.
TImageBuffer Resample(const TImageBuffer& source, int32_t width, int32_t height, TImageRect area = {});

// The picture resized to fit inside w x h, proportions kept (FitSize).
TImageBuffer FitInto(const TImageBuffer& picture, int32_t width, int32_t height);
// The largest centred crop with the box's proportions, stretched to exactly w x h.
TImageBuffer CropAndFit(const TImageBuffer& picture, int32_t width, int32_t height);

}  // namespace marvique
