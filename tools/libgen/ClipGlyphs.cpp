// The movie clips' glyphs as vector clips and as thumbnail paint.

#include "tools/libgen/ClipGlyphs.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "authoring/FlashShape.h"
#include "tools/libgen/ComponentKit.h"

namespace marvique::libgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Moves each channel toward 255 by t: t = 0 leaves it unchanged and t = 1 gives white. 0x80 at t =
// 0.5 gives 128 + 63.5 + 0.5 = 192, that is 0xC0.
uint32_t Lighter(uint32_t rgb, double t) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    double v = (rgb >> shift) & 0xFF;
    out |= uint32_t(v + (255 - v) * t + 0.5) << shift;
  }
  return out;
}

// The outline of a glyph as points round (0, 0) for a size of `s`.
std::vector<std::pair<double, double>> Outline(TGlyph glyph, double s) {
  std::vector<std::pair<double, double>> points;
  // 2 × tips points alternating between the outer radius s/2 and inner × s/2, each π/tips apart.
  // The first tip is at (0, -s/2). star(5, 0.45) at s = 20 puts the tips at radius 10 and the
  // notches at 4.5, 36° apart.
  auto star = [&](int tips, double inner) {
    for (int i = 0; i < tips * 2; ++i) {
      double a = -kPi / 2 + i * kPi / tips, r = (i % 2 ? inner : 1.0) * s / 2;
      points.push_back({std::cos(a) * r, std::sin(a) * r});
    }
  };
  switch (glyph) {
    case TGlyph::Flake: star(6, 0.28); break;
    case TGlyph::Star: star(5, 0.45); break;
    case TGlyph::Sparkle: star(4, 0.22); break;
    // A parametric heart sampled at 32 points and divided by 34, so x stays within about ±16·s/34.
    // Its y is negated, so the tip (t = π, y = 17·s/34) lies at positive y.
    case TGlyph::Heart:
      for (int i = 0; i < 32; ++i) {
        double t = i * 2 * kPi / 32;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        points.push_back({x * s / 34, y * s / 34});
      }
      break;
    // A narrow four-point diamond, s tall and 0.16·s wide, widest at y = 0.35·s.
    case TGlyph::Drop:
      points = {{0, -s / 2}, {s * 0.08, s * 0.35}, {0, s / 2}, {-s * 0.08, s * 0.35}};
      break;
    // An ellipse of half-axes s/2 and s/4 whose height is scaled by 1 − 0.4·cos t. The +x end is
    // therefore 0.6 as high and the −x end 1.4 as high.
    case TGlyph::Leaf:
      for (int i = 0; i < 20; ++i) {
        double t = i * 2 * kPi / 20;
        points.push_back({std::cos(t) * s / 2, std::sin(t) * s / 4 * (1 - 0.4 * std::cos(t))});
      }
      break;
    case TGlyph::Petal:
      for (int i = 0; i < 16; ++i) {
        double t = i * 2 * kPi / 16;
        points.push_back({std::cos(t) * s / 2, std::sin(t) * s / 3.5});
      }
      break;
    case TGlyph::Confetti:
      points = {{-s / 2, -s / 4}, {s / 2, -s / 4}, {s / 2, s / 4}, {-s / 2, s / 4}};
      break;
    // Runs from x = 0 to x = s, with half-heights fixed at 0.8 and 1.5 whatever s is.
    case TGlyph::Streak:
      points = {{0, -0.8}, {s, -1.5}, {s, 1.5}, {0, 0.8}};
      break;
    case TGlyph::Bag:
      points = {{-s / 2, -s / 4}, {s / 2, -s / 4}, {s * 0.42, s / 2}, {-s * 0.42, s / 2}};
      break;
    // The other glyphs get an empty outline. Their callers draw them from circles and lines, or
    // for Seed ask for Flake.
    default: break;
  }
  return points;
}

// Rounds to the nearest whole coordinate for the integer points FilledPolygon takes.
std::vector<TPoint> Rounded(const std::vector<std::pair<double, double>>& points) {
  std::vector<TPoint> out;
  for (auto [x, y] : points) out.push_back({int32_t(std::lround(x)), int32_t(std::lround(y))});
  return out;
}

