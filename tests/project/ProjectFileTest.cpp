// The project file: encodings, the writer's exact form, the reader's records,
// derived values and failures.

#include <gtest/gtest.h>
#include <iconv.h>

#include "project/RecordIndex.h"
#include "project/SiteProject.h"
#include "project/TextCodec.h"
#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;

namespace {

// Converts with the C library's converter, independent of the project's own codec.
std::string Iconv(const std::string& text, const char* to, const char* from = "UTF-8") {
  // iconv_open signals failure with iconv_t(-1) instead of a null handle, so the check compares
  // against that value. A converter that cannot be opened throws, and no partial text is returned.
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) throw std::runtime_error("iconv_open");
  // The buffer holds four output bytes per input byte plus slack. None of the conversions in this
  // file emits more than that per input byte, and the unused tail is cut off after converting.
  std::string out(text.size() * 4 + 16, '\0');
  // iconv's C interface takes a non-const char** for its input, even though it only reads through
  // it.
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  // One call converts the whole text. Any byte sequence that cannot be converted makes iconv
  // return size_t(-1), and the helper then throws.
  size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (r == size_t(-1)) throw std::runtime_error("iconv");
  // outLeft counts the bytes iconv left unfilled, so subtracting it keeps exactly the converted
  // output.
  out.resize(out.size() - outLeft);
  return out;
}

// Feeds text straight to the reader, skipping file access and encoding detection. A TProjectError
// from the reader reaches the calling test.
TSiteProject ReadText(const std::string& text) {
  TSiteProject project;
  project.ReadProjectText(text);
  return project;
}

// The search resumes one byte after each hit, so overlapping occurrences count: "aaa" holds "aa"
// twice.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(ProjectFile, SavedFileIsUtf16WithMarkAndCrLfAndStableAcrossReadAndSave) {
  TempDir dir("fls");
  TSiteProject project = OpenFixture("features.fls");
  project.SaveToFile(dir / "first.fls");
  std::string first = ReadFileBytes(dir / "first.fls");
  // Guards the two substr calls below, which need the two-byte mark and the four-byte final line
  // break.
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(first.substr(first.size() - 4), std::string("\x0D\x00\x0A\x00", 4));

  TSiteProject again;
  again.OpenFile(dir / "first.fls");
  again.SaveToFile(dir / "second.fls");
  // Byte equality shows that reading then writing loses nothing the writer emits, not only the
  // values other tests check.
  EXPECT_EQ(ReadFileBytes(dir / "second.fls"), first);
  EXPECT_EQ(again.filePath, dir / "second.fls");  // saving makes the path the project's

  // No temporary file is left beside the saved ones.
  size_t files = 0;
  // Only first.fls and second.fls may be present. Anything else left by writing, under any name,
  // raises the count above two.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2u);
}

