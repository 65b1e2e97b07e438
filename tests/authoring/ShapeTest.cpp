// The shape character and the movie's shape factories: outlines, bounds,
// styles, alpha and version, bitmap fills and gradients, and the shape tag.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "swf/SWFError.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/authoring/ShapeGallery.h"
#include "tests/authoring/ShapeTestSupport.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// A movie that works in pixels (factor 20), as the system makes them.
std::unique_ptr<TFlashMovie> PixelMovie(uint8_t version = 8) {
  // The stage is given in twips: 8000 x 6000 is 400 x 300 pixels at 20 twips each.
  auto movie = std::make_unique<TFlashMovie>(0, 0, 400 * 20, 300 * 20, 12, false);
  // Every expectation in this file assumes pixel input stored as twips, for example
  // AddRectangle(10, 10, ...) starting its outline at m(200,200).
  movie->SetUseTwips(true);
  // The default of 8 keeps bitmap fills uncorrected; the image-fill rows pass a lower version to
  // get the corrected matrix.
  movie->SetVersion(version);
  return movie;
}

// Returns the whole tag, header included, so ReadShapeTag can parse it and two writes can be
// compared byte for byte.
std::vector<uint8_t> WriteShape(TFlashShape& shape) {
  std::vector<uint8_t> bytes;
  TBitsEngine be(&bytes);
  shape.WriteToStream(be);
  return bytes;
}

// One row of the factory test: the name becomes the test's name, make calls one factory on a fresh
// movie, and bounds and records are the expected results.
struct FactoryCase {
  const char* name;
  std::function<TFlashShape&(TFlashMovie&)> make;
  TSWFRect bounds;      // twips
  const char* records;  // as DescribeRecords writes them
};

// Lets gtest print a failing row by its name instead of dumping the struct with its std::function.
void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.name; }

class ShapeFactories : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(ShapeFactories, DrawTheirOutline) {
  auto movie = PixelMovie();
  TFlashShape& shape = GetParam().make(*movie);
  EXPECT_EQ(shape.Bounds, GetParam().bounds);
  EXPECT_EQ(DescribeRecords(shape.Records), GetParam().records);
  // The factory makes the movie the shape's owner, which is what turns later pixel input into
  // twips.
  EXPECT_EQ(shape.Owner, movie.get());
  // A fresh movie hands out id 1 first, so each row's single shape has it.
  EXPECT_EQ(shape.CharacterId, 1);
  ASSERT_EQ(movie->ShapeList().Count(), 1u);
  // Compared by address: the returned reference is the stored shape itself, not a copy.
  EXPECT_EQ(&movie->ShapeList()[0], &shape);
}

