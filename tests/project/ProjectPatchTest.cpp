// Setting values by name as the editors would: what a setting cannot hold is
// refused with its name, a patch is applied whole or not at all, and what is
// applied reads back from the saved file.

#include <gtest/gtest.h>

#include "project/ProjectPatch.h"
#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;

namespace {

// Builds a patch holding only settings, kept in the given order.
TProjectPatch Settings(std::vector<std::pair<std::string, std::string>> settings) {
  TProjectPatch patch;
  patch.settings = std::move(settings);
  return patch;
}

// Puts one problem per line, for failure messages and for the check that expects no problems at
// all.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

}  // namespace

TEST(ProjectPatch, ValuesASettingCannotHoldAreRefusedByName) {
  struct TCase {
    // Numbers must be plain decimals, with no spaces or prefixes. A value too long to be a number
    // is refused without its range, while 9, 2001 and 65536 get the range message. List rows run
    // from -1, meaning nothing chosen.
    std::string record, value, says;
  } cases[] = {
      {"SWFWidth", "wide", "setting \"SWFWidth\": \"wide\" is not a whole number from 10 to 2000"},
      {"SWFWidth", "2001", "setting \"SWFWidth\": 2001 is not a whole number from 10 to 2000"},
      {"SWFWidth", "9", "9 is not a whole number from 10 to 2000"},
      {"SWFWidth", "0x100", "\"0x100\" is not a whole number"},
      {"SWFWidth", " 640", "\" 640\" is not a whole number"},
      {"SWFWidth", "99999999999", "\"99999999999\" is not a whole number"},
      {"galleryrow", "65536", "setting \"galleryrow\": 65536 is not a whole number from 1 to 20"},
      {"photoborderindex", "26", "setting \"photoborderindex\": 26 is not a row of its list (-1 to 25)"},
      {"d3buttonform_buttonindex3", "-2", "setting \"d3buttonform_buttonindex3\": -2 is not a row of its list (-1 to 137)"},
      {"menufontcolor", "16777216", "setting \"menufontcolor\": 16777216 is not a colour"},
      {"menufontcolor", "red", "\"red\" is not a colour"},
      {"banner_rotator_List", "true", "setting \"banner_rotator_List\": \"true\" is neither True nor False"},
      {"htmltitleedit", "caf\xE9", "setting \"htmltitleedit\": the value is not UTF-8 text"},
      {"NoSuchSetting", "1", "unknown setting \"NoSuchSetting\""},
      {"buttonradius", "300", "unknown setting \"buttonradius\""},  // the carousel's, without its prefix
  };
  for (const auto& c : cases) {
    TSiteProject project = OpenFixture("features.fls");
    const std::string before = project.WriteProjectText();
    // Each case applies a single assignment to a fresh fixture, so exactly one problem is
    // expected.
    const std::vector<std::string> problems = ApplyProjectPatch(project, Settings({{c.record, c.value}}));
    ASSERT_EQ(problems.size(), 1u) << c.record << "=" << c.value << "\n" << Joined(problems);
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    // A refused patch leaves the written text byte for byte as it was.
    EXPECT_EQ(project.WriteProjectText(), before) << c.record;
  }
}

TEST(ProjectPatch, APatchIsAppliedWholeOrNotAtAll) {
  TSiteProject project = OpenFixture("features.fls");
  const std::string before = project.WriteProjectText();
  // SWFWidth 700 is valid on its own, but it must not be applied, because other entries of the
  // same patch fail.
  TProjectPatch patch = Settings({{"SWFWidth", "700"}, {"SWFHeight", "tall"}, {"menuwidth", "0"}});
  patch.textBlocks = {{"TextMemo1", "changed"}, {"NoSuchBlock", "x"}};
  // Both font entries are refused: font "3" for its size 0, and font "9" under its own name.
  patch.fonts = {{.suffix = "3", .size = 0}, {.suffix = "9"}};
  const std::vector<std::string> problems = ApplyProjectPatch(project, patch);
  EXPECT_EQ(problems.size(), 5u) << Joined(problems);  // every refused name, not just the first
  const std::string all = Joined(problems);
  for (const char* named : {"\"SWFHeight\"", "\"menuwidth\"", "\"NoSuchBlock\"", "font \"3\": size 0", "font \"9\""})
    EXPECT_NE(all.find(named), std::string::npos) << named << "\n" << all;
  // Even the valid SWFWidth and TextMemo1 changes are absent from the project.
  EXPECT_EQ(project.WriteProjectText(), before);
}

