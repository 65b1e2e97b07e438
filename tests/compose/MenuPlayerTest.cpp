// The menus at work in Ruffle, with the library's own menu components: a
// composed page with a three-level horizontal menu draws its top labels,
// opens its sub-menus on roll-over and follows a sub-item's link with its
// target; every other menu component, configured as the builder configures
// it, draws its items, opens on a click or a roll-over and navigates, and the
// tickers move; a page whose list of 2000 items was cut still plays. The
// screenshots stay in the build tree (test-screens/menus/).

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "compose/ComponentProtocol.h"
#include "compose/MenuBuilder.h"
#include "compose/MenuDocuments.h"
#include "compose/RebuildSteps.h"
#include "compose/TemplateAssets.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path Screens() { return BinaryDir() / "test-screens" / "menus"; }

const char* const kMenuFiles[] = {"menu.swf",           "menu_h.swf",          "menu_r_l.swf",
                                  "menu_h_r_l.swf",     "color_h_menu_left.swf", "color_h_menu_right.swf",
                                  "H_Ticker.swf",       "H_Ticker2.swf",       "2levelmenu2.swf",
                                  "2levelmenu3.swf",    "ddmenu01.swf",        "ddselectmenu02.swf",
                                  "ddselectmenu02_2.swf", "ddselectmenu02_3.swf"};

// Pixels within `tolerance` of a colour inside a box.
int CountNear(const PngImage& image, int left, int top, int right, int bottom, uint32_t rgb, int tolerance) {
  int n = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y)
    for (int x = std::max(0, left); x < std::min(right, image.width); ++x) n += ColourDistance(image.Rgb(x, y), rgb) <= tolerance;
  return n;
}
// Pixels of a box that are not the white page.
int CountInk(const PngImage& image, int left, int top, int right, int bottom) {
  int box = std::max(0, right - left) * std::max(0, bottom - top);
  return box - CountNear(image, left, top, right, bottom, 0xFFFFFF, 12);
}
// Pixels that differ between two pictures inside a box.
int CountChanged(const PngImage& a, const PngImage& b, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += ColourDistance(a.Rgb(x, y), b.Rgb(x, y)) > 40;
  return n;
}

