/*
 * Reads, writes and lists the font tags, and registers their classes under their tag ids. Each
 * glyph outline goes through TSWFGlyphShape, which parses its records but keeps the glyph's bytes
 * when they cannot be parsed or do not write back to the same bytes. ReadGlyphTable splits the
 * offset table that DefineFont and DefineFont2/3 share into those glyphs. The writers build each
 * glyph's bytes first and then derive the offsets from their sizes. DefineFont2 also picks its
 * offset and code widths from the flags it read, or from the data for a font built here.
 */
#include "swf/FontTags.h"

#include <algorithm>

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"
#include "swf/TextCodec.h"

namespace marvique {

namespace {

// A font name as the file gets it: as read, or 8-bit text converted to UTF-8.
std::string NameBytes(const std::string& name, bool asRead, bool utf8) {
  // Read names and names for versions up to 5 pass through unchanged; only a name set here for a
  // later version is converted, so "é" (one byte in 8-bit text) becomes two bytes.
  return asRead || !utf8 ? name : Cp1252ToUtf8(name);
}

void WriteShortName(TBitsEngine& be, const std::string& bytes, const char* what) {
  // The length check comes after conversion, because converting to UTF-8 can make a name longer
  // than it was.
  if (bytes.size() > 255) throw ESWFError(std::string(what) + ": the font name is longer than 255 bytes");
  be.WriteByte(static_cast<uint8_t>(bytes.size()));
  be.WriteChars(bytes.data(), bytes.size());
}

// The width must be the one the reader will use for the same tag, or the code table would be
// misaligned.
void WriteCode(TBitsEngine& be, uint16_t code, bool wide) {
  if (wide)
    be.WriteWord(code);
  else
    be.WriteByte(static_cast<uint8_t>(code));
}

uint16_t ReadCode(TBitsEngine& be, bool wide) { return wide ? be.ReadWord() : be.ReadByte(); }

// Counts the glyphs that will be written from RawBytes and not from their records.
size_t RawGlyphCount(const TSWFGlyphList& glyphs) {
  return static_cast<size_t>(std::count_if(glyphs.begin(), glyphs.end(), [](const TSWFGlyphShape& g) { return g.RawBytes.has_value(); }));
}

void DescribeGlyphs(TSWFRecordSink& out, const TSWFGlyphList& glyphs) {
  out.BeginList("glyphs");
  for (const TSWFGlyphShape& glyph : glyphs) {
    out.BeginRecord("");
    if (glyph.RawBytes)
      out.Data("bytesAsRead", *glyph.RawBytes);
    else
      DescribeShapeRecords(out, "records", glyph.Records);
    out.EndRecord();
  }
  out.EndList();
}

// Reads the glyph table that starts at the engine's position: `count` offsets
// of `width` bytes (relative to the table start) and the glyphs they point at,
// which must follow the table in order. Returns the offset of the end of the
// last glyph (where a code table starts).
size_t ReadGlyphTable(TBitsEngine& be, size_t count, size_t width, size_t entries, size_t limit,
                      TSWFGlyphList& glyphs) {
  // Offsets are relative to this position. `entries` is the number of offsets stored in the file:
  // `count` for DefineFont, whose last glyph ends at `limit`, and `count + 1` for DefineFont2,
  // whose extra offset marks the code table.
  size_t tableStart = be.Position();
  be.Require(entries * width, "glyph offset table");
  std::vector<uint32_t> offsets;
  offsets.reserve(entries);
  for (size_t i = 0; i < entries; ++i) offsets.push_back(width == 4 ? be.ReadDWord() : be.ReadWord());
  // Example: 3 glyphs with offsets 6, 20 and 31 and a limit 45 bytes past the table start give an
  // end of 45, so glyph 2 is bytes 31 to 45.
  if (entries == count) offsets.push_back(static_cast<uint32_t>(limit - tableStart));
  if (offsets.empty()) return be.Position() - tableStart;
  // The first glyph must start directly after the table, which is `entries * width` bytes long.
  if (offsets[0] != entries * width)
    throw ESWFReadError("the first glyph offset " + std::to_string(offsets[0]) + " does not follow the offset table");
  // Checking that the offsets rise and stay within the limit keeps every glyph's length
  // non-negative and its subspan inside the data.
  for (size_t i = 0; i + 1 < offsets.size(); ++i)
    if (offsets[i] > offsets[i + 1] || tableStart + offsets[i + 1] > limit)
      throw ESWFReadError("glyph offset " + std::to_string(i + 1) + " is out of order or past the body");
  glyphs.clear();
  glyphs.resize(count);
  // The subspans use absolute positions, so the whole buffer is taken and each glyph starts at
  // tableStart plus its offset.
  std::span<const uint8_t> data = be.Data();
  for (size_t i = 0; i < count; ++i)
    glyphs[i].Read(data.subspan(tableStart + offsets[i], offsets[i + 1] - offsets[i]));
  // Leaves the engine after the last glyph, so that the caller reads the code table from there.
  be.Seek(tableStart + offsets[count]);
  return offsets[count];
}

}  // namespace

// ---------------------------------------------------------------- glyphs

TSWFGlyphShape::TSWFGlyphShape(const TSWFGlyphShape& other)
    : Records(CopyShapeRecords(other.Records)), IndexBits(other.IndexBits), RawBytes(other.RawBytes) {}

// Records are rebuilt through CopyShapeRecords instead of being shared with the source.
TSWFGlyphShape& TSWFGlyphShape::operator=(const TSWFGlyphShape& other) {
  if (this != &other) {
    Records = CopyShapeRecords(other.Records);
    IndexBits = other.IndexBits;
    RawBytes = other.RawBytes;
  }
  return *this;
}

void TSWFGlyphShape::Read(std::span<const uint8_t> bytes) {
  // Both are reset first, so that a glyph read twice keeps nothing from its earlier bytes.
  Records.clear();
  RawBytes.reset();
  try {
    TBitsEngine be(bytes);
    IndexBits = be.ReadByte();
    // The high nibble gives the fill-index width and the low nibble the line-index width.
    ReadShapeRecords(be, IndexBits >> 4, IndexBits & 15, 0, Records);
    // A parse is accepted only if it used every byte and writes back to exactly those bytes.
    // Otherwise the parsed records remain, but RawBytes is set and Write uses it first.
    if (be.Position() == bytes.size()) {
      std::vector<uint8_t> again = Bytes();
      if (std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) return;
    }
  } catch (const ESWFError&) {
    // After a read error, records that were only partly read are dropped.
    Records.clear();
  }
  RawBytes.emplace(bytes.begin(), bytes.end());
}

void TSWFGlyphShape::Write(TBitsEngine& be) {
  if (RawBytes) {
    be.WriteBytes(*RawBytes);
    return;
  }
  // This applies only to a first record that is a style change whose flags were not read from a
  // file.
  if (!Records.empty() && Records.front()->Kind == TSWFShapeRecordKind::StyleChange) {
    auto& first = static_cast<TSWFStyleChangeRecord&>(*Records.front());
    // In that case, a record that selects no fill, or fill 1 with index 0, gets fill style 1 = 1,
    // no fill 0 and line style 0.
    bool noFill = !first.StateFillStyle0 && !first.StateFillStyle1;
    if (!first.FlagsAsRead && (noFill || (first.StateFillStyle1 && first.FillStyle1 == 0))) {
      first.StateFillStyle0 = false;
      first.SetFillStyle1(1);
      first.SetLineStyle(0);
    }
  }
  be.WriteByte(IndexBits);
  WriteShapeRecords(be, Records, IndexBits >> 4, IndexBits & 15, 0);
}

std::vector<uint8_t> TSWFGlyphShape::Bytes() {
  std::vector<uint8_t> out;
  TBitsEngine be(&out);
  Write(be);
  // Flushes the final partial byte, so that every glyph occupies whole bytes and the offsets can
  // point at it.
  be.FlushLastByte(true);
  return out;
}

// ---------------------------------------------------------------- DefineFont

void TSWFDefineFont::ReadFromStream(TBitsEngine& be) {
  FontID = be.ReadWord();
  Glyphs.clear();
  // A body that holds only the font id has no glyphs.
  if (be.AtEnd()) return;
  size_t tableStart = be.Position();
  // This peeks at the first offset without consuming it, since it equals the table size of 2 bytes
  // per glyph. An offset of 8 means 4 glyphs; an odd offset such as 9 also gives 4, but then fails
  // the check in ReadGlyphTable.
  uint16_t first = be.ReadWord();
  be.Seek(tableStart);
  size_t count = first / 2;
  ReadGlyphTable(be, count, 2, count, be.Size(), Glyphs);
}

void TSWFDefineFont::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(FontID);
  std::vector<std::vector<uint8_t>> shapes;
  for (TSWFGlyphShape& glyph : Glyphs) shapes.push_back(glyph.Bytes());
  // Example: glyphs of 10 and 12 bytes get offsets 4 and 14. Only starting offsets are written, so
  // only those must fit in 16 bits.
  size_t offset = shapes.size() * 2;
  for (const auto& shape : shapes) {
    if (offset > 0xFFFF) throw ESWFError("DefineFont: the glyph outlines exceed 64 KiB");
    be.WriteWord(static_cast<uint16_t>(offset));
    offset += shape.size();
  }
  for (const auto& shape : shapes) be.WriteBytes(shape);
}

