// Builds the layer list: every element of the catalogue whose condition holds,
// in the fixed order, with its place, size and stage marker.

#include "project/ElementPlacement.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Ten marker colours, cycled by MarkerPaletteColour.
constexpr TMarkerColour kPalette[10] = {{196, 255, 0}, {255, 0, 255},  {0, 255, 255}, {255, 0, 128},
                                        {0, 255, 128}, {0, 128, 255},  {128, 64, 0},  {64, 128, 0},
                                        {64, 0, 128},  {128, 128, 0}};

// Appends entries to the caller's list. markers_ numbers every marked entry and is never reset.
// colours_ picks the palette colour and restarts on RestartColours.
class TLayerListBuilder {
 public:
  TLayerListBuilder(const TSiteProject& project, std::vector<TSiteElement>& list) : project_(project), list_(list) {}

  const TSettingStore& S() const { return project_.Settings(); }
  TSiteExtent Extent(std::string_view key) const { return project_.Extent(key); }
  bool Measured(std::string_view key) const { return Extent(key).width > 0; }

  // An entry with a marker; one far off the stage is not listed.
  void Add(std::string name, std::string key, int x, int y, int width, int height,
           TLayerKind layer = TLayerKind::Flash) {
    TSiteElement element;
    element.name = std::move(name);
    // An empty key falls back to the entry's name, which is the key used for settings and extents.
    element.key = key.empty() ? element.name : std::move(key);
    element.layer = layer;
    element.x = x;
    element.y = y;
    element.width = width;
    element.height = height;
    // Entries at x of -2500 or less still get a marker index and colour but are not listed. The
    // -3000 placeholders are such entries.
    element.listed = x > -2500;
    element.markerIndex = markers_++;
    element.markerColour = MarkerPaletteColour(colours_++);
    list_.push_back(std::move(element));
  }

  // An entry at the element's position settings, with the given size.
  void AddPlaced(const std::string& name, int width, int height, std::string key = {}) {
    // The key, or the name if no key is given, selects the position settings. For bar-relative
    // elements, the bar's buttonx1/buttony1 are added. For example, x 10 with buttonx1 100 gives
    // 110.
    std::string lookup = key.empty() ? name : key;
    auto place = ElementPositionSettings(lookup);
    int x = S().Integer(place->group, place->first), y = S().Integer(place->group, place->second);
    if (IsBarOffset(lookup)) {
      x += S().Integer(G::Button, "buttonx1");
      y += S().Integer(G::Button, "buttony1");
    }
    Add(name, std::move(key), x, y, width, height);
  }

  // An entry measured by the composition: it exists when its extent has a width.
  void AddMeasured(const std::string& name, std::string key = {}) {
    // Elements with no measured width get no entry, so their marker counter does not advance.
    TSiteExtent extent = Extent(key.empty() ? name : key);
    if (extent.width > 0) AddPlaced(name, extent.width, extent.height, std::move(key));
  }

  // These entries get no coordinates, layer, marker index or colour, only a name, a key and an
  // optional size.
  void AddListedOnly(std::string name, int width = 0, int height = 0) {
    TSiteElement element;
    element.name = name;
    element.key = std::move(name);
    element.width = width;
    element.height = height;
    list_.push_back(std::move(element));
  }

  void RestartColours() { colours_ = 0; }

 private:
  const TSiteProject& project_;
  std::vector<TSiteElement>& list_;
  int markers_ = 0;
  int colours_ = 0;
};

}  // namespace

// The double modulo keeps negative counters inside the table. For example, -1 gives (-1 + 10) % 10
// = 9, and 23 gives 3.
TMarkerColour MarkerPaletteColour(int counter) { return kPalette[((counter % 10) + 10) % 10]; }

