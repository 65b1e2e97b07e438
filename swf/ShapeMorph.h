#pragma once
// Morph shapes: DefineMorphShape (46) and DefineMorphShape2 (84), with their
// fill and line styles that carry a start and an end value of each item.
// Colours are always RGBA.

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/SWFObject.h"
#include "swf/ShapeRecords.h"

namespace marvique {

class TSWFMorphFillStyle {
 public:
  explicit TSWFMorphFillStyle(uint8_t fillType) : FillType(fillType) {}
  virtual ~TSWFMorphFillStyle() = default;

  // A new fill of the class for `fillType`; an unknown type raises ESWFReadError.
  static std::unique_ptr<TSWFMorphFillStyle> Create(uint8_t fillType);
  virtual std::unique_ptr<TSWFMorphFillStyle> Clone() const = 0;
  // Reads the start and end values after the type byte.
  virtual void ReadFromStream(TBitsEngine& be) = 0;
  // Writes the type byte and the values.
  virtual void WriteToStream(TBitsEngine& be) const = 0;
  virtual uint16_t* BitmapIDRef() { return nullptr; }

  uint8_t FillType;
};

using TSWFMorphFillStyleList = std::vector<std::unique_ptr<TSWFMorphFillStyle>>;

class TSWFMorphColorFill : public TSWFMorphFillStyle {
 public:
  TSWFMorphColorFill() : TSWFMorphFillStyle(0x00) {}
  std::unique_ptr<TSWFMorphFillStyle> Clone() const override { return std::make_unique<TSWFMorphColorFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  TSWFRGBA StartColor{true}, EndColor{true};
};

struct TSWFMorphGradientEntry {
  uint8_t StartRatio = 0;
  TSWFRGBA StartColor{true};
  uint8_t EndRatio = 0;
  TSWFRGBA EndColor{true};
};

// Linear (0x10) or radial (0x12) morph gradient; at most 15 entries.
class TSWFMorphGradientFill : public TSWFMorphFillStyle {
 public:
  static constexpr size_t MaxEntries = 15;
  explicit TSWFMorphGradientFill(uint8_t fillType = 0x10) : TSWFMorphFillStyle(fillType) {}
  std::unique_ptr<TSWFMorphFillStyle> Clone() const override { return std::make_unique<TSWFMorphGradientFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  TSWFMatrix StartMatrix, EndMatrix;
  uint8_t SpreadMode = 0, InterpolationMode = 0;  // the top bits of the count byte
  std::vector<TSWFMorphGradientEntry> Entries;
};

class TSWFMorphFocalGradientFill : public TSWFMorphGradientFill {
 public:
  TSWFMorphFocalGradientFill() : TSWFMorphGradientFill(0x13) {}
  std::unique_ptr<TSWFMorphFillStyle> Clone() const override {
    return std::make_unique<TSWFMorphFocalGradientFill>(*this);
  }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  uint16_t StartFocalPoint = 0, EndFocalPoint = 0;
};

class TSWFMorphImageFill : public TSWFMorphFillStyle {
 public:
  explicit TSWFMorphImageFill(uint8_t fillType = 0x41) : TSWFMorphFillStyle(fillType) {}
  std::unique_ptr<TSWFMorphFillStyle> Clone() const override { return std::make_unique<TSWFMorphImageFill>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;
  uint16_t* BitmapIDRef() override { return &BitmapID; }

  uint16_t BitmapID = 0;
  TSWFMatrix StartMatrix, EndMatrix;
};

class TSWFMorphLineStyle {
 public:
  TSWFMorphLineStyle() = default;
  virtual ~TSWFMorphLineStyle() = default;
  virtual std::unique_ptr<TSWFMorphLineStyle> Clone() const { return std::make_unique<TSWFMorphLineStyle>(*this); }
  virtual void ReadFromStream(TBitsEngine& be);
  virtual void WriteToStream(TBitsEngine& be) const;
  virtual bool IsNonScaling() const { return false; }
  virtual TSWFMorphFillStyle* GetFill() { return nullptr; }

  uint16_t StartWidth = 0, EndWidth = 0;
  TSWFRGBA StartColor{true}, EndColor{true};
};

class TSWFMorphLineStyle2 : public TSWFMorphLineStyle, public TSWFLineStyle2Flags {
 public:
  TSWFMorphLineStyle2() = default;
  TSWFMorphLineStyle2(const TSWFMorphLineStyle2& other);
  TSWFMorphLineStyle2& operator=(const TSWFMorphLineStyle2& other);
  std::unique_ptr<TSWFMorphLineStyle> Clone() const override { return std::make_unique<TSWFMorphLineStyle2>(*this); }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;
  bool IsNonScaling() const override { return NoHScale || NoVScale; }
  TSWFMorphFillStyle* GetFill() override { return HasFill ? Fill.get() : nullptr; }

  // The fill of this type, created on first request (replacing a fill of
  // another type); sets HasFill.
  TSWFMorphFillStyle& FillOfType(uint8_t fillType);

  std::unique_ptr<TSWFMorphFillStyle> Fill;
};

using TSWFMorphLineStyleList = std::vector<std::unique_ptr<TSWFMorphLineStyle>>;

class TSWFDefineMorphShape : public TSWFObject {
 public:
  TSWFDefineMorphShape() : TSWFDefineMorphShape(46) {}

  void Assign(const TBasedSWFObject& source) override;
  uint8_t MinVersion() const override { return 3; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  // The bitmap of every bitmap morph fill (also the fills of line styles).
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  // What follows the end bounds in DefineMorphShape2; nothing here.
  virtual void ReadExtra(TBitsEngine& be) {}
  virtual void WriteExtra(TBitsEngine& be) {}

  uint16_t CharacterID = 0;
  TSWFRect StartBounds, EndBounds;
  TSWFMorphFillStyleList MorphFillStyles;
  TSWFMorphLineStyleList MorphLineStyles;
  TSWFShapeRecordList StartEdges, EndEdges;

  // Encoding as read: the long count forms and the index widths of the start
  // edges (the style encoding), and the index-width byte of the end edges.
  TSWFStyleEncoding StyleEncoding;
  bool EndBitsAsRead = false;
  uint8_t EndFillBits = 0, EndLineBits = 0;

 protected:
  explicit TSWFDefineMorphShape(uint16_t tagID) : TSWFObject(tagID) {}
  bool UsesLineStyle2() const { return TagID == 84; }
};

class TSWFDefineMorphShape2 : public TSWFDefineMorphShape {
 public:
  TSWFDefineMorphShape2() : TSWFDefineMorphShape(84) {}

  // From a DefineMorphShape: the bounds become the edge bounds too, and each
  // plain line style becomes one of the second kind with the same widths and colours.
  void Assign(const TBasedSWFObject& source) override;
  // Edge bounds, then the stroke flags (recomputed on writing unless read).
  void ReadExtra(TBitsEngine& be) override;
  void WriteExtra(TBitsEngine& be) override;

  TSWFRect StartEdgeBounds, EndEdgeBounds;
  bool UsesNonScalingStrokes = false, UsesScalingStrokes = false;
  uint8_t ReservedFlags = 0;
  bool StrokeFlagsAsRead = false;
};

}  // namespace marvique
