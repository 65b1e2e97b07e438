// Shape records: end, style change, straight and curved edges, and the reader
// and writer of a record list shared by shapes, morph shapes and font glyphs.

#include "swf/ShapeRecords.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "swf/SWFError.h"
#include "swf/ShapeRecordsIO.h"

namespace marvique {

namespace {

// Edge deltas are written in n bits with n - 2 in a 4-bit field.
constexpr int kMaxEdgeBits = 17;

// True when every value fits a signed field of `bits` bits.
bool FitSigned(std::initializer_list<int32_t> values, int bits) {
  // A width of 0 or less never fits, and a width of 32 or more holds any int32_t, so only widths 1
  // to 31 reach the range test.
  if (bits <= 0 || bits >= 32) return bits >= 32;
  // The signed range of `bits` bits, computed in 64 bits so the shift cannot overflow; for 3 bits
  // this is -4..3.
  int64_t low = -(int64_t{1} << (bits - 1)), high = (int64_t{1} << (bits - 1)) - 1;
  for (int32_t v : values)
    if (v < low || v > high) return false;
  return true;
}

// The width of a group of signed fields: the width read while the values
// still fit it (a file may use the exact width of -2^k, one bit less than the
// minimal rule gives), otherwise the minimal width, at least `floor`.
int GroupWidth(std::initializer_list<int32_t> values, uint8_t readBits, int floor) {
  // A width taken from the file is kept, raised to `floor`, as long as the current values still
  // fit it.
  if (readBits > 0 && FitSigned(values, readBits)) return std::max<int>(readBits, floor);
  int32_t maxAbs = 0;
  for (int32_t v : values) maxAbs = MaxAbs(maxAbs, v);
  // `readBits` takes part in the maximum so a record never shrinks below the width it was read
  // with, even after its values grew.
  return std::max({static_cast<int>(SignedBitCount(maxAbs)), floor, static_cast<int>(readBits)});
}

int EdgeBits(std::initializer_list<int32_t> values, uint8_t readBits, const char* what) {
  // The floor is 2 because the width is stored as n - 2, so a 4-bit field gives widths 2..17.
  int n = GroupWidth(values, readBits, 2);
  // A width above 17 would need n - 2 above 15, which the 4-bit field cannot hold.
  if (n > kMaxEdgeBits) {
    int32_t maxAbs = 0;
    for (int32_t v : values) maxAbs = MaxAbs(maxAbs, v);
    throw ESWFError(std::string(what) + " delta " + std::to_string(maxAbs) +
                    " is beyond the 65535 twips an edge record can hold");
  }
  return n;
}

// The value goes out as its two's-complement bit pattern; the reader's GetSBits restores the sign.
void WriteSigned(TBitsEngine& be, int32_t v, int bits) { be.WriteBits(static_cast<uint32_t>(v), bits); }

void WriteIndex(TBitsEngine& be, uint16_t index, uint8_t bits, const char* what) {
  // A width of 16 or more holds any uint16_t, so the check is skipped; with width 0 only index 0
  // passes, and it writes no bits.
  if (bits < 16 && index >= (1u << bits))
    throw ESWFError(std::string(what) + " index " + std::to_string(index) + " does not fit in " +
                    std::to_string(bits) + " bits");
  be.WriteBits(index, bits);
}

}  // namespace

// An edge flag of 0 and five zero flags: the same six bits the reader takes as the end record.
void TSWFEndShapeRecord::WriteToStream(TBitsEngine& be) { be.WriteBits(0, 6); }

void TSWFStraightEdgeRecord::WriteToStream(TBitsEngine& be) {
  // The width covers both deltas even for a horizontal or vertical edge, so a width read from the
  // file is kept in either form.
  int n = EdgeBits({DeltaX, DeltaY}, Bits, "straight edge");
  // The form read is kept while the deltas still allow it.
  TSWFLineForm form = Form;
  // A read form is dropped when the other delta is no longer 0, and the shortest form is chosen
  // instead.
  if ((form == TSWFLineForm::Vertical && DeltaX != 0) || (form == TSWFLineForm::Horizontal && DeltaY != 0))
    form = TSWFLineForm::Minimal;
  // The general form is chosen only when both deltas are non-zero; an edge of (0, 0) goes out as
  // vertical with a zero DeltaY.
  if (form == TSWFLineForm::Minimal) {
    if (DeltaX != 0 && DeltaY != 0)
      form = TSWFLineForm::General;
    else
      form = DeltaX == 0 ? TSWFLineForm::Vertical : TSWFLineForm::Horizontal;
  }
  // Edge flag 1, then straight flag 1.
  be.WriteBits(3, 2);
  // The width as n - 2; EdgeBits keeps n in 2..17.
  be.WriteBits(static_cast<uint32_t>(n - 2), 4);
  if (form == TSWFLineForm::General) {
    be.WriteBit(true);
    WriteSigned(be, DeltaX, n);
    WriteSigned(be, DeltaY, n);
  } else {
    bool vertical = form == TSWFLineForm::Vertical;
    // General flag 0, then the vertical flag, then the one delta the form uses.
    be.WriteBit(false);
    be.WriteBit(vertical);
    WriteSigned(be, vertical ? DeltaY : DeltaX, n);
  }
}

void TSWFCurvedEdgeRecord::WriteToStream(TBitsEngine& be) {
  // A curve read from a file has Bits of at least 2, so it is written back even when all four
  // deltas are 0.
  if (MaxAbs(ControlDeltaX, ControlDeltaY, AnchorDeltaX, AnchorDeltaY) == 0 && Bits == 0) return;
  int n = EdgeBits({ControlDeltaX, ControlDeltaY, AnchorDeltaX, AnchorDeltaY}, Bits, "curved edge");
  // Edge flag 1, then straight flag 0.
  be.WriteBits(2, 2);
  be.WriteBits(static_cast<uint32_t>(n - 2), 4);
  // Control point before anchor, the order ReadEdge expects.
  WriteSigned(be, ControlDeltaX, n);
  WriteSigned(be, ControlDeltaY, n);
  WriteSigned(be, AnchorDeltaX, n);
  WriteSigned(be, AnchorDeltaY, n);
}

// Written out because the two style lists hold unique_ptr; they are deep-copied with Clone through
// CopyFillStyles and CopyLineStyles.
TSWFStyleChangeRecord::TSWFStyleChangeRecord(const TSWFStyleChangeRecord& other)
    : TSWFShapeRecord(TSWFShapeRecordKind::StyleChange),
      DeltaX(other.DeltaX),
      DeltaY(other.DeltaY),
      FillBits(other.FillBits),
      LineBits(other.LineBits),
      FillStyle0(other.FillStyle0),
      FillStyle1(other.FillStyle1),
      LineStyle(other.LineStyle),
      StateFillStyle0(other.StateFillStyle0),
      StateFillStyle1(other.StateFillStyle1),
      StateLineStyle(other.StateLineStyle),
      StateMoveTo(other.StateMoveTo),
      StateNewStyles(other.StateNewStyles),
      HasAlpha(other.HasAlpha),
      ShapeVersion(other.ShapeVersion),
      MoveBits(other.MoveBits),
      FlagsAsRead(other.FlagsAsRead),
      NewStylesEncoding(other.NewStylesEncoding),
      newFillStyles_(CopyFillStyles(other.newFillStyles_)),
      newLineStyles_(CopyLineStyles(other.newLineStyles_)) {}

void TSWFStyleChangeRecord::WriteToStream(TBitsEngine& be) {
  bool anyIndex = StateFillStyle0 || StateFillStyle1 || StateLineStyle;
  // A record built here always moves unless it selects a style; either way a
  // record with no flag at all would read as the end record.
  bool move = (FlagsAsRead || anyIndex) ? StateMoveTo : true;
  // This case arises when a record's flags are cleared after it was read, or when
  // WriteShapeRecords drops zero-width index flags. A record built in memory with only new styles
  // also moves, because the line above forces `move` for it.
  if (!move && !anyIndex && !StateNewStyles) move = true;

  // The type bit 0, then the five flags in the order ReadShapeRecords tests them: 16, 8, 4, 2, 1.
  be.WriteBit(false);
  be.WriteBit(StateNewStyles);
  be.WriteBit(StateLineStyle);
  be.WriteBit(StateFillStyle1);
  be.WriteBit(StateFillStyle0);
  be.WriteBit(move);
  if (move) {
    int count = GroupWidth({DeltaX, DeltaY}, MoveBits, 0);
    // 31 is the largest width the 5-bit field can hold.
    if (count > 31) throw ESWFError("style change move does not fit in 31 bits");
    be.WriteBits(static_cast<uint32_t>(count), 5);
    WriteSigned(be, DeltaX, count);
    WriteSigned(be, DeltaY, count);
  }
  // The indices use the widths in force before this record's own new arrays.
  if (StateFillStyle0) WriteIndex(be, FillStyle0, FillBits, "fill style 0");
  if (StateFillStyle1) WriteIndex(be, FillStyle1, FillBits, "fill style 1");
  if (StateLineStyle) WriteIndex(be, LineStyle, LineBits, "line style");
  if (StateNewStyles) {
    // The style arrays are byte-oriented, so the bit stream is aligned first.
    be.FlushLastByte(true);
    auto bits = WriteStyleArrays(be, ShapeVersion, newFillStyles_, newLineStyles_, NewStylesEncoding);
    // The new widths are stored here so that WriteShapeRecords can pass them on to the records
    // that follow.
    FillBits = bits.first;
    LineBits = bits.second;
  }
}

TSWFShapeRecordList CopyShapeRecords(const TSWFShapeRecordList& source) {
  TSWFShapeRecordList copy;
  // Each record is deep-copied through its own Clone, keeping its concrete type.
  copy.reserve(source.size());
  for (const auto& record : source) copy.push_back(record->Clone());
  return copy;
}

// ---------------------------------------------------------------- reading

namespace {

// Called after the edge flag has been read; the next bit tells straight from curved.
std::unique_ptr<TSWFShapeRecord> ReadEdge(TBitsEngine& be) {
  bool straight = be.GetBit();
  // The stored nibble is n - 2, so widths run from 2 to 17.
  int n = static_cast<int>(be.GetBits(4)) + 2;
  if (straight) {
    auto edge = std::make_unique<TSWFStraightEdgeRecord>();
    // The width and the form are kept so that the writer can reproduce the same bits.
    edge->Bits = static_cast<uint8_t>(n);
    if (be.GetBit()) {
      edge->Form = TSWFLineForm::General;
      edge->DeltaX = be.GetSBits(n);
      edge->DeltaY = be.GetSBits(n);
    } else if (be.GetBit()) {
      edge->Form = TSWFLineForm::Vertical;
      edge->DeltaY = be.GetSBits(n);
    } else {
      edge->Form = TSWFLineForm::Horizontal;
      edge->DeltaX = be.GetSBits(n);
    }
    return edge;
  }
  auto curve = std::make_unique<TSWFCurvedEdgeRecord>();
  curve->Bits = static_cast<uint8_t>(n);
  curve->ControlDeltaX = be.GetSBits(n);
  curve->ControlDeltaY = be.GetSBits(n);
  curve->AnchorDeltaX = be.GetSBits(n);
  curve->AnchorDeltaY = be.GetSBits(n);
  return curve;
}

}  // namespace

// `fillBits` and `lineBits` are local copies, replaced after each record with new styles so that
// the records after it use the new widths.
void ReadShapeRecords(TBitsEngine& be, uint8_t fillBits, uint8_t lineBits, uint8_t shapeVersion,
                      TSWFShapeRecordList& out) {
  for (;;) {
    // The first bit of every record is the edge flag.
    if (be.GetBit()) {
      out.push_back(ReadEdge(be));
      continue;
    }
    // For a non-edge record, five flags of 0 mark the end record, which is kept in `out` as its
    // last entry.
    uint32_t flags = be.GetBits(5);
    if (flags == 0) {
      out.push_back(std::make_unique<TSWFEndShapeRecord>());
      break;
    }
    auto change = std::make_unique<TSWFStyleChangeRecord>();
    // This makes the writer keep StateMoveTo and any zero-width index flags exactly as read.
    change->FlagsAsRead = true;
    change->ShapeVersion = shapeVersion;
    change->HasAlpha = ShapeVersionHasAlpha(shapeVersion);
    // The widths in force are stored on the record, although WriteShapeRecords replaces them with
    // its own.
    change->FillBits = fillBits;
    change->LineBits = lineBits;
    change->StateNewStyles = flags & 16;
    change->StateLineStyle = flags & 8;
    change->StateFillStyle1 = flags & 4;
    change->StateFillStyle0 = flags & 2;
    change->StateMoveTo = flags & 1;
    if (change->StateMoveTo) {
      int count = static_cast<int>(be.GetBits(5));
      change->MoveBits = static_cast<uint8_t>(count);
      change->DeltaX = be.GetSBits(count);
      change->DeltaY = be.GetSBits(count);
    }
    // With a width of 0 no bits are read.
    if (change->StateFillStyle0) change->FillStyle0 = static_cast<uint16_t>(be.GetBits(fillBits));
    if (change->StateFillStyle1) change->FillStyle1 = static_cast<uint16_t>(be.GetBits(fillBits));
    if (change->StateLineStyle) change->LineStyle = static_cast<uint16_t>(be.GetBits(lineBits));
    if (change->StateNewStyles) {
      be.FlushLastByte(false);
      auto bits = ReadStyleArrays(be, shapeVersion, change->NewFillStyles(), change->NewLineStyles(),
                                  change->NewStylesEncoding);
      fillBits = bits.first;
      lineBits = bits.second;
    }
    out.push_back(std::move(change));
  }
  // The record list ends on a byte boundary.
  be.FlushLastByte(false);
}

void WriteShapeRecords(TBitsEngine& be, TSWFShapeRecordList& records, uint8_t fillBits, uint8_t lineBits,
                       uint8_t shapeVersion) {
  for (size_t i = 0; i < records.size(); ++i) {
    TSWFShapeRecord& record = *records[i];
    // An end record is written only when it is last in the list; any earlier one is skipped and
    // writing goes on.
    if (record.Kind == TSWFShapeRecordKind::End && i + 1 != records.size()) continue;
    if (record.Kind != TSWFShapeRecordKind::StyleChange) {
      record.WriteToStream(be);
      continue;
    }
    auto& change = static_cast<TSWFStyleChangeRecord&>(record);
    // These overwrite whatever the record holds, so the widths in force come only from the
    // arguments and from earlier new styles.
    change.ShapeVersion = shapeVersion;
    change.HasAlpha = ShapeVersionHasAlpha(shapeVersion);
    change.FillBits = fillBits;
    change.LineBits = lineBits;
    if (!change.StateNewStyles && !change.FlagsAsRead) {
      // Without this a built record with a non-zero index and a zero width would make WriteIndex
      // throw; if no flag is left, WriteToStream forces a move.
      if (fillBits == 0) change.StateFillStyle0 = change.StateFillStyle1 = false;
      if (lineBits == 0) change.StateLineStyle = false;
    }
    change.WriteToStream(be);
    // WriteToStream has left the new arrays' widths in the record's FillBits and LineBits.
    if (change.StateNewStyles) {
      fillBits = change.FillBits;
      lineBits = change.LineBits;
    }
  }
  // This adds the closing end record when it is missing; for [edge, end, edge] the inner end is
  // skipped, and six zero bits follow the second edge.
  if (records.empty() || records.back()->Kind != TSWFShapeRecordKind::End) be.WriteBits(0, 6);
  be.FlushLastByte(true);
}

}  // namespace marvique
