/*
 * Implements the bit-count, fixed-point, colour and record helpers, and the setters of the value
 * classes. The bit counts give the field widths used when records are encoded. The 8.8 and 16.16
 * conversions truncate or round as noted at each function and keep results in range. The value
 * classes keep their rules on every setter: rectangles keep their ends in order, RGBA keeps Alpha
 * and HasAlpha consistent, colour-transform setters clamp and switch their groups on, and matrix
 * edits go through 16.16 conversion. FromRec and ToRec carry read widths and pad bits through
 * unchanged.
 */
#include "swf/SWFValues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace marvique {

uint8_t UnsignedBitCount(uint32_t v) {
  if (v == 0) return 0;
  // A value with the top bit set needs all 32 bits; it is returned here, so the loop never shifts
  // 1u by 32.
  if (static_cast<int32_t>(v) < 0) return 32;
  uint8_t c = 1;
  while (c < 31 && v >= (1u << c)) ++c;
  return c;
}

uint8_t SignedBitCount(int32_t v, int extra) {
  if (v == 0) return 0;
  // Unsigned negation makes INT32_MIN give 2^31 and so 32 bits, without overflow. -4 with extra 1
  // gives 3 + 1 = 4.
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  return static_cast<uint8_t>(UnsignedBitCount(magnitude) + extra);
}

// std::abs of INT32_MIN cannot be represented, so it is mapped to INT32_MAX.
static int32_t Abs32(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

int32_t MaxAbs(int32_t a, int32_t b) { return std::max(Abs32(a), Abs32(b)); }

int32_t MaxAbs(int32_t a, int32_t b, int32_t c, int32_t d) { return std::max(MaxAbs(a, b), MaxAbs(c, d)); }

bool CheckBit(uint32_t value, int n) {
  if (n < 1 || n > 16) return false;
  // CheckBit(0x8000, 16) is true; bits above 16 are masked off, so CheckBit(0x10000, 1) is false.
  return ((value & 0xFFFF) >> (n - 1)) & 1;
}

// High byte is the whole part and low byte counts 256ths: 0x1880 gives 24.5.
float Fixed8ToFloat(uint16_t w) { return static_cast<float>(w >> 8) + static_cast<float>(w & 0xFF) / 256.0f; }

uint16_t FloatToFixed8(double x) {
  double whole = std::trunc(x);
  double fraction = x - whole;
  // lrint rounds to nearest with ties to even under the default rounding mode.
  long rounded = std::lrint(fraction * 256.0);
  // The fraction is rounded on its own and added, so a fraction that rounds to 256 carries: 1.999
  // gives 256 + 256 = 512, that is 2.0. 24.5 gives 0x1880.
  return static_cast<uint16_t>((static_cast<long>(whole) << 8) + rounded);
}

float Fixed16ToFloat(int32_t i) { return static_cast<float>(i / 65536.0); }

int32_t FloatToFixed16(double x) {
  // Truncates toward zero and saturates at the int32 limits: 1.5 gives 98304, and -0.5 gives
  // -32768.
  double scaled = std::trunc(x * 65536.0);
  if (scaled >= 2147483647.0) return INT32_MAX;
  if (scaled <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}

TSWFRGBRec MakeRGB(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b}; }
TSWFRGBARec MakeRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {r, g, b, a}; }
TSWFRGBARec RGBWithAlpha(uint8_t a, const TSWFRGBRec& rgb) { return {rgb.R, rgb.G, rgb.B, a}; }

TSWFRGBRec ColorToRGB(uint32_t color) {
  return {static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
          static_cast<uint8_t>((color >> 16) & 0xFF)};
}

TSWFRectRec NormalizeRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool twips) {
  // The braces follow the record's field order Xmin, Xmax, Ymin, Ymax. The call (10, 0, 5, 3,
  // true) gives Xmin 100, Xmax 200, Ymin 0, Ymax 60.
  TSWFRectRec r{std::min(left, right), std::max(left, right), std::min(top, bottom), std::max(top, bottom)};
  if (twips) {
    r.Xmin *= 20;
    r.Xmax *= 20;
    r.Ymin *= 20;
    r.Ymax *= 20;
  }
  return r;
}

TSWFMatrixRec MakeMatrixRec(bool hasScale, bool hasRotate, int32_t scaleX, int32_t scaleY,
                            int32_t rotateSkew1, int32_t rotateSkew0, int32_t translateX,
                            int32_t translateY) {
  return {hasScale, hasRotate, scaleX, scaleY, rotateSkew1, rotateSkew0, translateX, translateY};
}

