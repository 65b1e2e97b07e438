#pragma once
// Drawing the library's sample pictures (photos, icons, textures): a picture
// is painted in layers, each layer a function from a point to a colour with
// coverage (alpha), sampled several times per pixel so edges are smooth.
// Value noise gives clouds, grain and marble; its tiling form repeats exactly
// across the picture's edges, for textures laid as tiles.
//
//   TPainter p(400, 300);
//   p.Layer([](double x, double y) { return Lerp(sky, haze, y / 300); });
//   p.Circle(320, 80, 30, sun);
//   std::vector<uint8_t> jpeg = p.Jpeg(88);

#include <cstdint>
#include <functional>
#include <vector>

#include "authoring/ImageBuffer.h"

namespace marvique::libgen {

// A colour with coverage, each part 0..1.
struct TPaint {
  double R = 0, G = 0, B = 0, A = 1;
};

// 0xRRGGBB, optionally with a coverage.
TPaint Hex(uint32_t rgb, double alpha = 1);
TPaint Lerp(const TPaint& a, const TPaint& b, double t);
// The paint with its coverage multiplied by `alpha`.
TPaint Faded(const TPaint& paint, double alpha);
double Clamp01(double v);
// 0 below edge0, 1 above edge1, a smooth step between.
double SmoothStep(double edge0, double edge1, double v);

// Value noise in 0..1, smooth, seeded; with a period it repeats every
// `period` units in x and y.
double Noise(double x, double y, uint32_t seed, int period = 0);
// Sums of octaves of Noise (each twice as fine and half as strong).
double Fractal(double x, double y, int octaves, uint32_t seed, int period = 0);

class TPainter {
 public:
  // A picture filled with `background` (transparent black by default).
  TPainter(int32_t width, int32_t height, TPaint background = {0, 0, 0, 0});

  int32_t Width() const { return picture_.Width(); }
  int32_t Height() const { return picture_.Height(); }
  const TImageBuffer& Picture() const { return picture_; }

  // Composites `shader` over the picture (source over), `samples` x
  // `samples` points per pixel, restricted to a box when one is given.
  using TShader = std::function<TPaint(double x, double y)>;
  void Layer(const TShader& shader, int samples = 2, TImageRect box = {});

  // Shapes with smooth edges.
  void Circle(double cx, double cy, double r, const TPaint& paint);
  void Ellipse(double cx, double cy, double rx, double ry, const TPaint& paint);
  void Polygon(const std::vector<std::pair<double, double>>& points, const TPaint& paint);
  // Several outlines filled together by the even-odd rule (so the inner
  // ones cut holes, as in a glyph), coloured by `shader` where they cover.
  using TContour = std::vector<std::pair<double, double>>;
  void Path(const std::vector<TContour>& contours, const TShader& shader);
  void RoundRect(double x, double y, double w, double h, double radius, const TPaint& paint);
  // A stroke of `width` between two points, with round ends.
  void Line(double x1, double y1, double x2, double y2, double width, const TPaint& paint);

  std::vector<uint8_t> Jpeg(int quality) const;
  // RGBA PNG, keeping the coverage as alpha.
  std::vector<uint8_t> Png() const;

 private:
  void Blend(int32_t x, int32_t y, const TPaint& paint);

  TImageBuffer picture_;
};

}  // namespace marvique::libgen
