// The XML dialects of the menu components: nested items (multi-level menus),
// buttons with sub-buttons (two-level horizontal and drop-down menus), items
// with sub-items (two-level vertical menu), flat news (select menus and
// tickers) and coloured items (colour menus).

#include "compose/MenuDocuments.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "compose/MenuItems.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// One row of the style table: the flag setting of a style's radio button and the style it selects.
struct TStyleRow {
  const char* setting;
  TMenuStyle style;
};
// The editor's order: the first checked wins.
constexpr std::array<TStyleRow, 12> kStyleRows = {{
    {"Horizontal_color_menu_left_radiobutton", TMenuStyle::ColourLeft},
    {"Horizontal_color_menu_right_radiobutton", TMenuStyle::ColourRight},
    {"multi_level_menu_radiobutton", TMenuStyle::MultiLevelHorizontal},
    {"multi_level_menu_radiobutton_v", TMenuStyle::MultiLevelVertical},
    {"Horizontal_Ticker_radiobutton", TMenuStyle::TickerBlack},
    {"Horizontal_Ticker_radiobutton2", TMenuStyle::TickerWhite},
    {"two_level_menu_h_radiobutton", TMenuStyle::TwoLevelHorizontal},
    {"two_level_select_menu", TMenuStyle::Select1},
    {"two_level_select_menu2", TMenuStyle::Select2},
    {"two_level_select_menu3", TMenuStyle::Select3},
    {"two_level_dd_menu_radiobutton", TMenuStyle::DropDown},
    {"two_level_menu_v_radiobutton", TMenuStyle::TwoLevelVertical},
}};

// What the generators read of one item: its label and link as XML text and
// the levels of the item and of the next one (1 after the last).
struct TWalkItem {
  // Both have already passed through MenuXmlText, so the generators paste them straight into
  // attribute values.
  std::string label, link;
  // level is the clamped level from WalkItems; next is the following item's level, and 1 for the
  // last item, so every generator closes all open elements after it.
  int level, next;
};

