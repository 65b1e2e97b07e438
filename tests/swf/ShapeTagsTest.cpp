// DefineShape 1 to 4 and the morph shapes: bodies built here, bodies with the
// encoding choices of other writers, malformed bodies, renumbering.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "swf/SWFError.h"
#include "swf/ShapeMorph.h"
#include "swf/ShapeTags.h"
#include "swf/TagRegistry.h"
#include "tests/swf/ShapeTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// Morph codes 46 and 84 get their own classes; every other code goes to CreateShapeTag.
std::unique_ptr<TSWFObject> ShapeOrMorph(uint16_t code) {
  if (code == 46) return std::make_unique<TSWFDefineMorphShape>();
  if (code == 84) return std::make_unique<TSWFDefineMorphShape2>();
  return CreateShapeTag(code);
}

// The fill keeps its default type, which the listing test shows as 65.
std::unique_ptr<TSWFImageFill> ImageFill(uint16_t id) {
  auto fill = std::make_unique<TSWFImageFill>();
  fill->BitmapID = id;
  return fill;
}

// Collects the ids VisitReferencedIds hands out, in visiting order, so the tests can check both
// the set and the order.
std::vector<uint16_t> ReferencedIds(TSWFObject& tag) {
  std::vector<uint16_t> ids;
  tag.VisitReferencedIds([&](uint16_t& id) { ids.push_back(id); });
  return ids;
}

}  // namespace

// The empty bounds take a single byte, a five-bit width of 0 with no fields after it.
TEST(ShapeTags, ShapeWithoutStylesOrRecords) {
  TSWFDefineShape shape;
  shape.ShapeID = 1;
  // Id, empty bounds, no fills, no lines, both widths 0, the end record.
  EXPECT_EQ(shape.BodyBytes(), Hex("01 00 00 00 00 00 00"));
}

// Colours are set without alpha. Codes 2 and 22 write three colour bytes, while code 32 adds an
// alpha of FF. For code 2 the body reads: id 01 00, bounds 00, one fill of type 00 with FF 00 00,
// one line of width 0x14 = 20 with 00 00 FF, widths byte 11, then the end record.
TEST(ShapeTags, ColoursCarryAlphaFromDefineShape3On) {
  const struct {
    uint16_t code;
    uint8_t minVersion;
    Bytes body;
  } cases[] = {
      {2, 1, Hex("01 00 00  01 00 FF 00 00  01 14 00 00 00 FF  11 00")},
      {22, 2, Hex("01 00 00  01 00 FF 00 00  01 14 00 00 00 FF  11 00")},
      {32, 3, Hex("01 00 00  01 00 FF 00 00 FF  01 14 00 00 00 FF FF  11 00")},
  };
  for (const auto& c : cases) {
    auto shape = CreateShapeTag(c.code);
    shape->ShapeID = 1;
    auto fill = std::make_unique<TSWFColorFill>();  // colour created without alpha
    fill->Color.SetRGB({255, 0, 0});
    shape->FillStyles.push_back(std::move(fill));
    auto line = std::make_unique<TSWFLineStyle>();
    line->Width = 20;
    line->Color.SetRGB({0, 0, 255});
    shape->LineStyles.push_back(std::move(line));
    EXPECT_EQ(shape->BodyBytes(), c.body) << c.code;
    EXPECT_EQ(shape->MinVersion(), c.minVersion);

    auto read = CreateShapeTag(c.code);
    // A fresh tag read from the same body must write it back unchanged.
    EXPECT_EQ(ReadAndRewrite(*read, c.body), c.body) << c.code;
  }
  EXPECT_EQ(TSWFDefineShape4().MinVersion(), 8);
}

