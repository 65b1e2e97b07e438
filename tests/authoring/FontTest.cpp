// The embedded font: the glyphs its texts collect, their order and codes,
// the 8-bit code page and wide characters, character sets, layout and
// metrics, device fonts, kerning, and a face name that exists nowhere. Every
// movie is read back by our reader and the oracle parser.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/FontTestKit.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

constexpr uint32_t kBlack = 0xFF000000;

// Throws rather than returning null, so a movie without a DefineFont2 (SWF tag code 48) fails the
// test with a message instead of dereferencing null.
TSWFDefineFont2& FontTag(const TSWFStreamReader& reader) {
  auto* font = FindTag<TSWFDefineFont2>(reader.TagList, 48);
  if (!font) throw std::runtime_error("no DefineFont2 in the movie");
  return *font;
}

// Flattens the glyph indices of all records in record order, so a text the writer splits over
// several records still compares as one sequence.
std::vector<uint32_t> GlyphIndices(const TSWFDefineText& text) {
  std::vector<uint32_t> out;
  for (const auto& record : text.Records)
    for (const auto& g : record.Glyphs) out.push_back(g.GlyphIndex);
  return out;
}

using Codes16 = std::vector<uint16_t>;
using Indices = std::vector<uint32_t>;

// Both texts draw from one font, whose tag holds each distinct character once, sorted by code: 'H'
// (0x48) sorts before the lowercase letters, giving H e l m o p. The loop runs the same check for
// character set 0 (ANSI flag) and set 1 (wide-codes flag).
TEST(Font, TextsShareOneGlyphPerCharacterInCodeOrder) {
  TempDir dir("font-home-help");
  for (uint8_t charSet : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE("character set " + std::to_string(charSet));
    auto movie = PixelMovie(200, 100);
    TFlashFont& font = movie->AddFont({"Arial", 20, false, false, charSet});
    TFlashText& home = movie->AddText("Home", kBlack, 0, {10, 10}, font);
    TFlashText& help = movie->AddText("Help", kBlack, 0, {10, 50}, font);
    movie->PlaceObject(&home, 1);
    movie->PlaceObject(&help, 2);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir.path(), "home-help-" + std::to_string(charSet) + ".swf");
    TSWFDefineFont2& tag = FontTag(*reader);
    EXPECT_EQ(tag.FontID, font.CharacterId);
    EXPECT_EQ(tag.FontName, "Arial");
    EXPECT_EQ(tag.Codes, (Codes16{'H', 'e', 'l', 'm', 'o', 'p'}));
    EXPECT_EQ(tag.Glyphs.size(), 6u);
    EXPECT_EQ(tag.WideCodes, charSet == 1);
    EXPECT_EQ(tag.ANSI, charSet == 0);
    // The last argument picks which DefineText (tag code 11) to return: t1 belongs to "Home" and
    // t2 to "Help".
    auto* t1 = FindTag<TSWFDefineText>(reader->TagList, 11, 0);
    auto* t2 = FindTag<TSWFDefineText>(reader->TagList, 11, 1);
    ASSERT_TRUE(t1 && t2);
    // Indices into the sorted codes: Home is H=0, o=4, m=3, e=1, and Help is H=0, e=1, l=2, p=5.
    EXPECT_EQ(GlyphIndices(*t1), (Indices{0, 4, 3, 1}));
    EXPECT_EQ(GlyphIndices(*t2), (Indices{0, 1, 2, 5}));
    // The texts' advances are the glyph advances at the text height.
    ASSERT_EQ(tag.Advances.size(), 6u);
    // Size 20 is 400 twips and font advances are in 1024 units to the em, so an advance of 737
    // would give lround(737 * 400 / 1024.0) = lround(287.89) = 288.
    EXPECT_EQ(t1->Records[0].Glyphs[0].GlyphAdvance, std::lround(tag.Advances[0] * 400 / 1024.0));
  }
  ExpectMoviesReadBack(dir.path());
}