// The levels the documents use: a line never opens more than one level below
// the one before it (a removed parent leaves its children one level too deep),
// so every item a document opens is closed exactly once.
std::vector<TWalkItem> WalkItems(const std::vector<std::string>& lines, size_t count) {
  std::vector<TWalkItem> items;
  int previous = 0;
  for (size_t i = 0; i < count; ++i) {
    // The first line is always level 1, and each later level is capped at one below the previous
    // line's: levels 1, 3, 3 become 1, 2, 3.
    int level = std::min(MenuItemLevel(lines, i), previous + 1);
    items.push_back({MenuXmlText(MenuItemLabel(lines, i)), MenuXmlText(MenuItemLink(lines, i)), level, 1});
    previous = level;
  }
  // This is a second pass because next needs the clamped level of the following item; the last
  // item keeps 1.
  for (size_t i = 0; i + 1 < items.size(); ++i) items[i].next = items[i + 1].level;
  return items;
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Readers for the Menu group: an integer as decimal text, a colour as "0xRRGGBB", and the contrast
// grey for a colour.
std::string Number(const TSettingStore& s, const char* name) { return std::to_string(s.Integer(G::Menu, name)); }
std::string Hex(const TSettingStore& s, const char* name) { return MenuHex(s.Colour(G::Menu, name)); }
std::string Grey(const TSettingStore& s, const char* name) { return ContrastGrey(s.Colour(G::Menu, name)); }

// ---- the dialects

std::string NestedItems(const std::vector<TWalkItem>& items) {
  std::string xml = "<menu>";
  for (const TWalkItem& it : items) {
    // Every item opens an element; an item followed by a deeper one stays open, so the deeper
    // items nest inside it.
    xml += "<item label=\"" + it.label + "\" url=\"" + it.link + "\" >";
    if (it.next == it.level) xml += "</item>";
    // Closes the item and level minus next ancestors above it: a level-3 item followed by a
    // level-1 item writes three closing tags.
    if (it.next < it.level) xml += Repeat("</item>", it.level - it.next + 1);
  }
  return xml + "</menu>";
}

std::string TwoLevelVertical(const std::vector<TWalkItem>& items, const TSettingStore& s) {
  std::string xml = "<menu menuWidth=\"" + Number(s, "menuwidth") + "\" menuHeight=\"" + Number(s, "menuheight") + "\">";
  for (const TWalkItem& it : items) {
    // A top-level item with children gets an empty url and stays open until its last child.
    if (it.level == 1 && it.next > 1) {
      xml += "<item label=\"" + it.label + "\" url=\"\" target=\"_self\">";
    } else if (it.level == 1) {
      xml += "<item label=\"" + it.label + "\" url=\"" + it.link + "\" target=\"_self\"/>";
    } else {
      // Every deeper level, level 3 and beyond included, is written flat as a subitem of the open
      // top-level item.
      xml += "<subitem label=\"" + it.label + "\" url=\"" + it.link + "\" target=\"_self\"/>";
      // The last child before a top-level item, or the last item of the list, closes the open
      // item.
      if (it.next == 1) xml += "</item>";
    }
  }
  return xml + "</menu>";
}

// A flat list shared by the select menus and the tickers: levels are ignored, so sub-items appear
// as ordinary entries.
std::string NewsItems(const std::vector<TWalkItem>& items) {
  std::string xml;
  for (const TWalkItem& it : items)
    xml += "<news title=\"" + it.label + "\" url=\"" + it.link + "\" target=\"_self\"></news>";
  return xml;
}

// Everything except sizes, spacing, alphas and the sub-position is fixed; menuPos is "up" when the
// menusubposition index is 0 and "down" otherwise.
std::string SelectMenu(const std::vector<TWalkItem>& items, const TSettingStore& s) {
  const int32_t height = s.Integer(G::Menu, "menuheight");
  // The mask shows at most five buttons: eight items of height 30 give 150, three items give 90.
  const int32_t mask = int32_t(std::min<size_t>(items.size(), 5)) * height;
  return "<DROP_DOWN><settings bgWidth=\"" + Number(s, "menuwidth") + "\" bgHeight=\"" + std::to_string(height) +
         "\"" + " bgOverAlpha=\"70\" bgPressAlpha=\"70\"" + " correctScrollingTextY=\"2\"" + " maskHeight=\"" +
         std::to_string(mask) + "\"" + " slideAnimType=\"easeOutBounce\" slideAnimTime=\"0.8\"" +
         " butHeight=\"" + std::to_string(height) + "\"" + " butDistance=\"" + Number(s, "menusubspace") + "\"" +
         " defDistance=\"" + Number(s, "menumainspace") + "\"" + " menuPos=\"" +
         (s.Index(G::Menu, "menusubposition") == 0 ? "up" : "down") + "\"" + " toggleRotateArrow=\"1\"" +
         " scrollingSpeed=\"2\"" + " toggleScrollerSlide=\"1\"" + " toggleScrollerAlpha=\"1\"" +
         " buttonNormalBgAlpha=\"" + Number(s, "menumainalpha") + "\" buttonActiveBgAlpha=\"" +
         Number(s, "menusubmainalpha") + "\" buttonOverBgAlpha=\"" + Number(s, "menusubmainalpha") +
         "\" buttonAnimTime=\"0.5\"" + " activateScroll=\"mouseover\"" + " ></settings>" + NewsItems(items) +
         "</DROP_DOWN>";
}

std::string ColourMenu(const std::vector<TWalkItem>& items) {
  static constexpr std::array<const char*, 5> kColours = {"0x0CCDF7", "0xFF529F", "0x82D85B", "0xF7C51A",
                                                          "0xC42D2D"};
  // Colours repeat every five items, so the sixth item gets the first colour again. Levels are
  // ignored.
  std::string xml = "<menu>";
  // The label goes into a CDATA section as HTML font text, white at 20pt.
  for (size_t i = 0; i < items.size(); ++i)
    xml += std::string("<item bkg=\"") + kColours[i % kColours.size()] + "\" url=\"" + items[i].link +
           "\"><content>" + "<![CDATA[<font color=\"#FFFFFF\" size=\"20pt\">" + items[i].label +
           "</font>]]></content></item>";
  return xml + "</menu>";
}

std::string Ticker(const std::vector<TWalkItem>& items, const TSettingStore& s) {
  // Only the total width comes from the settings; position, spacing, direction and timing are
  // fixed.
  return "<horizontal_news_ticker_01><settings posX=\"0\" posY=\"0\" distance=\"6\" "
         "buttonBackgroundCornerRadius=\"6\" totalWidth=\"" +
         Number(s, "menuwidth") + "\"" + " direction=\"right-left\"" + " scrollingInterval=\"20\"" +
         " scrollingSpeed=\"1\"" + " animationTime=\".2\"" + " ></settings>" + "<content>" + NewsItems(items) +
         "</content>" + "</horizontal_news_ticker_01>";
}

// The settings element of the two-level horizontal and drop-down menus; each
// group of attributes starts with a tab.
std::string HorizontalMenuSettings(bool dropDown, const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  const TSiteFont main = project.Font("Menu"), sub = project.Font("Menu2");
  const int32_t height = s.Integer(G::Menu, "menuheight");
  // The sub-button height follows the font ratio and is truncated: height 30 with main size 12 and
  // sub size 11 gives 27. A main size of 0 keeps the main height.
  const int32_t subHeight = main.size > 0 ? height * sub.size / main.size : height;
  // Index 0 of menusubposition means the sub-menu opens upwards; only the drop-down's transition
  // type reads this.
  const bool top = s.Index(G::Menu, "menusubposition") == 0;
  const std::string corner = Number(s, "menumaincorrner"), subCorner = Number(s, "menusubmaincorrner");
  const std::string over = Hex(s, "menuoverbackgroundcolor"), subOver = Hex(s, "menusuboverbackgroundcolor");

  std::string xml = "<horizontal_menu><settings_normal_menu\tmenuX=\"0\" menuY=\"0\"";
  // Appends one group to xml: a tab before its first attribute and a space before each later one,
  // each written as name="value".
  auto group = [&xml](std::initializer_list<std::pair<const char*, std::string>> attributes) {
    const char* separator = "\t";
    for (const auto& [name, value] : attributes) {
      xml += separator + std::string(name) + "=\"" + value + "\"";
      separator = " ";
    }
  };
  group({{"normalFontColor", Hex(s, "menufontcolor")}});
  // The over-state text takes the contrast grey of the over background, so it reads on that
  // background.
  group({{"overFontColor", Grey(s, "menuoverbackgroundcolor")}});
  // The drop-down adds a second over state (over2) with the same colours as the first.
  if (dropDown) group({{"over2FontColor", Grey(s, "menuoverbackgroundcolor")}});
  group({{"fontSize", std::to_string(main.size)}, {"fontName", MenuXmlText(main.name)}});
  group({{"toggleAntiAlias", "1"}});
  group({{"normalBgColor1", Hex(s, "menubackgroundcolor")},
         {"normalBgColor2", Hex(s, "menubackgroundcolor2")},
         {"normalBgColor3", Hex(s, "menubackgroundcolor3")}});
  group({{"normalBgCornerRadius", corner}});
  group({{"overBgColor1", over}, {"overBgColor2", over}, {"overBgColor3", over}});
  group({{"overBgCornerRadius", corner}});
  if (dropDown)
    group({{"over2BgColor1", over}, {"over2BgColor2", over}, {"over2BgColor3", over}, {"over2BgCornerRadius", corner}});
  else
    group({{"roundMainCornerRadiusAtExtremities", "1"}});
  group({{"buttonHeight", std::to_string(height)}});
  group({{"addPixelsToDefaultWidth", "15"}, {"adjustTextXPos", "-1"}, {"adjustTexYPos", "1"}});
  group({{"toggleTotalMainBg", "1"}});
  // The total background uses the three main background colours in reverse order.
  group({{"totalMainBgColor1", Hex(s, "menubackgroundcolor3")},
         {"totalMainBgColor2", Hex(s, "menubackgroundcolor2")},
         {"totalMainBgColor3", Hex(s, "menubackgroundcolor")}});
  group({{"totalMainBgAlpha", Number(s, "menumainalpha")}});
  group({{"mainBgRadius", corner}});
  group({{"spaceBetweenMainButtons", Number(s, "menumainspace")}});
  group({{"subButtonNormalFontColor", Hex(s, "menusubfontcolor")}});
  group({{"subButtonOverTextColor", Grey(s, "menusuboverbackgroundcolor")}});
  group({{"subButtonFontSize", std::to_string(sub.size)}, {"subButtonFontName", MenuXmlText(sub.name)}});
  group({{"subButtonNormalBgColor1", Hex(s, "menusubbackgroundcolor")},
         {"subButtonNormalBgColor2", Hex(s, "menusubbackgroundcolor2")},
         {"subButtonNormalBgColor3", Hex(s, "menusubbackgroundcolor3")}});
  group({{"subButtonNormalBgCornerRadius", subCorner}});
  group({{"subButtonOverBgColor1", subOver}, {"subButtonOverBgColor2", subOver}, {"subButtonOverBgColor3", subOver}});
  group({{"subButtonOverBgCornerRadius", subCorner}});
  if (!dropDown) group({{"roundSubMenuCornerRadiusAtExtremities", "1"}});
  group({{"subButtonHeight", std::to_string(subHeight)}});
  group({{"subButtonAddPixelsToDefaultWidth", "15"}, {"subButtonAdjustTextXPos", "-1"}, {"subButtonAdjustTexYPos", "1"}});
  const std::string sub3 = Hex(s, "menusubbackgroundcolor3"), sub2 = Hex(s, "menusubbackgroundcolor2"),
                    sub1 = Hex(s, "menusubbackgroundcolor"), subAlpha = Number(s, "menusubmainalpha");
  // The drop-down gives each sub-button its own background; the other menu puts one background
  // behind all sub-buttons. Both take the sub colours in reverse order.
  if (dropDown)
    group({{"toggleIndivBg", "1"},
           {"indivBgColor1", sub3},
           {"indivBgColor2", sub2},
           {"indivBgColor3", sub1},
           {"indivBgCornerRadius", subCorner},
           {"indivBgAlpha", subAlpha}});
  else
    group({{"toggleTotalSubButtonBg", "1"},
           {"totalSubButtonBgColor1", sub3},
           {"totalSubButtonBgColor2", sub2},
           {"totalSubButtonBgColor3", sub1},
           {"totalSubButtonBgAlpha", subAlpha},
           {"SubButtonBgRadius", subCorner}});
  group({{"spaceBetweenSubButtons", Number(s, "menusubspace")}});
  group({{"transitionTime", "0.2"}, {"transitionType", "linear"}});
  if (dropDown)
    group({{"subMenuTransitionType", top ? "3" : "1"}, {"subMenuButtonsAlign", "right"}});
  else
    group({{"toggleComeBackToCurrentMenu", "1"}});
  group({{"useAlphaFadeForSubMenuLowAlphaVal", "100"}});
  // The same setting as top above, written as its raw index.
  group({{"subMenuAtBottom", Number(s, "menusubposition")}});
  return xml + "\t >" + "</settings_normal_menu>";
}

std::string HorizontalMenu(bool dropDown, const std::vector<TWalkItem>& items, const TSiteProject& project) {
  std::string xml = HorizontalMenuSettings(dropDown, project);
  for (const TWalkItem& it : items) {
    // A top-level item without children is a closed button with toggleSubMenu 0.
    if (it.level == 1 && it.next == 1) {
      xml += "<button title=\"" + it.label + "\" toggleSubMenu=\"0\" url=\"" + it.link + "\" target=\"_self\"></button>";
    } else if (it.level == 1) {
      // A top-level item with children opens a button and its submenu; in the drop-down, that
      // parent button carries no url.
      xml += dropDown ? "<button title=\"" + it.label + "\" toggleSubMenu=\"1\" ><submenu>"
                      : "<button title=\"" + it.label + "\" toggleSubMenu=\"1\" url=\"" + it.link +
                            "\" target=\"_self\"><submenu>";
    } else {
      // Items of level 2 and deeper are all flat sub-buttons of the open button; the last one
      // before a top-level item, or the last item of the list, closes it.
      xml += "<subButton title=\"" + it.label + "\" url=\"" + it.link + "\" target=\"_self\"></subButton>";
      if (it.next == 1) xml += "</submenu></button>";
    }
  }
  return xml + "</horizontal_menu>";
}

}  // namespace