// Each body uses an encoding this writer would not pick, and must survive a read and rewrite byte
// for byte. Examples: 00011 gives 3-bit move fields where -4 is 100; 01000 gives 8-bit fields
// holding 3 and 1; widths byte 32 gives a 3-bit fill index and a 2-bit line index. FF 01 00 is a
// fill count of 1 in the long form, and FF 00 00 is a line count of 0 in the long form.
TEST(ShapeTags, EncodingsOfOtherWritersAreKept) {
  const Bytes plain = Hex("01 00 00 00 00 00");  // id, bounds, no styles, widths 0
  const struct {
    const char* name;
    uint16_t code;
    Bytes body;
  } cases[] = {
      {"general line with a zero delta, 15-bit fields", 2,
       Concat({plain, BitString("11 1101 1 000000000000101 000000000000000 000000")})},
      {"horizontal line of length 0", 2, Concat({plain, BitString("11 0000 0 0 00 000000")})},
      {"curve with all values 0", 2, Concat({plain, BitString("10 0000 00 00 00 00 000000")})},
      {"style change with new styles and no move", 2, Concat({plain, BitString("010000"), Hex("00 00 00  00")})},
      {"move in 8-bit fields", 2, Concat({plain, BitString("000001 01000 00000011 00000001 000000")})},
      {"move to (-4, -4) in the exact 3 bits", 2, Concat({plain, BitString("000001 00011 100 100 000000")})},
      {"edge of -65536 in 17 bits", 2, Concat({plain, BitString("11 1111 0 0 10000000000000000 000000")})},
      {"index widths wider than the styles need", 2,
       Concat({Hex("01 00 00 00 00 32"), BitString("001010 000 00 000000")})},
      {"fill count in the long form", 22, Hex("01 00 00  FF 01 00 00 10 20 30  00  10  00")},
      {"new styles with alpha and a long line count", 32,
       Concat({plain, Hex("40  01 00 11 22 33 44  FF 00 00  10  00")})},
      {"DefineShape4 whose stroke flags are clear", 83,
       Hex("01 00 00 00 00  00  01 14 00 00 00 00 00 00 FF  01  00")},
  };
  // CreateShapeTag gives a fresh tag for each case, so nothing is kept between bodies.
  for (const auto& c : cases) {
    auto shape = CreateShapeTag(c.code);
    EXPECT_EQ(ReadAndRewrite(*shape, c.body), c.body) << c.name;
  }
}

// For a built DefineShape4 the flags byte comes from the line styles. 0x01 means some line scales
// both ways, and 0x02 means some line has NoHScale or NoVScale. One line of each gives 0x03, and
// no lines give 0.
TEST(ShapeTags, DefineShape4ComputesStrokeFlagsOfBuiltShapes) {
  const struct {
    std::vector<std::pair<bool, bool>> lines;  // NoHScale, NoVScale
    uint8_t flags;
  } cases[] = {
      {{}, 0x00}, {{{false, false}}, 0x01}, {{{true, false}}, 0x02}, {{{false, true}, {false, false}}, 0x03}};
  for (const auto& c : cases) {
    TSWFDefineShape4 shape;
    for (auto [h, v] : c.lines) {
      auto line = std::make_unique<TSWFLineStyle2>();
      line->NoHScale = h;
      line->NoVScale = v;
      shape.LineStyles.push_back(std::move(line));
    }
    // The empty bounds and edge bounds take one byte each, so the flags byte sits at index 4.
    Bytes body = shape.BodyBytes();
    ASSERT_GT(body.size(), 4u);
    EXPECT_EQ(body[4], c.flags);  // after id, bounds and edge bounds
    TSWFDefineShape4 read;
    EXPECT_EQ(ReadAndRewrite(read, body), body);
  }
}

