#pragma once
// Fill styles, line styles and shape records: the vector outlines of shapes,
// morph shapes and font glyphs.
//
// Records read from a file remember the encoding choices of the program that
// wrote them (field widths, the form of a straight edge, the move flag of a
// style change, the long form of a style count), so that they write back to the
// same bytes. Records built in memory carry none of that and get the minimal
// encoding.
//
// Shape version: 1 to 4 for DefineShape to DefineShape4, 0 outside a shape tag
// (font glyphs and morph-shape edges). Versions 0, 3 and 4 write colours with
// alpha; version 4 uses line styles of the second kind.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFObject.h"
#include "swf/SWFRecordSink.h"
#include "swf/SWFValues.h"

namespace marvique {

bool ShapeVersionHasAlpha(uint8_t shapeVersion);

// ---------------------------------------------------------------- fill styles

class TSWFFillStyle {
 public:
  explicit TSWFFillStyle(uint8_t fillType) : FillType(fillType) {}
  virtual ~TSWFFillStyle() = default;

  // A new fill of the class for `fillType` with its defaults; an unknown type
  // raises ESWFReadError.
  static std::unique_ptr<TSWFFillStyle> Create(uint8_t fillType);
  virtual std::unique_ptr<TSWFFillStyle> Clone() const = 0;
  // Reads the record that follows the type byte, with colours as HasAlpha says.
  virtual void ReadFromStream(TBitsEngine& be) = 0;
  // Writes the type byte and the record.
  virtual void WriteToStream(TBitsEngine& be) const = 0;
  // The bitmap character a bitmap fill refers to, or none.
  virtual uint16_t* BitmapIDRef() { return nullptr; }

  bool HasAlpha = false;  // set by the owning shape: on for DefineShape3 and DefineShape4
  uint8_t FillType;
};

using TSWFFillStyleList = std::vector<std::unique_ptr<TSWFFillStyle>>;

class TSWFColorFill : public TSWFFillStyle {
 public:
  TSWFColorFill() : TSWFFillStyle(0x00) {}
  std::unique_ptr<TSWFFillStyle> Clone() const override { return std::make_unique<TSWFColorFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  TSWFRGBA Color;
};

// The gradient entries shared by linear, radial and focal gradients; entries
// are numbered from 1 to 15.
class TSWFBaseGradientFill : public TSWFFillStyle {
 public:
  static constexpr int MaxEntries = 15;
  explicit TSWFBaseGradientFill(uint8_t fillType = 0x10) : TSWFFillStyle(fillType) {}

  TSWFRGBA& GradientColor(int i) { return colors_.at(i - 1); }
  const TSWFRGBA& GradientColor(int i) const { return colors_.at(i - 1); }
  uint8_t Ratio(int i) const { return ratios_.at(i - 1); }
  void SetRatio(int i, uint8_t r) { ratios_.at(i - 1) = r; }
  std::pair<TSWFRGBARec, uint8_t> GradientRecord(int i) const { return {GradientColor(i).ToRGBA(), Ratio(i)}; }

  uint8_t InterpolationMode = 0;  // 2 bits
  uint8_t GradientCount = 0;      // 0..15
  uint8_t SpreadMode = 0;         // 2 bits

 protected:
  void ReadGradient(TBitsEngine& be);
  void WriteGradient(TBitsEngine& be) const;

