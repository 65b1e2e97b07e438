// The path builder of shapes and glyphs.

#include "authoring/FlashEdges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "swf/SWFStreams.h"

namespace marvique {

namespace {

// The longest delta an edge record can hold.
constexpr int64_t kMaxEdgeDelta = 65535;

// The constants of the eight-curve ellipse: twice A approximates tan 22.5°,
// twice B approximates 1 - cos 45°.
constexpr double kEllipseA = 0.207;
constexpr double kEllipseB = 0.1465;

// Signs of control x, control y, anchor x, anchor y of each ellipse segment,
// from the right middle clockwise on screen.
constexpr int kEllipseSigns[8][4] = {{0, 1, -1, 1},  {-1, 1, -1, 0}, {-1, 0, -1, -1}, {-1, -1, 0, -1},
                                     {0, -1, 1, -1}, {1, -1, 1, 0},  {1, 0, 1, 1},    {1, 1, 0, 1}};

// Keeps pen positions inside int32 when a sum in int64 runs past its range.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// std::llround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int64_t RoundHalf(double v) { return std::llround(v); }

}  // namespace

// Primitives scale their sizes once and then call MoveTo, LineTo and the other public methods with
// twips; the scope keeps those calls from scaling a second time.
class TFlashEdges::TTwipsScope {
 public:
  explicit TTwipsScope(TFlashEdges& edges) : edges_(edges), saved_(edges.IgnoreUnit) { edges.IgnoreUnit = true; }
  ~TTwipsScope() { edges_.IgnoreUnit = saved_; }
  TTwipsScope(const TTwipsScope&) = delete;
  TTwipsScope& operator=(const TTwipsScope&) = delete;

 private:
  TFlashEdges& edges_;
  bool saved_;
};

// The first style change selects fill style 1, so the first sub-path is filled without a separate
// call.
TFlashEdges::TFlashEdges(TSWFShapeRecordList& records, const TBasedSWFStream* movie)
    : Records(&records), Movie(movie) {
  auto first = std::make_unique<TSWFStyleChangeRecord>();
  first->StateFillStyle1 = true;
  Records->push_back(std::move(first));
}

int32_t TFlashEdges::UnitFactor() const {
  if (IgnoreUnit || !Movie) return 1;
  return Movie->TwipsFactor;
}

// Reusing a trailing style change merges a move with the style flags already set on it, instead of
// writing two records.
TSWFStyleChangeRecord& TFlashEdges::MoveRecord() {
  if (!Records->empty() && Records->back()->Kind == TSWFShapeRecordKind::StyleChange)
    return static_cast<TSWFStyleChangeRecord&>(*Records->back());
  Records->push_back(std::make_unique<TSWFStyleChangeRecord>());
  return static_cast<TSWFStyleChangeRecord&>(*Records->back());
}

// Also marks the start of the sub-path, which CloseShape returns to.
TSWFStyleChangeRecord& TFlashEdges::SetMove(int64_t x, int64_t y) {
  TSWFStyleChangeRecord& record = MoveRecord();
  CurrentX = Clamp32(x);
  CurrentY = Clamp32(y);
  record.SetMoveTo(CurrentX, CurrentY);
  StartX = CurrentX;
  StartY = CurrentY;
  return record;
}

TSWFStyleChangeRecord& TFlashEdges::MoveTo(int32_t x, int32_t y) {
  int64_t tx = Scaled(x), ty = Scaled(y);
  // Only the constructor's record is present, so a first MoveTo(0, 0) of a fresh path returns that
  // record without writing a move.
  if (tx == CurrentX && ty == CurrentY && Records->size() <= 1) return MoveRecord();
  return SetMove(tx, ty);
}

TSWFStyleChangeRecord& TFlashEdges::MoveDelta(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) {
    // A move by zero adds nothing when the last record is already a style change.
    bool appended = Records->empty() || Records->back()->Kind != TSWFShapeRecordKind::StyleChange;
    // A new style change without flags would be written as a move to the
    // origin: give it the pen position instead.
    if (appended) return SetMove(CurrentX, CurrentY);
    return MoveRecord();
  }
  return SetMove(CurrentX + Scaled(dx), CurrentY + Scaled(dy));
}

void TFlashEdges::LineTo(int32_t x, int32_t y) { AddLine(Scaled(x) - CurrentX, Scaled(y) - CurrentY); }

void TFlashEdges::LineDelta(int32_t dx, int32_t dy) { AddLine(Scaled(dx), Scaled(dy)); }

void TFlashEdges::AddLine(int64_t dx, int64_t dy) {
  if (dx == 0 && dy == 0) return;
  // Each axis needs ceil(|d| / 65535) pieces, and both axes use the larger count.
  auto pieces = [](int64_t d) { return (std::abs(d) + kMaxEdgeDelta - 1) / kMaxEdgeDelta; };
  int64_t k = std::max<int64_t>({int64_t{1}, pieces(dx), pieces(dy)});
  // Each piece is the difference of rounded cumulative positions, so the pieces add up exactly to
  // d. With dx = 150000 and dy = 10: k is 3, x goes in 50000-twip steps, and y goes 3, 4, 3.
  auto part = [k](int64_t d, int64_t i) { return RoundHalf(static_cast<double>(d) * i / k); };
  for (int64_t i = 1; i <= k; ++i) {
    auto px = static_cast<int32_t>(part(dx, i) - part(dx, i - 1));
    auto py = static_cast<int32_t>(part(dy, i) - part(dy, i - 1));
    Records->push_back(std::make_unique<TSWFStraightEdgeRecord>(px, py));
  }
  CurrentX = Clamp32(CurrentX + dx);
  CurrentY = Clamp32(CurrentY + dy);
}

