// Shape records and style arrays: the exact bits of each record kind, the
// index widths, style counts, and the encodings kept from files.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "swf/SWFError.h"
#include "swf/ShapeRecords.h"
#include "tests/swf/ShapeTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

struct TRecordCase {
  const char* name;
  std::function<std::unique_ptr<TSWFShapeRecord>()> make;
  Bytes expected;
};

std::unique_ptr<TSWFShapeRecord> Line(int32_t dx, int32_t dy) { return std::make_unique<TSWFStraightEdgeRecord>(dx, dy); }

}  // namespace

// Each record is written alone into a fresh buffer and padded with zeros to the byte, so every
// expected value is the record's own bits followed by zero padding. A record with nothing to say,
// the all-zero curve, writes no bits at all.
TEST(ShapeRecords, EachRecordKindWritesTheMinimalBits) {
  // First case traced: 11 marks a straight edge, 1000 is 8 so the fields are 8 + 2 = 10 bits, 0
  // says not general, 1 says vertical, then 300 in ten bits. For (-4, 3) the wider value sets the
  // width: -4 needs four signed bits (1100), 3 is padded to four (0011), and the count field holds
  // 4 - 2 = 2 (0010). The curve uses three bits (0001): 1 is 001, -1 is 111, 2 is 010.
  const TRecordCase cases[] = {
      {"vertical line (0, 300): n = 10", [] { return Line(0, 300); }, BitString("11 1000 0 1 0100101100")},
      {"line (0, 0): vertical of length 0 with n = 2", [] { return Line(0, 0); }, BitString("11 0000 0 1 00")},
      {"horizontal line (5, 0)", [] { return Line(5, 0); }, BitString("11 0010 0 0 0101")},
      {"general line (-4, 3): -4 takes 4 bits", [] { return Line(-4, 3); }, BitString("11 0010 1 1100 0011")},
      {"curve with all values 0 writes nothing", [] { return std::make_unique<TSWFCurvedEdgeRecord>(); }, {}},
      {"curve: control (1, -1), anchor (2, 0)",
       [] { return std::make_unique<TSWFCurvedEdgeRecord>(1, -1, 2, 0); },
       BitString("10 0001 001 111 010 000")},
      {"style change with only new styles moves by a zero-width move",
       [] {
         // Calling NewFillStyles without adding any style still makes the record carry new styles.
         // The expected 010001 shows the move flag set as well, with a 5-bit width of 0. After
         // padding come a zero fill count, a zero line count and a zero byte of index widths.
         auto change = std::make_unique<TSWFStyleChangeRecord>();
         change->NewFillStyles();
         return change;
       },
       Concat({BitString("010001 00000"), Hex("00 00 00")})},
      {"style change: fill style 1 and a move to (10, -10)",
       [] {
         // One fill index bit gives this trace: 0 for a non-edge record, flags 00101 for fill
         // style 1 and a move, then the move width 00101 = 5, then 10 as 01010, then -10 as 10110,
         // then the index 1 in its single bit.
         auto change = std::make_unique<TSWFStyleChangeRecord>();
         change->FillBits = 1;
         change->SetFillStyle1(1);
         change->SetMoveTo(10, -10);
         return change;
       },
       BitString("000101 00101 01010 10110 1")},
      {"style change without any flag still moves", [] { return std::make_unique<TSWFStyleChangeRecord>(); },
       BitString("000001 00000")},
      {"end record", [] { return std::make_unique<TSWFEndShapeRecord>(); }, BitString("000000")},
  };
  // A fresh record is built per case so no case sees another's state. The case name is streamed
  // into any failure message.
  for (const auto& c : cases) {
    auto record = c.make();
    EXPECT_EQ(Written([&](TBitsEngine& be) { record->WriteToStream(be); }), c.expected) << c.name;
  }
}