// The radius is at least 1, so tiny sizes still give a visible disc.
TFlashShape& Disc(TFlashMovie& m, int32_t x, int32_t y, int32_t r, uint32_t rgb, uint8_t alpha = 255) {
  return FilledCircle(m, x, y, std::max(1, r), Colour(rgb, alpha));
}

// A disc whose colour fades to nothing at its edge.
TFlashShape& SoftDisc(TFlashMovie& m, int32_t r, uint32_t rgb, uint8_t centre) {
  // A radial fill from white at alpha `centre`, through rgb at 200, to rgb fully transparent at
  // the rim.
  TFlashShape& shape = m.AddCircle(0, 0, std::max(1, r));
  TSWFRGBARec colours[] = {Colour(0xFFFFFF, centre), Colour(rgb, 200), Colour(rgb, 0)};
  shape.AddRadialGradient(colours, 50, 50);
  return shape;
}

}  // namespace

TFlashSprite& GlyphClip(TFlashMovie& m, TGlyph glyph, uint32_t rgb, int32_t size) {
  // The radius is never below 2: a size of 3 gives 3/2 = 1, which is raised to 2.
  const int32_t r = std::max(2, size / 2);
  // Parts are collected first and placed in order at depths 1, 2 …, so later parts lie on top.
  std::vector<TFlashVisualObject*> parts;
  switch (glyph) {
    case TGlyph::Bubble: {
      TFlashShape& body = m.AddCircle(0, 0, r);
      // The bubble's body is nearly clear in the middle and stronger and lighter at the rim; a
      // white highlight sits up and to the left.
      TSWFRGBARec colours[] = {Colour(rgb, 20), Colour(rgb, 60), Colour(Lighter(rgb, 0.6), 190)};
      body.AddRadialGradient(colours, 50, 50);
      parts = {&body, &Disc(m, -r / 3, -r / 3, r / 4, 0xFFFFFF, 220)};
      break;
    }
    case TGlyph::Glow:
      parts = {&SoftDisc(m, r, rgb, 255)};
      break;
    case TGlyph::Ball: {
      TFlashShape& body = m.AddCircle(0, 0, r);
      // Halving each channel darkens the rim, and the mask drops bits shifted in from the next
      // channel: 0xFF8040 gives 0x7F4020.
      TSWFRGBARec colours[] = {Colour(Lighter(rgb, 0.7)), Colour(rgb), Colour((rgb >> 1) & 0x7F7F7F)};
      body.AddFocalGradient(colours, -0.5f);
      parts = {&body};
      break;
    }
    case TGlyph::Ring: {
      TFlashShape& ring = m.AddCircle(0, 0, r);
      // The line width is r/12, never below 2.
      ring.SetLine(uint16_t(std::max(2, r / 12)), Colour(rgb));
      parts = {&ring};
      break;
    }
    case TGlyph::Cloud: {
      // Each puff is {x, y, radius}: four overlapping discs at alpha 220.
      const int32_t puffs[][3] = {{-r / 2, 0, r / 2}, {0, -r / 4, r * 2 / 3}, {r / 2, 0, r / 2}, {0, r / 6, r / 2}};
      for (auto& p : puffs) parts.push_back(&Disc(m, p[0], p[1], p[2], rgb, 220));
      break;
    }
    case TGlyph::Balloon: {
      // The string from r down to 2.5·r is made first, so the body covers its top. The small knot
      // triangle goes on last.
      TFlashShape& line = m.AddLine(0, r, 0, r * 5 / 2);
      line.SetLine(1, Colour(0x666666));
      TFlashShape& body = m.AddEllipse(-r * 4 / 5, -r, r * 4 / 5, r);
      TSWFRGBARec colours[] = {Colour(Lighter(rgb, 0.6)), Colour(rgb)};
      body.AddFocalGradient(colours, -0.4f);
      parts = {&line, &body, &FilledPolygon(m, {{0, r - 2}, {4, r + 5}, {-4, r + 5}}, Colour(rgb))};
      break;
    }
    case TGlyph::Seed: {
      TFlashShape& stem = m.AddLine(0, 0, 0, r * 2);
      stem.SetLine(1, Colour(0x9E9E9E));
      // A full-size flake outline at alpha 200 over a stem that runs 2·r down from the centre.
      parts = {&stem, &FilledPolygon(m, Rounded(Outline(TGlyph::Flake, size)), Colour(rgb, 200))};
      break;
    }
    case TGlyph::Bag: {
      TFlashShape& handle = m.AddEllipse(-r / 3, -r * 3 / 4, r / 3, 0);
      handle.SetLine(2, Colour(0x5D4037));
      parts = {&handle, &FilledPolygon(m, Rounded(Outline(glyph, size)), Colour(rgb))};
      break;
    }
    default: {
      // Drops are more see-through (170) than the other outline glyphs (240). Stars and hearts
      // also get a faint white highlight up and to the left.
      TFlashShape& shape = FilledPolygon(m, Rounded(Outline(glyph, size)), Colour(rgb, glyph == TGlyph::Drop ? 170 : 240));
      parts = {&shape};
      if (glyph == TGlyph::Star || glyph == TGlyph::Heart)
        parts.push_back(&Disc(m, -r / 4, -r / 4, r / 5, 0xFFFFFF, 120));
      break;
    }
  }
  TFlashSprite& clip = m.AddSprite();
  for (size_t i = 0; i < parts.size(); ++i) clip.PlaceObject(parts[i], uint16_t(i + 1));
  clip.ShowFrame();
  return clip;
}

