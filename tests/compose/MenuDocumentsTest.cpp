// The menu's item lines and the XML each menu component receives: every
// dialect against a document written out by hand, the colour forms, the
// style and component choice, the editor's insertion rules, labels that XML
// must escape and a list too long for one text member.

#include <gtest/gtest.h>

#include "compose/ComponentProtocol.h"
#include "compose/MenuDocuments.h"
#include "compose/MenuItems.h"
#include "project/SiteProject.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
using Lines = std::vector<std::string>;

// Levels 1, 2, 3, 1 and a last top item.
const Lines kThreeLevels = {"[A] url=\"a.html\"", "+[B] url=\"b.html\"", "-+[C] url=\"c.html\"",
                            "[D] url=\"d.html\""};

// Project whose menu settings and two fonts all hold distinct values, so each value can be found
// again in a document and traced to the setting it came from.
struct TMenuFixture {
  TSiteProject project;
  TMenuFixture() {
    TSettingStore& s = project.Settings();
    // The width and height feed the menu and button sizes. The Select documents show the alloted
    // height times the visible item count as maskHeight.
    s.SetInteger(G::Menu, "menuwidth", 120);
    s.SetInteger(G::Menu, "menuheight", 24);
    // The main spacing shows up as defDistance and spaceBetweenMainButtons, and the sub spacing as
    // butDistance and spaceBetweenSubButtons.
    s.SetInteger(G::Menu, "menumainspace", 2);
    s.SetInteger(G::Menu, "menusubspace", 1);
    // The main alpha becomes buttonNormalBgAlpha and totalMainBgAlpha. The sub alpha becomes
    // buttonActiveBgAlpha, buttonOverBgAlpha, indivBgAlpha and totalSubButtonBgAlpha.
    s.SetInteger(G::Menu, "menumainalpha", 90);
    s.SetInteger(G::Menu, "menusubmainalpha", 80);
    s.SetInteger(G::Menu, "menumaincorrner", 4);
    s.SetInteger(G::Menu, "menusubmaincorrner", 3);
    s.SetColour(G::Menu, "menufontcolor", SiteRGB(255, 255, 255));
    s.SetColour(G::Menu, "menubackgroundcolor", SiteRGB(0x11, 0x22, 0x33));
    s.SetColour(G::Menu, "menubackgroundcolor2", SiteRGB(0x44, 0x55, 0x66));
    s.SetColour(G::Menu, "menubackgroundcolor3", SiteRGB(0x77, 0x88, 0x99));
    // The three main background colours reach totalMainBgColor1..3 in reverse order: 0x778899,
    // 0x445566, 0x112233.
    s.SetColour(G::Menu, "menuoverbackgroundcolor", SiteRGB(255, 255, 255));  // light: 0x404040 text
    s.SetColour(G::Menu, "menusubfontcolor", SiteRGB(0xFF, 0x80, 0x00));
    s.SetColour(G::Menu, "menusubbackgroundcolor", SiteRGB(0xAA, 0x00, 0x01));
    s.SetColour(G::Menu, "menusubbackgroundcolor2", SiteRGB(0xBB, 0x00, 0x02));
    s.SetColour(G::Menu, "menusubbackgroundcolor3", SiteRGB(0xCC, 0x00, 0x03));
    s.SetColour(G::Menu, "menusuboverbackgroundcolor", SiteRGB(0, 0, 0));  // dark: 0xA0A0A0 text
    // The Menu font gives fontSize and fontName. The Menu2 font gives the sub-button font and
    // scales subButtonHeight.
    project.SetFont("Menu", TSiteFont{12, false, false, "Verdana"});
    project.SetFont("Menu2", TSiteFont{9, false, false, "Tahoma"});
  }
  // Passes the full line count, so the document covers every item. MenuDocument's last argument
  // limits how many leading lines are turned into items.
  std::string Document(TMenuStyle style, const Lines& lines) {
    return MenuDocument(style, project, lines, lines.size());
  }
};

