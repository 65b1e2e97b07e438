#pragma once
// Plain records and value classes shared by all tags (rectangles, colours,
// matrices, colour transforms) and the free functions on bit counts,
// fixed-point numbers and colours.
//
// Coordinates are twips (1/20 pixel). Scale, rotate and skew terms are 16.16
// fixed point (65536 = 1.0); colour-transform multipliers are 8.8 (256 = 1.0).

#include <cstdint>

namespace marvique {

// Every record that carries its own field widths remembers the width it was
// read with (0 for a record built in memory). Writers use the larger of that
// and the minimal width, so a record read from a file is written back with its
// original bytes, and a record built here gets the minimal encoding.

// PadBits and PadCount: the bits after a record's last field up to the byte
// boundary, as read (other writers do not always pad with zeros). They are
// written back when the record ends at the same bit position again; otherwise
// the pad is zeros.

struct TSWFRectRec {
  int32_t Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
  uint8_t Bits = 0;
  uint8_t PadBits = 0, PadCount = 0;
  bool operator==(const TSWFRectRec&) const = default;
};

struct TSWFRGBRec {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TSWFRGBRec&) const = default;
};

struct TSWFRGBARec {
  uint8_t R = 0, G = 0, B = 0, A = 0;
  bool operator==(const TSWFRGBARec&) const = default;
};

// The point maps as x' = ScaleX*x + RotateSkew1*y + TranslateX,
// y' = RotateSkew0*x + ScaleY*y + TranslateY. The file carries RotateSkew0 first.
struct TSWFMatrixRec {
  bool HasScale = false, HasRotate = false;
  int32_t ScaleX = 0, ScaleY = 0, RotateSkew1 = 0, RotateSkew0 = 0;
  int32_t TranslateX = 0, TranslateY = 0;
  uint8_t ScaleBits = 0, RotateBits = 0, TranslateBits = 0;
  uint8_t PadBits = 0, PadCount = 0;
  bool operator==(const TSWFMatrixRec&) const = default;
};

struct TSWFColorTransformRec {
  int16_t AddR = 0, AddG = 0, AddB = 0, AddA = 0;
  int16_t MultR = 0, MultG = 0, MultB = 0, MultA = 0;
  bool HasAdd = false, HasMult = false, HasAlpha = false;
  uint8_t Bits = 0;
  uint8_t PadBits = 0, PadCount = 0;
  bool operator==(const TSWFColorTransformRec&) const = default;
};

// ---- free functions

// 0 for 0; 32 for a value negative as signed; else the smallest c with v < 2^c.
uint8_t UnsignedBitCount(uint32_t v);
// 0 for 0; else UnsignedBitCount(|v|) + extra.
uint8_t SignedBitCount(int32_t v, int extra = 1);
int32_t MaxAbs(int32_t a, int32_t b);
int32_t MaxAbs(int32_t a, int32_t b, int32_t c, int32_t d);
// True when bit n-1 (n from 1 at the least significant bit) of the low 16 bits is set.
bool CheckBit(uint32_t value, int n);

float Fixed8ToFloat(uint16_t w);
uint16_t FloatToFixed8(double x);
float Fixed16ToFloat(int32_t i);
int32_t FloatToFixed16(double x);

TSWFRGBRec MakeRGB(uint8_t r, uint8_t g, uint8_t b);
TSWFRGBARec MakeRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
TSWFRGBARec RGBWithAlpha(uint8_t a, const TSWFRGBRec& rgb);
// A screen colour value: red in the low byte, then green, then blue.
TSWFRGBRec ColorToRGB(uint32_t color);
TSWFRectRec NormalizeRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool twips);
TSWFMatrixRec MakeMatrixRec(bool hasScale, bool hasRotate, int32_t scaleX, int32_t scaleY,
                            int32_t rotateSkew1, int32_t rotateSkew0, int32_t translateX,
                            int32_t translateY);
TSWFColorTransformRec MakeColorTransformRec(bool hasAdd, int16_t addR, int16_t addG, int16_t addB,
                                            int16_t addA, bool hasMult, int16_t multR, int16_t multG,
                                            int16_t multB, int16_t multA, bool hasAlpha);

// ---- value classes

// A rectangle that keeps Xmin <= Xmax and Ymin <= Ymax at all times.
class TSWFRect {
 public:
  TSWFRect() = default;
  TSWFRect(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) { FromTRect(xmin, ymin, xmax, ymax); }

  int32_t Xmin() const { return xmin_; }
  int32_t Xmax() const { return xmax_; }
  int32_t Ymin() const { return ymin_; }
  int32_t Ymax() const { return ymax_; }
  void SetXmin(int32_t v);
  void SetXmax(int32_t v);
  void SetYmin(int32_t v);
  void SetYmax(int32_t v);

