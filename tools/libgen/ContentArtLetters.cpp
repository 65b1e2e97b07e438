// The art letter templates of the animated texts: prefix + "_" + key for the
// seventeen styles (bubbletext_65 is the bubble "A"), for every available
// code of the letter list and the named punctuation keys. Each letter is the
// outline of an installed face's glyph, drawn by one of six families whose
// parameters (face, colours, outline, depth, dot grid) make the styles:
//   gradient  a gradient face with an outline and a soft shadow (gold, ice, plastic)
//   bubble    a fat rounded rim around a bright face with a shine (bubble, kid, fun)
//   dotted    the glyph filled with a grid of dots over a pale ghost of itself
//   extruded  a face over a stack of darker copies, seen from above left (3D, glass)
//   broken    the glyph split along a slanting line, the halves pushed apart
//   inverted  the glyph cut out of a rounded tile
// A letter's stage is its advance wide and the face's line high, with a
// margin for the rim and the shadow; the builder scales it to the text's height.
//
// The faces are font files of the Debian font packages that scripts/install-deps
// installs (fonts-dejavu-core and fonts-liberation), opened by
// their paths and never through fontconfig, so every machine cuts the same
// letters whatever else it has installed and however its fonts are set up.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compose/AnimatedText.h"
#include "tools/libgen/ArtLetterDrawing.h"
#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/PicturePainter.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

enum class TFamily { Gradient, Bubble, Dotted, Extruded, Broken, Inverted };

struct TArtStyle {
  const char* prefix;
  TFamily family;
  const char* face;  // the font file, in kFontFolder (ArtLetterDrawing.h)
  uint32_t top, middle, bottom;  // face colours (gradient from top to bottom)
  uint32_t rim;                  // outline, rim, extrusion or tile colour
  double rimWidth;               // pixels at the 60-pixel em
  double slant;                  // skew of the letters (italic look)
  bool varied;                   // each letter its own colour from the row's colours
};

constexpr TArtStyle kStyles[] = {
    {"goldtext", TFamily::Gradient, "truetype/liberation/LiberationSerif-Bold.ttf", 0xFFF8C4, 0xE0A526, 0x8A5A00, 0x5A3A00, 2, 0, false},
    {"gold2text", TFamily::Gradient, "truetype/dejavu/DejaVuSans-Bold.ttf", 0xFFF3B0, 0xD4A017, 0x6E4B00, 0xFFFFFF, 2.5, 0, false},
    {"gold3text", TFamily::Extruded, "truetype/liberation/LiberationSerif-Bold.ttf", 0xFFE082, 0xFFB300, 0xB8860B, 0x5D4037, 5, 0, false},
    {"icetext", TFamily::Gradient, "truetype/dejavu/DejaVuSans-Bold.ttf", 0xFFFFFF, 0xB3E5FC, 0x4FC3F7, 0x01579B, 2, 0, false},
    {"blackicetext", TFamily::Gradient, "truetype/liberation/LiberationSans-Bold.ttf", 0x90A4AE, 0x263238, 0x000000, 0xB3E5FC, 2, 0, false},
    {"plastictext", TFamily::Gradient, "truetype/dejavu/DejaVuSans-Bold.ttf", 0xFFCDD2, 0xE53935, 0x8E0000, 0xFFFFFF, 3, 0, false},
    {"bubbletext", TFamily::Bubble, "truetype/dejavu/DejaVuSans-Bold.ttf", 0xE1F5FE, 0x4FC3F7, 0x0277BD, 0x01579B, 7, 0, false},
    {"kidtext", TFamily::Bubble, "truetype/dejavu/DejaVuSerif-Bold.ttf", 0xFFFFFF, 0xFF7043, 0xE64A19, 0x3E2723, 6, 0.12, true},
    {"funtext", TFamily::Bubble, "truetype/liberation/LiberationSansNarrow-Bold.ttf", 0xFFF9C4, 0xFFEB3B, 0xF57F17, 0x4A148C, 6, 0, true},
    {"fun2text", TFamily::Bubble, "truetype/liberation/LiberationSans-Bold.ttf", 0xF3E5F5, 0xBA68C8, 0x6A1B9A, 0x1A237E, 5, -0.1, true},
    {"fun3text", TFamily::Gradient, "truetype/liberation/LiberationSans-BoldItalic.ttf", 0xFFFFFF, 0x66BB6A, 0x1B5E20, 0xFFEB3B, 3, 0, true},
    {"dottext", TFamily::Extruded, "truetype/dejavu/DejaVuSans-Bold.ttf", 0xE0F7FA, 0x80DEEA, 0x26C6DA, 0x006064, 4, 0, false},
    {"dot2text", TFamily::Dotted, "truetype/liberation/LiberationSans-Bold.ttf", 0xFF5252, 0xD50000, 0xFF8A80, 0xFFCDD2, 5, 0, false},
    {"dot3text", TFamily::Dotted, "truetype/dejavu/DejaVuSans-Bold.ttf", 0x69F0AE, 0x00C853, 0xB9F6CA, 0xE8F5E9, 7, 0, false},
    {"d3text", TFamily::Extruded, "truetype/liberation/LiberationSans-Bold.ttf", 0x90CAF9, 0x1E88E5, 0x0D47A1, 0x102027, 6, 0, false},
    {"breaktext", TFamily::Broken, "truetype/liberation/LiberationSerif-Bold.ttf", 0xEEEEEE, 0x9E9E9E, 0x424242, 0x000000, 1.5, 0, false},
    {"invertedtext", TFamily::Inverted, "truetype/dejavu/DejaVuSans-Bold.ttf", 0x37474F, 0x263238, 0x000000, 0x455A64, 0, 0, false},
};