// The movie is built directly rather than with PixelMovie, so it starts at version 5. Only the
// UTF-16 text holding U+0100 should raise it to 6.
TEST(Font, ACharacterAboveTwoFiftyFiveMakesTheFontWideAndTheMovieVersionSix) {
  TempDir dir("font-wide");
  struct Case {
    const char* name;
    bool wide;
  };
  for (Case c : {Case{"8-bit text", false}, Case{"UTF-16 text with U+0100", true}}) {
    SCOPED_TRACE(c.name);
    auto movie = std::make_unique<TFlashMovie>(0, 0, 4000, 2000, 12, false);
    movie->SetUseTwips(true);
    ASSERT_EQ(movie->GetVersion(), 5);
    TFlashFont& font = movie->AddFont({"Arial", 20, false, false, 0});
    // AddTextBox takes UTF-16 and AddText takes an 8-bit string; only the first can carry a code
    // above 255.
    TFlashText& text = c.wide ? movie->AddTextBox(u"\u0100bc", kBlack, {0, 0, 100, 40}, font)
                              : movie->AddText("abc", kBlack, 0, {0, 0}, font);
    movie->PlaceObject(&text, 1);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir.path(), std::string(c.wide ? "wide" : "narrow") + ".swf");
    EXPECT_EQ(reader->SWFHeader.Version, c.wide ? 6 : 5);
    TSWFDefineFont2& tag = FontTag(*reader);
    EXPECT_EQ(tag.WideCodes, c.wide);
    EXPECT_EQ(tag.Codes, c.wide ? (Codes16{'b', 'c', 0x100}) : (Codes16{'a', 'b', 'c'}));
    auto* t = FindTag<TSWFDefineText>(reader->TagList, 11);
    ASSERT_TRUE(t);
    EXPECT_EQ(GlyphIndices(*t), c.wide ? (Indices{2, 0, 1}) : (Indices{0, 1, 2}));
  }
  ExpectMoviesReadBack(dir.path());
}

TEST(Font, EightBitTextIsWindows1252) {
  TempDir dir("font-cp1252");
  // The face's own outline of the euro sign gives the reference box that the stored glyph is
  // compared with.
  auto face = FindFontFace("Arial", false, false);
  TSWFShapeRecordList euro;
  TFlashEdges euroEdges(euro);
  face->Outline(U'\u20ac', euroEdges);
  OutlineBox euroBox = BoxOfOutline(euro);

  struct Case {
    const char* name;
    uint8_t charSet;
    Codes16 codes;
    Indices indices;  // of the text "€Aé"
  };
  const Case cases[] = {
      // 8-bit codes are written in code order; the euro sign keeps its byte.
      {"ANSI font", 0, {0x41, 0x80, 0xE9}, {1, 0, 2}},
      // Unicode codes, in Unicode order.
      {"wide font", 1, {0x41, 0xE9, 0x20AC}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = PixelMovie(200, 100);
    TFlashFont& font = movie->AddFont({"Arial", 20, false, false, c.charSet});
    // The literal is split in two because "\x80A" would be read as a single hex escape \x80A.
    TFlashText& text = movie->AddText(
        "\x80"
        "A\xE9",
        kBlack, 0, {10, 10}, font);
    movie->PlaceObject(&text, 1);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir.path(), std::string(c.charSet ? "wide" : "ansi") + ".swf");
    TSWFDefineFont2& tag = FontTag(*reader);
    EXPECT_EQ(tag.Codes, c.codes);
    auto* t = FindTag<TSWFDefineText>(reader->TagList, 11);
    ASSERT_TRUE(t);
    EXPECT_EQ(GlyphIndices(*t), c.indices);
    // The glyph stored for the euro byte is the euro sign of the face.
    OutlineBox stored = BoxOfOutline(tag.Glyphs[c.indices[0]].Records);
    EXPECT_EQ(stored.Left, euroBox.Left);
    EXPECT_EQ(stored.Top, euroBox.Top);
    EXPECT_EQ(stored.Right, euroBox.Right);
  }
  ExpectMoviesReadBack(dir.path());
}

