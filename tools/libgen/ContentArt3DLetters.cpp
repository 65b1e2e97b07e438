// The letters of "3D Art Text": mc_thumb/3d_text/<style>/text_<code>.swf for
// the nineteen styles (Art3DLetterStyles) and every printable code from 33
// to 368 (the builder looks a letter up by its own code, small letters
// too). Each letter has depth (a stack of darker copies down to the right),
// a bevel (a light rim on the face and a dark one under it) and the
// material its style names: polished metal, a cut gem, ice, a glowing grid,
// zebra stripes, a golden lattice, fur, melting glass, gold or chrome with
// drops hanging from it, spheres of stripes, waves of yellow water. It moves
// as its name says, in a loop of 36 frames: "r360" turns about its upright
// axis, "twist" rocks, "bend" leans to and fro, "wave" rides up and down,
// "Spherify" swells, melting letters let their drops grow, fur bristles, and
// the gems glint.

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "compose/AnimatedText.h"
#include "tools/libgen/ArtLetterDrawing.h"
#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/PicturePainter.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

enum class TMaterial { Metal, Gem, Ice, Grid, Zebra, Lattice, Fur, Stripes };
enum class TMotion { Turn, Twist, Bend, Wave, Swell, Melt, Bristle, Glint };

struct T3DStyle {
  const char* font;
  TMaterial material;
  uint32_t light, mid, dark;  // the face's colours, top to bottom
  uint32_t side;              // the depth's colour
  uint32_t pattern;           // grid, stripes, lattice, fur tips
  TMotion motion;
  bool drops = false;         // melting: drops hang from the letter
};

const std::map<std::string, T3DStyle>& Styles() {
  using M = TMaterial;
  using V = TMotion;
  const char* sans = "truetype/dejavu/DejaVuSans-Bold.ttf";
  const char* serif = "truetype/liberation/LiberationSerif-Bold.ttf";
  const char* round = "truetype/liberation/LiberationSans-Bold.ttf";
  static const std::map<std::string, T3DStyle> styles = {
      {"text_orange_128_r360", {sans, M::Metal, 0xFFE0B2, 0xF4511E, 0x8D2A00, 0x5D1A00, 0, V::Turn}},
      {"text_metal_blue_128_r360", {sans, M::Metal, 0xE3F2FD, 0x1E88E5, 0x0D2A5C, 0x08204A, 0, V::Turn}},
      {"text_grid_r360_128", {round, M::Grid, 0x263238, 0x102027, 0x000000, 0x00363F, 0x00E5FF, V::Turn}},
      {"text_ruby_128", {serif, M::Gem, 0xFF8A80, 0xC62828, 0x4A0000, 0x3B0000, 0, V::Twist}},
      {"text_apple_128", {round, M::Gem, 0xF4FF81, 0x7CB342, 0xC62828, 0x33691E, 0, V::Glint}},
      {"text_ice2_128_r360", {sans, M::Ice, 0xFFFFFF, 0xB3E5FC, 0x4FC3F7, 0x0277BD, 0, V::Turn}},
      {"text_zebra_twist_128", {sans, M::Zebra, 0xFFFFFF, 0xF5F5F5, 0xE0E0E0, 0x424242, 0x111111, V::Twist}},
      {"text_gold_lattice_bend_128", {serif, M::Lattice, 0xFFF3B0, 0xD4A017, 0x6E4B00, 0x4E3400, 0x5D4037, V::Bend}},
      {"text_gold_lattice_r360_128", {round, M::Lattice, 0xFFF8C4, 0xE0A526, 0x8A5A00, 0x5A3A00, 0xFFFDE7, V::Turn}},
      {"text_steel_twist_128", {round, M::Metal, 0xFAFAFA, 0x90A4AE, 0x37474F, 0x263238, 0, V::Twist}},
      {"text_gold_wave_128", {serif, M::Metal, 0xFFF8C4, 0xFFB300, 0x8A5A00, 0x5A3A00, 0, V::Wave}},
      {"text_fur_green_128", {round, M::Fur, 0xB9F6CA, 0x43A047, 0x1B5E20, 0x0F3D12, 0xCCFF90, V::Bristle}},
      {"text_gold_fur_bend_128", {sans, M::Fur, 0xFFF8E1, 0xFFB300, 0x8D6E00, 0x5D4037, 0xFFECB3, V::Bend}},
      {"text_melt_glass_128", {sans, M::Ice, 0xFFFFFF, 0xB2EBF2, 0x26C6DA, 0x006064, 0, V::Melt, true}},
      {"text_gold_melt_128", {serif, M::Metal, 0xFFF3B0, 0xE0A526, 0x7A5200, 0x4E3400, 0, V::Melt, true}},
      {"text_melt_mirror_128", {round, M::Metal, 0xFFFFFF, 0xB0BEC5, 0x455A64, 0x263238, 0, V::Melt, true}},
      {"text_Spherify_stripe_128", {round, M::Stripes, 0xFF80AB, 0xE91E63, 0x880E4F, 0x4A0027, 0xFFFFFF, V::Swell}},
      {"text_gold_Spherify_128", {sans, M::Gem, 0xFFF8C4, 0xFFC107, 0x8A5A00, 0x5A3A00, 0, V::Swell}},
      {"text_water_wave_yellow_128", {round, M::Ice, 0xFFFDE7, 0xFFEB3B, 0xF9A825, 0xF57F17, 0, V::Wave}},
  };
  return styles;
}