// Pixels times 20; the primitives' records are worked out in twips.
INSTANTIATE_TEST_SUITE_P(
    Movie, ShapeFactories,
    ::testing::Values(
        FactoryCase{"Rectangle", [](TFlashMovie& m) -> TFlashShape& { return m.AddRectangle(10, 10, 110, 60); },
                    TSWFRect(200, 200, 2200, 1200), "S f1=0 m(200,200) L(2000,0) L(0,1000) L(-2000,0) L(0,-1000) E"},
        FactoryCase{"RectangleFromOrigin", [](TFlashMovie& m) -> TFlashShape& { return m.AddRectangle(0, 0, 5, 5); },
                    TSWFRect(0, 0, 100, 100), "S f1=0 L(100,0) L(0,100) L(-100,0) L(0,-100) E"},
        // 1100 x 500 twips: 0.207 and 0.1465 of them are 227.7, 161.15, 103.5, 73.25.
        FactoryCase{"Ellipse", [](TFlashMovie& m) -> TFlashShape& { return m.AddEllipse(10, 20, 65, 45); },
                    TSWFRect(200, 400, 1300, 900),
                    "S f1=0 m(1300,650) C(0,103,-161,73) C(-161,73,-227,0) C(-227,0,-161,-73) C(-161,-73,0,-103) "
                    "C(0,-103,161,-73) C(161,-73,227,0) C(227,0,161,73) C(161,73,0,103) E"},
        // A circle of radius 11 is the ellipse of its 440 x 440 twips box (91.08, 64.46).
        FactoryCase{"Circle", [](TFlashMovie& m) -> TFlashShape& { return m.AddCircle(50, 50, 11); },
                    TSWFRect(780, 780, 1220, 1220),
                    "S f1=0 m(1220,1000) C(0,91,-64,64) C(-64,64,-91,0) C(-91,0,-64,-64) C(-64,-64,0,-91) "
                    "C(0,-91,64,-64) C(64,-64,91,0) C(91,0,64,64) C(64,64,0,91) E"},
        FactoryCase{"Diamond", [](TFlashMovie& m) -> TFlashShape& { return m.AddDiamond(0, 0, 100, 60); },
                    TSWFRect(0, 0, 2000, 1200), "S f1=0 m(1000,0) L(1000,600) L(-1000,600) L(-1000,-600) L(1000,-600) E"},
        // Integer division towards zero: half of -3 is -1 (not -2).
        FactoryCase{"DiamondReversedOddBox", [](TFlashMovie& m) -> TFlashShape& { return m.AddDiamond(0, 0, -3, 2); },
                    TSWFRect(-60, 0, 0, 40), "S f1=0 m(-20,0) L(-30,20) L(30,20) L(30,-20) L(-30,-20) E"},
        FactoryCase{"RoundRect", [](TFlashMovie& m) -> TFlashShape& { return m.AddRoundRect(0, 0, 100, 50, 11); },
                    TSWFRect(0, 0, 2000, 1000),
                    "S f1=0 m(2000,220) L(0,560) C(0,91,-64,64) C(-64,64,-91,0) L(-1560,0) C(-91,0,-64,-64) "
                    "C(-64,-64,0,-91) L(0,-560) C(0,-91,64,-64) C(64,-64,91,0) L(1560,0) C(91,0,64,64) C(64,64,0,91) E"},
        FactoryCase{"Line", [](TFlashMovie& m) -> TFlashShape& { return m.AddLine(110, 20, 10, 20); },
                    TSWFRect(200, 400, 2200, 400), "S f1=0 m(2200,400) L(-2000,0)"},
        FactoryCase{"Polygon",
                    [](TFlashMovie& m) -> TFlashShape& { return m.AddPolygon({{10, 10}, {110, 10}, {60, 90}}); },
                    TSWFRect(200, 200, 2200, 1800), "S f1=0 m(200,200) L(2000,0) L(-1000,1600) L(-1000,-1600) E"},
        FactoryCase{"PolygonOfOnePoint", [](TFlashMovie& m) -> TFlashShape& { return m.AddPolygon({{3, 4}}); },
                    TSWFRect(60, 80, 60, 80), "S f1=0 m(60,80) E"},
        FactoryCase{"Star", [](TFlashMovie& m) -> TFlashShape& { return m.AddStar(100, 100, 50, 20, 4, false); },
                    TSWFRect(1000, 1000, 3000, 3000),
                    "S f1=0 m(2000,1000) L(283,717) L(717,283) L(-717,283) L(-283,717) L(-283,-717) L(-717,-283) "
                    "L(717,-283) L(283,-717) E"},
        FactoryCase{"CurvedStar", [](TFlashMovie& m) -> TFlashShape& { return m.AddStar(100, 100, 50, 20, 4, true); },
                    TSWFRect(1000, 1000, 3000, 3000),
                    "S f1=0 m(2000,1000) C(283,717,717,283) C(-717,283,-283,717) C(-283,-717,-717,-283) "
                    "C(717,-283,283,-717) E"},
        // The bounds take the larger radius.
        FactoryCase{"StarWithLargerInnerRadius",
                    [](TFlashMovie& m) -> TFlashShape& { return m.AddStar(0, 0, 5, 10, 2, false); },
                    TSWFRect(-200, -200, 200, 200), "S f1=0 m(0,-100) L(200,100) L(-200,100) L(-200,-100) L(200,-100) E"}),
    [](const auto& info) { return std::string(info.param.name); });

// AddCircle(40, 30, 25) spans 15..65 by 5..55, exactly the box of the ellipse added next, so both
// must give identical bounds and records.
TEST(ShapeFactory, CircleIsTheEllipseOfItsBox) {
  auto movie = PixelMovie();
  TFlashShape& circle = movie->AddCircle(40, 30, 25);
  TFlashShape& ellipse = movie->AddEllipse(15, 5, 65, 55);
  EXPECT_EQ(circle.Bounds, ellipse.Bounds);
  EXPECT_EQ(DescribeRecords(circle.Records), DescribeRecords(ellipse.Records));
  // The ellipse, added second, takes the next id.
  EXPECT_EQ(ellipse.CharacterId, circle.CharacterId + 1);
}

TEST(ShapeFactory, PolygonNeedsAPoint) {
  auto movie = PixelMovie();
  EXPECT_THROW(movie->AddPolygon({}), ESWFError);
  // The empty list is rejected before an id is allocated, so NextCharacterId still points at 1.
  EXPECT_EQ(movie->NextCharacterId, 1u) << "no id is used up";
}

