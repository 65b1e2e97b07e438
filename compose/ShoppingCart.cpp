// The shop: its document for paypalsource.swf, its product pictures and its holder.

#include <algorithm>

#include "authoring/FlashExternalMovie.h"
#include "authoring/ImageReader.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/ShopBuilders.h"
#include "project/SiteProject.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The side of a product picture clip.
constexpr int kShopPicture = 260;

// A category name as the component compares it: ASCII letters in lower case.
std::string CategoryValue(std::string_view name) {
  std::string lower(name);
  // Only A to Z are lowered and other bytes are kept, so the result does not depend on the locale.
  // For example, "Hats & Caps" becomes "hats & caps".
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  // Escaping comes after lowering. Products and category list rows both pass through this same
  // function, so their values compare equal.
  return MarkupPlainText(lower);
}

// Content goes in unescaped, so callers escape typed texts before passing them.
std::string Element(std::string_view name, std::string_view content) {
  return "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">";
}

std::string CData(std::string_view name, std::string_view html) {
  // The component receives the text as a CDATA section, so the HTML tags in it are not read as
  // document elements.
  return Element(name, "<![CDATA[" + std::string(html) + "]]>");
}

// The document is built piece by piece: Head gives the settings part, and Product gives one item
// per call. ShopDocument joins them and closes the root.
class TShopDocument {
 public:
  // The font colour and size are computed once and shared by every label, category title and price
  // range title.
  explicit TShopDocument(const TSiteProject& project) : s_(project.Settings()), project_(project) {
    colour_ = MarkupColour(s_.Colour(G::Shop, "flash_shopping_fontcolor"));
    size_ = std::to_string(s_.Integer(G::Shop, "flash_shopping_fontsize"));
  }

  std::string Head() const {
    std::string x = "<setting>";
    // The category list is measured from the shop's stored position. For example, a slide bar at x
    // 300 and the shop at x 100 give 300 - 100 + 167 = 367.
    x += Element("CategoryListX", std::to_string(Number("flash_shopping_Slidebar_photox") -
                                                 Number("flash_shopping_photox") + 167));
    // For example, a slide bar at y 250 and the shop at y 50 give 250 - 50 - 7 = 193.
    x += Element("CategoryListY", std::to_string(Number("flash_shopping_slidebar_photoy") -
                                                 Number("flash_shopping_photoy") - 7));
    // Index 1 is vertical, and any other index is horizontal.
    x += Element("Cat_HV", s_.Index(G::Shop, "flash_shopping_HV") == 1 ? "V" : "H");
    x += Element("PriceRange", Flag("flash_shopping_pricerange"));
    x += Element("CategoryList", Flag("flash_shopping_cat_list"));
    x += Element("AllBG", "false");
    x += Element("business", Text("flash_shopping_email"));
    x += Element("currencycode", Text("flash_shopping_currencycode"));
    x += Element("descriptionStylePath", "descriptionStyle.css");
    // The sections follow in this order, and the root is left open for the products that
    // ShopDocument appends.
    return x + Labels() + PageListStyle() + SearchFields() + ViewMode() + Categories() + PriceRanges();
  }

  std::string Product(const TProductRow& row, size_t index, bool pictured) const {
    // `index` is the row's place in the whole list, the same number ExportShopPicture uses for its
    // linkage name. An unpictured row gets an empty thumb and an empty img.
    const std::string clip = pictured ? "paypal_shopping" + std::to_string(index) : std::string();
    // The price is escaped as plain text, while priceText passes through MarkupCDataHtml so that
    // its HTML is kept.
    return "<item>" + CData("name", MarkupPlainText(row.name)) + Element("price", MarkupPlainText(row.price)) +
           CData("priceText", MarkupCDataHtml(row.priceText)) + Element("thumb", clip) + Element("img", clip) +
           CData("tag", MarkupPlainText(row.tag)) +
           Element("tagColor", MarkupColour(ProductTagColour(row, index))) +
           Element("category", CategoryValue(row.category)) + CData("description", ProductDescriptionHtml(row.description)) +
           "</item>";
  }

