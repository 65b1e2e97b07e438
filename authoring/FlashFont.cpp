// The embedded font: its characters, metrics, outlines and DefineFont2 tag.

#include "authoring/FlashFont.h"

#include <algorithm>
#include <cmath>

#include "authoring/FlashMovie.h"
#include "swf/TextCodec.h"

namespace marvique {

// ---------------------------------------------------------------- TFlashChar

TFlashChar::TFlashChar(uint16_t code, bool wide)
    : Code(code),
      Wide(wide),
      UnicodeCode(code > 255 || wide ? code : TFlashFont::KeyOf8Bit(static_cast<uint8_t>(code))),
      Edges(Records) {}

// ---------------------------------------------------------------- TFlashFont

TFlashFont::TFlashFont(TFlashMovie* owner, int32_t size, bool bold, bool italic, std::string fontName,
                       bool deviceFont)
    : TFlashIDObject(owner),
      FontName(std::move(fontName)),
      Size(size * (owner ? owner->TwipsFactor : 1)),
      Bold(bold),
      Italic(italic),
      DeviceFont(deviceFont) {}

// Bytes 128-159 map to Windows-1252 code points above 255, so their key differs from the byte
// itself.
uint16_t TFlashFont::KeyOf8Bit(uint8_t byte) { return static_cast<uint16_t>(Cp1252ToCodePoint(byte)); }

const TFontFace& TFlashFont::Face() const {
  // Looked up once and cached in the mutable face_, so later calls in const methods reuse the same
  // face.
  if (!face_) face_ = FindFontFace(Cp1252ToUtf8(FontName), Bold, Italic);
  return *face_;
}

// For 129, 134 and 136 only the language code changes; Encoding keeps its previous value.
void TFlashFont::SetCharSet(uint8_t charSet) {
  switch (charSet) {
    case 0:  // ANSI
    case 2:  // symbol
      LanguageCode = 0;
      Encoding = feANSI;
      break;
    case 1:  // default
      LanguageCode = 0;
      Encoding = feWide;
      break;
    case 128:  // Shift-JIS
      LanguageCode = 2;
      Encoding = feShiftJIS;
      break;
    case 129:
      LanguageCode = 3;
      break;  // Hangul
    case 134:
      LanguageCode = 4;
      break;  // GB 2312
    case 136:
      LanguageCode = 5;
      break;  // Big5
    default:
      LanguageCode = 64;
      Encoding = feWide;
      break;
  }
}

void TFlashFont::SetHasLayout(bool flag) {
  // Metrics are read only on the change from off to on; setting true again does not re-read them.
  if (flag && !HasLayout) ReadMetrics();
  HasLayout = flag;
}

void TFlashFont::ReadMetrics() {
  const TFontMetrics& m = Face().Metrics();
  // Metrics are clamped to 0..65535, so a negative face value is written as 0.
  auto word = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); };
  Ascent = word(m.Ascent);
  Descent = word(m.Descent);
  Leading = word(m.Leading);
}

// ---------------------------------------------------------------- characters

void TFlashFont::AddChar(uint16_t code) {
  if (code > 255) WideChars = true;
  // Once the font is wide, the code itself is the key. Before that, a byte is keyed by its
  // Windows-1252 meaning. Characters added earlier keep the keys they had.
  uint16_t key = WideChars ? code : KeyOf8Bit(static_cast<uint8_t>(code));
  // Inserting at the lower bound keeps Chars ascending by Key(), which FindChar's binary search
  // needs.
  auto at = std::lower_bound(Chars.begin(), Chars.end(), key,
                             [](const std::unique_ptr<TFlashChar>& c, uint16_t k) { return c->Key() < k; });
  if (at != Chars.end() && (*at)->Key() == key) {
    (*at)->Used = true;
  } else {
    Chars.insert(at, std::make_unique<TFlashChar>(code, WideChars));
  }
  // Wide codes need version 6, so the movie is raised here instead of at write time.
  if (WideChars && Owner && Owner->GetVersion() < 6) Owner->SetVersion(6);
}

void TFlashFont::AddText(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    // In a wide font the code is taken as Unicode: add what the byte means.
    AddChar(WideChars ? KeyOf8Bit(byte) : byte);
  }
}

void TFlashFont::AddWideText(std::u16string_view text) {
  WideChars = true;
  for (char16_t unit : text) AddChar(unit);
}

TFlashChar* TFlashFont::FindChar(uint16_t key) const {
  auto at = std::lower_bound(Chars.begin(), Chars.end(), key,
                             [](const std::unique_ptr<TFlashChar>& c, uint16_t k) { return c->Key() < k; });
  return at != Chars.end() && (*at)->Key() == key ? at->get() : nullptr;
}

void TFlashFont::BuildOutlines() {
  const TFontFace& face = Face();
  for (auto& c : Chars) {
    // HasOutline is set before the fetch, so a character without contours is not fetched again on
    // the next write.
    if (!c->Used || c->HasOutline) continue;
    c->HasOutline = true;
    // A glyph without contours (a space) keeps no records at all: only its advance.
    if (!face.Outline(c->UnicodeCode, c->Edges)) c->Records.clear();
    c->Advance = face.Advance(c->UnicodeCode);
  }
}

// ---------------------------------------------------------------- measuring