bool Traced(const PlayerResult& r, const std::string& text) {
  return std::find(r.traces.begin(), r.traces.end(), text) != r.traces.end();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A page project on a white stage whose program folder holds the library's
// menu components in place of the stand-ins.
struct TMenuPage : TComposeFixture {
  TMenuPage(int width, int height) {
    for (const char* file : kMenuFiles)
      fs::copy_file(ProgramDir() / "albumboader" / file, folder.program / "albumboader" / file,
                    fs::copy_options::overwrite_existing);
    builders.menu = BuildMenu;
    S().SetInteger(G::Options, "SWFWidth", width);
    S().SetInteger(G::Options, "SWFHeight", height);
    S().SetInteger(G::Options, "SpeedFPS", 24);
    S().SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
    S().SetColour(G::Options, "PageBackGroundSolidColor", SiteRGB(255, 255, 255));
  }
  PlayerResult Play(const std::string& name, const PlayerOptions& options) {
    TComposedMovie composed = Compose();
    FinishMainTimeline(*composed.movie, std::nullopt);
    composed.movie->MakeStream();
    composed.movie->SaveToFile(out / (name + ".swf"));
    return RenderSwf(out / (name + ".swf"), Screens() / (name + ".png"), options);
  }
};

TEST(MenuPlayer, AThreeLevelHorizontalMenuOpensOnRollOverAndFollowsASubItemLink) {
  TMenuPage page(600, 220);
  page.project.SetTextBlock("MemoListbox1",
                            "[Q&A \"Help\" <1>] url=\"help.html?a=1&b=2\"\r\n"
                            "[Products] url=\"products.html\"\r\n"
                            "+[Software] url=\"software.html\"\r\n"
                            "-+[Desktop] url=\"desktop.html\"\r\n"
                            "-+[Mobile] url=\"mobile.html\"\r\n"
                            "+[Hardware] url=\"hardware.html\"\r\n"
                            "[About] url=\"about.html\"\r\n"
                            "+[Team] url=\"team.html\"");
  page.S().SetInteger(G::Menu, "menu_pos_x1", 10);
  page.S().SetInteger(G::Menu, "menu_pos_y1", 10);
  // Top items 180 x 35 from (10, 10); the sub-items 180 x 26.
  PlayerOptions options;
  options.steps = {Wait(700),         Shot("closed"), MoveTo(280, 27),  Wait(500), Shot("open"),
                   MoveTo(280, 58),   Wait(500),      Shot("deep"),     Click(460, 58), Wait(300),
                   Click(100, 27),    Wait(300)};
  PlayerResult r = page.Play("menu-h-three-levels", options);
  ASSERT_TRUE(PlayedOk(r));
  // The label is shown as typed: the document escaped it and the component read it back.
  EXPECT_TRUE(Traced(r, "menu ready menu_h 3 Q&A \"Help\" <1>")) << r.log;

  PngImage closed = ReadPng(r.Shot("closed")), open = ReadPng(r.Shot("open")), deep = ReadPng(r.Shot("deep"));
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("top item " + std::to_string(k));
    const int left = 10 + 180 * k;
    EXPECT_GT(CountInk(closed, left + 4, 14, left + 176, 41), 3000);                // the dark bar
    EXPECT_GT(CountNear(closed, left + 4, 14, left + 176, 41, 0xFFFFFF, 40), 20);  // its white label
  }
  // Below "Products" (190..370): nothing before the roll-over, its sub-items after it.
  const uint32_t subText = 0x2C3E50;
  EXPECT_EQ(CountNear(closed, 190, 45, 370, 97, subText, 60), 0);
  EXPECT_GT(CountNear(open, 194, 47, 366, 69, subText, 60), 15);  // "Software"
  EXPECT_GT(CountNear(open, 194, 73, 366, 95, subText, 60), 15);  // "Hardware"
  EXPECT_EQ(CountNear(open, 370, 45, 550, 71, subText, 60), 0);
  // Rolling over "Software" opens its own list to the right.
  EXPECT_GT(CountNear(deep, 374, 47, 546, 69, subText, 60), 15);  // "Desktop"
  EXPECT_GT(CountNear(deep, 374, 73, 546, 95, subText, 60), 15);  // "Mobile"

  // Clicking "Desktop", then the first top item: each link with its target.
  ASSERT_EQ(r.navigations.size(), 2u) << r.log;
  EXPECT_TRUE(EndsWith(r.navigations[0].url, "/desktop.html")) << r.navigations[0].url;
  EXPECT_EQ(r.navigations[0].target, "_self");
  EXPECT_TRUE(EndsWith(r.navigations[1].url, "/help.html?a=1&b=2")) << r.navigations[1].url;
  EXPECT_EQ(r.navigations[1].target, "_self");
}

// A host movie with every other menu component in a holder configured as the
// builder configures it, each at its own place.
struct TComponentBoard {
  TestProgramFolder program;
  TSiteProject project;
  std::unique_ptr<TFlashMovie> movie = std::make_unique<TFlashMovie>(0, 0, 1000 * 20, 640 * 20, 24, false);
  std::vector<std::string> lines;
  uint16_t depth = 1;

  TComponentBoard() {
    movie->SetUseTwips(true);
    movie->SetVersion(8);
    TSWFRGB& stage = movie->BackgroundColor();
    stage.R = stage.G = stage.B = 255;
    for (const char* file : kMenuFiles)
      fs::copy_file(ProgramDir() / "albumboader" / file, program / "albumboader" / file);
    TSettingStore& s = project.Settings();
    s.SetInteger(G::Menu, "menuwidth", 150);
    s.SetInteger(G::Menu, "menuheight", 24);
    s.SetIndex(G::Menu, "menusubposition", 1);  // lists open below
    s.SetColour(G::Menu, "menufontcolor", SiteRGB(255, 255, 255));
    s.SetColour(G::Menu, "menubackgroundcolor", SiteRGB(40, 90, 160));
    s.SetColour(G::Menu, "menubackgroundcolor2", SiteRGB(30, 70, 130));
    s.SetColour(G::Menu, "menubackgroundcolor3", SiteRGB(20, 50, 100));
    s.SetColour(G::Menu, "menuoverbackgroundcolor", SiteRGB(250, 200, 40));
    s.SetColour(G::Menu, "menusubfontcolor", SiteRGB(20, 20, 20));
    for (const char* name : {"menusubbackgroundcolor", "menusubbackgroundcolor2", "menusubbackgroundcolor3"})
      s.SetColour(G::Menu, name, SiteRGB(230, 230, 230));
    s.SetColour(G::Menu, "menusuboverbackgroundcolor", SiteRGB(250, 200, 40));
    project.SetFont("Menu", TSiteFont{12, false, false, "Arial"});
    project.SetFont("Menu2", TSiteFont{11, false, false, "Arial"});
  }
  void Add(const char* file, TMenuStyle style, int x, int y, int width = 150) {
    project.Settings().SetInteger(G::Menu, "menuwidth", width);
    std::string xml = MenuDocument(style, project, lines, lines.size());
    TFlashExternalMovie& component = ImportComponent(*movie, program.workspace, std::string("albumboader\\") + file);
    TFlashSprite& holder = AddHolder(*movie);
    SetMember(holder.FrameActions(), "xmldata", TextValue(xml));
    holder.ShowFrame();
    PlaceComponent(holder, component, 1, "").SetTranslate(x, y);
    FinishHolder(holder, 1);
    movie->PlaceObject(&holder, depth++);
  }
  fs::path Save(const TempDir& dir) {
    movie->ShowFrame();
    movie->MakeStream();
    movie->SaveToFile(dir / "board.swf");
    return dir / "board.swf";
  }
};