// Cases that return are drawn completely here. Seed and Bag break after drawing their stem or
// handle, so the outline polygon below is added on top.
void PaintGlyph(TPainter& p, TGlyph glyph, uint32_t rgb, double x, double y, double size) {
  const double r = size / 2;
  switch (glyph) {
    case TGlyph::Bubble:
      p.Circle(x, y, r, Hex(rgb, 0.35));
      p.Circle(x - r / 3, y - r / 3, r / 4, Hex(0xFFFFFF, 0.9));
      return;
    case TGlyph::Glow:
      p.Circle(x, y, r, Hex(rgb, 0.35));
      p.Circle(x, y, r / 2, Hex(Lighter(rgb, 0.6), 0.9));
      return;
    case TGlyph::Ball:
      p.Circle(x, y, r, Hex(rgb));
      p.Circle(x - r / 3, y - r / 3, r / 3, Hex(Lighter(rgb, 0.6)));
      return;
    case TGlyph::Ring:
      // 32 segments π/16 apart close the full circle.
      for (int i = 0; i < 32; ++i) {
        double a = i * kPi / 16, b = (i + 1) * kPi / 16;
        p.Line(x + std::cos(a) * r, y + std::sin(a) * r, x + std::cos(b) * r, y + std::sin(b) * r, 1.5, Hex(rgb));
      }
      return;
    case TGlyph::Cloud:
      p.Circle(x - r / 2, y, r / 2, Hex(rgb, 0.9));
      p.Circle(x, y - r / 4, r * 2 / 3, Hex(rgb, 0.9));
      p.Circle(x + r / 2, y, r / 2, Hex(rgb, 0.9));
      return;
    case TGlyph::Balloon:
      p.Line(x, y + r, x, y + r * 2.5, 1, Hex(0x666666));
      p.Ellipse(x, y, r * 0.8, r, Hex(rgb));
      return;
    case TGlyph::Seed:
      p.Line(x, y, x, y + r * 2, 1, Hex(0x9E9E9E));
      break;
    case TGlyph::Bag:
      p.Ellipse(x, y - r * 0.4, r / 3, r * 0.35, Hex(0x5D4037));
      break;
    default: break;
  }
  // Seed is painted with the flake outline. The points are built round (0, 0) and then shifted to
  // (x, y).
  std::vector<std::pair<double, double>> points = Outline(glyph == TGlyph::Seed ? TGlyph::Flake : glyph, size);
  for (auto& [px, py] : points) px += x, py += y;
  p.Polygon(points, Hex(rgb));
}

}  // namespace marvique::libgen