// Four records go through the list writer with one-bit fill and line indexes and are read back
// with the same widths. The writer closes the list with an end record, so five records come back.
TEST(ShapeRecords, RecordsReadBackAsWritten) {
  TSWFShapeRecordList records;
  records.push_back(Line(0, 300));
  records.push_back(Line(-70, 0));
  records.push_back(std::make_unique<TSWFCurvedEdgeRecord>(100, -200, 300, 40));
  auto change = std::make_unique<TSWFStyleChangeRecord>();
  change->SetMoveTo(-1000, 2000);
  change->SetFillStyle0(1);
  change->SetLineStyle(1);
  records.push_back(std::move(change));
  Bytes bytes = Written([&](TBitsEngine& be) { WriteShapeRecords(be, records, 1, 1, 1); });

  TSWFShapeRecordList read;
  TBitsEngine in(bytes);
  ReadShapeRecords(in, 1, 1, 1, read);
  // The reader must consume every written byte, padding of the last byte included, and nothing
  // more.
  EXPECT_EQ(in.Position(), bytes.size());
  ASSERT_EQ(read.size(), 5u);
  // The casts rely on the reader returning records in the written order, each as the kind that was
  // written.
  auto& vertical = static_cast<TSWFStraightEdgeRecord&>(*read[0]);
  EXPECT_EQ(vertical.DeltaX, 0);
  EXPECT_EQ(vertical.DeltaY, 300);
  EXPECT_EQ(static_cast<TSWFStraightEdgeRecord&>(*read[1]).DeltaX, -70);
  auto& curve = static_cast<TSWFCurvedEdgeRecord&>(*read[2]);
  EXPECT_EQ(curve.ControlDeltaX, 100);
  EXPECT_EQ(curve.ControlDeltaY, -200);
  EXPECT_EQ(curve.AnchorDeltaX, 300);
  EXPECT_EQ(curve.AnchorDeltaY, 40);
  auto& move = static_cast<TSWFStyleChangeRecord&>(*read[3]);
  // The move and both indexes set above come back as flags; fill style 1 was never set, so its
  // flag stays clear.
  EXPECT_TRUE(move.StateMoveTo && move.StateFillStyle0 && move.StateLineStyle && !move.StateFillStyle1);
  EXPECT_EQ(move.DeltaX, -1000);
  EXPECT_EQ(move.DeltaY, 2000);
  // The fifth record is the end record the list writer added.
  EXPECT_EQ(read[4]->Kind, TSWFShapeRecordKind::End);
  // Records as read write the same bytes again.
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteShapeRecords(be, read, 1, 1, 1); }), bytes);
}

// End records inside the list are skipped, and the writer always closes with one end record of its
// own. The edge after the middle end record is still written, a trailing end record is not
// doubled, and an empty list still gets its end record.
TEST(ShapeRecords, ListWriterClosesWithExactlyOneEndRecord) {
  TSWFShapeRecordList records;
  records.push_back(Line(0, 300));
  records.push_back(std::make_unique<TSWFEndShapeRecord>());
  records.push_back(Line(0, 300));
  // Two 18-bit edges, then the six end bits: 42 bits, 6 bytes.
  Bytes expected = BitString("1110000101001011 00 1110000101001011 00 000000");
  // The last argument is kept the same for every call here; only the first two, the index widths,
  // vary.
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteShapeRecords(be, records, 0, 0, 1); }), expected);
  records.push_back(std::make_unique<TSWFEndShapeRecord>());
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteShapeRecords(be, records, 0, 0, 1); }), expected);
  TSWFShapeRecordList none;
  // An empty list writes the six zero bits of the end record, padded to one zero byte.
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteShapeRecords(be, none, 0, 0, 1); }), Hex("00"));
}

// A record built in code loses its fill and line index flags when the widths are 0, since a
// zero-bit index cannot hold 1; it then writes the move flag with width 0 instead. A record read
// from a file keeps its flags.
TEST(ShapeRecords, ZeroIndexWidthDropsTheIndexFlagsOfBuiltRecordsOnly) {
  TSWFShapeRecordList records;
  auto change = std::make_unique<TSWFStyleChangeRecord>();
  change->SetFillStyle0(1);
  change->SetLineStyle(1);
  records.push_back(std::move(change));
  // No fill or line styles: both flags go, the record moves instead.
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteShapeRecords(be, records, 0, 0, 1); }),
            BitString("000001 00000 000000"));

  // The same flags read from a file with zero widths are kept.
  Bytes file = BitString("001010 000000");
  TSWFShapeRecordList read;
  TBitsEngine in(file);
  // 001010 sets the line-style and fill-style-0 flags with no index bits to follow. Reading keeps
  // them, so the rewrite matches byte for byte.
  ReadShapeRecords(in, 0, 0, 1, read);
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteShapeRecords(be, read, 0, 0, 1); }), file);
}

