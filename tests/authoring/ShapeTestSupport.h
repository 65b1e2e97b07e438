#pragma once
// Helpers of the shape tests: shape records written as a short text, and a
// shape tag read back from the bytes a shape wrote.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObject.h"
#include "swf/BitmapTags.h"
#include "swf/BitsEngine.h"
#include "swf/SWFCompression.h"
#include "swf/ShapeTags.h"

namespace marvique::test {

// "S f1=1 m(10,20)" for a style change (only the parts it sets), "L(dx,dy)"
// for a straight edge, "C(cx,cy,ax,ay)" for a curve, "E" for the end record;
// records separated by blanks.
inline std::string DescribeRecords(const TSWFShapeRecordList& records) {
  std::string out;
  auto num = [](int32_t v) { return std::to_string(v); };
  for (const auto& record : records) {
    if (!out.empty()) out += ' ';
    switch (record->Kind) {
      case TSWFShapeRecordKind::StyleChange: {
        auto& s = static_cast<const TSWFStyleChangeRecord&>(*record);
        out += 'S';
        if (s.StateFillStyle0) out += " f0=" + num(s.FillStyle0);
        if (s.StateFillStyle1) out += " f1=" + num(s.FillStyle1);
        if (s.StateLineStyle) out += " l=" + num(s.LineStyle);
        if (s.StateMoveTo) out += " m(" + num(s.DeltaX) + "," + num(s.DeltaY) + ")";
        break;
      }
      case TSWFShapeRecordKind::StraightEdge: {
        auto& e = static_cast<const TSWFStraightEdgeRecord&>(*record);
        out += "L(" + num(e.DeltaX) + "," + num(e.DeltaY) + ")";
        break;
      }
      case TSWFShapeRecordKind::CurvedEdge: {
        auto& c = static_cast<const TSWFCurvedEdgeRecord&>(*record);
        out += "C(" + num(c.ControlDeltaX) + "," + num(c.ControlDeltaY) + "," + num(c.AnchorDeltaX) + "," +
               num(c.AnchorDeltaY) + ")";
        break;
      }
      case TSWFShapeRecordKind::End:
        out += 'E';
        break;
    }
  }
  return out;
}

// The four edges of a rectangle, without the field widths it was read with.
inline std::array<int32_t, 4> Box(const TSWFRect& r) { return {r.Xmin(), r.Ymin(), r.Xmax(), r.Ymax()}; }
inline std::array<int32_t, 4> Box(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
  return {xmin, ymin, xmax, ymax};
}

// Reads the one shape tag in `bytes` (header and body) back into a tag object.
inline std::unique_ptr<TSWFDefineShape> ReadShapeTag(const std::vector<uint8_t>& bytes) {
  TBitsEngine be{std::span<const uint8_t>(bytes)};
  uint16_t header = be.ReadWord();
  uint16_t code = header >> 6;
  uint32_t length = header & 0x3F;
  if (length == 0x3F) length = be.ReadDWord();
  size_t start = bytes.size() - length;
  EXPECT_EQ(start + length, bytes.size()) << "one tag expected";
  auto tag = CreateShapeTag(code);
  if (!tag) {
    ADD_FAILURE() << "tag code " << code << " is not a shape";
    return nullptr;
  }
  TBitsEngine body{std::span<const uint8_t>(bytes).subspan(start)};
  tag->ReadFromStream(body);
  return tag;
}

// A bitmap character for the bitmap-fill tests: 24-bit pixels (0xRRGGBB, top
// row first) written as DefineBitsLossless.
class TTestBitmap : public TFlashIDObject {
 public:
  TTestBitmap(uint16_t width, uint16_t height, std::vector<uint32_t> pixels)
      : Width(width), Height(height), Pixels(std::move(pixels)) {}
  uint8_t MinVersion() const override { return 2; }
  void WriteToStream(TBitsEngine& be) override {
    TSWFDefineBitsLossless tag;
    tag.CharacterID = CharacterId;
    tag.BitmapFormat = 5;
    tag.BitmapWidth = Width;
    tag.BitmapHeight = Height;
    std::vector<uint8_t> raw;
    for (uint32_t p : Pixels) raw.insert(raw.end(), {255, uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    DeflateAppend(tag.Data, raw, {});
    tag.WriteToStream(be);
  }

  uint16_t Width, Height;
  std::vector<uint32_t> Pixels;
};

}  // namespace marvique::test
