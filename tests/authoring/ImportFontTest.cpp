// Embedded fonts of imported movies: the per-write name prefix of fonts with
// glyphs, device fonts left alone, the face attributes of HTML texts that
// follow their fonts, and nothing prefixed twice.

#include <string>

#include <gtest/gtest.h>

#include "authoring/FlashFontRenaming.h"
#include "tests/authoring/ImportTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Three faces in different spellings: capitals with apostrophes, and lower case with double
// quotes. The same string is the edit text's initial text and the expected text once renaming is
// turned off.
const std::string kHtml =
    "<p><FONT FACE='Arial'>A</FONT> <font face=\"Courier\">B</font> <font face=\"Verdana\">A</font></p>";

// Fonts: 1 DefineFont2 "Arial" with a glyph, 2 DefineFont2 "Courier" without
// glyphs (a device font), 3 DefineFont with a glyph named "Verdana" by its
// DefineFontInfo; 4 an HTML edit text naming all three, placed in frame 1.
std::vector<uint8_t> FontMovie() {
  // The font and text ids 1 to 4 are set by hand on each tag, so the DefineFontInfo can name font
  // 3 and the edit text font 1.
  auto movie = NewHost(8, 100, 50);
  TSWFGlyphShape glyph;
  glyph.RawBytes = std::vector<uint8_t>{0x10, 0x00};  // fill bits 1, line bits 0, end record
  auto arial = std::make_unique<TSWFDefineFont2>();
  arial->FontID = 1;
  arial->FontName = "Arial";
  arial->Glyphs = {glyph};
  arial->Codes = {'A'};
  movie->AddObject(std::move(arial));
  auto courier = std::make_unique<TSWFDefineFont2>();
  courier->FontID = 2;
  courier->FontName = "Courier";
  // Courier gets no glyphs or codes, so the import treats it as a device font and keeps its name.
  movie->AddObject(std::move(courier));
  auto outlines = std::make_unique<TSWFDefineFont>();
  outlines->FontID = 3;
  outlines->Glyphs = {glyph};
  // The DefineFont carries no name of its own; its name "Verdana" comes from the DefineFontInfo
  // below with the same FontID 3.
  movie->AddObject(std::move(outlines));
  auto info = std::make_unique<TSWFDefineFontInfo>();
  info->FontID = 3;
  info->FontName = "Verdana";
  info->Codes = {'A'};
  movie->AddObject(std::move(info));
  auto edit = std::make_unique<TSWFDefineEditText>();
  edit->CharacterID = 4;
  edit->Bounds = TSWFRect(0, 0, 2000, 400);
  edit->HasText = edit->HTML = edit->HasFont = edit->UseOutlines = edit->ReadOnly = true;
  edit->FontID = 1;
  edit->FontHeight = 240;
  edit->InitialText = kHtml;
  movie->AddObject(std::move(edit));
  auto place = std::make_unique<TSWFPlaceObject2>();
  place->SetCharacterID(4);
  place->Depth = 1;
  movie->AddObject(std::move(place));
  movie->ShowFrame();
  return SaveToBytes(*movie);
}

struct WrittenFonts {
  std::string arial, courier, verdana, html;
};

// Each call writes the host anew through ReadBack, which makes a fresh write and a fresh prefix. A
// DefineFont2 (code 48) without glyphs fills courier and one with glyphs fills arial. Verdana and
// the HTML are filled only when exactly one DefineFontInfo (13) or DefineEditText (37) came back;
// otherwise they stay empty, so the comparisons fail.
WrittenFonts ReadFonts(TFlashMovie& host) {
  auto reader = ReadBack(host);
  WrittenFonts fonts;
  for (auto* font : TagsOf<TSWFDefineFont2>(*reader, 48))
    (font->Glyphs.empty() ? fonts.courier : fonts.arial) = font->FontName;
  auto infos = TagsOf<TSWFDefineFontInfo>(*reader, 13);
  auto edits = TagsOf<TSWFDefineEditText>(*reader, 37);
  if (infos.size() == 1) fonts.verdana = infos[0]->FontName;
  if (edits.size() == 1) fonts.html = edits[0]->InitialText;
  return fonts;
}

// Rebuilds kHtml with the Arial and Verdana faces replaced; Courier stays as it is because it has
// no glyphs.
std::string WithFaces(const std::string& arial, const std::string& verdana) {
  return "<p><FONT FACE='" + arial + "'>A</FONT> <font face=\"Courier\">B</font> <font face=\"" + verdana +
         "\">A</font></p>";
}