 private:
  std::array<TSWFRGBA, MaxEntries> colors_;
  std::array<uint8_t, MaxEntries> ratios_{};
};

// Linear (0x10) or radial (0x12) gradient.
class TSWFGradientFill : public TSWFBaseGradientFill {
 public:
  explicit TSWFGradientFill(uint8_t fillType = 0x10) : TSWFBaseGradientFill(fillType) {}
  std::unique_ptr<TSWFFillStyle> Clone() const override { return std::make_unique<TSWFGradientFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  TSWFMatrix Matrix;
};

class TSWFFocalGradientFill : public TSWFGradientFill {
 public:
  TSWFFocalGradientFill() : TSWFGradientFill(0x13) {}
  std::unique_ptr<TSWFFillStyle> Clone() const override { return std::make_unique<TSWFFocalGradientFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  // The focal point as a fraction of the radius, -1..1 (stored as round(x * 255)).
  void SetFocalPoint(float x);
  float GetFocalPoint() const;

  int16_t FocalPoint = 0;
};

// Bitmap fill: 0x40 repeating, 0x41 clipped, 0x42 and 0x43 the same without smoothing.
class TSWFImageFill : public TSWFFillStyle {
 public:
  explicit TSWFImageFill(uint8_t fillType = 0x41) : TSWFFillStyle(fillType) {}
  std::unique_ptr<TSWFFillStyle> Clone() const override { return std::make_unique<TSWFImageFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;
  uint16_t* BitmapIDRef() override { return &BitmapID; }

  uint16_t BitmapID = 0;
  TSWFMatrix Matrix;
};

// ---------------------------------------------------------------- line styles

// The flag bytes and miter limit of the second kind of line style, shared by
// plain and morph line styles.
struct TSWFLineStyle2Flags {
  uint8_t StartCapStyle = 0;  // 2 bits
  uint8_t JoinStyle = 0;      // 2 bits; 2 = miter, which carries MiterLimit
  bool HasFill = false;
  bool NoHScale = false, NoVScale = false, PixelHinting = false, NoClose = false;
  uint8_t EndCapStyle = 0;  // 2 bits
  float MiterLimit = 0;
  uint8_t ReservedBits = 0;  // the five reserved bits as read

  void ReadFlags(TBitsEngine& be);
  void WriteFlags(TBitsEngine& be) const;
};

class TSWFLineStyle {
 public:
  TSWFLineStyle() = default;
  virtual ~TSWFLineStyle() = default;
  virtual std::unique_ptr<TSWFLineStyle> Clone() const { return std::make_unique<TSWFLineStyle>(*this); }
  // Reads and writes Width and the colour, with alpha as Color.HasAlpha says.
  virtual void ReadFromStream(TBitsEngine& be);
  virtual void WriteToStream(TBitsEngine& be) const;
  // NoHScale or NoVScale (only line styles of the second kind have them).
  virtual bool IsNonScaling() const { return false; }
  virtual TSWFFillStyle* GetFill() { return nullptr; }

  TSWFRGBA Color{false};
  uint16_t Width = 0;

 protected:
  explicit TSWFLineStyle(bool colorWithAlpha) : Color(colorWithAlpha) {}
};

class TSWFLineStyle2 : public TSWFLineStyle, public TSWFLineStyle2Flags {
 public:
  TSWFLineStyle2() : TSWFLineStyle(true) {}
  TSWFLineStyle2(const TSWFLineStyle2& other);
  TSWFLineStyle2& operator=(const TSWFLineStyle2& other);
  std::unique_ptr<TSWFLineStyle> Clone() const override { return std::make_unique<TSWFLineStyle2>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;
  bool IsNonScaling() const override { return NoHScale || NoVScale; }
  TSWFFillStyle* GetFill() override { return HasFill ? Fill.get() : nullptr; }

  // The fill of this type, created on first request; asking for another type
  // replaces it. Sets HasFill.
  TSWFFillStyle& FillOfType(uint8_t fillType);

  std::unique_ptr<TSWFFillStyle> Fill;
};

using TSWFLineStyleList = std::vector<std::unique_ptr<TSWFLineStyle>>;

// ---------------------------------------------------------------- style arrays

// How a pair of style arrays and the index widths after them were encoded when
// read: the long count form (0xFF and a UI16) for a count below 255, and the
// index widths (0 for arrays built in memory, which get the minimal widths).
struct TSWFStyleEncoding {
  bool WideFillCount = false, WideLineCount = false;
  uint8_t FillBits = 0, LineBits = 0;
};

// Reads a fill-style array, a line-style array and the byte with the two index
// widths; returns the widths. Styles get the shape version's alpha and kind.
std::pair<uint8_t, uint8_t> ReadStyleArrays(TBitsEngine& be, uint8_t shapeVersion, TSWFFillStyleList& fills,
                                            TSWFLineStyleList& lines, TSWFStyleEncoding& encoding);
// Writes both arrays with the shape version's alpha and the index-width byte;
// returns the widths written (the minimal ones, or wider ones as read). Line
// styles go out in the kind the version demands: a plain one in DefineShape4
// as the second kind with default flags, one of the second kind elsewhere as
// width and colour.
std::pair<uint8_t, uint8_t> WriteStyleArrays(TBitsEngine& be, uint8_t shapeVersion, TSWFFillStyleList& fills,
                                             TSWFLineStyleList& lines, const TSWFStyleEncoding& encoding);

// A style-array count: below 255 one byte, otherwise 0xFF and a UI16 (also
// used for a small count when `wide`).
void WriteStyleCount(TBitsEngine& be, size_t count, bool wide);
// Reads a count; `wide` tells whether the long form was used. `minBytes` is
// the smallest size of one entry: a count the remaining bytes cannot hold is
// refused before anything is allocated.
size_t ReadStyleCount(TBitsEngine& be, bool& wide, size_t minBytes, const char* what);

// ---------------------------------------------------------------- shape records

enum class TSWFShapeRecordKind : uint8_t { End = 0, StyleChange = 1, StraightEdge = 2, CurvedEdge = 3 };

class TSWFShapeRecord {
 public:
  explicit TSWFShapeRecord(TSWFShapeRecordKind kind) : Kind(kind) {}
  virtual ~TSWFShapeRecord() = default;
  virtual std::unique_ptr<TSWFShapeRecord> Clone() const = 0;
  virtual void WriteToStream(TBitsEngine& be) = 0;