void TFlashEdges::CurveTo(int32_t cx, int32_t cy, int32_t ax, int32_t ay) {
  int64_t tcx = Scaled(cx), tcy = Scaled(cy), tax = Scaled(ax), tay = Scaled(ay);
  // An anchor on the pen adds nothing, even when the control point lies elsewhere.
  if (tax == CurrentX && tay == CurrentY) return;
  AddCurve(tcx - CurrentX, tcy - CurrentY, tax - tcx, tay - tcy);
}

void TFlashEdges::CurveDelta(int32_t cdx, int32_t cdy, int32_t adx, int32_t ady) {
  AddCurve(Scaled(cdx), Scaled(cdy), Scaled(adx), Scaled(ady));
}

void TFlashEdges::AddCurve(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady) {
  // Cases where both deltas lie on one line through the pen become a single straight edge, which
  // AddLine splits further if it is too long.
  if (cdx == 0 && cdy == 0) return AddLine(adx, ady);
  if (adx == 0 && ady == 0) return AddLine(cdx, cdy);
  if (cdy == 0 && ady == 0) return AddLine(cdx + adx, 0);
  if (cdx == 0 && adx == 0) return AddLine(0, cdy + ady);
  int64_t largest = std::max({std::abs(cdx), std::abs(cdy), std::abs(adx), std::abs(ady)});
  if (largest > kMaxEdgeDelta) {
    // Halve the curve at its middle (de Casteljau): the halves' points are the
    // midpoints of the control polygon, rounded so that both add up exactly.
    auto half = [](int64_t c, int64_t a, int64_t& c1, int64_t& a1, int64_t& c2, int64_t& a2) {
      int64_t control1 = RoundHalf(c / 2.0);
      int64_t middle = RoundHalf((3.0 * c + a) / 4.0);
      int64_t control2 = RoundHalf(c + a / 2.0);
      c1 = control1;
      a1 = middle - control1;
      c2 = control2 - middle;
      a2 = c + a - control2;
    };
    int64_t cx1, ax1, cx2, ax2, cy1, ay1, cy2, ay2;
    half(cdx, adx, cx1, ax1, cx2, ax2);
    half(cdy, ady, cy1, ay1, cy2, ay2);
    // Each half is split again while it is still too long, and the pen moves only when a leaf
    // curve is written.
    AddCurve(cx1, cy1, ax1, ay1);
    AddCurve(cx2, cy2, ax2, ay2);
    return;
  }
  Records->push_back(std::make_unique<TSWFCurvedEdgeRecord>(static_cast<int32_t>(cdx), static_cast<int32_t>(cdy),
                                                            static_cast<int32_t>(adx), static_cast<int32_t>(ady)));
  CurrentX = Clamp32(CurrentX + cdx + adx);
  CurrentY = Clamp32(CurrentY + cdy + ady);
}

void TFlashEdges::CloseShape() {
  // The closing edge goes back to the last move target, not to the start of the whole shape.
  if (CurrentX != StartX || CurrentY != StartY) AddLine(int64_t{StartX} - CurrentX, int64_t{StartY} - CurrentY);
}

void TFlashEdges::EndEdges() { Records->push_back(std::make_unique<TSWFEndShapeRecord>()); }

// Clockwise on screen (y grows downward) and back to the starting pen position; each call scales
// its delta.
void TFlashEdges::MakeRectangle(int32_t w, int32_t h) {
  LineDelta(w, 0);
  LineDelta(0, h);
  LineDelta(-w, 0);
  LineDelta(0, -h);
}

void TFlashEdges::MakeDiamond(int32_t w, int32_t h) {
  // Halves are truncated, so a 201-twip width draws 200 twips, yet the four edges still return to
  // the pen.
  int64_t hw = Scaled(w) / 2, hh = Scaled(h) / 2;
  AddLine(hw, hh);
  AddLine(-hw, hh);
  AddLine(-hw, -hh);
  AddLine(hw, -hh);
}

void TFlashEdges::EllipseSegment(int i, int64_t w, int64_t h) {
  const int* s = kEllipseSigns[i];
  // Even segments use A for the control and B for the anchor, and odd ones swap them. Segment 0
  // from the right middle has its control at (0, 0.207 h) and its anchor at (-0.1465 w, 0.1465 h),
  // each truncated toward zero.
  double controlK = i % 2 == 0 ? kEllipseA : kEllipseB;
  double anchorK = i % 2 == 0 ? kEllipseB : kEllipseA;
  auto trunc = [](double v) { return static_cast<int64_t>(v); };
  AddCurve(trunc(s[0] * controlK * w), trunc(s[1] * controlK * h), trunc(s[2] * anchorK * w),
           trunc(s[3] * anchorK * h));
}

