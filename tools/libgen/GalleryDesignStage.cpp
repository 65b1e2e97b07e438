// The "stage" design: a page laid out by hand in its recipe, element by
// element, for the Flash BG and Stuff samples. Each field places one element;
// its value is the element's content, and a "-at" field gives its place and
// look as words: "x,y" a position, "WxH" a size, "#RRGGBB" a colour, a word
// followed by its value ("size 40", "effect 3", "shape 1") or a word alone
// ("border", "shadow", "water", "vertical", "bold").
//
//   size: 800x450                           the stage
//   background: gradient #203040 #101820    or radial, solid #hex, texture wood.jpg
//   title: Café du Port                     animated text 1 (title2, title3 for 2 and 3)
//   title-at: 40,30 size 44 effect 3 #FFFFFF art bubbletext glow fireworks2 font Georgia
//                                           (art3d Ruby: a 3D art text style)
//   text2: Open every day                   static text 2 to 6
//   text2-at: 42,100 size 16 #E0E0E0 bold shadow
//   fly: Fresh bread at seven               the fly text
//   fly-at: 40,380 size 18 #FFD080 in 12 out 5
//   html1: <b>Hours</b><br />...            HTML text layer 1 to 7
//   html1-at: 440,80 280x220
//   image1: photo02.jpg                     static image 1 to 3
//   image1-at: 40,150 300x200 shape 0 border #FFFFFF shadow water
//   window1: 12                             window 1 to 5: its shape row
//   window1-at: 420,60 320x260 alpha 220 shadow
//   clip1: snow                             library clip 1 to 5 by template name
//   clip1-at: 0,0 scale 80
//   nav: Home | Menu = http://... | Contact  the links of the button bar or menu
//   buttons: 11                             a button bar of that face row
//   buttons-at: 40,380 zoom 70 gap 8 #FFFFFF size 13 vertical font Verdana
//   icons: icon\home.png | icon\mail.png
//   memos: Topic: text | Topic: text        memo panels of the buttons
//   memos-at: 300,120 400x220 style 5 click
//   menu: two_level_menu_h_radiobutton      a menu of that style
//   menu-at: 20,20 zoom 80 #FFFFFF #335577
//   sound: loop_calm.mp3                    background sound with a control
//   sound-at: 680,20 control 3
//   loader: 4                               loading screen
//   album: a.jpg | b.jpg                    the photo album (slideshow) with thumbnails
//   album-at: 30,40 360x270 effect 1 border 5 delay 6 thumbs 2x3 at 420,40 thumb 90 gap 10
//   ring: a.jpg#Caption | b.jpg#Caption     the 3D slideshow
//   ring-at: 110,230 style 0 radius 560 photo 160x120 full 480x360
//   news: a.jpg#Label#Text | home.png#...   the image/icon menu (style: its radio button)
//   news-at: 40,40 420x340 style IconMenu_List photo 120x69
//   carousel: 1 | 62 | 3                    the 3D carousel: a face row per item, captions from nav
//   carousel-at: 160,210 radius 440 zoom 60 tilt 40 #FFFFFF
//   products: Cat; Name; pic.jpg; Text; 12.5; €12,50; New | ...   the shop's products
//   shop-at: 20,20 view rotator 700x420 thumb 100x66 #3A2B1E
//            (a store view: bar 16,120 places its side bar of categories, a
//             column, or a row with "across")
//            (views: store, store-thumbs, store-text, rotator, rotator-top, rotator-left,
//             rotator-right, dock, dock-plain); currency: EUR; email: orders@...
//   set: name = value | name = value        any settings as they are
//   block.Photos: a.jpg                     any text block as it is
//
// Recipe fields used by every design: title (also the page title), lang.

#include <cstdlib>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tools/libgen/GalleryDesignKit.h"

