#pragma once
// The pen-style path builder of shapes and glyphs: move, line and curve
// commands in the caller's units become shape records in twips.
//
// The unit factor is the movie's TwipsFactor (20 when it works in pixels), or
// 1 without a movie or while IgnoreUnit is set. Straight edges longer than an
// edge record can hold (65535 twips) are cut into equal pieces, curves are
// halved until they fit, and degenerate curves become straight edges; a zero
// edge adds nothing.
//
//   TSWFShapeRecordList records;
//   TFlashEdges edges(records);       // no movie: coordinates are twips
//   edges.MoveTo(0, 0);
//   edges.MakeRectangle(200, 100);
//   edges.EndEdges();

#include <cstdint>
#include <span>

#include "authoring/FlashObject.h"
#include "swf/ShapeRecords.h"

namespace marvique {

class TBasedSWFStream;

class TFlashEdges {
 public:
  // The records list is not owned (the shape or glyph owns it); the first
  // record appended is a style change with StateFillStyle1 set.
  explicit TFlashEdges(TSWFShapeRecordList& records, const TBasedSWFStream* movie = nullptr);
  TFlashEdges(const TFlashEdges&) = delete;
  TFlashEdges& operator=(const TFlashEdges&) = delete;

  // 1 while IgnoreUnit is set or without a movie, else the movie's TwipsFactor.
  int32_t UnitFactor() const;

  // Starts a sub-path at (x, y): the last record when it is a style change,
  // else a new one, gets the move. Moving a fresh path to where the pen
  // already is adds no move. Returns the style-change record.
  TSWFStyleChangeRecord& MoveTo(int32_t x, int32_t y);
  TSWFStyleChangeRecord& MoveDelta(int32_t dx, int32_t dy);
  void LineTo(int32_t x, int32_t y);
  void LineDelta(int32_t dx, int32_t dy);
  // Quadratic curve with absolute control and anchor points.
  void CurveTo(int32_t cx, int32_t cy, int32_t ax, int32_t ay);
  // Control delta from the pen, anchor delta from the control point.
  void CurveDelta(int32_t cdx, int32_t cdy, int32_t adx, int32_t ady);
  // A straight edge back to the start of the sub-path when the pen is elsewhere.
  void CloseShape();
  void EndEdges();

  // Outlines from the pen, sizes in the caller's units.
  void MakeRectangle(int32_t w, int32_t h);
  // From the top vertex of the box, clockwise.
  void MakeDiamond(int32_t w, int32_t h);
  // From the top-left corner of the box: moves to its right middle, then
  // eight curves clockwise.
  void MakeEllipse(int32_t w, int32_t h);
  // From the top-left corner of the box, corners of radius r.
  void MakeRoundRect(int32_t w, int32_t h, int32_t r);
  // Around the centre (x, y), first vertex straight up; 2 to 360 points;
  // curved stars bend each side through the inner radius.
  void MakeStar(int32_t x, int32_t y, int32_t outerRadius, int32_t innerRadius, int points, bool curved);
  // A move to the first point and lines through the others.
  void MakePolyline(std::span<const TPoint> points);

  // Mirrors every move and edge (glyph outlines come with y pointing up).
  void Flip(bool horizontal, bool vertical);

  int32_t CurrentX = 0, CurrentY = 0;  // the pen, twips
  bool IgnoreUnit = false;
  int32_t StartX = 0, StartY = 0;  // the start of the current sub-path, twips
  TSWFShapeRecordList* Records;    // not owned
  const TBasedSWFStream* Movie;    // not owned; may be none

 private:
  // Sets IgnoreUnit for the lifetime of a primitive and restores it after.
  class TTwipsScope;

  int64_t Scaled(int32_t v) const { return int64_t{v} * UnitFactor(); }
  TSWFStyleChangeRecord& MoveRecord();
  TSWFStyleChangeRecord& SetMove(int64_t x, int64_t y);
  // Edges in twips.
  void AddLine(int64_t dx, int64_t dy);
  void AddCurve(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady);
  void EllipseSegment(int i, int64_t w, int64_t h);
};

}  // namespace marvique