TSWFColorTransformRec MakeColorTransformRec(bool hasAdd, int16_t addR, int16_t addG, int16_t addB,
                                            int16_t addA, bool hasMult, int16_t multR, int16_t multG,
                                            int16_t multB, int16_t multA, bool hasAlpha) {
  // Fields are set by name because the record's field order differs from the parameter order.
  TSWFColorTransformRec r;
  r.HasAdd = hasAdd;
  r.AddR = addR;
  r.AddG = addG;
  r.AddB = addB;
  r.AddA = addA;
  r.HasMult = hasMult;
  r.MultR = multR;
  r.MultG = multG;
  r.MultB = multB;
  r.MultA = multA;
  r.HasAlpha = hasAlpha;
  return r;
}

// ---- TSWFRect

void TSWFRect::OrderX() {
  // Setting one end past the other swaps them: with 0..10, SetXmin(20) leaves 10..20.
  if (xmin_ > xmax_) std::swap(xmin_, xmax_);
}
void TSWFRect::OrderY() {
  if (ymin_ > ymax_) std::swap(ymin_, ymax_);
}
void TSWFRect::SetXmin(int32_t v) {
  xmin_ = v;
  OrderX();
}
void TSWFRect::SetXmax(int32_t v) {
  xmax_ = v;
  OrderX();
}
void TSWFRect::SetYmin(int32_t v) {
  ymin_ = v;
  OrderY();
}
void TSWFRect::SetYmax(int32_t v) {
  ymax_ = v;
  OrderY();
}
void TSWFRect::FromRec(const TSWFRectRec& rec) {
  xmin_ = rec.Xmin;
  xmax_ = rec.Xmax;
  ymin_ = rec.Ymin;
  ymax_ = rec.Ymax;
  // Widths and pad bits read from a file are kept, so ToRec hands them back unchanged.
  Bits = rec.Bits;
  PadBits = rec.PadBits;
  PadCount = rec.PadCount;
  OrderX();
  OrderY();
}
void TSWFRect::FromTRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The braces are in record order, so left and right become Xmin and Xmax, and FromRec then
  // orders them.
  FromRec({left, right, top, bottom});
}

// ---- colours

void TSWFRGB::SetRGB(const TSWFRGBRec& rec) {
  R = rec.R;
  G = rec.G;
  B = rec.B;
}

void TSWFRGB::Assign(const TSWFRGB& source) { SetRGB(source.ToRec()); }

// A colour with alpha starts fully transparent; one without alpha starts opaque.
TSWFRGBA::TSWFRGBA(bool withAlpha) : HasAlpha(withAlpha) { Alpha = withAlpha ? 0 : 255; }

void TSWFRGBA::SetRGB(const TSWFRGBRec& rec) {
  TSWFRGB::SetRGB(rec);
  // Alpha is forced opaque, but HasAlpha stays as it was.
  Alpha = 255;
}

void TSWFRGBA::Assign(const TSWFRGB& source) {
  // The dynamic_cast decides: an RGBA source passes its alpha through SetRGBA, and a plain RGB
  // source goes through SetRGB and becomes opaque.
  if (auto* rgba = dynamic_cast<const TSWFRGBA*>(&source))
    SetRGBA(rgba->ToRGBA());
  else
    SetRGB(source.ToRec());
}

void TSWFRGBA::SetRGBA(const TSWFRGBARec& rec) {
  // The qualified call skips the override, which would set Alpha to 255; the alpha then goes
  // through SetAlpha, which can turn HasAlpha on but never off.
  TSWFRGB::SetRGB({rec.R, rec.G, rec.B});
  SetAlpha(rec.A);
}

void TSWFRGBA::SetAlpha(uint8_t a) {
  Alpha = a;
  if (a < 255) HasAlpha = true;
}

void TSWFRGBA::SetHasAlpha(bool f) {
  HasAlpha = f;
  if (!f) Alpha = 255;
}

// ---- TSWFMatrix

void TSWFMatrix::SetScale(double sx, double sy) {
  ScaleX = FloatToFixed16(sx);
  ScaleY = FloatToFixed16(sy);
  HasScale = true;
}

void TSWFMatrix::SetSkew(double skewX, double skewY) {
  RotateSkew1 = FloatToFixed16(skewX);
  RotateSkew0 = FloatToFixed16(skewY);
  HasRotate = true;
}

void TSWFMatrix::Rotate(double angle) {
  // A group whose flag is off counts as identity: scale terms 1, rotate terms 0.
  double d = HasScale ? Fixed16ToFloat(ScaleX) : 1.0;
  double c = HasScale ? Fixed16ToFloat(ScaleY) : 1.0;
  double b = HasRotate ? Fixed16ToFloat(RotateSkew1) : 0.0;
  double a = HasRotate ? Fixed16ToFloat(RotateSkew0) : 0.0;
  double e = angle * std::numbers::pi / 180.0;
  double cs = std::cos(e), sn = std::sin(e);
  // The new linear part is [[cos, sin], [-sin, cos]] times the old one, with the top row ScaleX,
  // RotateSkew1. Rotating the identity by 90 gives ScaleX and ScaleY 0 (cos truncates to 0),
  // RotateSkew1 65536 and RotateSkew0 -65536, with both flags on.
  SetScale(cs * d + sn * a, cs * c - sn * b);
  SetSkew(sn * c + cs * b, -sn * d + cs * a);
}

