/*
 * Reads, writes and describes the text tags: static text (codes 11 and 33, one class told apart by
 * TagID), edit fields (37) and anti-aliasing settings (74). It also registers their classes with
 * the tag factory. Each ReadFromStream parses a body through TBitsEngine in the same field order
 * its WriteTagBody emits. VisitDefinedIds and VisitReferencedIds expose the character ids a tag
 * defines or uses, and DescribeRecords lists the fields to a sink.
 */
#include "swf/TextTags.h"

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"
#include "swf/TextCodec.h"

namespace marvique {

// ---------------------------------------------------------------- DefineText, DefineText2

void TSWFDefineText::ReadFromStream(TBitsEngine& be) {
  TextID = be.ReadWord();
  Bounds.FromRec(be.ReadRect());
  Matrix.FromRec(be.ReadMatrix());
  GlyphBits = be.ReadByte();
  AdvanceBits = be.ReadByte();
  // Wider fields could not fit GlyphIndex (32-bit unsigned) or GlyphAdvance (32-bit signed).
  if (GlyphBits > 32 || AdvanceBits > 32) throw ESWFReadError("glyph or advance width above 32 bits");
  Records.clear();
  // The tag code, not the class, decides whether colours carry alpha; the same test is used when
  // writing.
  bool withAlpha = TagID == 33;
  for (;;) {
    uint8_t flags = be.ReadByte();
    // A zero flag byte ends the list. It is not stored, and WriteTagBody appends it again.
    if (flags == 0) break;
    // Without the top bit the byte is not a text record; Position() - 1 points back at that flag
    // byte.
    if (!(flags & 0x80)) throw ESWFReadError("text record of unknown type at byte " + std::to_string(be.Position() - 1));
    TSWFTextRecord record;
    // For example flags 0x8D (1000 1101) give Reserved 0, a font, a colour and an X offset, but no
    // Y offset.
    record.Reserved = (flags >> 4) & 7;
    record.HasFont = flags & 8;
    record.HasColor = flags & 4;
    record.HasYOffset = flags & 2;
    record.HasXOffset = flags & 1;
    if (record.HasFont) record.FontID = be.ReadWord();
    if (record.HasColor) {
      record.Color.SetHasAlpha(withAlpha);
      if (withAlpha)
        record.Color.SetRGBA(be.ReadRGBA());
      else
        record.Color.SetRGB(be.ReadRGB());
    }
    // Offsets are signed 16-bit values stored as words.
    if (record.HasXOffset) record.XOffset = static_cast<int16_t>(be.ReadWord());
    if (record.HasYOffset) record.YOffset = static_cast<int16_t>(be.ReadWord());
    // The height belongs to the font change but follows the offsets; the writer keeps the same
    // order.
    if (record.HasFont) record.TextHeight = be.ReadWord();
    // The glyph count is one byte, which is why WriteTagBody refuses records with more than 255
    // glyphs.
    uint8_t count = be.ReadByte();
    for (uint8_t i = 0; i < count; ++i) {
      TSWFGlyphEntry entry;
      // Entries are bit-packed with the tag-wide widths: with GlyphBits 6 and AdvanceBits 9, three
      // glyphs take 45 bits.
      entry.GlyphIndex = be.GetBits(GlyphBits);
      entry.GlyphAdvance = be.GetSBits(AdvanceBits);
      record.Glyphs.push_back(entry);
    }
    // The record's bits end on a byte boundary, so the next flag byte is read whole.
    be.FlushLastByte(false);
    Records.push_back(std::move(record));
  }
}

void TSWFDefineText::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(TextID);
  be.WriteRect(Bounds.ToRec());
  be.WriteMatrix(Matrix.ToRec());
  be.WriteByte(GlyphBits);
  be.WriteByte(AdvanceBits);
  bool withAlpha = TagID == 33;
  for (const TSWFTextRecord& record : Records) {
    if (record.Glyphs.size() > 255) throw ESWFError(TagName(TagID) + ": a text record holds at most 255 glyphs");
    // The leading 1 is the record-type bit the reader requires.
    be.WriteBits(1, 1);
    be.WriteBits(record.Reserved, 3);
    be.WriteBit(record.HasFont);
    be.WriteBit(record.HasColor);
    be.WriteBit(record.HasYOffset);
    be.WriteBit(record.HasXOffset);
    if (record.HasFont) be.WriteWord(record.FontID);
    if (record.HasColor) {
      if (withAlpha)
        be.WriteRGBA(record.Color.ToRGBA());
      else
        be.WriteRGB(record.Color.ToRec());
    }
    if (record.HasXOffset) be.WriteWord(static_cast<uint16_t>(record.XOffset));
    if (record.HasYOffset) be.WriteWord(static_cast<uint16_t>(record.YOffset));
    if (record.HasFont) be.WriteWord(record.TextHeight);
    be.WriteByte(static_cast<uint8_t>(record.Glyphs.size()));
    for (const TSWFGlyphEntry& entry : record.Glyphs) {
      // The index must fit GlyphBits: with 6 bits, index 64 >> 6 = 1, so it fails. At 32 bits
      // every index fits, and the shift is skipped.
      if (GlyphBits < 32 && entry.GlyphIndex >> GlyphBits)
        throw ESWFError(TagName(TagID) + ": glyph index " + std::to_string(entry.GlyphIndex) + " needs more than " +
                        std::to_string(GlyphBits) + " bits");
      be.WriteBits(entry.GlyphIndex, GlyphBits);
      be.WriteBits(static_cast<uint32_t>(entry.GlyphAdvance), AdvanceBits);
    }
    // Pads the record to a byte, as the reader expects before the next flag byte.
    be.FlushLastByte(true);
  }
  // The zero byte that ends the record list.
  be.WriteByte(0);
}

