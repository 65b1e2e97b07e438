#pragma once
// Text tags: static text (DefineText, DefineText2), edit fields
// (DefineEditText) and the anti-aliasing settings of a text (CSMTextSettings).

#include <cstdint>
#include <string>
#include <vector>

#include "swf/SWFObject.h"

namespace marvique {

struct TSWFGlyphEntry {
  uint32_t GlyphIndex = 0;
  int32_t GlyphAdvance = 0;
};

// One text record: an optional change of font, colour, position and height,
// then glyphs.
struct TSWFTextRecord {
  bool HasFont = false, HasColor = false, HasXOffset = false, HasYOffset = false;
  uint8_t Reserved = 0;  // the three bits after the record-type bit
  uint16_t FontID = 0;
  TSWFRGBA Color{false};  // RGB in DefineText, RGBA in DefineText2
  int16_t XOffset = 0, YOffset = 0;
  uint16_t TextHeight = 0;
  std::vector<TSWFGlyphEntry> Glyphs;
};

// DefineText (11) and DefineText2 (33, colours with alpha).
class TSWFDefineText : public TSWFCopyAssign<TSWFDefineText> {
 public:
  TSWFDefineText() : TSWFDefineText(11) {}
  uint8_t MinVersion() const override { return TagID == 33 ? 3 : 1; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(TextID); }
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t TextID = 0;
  TSWFRect Bounds;
  TSWFMatrix Matrix;
  // Widths of the glyph indices and advances, used unchanged for every entry.
  uint8_t GlyphBits = 0, AdvanceBits = 0;
  std::vector<TSWFTextRecord> Records;

 protected:
  explicit TSWFDefineText(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFDefineText2 : public TSWFDefineText {
 public:
  TSWFDefineText2() : TSWFDefineText(33) {}
};

// DefineEditText (37): an input or dynamic text field.
class TSWFDefineEditText : public TSWFCopyAssign<TSWFDefineEditText> {
 public:
  TSWFDefineEditText() : TSWFCopyAssign(37) {}
  // 9 with a font class, 6 with AutoSize, else 4.
  uint8_t MinVersion() const override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0;
  TSWFRect Bounds;
  bool HasText = false, WordWrap = false, Multiline = false, Password = false, ReadOnly = false;
  bool HasTextColor = false, HasMaxLength = false, HasFont = false;
  // Read from the file; written as well when Version > 8 and FontClass is set.
  bool HasFontClass = false;
  bool AutoSize = false, HasLayout = false, NoSelect = false, Border = false;
  bool WasStatic = false;  // the bit between Border and HTML
  bool HTML = false, UseOutlines = false;
  uint16_t FontID = 0;
  std::string FontClass;
  uint16_t FontHeight = 0;
  TSWFRGBA TextColor{true};
  uint16_t MaxLength = 0;
  uint8_t Align = 0;
  uint16_t LeftMargin = 0, RightMargin = 0, Indent = 0;
  int16_t Leading = 0;
  std::string VariableName;
  // The initial text: WideInitialText when set, else the 8-bit InitialText.
  std::string InitialText;
  std::u16string WideInitialText;
  // Set by the reader: the texts hold the file's bytes and are written back unchanged.
  bool TextAsRead = false;
};

// CSMTextSettings (74): anti-aliasing settings of a text.
class TSWFCSMTextSettings : public TSWFCopyAssign<TSWFCSMTextSettings> {
 public:
  TSWFCSMTextSettings() : TSWFCopyAssign(74) {}
  uint8_t MinVersion() const override { return 8; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(TextID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t TextID = 0;
  uint8_t UseFlashType = 0;  // 2 bits
  uint8_t GridFit = 0;       // 3 bits
  uint8_t Reserved = 0;      // 3 bits
  float Thickness = 0, Sharpness = 0;
  uint8_t Reserved2 = 0;  // the closing byte
};

void RegisterTextTags();

}  // namespace marvique
