/*
 * Maps the keys of stage elements to the setting group and the pair of setting names that hold
 * each element's position or size, and to the style setting of individual buttons. ElementSlot
 * reads numbered keys, and every lookup depends on it. The move, resize and delete actions choose
 * their writes from these maps. The file also tells whether the link buttons are set, and reads an
 * animated text's position out of its settings block.
 */
#include "project/ElementPlacement.h"

#include <charconv>

namespace marvique {

namespace {

using G = TSettingGroup;

// Joins a base name and a number. For example, N("staticmemoposx", 3) gives "staticmemoposx3".
std::string N(std::string_view base, int k) { return std::string(base) + std::to_string(k); }

}  // namespace

// Some traces with prefix "Button" and range 2 to 20: "Button12" gives 12. "Button" alone gives 0.
// "Button02" is rejected for its leading zero. "Button_ImageMenu" gives 0 because from_chars
// fails. "Button21" gives 0 because it is out of range. Because 0 means no match, callers use lo
// of 1 or more.
int ElementSlot(std::string_view key, std::string_view prefix, int lo, int hi) {
  if (!key.starts_with(prefix) || key.size() == prefix.size()) return 0;
  std::string_view digits = key.substr(prefix.size());
  int k = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (error != std::errc() || end != digits.data() + digits.size() ||
      (digits[0] == '0' && digits.size() > 1)) return 0;
  return k >= lo && k <= hi ? k : 0;
}

// This is true for exactly the keys whose position ElementPositionSettings gives as button_offset
// settings.
bool IsBarOffset(std::string_view key) {
  return ElementSlot(key, "Button", 2, 20) || key == "Button_ImageMenu" || key == "Button_Slideshow";
}

// The first match wins. "Button1" matches neither the numbered range 2 to 20 nor the exact
// "Button", so it gets nullopt. The link buttons use the literal suffixes 21 and 88.
std::optional<TElementSettings> ElementPositionSettings(std::string_view key) {
  if (int k = ElementSlot(key, "HTML Text", 1, 7)) return TElementSettings{G::StaticMemo, N("staticmemoposx", k), N("staticmemoposy", k)};
  if (int k = ElementSlot(key, "Button", 2, 20)) return TElementSettings{G::Button, N("button_offset_x", k), N("button_offset_y", k)};
  if (key == "Button_ImageMenu") return TElementSettings{G::Button, "button_offset_x21", "button_offset_y21"};
  if (key == "Button_Slideshow") return TElementSettings{G::Button, "button_offset_x88", "button_offset_y88"};
  if (key == "Button Memo") return TElementSettings{G::Button, "buttonmemoposx", "buttonmemoposy"};
  if (key == "Button") return TElementSettings{G::Button, "buttonx1", "buttony1"};
  if (key == "Menu") return TElementSettings{G::Menu, "menu_pos_x1", "menu_pos_y1"};
  if (key == "3D_Menu") return TElementSettings{G::D3Button, "buttonx1", "buttony1"};
  if (key == "Album Thumb") return TElementSettings{G::Slideshow, "galleryx", "galleryy"};
  if (key == "SlideShow") return TElementSettings{G::Slideshow, "photox", "photoy"};
  if (key == "3D_SlideShow") return TElementSettings{G::D3Slideshow, "d3_slideshow_photox", "d3_slideshow_photoy"};
  if (key == "Image Menu") return TElementSettings{G::NewsReader, "newsreader_photox", "newsreader_photoy"};
  if (key == "eShop Slidebar")
    return TElementSettings{G::Shop, "flash_shopping_Slidebar_photox", "flash_shopping_slidebar_photoy"};
  if (key == "eShop") return TElementSettings{G::Shop, "flash_shopping_photox", "flash_shopping_photoy"};
  if (int k = ElementSlot(key, "Static Text", 2, 6))
    return TElementSettings{G::StaticText, "Description" + std::to_string(k) + "PosX", "Description" + std::to_string(k) + "PosY"};
  if (key == "Fly Effect Text") return TElementSettings{G::StaticText, "Description1PosX", "Description1PosY"};
  if (key == "Sound") return TElementSettings{G::Options, "bgsoundcontrolx", "bgsoundcontroly"};
  if (key == "Static Image1") return TElementSettings{G::StaticImage, "staticimagex", "staticimagey"};
  if (int k = ElementSlot(key, "Static Image", 2, 3)) return TElementSettings{G::StaticImage, N("staticimagex", k), N("staticimagey", k)};
  if (key == "MovieClip0") return TElementSettings{G::MovieClip, "PageBackGroundPosX0", "PageBackGroundPosY0"};
  if (int k = ElementSlot(key, "MovieClip", 1, 5)) return TElementSettings{G::MovieClip, N("PageBackGroundPosX", k), N("PageBackGroundPosY", k)};
  if (int k = ElementSlot(key, "Window", 1, 5))
    return TElementSettings{G::ShapeBox, "shape" + std::to_string(k) + "posx", "shape" + std::to_string(k) + "posy"};
  if (key == "BG Image3") return TElementSettings{G::StaticImage, "BGimagex3", "BGimagey3"};
  return std::nullopt;
}

// Buttons, 3D elements and movie clips get nullopt here. ApplyResize handles them separately,
// through radius or scale settings.
std::optional<TElementSettings> ElementSizeSettings(std::string_view key) {
  if (int k = ElementSlot(key, "HTML Text", 1, 7)) return TElementSettings{G::StaticMemo, N("staticmemowidth", k), N("staticmemoheight", k)};
  if (int k = ElementSlot(key, "Window", 1, 5))
    return TElementSettings{G::ShapeBox, "shape" + std::to_string(k) + "width", "shape" + std::to_string(k) + "height"};
  if (key == "Menu") return TElementSettings{G::Menu, "menuwidth", "menuheight"};
  if (key == "eShop") return TElementSettings{G::Shop, "banner_rotator_width", "banner_rotator_height"};
  if (key == "Image Menu") return TElementSettings{G::NewsReader, "Newsreader_width", "Newsreader_height"};
  if (key == "Button Memo") return TElementSettings{G::Button, "buttonmemopanelwidth", "buttonmemopanelheight"};
  if (key == "SlideShow") return TElementSettings{G::Slideshow, "photowidth", "photoheight"};
  if (key == "Static Image1") return TElementSettings{G::StaticImage, "staticimagewidth", "staticimageheight"};
  if (int k = ElementSlot(key, "Static Image", 2, 3))
    return TElementSettings{G::StaticImage, N("staticimagewidth", k), N("staticimageheight", k)};
  if (key == "BG Image3") return TElementSettings{G::StaticImage, "BGimagewidth3", "BGimageheight3"};
  return std::nullopt;
}

// The link buttons' style settings are the literal names that SlideshowLinked and ImageMenuLinked
// read.
std::optional<std::string> ButtonStyleSetting(std::string_view key) {
  if (int k = ElementSlot(key, "Button", 2, 20)) return ButtonSettingName("buttonindex", k);
  if (key == "Button_ImageMenu") return "buttonindex21";
  if (key == "Button_Slideshow") return "buttonindex8";
  return std::nullopt;
}

// A link counts as set while its button's style index is above 0. ClearButtonStyles and delete
// reset it to 0.
bool SlideshowLinked(const TSiteProject& project) { return project.Settings().Index(G::Button, "buttonindex8") > 0; }
bool ImageMenuLinked(const TSiteProject& project) { return project.Settings().Index(G::Button, "buttonindex21") > 0; }

// A value is written as "%%%Name>TextPosX%%%/Name>%%%Value>40%%%/Value>", which gives x = 40. The
// closing name tag is part of the search text, so only the exact name matches. A missing name
// gives 0, a missing closing value tag gives an empty text, and any value ParseIntegerText does
// not return gives 0.
TTextPosition SettingsBlockPosition(std::string_view block) {
  auto number = [&](std::string_view name) {
    std::string open = "%%%Name>" + std::string(name) + "%%%/Name>%%%Value>";
    size_t start = block.find(open);
    if (start == std::string_view::npos) return 0;
    start += open.size();
    size_t end = block.find("%%%/Value>", start);
    return ParseIntegerText(block.substr(start, end == std::string_view::npos ? 0 : end - start)).value_or(0);
  };
  return {number("TextPosX"), number("TextPosY")};
}

}  // namespace marvique