TSWFMatrixRec TSWFMatrix::ToRec() const {
  return {HasScale, HasRotate, ScaleX,     ScaleY,    RotateSkew1, RotateSkew0,
          TranslateX, TranslateY, ScaleBits, RotateBits, TranslateBits, PadBits, PadCount};
}

void TSWFMatrix::FromRec(const TSWFMatrixRec& rec) {
  HasScale = rec.HasScale;
  HasRotate = rec.HasRotate;
  ScaleX = rec.ScaleX;
  ScaleY = rec.ScaleY;
  RotateSkew1 = rec.RotateSkew1;
  RotateSkew0 = rec.RotateSkew0;
  TranslateX = rec.TranslateX;
  TranslateY = rec.TranslateY;
  ScaleBits = rec.ScaleBits;
  RotateBits = rec.RotateBits;
  TranslateBits = rec.TranslateBits;
  PadBits = rec.PadBits;
  PadCount = rec.PadCount;
}

// ---- TSWFColorTransform

static int32_t ClampAdd(int32_t v) { return std::clamp(v, -255, 255); }
// Add terms are held to -255..255 above; multipliers here are held to 0..256, where 256 is 1.0.
static int32_t ClampMult(int32_t v) { return std::clamp(v, 0, 256); }

void TSWFColorTransform::SetAddR(int32_t v) {
  AddR = ClampAdd(v);
  HasAdd = true;
}
void TSWFColorTransform::SetAddG(int32_t v) {
  AddG = ClampAdd(v);
  HasAdd = true;
}
void TSWFColorTransform::SetAddB(int32_t v) {
  AddB = ClampAdd(v);
  HasAdd = true;
}
void TSWFColorTransform::SetAddA(int32_t v) {
  AddA = ClampAdd(v);
  HasAdd = true;
  // The alpha setters also switch HasAlpha on, so ToRec carries the alpha term.
  HasAlpha = true;
}
void TSWFColorTransform::SetMultR(int32_t v) {
  MultR = ClampMult(v);
  HasMult = true;
}
void TSWFColorTransform::SetMultG(int32_t v) {
  MultG = ClampMult(v);
  HasMult = true;
}
void TSWFColorTransform::SetMultB(int32_t v) {
  MultB = ClampMult(v);
  HasMult = true;
}
void TSWFColorTransform::SetMultA(int32_t v) {
  MultA = ClampMult(v);
  HasMult = true;
  HasAlpha = true;
}

TSWFColorTransformRec TSWFColorTransform::ToRec() const {
  TSWFColorTransformRec r;
  r.HasAlpha = HasAlpha;
  r.HasAdd = HasAdd;
  r.HasMult = HasMult;
  r.Bits = Bits;
  r.PadBits = PadBits;
  r.PadCount = PadCount;
  // Terms of a group whose flag is off stay at the record's 0 defaults, and alpha terms are copied
  // only with HasAlpha.
  if (HasAdd) {
    r.AddR = static_cast<int16_t>(AddR);
    r.AddG = static_cast<int16_t>(AddG);
    r.AddB = static_cast<int16_t>(AddB);
    if (HasAlpha) r.AddA = static_cast<int16_t>(AddA);
  }
  if (HasMult) {
    r.MultR = static_cast<int16_t>(MultR);
    r.MultG = static_cast<int16_t>(MultG);
    r.MultB = static_cast<int16_t>(MultB);
    if (HasAlpha) r.MultA = static_cast<int16_t>(MultA);
  }
  return r;
}

void TSWFColorTransform::FromRec(const TSWFColorTransformRec& rec) {
  // Terms are taken as they stand, without the setters' clamping: records read
  // from files carry multipliers above 256 (brightening) and add terms beyond
  // 255, and copying a tag must not change them.
  HasAlpha = rec.HasAlpha;
  Bits = rec.Bits;
  PadBits = rec.PadBits;
  PadCount = rec.PadCount;
  HasAdd = rec.HasAdd;
  HasMult = rec.HasMult;
  if (rec.HasAdd) {
    AddR = rec.AddR;
    AddG = rec.AddG;
    AddB = rec.AddB;
    if (rec.HasAlpha) AddA = rec.AddA;
  }
  if (rec.HasMult) {
    MultR = rec.MultR;
    MultG = rec.MultG;
    MultB = rec.MultB;
    if (rec.HasAlpha) MultA = rec.MultA;
  }
}

}  // namespace marvique
