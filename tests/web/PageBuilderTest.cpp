// The web page builder: every token and marker of the plain page and of themed
// pages, the HTML text layers and the link bar, the two variants, the theme
// media, and the page step of the rebuild.

#include "web/PageBuilder.h"

#include <gtest/gtest.h>

#include "tests/web/WebTestUtil.h"

namespace marvique {
namespace {

using namespace test;
namespace fs = std::filesystem;
using G = TSettingGroup;

// The layers of FillPageProject in the plain page, escaped (CR LF -> CR blank).
const std::string kPlainCode =
    "<div id=\"Layer101\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
    "width:300px; height:100px; z-index:101; left: 10px; top: 20px;overflow: auto; } \">\r <b>Hi</b>\r </div>"
    "<div id=\"Layer103\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
    "width:50px; height:60px; z-index:103; left: 30px; top: 40px ;overflow: auto;\">\r Line1\r Line2\r \r "
    "</div>"
    "<div id=\"Layer157\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
    "width:640px; height:100px; z-index:157; left: 0px; top: 480px;overflow: hidden;\"><center><font "
    "size=\"2\">"
    "&diams; <a href=\"a.htm\">Home</a> &diams; <a href=\"b.htm\">Two\r Lines</a> &diams; "
    "<a href=\"z.htm\">Last</a>  </font></center></div>";

// The two plain variants share the layers in kPlainCode. They differ in the Flash quality (low or
// autohigh) and in the centring of the centred one.
TEST(PlainPage, EveryTokenReplacedInBothVariants) {
  TSiteProject project;
  FillPageProject(project, 640, 480);
  // The workspace's temp directory is never read: BuildPlainPage only returns strings.
  TPageVariants pages = BuildPlainPage(project, TWorkspace(FixtureProgram(), TempDir("unused").path()));

  // The title is written once with its own "[Title]" kept, and é as a reference.
  EXPECT_EQ(
      pages.page,
      EscapedLines(
          {"<html><head><title>Caf&#233; [Title]</title></head>",
           "<body style=\"background-color:#1234AB; \">",
           "<!SWF Begin><div id=\"FlashMovie\" style=\"left:0px;top:0px\"><object data=\"temp.swf\" "
           "width=\"640\" height=\"480\"><param name=\"quality\" value=\"low\"></object></div><!SWF End>",
           kPlainCode, "</body></html>"}));
  // The centred body has the stage width with auto side margins, and a relative div of the stage
  // size wraps the Flash block and the layers.
  EXPECT_EQ(pages.centred,
            EscapedLines(
                {"<html><head><title>Caf&#233; [Title]</title></head>",
                 "<body style=\"background-color:#1234AB; width: 640px; MARGIN-RIGHT: auto;MARGIN-LEFT: "
                 "auto;MARGIN-TOP: 0;\">",
                 "<div style=\"position:relative;width:640px; height:480px; MARGIN-RIGHT: 0;MARGIN-LEFT: 0; "
                 "MARGIN-TOP: 0;\"><!SWF Begin><div id=\"FlashMovie\" style=\"left:0px;top:0px\"><object "
                 "data=\"temp.swf\" width=\"640\" height=\"480\"><param name=\"quality\" "
                 "value=\"autohigh\"></object></div><!SWF End>",
                 kPlainCode, "</div></body></html>"}));
}

// An empty project gives no text layers, but the link bar is still emitted empty, here 800 wide at
// top 200.
TEST(PlainPage, WithoutTextsOrLinksOnlyTheEmptyBarRemains) {
  TSiteProject project;  // no HTML text, no styled button
  EXPECT_EQ(HtmlTextLayers(project, false), "");
  std::string code = LinkBarLayer(project);
  EXPECT_EQ(
      code,
      "<div id=\"Layer157\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
      "width:800px; height:100px; z-index:157; left: 0px; top: 200px;overflow: hidden;\"><center><font "
      "size=\"2\"></font></center></div>");
  TPageVariants pages = BuildPlainPage(project, TWorkspace(FixtureProgram(), TempDir("unused").path()));
  // The bar stands between CR-blank separators, as LF becomes a blank in the page.
  EXPECT_NE(pages.page.find("\r " + code + "\r "), std::string::npos);
}

// Only blocks with text get a layer, with the id 100 + k. The x position comes from
// staticmemoposx<k>, and the other values stay at 30x30 at top 20.
TEST(PlainPage, LayersTwoToSevenShareOneFormAndEmptyTextsAreLeftOut) {
  TSiteProject project;
  for (int k : {2, 5, 7}) {
    project.SetTextBlock("StaticMemo" + std::to_string(k), "T" + std::to_string(k));
    project.Settings().SetText(G::StaticMemo, "staticmemoposx" + std::to_string(k), std::to_string(k));
  }
  EXPECT_EQ(
      HtmlTextLayers(project, false),
      "<div id=\"Layer102\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
      "width:30px; height:30px; z-index:102; left: 2px; top: 20px;overflow: auto; \">\r\nT2\r\n\r\n</div>"
      "<div id=\"Layer105\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
      "width:30px; height:30px; z-index:105; left: 5px; top: 20px;overflow: auto; \">\r\nT5\r\n\r\n</div>"
      "<div id=\"Layer107\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
      "width:30px; height:30px; z-index:107; left: 7px; top: 20px;overflow: auto; \">\r\nT7\r\n\r\n</div>");
  // The centred form positions by margins (MARGIN-LEFT x, top 0, MARGIN-TOP y) and hides overflow
  // instead of scrolling.
  EXPECT_EQ(
      HtmlTextLayers(project, true),
      "<div id=\"Layer102\" style=\"TEXT-ALIGN: left; position:absolute; width:30px; height:30px; "
      "z-index:102; MARGIN-LEFT: 2px; top: 0;MARGIN-TOP:20px;overflow: hidden; \">\r\nT2\r\n\r\n</div>"
      "<div id=\"Layer105\" style=\"TEXT-ALIGN: left; position:absolute; width:30px; height:30px; "
      "z-index:105; MARGIN-LEFT: 5px; top: 0;MARGIN-TOP:20px;overflow: hidden; \">\r\nT5\r\n\r\n</div>"
      "<div id=\"Layer107\" style=\"TEXT-ALIGN: left; position:absolute; width:30px; height:30px; "
      "z-index:107; MARGIN-LEFT: 7px; top: 0;MARGIN-TOP:20px;overflow: hidden; \">\r\nT7\r\n\r\n</div>");
}

// Each component is two upper-case hex digits, zero-padded: (0x0a, 0xbc, 0x01) gives "#0ABC01".
TEST(PlainPage, PageColourIsRedGreenBlueInUpperCase) {
  EXPECT_EQ(PageColourText(SiteRGB(255, 0, 0)), "#FF0000");
  EXPECT_EQ(PageColourText(SiteRGB(0x0a, 0xbc, 0x01)), "#0ABC01");
  EXPECT_EQ(PageColourText(0), "#000000");
}

// An 800x600 project with a workspace over the fixture program. Build collects messages only when
// a vector is given.
class ThemedPage : public ::testing::Test {
 protected:
  void SetUp() override { FillPageProject(project_, 800, 600); }
  TPageVariants Build(const std::string& theme, std::vector<std::string>* messages = nullptr) {
    return BuildThemedPage(project_, workspace_, theme, [messages](const std::string& m) {
      if (messages) messages->push_back(m);
    });
  }
  // Sets one of the Theme_Slidebat_* flags in the options.
  void SideBar(const char* choice) { project_.Settings().SetFlag(G::Options, choice, true); }