// The wide euro is added first. The 8-bit byte 0x80 then resolves to the same Unicode character
// and reuses its entry instead of adding a second one.
TEST(Font, AnEightBitCharacterInAWideFontIsTheUnicodeCharacterItStandsFor) {
  TempDir dir("font-eightbit-in-wide");
  auto movie = PixelMovie(200, 100);
  TFlashFont& font = movie->AddFont({"Arial", 20, false, false, 0});
  movie->AddTextBox(u"\u20ac", kBlack, {0, 0, 100, 30}, font);
  TFlashText& eightBit = movie->AddText("\x80", kBlack, 0, {0, 40}, font);
  ASSERT_EQ(font.Chars.size(), 1u) << "the 8-bit euro sign is the same character";
  EXPECT_EQ(font.Chars[0]->UnicodeCode, 0x20AC);
  movie->PlaceObject(&eightBit, 1);
  auto reader = SaveAndRead(*movie, dir.path(), "eightbit-in-wide.swf");
  TSWFDefineFont2& tag = FontTag(*reader);
  EXPECT_EQ(tag.Codes, (Codes16{0x20AC}));
  // Index 1 is the second DefineText, which belongs to the 8-bit text; the text box is defined
  // before it.
  auto* t = FindTag<TSWFDefineText>(reader->TagList, 11, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(GlyphIndices(*t), (Indices{0}));
  ExpectMoviesReadBack(dir.path());
}

TEST(Font, CharacterSetsGiveLanguageCodesAndEncodings) {
  TempDir dir("font-shift-jis");
  struct Case {
    uint8_t charSet;
    uint8_t language;
    uint8_t encoding;  // starting from ANSI
  };
  // Each case starts from a fresh font, so the expected encoding is the one a single SetCharSet
  // call gives when starting from ANSI.
  const Case cases[] = {{0, 0, feANSI},       {2, 0, feANSI},    {1, 0, feWide},
                        {128, 2, feShiftJIS}, {129, 3, feANSI},  {134, 4, feANSI},
                        {136, 5, feANSI},     {161, 64, feWide}, {204, 64, feWide}};
  for (const Case& c : cases) {
    SCOPED_TRACE("character set " + std::to_string(c.charSet));
    // A font outside any movie is enough here, since only LanguageCode and Encoding are read.
    TFlashFont font(nullptr, 12, false, false, "Arial", false);
    font.SetCharSet(c.charSet);
    EXPECT_EQ(font.LanguageCode, c.language);
    EXPECT_EQ(font.Encoding, c.encoding);
  }
  // Hangul, GB 2312 and Big5 keep the encoding they had.
  TFlashFont font(nullptr, 12, false, false, "Arial", false);
  font.SetCharSet(1);
  // Set 136 alone gives feANSI in the table above. After set 1 has made the font wide, only the
  // language code changes.
  font.SetCharSet(136);
  EXPECT_EQ(font.Encoding, feWide);
  EXPECT_EQ(font.LanguageCode, 5);
  // Shift-JIS fonts say so in their tag.
  auto movie = PixelMovie(100, 100);
  TFlashFont& sjis = movie->AddFont({"Arial", 12, false, false, 128});
  movie->AddText("A", kBlack, 0, {0, 0}, sjis);
  auto reader = SaveAndRead(*movie, dir.path(), "shift-jis.swf");
  EXPECT_TRUE(FontTag(*reader).ShiftJIS);
  EXPECT_FALSE(FontTag(*reader).ANSI);
  EXPECT_EQ(FontTag(*reader).LanguageCode, 2);
  ExpectMoviesReadBack(dir.path());
}

// The text "AVAT Hi" yields the codes space, A, H, T, V and i, and contains the pairs AV and VA,
// which the face kerns.
TEST(Font, LayoutCarriesMetricsAdvancesEmptyBoundsAndKerning) {
  TempDir dir("font-layout");
  auto face = FindFontFace("Arial", true, false);
  for (bool layout : {false, true}) {
    SCOPED_TRACE(layout ? "with layout" : "without layout");
    auto movie = PixelMovie(300, 100);
    TFlashFont& font = movie->AddFont({"Arial", 30, true, false, 1});
    // A box text leaves the layout as it is.
    TFlashText& text = movie->AddTextBox(u"AVAT Hi", kBlack, {0, 0, 300, 60}, font);
    // Layout is switched on after the text is added, because adding a box text does not change it.
    if (layout) font.SetHasLayout(true);
    movie->PlaceObject(&text, 1);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir.path(), std::string(layout ? "layout" : "plain") + ".swf");
    TSWFDefineFont2& tag = FontTag(*reader);
    EXPECT_TRUE(tag.Bold);
    EXPECT_FALSE(tag.Italic);
    EXPECT_EQ(tag.Codes, (Codes16{' ', 'A', 'H', 'T', 'V', 'i'}));
    EXPECT_EQ(tag.HasLayout, layout);
    if (!layout) {
      // Without layout, no advances are written at all.
      EXPECT_TRUE(tag.Advances.empty());
      continue;
    }
    EXPECT_EQ(tag.Ascent, face->Metrics().Ascent);
    EXPECT_EQ(tag.Descent, face->Metrics().Descent);
    EXPECT_EQ(tag.Leading, face->Metrics().Leading);
    ASSERT_EQ(tag.Advances.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      // Advances are written in face units, unscaled, and the Codes array indexes them.
      EXPECT_EQ(tag.Advances[i], face->Advance(tag.Codes[i])) << "code " << tag.Codes[i];
      const TSWFRectRec& b = tag.Bounds[i];
      EXPECT_TRUE(b.Xmin == 0 && b.Ymin == 0 && b.Xmax == 0 && b.Ymax == 0)
          << "glyph bounds are written empty";
    }
    // The face's kerning between the font's characters.
    bool foundAV = false;
    // Every kerning record must match the face and be non-zero, so pairs the face does not kern
    // are left out, while the AV pair must appear.
    for (const TSWFKerningRecord& k : tag.Kerning) {
      EXPECT_EQ(k.Adjustment, face->Kerning(k.Code1, k.Code2));
      EXPECT_NE(k.Adjustment, 0);
      foundAV |= k.Code1 == 'A' && k.Code2 == 'V';
    }
    EXPECT_TRUE(foundAV);
  }
  ExpectMoviesReadBack(dir.path());
}