// Returns the style of the first row in kStyleRows whose flag is set, so when several flags are
// set, the earlier row wins.
TMenuStyle ChosenMenuStyle(const TSettingStore& settings) {
  for (const TStyleRow& row : kStyleRows)
    if (settings.Flag(G::Menu, row.setting)) return row.style;
  return TMenuStyle::None;
}

std::string MenuComponentFile(TMenuStyle style, bool rightToLeft) {
  std::string file;
  // None falls back to the multi-level vertical file; rightToLeft changes only the two multi-level
  // files.
  switch (style) {
    case TMenuStyle::ColourLeft: file = "color_h_menu_left.swf"; break;
    case TMenuStyle::ColourRight: file = "color_h_menu_right.swf"; break;
    case TMenuStyle::MultiLevelHorizontal: file = rightToLeft ? "menu_h_r_l.swf" : "menu_h.swf"; break;
    case TMenuStyle::MultiLevelVertical: file = rightToLeft ? "menu_r_l.swf" : "menu.swf"; break;
    case TMenuStyle::TickerBlack: file = "H_Ticker.swf"; break;
    case TMenuStyle::TickerWhite: file = "H_Ticker2.swf"; break;
    case TMenuStyle::TwoLevelHorizontal: file = "2levelmenu2.swf"; break;
    case TMenuStyle::Select1: file = "ddselectmenu02.swf"; break;
    case TMenuStyle::Select2: file = "ddselectmenu02_2.swf"; break;
    case TMenuStyle::Select3: file = "ddselectmenu02_3.swf"; break;
    case TMenuStyle::DropDown: file = "ddmenu01.swf"; break;
    case TMenuStyle::TwoLevelVertical: file = "2levelmenu3.swf"; break;
    case TMenuStyle::None: file = "menu.swf"; break;
  }
  // Every file sits under the folder albumboader, joined with a backslash.
  return "albumboader\\" + file;
}

