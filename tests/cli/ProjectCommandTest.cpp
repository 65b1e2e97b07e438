// marvique-cli project show / save.

#include <gtest/gtest.h>

#include <map>

#include "project/Json.h"
#include "tests/support/TestPaths.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// Builds a shell command line for the program; only the program path is quoted, so callers must
// quote their own paths.
std::string Cli(const std::string& arguments) { return ShellQuote(CliPath().string()) + " " + arguments; }

// Project files kept under the project folder of the test data.
fs::path Fixture(const std::string& name) { return TestDataDir() / "project" / name; }

// Runs "project show --json" on a file and parses what it printed; the exit check does not stop
// the test, so a failed run still reaches the parse with whatever output there was.
TJsonValue ShowJson(const fs::path& file) {
  auto result = RunCommand(Cli("project show " + ShellQuote(file.string()) + " --json"));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return TJsonValue::Parse(result.out);
}

}  // namespace

TEST(ProjectCommand, ShowJsonGivesSettingsValue2TextBlocksAndFonts) {
  TJsonValue json = ShowJson(Fixture("features.fls"));
  // Exactly four sections: settings, value2, textBlocks and fonts.
  ASSERT_EQ(json.AsObject().size(), 4u);
  const TJsonValue& settings = json["settings"];
  EXPECT_EQ(settings["SWFWidth"].AsString(), "640");
  EXPECT_EQ(settings["d3buttonform_buttonradius"].AsString(), "420");
  // A prefixed name is kept whole, and its bare tail is not a key of its own.
  EXPECT_EQ(settings.Find("buttonradius"), nullptr);
  EXPECT_EQ(settings["buttontext1"].AsString(), "<0>Home</0><1>Start</1>");
  // Values come back as stored text: the backslash of a path, quotes, ampersands and angle
  // brackets are left unchanged.
  EXPECT_EQ(settings["buttonimage3"].AsString(), "icon\\star.png");
  EXPECT_EQ(settings["htmltitleedit"].AsString(), "Say \"hi\" & <b>bold</b>");
  EXPECT_EQ(settings["shopping_language_next"].AsString(), "N\xC3\xA6ste \xE2\x82\xAC");
  EXPECT_EQ(settings["menufontcolor"].AsString(), "16711680");
  // Flags are the strings "True" or "False", not JSON booleans, like every other setting.
  EXPECT_EQ(settings["banner_rotator_List"].AsString(), "True");
  // One key per record name, although the file writes the shop group twice.
  size_t shopKeys = 0;
  // Counts the keys equal to the shop record name across the whole object; a second copy of the
  // group would show up as a count of 2.
  for (const auto& [name, value] : settings.AsObject()) shopKeys += name == "flash_shopping_cat_list";
  EXPECT_EQ(shopKeys, 1u);
  EXPECT_EQ(settings.AsObject().size(), 1253u);  // every setting of every group, the shop once

  const TJsonValue& value2 = json["value2"];
  EXPECT_EQ(value2["buttonindex2"].AsString(), "Arial Black");
  EXPECT_EQ(value2["d3buttonform_buttonindex4"].AsString(), "Free text");
  // Only the two names the file gives value2 entries appear there.
  EXPECT_EQ(value2.AsObject().size(), 2u);

  const TJsonValue& blocks = json["textBlocks"];
  // Text blocks keep their CRLF line breaks, including a trailing one.
  EXPECT_EQ(blocks["AnimatedText1"].AsString(), "Line one\r\nLine two");
  EXPECT_EQ(blocks["Photos"].AsString(), "photo01.jpg\r\nphoto02.jpg\r\n");
  // A block that is present but empty reads as an empty string.
  EXPECT_EQ(blocks["TextMemo4"].AsString(), "");
  EXPECT_NE(blocks["AnimatedTextXML1"].AsString().find("%%%Name>TextPosX"), std::string::npos);

  const TJsonValue& fonts = json["fonts"];
  // Fonts are keyed by the element they belong to, and bold, italic, name and size come back as
  // their JSON types.
  EXPECT_EQ(fonts.AsObject().size(), 9u);
  EXPECT_EQ(fonts[""]["size"].AsNumber(), 40);  // the animated-text font, from the settings blocks
  EXPECT_EQ(fonts[""]["name"].AsString(), "Georgia");
  EXPECT_TRUE(fonts["3"]["bold"].AsBool());
  EXPECT_FALSE(fonts["3"]["italic"].AsBool());
  EXPECT_EQ(fonts["3"]["name"].AsString(), "Verdana");
  EXPECT_TRUE(fonts["Menu2"]["italic"].AsBool());
  EXPECT_EQ(fonts["2-3"]["size"].AsNumber(), 15);
}

