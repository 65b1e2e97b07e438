#pragma once
// What the gallery's page designs share: the palettes (those of the page
// themes, library/theme-families/palettes.tsv), the library's style names as
// a recipe writes them, and one call per element that writes its settings
// into a TProjectText.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/libgen/GalleryPages.h"

namespace marvique::libgen {

// A palette's colours as 0xRRGGBB.
struct TPagePalette {
  std::string name;
  uint32_t outer = 0, card = 0, text = 0, head1 = 0, head2 = 0, headText = 0, accent = 0, side = 0, band = 0,
           foot = 0, footText = 0;
};

// A palette by name ("sky", "ember" ...); throws for an unknown one.
const TPagePalette& PagePalette(std::string_view name);
// The palette a generated page theme is drawn in, or nothing for a hand-written theme.
const TPagePalette* ThemePalette(std::string_view theme);
// The options editor's list index of a theme (2 to 61); throws for an unknown theme.
int ThemeIndex(std::string_view theme);
// "#RRGGBB"
std::string CssColour(uint32_t rgb);
// A colour between a and b (t = 0 gives a, 1 gives b).
uint32_t MixColour(uint32_t a, uint32_t b, double t);

// An estimate of a line's width in a sans-serif face of `size` pixels (bold),
// from the kinds of its characters; art letters are wider.
int EstimatedWidth(std::string_view utf8, int size, bool art = false);
// The largest size up to `wanted` (at least 20) whose estimated width of the
// longest line fits in `width`.
int FittingSize(std::string_view utf8, int wanted, int width, bool art);
// The text broken into two lines at the blank nearest its middle (as it is
// without a blank).
std::string BreakNearMiddle(const std::string& utf8);

// A link of a recipe list item: "Label" or "Label = url".
struct TPageLink {
  std::string label, url;
};
// The recipe's links of `key`; a label without a url links to <site>/<slug>.html
// (the recipe's "site", else www.example.com).
std::vector<TPageLink> PageLinks(const TPageRecipe& page, std::string_view key);

// The settings each element needs, written in one call.
struct TStage {
  int width = 760, height = 420;
};
void PageOptions(TProjectText& p, const TPageRecipe& page, TStage stage);
void SolidBackground(TProjectText& p, uint32_t rgb);
void GradientBackground(TProjectText& p, uint32_t from, uint32_t to, int rotation = 90, int type = 0);
void TextureBackground(TProjectText& p, std::string_view texture, uint32_t fallback);

// Animated text k with an effect (TextEffectID) and optional art letters
// ("bubbletext" ... as the recipe's "art") or a background effect ("fire" ...).
struct TTitle {
  std::string text;
  int x = 0, y = 0;
  std::string face = "Arial";
  int size = 36;
  bool bold = true;
  uint32_t colour = 0xFFFFFF;
  int effect = 1;          // TextEffectID
  std::string art;         // art letter style name, "" for the font's letters
  std::string art3d;       // 3D art text style ("Ruby", "Metal_blue" ...: Font_3D_ArtText_<style>)
  std::string background;  // background effect name, "" for none
  bool shadow = false;
};
void AnimatedTitle(TProjectText& p, int k, const TTitle& title);

// Static text k (2 to 6) in its font (suffix "2-k" for 2 to 5).
void StaticText(TProjectText& p, int k, std::string_view text, int x, int y, uint32_t colour, std::string_view face,
                int size, bool bold = false, bool shadow = false, bool background = false);
// The fly text (static text 1).
void FlyText(TProjectText& p, std::string_view text, int x, int y, uint32_t colour, int size, int in, int out);

// HTML text layer k (1 to 7).
void HtmlText(TProjectText& p, int k, int x, int y, int width, int height, std::string_view html);

// A button bar: faces of one style row, captions from links, laid out in a row
// (horizontal) or a column; captions in the bar font.
struct TButtonBar {
  std::vector<TPageLink> links;
  int style = 1;  // row of the button style list
  int x = 0, y = 0, gap = 8, zoom = 100;
  bool vertical = false;
  uint32_t captionColour = 0xFFFFFF;
  std::string face = "Arial";
  int size = 13;
  bool bold = true;
  bool shadow = true;
  std::vector<std::string> icons;  // icon per button ("icon\\home.png"), may be shorter
};
void ButtonBar(TProjectText& p, const TButtonBar& bar);

// Memo panels shown by the bar's buttons (topic, text), one per button, in a
// panel of the memo style `style` at x, y, width x height.
struct TMemoPanels {
  std::vector<std::pair<std::string, std::string>> memos;
  int style = 1, x = 0, y = 0, width = 300, height = 200;
  bool onMouseOver = true;
};
void MemoPanels(TProjectText& p, const TMemoPanels& panels);

// A menu of one style (the menu editor's radio button name) with its items.
struct TMenu {
  std::string style = "multi_level_menu_radiobutton";
  std::vector<TPageLink> items;
  int x = 0, y = 0, width = 120, height = 24, zoom = 100;
  uint32_t font = 0xFFFFFF, back = 0x333333, back2 = 0x222222, back3 = 0x111111, over = 0x000000;
  std::string face = "Arial";
  int size = 12;
};
void Menu(TProjectText& p, const TMenu& menu);

// Static image k (1 to 3) from the photo library.
struct TImage {
  std::string picture;
  int x = 0, y = 0, width = 160, height = 120;
  int shape = 5;  // 0 Round Rect, 1 Circle, 2 Ellipse, 3 Star, 4 Diamond, 5 Rectangle
  bool border = false, shadow = false, glow = false, bevel = false, water = false;
  uint32_t borderColour = 0xFFFFFF;
};
void StaticImage(TProjectText& p, int k, const TImage& image);

// Window k (1 to 5) of shape row `shape` (1 to 106).
void Window(TProjectText& p, int k, int shape, int x, int y, int width, int height, int alpha = 255,
            bool shadow = false);

// Library movie clip k (1 to 5) by its template name, at a scale in percent.
void MovieClip(TProjectText& p, int k, std::string_view templateName, int x, int y, int scale = 100);
// The frame size of a clip template of the library, read from the program
// folder the generator writes (SetDesignProgramFolder).
struct TClipSize {
  int width = 0, height = 0;
};
TClipSize ClipSize(std::string_view templateName);
void SetDesignProgramFolder(const std::filesystem::path& program);

// The places and sizes of a project's elements by key ("Animated Text1",
// "Static Text2", "MovieClip1" ...) as the designer's layer list gives them
// after a rebuild: texts measured in their fonts, clips at their
// scale. Composes with the library of the program folder (SetDesignProgramFolder).
struct TLayerBox {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};
std::map<std::string, TLayerBox, std::less<>> MeasuredLayers(const TProjectText& p);

// Background sound (a file of sound/) with sound control `control` (1 to 7) at x, y.
void Sound(TProjectText& p, std::string_view file, int control, int x, int y);
// Loading screen `screen` (1 to 10).
void LoadingScreen(TProjectText& p, int screen);

}  // namespace marvique::libgen