// The font is Times New Roman italic (the fourth AddFont argument), and the text "Ty g" has a
// capital, a descender and a space.
TEST(Font, GlyphsAreTheFaceOutlinesWithCapitalsAboveTheBaseline) {
  TempDir dir("font-outlines");
  auto movie = PixelMovie(200, 100);
  TFlashFont& font = movie->AddFont({"Times New Roman", 20, false, true, 1});
  movie->AddText("Ty g", kBlack, 0, {0, 0}, font);
  auto reader = SaveAndRead(*movie, dir.path(), "outlines.swf");
  TSWFDefineFont2& tag = FontTag(*reader);
  ASSERT_EQ(tag.Codes, (Codes16{' ', 'T', 'g', 'y'}));
  auto face = FindFontFace("Times New Roman", false, true);
  for (size_t i = 0; i < tag.Codes.size(); ++i) {
    SCOPED_TRACE(std::string(1, static_cast<char>(tag.Codes[i])));
    TSWFShapeRecordList expected;
    TFlashEdges edges(expected);
    // Outline reports whether the face drew anything. A glyph that draws nothing must be stored
    // empty, and every drawn glyph must have the face's box.
    bool drawn = face->Outline(tag.Codes[i], edges);
    OutlineBox a = BoxOfOutline(tag.Glyphs[i].Records), b = BoxOfOutline(expected);
    EXPECT_EQ(a.Empty(), !drawn);
    if (!drawn) continue;
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Right, b.Right);
    EXPECT_EQ(a.Bottom, b.Bottom);
  }
  OutlineBox capital = BoxOfOutline(tag.Glyphs[1].Records), descender = BoxOfOutline(tag.Glyphs[2].Records);
  // Top is the smallest y, and y grows downward, so a top below -600 means the T rises more than
  // 600 units above the baseline.
  EXPECT_LT(capital.Top, -600);
  EXPECT_LE(capital.Bottom, 0);
  EXPECT_GT(descender.Bottom, 150) << "the tail of a g hangs below the baseline";
  // The space is just its advance: an empty glyph.
  EXPECT_TRUE(BoxOfOutline(tag.Glyphs[0].Records).Empty());
  EXPECT_GT(tag.Advances[0], 0);
  ExpectMoviesReadBack(dir.path());
}

// BuildOutlines fills in only characters marked Used, and a second call leaves existing records as
// they are.
TEST(Font, OutlinesAreFetchedOnceAndOnlyForUsedCharacters) {
  auto movie = PixelMovie(100, 100);
  TFlashFont& font = movie->AddFont({"Arial", 20});
  font.AddText("ab");
  ASSERT_EQ(font.Chars.size(), 2u);
  font.Chars[1]->Used = false;
  font.BuildOutlines();
  EXPECT_TRUE(font.Chars[0]->HasOutline);
  EXPECT_FALSE(font.Chars[1]->HasOutline);
  size_t records = font.Chars[0]->Records.size();
  // More than three records means a real outline: a move followed by several edges.
  EXPECT_GT(records, 3u);
  font.BuildOutlines();
  EXPECT_EQ(font.Chars[0]->Records.size(), records) << "built again";
  // Adding a character again marks it used.
  font.AddChar('b');
  EXPECT_EQ(font.Chars.size(), 2u);
  EXPECT_TRUE(font.Chars[1]->Used);
}