// The writer throws ESWFError for an edge or curve delta beyond 65535 and for a fill index that
// one index bit cannot hold.
TEST(ShapeRecords, ValuesTheFieldsCannotHoldAreRefused) {
  const std::pair<const char*, std::function<void(TSWFShapeRecordList&)>> cases[] = {
      {"edge of 70000 twips", [](TSWFShapeRecordList& r) { r.push_back(Line(70000, 0)); }},
      {"curve beyond 65535", [](TSWFShapeRecordList& r) { r.push_back(std::make_unique<TSWFCurvedEdgeRecord>(0, 0, 0, -66000)); }},
      {"fill index 2 with one index bit",
       [](TSWFShapeRecordList& r) {
         auto change = std::make_unique<TSWFStyleChangeRecord>();
         change->SetFillStyle1(2);
         r.push_back(std::move(change));
       }},
  };
  // Each case starts from an empty list and a fresh output buffer, so a failure in one cannot
  // affect the next.
  for (const auto& [name, fill] : cases) {
    TSWFShapeRecordList records;
    fill(records);
    Bytes out;
    TBitsEngine be(&out);
    EXPECT_THROW(WriteShapeRecords(be, records, 1, 1, 1), ESWFError) << name;
  }
  // 65535 is the longest edge a record holds.
  TSWFShapeRecordList longest;
  // Both signs at the limit are accepted.
  longest.push_back(Line(65535, -65535));
  Bytes out;
  TBitsEngine be(&out);
  EXPECT_NO_THROW(WriteShapeRecords(be, longest, 0, 0, 1));
}

// Counts under 255 take one byte. From 255 on the byte FF is followed by the count in two
// little-endian bytes, so 255 becomes FF FF 00 and 256 becomes FF 00 01. The high nibble of the
// widths byte is the bits needed for the count: 3 fills need 2 (0x20), 4 need 3 (0x30), 254 and
// 255 need 8 (0x80), 256 needs 9 (0x90).
TEST(ShapeStyles, IndexWidthsAndCountsFollowTheNumberOfStyles) {
  const struct {
    size_t fills;
    Bytes countBytes;
    uint8_t indexByte;
  } cases[] = {
      {0, Hex("00"), 0x00}, {1, Hex("01"), 0x10},     {2, Hex("02"), 0x20},       {3, Hex("03"), 0x20},
      {4, Hex("04"), 0x30}, {254, Hex("FE"), 0x80},   {255, Hex("FF FF 00"), 0x80}, {256, Hex("FF 00 01"), 0x90},
  };
  for (const auto& c : cases) {
    TSWFFillStyleList fills;
    for (size_t i = 0; i < c.fills; ++i) fills.push_back(std::make_unique<TSWFColorFill>());
    TSWFLineStyleList lines;
    Bytes out = Written([&](TBitsEngine& be) { WriteStyleArrays(be, 1, fills, lines, {}); });
    // Each default colour fill is four bytes here, a type byte and three colour bytes. The extra 2
    // are the one-byte line count and the widths byte.
    ASSERT_EQ(out.size(), c.countBytes.size() + 4 * c.fills + 2) << c.fills;
    EXPECT_EQ(Bytes(out.begin(), out.begin() + c.countBytes.size()), c.countBytes) << c.fills;
    // The widths byte comes last. With no lines the line width in the low nibble is 0, so only the
    // fill width shows.
    EXPECT_EQ(out.back(), c.indexByte) << c.fills;

    // Read back: the same number of styles and widths.
    TSWFFillStyleList readFills;
    TSWFLineStyleList readLines;
    TSWFStyleEncoding encoding;
    TBitsEngine in(out);
    auto bits = ReadStyleArrays(in, 1, readFills, readLines, encoding);
    EXPECT_EQ(readFills.size(), c.fills);
    // ReadStyleArrays returns both widths; the first, the fill width, must match the high nibble
    // that was written.
    EXPECT_EQ(bits.first, c.indexByte >> 4);
  }
}