// A label runs from the first '[' to the first ']', or to the end of the line when there is no
// ']'. A link runs from url=" to the next quote, and is empty when the line has no url. An index
// outside the list yields "Error!" for both.
TEST(MenuItems, LabelsLinksAndLines) {
  const Lines lines = {"[Home] url=\"index.html\"", "-+[Contact] url=\"mailto:me@example.org\"",
                       "no brackets", "[Open", "+[Sp]ace] url=\"x\" extra\""};
  EXPECT_EQ(MenuItemLabel(lines, 0), "Home");
  EXPECT_EQ(MenuItemLink(lines, 0), "index.html");
  EXPECT_EQ(MenuItemLabel(lines, 1), "Contact");
  EXPECT_EQ(MenuItemLink(lines, 1), "mailto:me@example.org");
  EXPECT_EQ(MenuItemLink(lines, 2), "");
  EXPECT_EQ(MenuItemLabel(lines, 3), "Open");
  EXPECT_EQ(MenuItemLabel(lines, 4), "Sp");
  EXPECT_EQ(MenuItemLink(lines, 4), "x");
  EXPECT_EQ(MenuItemLabel(lines, 5), "Error!");
  EXPECT_EQ(MenuItemLink(lines, 9), "Error!");
  // At most 1000 characters of the label are taken, counted as characters.
  std::string longLabel;
  // 1200 two-byte characters make 2400 bytes. Cutting at 1000 characters keeps the first 2000
  // bytes, so a multi-byte character is never split.
  for (int i = 0; i < 1200; ++i) longLabel += "\xC3\xA9";  // é
  EXPECT_EQ(MenuItemLabel({"[" + longLabel + "]"}, 0), longLabel.substr(0, 2000));

  // A level-n line begins with n-2 dashes and a '+', and level 1 has no prefix. For example, level
  // 4 gives "--+".
  EXPECT_EQ(MenuItemLine(1, "Home", "index.html"), "[Home] url=\"index.html\"");
  EXPECT_EQ(MenuItemLine(2, "B", "b"), "+[B] url=\"b\"");
  EXPECT_EQ(MenuItemLine(4, "D", "d"), "--+[D] url=\"d\"");
}

// An item goes in at the selected line's level, after the last line of the branch that holds the
// selected line. At level 1 that is the end of the list. A sub-item goes one level deeper, after
// the selected line's own descendants. The return value is the index of the new line.
TEST(MenuItems, NewItemAndNewSubItemLandAfterTheSelectedBranch) {
  // The indices are A 0, A1 1, A11 2, A2 3 and B 4. A1 has one child and one later sibling, which
  // lets the cases tell "after the subtree" apart from "after the siblings".
  const Lines start = {"[A] url=\"a\"", "+[A1] url=\"a1\"", "-+[A11] url=\"a11\"", "+[A2] url=\"a2\"",
                       "[B] url=\"b\""};
  struct Case {
    int selected;
    TMenuInsert kind;
    std::optional<size_t> at;
    std::string line;
  } cases[] = {
      {-1, TMenuInsert::Item, 5, "[N] url=\"n\""},        // no selection: the end, level 1
      {0, TMenuInsert::Item, 5, "[N] url=\"n\""},         // a top item: the end as well
      {1, TMenuInsert::Item, 4, "+[N] url=\"n\""},        // after A1's subtree and sibling A2
      {2, TMenuInsert::Item, 3, "-+[N] url=\"n\""},       // after A11, before A2
      {0, TMenuInsert::SubItem, 4, "+[N] url=\"n\""},     // after A's descendants
      {1, TMenuInsert::SubItem, 3, "-+[N] url=\"n\""},    // after A11
      {2, TMenuInsert::SubItem, 3, "--+[N] url=\"n\""},   // right below A11
      {4, TMenuInsert::SubItem, 5, "+[N] url=\"n\""},     // below the last item
      {-1, TMenuInsert::SubItem, std::nullopt, ""},       // no selection: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.kind == TMenuInsert::SubItem ? " sub-item" : " item"));
    Lines lines = start;
    std::optional<size_t> at = InsertMenuItem(lines, c.selected, c.kind, "N", "n");
    EXPECT_EQ(at, c.at);
    // When nothing is inserted, the list must stay exactly as it was, not just keep its length.
    if (!c.at) {
      EXPECT_EQ(lines, start);
      continue;
    }
    ASSERT_EQ(lines.size(), start.size() + 1);
    EXPECT_EQ(lines[*c.at], c.line);
  }
}