void TSiteProject::BuildLayerList() {
  // Clearing first makes every build replace the whole list.
  elements_.clear();
  TLayerListBuilder b(*this, elements_);
  const TSettingStore& s = settings_;

  // 1. Off-stage placeholders for the page theme's areas.
  b.Add("Post HTML 1", "", -3000, 0, 50, 50);
  b.Add("Post HTML 2", "", -3000, 50, 50, 50);
  b.Add("Post HTML 3", "", -3000, 150, 50, 50);
  b.Add("Slidebar Panel 1", "", -3000, 200, 50, 50);
  b.Add("Slidebar Panel 1", "", -3000, 200, 50, 50);
  b.Add("Slidebar Panel 2", "", -3000, 250, 50, 50);
  b.Add("Slidebar Panel 3", "", -3000, 300, 50, 50);
  // The seven placeholders used marker indices 0 to 6. The first animated text therefore gets
  // marker index 7 but palette colour 0.
  b.RestartColours();

  // 2. Animated texts, placed by their settings blocks.
  for (int k = 1; k <= 3; ++k) {
    std::string key = "Animated Text" + std::to_string(k);
    // A text is skipped when its AnimatedTextN block is empty. Its position comes from the
    // AnimatedTextXMLN block. Its size is the extent as is, because Add is used rather than
    // AddMeasured.
    if (TextBlock("AnimatedText" + std::to_string(k)).empty()) continue;
    TTextPosition at = SettingsBlockPosition(TextBlock("AnimatedTextXML" + std::to_string(k)));
    TSiteExtent extent = Extent(key);
    b.Add(key, "", at.x, at.y, extent.width, extent.height);
  }

  // 3. HTML layers.
  for (int k = 1; k <= 7; ++k) {
    std::string key = "HTML Text" + std::to_string(k);
    // An HTML layer exists when its StaticMemoN block has text. Its place and size come from its
    // own settings.
    if (TextBlock("StaticMemo" + std::to_string(k)).empty()) continue;
    auto size = ElementSizeSettings(key);
    auto place = ElementPositionSettings(key);
    b.Add(key, "", s.Integer(place->group, place->first), s.Integer(place->group, place->second),
          s.Integer(size->group, size->first), s.Integer(size->group, size->second), TLayerKind::HTML);
  }

  // 4, 5. The memo panel, the bar and, laid out freely, its single buttons.
  b.AddMeasured("Button Memo");
  b.AddMeasured("Button");
  // Only when buttontextHV is index 2 are the single buttons listed. Each takes the bar's measured
  // size.
  if (s.Index(G::Button, "buttontextHV") == 2) {
    TSiteExtent bar = Extent("Button");
    for (int k = 2; k <= 20; ++k) {
      std::string key = "Button" + std::to_string(k);
      // A button is listed only when its style setting's index is above 0.
      if (s.Index(G::Button, *ButtonStyleSetting(key)) > 0) b.AddPlaced(key, bar.width, bar.height);
    }
    for (const char* key : {"Button_ImageMenu", "Button_Slideshow"})
      if (s.Index(G::Button, *ButtonStyleSetting(key)) > 0) b.AddPlaced(key, bar.width, bar.height);
  }

  // 6. Menus, galleries and the shop.
  bool panelShown = Extent("Button Memo").width > 0;
  if (!TextBlockLines("MemoListbox1").empty())
    b.AddPlaced("Menu", s.Integer(G::Menu, "menuwidth"), s.Integer(G::Menu, "menuheight"));
  b.AddMeasured("3D_Menu");
  b.AddMeasured("Album Thumb");
  // The slideshow is left out while it is linked to the memo panel and the panel is shown.
  if (!(SlideshowLinked(*this) && panelShown)) b.AddMeasured("SlideShow");
  if (!TextBlockLines("3D_Photos").empty()) b.AddPlaced("3D_SlideShow", s.Integer(G::D3Slideshow, "d3_slideshow_radius"), 50);
  // The image menu needs NewsReader lines and is left out under the same linked-and-shown rule as
  // the slideshow.
  if (!TextBlockLines("NewsReader").empty() && !(ImageMenuLinked(*this) && panelShown))
    b.AddPlaced("Image Menu", s.Integer(G::NewsReader, "Newsreader_width"), s.Integer(G::NewsReader, "Newsreader_height"));
  bool products = !TextBlockLines("Shopping_Memo").empty();
  // The shop slidebar has a fixed size: 160x200 when flash_shopping_HV is 1, otherwise 360x120.
  if (products && (s.Flag(G::Shop, "flash_shopping_cat_list") || s.Flag(G::Shop, "flash_shopping_pricerange"))) {
    bool vertical = s.Index(G::Shop, "flash_shopping_HV") == 1;
    b.AddPlaced("eShop Slidebar", vertical ? 160 : 360, vertical ? 200 : 120);
  }
  if (products)
    b.AddPlaced("eShop", s.Integer(G::Shop, "banner_rotator_width"), s.Integer(G::Shop, "banner_rotator_height"));

  // 7. Static texts in descending order, then the fly text.
  for (int k = 6; k >= 2; --k)
    if (!TextBlock("TextMemo" + std::to_string(k)).empty()) b.AddMeasured("Static Text" + std::to_string(k));
  if (!TextBlock("TextMemo1").empty()) b.AddMeasured("Fly Effect Text");

  // 8. Sound control, images, movie clips, windows, back image.
  std::string sound = s.Text(G::Options, "bgsound");
  // Sound control needs a file name other than empty, a space or "None", and a control index above
  // 0.
  if (!sound.empty() && sound != " " && sound != "None" && s.Index(G::Options, "bgsoundcontrol") > 0)
    b.AddPlaced("Sound", 100, 40);
  for (int k = 1; k <= 3; ++k) b.AddMeasured("Static Image" + std::to_string(k));
  b.AddMeasured("[MC0] " + StoredFileName(s.Text(G::MovieClip, "PageEffect_filename1")), "MovieClip0");
  for (int k = 1; k <= 5; ++k) {
    int row = s.Index(G::MovieClip, "PageEffectID" + std::to_string(k));
    // clipCaption, when set, turns the clip's list row into its caption. Otherwise the row number
    // itself is shown.
    std::string caption = clipCaption ? clipCaption(row) : std::to_string(row);
    b.AddMeasured("[MC" + std::to_string(k) + "] " + caption, "MovieClip" + std::to_string(k));
  }
  for (int k = 1; k <= 5; ++k) {
    std::string key = "Window" + std::to_string(k);
    // A window exists only when its shape listbox index is above 0.
    if (s.Index(G::ShapeBox, "shape" + std::to_string(k) + "listbox") <= 0) continue;
    auto size = ElementSizeSettings(key);
    b.AddPlaced(key, s.Integer(size->group, size->first), s.Integer(size->group, size->second));
  }
  b.AddMeasured("BG Image3");

  // 9. Listed only, without markers.
  if (s.Index(G::Options, "preloadindex") > 0) b.AddListedOnly("Welcome Loading");
  int width = s.Integer(G::Options, "SWFWidth"), height = s.Integer(G::Options, "SWFHeight");
  // The layout entry carries the stage size in its name and size, for example "[Layout] 800x600".
  b.AddListedOnly("[Layout] " + std::to_string(width) + "x" + std::to_string(height), width, height);
  b.AddListedOnly("Back Ground");
}

}  // namespace marvique