TEST(ShapeFactory, AddShapeTakesAGivenShape) {
  auto movie = PixelMovie();
  auto own = std::make_unique<TFlashShape>();
  // The shape has no owner yet, so (1,1) is stored as given and shows as m(1,1) below.
  own->Edges.MoveTo(1, 1);  // no owner yet: twips
  TFlashShape* given = own.get();
  TFlashShape& empty = movie->AddShape();
  // AddShape takes ownership of the given object rather than building a new one, so the reference
  // points at the same address.
  TFlashShape& taken = movie->AddShape(std::move(own));
  EXPECT_EQ(&taken, given);
  EXPECT_EQ(taken.Owner, movie.get());
  // The empty shape got the first id, the given one the next.
  EXPECT_EQ(taken.CharacterId, empty.CharacterId + 1);
  // From now on the shape works in the movie's pixels.
  taken.Edges.LineDelta(1, 0);
  // After adoption the delta of 1 pixel is stored as 20 twips, while the earlier move stays at 1.
  EXPECT_EQ(DescribeRecords(taken.Records), "S f1=0 m(1,1) L(20,0)");
  // A shape from AddShape starts with one style-change record that selects fill 0.
  EXPECT_EQ(DescribeRecords(empty.Records), "S f1=0");
}

TEST(Shape, BoundsInBothUnits) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddShape();
  shape.SetBounds(110, 60, 10, 10);  // ordered on storing
  // Stored as twips and ordered: the corners (110,60) and (10,10) become 200..2200 by 200..1200.
  EXPECT_EQ(shape.Bounds, TSWFRect(200, 200, 2200, 1200));
  EXPECT_EQ(shape.Width(), 100);
  EXPECT_EQ(shape.Height(), 50);
  // Passing true returns twips; without it the twips are divided back into pixels.
  EXPECT_EQ(shape.Width(true), 2000);
  EXPECT_EQ(shape.Height(true), 1000);
  EXPECT_EQ(shape.Left(), 10);
  EXPECT_EQ(shape.Top(), 10);
  EXPECT_EQ(shape.Right(), 110);
  EXPECT_EQ(shape.Bottom(), 60);

  TFlashShape loose;  // without a movie the units are twips
  loose.SetBounds(1, 2, 3, 4);
  EXPECT_EQ(loose.Bounds, TSWFRect(1, 2, 3, 4));
  EXPECT_EQ(loose.Width(), 2);
}

// ---------------------------------------------------------------- styles

TEST(Shape, StylesApplyToTheFirstRecord) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddRectangle(0, 0, 10, 10);
  TSWFColorFill& red = shape.SetSolidFill(255, 0, 0);
  TSWFColorFill& blue = shape.SetSolidFill(MakeRGB(0, 0, 255));
  TSWFLineStyle& line = shape.SetLine(3, MakeRGB(1, 2, 3));
  EXPECT_EQ(shape.FillStyles.size(), 2u);
  // FillStyle1 is a 1-based index into FillStyles, and each SetSolidFill selects the fill it adds:
  // blue, added second, is 2.
  EXPECT_EQ(shape.FillStyle1, 2);
  EXPECT_EQ(shape.LineStyle, 1);
  // 3 pixels times 20 give 60 twips; an RGB colour gets alpha 255.
  EXPECT_EQ(line.Width, 60);
  EXPECT_EQ(line.Color.ToRGBA(), MakeRGBA(1, 2, 3, 255));
  EXPECT_EQ(blue.Color.ToRGBA(), MakeRGBA(0, 0, 255, 255));
  // The first 11 characters are the leading style-change record, "S f1=2 l=1 " with its trailing
  // blank.
  EXPECT_EQ(DescribeRecords(shape.Records).substr(0, 11), "S f1=2 l=1 ");

  shape.AddFillStyle(red);  // already held: applied again, not added
  EXPECT_EQ(shape.FillStyles.size(), 2u);
  // A fill the shape already holds is found in its list and reselected at its own index 1, so the
  // list does not grow.
  EXPECT_EQ(shape.FillStyle1, 1);
  shape.SetFillStyle0(2);
  // The first 16 characters, "S f0=2 f1=1 l=1 ", show that FillStyle0 is written into the same
  // first record.
  EXPECT_EQ(DescribeRecords(shape.Records).substr(0, 16), "S f0=2 f1=1 l=1 ");

  TFlashShape& other = movie->AddRectangle(0, 0, 10, 10);
  TSWFFillStyle& copy = other.AddFillStyle(blue);  // another shape's fill is copied in
  EXPECT_NE(&copy, &blue);
  EXPECT_EQ(other.FillStyles.size(), 1u);
  EXPECT_EQ(other.FillStyle1, 1);
  TSWFLineStyle& second = other.AddLineStyle();
  // AddLineStyle with no argument adds a line style of width 0 and selects it.
  EXPECT_EQ(second.Width, 0);
  other.AddLineStyle(second);
  // Adding the line style the shape already holds keeps the list at one entry and selects index 1.
  EXPECT_EQ(other.LineStyles.size(), 1u);
  EXPECT_EQ(other.LineStyle, 1);
}