// MenuHex writes "0x" and two upper-case hex digits per channel. ContrastGrey picks one of four
// greys from the brightness 0.3 R + 0.5 G + 0.2 B, rounded with ties to the even integer.
TEST(MenuDocuments, ColourFormsAndContrastGrey) {
  EXPECT_EQ(MenuHex(SiteRGB(255, 128, 0)), "0xFF8000");
  EXPECT_EQ(MenuHex(SiteRGB(0x0A, 0xB0, 0xC5)), "0x0AB0C5");
  struct Case {
    int32_t colour;
    const char* grey;
  } cases[] = {
      {SiteRGB(255, 255, 255), "0x404040"},  // L 255
      {SiteRGB(0, 0, 0), "0xA0A0A0"},        // L 0
      {SiteRGB(100, 100, 100), "0xFFFFFF"},  // L 100
      {SiteRGB(140, 140, 140), "0x000000"},  // L 140
      {SiteRGB(0, 191, 0), "0xFFFFFF"},      // 95.5 rounds to 96
      {SiteRGB(255, 168, 0), "0x000000"},    // 160.5 rounds to 160, not 161
      {SiteRGB(0, 0, 255), "0xA0A0A0"},      // L 51: blue counts least
      {SiteRGB(0, 255, 0), "0x000000"},      // L 127.5 rounds to 128
  };
  for (const Case& c : cases) EXPECT_EQ(ContrastGrey(c.colour), c.grey) << MenuHex(c.colour);
}

// Starts from a fresh project, so the style comes only from the flags set here and not from the
// fixture.
TEST(MenuDocuments, StyleAndComponentChoice) {
  TSiteProject project;
  TSettingStore& s = project.Settings();
  EXPECT_EQ(ChosenMenuStyle(s), TMenuStyle::MultiLevelHorizontal);  // the editor's initial style
  // The styles are one radio group: checking one unchecks the others.
  s.SetFlag(G::Menu, "two_level_menu_v_radiobutton", true);
  EXPECT_EQ(ChosenMenuStyle(s), TMenuStyle::TwoLevelVertical);
  s.SetFlag(G::Menu, "Horizontal_color_menu_right_radiobutton", true);
  EXPECT_EQ(ChosenMenuStyle(s), TMenuStyle::ColourRight);
  s.SetFlag(G::Menu, "Horizontal_color_menu_right_radiobutton", false);
  // Clearing the one checked button leaves no style. The None style still names a component file,
  // but its document is empty.
  EXPECT_EQ(ChosenMenuStyle(s), TMenuStyle::None);
  EXPECT_EQ(MenuComponentFile(TMenuStyle::None, false), "albumboader\\menu.swf");
  EXPECT_EQ(MenuDocument(TMenuStyle::None, project, kThreeLevels, 4), "");

  // Hebrew or Arabic anywhere in the list picks the right-to-left twins.
  const Lines hebrew = {"[Home] url=\"a\"", "+[\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D] url=\"b\""};  // שלום
  const Lines arabic = {"[\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7] url=\"a\""};              // مرحبا
  const Lines greek = {"[\xCE\xB1\xCE\xB2] url=\"a\""};                                     // αβ
  // One Hebrew sub-item among Latin labels is enough. Greek is outside ASCII yet does not count as
  // right-to-left.
  EXPECT_TRUE(HoldsRightToLeftScript(hebrew));
  EXPECT_TRUE(HoldsRightToLeftScript(arabic));
  EXPECT_FALSE(HoldsRightToLeftScript(greek));
  EXPECT_EQ(MenuComponentFile(TMenuStyle::MultiLevelHorizontal, true), "albumboader\\menu_h_r_l.swf");
  EXPECT_EQ(MenuComponentFile(TMenuStyle::MultiLevelVertical, true), "albumboader\\menu_r_l.swf");
  EXPECT_EQ(MenuComponentFile(TMenuStyle::MultiLevelHorizontal, false), "albumboader\\menu_h.swf");
  // With the right-to-left flag set, this style still yields its usual file.
  EXPECT_EQ(MenuComponentFile(TMenuStyle::TwoLevelHorizontal, true), "albumboader\\2levelmenu2.swf");
}

