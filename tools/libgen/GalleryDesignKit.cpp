/*
 * Writes the settings of a gallery page design into a project text, mostly as named keys and text
 * blocks set through TProjectText. Palettes and themes come from tab-separated tables under the
 * themes folder; each table is read once, on first use, into a function-local static map. Text
 * helpers estimate widths in ems so that callers can choose a font size that fits, or break a
 * title in two. ClipSize and MeasuredLayers read the design program's folder, so
 * SetDesignProgramFolder must be called before either; otherwise they throw logic_error.
 */
#include "tools/libgen/GalleryDesignKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "compose/RebuildPipeline.h"
#include "project/ClipLibrary.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "swf/SWFStreams.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

namespace fs = std::filesystem;

// Every table is read relative to this folder, which the build supplies through the
// MARVIQUE_LIBGEN_THEMES macro.
const fs::path kFamilies = MARVIQUE_LIBGEN_THEMES;

// Splits each line on tabs. Empty lines and lines starting with '#' are skipped, and an unreadable
// file throws runtime_error. getline drops a trailing empty cell, so "a\tb\t" gives two cells
// while "a\t\tb" gives three. A short row then makes a caller's .at() throw out_of_range.
std::vector<std::vector<std::string>> ReadTable(const std::string& file) {
  std::ifstream in(kFamilies / file);
  if (!in) throw std::runtime_error("cannot read " + (kFamilies / file).string());
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    std::string cell;
    while (std::getline(cellsIn, cell, '\t')) cells.push_back(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Drops the first character, the '#', and parses the rest as hexadecimal, so "#1E88E5" gives
// 0x1E88E5. An empty string throws out_of_range, and text with no hex digits throws
// invalid_argument.
uint32_t Hex(const std::string& css) { return uint32_t(std::stoul(css.substr(1), nullptr, 16)); }

// Each row needs 12 cells: a name followed by 11 colours. A later row with the same name replaces
// the earlier one. std::less<> lets callers look a name up through a string_view without building
// a string.
const std::map<std::string, TPagePalette, std::less<>>& Palettes() {
  static const auto palettes = [] {
    std::map<std::string, TPagePalette, std::less<>> all;
    for (const auto& c : ReadTable("palettes.tsv")) {
      TPagePalette p;
      p.name = c.at(0);
      p.outer = Hex(c.at(1)), p.card = Hex(c.at(2)), p.text = Hex(c.at(3)), p.head1 = Hex(c.at(4));
      p.head2 = Hex(c.at(5)), p.headText = Hex(c.at(6)), p.accent = Hex(c.at(7)), p.side = Hex(c.at(8));
      p.band = Hex(c.at(9)), p.foot = Hex(c.at(10)), p.footText = Hex(c.at(11));
      all[p.name] = p;
    }
    return all;
  }();
  return palettes;
}

// Keeps ASCII letters and digits, lowercased. Each run of other bytes becomes a single '-', and
// leading and trailing dashes are dropped. For example, "About Us!" gives "about-us". A label with
// no letters or digits gives "page".
std::string Slug(const std::string& label) {
  std::string slug;
  for (unsigned char c : label) {
    if (std::isalnum(c)) slug += char(std::tolower(c));
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "page" : slug;
}

// Button captions are stored as "<0>line</0><1>line</1>".
std::string Caption(const std::string& text) {
  // Each line gets its own 0-based tag. "Home\nPage" gives "<0>Home</0><1>Page</1>", an empty text
  // gives "<0></0>", and a trailing newline adds an empty last tag.
  std::string stored;
  int line = 0;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string n = std::to_string(line++);
    stored += "<" + n + ">" + text.substr(start, end == std::string::npos ? std::string::npos : end - start) + "</" + n + ">";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return stored;
}

// The names of controls numbered by button: 1 to 7 plain, 8 to 20 with "_".
std::string ButtonName(const std::string& base, int n) {
  // ("buttontext", 7) gives "buttontext7" and ("buttontext", 8) gives "buttontext_8". No upper
  // bound is checked here.
  return base + (n <= 7 ? std::to_string(n) : "_" + std::to_string(n));
}

// Art letter styles by prefix: the animated-text editor's radio buttons.
const std::map<std::string, std::string, std::less<>>& ArtStyles() {
  // The keys are the values AnimatedTitle accepts for a title's art. The values are the names of
  // the editor settings that AnimatedTitle turns on.
  static const std::map<std::string, std::string, std::less<>> styles = {
      {"dottext", "FontFrontArtText3"},      {"invertedtext", "FontFrontArtText4"}, {"kidtext", "FontFrontArtText5"},
      {"goldtext", "FontFrontArtText6"},     {"funtext", "FontFrontArtText7"},     {"gold2text", "FontFrontArtText8"},
      {"dot2text", "FontFrontArtTextDot"},   {"bubbletext", "FontFrontArtText9"},  {"fun2text", "FontFrontArtText10"},
      {"gold3text", "FontFrontArtText11"},   {"breaktext", "FontFrontArtText12"},  {"plastictext", "FontFrontArtText13"},
      {"blackicetext", "FontFrontArtText14"}, {"dot3text", "FontFrontArtText15"}, {"fun3text", "FontFrontArtText16"},
      {"d3text", "FontFrontArtText17"},      {"icetext", "FontFrontArtTextIce"},
  };
  return styles;
}

// Background effects by template name: the animated-text editor's radio buttons.
const std::map<std::string, std::string, std::less<>>& BackgroundEffects() {
  // Keys are case-sensitive, so "fire" and "FIRE" select different settings. A title's background
  // must match one of these keys exactly, or AnimatedTitle throws.
  static const std::map<std::string, std::string, std::less<>> effects = {
      {"fire", "FontBackgroundEffectFire"},
      {"flashballstar", "FontBackgroundEffecFlashballStar"},
      {"comet", "FontBackgroundEffectComet"},
      {"FIRE", "FontBackgroundEffectFireNoSound"},
      {"BOOMFIRE", "FontBackgroundEffectboomFire1"},
      {"BOOMFIRE2", "FontBackgroundEffectboomfire2"},
      {"BOOMFIRE3", "FontBackgroundEffectboomfire3"},
      {"BOOMFIRE4", "FontBackgroundEffectBoomFire4"},
      {"devildom", "FontBackgroundEffectDevildom"},
      {"flashballstar2", "FontBackgroundEffecFlashballStar2"},
      {"fireeffect8", "FontBackgroundEffectFire8"},
      {"fireeffect10", "FontBackgroundEffectFire10"},
      {"fxlight1", "FontBackgroundEffectFxLight1"},
      {"fxlight3", "FontBackgroundEffectFxLight3"},
      {"fireeffect9", "FontBackgroundEffectFire9"},
      {"HotDotsFire", "FontBackgroundEffectHotDotsFire"},
      {"fxlight2", "FontBackgroundEffectFxLight2"},
      {"firecircle", "FontBackgroundEffectFireCircle"},
      {"fireeffect7", "FontBackgroundEffectFire7"},
      {"fireworks2", "FontBackgroundEffectfireworks2"},
      {"randomcolorboomfire", "FontBackgroundEffectrandomcolorboomfire"},
  };
  return effects;
}

}  // namespace

// An unknown name throws invalid_argument. The returned reference points into the static map, so
// it stays valid for the rest of the program.
const TPagePalette& PagePalette(std::string_view name) {
  auto found = Palettes().find(name);
  if (found == Palettes().end()) throw std::invalid_argument("no palette named " + std::string(name));
  return found->second;
}

// themes.tsv maps column 0 (the theme) to column 2 (its palette's name); column 1 is not read
// here. An unknown theme gives nullptr, but a known theme naming a missing palette throws through
// PagePalette.
const TPagePalette* ThemePalette(std::string_view theme) {
  static const auto themes = [] {
    std::map<std::string, std::string, std::less<>> t;
    for (const auto& c : ReadTable("themes.tsv")) t[c.at(0)] = c.at(2);
    return t;
  }();
  auto found = themes.find(theme);
  return found == themes.end() ? nullptr : &PagePalette(found->second);
}

// The search starts at entry 2, so the first two list entries never match. The result is the
// theme's position in the whole list, and an unknown theme throws invalid_argument.
int ThemeIndex(std::string_view theme) {
  auto entries = ThemeListEntries();
  for (size_t i = 2; i < entries.size(); ++i)
    if (ThemeName(entries[i]) == theme) return int(i);
  throw std::invalid_argument("no theme named " + std::string(theme));
}

// The top byte is masked off, so 0x12ABCDEF gives "#ABCDEF". Eight chars hold '#', six digits and
// the terminator.
std::string CssColour(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

// Interpolates each of the three colour bytes linearly and rounds half up. For example, black to
// white at t 0.5 gives 127.5 + 0.5, so 0x808080. t 0 returns a's colour and t 1 returns b's
// colour. The top byte of the result is always 0.
uint32_t MixColour(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= uint32_t(ca + (cb - ca) * t + 0.5) << shift;
  }
  return out;
}

namespace {

// The sequence length comes from the lead byte alone, and continuation bytes contribute their low
// six bits. For example, C3 A9 gives (0xC3 & 0x1F) << 6 | 0x29 = 0xE9. A sequence cut short at the
// end keeps only the bytes present.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Average advance of a character in ems, by kind.
double Advance(char32_t c) {
  if (c == ' ') return 0.28;
  if (c >= 0x2E80) return 1.0;  // CJK, kana, Hangul
  if (c < 0x80 && std::isupper(int(c))) return 0.72;
  if (c < 0x80 && std::isdigit(int(c))) return 0.56;
  if (c < 0x80 && std::ispunct(int(c))) return 0.34;
  return 0.58;
}

}  // namespace

// Ems times the size, scaled by 1.35 for art letters, rounded to the nearest integer. For example,
// "Hi 9" at size 30 gives 64, or 87 with art.
int EstimatedWidth(std::string_view utf8, int size, bool art) {
  double ems = 0;
  for (char32_t c : CodePoints(utf8)) ems += Advance(c);
  return int(ems * size * (art ? 1.35 : 1.0) + 0.5);
}

// Measures the longest line once at size 100, then scales that width linearly while lowering the
// size one step at a time. It never goes below 20 and never above `wanted`. For example, a longest
// line of 500 with width 300 and wanted 72 stops at 60, since 500 * 61 / 100 = 305 is still too
// wide.
int FittingSize(std::string_view utf8, int wanted, int width, bool art) {
  int longest = 0, size = wanted;
  size_t start = 0;
  for (;;) {
    size_t end = utf8.find('\n', start);
    longest = std::max(longest, EstimatedWidth(utf8.substr(start, end == std::string_view::npos ? end : end - start), 100, art));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (size > 20 && longest * size / 100 > width) --size;
  return size;
}

// Replaces the space nearest the byte middle with a newline, preferring the earlier space on a
// tie. For example, "Summer Sale Now" (middle 7, spaces at 6 and 11) gives "Summer\nSale Now".
// Text without a space is returned unchanged.
std::string BreakNearMiddle(const std::string& utf8) {
  const size_t middle = utf8.size() / 2;
  size_t best = std::string::npos;
  for (size_t i = 0; i < utf8.size(); ++i)
    if (utf8[i] == ' ' && (best == std::string::npos || std::abs(long(i) - long(middle)) < std::abs(long(best) - long(middle))))
      best = i;
  if (best == std::string::npos) return utf8;
  return utf8.substr(0, best) + "\n" + utf8.substr(best + 1);
}

std::vector<TPageLink> PageLinks(const TPageRecipe& page, std::string_view key) {
  const std::string site = "http://" + page.Get("site", "www.example.com") + "/";
  std::vector<TPageLink> links;
  for (const std::string& item : page.List(key)) {
    size_t eq = item.find(" = ");
    if (eq != std::string::npos) links.push_back({item.substr(0, eq), item.substr(eq + 3)});
    else links.push_back({item, site + Slug(item) + ".html"});
  }
  return links;
}

// The frame rate is always 24 here, whatever the recipe holds.
void PageOptions(TProjectText& p, const TPageRecipe& page, TStage stage) {
  p.Set("SWFWidth", stage.width).Set("SWFHeight", stage.height).Set("SpeedFPS", 24);
  p.Set("htmltitleedit", page.Get("title"));
}

void SolidBackground(TProjectText& p, uint32_t rgb) {
  p.Flag("PageBackGroundSolidEnabled", true).Colour("PageBackGroundSolidColor", rgb);
}

// The solid colour is set to the start colour as well as turning the gradient on.
void GradientBackground(TProjectText& p, uint32_t from, uint32_t to, int rotation, int type) {
  p.Flag("PageBackGroundGradientEnabled", true)
      .Colour("PageBackGroundGradientStartColor", from)
      .Colour("PageBackGroundGradientEndColor", to)
      .Set("PageBackGroundGradientType", type)
      .Set("PageBackGroundGradientRotation", rotation)
      .Colour("PageBackGroundSolidColor", from);
}

// The texture name is joined to "texture" with a backslash, and `fallback` is written as the solid
// colour.
void TextureBackground(TProjectText& p, std::string_view texture, uint32_t fallback) {
  p.Flag("PageBackGroundImageEnabled", true)
      .Set("PageBackGroundImageEdit", "texture\\" + std::string(texture))
      .Colour("PageBackGroundSolidColor", fallback);
}

// All settings are collected first and written by one AnimatedText call at the end. So an unknown
// art style or background effect throws before anything reaches `p`.
void AnimatedTitle(TProjectText& p, int k, const TTitle& title) {
  TAnimatedText text;
  text.text = title.text;
  text.x = title.x, text.y = title.y;
  text.face = title.face, text.size = title.size, text.bold = title.bold;
  auto& s = text.settings;
  // The letters fly in together within 1.6 seconds and stay.
  s.push_back({"TextEffectID", std::to_string(title.effect)});
  s.push_back({"TextEffect_flyout_ID", "0"});
  s.push_back({"TextDisplayType", "1"});
  s.push_back({"suiSpinEdit9", "1600"});
  s.push_back({"TextHorz", "0"});
  s.push_back({"FontFrontSolidColorEnabled", "True"});
  // The colour goes through StoredColour and is written as a decimal number, not as CSS text.
  s.push_back({"FontFrontSolidColor", std::to_string(StoredColour(title.colour))});
  if (!title.art.empty()) {
    auto style = ArtStyles().find(title.art);
    if (style == ArtStyles().end()) throw std::invalid_argument("no art letter style " + title.art);
    // Ice and 9 are switched off before the chosen style is pushed. For icetext or bubbletext, the
    // list then holds both a False entry and a later True entry for the same name.
    s.push_back({"FontFrontArtTextEnabled", "True"});
    s.push_back({"FontFrontArtTextIce", "False"});
    s.push_back({"FontFrontArtText9", "False"});
    s.push_back({style->second, "True"});
  }
  if (!title.art3d.empty()) {
    // art3d is appended to the setting name unchecked, unlike art and background.
    const std::string flag = "Font_3D_ArtText_" + title.art3d;
    s.push_back({"Font_3D_ArtText_Enabled", "True"});
    s.push_back({flag, "True"});
  }
  if (!title.background.empty()) {
    auto effect = BackgroundEffects().find(title.background);
    if (effect == BackgroundEffects().end()) throw std::invalid_argument("no background effect " + title.background);
    s.push_back({"FontBackgroundEffectNone", "False"});
    s.push_back({effect->second, "True"});
  }
  if (title.shadow) s.push_back({"lettershadowpanel", "True"});
  p.AnimatedText(k, text);
}

// Only slots 2 to 6 are accepted. Slot 6 gets no shadow and no font keys, while slots 2 to 5 set
// their font under the key "2-<k>".
void StaticText(TProjectText& p, int k, std::string_view text, int x, int y, uint32_t colour, std::string_view face,
                int size, bool bold, bool shadow, bool background) {
  if (k < 2 || k > 6) throw std::invalid_argument("static texts are 2 to 6");
  const std::string n = std::to_string(k);
  p.Set("Description" + n + "PosX", x).Set("Description" + n + "PosY", y).Colour("Description" + n + "color", colour);
  p.Flag("DescriptionBGEffect" + n, background);
  if (k <= 5) {
    p.Flag("Description" + n + "shadow", shadow);
    p.Font("2-" + n, face, size, bold);
  }
  p.Block("TextMemo" + n, text);
}

// Always slot 1, with its background effect turned off.
void FlyText(TProjectText& p, std::string_view text, int x, int y, uint32_t colour, int size, int in, int out) {
  p.Set("Description1PosX", x).Set("Description1PosY", y).Colour("Description1color", colour);
  p.Set("Description1Fontsize", size).Set("Description1FontInEffect", in).Set("Description1FontOutEffect", out);
  p.Flag("DescriptionBGEffect1", false);
  p.Block("TextMemo1", text);
}

// The key names carry k as given; no range is checked.
void HtmlText(TProjectText& p, int k, int x, int y, int width, int height, std::string_view html) {
  const std::string n = std::to_string(k);
  p.Set("staticmemoposx" + n, x).Set("staticmemoposy" + n, y).Set("staticmemowidth" + n, width);
  p.Set("staticmemoheight" + n, height).Block("StaticMemo" + n, html);
}

// Links are numbered from 1, and their key names come from ButtonName. An icon is optional and
// matched to its link by index. Its key always uses a plain suffix ("button_image_file_8"), unlike
// ButtonName.
void ButtonBar(TProjectText& p, const TButtonBar& bar) {
  p.Set("buttontextHV", bar.vertical ? 1 : 0).Set("buttonx1", bar.x).Set("buttony1", bar.y);
  p.Set("buttontextstep", bar.gap).Set("buttonzoom1", bar.zoom).Flag("buttonshadow", bar.shadow);
  p.Colour("buttonfontcolor", bar.captionColour).Flag("ButtonHint_All", false);
  p.Font("3", bar.face, bar.size, bar.bold);
  for (size_t i = 0; i < bar.links.size(); ++i) {
    const int n = int(i) + 1;
    p.Set(ButtonName("buttonindex", n), bar.style).Set(ButtonName("buttontext", n), Caption(bar.links[i].label));
    p.Set(ButtonName("buttonurl", n), bar.links[i].url).Flag(ButtonName("buttonlinkcheckbox", n), true);
    if (i < bar.icons.size() && !bar.icons[i].empty()) p.Set("button_image_file_" + std::to_string(n), bar.icons[i]);
  }
}

// The panel-wide effect key covers panel 1; panels 2 onwards get their own numbered effect key.
// Each memo block is named like a ButtonName ("ButtonMemo7", "ButtonMemo_8") and holds one Topic1
// and one Memo1.
void MemoPanels(TProjectText& p, const TMemoPanels& panels) {
  p.Set("buttonmemoposx", panels.x).Set("buttonmemoposy", panels.y);
  p.Set("buttonmemopanelwidth", panels.width).Set("buttonmemopanelheight", panels.height);
  p.Set("button_memo_panel_action_id", panels.onMouseOver ? 1 : 0).Flag("buttonmemo1default", true);
  p.Flag("buttonmemohtml", false).Set("buttonmemoeffect", panels.style);
  for (size_t i = 0; i < panels.memos.size(); ++i) {
    const int n = int(i) + 1;
    p.Flag(ButtonName("buttonmemocheckbox", n), true).Flag(ButtonName("buttonlinkcheckbox", n), false);
    if (n > 1) p.Set(ButtonName("buttonmemoeffect", n), panels.style);
    p.Set(ButtonName("buttonmemolinkdisplay", n), "None").Set(ButtonName("buttonmemoimagefilename", n), "None");
    std::string block = "ButtonMemo" + (n <= 7 ? std::to_string(n) : "_" + std::to_string(n));
    p.Block(block, "<Topic1>" + panels.memos[i].first + "</Topic1><Memo1>" + panels.memos[i].second + "</Memo1>");
  }
}

void Menu(TProjectText& p, const TMenu& menu) {
  // The multi-level style is switched off unless it is the chosen style, which is then switched
  // on.
  if (menu.style != "multi_level_menu_radiobutton") p.Flag("multi_level_menu_radiobutton", false);
  p.Flag(menu.style, true);
  p.Set("menu_pos_x1", menu.x).Set("menu_pos_y1", menu.y).Set("menuwidth", menu.width).Set("menuheight", menu.height);
  p.Set("menu_zoom", menu.zoom);
  p.Colour("menufontcolor", menu.font).Colour("menubackgroundcolor", menu.back);
  p.Colour("menubackgroundcolor2", menu.back2).Colour("menubackgroundcolor3", menu.back3);
  p.Colour("menuoverbackgroundcolor", menu.over);
  // Every submenu background, including its gradient colours, uses back3; only the hover colour
  // comes from `over`.
  p.Colour("menusubfontcolor", menu.font).Colour("menusubbackgroundcolor", menu.back3);
  p.Colour("menusubbackgroundcolor2", menu.back3).Colour("menusubbackgroundcolor3", menu.back3);
  p.Colour("menusuboverbackgroundcolor", menu.over);
  p.Font("Menu", menu.face, menu.size).Font("Menu2", menu.face, menu.size);
  std::string items;
  for (const TPageLink& item : menu.items) {
    // "+" at the start makes an item a sub-item of the one above.
    items += "[" + item.label + "] url=\"" + item.url + "\"\n";
  }
  p.Block("MemoListbox1", items);
}

// Image 1 uses unnumbered keys except for the ratio flag. For example, image 1 writes
// "staticimagex" and "staticimage11ratio1", while image 2 writes "staticimagex2" and
// "staticimage11ratio2". Any k outside 1 to 3 throws.
void StaticImage(TProjectText& p, int k, const TImage& image) {
  if (k < 1 || k > 3) throw std::invalid_argument("static images are 1 to 3");
  const std::string n = k == 1 ? "" : std::to_string(k);
  const std::string m = std::to_string(k);  // some names carry the number for image 1 too
  p.Set("StaticImageText" + n, image.picture).Set("staticimagex" + n, image.x).Set("staticimagey" + n, image.y);
  p.Set("staticimagewidth" + n, image.width).Set("staticimageheight" + n, image.height);
  p.Flag("staticimagewh" + n, false).Flag("staticimage11ratio" + m, false).Set("staticimageshape" + n, image.shape);
  p.Flag("staticimageborder" + n, image.border).Colour("staticimagebordercolor" + n, image.borderColour);
  p.Flag("staticimageshadow" + n, image.shadow).Flag("staticimageGlow" + n, image.glow);
  p.Flag("staticimageBevel" + n, image.bevel).Flag("staticimageWaterEffect" + n, image.water);
}

// Every key starts with "shape<k>", so window 2 writes "shape2listbox", "shape2posx" and so on.
void Window(TProjectText& p, int k, int shape, int x, int y, int width, int height, int alpha, bool shadow) {
  const std::string n = "shape" + std::to_string(k);
  p.Set(n + "listbox", shape).Set(n + "posx", x).Set(n + "posy", y).Set(n + "width", width).Set(n + "height", height);
  p.Set(n + "alpha", alpha).Flag(n + "shadow", shadow);
}

// A function-local static path, empty until SetDesignProgramFolder assigns it. ClipSize and
// MeasuredLayers refuse to run while it is empty.
fs::path& DesignProgramFolder() {
  static fs::path folder;
  return folder;
}

void SetDesignProgramFolder(const fs::path& program) { DesignProgramFolder() = program; }

// The header rectangle is in twips, and integer division by 20 truncates to pixels, so 4810 twips
// gives 240.
TClipSize ClipSize(std::string_view templateName) {
  if (DesignProgramFolder().empty()) throw std::logic_error("ClipSize before SetDesignProgramFolder");
  TSWFStreamReader reader(DesignProgramFolder() / "templates" / (std::string(templateName) + ".swf"));
  const TSWFRectRec& rect = reader.SWFHeader.MovieRect;
  return {(rect.Xmax - rect.Xmin) / 20, (rect.Ymax - rect.Ymin) / 20};
}

// Runs the project text through the rebuild pipeline in a workspace over the program folder and
// one scratch folder shared by every call. It then keeps each element that is listed and has a
// marker, keyed by its key; a repeated key keeps the last element.
std::map<std::string, TLayerBox, std::less<>> MeasuredLayers(const TProjectText& p) {
  if (DesignProgramFolder().empty()) throw std::logic_error("MeasuredLayers before SetDesignProgramFolder");
  static const TScratchFolder work;
  const TWorkspace workspace(DesignProgramFolder(), work.Path());
  TSiteProject project;
  // A message of the builders (a picture or clip not found) is a fault of the recipe.
  TMessageOnlyView view([](const std::string& text) { throw std::invalid_argument(text); });
  TRebuildPipeline pipeline(project, workspace, view);
  pipeline.ReadProjectText(p.Text());
  std::map<std::string, TLayerBox, std::less<>> boxes;
  for (const TSiteElement& e : project.Elements())
    if (e.listed && e.markerIndex >= 0) boxes[e.key] = {e.x, e.y, e.width, e.height};
  return boxes;
}

// Row 0 is skipped. If several offered rows share the template name, the last one wins, and no
// match throws. The show-once flag is page-wide and is set to true on every call.
void MovieClip(TProjectText& p, int k, std::string_view templateName, int x, int y, int scale) {
  int row = -1;
  auto rows = ClipLibraryRows();
  for (size_t i = 1; i < rows.size(); ++i)
    if (templateName == rows[i].templateName && ClipRowOffered(rows[i])) row = int(i);
  if (row < 0) throw std::invalid_argument("no library clip " + std::string(templateName));
  const std::string n = std::to_string(k);
  p.Set("PageEffectID" + n, row).Set("PageBackGroundPosX" + n, x).Set("PageBackGroundPosY" + n, y);
  p.Set("PageBackGroundScalewidth" + n, scale);
  p.Flag("movieclipshowonetime", true);
}

void Sound(TProjectText& p, std::string_view file, int control, int x, int y) {
  // The sound option is always written as 0.
  p.Set("bgsound", file).Set("bgsoundoption", 0).Set("bgsoundcontrol", control);
  p.Set("bgsoundcontrolx", x).Set("bgsoundcontroly", y);
}

void LoadingScreen(TProjectText& p, int screen) { p.Set("preloadindex", screen); }

}  // namespace marvique::libgen
