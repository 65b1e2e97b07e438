// Filter records, the filter list and the colour-matrix adjustment.

#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <numbers>
#include <string>

#include "swf/Filters.h"
#include "swf/SWFError.h"
#include "tests/swf/ShapeTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

Bytes WriteFilter(const TSWFFilter& filter) {
  return Written([&](TBitsEngine& be) { filter.WriteToStream(be); });
}

Bytes WriteList(const TSWFFilterList& list) {
  return Written([&](TBitsEngine& be) { list.WriteToStream(be); });
}

TSWFFilterList ReadList(const Bytes& bytes) {
  TSWFFilterList list;
  TBitsEngine be(bytes);
  list.ReadFromStream(be);
  // Every byte must be consumed, so a reader that stops early fails here even when the filters it
  // did read look right.
  EXPECT_EQ(be.Position(), bytes.size());
  return list;
}

// A list with one filter of every kind, each with values away from its defaults.
TSWFFilterList EveryKind() {
  TSWFFilterList list;
  auto& shadow = static_cast<TSWFDropShadowFilter&>(list.AddFilter(fidDropShadow));
  shadow.BlurX = 5.5;
  // −π/3 has no exact 16.16 value; the read-back check expects it cut toward zero to the step
  // below.
  shadow.Angle = -std::numbers::pi / 3;
  shadow.Distance = 12.25;
  shadow.Strength = 0.5f;
  shadow.InnerShadow = true;
  shadow.Passes = 3;
  auto& blur = static_cast<TSWFBlurFilter&>(list.AddFilter(fidBlur));
  // The smallest step of a 16.16 value, so it must survive the round trip exactly.
  blur.BlurY = 1.0 / 65536;
  blur.Passes = 15;
  auto& glow = static_cast<TSWFGlowFilter&>(list.AddFilter(fidGlow));
  glow.GlowColor.SetRGBA({255, 255, 0, 200});
  glow.Knockout = true;
  glow.CompositeSource = false;
  auto& bevel = static_cast<TSWFBevelFilter&>(list.AddFilter(fidBevel));
  bevel.OnTop = true;
  bevel.HighlightColor.SetRGBA({1, 2, 3, 4});
  bevel.Passes = 15;
  // Both gradient kinds are filled through the same type, with the same colour count, last colour,
  // ratio and strength.
  for (uint8_t id : {fidGradientGlow, fidGradientBevel}) {
    auto& gradient = static_cast<TSWFGradientGlowFilter&>(list.AddFilter(id));
    gradient.NumColors = 3;
    gradient.GradientColors(3).SetRGBA({9, 8, 7, 6});
    gradient.GradientRatio(3) = 128;
    gradient.Strength = 2.75f;
  }
  auto& convolution = static_cast<TSWFConvolutionFilter&>(list.AddFilter(fidConvolution));
  convolution.MatrixX = 3;
  convolution.MatrixY = 2;
  // Matrix(4) grows MatrixValues to five entries only. After the round trip the list holds MatrixX
  // × MatrixY = 6, the sixth being 0.
  convolution.Matrix(4) = -1.5f;
  convolution.Divisor = 9;
  convolution.Clamp = true;
  auto& matrix = static_cast<TSWFColorMatrixFilter&>(list.AddFilter(fidColorMatrix));
  matrix.AdjustColor(10, 20, -50, 30);
  return list;
}

}  // namespace

TEST(Filter, WorkedRecords) {
  TSWFBlurFilter blur;
  blur.BlurX = blur.BlurY = 5;
  // Id 01, then BlurX and BlurY as 16.16 little-endian (5.0 is 00 00 05 00). The last byte is
  // Passes 1 in its top five bits: 1 << 3 = 0x08.
  EXPECT_EQ(WriteFilter(blur), Hex("01  00 00 05 00  00 00 05 00  08"));

  TSWFDropShadowFilter shadow;
  shadow.BlurX = shadow.BlurY = 5;
  shadow.Angle = 0.785398;
  shadow.Distance = 5;
  shadow.Strength = 1;
  shadow.Passes = 1;
  // The angle 0.785398 × 65536 is 51471.8, cut to 51471 = 0xC90F, hence 0F C9 00 00. Strength 1 in
  // 8.8 is 00 01. The flag byte 21 is composite source (0x20) with one pass in the low five bits.
  EXPECT_EQ(WriteFilter(shadow),
            Hex("00  00 00 00 FF  00 00 05 00  00 00 05 00  0F C9 00 00  00 00 05 00  00 01  21"));
}

