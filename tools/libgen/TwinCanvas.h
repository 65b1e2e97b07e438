#pragma once
// Draws a component and its picture at once: every shape and text made
// through it goes into the movie as usual and is painted, scaled, into a
// picture, so that a list can show the component as it looks (the loading
// screens and the sound controls of the options editor). Parts the movie
// hides at first are drawn with painting off.
//
//   TTwinCanvas c(movie, 64, 48, 150, 60);   // a 150 x 60 component in a 64 x 48 picture
//   Place(movie, c.Rect({0, 0, 150, 60}, 0x1E4E8C, 10), 1);
//   out.WriteBytes("mc_thumb/options/now_loading1.bmp", BmpFileOf(c.Picture()));

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashText.h"
#include "authoring/ImageBuffer.h"
#include "tools/libgen/PicturePainter.h"

namespace marvique::libgen {

class TTwinCanvas {
 public:
  // The component's stage (width x height) is fitted into the picture and centred.
  TTwinCanvas(TFlashMovie& movie, int32_t pictureWidth, int32_t pictureHeight, int32_t width, int32_t height,
              uint32_t background = 0xFFFFFF);

  TFlashMovie& Movie() { return movie_; }
  const TImageBuffer& Picture() const { return painter_.Picture(); }
  // While off, shapes go into the movie only.
  void SetPainting(bool on) { painting_ = on; }
  // Where the shapes made next stand in the picture: for shapes that go into
  // a clip placed at (x, y).
  void SetOrigin(int32_t x, int32_t y) { originX_ = x, originY_ = y; }

  TFlashShape& Rect(TRect r, uint32_t rgb, int32_t radius = 0, uint8_t alpha = 255);
  TFlashShape& Gradient(TRect r, uint32_t top, uint32_t bottom, int32_t radius = 0);
  // A gradient from left to right.
  TFlashShape& Across(TRect r, uint32_t left, uint32_t right, int32_t radius = 0);
  TFlashShape& Outline(TRect r, uint16_t width, uint32_t rgb, int32_t radius = 0);
  TFlashShape& Circle(int32_t cx, int32_t cy, int32_t r, uint32_t rgb);
  TFlashShape& Ring(int32_t cx, int32_t cy, int32_t r, uint16_t width, uint32_t rgb);
  TFlashShape& Polygon(const std::vector<TPoint>& points, uint32_t rgb);
  // A line of `width` along the right quarter of the circle each way from
  // (cx + r, cy): a sound wave beside a speaker.
  TFlashShape& Arc(int32_t cx, int32_t cy, int32_t r, uint16_t width, uint32_t rgb);
  // A device-font text field (DeviceText); the picture shows `shown` when it
  // is given (what a script writes into the field), else the text.
  TFlashText& Text(const std::u16string& text, uint32_t rgb, TRect rect, int32_t size, bool bold,
                   uint8_t alignment = 0, const std::u16string& shown = {});

 private:
  double X(double x) const { return ox_ + (x + originX_) * k_; }
  double Y(double y) const { return oy_ + (y + originY_) * k_; }

  TFlashMovie& movie_;
  TPainter painter_;
  double k_ = 1, ox_ = 0, oy_ = 0;
  bool painting_ = true;
  int32_t originX_ = 0, originY_ = 0;
};

}  // namespace marvique::libgen