 private:
  int32_t Number(const char* name) const { return s_.Integer(G::Shop, name); }
  // This returns the literal text the document expects, "true" or "false".
  const char* Flag(const char* name) const { return s_.Flag(G::Shop, name) ? "true" : "false"; }
  std::string Text(const char* name) const { return MarkupPlainText(s_.Text(G::Shop, name)); }
  std::string FontOpen() const { return "<font color=\"" + colour_ + "\">"; }
  std::string SizedFontOpen() const { return "<font color=\"" + colour_ + "\" size=\"" + size_ + "\">"; }

  std::string Labels() const {
    std::string x;
    for (const char* key : {"items", "total", "results_per_page", "previous", "next"})
      x += CData(std::string("l_") + key, FontOpen() + Text(("shopping_language_" + std::string(key)).c_str()) + "</font>");
    // "out of" opens the font element that "results" closes.
    x += CData("l_out_of", FontOpen() + Text("shopping_language_out_of"));
    x += CData("l_results", Text("shopping_language_results") + "</font>");
    x += CData("l_refine", Text("shopping_language_refine"));
    // The setting is read under the key "shopping_language_form".
    x += CData("l_from", Text("shopping_language_form"));
    x += CData("l_to", Text("shopping_language_to"));
    x += CData("l_checkout", FontOpen() + "<b>" + Text("shopping_language_checkout") + "</b></font>");
    x += CData("l_view_cart", FontOpen() + "<b>" + Text("shopping_language_view_cart") + "</b></font>");
    x += CData("l_tadd_to_cart", Text("shopping_language_add_to_cart"));
    x += CData("l_none_result_matched", Text("shopping_language_none_result_matched"));
    x += CData("l_check_out", Text("shopping_language_check_out"));
    x += CData("l_close_Cart", Text("shopping_language_close_Cart"));
    x += CData("l_items_in_your_cart", Text("shopping_language_items_in_your_cart"));
    return x;
  }

  std::string PageListStyle() const {
    return Element("pageListStyle", Element("itemPerPageTextColor", colour_) +
                                        Element("itemPerPageTextCurrentColor", "#FF3333") +
                                        Element("pageTextColor", colour_) + Element("pageTextCurrentColor", "#FF3333") +
                                        Element("resultsTextColor", colour_));
  }

  static std::string SearchFields() {
    return Element("searchFields",
                   Element("item", "name") + Element("item", "category") + Element("item", "description"));
  }

  std::string ViewMode() const {
    // The first flag that is on wins. With none on, the view is "text".
    const char* mode = s_.Flag(G::Shop, "flash_shopping_list_store")              ? "thumb"
                       : s_.Flag(G::Shop, "flash_shopping_list_store_thumb_text") ? "thumbAndText"
                                                                                  : "text";
    return Element("defaultViewMode", mode);
  }

  std::string Categories() const {
    // The first entry has an empty value, which the component can use for all categories.
    std::string x = "<category><item>" +
                    CData("title", "<b>" + SizedFontOpen() + "All Category</font></b>") + "<value></value></item>";
    std::vector<std::string> rows = project_.TextBlockLines("Shopping_Memo_Cat");
    // Counting starts at 1, so the first line of Shopping_Memo_Cat is skipped. Empty lines still
    // become items.
    for (size_t k = 1; k < rows.size(); ++k)
      x += "<item>" + CData("title", SizedFontOpen() + MarkupPlainText(rows[k]) + "</font>") +
           Element("value", CategoryValue(rows[k])) + "</item>";
    return x + "</category>";
  }

  std::string PriceRanges() const {
    std::string x = "<priceRange><item>" + CData("title", SizedFontOpen() + "<b>Any Price</b></font>") +
                    "<low></low><high></high></item>";
    // Each range starts one above the previous high. For example, values 50, 100 and 200 give
    // ranges 0-50, 51-100 and 101-200.
    int32_t low = 0;
    for (int k = 1; k <= 3; ++k) {
      const std::string n = std::to_string(k);
      int32_t high = Number(("flash_shopping_price_range" + n + "_v").c_str());
      x += "<item>" + CData("title", SizedFontOpen() + Text(("flash_shopping_price_range" + n + "_t").c_str()) + "</font>") +
           Element("low", std::to_string(low)) + Element("high", std::to_string(high)) + "</item>";
      low = high + 1;
    }
    return x + "</priceRange>";
  }

  // These are references into the project, so the document must not outlive it.
  const TSettingStore& s_;
  const TSiteProject& project_;
  std::string colour_, size_;
};