constexpr int kLoopFrames = 36;
constexpr int32_t kDepth = 5;  // pixels of depth
constexpr int32_t kMargin = 10;

// The face's fill: the material over the glyph, with patterns cut to it.
void DrawFace(TLetterDrawing& d, const T3DStyle& s, uint16_t& depth) {
  const TFontMetrics& m = d.Metrics();
  TFlashShape& face = d.Glyph();
  switch (s.material) {
    case TMaterial::Metal: {
      const TSWFRGBARec bands[] = {Colour(s.light), Colour(s.mid), Colour(s.dark), Colour(s.light), Colour(s.mid)};
      face.AddLinearGradient(bands, 90);
      break;
    }
    case TMaterial::Gem: {
      const TSWFRGBARec gem[] = {Colour(0xFFFFFF), Colour(s.light), Colour(s.mid), Colour(s.dark)};
      face.AddRadialGradient(gem, 35, 30);
      break;
    }
    case TMaterial::Ice: {
      const TSWFRGBARec ice[] = {Colour(s.light, 235), Colour(s.mid, 215), Colour(s.dark, 225)};
      face.AddLinearGradient(ice, 90);
      break;
    }
    default: {
      const TSWFRGBARec base[] = {Colour(s.light), Colour(s.mid), Colour(s.dark)};
      face.AddLinearGradient(base, 90);
      break;
    }
  }
  face.SetFillStyle1(1);
  face.SetLine(d.Units(1.5), Shade(s.light, 0.5, 230));  // the bevel's light rim
  d.Put(face, depth++);
  if (s.material == TMaterial::Metal || s.material == TMaterial::Ice || s.material == TMaterial::Gem) return;

  // The pattern, inside the glyph.
  TFlashShape& mask = d.Glyph();
  mask.SetSolidFill(Colour(0xFFFFFF));
  const uint16_t maskDepth = depth++;
  d.Put(mask, maskDepth).SetClipDepth(uint16_t(maskDepth + 1));
  TFlashShape& pattern = d.Area();
  const int32_t top = -m.Ascent - 200, bottom = m.Descent + 200, left = -400, right = d.Advance() + 400;
  auto bar = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t slant) {
    pattern.Edges.MakePolyline(std::vector<TPoint>{{x0, y0}, {x1, y0}, {x1 + slant, y1}, {x0 + slant, y1}});
    pattern.Edges.CloseShape();
  };
  const int32_t step = d.Units(7);
  switch (s.material) {
    case TMaterial::Grid:
      for (int32_t x = left; x < right; x += step) bar(x, top, x + d.Units(1.2), bottom, 0);
      for (int32_t y = top; y < bottom; y += step) bar(left, y, right, y + d.Units(1.2), 0);
      break;
    case TMaterial::Zebra:
      for (int32_t x = left; x < right; x += 2 * step) bar(x, top, x + step * 4 / 5, bottom, (bottom - top) / 3);
      break;
    case TMaterial::Lattice:
      for (int32_t x = left - (bottom - top); x < right; x += step) {
        bar(x, top, x + d.Units(1.5), bottom, bottom - top);
        bar(x + (bottom - top), top, x + (bottom - top) + d.Units(1.5), bottom, -(bottom - top));
      }
      break;
    case TMaterial::Stripes:
      for (int32_t y = top; y < bottom; y += 2 * step) bar(left, y, right, y + step, 0);
      break;
    case TMaterial::Fur:
      // Tufts: short strokes all over, pointing down and to the right.
      for (int32_t y = top; y < bottom; y += step / 2)
        for (int32_t x = left + (y / (step / 2)) % 2 * step / 2; x < right; x += step)
          bar(x, y, x + d.Units(1.2), y + step, step / 3);
      break;
    default:
      break;
  }
  pattern.Edges.EndEdges();
  pattern.SetSolidFill(Colour(s.pattern, s.material == TMaterial::Fur ? 170 : 230));
  d.Put(pattern, depth++);
}