TEST(Filter, ConstructorDefaults) {
  // Ids 0 to 7 each create a filter that reports that id.
  for (uint8_t id = 0; id < 8; ++id) EXPECT_EQ(TSWFFilter::Create(id)->FilterID, id);
  EXPECT_EQ(TSWFBlurFilter().Passes, 1);
  TSWFDropShadowFilter shadow;
  EXPECT_EQ(shadow.Passes, 0);
  EXPECT_TRUE(shadow.CompositeSource);
  EXPECT_EQ(shadow.DropShadowColor.ToRGBA(), (TSWFRGBARec{0, 0, 0, 255}));
  EXPECT_TRUE(shadow.DropShadowColor.HasAlpha);
  EXPECT_EQ(TSWFGlowFilter().GlowColor.ToRGBA(), (TSWFRGBARec{0, 0, 0, 0}));
  EXPECT_EQ(TSWFBevelFilter().HighlightColor.ToRGBA(), (TSWFRGBARec{0, 0, 0, 0}));
  TSWFGradientBevelFilter gradient;
  EXPECT_EQ(gradient.NumColors, 2);
  EXPECT_EQ(gradient.GradientRatio(1), 0);
  EXPECT_EQ(gradient.GradientRatio(2), 255);
  EXPECT_EQ(gradient.GradientColors(2).ToRGBA(), (TSWFRGBARec{0, 0, 0, 0}));
  // Entries past NumColors start as opaque black without alpha, unlike the two default entries,
  // which are transparent black.
  EXPECT_EQ(gradient.GradientColors(5).ToRGBA(), (TSWFRGBARec{0, 0, 0, 255}));
  EXPECT_FALSE(gradient.GradientColors(5).HasAlpha);
  TSWFConvolutionFilter convolution;
  EXPECT_EQ(convolution.Matrix(3), 0.0f);
  EXPECT_EQ(convolution.MatrixValues.size(), 4u);  // grown to reach entry 3
}

TEST(Filter, EveryKindReadsBackToTheSameBytes) {
  TSWFFilterList list = EveryKind();
  Bytes bytes = WriteList(list);
  // The first byte of a list is its filter count.
  EXPECT_EQ(bytes[0], 8);
  TSWFFilterList read = ReadList(bytes);
  ASSERT_EQ(read.Count(), 8u);
  for (size_t i = 0; i < read.Count(); ++i) EXPECT_EQ(read[i].FilterID, list[i].FilterID);
  EXPECT_EQ(WriteList(read), bytes);

  auto& shadow = static_cast<TSWFDropShadowFilter&>(read[0]);
  // The stored angle is the 16.16 value cut toward zero, not rounded.
  EXPECT_DOUBLE_EQ(shadow.Angle, std::trunc(-std::numbers::pi / 3 * 65536) / 65536);
  EXPECT_EQ(shadow.Distance, 12.25);
  EXPECT_EQ(shadow.Strength, 0.5f);
  EXPECT_TRUE(shadow.InnerShadow && shadow.CompositeSource && !shadow.Knockout);
  EXPECT_EQ(shadow.Passes, 3);
  EXPECT_EQ(static_cast<TSWFBlurFilter&>(read[1]).BlurY, 1.0 / 65536);
  EXPECT_EQ(static_cast<TSWFBlurFilter&>(read[1]).Passes, 15);
  auto& glow = static_cast<TSWFGlowFilter&>(read[2]);
  EXPECT_TRUE(glow.Knockout && !glow.CompositeSource);
  EXPECT_EQ(glow.GlowColor.ToRGBA(), (TSWFRGBARec{255, 255, 0, 200}));
  auto& bevel = static_cast<TSWFBevelFilter&>(read[3]);
  EXPECT_TRUE(bevel.OnTop);
  EXPECT_EQ(bevel.Passes, 15);
  EXPECT_EQ(bevel.HighlightColor.ToRGBA(), (TSWFRGBARec{1, 2, 3, 4}));
  auto& gradient = static_cast<TSWFGradientGlowFilter&>(read[5]);
  EXPECT_EQ(gradient.FilterID, fidGradientBevel);
  EXPECT_EQ(gradient.NumColors, 3);
  EXPECT_EQ(gradient.GradientRatio(3), 128);
  EXPECT_EQ(gradient.Strength, 2.75f);
  auto& convolution = static_cast<TSWFConvolutionFilter&>(read[6]);
  EXPECT_EQ(convolution.MatrixValues, (std::vector<float>{0, 0, 0, 0, -1.5f, 0}));
  // PreserveAlpha was never set and stays false.
  EXPECT_TRUE(convolution.Clamp && !convolution.PreserveAlpha);
  EXPECT_EQ(static_cast<TSWFColorMatrixFilter&>(read[7]).Values,
            static_cast<TSWFColorMatrixFilter&>(list[7]).Values);
}