TEST(Shape, StyleIndexWithoutStyleChangeIsZero) {
  TFlashShape shape;
  // Clearing removes the shape's starting records, so the first record becomes the straight edge
  // added next.
  shape.Records.clear();
  shape.Edges.LineDelta(10, 0);
  shape.SetSolidFill(1, 2, 3);
  shape.SetLine(1, MakeRGB(0, 0, 0));
  // With no style-change record first, the indices stay 0 even though the fill is still stored in
  // FillStyles.
  EXPECT_EQ(shape.FillStyle1, 0);
  EXPECT_EQ(shape.LineStyle, 0);
  EXPECT_EQ(shape.FillStyles.size(), 1u);
  EXPECT_EQ(DescribeRecords(shape.Records), "L(10,0)");
}

// One row of the alpha test: a style applied to a rectangle, and the expected HasAlpha flag, tag
// code (22, 32 or 83) and lowest movie version.
struct AlphaCase {
  const char* name;
  std::function<void(TFlashShape&)> style;
  bool hasAlpha;
  uint16_t tagCode;
  uint8_t minVersion;
};

void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class ShapeAlpha : public ::testing::TestWithParam<AlphaCase> {};

// In the rows, alpha 128 on a fill or 254 on a line moves the tag from 22 to 32 and the version
// from 2 to 3; a focal gradient needs 83 and version 8 even when opaque.
TEST_P(ShapeAlpha, ChoosesTheTag) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddRectangle(0, 0, 10, 10);
  GetParam().style(shape);
  EXPECT_EQ(shape.HasAlpha, GetParam().hasAlpha);
  EXPECT_EQ(shape.TagCode(), GetParam().tagCode);
  EXPECT_EQ(shape.MinVersion(), GetParam().minVersion);
  // ReadShapeTag parses the written header, so the code in the bytes is checked against what
  // TagCode() reports.
  auto tag = ReadShapeTag(WriteShape(shape));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->TagID, GetParam().tagCode);
}

// kHalfBlue's alpha of 128 makes any style built from it count as transparent.
const TSWFRGBARec kOpaqueRed = MakeRGBA(255, 0, 0, 255), kHalfBlue = MakeRGBA(0, 0, 255, 128);