// Drops hanging under the letter, in a sprite of their own that grows.
TFlashSprite& Drops(TLetterDrawing& d, const T3DStyle& s) {
  TFlashMovie& movie = d.Movie();
  TFlashSprite& drops = movie.AddSprite();
  const int32_t w = d.Width(), base = d.Height() - kMargin - 8;
  for (int i = 0; i < 3; ++i) {
    const int32_t x = w * (i + 1) / 4 + (i == 1 ? 3 : -2), r = 3 + i % 2;
    TFlashShape& drop = movie.AddShape();
    drop.SetBounds(x - r, base - 14, x + r, base + 8 + i * 3);
    drop.Edges.MakePolyline(std::vector<TPoint>{{x - r + 1, base - 14}, {x + r - 1, base - 14}, {x + r, base + 2 + i * 3}, {x - r, base + 2 + i * 3}});
    drop.Edges.CloseShape();
    drop.Edges.MoveTo(x - r, base - 1 + i * 3);
    drop.Edges.MakeEllipse(2 * r, 2 * r + 2);
    drop.Edges.EndEdges();
    drop.AddLinearGradient(Colour(s.mid, 230), Colour(s.dark, 230), 90);
    drops.PlaceObject(&drop, uint16_t(i + 1));
  }
  drops.ShowFrame();
  return drops;
}

void WriteLetter(TLibraryOutput& out, const std::string& folder, const T3DStyle& s, int code) {
  TLetterDrawing d(s.font, char32_t(code), kMargin);
  TFlashMovie& movie = d.Movie();
  TFlashSprite& body = movie.AddSprite();
  d.SetTarget(&body);
  // The depth, darkest at the back, then the dark rim under the face.
  TFlashShape& side = d.Glyph();
  side.SetSolidFill(Colour(s.side));
  uint16_t depth = 1;
  for (int i = kDepth; i >= 1; --i) {
    TFlashPlaceObject& p = d.Put(side, depth++, i * 0.9, i * 0.9);
    const int light = 150 + 106 * (kDepth - i) / kDepth;
    p.SetColorTransform(false, 0, 0, 0, 0, true, light, light, light, 256, false);
  }
  DrawFace(d, s, depth);
  body.ShowFrame();

  const double cx = d.Width() / 2.0, cy = d.Height() / 2.0;
  TFlashSprite& holder = movie.AddSprite();
  holder.PlaceObject(&body, 1).SetTranslate(int32_t(std::lround(-cx)), int32_t(std::lround(-cy)));
  holder.ShowFrame();
  TFlashSprite* drops = s.drops ? &Drops(d, s) : nullptr;
  // The body is placed about its centre so that it turns, rocks and swells in place.
  for (int f = 0; f < kLoopFrames; ++f) {
    const double t = f * 2 * M_PI / kLoopFrames, wave = std::sin(t);
    double sx = 1, sy = 1, skew = 0, rotate = 0, dy = 0;
    switch (s.motion) {
      case TMotion::Turn: sx = std::cos(t); break;
      case TMotion::Twist: rotate = 10 * wave; break;
      case TMotion::Bend: skew = 0.18 * wave; break;
      case TMotion::Wave: dy = 3 * wave, rotate = 4 * std::cos(t); break;
      case TMotion::Swell: sx = sy = 1 + 0.08 * wave; break;
      case TMotion::Bristle: rotate = 2.5 * std::sin(3 * t); break;
      case TMotion::Melt:
      case TMotion::Glint: break;
    }
    // Keep |sx| away from 0, where the letter would vanish for a frame.
    if (std::abs(sx) < 0.08) sx = sx < 0 ? -0.08 : 0.08;
    TFlashPlaceObject& shown = f == 0 ? movie.PlaceObject(&holder, 1) : movie.PlaceObject(nullptr, 1);
    if (f > 0) shown.SetMove(true);
    shown.SetScale(sx, sy);
    shown.SetSkew(skew, 0);
    if (rotate != 0) shown.SetRotate(rotate);
    shown.SetTranslate(int32_t(std::lround(cx)), int32_t(std::lround(cy + dy)));
    if (drops) {
      TFlashPlaceObject& q = f == 0 ? movie.PlaceObject(drops, 2) : movie.PlaceObject(nullptr, 2);
      if (f > 0) q.SetMove(true);
      const double grow = 0.6 + 0.4 * (f % kLoopFrames) / (kLoopFrames - 1);
      q.SetScale(1, grow);
      q.SetTranslate(0, int32_t(std::lround((d.Height() - kMargin) * (1 - grow))));
    }
    if (s.motion == TMotion::Glint && f == 0) {
      TFlashShape& spot = movie.AddCircle(0, 0, 6);
      spot.AddRadialGradient(Colour(0xFFFFFF, 230), Colour(0xFFFFFF, 0), 50, 50);
      movie.PlaceObject(&spot, 3).SetTranslate(int32_t(cx * 0.7), int32_t(cy * 0.7));
    }
    movie.ShowFrame();
  }
  out.WriteMovie("mc_thumb/3d_text/" + folder + "/text_" + std::to_string(code) + ".swf", movie);
}