// The letters of the varied styles take these colours in turn.
constexpr uint32_t kVariedColours[] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};

// Pixels around the glyph for the rim, the depth, the shadow or the tile:
// no more, so that letters set side by side keep their own spacing.
int32_t Margin(const TArtStyle& s) {
  switch (s.family) {
    case TFamily::Bubble: return 2 + int32_t(s.rimWidth);
    case TFamily::Extruded: return 2 + int32_t(s.rimWidth);
    case TFamily::Inverted: return 6;
    default: return 3;
  }
}

TSWFRGBARec Rgb(uint32_t rgb, uint8_t alpha = 255) { return Colour(rgb, alpha); }

uint32_t Darker(uint32_t rgb, double f) {
  auto part = [&](int shift) { return uint32_t(std::lround(((rgb >> shift) & 0xFF) * f)) << shift; };
  return part(16) | part(8) | part(0);
}

void FillGradient(TFlashShape& shape, const TArtStyle& s, uint32_t top, uint32_t middle, uint32_t bottom) {
  const TSWFRGBARec colours[] = {Rgb(top), Rgb(middle), Rgb(bottom)};
  shape.AddLinearGradient(colours, 90);
  shape.SetFillStyle1(1);
  (void)s;
}

void DrawGradient(TLetterDrawing& d, const TArtStyle& s, uint32_t middle) {
  TFlashShape& shadow = d.Glyph();
  shadow.SetSolidFill(Rgb(0x000000, 90));
  d.Put(shadow, 1, 2, 3);
  TFlashShape& face = d.Glyph();
  FillGradient(face, s, s.top, middle, s.bottom);
  face.SetLine(d.Units(s.rimWidth), Rgb(s.rim));
  d.Put(face, 2);
}

void DrawBubble(TLetterDrawing& d, const TArtStyle& s, uint32_t middle) {
  TFlashShape& rim = d.Glyph();
  rim.SetSolidFill(Rgb(s.rim));
  rim.SetLine(d.Units(s.rimWidth * 2), Rgb(s.rim));
  d.Put(rim, 1, 1, 2);
  TFlashShape& face = d.Glyph();
  const TSWFRGBARec colours[] = {Rgb(s.top), Rgb(middle), Rgb(Darker(middle, 0.75))};
  face.AddRadialGradient(colours, 35, 30);
  face.SetLine(d.Units(s.rimWidth), Rgb(middle));
  d.Put(face, 2);
  // The shine: a white highlight over the upper part of the letter, inside it.
  TFlashShape& mask = d.Glyph();
  mask.SetSolidFill(Rgb(0xFFFFFF));
  d.Put(mask, 3).SetClipDepth(4);
  const TFontMetrics& m = d.Metrics();
  TFlashShape& shine = d.Area();
  shine.Edges.MoveTo(-40, -m.Ascent);
  shine.Edges.MakeEllipse(d.Advance() + 80, m.Ascent * 6 / 10);
  shine.Edges.EndEdges();
  shine.SetSolidFill(Rgb(0xFFFFFF, 110));
  d.Put(shine, 4);
}

