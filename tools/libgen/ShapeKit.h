#pragma once
// Outlines and shading for the drawn library pieces (button faces, memo
// panels, frame clips): one outline kind drawn into any rectangle, rings
// (an outline with an inset outline cut out of it), and colours shaded
// toward white or black.
//
//   TFlashShape& body = OutlineShape(movie, TOutline::Pill, {0, 0, 120, 30});
//   body.AddLinearGradient(Shade(0x1E88E5, 0.3), Shade(0x1E88E5, -0.3), -90);
//   TFlashShape& rim = RingShape(movie, TOutline::Pill, {0, 0, 120, 30}, 3);
//   rim.SetSolidFill(Colour(0x0D47A1));

#include <cstdint>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"

namespace marvique::libgen {

enum class TOutline : uint8_t {
  Rect,     // square corners
  Round,    // corners of a quarter of the shorter side, at most 12
  Pill,     // half-round ends
  Ellipse,  // the ellipse in the rectangle
  Octagon,  // cut corners
  Hexagon,  // pointed left and right ends
  Tab,      // rounded top corners, square bottom
  Arrow,    // a point on the right
  Diamond,  // the rhombus in the rectangle
  Leaf,     // two opposite corners round, the other two square
};
inline constexpr int kOutlineKinds = 10;

// 0xRRGGBB moved toward white (t > 0) or black (t < 0) by |t|.
uint32_t Tint(uint32_t rgb, double t);
// The same as a shape colour, with an alpha.
TSWFRGBARec Shade(uint32_t rgb, double t, uint8_t alpha = 255);

// Adds shapes and clips to the movie's main timeline (or to a sprite) at
// depths 1, 2, ... in turn.
struct TLayers {
  TFlashMovie& movie;
  TFlashSprite* sprite = nullptr;
  uint16_t depth = 1;
  TFlashPlaceObject& Add(TFlashVisualObject& visual);
};

// The rectangle shrunk by `by` on every side.
TRect Inset(TRect r, int32_t by);

// A shape of the outline's path over `r`, bounds set, no fill yet.
TFlashShape& OutlineShape(TFlashMovie& movie, TOutline kind, TRect r);
// The band between the outline over `r` and the same outline inset by
// `width`: the inside is cut out. No fill yet.
TFlashShape& RingShape(TFlashMovie& movie, TOutline kind, TRect r, int32_t width);

}  // namespace marvique::libgen