  const TSWFShapeRecordKind Kind;
};

using TSWFShapeRecordList = std::vector<std::unique_ptr<TSWFShapeRecord>>;

class TSWFEndShapeRecord : public TSWFShapeRecord {
 public:
  TSWFEndShapeRecord() : TSWFShapeRecord(TSWFShapeRecordKind::End) {}
  std::unique_ptr<TSWFShapeRecord> Clone() const override { return std::make_unique<TSWFEndShapeRecord>(*this); }
  void WriteToStream(TBitsEngine& be) override;
};

// The form a straight edge was read in; built edges use the shortest form.
enum class TSWFLineForm : uint8_t { Minimal, General, Horizontal, Vertical };

class TSWFStraightEdgeRecord : public TSWFShapeRecord {
 public:
  TSWFStraightEdgeRecord(int32_t dx = 0, int32_t dy = 0)
      : TSWFShapeRecord(TSWFShapeRecordKind::StraightEdge), DeltaX(dx), DeltaY(dy) {}
  std::unique_ptr<TSWFShapeRecord> Clone() const override { return std::make_unique<TSWFStraightEdgeRecord>(*this); }
  void WriteToStream(TBitsEngine& be) override;

  int32_t DeltaX, DeltaY;
  uint8_t Bits = 0;  // field width read
  TSWFLineForm Form = TSWFLineForm::Minimal;
};

class TSWFCurvedEdgeRecord : public TSWFShapeRecord {
 public:
  TSWFCurvedEdgeRecord(int32_t cdx = 0, int32_t cdy = 0, int32_t adx = 0, int32_t ady = 0)
      : TSWFShapeRecord(TSWFShapeRecordKind::CurvedEdge),
        AnchorDeltaX(adx), AnchorDeltaY(ady), ControlDeltaX(cdx), ControlDeltaY(cdy) {}
  std::unique_ptr<TSWFShapeRecord> Clone() const override { return std::make_unique<TSWFCurvedEdgeRecord>(*this); }
  // A curve built with all four values 0 writes nothing.
  void WriteToStream(TBitsEngine& be) override;

  int32_t AnchorDeltaX, AnchorDeltaY, ControlDeltaX, ControlDeltaY;
  uint8_t Bits = 0;  // field width read
};

// A style change: a move (DeltaX, DeltaY are the absolute move-to point),
// new fill and line indices, and new style arrays.
class TSWFStyleChangeRecord : public TSWFShapeRecord {
 public:
  TSWFStyleChangeRecord() : TSWFShapeRecord(TSWFShapeRecordKind::StyleChange) {}
  TSWFStyleChangeRecord(const TSWFStyleChangeRecord& other);
  std::unique_ptr<TSWFShapeRecord> Clone() const override { return std::make_unique<TSWFStyleChangeRecord>(*this); }
  // Writes with the index widths in FillBits and LineBits; after new styles
  // these become the widths of the new arrays.
  void WriteToStream(TBitsEngine& be) override;