// Each body breaks a shape or morph reader in its own way, for example FF FF 7F as a long-form
// line count of 0x7FFF = 32767. Read directly, each throws ESWFReadError carrying the listed
// message. Through ReadTagObject, the same body becomes a raw tag instead of an error.
TEST(ShapeTags, MalformedBodiesAreReadErrorsAndStayRawTags) {
  const struct {
    uint16_t code;
    Bytes body;
    const char* message;
  } cases[] = {
      {2, Hex("01 00 00 05 00"), "fill style count 5"},
      {2, Hex("01 00 00 01 05 00 00 00"), "unknown fill style type 0x05"},
      {22, Hex("01 00 00 00 FF FF 7F"), "line style count 32767"},
      {2, Hex("01 00 00 00 00 00 F0"), "unexpected end"},
      {32, Concat({Hex("01 00 00 00 00 00 40 01 07"), Hex("00 00 00 00")}), "unknown fill style type 0x07"},
      {83, Hex("01 00 00 00 00 00 01 14 00 08 00 09 00 00 00 00 00 00"), "unknown fill style type 0x09"},
      {46, Hex("01 00 00 00 00 00 00 00 01 09 00 00 00 00 00"), "unknown morph fill style type 0x09"},
      {84, Hex("01 00 00 00 00 00 00 00 00 00 00 FF 00 10 00 00"), "morph fill style count 4096"},
      {46, Hex("01 00 00 00 00 00 00 00 00 00 00"), "unexpected end"},
  };
  for (const auto& c : cases) {
    auto tag = ShapeOrMorph(c.code);
    try {
      ReadAndRewrite(*tag, c.body);
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const ESWFReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }

    // Through the tag factory the body becomes a raw tag that keeps its bytes.
    TSWFReadContext context;
    // ReadTagObject does not throw here; it wraps the failing body.
    auto raw = ReadTagObject(c.code, c.body, false, context);
    // RawTagCode marks the wrapped tag, while RealTagID keeps the code it came in with and Message
    // keeps the read error.
    ASSERT_EQ(raw->TagID, TSWFObject::RawTagCode) << c.message;
    auto& byteCode = dynamic_cast<TSWFByteCodeTag&>(*raw);
    EXPECT_EQ(byteCode.RealTagID, c.code);
    EXPECT_NE(byteCode.Message.find(c.message), std::string::npos) << byteCode.Message;
    // The raw tag writes back every original byte of the body.
    EXPECT_EQ(raw->BodyBytes(), c.body);
  }
}

// Bitmap ids sit in the shape's fill list, in a line style's fill, and in the new fills and new
// lines of a style-change record. VisitReferencedIds must reach all four in that order, and
// changes made through the visitor must reach the written body.
TEST(ShapeTags, RenumberingReachesEveryBitmapFill) {
  TSWFDefineShape4 shape;
  shape.ShapeID = 4;
  shape.FillStyles.push_back(std::make_unique<TSWFColorFill>());
  shape.FillStyles.push_back(ImageFill(5));
  auto line = std::make_unique<TSWFLineStyle2>();
  // FillOfType(0x41) gives the line a bitmap fill whose id is then set.
  static_cast<TSWFImageFill&>(line->FillOfType(0x41)).BitmapID = 6;
  shape.LineStyles.push_back(std::move(line));
  auto change = std::make_unique<TSWFStyleChangeRecord>();
  change->NewFillStyles().push_back(ImageFill(7));
  auto newLine = std::make_unique<TSWFLineStyle2>();
  static_cast<TSWFImageFill&>(newLine->FillOfType(0x40)).BitmapID = 8;
  change->NewLineStyles().push_back(std::move(newLine));
  shape.Records.push_back(std::move(change));

  EXPECT_EQ(ReferencedIds(shape), (std::vector<uint16_t>{5, 6, 7, 8}));
  // Adding 100 through both visitors renumbers the bitmaps 5 to 8 as 105 to 108 and the shape id 4
  // as 104.
  shape.VisitReferencedIds([](uint16_t& id) { id += 100; });
  shape.VisitDefinedIds([](uint16_t& id) { id += 100; });

  TSWFDefineShape4 read;
  Bytes body = shape.BodyBytes();
  // Reading the renumbered body back shows the new ids were written, not only changed in memory.
  ASSERT_EQ(ReadAndRewrite(read, body), body);
  EXPECT_EQ(read.ShapeID, 104);
  EXPECT_EQ(ReferencedIds(read), (std::vector<uint16_t>{105, 106, 107, 108}));

  // Morph shapes are visited the same way; the colour fill has no id and adds none.
  TSWFDefineMorphShape2 morph;
  morph.MorphFillStyles.push_back(std::make_unique<TSWFMorphColorFill>());
  auto morphImage = std::make_unique<TSWFMorphImageFill>();
  morphImage->BitmapID = 9;
  morph.MorphFillStyles.push_back(std::move(morphImage));
  auto morphLine = std::make_unique<TSWFMorphLineStyle2>();
  static_cast<TSWFMorphImageFill&>(morphLine->FillOfType(0x40)).BitmapID = 10;
  morph.MorphLineStyles.push_back(std::move(morphLine));
  EXPECT_EQ(ReferencedIds(morph), (std::vector<uint16_t>{9, 10}));
}