TEST(ProjectFile, WriterEmitsTheRecordsInTheirFixedForm) {
  TSiteProject project = OpenFixture("features.fls");
  std::string text = project.WriteProjectText();
  // Iconv throws on malformed input, so this round trip also proves the writer's text is valid
  // UTF-8.
  std::string utf16 = Iconv(text, "UTF-16LE");
  EXPECT_EQ(Iconv(utf16, "UTF-8", "UTF-16LE"), text);  // the text is what the file holds

  // Every setting record once per group copy; the shop group twice.
  EXPECT_EQ(Count(text, "<Name>flash_shopping_cat_list</Name>"), 2u);
  EXPECT_EQ(Count(text, "<Name>SWFWidth</Name><Value>640</Value>\r\n"), 1u);
  EXPECT_EQ(Count(text, "<Name>d3buttonform_buttonradius</Name><Value>420</Value>\r\n"), 1u);
  // Carousel settings carry their group prefix in the file, so the bare name never appears as a
  // record.
  EXPECT_EQ(Count(text, "<Name>buttonradius</Name>"), 0u);
  // Choices of the button editor write their free text only when nothing is chosen.
  EXPECT_EQ(Count(text, "<Name>buttonindex2</Name><Value>-1</Value><Value2>Arial Black</Value2>\r\n"), 1u);
  EXPECT_EQ(Count(text, "<Name>buttonindex1</Name><Value>5</Value>\r\n"), 1u);
  // Two choices in the fixture sit at -1: the button editor's buttonindex2 and the carousel's
  // buttonindex4. That is why exactly two Value2 records appear in the whole text.
  EXPECT_EQ(Count(text, "<Value2>"), 2u);
  // The six animated-text records follow one another without line breaks.
  EXPECT_EQ(Count(text, "</AnimatedText1><AnimatedTextXML1>"), 1u);
  EXPECT_EQ(Count(text, "</AnimatedTextXML1><AnimatedText2>"), 1u);
  EXPECT_EQ(Count(text, "</AnimatedTextXML3><TextMemo1>"), 1u);
  EXPECT_EQ(Count(text, "<MemoListbox1>"), 2u);
  // The second Shopping_Memo, located with rfind below, must fall between the button memos and the
  // plain font records.
  EXPECT_EQ(Count(text, "<Shopping_Memo>"), 2u);
  // Style records of fonts only when bold or italic.
  EXPECT_EQ(Count(text, "<FontBold3>True</FontBold3>\r\n"), 1u);
  EXPECT_EQ(Count(text, "<FontItalicMenu2>True</FontItalicMenu2>\r\n"), 1u);
  // Only one FontBold record exists in the text: fonts that are not bold write no bold record at
  // all, rather than False.
  EXPECT_EQ(Count(text, "<FontBold"), 1u);
  EXPECT_EQ(Count(text, "<FontName3>Verdana</FontName3>\r\n"), 1u);
  // Lists end each line with CR LF; memos are written as typed.
  EXPECT_EQ(Count(text, "<Photos>photo01.jpg\r\nphoto02.jpg\r\n</Photos>\r\n"), 1u);
  EXPECT_EQ(Count(text, "<AnimatedText1>Line one\r\nLine two</AnimatedText1>"), 1u);
  // The order of the sections.
  EXPECT_LT(text.find("<Name>LetterHeightScale</Name>"), text.find("<Name>Theme_Slidebat_Normal</Name>"));
  EXPECT_LT(text.find("<Name>Theme_Slidebat_Normal</Name>"), text.find("<Shopping_Memo>"));
  EXPECT_LT(text.find("<MemoListbox1>"), text.find("<FontSizeMenu>"));
  EXPECT_LT(text.find("<FontSize3-2>"), text.find("<Photos>"));
  EXPECT_LT(text.find("<NewsReader>"), text.find("<AnimatedText1>"));
  EXPECT_LT(text.find("<ButtonMemo_20>"), text.rfind("<Shopping_Memo>"));
  EXPECT_LT(text.rfind("<Shopping_Memo>"), text.find("<FontName>"));
  // This final CR LF is what the save test sees as the last four bytes, in UTF-16.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(ProjectFile, TheSameTextInEveryEncodingReadsToTheSameProject) {
  std::string text = FixtureText("features.fls");  // holds "Næste €": all four encodings can carry it
  // The expected text comes from reading the plain UTF-8 form, so each variant must match it byte
  // for byte, not just in the values checked.
  const std::string expected = ReadText(text).WriteProjectText();
  struct TVariant {
    const char* what;
    std::string bytes;
  };
  const TVariant kVariants[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF" + text},
      {"UTF-16 little-endian", "\xFF\xFE" + Iconv(text, "UTF-16LE")},
      {"UTF-16 big-endian", "\xFE\xFF" + Iconv(text, "UTF-16BE")},
      {"8-bit", Iconv(text, "WINDOWS-1252")},
  };
  TempDir dir("enc");
  // Every variant overwrites the same path, so OpenFile's detection sees only that variant's
  // bytes. The 8-bit variant has no mark at all.
  for (const auto& variant : kVariants) {
    WriteFileBytes(dir / "variant.fls", variant.bytes);
    TSiteProject project;
    project.OpenFile(dir / "variant.fls");
    EXPECT_EQ(project.WriteProjectText(), expected) << variant.what;
    // The expected value is in UTF-8, so each decoding path must end in UTF-8 whatever the file's
    // encoding.
    EXPECT_EQ(project.Settings().Text(G::Shop, "shopping_language_next"), "N\xC3\xA6ste \xE2\x82\xAC") << variant.what;
  }
}

