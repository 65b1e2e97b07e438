#pragma once
// Helpers of the shape tests: shape records written as a short text, and a
// shape tag read back from the bytes a shape wrote.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "swf/BitsEngine.h"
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

}  // namespace marvique::test
