#pragma once
// Font tags: glyph outlines (DefineFont, DefineFont2, DefineFont3), font
// information for device and glyph fonts (DefineFontInfo, DefineFontInfo2),
// advanced anti-aliasing zones (DefineFontAlignZones) and the font's name
// and copyright (DefineFontName).
//
// Names read from a file are kept as the file stores them (TextAsRead) and
// written back unchanged; names set here are 8-bit text, converted to UTF-8
// on writing where the version demands it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "swf/SWFObject.h"
#include "swf/ShapeRecords.h"

namespace marvique {

// One glyph outline: the byte with the fill- and line-index widths, then
// shape records without styles.
class TSWFGlyphShape {
 public:
  TSWFGlyphShape() = default;
  TSWFGlyphShape(const TSWFGlyphShape& other);
  TSWFGlyphShape& operator=(const TSWFGlyphShape& other);
  TSWFGlyphShape(TSWFGlyphShape&&) = default;
  TSWFGlyphShape& operator=(TSWFGlyphShape&&) = default;

  // Reads the glyph's bytes. A glyph whose records cannot be read, or do not
  // write back to the same bytes, keeps its bytes as RawBytes.
  void Read(std::span<const uint8_t> bytes);
  // Writes RawBytes when set; otherwise the width byte and the records (one
  // end record closing them). A built glyph whose first style change selects
  // no fill, or fill 1 with index 0, selects fill style 1 = 1.
  void Write(TBitsEngine& be);
  std::vector<uint8_t> Bytes();

  TSWFShapeRecordList Records;
  uint8_t IndexBits = 0x10;  // fill-index width in the high nibble, line-index width in the low
  std::optional<std::vector<uint8_t>> RawBytes;
};

using TSWFGlyphList = std::vector<TSWFGlyphShape>;

// DefineFont (10): glyph outlines only; codes and names come from a
// DefineFontInfo tag.
class TSWFDefineFont : public TSWFCopyAssign<TSWFDefineFont> {
 public:
  TSWFDefineFont() : TSWFCopyAssign(10) {}
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(FontID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t FontID = 0;
  TSWFGlyphList Glyphs;
};

struct TSWFKerningRecord {
  uint16_t Code1 = 0, Code2 = 0;
  int16_t Adjustment = 0;
};

// DefineFont2 (48) and DefineFont3 (75).
class TSWFDefineFont2 : public TSWFCopyAssign<TSWFDefineFont2> {
 public:
  TSWFDefineFont2() : TSWFDefineFont2(48) {}
  uint8_t MinVersion() const override { return TagID == 75 ? 8 : 3; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(FontID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t FontID = 0;
  bool HasLayout = false, ShiftJIS = false, SmallText = false, ANSI = false;
  bool WideOffsets = false, WideCodes = false, Italic = false, Bold = false;
  uint8_t LanguageCode = 0;
  std::string FontName;
  TSWFGlyphList Glyphs;
  std::vector<uint16_t> Codes;  // one per glyph
  uint16_t Ascent = 0, Descent = 0;
  int16_t Leading = 0;
  std::vector<int16_t> Advances;     // one per glyph
  std::vector<TSWFRectRec> Bounds;   // one per glyph
  std::vector<TSWFKerningRecord> Kerning;

  // Set by the reader: the flags are written as read (WideOffsets still turns
  // on when the offsets need it), the name as the file stores it, and a font
  // without glyphs keeps or leaves out its code-table offset as it was.
  bool FlagsAsRead = false;
  bool TextAsRead = false;
  bool CodeTableOffsetWithoutGlyphs = true;

 protected:
  explicit TSWFDefineFont2(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFDefineFont3 : public TSWFDefineFont2 {
 public:
  TSWFDefineFont3() : TSWFDefineFont2(75) { WideCodes = true; }
};

// DefineFontInfo (13) and DefineFontInfo2 (62, with a language code and
// always 16-bit codes).
class TSWFDefineFontInfo : public TSWFCopyAssign<TSWFDefineFontInfo> {
 public:
  TSWFDefineFontInfo() : TSWFDefineFontInfo(13) {}
  uint8_t MinVersion() const override { return TagID == 62 ? 6 : 1; }
  // The code table runs to the end of the body.
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(FontID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t FontID = 0;
  std::string FontName;
  uint8_t Reserved = 0;  // the two leading flag bits
  bool SmallText = false, ShiftJIS = false, ANSI = false, Italic = false, Bold = false, WideCodes = false;
  uint8_t LanguageCode = 0;  // DefineFontInfo2 only
  std::vector<uint16_t> Codes;
  bool TextAsRead = false;

 protected:
  explicit TSWFDefineFontInfo(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFDefineFontInfo2 : public TSWFDefineFontInfo {
 public:
  TSWFDefineFontInfo2() : TSWFDefineFontInfo(62) { WideCodes = true; }
};

struct TSWFZoneData {
  uint16_t AlignmentCoordinate = 0, Range = 0;  // half-precision floats, as raw words
};

struct TSWFZoneRecord {
  std::vector<TSWFZoneData> ZoneData;
  uint8_t Flags = 0;  // bit 1 ZoneMaskY, bit 0 ZoneMaskX (other bits as read)
};

class TSWFDefineFontAlignZones : public TSWFCopyAssign<TSWFDefineFontAlignZones> {
 public:
  TSWFDefineFontAlignZones() : TSWFCopyAssign(73) {}
  uint8_t MinVersion() const override { return 8; }
  // Zone records run to the end of the body.
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(FontID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t FontID = 0;
  uint8_t CSMTableHint = 0;  // 2 bits
  uint8_t Reserved = 0;      // the low 6 bits of that byte
  std::vector<TSWFZoneRecord> Zones;
};

class TSWFDefineFontName : public TSWFCopyAssign<TSWFDefineFontName> {
 public:
  TSWFDefineFontName() : TSWFCopyAssign(88) {}
  uint8_t MinVersion() const override { return 9; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(FontID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t FontID = 0;
  std::string FontName, FontCopyright;
};

void RegisterFontTags();

}  // namespace marvique