namespace {

// A morph shape with one fill, one line and a square turning into a larger one.
template <typename Morph>
void FillMorph(Morph& morph) {
  morph.CharacterID = 3;
  morph.StartBounds.FromTRect(0, 0, 100, 100);
  morph.EndBounds.FromTRect(10, 10, 210, 210);
  auto fill = std::make_unique<TSWFMorphColorFill>();
  fill->StartColor.SetRGBA({255, 0, 0, 255});
  fill->EndColor.SetRGBA({0, 0, 255, 128});
  morph.MorphFillStyles.push_back(std::move(fill));
  auto line = std::make_unique<TSWFMorphLineStyle>();
  line->StartWidth = 20;
  line->EndWidth = 40;
  line->EndColor.SetRGBA({1, 2, 3, 4});
  morph.MorphLineStyles.push_back(std::move(line));
  auto edges = [](int32_t at, int32_t size) {
    TSWFShapeRecordList records;
    auto change = std::make_unique<TSWFStyleChangeRecord>();
    change->SetMoveTo(at, at);
    change->SetFillStyle0(1);
    change->SetLineStyle(1);
    records.push_back(std::move(change));
    records.push_back(std::make_unique<TSWFStraightEdgeRecord>(size, 0));
    records.push_back(std::make_unique<TSWFStraightEdgeRecord>(0, size));
    return records;
  };
  morph.StartEdges = edges(0, 100);
  morph.EndEdges = edges(10, 200);
}

// Size in bytes of a rectangle as written and padded to the byte; the offset test needs it to
// locate the offset field.
size_t RectBytes(const TSWFRect& rect) {
  return Written([&](TBitsEngine& be) { be.WriteRect(rect.ToRec()); }).size();
}

}  // namespace

// A 32-bit little-endian offset follows the bounds (and for code 84 the two edge bounds and a
// flags byte). It counts from just after itself to the end edges. These begin with their own
// widths byte: 0 for code 46, the start widths 0x11 for code 84.
TEST(ShapeMorph, OffsetPointsAtTheEndEdges) {
  const struct {
    uint16_t code;
    uint8_t endIndexByte;  // DefineMorphShape: 0; DefineMorphShape2: the start widths
    size_t extraBytes;     // edge bounds and the flags byte
  } cases[] = {{46, 0x00, 0}, {84, 0x11, 3}};
  for (const auto& c : cases) {
    auto tag = ShapeOrMorph(c.code);
    auto& morph = dynamic_cast<TSWFDefineMorphShape&>(*tag);
    FillMorph(morph);
    Bytes body = morph.BodyBytes();
    // The count is 2 bytes of character id plus both bounds. For code 84 add 3 more: two empty
    // edge bounds of one byte each and the flags byte.
    size_t offsetField = 2 + RectBytes(morph.StartBounds) + RectBytes(morph.EndBounds) + c.extraBytes;
    ASSERT_GT(body.size(), offsetField + 4);
    uint32_t offset = body[offsetField] | body[offsetField + 1] << 8 | body[offsetField + 2] << 16 |
                      static_cast<uint32_t>(body[offsetField + 3]) << 24;
    // The offset counts from the end of its own four bytes.
    size_t endEdges = offsetField + 4 + offset;
    ASSERT_LT(endEdges, body.size());
    EXPECT_EQ(body[endEdges], c.endIndexByte) << c.code;

    // The end edges follow: a move of 10, 10 with the index flags dropped for
    // widths 0 in DefineMorphShape, then the two edges.
    TSWFShapeRecordList endCopy = CopyShapeRecords(morph.EndEdges);
    // The end edges are written alone with the widths from that byte. A match shows the offset
    // lands exactly on them.
    Bytes tail = Written([&](TBitsEngine& be) { WriteShapeRecords(be, endCopy, c.endIndexByte >> 4, c.endIndexByte & 15, 0); });
    EXPECT_EQ(Bytes(body.begin() + endEdges + 1, body.end()), tail) << c.code;

    auto read = ShapeOrMorph(c.code);
    ASSERT_EQ(ReadAndRewrite(*read, body), body) << c.code;
    auto& readMorph = dynamic_cast<TSWFDefineMorphShape&>(*read);
    // The three end-edge records plus the end record.
    ASSERT_EQ(readMorph.EndEdges.size(), 4u);
    auto& move = static_cast<TSWFStyleChangeRecord&>(*readMorph.EndEdges[0]);
    EXPECT_EQ(move.DeltaX, 10);
    EXPECT_EQ(static_cast<TSWFStraightEdgeRecord&>(*readMorph.EndEdges[1]).DeltaX, 200);
    EXPECT_EQ(readMorph.MorphLineStyles[0]->EndColor.ToRGBA(), (TSWFRGBARec{1, 2, 3, 4}));
    EXPECT_EQ(readMorph.MinVersion(), 3);
  }
}

