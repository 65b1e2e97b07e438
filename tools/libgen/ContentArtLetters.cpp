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

#include <cmath>
#include <string>
#include <vector>

#include "authoring/FontReader.h"
#include "compose/AnimatedText.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

enum class TFamily { Gradient, Bubble, Dotted, Extruded, Broken, Inverted };

struct TArtStyle {
  const char* prefix;
  TFamily family;
  const char* face;
  uint32_t top, middle, bottom;  // face colours (gradient from top to bottom)
  uint32_t rim;                  // outline, rim, extrusion or tile colour
  double rimWidth;               // pixels at the 60-pixel em
  double slant;                  // skew of the letters (italic look)
  bool varied;                   // each letter its own colour from the row's colours
};

constexpr TArtStyle kStyles[] = {
    {"goldtext", TFamily::Gradient, "Liberation Serif", 0xFFF8C4, 0xE0A526, 0x8A5A00, 0x5A3A00, 2, 0, false},
    {"gold2text", TFamily::Gradient, "DejaVu Sans", 0xFFF3B0, 0xD4A017, 0x6E4B00, 0xFFFFFF, 2.5, 0, false},
    {"gold3text", TFamily::Extruded, "Liberation Serif", 0xFFE082, 0xFFB300, 0xB8860B, 0x5D4037, 5, 0, false},
    {"icetext", TFamily::Gradient, "DejaVu Sans", 0xFFFFFF, 0xB3E5FC, 0x4FC3F7, 0x01579B, 2, 0, false},
    {"blackicetext", TFamily::Gradient, "Liberation Sans", 0x90A4AE, 0x263238, 0x000000, 0xB3E5FC, 2, 0, false},
    {"plastictext", TFamily::Gradient, "DejaVu Sans", 0xFFCDD2, 0xE53935, 0x8E0000, 0xFFFFFF, 3, 0, false},
    {"bubbletext", TFamily::Bubble, "DejaVu Sans", 0xE1F5FE, 0x4FC3F7, 0x0277BD, 0x01579B, 7, 0, false},
    {"kidtext", TFamily::Bubble, "Cantarell", 0xFFFFFF, 0xFF7043, 0xE64A19, 0x3E2723, 6, 0.12, true},
    {"funtext", TFamily::Bubble, "DejaVu Sans Condensed", 0xFFF9C4, 0xFFEB3B, 0xF57F17, 0x4A148C, 6, 0, true},
    {"fun2text", TFamily::Bubble, "Liberation Sans", 0xF3E5F5, 0xBA68C8, 0x6A1B9A, 0x1A237E, 5, -0.1, true},
    {"fun3text", TFamily::Gradient, "Cantarell", 0xFFFFFF, 0x66BB6A, 0x1B5E20, 0xFFEB3B, 3, 0.18, true},
    {"dottext", TFamily::Extruded, "DejaVu Sans", 0xE0F7FA, 0x80DEEA, 0x26C6DA, 0x006064, 4, 0, false},
    {"dot2text", TFamily::Dotted, "Liberation Sans", 0xFF5252, 0xD50000, 0xFF8A80, 0xFFCDD2, 5, 0, false},
    {"dot3text", TFamily::Dotted, "DejaVu Sans", 0x69F0AE, 0x00C853, 0xB9F6CA, 0xE8F5E9, 7, 0, false},
    {"d3text", TFamily::Extruded, "Liberation Sans", 0x90CAF9, 0x1E88E5, 0x0D47A1, 0x102027, 6, 0, false},
    {"breaktext", TFamily::Broken, "Liberation Serif", 0xEEEEEE, 0x9E9E9E, 0x424242, 0x000000, 1.5, 0, false},
    {"invertedtext", TFamily::Inverted, "DejaVu Sans", 0x37474F, 0x263238, 0x000000, 0x455A64, 0, 0, false},
};

// The letters of the varied styles take these colours in turn.
constexpr uint32_t kVariedColours[] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};

constexpr double kEm = 60;  // pixels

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

// One letter's drawing: the face, its glyph outline as a shape in the face's
// 1024 units (scaled to the em when placed), and the stage around it.
class TLetterDrawing {
 public:
  TLetterDrawing(const TArtStyle& style, char32_t code)
      : style_(style), code_(code), face_(FindFontFace(style.face, true, false)), margin_(Margin(style)) {
    const TFontMetrics& m = face_->Metrics();
    scale_ = kEm / TFontFace::EmSquare;
    advance_ = std::max<int32_t>(face_->Advance(code), TFontFace::EmSquare / 4);
    width_ = int32_t(std::lround(advance_ * scale_)) + 2 * margin_;
    height_ = int32_t(std::lround((m.Ascent + m.Descent) * scale_)) + 2 * margin_;
    baseline_ = margin_ + int32_t(std::lround(m.Ascent * scale_));
    movie_ = NewLibraryMovie(width_, height_, 12);
  }

  TFlashMovie& Movie() { return *movie_; }

  // The glyph as a shape (1024 units); `before` draws more contours into it first.
  template <typename F>
  TFlashShape& Glyph(F before) {
    TFlashShape& shape = movie_->AddShape();
    const TFontMetrics& m = face_->Metrics();
    shape.SetBounds(-64, -m.Ascent - 64, advance_ + 64, m.Descent + 64);
    before(shape.Edges);
    face_->Outline(code_, shape.Edges);
    shape.Edges.EndEdges();
    return shape;
  }
  TFlashShape& Glyph() {
    return Glyph([](TFlashEdges&) {});
  }

  // A shape in the glyph's units, for backgrounds and patterns.
  TFlashShape& Area() {
    TFlashShape& shape = movie_->AddShape();
    const TFontMetrics& m = face_->Metrics();
    const int32_t pad = int32_t(margin_ / scale_);
    shape.SetBounds(-pad, -m.Ascent - pad, advance_ + pad, m.Descent + pad);
    return shape;
  }

  // Places a glyph-unit shape at the letter's origin, moved by (dx, dy) pixels.
  TFlashPlaceObject& Put(TFlashVisualObject& visual, uint16_t depth, double dx = 0, double dy = 0) {
    TFlashPlaceObject& p = movie_->PlaceObject(&visual, depth);
    p.SetScale(scale_, scale_);
    if (style_.slant != 0) p.SetSkew(-style_.slant * scale_, 0);
    p.SetTranslate(margin_ + int32_t(std::lround(dx)), baseline_ + int32_t(std::lround(dy)));
    return p;
  }

  // A line width in pixels as glyph units.
  uint16_t Units(double pixels) const { return uint16_t(std::lround(pixels / scale_)); }
  double Scale() const { return scale_; }
  int32_t Advance() const { return advance_; }
  const TFontMetrics& Metrics() const { return face_->Metrics(); }

 private:
  const TArtStyle& style_;
  char32_t code_;
  std::shared_ptr<const TFontFace> face_;
  int32_t margin_;
  double scale_ = 1;
  int32_t advance_ = 0, width_ = 0, height_ = 0, baseline_ = 0;
  std::unique_ptr<TFlashMovie> movie_;
};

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

void WriteArtLetters(TLibraryOutput& out) {
  for (const TArtStyle& style : kStyles) {
    int index = 0;
    for (int code : ArtLetterCodes()) {
      TLetterDrawing d(style, char32_t(code));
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
