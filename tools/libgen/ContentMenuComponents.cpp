// The menu components of albumboader/: each reads the XML document its
// holder stores in xmldata (the dialects are described in the scripts) and
// draws and runs the menu; played alone it shows a sample menu.
//
//   menu_h.swf, menu.swf, menu_h_r_l.swf, menu_r_l.swf     multi-level menus (menu_nested.as)
//   2levelmenu2.swf, ddmenu01.swf                          two-level bars (menu_bar.as)
//   2levelmenu3.swf                                        two-level column (menu_accordion.as)
//   ddselectmenu02.swf, _2, _3                             select menus (menu_select.as)
//   H_Ticker.swf, H_Ticker2.swf                            news tickers (menu_ticker.as)
//   color_h_menu_left.swf, color_h_menu_right.swf          colour menus (menu_colour.as)
//
// Each traces "menu ready <name> <count> <first label>" once it has drawn
// its items. Every script comes after menu_common.as, the helpers they share. The
// styles of a family are parameters of its script.

#include <string>

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

// Parameter values go into the script text as they stand, so a value the script must read as a
// string, such as a component name for the "menu ready" trace, is put between double quotes here,
// while colours, arrays and flags stay bare. Nothing inside is escaped, so the names passed here
// hold no quote marks.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Builds a one-frame movie of the given stage size whose only frame script is the shared
// menu_common script followed by the family's script with its parameters, then writes it under
// albumboader/; `file` carries its own .swf ending.
void WriteMenu(TLibraryOutput& out, const std::string& file, int width, int height, const std::string& family,
               TScriptParams params) {
  auto movie = NewLibraryMovie(width, height, 24);
  AddFrameScript(*movie, ComponentScript("menu_common") + ComponentScript(family, params));
  movie->ShowFrame();
  out.WriteMovie("albumboader/" + file, *movie);
}

// The four multi-level menus share one script and differ only in direction and reading order:
// horizontal ones take the `bar` colours and a 720 x 140 stage, vertical ones the `column` colours
// and a 400 x 200 stage.
void WriteNestedMenus(TLibraryOutput& out) {
  const TScriptParams bar = {{"mn_top", "[0x3D566E, 0x22313F]"}, {"mn_topOver", "[0xF0932B, 0xC0651A]"},
                             {"mn_text", "0xFFFFFF"},             {"mn_textOver", "0xFFFFFF"},
                             {"mn_sub", "[0xFFFFFF, 0xF1F3F5]"},   {"mn_subOver", "[0xF0932B, 0xD9771F]"},
                             {"mn_subText", "0x2C3E50"},           {"mn_line", "0x8795A1"}};
  const TScriptParams column = {{"mn_top", "[0x1ABC9C, 0x117A65]"}, {"mn_topOver", "[0x0E6655, 0x0B5345]"},
                                {"mn_text", "0xFFFFFF"},             {"mn_textOver", "0xFFFFFF"},
                                {"mn_sub", "[0xF4FBF9, 0xE3F4EF]"},   {"mn_subOver", "[0x16A085, 0x117A65]"},
                                {"mn_subText", "0x0E6655"},           {"mn_line", "0x76D7C4"}};
  struct Row {
    const char* file;
    bool horizontal, rtl;
  };
  for (const Row& row : {Row{"menu_h", true, false}, Row{"menu_h_r_l", true, true}, Row{"menu", false, false},
                         Row{"menu_r_l", false, true}}) {
    TScriptParams params = row.horizontal ? bar : column;
    // The palette is copied, and the name and the two flags go in ahead of its colour entries, so
    // each row's parameter list starts with mn_name, mn_horizontal and mn_rtl.
    params.insert(params.begin(), {{"mn_name", Quoted(row.file)},
                                   {"mn_horizontal", row.horizontal ? "true" : "false"},
                                   {"mn_rtl", row.rtl ? "true" : "false"}});
    WriteMenu(out, std::string(row.file) + ".swf", row.horizontal ? 720 : 400, row.horizontal ? 140 : 200,
              "menu_nested", params);
  }
}