void DrawDotted(TLetterDrawing& d, const TArtStyle& s) {
  TFlashShape& ghost = d.Glyph();
  ghost.SetSolidFill(Rgb(s.rim, 150));
  d.Put(ghost, 1);
  TFlashShape& mask = d.Glyph();
  mask.SetSolidFill(Rgb(0xFFFFFF));
  d.Put(mask, 2).SetClipDepth(3);
  // Round dots s.rimWidth pixels apart over the whole glyph.
  const TFontMetrics& m = d.Metrics();
  TFlashShape& dots = d.Area();
  const int32_t gap = d.Units(s.rimWidth), radius = gap * 2 / 5;
  for (int32_t y = -m.Ascent; y < m.Descent; y += gap)
    for (int32_t x = (y / gap) % 2 ? gap / 2 : 0; x < d.Advance() + gap; x += gap) {
      dots.Edges.MoveTo(x - radius, y - radius);
      dots.Edges.MakeEllipse(2 * radius, 2 * radius);
    }
  dots.Edges.EndEdges();
  const TSWFRGBARec colours[] = {Rgb(s.top), Rgb(s.middle)};
  dots.AddLinearGradient(colours, 90);
  d.Put(dots, 3);
}

void DrawExtruded(TLetterDrawing& d, const TArtStyle& s) {
  // The depth: copies stepping down to the right, darkest at the back.
  TFlashShape& side = d.Glyph();
  side.SetSolidFill(Rgb(s.rim));
  const int steps = int(s.rimWidth);
  for (int i = steps; i >= 1; --i) {
    TFlashPlaceObject& p = d.Put(side, uint16_t(1 + steps - i), i * 0.8, i * 0.8);
    int light = 160 + 96 * (steps - i) / std::max(1, steps);
    p.SetColorTransform(false, 0, 0, 0, 0, true, light, light, light, 256, false);
  }
  TFlashShape& face = d.Glyph();
  FillGradient(face, s, s.top, s.middle, s.bottom);
  face.SetLine(d.Units(1), Rgb(0xFFFFFF, 200));
  d.Put(face, uint16_t(steps + 2));
}

void DrawBroken(TLetterDrawing& d, const TArtStyle& s) {
  const TFontMetrics& m = d.Metrics();
  TFlashShape& glyph = d.Glyph();
  FillGradient(glyph, s, s.top, s.middle, s.bottom);
  glyph.SetLine(d.Units(s.rimWidth), Rgb(s.rim));
  // Two halves of a slanting cut, each a mask over the glyph.
  const int32_t w = d.Advance(), cut = -m.Ascent / 3;
  auto half = [&](bool upper) -> TFlashShape& {
    TFlashShape& area = d.Area();
    std::vector<TPoint> points = upper ? std::vector<TPoint>{{-200, -m.Ascent - 200}, {w + 200, -m.Ascent - 200},
                                                            {w + 200, cut - 90}, {-200, cut + 90}}
                                       : std::vector<TPoint>{{-200, cut + 90}, {w + 200, cut - 90},
                                                            {w + 200, m.Descent + 200}, {-200, m.Descent + 200}};
    area.Edges.MakePolyline(points);
    area.Edges.CloseShape();
    area.Edges.EndEdges();
    area.SetSolidFill(Rgb(0xFFFFFF));
    return area;
  };
  d.Put(half(true), 1, -1, -2).SetClipDepth(2);
  d.Put(glyph, 2, -1, -2).SetRotate(-4);
  d.Put(half(false), 3, 2, 2).SetClipDepth(4);
  d.Put(glyph, 4, 2, 2);
}

void DrawInverted(TLetterDrawing& d, const TArtStyle& s) {
  const TFontMetrics& m = d.Metrics();
  // A rounded tile with the glyph's contours in the same path: the glyph is
  // a hole in it.
  const int32_t pad = d.Units(5);
  TFlashShape& tile = d.Glyph([&](TFlashEdges& edges) {
    edges.MoveTo(-pad, -m.Ascent - pad / 2);
    edges.MakeRoundRect(d.Advance() + 2 * pad, m.Ascent + m.Descent + pad, pad);
  });
  FillGradient(tile, s, s.top, s.middle, s.bottom);
  tile.SetLine(d.Units(1.5), Rgb(s.rim));
  d.Put(tile, 1);
}

std::string KeyName(int code) {
  auto key = ArtLetterKey(char32_t(code));
  return key ? *key : std::to_string(code);
}

// ---------------------------------------------------------------- the style pictures

// mc_thumb/artstyles/<prefix>.bmp: the word "ART" in the style, as the
// animated-text editor shows it beside the style's name, painted from the
// same glyphs, colours and family as the letters.
constexpr int32_t kSampleWidth = 96, kSampleHeight = 32;