// mc_thumb/artstyles/<style>.bmp: the word "Abc" in the style, for the
// animated-text editor's list, painted from the same glyphs and colours.
void PaintSample(TLibraryOutput& out, const std::string& folder, const T3DStyle& s) {
  TPainter p(96, 32, Hex(0xFFFFFF));
  auto face = LetterFace(s.font);
  const double em = 25, k = em / TFontFace::EmSquare;
  const char32_t word[] = {U'A', U'b', U'c'};
  double width = 0;
  for (char32_t c : word) width += face->Advance(c) * k;
  const double baseline = 25, top = baseline - face->Metrics().Ascent * k * 0.72;
  double x = (96 - width - 3) / 2;
  for (char32_t c : word) {
    for (int i = 3; i >= 1; --i) {
      const TPaint side = Lerp(Hex(s.side), Hex(0x000000), 0.1 * i);
      p.Path(GlyphContours(*face, c, em, x + i * 0.8, baseline + i * 0.8), [&](double, double) { return side; });
    }
    p.Path(GlyphContours(*face, c, em, x, baseline), [&](double px, double py) {
      const double t = std::clamp((py - top) / (baseline - top), 0.0, 1.0);
      TPaint paint = t < 0.5 ? Lerp(Hex(s.light), Hex(s.mid), t * 2) : Lerp(Hex(s.mid), Hex(s.dark), t * 2 - 1);
      const double step = 4;
      bool line = false;
      switch (s.material) {
        case TMaterial::Grid: line = std::fmod(px, step) < 0.8 || std::fmod(py, step) < 0.8; break;
        case TMaterial::Zebra: line = std::fmod(px + py / 3, 2 * step) < step * 0.8; break;
        case TMaterial::Lattice: line = std::fmod(px + py, step) < 0.9 || std::fmod(px - py + 100, step) < 0.9; break;
        case TMaterial::Stripes: line = std::fmod(py, 2 * step) < step; break;
        case TMaterial::Fur: line = std::fmod(px * 1.7 + py, step) < 1; break;
        default: break;
      }
      return line ? Lerp(paint, Hex(s.pattern), 0.8) : paint;
    });
    x += face->Advance(c) * k;
  }
  out.WriteBytes("mc_thumb/artstyles/" + folder + ".bmp", BmpFileOf(p.Picture()));
}

void Write3DLetters(TLibraryOutput& out) {
  for (const TLetterStyle& style : Art3DLetterStyles()) {
    auto found = Styles().find(style.name);
    if (found == Styles().end()) throw std::logic_error(std::string("no 3D letters are drawn for ") + style.name);
    PaintSample(out, style.name, found->second);
    for (int code = 33; code <= 368; ++code) {
      if ((code > 126 && code < 161) || code == 173) continue;
      WriteLetter(out, style.name, found->second, code);
    }
  }
}

const TContentRegistrar registrar({"3D letters", Write3DLetters});

}  // namespace

}  // namespace marvique::libgen