// Saving writes the program's own form: it starts with the UTF-16 little-endian byte-order mark
// and ends with a CRLF in that encoding.
TEST(ProjectCommand, SaveWritesTheProgramsFormThatReadsBackTheSame) {
  TempDir dir("cli-save");
  fs::path out = dir / "out.fls";
  auto result = RunCommand(Cli("project save " + ShellQuote(Fixture("features.fls").string()) + " " +
                               ShellQuote(out.string())));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string bytes = ReadFileBytes(out);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // The length of four is given explicitly because the literal holds NULs, which would end a plain
  // C-string early.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));

  fs::path again = dir / "again.fls";
  ASSERT_EQ(RunCommand(Cli("project save " + ShellQuote(out.string()) + " " + ShellQuote(again.string()))).exitCode, 0);
  // Saving the saved file gives identical bytes, and its settings read back equal to those of the
  // file it came from.
  EXPECT_EQ(ReadFileBytes(again), bytes);
  EXPECT_EQ(ShowJson(out)["settings"].AsObject(), ShowJson(Fixture("features.fls"))["settings"].AsObject());
}

// The plain listing names the stage size, a text element and where the menu sits.
TEST(ProjectCommand, ShowsTheBundledSample) {
  auto plain = RunCommand(Cli("project show " + ShellQuote((SourceDir() / "library/default_template/sample1.fls").string())));
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_NE(plain.out.find("Stage: 760x420"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("HTML Text1"), std::string::npos);
  EXPECT_NE(plain.out.find("Menu at (30, 80)"), std::string::npos);
  TJsonValue json = ShowJson(SourceDir() / "library/default_template/sample1.fls");
  EXPECT_EQ(json["settings"]["buttonindex2"].AsString(), "6");
  EXPECT_EQ(json["settings"]["PageBackGroundSolidEnabled"].AsString(), "True");
}

// Exit code 1 marks a failure of a file or its content, and 2 a malformed command line; every case
// must print nothing on standard output and name the cause on standard error.
TEST(ProjectCommand, FailuresExitNonZeroAndNameTheFile) {
  TempDir dir("cli-fail");
  struct TCase {
    std::string arguments;
    int exitCode;
    std::vector<std::string> mentions;
  };
  std::string missing = (dir / "missing.fls").string();
  std::string noFontSize = Fixture("no-fontsize.fls").string();
  const TCase kCases[] = {
      {"project show " + ShellQuote(missing) + " --json", 1, {missing, "No such file or directory"}},
      {"project show " + ShellQuote(dir.path().string()), 1, {dir.path().string(), "Is a directory"}},
      {"project show " + ShellQuote(noFontSize) + " --json", 1, {noFontSize, "FontSize"}},
      {"project save " + ShellQuote(missing) + " " + ShellQuote((dir / "out.fls").string()), 1, {missing}},
      {"project save " + ShellQuote(Fixture("features.fls").string()) + " " +
           ShellQuote((dir / "no-folder" / "out.fls").string()),
       1, {"cannot write", (dir / "no-folder" / "out.fls").string()}},
      {"project show", 2, {"expected one project file"}},
      {"project show a.fls --xml", 2, {"unknown option --xml"}},
      {"project frob", 2, {"unknown subcommand"}},
  };
  for (const auto& c : kCases) {
    auto result = RunCommand(Cli(c.arguments));
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
    EXPECT_TRUE(result.out.empty()) << c.arguments;
    for (const auto& text : c.mentions) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
  }
  // No case, including the save into a missing folder, leaves out.fls behind.
  EXPECT_FALSE(fs::exists(dir / "out.fls"));
}

TEST(ProjectCommand, SaveThatFailsMidwayLeavesTheOldFileWhole) {
  TempDir dir("cli-full");
  fs::path out = dir / "out.fls";
  WriteFileBytes(out, "the old project");
  // A file-size limit of 1 KB makes the write fail part way (the signal it
  // raises is ignored, so the write reports the error instead).
  auto result = RunCommand("trap '' XFSZ; ulimit -f 1; " +
                           Cli("project save " + ShellQuote(Fixture("features.fls").string()) + " " +
                               ShellQuote(out.string())));
  // The failed save exits 1 and names the target; the old bytes survive, so the target was not
  // overwritten in place before the failure.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("cannot write \"" + out.string() + "\""), std::string::npos) << result.err;
  EXPECT_EQ(ReadFileBytes(out), "the old project");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);  // the temporary file is gone
}