void TSWFDefineText::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  // Only records that change the font name a font id.
  for (TSWFTextRecord& record : Records)
    if (record.HasFont) visit(record.FontID);
}

void TSWFDefineText::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("textID", TextID);
  DescribeRect(out, "bounds", Bounds.ToRec());
  DescribeMatrix(out, "matrix", Matrix.ToRec());
  out.Int("glyphBits", GlyphBits);
  out.Int("advanceBits", AdvanceBits);
  out.BeginList("records");
  for (const TSWFTextRecord& record : Records) {
    out.BeginRecord("");
    if (record.HasFont) {
      out.Int("fontID", record.FontID);
      out.Int("textHeight", record.TextHeight);
    }
    // Colours are described as RGBA for both tag codes.
    if (record.HasColor) DescribeRGBA(out, "color", record.Color.ToRGBA());
    if (record.HasXOffset) out.Int("xOffset", record.XOffset);
    if (record.HasYOffset) out.Int("yOffset", record.YOffset);
    out.BeginList("glyphs");
    for (const TSWFGlyphEntry& entry : record.Glyphs) {
      out.BeginRecord("");
      out.Int("index", entry.GlyphIndex);
      out.Int("advance", entry.GlyphAdvance);
      out.EndRecord();
    }
    out.EndList();
    out.EndRecord();
  }
  out.EndList();
}

// ---------------------------------------------------------------- DefineEditText

uint8_t TSWFDefineEditText::MinVersion() const {
  // A font class, by its flag or by a non-empty FontClass, needs version 9. Otherwise AutoSize
  // needs 6, and anything else needs 4.
  if (HasFontClass || !FontClass.empty()) return 9;
  return AutoSize ? 6 : 4;
}

void TSWFDefineEditText::ReadFromStream(TBitsEngine& be) {
  // Marks the texts as file bytes, so WriteTagBody writes them back as they were read.
  TextAsRead = true;
  CharacterID = be.ReadWord();
  Bounds.FromRec(be.ReadRect());
  // The sixteen flag bits come in this order; WriteTagBody writes the same list in the same order.
  HasText = be.GetBit();
  WordWrap = be.GetBit();
  Multiline = be.GetBit();
  Password = be.GetBit();
  ReadOnly = be.GetBit();
  HasTextColor = be.GetBit();
  HasMaxLength = be.GetBit();
  HasFont = be.GetBit();
  HasFontClass = be.GetBit();
  AutoSize = be.GetBit();
  HasLayout = be.GetBit();
  NoSelect = be.GetBit();
  Border = be.GetBit();
  WasStatic = be.GetBit();
  HTML = be.GetBit();
  UseOutlines = be.GetBit();
  if (HasFont) FontID = be.ReadWord();
  if (HasFontClass) FontClass = be.ReadString();
  // Players read the height with either of the two font flags.
  if (HasFont || HasFontClass) FontHeight = be.ReadWord();
  if (HasTextColor) TextColor.SetRGBA(be.ReadRGBA());
  if (HasMaxLength) MaxLength = be.ReadWord();
  if (HasLayout) {
    Align = be.ReadByte();
    LeftMargin = be.ReadWord();
    RightMargin = be.ReadWord();
    Indent = be.ReadWord();
    Leading = static_cast<int16_t>(be.ReadWord());
  }
  VariableName = be.ReadString();
  // Clearing the wide text makes InitialText, the file's bytes, the text in use.
  WideInitialText.clear();
  InitialText = HasText ? be.ReadString() : std::string();
}