namespace marvique::libgen {

namespace {

// The words of a "-at" field.
class TPlace {
 public:
  TPlace(const TPageRecipe& page, const std::string& key) {
    std::istringstream in(page.Get(key + "-at", ""));
    std::string word;
    std::vector<std::string> words;
    while (in >> word) words.push_back(word);
    static const std::regex point("(-?\\d+),(-?\\d+)"), size("(\\d+)x(\\d+)"), colour("#([0-9A-Fa-f]{6})");
    for (size_t i = 0; i < words.size(); ++i) {
      std::smatch m;
      if (std::regex_match(words[i], m, point)) x = std::stoi(m[1]), y = std::stoi(m[2]);
      else if (std::regex_match(words[i], m, size)) width = std::stoi(m[1]), height = std::stoi(m[2]);
      else if (std::regex_match(words[i], m, colour)) colours.push_back(uint32_t(std::stoul(m[1], nullptr, 16)));
      else if (i + 1 < words.size() && kValued.count(words[i])) values[words[i]] = words[i + 1], ++i;
      else flags.insert(words[i]);
    }
  }
  int Number(const std::string& word, int fallback) const {
    auto found = values.find(word);
    return found == values.end() ? fallback : std::stoi(found->second);
  }
  std::string Word(const std::string& word, const std::string& fallback) const {
    auto found = values.find(word);
    return found == values.end() ? fallback : found->second;
  }
  bool Flag(const std::string& word) const { return flags.count(word) > 0; }
  uint32_t Colour(size_t i, uint32_t fallback) const { return i < colours.size() ? colours[i] : fallback; }

  int x = 0, y = 0, width = 0, height = 0;