TEST(ProjectFile, EveryKindOfLineBreakReadsAsCrLf) {
  std::string text = FixtureText("features.fls");
  const std::string expected = ReadText(text).WriteProjectText();
  // Replaces each CR LF pair with the given break and copies every other byte, so lone breaks
  // already in the fixture are left as they are.
  auto replaced = [&](const std::string& with) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) {
        out += with;
        // Steps over the LF of the pair just replaced.
        ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  // "\n\r" is the reversed pair, and the reader must take it as one break, or the written text
  // would gain empty lines. The failure message prints the first character's code because the
  // breaks themselves are unprintable.
  for (const char* lineBreak : {"\n", "\r", "\n\r"})
    EXPECT_EQ(ReadText(replaced(lineBreak)).WriteProjectText(), expected) << int(lineBreak[0]);
}

TEST(ProjectFile, LineBreaksOfEveryKindBecomeCrLf) {
  // Pairs are taken greedily from the left. In "\n\r\n", LF CR forms one break and the last LF a
  // second, giving two CR LF. A lone trailing CR still becomes a full CR LF.
  struct TCase {
    std::string text, normal;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\nb\rc\n\rd", "a\r\nb\r\nc\r\nd"},
      {"a\r\rb\n\nc", "a\r\n\r\nb\r\n\r\nc"},  // two breaks of one kind are two lines
      {"a\r\n\rb", "a\r\n\r\nb"},
      {"\n\r\n", "\r\n\r\n"},
      {"\r", "\r\n"},
      {"a\nb\nc\r", "a\r\nb\r\nc\r\n"},
  };
  // PrintToString shows the input with its breaks escaped, so a failure names the case.
  for (const auto& c : cases) EXPECT_EQ(NormaliseLineBreaks(c.text), c.normal) << ::testing::PrintToString(c.text);
}

TEST(ProjectFile, CharactersOutsideTheBasicPlaneAndLoneSurrogatesSurvive) {
  TempDir dir("wide");
  // U+1F642 as a surrogate pair and a lone high surrogate, in a wide text.
  std::string caption = "\xF0\x9F\x99\x82 ok \xED\xA0\x80!";
  TSiteProject project = ReadText(MinimalText());
  project.Settings().SetText(G::Button, "buttontext_12", caption);
  TSiteProject reopened = SaveAndReopen(project, dir);
  // The lone surrogate must come back as the same bytes, so both writing and reading carry it
  // through unpaired instead of replacing it.
  EXPECT_EQ(reopened.Settings().Text(G::Button, "buttontext_12"), caption);
  std::string bytes = ReadFileBytes(dir / "saved.fls");
  // Only the pair's bytes are searched for in the file; the lone surrogate's survival is shown by
  // the read-back equality above.
  EXPECT_NE(bytes.find(std::string("\x3D\xD8\x42\xDE", 4)), std::string::npos);  // the pair, little-endian
}

TEST(ProjectFile, WrappedTemplateReadsOnlyItsInnerText) {
  TSiteProject project = OpenFixture("wrapped-template.fls");
  EXPECT_EQ(project.Settings().Text(G::Options, "SWFWidth"), "500");
  EXPECT_EQ(project.Font("").size, 12);
  EXPECT_EQ(project.TextBlock("TextMemo2"), "");
}