// "project layers" rebuilds the project and prints the layer list the designer would show.
TEST(ProjectCommand, LayersRebuildAndListTheDesignersElements) {
  TempDir dir("cli-layers");
  const fs::path project = dir / "layers.fls";
  // A minimal project: the FontSize line that reading requires (the no-fontsize case fails without
  // it), the stage size, a static memo's position and size, a shape, and the memo's text.
  WriteFileBytes(project,
                 "<FontSize>20</FontSize>\r\n<Name>SWFWidth</Name><Value>640</Value>\r\n"
                 "<Name>SWFHeight</Name><Value>300</Value>\r\n"
                 "<Name>staticmemoposx2</Name><Value>120</Value>\r\n<Name>staticmemoposy2</Name><Value>40</Value>\r\n"
                 "<Name>staticmemowidth2</Name><Value>200</Value>\r\n"
                 "<Name>staticmemoheight2</Name><Value>80</Value>\r\n"
                 "<Name>shape1listbox</Name><Value>3</Value>\r\n<Name>shape1posx</Name><Value>15</Value>\r\n"
                 "<Name>shape1posy</Name><Value>25</Value>\r\n<StaticMemo2><b>Hi</b></StaticMemo2>\r\n");
  // The rebuild writes into the working folder named by MARVIQUE_WORK_DIR, kept inside the test's
  // temporary folder.
  const std::string env = "MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " ";
  auto result = RunCommand(env + Cli("project layers " + ShellQuote(project.string()) + " --json"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(dir / "work" / "temp.swf")) << "rebuilt";
  TJsonValue json = TJsonValue::Parse(result.out);
  std::map<std::string, const TJsonValue*> byName;
  // Indexes layers by name; the pointers refer into json, which stays alive for as long as the map
  // is used.
  for (const TJsonValue& layer : json["layers"].AsArray()) byName[layer["name"].AsString()] = &layer;

  ASSERT_TRUE(byName.count("HTML Text2"));
  const TJsonValue& text = *byName["HTML Text2"];
  EXPECT_EQ(text["layer"].AsString(), "HTML");
  // Position and size are the memo's pixel settings as written in the file.
  EXPECT_EQ(text["x"].AsNumber(), 120);
  EXPECT_EQ(text["y"].AsNumber(), 40);
  EXPECT_EQ(text["width"].AsNumber(), 200);
  EXPECT_EQ(text["height"].AsNumber(), 80);
  EXPECT_TRUE(text["resizable"].AsBool());
  // The placeholders take markers 0 to 6 and the colours restart: the first element has colour 0.
  EXPECT_EQ(text["marker"].AsNumber(), 7);
  EXPECT_EQ(text["colour"].AsString(), "#C4FF00");

  ASSERT_TRUE(byName.count("Window1"));
  EXPECT_EQ((*byName["Window1"])["layer"].AsString(), "Flash");
  // The shape is listed as Window1 on the Flash layer, with its x taken from shape1posx.
  EXPECT_EQ((*byName["Window1"])["x"].AsNumber(), 15);
  EXPECT_EQ((*byName["Window1"])["colour"].AsString(), "#FF00FF");
  ASSERT_TRUE(byName.count("[Layout] 640x300"));
  // The layout entry has no colour (JSON null) and cannot be resized.
  EXPECT_TRUE((*byName["[Layout] 640x300"])["colour"].IsNull());
  EXPECT_FALSE((*byName["[Layout] 640x300"])["resizable"].AsBool());
  // Post HTML 1 is in the JSON but marked as not listed, and the plain listing leaves it out
  // entirely.
  EXPECT_FALSE((*byName["Post HTML 1"])["listed"].AsBool());

  auto text_ = RunCommand(env + Cli("project layers " + ShellQuote(project.string())));
  ASSERT_EQ(text_.exitCode, 0) << text_.err;
  // The plain form puts name, layer, marker, colour, position, size and flags on one line per
  // element.
  EXPECT_NE(text_.out.find("HTML Text2 [HTML]  marker 7 #C4FF00  at (120, 40) size 200x80  resizable\n"),
            std::string::npos)
      << text_.out;
  EXPECT_EQ(text_.out.find("Post HTML"), std::string::npos);

  auto missing = RunCommand(env + Cli("project layers " + ShellQuote((dir / "none.fls").string())));
  // A missing project gives a non-zero exit and names the file.
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("none.fls"), std::string::npos) << missing.err;
}

