// Bit-level writing and reading, the compound records and the free functions.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFError.h"
#include "swf/TextCodec.h"
#include "tests/swf/ShapeTestSupport.h"

using namespace marvique;
using namespace marvique::test;

// Values wider than their count are cut to the low bits. A count of 0 writes and reads nothing.
TEST(BitsEngine, BitFieldsAreMostSignificantFirstAndKeepOnlyTheLowBits) {
  // 101 then 11111 (0xFF cut to 5 bits), then 0 bits of a non-zero value, then -2 in 4 bits.
  Bytes out = Written([](TBitsEngine& e) {
    e.WriteBits(5, 3);
    e.WriteBits(0xFF, 5);
    e.WriteBits(7, 0);
    e.WriteBits(static_cast<uint32_t>(-2), 4);
  });
  // Traced: 101, 11111, nothing, then 1110 give 10111111 1110, and zero padding completes the
  // second byte, giving 0xBF 0xE0.
  EXPECT_EQ(out, (Bytes{0xBF, 0xE0}));

  TBitsEngine in(out);
  EXPECT_EQ(in.GetBits(3), 5u);
  EXPECT_EQ(in.GetBits(5), 31u);
  EXPECT_EQ(in.GetBits(0), 0u);
  EXPECT_EQ(in.GetSBits(4), -2);
  // This read falls in the zero padding, so it returns 0 rather than failing.
  EXPECT_EQ(in.GetSBits(1), 0);
}

// In a one-bit signed field the only bit is the sign, so a set bit sign-extends to -1.
TEST(BitsEngine, SingleSetBitReadSignedIsMinusOne) {
  Bytes data{0x80};
  TBitsEngine in(data);
  EXPECT_EQ(in.GetSBits(1), -1);
}

// 7 pending bits plus 32 make 39 bits, which round up to five bytes. The 32-bit field is split
// across byte boundaries and must still read back whole.
TEST(BitsEngine, ThirtyTwoBitFieldsAcrossPendingBits) {
  Bytes out = Written([](TBitsEngine& e) {
    e.WriteBits(1, 7);
    e.WriteBits(0xDEADBEEF, 32);
  });
  ASSERT_EQ(out.size(), 5u);
  TBitsEngine in(out);
  EXPECT_EQ(in.GetBits(7), 1u);
  EXPECT_EQ(in.GetBits(32), 0xDEADBEEFu);
}

// WriteByte continues from the pending bit, so 1 followed by 0xFF gives 11111111 1 and then
// padding, which is 0xFF 0x80. WriteWord and WriteDWord first pad to a byte, hence the 0x80 before
// each little-endian value.
TEST(BitsEngine, WriteByteStraddlesPendingBitsButWordsPadFirst) {
  Bytes straddle = Written([](TBitsEngine& e) {
    e.WriteBits(1, 1);
    e.WriteByte(0xFF);
  });
  EXPECT_EQ(straddle, (Bytes{0xFF, 0x80}));
  Bytes padded = Written([](TBitsEngine& e) {
    e.WriteBits(1, 1);
    e.WriteWord(0x1234);
    e.WriteBits(1, 1);
    e.WriteDWord(0xA1B2C3D4);
  });
  EXPECT_EQ(padded, (Bytes{0x80, 0x34, 0x12, 0x80, 0xD4, 0xC3, 0xB2, 0xA1}));
}

// With every flag clear and every count zero, each record takes fewer than eight bits, so each
// pads to one zero byte.
TEST(BitsEngine, RecordsWithNothingSetAreOneZeroByte) {
  EXPECT_EQ(Written([](TBitsEngine& e) { e.WriteRect({}); }), Bytes{0x00});
  EXPECT_EQ(Written([](TBitsEngine& e) { e.WriteMatrix({}); }), Bytes{0x00});
  EXPECT_EQ(Written([](TBitsEngine& e) { e.WriteColorTransform({}); }), Bytes{0x00});
}

