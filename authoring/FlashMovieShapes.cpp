// The movie's shape factories: each registers a shape, sets its bounds and
// draws its outline with the path builder.

#include <algorithm>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "swf/SWFError.h"

namespace marvique {

// A null argument is replaced by a fresh empty shape. AddCharacter registers the shape in the
// shape list and returns the stored reference, so callers draw on the registered object.
TFlashShape& TFlashMovie::AddShape(std::unique_ptr<TFlashShape> shape) {
  if (!shape) shape = std::make_unique<TFlashShape>(this);
  return AddCharacter(std::move(shape), &ShapeList());
}

// The bounds are set before drawing. The outline starts at the top-left corner (x1, y1), and its
// width and height are the corner differences. EndEdges finishes the record list.
TFlashShape& TFlashMovie::AddRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TFlashShape& shape = AddShape();
  shape.SetBounds(x1, y1, x2, y2);
  shape.Edges.MoveTo(x1, y1);
  shape.Edges.MakeRectangle(x2 - x1, y2 - y1);
  shape.Edges.EndEdges();
  return shape;
}

TFlashShape& TFlashMovie::AddEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TFlashShape& shape = AddShape();
  shape.SetBounds(x1, y1, x2, y2);
  shape.Edges.MoveTo(x1, y1);
  shape.Edges.MakeEllipse(x2 - x1, y2 - y1);
  shape.Edges.EndEdges();
  return shape;
}

// For example, cx 50, cy 40 and r 10 give the ellipse box 40,30 to 60,50.
TFlashShape& TFlashMovie::AddCircle(int32_t cx, int32_t cy, int32_t r) {
  return AddEllipse(cx - r, cy - r, cx + r, cy + r);
}

TFlashShape& TFlashMovie::AddDiamond(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TFlashShape& shape = AddShape();
  shape.SetBounds(x1, y1, x2, y2);
  // The diamond starts at the middle of the top edge: x1 0 and x2 100 start it at x 50. Integer
  // division rounds an odd width down.
  shape.Edges.MoveTo(x1 + (x2 - x1) / 2, y1);
  shape.Edges.MakeDiamond(x2 - x1, y2 - y1);
  shape.Edges.EndEdges();
  return shape;
}

TFlashShape& TFlashMovie::AddRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius) {
  TFlashShape& shape = AddShape();
  shape.SetBounds(x1, y1, x2, y2);
  shape.Edges.MoveTo(x1, y1);
  shape.Edges.MakeRoundRect(x2 - x1, y2 - y1, radius);
  shape.Edges.EndEdges();
  return shape;
}

// Unlike the closed outlines, the single line gets no EndEdges call.
TFlashShape& TFlashMovie::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TFlashShape& shape = AddShape();
  shape.SetBounds(x1, y1, x2, y2);
  shape.Edges.MoveTo(x1, y1);
  shape.Edges.LineTo(x2, y2);
  return shape;
}

TFlashShape& TFlashMovie::AddPolygon(const std::vector<TPoint>& points) {
  // An empty list is rejected before AddShape, so the movie gains no shape.
  if (points.empty()) throw ESWFError("A polygon needs at least one point");
  // The bounds are the per-axis extremes of all points, taken separately. For example, the points
  // (0,5), (10,0) and (4,8) give the box 0,0 to 10,8.
  auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                          [](const TPoint& a, const TPoint& b) { return a.X < b.X; });
  auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                          [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
  TFlashShape& shape = AddShape();
  shape.SetBounds(minX->X, minY->Y, maxX->X, maxY->Y);
  shape.Edges.MakePolyline(points);
  shape.Edges.CloseShape();
  shape.Edges.EndEdges();
  return shape;
}

TFlashShape& TFlashMovie::AddStar(int32_t cx, int32_t cy, int32_t outerRadius, int32_t innerRadius, int32_t points,
                                  bool curved) {
  TFlashShape& shape = AddShape();
  // The square bounds use the larger radius, so either order of the outer and inner radii fits.
  // MakeStar receives the centre directly, with no MoveTo.
  int32_t m = std::max(outerRadius, innerRadius);
  shape.SetBounds(cx - m, cy - m, cx + m, cy + m);
  shape.Edges.MakeStar(cx, cy, outerRadius, innerRadius, points, curved);
  shape.Edges.EndEdges();
  return shape;
}

}  // namespace marvique