// "project set": values by name from the command line and from a patch in the
// shape of "project show --json"; OUT is written as Save writes it.
TEST(ProjectCommand, SetWritesTheValuesGivenAndTheyReadBack) {
  TempDir dir("cli-set");
  const fs::path out = dir / "set.fls";
  // The title mixes non-ASCII bytes with text shaped like the project file's own tags, all of
  // which must be stored as plain text.
  const std::string title = "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 <FontSize> </Value>";
  WriteFileBytes(dir / "patch.json",
                 R"({"settings": {"SWFHeight": 480, "flash_shopping_eshop_content": "One\r\nTwo"},
                     "textBlocks": {"StaticMemo2": "<p>see <Photos> below</p>"},
                     "fonts": {"3": {"bold": false, "name": "DejaVu Serif"}}})");
  auto result = RunCommand(Cli("project set " + ShellQuote(Fixture("features.fls").string()) + " " +
                               ShellQuote(out.string()) + " --json " + ShellQuote((dir / "patch.json").string()) +
                               " SWFWidth=720 " + ShellQuote("htmltitleedit=" + title) + " 'TextMemo3=a=b'"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadFileBytes(out).substr(0, 2), "\xFF\xFE");
  TJsonValue json = ShowJson(out);
  EXPECT_EQ(json["settings"]["SWFWidth"].AsString(), "720");
  EXPECT_EQ(json["settings"]["SWFHeight"].AsString(), "480");
  EXPECT_EQ(json["settings"]["htmltitleedit"].AsString(), title);
  EXPECT_EQ(json["settings"]["flash_shopping_eshop_content"].AsString(), "One\r\nTwo");
  EXPECT_EQ(json["textBlocks"]["StaticMemo2"].AsString(), "<p>see <Photos> below</p>");
  EXPECT_EQ(json["textBlocks"]["TextMemo3"].AsString(), "a=b");
  // The patch changes only the given fields of font 3.
  EXPECT_FALSE(json["fonts"]["3"]["bold"].AsBool());
  EXPECT_EQ(json["fonts"]["3"]["name"].AsString(), "DejaVu Serif");
  // Settings named in neither source keep their old values.
  EXPECT_EQ(json["settings"]["d3buttonform_buttonradius"].AsString(), "420") << "the rest as it was";

  // The JSON itself and standard input serve as the patch too.
  ASSERT_EQ(RunCommand(Cli("project set " + ShellQuote(out.string()) + " " + ShellQuote((dir / "b.fls").string()) +
                           " --json '{\"settings\": {\"SWFWidth\": \"730\"}}'"))
                .exitCode,
            0);
  // --json also accepts the JSON text itself, given inline.
  EXPECT_EQ(ShowJson(dir / "b.fls")["settings"]["SWFWidth"].AsString(), "730");
  // "-" makes the program read the patch from standard input, here piped from echo.
  ASSERT_EQ(RunCommand("echo '{\"textBlocks\": {\"TextMemo1\": \"piped\"}}' | " +
                       Cli("project set " + ShellQuote(out.string()) + " " + ShellQuote((dir / "c.fls").string()) +
                           " --json -"))
                .exitCode,
            0);
  EXPECT_EQ(ShowJson(dir / "c.fls")["textBlocks"]["TextMemo1"].AsString(), "piped");
}