void TSWFDefineFont::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("fontID", FontID);
  out.Int("glyphCount", static_cast<int64_t>(Glyphs.size()));
  out.Int("glyphsKeptAsRead", static_cast<int64_t>(RawGlyphCount(Glyphs)));
  DescribeGlyphs(out, Glyphs);
}

// ---------------------------------------------------------------- DefineFont2, DefineFont3

void TSWFDefineFont2::ReadFromStream(TBitsEngine& be) {
  // Marks the flags and name as read, so that WriteTagBody reproduces them.
  FlagsAsRead = true;
  TextAsRead = true;
  FontID = be.ReadWord();
  uint8_t flags = be.ReadByte();
  HasLayout = flags & 0x80;
  ShiftJIS = flags & 0x40;
  SmallText = flags & 0x20;
  ANSI = flags & 0x10;
  WideOffsets = flags & 0x08;
  WideCodes = flags & 0x04;
  Italic = flags & 0x02;
  Bold = flags & 0x01;
  LanguageCode = be.ReadByte();
  FontName = be.ReadFixedString(be.ReadByte());
  size_t count = be.ReadWord();
  size_t width = WideOffsets ? 4 : 2;
  Glyphs.clear();
  Codes.clear();
  Advances.clear();
  Bounds.clear();
  Kerning.clear();
  // A code-table offset is taken as present only if it fits in what remains, along with the 8
  // layout bytes (ascent, descent, leading and kerning count) when there is a layout.
  if (count == 0) {
    // Writers differ on whether a font without glyphs has a code-table offset.
    CodeTableOffsetWithoutGlyphs = be.Remaining() >= width + (HasLayout ? 8 : 0);
    if (CodeTableOffsetWithoutGlyphs) {
      uint32_t offset = width == 4 ? be.ReadDWord() : be.ReadWord();
      // With no glyphs, the table holds only this offset, so it must equal its own width.
      if (offset != width) throw ESWFReadError("the code-table offset of a font without glyphs is " + std::to_string(offset));
    }
  } else {
    // Passing count + 1 entries makes the last stored offset mark where the code table starts.
    ReadGlyphTable(be, count, width, count + 1, be.Size(), Glyphs);
  }
  // Require is checked before each table is read, so a short body fails with the table's name.
  be.Require(count * (WideCodes ? 2 : 1), "code table");
  for (size_t i = 0; i < count; ++i) Codes.push_back(ReadCode(be, WideCodes));
  if (!HasLayout) return;
  Ascent = be.ReadWord();
  Descent = be.ReadWord();
  Leading = static_cast<int16_t>(be.ReadWord());
  be.Require(count * 2, "advance table");
  for (size_t i = 0; i < count; ++i) Advances.push_back(static_cast<int16_t>(be.ReadWord()));
  for (size_t i = 0; i < count; ++i) Bounds.push_back(be.ReadRect());
  uint16_t kerningCount = be.ReadWord();
  // Each kerning pair has two codes and a word: 6 bytes with wide codes, 4 without.
  be.Require(size_t{kerningCount} * (WideCodes ? 6 : 4), "kerning table");
  for (uint16_t i = 0; i < kerningCount; ++i) {
    TSWFKerningRecord k;
    k.Code1 = ReadCode(be, WideCodes);
    k.Code2 = ReadCode(be, WideCodes);
    k.Adjustment = static_cast<int16_t>(be.ReadWord());
    Kerning.push_back(k);
  }
}