TEST(BitsEngine, WorkedRecordExamples) {
  // The 550 x 400 stage: count 15.
  EXPECT_EQ(Written([](TBitsEngine& e) { e.WriteRect({0, 11000, 0, 8000}); }),
            (Bytes{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}));
  // Translation only: count 9.
  EXPECT_EQ(Written([](TBitsEngine& e) { e.WriteMatrix(MakeMatrixRec(false, false, 0, 0, 0, 0, 100, 200)); }),
            (Bytes{0x12, 0x64, 0x64, 0x00}));
  // Mult terms 256 without alpha (count 10), and with alpha and MultA 128.
  EXPECT_EQ(Written([](TBitsEngine& e) {
              // A mult term of 256 needs 10 signed bits. The flags, the 4-bit count and three
              // terms make 36 bits (5 bytes); with the alpha term it is 46 bits (6 bytes).
              e.WriteColorTransform(MakeColorTransformRec(false, 0, 0, 0, 0, true, 256, 256, 256, 0, false));
            }),
            (Bytes{0x69, 0x00, 0x40, 0x10, 0x00}));
  EXPECT_EQ(Written([](TBitsEngine& e) {
              e.WriteColorTransform(MakeColorTransformRec(false, 0, 0, 0, 0, true, 256, 256, 256, 128, true));
            }),
            (Bytes{0x69, 0x00, 0x40, 0x10, 0x02, 0x00}));
}

TEST(BitsEngine, RecordsReadBackToTheSameValues) {
  TSWFRectRec rect{-20, 11000, -7, 8000};
  TSWFMatrixRec matrix = MakeMatrixRec(true, true, 65536 * 2, -32768, 1234, -65536, -4, 300);
  TSWFColorTransformRec cx = MakeColorTransformRec(true, -255, 10, 0, 255, true, 0, 256, 128, 64, true);
  Bytes out = Written([&](TBitsEngine& e) {
    e.WriteRect(rect);
    e.WriteMatrix(matrix);
    e.WriteColorTransform(cx);
  });
  TBitsEngine in(out);
  TSWFRectRec r = in.ReadRect();
  TSWFMatrixRec m = in.ReadMatrix();
  TSWFColorTransformRec c = in.ReadColorTransform(true);
  // Nothing is left over, so the reader consumed exactly the widths and padding the writer
  // produced.
  EXPECT_TRUE(in.AtEnd());
  // Rebuilding from the four coordinates leaves out the bit width the reader records.
  EXPECT_EQ((TSWFRectRec{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), rect);
  EXPECT_EQ(m.ScaleX, matrix.ScaleX);
  EXPECT_EQ(m.ScaleY, matrix.ScaleY);
  EXPECT_EQ(m.RotateSkew0, matrix.RotateSkew0);
  EXPECT_EQ(m.RotateSkew1, matrix.RotateSkew1);
  EXPECT_EQ(m.TranslateX, -4);
  EXPECT_EQ(m.TranslateY, 300);
  EXPECT_EQ(c.AddR, -255);
  EXPECT_EQ(c.AddA, 255);
  EXPECT_EQ(c.MultG, 256);
  EXPECT_EQ(c.MultA, 64);
}

TEST(BitsEngine, RecordReadWithWideFieldsIsWrittenBackUnchanged) {
  // A rectangle stored with 20-bit fields although 15 would do, as other writers produce.
  Bytes wide = Written([](TBitsEngine& e) {
    e.WriteBits(20, 5);
    for (int32_t v : {0, 11000, 0, 8000}) e.WriteBits(static_cast<uint32_t>(v), 20);
  });
  TBitsEngine in(wide);
  TSWFRectRec r = in.ReadRect();
  EXPECT_EQ(r.Bits, 20);
  // The width read is kept in Bits and reused on write, so a non-minimal encoding comes back byte
  // for byte.
  EXPECT_EQ(Written([&](TBitsEngine& e) { e.WriteRect(r); }), wide);
  // A value grown beyond the read width takes the wider minimal count.
  r.Bits = 3;
  // Bits of 3 cannot hold 11000, so the minimal count 15 is written instead; it sits in the top
  // five bits of the first byte.
  EXPECT_EQ(Written([&](TBitsEngine& e) { e.WriteRect(r); })[0] >> 3, 15);
}

TEST(BitsEngine, OversizedRecordFieldsAreRejectedNotTruncated) {
  Bytes out;
  TBitsEngine e(&out);
  // 0x40000000 needs 32 signed bits, more than a 5-bit count can express, so the write throws.
  EXPECT_THROW(e.WriteRect({0, 0x40000000, 0, 0}), ESWFError);
}

TEST(BitsEngine, EncodedU32) {
  struct Case {
    uint32_t value;
    Bytes bytes;
  };
  // Seven value bits go in each byte, low group first, with the high bit set on all but the last
  // byte. For example, 300 gives 0x2C | 0x80 = 0xAC, then 0x02. The maximum value needs five
  // bytes.
  for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{300, {0xAC, 0x02}},
                        Case{16384, {0x80, 0x80, 0x01}}, Case{0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}}) {
    Bytes out = Written([&](TBitsEngine& e) { e.WriteEncodedU32(c.value); });
    EXPECT_EQ(out, c.bytes) << c.value;
    TBitsEngine in(out);
    EXPECT_EQ(in.ReadEncodedU32(), c.value);
  }
}