// Each item's attributes end with a space before '>'. Nesting follows the '+' and '-' prefixes, as
// set out in the comments inside.
TEST(MenuDocuments, NestedItemsOfTheMultiLevelMenus) {
  TMenuFixture f;
  EXPECT_EQ(f.Document(TMenuStyle::MultiLevelHorizontal, {"[Home] url=\"index.html\""}),
            "<menu><item label=\"Home\" url=\"index.html\" ></item></menu>");
  // A, B and C open; C closes itself, B and A; D closes normally.
  EXPECT_EQ(f.Document(TMenuStyle::MultiLevelVertical, kThreeLevels),
            "<menu><item label=\"A\" url=\"a.html\" ><item label=\"B\" url=\"b.html\" >"
            "<item label=\"C\" url=\"c.html\" ></item></item></item>"
            "<item label=\"D\" url=\"d.html\" ></item></menu>");
  // A first line with a "+" is a top item.
  EXPECT_EQ(f.Document(TMenuStyle::MultiLevelHorizontal, {"+[A] url=\"a\"", "[B] url=\"b\""}),
            "<menu><item label=\"A\" url=\"a\" ></item><item label=\"B\" url=\"b\" ></item></menu>");
  // A line two levels below the one before it (its parent was removed) opens
  // one level only, so every item is closed once.
  EXPECT_EQ(f.Document(TMenuStyle::MultiLevelHorizontal, {"[A] url=\"a\"", "-+[C] url=\"c\""}),
            "<menu><item label=\"A\" url=\"a\" ><item label=\"C\" url=\"c\" ></item></item></menu>");
}

// Only levels 1 and 2 exist in this dialect. C (level 3) is flattened into a subitem of A next to
// B. A top item with children gets an empty url and a closing tag. A childless item, such as D,
// closes itself.
TEST(MenuDocuments, TwoLevelVerticalMenu) {
  TMenuFixture f;
  EXPECT_EQ(f.Document(TMenuStyle::TwoLevelVertical, kThreeLevels),
            "<menu menuWidth=\"120\" menuHeight=\"24\">"
            "<item label=\"A\" url=\"\" target=\"_self\">"
            "<subitem label=\"B\" url=\"b.html\" target=\"_self\"/>"
            "<subitem label=\"C\" url=\"c.html\" target=\"_self\"/></item>"
            "<item label=\"D\" url=\"d.html\" target=\"_self\"/></menu>");
}