TEST(ProjectFile, RecordValuesSurviveSaveAndRead) {
  TempDir dir("values");
  // The fixture passes through one save and one read before any check, so each value below must
  // survive both the writer and the reader.
  TSiteProject reopened = SaveAndReopen(OpenFixture("features.fls"), dir);
  const TSettingStore& s = reopened.Settings();
  // The raw text holds numbered tags, and ButtonCaption splits it into one caption per tag, in tag
  // order.
  EXPECT_EQ(s.Text(G::Button, "buttontext1"), "<0>Home</0><1>Start</1>");
  EXPECT_EQ(reopened.ButtonCaption(G::Button, 1), (std::vector<std::string>{"Home", "Start"}));
  EXPECT_EQ(s.Index(G::Button, "buttonindex2"), -1);
  EXPECT_EQ(s.Value2(G::Button, "buttonindex2"), "Arial Black");
  EXPECT_EQ(s.Value2(G::D3Button, "buttonindex4"), "Free text");
  EXPECT_EQ(s.Integer(G::D3Button, "buttonradius"), 420);
  // Backslash, quotes, ampersand and angle brackets are kept as plain characters, so the writer
  // and reader must agree on how they are stored.
  EXPECT_EQ(s.Text(G::Button, "buttonimage3"), "icon\\star.png");
  EXPECT_EQ(s.Text(G::Options, "htmltitleedit"), "Say \"hi\" & <b>bold</b>");
  EXPECT_EQ(s.Colour(G::Menu, "menufontcolor"), SiteRGB(0, 0, 255));
  EXPECT_TRUE(s.Flag(G::Shop, "banner_rotator_List"));
  EXPECT_FALSE(s.Flag(G::Shop, "flash_shopping_list_store"));  // the reset's view gave way to the file's
  EXPECT_EQ(reopened.TextBlock("ButtonMemo_12"), "Memo of button 12");
  EXPECT_EQ(reopened.TextBlock("StaticMemo2"), "<p>html</p>");
  EXPECT_EQ(reopened.TextBlockLines("MemoListbox1").size(), 2u);
  // The category list keeps its trailing CR LF after the round trip.
  EXPECT_EQ(reopened.TextBlock("Shopping_Memo_Cat"), "__All\r\nBooks\r\n");
  // Font "3" is bold, matching its FontBold3 record, and "Menu2" is italic, matching
  // FontItalicMenu2. The others stay plain.
  EXPECT_EQ(reopened.Font("3"), (TSiteFont{10, true, false, "Verdana"}));
  EXPECT_EQ(reopened.Font("Menu2"), (TSiteFont{10, false, true, "Arial"}));
  EXPECT_EQ(reopened.Font("2-3").size, 15);
}

TEST(ProjectFile, AnimatedTextBlocksHideTheirTagsAndReadBack) {
  TempDir dir("anim");
  TSiteProject project = OpenFixture("features.fls");
  // Reading left the editor holding block 2 (block 3 is empty) and each text its position.
  EXPECT_EQ(project.AnimatedTextPosition(1), (TTextPosition{120, 33}));
  EXPECT_EQ(project.AnimatedTextPosition(2), (TTextPosition{5, 6}));
  EXPECT_EQ(project.Settings().Integer(G::DynamicText, "TextPosX"), 5);
  EXPECT_EQ(project.Settings().Index(G::DynamicText, "TextEffectID"), 4);  // block 1's, kept by block 2
  EXPECT_EQ(project.Font(""), (TSiteFont{40, false, false, "Georgia"}));  // block 2 has no italic record

  // The settings block has every "<" written as "%%%", so it can sit inside a record's text
  // without its tags being taken for the file's own.
  std::string block = WriteSettingsBlock(project);
  EXPECT_EQ(block.find('<'), std::string::npos);
  EXPECT_NE(block.find("%%%Name>TextPosX%%%/Name>%%%Value>5%%%/Value>"), std::string::npos);
  // The block's last record is the font name, with no line break after it.
  EXPECT_TRUE(block.ends_with("\r\n%%%FontName>Georgia%%%/FontName>")) << block;

  TSiteProject reopened = SaveAndReopen(project, dir);
  // Block 1's stored text reads back unchanged, and its position is derived from it again.
  EXPECT_EQ(reopened.TextBlock("AnimatedTextXML1"), project.TextBlock("AnimatedTextXML1"));
  EXPECT_EQ(reopened.AnimatedTextPosition(1), (TTextPosition{120, 33}));
  EXPECT_EQ(reopened.TextBlock("AnimatedText1"), "Line one\r\nLine two");
}