TEST(ProjectPatch, SettingsBlocksChoiceTextsAndFontsAreAppliedAndReadBack) {
  TempDir dir("patch");
  TSiteProject project = OpenFixture("features.fls");
  // The expected font starts from the current Menu font, so italic keeps its fixture value while
  // size, bold and name change.
  TSiteFont menuFont = project.Font("Menu");
  menuFont.size = 18;
  menuFont.bold = true;
  menuFont.name = "DejaVu Sans";
  TProjectPatch patch = Settings({{"SWFWidth", "700"},
                                  {"d3buttonform_buttonradius", "250"},
                                  {"buttonindex5", "-1"},
                                  {"flash_shopping_eshop_content", "Caf\xC3\xA9\r\n\xF0\x9F\x98\x80 <Name>"},
                                  {"Theme_Slidebat_Bottom", "True"},
                                  {"menufontcolor", "255"}});
  // The free text contains a closing Value2 tag and must still come back unchanged after saving
  // and reading.
  patch.value2 = {{"buttonindex5", "Free </Value2> text"}};
  patch.textBlocks = {{"Photos", "a.jpg\r\nb.jpg"}, {"StaticMemo3", "<p>see <Photos></p>"}};
  patch.fonts = {{.suffix = "Menu", .size = 18, .bold = true, .name = "DejaVu Sans"}};
  // An empty joined text means every entry was accepted.
  ASSERT_EQ(Joined(ApplyProjectPatch(project, patch)), "");

  project.SaveToFile(dir / "patched.fls");
  TSiteProject reopened;
  reopened.OpenFile(dir / "patched.fls");
  const TSettingStore& s = reopened.Settings();
  EXPECT_EQ(s.Text(G::Options, "SWFWidth"), "700");
  EXPECT_EQ(s.Integer(G::D3Button, "buttonradius"), 250);
  EXPECT_EQ(s.Value2(G::Button, "buttonindex5"), "Free </Value2> text");
  EXPECT_EQ(s.Text(G::Shop, "flash_shopping_eshop_content"), "Caf\xC3\xA9\r\n\xF0\x9F\x98\x80 <Name>");
  EXPECT_TRUE(s.Flag(G::Options, "Theme_Slidebat_Bottom"));
  EXPECT_FALSE(s.Flag(G::Options, "Theme_Slidebat_Normal")) << "one option of a choice turns the others off";
  EXPECT_EQ(s.Colour(G::Menu, "menufontcolor"), 255);
  // The Photos list gains a final CR LF on writing, because lists end every line with one.
  EXPECT_EQ(reopened.TextBlock("Photos"), "a.jpg\r\nb.jpg\r\n");
  // Tag-like text inside a text block reads back literally, not as a record.
  EXPECT_EQ(reopened.TextBlock("StaticMemo3"), "<p>see <Photos></p>");
  EXPECT_EQ(reopened.Font("Menu"), menuFont);  // italic as it was
}

// Each case would pass as values alone, but it would read back differently from what was set. So
// it is refused, and the project stays as it was.
TEST(ProjectPatch, ChangesThatWouldNotReadBackAreRefused) {
  struct TCase {
    const char* what;
    TProjectPatch patch;
    std::string says;
  } cases[] = {
      // The animated texts' settings blocks hold these; the top-level copy is overwritten on reading.
      {"an animated-text setting", Settings({{"TextPosX", "50"}}), "set them there"},
      {"a choice text while something is chosen", {.value2 = {{"buttonindex1", "Arial"}}},
       "choice text of \"buttonindex1\": kept only while the choice is -1"},
      {"two options of one choice", Settings({{"Theme_Slidebat_Bottom", "True"}, {"Theme_Slidebat_Without", "True"}}),
       "only one of them can be True"},
      {"a choice text of a choice without one", {.value2 = {{"menusubposition", "x"}}}, "no choice text"},
  };
  for (const auto& c : cases) {
    TSiteProject project = OpenFixture("features.fls");
    const std::string before = project.WriteProjectText();
    const std::string problems = Joined(ApplyProjectPatch(project, c.patch));
    EXPECT_NE(problems.find(c.says), std::string::npos) << c.what << ": " << problems;
    EXPECT_EQ(project.WriteProjectText(), before) << c.what;
  }
}

TEST(ProjectPatch, TheJsonFormHasTheShapeOfShowJson) {
  // JSON numbers become decimal text and true becomes "True". JSON escapes, including a surrogate
  // pair, become UTF-8.
  const TProjectPatch patch = ParseProjectPatch(R"({
    "settings": {"SWFWidth": 640, "banner_rotator_List": true, "htmltitleedit": "Caf\u00e9 \ud83d\ude00"},
    "value2": {"buttonindex2": "Arial Black"},
    "textBlocks": {"TextMemo1": "a\r\nb"},
    "fonts": {"3": {"size": 14, "bold": false, "name": "Verdana"}}})");
  ASSERT_EQ(patch.settings.size(), 3u);
  EXPECT_EQ(patch.settings[0], (std::pair<std::string, std::string>{"SWFWidth", "640"}));
  EXPECT_EQ(patch.settings[1].second, "True");
  EXPECT_EQ(patch.settings[2].second, "Caf\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(patch.value2.at(0).second, "Arial Black");
  EXPECT_EQ(patch.textBlocks.at(0).second, "a\r\nb");
  ASSERT_EQ(patch.fonts.size(), 1u);
  EXPECT_EQ(patch.fonts[0].size, 14);
  EXPECT_EQ(patch.fonts[0].bold, false);
  // A font without an italic member in the JSON gets italic false.
  EXPECT_FALSE(patch.fonts[0].italic);

  // Refused: a top level that is not an object, settings that is not an object, an unknown
  // section, a block that is not a string, a fractional size, a null value, and truncated JSON.
  for (const char* malformed : {"[1]", "{\"settings\": 3}", "{\"colours\": {}}", "{\"textBlocks\": {\"TextMemo1\": 5}}",
                                "{\"fonts\": {\"3\": {\"size\": 1.5}}}", "{\"settings\": {\"SWFWidth\": null}}", "{"})
    EXPECT_THROW(ParseProjectPatch(malformed), TProjectError) << malformed;

  TProjectPatch assigned;
  // The assignment splits at the first equals sign, so the value may itself contain "=".
  AddAssignment(assigned, "htmltitleedit=a=b");
  // A text block's name goes into textBlocks rather than settings, and an empty value is accepted.
  AddAssignment(assigned, "TextMemo2=");
  EXPECT_EQ(assigned.settings.at(0), (std::pair<std::string, std::string>{"htmltitleedit", "a=b"}));
  EXPECT_EQ(assigned.textBlocks.at(0), (std::pair<std::string, std::string>{"TextMemo2", ""}));
  // An assignment with no equals sign, or with an empty name, throws instead of adding an entry.
  EXPECT_THROW(AddAssignment(assigned, "no-equals"), TProjectError);
  EXPECT_THROW(AddAssignment(assigned, "=value"), TProjectError);
}