// Items of every level become flat news entries. With fewer than six items, maskHeight is the item
// count times menuheight: 2 x 24 = 48. The default menusubposition writes menuPos="up".
TEST(MenuDocuments, SelectMenuAndTicker) {
  TMenuFixture f;
  const std::string settingsTail =
      "\" slideAnimType=\"easeOutBounce\" slideAnimTime=\"0.8\" butHeight=\"24\" butDistance=\"1\" "
      "defDistance=\"2\" menuPos=\"up\" toggleRotateArrow=\"1\" scrollingSpeed=\"2\" toggleScrollerSlide=\"1\" "
      "toggleScrollerAlpha=\"1\" buttonNormalBgAlpha=\"90\" buttonActiveBgAlpha=\"80\" buttonOverBgAlpha=\"80\" "
      "buttonAnimTime=\"0.5\" activateScroll=\"mouseover\" ></settings>";
  const std::string head = "<DROP_DOWN><settings bgWidth=\"120\" bgHeight=\"24\" bgOverAlpha=\"70\" "
                           "bgPressAlpha=\"70\" correctScrollingTextY=\"2\" maskHeight=\"";
  EXPECT_EQ(f.Document(TMenuStyle::Select2, {"[A] url=\"a\"", "+[B] url=\"b\""}),
            head + "48" + settingsTail +
                "<news title=\"A\" url=\"a\" target=\"_self\"></news>"
                "<news title=\"B\" url=\"b\" target=\"_self\"></news></DROP_DOWN>");
  // Six items or more: the mask shows five; "Bottom" opens the list downwards.
  f.project.Settings().SetIndex(G::Menu, "menusubposition", 1);
  Lines six(6, "[X] url=\"x\"");
  std::string doc = f.Document(TMenuStyle::Select1, six);
  EXPECT_NE(doc.find("maskHeight=\"120\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("menuPos=\"down\""), std::string::npos) << doc;
  // Five items also give 5 x 24 = 120, so the mask reaches its height of five items with either
  // five or six. Reading the four characters right after head picks out the maskHeight value.
  EXPECT_EQ(f.Document(TMenuStyle::Select3, Lines(5, "[X] url=\"x\"")).substr(head.size(), 4), "120\"");

  // Both tickers list every item flat. totalWidth is menuwidth, and no colour or font setting
  // appears in the document.
  EXPECT_EQ(f.Document(TMenuStyle::TickerWhite, {"[News] url=\"n.html\"", "+[More] url=\"m.html\""}),
            "<horizontal_news_ticker_01><settings posX=\"0\" posY=\"0\" distance=\"6\" "
            "buttonBackgroundCornerRadius=\"6\" totalWidth=\"120\" direction=\"right-left\" "
            "scrollingInterval=\"20\" scrollingSpeed=\"1\" animationTime=\".2\" ></settings><content>"
            "<news title=\"News\" url=\"n.html\" target=\"_self\"></news>"
            "<news title=\"More\" url=\"m.html\" target=\"_self\"></news>"
            "</content></horizontal_news_ticker_01>");
}

// The colour menu ignores the level ("Three" is a sub-item) and the colour settings. It cycles a
// fixed list of five backgrounds, so the sixth item reuses the first.
TEST(MenuDocuments, ColourMenuCyclesFiveColours) {
  TMenuFixture f;
  const Lines lines = {"[One] url=\"1\"", "[Two] url=\"2\"", "+[Three] url=\"3\"", "[Four] url=\"4\"",
                       "[Five] url=\"5\"", "[Six] url=\"6\""};
  auto item = [](const char* colour, const char* link, const char* label) {
    return std::string("<item bkg=\"") + colour + "\" url=\"" + link +
           "\"><content><![CDATA[<font color=\"#FFFFFF\" size=\"20pt\">" + label + "</font>]]></content></item>";
  };
  EXPECT_EQ(f.Document(TMenuStyle::ColourLeft, lines),
            "<menu>" + item("0x0CCDF7", "1", "One") + item("0xFF529F", "2", "Two") +
                item("0x82D85B", "3", "Three") + item("0xF7C51A", "4", "Four") + item("0xC42D2D", "5", "Five") +
                item("0x0CCDF7", "6", "Six") + "</menu>");
}

