// The escapes of the project text: ordinary texts are written as they always
// were, the awkward ones are escaped exactly where the reader would misread
// them, and only the exact escape is decoded. Then the texts that the reader
// used to misread, through a saved file.

#include <gtest/gtest.h>

#include "project/RecordEscapes.h"
#include "project/SiteProject.h"
#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;
using P = TRecordPlace;

namespace {

// "{" in these tables stands for U+FDD0, the escape's introducer.
std::string E(std::string text) {
  for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 3))
    text.replace(at, 1, kEscapeIntroducer);
  return text;
}

}  // namespace

TEST(RecordEscapes, TextsWithNothingTheReaderMisreadsAreWrittenAsBefore) {
  struct TCase {
    std::string text;
    P place;
  } cases[] = {
      {"<0>Home</0><1>Start</1>", P::SettingValue},
      {"Say \"hi\" & <b>bold</b>", P::SettingValue},
      {"<p style=\"x\">html &amp; <Photo> <Photos > <photos> <Photos</p>", P::TextBlock},
      {"Line one\r\nLine two\r\n", P::TextBlock},
      {"50% off, 100%%% sure", P::SettingValue},
      {"50% off", P::TextBlock},
      {"icon\\star.png", P::SettingValue},
      {"Times New Roman", P::FaceName},
      {"", P::TextBlock},
      {"\xEF\xB7\x91 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", P::SettingValue},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordText(c.text, c.place), c.text) << c.text;
}

TEST(RecordEscapes, AwkwardCharactersAreEscapedWhereTheReaderWouldMisreadThem) {
  struct TCase {
    std::string text;
    P place;
    std::string written;
  } cases[] = {
      // Tags the reader looks for, opening and closing, wherever they stand.
      {"see <Photos> below", P::TextBlock, "see {3C;Photos> below"},
      {"a</Value>b", P::SettingValue, "a{3C;/Value>b"},
      {"Sizes: <FontSize> tag", P::SettingValue, "Sizes: {3C;FontSize> tag"},
      {"<Name>x</Name><Value>1</Value2>", P::TextBlock, "{3C;Name>x{3C;/Name>{3C;Value>1{3C;/Value2>"},
      {"<<TemplateFile1>", P::TextBlock, "<{3C;TemplateFile1>"},
      {"<FontBold2-3>True", P::TextBlock, "{3C;FontBold2-3>True"},
      {"<Memo></ButtonMemo_13>", P::SettingValue, "{3C;Memo>{3C;/ButtonMemo_13>"},
      // Line breaks: none in a setting, only CR LF pairs in a block.
      {"x\r\ny", P::SettingValue, "x{D;{A;y"},
      {"x\r\ny", P::TextBlock, "x\r\ny"},
      {"\na\rb\n\rc\r\r\n", P::TextBlock, "{A;a{D;b{A;{D;c{D;\r\n"},
      // '%' beside the settings block's "%%%".
      {"50%", P::SettingsBlockValue, "50{25;"},
      {"<b>", P::SettingsBlockValue, "<b>"},
      // A face name ends at '<', '%' or a line break.
      {"A<B%C\nD", P::FaceName, "A{3C;B{25;C{A;D"},
      // The introducer itself, and what looks like an escape.
      {E("{"), P::SettingValue, E("{FDD0;")},
      {E("{3C;"), P::TextBlock, E("{FDD0;3C;")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordText(c.text, c.place), E(c.written)) << ::testing::PrintToString(c.text);
    EXPECT_EQ(TypedText(RecordText(c.text, c.place)), c.text) << ::testing::PrintToString(c.text);
  }
}

TEST(RecordEscapes, OnlyTheExactEscapeIsDecoded) {
  struct TCase {
    std::string record, typed;
  } cases[] = {
      {"{3C;", "<"},
      {"{1F600;", "\xF0\x9F\x98\x80"},
      {"{0;", std::string(1, '\0')},
      {"a{D;{A;b", "a\r\nb"},
      {"{3c;", "{3c;"},          // lower case
      {"{03C;", "{03C;"},        // a leading zero
      {"{3C", "{3C"},            // no ';'
      {"{;", "{;"},              // no digits
      {"{1234567;", "{1234567;"},  // too many digits
      {"{110000;", "{110000;"},  // beyond Unicode
      {"{D800;", "{D800;"},      // a surrogate
      {"{ 3C;", "{ 3C;"},
      {"{", "{"},
      {"{{3C;", "{<"},
      {"&#60;\\u003C", "&#60;\\u003C"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedText(E(c.record)), E(c.typed)) << c.record;
}

// Each of these texts was lost, cut or made the file unreadable before the
// writer escaped them.
TEST(RecordEscapes, TextsTheReaderMisreadComeBackAfterSaveAndOpen) {
  TempDir dir("escapes");
  struct TSetting {
    G group;
    const char* name;
    std::string value;
  } settings[] = {
      {G::Shop, "flash_shopping_eshop_content", "Welcome!\r\nFree shipping\r\n\r\nover $50"},
      {G::Shop, "flash_shopping_eshop_footer", "Line 1\nLine 2\rLine 3"},
      {G::Options, "htmltitleedit", "Sizes: <FontSize> tag"},
      {G::Options, "buttonurl0", "a</Value>b"},
      {G::Button, "buttontext_13", "<TemplateFile1>"},
      {G::DynamicText, "FontFrontImageEditBox", "100%%% <Photos>"},
  };
  struct TBlock {
    const char* tag;
    std::string text;
  } blocks[] = {
      {"StaticMemo1", "see <Photos> below"},
      {"TextMemo2", "<Name>SWFWidth</Name><Value>5</Value>"},
      {"ButtonMemo3", "a</ButtonMemo3>b\nc"},
  };
  TSiteProject project = OpenFixture("features.fls");
  for (const auto& s : settings) project.Settings().SetText(s.group, s.name, s.value);
  for (const auto& b : blocks) project.SetTextBlock(b.tag, b.text);
  project.SetTextBlock("AnimatedTextXML2", WriteSettingsBlock(project));
  TSiteProject reopened = SaveAndReopen(project, dir);
  for (const auto& s : settings) EXPECT_EQ(reopened.Settings().Text(s.group, s.name), s.value) << s.name;
  for (const auto& b : blocks) EXPECT_EQ(reopened.TextBlock(b.tag), b.text) << b.tag;
  EXPECT_EQ(reopened.Settings().Text(G::Options, "SWFWidth"), "640");
  EXPECT_EQ(reopened.WriteProjectText(), project.WriteProjectText());
}

// An older file's one animated text (in "<Memo>") gets a settings block made
// from the animated-text settings; a value holding "%%%" went into it as it
// stood, and the saved project could not be opened again.
TEST(RecordEscapes, AnOlderFilesAnimatedTextSettingsComeBackFromTheirBlock) {
  TSiteProject older;
  older.ReadProjectText(MinimalText(SettingLine("FontFrontImageEditBox", "%%%FontSize>big 50%") + "<Memo>hello</Memo>"));
  TSiteProject again;
  ASSERT_NO_THROW(again.ReadProjectText(older.WriteProjectText()));
  EXPECT_EQ(again.Settings().Text(G::DynamicText, "FontFrontImageEditBox"), "%%%FontSize>big 50%");
  EXPECT_EQ(again.TextBlock("AnimatedText1"), "hello");
  EXPECT_EQ(again.WriteProjectText(), older.WriteProjectText());
}
