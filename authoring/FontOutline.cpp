// Glyph outlines: FreeType's contours (lines, quadratic and cubic curves, y
// up, 26.6 fixed point at 1024 pixels per em) become path-builder commands
// in units of the 1024 em with y down.

#include <algorithm>
#include <cmath>

#include "authoring/FlashEdges.h"
#include "authoring/FontFreeType.h"
#include FT_OUTLINE_H

namespace marvique {

namespace {

// The error of the one-quadratic approximation of a cubic is at most
// sqrt(3) / 36 times |p3 - 3 c2 + 3 c1 - p0|; it falls with the cube of the
// number of equal pieces.
constexpr double kCubicErrorFactor = 0.04811252243;  // sqrt(3) / 36
constexpr int kMaxCubicPieces = 64;

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

// The point and the derivative of the cubic at t.
TFontPoint CubicAt(const TFontPoint (&p)[4], double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X,
          a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y};
}

TFontPoint CubicSlope(const TFontPoint (&p)[4], double t) {
  double u = 1 - t;
  double a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
  return {a * (p[1].X - p[0].X) + b * (p[2].X - p[1].X) + c * (p[3].X - p[2].X),
          a * (p[1].Y - p[0].Y) + b * (p[2].Y - p[1].Y) + c * (p[3].Y - p[2].Y)};
}

// Decomposition state: the builder and the unrounded pen.
struct TOutlineSink {
  TFlashEdges* Edges;
  TFontPoint Pen;
  bool Open = false;
  bool Drawn = false;
};

TFontPoint FromFreeType(const FT_Vector* v) { return {v->x / 64.0, -v->y / 64.0}; }

int MoveToCallback(const FT_Vector* to, void* user) {
  auto& sink = *static_cast<TOutlineSink*>(user);
  if (sink.Open) sink.Edges->CloseShape();
  sink.Pen = FromFreeType(to);
  sink.Edges->MoveTo(Round(sink.Pen.X), Round(sink.Pen.Y));
  sink.Open = true;
  return 0;
}

int LineToCallback(const FT_Vector* to, void* user) {
  auto& sink = *static_cast<TOutlineSink*>(user);
  sink.Pen = FromFreeType(to);
  sink.Edges->LineTo(Round(sink.Pen.X), Round(sink.Pen.Y));
  sink.Drawn = true;
  return 0;
}

int ConicToCallback(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& sink = *static_cast<TOutlineSink*>(user);
  TFontPoint c = FromFreeType(control);
  sink.Pen = FromFreeType(to);
  sink.Edges->CurveTo(Round(c.X), Round(c.Y), Round(sink.Pen.X), Round(sink.Pen.Y));
  sink.Drawn = true;
  return 0;
}

int CubicToCallback(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto& sink = *static_cast<TOutlineSink*>(user);
  TFontPoint end = FromFreeType(to);
  AppendCubicAsQuadratics(*sink.Edges, sink.Pen, FromFreeType(control1), FromFreeType(control2), end);
  sink.Pen = end;
  sink.Drawn = true;
  return 0;
}

}  // namespace

int AppendCubicAsQuadratics(TFlashEdges& edges, TFontPoint p0, TFontPoint c1, TFontPoint c2, TFontPoint p3,
                            double tolerance) {
  const TFontPoint p[4] = {p0, c1, c2, p3};
  double dx = p3.X - 3 * c2.X + 3 * c1.X - p0.X, dy = p3.Y - 3 * c2.Y + 3 * c1.Y - p0.Y;
  double error = kCubicErrorFactor * std::hypot(dx, dy);
  int pieces = 1;
  if (tolerance > 0 && error > tolerance)
    pieces = std::clamp(static_cast<int>(std::ceil(std::cbrt(error / tolerance))), 1, kMaxCubicPieces);
  for (int i = 0; i < pieces; ++i) {
    double a = static_cast<double>(i) / pieces, b = static_cast<double>(i + 1) / pieces, third = (b - a) / 3;
    TFontPoint s = CubicAt(p, a), e = CubicAt(p, b);
    TFontPoint sa = CubicSlope(p, a), sb = CubicSlope(p, b);
    TFontPoint k1{s.X + sa.X * third, s.Y + sa.Y * third}, k2{e.X - sb.X * third, e.Y - sb.Y * third};
    // The quadratic through the piece's ends whose control point best fits
    // both cubic controls.
    TFontPoint q{(3 * (k1.X + k2.X) - s.X - e.X) / 4, (3 * (k1.Y + k2.Y) - s.Y - e.Y) / 4};
    if (i == pieces - 1) e = p3;
    edges.CurveTo(Round(q.X), Round(q.Y), Round(e.X), Round(e.Y));
  }
  return pieces;
}

bool TFontFace::Outline(char32_t code, TFlashEdges& edges) const {
  return FaceFor(code).OwnOutline(code, edges);
}

bool TFontFace::OwnOutline(char32_t code, TFlashEdges& edges) const {
  if (!impl_) return false;
  std::lock_guard guard(FontLibraryLock());
  if (!impl_->LoadGlyph(impl_->GlyphIndex(code), source_)) return false;
  FT_Outline& outline = impl_->Face->glyph->outline;
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveToCallback;
  funcs.line_to = LineToCallback;
  funcs.conic_to = ConicToCallback;
  funcs.cubic_to = CubicToCallback;
  TOutlineSink sink{&edges, {}, false, false};
  FT_Outline_Decompose(&outline, &funcs, &sink);
  if (sink.Open) edges.CloseShape();
  return sink.Drawn;
}

}  // namespace marvique