// What "project show --json" prints of one project, set on another, makes
// the other that project.
TEST(ProjectCommand, ShowJsonOfOneProjectSetOnAnotherGivesThatProject) {
  TempDir dir("cli-set-show");
  const fs::path source = SourceDir() / "library/default_template/sample1.fls";
  auto shown = RunCommand(Cli("project show " + ShellQuote(source.string()) + " --json"));
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  WriteFileBytes(dir / "sample1.json", shown.out);
  auto result = RunCommand(Cli("project set " + ShellQuote(Fixture("features.fls").string()) + " " +
                               ShellQuote((dir / "made.fls").string()) + " --json " +
                               ShellQuote((dir / "sample1.json").string())));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The whole output, all four sections, must equal what the source printed, so the full show
  // output overrides everything the target held.
  EXPECT_EQ(ShowJson(dir / "made.fls"), TJsonValue::Parse(shown.out));
}

TEST(ProjectCommand, SetRefusesWhatASettingCannotHoldAndWritesNothing) {
  TempDir dir("cli-set-refused");
  const fs::path out = dir / "out.fls";
  auto result = RunCommand(Cli("project set " + ShellQuote(Fixture("features.fls").string()) + " " +
                               ShellQuote(out.string()) +
                               " SWFWidth=wide galleryrow=65536 NoSuchName=1 banner_rotator_List=yes SWFHeight=300"));
  // One bad value fails the whole set: each refused assignment is named, the valid SWFHeight=300
  // is not, and no output file is written.
  EXPECT_EQ(result.exitCode, 1);
  for (const char* named : {"setting \"SWFWidth\": \"wide\" is not a whole number from 10 to 2000",
                            "setting \"galleryrow\": 65536 is not a whole number from 1 to 20",
                            "unknown setting \"NoSuchName\"", "\"banner_rotator_List\": \"yes\" is neither True nor False",
                            "nothing written to"})
    EXPECT_NE(result.err.find(named), std::string::npos) << named << "\n" << result.err;
  EXPECT_EQ(result.err.find("SWFHeight"), std::string::npos) << "a value it can hold is not named";
  EXPECT_FALSE(fs::exists(out));

  // A missing argument or a --json without a patch exits 2; a malformed assignment, a patch of the
  // wrong shape or a missing patch file exits 1.
  struct TCase {
    std::string arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {"project set " + ShellQuote(Fixture("features.fls").string()), 2, "expected IN and OUT"},
      {"project set a.fls b.fls --json", 2, "--json needs a PATCH"},
      {"project set " + ShellQuote(Fixture("features.fls").string()) + " " + ShellQuote(out.string()) + " novalue", 1,
       "\"novalue\" is not NAME=VALUE"},
      {"project set " + ShellQuote(Fixture("features.fls").string()) + " " + ShellQuote(out.string()) +
           " --json '{\"settings\": [1]}'",
       1, "the patch's \"settings\" must be an object"},
      {"project set " + ShellQuote(Fixture("features.fls").string()) + " " + ShellQuote(out.string()) +
           " --json " + ShellQuote((dir / "none.json").string()),
       1, "none.json"},
  };
  for (const auto& c : cases) {
    auto refused = RunCommand(Cli(c.arguments));
    EXPECT_EQ(refused.exitCode, c.exitCode) << c.arguments;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
  }
  // None of these runs writes out.fls either.
  EXPECT_FALSE(fs::exists(out));
}

TEST(ProjectCommand, ValuesBroughtIntoRangeAreReported) {
  TempDir dir("cli-ranges");
  // The file holds values far above the range the editor offers.
  WriteFileBytes(dir / "wide.fls",
                 "<FontSize>12</FontSize>\r\n<Name>galleryrow</Name><Value>65536</Value>\r\n"
                 "<Name>gallerycol</Name><Value>65536</Value>\r\n");
  auto result = RunCommand(Cli("project show " + ShellQuote((dir / "wide.fls").string()) + " --json"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Reading clamps 65536 down to the top of the range, 20, still exits 0, and reports each clamped
  // value on standard error.
  EXPECT_EQ(TJsonValue::Parse(result.out)["settings"]["galleryrow"].AsString(), "20");
  EXPECT_NE(result.err.find("wide.fls: values outside the range their editor offers were brought into it:\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("setting \"gallerycol\": 65536 is outside 1 to 20, 20 is used"), std::string::npos);
}