// The drop-down and two-level horizontal documents share one settings element, built here from
// four shared pieces. Where the dialects differ, their own attributes are spliced in between the
// pieces.
TEST(MenuDocuments, TwoLevelHorizontalAndDropDownMenus) {
  TMenuFixture f;
  const std::string common1 =
      "<horizontal_menu><settings_normal_menu\tmenuX=\"0\" menuY=\"0\"\tnormalFontColor=\"0xFFFFFF\""
      "\toverFontColor=\"0x404040\"";
  const std::string common2 =
      "\tfontSize=\"12\" fontName=\"Verdana\"\ttoggleAntiAlias=\"1\""
      "\tnormalBgColor1=\"0x112233\" normalBgColor2=\"0x445566\" normalBgColor3=\"0x778899\""
      "\tnormalBgCornerRadius=\"4\"\toverBgColor1=\"0xFFFFFF\" overBgColor2=\"0xFFFFFF\" overBgColor3=\"0xFFFFFF\""
      "\toverBgCornerRadius=\"4\"";
  const std::string common3 =
      "\tbuttonHeight=\"24\"\taddPixelsToDefaultWidth=\"15\" adjustTextXPos=\"-1\" adjustTexYPos=\"1\""
      "\ttoggleTotalMainBg=\"1\"\ttotalMainBgColor1=\"0x778899\" totalMainBgColor2=\"0x445566\" "
      "totalMainBgColor3=\"0x112233\"\ttotalMainBgAlpha=\"90\"\tmainBgRadius=\"4\"\tspaceBetweenMainButtons=\"2\""
      "\tsubButtonNormalFontColor=\"0xFF8000\"\tsubButtonOverTextColor=\"0xA0A0A0\""
      "\tsubButtonFontSize=\"9\" subButtonFontName=\"Tahoma\""
      "\tsubButtonNormalBgColor1=\"0xAA0001\" subButtonNormalBgColor2=\"0xBB0002\" "
      "subButtonNormalBgColor3=\"0xCC0003\"\tsubButtonNormalBgCornerRadius=\"3\""
      "\tsubButtonOverBgColor1=\"0x000000\" subButtonOverBgColor2=\"0x000000\" subButtonOverBgColor3=\"0x000000\""
      "\tsubButtonOverBgCornerRadius=\"3\"";
  // 24 x 9 / 12
  const std::string common4 =
      "\tsubButtonHeight=\"18\"\tsubButtonAddPixelsToDefaultWidth=\"15\" subButtonAdjustTextXPos=\"-1\" "
      "subButtonAdjustTexYPos=\"1\"";

  // In the drop-down, a top item with children gets no url or target. The sub background colours
  // appear again reversed as indivBgColor1..3.
  const std::string dropDown =
      common1 + "\tover2FontColor=\"0x404040\"" + common2 +
      "\tover2BgColor1=\"0xFFFFFF\" over2BgColor2=\"0xFFFFFF\" over2BgColor3=\"0xFFFFFF\" over2BgCornerRadius=\"4\"" +
      common3 + common4 +
      "\ttoggleIndivBg=\"1\" indivBgColor1=\"0xCC0003\" indivBgColor2=\"0xBB0002\" indivBgColor3=\"0xAA0001\" "
      "indivBgCornerRadius=\"3\" indivBgAlpha=\"80\"\tspaceBetweenSubButtons=\"1\""
      "\ttransitionTime=\"0.2\" transitionType=\"linear\"\tsubMenuTransitionType=\"3\" subMenuButtonsAlign=\"right\""
      "\tuseAlphaFadeForSubMenuLowAlphaVal=\"100\"\tsubMenuAtBottom=\"0\"\t ></settings_normal_menu>"
      "<button title=\"A\" toggleSubMenu=\"1\" ><submenu>"
      "<subButton title=\"B\" url=\"b.html\" target=\"_self\"></subButton>"
      "<subButton title=\"C\" url=\"c.html\" target=\"_self\"></subButton></submenu></button>"
      "<button title=\"D\" toggleSubMenu=\"0\" url=\"d.html\" target=\"_self\"></button></horizontal_menu>";
  EXPECT_EQ(f.Document(TMenuStyle::DropDown, kThreeLevels), dropDown);

  // Unlike the drop-down, the two-level bar keeps A's own url next to its submenu, and its total
  // sub background repeats the sub colours in reverse.
  const std::string twoLevel =
      common1 + common2 + "\troundMainCornerRadiusAtExtremities=\"1\"" + common3 +
      "\troundSubMenuCornerRadiusAtExtremities=\"1\"" + common4 +
      "\ttoggleTotalSubButtonBg=\"1\" totalSubButtonBgColor1=\"0xCC0003\" totalSubButtonBgColor2=\"0xBB0002\" "
      "totalSubButtonBgColor3=\"0xAA0001\" totalSubButtonBgAlpha=\"80\" SubButtonBgRadius=\"3\""
      "\tspaceBetweenSubButtons=\"1\"\ttransitionTime=\"0.2\" transitionType=\"linear\""
      "\ttoggleComeBackToCurrentMenu=\"1\"\tuseAlphaFadeForSubMenuLowAlphaVal=\"100\"\tsubMenuAtBottom=\"1\""
      "\t ></settings_normal_menu>"
      "<button title=\"A\" toggleSubMenu=\"1\" url=\"a.html\" target=\"_self\"><submenu>"
      "<subButton title=\"B\" url=\"b.html\" target=\"_self\"></subButton>"
      "<subButton title=\"C\" url=\"c.html\" target=\"_self\"></subButton></submenu></button>"
      "<button title=\"D\" toggleSubMenu=\"0\" url=\"d.html\" target=\"_self\"></button></horizontal_menu>";
  f.project.Settings().SetIndex(G::Menu, "menusubposition", 1);
  EXPECT_EQ(f.Document(TMenuStyle::TwoLevelHorizontal, kThreeLevels), twoLevel);

  // "Bottom" turns the drop-down's transition; a main font of size 0 keeps the item height.
  f.project.SetFont("Menu", TSiteFont{0, false, false, "Verdana"});
  std::string doc = f.Document(TMenuStyle::DropDown, kThreeLevels);
  EXPECT_NE(doc.find("subMenuTransitionType=\"1\""), std::string::npos);
  EXPECT_NE(doc.find("subButtonHeight=\"24\""), std::string::npos);
}