TEST(BitsEngine, StringsAndTheirFailures) {
  Bytes out = Written([](TBitsEngine& e) {
    e.WriteString("", true);
    e.WriteString("caf\xE9", true, true);  // 8-bit text converted to UTF-8
    e.WriteLongString("abc");
  });
  // The long string is a length byte followed by the text, with no terminating zero.
  EXPECT_EQ(out, (Bytes{0x00, 'c', 'a', 'f', 0xC3, 0xA9, 0x00, 0x03, 'a', 'b', 'c'}));
  TBitsEngine in(out);
  EXPECT_EQ(in.ReadString(), "");
  // Reading does not convert back, so the UTF-8 form is returned.
  EXPECT_EQ(in.ReadString(), "caf\xC3\xA9");
  EXPECT_EQ(in.ReadLongString(), "abc");

  Bytes unterminated{'a', 'b'};
  TBitsEngine bad(unterminated);
  // Without its zero the string fails to read; a four-byte read and a 24-bit read on two bytes
  // fail too.
  EXPECT_THROW(bad.ReadString(), ESWFReadError);
  EXPECT_THROW(bad.ReadDWord(), ESWFReadError);
  EXPECT_THROW(bad.GetBits(24), ESWFReadError);
}

TEST(BitsEngine, ReadingPastTheEndOfARecordThrows) {
  Bytes cut{0x78, 0x00, 0x05};  // a RECT announcing 15-bit fields, cut short
  TBitsEngine in(cut);
  EXPECT_THROW(in.ReadRect(), ESWFReadError);
}

TEST(BitCounts, UnsignedAndSigned) {
  // UnsignedBitCount is the position of the highest set bit, and 0 for 0.
  EXPECT_EQ(UnsignedBitCount(0), 0);
  EXPECT_EQ(UnsignedBitCount(1), 1);
  EXPECT_EQ(UnsignedBitCount(255), 8);
  EXPECT_EQ(UnsignedBitCount(256), 9);
  EXPECT_EQ(UnsignedBitCount(0x80000000u), 32);
  EXPECT_EQ(SignedBitCount(0), 0);
  EXPECT_EQ(SignedBitCount(1), 2);
  // SignedBitCount adds a sign bit, so 1 needs 2 and 11000, which is below 16384, needs 14 + 1.
  EXPECT_EQ(SignedBitCount(-4), 4);  // negative powers of two take one more bit than needed
  EXPECT_EQ(SignedBitCount(11000), 15);
  // MaxAbs returns the largest magnitude of its arguments: 7 from -7.
  EXPECT_EQ(MaxAbs(3, -7, 5, 0), 7);
  EXPECT_TRUE(CheckBit(0x8000, 16));
  EXPECT_FALSE(CheckBit(0x18000, 17));
}

TEST(FixedPoint, ConversionsRoundAsTheFileFormatExpects) {
  // Fixed8 scales by 256: 29.97 gives 7672.32, stored as 7672 = 0x1DF8, and 12.999 gives 3327.74,
  // stored as 3328 = 0x0D00.
  EXPECT_EQ(FloatToFixed8(12.0), 0x0C00);
  EXPECT_EQ(FloatToFixed8(29.97), 0x1DF8);
  EXPECT_EQ(FloatToFixed8(12.999), 0x0D00);  // the fraction carries into the integer part
  EXPECT_FLOAT_EQ(Fixed8ToFloat(0x1DF8), 29.96875f);
  EXPECT_EQ(FloatToFixed16(1.5), 98304);
  EXPECT_EQ(FloatToFixed16(-0.99999), -65535);  // toward zero
  EXPECT_FLOAT_EQ(Fixed16ToFloat(-32768), -0.5f);
}