TEST(Filter, PassesAreCutToTheirFieldWidth) {
  const struct {
    uint8_t id;
    uint8_t passes;
    uint8_t flagsByte;  // the last byte of the record
  } cases[] = {
      {fidBlur, 33, 0x08},        // five bits at the top
      {fidDropShadow, 40, 0x28},  // composite source, then five bits
      {fidGlow, 31, 0x3F},
      {fidBevel, 17, 0x21},       // composite source, on top off, four bits
      {fidGradientGlow, 16, 0x20},
  };
  for (const auto& c : cases) {
    auto filter = TSWFFilter::Create(c.id);
    static_cast<TSWFBlurFilter&>(*filter).Passes = c.passes;
    // The count is masked to its field before the flags are added. Blur keeps five bits at the
    // top: 33 & 31 = 1, shifted left 3 gives 0x08. Drop shadow: 40 & 31 = 8, plus composite 0x20 =
    // 0x28. Glow: 31 | 0x20 = 0x3F. Bevel and gradient glow keep four bits: 17 & 15 = 1 gives
    // 0x21, and 16 & 15 = 0 gives 0x20.
    EXPECT_EQ(WriteFilter(*filter).back(), c.flagsByte) << FilterName(c.id);
  }
}

TEST(Filter, AssignCopiesEveryFieldAndKeepsTheId) {
  TSWFFilterList list = EveryKind();
  TSWFFilterList copy;
  copy.Assign(list);
  EXPECT_EQ(WriteList(copy), WriteList(list));
  TSWFFilterList byConstructor(list);
  EXPECT_EQ(WriteList(byConstructor), WriteList(list));

  TSWFGradientBevelFilter bevel;
  bevel.Assign(list[4]);  // a gradient glow
  EXPECT_EQ(bevel.FilterID, fidGradientBevel);
  EXPECT_EQ(bevel.NumColors, 3);
  EXPECT_EQ(bevel.GradientColors(3).ToRGBA(), (TSWFRGBARec{9, 8, 7, 6}));
}