INSTANTIATE_TEST_SUITE_P(
    Styles, ShapeAlpha,
    ::testing::Values(
        AlphaCase{"NoStyles", [](TFlashShape&) {}, false, 22, 2},
        AlphaCase{"OpaqueFill", [](TFlashShape& s) { s.SetSolidFill(1, 2, 3, 255); }, false, 22, 2},
        AlphaCase{"HalfAlphaFill", [](TFlashShape& s) { s.SetSolidFill(1, 2, 3, 128); }, true, 32, 3},
        AlphaCase{"OpaqueLine", [](TFlashShape& s) { s.SetLine(1, MakeRGBA(0, 0, 0, 255)); }, false, 22, 2},
        AlphaCase{"AlphaLine", [](TFlashShape& s) { s.SetLine(1, MakeRGBA(0, 0, 0, 254)); }, true, 32, 3},
        AlphaCase{"OpaqueGradient", [](TFlashShape& s) { s.AddLinearGradient(kOpaqueRed, kOpaqueRed, 0); }, false,
                  22, 2},
        AlphaCase{"AlphaGradient", [](TFlashShape& s) { s.AddRadialGradient(kOpaqueRed, kHalfBlue, 50, 50); }, true,
                  32, 3},
        AlphaCase{"Focal", [](TFlashShape& s) { s.AddFocalGradient(std::vector{kOpaqueRed, kOpaqueRed}, 0.5f); },
                  false, 83, 8},
        AlphaCase{"Bitmap", [](TFlashShape& s) { s.AddImageFill(s, 4, 4, ifmClip); }, false, 22, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- writing

TEST(ShapeWriting, TagCarriesTheShapeAndWidenedBounds) {
  auto movie = PixelMovie();
  movie->AddShape();  // so that the rectangle gets id 2
  TFlashShape& shape = movie->AddRectangle(10, 10, 110, 60);
  shape.SetSolidFill(255, 0, 0);
  shape.SetLine(10, MakeRGB(0, 0, 255));
  // Kept so the second write at the end can be compared with it.
  std::vector<uint8_t> first = WriteShape(shape);
  auto tag = ReadShapeTag(first);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->TagID, 22);
  EXPECT_EQ(tag->ShapeID, 2);
  // A 10-pixel line is 200 twips wide: half of it lies outside the outline.
  EXPECT_EQ(shape.Bounds, TSWFRect(200, 200, 2200, 1200));
  // The outline bounds stay as drawn, but the tag's bounds grow by half the 200-twip line on every
  // side: 200-100 = 100 and 2200+100 = 2300.
  EXPECT_EQ(Box(tag->Bounds), Box(100, 100, 2300, 1300));
  ASSERT_EQ(tag->FillStyles.size(), 1u);
  ASSERT_EQ(tag->LineStyles.size(), 1u);
  EXPECT_EQ(tag->LineStyles[0]->Width, 200);
  EXPECT_EQ(static_cast<TSWFColorFill&>(*tag->FillStyles[0]).Color.ToRGBA(), kOpaqueRed);
  EXPECT_EQ(DescribeRecords(tag->Records), "S f1=1 l=1 m(200,200) L(2000,0) L(0,1000) L(-2000,0) L(0,-1000) E");

  // The shape keeps its lists and writes the same bytes again.
  EXPECT_EQ(shape.FillStyles.size(), 1u);
  EXPECT_EQ(shape.LineStyles.size(), 1u);
  EXPECT_EQ(shape.Records.size(), 6u);
  // Writing leaves the fill, line and record lists as they were, so a second write yields
  // identical bytes.
  EXPECT_EQ(WriteShape(shape), first);
}

TEST(ShapeWriting, WidestLineSetsTheMargin) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddLine(0, 0, 100, 0);
  shape.SetLine(1, MakeRGB(0, 0, 0));
  shape.SetLine(7, MakeRGB(0, 0, 0));  // 140 twips: 70 on each side
  shape.SetLine(2, MakeRGB(0, 0, 0));
  // The records select the last line set (l=3, 2 pixels), but the margin comes from the widest
  // line style held, 140 twips.
  auto tag = ReadShapeTag(WriteShape(shape));
  ASSERT_TRUE(tag);
  // The line runs from x 0 to 2000 at y 0, so the margin of 70 gives -70..2070 and -70..70.
  EXPECT_EQ(Box(tag->Bounds), Box(-70, -70, 2070, 70));
  // Without fill styles the fill index is not written.
  EXPECT_EQ(DescribeRecords(tag->Records), "S l=3 L(2000,0) E");
}

TEST(ShapeWriting, AlphaShapeWritesColoursWithAlpha) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddRectangle(0, 0, 10, 10);
  shape.SetSolidFill(10, 20, 30, 128);
  shape.SetLine(1, MakeRGB(40, 50, 60));  // opaque, but written with alpha in DefineShape3
  auto tag = ReadShapeTag(WriteShape(shape));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->TagID, 32);
  EXPECT_EQ(static_cast<TSWFColorFill&>(*tag->FillStyles[0]).Color.ToRGBA(), MakeRGBA(10, 20, 30, 128));
  // In a tag of code 32 every colour carries alpha, so the opaque line reads back with 255.
  EXPECT_EQ(tag->LineStyles[0]->Color.ToRGBA(), MakeRGBA(40, 50, 60, 255));
}

TEST(ShapeWriting, FocalGradientWritesDefineShape4) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddCircle(50, 50, 40);
  shape.AddFocalGradient(std::vector{kOpaqueRed, MakeRGBA(0, 0, 0, 255)}, -0.5f);
  shape.SetLine(2, MakeRGB(0, 0, 0));
  auto tag = ReadShapeTag(WriteShape(shape));
  ASSERT_TRUE(tag);
  ASSERT_EQ(tag->TagID, 83);
  auto& shape4 = static_cast<TSWFDefineShape4&>(*tag);
  // DefineShape4 keeps the bare outline as EdgeBounds, equal to the shape's own bounds.
  EXPECT_EQ(Box(shape4.EdgeBounds), Box(shape.Bounds));
  // Circle 10..90 pixels is 200..1800 twips; the 2-pixel line adds 20 twips on each side.
  EXPECT_EQ(Box(shape4.Bounds), Box(180, 180, 1820, 1820));
  auto* focal = dynamic_cast<TSWFFocalGradientFill*>(tag->FillStyles.at(0).get());
  ASSERT_TRUE(focal);
  EXPECT_EQ(focal->FocalPoint, -128);  // round(-0.5 * 255)
}