void WriteMenuComponents(TLibraryOutput& out) {
  WriteNestedMenus(out);

  // Both bars use menu_bar on a 400 x 150 stage and differ only in mb_click, passed as a bare true
  // or false.
  WriteMenu(out, "2levelmenu2.swf", 400, 150, "menu_bar", {{"mb_name", Quoted("2levelmenu2")}, {"mb_click", "false"}});
  WriteMenu(out, "ddmenu01.swf", 400, 150, "menu_bar", {{"mb_name", Quoted("ddmenu01")}, {"mb_click", "true"}});

  WriteMenu(out, "2levelmenu3.swf", 220, 200, "menu_accordion",
            {{"ma_name", Quoted("2levelmenu3")}, {"ma_item", "[0x5D6D7E, 0x424949]"},
             {"ma_itemOver", "[0x85929E, 0x5D6D7E]"}, {"ma_text", "0xFFFFFF"}, {"ma_sub", "0xF2F3F4"},
             {"ma_subOver", "0xD6EAF8"}, {"ma_subText", "0x283747"}, {"ma_mark", "0x2E86C1"}});

  // One select-menu style: each field goes to menu_select unchanged as the ms_ parameter of the
  // same name, the bracketed pairs as arrays and `radius` as a bare number; only `file` is quoted,
  // as ms_name.
  struct Select {
    const char* file;
    const char* box;
    const char* boxText;
    const char* item;
    const char* itemOver;
    const char* itemText;
    const char* itemTextOver;
    const char* frame;
    const char* radius;
  };
  for (const Select& s : {Select{"ddselectmenu02", "[0x4A4A4A, 0x2B2B2B]", "0xFFFFFF", "0x333333", "0xF39C12",
                                 "0xEEEEEE", "0x000000", "0x111111", "3"},
                          Select{"ddselectmenu02_2", "[0xFFFFFF, 0xE3E8EE]", "0x1F3A5F", "0xFFFFFF", "0x2E86DE",
                                 "0x1F3A5F", "0xFFFFFF", "0x9AA9BA", "0"},
                          Select{"ddselectmenu02_3", "[0xAF7AC5, 0x7D3C98]", "0xFFFFFF", "0xF5EEF8", "0x8E44AD",
                                 "0x4A235A", "0xFFFFFF", "0x5B2C6F", "11"}})
    WriteMenu(out, std::string(s.file) + ".swf", 200, 220, "menu_select",
              {{"ms_name", Quoted(s.file)}, {"ms_box", s.box}, {"ms_boxText", s.boxText}, {"ms_item", s.item},
               {"ms_itemOver", s.itemOver}, {"ms_itemText", s.itemText}, {"ms_itemTextOver", s.itemTextOver},
               {"ms_frame", s.frame}, {"ms_radius", s.radius}});

  // The two tickers share menu_ticker and a 400 x 25 strip; only their names and colours differ.
  WriteMenu(out, "H_Ticker.swf", 400, 25, "menu_ticker",
            {{"mt_name", Quoted("H_Ticker")}, {"mt_back", "[0x2B2B2B, 0x000000]"}, {"mt_tab", "[0x3C3C3C, 0x262626]"},
             {"mt_tabOver", "[0xD04437, 0x922B21]"}, {"mt_text", "0xF2F2F2"}, {"mt_textOver", "0xFFFFFF"},
             {"mt_edge", "0x555555"}});
  WriteMenu(out, "H_Ticker2.swf", 400, 25, "menu_ticker",
            {{"mt_name", Quoted("H_Ticker2")}, {"mt_back", "[0xFFFFFF, 0xEDEDED]"}, {"mt_tab", "[0xF7F9FB, 0xE1E7ED]"},
             {"mt_tabOver", "[0x2E86DE, 0x1B4F72]"}, {"mt_text", "0x2C3E50"}, {"mt_textOver", "0xFFFFFF"},
             {"mt_edge", "0xB0B8C0"}});

  // The colour menus differ only in cm_right, false for the left-hand one and true for the
  // right-hand one.
  WriteMenu(out, "color_h_menu_left.swf", 300, 50, "menu_colour",
            {{"cm_name", Quoted("color_h_menu_left")}, {"cm_right", "false"}});
  WriteMenu(out, "color_h_menu_right.swf", 300, 50, "menu_colour",
            {{"cm_name", Quoted("color_h_menu_right")}, {"cm_right", "true"}});
}

// Built during static initialisation, this hands WriteMenuComponents over under the name "menu
// components".
const TContentRegistrar registrar({"menu components", WriteMenuComponents});

}  // namespace

}  // namespace marvique::libgen