TEST(MenuPlayer, EveryMenuComponentDrawsOpensAndNavigates) {
  TComponentBoard board;
  board.lines = {"[Shop] url=\"shop.html\"",  "+[Books] url=\"books.html\"", "+[Music] url=\"music.html\"",
                 "-+[Jazz] url=\"jazz.html\"", "[Blog] url=\"blog.html\"",   "[Contact] url=\"contact.html\""};
  board.Add("ddmenu01.swf", TMenuStyle::DropDown, 10, 10);
  board.Add("2levelmenu2.swf", TMenuStyle::TwoLevelHorizontal, 300, 10);
  board.Add("ddselectmenu02.swf", TMenuStyle::Select1, 600, 10);
  board.Add("ddselectmenu02_2.swf", TMenuStyle::Select2, 800, 10);
  board.Add("ddselectmenu02_3.swf", TMenuStyle::Select3, 800, 200);
  board.Add("menu.swf", TMenuStyle::MultiLevelVertical, 10, 200);
  board.Add("2levelmenu3.swf", TMenuStyle::TwoLevelVertical, 400, 200);
  board.Add("menu_r_l.swf", TMenuStyle::MultiLevelVertical, 600, 200);
  board.Add("menu_h_r_l.swf", TMenuStyle::MultiLevelHorizontal, 10, 400);
  board.Add("H_Ticker.swf", TMenuStyle::TickerBlack, 10, 480, 400);
  board.Add("H_Ticker2.swf", TMenuStyle::TickerWhite, 10, 520, 400);
  board.Add("color_h_menu_left.swf", TMenuStyle::ColourLeft, 450, 480, 300);
  board.Add("color_h_menu_right.swf", TMenuStyle::ColourRight, 450, 560, 300);
  TempDir dir("menu-board");

  PlayerOptions options;
  options.steps = {
      Wait(800),        Shot("start"),                  // everything drawn, nothing open
      Click(30, 22),    Wait(400), Shot("dropdown"),    // the drop-down menu opens on a click ...
      Click(30, 49),    Wait(200),                      // ... and its first sub-button navigates
      MoveTo(320, 22),  Wait(500), Shot("rollover"),    // the two-level bar opens on roll-over
      Click(640, 22),   Wait(400), Shot("select"),      // the select box opens below ...
      Click(640, 48),   Wait(200),                      // ... and its first entry navigates
      Click(420, 212),  Wait(300), Shot("accordion"),   // the column opens "Shop" ...
      Click(440, 236),  Wait(200),                      // ... and its first sub-item navigates
      MoveTo(990, 630), Wait(100), Shot("ticker1"), Wait(1200), Shot("ticker2")};
  PlayerResult r = RenderSwf(board.Save(dir), Screens() / "board.png", options);
  ASSERT_TRUE(PlayedOk(r));

  for (const char* ready : {"menu ready ddmenu01 3 Shop", "menu ready 2levelmenu2 3 Shop",
                            "menu ready ddselectmenu02 6 Shop", "menu ready ddselectmenu02_2 6 Shop",
                            "menu ready ddselectmenu02_3 6 Shop", "menu ready menu 3 Shop",
                            "menu ready 2levelmenu3 3 Shop", "menu ready menu_r_l 3 Shop",
                            "menu ready menu_h_r_l 3 Shop", "menu ready H_Ticker 6 Shop",
                            "menu ready H_Ticker2 6 Shop", "menu ready color_h_menu_left 6 Shop",
                            "menu ready color_h_menu_right 6 Shop"})
    EXPECT_TRUE(Traced(r, ready)) << ready << "\n" << r.log;

  PngImage start = ReadPng(r.Shot("start"));
  // Right to left: the first of three top items stands in the rightmost slot.
  EXPECT_GT(CountNear(start, 10 + 360 + 4, 404, 10 + 540 - 4, 431, 0xFFFFFF, 40), 20);
  // The colour menus: the left one's row starts at its left edge, the right
  // one's ends at the right edge of its 300 pixels.
  EXPECT_GT(CountInk(start, 450, 490, 460, 520), 150);
  EXPECT_GT(CountInk(start, 738, 570, 748, 600), 150);

  // Each list region is empty before and drawn after its opening step.
  struct Opened {
    const char* shot;
    int left, top, right, bottom;
  } lists[] = {{"dropdown", 12, 40, 60, 58}, {"rollover", 302, 40, 350, 58}, {"select", 602, 38, 700, 58}};
  for (const Opened& o : lists) {
    SCOPED_TRACE(o.shot);
    EXPECT_LT(CountInk(start, o.left, o.top, o.right, o.bottom), 10);
    EXPECT_GT(CountInk(ReadPng(r.Shot(o.shot)), o.left, o.top, o.right, o.bottom), 200);
  }
  // The column pushes "Blog" down and shows the light sub-item "Books" in its place.
  const uint32_t subRow = 0xF2F3F4;
  EXPECT_LT(CountNear(start, 402, 226, 520, 246, subRow, 12), 10);
  EXPECT_GT(CountNear(ReadPng(r.Shot("accordion")), 402, 226, 520, 246, subRow, 12), 500);

  ASSERT_EQ(r.navigations.size(), 3u) << r.log;
  EXPECT_TRUE(EndsWith(r.navigations[0].url, "/books.html")) << r.navigations[0].url;
  EXPECT_TRUE(EndsWith(r.navigations[1].url, "/shop.html")) << r.navigations[1].url;
  EXPECT_TRUE(EndsWith(r.navigations[2].url, "/books.html")) << r.navigations[2].url;
  for (const PlayerNavigation& n : r.navigations) EXPECT_EQ(n.target, "_self");

  // The tickers' titles moved between the two shots.
  PngImage t1 = ReadPng(r.Shot("ticker1")), t2 = ReadPng(r.Shot("ticker2"));
  EXPECT_GT(CountChanged(t1, t2, 10, 480, 410, 505), 100);
  EXPECT_GT(CountChanged(t1, t2, 10, 520, 410, 545), 100);
  EXPECT_EQ(CountChanged(t1, t2, 10, 200, 190, 278), 0);  // the vertical menu stayed as it was
}