TEST(Shape, AssignCopiesOutlineAndStyles) {
  auto movie = PixelMovie();
  TFlashShape& source = movie->AddRoundRect(0, 0, 40, 30, 5);
  source.SetSolidFill(1, 2, 3, 100);
  source.SetLine(2, MakeRGB(4, 5, 6));
  TFlashShape copy;
  // Assign copies owner and id as well as outline and styles, so the copy writes under the same
  // character id.
  copy.Assign(source);
  EXPECT_EQ(copy.Owner, movie.get());
  EXPECT_EQ(copy.CharacterId, source.CharacterId);
  EXPECT_EQ(copy.Bounds, source.Bounds);
  // The fill's alpha of 100 carries the alpha flag over to the copy.
  EXPECT_TRUE(copy.HasAlpha);
  EXPECT_EQ(copy.FillStyle1, 1);
  EXPECT_EQ(copy.LineStyle, 1);
  EXPECT_EQ(DescribeRecords(copy.Records), DescribeRecords(source.Records));
  EXPECT_EQ(WriteShape(copy), WriteShape(source));
  // A deep copy: changing the copy leaves the source alone.
  copy.SetSolidFill(9, 9, 9);
  copy.Edges.LineDelta(1, 0);
  EXPECT_EQ(source.FillStyles.size(), 1u);
  EXPECT_NE(DescribeRecords(copy.Records), DescribeRecords(source.Records));
}

// ---------------------------------------------------------------- bitmap fills

struct ImageFillCase {
  // One row of the image-fill test, named after the mode and whether the version below 8 brings in
  // the correction.
  const char* name;
  uint8_t version;  // below 8 the movie corrects bitmap fills
  TImageFillMode mode;
  // Factors applied on top of the mode's own scale in each direction.
  double scaleX, scaleY;
  // The bitmap fill type expected in the style: 0x41 for Fit and Clip, 0x40 for Tile.
  uint8_t fillType;
  int32_t translateX, translateY;
  int32_t fixedScaleX, fixedScaleY;  // 16.16
};

void PrintTo(const ImageFillCase& c, std::ostream* os) { *os << c.name; }

class ShapeImageFill : public ::testing::TestWithParam<ImageFillCase> {};

// A 100 x 50 pixel rectangle at (10, 20) filled with a 200 x 100 pixel picture.
TEST_P(ShapeImageFill, SetsTypeAndMatrix) {
  const ImageFillCase& c = GetParam();
  auto movie = PixelMovie(c.version);
  TFlashImage& image = movie->AddImage();
  const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xD9};  // only the size matters here
  image.SetJPEGData(jpeg, 200, 100);
  // 100 x 50 pixels at (10,20) is 2000 x 1000 twips at (200,400), the translation of the
  // uncorrected rows.
  TFlashShape& shape = movie->AddRectangle(10, 20, 110, 70);
  TSWFImageFill& fill = shape.AddImageFill(image, c.mode, c.scaleX, c.scaleY);
  EXPECT_EQ(fill.FillType, c.fillType);
  EXPECT_EQ(fill.BitmapID, image.CharacterId);
  EXPECT_EQ(fill.Matrix.TranslateX, c.translateX);
  EXPECT_EQ(fill.Matrix.TranslateY, c.translateY);
  EXPECT_TRUE(fill.Matrix.HasScale);
  // Fit scales 2000/200 = 1000/100 = 10 (655360). Clip and Tile use 20 twips per pixel times the
  // given factor: 0.5 gives 10, 2 gives 40 (2621440), 1 gives 20 (1310720). Only corrected Fit
  // adds 240.
  EXPECT_EQ(fill.Matrix.ScaleX, c.fixedScaleX);
  EXPECT_EQ(fill.Matrix.ScaleY, c.fixedScaleY);
  EXPECT_FALSE(fill.Matrix.HasRotate);
  EXPECT_EQ(shape.FillStyle1, 1);
}

// Fit: 2000 / 200 = 10.0 (655360); the correction adds 15/4096 (240 in 16.16)
// and moves the picture 5 twips up and left.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShapeImageFill,
    ::testing::Values(ImageFillCase{"FitVersion8", 8, ifmFit, 1, 1, 0x41, 200, 400, 655360, 655360},
                      ImageFillCase{"FitCorrected", 5, ifmFit, 1, 1, 0x41, 195, 395, 655600, 655600},
                      ImageFillCase{"ClipScaled", 8, ifmClip, 0.5, 2, 0x41, 200, 400, 655360, 2621440},
                      ImageFillCase{"ClipCorrected", 7, ifmClip, 1, 1, 0x41, 195, 395, 1310720, 1310720},
                      ImageFillCase{"Tile", 8, ifmTile, 1, 1, 0x40, 200, 400, 1310720, 1310720}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeImageFillExtremes, FitScaleIsCapped) {
  auto movie = PixelMovie();
  // A bitmap 1 pixel wide and 0 high, with no pixels, passed by its own Width and Height.
  TTestBitmap& image = movie->AddCharacter(std::make_unique<TTestBitmap>(1, 0, std::vector<uint32_t>{}));
  TFlashShape& shape = movie->AddRectangle(0, 0, 3000, 3000);  // 60000 twips over one pixel
  TSWFImageFill& fill = shape.AddImageFill(image, image.Width, image.Height, ifmFit);
  // 60000 twips over one pixel would be a scale of 60000; the expected value is 16383 in 16.16 on
  // both axes.
  EXPECT_EQ(fill.Matrix.ScaleX, 16383 * 65536);
  EXPECT_EQ(fill.Matrix.ScaleY, 16383 * 65536) << "a picture without height does not divide by zero";
}

