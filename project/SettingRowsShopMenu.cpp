// Setting tables of the shop, menu, HTML text and window editors.

#include "project/SettingCatalog.h"

namespace marvique {

namespace {
// These are the same aliases as in the media tables, plus W for rows of kind WideText.
constexpr auto N = TSettingKind::Number, B = TSettingKind::Flag, I = TSettingKind::Choice,
               C = TSettingKind::Colour, T = TSettingKind::Text, W = TSettingKind::WideText;
using namespace choices;
}  // namespace

// Builds the shop group from one flat table. The three price thresholds (100, 200 and 500) and
// their caption texts are separate rows. Changing a threshold does not touch its caption:
// "flash_shopping_price_range2_v" and "_t" must be edited together.
TSettingGroupDef BuildShopGroup() {
  static constexpr int kViews = 1;  // the store and rotator views form one radio group
  // Radio group kViews spans 11 flags, the eight banner_rotator view flags and the three
  // flash_shopping_list_store flags. Only "flash_shopping_list_store" starts on and is turned on
  // by the reset. The store email starts and resets empty.
  static const TSettingRow rows[] = {
      {"flash_shopping_cat_list", B, "True", "True"},
      {"flash_shopping_pricerange", B, "True", "True"},
      {"flash_shopping_Slidebar_photox", N, "0", nullptr, -1000, 2000},
      {"flash_shopping_slidebar_photoy", N, "0", nullptr, -1000, 2000},
      {"flash_shopping_fontsize", N, "12", "12", 7, 40},
      {"flash_shopping_price_range1_v", N, "100", "100", 0, 100000},
      {"flash_shopping_price_range2_v", N, "200", "200", 0, 100000},
      {"flash_shopping_price_range3_v", N, "500", "500", 0, 100000},
      {"flash_shopping_price_range1_t", W, "$0.00 ~ $100.00", "$0.00 ~ $100.00"},
      {"flash_shopping_price_range2_t", W, "$101.00 ~ $200.00", "$101.00 ~ $200.00"},
      {"flash_shopping_price_range3_t", W, "$201.00 ~ $500.00", "$201.00 ~ $500.00"},
      {"flash_shopping_HV", I, "1", "1", -1, 1},
      {"shopping_htmltitleedit", W, defaults::kShopTitle},
      {"flash_shopping_eshop_text", W, "Welcome to Notebook Computer eShop"},
      {"flash_shopping_eshop_content", W, ""},
      {"flash_shopping_eshop_footer", W,
       "Note: the checkout works from a web server; a page opened from a local file cannot reach the "
       "payment service."},
      {"flash_shopping_slidebar_text", W, "eShop Slidebar"},
      {"shopping_language_to", W, "To"},
      {"shopping_language_form", W, "From"},
      {"shopping_language_results", W, "results"},
      {"shopping_language_total", W, "TOTAL"},
      {"shopping_language_results_per_page", W, "Results per page"},
      {"shopping_language_previous", W, "Previous"},
      {"shopping_language_next", W, "Next"},
      {"shopping_language_out_of", W, "out of"},
      {"shopping_language_items", W, "ITEMS"},
      {"shopping_language_refine", W, "Refine"},
      {"shopping_language_checkout", W, "CHECKOUT"},
      {"shopping_language_view_cart", W, "VIEW CART"},
      {"shopping_language_add_to_cart", W, "Add To Cart"},
      {"shopping_language_none_result_matched", W, "None Result Matched"},
      {"shopping_language_check_out", W, "Check Out"},
      {"shopping_language_close_Cart", W, "Close Cart"},
      {"shopping_language_items_in_your_cart", W, "Items in Your Cart"},
      {"flash_shopping_shadow", B, "False", "False"},
      {"flash_shopping_photox", N, "0", nullptr, -1000, 2000},
      {"flash_shopping_photoy", N, "0", nullptr, -1000, 2000},
      {"flash_shopping_glow", B, "False", "False"},
      {"flash_shopping_zoom", N, "100", nullptr, 10, 3000},
      {"flash_shopping_email", T, "", ""},  // no account stands in for the owner's
      {"flash_shopping_currencycode", T, "USD", "USD"},
      {"flash_shopping_jpeg_Q", N, "75", nullptr, 10, 100},
      {"flash_shopping_fontcolor", C, "0,0,0", "0,0,0"},
      {"banner_rotator_height", N, "460", "460", 70, 2000},
      {"banner_rotator_width", N, "600", "600", 100, 2000},
      {"banner_rotator_List", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List_top", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List_left", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List_right", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List2", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List2_hide_menu", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List2_hide_menu_text", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_List2_hide_text", B, "False", nullptr, 0, 0, kViews},
      {"flash_shopping_list_store", B, "True", "True", 0, 0, kViews},
      {"flash_shopping_list_store_thumb_text", B, "False", nullptr, 0, 0, kViews},
      {"flash_shopping_list_store_text", B, "False", nullptr, 0, 0, kViews},
      {"banner_rotator_photowidth", N, "100", nullptr, 50, 400},
      {"banner_rotator_photoheight", N, "80", nullptr, 10, 2000},
      {"shopping_rotator_language_add_to_cart", W,
       "<font color=\"#ff3333\" size=\"16\">[<u>Paypal Buynow</u>]</font>"},
  };
  // The group pairs TSettingGroup::Shop with the name "Tshopping_form".
  auto group = MakeSettingGroup(TSettingGroup::Shop, "Tshopping_form");
  AddSettingRows(group, rows);
  return group;
}

// Builds the menu group. Twelve style flags share radio group kStyle, and the multi-level style is
// on at start and after a reset. Most colour rows start at "0,0,0" and take their real palette
// only from the reset, for example menu background "161,189,21" and sub-menu font "190,228,2".
TSettingGroupDef BuildMenuGroup() {
  // Each builder declares its own kStyle. This one has the same value, 1, as the news reader's.
  static constexpr int kStyle = 1;
  // By the rule in the comment below, a multi-level menu with three top-level items would get a
  // width of 3 × 180 = 540 and a height of 3 × 26 = 78, both within the 10 to 5000 bounds.
  static const TSettingRow rows[] = {
      {"multi_level_menu_radiobutton", B, "True", "True", 0, 0, kStyle},
      {"two_level_menu_h_radiobutton", B, "False", nullptr, 0, 0, kStyle},
      {"two_level_menu_v_radiobutton", B, "False", nullptr, 0, 0, kStyle},
      {"multi_level_menu_radiobutton_v", B, "False", nullptr, 0, 0, kStyle},
      {"Horizontal_Ticker_radiobutton", B, "False", nullptr, 0, 0, kStyle},
      {"two_level_dd_menu_radiobutton", B, "False", nullptr, 0, 0, kStyle},
      {"two_level_select_menu", B, "False", nullptr, 0, 0, kStyle},
      {"two_level_select_menu2", B, "False", nullptr, 0, 0, kStyle},
      {"two_level_select_menu3", B, "False", nullptr, 0, 0, kStyle},
      {"Horizontal_Ticker_radiobutton2", B, "False", nullptr, 0, 0, kStyle},
      {"Horizontal_color_menu_left_radiobutton", B, "False", nullptr, 0, 0, kStyle},
      {"Horizontal_color_menu_right_radiobutton", B, "False", nullptr, 0, 0, kStyle},
      // The rebuild sets the whole width (height) of a multi-level menu here:
      // 180 (26) for each top-level item.
      {"menuwidth", N, "100", "100", 10, 5000},
      {"menuheight", N, "20", "22", 10, 5000},
      {"menu_zoom", N, "100", "100", 0, 10000},
      {"menu_pos_x1", N, "10", "10", 0, 1000},
      {"menu_pos_y1", N, "10", "10", 0, 10000},
      {"menusubposition", I, "0", "1", -1, 1},
      {"menusubspace", N, "0", "1", 0, 50},
      {"menusubmaincorrner", N, "0", "4", 0, 50},
      {"menusuboverbackgroundcolor", C, "0,0,0", "0,0,0"},
      {"menusubbackgroundcolor", C, "0,0,0", "40,40,40"},
      {"menusubfontcolor", C, "0,0,0", "190,228,2"},
      {"menusubmainalpha", N, "100", "100", 0, 100},
      {"menusubbackgroundcolor2", C, "0,0,0", "40,40,40"},
      {"menusubbackgroundcolor3", C, "0,0,0", "40,40,40"},
      {"menufontcolor", C, "0,0,0", "255,255,255"},
      {"menubackgroundcolor2", C, "0,0,0", "130,153,16"},
      {"menubackgroundcolor", C, "0,0,0", "161,189,21"},
      {"menubackgroundcolor3", C, "0,0,0", "101,119,12"},
      {"menuoverbackgroundcolor", C, "0,0,0", "0,0,0"},
      {"menumaincorrner", N, "0", "4", 0, 50},
      {"menumainspace", N, "0", "1", 0, 50},
      {"menumainalpha", N, "100", "100", 0, 100},
  };
  auto group = MakeSettingGroup(TSettingGroup::Menu, "Tmenuform");
  AddSettingRows(group, rows);
  return group;
}

// Builds the HTML text group: four "{n}" rows added for slots 1 to 7, giving 28 rows. The start
// values are single, so every text starts at (10, 20) with a size of 30 by 30, the smallest the
// bounds allow. In "10|10|10|10|~", slots 1 to 4 take the four 10s, and the last entry "~" covers
// slots 5, 6 and 7.
TSettingGroupDef BuildStaticMemoGroup() {
  // The reset moves HTML texts 1 to 4 to (10, 10) and leaves 5 to 7.
  static const TSettingRow rows[] = {
      {"staticmemoposx{n}", N, "10", "10|10|10|10|~", -1000, 3000},
      {"staticmemoposy{n}", N, "20", "10|10|10|10|~", -1000, 10000},
      {"staticmemowidth{n}", N, "30", nullptr, 30, 3000},
      {"staticmemoheight{n}", N, "30", nullptr, 30, 3000},
  };
  static constexpr int slots[] = {1, 2, 3, 4, 5, 6, 7};
  auto group = MakeSettingGroup(TSettingGroup::StaticMemo, "Tstaticmemoform");
  AddSettingRows(group, rows, slots);
  return group;
}

// Builds the shape box group for slots 1 to 5. "{n}" can sit mid-name: "shape{n}posx" becomes
// "shape3posx" for slot 3. Only the style choice (reset to 0) and the shadow flag (reset to
// "False") have reset values. The alpha bound starts at 1, not 0.
TSettingGroupDef BuildShapeBoxGroup() {
  static const TSettingRow rows[] = {
      {"shape{n}listbox", I, "-1", "0", -1, kWindowStyleMax},
      {"shape{n}posx", N, "10", nullptr, -1000, 2000},
      {"shape{n}posy", N, "20", nullptr, -1000, 10000},
      {"shape{n}alpha", N, "255", nullptr, 1, 255},
      {"shape{n}height", N, "50", nullptr, 50, 3000},
      {"shape{n}width", N, "50", nullptr, 50, 3000},
      {"shape{n}color1Replace", B, "True"},
      {"shape{n}color1", C, "192,192,192"},
      {"shape{n}color2", C, "192,192,192"},
      {"shape{n}color2Replace", B, "True"},
      {"shape{n}shadow", B, "False", "False"},
  };
  // Five slots times 11 rows give 55 shape rows.
  static constexpr int slots[] = {1, 2, 3, 4, 5};
  auto group = MakeSettingGroup(TSettingGroup::ShapeBox, "Tshapeboxform");
  AddSettingRows(group, rows, slots);
  return group;
}

}  // namespace marvique