TEST(ImportFonts, EmbeddedFontsAndTheirFacesGetOnePrefixPerWrite) {
  TempDir dir("import-fonts");
  auto host = NewHost();
  TFlashExternalMovie& ext = host->ImportMovieStream(FontMovie(), imAsSprite);
  host->PlaceObject(ext.Sprite.get(), 1);
  host->ShowFrame();
  // Two writes in a row: the second must rename from the file's own names again, not from the
  // names the first write produced.
  for (int write = 1; write <= 2; ++write) {
    SCOPED_TRACE("write " + std::to_string(write));
    WrittenFonts fonts = ReadFonts(*host);
    // Read after ReadFonts, so this is the prefix of the write that was just made.
    const std::string prefix = ext.LastFontPrefix();
    ASSERT_FALSE(prefix.empty());
    // The prefix must hold only digits, and its value must be no more than 65534.
    ASSERT_EQ(prefix.find_first_not_of("0123456789"), std::string::npos) << prefix;
    EXPECT_LE(std::stoi(prefix), 65534);
    // Renamed from the file's names each time, never prefixed twice.
    EXPECT_EQ(fonts.arial, prefix + "Arial");
    EXPECT_EQ(fonts.verdana, prefix + "Verdana");
    EXPECT_EQ(fonts.courier, "Courier") << "a font without glyphs keeps its name";
    EXPECT_EQ(fonts.html, WithFaces(prefix + "Arial", prefix + "Verdana"));
  }
  host->SaveToFile(dir / "renamed.swf");

  // With renaming off, the next write keeps the file's names and clears the last prefix.
  ext.RenameFonts = false;
  WrittenFonts plain = ReadFonts(*host);
  EXPECT_TRUE(ext.LastFontPrefix().empty());
  EXPECT_EQ(plain.arial, "Arial");
  EXPECT_EQ(plain.verdana, "Verdana");
  EXPECT_EQ(plain.html, kHtml);
  host->SaveToFile(dir / "plain.swf");
  // Checks both saved files, the renamed one and the plain one.
  ExpectMoviesReadBack(dir.path());
}

TEST(ImportFonts, TwoImportsOfOneFileEachCarryTheirOwnPrefix) {
  auto host = NewHost();
  std::vector<uint8_t> source = FontMovie();
  TFlashExternalMovie& first = host->ImportMovieStream(source, imAsSprite);
  TFlashExternalMovie& second = host->ImportMovieStream(source, imAsSprite);
  auto reader = ReadBack(*host);
  auto fonts = TagsOf<TSWFDefineFont2>(*reader, 48);
  // Each import writes its Arial and its Courier in file order, so indexes 0 and 2 are the Arial
  // fonts of the first and the second import.
  ASSERT_EQ(fonts.size(), 4u);
  EXPECT_EQ(fonts[0]->FontName, first.LastFontPrefix() + "Arial");
  EXPECT_EQ(fonts[2]->FontName, second.LastFontPrefix() + "Arial");
  // The second import's fonts are remapped to other ids, so the two Arial fonts never share an id.
  EXPECT_NE(fonts[0]->FontID, fonts[2]->FontID);
  auto edits = TagsOf<TSWFDefineEditText>(*reader, 37);
  ASSERT_EQ(edits.size(), 2u);
  // The second edit text belongs to the second import and must carry that import's prefix, not the
  // first one's.
  EXPECT_EQ(edits[1]->InitialText,
            WithFaces(second.LastFontPrefix() + "Arial", second.LastFontPrefix() + "Verdana"));
}

TEST(ImportFonts, FaceAttributesThatNameAnEmbeddedFont) {
  struct Case {
    const char* name;
    std::string html, expected;
  };
  // Prefix "7" with the embedded names Arial and Verdana. Names match in any letter case and keep
  // their own spelling ("arial" becomes "7arial"). Only a face attribute inside a tag is renamed:
  // typeface, face inside another attribute's value, and text between tags stay. A value cut off
  // at the end of the text is still prefixed.
  const Case cases[] = {
      {"capitals and apostrophes", "<FONT FACE='Arial'>x</FONT>", "<FONT FACE='7Arial'>x</FONT>"},
      {"double quotes after another attribute", "<font color=\"#ff0000\" face=\"Arial\">x</font>",
       "<font color=\"#ff0000\" face=\"7Arial\">x</font>"},
      {"blanks around = and other letter case", "<font face = \"arial\" size=\"3\">",
       "<font face = \"7arial\" size=\"3\">"},
      {"unquoted value", "<font face=Arial>x</font>", "<font face=7Arial>x</font>"},
      {"two faces", "<font face='Arial'>a</font><font face='Verdana'>b</font>",
       "<font face='7Arial'>a</font><font face='7Verdana'>b</font>"},
      {"a font that is not embedded stays", "<font face=\"_sans\">x</font>", "<font face=\"_sans\">x</font>"},
      {"an empty face stays", "<font face=\"\">x</font>", "<font face=\"\">x</font>"},
      {"text outside tags stays", "<p>surface='Arial' and face 'Arial'</p>",
       "<p>surface='Arial' and face 'Arial'</p>"},
      {"an attribute ending in face stays", "<font typeface=\"Arial\">", "<font typeface=\"Arial\">"},
      {"face inside another value stays", "<a title=\"face='Arial'\">x</a>",
       "<a title=\"face='Arial'\">x</a>"},
      {"no tags at all", "Arial", "Arial"},
      {"a text cut off inside the value", "<font face=\"Arial", "<font face=\"7Arial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrefixHtmlFaces(c.html, "7", {"Arial", "Verdana"}), c.expected);
  }
}

}  // namespace
}  // namespace marvique::test