void TSWFDefineFont2::WriteTagBody(TBitsEngine& be) {
  size_t count = Codes.size();
  // The glyph count is written only once and serves every table, so glyphs and codes must match in
  // number.
  if (Glyphs.size() != count)
    throw ESWFError(TagName(TagID) + ": " + std::to_string(Glyphs.size()) + " glyphs but " +
                    std::to_string(count) + " codes");
  if (count > 0xFFFF) throw ESWFError(TagName(TagID) + ": more than 65535 glyphs");
  std::vector<std::vector<uint8_t>> shapes;
  size_t shapeBytes = 0;
  for (TSWFGlyphShape& glyph : Glyphs) {
    shapes.push_back(glyph.Bytes());
    shapeBytes += shapes.back().size();
  }
  bool hasTable = count > 0 || CodeTableOffsetWithoutGlyphs;
  // 16-bit offsets that would overflow would corrupt the font: use 32 bits then.
  bool needWide = hasTable && (count + 1) * 2 + shapeBytes > 0xFFFF;
  // Otherwise a read font keeps its flag, and a built font uses wide offsets above 128 glyphs.
  bool wideOffsets = needWide || (FlagsAsRead ? WideOffsets : count > 128);
  // A read font keeps its code width, but a built font switches to wide codes when any code is
  // above 255.
  bool wideCodes = WideCodes || (!FlagsAsRead && std::any_of(Codes.begin(), Codes.end(), [](uint16_t c) { return c > 255; }));
  // A built font without glyphs leaves out the layout and is marked ANSI.
  bool hasLayout = FlagsAsRead ? HasLayout : HasLayout && count > 0;
  bool ansi = FlagsAsRead ? ANSI : ANSI || count == 0;
  be.WriteWord(FontID);
  // The flag bits go high to low, in the order the reader takes them apart.
  be.WriteBit(hasLayout);
  be.WriteBit(ShiftJIS);
  be.WriteBit(SmallText);
  be.WriteBit(ansi);
  be.WriteBit(wideOffsets);
  be.WriteBit(wideCodes);
  be.WriteBit(Italic);
  be.WriteBit(Bold);
  be.WriteByte(LanguageCode);
  WriteShortName(be, NameBytes(FontName, TextAsRead, Version > 5), "DefineFont2");
  be.WriteWord(static_cast<uint16_t>(count));
  if (hasTable) {
    size_t width = wideOffsets ? 4 : 2;
    // The first glyph starts after count + 1 offsets, including the one that marks the code table.
    size_t offset = (count + 1) * width;
    auto writeOffset = [&](size_t v) {
      if (wideOffsets)
        be.WriteDWord(static_cast<uint32_t>(v));
      else
        be.WriteWord(static_cast<uint16_t>(v));
    };
    for (const auto& shape : shapes) {
      writeOffset(offset);
      offset += shape.size();
    }
    writeOffset(offset);
    for (const auto& shape : shapes) be.WriteBytes(shape);
  }
  for (uint16_t code : Codes) WriteCode(be, code, wideCodes);
  if (!hasLayout) return;
  be.WriteWord(Ascent);
  be.WriteWord(Descent);
  be.WriteWord(static_cast<uint16_t>(Leading));
  // Missing advances or bounds are written as zeros, so that each table still has `count` entries.
  for (size_t i = 0; i < count; ++i) be.WriteWord(static_cast<uint16_t>(i < Advances.size() ? Advances[i] : 0));
  for (size_t i = 0; i < count; ++i) be.WriteRect(i < Bounds.size() ? Bounds[i] : TSWFRectRec{});
  if (Kerning.size() > 0xFFFF) throw ESWFError(TagName(TagID) + ": more than 65535 kerning pairs");
  be.WriteWord(static_cast<uint16_t>(Kerning.size()));
  for (const TSWFKerningRecord& k : Kerning) {
    WriteCode(be, k.Code1, wideCodes);
    WriteCode(be, k.Code2, wideCodes);
    be.WriteWord(static_cast<uint16_t>(k.Adjustment));
  }
}