  TempDir dir_{"themed"};
  TWorkspace workspace_{FixtureProgram(), dir_ / "work"};
  TSiteProject project_;
};

// Checks the centred Gear page. has() prints the whole page on a miss.
TEST_F(ThemedPage, TokensMarkersAndLayersOfTheNormalSideBarTemplate) {
  TPageVariants pages = Build("Gear");
  const std::string& page = pages.centred;
  auto has = [&](const std::string& piece) {
    EXPECT_NE(page.find(piece), std::string::npos) << piece << "\n" << page;
  };
  // No "utf-8" in the template: the charset is declared before the title.
  has("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /><TITLE>Shop "
      "Caf&#233;"
      "</title>\r ");
  // The Flash block of temp.htm at H + 600, then the themed text layers.
  has("<div id=\"LayerFlash\" style=\"position:relative\"><div id=\"FlashMovie\" "
      "style=\"left:0px;top:0px\"><object "
      "data=\"temp.swf\" width=\"800\" height=\"1200\"><param name=\"quality\" "
      "value=\"autohigh\"></object></div>"
      "<div id=\"Layer101\" style=\"TEXT-ALIGN: left; position:absolute; width:300px; height:100px; "
      "z-index:101; "
      "MARGIN-LEFT: 10px; top: 0;MARGIN-TOP:20px;overflow: hidden; \">\r <b>Hi</b>\r \r </div>"
      "<div id=\"Layer103\" style=\"TEXT-ALIGN: left; position:absolute; width:50px; height:60px; "
      "z-index:103; "
      "MARGIN-LEFT: 30px; top: 0;MARGIN-TOP:40px;overflow: hidden; \">\r Line1\r Line2\r \r </div></div>");
  // The post block keeps its Begin and End markers around the heading, the content div and the
  // footer.
  has("<! [Post Begin]><h2>Welcome</h2>\r<div "
      "style=\"width:400px;height:480px;margin:0px;padding:0px\">CONTENT"
      "</div>FOOTER\r<! [Post End]>");
  has("<h3>Side</h3><div style=\"width:100px;height:300px;margin:0px;padding:0px\"></div>");
  has("<p>&nbsp;&nbsp;&nbsp;&nbsp;|<div style=\"width:100px;height:10px;margin:0px;padding:0px\"></div>|"
      "&nbsp;&nbsp;&nbsp;&nbsp;|<div "
      "style=\"width:100px;height:10px;margin:0px;padding:0px\"></div>||800x1200|0,0</p>");
  // CSS width W - 40; the offset marker -90 with H = 600 gives 470; no theme
  // background picture, so the theme's own stays.
  has("#c { width: 760px;/*<!width/>*/ }");
  has("/*<!height-90>*/ #n { height: 470px;/*<!height/>*/ }");
  has("body { /*background-image*/background-image: url(images/gear.svg);/*background-image/*/ }");
  // No [Code] token may remain once the layers are inserted.
  EXPECT_EQ(page.find("[Code]"), std::string::npos);
  EXPECT_EQ(page.find("\n"), std::string::npos);  // every LF became a blank
  // For themed pages the two variants differ only in the quality value.
  EXPECT_EQ(pages.page, ReplaceAll(page, "value=\"autohigh\"", "value=\"low\""));
  EXPECT_NE(pages.page, pages.centred);
}

TEST_F(ThemedPage, BottomAndWithoutSideBarsUseIndex3) {
  SideBar("Theme_Slidebat_Bottom");
  std::string bottom = Build("Gear").centred;
  EXPECT_NE(bottom.find("INDEX3"), std::string::npos);
  EXPECT_NE(
      bottom.find("<h3>Side</h3><div style=\"width:100px;height:10px;margin:0px;padding:0px\"></div> of Shop "
                  "Caf&#233;</div>"),
      std::string::npos)
      << bottom;

  SideBar("Theme_Slidebat_Without");
  std::string without = Build("Gear").centred;
  EXPECT_NE(without.find("INDEX3"), std::string::npos);
  EXPECT_NE(without.find("<! [SlideBar Begin]><! [SlideBar End]>"), std::string::npos) << without;
  // Without a side bar, the SlideBar block is emptied, so "Side" appears nowhere.
  EXPECT_EQ(without.find("Side"), std::string::npos);
}

// Crafty already declares UTF-8, and it has no SlideBar block, yet its side bar content still
// appears.
TEST_F(ThemedPage, TemplateWithoutSideBarBlockAndHtmlSizeMarkers) {
  std::string page = Build("Crafty").centred;
  // "UTF-8" is there already (compared in lower case): no charset is added.
  EXPECT_EQ(page.find("http-equiv"), std::string::npos);
  EXPECT_NE(page.find("<h3>Side</h3><div style=\"width:100px;height:300px;margin:0px;padding:0px\"></div>"),
            std::string::npos);
  // The width attribute becomes W - 80 and its markers go; a height value of
  // five characters stays as it is, markers and all.
  EXPECT_NE(page.find("<body><table width=\"720\"><tr><!height=><td height=\"12345\"><!height=/>"),
            std::string::npos)
      << page;
}

// An unknown theme gives one message naming the template, and both variants are empty.
TEST_F(ThemedPage, MissingTemplateIsReportedAndGivesAnEmptyPage) {
  std::vector<std::string> messages;
  TPageVariants pages = Build("Nope", &messages);
  EXPECT_EQ(messages, std::vector<std::string>{"Template file:Nope not found !"});
  EXPECT_EQ(pages.page, "");
  EXPECT_EQ(pages.centred, "");
}

// The user's picture goes under images/ with its space escaped as %20. The opening marker and the
// old value are replaced, and the closing marker is kept.
TEST_F(ThemedPage, ThemeBackgroundPictureReplacesTheMarkedBackground) {
  Touch(dir_ / "pics" / "my bg.jpg");
  project_.Settings().SetText(TSettingGroup::Options, "html_background_image_edit",
                               (dir_ / "pics" / "my bg.jpg").string());
  std::string page = Build("Gear").centred;
  EXPECT_NE(page.find("body { background-image: url(images/my%20bg.jpg);/*background-image/*/ }"),
            std::string::npos)
      << page;
  // The value "Defalut" leaves the theme's own background and both markers untouched.
  project_.Settings().SetText(TSettingGroup::Options, "html_background_image_edit",
                               "Defalut");
  EXPECT_NE(Build("Gear").centred.find("/*background-image*/background-image: url(images/gear.svg);"),
            std::string::npos);
}

// HTML width attributes become W - 80 (900 gives 820), and CSS width W - 40 (860). Height becomes
// H - 40 (600 gives 560), minus the nearest offset marker before it, so -50 gives 510. An offset
// after the block is ignored. A CSS block is replaced only if its closing marker starts under 200
// characters after the opening one: 12 + 187 = 199 is replaced, 200 is not. Markers in reverse
// order are left alone.
TEST(ThemeMarkers, PositionsDistancesAndOffsets) {
  struct Case {
    std::string in;
    int width, height;
    std::string out;
  } cases[] = {
      {"<!width=><table width=\"720\"><!width=/>", 900, 600, "<table width=\"820\">"},
      {"<!width=><td width=\"\"><!width=/>", 900, 600, "<td width=\"820\">"},
      {"<!width=><table width=\"12345\"><!width=/>", 900, 600, "<!width=><table width=\"12345\"><!width=/>"},
      // HTML markers 100 or more apart: the CSS form is used instead.
      {"<!width=>" + std::string(91, ' ') + "<!width=/>/*<!width>*/w/*<!width/>*/", 900, 600,
       "<!width=>" + std::string(91, ' ') + "<!width=/>width: 860px;/*<!width/>*/"},
      {"<!width=/><!width=>/*<!width>*/w/*<!width/>*/", 900, 600,
       "<!width=/><!width=>width: 860px;/*<!width/>*/"},
      {"/*<!width>*/" + std::string(187, 'w') + "/*<!width/>*/", 900, 600, "width: 860px;/*<!width/>*/"},
      {"/*<!width>*/" + std::string(188, 'w') + "/*<!width/>*/", 900, 600,
       "/*<!width>*/" + std::string(188, 'w') + "/*<!width/>*/"},
      {"/*<!width/>*/ /*<!width>*/", 900, 600, "/*<!width/>*/ /*<!width>*/"},
      {"<!height=><td height=\"1\"><!height=/>", 900, 700, "<td height=\"660\">"},
      {"/*<!height>*/h/*<!height/>*/", 900, 600, "height: 560px;/*<!height/>*/"},
      {"/*<!height-90>*/ /*<!height>*/h/*<!height/>*/", 900, 600,
       "/*<!height-90>*/ height: 470px;/*<!height/>*/"},
      {"/*<!height-30>*//*<!height-50>*//*<!height>*/h/*<!height/>*/", 900, 600,
       "/*<!height-30>*//*<!height-50>*/height: 510px;/*<!height/>*/"},
      {"/*<!height-150>*//*<!height>*/h/*<!height/>*/", 900, 600,
       "/*<!height-150>*/height: 410px;/*<!height/>*/"},
      {"/*<!height>*/h/*<!height/>*//*<!height-30>*/", 900, 600,
       "height: 560px;/*<!height/>*//*<!height-30>*/"},
  };
  // With a null background file, the background markers are not touched.
  for (const auto& c : cases) EXPECT_EQ(ApplyThemeMarkers(c.in, c.width, c.height, nullptr), c.out) << c.in;

  // With a file, the opening marker and the old value become a url under images/.
  std::string file = "wood.jpg";
  EXPECT_EQ(ApplyThemeMarkers("x/*background-image*/old/*background-image/*/y", 800, 600, &file),
            "xbackground-image: url(images/wood.jpg);/*background-image/*/y");
  EXPECT_EQ(ApplyThemeMarkers("x/*background-image*/old/*background-image/*/y", 800, 600, nullptr),
            "x/*background-image*/old/*background-image/*/y");
}

// Index 5 selects Gear. The user's gear.svg must win over the theme's file of the same name, and
// the theme CSS is copied to css/.
TEST(WritePages, ThemedRebuildCopiesTheMediaAndWritesBothPages) {
  TempDir dir("write-themed");
  TWorkspace workspace(FixtureProgram(), dir / "work");
  TSiteProject project;
  FillPageProject(project, 800, 600);
  project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 5);  // Theme [Gear]
  // A picture of the user's that shares its name with one of the theme's wins.
  Touch(dir / "pics" / "gear.svg", "mine");
  project.Settings().SetText(TSettingGroup::Options, "html_background_image_edit",
                               (dir / "pics" / "gear.svg").string());
  WritePages(project, workspace);
  EXPECT_EQ(ReadFileBytes(dir / "work/images/gear.svg"), "mine");
  EXPECT_EQ(ReadFileBytes(dir / "work/css/gear.css"), "body { color: #333; }\n");
  std::string centred = ReadFileBytes(dir / "work/flashtemp_center.htm");
  std::string page = ReadFileBytes(dir / "work/flashtemp.htm");
  EXPECT_NE(centred.find("<div id=\"LayerFlash\""), std::string::npos);
  EXPECT_NE(centred.find("value=\"autohigh\""), std::string::npos);
  EXPECT_EQ(page, ReplaceAll(centred, "value=\"autohigh\"", "value=\"low\""));
  // The centred file must not begin with a UTF-8 byte order mark.
  EXPECT_NE(centred.substr(0, 3), "\xef\xbb\xbf");
}

// Indices -1, 0 and 1 all mean no theme. The files equal BuildPlainPage's output, and no images
// folder is created.
TEST(WritePages, NoThemeWritesThePlainPage) {
  for (int index : {-1, 0, 1}) {
    TempDir dir("write-plain");
    TWorkspace workspace(FixtureProgram(), dir / "work");
    TSiteProject project;
    FillPageProject(project, 640, 480);
    project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", index);
    WritePages(project, workspace);
    TPageVariants expected = BuildPlainPage(project, workspace);
    EXPECT_EQ(ReadFileBytes(dir / "work/flashtemp_center.htm"), expected.centred);
    EXPECT_EQ(ReadFileBytes(dir / "work/flashtemp.htm"), expected.page);
    EXPECT_FALSE(fs::exists(dir / "work/images"));
  }
}

// Uses the shipped library folder instead of the fixture program, so the real temp.htm is checked.
TEST(WritePages, ShippedTemplatesCarryTheirTokens) {
  // The library's own temp.htm: every plain-page token is replaced, nothing is left over.
  TempDir dir("write-library");
  TWorkspace workspace(SourceDir() / "library", dir / "work");
  TSiteProject project;
  FillPageProject(project, 640, 480);
  TPageVariants pages = BuildPlainPage(project, workspace);
  for (const std::string* page : {&pages.page, &pages.centred}) {
    for (const char* token :
         {"[SWFLeft]", "[SWFTop]", "[Width]", "[Height]", "[FlashFileName]", "[Code]", "[BGCode]", "[#FFFF]",
          "None.jpg", "[CenterDIV]", "[CenterDIVend]", "[CenterBody]"})
      EXPECT_EQ(page->find(token), std::string::npos) << token;
    EXPECT_NE(page->find("data=\"temp.swf\""), std::string::npos);
    EXPECT_NE(page->find("<div id=\"Layer157\""), std::string::npos);
  }
  EXPECT_NE(pages.page.find("value=\"low\""), std::string::npos);
  EXPECT_NE(pages.centred.find("value=\"autohigh\""), std::string::npos);

  // Every shipped theme builds without leaving a page token behind.
  for (int index = 2; index < 62; ++index) {
    // Indices 2 to 61 are dereferenced, so each must name a theme. Themes whose folder is absent
    // are skipped.
    std::string theme = *ThemeNameAt(index);
    if (!fs::exists(SourceDir() / "library/mc_thumb/html" / theme)) continue;
    for (const char* sideBar : {"Theme_Slidebat_Normal", "Theme_Slidebat_Bottom", "Theme_Slidebat_Without"}) {
      project.Settings().SetFlag(G::Options, sideBar, true);
      std::vector<std::string> messages;
      std::string page = BuildThemedPage(project, workspace, theme, [&](const std::string& m) {
                           messages.push_back(m);
                         }).centred;
      // No messages means the template was found.
      EXPECT_TRUE(messages.empty()) << theme;
      for (const char* token :
           {"[Width]", "[Height]", "[Title]", "[Post Title]", "[Post Content]", "[SlideBar Title",
            "[SlideBar Content", "[Copyright", "<![Flash", "[FlashFileName]", "/*<!width>*/", "/*<!height>*/",
            "<!width=>", "<!height=>"})
        EXPECT_EQ(page.find(token), std::string::npos) << theme << " " << sideBar << " " << token;
      // Every theme must carry the Flash layer and the HTML text layers.
      EXPECT_NE(page.find("id=\"LayerFlash\""), std::string::npos) << theme;
      EXPECT_NE(page.find("<b>Hi</b>"), std::string::npos) << theme;
    }
  }
}

// Every shipped .fls sample must build without messages. The themed ones also get the Flash layer
// and a css folder.
TEST(WritePages, ShippedProjectsBuildTheirPages) {
  for (const auto& entry : fs::directory_iterator(SourceDir() / "library/default_template")) {
    if (entry.path().extension() != ".fls") continue;
    TempDir dir("write-sample");
    TWorkspace workspace(SourceDir() / "library", dir / "work");
    TSiteProject project;
    project.OpenFile(entry.path());
    std::vector<std::string> messages;
    WritePages(project, workspace, [&](const std::string& m) { messages.push_back(m); });
    EXPECT_TRUE(messages.empty()) << entry.path();
    std::string page = ReadFileBytes(dir / "work/flashtemp_center.htm");
    EXPECT_NE(page.find("data=\"temp.swf\""), std::string::npos) << entry.path();
    if (auto theme = PageTheme(project)) {
      EXPECT_NE(page.find("id=\"LayerFlash\""), std::string::npos) << entry.path();
      EXPECT_TRUE(fs::exists(dir / "work/css")) << entry.path();
    }
  }
  // The themed sample (generated into the program folder): its shop texts in
  // the post, its HTML card with å as a reference.
  TempDir dir("write-slate");
  TWorkspace workspace(ProgramDir(), dir / "work");
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template/multipage_slate.fls");
  // The slate sample, from the program folder: its title, its text with å written as &#229;, its
  // side bar heading, and its movie at 800x1040.
  ASSERT_EQ(PageTheme(project), "slate");
  WritePages(project, workspace);
  std::string page = ReadFileBytes(dir / "work/flashtemp_center.htm");
  EXPECT_NE(page.find("<title>Fjordlinje Arkitekter</title>"), std::string::npos);
  EXPECT_NE(page.find("Sm&#229; hytter"), std::string::npos);
  EXPECT_NE(page.find("<h3>Aktuelt</h3>"), std::string::npos);
  EXPECT_NE(page.find("width=\"800\" height=\"1040\""), std::string::npos);
}

}  // namespace
}  // namespace marvique
