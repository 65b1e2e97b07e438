/*
 * Collects, for one opened template project, the page elements it places and the library style
 * members those elements use, and separately lists the texts a visitor would read. ProjectCoverage
 * runs four collectors over the same TCoverage map: texts, navigation, pictures and extras. A
 * family's set can therefore gain members from more than one collector; for example, "button
 * faces" takes faces from both the button bar and the 3D carousel. An element counts as present
 * when its text block is non-empty or its setting index is positive, and setting names are built
 * from numbered bases by N and B. ProjectTexts walks the same blocks and settings on its own to
 * gather the captions.
 */
#include "tools/gallery/GalleryCoverage.h"

#include <regex>

#include "project/ClipLibrary.h"
#include "project/SettingCatalog.h"
#include "project/Workspace.h"

namespace marvique::gallery {

namespace {

using G = TSettingGroup;

// The checked member of the radio group of settings that `member` belongs
// to ("" when none is).
std::string CheckedRadio(const TSettingStore& s, G group, std::string_view member) {
  // Find gives the member's position in the group's settings, or a negative value when the group
  // has no such setting.
  const TSettingGroupDef& def = SettingGroupDef(group);
  const int index = def.Find(member);
  if (index < 0) return "";
  // The member's radio key selects the positions of every setting sharing that key. The first of
  // them whose flag is set wins, so when two flags are set, the one earlier in that list is
  // reported.
  auto members = def.radioMembers.find(def.settings[size_t(index)].radio);
  if (members == def.radioMembers.end()) return "";
  for (size_t i : members->second)
    if (s.Flag(group, def.settings[i].name)) return def.settings[i].name;
  return "";
}

// The name/value pairs of an animated text's settings block ("<" stored as "%%%").
std::map<std::string, std::string> BlockSettings(const std::string& block) {
  // Each match captures a name, which may not contain '%', and a value, which may be empty. For
  // example, "%%%Name>TextEffectID%%%/Name>%%%Value>4%%%/Value>" yields TextEffectID -> "4". The
  // regex is static, so it is compiled only once.
  static const std::regex pair("%%%Name>([^%]+)%%%/Name>%%%Value>([^%]*)%%%/Value>");
  std::map<std::string, std::string> settings;
  // A name that appears twice keeps its last value.
  for (std::sregex_iterator it(block.begin(), block.end(), pair), end; it != end; ++it)
    settings[(*it)[1]] = (*it)[2];
  return settings;
}

// A plain numbered name: N("TextMemo", 3) is "TextMemo3".
std::string N(const std::string& base, int n) { return base + std::to_string(n); }
// Button-numbered names: base1 ... base7, then base_8 ... base_20.
std::string B(const std::string& base, int n) { return base + (n <= 7 ? "" : "_") + std::to_string(n); }

// An element exists when the project's text block under that tag is non-empty.
bool Has(const TSiteProject& p, const std::string& tag) { return !p.TextBlock(tag).empty(); }

// Animated texts 1 to 3 each add their fly-in effect. Every flag set to "True" in their settings
// block adds a member to the art letter, 3D art text or background family, named by the part after
// the prefix.
void Texts(const TSiteProject& p, TCoverage& c) {
  auto& e = c["elements"];
  for (int k = 1; k <= 3; ++k) {
    if (!Has(p, N("AnimatedText", k))) continue;
    e.insert("Animated Text");
    // The settings come from the matching "AnimatedTextXML" block, not from the text itself. A
    // missing TextEffectID reads as "", so "fly-in " is recorded on its own.
    auto block = BlockSettings(p.TextBlock(N("AnimatedTextXML", k)));
    c["text effects"].insert("fly-in " + block["TextEffectID"]);
    for (const auto& [name, value] : block) {
      if (value != "True") continue;
      // substr(16) strips the 16-character prefix, so "FontFrontArtTextX" gives "X". The
      // "...Enabled" switches are not members.
      if (name.starts_with("FontFrontArtText") && name != "FontFrontArtTextEnabled") c["art letters"].insert(name.substr(16));
      if (name.starts_with("Font_3D_ArtText_") && name != "Font_3D_ArtText_Enabled") c["3D art text"].insert(name.substr(16));
      // substr(20) strips the 20 characters of "FontBackgroundEffect"; the "None" choice adds no
      // background member.
      if (name.starts_with("FontBackgroundEffect") && name != "FontBackgroundEffectNone")
        c["text effects"].insert("background " + name.substr(20));
    }
  }
  // TextMemo2 to TextMemo6 are static texts; TextMemo1 is the fly text handled below.
  for (int k = 2; k <= 6; ++k)
    if (Has(p, N("TextMemo", k))) e.insert("Static Text");
  if (Has(p, "TextMemo1")) {
    e.insert("Fly Text");
    // The fly text member is the number of its in-effect index.
    c["text effects"].insert("fly text " + std::to_string(p.Settings().Index(G::StaticText, "Description1FontInEffect")));
  }
  // HTML text layers are StaticMemo1 to StaticMemo7, and any one of them is enough.
  for (int k = 1; k <= 7; ++k)
    if (Has(p, N("StaticMemo", k))) e.insert("HTML Text");
}

// Buttons 1 to 20 with a face index above 0 are placed. B switches to "_" after 7, so n=8 reads
// "buttonindex_8".
void Navigation(const TSiteProject& p, TCoverage& c) {
  const TSettingStore& s = p.Settings();
  auto& e = c["elements"];
  for (int n = 1; n <= 20; ++n) {
    const int face = s.Index(G::Button, B("buttonindex", n));
    if (face <= 0) continue;
    e.insert("Button Bar");
    c["button faces"].insert(std::to_string(face));
    // A memo panel needs both its checkbox set and a non-empty memo text.
    if (s.Flag(G::Button, B("buttonmemocheckbox", n)) && Has(p, B("ButtonMemo", n))) {
      e.insert("Memo Panels");
      // Button 1's effect setting carries no number ("buttonmemoeffect"), while n=2 reads
      // "buttonmemoeffect2".
      c["memo panels"].insert(std::to_string(s.Index(G::Button, n == 1 ? "buttonmemoeffect" : B("buttonmemoeffect", n))));
    }
  }
  // The menu is present when its listbox has any lines. Its style is the checked radio of the
  // group containing "multi_level_menu_radiobutton", or "" when none is checked.
  if (!p.TextBlockLines("MemoListbox1").empty()) {
    e.insert("Menu");
    c["menu styles"].insert(CheckedRadio(s, G::Menu, "multi_level_menu_radiobutton"));
  }
  for (int n = 1; n <= 20; ++n) {
    // Carousel buttons use the same numbered names but in the D3Button group.
    const int face = s.Index(G::D3Button, B("buttonindex", n));
    if (face <= 0) continue;
    e.insert("3D Carousel");
    c["button faces"].insert(std::to_string(face));
  }
}

void Pictures(const TSiteProject& p, TCoverage& c) {
  const TSettingStore& s = p.Settings();
  auto& e = c["elements"];
  auto& photo = c["photo components"];
  if (!p.TextBlockLines("Photos").empty()) {
    e.insert("Photo Album");
    // The album's transition and border indices are recorded as numbered members of two different
    // families.
    photo.insert("album transition " + std::to_string(s.Index(G::Slideshow, "slideshoweffect")));
    c["picture frames"].insert("album border " + std::to_string(s.Index(G::Slideshow, "photoborderindex")));
    if (s.Flag(G::Slideshow, "thumbenabled")) photo.insert("album thumbnails");
  }
  if (!p.TextBlockLines("3D_Photos").empty()) {
    e.insert("3D Slideshow");
    photo.insert("3D slideshow " + std::to_string(s.Index(G::D3Slideshow, "d3_slideshow_HV")));
  }
  if (!p.TextBlockLines("NewsReader").empty()) {
    e.insert("Image Menu");
    // Both the image menu and the shop take their style from a radio group, so "" is inserted when
    // nothing is checked.
    photo.insert(CheckedRadio(s, G::NewsReader, "IconMenu_List"));
  }
  if (!p.TextBlockLines("Shopping_Memo").empty()) {
    e.insert("Shop");
    photo.insert(CheckedRadio(s, G::Shop, "flash_shopping_list_store"));
  }
  // kShapes is indexed by the staticimageshape value; values outside 0 to 5 add no frame member.
  static const char* const kShapes[] = {"round rect", "circle", "ellipse", "star", "diamond", "rectangle"};
  for (int k = 1; k <= 3; ++k) {
    // Image 1's settings carry no number, while images 2 and 3 end in "2" and "3" (e.g.
    // "StaticImageText2").
    const std::string n = k == 1 ? "" : std::to_string(k);
    // An empty picture text or "None" marks the slot as unused.
    if (s.Text(G::StaticImage, "StaticImageText" + n).empty() || s.Text(G::StaticImage, "StaticImageText" + n) == "None")
      continue;
    e.insert("Static Image");
    const int shape = s.Index(G::StaticImage, "staticimageshape" + n);
    if (shape >= 0 && shape < 6) c["picture frames"].insert(kShapes[shape]);
    // Each look's flag name is "staticimage" plus the look plus the slot number, e.g.
    // "staticimageGlow3". The look name itself becomes the member.
    for (const char* look : {"border", "shadow", "Glow", "Bevel"})
      if (s.Flag(G::StaticImage, "staticimage" + std::string(look) + n)) c["picture frames"].insert(look);
    if (s.Flag(G::StaticImage, "staticimageWaterEffect" + n)) c["water effect"].insert("water");
  }
  for (int k = 1; k <= 5; ++k) {
    // Names run "shape1listbox" to "shape5listbox"; an index of 0 means no window.
    const int shape = s.Index(G::ShapeBox, "shape" + std::to_string(k) + "listbox");
    if (shape <= 0) continue;
    e.insert("Window");
    c["window shapes"].insert(std::to_string(shape));
  }
  // PageEffectID is a row index into the clip library. Row 0 means no clip, and indices past the
  // table are skipped.
  const auto rows = ClipLibraryRows();
  for (int k = 1; k <= 5; ++k) {
    const int row = s.Index(G::MovieClip, N("PageEffectID", k));
    if (row <= 0 || size_t(row) >= rows.size()) continue;
    e.insert("Movie Clip");
    c["clip categories"].insert(ClipCategory(rows[size_t(row)].caption));
  }
}

void Extras(const TSiteProject& p, TCoverage& c) {
  const TSettingStore& s = p.Settings();
  const std::string sound = s.Text(G::Options, "bgsound");
  // "", "None" and a single space all mean there is no background sound.
  if (!sound.empty() && sound != "None" && sound != " ") {
    c["elements"].insert("Sound");
    c["sound controls"].insert(std::to_string(s.Index(G::Options, "bgsoundcontrol")));
  }
  if (s.Index(G::Options, "preloadindex") > 0) {
    c["elements"].insert("Loading Screen");
    c["loading screens"].insert(std::to_string(s.Index(G::Options, "preloadindex")));
  }
  // A theme is recorded only when ThemeNameAt yields a name, and it adds no element.
  if (auto theme = ThemeNameAt(s.Index(G::Options, "SWFOption_Webpage_Index"))) c["themes"].insert(*theme);
}

}  // namespace

// Takes the first non-empty bracketed part. A caption with no brackets, or only "[]", falls back
// to "Mouse".
std::string ClipCategory(const std::string& caption) {
  static const std::regex category("\\[([^\\]]+)\\]");
  std::smatch m;
  return std::regex_search(caption, m, category) ? std::string(m[1]) : "Mouse";
}

// Every collector only inserts into sets, so the order of the calls does not change the result.
TCoverage ProjectCoverage(const TSiteProject& project) {
  TCoverage coverage;
  Texts(project, coverage);
  Navigation(project, coverage);
  Pictures(project, coverage);
  Extras(project, coverage);
  return coverage;
}

// Gives the order in which the table prints families. "elements" and "themes" are not in it and
// are reported separately.
const std::vector<std::string>& StyleFamilies() {
  static const std::vector<std::string> families = {
      "button faces",  "memo panels",     "menu styles", "photo components", "picture frames", "text effects",
      "art letters",   "3D art text",     "window shapes", "clip categories", "water effect",  "sound controls",
      "loading screens"};
  return families;
}

// Texts come in a fixed order: animated texts, memos, HTML layers, buttons, menu labels, slideshow
// captions, news and shop lines, the title, then the theme post. Empty and "None" texts are
// dropped, while duplicates are kept.
std::vector<std::string> ProjectTexts(const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  std::vector<std::string> texts;
  auto add = [&](const std::string& text) {
    if (!text.empty() && text != "None") texts.push_back(text);
  };
  for (int k = 1; k <= 3; ++k) add(project.TextBlock(N("AnimatedText", k)));
  for (int k = 1; k <= 6; ++k) add(project.TextBlock(N("TextMemo", k)));
  for (int k = 1; k <= 7; ++k) add(project.TextBlock(N("StaticMemo", k)));
  for (int n = 1; n <= 20; ++n) {
    // These are the same placed buttons as in Navigation. Here a memo needs only its checkbox,
    // because add drops an empty memo anyway.
    if (s.Index(G::Button, B("buttonindex", n)) <= 0) continue;
    add(s.Text(G::Button, B("buttontext", n)));
    if (s.Flag(G::Button, B("buttonmemocheckbox", n))) add(project.TextBlock(B("ButtonMemo", n)));
  }
  // A menu line is "[label] url=..."; its label is what shows.
  for (const std::string& line : project.TextBlockLines("MemoListbox1"))
    add(line.substr(0, line.find("] url=")));
  // A 3D slideshow line is "picture#caption".
  for (const std::string& line : project.TextBlockLines("3D_Photos"))
    if (line.find('#') != std::string::npos) add(line.substr(line.find('#') + 1));
  // News reader and shop lines are added whole, one text per line.
  for (const char* block : {"NewsReader", "Shopping_Memo"})
    for (const std::string& line : project.TextBlockLines(block)) add(line);
  // The HTML page title.
  add(s.Text(G::Options, "htmltitleedit"));
  // The post of the page around the movie.
  if (ThemeNameAt(s.Index(G::Options, "SWFOption_Webpage_Index"))) {
    // The shop's eshop texts are counted only when the project uses a theme.
    add(s.Text(G::Shop, "flash_shopping_eshop_text"));
    add(s.Text(G::Shop, "flash_shopping_eshop_content"));
  }
  return texts;
}

}  // namespace marvique::gallery