TTextExtent TFlashFont::Scaled(TTextExtent units) const {
  // Face units are 1024 per em: 512 units at Size 400 twips give 512 × 400 / 1024 = 200.
  auto scale = [this](int32_t v) {
    return static_cast<int32_t>(std::lround(static_cast<double>(v) * Size / TFontFace::EmSquare));
  };
  return {scale(units.Width), scale(units.Height)};
}

TTextExtent TFlashFont::MeasureText(std::string_view text) {
  std::u32string codes;
  // Always reads the bytes as Windows-1252, even in a wide font.
  for (char c : text) codes += static_cast<char32_t>(KeyOf8Bit(static_cast<uint8_t>(c)));
  return Scaled(Face().MeasureText(codes));
}

TTextExtent TFlashFont::MeasureWideText(std::u16string_view text) {
  return Scaled(Face().MeasureText(std::u32string(text.begin(), text.end())));
}

// ---------------------------------------------------------------- writing

bool TFlashFont::WritesWideCodes() const {
  if (Encoding == feWide || WideChars) return true;
  // A character added while the font was wide forces wide codes, except in a device font.
  return !DeviceFont && std::any_of(Chars.begin(), Chars.end(), [](const auto& c) { return c->Wide; });
}

std::vector<const TFlashChar*> TFlashFont::WrittenOrder() const {
  std::vector<const TFlashChar*> order;
  // A device font no static text uses writes no glyphs, so every index lookup then misses.
  if (!WritesGlyphs()) return order;
  for (const auto& c : Chars)
    if (c->Used) order.push_back(c.get());
  // 8-bit codes are written in code order, which differs from the Unicode
  // order of the list for the Windows-1252 characters 128-159.
  if (!WritesWideCodes())
    std::stable_sort(order.begin(), order.end(),
                     [](const TFlashChar* a, const TFlashChar* b) { return a->Code < b->Code; });
  return order;
}

std::map<uint16_t, int> TFlashFont::GlyphIndexTable() const {
  std::map<uint16_t, int> table;
  std::vector<const TFlashChar*> order = WrittenOrder();
  // The index is the position in WrittenOrder, the same order WriteToStream writes glyphs in, so
  // text records refer to the right glyph.
  for (size_t i = 0; i < order.size(); ++i) table.emplace(order[i]->Key(), static_cast<int>(i));
  return table;
}

int TFlashFont::GlyphIndex(uint16_t key) const {
  // Builds the whole table on each call.
  std::map<uint16_t, int> table = GlyphIndexTable();
  auto found = table.find(key);
  return found == table.end() ? -1 : found->second;
}

// DefineFont2: the style and encoding flags, the metrics with layout, and
// (unless this is a device font no static text uses) one glyph per used
// character with its code, its advance and an empty bounds rectangle. The
// kerning pairs of the face between the written characters go with the layout.
void TFlashFont::WriteToStream(TBitsEngine& be) {
  TSWFDefineFont2 tag;
  // With no owner the tag is written at version 6.
  tag.Version = Owner ? Owner->GetVersion() : 6;
  tag.FontID = CharacterId;
  // An edit text needs layout data, so layout is written when one uses the font even if HasLayout
  // is off.
  tag.HasLayout = HasLayout || UsedByEditText;
  tag.ShiftJIS = Encoding == feShiftJIS;
  tag.ANSI = Encoding == feANSI;
  tag.SmallText = SmallText;
  tag.WideCodes = WritesWideCodes();
  tag.Italic = Italic;
  tag.Bold = Bold;
  tag.LanguageCode = LanguageCode;
  tag.FontName = FontName;

  // All-zero metrics mean they were never read; they are fetched lazily here.
  if ((tag.HasLayout || !Chars.empty()) && Ascent == 0 && Descent == 0 && Leading == 0) ReadMetrics();
  if (tag.HasLayout) {
    tag.Ascent = Ascent;
    tag.Descent = Descent;
    tag.Leading = static_cast<int16_t>(Leading);
  }
  if (WritesGlyphs()) BuildOutlines();
  std::vector<const TFlashChar*> order = WrittenOrder();
  // Wide tags carry each character's Unicode value; 8-bit tags carry the code as added.
  auto codeOf = [&](const TFlashChar* c) { return tag.WideCodes ? c->UnicodeCode : c->Code; };
  for (const TFlashChar* c : order) {
    TSWFGlyphShape glyph;
    glyph.Records = CopyShapeRecords(c->Records);
    tag.Glyphs.push_back(std::move(glyph));
    tag.Codes.push_back(codeOf(c));
    if (tag.HasLayout) {
      // Advances are stored in 16 bits and clamped to that range.
      tag.Advances.push_back(static_cast<int16_t>(std::clamp(c->Advance, -32768, 32767)));
      tag.Bounds.push_back(TSWFRectRec{});
    }
  }
  if (tag.HasLayout && Face().HasKerning()) {
    // Every ordered pair of written characters is asked, and only nonzero kernings are kept.
    for (const TFlashChar* left : order)
      for (const TFlashChar* right : order)
        if (int32_t k = Face().Kerning(left->UnicodeCode, right->UnicodeCode))
          tag.Kerning.push_back(
              {codeOf(left), codeOf(right), static_cast<int16_t>(std::clamp(k, -32768, 32767))});
  }
  tag.WriteToStream(be);
}

}  // namespace marvique
