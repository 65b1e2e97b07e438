// The "HTML Theme Samples" design (theme-header): a page in one of the page
// themes. The movie is the top of the page in the theme's colours: a header
// with the title flying in, a tagline, the navigation (a button bar or a
// menu) and a picture or a moving clip beside them, and below it up to three
// HTML cards; then the theme's post (heading, text, footer) and its side bar
// heading follow.
//
// The header has a text column and a decoration box side by side (layout
// "left": the text on the left; "right": the picture on the left). The title,
// the tagline and the bar are sized to fit the column.
//
// Recipe fields: theme, title, tagline, nav; post, text (one paragraph a line),
// side, footer; features ("Heading: text | ..."); optional palette (for a
// hand-written theme), layout, font, title-size, effect, art, glow, buttons
// (a face row), zoom, menu (a menu style), photo with shape, clip, sound with
// control, loader.

#include <algorithm>
#include <stdexcept>

#include "compose/ButtonStyles.h"
#include "tools/libgen/GalleryDesignKit.h"

namespace marvique::libgen {

namespace {

constexpr int kStageWidth = 800;  // themed pages are at least 800 pixels wide
constexpr int kHeader = 260, kCardsTop = 280, kCardsHeight = 140, kStageHeight = 440;

struct TColumn {
  int x = 0, width = 0;
};

std::string Paragraphs(const std::string& text) {
  std::string html;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    html += "<p>" + text.substr(start, end == std::string::npos ? std::string::npos : end - start) + "</p>";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return html;
}

void Cards(const TPageRecipe& page, TProjectText& p, const TPagePalette& c, const std::string& face) {
  const std::vector<std::string> features = page.List("features");
  const int columns = int(features.size());
  for (int i = 0; i < columns; ++i) {
    const std::string& feature = features[size_t(i)];
    const size_t colon = feature.find(": ");
    if (colon == std::string::npos) throw std::invalid_argument("a feature reads \"Heading: text\"");
    const int width = (kStageWidth - 40 + 16) / columns;
    const std::string html =
        "<div style=\"font: 13px/1.45 " + face + ", sans-serif; color: " + CssColour(c.text) + "; background: " +
        CssColour(c.card) + "; border-top: 4px solid " + CssColour(c.accent) +
        "; border-radius: 6px; padding: 10px 12px; height: 128px; box-sizing: border-box;\"><div style=\"font-weight: "
        "bold; font-size: 15px; color: " + CssColour(c.accent) + "; margin-bottom: 5px;\">" + feature.substr(0, colon) +
        "</div>" + feature.substr(colon + 2) + "</div>";
    HtmlText(p, i + 1, 20 + i * width, kCardsTop, width - 16, kCardsHeight, html);
  }
}

// The bar along the foot of the text column: a menu, or buttons of a face row
// scaled so that the row fits.
void Navigation(const TPageRecipe& page, TProjectText& p, const TPagePalette& c, TColumn column) {
  const std::vector<TPageLink> nav = PageLinks(page, "nav");
  const int n = std::max<int>(int(nav.size()), 1);
  if (page.Has("menu")) {
    TMenu menu;
    menu.style = page.Get("menu");
    menu.items = nav;
    // Shown at full size: the designer's box of a menu does not follow its zoom.
    menu.x = column.x, menu.y = kHeader - 48, menu.width = column.width, menu.height = 35;
    menu.font = c.headText, menu.back = c.accent, menu.back2 = MixColour(c.accent, 0x000000, 0.2);
    menu.back3 = MixColour(c.accent, 0x000000, 0.4), menu.over = c.head2;
    Menu(p, menu);
    return;
  }
  TButtonBar bar;
  bar.links = nav;
  bar.style = page.Number("buttons", 11);
  bar.gap = 6;
  const TButtonStyle face = ButtonStyle(bar.style);
  const int fit = (column.width - bar.gap * (n - 1)) * 100 / (n * std::max(face.width, 1));
  bar.zoom = std::min(page.Number("zoom", 66), fit);
  bar.x = column.x, bar.y = kHeader - 14 - face.height * bar.zoom / 100;
  bar.captionColour = c.headText;
  bar.size = 12;
  ButtonBar(p, bar);
}

void ThemeHeader(const TPageRecipe& page, TProjectText& p) {
  const std::string theme = page.Get("theme");
  const TPagePalette* themed = ThemePalette(theme);
  const TPagePalette& c = page.Has("palette") || !themed ? PagePalette(page.Get("palette")) : *themed;
  const std::string face = page.Get("font", "Arial");
  const bool right = page.Get("layout", "left") == "right";  // the picture left, the text right
  const TColumn text{right ? 280 : 28, 492};
  const int boxX = right ? 28 : 548, boxTop = page.Has("sound") ? 56 : 24, boxWidth = 224;
  const int boxHeight = (page.Has("menu") ? kHeader - 62 : kHeader - 16) - boxTop;

  p.Font("", face, 36, true);
  PageOptions(p, page, {kStageWidth, kStageHeight});
  p.Set("SWFOption_Webpage_Index", ThemeIndex(theme)).Flag("Theme_Slidebat_Normal", true);
  p.Set("shopping_htmltitleedit", page.Get("title"));
  p.Set("flash_shopping_eshop_text", page.Get("post"));
  p.Set("flash_shopping_eshop_content", Paragraphs(page.Get("text")));
  p.Set("flash_shopping_eshop_footer", page.Get("footer"));
  p.Set("flash_shopping_slidebar_text", page.Get("side"));
  GradientBackground(p, c.head1, c.head2, 90);

  // Title and tagline, measured in their fonts and fitted to the column: the
  // title shrinks, the tagline breaks into two lines, then shrinks.
  TTitle title;
  title.text = page.Get("title"), title.face = face, title.colour = c.headText;
  title.art = page.Get("art", ""), title.background = page.Get("glow", ""), title.shadow = true;
  title.effect = page.Number("effect", 1);
  title.size = FittingSize(title.text, page.Number("title-size", 40), text.width, !title.art.empty());
  title.x = text.x, title.y = 30;
  const std::string tagline = page.Get("tagline");
  std::string taglineShown = tagline;
  int tagSize = 16, tagY = title.y + title.size * 3 / 2 + 6;
  const uint32_t tagColour = MixColour(c.headText, c.head1, 0.25);
  for (int pass = 0;; ++pass) {
    TProjectText trial;
    trial.Font("", face, 36, true);
    PageOptions(trial, page, {kStageWidth, kStageHeight});
    AnimatedTitle(trial, 1, title);
    StaticText(trial, 2, taglineShown, text.x + 2, tagY, tagColour, face, tagSize, false);
    const auto boxes = MeasuredLayers(trial);
    const TLayerBox titleBox = boxes.at("Animated Text1"), tagBox = boxes.at("Static Text2");
    const int wantedY = titleBox.Bottom() + 4;
    bool fits = tagY == wantedY;
    tagY = wantedY;
    if (titleBox.width > text.width) {
      title.size = std::max(18, title.size * text.width / titleBox.width - 1);
      fits = false;
    }
    if (tagBox.width > text.width - 2) {
      if (taglineShown.find('\n') == std::string::npos) taglineShown = BreakNearMiddle(tagline);
      else --tagSize;
      fits = false;
    }
    if (fits) break;
    if (pass == 8) throw std::invalid_argument("the title and tagline do not fit beside the picture");
  }
  AnimatedTitle(p, 1, title);
  StaticText(p, 2, taglineShown, text.x + 2, tagY, tagColour, face, tagSize, false);
  // A menu takes the whole width below the column and the box.
  Navigation(page, p, c, page.Has("menu") ? TColumn{28, kStageWidth - 56} : text);

  // The decoration box: a photo, or a clip scaled to fit it.
  if (page.Has("photo")) {
    TImage image;
    image.picture = page.Get("photo");
    image.width = std::min(boxWidth - 10, 220), image.height = std::min(boxHeight - 10, image.width * 3 / 4);
    image.x = boxX + (boxWidth - image.width) / 2, image.y = boxTop + (boxHeight - image.height) / 2;
    image.shape = page.Number("shape", 0);
    image.border = true, image.borderColour = c.headText, image.shadow = true;
    StaticImage(p, 1, image);
  }
  if (page.Has("clip")) {
    const std::string clip = page.Get("clip");
    const TClipSize size = ClipSize(clip);
    const int scale = std::min({100, boxWidth * 100 / std::max(size.width, 1), boxHeight * 100 / std::max(size.height, 1)});
    MovieClip(p, 1, clip, boxX + (boxWidth - size.width * scale / 100) / 2,
              boxTop + (boxHeight - size.height * scale / 100) / 2, scale);
  }

  Cards(page, p, c, face);
  // The sound control above the decoration box, at its outer edge.
  if (page.Has("sound")) Sound(p, page.Get("sound"), page.Number("control", 1), right ? boxX : boxX + boxWidth - 100, 14);
  if (page.Has("loader")) LoadingScreen(p, page.Number("loader", 1));
}

const TPageDesignRegistrar registrar("theme-header", ThemeHeader);

}  // namespace

}  // namespace marvique::libgen