TEST(ShapeImageFillOrder, ImageMovesBeforeTheShape) {
  auto movie = PixelMovie();
  TFlashShape& first = movie->AddRectangle(0, 0, 10, 10);
  TFlashShape& shape = movie->AddRectangle(0, 0, 10, 10);
  movie->ShowFrame();
  TTestBitmap& image = movie->AddCharacter(std::make_unique<TTestBitmap>(2, 2, std::vector<uint32_t>(4)));
  // Object list: first, shape, the frame end from ShowFrame, then the image appended after it.
  ASSERT_EQ(movie->IndexOf(&image), 3);
  // The image comes after the shape that fills with it, so it is moved to just before that shape;
  // nothing else changes order.
  shape.AddImageFill(image, 2, 2, ifmFit);
  EXPECT_EQ(movie->IndexOf(&first), 0);
  EXPECT_EQ(movie->IndexOf(&image), 1);
  EXPECT_EQ(movie->IndexOf(&shape), 2);
  EXPECT_EQ(movie->IndexOf(movie->ObjectList.back().get()), 3) << "the frame end stays last";
  // Now first, at index 0, needs the image, so the image moves ahead of it as well.
  first.AddImageFill(image, 2, 2, ifmFit);
  EXPECT_EQ(movie->IndexOf(&image), 0);
  EXPECT_EQ(movie->IndexOf(&first), 1);
  // Already in front: nothing moves.
  shape.AddImageFill(image, 2, 2, ifmTile);
  // The image already stands before the shape, so a second fill leaves all three indices as they
  // are.
  EXPECT_EQ(movie->IndexOf(&image), 0);
  EXPECT_EQ(movie->IndexOf(&first), 1);
  EXPECT_EQ(movie->IndexOf(&shape), 2);
}

// ---------------------------------------------------------------- gradients

TEST(ShapeGradient, LinearEntriesAndMatrix) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddRectangle(10, 20, 110, 70);  // 2000 x 1000 twips
  std::vector<TSWFRGBARec> colors = {MakeRGBA(255, 0, 0, 255), MakeRGBA(0, 255, 0, 255), MakeRGBA(0, 0, 255, 255)};
  TSWFGradientFill& fill = shape.AddLinearGradient(colors, 0);
  EXPECT_EQ(fill.FillType, 0x10);
  ASSERT_EQ(fill.GradientCount, 3);
  // Ratios are spread evenly over 0..255 by entry position: 0, 255/2 rounded to 128, and 255.
  EXPECT_EQ(fill.Ratio(1), 0);
  EXPECT_EQ(fill.Ratio(2), 128);  // round(127.5)
  EXPECT_EQ(fill.Ratio(3), 255);
  EXPECT_EQ(fill.GradientColor(2).ToRGBA(), colors[1]);
  // The gradient square of 32768 units covers the width and the height.
  EXPECT_NEAR(fill.Matrix.GetScaleX(), 2000.0 / 32768, 1e-4);
  EXPECT_NEAR(fill.Matrix.GetScaleY(), 1000.0 / 32768, 1e-4);
  EXPECT_EQ(fill.Matrix.RotateSkew0, 0);
  EXPECT_EQ(fill.Matrix.RotateSkew1, 0);
  // The gradient is centred on the shape: 200 + 2000/2 and 400 + 1000/2.
  EXPECT_EQ(fill.Matrix.TranslateX, 200 + 1000);
  EXPECT_EQ(fill.Matrix.TranslateY, 400 + 500);
  // All three colours are opaque, so the linear gradient does not set the alpha flag.
  EXPECT_FALSE(shape.HasAlpha);
}

TEST(ShapeGradient, LinearAngleRotatesTheAxis) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddRectangle(0, 0, 100, 50);
  // The two-colour form builds entries 0 and 255 from the pair.
  TSWFGradientFill& fill = shape.AddLinearGradient(kOpaqueRed, kHalfBlue, 90);
  EXPECT_EQ(fill.GradientCount, 2);
  EXPECT_EQ(fill.Ratio(2), 255);
  // At 90 degrees the scale terms vanish and the width and height move into the skew terms.
  EXPECT_NEAR(fill.Matrix.GetScaleX(), 0, 1e-4);
  EXPECT_NEAR(fill.Matrix.GetScaleY(), 0, 1e-4);
  // The gradient's x axis points up the shape: x' = W y, y' = -H x.
  EXPECT_NEAR(fill.Matrix.GetSkewX(), 2000.0 / 32768, 1e-4);
  EXPECT_NEAR(fill.Matrix.GetSkewY(), -1000.0 / 32768, 1e-4);
  // kHalfBlue in the gradient sets the alpha flag.
  EXPECT_TRUE(shape.HasAlpha);
}