void PaintSample(TLibraryOutput& out, const TArtStyle& s) {
  TPainter p(kSampleWidth, kSampleHeight, Hex(0xFFFFFF));
  auto face = LetterFace(s.face);
  const char32_t word[] = {U'A', U'R', U'T'};
  const double em = 26, k = em / TFontFace::EmSquare;
  double width = 0;
  for (char32_t c : word) width += face->Advance(c) * k;
  const double baseline = (kSampleHeight + face->Metrics().Ascent * k * 0.72) / 2;
  const double top = baseline - face->Metrics().Ascent * k * 0.72, bottom = baseline;
  double x = (kSampleWidth - width) / 2;
  int index = 0;
  for (char32_t c : word) {
    const uint32_t middle = s.varied ? kVariedColours[size_t(index++) % std::size(kVariedColours)] : s.middle;
    auto at = [&](double dx, double dy) { return GlyphContours(*face, c, em, x + dx, baseline + dy); };
    auto solid = [](uint32_t rgb, double alpha = 1) { return [paint = Hex(rgb, alpha)](double, double) { return paint; }; };
    auto gradient = [&](uint32_t a, uint32_t b, uint32_t c2) {
      return [=](double, double y) {
        const double t = std::clamp((y - top) / std::max(1.0, bottom - top), 0.0, 1.0);
        return t < 0.5 ? Lerp(Hex(a), Hex(b), t * 2) : Lerp(Hex(b), Hex(c2), t * 2 - 1);
      };
    };
    auto rim = [&](double width, uint32_t colour) {
      for (int dir = 0; dir < 8; ++dir)
        p.Path(at(width * std::cos(dir * M_PI / 4), width * std::sin(dir * M_PI / 4)), solid(colour));
    };
    switch (s.family) {
      case TFamily::Gradient:
        p.Path(at(1, 1.5), solid(0x000000, 0.35));
        rim(0.8, s.rim);
        p.Path(at(0, 0), gradient(s.top, middle, s.bottom));
        break;
      case TFamily::Bubble:
        rim(s.rimWidth * 0.3, s.rim);
        p.Path(at(0, 0), gradient(s.top, middle, Darker(middle, 0.75)));
        p.Path(at(0, 0), [&](double, double y) { return y < (top + bottom) / 2 ? Hex(0xFFFFFF, 0.4) : TPaint{0, 0, 0, 0}; });
        break;
      case TFamily::Dotted:
        p.Path(at(0, 0), solid(s.rim, 0.6));
        p.Path(at(0, 0), [&](double px, double py) {
          const double gap = s.rimWidth * 0.45, fx = std::fmod(px, gap) - gap / 2, fy = std::fmod(py, gap) - gap / 2;
          return fx * fx + fy * fy < gap * gap * 0.16 ? Hex(s.top) : TPaint{0, 0, 0, 0};
        });
        break;
      case TFamily::Extruded:
        for (int i = int(s.rimWidth / 2); i >= 1; --i) p.Path(at(i * 0.6, i * 0.6), solid(Darker(s.rim, 0.7 + 0.3 * i / s.rimWidth)));
        p.Path(at(0, 0), gradient(s.top, s.middle, s.bottom));
        break;
      case TFamily::Broken:
        p.Path(at(0, 0), [&](double px, double py) {
          const double cut = (top + bottom) / 2 - (px - x) * 0.3;
          return std::abs(py - cut) < 0.9 ? TPaint{0, 0, 0, 0} : gradient(s.top, s.middle, s.bottom)(px, py);
        });
        break;
      case TFamily::Inverted: {
        const double w = face->Advance(c) * k;
        p.RoundRect(x - 1, top - 3, w + 2, bottom - top + 6, 3, Lerp(Hex(s.top), Hex(s.bottom), 0.5));
        p.Path(at(0, 0), solid(0xFFFFFF));
        break;
      }
    }
    x += face->Advance(c) * k;
  }
  out.WriteBytes("mc_thumb/artstyles/" + std::string(s.prefix) + ".bmp", BmpFileOf(p.Picture()));
}

void WriteArtLetters(TLibraryOutput& out) {
  for (const TArtStyle& style : kStyles) PaintSample(out, style);
  for (const TArtStyle& style : kStyles) {
    int index = 0;
    for (int code : ArtLetterCodes()) {
      TLetterDrawing d(style.face, char32_t(code), Margin(style), style.slant);
      uint32_t middle =
          style.varied ? kVariedColours[size_t(index++) % std::size(kVariedColours)] : style.middle;
      switch (style.family) {
        case TFamily::Gradient: DrawGradient(d, style, middle); break;
        case TFamily::Bubble: DrawBubble(d, style, middle); break;
        case TFamily::Dotted: DrawDotted(d, style); break;
        case TFamily::Extruded: DrawExtruded(d, style); break;
        case TFamily::Broken: DrawBroken(d, style); break;
        case TFamily::Inverted: DrawInverted(d, style); break;
      }
      d.Movie().ShowFrame();
      out.WriteTemplate(std::string(style.prefix) + "_" + KeyName(code), d.Movie());
    }
  }
}

const TContentRegistrar registrar({"art letters", WriteArtLetters});

}  // namespace

}  // namespace marvique::libgen
