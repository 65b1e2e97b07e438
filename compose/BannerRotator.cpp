// The banner rotator (banner_rotator_1.swf) and the dock image menu
// (bannerrotator2.swf), built from the shop's products: two pictures per
// product and one document for the component the view chooses.

#include <cctype>
#include <cstdio>

#include "authoring/FlashExternalMovie.h"
#include "authoring/ImageReader.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/ShopBuilders.h"
#include "project/SiteProject.h"
#include "project/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Descriptions longer than this many code points are cut by ShortDescription; a shorter one is
// kept whole.
constexpr size_t kDescriptionLength = 256;  // characters of a description shown

// True when any of the four dock-menu views is set in the shop settings; then the dock component
// and its menu document are used, and TRotatorWriter writes the caption's buy link without an
// anchor.
bool IsDockView(const TSettingStore& s) {
  for (const char* view : {"banner_rotator_List2", "banner_rotator_List2_hide_menu", "banner_rotator_List2_hide_menu_text",
                           "banner_rotator_List2_hide_text"})
    if (s.Flag(G::Shop, view)) return true;
  return false;
}

// Percent-encoding of a query value (UTF-8 bytes; letters, digits and "-_.~" kept).
std::string QueryValue(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // Bytes are tested one at a time, so in the C locale a two-byte UTF-8 character becomes two
    // escapes ("é", bytes C3 A9, gives "%C3%A9"), and a space gives "%20".
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      char hex[4];
      // The four-byte buffer holds "%", two uppercase hex digits and the terminator.
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The "buy now" link of a product: a PayPal payment of its price to the shop's
// account, or none when the shop has no account.
std::string BuyNowLink(const TSettingStore& s, const TProductRow& row) {
  std::string business = s.Text(G::Shop, "flash_shopping_email");
  // An account that is empty or only spaces and tabs gives no link; callers then write an empty
  // link and no anchor.
  if (business.find_first_not_of(" \t") == std::string::npos) return "";
  // Name, price and currency are each percent-encoded, so an ampersand in a product name cannot
  // start a new query parameter.
  return "https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&business=" + QueryValue(business) +
         "&item_name=" + QueryValue(row.name) + "&amount=" + QueryValue(row.price) +
         "&currency_code=" + QueryValue(s.Text(G::Shop, "flash_shopping_currencycode"));
}

// The first kDescriptionLength characters of a stored description, without a
// line break cut in half.
std::string ShortDescription(std::string_view description) {
  std::string cut;
  size_t count = 0;
  // Counts code points, not bytes, so a multi-byte character is never split.
  for (char32_t c : CodePointsOfUtf8(description)) {
    // The test comes before the increment, so code points 0 to 255 are kept and the 257th ends the
    // loop.
    if (count++ == kDescriptionLength) break;
    AppendCodePoint(cut, c);
  }
  // If the cut ends inside a tag, the last "<" has no ">" after it and everything from it is
  // dropped: "text<br" becomes "text", while a closed "<br>" is kept.
  size_t open = cut.rfind('<');
  if (open != std::string::npos && cut.find('>', open) == std::string::npos) cut.erase(open);
  return cut;
}

// Case is ignored: "", "None" and "NONE" all mean no tag. The tag is taken by value, so lowering
// it leaves the row unchanged.
bool IsNoTag(std::string tag) {
  for (char& c : tag) c = char(std::tolower(static_cast<unsigned char>(c)));
  return tag.empty() || tag == "none";
}

// Builds both documents side by side, one item per product: data_ for the banner rotator and menu_
// for the dock menu. The constructor writes each document's settings header, Add appends one
// product to both in call order, and Close returns them with their closing tags. Close is const,
// so calling it leaves the writer open.
class TRotatorWriter {
 public:
  explicit TRotatorWriter(const TSettingStore& s) : s_(s), dock_(IsDockView(s)) {
    const std::string W = Number("banner_rotator_width"), H = Number("banner_rotator_height");
    const int32_t pw = s.Integer(G::Shop, "banner_rotator_photowidth"), ph = s.Integer(G::Shop, "banner_rotator_photoheight");
    const bool list2 = s.Flag(G::Shop, "banner_rotator_List2"), hideText = s.Flag(G::Shop, "banner_rotator_List2_hide_text");
    // Dock thumbnails are two thirds of the photo size with integer division: 150 x 90 becomes 100
    // x 60, and 100 gives 66. List2 or hide-text shows the dock permanently; otherwise it is
    // "auto".
    menu_ = "<menu pictureWidth=\"" + std::to_string(pw * 2 / 3) + "\" pictureHeight=\"" + std::to_string(ph * 2 / 3) + "\"" +
            " mouseOverZoomSize=\"35\" imageSpacing=\"10\" mouseOverZoomSpeed=\"25\" mouseOverZoomInfluence=\"150\""
            " Mouseover_y=\"-20\" maxScrollSpeed=\"0\" minScrollX=\"-10\" maxScrollX=\"10\" startPos=\"-10\""
            " enRefl=\"on\" reflSize=\"10\" reflAlpha=\"50\" reflDist=\"0\" brighten=\"12\" enTt=\"on\""
            " tooltipType=\"black\" tooltipPosition=\"follow\" tooltipOffset_y=\"-10\" strokeSize=\"2\""
            " strokeColour=\"0xffffff\" rollStrokeSize=\"2\" rollStrokeColour=\"0xff4040\" selStrokeSize=\"2\""
            " selStrokeColour=\"0xff0000\"" +
            std::string(list2 || hideText ? " dockDisplay=\"show\"" : " dockDisplay=\"auto\"") +
            " dockBgrHeight=\"88\" yoffsetdockbgrmenu=\"10\" maskWidth=\"" + W + "\" yoffsetdockmenu=\"-28\" ></menu>" +
            "<rotator pictureWidth=\"" + W + "\" pictureHeight=\"" + H + "\" blurPower=\"20\" speed=\"5\" initialPostion=\"1\"" +
            (list2 ? " arrowsDisplay=\"show\"" : " arrowsDisplay=\"auto\"") +
            (s.Flag(G::Shop, "banner_rotator_List2_hide_menu_text") || hideText ? " textDisplay=\"auto\""
                                                                                : " textDisplay=\"show\"") +
            " autoPlayTimer=\"100\" topRectangleColour=\"0x000000\" topRectangeAlpha=\"60\""
            " bottomRectangleColour=\"0x000000\" bottomRectangleAlpha=\"60\" bottomRectangleHeight=\"55\" ></rotator>"
            "<pictures>";
    // The first set flag wins, in the order top, left, right; with none set, the menu sits at the
    // bottom.
    const char* side = s.Flag(G::Shop, "banner_rotator_List_top")    ? "top"
                       : s.Flag(G::Shop, "banner_rotator_List_left")  ? "left"
                       : s.Flag(G::Shop, "banner_rotator_List_right") ? "right"
                                                                      : "bottom";
    // The rotator's <data> element stays open until Close. Its menu items use the full photo size,
    // not the dock's two thirds.
    data_ = "<data>\t<width>" + W + "</width>\t<height>" + H + "</height>\t<displayIndex>0</displayIndex>"
            "\t<autoSwitch>true</autoSwitch>\t<pauseAutoSwitchOnMouseOver>true</pauseAutoSwitchOnMouseOver>"
            "\t<delayTime>5</delayTime>\t<menuItemBorderSize>2</menuItemBorderSize>"
            "\t<menuItemBorderColor>0xFFFFFF</menuItemBorderColor>\t<menuItemBorderAlpha>100</menuItemBorderAlpha>"
            "\t<menuItemSpace>2</menuItemSpace>\t<menuItemWidth>" + std::to_string(pw) + "</menuItemWidth>"
            "\t<menuItemHeight>" + std::to_string(ph) + "</menuItemHeight>\t<menuPosition>" + side + "</menuPosition>"
            "\t<menuScrollSpeed>0.05</menuScrollSpeed>\t<bgColor>0x000000</bgColor>\t<bgAlpha>100</bgAlpha>"
            "\t<textPad>15</textPad>\t<textSpace>10</textSpace>";
  }

  void Add(const TProductRow& row, size_t index) {
    const std::string colour = MarkupColour(s_.Colour(G::Shop, "flash_shopping_fontcolor"));
    const std::string name = MarkupPlainText(row.name);
    // The name is encoded as plain markup inside the bold title; a tag, when present, follows it
    // in its own colour at size 16.
    std::string title = "<b>" + name + "</b>";
    if (!IsNoTag(row.tag))
      title += " <font color=\"" + MarkupColour(ProductTagColour(row, index)) + "\" size=\"16\"><i><b>" +
               MarkupPlainText(row.tag) + "</b></i></font>";
    else
      ProductTagColour(row, index);  // checked all the same, as the shop does
    const std::string link = BuyNowLink(s_, row);
    std::string anchorOpen, anchorClose;
    // Dock captions get no anchor, but the link still goes into the menu's <link> element. In the
    // rotator view, an empty link also leaves the caption unlinked.
    if (!dock_ && !link.empty()) {
      anchorOpen = "<a href=\"" + MarkupPlainText(link) + "\" target=\"_blank\">";
      anchorClose = "</a>";
    }
    // The add-to-cart and price texts go through MarkupCDataHtml because the caption ends up
    // inside a CDATA section.
    const std::string caption = "<font size=\"14\" color=\"" + colour + "\">" + title + "<BR>" + anchorOpen +
                                MarkupCDataHtml(s_.Text(G::Shop, "shopping_rotator_language_add_to_cart")) +
                                anchorClose + " " + MarkupCDataHtml(row.priceText) + "<BR></font>";
    const std::string description = "<font size=\"10\" color=\"" + colour + "\">" +
                                    ProductDescriptionHtml(ShortDescription(row.description)) + "</font>";
    const std::string text = "<![CDATA[<b>" + caption + "</b><br />" + description + "]]>";
    // The <img> and <thumb> elements stay empty. The product's link serves as the rotator's image
    // link and the menu's picture link, both opening in a new window.
    data_ += "\t<item>\t\t<img></img>\t\t<thumb></thumb>\t\t<imgLink><![CDATA[" + link +
             "]]></imgLink>\t\t<imgLinkTarget>_blank</imgLinkTarget>\t\t<textPosition>bottom</textPosition>\t\t<text>" +
             text + "</text>\t</item>";
    // The menu's description carries only the plain name, while displayText repeats the rotator's
    // full caption and description.
    menu_ += "<picture><thumb></thumb><item></item><description><![CDATA[" + name + "]]></description><link><![CDATA[" +
             link + "]]></link><par>_blank</par><displayText>" + text + "</displayText></picture>";
  }

  TRotatorDocuments Close() const { return {data_ + "</data>", menu_ + "</pictures>"}; }

 private:
  // A shop integer setting written as decimal text, for the width and height attributes.
  std::string Number(const char* name) const { return std::to_string(s_.Integer(G::Shop, name)); }

  const TSettingStore& s_;
  // Fixed at construction; decides whether captions carry an anchor.
  bool dock_;
  std::string data_, menu_;
};

// Exports the product's thumbnail and background; false when its picture is
// missing (the rotator is then abandoned).
bool ExportRotatorPictures(TCompositionState& state, const TProductRow& row, size_t index) {
  const TSettingStore& s = state.Settings();
  // The picture is looked up as a shop product picture. If no file is found, a message is shown
  // and false makes BuildBannerRotator stop before placing anything.
  auto file = state.workspace.ResolveAsset(row.picture, TAssetUse::ShopProductPicture);
  if (!file) {
    state.ShowMessage(row.picture + " Could not found ! place_banner_rotator");
    return false;
  }
  TPictureFormat format = PictureFormatOf(*file);
  // A found picture in another format exports nothing but still counts as success, so the product
  // keeps its text item.
  if (format != TPictureFormat::JPEG && format != TPictureFormat::BMP) return true;  // shown without pictures
  const int quality = s.Integer(G::Shop, "flash_shopping_jpeg_Q");
  try {
    // Two exports per product from the same file: the menu thumbnail at photo size and the
    // background at the rotator's full size, each named with its prefix and the product's index.
    ExportProductPicture(state.Movie(), *file, s.Integer(G::Shop, "banner_rotator_photowidth"),
                         s.Integer(G::Shop, "banner_rotator_photoheight"), quality,
                         LinkageName("banner_rotator_menu_item_", int(index)));
    ExportProductPicture(state.Movie(), *file, s.Integer(G::Shop, "banner_rotator_width"),
                         s.Integer(G::Shop, "banner_rotator_height"), quality,
                         LinkageName("banner_rotator_bg_", int(index)));
  } catch (const EImageError& e) {
    state.ShowMessage(std::string(e.what()) + "\r\n[eShop]");
  }
  return true;
}

}  // namespace