// Every morph fill kind and both kinds of second line style go through DefineMorphShape2. Each
// gradient gets two entries, so the second entry's end ratio and the end matrix are carried too.
TEST(ShapeMorph, FillsOfEveryKindAndSecondLineStylesReadBack) {
  TSWFDefineMorphShape2 morph;
  FillMorph(morph);
  for (uint8_t type : {0x10, 0x12, 0x13}) {
    std::unique_ptr<TSWFMorphGradientFill> gradient;
    // 0x13 is built as the focal subclass so its start and end focal points are written as well.
    if (type == 0x13) {
      auto focal = std::make_unique<TSWFMorphFocalGradientFill>();
      focal->StartFocalPoint = 0x0080;
      focal->EndFocalPoint = 0xFF00;
      gradient = std::move(focal);
    } else {
      gradient = std::make_unique<TSWFMorphGradientFill>(type);
    }
    gradient->Entries.resize(2);
    gradient->Entries[1].EndRatio = 255;
    gradient->EndMatrix.SetScale(2, 2);
    morph.MorphFillStyles.push_back(std::move(gradient));
  }
  auto image = std::make_unique<TSWFMorphImageFill>(0x42);
  image->StartMatrix.SetTranslate(-5, 5);
  morph.MorphFillStyles.push_back(std::move(image));
  auto line2 = std::make_unique<TSWFMorphLineStyle2>();
  line2->JoinStyle = 2;
  line2->MiterLimit = 1.5f;
  line2->NoVScale = true;
  morph.MorphLineStyles.push_back(std::move(line2));
  auto filled = std::make_unique<TSWFMorphLineStyle2>();
  // FillOfType(0x00) gives the line a solid colour fill, which still sets HasFill.
  filled->FillOfType(0x00);
  morph.MorphLineStyles.push_back(std::move(filled));

  Bytes body = morph.BodyBytes();
  TSWFDefineMorphShape2 read;
  ASSERT_EQ(ReadAndRewrite(read, body), body);
  ASSERT_EQ(read.MorphFillStyles.size(), 5u);
  EXPECT_EQ(dynamic_cast<TSWFMorphFocalGradientFill&>(*read.MorphFillStyles[3]).EndFocalPoint, 0xFF00);
  EXPECT_EQ(dynamic_cast<TSWFMorphGradientFill&>(*read.MorphFillStyles[1]).Entries[1].EndRatio, 255);
  EXPECT_EQ(dynamic_cast<TSWFMorphImageFill&>(*read.MorphFillStyles[4]).StartMatrix.TranslateX, -5);
  auto& readLine = dynamic_cast<TSWFMorphLineStyle2&>(*read.MorphLineStyles[1]);
  EXPECT_EQ(readLine.MiterLimit, 1.5f);
  // NoVScale on one line is enough for the read tag to report non-scaling strokes.
  EXPECT_TRUE(read.UsesNonScalingStrokes);
  EXPECT_TRUE(dynamic_cast<TSWFMorphLineStyle2&>(*read.MorphLineStyles[2]).HasFill);
}