 private:
  static inline const std::set<std::string> kValued = {
      "size", "effect", "art", "art3d", "glow", "font", "shape", "alpha", "scale", "zoom", "gap", "style", "in", "out",
      "control", "radius", "rotation", "border", "delay", "thumbs", "at", "thumb", "photo", "full", "tilt", "position",
      "view", "bar"};
  std::vector<uint32_t> colours;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
};

void Background(const TPageRecipe& page, TProjectText& p) {
  std::istringstream in(page.Get("background", "solid #FFFFFF"));
  std::string kind, a, b;
  int angle = 90;
  in >> kind >> a >> b >> angle;
  auto hex = [](const std::string& c) { return uint32_t(std::stoul(c.substr(1), nullptr, 16)); };
  if (kind == "gradient") GradientBackground(p, hex(a), hex(b), angle);
  else if (kind == "radial") GradientBackground(p, hex(a), hex(b), 0, 5);
  else if (kind == "texture") TextureBackground(p, a, b.empty() ? 0x808080 : hex(b));
  else if (kind == "solid") SolidBackground(p, hex(a));
  else throw std::invalid_argument("background is gradient, radial, texture or solid");
}

void Titles(const TPageRecipe& page, TProjectText& p) {
  bool fontSet = false;
  for (int k = 1; k <= 3; ++k) {
    const std::string key = k == 1 ? "title" : "title" + std::to_string(k);
    const std::string textKey = k == 1 ? "headline" : key;
    if (!page.Has(textKey) && !(k == 1 && page.Has("title-at"))) continue;
    const TPlace at(page, key);
    TTitle title;
    title.text = page.Get(k == 1 && !page.Has("headline") ? "title" : textKey);
    title.x = at.x, title.y = at.y, title.face = at.Word("font", "Arial"), title.size = at.Number("size", 40);
    title.bold = !at.Flag("light"), title.colour = at.Colour(0, 0xFFFFFF), title.effect = at.Number("effect", 1);
    title.art = at.Word("art", "");
    title.art3d = at.Word("art3d", "");
    title.background = at.Word("glow", "");
    title.shadow = at.Flag("shadow");
    AnimatedTitle(p, k, title);
    if (!fontSet) p.Font("", title.face, title.size, title.bold), fontSet = true;
  }
  if (!fontSet) p.Font("", "Arial", 32);
}

void Texts(const TPageRecipe& page, TProjectText& p) {
  for (int k = 2; k <= 6; ++k) {
    const std::string key = "text" + std::to_string(k);
    if (!page.Has(key)) continue;
    const TPlace at(page, key);
    StaticText(p, k, page.Get(key), at.x, at.y, at.Colour(0, 0xFFFFFF), at.Word("font", "Arial"), at.Number("size", 16),
               at.Flag("bold"), at.Flag("shadow"), at.Flag("effect"));
  }
  if (page.Has("fly")) {
    const TPlace at(page, "fly");
    FlyText(p, page.Get("fly"), at.x, at.y, at.Colour(0, 0xFFFFFF), at.Number("size", 18), at.Number("in", 12),
            at.Number("out", 5));
  }
  for (int k = 1; k <= 7; ++k) {
    const std::string key = "html" + std::to_string(k);
    if (!page.Has(key)) continue;
    const TPlace at(page, key);
    HtmlText(p, k, at.x, at.y, at.width, at.height, page.Get(key));
  }
}

void Pictures(const TPageRecipe& page, TProjectText& p) {
  for (int k = 1; k <= 3; ++k) {
    const std::string key = "image" + std::to_string(k);
    if (!page.Has(key)) continue;
    const TPlace at(page, key);
    TImage image;
    image.picture = page.Get(key), image.x = at.x, image.y = at.y, image.width = at.width, image.height = at.height;
    image.shape = at.Number("shape", 5);
    image.border = at.Flag("border"), image.borderColour = at.Colour(0, 0xFFFFFF);
    image.shadow = at.Flag("shadow"), image.glow = at.Flag("glow"), image.bevel = at.Flag("bevel");
    image.water = at.Flag("water");
    StaticImage(p, k, image);
  }
  for (int k = 1; k <= 5; ++k) {
    const std::string key = "window" + std::to_string(k);
    if (!page.Has(key)) continue;
    const TPlace at(page, key);
    Window(p, k, page.Number(key, 1), at.x, at.y, at.width, at.height, at.Number("alpha", 255), at.Flag("shadow"));
  }
  for (int k = 1; k <= 5; ++k) {
    const std::string key = "clip" + std::to_string(k);
    if (!page.Has(key)) continue;
    const TPlace at(page, key);
    MovieClip(p, k, page.Get(key), at.x, at.y, at.Number("scale", 100));
  }
}

void Navigation(const TPageRecipe& page, TProjectText& p) {
  const std::vector<TPageLink> nav = PageLinks(page, "nav");
  if (page.Has("buttons")) {
    const TPlace at(page, "buttons");
    TButtonBar bar;
    bar.links = nav;
    bar.style = page.Number("buttons", 1);
    bar.x = at.x, bar.y = at.y, bar.zoom = at.Number("zoom", 100), bar.gap = at.Number("gap", 8);
    bar.vertical = at.Flag("vertical"), bar.captionColour = at.Colour(0, 0xFFFFFF);
    bar.size = at.Number("size", 13), bar.face = at.Word("font", "Arial"), bar.shadow = !at.Flag("flat");
    bar.icons = page.List("icons");
    ButtonBar(p, bar);
  }
  if (page.Has("memos")) {
    const TPlace at(page, "memos");
    TMemoPanels panels;
    for (const std::string& memo : page.List("memos")) {
      size_t colon = memo.find(": ");
      if (colon == std::string::npos) throw std::invalid_argument("a memo reads \"Topic: text\"");
      panels.memos.push_back({memo.substr(0, colon), memo.substr(colon + 2)});
    }
    panels.style = at.Number("style", 1), panels.x = at.x, panels.y = at.y;
    panels.width = at.width, panels.height = at.height, panels.onMouseOver = !at.Flag("click");
    MemoPanels(p, panels);
  }
  if (page.Has("menu")) {
    const TPlace at(page, "menu");
    TMenu menu;
    menu.style = page.Get("menu");
    menu.items = nav;
    menu.x = at.x, menu.y = at.y, menu.zoom = at.Number("zoom", 100);
    menu.width = at.width ? at.width : 180 * int(nav.size()) * menu.zoom / 100;
    menu.height = at.height ? at.height : 35;
    menu.font = at.Colour(0, 0xFFFFFF), menu.back = at.Colour(1, 0x335577);
    menu.back2 = MixColour(menu.back, 0x000000, 0.2), menu.back3 = MixColour(menu.back, 0x000000, 0.4);
    menu.over = at.Colour(2, MixColour(menu.back, 0xFFFFFF, 0.3));
    menu.size = at.Number("size", 12), menu.face = at.Word("font", "Arial");
    Menu(p, menu);
  }
}

// "WxH" of a word of the place, or the fallback.
std::pair<int, int> SizeWord(const TPlace& at, const std::string& word, std::pair<int, int> fallback) {
  static const std::regex wh("(\\d+)x(\\d+)");
  std::smatch m;
  const std::string text = at.Word(word, "");
  return std::regex_match(text, m, wh) ? std::pair{std::stoi(m[1]), std::stoi(m[2])} : fallback;
}

void PhotoElements(const TPageRecipe& page, TProjectText& p) {
  if (page.Has("album")) {
    const TPlace at(page, "album");
    p.Set("photox", at.x).Set("photoy", at.y).Set("photowidth", at.width).Set("photoheight", at.height);
    p.Set("photodelay", at.Number("delay", 5)).Flag("photoautoplay", true).Set("slideshoweffect", at.Number("effect", 1));
    p.Set("photoborderindex", at.Number("border", 1)).Colour("photobordercolor", at.Colour(0, 0xFFFFFF));
    p.Flag("thumbcorp", true).Flag("Bordershadow", true).Set("photoposition", at.Number("position", 0));
    const auto [cols, rows] = SizeWord(at, "thumbs", {0, 0});
    p.Flag("thumbenabled", cols > 0).Flag("thumbroundrect", true).Set("thumbshape", at.Number("shape", 0));
    if (cols > 0) {
      static const std::regex point("(\\d+),(\\d+)");
      std::smatch m;
      const std::string where = at.Word("at", "0,0");
      if (!std::regex_match(where, m, point)) throw std::invalid_argument("album thumbnails: at x,y");
      p.Set("galleryx", std::stoi(m[1])).Set("galleryy", std::stoi(m[2])).Set("gallerycol", cols).Set("galleryrow", rows);
      p.Set("galleryspace", at.Number("gap", 10)).Set("gallerythumbwidth", at.Number("thumb", 90));
    }
    std::string photos;
    for (const std::string& photo : page.List("album")) photos += photo + "\n";
    p.Block("Photos", photos);
  }
  if (page.Has("ring")) {
    const TPlace at(page, "ring");
    const auto [pw, ph] = SizeWord(at, "photo", {160, 120});
    const auto [fw, fh] = SizeWord(at, "full", {480, 360});
    p.Set("d3_slideshow_HV", at.Number("style", 0)).Set("d3_slideshow_photox", at.x).Set("d3_slideshow_photoy", at.y);
    p.Set("d3_slideshow_radius", at.Number("radius", 500)).Set("d3_slideshow_focalLength", at.Number("tilt", 40));
    p.Flag("d3_slideshow_shadow", true).Flag("d3_slideshow_corp", true);
    p.Set("d3_slideshow_photowidth", pw).Set("d3_slideshow_photoheight", ph);
    p.Set("d3_slideshow_fullphotowidth", fw).Set("d3_slideshow_fullphotoheight", fh);
    std::string photos;
    for (const std::string& photo : page.List("ring")) photos += photo + "\n";
    p.Block("3D_Photos", photos);
  }
  if (page.Has("news")) {
    const TPlace at(page, "news");
    const std::string style = at.Word("style", "IconMenu_List");
    if (style != "IconMenu_List") p.Flag("IconMenu_List", false);
    p.Flag(style, true);
    const auto [pw, ph] = SizeWord(at, "photo", {120, 69});
    p.Set("newsreader_photox", at.x).Set("newsreader_photoy", at.y).Set("Newsreader_width", at.width);
    p.Set("Newsreader_height", at.height).Set("newsreader_photowidth", pw).Set("newsreader_photoheight", ph);
    p.Flag("newsreader_corp", true).Flag("newsreader_shadow", true);
    const std::string site = "http://" + page.Get("site", "www.example.com") + "/";
    std::string entries;
    for (const std::string& entry : page.List("news")) {
      size_t a = entry.find('#'), b = a == std::string::npos ? a : entry.find('#', a + 1);
      if (b == std::string::npos) throw std::invalid_argument("a news entry reads picture#label#text");
      entries += entry.substr(0, a) + "#<label>" + entry.substr(a + 1, b - a - 1) + "</label><content>" +
                 entry.substr(b + 1) + "</content><url>" + site + "</url>\n";
    }
    p.Block("NewsReader", entries);
  }
  if (page.Has("carousel")) {
    const TPlace at(page, "carousel");
    const std::vector<TPageLink> nav = PageLinks(page, "nav");
    const std::vector<std::string> faces = page.List("carousel"), icons = page.List("icons");
    p.Set("d3buttonform_buttonx1", at.x).Set("d3buttonform_buttony1", at.y);
    p.Set("d3buttonform_buttonradius", at.Number("radius", 400)).Set("d3buttonform_buttonyscroll", at.Number("tilt", 40));
    p.Set("d3buttonform_buttonzoom1", at.Number("zoom", 60)).Set("d3buttonform_buttontextHV", at.Flag("vertical") ? 1 : 0);
    p.Flag("d3buttonform_buttonshadow", true).Flag("d3buttonform_ButtonHint_All", false).Flag("ButtonHint_All", false);
    p.Colour("d3buttonform_buttonfontcolor", at.Colour(0, 0xFFFFFF));
    p.Set("d3buttonform_button_image_icon_position", 4).Set("d3buttonform_button_image_icon_zoom", 60);
    p.Font("3-2", at.Word("font", "Arial"), at.Number("size", 13), true);
    for (size_t i = 0; i < faces.size() && i < nav.size(); ++i) {
      const std::string n = i < 7 ? std::to_string(i + 1) : "_" + std::to_string(i + 1);
      p.Set("d3buttonform_buttonindex" + n, faces[i]).Set("d3buttonform_buttontext" + n, nav[i].label);
      p.Set("d3buttonform_buttonurl" + n, nav[i].url);
      if (i < icons.size()) p.Set("d3buttonform_button_image_file_" + std::to_string(i + 1), icons[i]);
    }
  }
}

// The shop: the product rows of "products" and their categories, in one of its views.
void Shop(const TPageRecipe& page, TProjectText& p) {
  if (!page.Has("products")) return;
  const TPlace at(page, "shop");
  const std::string view = at.Word("view", "store");
  static const std::map<std::string, std::string> kViews = {
      {"store", "flash_shopping_list_store"},       {"store-thumbs", "flash_shopping_list_store_thumb_text"},
      {"store-text", "flash_shopping_list_store_text"}, {"rotator", "banner_rotator_List"},
      {"rotator-top", "banner_rotator_List_top"},   {"rotator-left", "banner_rotator_List_left"},
      {"rotator-right", "banner_rotator_List_right"}, {"dock", "banner_rotator_List2"},
      {"dock-plain", "banner_rotator_List2_hide_menu_text"}};
  auto found = kViews.find(view);
  if (found == kViews.end()) throw std::invalid_argument("no shop view " + view);
  if (view != "store") p.Flag("flash_shopping_list_store", false);
  if (view == "dock-plain") p.Flag("banner_rotator_List2", true);
  p.Flag(found->second, true);
  p.Set("flash_shopping_photox", at.x).Set("flash_shopping_photoy", at.y);
  if (view.starts_with("store")) {
    // The side bar of categories and price ranges: a column, or a row ("across").
    static const std::regex point("(-?\\d+),(-?\\d+)");
    std::smatch m;
    const std::string where = at.Word("bar", "0,0");
    if (!std::regex_match(where, m, point)) throw std::invalid_argument("shop side bar: bar x,y");
    p.Set("flash_shopping_Slidebar_photox", std::stoi(m[1])).Set("flash_shopping_slidebar_photoy", std::stoi(m[2]));
    p.Set("flash_shopping_HV", at.Flag("across") ? 0 : 1);
  } else {
    // The rotators and the dock show the products alone.
    p.Flag("flash_shopping_cat_list", false).Flag("flash_shopping_pricerange", false);
  }
  if (at.width > 0) p.Set("banner_rotator_width", at.width).Set("banner_rotator_height", at.height);
  const auto [tw, th] = SizeWord(at, "thumb", {100, 66});
  p.Set("banner_rotator_photowidth", tw).Set("banner_rotator_photoheight", th);
  p.Set("flash_shopping_email", page.Get("email", "orders@" + page.Get("site", "www.example.com").substr(4)));
  p.Set("flash_shopping_currencycode", page.Get("currency", "EUR"));
  p.Colour("flash_shopping_fontcolor", at.Colour(0, 0x333333)).Flag("flash_shopping_shadow", true);
  std::string rows, categories = "__All\n";
  std::set<std::string> seen;
  for (const std::string& product : page.List("products")) {
    std::vector<std::string> f;
    std::istringstream in(product);
    std::string field;
    while (std::getline(in, field, ';')) f.push_back(field.empty() || field[0] != ' ' ? field : field.substr(1));
    if (f.size() < 6) throw std::invalid_argument("a product reads Cat; Name; picture; text; price; price text[; tag]");
    const std::string tag = f.size() > 6 ? f[6] : "";
    rows += "<cat>" + f[0] + "</cat><pname>" + f[1] + "</pname><pic>" + f[2] + "</pic><desc>" + f[3] + "</desc><price>" +
            f[4] + "</price><pricetext><b>" + f[5] + "</b></pricetext><tagColor>" +
            std::to_string(tag.empty() ? 0 : StoredColour(0xC0392B)) + "</tagColor><tag>" + tag + "</tag>\n";
    if (seen.insert(f[0]).second) categories += f[0] + "\n";
  }
  p.Block("Shopping_Memo", rows).Block("Shopping_Memo_Cat", categories);
}

void Extras(const TPageRecipe& page, TProjectText& p) {
  if (page.Has("sound")) {
    const TPlace at(page, "sound");
    Sound(p, page.Get("sound"), at.Number("control", 1), at.x, at.y);
  }
  if (page.Has("loader")) LoadingScreen(p, page.Number("loader", 1));
  for (const std::string& setting : page.List("set")) {
    size_t eq = setting.find(" = ");
    if (eq == std::string::npos) throw std::invalid_argument("a setting reads \"name = value\"");
    p.Set(setting.substr(0, eq), setting.substr(eq + 3));
  }
  for (const auto& [key, value] : page.Fields())
    if (key.starts_with("block.")) p.Block(key.substr(6), value);
}

void StageDesign(const TPageRecipe& page, TProjectText& p) {
  TStage size{760, 420};
  std::smatch m;
  static const std::regex wh("(\\d+)x(\\d+)");
  const std::string text = page.Get("size", "760x420");
  if (std::regex_match(text, m, wh)) size = {std::stoi(m[1]), std::stoi(m[2])};
  Titles(page, p);
  PageOptions(p, page, size);
  Background(page, p);
  Texts(page, p);
  Pictures(page, p);
  Navigation(page, p);
  PhotoElements(page, p);
  Shop(page, p);
  Extras(page, p);
}

const TPageDesignRegistrar registrar("stage", StageDesign);

}  // namespace

}  // namespace marvique::libgen