TEST(MenuPlayer, ACutListOfTwoThousandItemsStillLoads) {
  TMenuPage page(800, 120);
  std::string items;
  for (int i = 0; i < 2000; ++i) items += (i % 4 ? "+[Entry " : "[Entry ") + std::to_string(i) + "] url=\"p" + std::to_string(i) + ".html\"\r\n";
  page.project.SetTextBlock("MemoListbox1", items);
  PlayerOptions options;
  options.waitMs = 1500;
  PlayerResult r = page.Play("menu-h-2000-items", options);
  ASSERT_TRUE(PlayedOk(r));
  // Every fourth item is a top item; as many as fit into the member's 25 499 bytes.
  const std::string xml = FittedMenuDocument(TMenuStyle::MultiLevelHorizontal, page.project,
                                             page.project.TextBlockLines("MemoListbox1"), kMaxPushedText);
  size_t tops = 0;
  for (size_t at = xml.find("<item label=\"Entry "); at != std::string::npos; at = xml.find("<item label=\"Entry ", at + 1)) {
    size_t number = std::stoul(xml.substr(at + 19));
    tops += number % 4 == 0;
  }
  EXPECT_GT(tops, 50u);
  EXPECT_TRUE(Traced(r, "menu ready menu_h " + std::to_string(tops) + " Entry 0")) << r.log;
  PngImage image = ReadPng(r.png);
  EXPECT_GT(CountNear(image, 14, 14, 186, 41, 0xFFFFFF, 40), 20);  // the first label is drawn
}

}  // namespace
}  // namespace marvique::test