TEST(MenuDocuments, LabelsAndLinksAreEscapedForXml) {
  TMenuFixture f;
  // The text has all three characters that XML escapes here, in both the label and the link.
  const Lines lines = {"[Tom & \"Jerry\" <3] url=\"find?a=1&b=2\""};
  EXPECT_EQ(f.Document(TMenuStyle::MultiLevelHorizontal, lines),
            "<menu><item label=\"Tom &amp; &quot;Jerry&quot; &lt;3\" url=\"find?a=1&amp;b=2\" ></item></menu>");
  // The colour menu puts the label inside CDATA, yet it is still escaped like an attribute.
  EXPECT_NE(f.Document(TMenuStyle::ColourRight, lines).find("size=\"20pt\">Tom &amp; &quot;Jerry&quot; &lt;3</font>"),
            std::string::npos);
  // Characters beyond ASCII stay as they are: the document is pushed as UTF-8.
  EXPECT_EQ(MenuXmlText("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
}

// Each dialect is cut only between whole items, and the result is still a closed document that
// fits kMaxPushedText.
TEST(MenuDocuments, ALongListIsCutBetweenItems) {
  TMenuFixture f;
  Lines lines;
  // Levels cycle 1, 2, 3, so a cut can fall inside a branch. The nested dialects must then close
  // the items that are still open.
  for (int i = 0; i < 2000; ++i)
    lines.push_back(std::string(i % 3 == 0 ? "" : i % 3 == 1 ? "+" : "-+") + "[Item number " + std::to_string(i) +
                    "] url=\"page" + std::to_string(i) + ".html\"");
  for (TMenuStyle style : {TMenuStyle::MultiLevelHorizontal, TMenuStyle::DropDown, TMenuStyle::TwoLevelVertical,
                           TMenuStyle::Select1, TMenuStyle::TickerBlack, TMenuStyle::ColourLeft}) {
    SCOPED_TRACE(int(style));
    std::string whole = f.Document(style, lines);
    // Checks that the full list really is too long, so the fitted document is an actual cut.
    ASSERT_GT(whole.size(), kMaxPushedText);
    std::string fitted = FittedMenuDocument(style, f.project, lines, kMaxPushedText);
    EXPECT_LE(fitted.size(), kMaxPushedText);
    // The most leading items that fit, and the document is closed as a whole.
    size_t items = 0;
    while (MenuDocument(style, f.project, lines, items + 1).size() <= kMaxPushedText) ++items;
    EXPECT_EQ(fitted, MenuDocument(style, f.project, lines, items));
    EXPECT_GT(items, 100u);
  }
  // A short list is never cut.
  EXPECT_EQ(FittedMenuDocument(TMenuStyle::MultiLevelHorizontal, f.project, kThreeLevels, kMaxPushedText),
            f.Document(TMenuStyle::MultiLevelHorizontal, kThreeLevels));
}

}  // namespace
}  // namespace marvique::test