// Item i of both documents comes from rows[i] with index i, the same index that names that row's
// exported pictures.
TRotatorDocuments RotatorDocuments(const TSiteProject& project, const std::vector<TProductRow>& rows) {
  TRotatorWriter writer(project.Settings());
  for (size_t i = 0; i < rows.size(); ++i) writer.Add(rows[i], i);
  return writer.Close();
}

void BuildBannerRotator(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  const std::vector<TProductRow> rows = ProductRows(state.project);
  // Both documents are built before any picture is exported, although only one of them is used
  // below.
  const TRotatorDocuments documents = RotatorDocuments(state.project, rows);

  // The holder joins the movie before the pictures are exported. On a missing picture, the
  // function returns with the holder neither given its data nor placed on the stage.
  TFlashSprite& holder = AddHolder(state.Movie());
  holder.ShowFrame(3);
  for (size_t i = 0; i < rows.size(); ++i) {
    state.KeepAnswering();
    // Stops at the first missing picture; rows after it are not exported.
    if (!ExportRotatorPictures(state, rows[i], i)) return;
  }

  // The same IsDockView test picks both the document and the component, so the dock component
  // always gets the menu document.
  const bool dock = IsDockView(s);
  SetMember(holder.FrameActions(), "xmldata", DocumentValue(dock ? documents.menu : documents.data));
  TFlashExternalMovie& component =
      ImportPageComponent(state, dock ? "albumboader\\bannerrotator2.swf" : "albumboader\\banner_rotator_1.swf");
  // The component sits in the holder at kComponentDepth as banner_rotator_mc, moved to the shop's
  // photo position.
  PlaceComponent(holder, component, kComponentDepth, "banner_rotator_mc")
      .SetTranslate(s.Integer(G::Shop, "flash_shopping_photox"), s.Integer(G::Shop, "flash_shopping_photoy"));
  FinishHolder(holder, 2);

  // The holder goes on the stage at the shop's depth as flash_shopping_now; shadow and glow are
  // optional filters on this placement.
  TFlashPlaceObject& place = state.Movie().PlaceObject(&holder, state.depths.shop);
  place.SetName("flash_shopping_now");
  if (s.Flag(G::Shop, "flash_shopping_shadow")) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.DropShadowColor.SetRGBA({0, 0, 0, 255});
    shadow.BlurX = shadow.BlurY = 15;  // the angle, 45 degrees, is the movie's default
    // A distance of 0 spreads the shadow evenly around the rotator instead of offsetting it.
    shadow.Distance = 0;
  }
  if (s.Flag(G::Shop, "flash_shopping_glow")) {
    TSWFGlowFilter& glow = place.Glow();
    glow.GlowColor.SetRGBA({255, 255, 255, 255});
    glow.BlurX = glow.BlurY = 12;
    glow.Strength = 2;
  }
}

}  // namespace marvique
