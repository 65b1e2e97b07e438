#pragma once
// TFlashFont: an embedded font character, written as DefineFont2. It collects
// the characters its texts use (TFlashChar, kept in Unicode order) and takes
// their outlines and advances from the installed face of the same name (see
// FontReader.h) at 1024 units per em, when the font or its first text is
// written. A device font embeds no outlines unless a static text uses it.
//
//   TFlashFont& font = movie.AddFont({"Arial", 20, true});
//   movie.AddText("Home", 0xFF000000, 0, {10, 10}, font);  // adds H, o, m, e
//   font.Source().Describe();  // which installed face supplies the outlines
//
// 8-bit texts are Windows-1252; a character above 255, or any UTF-16 text,
// makes the font wide (WideChars) and raises the movie to version 6.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FlashEdges.h"
#include "authoring/FlashObject.h"
#include "authoring/FontReader.h"
#include "swf/FontTags.h"

namespace marvique {

// One glyph of a font.
class TFlashChar {
 public:
  // `wide`: the font's WideChars when the character was added.
  TFlashChar(uint16_t code, bool wide);
  TFlashChar(const TFlashChar&) = delete;
  TFlashChar& operator=(const TFlashChar&) = delete;

  // The sort key of the font's list: the Unicode value of the character.
  uint16_t Key() const { return Code >= 128 ? UnicodeCode : Code; }

  uint16_t Code;                // the code as added
  bool Wide;                    // the font's WideChars at the time of adding
  uint16_t UnicodeCode;         // Code when above 255 or Wide, else its Windows-1252 meaning
  TSWFShapeRecordList Records;  // the glyph's outline, font units
  TFlashEdges Edges;            // the path builder over Records (no unit factor)
  int32_t Advance = 0;          // font units
  bool Used = true;
  bool HasOutline = false;
};

// DefineFont2 language codes and encodings chosen by SetCharSet.
enum TFontEncoding : uint8_t { feANSI = 0, feShiftJIS = 1, feWide = 2 };

class TFlashFont : public TFlashIDObject {
 public:
  // `size` in the owner's units (Size = size x TwipsFactor); `fontName` is the
  // face name as 8-bit system text.
  TFlashFont(TFlashMovie* owner, int32_t size, bool bold, bool italic, std::string fontName, bool deviceFont);
  TFlashFont(const TFlashFont&) = delete;
  TFlashFont& operator=(const TFlashFont&) = delete;

  uint8_t MinVersion() const override { return 3; }
  // Writes DefineFont2 (see the source for the rules of codes and glyphs).
  void WriteToStream(TBitsEngine& be) override;
  bool IsResourceDefinition() const override { return true; }

  // A Windows character-set number: 0 ANSI and 2 symbol give ANSI codes, 1
  // (default) wide codes, 128 Shift-JIS, 129 Hangul, 134 GB 2312 and 136 Big5
  // their language codes; any other wide codes with language code 64.
  void SetCharSet(uint8_t charSet);
  // Switching layout on for the first time reads the metrics.
  void SetHasLayout(bool flag);

  // Adds a code (above 255 makes the font wide); a character already present
  // is marked used again.
  void AddChar(uint16_t code);
  // 8-bit (Windows-1252) text, byte by byte; in a wide font each byte is added
  // as the Unicode character it stands for.
  void AddText(std::string_view text);
  // UTF-16 text, unit by unit; makes the font wide first.
  void AddWideText(std::u16string_view text);

  // Fetches outline and advance of every used character that has none yet.
  void BuildOutlines();
  // Reads ascent, descent and leading from the installed face.
  void ReadMetrics();
  // Width and height of a text in twips at Size (the extent at 1024 units per
  // em scaled to Size and rounded).
  TTextExtent MeasureText(std::string_view text);
  TTextExtent MeasureWideText(std::u16string_view text);

  // The installed face that supplies outlines and metrics, and how it was
  // found (a substitute for a face that is not installed is reported there).
  const TFontFace& Face() const;
  const TFontSource& Source() const { return Face().Source(); }

  // The key under which an 8-bit character or a UTF-16 unit is kept.
  static uint16_t KeyOf8Bit(uint8_t byte);
  // The character for a key, or none.
  TFlashChar* FindChar(uint16_t key) const;
  // Whether the DefineFont2 tag carries 16-bit (Unicode) codes.
  bool WritesWideCodes() const;
  // Whether glyphs are written (a device font only when a static text uses it).
  bool WritesGlyphs() const { return !DeviceFont || UsedByText; }
  // Key -> index of the character's glyph in the tag as written.
  std::map<uint16_t, int> GlyphIndexTable() const;
  // The index of one character's glyph, or -1.
  int GlyphIndex(uint16_t key) const;

  std::string FontName;  // 8-bit system text
  int32_t Size;          // twips
  bool Bold, Italic;
  bool DeviceFont;
  uint8_t Encoding = feANSI;
  uint8_t LanguageCode = 0;
  bool HasLayout = false;
  bool SmallText = false;
  bool UsedByText = false, UsedByEditText = false;
  bool WideChars = false;
  uint16_t Ascent = 0, Descent = 0, Leading = 0;   // 1024 units per em
  std::vector<std::unique_ptr<TFlashChar>> Chars;  // ascending by Key()

 private:
  // The characters in the order their glyphs are written.
  std::vector<const TFlashChar*> WrittenOrder() const;
  TTextExtent Scaled(TTextExtent units) const;

  mutable std::shared_ptr<const TFontFace> face_;
};

}  // namespace marvique