// One style of each fill kind the reader knows is written with both line styles of the second
// kind, then read back. The reader must consume every byte, and rewriting with the encoding it
// filled must give the same bytes.
TEST(ShapeStyles, FillAndLineStylesOfEveryKindWriteAndReadBack) {
  TSWFFillStyleList fills;
  auto solid = std::make_unique<TSWFColorFill>();
  solid->Color.SetRGBA({10, 20, 30, 128});
  fills.push_back(std::move(solid));
  for (uint8_t type : {0x10, 0x12}) {
    auto gradient = std::make_unique<TSWFGradientFill>(type);
    gradient->GradientCount = 2;
    gradient->SpreadMode = 1;
    gradient->InterpolationMode = 1;
    gradient->GradientColor(1).SetRGBA({255, 0, 0, 255});
    gradient->SetRatio(2, 255);
    gradient->Matrix.SetScale(0.5, 0.25);
    gradient->Matrix.SetTranslate(100, -100);
    fills.push_back(std::move(gradient));
  }
  auto focal = std::make_unique<TSWFFocalGradientFill>();
  focal->GradientCount = 1;
  // -0.5 times 255 is -127.5, stored as -128, as checked after reading.
  focal->SetFocalPoint(-0.5f);
  fills.push_back(std::move(focal));
  for (uint8_t type : {0x40, 0x41, 0x42, 0x43}) {
    auto image = std::make_unique<TSWFImageFill>(type);
    image->BitmapID = 7;
    image->Matrix.SetScale(20, 20);
    fills.push_back(std::move(image));
  }
  TSWFLineStyleList lines;
  auto line2 = std::make_unique<TSWFLineStyle2>();
  line2->Width = 40;
  line2->JoinStyle = 2;
  line2->MiterLimit = 3.5f;
  line2->NoHScale = true;
  line2->EndCapStyle = 1;
  // FillOfType(0x10) gives the line a gradient fill, which is why HasFill reads back true.
  static_cast<TSWFGradientFill&>(line2->FillOfType(0x10)).GradientCount = 1;
  lines.push_back(std::move(line2));
  // The second line has only a colour, and its RGBA must survive the round trip.
  auto plain2 = std::make_unique<TSWFLineStyle2>();
  plain2->Color.SetRGBA({1, 2, 3, 4});
  lines.push_back(std::move(plain2));

  Bytes out = Written([&](TBitsEngine& be) { WriteStyleArrays(be, 4, fills, lines, {}); });
  TSWFFillStyleList readFills;
  TSWFLineStyleList readLines;
  TSWFStyleEncoding encoding;
  TBitsEngine in(out);
  ReadStyleArrays(in, 4, readFills, readLines, encoding);
  EXPECT_EQ(in.Position(), out.size());
  ASSERT_EQ(readFills.size(), fills.size());
  for (size_t i = 0; i < fills.size(); ++i) EXPECT_EQ(readFills[i]->FillType, fills[i]->FillType) << i;
  EXPECT_EQ(static_cast<TSWFColorFill&>(*readFills[0]).Color.ToRGBA(), (TSWFRGBARec{10, 20, 30, 128}));
  auto& gradient = static_cast<TSWFGradientFill&>(*readFills[1]);
  EXPECT_EQ(gradient.GradientCount, 2);
  EXPECT_EQ(gradient.SpreadMode, 1);
  EXPECT_EQ(gradient.Ratio(2), 255);
  EXPECT_EQ(gradient.Matrix.TranslateX, 100);
  EXPECT_EQ(static_cast<TSWFFocalGradientFill&>(*readFills[3]).FocalPoint, -128);
  EXPECT_EQ(static_cast<TSWFImageFill&>(*readFills[5]).BitmapID, 7);
  // A reference dynamic_cast throws std::bad_cast if the reader built another line kind, which
  // fails the test.
  auto& readLine = dynamic_cast<TSWFLineStyle2&>(*readLines[0]);
  EXPECT_EQ(readLine.MiterLimit, 3.5f);
  EXPECT_TRUE(readLine.HasFill && readLine.NoHScale && readLine.IsNonScaling());
  EXPECT_EQ(readLine.EndCapStyle, 1);
  EXPECT_EQ(readLines[1]->Color.ToRGBA(), (TSWFRGBARec{1, 2, 3, 4}));
  // Passing the encoding the reader filled in is what makes the rewrite byte-identical.
  EXPECT_EQ(Written([&](TBitsEngine& be) { WriteStyleArrays(be, 4, readFills, readLines, encoding); }), out);
}

TEST(ShapeStyles, FocalPointIsStoredAsTimes255AndClamped) {
  TSWFFocalGradientFill fill;
  const std::pair<float, int16_t> cases[] = {{0.5f, 128}, {-1.0f, -255}, {2.0f, 255}, {-3.0f, -255}, {0.0f, 0}};
  for (auto [x, stored] : cases) {
    fill.SetFocalPoint(x);
    EXPECT_EQ(fill.FocalPoint, stored) << x;
  }
  fill.FocalPoint = 300;  // as a file may hold it
  EXPECT_EQ(fill.GetFocalPoint(), 1.0f);
  fill.FocalPoint = -51;
  EXPECT_FLOAT_EQ(fill.GetFocalPoint(), -0.2f);
}

// Each type byte here is no fill kind the reader knows. Reading must throw ESWFReadError naming
// the unknown type; getting past the read call counts as a failure.
TEST(ShapeStyles, UnknownFillTypeIsAReadError) {
  for (uint8_t type : {0x01, 0x11, 0x14, 0x3F, 0x44, 0xFF}) {
    // The body is one fill whose type byte is under test, followed by zero bytes.
    Bytes body = Concat({Hex("01"), {type}, Hex("00 00 00 00 00 00")});
    TSWFFillStyleList fills;
    TSWFLineStyleList lines;
    TSWFStyleEncoding encoding;
    TBitsEngine in(body);
    try {
      ReadStyleArrays(in, 3, fills, lines, encoding);
      ADD_FAILURE() << "type " << int(type) << " accepted";
    } catch (const ESWFReadError& e) {
      EXPECT_NE(std::string(e.what()).find("unknown fill style type"), std::string::npos) << e.what();
    }
  }
}
