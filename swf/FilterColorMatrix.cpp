// The colour-matrix adjustment (hue, contrast, brightness, saturation) and
// the listing of filters.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "swf/Filters.h"

namespace marvique {

namespace {

using TMatrix5 = std::array<std::array<float, 5>, 5>;

// The start of AdjustColor's product. With all four inputs zero, it is copied out unchanged.
TMatrix5 Identity() {
  TMatrix5 m{};
  for (int i = 0; i < 5; ++i) m[i][i] = 1.0f;
  return m;
}

// A step matrix: the three given colour rows over the identity's last two rows.
TMatrix5 Step(const std::array<std::array<float, 5>, 3>& rows) {
  TMatrix5 x = Identity();
  for (int i = 0; i < 3; ++i) x[i] = rows[i];
  return x;
}

// m := m x x, each row of m read in full before it is overwritten.
void MultiplyInPlace(TMatrix5& m, const TMatrix5& x) {
  for (auto& row : m) {
    // The copy is needed because row[j] is overwritten while later values of j still read every
    // old[k]. Reading row directly would mix new and old entries into one sum.
    std::array<float, 5> old = row;
    for (int j = 0; j < 5; ++j) {
      float sum = 0.0f;
      // The last row of each step matrix is 0 0 0 0 1. So for column 4, the product keeps m's
      // offset and adds x's offsets weighted by m's colour coefficients. For columns 0 to 3, m's
      // offset adds nothing.
      for (int k = 0; k < 5; ++k) sum += old[k] * x[k][j];
      row[j] = sum;
    }
  }
}

// Contrast factors for 0 to 100.
constexpr float kContrastTable[101] = {
    0,    0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.1,  0.11, 0.12, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2,
    0.21, 0.22, 0.24, 0.25, 0.27, 0.28, 0.3,  0.32, 0.34, 0.36, 0.38, 0.4,  0.42, 0.44, 0.46, 0.48, 0.5,
    0.53, 0.56, 0.59, 0.62, 0.65, 0.68, 0.71, 0.74, 0.77, 0.8,  0.83, 0.86, 0.89, 0.92, 0.95, 0.98, 1.0,
    1.06, 1.12, 1.18, 1.24, 1.3,  1.36, 1.42, 1.48, 1.54, 1.6,  1.66, 1.72, 1.78, 1.84, 1.9,  1.96, 2.0,
    2.12, 2.25, 2.37, 2.5,  2.62, 2.75, 2.87, 3.0,  3.2,  3.4,  3.6,  3.8,  4.0,  4.3,  4.7,  4.9,  5.0,
    5.5,  6.0,  6.5,  6.8,  7.0,  7.3,  7.5,  7.8,  8.0,  8.4,  8.7,  9.0,  9.4,  9.6,  9.8,  10.0};

TMatrix5 HueStep(int32_t hue) {
  // Hue is clamped to -180..180 degrees and turned into radians. For example, 90 gives theta =
  // pi/2, so c is about 0 and s about 1.
  float theta = static_cast<float>(std::clamp(hue, -180, 180)) * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(theta), s = std::sin(theta);
  const float r = 0.213f, g = 0.715f, b = 0.072f;
  // At hue 0, c = 1 and s = 0, and each row reduces to its identity row. For example, the first
  // row gives r + (1 - r) = 1, g - g = 0 and b - b = 0. AdjustColor skips the step at 0 anyway.
  return Step({{{r + c * (1 - r) - s * r, g - c * g - s * g, b - c * b + s * (1 - b), 0, 0},
                {r - c * r + 0.143f * s, g + c * (1 - g) + 0.140f * s, b - c * b - 0.283f * s, 0, 0},
                {r - c * r - s * (1 - r), g - c * g + s * g, b + c * (1 - b) + s * b, 0, 0}}});
}

TMatrix5 ContrastStep(int32_t contrast) {
  int32_t k = std::clamp(contrast, -100, 100);
  // Negative contrast scales linearly: -50 gives x = -0.5 * 127 + 127 = 63.5. Positive contrast is
  // looked up in the table with k as the index, which stays within 0..100 after the clamp. For
  // example, 100 gives 10.0 * 127 + 127 = 1397.
  float x = k < 0 ? k / 100.0f * 127 + 127 : kContrastTable[k] * 127 + 127;
  // a is the colour gain and o the offset. x = 63.5 gives a = 0.5 and o = 31.75; x = 1397 gives a
  // = 11 and o = -635; 0 gives x = 127, a = 1 and o = 0.
  float a = x / 127, o = (127 - x) * 0.5f;
  return Step({{{a, 0, 0, 0, o}, {0, a, 0, 0, o}, {0, 0, a, 0, o}}});
}

TMatrix5 BrightnessStep(int32_t brightness) {
  float b = static_cast<float>(std::clamp(brightness, -100, 100));
  // The clamped value itself is the offset for red, green and blue. For example, 40 adds 40 to
  // each, with no scaling of the colour terms.
  return Step({{{1, 0, 0, 0, b}, {0, 1, 0, 0, b}, {0, 0, 1, 0, b}}});
}

TMatrix5 SaturationStep(int32_t saturation) {
  float t = static_cast<float>(std::clamp(saturation, -100, 100));
  // Positive saturation is tripled, so v runs from 0 at -100 to 4 at 100. For example, 50 gives t
  // = 150 and v = 2.5.
  if (t > 0) t *= 3;
  float v = t / 100 + 1;
  const float r = 0.3086f, g = 0.6094f, b = 0.082f;
  // At v = 1 the (1 - v) terms vanish and the step is the identity. At v = 0 every row is r g b,
  // so all three channels get the same weighted sum.
  return Step({{{r * (1 - v) + v, g * (1 - v), b * (1 - v), 0, 0},
                {r * (1 - v), g * (1 - v) + v, b * (1 - v), 0, 0},
                {r * (1 - v), g * (1 - v), b * (1 - v) + v, 0, 0}}});
}

}  // namespace

void TSWFColorMatrixFilter::AdjustColor(int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue) {
  TMatrix5 m = Identity();
  // Steps are applied in a fixed order: hue, contrast, brightness, saturation. Each goes on the
  // right of the product so far, so reordering these lines changes the result. A zero input skips
  // its step.
  if (hue != 0) MultiplyInPlace(m, HueStep(hue));
  if (contrast != 0) MultiplyInPlace(m, ContrastStep(contrast));
  if (brightness != 0) MultiplyInPlace(m, BrightnessStep(brightness));
  if (saturation != 0) MultiplyInPlace(m, SaturationStep(saturation));
  // Only the first four rows go out, row by row: Values[i] is row i / 5, column i % 5. So the
  // identity yields 1 at indices 0, 6, 12 and 18.
  for (int i = 0; i < 20; ++i) Values[i] = m[i / 5][i % 5];
}

// ---------------------------------------------------------------- listing

namespace {

void DescribeShadowPart(TSWFRecordSink& out, double angle, double distance, float strength) {
  out.Float("angle", angle);
  out.Float("distance", distance);
  out.Float("strength", strength);
}

}  // namespace

void DescribeFilterList(TSWFRecordSink& out, std::string_view name, const TSWFFilterList& filters) {
  out.BeginList(name);
  for (const auto& filter : filters) {
    out.BeginRecord("");
    out.Text("filter", FilterName(filter->FilterID));
    // This test stands outside the else-chain. The drop shadow, glow, bevel and gradient glow
    // classes derive from TSWFBlurFilter, so they also list blurX, blurY and passes before their
    // own fields.
    if (auto* blur = dynamic_cast<const TSWFBlurFilter*>(filter.get())) {
      out.Float("blurX", blur->BlurX);
      out.Float("blurY", blur->BlurY);
      out.Int("passes", blur->Passes);
    }
    if (auto* shadow = dynamic_cast<const TSWFDropShadowFilter*>(filter.get())) {
      DescribeRGBA(out, "color", shadow->DropShadowColor.ToRGBA());
      DescribeShadowPart(out, shadow->Angle, shadow->Distance, shadow->Strength);
      out.Bool("innerShadow", shadow->InnerShadow);
      out.Bool("knockout", shadow->Knockout);
      out.Bool("compositeSource", shadow->CompositeSource);
    } else if (auto* glow = dynamic_cast<const TSWFGlowFilter*>(filter.get())) {
      DescribeRGBA(out, "color", glow->GlowColor.ToRGBA());
      out.Float("strength", glow->Strength);
      out.Bool("innerGlow", glow->InnerGlow);
      out.Bool("knockout", glow->Knockout);
      out.Bool("compositeSource", glow->CompositeSource);
    } else if (auto* bevel = dynamic_cast<const TSWFBevelFilter*>(filter.get())) {
      DescribeRGBA(out, "shadowColor", bevel->ShadowColor.ToRGBA());
      DescribeRGBA(out, "highlightColor", bevel->HighlightColor.ToRGBA());
      DescribeShadowPart(out, bevel->Angle, bevel->Distance, bevel->Strength);
      out.Bool("innerShadow", bevel->InnerShadow);
      out.Bool("knockout", bevel->Knockout);
      out.Bool("compositeSource", bevel->CompositeSource);
      out.Bool("onTop", bevel->OnTop);
    } else if (auto* gradient = dynamic_cast<const TSWFGradientGlowFilter*>(filter.get())) {
      out.BeginList("entries");
      // Entries are counted from 1 and capped at MaxEntries, even when NumColors is larger.
      for (int i = 1; i <= gradient->NumColors && i <= TSWFGradientGlowFilter::MaxEntries; ++i) {
        out.BeginRecord("");
        out.Int("ratio", gradient->GradientRatio(i));
        DescribeRGBA(out, "color", gradient->GradientColors(i).ToRGBA());
        out.EndRecord();
      }
      out.EndList();
      DescribeShadowPart(out, gradient->Angle, gradient->Distance, gradient->Strength);
      out.Bool("innerShadow", gradient->InnerShadow);
      out.Bool("knockout", gradient->Knockout);
      out.Bool("compositeSource", gradient->CompositeSource);
      out.Bool("onTop", gradient->OnTop);
    } else if (auto* convolution = dynamic_cast<const TSWFConvolutionFilter*>(filter.get())) {
      out.Int("matrixX", convolution->MatrixX);
      out.Int("matrixY", convolution->MatrixY);
      out.Float("divisor", convolution->Divisor);
      out.Float("bias", convolution->Bias);
      out.BeginList("matrix");
      // Every stored value is listed, which can be more or fewer than MatrixX times MatrixY.
      // Matrix() grows the vector without changing either dimension.
      for (float value : convolution->MatrixValues) out.Float("", value);
      out.EndList();
      DescribeRGBA(out, "defaultColor", convolution->DefaultColor.ToRGBA());
      out.Bool("clamp", convolution->Clamp);
      out.Bool("preserveAlpha", convolution->PreserveAlpha);
    } else if (auto* matrix = dynamic_cast<const TSWFColorMatrixFilter*>(filter.get())) {
      out.BeginList("values");
      for (float value : matrix->Values) out.Float("", value);
      out.EndList();
    }
    out.EndRecord();
  }
  out.EndList();
}

}  // namespace marvique
