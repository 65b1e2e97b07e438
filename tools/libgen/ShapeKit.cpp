/*
 * Builds the library pieces' outlines as edge paths. DrawOutline appends one closed sub-path for
 * an outline kind, starting with a move to the rectangle's top-left corner, and hands back that
 * move's style-change record. OutlineShape wraps one such path in a new shape with its bounds.
 * RingShape draws the outer path and then the inset one into the same edge list, and changes the
 * fill styles on the inset path's start record. Tint and Shade work on 0xRRGGBB values, and
 * TLayers hands out rising depths to whatever it places.
 */
#include "tools/libgen/ShapeKit.h"

#include <algorithm>
#include <vector>

#include "tools/libgen/ComponentKit.h"

namespace marvique::libgen {

namespace {

// A quarter of the shorter side, capped at cap and never below 1: a 100 x 30 rectangle with cap 12
// gives min(12, 30 / 4 = 7) = 7, while a 10 x 2 one gives 0, raised to 1.
int32_t Corner(TRect r, int32_t cap) {
  int32_t shorter = std::min(r.Right - r.Left, r.Bottom - r.Top);
  return std::max(1, std::min(cap, shorter / 4));
}

void Polygon(TFlashEdges& e, const std::vector<TPoint>& points) {
  e.MakePolyline(points);
  e.CloseShape();
}

// Draws the outline as one closed sub-path and returns the style change
// that starts it.
TSWFStyleChangeRecord& DrawOutline(TFlashEdges& e, TOutline kind, TRect r) {
  const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  const int32_t l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  TSWFStyleChangeRecord& start = e.MoveTo(l, t);
  switch (kind) {
    case TOutline::Rect:
      e.MakeRectangle(w, h);
      break;
    case TOutline::Round:
      e.MakeRoundRect(w, h, Corner(r, 12));
      break;
    case TOutline::Pill:
      e.MakeRoundRect(w, h, std::min(w, h) / 2);
      break;
    case TOutline::Ellipse:
      e.MakeEllipse(w, h);
      break;
    case TOutline::Octagon: {
      int32_t c = Corner(r, 40);
      Polygon(e, {{l + c, t}, {rt - c, t}, {rt, t + c}, {rt, b - c}, {rt - c, b}, {l + c, b}, {l, b - c}, {l, t + c}});
      break;
    }
    case TOutline::Hexagon: {
      // The point width is at most half the height, so the slanted edges meet at mid-height, and
      // at most a quarter of the width: 120 x 30 gives min(15, 30) = 15.
      int32_t c = std::min(h / 2, w / 4);
      Polygon(e, {{l + c, t}, {rt - c, t}, {rt, t + h / 2}, {rt - c, b}, {l + c, b}, {l, t + h / 2}});
      break;
    }
    case TOutline::Tab: {
      int32_t c = Corner(r, 14);
      e.MoveTo(l, b);
      e.LineTo(l, t + c);
      e.CurveTo(l, t, l + c, t);
      e.LineTo(rt - c, t);
      e.CurveTo(rt, t, rt, t + c);
      e.LineTo(rt, b);
      e.CloseShape();
      break;
    }
    case TOutline::Arrow: {
      int32_t c = std::min(h / 2, w / 5);
      Polygon(e, {{l, t}, {rt - c, t}, {rt, t + h / 2}, {rt - c, b}, {l, b}});
      break;
    }
    case TOutline::Diamond:
      Polygon(e, {{l + w / 2, t}, {rt, t + h / 2}, {l + w / 2, b}, {l, t + h / 2}});
      break;
    case TOutline::Leaf: {
      int32_t c = Corner(r, 18);
      e.MoveTo(l + c, t);
      e.LineTo(rt, t);
      e.LineTo(rt, b - c);
      e.CurveTo(rt, b, rt - c, b);
      e.LineTo(l, b);
      e.LineTo(l, t + c);
      e.CurveTo(l, t, l + c, t);
      break;
    }
  }
  return start;
}

}  // namespace

uint32_t Tint(uint32_t rgb, double t) {
  auto channel = [t](uint32_t v) {
    double x = double(v & 0xFF);
    // Positive t moves the channel toward 255 and negative t toward 0: 100 with t = 0.5 becomes
    // 177.5, and with t = -0.5 becomes 50. Adding 0.5 before the truncating cast rounds, so 177.5
    // gives 178.
    x = t >= 0 ? x + (255 - x) * t : x * (1 + t);
    return uint32_t(std::clamp(x + 0.5, 0.0, 255.0));
  };
  return channel(rgb >> 16) << 16 | channel(rgb >> 8) << 8 | channel(rgb);
}

TSWFRGBARec Shade(uint32_t rgb, double t, uint8_t alpha) { return Colour(Tint(rgb, t), alpha); }

TFlashPlaceObject& TLayers::Add(TFlashVisualObject& visual) {
  // Post-increment: the first call places at the starting depth (1 by default) and each later one
  // a level higher, drawn on top.
  return sprite ? sprite->PlaceObject(&visual, depth++) : movie.PlaceObject(&visual, depth++);
}

TRect Inset(TRect r, int32_t by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }

TFlashShape& OutlineShape(TFlashMovie& movie, TOutline kind, TRect r) {
  TFlashShape& shape = movie.AddShape();
  shape.SetBounds(r.Left, r.Top, r.Right, r.Bottom);
  DrawOutline(shape.Edges, kind, r);
  shape.Edges.EndEdges();
  return shape;
}

TFlashShape& RingShape(TFlashMovie& movie, TOutline kind, TRect r, int32_t width) {
  TFlashShape& shape = movie.AddShape();
  shape.SetBounds(r.Left, r.Top, r.Right, r.Bottom);
  DrawOutline(shape.Edges, kind, r);
  // The inset outline runs the same way round with the fill on its other
  // side, so its inside stays empty.
  TSWFStyleChangeRecord& inner = DrawOutline(shape.Edges, kind, Inset(r, width));
  inner.SetFillStyle0(1);
  inner.SetFillStyle1(0);
  shape.Edges.EndEdges();
  return shape;
}

}  // namespace marvique::libgen
