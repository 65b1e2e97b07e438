// The path builder: pen commands into exact shape records, the splitting
// and dropping of degenerate pieces, units, and the primitive outlines.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashEdges.h"
#include "authoring/FlashMovie.h"
#include "tests/authoring/ShapeTestSupport.h"

namespace marvique::test {
namespace {

// The expected record text uses "S" for a style change with its fill and an optional move m, "L"
// for a straight edge, "C" for a curve with control then anchor deltas, and "E" for the end
// record.
struct EdgesCase {
  const char* name;
  std::function<void(TFlashEdges&)> draw;
  const char* records;  // as DescribeRecords writes them
};

// PrintTo makes gtest show the case name instead of dumping the raw struct.
void PrintTo(const EdgesCase& c, std::ostream* os) { *os << c.name; }

class EdgesRecords : public ::testing::TestWithParam<EdgesCase> {};

// Every case starts from an empty list. Each expected string begins with the style-change record
// "S f1=0", whatever is drawn.
TEST_P(EdgesRecords, GiveExactRecords) {
  TSWFShapeRecordList records;
  // With no movie the unit factor is 1, so deltas are written exactly as passed.
  TFlashEdges edges(records);
  GetParam().draw(edges);
  EXPECT_EQ(DescribeRecords(records), GetParam().records);
}

// Coordinates are twips here: edges without a movie have unit factor 1.
INSTANTIATE_TEST_SUITE_P(
    PenCommands, EdgesRecords,
    ::testing::Values(
        EdgesCase{"Fresh", [](TFlashEdges&) {}, "S f1=0"},
        EdgesCase{"MoveToCurrentOnFreshAddsNoMove", [](TFlashEdges& e) { e.MoveTo(0, 0); }, "S f1=0"},
        EdgesCase{"MoveTo", [](TFlashEdges& e) { e.MoveTo(10, 20); }, "S f1=0 m(10,20)"},
        EdgesCase{"SecondMoveReplacesFirst", [](TFlashEdges& e) { e.MoveTo(10, 20); e.MoveTo(30, 40); },
                  "S f1=0 m(30,40)"},
        EdgesCase{"MoveAfterEdgeStartsNewRecord",
                  [](TFlashEdges& e) { e.LineDelta(10, 0); e.MoveTo(10, 0); }, "S f1=0 L(10,0) S m(10,0)"},
        EdgesCase{"MoveDelta", [](TFlashEdges& e) { e.MoveTo(10, 20); e.MoveDelta(5, -5); }, "S f1=0 m(15,15)"},
        // A zero move after an edge still marks where the pen is: a style
        // change without a move would be written as a move to the origin.
        EdgesCase{"ZeroMoveDeltaAfterEdge",
                  [](TFlashEdges& e) { e.MoveTo(10, 20); e.LineDelta(5, 0); e.MoveDelta(0, 0); },
                  "S f1=0 m(10,20) L(5,0) S m(15,20)"},
        EdgesCase{"ZeroLineAddsNothing", [](TFlashEdges& e) { e.LineDelta(0, 0); }, "S f1=0"},
        EdgesCase{"LineToPenAddsNothing", [](TFlashEdges& e) { e.MoveTo(7, 8); e.LineTo(7, 8); }, "S f1=0 m(7,8)"},
        EdgesCase{"SameLineTwice", [](TFlashEdges& e) { e.LineDelta(0, 100); e.LineDelta(0, 100); },
                  "S f1=0 L(0,100) L(0,100)"},
        EdgesCase{"LongLineSplitInTwo", [](TFlashEdges& e) { e.LineDelta(70000, 0); },
                  "S f1=0 L(35000,0) L(35000,0)"},
        EdgesCase{"LongestUnsplitLine", [](TFlashEdges& e) { e.LineDelta(-65535, 65535); }, "S f1=0 L(-65535,65535)"},
        // k = max(ceil(70000/65535), ceil(140001/65535)) = 3 pieces, rounded so they add up.
        EdgesCase{"LongLineSplitInThree", [](TFlashEdges& e) { e.LineDelta(70000, 140001); },
                  "S f1=0 L(23333,46667) L(23334,46667) L(23333,46667)"},
        EdgesCase{"LineTo", [](TFlashEdges& e) { e.MoveTo(10, 10); e.LineTo(50, -20); }, "S f1=0 m(10,10) L(40,-30)"},
        EdgesCase{"Curve", [](TFlashEdges& e) { e.CurveDelta(10, 20, 30, 40); }, "S f1=0 C(10,20,30,40)"},
        EdgesCase{"CurveWithoutControlIsLine", [](TFlashEdges& e) { e.CurveDelta(0, 0, 30, 40); }, "S f1=0 L(30,40)"},
        EdgesCase{"CurveWithoutAnchorIsLine", [](TFlashEdges& e) { e.CurveDelta(30, 40, 0, 0); }, "S f1=0 L(30,40)"},
        EdgesCase{"HorizontalCurveIsOneLine", [](TFlashEdges& e) { e.CurveDelta(30, 0, 50, 0); }, "S f1=0 L(80,0)"},
        EdgesCase{"VerticalCurveIsOneLine", [](TFlashEdges& e) { e.CurveDelta(0, 30, 0, -10); }, "S f1=0 L(0,20)"},
        EdgesCase{"ZeroCurveAddsNothing", [](TFlashEdges& e) { e.CurveDelta(0, 0, 0, 0); }, "S f1=0"},
        EdgesCase{"CurveTo", [](TFlashEdges& e) { e.MoveTo(100, 100); e.CurveTo(150, 100, 150, 150); },
                  "S f1=0 m(100,100) C(50,0,0,50)"},
        EdgesCase{"CurveToPenAddsNothing", [](TFlashEdges& e) { e.MoveTo(100, 100); e.CurveTo(150, 0, 100, 100); },
                  "S f1=0 m(100,100)"},
        // Halved at its middle: (0,0) (100000,0) (100000,100000) becomes two
        // curves through (75000,25000) that each fit an edge record.
        EdgesCase{"LongCurveHalved", [](TFlashEdges& e) { e.CurveDelta(100000, 0, 0, 100000); },
                  "S f1=0 C(50000,0,25000,25000) C(25000,25000,0,50000)"},
        EdgesCase{"CloseShape",
                  [](TFlashEdges& e) { e.MoveTo(10, 10); e.LineTo(50, 10); e.LineTo(50, 40); e.CloseShape(); },
                  "S f1=0 m(10,10) L(40,0) L(0,30) L(-40,-30)"},
        EdgesCase{"CloseShapeAtStartAddsNothing",
                  [](TFlashEdges& e) { e.MoveTo(10, 10); e.LineDelta(5, 0); e.LineDelta(-5, 0); e.CloseShape(); },
                  "S f1=0 m(10,10) L(5,0) L(-5,0)"},
        EdgesCase{"CloseShapeReturnsToLastMove",
                  [](TFlashEdges& e) { e.LineDelta(10, 0); e.MoveTo(100, 100); e.LineDelta(10, 10); e.CloseShape(); },
                  "S f1=0 L(10,0) S m(100,100) L(10,10) L(-10,-10)"},
        EdgesCase{"EndEdges", [](TFlashEdges& e) { e.LineDelta(1, 1); e.EndEdges(); }, "S f1=0 L(1,1) E"},
        EdgesCase{"FlipVertical",
                  [](TFlashEdges& e) { e.MoveTo(10, 20); e.LineDelta(5, 6); e.CurveDelta(1, 2, 3, 4); e.Flip(false, true); },
                  "S f1=0 m(10,-20) L(5,-6) C(1,-2,3,-4)"},
        EdgesCase{"FlipBoth",
                  [](TFlashEdges& e) { e.MoveTo(10, 20); e.LineDelta(5, 6); e.CurveDelta(1, 2, 3, 4); e.Flip(true, true); },
                  "S f1=0 m(-10,-20) L(-5,-6) C(-1,-2,-3,-4)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sizes of the primitives are chosen so that no product with the ellipse
// constants (0.207, 0.1465) lies near a whole number.
INSTANTIATE_TEST_SUITE_P(
    Primitives, EdgesRecords,
    ::testing::Values(
        EdgesCase{"Rectangle", [](TFlashEdges& e) { e.MoveTo(10, 10); e.MakeRectangle(100, 50); },
                  "S f1=0 m(10,10) L(100,0) L(0,50) L(-100,0) L(0,-50)"},
        EdgesCase{"Diamond", [](TFlashEdges& e) { e.MoveTo(50, 0); e.MakeDiamond(100, 60); },
                  "S f1=0 m(50,0) L(50,30) L(-50,30) L(-50,-30) L(50,-30)"},
        // w = 1100: 0.207 w = 227.7, 0.1465 w = 161.15; h = 500: 103.5, 73.25.
        EdgesCase{"Ellipse", [](TFlashEdges& e) { e.MakeEllipse(1100, 500); },
                  "S f1=0 m(1100,250) C(0,103,-161,73) C(-161,73,-227,0) C(-227,0,-161,-73) C(-161,-73,0,-103) "
                  "C(0,-103,161,-73) C(161,-73,227,0) C(227,0,161,73) C(161,73,0,103)"},
        // r = 110: the corner curves are those of a 220 x 220 ellipse (45.54 and 32.23).
        EdgesCase{"RoundRect", [](TFlashEdges& e) { e.MakeRoundRect(2000, 1000, 110); },
                  "S f1=0 m(2000,110) L(0,780) C(0,45,-32,32) C(-32,32,-45,0) L(-1780,0) C(-45,0,-32,-32) "
                  "C(-32,-32,0,-45) L(0,-780) C(0,-45,32,-32) C(32,-32,45,0) L(1780,0) C(45,0,32,32) C(32,32,0,45)"},
        // Inner points at 45° on radius 400: round(282.84) = 283.
        EdgesCase{"Star", [](TFlashEdges& e) { e.MakeStar(0, 0, 1000, 400, 4, false); },
                  "S f1=0 m(0,-1000) L(283,717) L(717,283) L(-717,283) L(-283,717) L(-283,-717) L(-717,-283) "
                  "L(717,-283) L(283,-717)"},
        EdgesCase{"CurvedStar", [](TFlashEdges& e) { e.MakeStar(0, 0, 1000, 400, 4, true); },
                  "S f1=0 m(0,-1000) C(283,717,717,283) C(-717,283,-283,717) C(-283,-717,-717,-283) "
                  "C(717,-283,283,-717)"},
        EdgesCase{"StarAroundCentre", [](TFlashEdges& e) { e.MakeStar(500, 600, 100, 100, 2, false); },
                  "S f1=0 m(500,500) L(100,100) L(-100,100) L(-100,-100) L(100,-100)"},
        EdgesCase{"Polyline", [](TFlashEdges& e) {
                    // The polyline starts where the pen already is, at (0,0), so no move record
                    // appears.
                    const TPoint points[] = {{0, 0}, {100, 0}, {50, 80}};
                    e.MakePolyline(points);
                    // Closing adds (−50,−80), which brings the pen from (50,80) back to (0,0).
                    e.CloseShape();
                  },
                  "S f1=0 L(100,0) L(-50,80) L(-50,-80)"},
        EdgesCase{"PolylineFromElsewhere", [](TFlashEdges& e) {
                    // The first point differs from the pen, so a move to (10,10) comes first.
                    const TPoint points[] = {{10, 10}, {20, 10}};
                    e.MakePolyline(points);
                  },
                  "S f1=0 m(10,10) L(10,0)"},
        EdgesCase{"EmptyPolyline", [](TFlashEdges& e) { e.MakePolyline({}); }, "S f1=0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Edges, PenAndStartFollowTheCommands) {
  TSWFShapeRecordList records;
  TFlashEdges edges(records);
  // MoveTo sets both the start point and the pen.
  edges.MoveTo(10, 20);
  EXPECT_EQ(edges.StartX, 10);
  EXPECT_EQ(edges.StartY, 20);
  // A zero line neither adds a record nor moves the pen.
  edges.LineDelta(0, 0);
  EXPECT_EQ(edges.CurrentX, 10);
  EXPECT_EQ(edges.CurrentY, 20);
  edges.LineDelta(70000, 5);
  edges.CurveDelta(3, 4, 5, 6);
  // A split line still advances the pen by its full length: x is 10 + 70000 + 3 + 5 = 70018, and y
  // is 20 + 5 + 4 + 6 = 35. Edges never move the start point.
  EXPECT_EQ(edges.CurrentX, 70018);
  EXPECT_EQ(edges.CurrentY, 35);
  EXPECT_EQ(edges.StartX, 10);
}

// Every edge stays within what an edge record can hold, and the pieces of a
// split edge add up to the edge asked for.
TEST(Edges, SplitPiecesFitAndAddUp) {
  // The lengths sit around the 65535 limit: 65535 gives 1 piece, 65536 and 131070 give 2, 131071
  // gives 3, 200000 gives 4, and −333333 gives 6.
  for (int32_t length : {65535, 65536, 131070, 131071, 200000, -333333}) {
    TSWFShapeRecordList records;
    TFlashEdges edges(records);
    // The y delta is a third of x, so x alone decides how many pieces there are.
    edges.LineDelta(length, length / 3);
    int64_t x = 0, y = 0;
    // The loop starts at 1 to skip the leading style-change record.
    for (size_t i = 1; i < records.size(); ++i) {
      auto& e = static_cast<TSWFStraightEdgeRecord&>(*records[i]);
      EXPECT_LE(std::abs(e.DeltaX), 65535) << length;
      EXPECT_LE(std::abs(e.DeltaY), 65535) << length;
      x += e.DeltaX;
      y += e.DeltaY;
    }
    EXPECT_EQ(x, length);
    EXPECT_EQ(y, length / 3);
    // This is ceiling division of |length| by 65535, for example (200000 + 65534) / 65535 = 4.
    size_t pieces = (std::abs(int64_t{length}) + 65534) / 65535;
    EXPECT_EQ(records.size() - 1, pieces) << length;
  }
}

TEST(Edges, StarPointCountIsClamped) {
  struct Case {
    int asked, drawn;
  };
  // Point counts are clamped to the range 2 to 360: 1 and −5 draw 2 points, and 500 draws 360.
  for (Case c : {Case{1, 2}, Case{-5, 2}, Case{2, 2}, Case{7, 7}, Case{360, 360}, Case{500, 360}}) {
    TSWFShapeRecordList records;
    TFlashEdges edges(records);
    edges.MakeStar(0, 0, 10000, 4000, c.asked, false);
    // The style change with the move, then an inner and an outer edge per point.
    EXPECT_EQ(records.size(), 1u + 2u * c.drawn) << c.asked;
    // The last edge ends the outline back at the point it started from.
    EXPECT_EQ(edges.CurrentX, edges.StartX) << c.asked;
    EXPECT_EQ(edges.CurrentY, edges.StartY) << c.asked;
  }
}

// In a movie that works in pixels every coordinate and size is multiplied by
// 20; a primitive scales its sizes once.
TEST(Edges, MovieUnitFactor) {
  TFlashMovie movie(0, 0, 8000, 6000, 12, false);
  // The movie is built without twips and switched afterwards. The factor is 20 either way.
  movie.SetUseTwips(true);
  ASSERT_EQ(movie.TwipsFactor, 20);
  TSWFShapeRecordList records;
  TFlashEdges edges(records, &movie);
  EXPECT_EQ(edges.UnitFactor(), 20);
  edges.MoveTo(1, 2);
  edges.LineDelta(3, 0);
  edges.LineTo(0, 0);
  edges.CurveDelta(1, 1, 1, -1);
  edges.MakeDiamond(10, 6);
  edges.IgnoreUnit = true;
  edges.LineDelta(7, 0);
  // Tracing the calls: (1,2) becomes m(20,40), and the line of 3 becomes 60. LineTo(0,0) from
  // (80,40) gives (−80,−40). The 10 by 6 diamond becomes 200 by 120 twips, with edges of
  // (±100,±60). The last line of 7 stays unscaled because IgnoreUnit is set.
  EXPECT_EQ(DescribeRecords(records),
            "S f1=0 m(20,40) L(60,0) L(-80,-40) C(20,20,20,-20) L(100,60) L(-100,60) L(-100,-60) L(100,-60) L(7,0)");
  EXPECT_TRUE(edges.IgnoreUnit) << "a primitive restores the flag it found";
}

TEST(Edges, MovieEllipseMatchesTwipsEllipse) {
  TFlashMovie movie(0, 0, 8000, 6000, 12, false);
  movie.SetUseTwips(true);
  TSWFShapeRecordList inPixels, inTwips;
  TFlashEdges pixels(inPixels, &movie), twips(inTwips);
  // 55 by 25 pixels times 20 is exactly the 1100 by 500 twip ellipse, and both produce identical
  // records.
  pixels.MakeEllipse(55, 25);
  twips.MakeEllipse(1100, 500);
  EXPECT_EQ(DescribeRecords(inPixels), DescribeRecords(inTwips));
  // The primitive leaves IgnoreUnit as it found it, which here is false.
  EXPECT_FALSE(pixels.IgnoreUnit);
}

}  // namespace
}  // namespace marvique::test