// Picture clip `index` of a product with a picture; whether it was exported.
// A missing picture gives none (the component shows the product without it);
// a broken one is told.
bool ExportShopPicture(TCompositionState& state, const TProductRow& row, size_t index, int quality) {
  auto file = ProductPictureFile(state.workspace, row);
  // A product without a picture file returns false without a message.
  if (!file) return false;
  try {
    ExportProductPicture(state.Movie(), *file, kShopPicture, kShopPicture, quality,
                         LinkageName("paypal_shopping", int(index)));
    return true;
  } catch (const EImageError& e) {
    // The error is shown and false is returned, so this product names no picture while the rest of
    // the shop is still built.
    state.ShowMessage(std::string(e.what()) + "\r\n[eShop]");
    return false;
  }
}

// This is true when any character besides space, tab, CR or LF is present, so an empty or blank
// address counts as missing.
bool HasText(std::string_view text) { return text.find_first_not_of(" \t\r\n") != std::string_view::npos; }

}  // namespace

std::string ShopDocument(const TSiteProject& project, const std::vector<TProductRow>& rows,
                         const std::vector<bool>& pictured) {
  TShopDocument document(project);
  std::string x = document.Head() + "<product>";
  // With the default empty vector, every row names its clip.
  for (size_t i = 0; i < rows.size(); ++i) x += document.Product(rows[i], i, i >= pictured.size() || pictured[i]);
  return x + "</product></setting>";
}

void BuildShoppingCart(TCompositionState& state) {
  TSettingStore& s = state.Settings();
  // The buttons link (their memo panels would open over the shop).
  for (int n = 1; n <= 20; ++n) s.SetFlag(G::Button, ButtonSettingName("buttonlinkcheckbox", n), true);

  const std::vector<TProductRow> rows = ProductRows(state.project);
  // Payments go to the owner's account or nowhere: no address of ours stands in.
  if (!HasText(s.Text(G::Shop, "flash_shopping_email")))
    state.ShowMessageOnce("The shop has no PayPal e-mail address");

  TFlashMovie& movie = state.Movie();
  TFlashSprite& holder = AddHolder(movie);
  // The holder's first three frames stay empty. The frame actions set below belong to frame 4.
  holder.ShowFrame(3);
  const int quality = s.Integer(G::Shop, "flash_shopping_jpeg_Q");
  std::vector<bool> pictured;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The window is kept answering once per product, since each export can take a while.
    state.KeepAnswering();
    // Pictures are recorded in row order, so pictured[i] belongs to rows[i].
    pictured.push_back(ExportShopPicture(state, rows[i], i, quality));
  }

  // The document is built after the exports, so products whose pictures failed name none.
  SetMember(holder.FrameActions(), "xmldata", DocumentValue(ShopDocument(state.project, rows, pictured)));
  holder.ShowFrame();  // frame 4
  TFlashExternalMovie& component = ImportPageComponent(state, "albumboader\\paypalsource.swf");
  // The zoom is a percentage, so 75 gives a scale of 0.75.
  const double zoom = s.Integer(G::Shop, "flash_shopping_zoom") / 100.0;
  PlaceComponent(holder, component, kComponentDepth, "flash_shopping_mc").SetScale(zoom, zoom);
  FinishHolder(holder, 2);

  TFlashPlaceObject& place = movie.PlaceObject(&holder, state.depths.shop);
  place.SetName("flash_shopping_now");
  // For example, a stored position of (300, 100) places the holder at (125, 97).
  place.SetTranslate(s.Integer(G::Shop, "flash_shopping_photox") - 175, s.Integer(G::Shop, "flash_shopping_photoy") - 3);
  // The glow is white, faint and tight. The shadow below has no offset, so it surrounds the holder
  // evenly.
  if (s.Flag(G::Shop, "flash_shopping_glow")) {
    TSWFGlowFilter& glow = place.Glow();
    glow.GlowColor.SetRGBA({255, 255, 255, 255});
    glow.BlurX = glow.BlurY = 2;
    glow.Strength = 2;
  }
  if (s.Flag(G::Shop, "flash_shopping_shadow")) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.DropShadowColor.SetRGBA({0, 0, 0, 255});
    shadow.BlurX = shadow.BlurY = 5;
    shadow.Distance = 0;
    shadow.Strength = 2;
  }
}

}  // namespace marvique