void TFlashEdges::MakeEllipse(int32_t w, int32_t h) {
  int64_t tw = Scaled(w), th = Scaled(h);
  // The sizes are scaled before the scope is entered, so MoveDelta and the segments take twips as
  // they stand.
  TTwipsScope twips(*this);
  MoveDelta(Clamp32(tw), Clamp32(th / 2));
  for (int i = 0; i < 8; ++i) EllipseSegment(i, tw, th);
}

void TFlashEdges::MakeRoundRect(int32_t w, int32_t h, int32_t r) {
  int64_t tw = Scaled(w), th = Scaled(h), tr = Scaled(r);
  TTwipsScope twips(*this);
  // The move goes to the right edge, r below the top. Each even step draws a straight side, and
  // then segments i and i + 1 of a 2r by 2r ellipse draw one corner. With w = 100, h = 60 and r =
  // 10 twips, the first side runs 40 twips down.
  MoveDelta(Clamp32(tw), Clamp32(tr));
  for (int i = 0; i < 8; ++i) {
    switch (i) {
      case 0: AddLine(0, th - 2 * tr); break;
      case 2: AddLine(-tw + 2 * tr, 0); break;
      case 4: AddLine(0, -th + 2 * tr); break;
      case 6: AddLine(tw - 2 * tr, 0); break;
      default: break;
    }
    EllipseSegment(i, 2 * tr, 2 * tr);
  }
}

void TFlashEdges::MakeStar(int32_t x, int32_t y, int32_t outerRadius, int32_t innerRadius, int points,
                           bool curved) {
  // Point counts below 2 become 2 and counts above 360 become 360.
  points = std::clamp(points, 2, 360);
  double cx = static_cast<double>(Scaled(x)), cy = static_cast<double>(Scaled(y));
  double outer = static_cast<double>(Scaled(outerRadius)), inner = static_cast<double>(Scaled(innerRadius));
  TTwipsScope twips(*this);
  // Angles are in degrees from the positive x axis; since y grows downward, -90 points straight
  // up.
  auto at = [&](double radius, double degrees, int32_t& px, int32_t& py) {
    double e = degrees * std::numbers::pi / 180.0;
    px = Clamp32(RoundHalf(cx + radius * std::cos(e)));
    py = Clamp32(RoundHalf(cy + radius * std::sin(e)));
  };
  int32_t px, py;
  at(outer, -90.0, px, py);
  MoveTo(px, py);
  double step = 360.0 / points;
  for (int j = 0; j < points; ++j) {
    double vertex = -90.0 + j * step;
    int32_t mx, my, vx, vy;
    // The inner vertex lies half a step past each outer one. With 5 points the step is 72°, so the
    // first inner vertex is at -54° and the next outer one at -18°.
    at(inner, vertex + step / 2, mx, my);
    at(outer, vertex + step, vx, vy);
    if (curved) {
      // In curved mode the inner vertex is the control point of the curve, not a point the curve
      // passes through.
      CurveTo(mx, my, vx, vy);
    } else {
      LineTo(mx, my);
      LineTo(vx, vy);
    }
  }
}

void TFlashEdges::MakePolyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  // The factor is read before the scope sets IgnoreUnit, and each coordinate is then scaled here
  // by hand.
  int32_t u = UnitFactor();
  TTwipsScope twips(*this);
  auto scaled = [u](int32_t v) { return Clamp32(int64_t{v} * u); };
  MoveTo(scaled(points[0].X), scaled(points[0].Y));
  for (const TPoint& p : points.subspan(1)) LineTo(scaled(p.X), scaled(p.Y));
}

void TFlashEdges::Flip(bool horizontal, bool vertical) {
  int32_t sx = horizontal ? -1 : 1, sy = vertical ? -1 : 1;
  // Moves are absolute, so they are mirrored about the axes through the origin, while edge deltas
  // are simply negated.
  for (auto& record : *Records) {
    switch (record->Kind) {
      case TSWFShapeRecordKind::StyleChange: {
        auto& change = static_cast<TSWFStyleChangeRecord&>(*record);
        change.DeltaX *= sx;
        change.DeltaY *= sy;
        break;
      }
      case TSWFShapeRecordKind::StraightEdge: {
        auto& edge = static_cast<TSWFStraightEdgeRecord&>(*record);
        edge.DeltaX *= sx;
        edge.DeltaY *= sy;
        break;
      }
      case TSWFShapeRecordKind::CurvedEdge: {
        auto& curve = static_cast<TSWFCurvedEdgeRecord&>(*record);
        curve.ControlDeltaX *= sx;
        curve.AnchorDeltaX *= sx;
        curve.ControlDeltaY *= sy;
        curve.AnchorDeltaY *= sy;
        break;
      }
      case TSWFShapeRecordKind::End:
        break;
    }
  }
  // The pen follows, so that drawing can go on after a flip.
  CurrentX *= sx;
  StartX *= sx;
  CurrentY *= sy;
  StartY *= sy;
}

}  // namespace marvique