// This lists the stored flags, not the widths that WriteTagBody would choose.
void TSWFDefineFont2::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("fontID", FontID);
  out.Text("fontName", FontName);
  out.Bool("bold", Bold);
  out.Bool("italic", Italic);
  out.Bool("smallText", SmallText);
  out.Bool("shiftJIS", ShiftJIS);
  out.Bool("ansi", ANSI);
  out.Bool("wideOffsets", WideOffsets);
  out.Bool("wideCodes", WideCodes);
  out.Int("languageCode", LanguageCode);
  out.Int("glyphCount", static_cast<int64_t>(Glyphs.size()));
  out.Int("glyphsKeptAsRead", static_cast<int64_t>(RawGlyphCount(Glyphs)));
  DescribeGlyphs(out, Glyphs);
  out.BeginList("codes");
  for (uint16_t code : Codes) out.Int("", code);
  out.EndList();
  if (HasLayout) {
    out.BeginRecord("layout");
    out.Int("ascent", Ascent);
    out.Int("descent", Descent);
    out.Int("leading", Leading);
    out.BeginList("advances");
    for (int16_t a : Advances) out.Int("", a);
    out.EndList();
    out.Int("kerningCount", static_cast<int64_t>(Kerning.size()));
    out.EndRecord();
  }
}