TEST(ProjectFile, ReadingResetsWhatTheTextDoesNotName) {
  TSiteProject project = OpenFixture("features.fls");
  // Reads over an already open project. The text names SWFHeight in addition to what the minimal
  // text supplies.
  project.ReadProjectText(MinimalText(SettingLine("SWFHeight", "300")));
  // Text blocks of the previous project are gone, not carried over.
  for (const char* tag : {"TextMemo1", "TextMemo3", "StaticMemo2", "AnimatedText1", "Photos", "MemoListbox1"})
    EXPECT_EQ(project.TextBlock(tag), "") << tag;
  // Button memos return to each button's default text rather than to empty.
  EXPECT_EQ(project.TextBlock("ButtonMemo_12"), DefaultButtonMemo(12));
  EXPECT_EQ(project.Settings().Index(G::Button, "buttonindex1"), 0);
  EXPECT_EQ(project.Font("3"), (TSiteFont{10, false, false, "Arial"}));
  // Settings the reset does not name keep what they held.
  EXPECT_EQ(project.Settings().Text(G::Options, "SWFWidth"), "640");
  EXPECT_EQ(project.Settings().Text(G::Options, "SWFHeight"), "300");
  // The category list is read only when present.
  EXPECT_EQ(project.TextBlock("Shopping_Memo_Cat"), "__All\r\nBooks\r\n");
}

TEST(ProjectFile, OlderTextGetsItsAnimatedTextFromMemo) {
  TSiteProject project = OpenFixture("old-memo.fls");
  // The older layout holds the animated text in a memo record. Reading moves it into AnimatedText1
  // and builds block 1's settings from it, including position 77, 88 and font size 22.
  EXPECT_EQ(project.TextBlock("AnimatedText1"), "Old animated\r\ntext");
  EXPECT_EQ(project.AnimatedTextPosition(1), (TTextPosition{77, 88}));
  // Block 2 has no source in the old text, so its position stays at the default.
  EXPECT_EQ(project.AnimatedTextPosition(2), (TTextPosition{}));
  std::string block = project.TextBlock("AnimatedTextXML1");
  EXPECT_NE(block.find("%%%Name>TextPosY%%%/Name>%%%Value>88%%%/Value>"), std::string::npos);
  EXPECT_NE(block.find("%%%FontSize>22%%%/FontSize>"), std::string::npos);
}

TEST(ProjectFile, LineWithTwoRecordsKeepsTheFirstOfEachTag) {
  // Only the first Name and Value of a line are read. SWFHeight, on the same line, is ignored and
  // keeps 200.
  TSiteProject project = ReadText(MinimalText(
      "<Name>SWFWidth</Name><Value>321</Value><Name>SWFHeight</Name><Value>654</Value>\r\n"
      "<Name>menuwidth</Name>\r\n"));  // no value: the number takes the empty text
  EXPECT_EQ(project.Settings().Text(G::Options, "SWFWidth"), "321");
  EXPECT_EQ(project.Settings().Text(G::Options, "SWFHeight"), "200");
  EXPECT_EQ(project.Settings().Text(G::Menu, "menuwidth"), "");
}