TEST(Font, DeviceFontsEmbedGlyphsOnlyForStaticTexts) {
  TempDir dir("font-device");
  struct Case {
    const char* name;
    bool staticText;
    size_t glyphs;
  };
  for (Case c : {Case{"field only", false, 0}, Case{"static text too", true, 2}}) {
    SCOPED_TRACE(c.name);
    auto movie = PixelMovie(200, 100);
    // The second AddFont argument makes this a device font. An edit field alone needs no glyphs,
    // while the static text "ok" embeds two (o and k).
    TFlashFont& font = movie->AddFont({"_sans", 16}, true);
    TFlashText& field = AddEditText(*movie, u"xyz", kBlack, {0, 0, 200, 30}, font);
    movie->PlaceObject(&field, 1);
    if (c.staticText) movie->PlaceObject(&movie->AddText("ok", kBlack, 0, {0, 40}, font), 2);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir.path(), std::string(c.staticText ? "static" : "field") + ".swf");
    TSWFDefineFont2& tag = FontTag(*reader);
    EXPECT_EQ(tag.FontName, "_sans");
    EXPECT_EQ(tag.Glyphs.size(), c.glyphs);
    // Layout is written for fonts with glyphs.
    EXPECT_EQ(tag.HasLayout, c.glyphs > 0);
  }
  ExpectMoviesReadBack(dir.path());
}

// The requested face is missing, so the default face supplies the outlines, but the tag keeps the
// requested name.
TEST(Font, AFaceNameThatExistsNowhereGetsTheDefaultFaceUnderItsOwnName) {
  TempDir dir("font-missing");
  auto movie = PixelMovie(300, 100);
  TFlashFont& font = movie->AddFont({"No Such Font Anywhere 7", 24, true, false, 1});
  TFlashText& text = movie->AddText("Fallback", kBlack, 0, {10, 10}, font);
  movie->PlaceObject(&text, 1);
  movie->ShowFrame();
  // Source() records how the face was found: the match kind, the family actually used, and a
  // description naming the missing face with its style.
  EXPECT_EQ(font.Source().Match, TFontMatch::Default);
  EXPECT_FALSE(font.Source().FamilyName.empty());
  EXPECT_NE(font.Source().Describe().find("\"No Such Font Anywhere 7\" (bold) is not installed"),
            std::string::npos)
      << font.Source().Describe();
  auto reader = SaveAndRead(*movie, dir.path(), "missing.swf");
  TSWFDefineFont2& tag = FontTag(*reader);
  EXPECT_EQ(tag.FontName, "No Such Font Anywhere 7");
  ASSERT_EQ(tag.Glyphs.size(), 6u);  // F a l b c k
  // Every glyph in the font is non-empty, which shows the fallback face really drew the letters of
  // "Fallback".
  for (const auto& glyph : tag.Glyphs) EXPECT_FALSE(BoxOfOutline(glyph.Records).Empty());
  EXPECT_GT(font.MeasureText("Fallback").Width, 0);
  EXPECT_GT(tag.Ascent, 0);
  ExpectMoviesReadBack(dir.path());
}

// Font extents are face extents in 1024 units scaled to the size in twips; size 20 is 400 twips,
// so the factor is 400/1024.
TEST(Font, MeasuredExtentsAreTheFaceExtentsAtTheFontSize) {
  auto movie = PixelMovie(100, 100);
  TFlashFont& font = movie->AddFont({"Arial", 20});
  EXPECT_EQ(font.Size, 400);
  auto face = FindFontFace("Arial", false, false);
  TTextExtent units = face->MeasureText(U"Hello World");
  TTextExtent twips = font.MeasureText("Hello World");
  EXPECT_EQ(twips.Width, std::lround(units.Width * 400 / 1024.0));
  EXPECT_EQ(twips.Height, std::lround(units.Height * 400 / 1024.0));
  EXPECT_EQ(font.MeasureWideText(u"Hello World"), twips);
  // An empty string has zero width but keeps the line height.
  EXPECT_EQ(font.MeasureText(""), (TTextExtent{0, twips.Height}));
  // Measuring adds nothing to the font.
  EXPECT_TRUE(font.Chars.empty());
}

}  // namespace
}  // namespace marvique::test