void TSWFDefineEditText::WriteTagBody(TBitsEngine& be) {
  // A FontClass set without its flag is still written when Version > 8. For example, Version 9
  // with FontClass "X" writes flag 1 and the name; Version 8 writes neither. The flag bit and the
  // string always go together.
  bool hasFontClass = HasFontClass || (Version > 8 && !FontClass.empty());
  be.WriteWord(CharacterID);
  be.WriteRect(Bounds.ToRec());
  for (bool flag : {HasText, WordWrap, Multiline, Password, ReadOnly, HasTextColor, HasMaxLength, HasFont,
                    hasFontClass, AutoSize, HasLayout, NoSelect, Border, WasStatic, HTML, UseOutlines})
    be.WriteBit(flag);
  if (HasFont) be.WriteWord(FontID);
  if (hasFontClass) be.WriteString(FontClass);
  if (HasFont || hasFontClass) be.WriteWord(FontHeight);
  if (HasTextColor) be.WriteRGBA(TextColor.ToRGBA());
  if (HasMaxLength) be.WriteWord(MaxLength);
  if (HasLayout) {
    be.WriteByte(Align);
    be.WriteWord(LeftMargin);
    be.WriteWord(RightMargin);
    be.WriteWord(Indent);
    be.WriteWord(static_cast<uint16_t>(Leading));
  }
  be.WriteString(VariableName, true, !TextAsRead && Version > 5);
  // Without HasText the body ends after the variable name, as the reader expects.
  if (!HasText) return;
  // Three sources in turn: the stored bytes of a read tag, then WideInitialText converted to UTF-8
  // when set, then the 8-bit InitialText.
  if (TextAsRead)
    be.WriteString(InitialText);
  else if (!WideInitialText.empty())
    be.WriteString(Utf16ToUtf8(WideInitialText));
  else
    be.WriteString(InitialText, true, Version > 5 && !HTML);
}

void TSWFDefineEditText::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  if (HasFont) visit(FontID);
}

void TSWFDefineEditText::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterID", CharacterID);
  DescribeRect(out, "bounds", Bounds.ToRec());
  if (HasFont) out.Int("fontID", FontID);
  if (HasFontClass) out.Text("fontClass", FontClass);
  if (HasFont || HasFontClass) out.Int("fontHeight", FontHeight);
  if (HasTextColor) DescribeRGBA(out, "textColor", TextColor.ToRGBA());
  if (HasMaxLength) out.Int("maxLength", MaxLength);
  if (HasLayout) {
    out.Int("align", Align);
    out.Int("leftMargin", LeftMargin);
    out.Int("rightMargin", RightMargin);
    out.Int("indent", Indent);
    out.Int("leading", Leading);
  }
  out.Bool("wordWrap", WordWrap);
  out.Bool("multiline", Multiline);
  out.Bool("password", Password);
  out.Bool("readOnly", ReadOnly);
  out.Bool("autoSize", AutoSize);
  out.Bool("noSelect", NoSelect);
  out.Bool("border", Border);
  out.Bool("html", HTML);
  out.Bool("useOutlines", UseOutlines);
  out.Text("variableName", VariableName);
  // The description prefers the wide text, converted to UTF-8, as the writer does.
  if (HasText) out.Text("initialText", WideInitialText.empty() ? InitialText : Utf16ToUtf8(WideInitialText));
}

// ---------------------------------------------------------------- CSMTextSettings

void TSWFCSMTextSettings::ReadFromStream(TBitsEngine& be) {
  TextID = be.ReadWord();
  // The byte after TextID splits 2+3+3 bits: 0x48 (01 001 000) gives UseFlashType 1, GridFit 1 and
  // Reserved 0.
  UseFlashType = static_cast<uint8_t>(be.GetBits(2));
  GridFit = static_cast<uint8_t>(be.GetBits(3));
  Reserved = static_cast<uint8_t>(be.GetBits(3));
  Thickness = be.ReadSingle();
  Sharpness = be.ReadSingle();
  // The closing byte is kept so the body is written back whole.
  Reserved2 = be.ReadByte();
}

void TSWFCSMTextSettings::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(TextID);
  be.WriteBits(UseFlashType, 2);
  be.WriteBits(GridFit, 3);
  be.WriteBits(Reserved, 3);
  be.WriteSingle(Thickness);
  be.WriteSingle(Sharpness);
  be.WriteByte(Reserved2);
}

void TSWFCSMTextSettings::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("textID", TextID);
  out.Int("useFlashType", UseFlashType);
  out.Int("gridFit", GridFit);
  out.Float("thickness", Thickness);
  out.Float("sharpness", Sharpness);
}

// Must run before the factory can create these classes. DefineText2 differs only by passing 33,
// which drives alpha colours and MinVersion.
void RegisterTextTags() {
  RegisterTagClass<TSWFDefineText>(11);
  RegisterTagClass<TSWFDefineText2>(33);
  RegisterTagClass<TSWFDefineEditText>(37);
  RegisterTagClass<TSWFCSMTextSettings>(74);
}

}  // namespace marvique