// Assign from a first-version morph copies the bounds into the edge bounds and turns each plain
// morph line into the second kind, keeping widths and colours. It also sets the tag code to 84.
// Its lines scale, so only the scaling-strokes flag is set after the round trip.
TEST(ShapeMorph, AssigningAFirstVersionMorphConvertsItsLineStyles) {
  TSWFDefineMorphShape first;
  FillMorph(first);
  TSWFDefineMorphShape2 second;
  second.Assign(first);
  EXPECT_EQ(second.StartEdgeBounds, first.StartBounds);
  EXPECT_EQ(second.EndEdgeBounds, first.EndBounds);
  ASSERT_EQ(second.MorphLineStyles.size(), 1u);
  auto* line = dynamic_cast<TSWFMorphLineStyle2*>(second.MorphLineStyles[0].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->StartWidth, 20);
  EXPECT_EQ(line->EndWidth, 40);
  EXPECT_EQ(line->EndColor.ToRGBA(), (TSWFRGBARec{1, 2, 3, 4}));
  EXPECT_EQ(second.TagID, 84);

  Bytes body = second.BodyBytes();
  TSWFDefineMorphShape2 read;
  EXPECT_EQ(ReadAndRewrite(read, body), body);
  EXPECT_TRUE(read.UsesScalingStrokes);
  EXPECT_FALSE(read.UsesNonScalingStrokes);
}

// The tag code picks the line kind that is written, not the object given. Code 83 writes a plain
// line as the second kind, with flags 00 00 and an alpha byte. Codes 32 and 22 write a second-kind
// line as width and colour only, with alpha under 32 and without it under 22.
TEST(ShapeTags, LineStylesAreWrittenInTheKindTheTagDemands) {
  const struct {
    uint16_t code;
    bool secondKindGiven;
    Bytes lineBytes;  // count, then the style
  } cases[] = {
      {83, false, Hex("01  14 00  00 00  0A 0B 0C FF")},  // plain: default flags, colour with alpha
      {32, true, Hex("01  14 00  0A 0B 0C 80")},            // second kind: width and colour only
      {22, true, Hex("01  14 00  0A 0B 0C")},
  };
  for (const auto& c : cases) {
    auto shape = CreateShapeTag(c.code);
    std::unique_ptr<TSWFLineStyle> line;
    if (c.secondKindGiven)
      line = std::make_unique<TSWFLineStyle2>();
    else
      line = std::make_unique<TSWFLineStyle>();
    line->Width = 20;
    line->Color.SetRGBA({10, 11, 12, c.secondKindGiven ? uint8_t(128) : uint8_t(255)});
    // For code 83 HasAlpha is cleared, yet the expected bytes still end with the alpha FF.
    line->Color.HasAlpha = c.secondKindGiven;
    shape->LineStyles.push_back(std::move(line));
    Bytes body = shape->BodyBytes();
    size_t linesAt = c.code == 83 ? 6 : 4;  // after id, bounds, (edge bounds, flags,) fill count
    ASSERT_GE(body.size(), linesAt + c.lineBytes.size());
    EXPECT_EQ(Bytes(body.begin() + linesAt, body.begin() + linesAt + c.lineBytes.size()), c.lineBytes) << c.code;
    auto read = CreateShapeTag(c.code);
    EXPECT_EQ(ReadAndRewrite(*read, body), body) << c.code;
  }
}

// DescribeRecords emits the id, each fill style and each record as path=value lines. List entries
// show as [] because they reach the sink with an empty name. The check is membership only, not
// order.
TEST(ShapeTags, ListingShowsStylesAndRecords) {
  TSWFDefineShape3 shape;
  shape.ShapeID = 5;
  shape.FillStyles.push_back(ImageFill(8));
  auto change = std::make_unique<TSWFStyleChangeRecord>();
  change->SetMoveTo(20, 40);
  change->SetFillStyle1(1);
  shape.Records.push_back(std::move(change));
  shape.Records.push_back(std::make_unique<TSWFCurvedEdgeRecord>(1, 2, 3, 4));
  TLineSink sink;
  shape.DescribeRecords(sink);
  for (const char* line : {"shapeId=5", "fillStyles.[].type=65", "fillStyles.[].bitmapId=8",
                           "records.[].kind=styleChange", "records.[].moveY=40", "records.[].fillStyle1=1",
                           "records.[].kind=curve", "records.[].anchorDy=4"})
    EXPECT_NE(std::find(sink.Lines.begin(), sink.Lines.end(), line), sink.Lines.end()) << line;
}