std::string MenuHex(int32_t settingColour) {
  const uint32_t c = static_cast<uint32_t>(settingColour);
  char text[9];
  // The setting keeps red in the lowest byte, so the bytes are written lowest first: 0x00FF8040
  // gives "0x4080FF" and the top byte is dropped. The buffer holds "0x", six digits and the
  // terminator.
  std::snprintf(text, sizeof text, "0x%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return text;
}

std::string ContrastGrey(int32_t settingColour) {
  const uint32_t c = static_cast<uint32_t>(settingColour);
  // L = 0.3 red + 0.5 green + 0.2 blue, rounded half to even.
  const int tenfold = 3 * int(c & 0xFF) + 5 * int((c >> 8) & 0xFF) + 2 * int((c >> 16) & 0xFF);
  // Red 200, green 100 and blue 50 give tenfold 1200 and lightness 120, which picks "0xFFFFFF".
  int lightness = tenfold / 10;
  const int rest = tenfold % 10;
  // A remainder of exactly 5 rounds to the even neighbour: tenfold 1275 gives 127 remainder 5, and
  // the odd 127 becomes 128.
  if (rest > 5 || (rest == 5 && lightness % 2 == 1)) ++lightness;
  // Ranges: above 160 gives dark grey, below 96 light grey, 96 to 127 white, and 128 to 160 black.
  const char* grey = lightness > 160 ? "0x404040" : lightness < 96 ? "0xA0A0A0" : lightness < 128 ? "0xFFFFFF" : "0x000000";
  return grey;
}

std::string MenuXmlText(const std::string& text) { return HtmlEscaped(text); }

std::string MenuDocument(TMenuStyle style, const TSiteProject& project, const std::vector<std::string>& lines,
                         size_t count) {
  // A count beyond the list is clamped to its length.
  const std::vector<TWalkItem> items = WalkItems(lines, std::min(count, lines.size()));
  const TSettingStore& s = project.Settings();
  switch (style) {
    // No style gives an empty document.
    case TMenuStyle::None: return {};
    case TMenuStyle::ColourLeft:
    case TMenuStyle::ColourRight: return ColourMenu(items);
    case TMenuStyle::MultiLevelHorizontal:
    case TMenuStyle::MultiLevelVertical: return NestedItems(items);
    case TMenuStyle::TickerBlack:
    case TMenuStyle::TickerWhite: return Ticker(items, s);
    case TMenuStyle::Select1:
    case TMenuStyle::Select2:
    case TMenuStyle::Select3: return SelectMenu(items, s);
    case TMenuStyle::TwoLevelHorizontal: return HorizontalMenu(false, items, project);
    case TMenuStyle::DropDown: return HorizontalMenu(true, items, project);
    case TMenuStyle::TwoLevelVertical: return TwoLevelVertical(items, s);
  }
  // Reached only for a value outside the enumerators.
  return {};
}

std::string FittedMenuDocument(TMenuStyle style, const TSiteProject& project,
                               const std::vector<std::string>& lines, size_t limit) {
  std::string whole = MenuDocument(style, project, lines, lines.size());
  // A document within the limit is returned as built; only longer ones are searched.
  if (whole.size() <= limit) return whole;
  // The document grows with every item: find the most items that fit.
  size_t fits = 0, tooMany = lines.size();
  // The binary search keeps fits as a count taken to fit (0 is assumed without a check) and
  // tooMany as a count known not to fit. With 10 lines where 5 fits, 7 does not and 6 fits, the
  // result is 6 items.
  while (tooMany - fits > 1) {
    size_t middle = fits + (tooMany - fits) / 2;
    (MenuDocument(style, project, lines, middle).size() <= limit ? fits : tooMany) = middle;
  }
  // The document is built once more for the final count, because the search keeps only counts, not
  // documents.
  return MenuDocument(style, project, lines, fits);
}

}  // namespace marvique