  TSWFRectRec ToRec() const { return {xmin_, xmax_, ymin_, ymax_, Bits, PadBits, PadCount}; }
  void FromRec(const TSWFRectRec& rec);
  // left = Xmin, top = Ymin, right = Xmax, bottom = Ymax.
  void FromTRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void Assign(const TSWFRect& source) { *this = source; }
  bool operator==(const TSWFRect&) const = default;

 private:
  void OrderX();
  void OrderY();
  int32_t xmax_ = 0, xmin_ = 0, ymax_ = 0, ymin_ = 0;

 public:
  uint8_t Bits = 0;  // field width read from a file, 0 when built here
  uint8_t PadBits = 0, PadCount = 0;
};

class TSWFRGB {
 public:
  TSWFRGB() = default;
  explicit TSWFRGB(const TSWFRGBRec& rec) { TSWFRGB::SetRGB(rec); }
  virtual ~TSWFRGB() = default;
  TSWFRGB(const TSWFRGB&) = default;
  TSWFRGB& operator=(const TSWFRGB&) = default;

  virtual void SetRGB(const TSWFRGBRec& rec);
  virtual void Assign(const TSWFRGB& source);
  TSWFRGBRec ToRec() const { return {R, G, B}; }

  uint8_t B = 0, G = 0, R = 0;
};

class TSWFRGBA : public TSWFRGB {
 public:
  // Colour 0,0,0; without alpha the colour is opaque (Alpha 255), with alpha it starts at 0.
  explicit TSWFRGBA(bool withAlpha = false);

  void SetRGB(const TSWFRGBRec& rec) override;  // also Alpha := 255
  void Assign(const TSWFRGB& source) override;
  void SetRGBA(const TSWFRGBARec& rec);
  TSWFRGBARec ToRGBA() const { return {R, G, B, Alpha}; }
  // Alpha below 255 turns HasAlpha on; it is never turned off here.
  void SetAlpha(uint8_t a);
  // Turning HasAlpha off makes the colour opaque.
  void SetHasAlpha(bool f);

  uint8_t Alpha = 0;
  bool HasAlpha = false;
};

class TSWFMatrix {
 public:
  void SetScale(double sx, double sy);
  void SetSkew(double skewX, double skewY);
  void SetTranslate(int32_t x, int32_t y) {
    TranslateX = x;
    TranslateY = y;
  }
  // Left-multiplies the linear part by a rotation of `angle` degrees.
  void Rotate(double angle);
  float GetScaleX() const { return Fixed16ToFloat(ScaleX); }
  float GetScaleY() const { return Fixed16ToFloat(ScaleY); }
  float GetSkewX() const { return Fixed16ToFloat(RotateSkew1); }
  float GetSkewY() const { return Fixed16ToFloat(RotateSkew0); }

  TSWFMatrixRec ToRec() const;
  void FromRec(const TSWFMatrixRec& rec);
  void Assign(const TSWFMatrix& source) { *this = source; }

  bool HasScale = false, HasRotate = false;
  int32_t ScaleX = 0, ScaleY = 0, RotateSkew1 = 0, RotateSkew0 = 0;
  int32_t TranslateX = 0, TranslateY = 0;
  uint8_t ScaleBits = 0, RotateBits = 0, TranslateBits = 0;  // widths read from a file
  uint8_t PadBits = 0, PadCount = 0;
};

class TSWFColorTransform {
 public:
  // Add terms clamp to -255..255 and turn HasAdd on; mult terms clamp to 0..256
  // and turn HasMult on; the alpha setters also turn HasAlpha on.
  void SetAddR(int32_t v);
  void SetAddG(int32_t v);
  void SetAddB(int32_t v);
  void SetAddA(int32_t v);
  void SetMultR(int32_t v);
  void SetMultG(int32_t v);
  void SetMultB(int32_t v);
  void SetMultA(int32_t v);

  TSWFColorTransformRec ToRec() const;
  // Takes the record's terms unclamped (as read from a file); a group whose
  // flag is off keeps its values but is switched off.
  void FromRec(const TSWFColorTransformRec& rec);
  void Assign(const TSWFColorTransform& source) { FromRec(source.ToRec()); }

  int32_t AddA = 0, AddB = 0, AddG = 0, AddR = 0;
  bool HasAdd = false, HasAlpha = false, HasMult = false;
  int32_t MultA = 0, MultB = 0, MultG = 0, MultR = 0;
  uint8_t Bits = 0;  // field width read from a file
  uint8_t PadBits = 0, PadCount = 0;
};

}  // namespace marvique
