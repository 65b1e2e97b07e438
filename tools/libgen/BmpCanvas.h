#pragma once
// A small drawing surface for the library's preview pictures (gallery
// pictures, thumbnails): filled and outlined rectangles, vertical gradients
// and a built-in 5 x 7 pixel letter set, written out as a 24-bit BMP file.

#include <cstdint>
#include <string_view>
#include <vector>

#include "authoring/ImageBuffer.h"

namespace marvique::libgen {

// 0xRRGGBB as an opaque pixel colour.
TSWFRGBARec Rgb(uint32_t rgb);
// A colour between `a` (t = 0) and `b` (t = 1).
TSWFRGBARec Mix(TSWFRGBARec a, TSWFRGBARec b, double t);

// A picture as a BMP file (see TBmpCanvas::BmpFile); alpha is dropped.
std::vector<uint8_t> BmpFileOf(const TImageBuffer& picture);

class TBmpCanvas {
 public:
  TBmpCanvas(int32_t width, int32_t height, TSWFRGBARec background);

  int32_t Width() const { return picture_.Width(); }
  int32_t Height() const { return picture_.Height(); }
  const TImageBuffer& Picture() const { return picture_; }

  // Every drawing is clipped to the picture.
  void Fill(const TImageRect& rect, TSWFRGBARec color);
  void Frame(const TImageRect& rect, TSWFRGBARec color);
  void VerticalGradient(const TImageRect& rect, TSWFRGBARec top, TSWFRGBARec bottom);
  // Letters, digits, "_", "-", "." and blanks at (x, y), each letter 5 x 7
  // pixels times `scale` with one column between; lower case is drawn as
  // upper case, other characters as blanks. Returns the width drawn.
  int32_t Text(int32_t x, int32_t y, std::string_view text, TSWFRGBARec color, int32_t scale = 1);
  static int32_t TextWidth(std::string_view text, int32_t scale = 1);

  // The picture as a BMP file: BITMAPINFOHEADER, 24 bits, rows bottom-up,
  // each padded to four bytes.
  std::vector<uint8_t> BmpFile() const;

 private:
  TImageBuffer picture_;
};

}  // namespace marvique::libgen
