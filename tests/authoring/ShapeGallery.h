#pragma once
// A 500 x 300 pixel movie holding every kind of shape and fill the shape
// author makes, one per cell of a 5 x 3 grid on white, with the colours it
// should show at sample points (for the reader and player tests).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

struct ShapeSample {
  std::string what;
  int x, y;
  uint32_t rgb;  // 0xRRGGBB
  int tolerance;
};

struct ShapeGallery {
  std::unique_ptr<TFlashMovie> movie;
  std::vector<ShapeSample> samples;
};

inline TSWFRGBARec Opaque(uint32_t rgb) { return MakeRGBA(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255); }

// Movies below version 8 get the bitmap-fill correction; the focal gradient
// raises every movie to version 8 when it is written.
inline ShapeGallery MakeShapeGallery(uint8_t version = 8, bool compressed = true) {
  constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, yellow = 0xFFFF00;
  ShapeGallery g;
  g.movie = std::make_unique<TFlashMovie>(0, 0, 500 * 20, 300 * 20, 12, false);
  TFlashMovie& m = *g.movie;
  m.SetUseTwips(true);
  m.SetVersion(version);
  m.SetCompressed(compressed);
  m.BackgroundColor().SetRGB(MakeRGB(255, 255, 255));
  uint16_t depth = 1;
  auto place = [&](TFlashShape& shape) { m.PlaceObject(&shape, depth++); };
  auto sample = [&](std::string what, int x, int y, uint32_t rgb, int tolerance = 8) {
    g.samples.push_back({std::move(what), x, y, rgb, tolerance});
  };

  // Row 1: solid fills of the primitive outlines.
  TFlashShape& rect = m.AddRectangle(10, 10, 90, 90);
  rect.SetSolidFill(255, 0, 0);
  place(rect);
  sample("rectangle", 50, 50, red);
  sample("rectangle edge inside", 12, 88, red);
  sample("left of rectangle", 6, 50, white);

  TFlashShape& ellipse = m.AddEllipse(110, 20, 190, 80);
  ellipse.SetSolidFill(Opaque(green));
  place(ellipse);
  sample("ellipse", 150, 50, green);
  sample("ellipse near its right end", 186, 50, green);
  sample("outside the ellipse corner", 113, 23, white);
  sample("below the ellipse", 150, 86, white);

  TFlashShape& circle = m.AddCircle(250, 50, 40);
  circle.SetSolidFill(MakeRGB(0, 0, 255));
  place(circle);
  sample("circle", 250, 50, blue);
  sample("circle near its top", 250, 14, blue);
  sample("outside the circle corner", 216, 16, white);

  TFlashShape& diamond = m.AddDiamond(310, 10, 390, 90);
  diamond.SetSolidFill(255, 255, 0);
  place(diamond);
  sample("diamond", 350, 50, yellow);
  sample("diamond near its left vertex", 315, 50, yellow);
  sample("outside the diamond corner", 320, 20, white);

  TFlashShape& line = m.AddLine(410, 20, 490, 20);
  line.SetLine(6, MakeRGB(0, 128, 0));
  place(line);
  sample("line", 450, 20, 0x008000);
  sample("beside the line", 450, 27, white);

  // Half-transparent blue over white (DefineShape3).
  TFlashShape& glass = m.AddRectangle(410, 40, 490, 90);
  glass.SetSolidFill(0, 0, 255, 128);
  place(glass);
  sample("half-transparent fill", 450, 65, 0x7F7FFF, 10);

  // Row 2: gradients, stars, a polygon, a tiled bitmap.
  TFlashShape& round = m.AddRoundRect(10, 110, 90, 190, 20);
  round.AddLinearGradient(Opaque(red), Opaque(blue), 0);
  place(round);
  // The gradient runs over the 80 pixels of the bounds: at x = 15 a sixteenth of the way.
  sample("linear gradient start", 15, 150, 0xEF0010, 16);
  sample("linear gradient middle", 50, 150, 0x800080, 16);
  sample("linear gradient end", 85, 150, 0x1000EF, 16);
  sample("outside the rounded corner", 12, 112, white);

  TFlashShape& star = m.AddStar(150, 150, 40, 16, 5, false);
  star.SetSolidFill(255, 0, 255);
  place(star);
  sample("star centre", 150, 150, 0xFF00FF);
  sample("star top point", 150, 120, 0xFF00FF);
  sample("between two star points", 150 + 18, 150 - 25, white);  // 30 px out at -54°

  TFlashShape& curved = m.AddStar(250, 150, 40, 10, 4, true);
  curved.SetSolidFill(0, 255, 255);
  place(curved);
  sample("curved star centre", 250, 150, 0x00FFFF);
  sample("curved star right point", 275, 150, 0x00FFFF);
  sample("inside the bend of the curved star", 274, 126, white);

  TFlashShape& triangle = m.AddPolygon({{310, 190}, {390, 190}, {350, 110}});
  triangle.SetSolidFill(255, 128, 0);
  place(triangle);
  sample("polygon", 350, 170, 0xFF8000);
  sample("outside the polygon", 318, 120, white);

  // A 2 x 2 picture at 20 times its size, repeated every 40 pixels from the
  // shape's corner. The picture is made after the shape: the fill moves its
  // definition in front.
  TFlashShape& tiles = m.AddRectangle(410, 110, 490, 190);
  TFlashImage& bitmap = m.AddImage(TestDataDir() / "shapes" / "quadrants.bmp");  // red, green / blue, yellow
  tiles.AddImageFill(bitmap, ifmTile, 20, 20);
  place(tiles);
  // Smoothing mixes in a little of the neighbours, more with the corrected
  // offset of older movies.
  sample("tiled bitmap, red pixel", 420, 120, red, 24);
  sample("tiled bitmap, green pixel", 440, 120, green, 24);
  sample("tiled bitmap, next tile", 460, 120, red, 24);
  sample("tiled bitmap, blue pixel", 460, 140, blue, 24);
  sample("tiled bitmap, yellow pixel", 480, 180, yellow, 24);

  // Row 3: radial and focal gradients, a line style, a fitted bitmap, a turned gradient.
  TFlashShape& radial = m.AddCircle(50, 250, 40);
  radial.AddRadialGradient(Opaque(red), Opaque(blue), 50, 50);
  place(radial);
  sample("radial gradient centre", 50, 250, red, 12);
  sample("radial gradient half way", 70, 250, 0x800080, 16);
  sample("radial gradient rim", 50, 212, 0x0C00F3, 16);

  TFlashShape& focal = m.AddRectangle(110, 210, 190, 290);
  const TSWFRGBARec focalColors[] = {Opaque(yellow), Opaque(blue)};
  focal.AddFocalGradient(focalColors, 0.75f);
  place(focal);
  // The focal point sits 30 pixels right of the centre; the rim stays blue.
  sample("focal point", 180, 250, yellow, 24);
  // At the centre the ray from the focal point meets the rim 70 pixels away,
  // 30 of them covered: 3/7 of the way from yellow to blue.
  sample("focal gradient centre", 150, 250, 0x92926D, 24);
  sample("focal gradient outside the circle", 112, 212, blue);

  TFlashShape& framed = m.AddRectangle(220, 220, 280, 280);
  framed.SetSolidFill(MakeRGB(192, 192, 192));
  framed.SetLine(10, MakeRGB(0, 0, 0));
  place(framed);
  sample("framed fill", 250, 250, 0xC0C0C0);
  sample("frame on the outline", 220, 250, 0x000000);
  sample("frame outside the outline", 217, 250, 0x000000);
  sample("frame inside the outline", 223, 250, 0x000000);
  sample("beyond the frame", 212, 250, white);

  // The same picture stretched over 80 x 80 pixels: one colour per quarter.
  TFlashShape& fitted = m.AddRectangle(310, 210, 390, 290);
  fitted.AddImageFill(bitmap, ifmFit);
  place(fitted);
  sample("fitted bitmap, top left", 330, 230, red, 12);
  sample("fitted bitmap, top right", 370, 230, green, 12);
  sample("fitted bitmap, bottom left", 330, 270, blue, 12);
  sample("fitted bitmap, bottom right", 370, 270, yellow, 12);

  // Turned by 90 degrees: the first colour at the bottom.
  TFlashShape& turned = m.AddRectangle(410, 210, 490, 290);
  const TSWFRGBARec threeColors[] = {Opaque(red), Opaque(green), Opaque(blue)};
  turned.AddLinearGradient(threeColors, 90);
  place(turned);
  sample("turned gradient bottom", 450, 288, red, 16);
  sample("turned gradient middle", 450, 250, green, 16);
  sample("turned gradient top", 450, 212, blue, 16);

  m.ShowFrame();
  return g;
}

}  // namespace marvique::test