// The reader looks records up through an index of the text's tags; it must
// answer as the plain search does, whatever stands around the tags.
TEST(ProjectFile, RecordContentFollowsTheFirstTags) {
  // Seventy repeated letters make a tag far longer than those in the other cases, for both
  // lookups.
  const std::string longTag = "<" + std::string(70, 'L') + ">";
  struct TCase {
    std::string text, open, close;
    std::optional<std::string> content;
  } cases[] = {
      {"x<A>1</A><A>2</A>", "<A>", "</A>", "1"},
      // A closing tag before the record (inside some text block) is not the record's.
      {"</A><A>1</A>", "<A>", "</A>", "1"},
      {"<A>open", "<A>", "</A>", ""},
      {"nothing", "<A>", "</A>", std::nullopt},
      {"<<A>1</A>", "<A>", "</A>", "1"},
      {"<A<A>2<</A>>", "<A>", "</A>", "2<"},
      {"<AB>no</AB><A>yes</A>", "<A>", "</A>", "yes"},
      {"<A>1</A", "<A>", "</A", "1"},         // tags not of the form <name>
      {"a<A b>c</A b>", "<A b>", "</A b>", "c"},
      {"A>x<A", "A>", "<A", "x"},
      {longTag + "long" + longTag, longTag, longTag, "long"},
      {"<A></A>", "<A>", "</A>", ""},
      {"", "<A>", "</A>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + c.open);
    // The plain search and the index must agree. nullopt means the opening tag is absent; an
    // opening tag with no closing tag gives empty content.
    EXPECT_EQ(RecordContent(c.text, c.open, c.close), c.content);
    EXPECT_EQ(TRecordIndex(c.text).Content(c.open, c.close), c.content);
  }

  struct TFollow {
    std::string text, tag, after;
    bool found;
  } follows[] = {
      {"<B>False<B>True", "<B>", "True", true},
      {"<B>Tru", "<B>", "True", false},
      {"<B> True<BB>True", "<B>", "True", false},
      {"x" + longTag + "True", longTag, "True", true},
  };
  for (const auto& f : follows) {
    SCOPED_TRACE(f.text);
    // Any occurrence of the tag directly followed by the text counts. "<B> True" fails because of
    // its space, and "<BB>" is a different tag.
    EXPECT_EQ(TRecordIndex(f.text).HasFollowedBy(f.tag, f.after), f.found);
  }
}

TEST(ProjectFile, DerivedValues) {
  struct TCase {
    const char* what;
    std::string records;
    G group;
    const char* name;
    const char* expected;
  };
  // Worked numbers: photo width 200 at scale 15 gives 30, which is 200 × 15 / 100. A 600-wide
  // stage puts the sound control at x 500, and a nonzero stored x keeps control 0.
  const TCase kCases[] = {
      {"thumb width from photo width and scale", SettingLine("photowidth", "200") + SettingLine("gallerythumbscale", "15"),
       G::Slideshow, "gallerythumbwidth", "30"},
      {"a thumb width other than 1 stays", SettingLine("gallerythumbwidth", "44"), G::Slideshow, "gallerythumbwidth", "44"},
      {"an old sound gets control 4", SettingLine("bgsound", "music.mp3") + SettingLine("SWFWidth", "600"),
       G::Options, "bgsoundcontrol", "4"},
      {"at the stage's corner", SettingLine("bgsound", "music.mp3") + SettingLine("SWFWidth", "600"), G::Options,
       "bgsoundcontrolx", "500"},
      {"a placed sound control stays", SettingLine("bgsound", "music.mp3") + SettingLine("bgsoundcontrolx", "33"),
       G::Options, "bgsoundcontrol", "0"},
      {"memo effects follow button 1", SettingLine("buttonmemoeffect", "7"), G::Button, "buttonmemoeffect_15", "7"},
      {"unless one is set", SettingLine("buttonmemoeffect", "7") + SettingLine("buttonmemoeffect3", "2"), G::Button,
       "buttonmemoeffect_15", "0"},
  };
  // Each case reads into a fresh project, so each derivation sees only the minimal text and that
  // case's records.
  for (const auto& c : kCases)
    EXPECT_EQ(ReadText(MinimalText(c.records)).Settings().Value(c.group, c.name), c.expected) << c.what;
}

TEST(ProjectFile, TextThatFailsToLoadLeavesTheProjectAsItWas) {
  struct TCase {
    std::string text;
    std::string mentions;
  };
  // The failures cover a missing FontSize, non-numbers in numeric records, and a bad number inside
  // an animated-text settings block, which the message names with its block.
  const TCase kCases[] = {
      {SettingLine("SWFWidth", "1"), "\"FontSize\" is missing"},
      {"<FontSize>big</FontSize>", "\"FontSize\": \"big\""},
      {"<FontSize>", "\"FontSize\": \"\""},
      {MinimalText(SettingLine("buttonindex3", "two")), "\"buttonindex3\": \"two\""},
      {MinimalText(SettingLine("d3buttonform_buttonindex2", "1.5")), "\"d3buttonform_buttonindex2\""},
      {MinimalText(SettingLine("menufontcolor", "red")), "\"menufontcolor\": \"red\""},
      {MinimalText("<FontSizeMenu>x</FontSizeMenu>"), "\"FontSizeMenu\""},
      {MinimalText("<AnimatedText2>a</AnimatedText2><AnimatedTextXML2>%%%Name>TextEffectID%%%/Name>"
                   "%%%Value>fast%%%/Value></AnimatedTextXML2>"),
       "AnimatedTextXML2: record \"TextEffectID\""},
  };
  for (const auto& c : kCases) {
    TSiteProject project = OpenFixture("features.fls");
    // The written text, the path and block 1's position are taken before reading and compared
    // after, so a failure part-way through reading must leave nothing applied.
    const std::string before = project.WriteProjectText();
    const auto path = project.filePath;
    try {
      project.ReadProjectText(c.text);
      // Reached only when the reader accepts text that should have been refused.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const TProjectError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_EQ(project.WriteProjectText(), before) << c.text;
    EXPECT_EQ(project.filePath, path);
    EXPECT_EQ(project.AnimatedTextPosition(1), (TTextPosition{120, 33}));
  }
}

TEST(ProjectFile, FileThatCannotBeLoadedLeavesTheProjectAndNamesTheFile) {
  TempDir dir("bad");
  // A directory named like a project file makes opening fail with a message other than the
  // missing-file one.
  std::filesystem::create_directories(dir / "folder.fls");
  struct TCase {
    std::filesystem::path path;
    std::string mentions;
  };
  const TCase kCases[] = {
      {dir / "missing.fls", "cannot open \"" + (dir / "missing.fls").string() + "\": No such file or directory"},
      {dir / "folder.fls", "\"" + (dir / "folder.fls").string() + "\": Is a directory"},
      {ProjectFixture("no-fontsize.fls"), "cannot load \"" + ProjectFixture("no-fontsize.fls").string() + "\""},
  };
  for (const auto& c : kCases) {
    TSiteProject project = OpenFixture("features.fls");
    const std::string before = project.WriteProjectText();
    try {
      project.OpenFile(c.path);
      ADD_FAILURE() << "opened " << c.path;
    } catch (const TProjectError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_EQ(project.WriteProjectText(), before);
    // A failed open keeps the fixture's path rather than adopting the one it tried.
    EXPECT_EQ(project.filePath, ProjectFixture("features.fls"));
  }
}

TEST(ProjectFile, SaveThatCannotWriteNamesTheFileAndKeepsThePath) {
  TempDir dir("nosave");
  TSiteProject project = OpenFixture("features.fls");
  // The parent folder does not exist, so the save cannot create the file.
  auto target = dir / "no-such-folder" / "out.fls";
  try {
    project.SaveToFile(target);
    ADD_FAILURE() << "saved";
  } catch (const TProjectError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write \"" + target.string() + "\""), std::string::npos) << e.what();
  }
  // A failed save keeps the old path, unlike a successful one, which adopts its target.
  EXPECT_EQ(project.filePath, ProjectFixture("features.fls"));
}

TEST(ProjectFile, ShippedProjectsLoad) {
  // The blank project names every setting, so "New Project" starts clean
  // whatever was open before.
  std::string blank = ReadFileBytes(SourceDir() / "library" / "default_template" / "blank.fls");
  // Expects every group's every setting, written with the group's file prefix, as a Name record in
  // the blank project.
  for (int g = 0; g < kSettingGroupCount; ++g) {
    const auto& def = SettingGroupDef(G(g));
    for (const auto& setting : def.settings)
      EXPECT_NE(blank.find("<Name>" + def.filePrefix + setting.name + "</Name>"), std::string::npos) << setting.name;
  }
  TSiteProject project;
  project.OpenFile(SourceDir() / "library" / "default_template" / "sample1.fls");
  EXPECT_EQ(project.Settings().Text(G::Options, "SWFWidth"), "760");
  EXPECT_GT(project.Settings().Index(G::Button, "buttonindex3"), 0);
  EXPECT_FALSE(project.TextBlock("AnimatedText1").empty());
  EXPECT_FALSE(project.TextBlock("TextMemo2").empty());
}

// Texts the fuzzer found (tests/data/project/fuzz): each opens, and what is
// saved from it opens again with the same records.
TEST(ProjectFile, FuzzFoundTextsOpenAndTheirSavedTextOpensAgain) {
  // Each file either is refused with a TProjectError or opens. Any other exception fails the test.
  for (const auto& entry : fs::directory_iterator(TestDataDir() / "project" / "fuzz")) {
    SCOPED_TRACE(entry.path().filename().string());
    TSiteProject project;
    try {
      project.OpenFile(entry.path());
    } catch (const TProjectError&) {
      continue;  // refused with a message: nothing was read to save
    }
    const std::string saved = project.WriteProjectText();
    TSiteProject again;
    // Reading the saved text and writing it again must give the same text, so after one read the
    // writer's output is stable.
    ASSERT_NO_THROW(again.ReadProjectText(saved));
    EXPECT_EQ(again.WriteProjectText(), saved);
  }
}