TEST(ShapeGradient, RadialCentreAndEntryLimit) {
  auto movie = PixelMovie();
  TFlashShape& shape = movie->AddRectangle(10, 20, 110, 70);
  std::vector<TSWFRGBARec> colors(10, kOpaqueRed);
  TSWFGradientFill& fill = shape.AddRadialGradient(colors, 25, 70);
  EXPECT_EQ(fill.FillType, 0x12);
  // The radial gradient keeps only 8 of the 10 colours, so the last kept entry gets 255 and each
  // step is 255/7.
  ASSERT_EQ(fill.GradientCount, 8);
  EXPECT_EQ(fill.Ratio(8), 255);
  EXPECT_EQ(fill.Ratio(2), 36);  // round(1/7 * 255)
  EXPECT_NEAR(fill.Matrix.GetScaleX(), 2000.0 / 32768, 1e-4);
  EXPECT_NEAR(fill.Matrix.GetScaleY(), 1000.0 / 32768, 1e-4);
  EXPECT_FALSE(fill.Matrix.HasRotate);
  // The centre is given in percent of the shape: 25% of 2000 plus 200 is 700, 70% of 1000 plus 400
  // is 1100.
  EXPECT_EQ(fill.Matrix.TranslateX, 200 + 500);
  EXPECT_EQ(fill.Matrix.TranslateY, 400 + 700);

  std::vector<TSWFRGBARec> many(20, kOpaqueRed);
  // Linear and focal gradients keep 15 of 20 colours, more than the radial limit of 8.
  EXPECT_EQ(shape.AddLinearGradient(many, 0).GradientCount, 15);
  EXPECT_EQ(shape.AddFocalGradient(many, 0).GradientCount, 15);
  EXPECT_EQ(shape.FillStyles.size(), 3u);
  // Each gradient adds a fill and selects it, so the third, the focal one, is current.
  EXPECT_EQ(shape.FillStyle1, 3);
}

TEST(ShapeGradient, SingleColourHasRatioZero) {
  TFlashShape shape;
  // A loose shape: the bounds are stored as given, in twips.
  shape.SetBounds(0, 0, 100, 100);
  const TSWFRGBARec one[] = {kOpaqueRed};
  TSWFGradientFill& fill = shape.AddLinearGradient(one, 45);
  EXPECT_EQ(fill.GradientCount, 1);
  // With a single entry there is no span to spread, and its ratio is 0, not 255.
  EXPECT_EQ(fill.Ratio(1), 0);
}

// ---------------------------------------------------------------- whole movies

// The gallery of every shape and fill, as the system writes it (version 8,
// compressed) and as an older uncompressed movie: our reader and the oracle
// parser read both, with every definition in front of its users.
TEST(ShapeMovie, GalleryReadsBack) {
  TempDir dir("shape-movies");
  ShapeGallery current = MakeShapeGallery();
  current.movie->MakeStream();
  current.movie->SaveToFile(dir / "gallery8.swf");
  // Version 6 and uncompressed; below version 8 the movie turns on the bitmap-fill correction
  // checked next.
  ShapeGallery older = MakeShapeGallery(6, false);
  EXPECT_TRUE(older.movie->BitmapFillCorrection);
  older.movie->MakeStream();
  older.movie->SaveToFile(dir / "gallery6.swf");
  // Checks every movie written into the directory: our reader and the oracle parser, with
  // definitions ahead of their users.
  ExpectMoviesReadBack(dir.path());

  for (TFlashMovie* movie : {current.movie.get(), older.movie.get()}) {
    // Both the written file's version and its tag list are taken from the movie's stream as read
    // back.
    auto reader = ReadBack(*movie);
    // The focal gradient's DefineShape4 raises the older movie to version 8.
    EXPECT_EQ(reader->SWFHeader.Version, 8);
    // Only the definition tags are collected in order: 20 for the bitmap and 22, 32 or 83 for the
    // shapes.
    std::vector<uint16_t> definitions;
    for (uint16_t code : TagCodes(reader->TagList))
      if (code == 20 || code == 22 || code == 32 || code == 83) definitions.push_back(code);
    // Rectangle, ellipse, circle, diamond, line, the half-transparent box,
    // round rectangle, two stars, polygon, the bitmap moved in front of the
    // tiles, radial, focal, framed, fitted, turned.
    EXPECT_EQ(definitions, (Codes{22, 22, 22, 22, 22, 32, 22, 22, 22, 22, 20, 22, 22, 83, 22, 22, 22}));
  }
}

}  // namespace
}  // namespace marvique::test
