// Static texts (DefineText, DefineText2) laid out from the font's advances,
// and dynamic text fields (DefineEditText).

#include "authoring/FlashText.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "authoring/FlashFont.h"
#include "authoring/FlashMovie.h"
#include "swf/TextTags.h"

namespace marvique {

namespace {

// A text record holds at most 255 glyph entries.
constexpr size_t kMaxGlyphsPerRecord = 255;

// Scales a value in movie units by a factor (UnitFactor here). The multiplication is done in 64
// bits before the result is narrowed back to int32.
int32_t Times(int32_t v, int32_t factor) { return static_cast<int32_t>(int64_t{v} * factor); }

// Text-record offsets are 16-bit, so out-of-range positions saturate rather than wrap: 40000
// becomes 32767 and -40000 becomes -32768.
int16_t Offset16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

// Shared by the three public forms. A negative font Size gives a height of 0. The colour word is
// split low byte first into R, G, B and A, so 0xFF0000FF gives R 255, G 0, B 0, A 255.
TFlashText::TFlashText(TFlashMovie* owner, TFlashFont& font, uint32_t color)
    : TFlashVisualObject(owner),
      Font(&font),
      FontHeight(static_cast<uint16_t>(std::clamp(font.Size, 0, 0xFFFF))) {
  Color.SetRGBA({static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                 static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 24)});
}

TFlashText::TFlashText(TFlashMovie* owner, uint8_t alignment, TPoint origin, TFlashFont& font, uint32_t color,
                       std::string text)
    : TFlashText(owner, font, color) {
  // The characters go into the font so that their glyphs are embedded and GlyphIndexTable can find
  // them later.
  Text = std::move(text);
  font.AddText(Text);
  // With a factor of 20, an origin x of 200 becomes 4000 twips.
  X = Times(origin.X, UnitFactor());
  Y = Times(origin.Y, UnitFactor());
  Anchored = true;
  font.UsedByText = true;
  // Called last because it also switches the font's layout on.
  SetAlignment(alignment);
}

// Not Anchored, so TextBounds returns Bounds unchanged and the pen starts at the box's top left.
// Nothing here turns the font's layout on.
TFlashText::TFlashText(TFlashMovie* owner, TRect rect, TFlashFont& font, uint32_t color, std::u16string text)
    : TFlashText(owner, font, color) {
  WideText = std::move(text);
  font.AddWideText(WideText);
  int32_t f = UnitFactor();
  Bounds = TSWFRect(Times(rect.Left, f), Times(rect.Top, f), Times(rect.Right, f), Times(rect.Bottom, f));
  X = Bounds.Xmin();
  Y = Bounds.Ymin();
  font.UsedByText = true;
}

std::unique_ptr<TFlashText> TFlashText::CreateEditText(TFlashMovie* owner, TRect rect, TFlashFont& font,
                                                       uint32_t color, std::u16string text) {
  // The constructor is private, hence the factory. The field is never Anchored.
  std::unique_ptr<TFlashText> field(new TFlashText(owner, font, color));
  field->EditText = true;
  field->WideText = std::move(text);
  // A field draws from the embedded glyphs unless the font is a device font.
  if (!font.DeviceFont) font.AddWideText(field->WideText);
  // Set for device fonts too, even though no characters are added to them.
  font.UsedByEditText = true;
  int32_t f = field->UnitFactor();
  field->Bounds =
      TSWFRect(Times(rect.Left, f), Times(rect.Top, f), Times(rect.Right, f), Times(rect.Bottom, f));
  field->X = field->Bounds.Xmin();
  field->Y = field->Bounds.Ymin();
  return field;
}

uint8_t TFlashText::MinVersion() const {
  if (!EditText) return 3;
  return Edit.AutoSize ? 6 : 4;  // as DefineEditText without a font class
}

void TFlashText::SetAlignment(uint8_t alignment) {
  Alignment = alignment;
  Font->SetHasLayout(true);
}

// The matrix is allocated on first use. BuildTextTag copies it only if it exists, so HasMatrix
// tells whether the tag keeps its default matrix.
TSWFMatrix& TFlashText::Matrix() {
  if (!matrix_) matrix_ = std::make_unique<TSWFMatrix>();
  return *matrix_;
}

// For an anchored text, X is the left edge for alignment 0, the right edge for 1, and the centre
// for 2 and 3. A width of 1000 centred at X 4000 gives 3500 to 4500. The top is always Y, and the
// height is the measured one.
TSWFRect TFlashText::TextBounds() const {
  if (!Anchored) return Bounds;
  TTextExtent e = IsWide() ? Font->MeasureWideText(WideText) : Font->MeasureText(Text);
  // Only the 8-bit measurement is rescaled. With Size 480 and FontHeight 240, a width of 2000
  // becomes 1000. Wide text keeps its measured extent.
  if (!IsWide() && Font->Size != 0) {
    // Measured at the font's size; the text may be set at another height.
    auto rescale = [this](int32_t v) {
      return static_cast<int32_t>(std::lround(static_cast<double>(v) * FontHeight / Font->Size));
    };
    e = {rescale(e.Width), rescale(e.Height)};
  }
  int32_t left = X;
  if (Alignment == 1) left -= e.Width;
  if (Alignment == 2 || Alignment == 3) left -= e.Width / 2;
  return TSWFRect(left, Y, left + e.Width, Y + e.Height);
}

// One text record in the font, colour and height of the text, its baseline
// the font's ascent below the top of the box; one glyph entry per character
// in text order with the advance scaled to the height plus the letter
// spacing. Records are cut after 255 glyphs; each continuation starts at the
// pen position of the one before.
std::unique_ptr<TSWFDefineText> TFlashText::BuildTextTag() const {
  // An empty text yields no tag, so WriteToStream writes nothing for it.
  if (Text.empty() && WideText.empty()) return nullptr;
  // An opaque colour uses DefineText; any alpha below 255 needs DefineText2.
  std::unique_ptr<TSWFDefineText> tag =
      Color.Alpha == 255 ? std::make_unique<TSWFDefineText>() : std::make_unique<TSWFDefineText2>();
  tag->TextID = CharacterId;
  // Outlines and metrics must exist before the indices and the ascent are used. Metrics are read
  // only when all three are still zero.
  Font->BuildOutlines();
  if (Font->Ascent == 0 && Font->Descent == 0 && Font->Leading == 0) Font->ReadMetrics();
  tag->Bounds = TextBounds();
  if (matrix_) tag->Matrix = *matrix_;

  // UTF-16 units are used as keys directly; 8-bit characters are mapped through KeyOf8Bit.
  std::vector<uint16_t> keys;
  if (IsWide())
    keys.assign(WideText.begin(), WideText.end());
  else
    for (char c : Text) keys.push_back(TFlashFont::KeyOf8Bit(static_cast<uint8_t>(c)));

  // Characters missing from this table are dropped entirely, so they get neither a glyph nor an
  // advance.
  std::map<uint16_t, int> indices = Font->GlyphIndexTable();
  std::vector<TSWFGlyphEntry> entries;
  for (uint16_t key : keys) {
    auto found = indices.find(key);
    if (found == indices.end()) continue;  // a character the font does not carry
    // The advance is scaled from the em square to FontHeight. An advance of half the em at a
    // height of 240 twips gives 120, and LetterSpacing is then added.
    double advance = static_cast<double>(Font->FindChar(key)->Advance) / TFontFace::EmSquare * FontHeight;
    entries.push_back(
        {static_cast<uint32_t>(found->second), static_cast<int32_t>(std::lround(advance)) + LetterSpacing});
  }

  // This is the ceiling of the entry count over 255, with a minimum of one. 600 entries give 3
  // records (255, 255, 90); no entries give one empty record.
  size_t recordCount = std::max<size_t>(1, (entries.size() + kMaxGlyphsPerRecord - 1) / kMaxGlyphsPerRecord);
  int64_t penX = tag->Bounds.Xmin();
  for (size_t r = 0; r < recordCount; ++r) {
    TSWFTextRecord record;
    // Only the first record sets font, colour, height and the baseline: the ascent scaled to the
    // height, below the box top. Its x offset is written only when the left edge is not 0.
    if (r == 0) {
      record.HasFont = true;
      record.FontID = Font->CharacterId;
      record.HasColor = true;
      record.Color = Color;
      record.TextHeight = FontHeight;
      record.HasYOffset = true;
      record.YOffset =
          Offset16(std::lround(static_cast<double>(Font->Ascent) / TFontFace::EmSquare * FontHeight) +
                   int64_t{tag->Bounds.Ymin()});
      record.HasXOffset = tag->Bounds.Xmin() != 0;
      record.XOffset = Offset16(tag->Bounds.Xmin());
    } else {
      record.HasXOffset = true;
      record.XOffset = Offset16(penX);
    }
    size_t end = std::min(entries.size(), (r + 1) * kMaxGlyphsPerRecord);
    for (size_t i = r * kMaxGlyphsPerRecord; i < end; ++i) {
      record.Glyphs.push_back(entries[i]);
      penX += entries[i].GlyphAdvance;
      // The bit widths grow to fit the widest index and advance across all records, since the
      // whole tag shares one width of each.
      tag->GlyphBits = std::max(tag->GlyphBits, UnsignedBitCount(entries[i].GlyphIndex));
      tag->AdvanceBits = std::max(tag->AdvanceBits, SignedBitCount(entries[i].GlyphAdvance));
    }
    tag->Records.push_back(std::move(record));
  }
  return tag;
}

std::unique_ptr<TSWFDefineEditText> TFlashText::BuildEditTextTag() const {
  auto tag = std::make_unique<TSWFDefineEditText>();
  // Without an owner, version 6 is assumed.
  tag->Version = Owner ? Owner->GetVersion() : 6;
  tag->CharacterID = CharacterId;
  tag->Bounds = Bounds;
  // A field has text when either string is non-empty. Both strings are copied through.
  tag->HasText = !WideText.empty() || !Text.empty();
  tag->WideInitialText = WideText;
  tag->InitialText = Text;
  tag->WordWrap = Edit.WordWrap;
  tag->Multiline = Edit.Multiline;
  tag->Password = Edit.Password;
  tag->ReadOnly = Edit.ReadOnly;
  tag->NoSelect = Edit.NoSelect;
  tag->Border = Edit.Border;
  tag->HTML = Edit.HTML;
  tag->AutoSize = Edit.AutoSize;
  tag->HasTextColor = true;
  tag->TextColor.SetRGBA(Color.ToRGBA());
  // A MaxLength of 0 leaves the flag off, meaning no limit.
  tag->HasMaxLength = Edit.MaxLength > 0;
  tag->MaxLength = Edit.MaxLength;
  tag->HasFont = true;
  tag->FontID = Font->CharacterId;
  tag->FontHeight = FontHeight;
  // Embedded glyphs are used unless the font is a device font. Layout is always written, carrying
  // Alignment.
  tag->UseOutlines = !Font->DeviceFont;
  tag->HasLayout = true;
  tag->Align = Alignment;
  tag->LeftMargin = Edit.LeftMargin;
  tag->RightMargin = Edit.RightMargin;
  tag->Indent = Edit.Indent;
  tag->Leading = Edit.Leading;
  tag->VariableName = Edit.VariableName;
  return tag;
}

void TFlashText::WriteToStream(TBitsEngine& be) {
  if (EditText) {
    BuildEditTextTag()->WriteToStream(be);
    return;
  }
  if (auto tag = BuildTextTag()) tag->WriteToStream(be);
}

TFlashText& AddEditText(TFlashMovie& movie, const std::u16string& text, uint32_t color, TRect rect,
                        TFlashFont& font) {
  // Ownership of the new field passes to the movie, which assigns its character id and files it in
  // the text list.
  return movie.AddCharacter(TFlashText::CreateEditText(&movie, rect, font, color, text), &movie.TextList());
}

}  // namespace marvique