TEST(Filter, MalformedListsAreReadErrors) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"list cut short after the first filter", Hex("02  01 00 00 05 00 00 00 05 00 08"), "filter 2 of 2"},
      {"filter cut short", Hex("01  00 00 00 00 FF 00 00"), "drop shadow filter 1 of 1"},
      {"second filter with id 9", Hex("02  01 00 00 05 00 00 00 05 00 08  09"), "unknown filter id 9"},
      {"gradient glow with 16 colours", Hex("01  04 10"), "16 colours"},
      {"convolution matrix larger than the data", Hex("01  05 FF FF 00 00 80 3F 00 00 00 00"), "convolution matrix"},
      {"empty data", Hex(""), "unexpected end"},
  };
  // The convolution case gives MatrixX and MatrixY of 255: 65025 four-byte values against eight
  // bytes of data. Each failure must throw ESWFReadError whose message names the filter, its
  // position or the bad value.
  for (const auto& c : cases) {
    TSWFFilterList list;
    TBitsEngine be(c.bytes);
    try {
      list.ReadFromStream(be);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ESWFReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(Filter, ListLimits) {
  TSWFFilterList list;
  // Id 8 is past the last kind and is refused as a read error.
  EXPECT_THROW(list.AddFilter(8), ESWFReadError);
  for (int i = 0; i < 255; ++i) list.AddFilter(fidBlur);
  // The count is one byte, so a 256th filter is refused.
  EXPECT_THROW(list.AddFilter(fidBlur), ESWFError);
  Bytes bytes = WriteList(list);
  // Each blur record is 10 bytes (id, two 4-byte blurs, one flag byte): 1 + 255 × 10 = 2551.
  EXPECT_EQ(bytes.size(), 1u + 255 * 10);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(ReadList(bytes).Count(), 255u);
}

namespace {

std::array<float, 20> Adjusted(int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue) {
  TSWFColorMatrixFilter filter;
  filter.AdjustColor(brightness, contrast, saturation, hue);
  return filter.Values;
}

void ExpectValues(const std::array<float, 20>& actual, const std::array<float, 20>& expected, const char* name) {
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << name << " value " << i;
}

}  // namespace

TEST(FilterColorMatrix, AdjustColor) {
  // Four rows of five values each; the fifth of each row is the offset added after the product.
  const std::array<float, 20> identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  const float r = 0.3086f, g = 0.6094f, b = 0.082f;
  const struct {
    const char* name;
    std::array<float, 20> values;
    std::array<float, 20> expected;
  } cases[] = {
      {"nothing", Adjusted(0, 0, 0, 0), identity},
      {"greyscale", Adjusted(0, 0, -100, 0), {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}},
      {"greyscale and brightness 10", Adjusted(10, 0, -100, 0),
       {r, g, b, 0, 10, r, g, b, 0, 10, r, g, b, 0, 10, 0, 0, 0, 1, 0}},
      {"contrast 100", Adjusted(0, 100, 0, 0), {11, 0, 0, 0, -635, 0, 11, 0, 0, -635, 0, 0, 11, 0, -635, 0, 0, 0, 1, 0}},
      {"contrast -100", Adjusted(0, -100, 0, 0), {0, 0, 0, 0, 63.5, 0, 0, 0, 0, 63.5, 0, 0, 0, 0, 63.5, 0, 0, 0, 1, 0}},
      {"contrast 50", Adjusted(0, 50, 0, 0), {2, 0, 0, 0, -63.5, 0, 2, 0, 0, -63.5, 0, 0, 2, 0, -63.5, 0, 0, 0, 1, 0}},
      {"brightness 150 acts as 100", Adjusted(150, 0, 0, 0), Adjusted(100, 0, 0, 0)},
      {"hue -200 acts as -180", Adjusted(0, 0, 0, -200), Adjusted(0, 0, 0, -180)},
      {"saturation above 100 acts as 100", Adjusted(0, 0, 250, 0), Adjusted(0, 0, 100, 0)},
  };
  // Each contrast case has offset 63.5 × (1 − scale): scale 11 gives −635, 2 gives −63.5, 0 gives
  // 63.5. The last three cases show brightness and saturation clamped to 100 and hue to −180.
  for (const auto& c : cases) ExpectValues(c.values, c.expected, c.name);

  // All four steps: the order of the steps and of the product decides the first row.
  auto all = Adjusted(10, 20, -50, 30);
  EXPECT_NEAR(all[0], 0.6854, 1e-3);
  EXPECT_NEAR(all[1], 0.2173, 1e-3);
  EXPECT_NEAR(all[2], 0.3473, 1e-3);
  EXPECT_NEAR(all[3], 0, 1e-6);
  EXPECT_NEAR(all[4], -3.375, 1e-3);
  // The alpha row stays untouched by all four steps.
  EXPECT_EQ(all[18], 1.0f);

  // Each call starts again from the identity.
  TSWFColorMatrixFilter filter;
  filter.AdjustColor(10, 20, -50, 30);
  filter.AdjustColor(0, 0, 0, 0);
  ExpectValues(filter.Values, identity, "second call");
}