  void SetFillStyle0(uint16_t i) { FillStyle0 = i; StateFillStyle0 = true; }
  void SetFillStyle1(uint16_t i) { FillStyle1 = i; StateFillStyle1 = true; }
  void SetLineStyle(uint16_t i) { LineStyle = i; StateLineStyle = true; }
  void SetMoveTo(int32_t x, int32_t y) { DeltaX = x; DeltaY = y; StateMoveTo = true; }
  // The new style arrays; the first access sets StateNewStyles.
  TSWFFillStyleList& NewFillStyles() { StateNewStyles = true; return newFillStyles_; }
  TSWFLineStyleList& NewLineStyles() { StateNewStyles = true; return newLineStyles_; }
  const TSWFFillStyleList& GetNewFillStyles() const { return newFillStyles_; }
  const TSWFLineStyleList& GetNewLineStyles() const { return newLineStyles_; }

  int32_t DeltaX = 0, DeltaY = 0;
  uint8_t FillBits = 0, LineBits = 0;  // index widths in force for this record
  uint16_t FillStyle0 = 0, FillStyle1 = 0, LineStyle = 0;
  bool StateFillStyle0 = false, StateFillStyle1 = false, StateLineStyle = false;
  bool StateMoveTo = false, StateNewStyles = false;
  bool HasAlpha = false;
  uint8_t ShapeVersion = 0;  // of the shape being written (sets HasAlpha and the line-style kind)

  // Encoding as read: the move width, the flags exactly as they stood (a file
  // may carry a style change without a move, or an index flag with a zero
  // index width), and the new arrays' encoding.
  uint8_t MoveBits = 0;
  bool FlagsAsRead = false;
  TSWFStyleEncoding NewStylesEncoding;

 private:
  TSWFFillStyleList newFillStyles_;
  TSWFLineStyleList newLineStyles_;
};

// Deep copies of style and record lists.
TSWFFillStyleList CopyFillStyles(const TSWFFillStyleList& source);
TSWFLineStyleList CopyLineStyles(const TSWFLineStyleList& source);
TSWFShapeRecordList CopyShapeRecords(const TSWFShapeRecordList& source);

// Reads shape records up to and including the end record, then aligns to the
// byte. `fillBits` and `lineBits` are the index widths in force at the start;
// new styles inside get the shape version's alpha and line-style kind. Font
// glyphs pass shape version 0 and the widths of their leading byte.
void ReadShapeRecords(TBitsEngine& be, uint8_t fillBits, uint8_t lineBits, uint8_t shapeVersion,
                      TSWFShapeRecordList& out);
// Writes the records starting with the given index widths; end records inside
// the list are skipped and exactly one end record closes it; then aligns to
// the byte. Style changes without new styles lose index flags whose width is 0
// (unless read that way). New styles are written for the shape version.
void WriteShapeRecords(TBitsEngine& be, TSWFShapeRecordList& records, uint8_t fillBits, uint8_t lineBits,
                       uint8_t shapeVersion);

// Calls `visit` on the bitmap id of every bitmap fill among `fills`, the fills
// of `lines` (line styles of the second kind) and, given `records`, the new
// styles of their style-change records.
void VisitBitmapFills(TSWFFillStyleList& fills, TSWFLineStyleList& lines, TSWFShapeRecordList* records,
                      const TCharacterIdVisitor& visit);

// Listings for `swf dump --records`: each as a named list of records.
void DescribeFillStyles(TSWFRecordSink& out, std::string_view name, const TSWFFillStyleList& fills);
void DescribeLineStyles(TSWFRecordSink& out, std::string_view name, const TSWFLineStyleList& lines);
void DescribeShapeRecords(TSWFRecordSink& out, std::string_view name, const TSWFShapeRecordList& records);

}  // namespace marvique
