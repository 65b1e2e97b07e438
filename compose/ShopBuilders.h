#pragma once
// The two elements built from the shop editor's product list
// (ProductRows.h): the shop, when one of the store views is chosen, and
// otherwise the banner rotator or the dock image menu. Both stand in the
// holder "flash_shopping_now" at the shop depth (1307).
//
//   builders.shoppingCart = BuildShoppingCart;    // paypalsource.swf
//   builders.bannerRotator = BuildBannerRotator;  // banner_rotator_1.swf, bannerrotator2.swf

#include <string>
#include <vector>

#include "compose/ProductRows.h"

namespace marvique {

class TCompositionState;
class TSiteProject;

// ---- the shop (ShoppingCart.cpp)

// The shop component's document (root "setting"): the side bar's place and
// direction, the filters shown, the PayPal account and currency, the labels,
// the page list colours, the search fields, the view, the categories, the
// price ranges and one item per product, whose pictures are the exported
// clips "paypal_shopping" + row index. A product whose row is false in
// `pictured` (the page exports no clip for it) names no picture, so the
// component draws its own stand-in instead of asking for a clip that is not
// there; rows past the end of `pictured` name theirs. Texts the user typed
// are escaped so the component shows them as typed (MarkupPlainText); the
// price text is HTML. Throws TProjectError for a product whose tag colour is
// not a number.
std::string ShopDocument(const TSiteProject& project, const std::vector<TProductRow>& rows,
                         const std::vector<bool>& pictured = {});

// The holder with the document in its frame 4 and paypalsource.swf as
// "flash_shopping_mc" in frame 5 (scaled by flash_shopping_zoom), one 260 x 260
// picture clip per product with a picture, the holder at
// (flash_shopping_photox - 175, flash_shopping_photoy - 3), glow and shadow.
// Turns "On Click Goto Link" on for the twenty buttons. Without a PayPal
// e-mail address the shop is built (its checkout says it is not set up) and
// the rebuild tells the user once.
void BuildShoppingCart(TCompositionState& state);

// ---- the banner rotator and dock image menu (BannerRotator.cpp)

struct TRotatorDocuments {
  std::string data;  // banner_rotator_1.swf: "<data>" ... "</data>"
  std::string menu;  // bannerrotator2.swf: "<menu .../><rotator .../><pictures>" ... "</pictures>"
};
// Both documents for the rows (tag colours checked as for the shop).
TRotatorDocuments RotatorDocuments(const TSiteProject& project, const std::vector<TProductRow>& rows);

// The exported pictures "banner_rotator_menu_item_" + i and
// "banner_rotator_bg_" + i, the holder with the data document (or, for the
// four dock views, the menu document) and the component "banner_rotator_mc"
// in frame 4, the holder "flash_shopping_now" at 1307, shadow and glow. A
// product whose picture is missing shows "<pic> Could not found !
// place_banner_rotator" and abandons the rotator.
void BuildBannerRotator(TCompositionState& state);

}  // namespace marvique