TEST(ValueClasses, RectKeepsItsOrder) {
  // Setting Xmin past Xmax swaps the pair, and FromTRect also orders each axis.
  TSWFRect r(0, 0, 100, 50);
  r.SetXmin(200);
  EXPECT_EQ(r.Xmin(), 100);
  EXPECT_EQ(r.Xmax(), 200);
  r.FromTRect(10, 90, 0, 20);
  EXPECT_EQ(r.ToRec(), (TSWFRectRec{0, 10, 20, 90}));
}

TEST(ValueClasses, ColourAlphaRules) {
  // A colour built without alpha starts opaque.
  TSWFRGBA opaque(false);
  EXPECT_EQ(opaque.Alpha, 255);
  TSWFRGBA c(false);
  // Only values below 255 turn HasAlpha on, and SetAlpha never turns it off. SetHasAlpha(false)
  // restores 255.
  c.SetAlpha(255);
  EXPECT_FALSE(c.HasAlpha);
  c.SetAlpha(254);
  EXPECT_TRUE(c.HasAlpha);
  c.SetAlpha(255);
  EXPECT_TRUE(c.HasAlpha);  // never turned off by SetAlpha
  c.SetHasAlpha(false);
  EXPECT_EQ(c.Alpha, 255);
  c.SetRGBA({1, 2, 3, 4});
  TSWFRGB plain;
  plain.Assign(c);
  EXPECT_EQ(plain.ToRec(), (TSWFRGBRec{1, 2, 3}));
  TSWFRGBA copy(false);
  copy.Assign(c);
  EXPECT_EQ(copy.ToRGBA(), (TSWFRGBARec{1, 2, 3, 4}));
  // The low byte becomes red: 0x00332211 gives 0x11, 0x22, 0x33.
  EXPECT_EQ(ColorToRGB(0x00332211), (TSWFRGBRec{0x11, 0x22, 0x33}));
}

TEST(ValueClasses, ColorTransformClampsAndTracksItsGroups) {
  TSWFColorTransform cx;
  // The setters clamp add terms to -255..255 and mult terms to 0..256; SetMultA also sets
  // HasAlpha.
  cx.SetAddR(300);
  cx.SetAddG(-300);
  cx.SetMultB(-5);
  cx.SetMultR(300);
  EXPECT_EQ(cx.AddR, 255);
  EXPECT_EQ(cx.AddG, -255);
  EXPECT_EQ(cx.MultB, 0);
  EXPECT_EQ(cx.MultR, 256);
  EXPECT_FALSE(cx.HasAlpha);
  cx.SetMultA(10);
  EXPECT_TRUE(cx.HasAlpha);
  TSWFColorTransform other;
  other.FromRec(MakeColorTransformRec(false, 9, 9, 9, 9, true, 1000, 1, 2, 3, false));
  EXPECT_FALSE(other.HasAdd);
  EXPECT_EQ(other.MultR, 1000);  // a record's terms are kept as read; only the setters clamp
  EXPECT_EQ(other.ToRec().MultA, 0);  // alpha terms only travel with HasAlpha
}

TEST(ValueClasses, MatrixRotation) {
  TSWFMatrix m;
  // Rotation fills scale with the cosine and skew with the sine in 16.16 form. For 90 degrees the
  // sine is 1, giving ±65536.
  m.Rotate(90);
  EXPECT_TRUE(m.HasScale);
  EXPECT_TRUE(m.HasRotate);
  EXPECT_EQ(m.ScaleX, 0);  // cos 90 truncated toward zero
  EXPECT_EQ(m.RotateSkew1, 65536);
  EXPECT_EQ(m.RotateSkew0, -65536);
  TSWFMatrix s;
  s.SetScale(2, 3);
  // Rotation multiplies an existing scale: cos 180 = -1 turns 2 into -131072 and 3 into -196608.
  s.Rotate(180);
  EXPECT_EQ(s.ScaleX, -131072);
  EXPECT_EQ(s.ScaleY, -196608);
}

TEST(TextCodec, Cp1252AndUtf8) {
  EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  // A character that Cp1252 cannot hold becomes '?'. The four-byte UTF-8 character becomes a
  // surrogate pair in UTF-16.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC\xC3\xA9\xE4\xB8\xAD"), "\x80\xE9?");
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), u"a\u00E9\U0001F600");
}
