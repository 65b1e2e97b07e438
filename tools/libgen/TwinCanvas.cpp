/*
 * Keeps a movie and a scaled picture in step. Each drawing method paints its figure into the
 * picture through X and Y while painting is on, then builds the same figure as a movie shape or
 * text and returns it. The constructor fixes the scale k_ and the offsets ox_ and oy_ once.
 * SetOrigin shifts later figures and SetPainting gates the picture side, both affecting only calls
 * made after them.
 */
#include "tools/libgen/TwinCanvas.h"

#include <algorithm>
#include <cmath>

#include "tools/libgen/ArtLetterDrawing.h"
#include "tools/libgen/ComponentKit.h"

namespace marvique::libgen {

namespace {

// The face the pictures write texts in: the player's sans-serif device font
// looks like it.
constexpr const char* kTextFace = "truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldTextFace = "truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

TTwinCanvas::TTwinCanvas(TFlashMovie& movie, int32_t pictureWidth, int32_t pictureHeight, int32_t width,
                         int32_t height, uint32_t background)
    : movie_(movie), painter_(pictureWidth, pictureHeight, Hex(background)) {
  // The stage fits inside the picture less 2 pixels on each side, at the smaller of the two
  // scales: a 150 x 60 stage in 64 x 48 takes min(60 / 150, 44 / 60) = 0.4, so it is 60 x 24
  // pixels, centred by ox_ = 2 and oy_ = 12.
  k_ = std::min(double(pictureWidth - 4) / width, double(pictureHeight - 4) / height);
  ox_ = (pictureWidth - width * k_) / 2;
  oy_ = (pictureHeight - height * k_) / 2;
}

TFlashShape& TTwinCanvas::Rect(TRect r, uint32_t rgb, int32_t radius, uint8_t alpha) {
  if (painting_)
    painter_.RoundRect(X(r.Left), Y(r.Top), (r.Right - r.Left) * k_, (r.Bottom - r.Top) * k_, radius * k_,
                       Hex(rgb, alpha / 255.0));
  return FilledRect(movie_, r, Colour(rgb, alpha), radius);
}

TFlashShape& TTwinCanvas::Gradient(TRect r, uint32_t top, uint32_t bottom, int32_t radius) {
  if (painting_) {
    const double y0 = Y(r.Top), h = (r.Bottom - r.Top) * k_;
    painter_.Layer(
        [&](double x, double y) {
          // Rounded-rectangle test: qx and qy are how far the pixel lies beyond the rectangle
          // shrunk by the radius, and it is inside when that distance is within the radius. With
          // radius 0 both must be 0, giving a plain rectangle.
          const double qx = std::max(std::fabs(x - (X(r.Left) + X(r.Right)) / 2) - ((r.Right - r.Left) * k_ / 2 - radius * k_), 0.0);
          const double qy = std::max(std::fabs(y - (Y(r.Top) + Y(r.Bottom)) / 2) - (h / 2 - radius * k_), 0.0);
          return qx * qx + qy * qy <= radius * k_ * radius * k_ + 1e-9 ? Lerp(Hex(top), Hex(bottom), std::clamp((y - y0) / h, 0.0, 1.0))
                                                                       : TPaint{0, 0, 0, 0};
        },
        3);
  }
  return GradientRect(movie_, r, Colour(top), Colour(bottom), radius);
}

TFlashShape& TTwinCanvas::Across(TRect r, uint32_t left, uint32_t right, int32_t radius) {
  if (painting_) {
    const double x0 = X(r.Left), w = (r.Right - r.Left) * k_;
    painter_.Layer(
        [&](double x, double y) {
          const bool in = x >= x0 && x <= x0 + w && y >= Y(r.Top) && y <= Y(r.Bottom);
          return in ? Lerp(Hex(left), Hex(right), std::clamp((x - x0) / w, 0.0, 1.0)) : TPaint{0, 0, 0, 0};
        },
        3);
  }
  TFlashShape& bar = radius > 0 ? movie_.AddRoundRect(r.Left, r.Top, r.Right, r.Bottom, radius)
                                : movie_.AddRectangle(r.Left, r.Top, r.Right, r.Bottom);
  bar.AddLinearGradient(Colour(left), Colour(right), 0);
  return bar;
}

TFlashShape& TTwinCanvas::Outline(TRect r, uint16_t width, uint32_t rgb, int32_t radius) {
  if (painting_) {
    // The picture strokes four straight sides and keeps at least 0.6 pixel so a thin line still
    // shows: width 1 at scale 0.4 gives 0.6, not 0.4.
    const double w = std::max(0.6, width * k_);
    painter_.Line(X(r.Left), Y(r.Top), X(r.Right), Y(r.Top), w, Hex(rgb));
    painter_.Line(X(r.Right), Y(r.Top), X(r.Right), Y(r.Bottom), w, Hex(rgb));
    painter_.Line(X(r.Right), Y(r.Bottom), X(r.Left), Y(r.Bottom), w, Hex(rgb));
    painter_.Line(X(r.Left), Y(r.Bottom), X(r.Left), Y(r.Top), w, Hex(rgb));
  }
  return OutlineRect(movie_, r, width, Colour(rgb), radius);
}

TFlashShape& TTwinCanvas::Circle(int32_t cx, int32_t cy, int32_t r, uint32_t rgb) {
  if (painting_) painter_.Circle(X(cx), Y(cy), r * k_, Hex(rgb));
  return FilledCircle(movie_, cx, cy, r, Colour(rgb));
}

TFlashShape& TTwinCanvas::Ring(int32_t cx, int32_t cy, int32_t r, uint16_t width, uint32_t rgb) {
  if (painting_) {
    // A band of width centred on the radius, where the movie's stroke of the circle lies: r = 10
    // and width = 4 at scale 0.4 cover 3.2 to 4.8 pixels from the centre.
    const double ro = (r + width / 2.0) * k_, ri = std::max(0.0, (r - width / 2.0) * k_);
    painter_.Layer(
        [&](double x, double y) {
          const double d = std::hypot(x - X(cx), y - Y(cy));
          return d <= ro && d >= ri ? Hex(rgb) : TPaint{0, 0, 0, 0};
        },
        3);
  }
  TFlashShape& ring = movie_.AddCircle(cx, cy, r);
  ring.SetLine(width, Colour(rgb));
  return ring;
}

TFlashShape& TTwinCanvas::Polygon(const std::vector<TPoint>& points, uint32_t rgb) {
  if (painting_) {
    std::vector<std::pair<double, double>> scaled;
    for (const TPoint& p : points) scaled.push_back({X(p.X), Y(p.Y)});
    painter_.Polygon(scaled, Hex(rgb));
  }
  return FilledPolygon(movie_, points, Colour(rgb));
}

TFlashShape& TTwinCanvas::Arc(int32_t cx, int32_t cy, int32_t r, uint16_t width, uint32_t rgb) {
  if (painting_) {
    const double ro = (r + width / 2.0) * k_, ri = std::max(0.0, (r - width / 2.0) * k_);
    painter_.Layer(
        [&](double x, double y) {
          const double dx = x - X(cx), dy = y - Y(cy), d = std::hypot(dx, dy);
          // dx >= |dy| keeps the part within 45 degrees of the rightward axis, the same quarter
          // the movie's curves draw.
          return d <= ro && d >= ri && dx >= std::fabs(dy) ? Hex(rgb) : TPaint{0, 0, 0, 0};
        },
        3);
  }
  TFlashShape& arc = movie_.AddShape();
  arc.SetBounds(cx, cy - r, cx + r, cy + r);
  // Two quadratic curves approximate the quarter from -45 to 45 degrees: d is r cos 45 for the
  // ends and k is r tan 22.5 for the control points. So r = 20 gives d = 14 and k = 8, and a path
  // from (cx+14, cy-14) to (cx+20, cy) to (cx+14, cy+14).
  const int32_t k = int32_t(std::lround(r * 0.4142)), d = int32_t(std::lround(r * 0.7071));
  arc.Edges.MoveTo(cx + d, cy - d);
  arc.Edges.CurveTo(cx + r, cy - k, cx + r, cy);
  arc.Edges.CurveTo(cx + r, cy + k, cx + d, cy + d);
  arc.Edges.EndEdges();
  arc.SetLine(width, Colour(rgb));
  return arc;
}

TFlashText& TTwinCanvas::Text(const std::u16string& text, uint32_t rgb, TRect rect, int32_t size, bool bold,
                              uint8_t alignment, const std::u16string& shown) {
  if (painting_) {
    const std::u16string& word = shown.empty() ? text : shown;
    auto face = LetterFace(bold ? kBoldTextFace : kTextFace);
    const double em = size * k_, scale = em / TFontFace::EmSquare;
    double width = 0;
    // The word's width is the sum of advances scaled from the font's em square to em pixels; right
    // (1) and centred (2) alignment need it before any glyph is placed, and any other value aligns
    // left.
    for (char16_t c : word) width += face->Advance(c) * scale;
    double x = X(rect.Left) + 2 * k_;
    if (alignment == 1) x = X(rect.Right) - 2 * k_ - width;
    if (alignment == 2) x = (X(rect.Left) + X(rect.Right) - width) / 2;
    const double baseline = Y(rect.Top) + 2 * k_ + face->Metrics().Ascent * scale;
    for (char16_t c : word) {
      painter_.Path(GlyphContours(*face, c, em, x, baseline), [paint = Hex(rgb)](double, double) { return paint; });
      x += face->Advance(c) * scale;
    }
  }
  return DeviceText(movie_, text, rgb, rect, size, bold, alignment);
}

}  // namespace marvique::libgen