// ---------------------------------------------------------------- DefineFontInfo, DefineFontInfo2

void TSWFDefineFontInfo::ReadFromStream(TBitsEngine& be) {
  TextAsRead = true;
  FontID = be.ReadWord();
  FontName = be.ReadFixedString(be.ReadByte());
  // Reserved takes the two high bits, and the flags follow in the order WriteTagBody writes them.
  Reserved = static_cast<uint8_t>(be.GetBits(2));
  SmallText = be.GetBit();
  ShiftJIS = be.GetBit();
  ANSI = be.GetBit();
  Italic = be.GetBit();
  Bold = be.GetBit();
  WideCodes = be.GetBit();
  if (TagID == 62) LanguageCode = be.ReadByte();
  // DefineFontInfo2 always uses 16-bit codes, whatever its WideCodes bit says.
  bool wide = WideCodes || TagID == 62;
  Codes.clear();
  while (be.Remaining() >= (wide ? 2u : 1u)) Codes.push_back(ReadCode(be, wide));
}

void TSWFDefineFontInfo::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(FontID);
  // DefineFontInfo2 always converts a built name; DefineFontInfo converts only above version 5.
  WriteShortName(be, NameBytes(FontName, TextAsRead, TagID == 62 || Version > 5), "DefineFontInfo");
  bool wide = WideCodes || TagID == 62;
  be.WriteBits(Reserved, 2);
  be.WriteBit(SmallText);
  be.WriteBit(ShiftJIS);
  be.WriteBit(ANSI);
  be.WriteBit(Italic);
  be.WriteBit(Bold);
  // The stored bit is written even for tag 62, whose code width is forced to 16 bits on the line
  // above.
  be.WriteBit(WideCodes);
  if (TagID == 62) be.WriteByte(LanguageCode);
  for (uint16_t code : Codes) WriteCode(be, code, wide);
}

