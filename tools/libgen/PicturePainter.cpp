/*
 * Paints RGBA pictures into a TImageBuffer one supersampled layer at a time. Each shape builds a
 * shader lambda that returns its paint inside the shape and clear paint outside. Layer samples
 * that shader on a grid in every pixel of a padded bounding box made by Around, and Blend
 * composites the averaged result source-over onto the stored pixel. Colours stay 0..1 doubles
 * until the constructor or Blend turns them into bytes. Noise and Fractal build smooth value noise
 * from a hashed integer lattice that wraps when given a period, and finished pictures are encoded
 * as JPEG or, keeping alpha, as PNG through libpng's simplified API.
 */
#include "tools/libgen/PicturePainter.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "authoring/ImageJPEG.h"

namespace marvique::libgen {

// Each byte is scaled to 0..1: 0x203040 gives R = 32/255 ≈ 0.125, G ≈ 0.188, B ≈ 0.251.
TPaint Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

TPaint Lerp(const TPaint& a, const TPaint& b, double t) {
  // t is clamped, so t = 1.5 yields exactly b; coverage is interpolated like the colour channels.
  t = Clamp01(t);
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

TPaint Faded(const TPaint& paint, double alpha) {
  // Only the coverage changes, and the factor is clamped first, so Faded never raises coverage
  // above the paint's own.
  return {paint.R, paint.G, paint.B, paint.A * Clamp01(alpha)};
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double SmoothStep(double edge0, double edge1, double v) {
  // v is mapped to 0..1 between the edges, then eased by 3t² − 2t³: with edges 0 and 10, v = 2.5
  // gives t = 0.25 and a result of 0.15625.
  double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

namespace {

double Lattice(int32_t x, int32_t y, uint32_t seed, int period) {
  // The wrap keeps negative coordinates in 0..period-1 (period 4, x = -1 gives 3), so lattice
  // points x and x + period get the same value and the noise tiles.
  if (period > 0) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  // Coordinates and seed are mixed by multiplying and shifting in unsigned 32-bit arithmetic,
  // which wraps; only the low 24 bits are kept and scaled to 0..1 inclusive.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

}  // namespace

double Noise(double x, double y, uint32_t seed, int period) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = int32_t(fx), iy = int32_t(fy);
  double tx = x - fx, ty = y - fy;
  // The fractional parts are eased so the noise has no visible creases at the lattice cell
  // borders.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Lattice(ix, iy, seed, period), b = Lattice(ix + 1, iy, seed, period);
  const double c = Lattice(ix, iy + 1, seed, period), d = Lattice(ix + 1, iy + 1, seed, period);
  // Bilinear blend: first along x on the lower and upper rows, then between those two results
  // along y.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fractal(double x, double y, int octaves, uint32_t seed, int period) {
  double sum = 0, weight = 0, strength = 1;
  // Each octave gets its own seed (seed + 101·i), doubles its frequency and, with it, the period,
  // so a tiling picture still tiles at every octave; its strength halves.
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + uint32_t(i) * 101u, period) * strength;
    weight += strength;
    x *= 2;
    y *= 2;
    period *= 2;
    strength /= 2;
  }
  // Dividing by the summed strengths keeps the result in 0..1; three octaves sum to 1 + 0.5 + 0.25
  // = 1.75.
  return sum / weight;
}

// The background is clamped and rounded to bytes: a channel of 0.5 becomes 128.
TPainter::TPainter(int32_t width, int32_t height, TPaint background)
    : picture_(width, height,
               {uint8_t(std::lround(Clamp01(background.R) * 255)),
                uint8_t(std::lround(Clamp01(background.G) * 255)),
                uint8_t(std::lround(Clamp01(background.B) * 255)),
                uint8_t(std::lround(Clamp01(background.A) * 255))}) {}

void TPainter::Blend(int32_t x, int32_t y, const TPaint& paint) {
  // Skipping zero coverage leaves the pixel untouched and guarantees oa > 0 for the division
  // below.
  if (paint.A <= 0) return;
  TSWFRGBARec d = picture_.Pixel(x, y);
  const double da = d.A / 255.0, sa = Clamp01(paint.A);
  // Source-over on unpremultiplied pixels: the coverages combine into oa, and each channel is a
  // coverage-weighted mix divided by oa. Half-covered paint over a transparent pixel gives oa =
  // 0.5 and exactly the paint's colour.
  const double oa = sa + da * (1 - sa);
  auto channel = [&](double s, uint8_t dc) {
    return uint8_t(std::lround(Clamp01((Clamp01(s) * sa + dc / 255.0 * da * (1 - sa)) / oa) * 255));
  };
  picture_.SetPixel(
      x, y,
      {channel(paint.R, d.R), channel(paint.G, d.G), channel(paint.B, d.B), uint8_t(std::lround(oa * 255))});
}

void TPainter::Layer(const TShader& shader, int samples, TImageRect box) {
  // An empty box means the whole picture; any box is then clipped to the picture's bounds.
  if (box.Width <= 0 || box.Height <= 0) box = {0, 0, Width(), Height()};
  const int32_t x0 = std::max(box.Left, 0), y0 = std::max(box.Top, 0);
  const int32_t x1 = std::min(box.Left + box.Width, Width()), y1 = std::min(box.Top + box.Height, Height());
  const double n = double(samples) * samples;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          // Samples sit at the centres of the sub-cells: with samples 2 the offsets are 0.25 and
          // 0.75.
          TPaint p = shader(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          const double pa = Clamp01(p.A);
          r += p.R * pa;
          g += p.G * pa;
          b += p.B * pa;
          a += pa;
        }
      // The colour is the coverage-weighted mean of the samples, and the coverage is their
      // average: 4 fully covered of 16 samples gives 0.25. A pixel that no sample covers is left
      // alone.
      if (a > 0) Blend(x, y, {r / a, g / a, b / a, a / n});
    }
  }
}

namespace {

TImageRect Around(double left, double top, double right, double bottom) {
  // The box reaches one pixel beyond the floor and ceiling of the shape so smoothed edges are
  // sampled: left 10.3 and right 20.7 give x = 9 and width 21 + 2 − 9 = 14, columns 9 to 22.
  const int32_t x = int32_t(std::floor(left)) - 1, y = int32_t(std::floor(top)) - 1;
  return {x, y, int32_t(std::ceil(right)) + 2 - x, int32_t(std::ceil(bottom)) + 2 - y};
}

}  // namespace

void TPainter::Circle(double cx, double cy, double r, const TPaint& paint) { Ellipse(cx, cy, r, r, paint); }

void TPainter::Ellipse(double cx, double cy, double rx, double ry, const TPaint& paint) {
  Layer(
      [&](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        // A sample is inside when its distance, normalised by the two radii, is at most 1.
        return dx * dx + dy * dy <= 1 ? paint : TPaint{0, 0, 0, 0};
      },
      4, Around(cx - rx, cy - ry, cx + rx, cy + ry));
}

void TPainter::Polygon(const std::vector<std::pair<double, double>>& points, const TPaint& paint) {
  // Fewer than three points enclose nothing, so nothing is drawn.
  if (points.size() < 3) return;
  double left = points[0].first, right = left, top = points[0].second, bottom = top;
  for (const auto& [px, py] : points) {
    left = std::min(left, px);
    right = std::max(right, px);
    top = std::min(top, py);
    bottom = std::max(bottom, py);
  }
  Layer(
      [&](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const auto& [xi, yi] = points[i];
          const auto& [xj, yj] = points[j];
          // Even-odd crossing test on a ray to the right; edges that do not straddle the sample's
          // y, horizontal ones included, are skipped, so the division never has a zero
          // denominator.
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside ? paint : TPaint{0, 0, 0, 0};
      },
      4, Around(left, top, right, bottom));
}

void TPainter::Path(const std::vector<TContour>& contours, const TShader& shader) {
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const TContour& contour : contours)
    for (const auto& [px, py] : contour) {
      left = std::min(left, px), right = std::max(right, px);
      top = std::min(top, py), bottom = std::max(bottom, py);
    }
  // Only when no contour has any point do the bounds stay inverted; nothing is drawn then.
  if (left > right) return;
  Layer(
      [&](double x, double y) {
        bool inside = false;
        for (const TContour& points : contours)
          for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& [xi, yi] = points[i];
            const auto& [xj, yj] = points[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
          }
        // The shader is asked only at covered points; paths use 3 × 3 samples per pixel, fewer
        // than the other shapes.
        return inside ? shader(x, y) : TPaint{0, 0, 0, 0};
      },
      3, Around(left, top, right, bottom));
}

void TPainter::RoundRect(double x, double y, double w, double h, double radius, const TPaint& paint) {
  Layer(
      [&](double px, double py) {
        // qx and qy measure how far the point lies past the rectangle inset by radius; both are
        // nonzero only in a corner square, where the circle test rounds the corner off.
        const double qx = std::max(std::fabs(px - (x + w / 2)) - (w / 2 - radius), 0.0);
        const double qy = std::max(std::fabs(py - (y + h / 2)) - (h / 2 - radius), 0.0);
        const bool inside =
            px >= x && px <= x + w && py >= y && py <= y + h && qx * qx + qy * qy <= radius * radius;
        return inside ? paint : TPaint{0, 0, 0, 0};
      },
      4, Around(x, y, x + w, y + h));
}

void TPainter::Line(double x1, double y1, double x2, double y2, double width, const TPaint& paint) {
  const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy, half = width / 2;
  Layer(
      [&](double x, double y) {
        // The projection onto the segment is clamped to 0..1, so past either end the nearest point
        // is the end itself, which gives the round caps; a zero-length line draws a disc of the
        // stroke's width.
        double t = length2 > 0 ? Clamp01(((x - x1) * dx + (y - y1) * dy) / length2) : 0;
        const double ex = x - (x1 + t * dx), ey = y - (y1 + t * dy);
        return ex * ex + ey * ey <= half * half ? paint : TPaint{0, 0, 0, 0};
      },
      4,
      Around(std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half,
             std::max(y1, y2) + half));
}

std::vector<uint8_t> TPainter::Jpeg(int quality) const { return EncodeJPEG(picture_, quality); }

std::vector<uint8_t> TPainter::Png() const {
  // libpng's simplified API is called twice: first with no buffer to learn the encoded size, then
  // to write. Row stride 0 means tightly packed rows, and image.message carries the reason on
  // failure.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(Width());
  image.height = uint32_t(Height());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  const auto* pixels = picture_.Bytes().data();
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
    throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr))
    throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
  // The second call reports the size it actually wrote, and the buffer is trimmed to it.
  out.resize(size);
  return out;
}

}  // namespace marvique::libgen