void TSWFDefineFontInfo::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("fontID", FontID);
  out.Text("fontName", FontName);
  out.Bool("bold", Bold);
  out.Bool("italic", Italic);
  out.Bool("smallText", SmallText);
  out.Bool("shiftJIS", ShiftJIS);
  out.Bool("ansi", ANSI);
  out.Bool("wideCodes", WideCodes);
  if (TagID == 62) out.Int("languageCode", LanguageCode);
  out.BeginList("codes");
  for (uint16_t code : Codes) out.Int("", code);
  out.EndList();
}

// ---------------------------------------------------------------- DefineFontAlignZones

void TSWFDefineFontAlignZones::ReadFromStream(TBitsEngine& be) {
  FontID = be.ReadWord();
  uint8_t b = be.ReadByte();
  // The hint takes the top 2 bits, and the low 6 bits are kept as they were read.
  CSMTableHint = b >> 6;
  Reserved = b & 63;
  Zones.clear();
  while (!be.AtEnd()) {
    TSWFZoneRecord zone;
    uint8_t count = be.ReadByte();
    // Each record needs 4 bytes per zone plus its flags byte.
    be.Require(size_t{count} * 4 + 1, "alignment zone");
    for (uint8_t i = 0; i < count; ++i) {
      TSWFZoneData data;
      data.AlignmentCoordinate = be.ReadWord();
      data.Range = be.ReadWord();
      zone.ZoneData.push_back(data);
    }
    zone.Flags = be.ReadByte();
    Zones.push_back(std::move(zone));
  }
}

void TSWFDefineFontAlignZones::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(FontID);
  be.WriteByte(static_cast<uint8_t>(CSMTableHint << 6 | (Reserved & 63)));
  for (const TSWFZoneRecord& zone : Zones) {
    // The zone count is a single byte.
    if (zone.ZoneData.size() > 255) throw ESWFError("DefineFontAlignZones: more than 255 zones in a record");
    be.WriteByte(static_cast<uint8_t>(zone.ZoneData.size()));
    for (const TSWFZoneData& data : zone.ZoneData) {
      be.WriteWord(data.AlignmentCoordinate);
      be.WriteWord(data.Range);
    }
    be.WriteByte(zone.Flags);
  }
}

// This lists only the number of zone records, not their contents.
void TSWFDefineFontAlignZones::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("fontID", FontID);
  out.Int("csmTableHint", CSMTableHint);
  out.Int("zoneRecords", static_cast<int64_t>(Zones.size()));
}

// ---------------------------------------------------------------- DefineFontName

void TSWFDefineFontName::ReadFromStream(TBitsEngine& be) {
  FontID = be.ReadWord();
  FontName = be.ReadString();
  FontCopyright = be.ReadString();
}

void TSWFDefineFontName::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(FontID);
  be.WriteString(FontName);
  be.WriteString(FontCopyright);
}

void TSWFDefineFontName::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("fontID", FontID);
  out.Text("fontName", FontName);
  out.Text("fontCopyright", FontCopyright);
}

void RegisterFontTags() {
  // ReadFromStream and WriteTagBody branch on TagID, such as 62 for DefineFontInfo2, so these ids
  // must match the ones the constructors set.
  RegisterTagClass<TSWFDefineFont>(10);
  RegisterTagClass<TSWFDefineFontInfo>(13);
  RegisterTagClass<TSWFDefineFont2>(48);
  RegisterTagClass<TSWFDefineFontInfo2>(62);
  RegisterTagClass<TSWFDefineFontAlignZones>(73);
  RegisterTagClass<TSWFDefineFont3>(75);
  RegisterTagClass<TSWFDefineFontName>(88);
}

}  // namespace marvique
