// Delete, move and resize of a stage element: each writes the element's
// settings and then starts the rebuild its caller supplies.

#include <algorithm>

#include "project/ElementPlacement.h"
#include "project/SiteProject.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The host's callbacks are optional. An empty std::function is skipped here, where calling it
// would throw std::bad_function_call.
void Call(const std::function<void()>& f) {
  if (f) f();
}

// A key, or the list name of an element of the current layer list.
std::string ResolveKey(const TSiteProject& project, std::string_view key) {
  // When FindElement matches the text, the element's key is used. Otherwise the text is taken as a
  // key as it is, so an unknown name reaches actions that match nothing and change no setting.
  const TSiteElement* element = project.FindElement(key);
  return element ? element->key : std::string(key);
}

// This is shown only for these two keys, and only while their link button has a style index above
// 0. Nothing is shown unless the host supplies showMessage. Move and resize call this; delete does
// not.
void ShowLinkMessage(const TSiteProject& project, std::string_view key, const TElementActionHost& host) {
  std::string message;
  if (key == "SlideShow" && SlideshowLinked(project)) message = "Slideshow linked to Button Memo!";
  if (key == "Image Menu" && ImageMenuLinked(project)) message = "Image Menu linked to Button Memo!";
  if (!message.empty() && host.showMessage) host.showMessage(message);
}

// The literal "buttonindex8" and "buttonindex21" are the settings SlideshowLinked and
// ImageMenuLinked read, so clearing them with link buttons also unlinks the slideshow and the
// image menu.
void ClearButtonStyles(TSettingStore& s, G group, bool withLinkButtons) {
  for (int n = 1; n <= 20; ++n) s.SetIndex(group, ButtonSettingName("buttonindex", n), 0);
  if (withLinkButtons) {
    s.SetIndex(group, "buttonindex8", 0);
    s.SetIndex(group, "buttonindex21", 0);
  }
}

// The checks run in order and the first match returns. A delete mostly empties a text block,
// clears a flag, or sets a choice to 0 or "None", so the element stops being shown. A key that
// matches no check changes nothing.
void ApplyDelete(TSiteProject& p, std::string_view key) {
  TSettingStore& s = p.Settings();
  if (int k = ElementSlot(key, "Animated Text", 1, 3)) return p.SetTextBlock("AnimatedText" + std::to_string(k), "");
  if (int k = ElementSlot(key, "HTML Text", 1, 7)) return p.SetTextBlock("StaticMemo" + std::to_string(k), "");
  if (int k = ElementSlot(key, "Static Text", 2, 6)) return p.SetTextBlock("TextMemo" + std::to_string(k), "");
  if (key == "Fly Effect Text") return p.SetTextBlock("TextMemo1", "");
  // For all 20 buttons this turns the memo flag off and the link flag on, rather than emptying a
  // text.
  if (key == "Button Memo") {
    for (int n = 1; n <= 20; ++n) {
      s.SetFlag(G::Button, ButtonSettingName("buttonmemocheckbox", n), false);
      s.SetFlag(G::Button, ButtonSettingName("buttonlinkcheckbox", n), true);
    }
    return;
  }
  if (key == "Button") return ClearButtonStyles(s, G::Button, true);
  // "Button" itself matched just above, so this check sees only the individual and link buttons,
  // and it clears that one button's style.
  if (auto style = ButtonStyleSetting(key)) return s.SetIndex(G::Button, *style, 0);
  if (key == "Menu") return p.SetTextBlock("MemoListbox1", "");
  if (key == "3D_Menu") return ClearButtonStyles(s, G::D3Button, false);
  if (key == "Album Thumb") return s.SetFlag(G::Slideshow, "thumbenabled", false);
  if (key == "SlideShow") return p.SetTextBlock("Photos", "");
  if (key == "3D_SlideShow") return p.SetTextBlock("3D_Photos", "");
  if (key == "Image Menu") return p.SetTextBlock("NewsReader", "");
  if (key == "eShop Slidebar") {
    s.SetFlag(G::Shop, "flash_shopping_cat_list", false);
    s.SetFlag(G::Shop, "flash_shopping_pricerange", false);
    return;
  }
  if (key == "eShop") {
    p.SetTextBlock("Shopping_Memo", "");
    p.SetTextBlock("Shopping_Memo_Cat", "");
    return;
  }
  if (key == "Sound") {
    s.SetIndex(G::Options, "bgsoundcontrol", 0);
    s.SetText(G::Options, "bgsound", "None");
    return;
  }
  if (key == "Static Image1") return s.SetText(G::StaticImage, "StaticImageText", "None");
  if (int k = ElementSlot(key, "Static Image", 2, 3))
    return s.SetText(G::StaticImage, "StaticImageText" + std::to_string(k), "None");
  // MovieClip0 is removed by its file name. MovieClip1 to MovieClip5 are reset to library row 0,
  // which is the empty choice.
  if (key == "MovieClip0") return s.SetText(G::MovieClip, "PageEffect_filename1", "None");
  if (int k = ElementSlot(key, "MovieClip", 1, 5)) return s.SetIndex(G::MovieClip, "PageEffectID" + std::to_string(k), 0);
  if (int k = ElementSlot(key, "Window", 1, 5)) return s.SetIndex(G::ShapeBox, "shape" + std::to_string(k) + "listbox", 0);
  if (key == "BG Image3") return s.SetText(G::StaticImage, "BGImageText3", "None");
  if (key == "Welcome Loading") return s.SetIndex(G::Options, "preloadindex", 0);
}

// Moves animated text k: its settings block is read into the animated-text
// editor, the position changed and the block written back; the editor keeps
// the settings it held before.
void MoveAnimatedText(TSiteProject& p, int k, int dx, int dy) {
  std::string tag = "AnimatedTextXML" + std::to_string(k);
  TSettingStore& s = p.Settings();
  // Reading the block overwrites the editor's DynamicText group and its unnamed font. Both are
  // saved here first and restored at the end, after the block is written back.
  auto savedSettings = s.GroupValues(G::DynamicText);
  TSiteFont savedFont = p.Font("");
  ReadSettingsBlock(p, p.TextBlock(tag));
  s.SetIntegerClamped(G::DynamicText, "TextPosX", s.Integer(G::DynamicText, "TextPosX") + dx);
  s.SetIntegerClamped(G::DynamicText, "TextPosY", s.Integer(G::DynamicText, "TextPosY") + dy);
  // The cached position is read back after clamping, so it matches the stored setting rather than
  // the value requested.
  p.AnimatedTextPosition(k) = {s.Integer(G::DynamicText, "TextPosX"), s.Integer(G::DynamicText, "TextPosY")};
  p.SetTextBlock(tag, WriteSettingsBlock(p));
  s.SetGroupValues(G::DynamicText, std::move(savedSettings));
  p.SetFont("", savedFont);
}

// Both values pass through SetIntegerClamped, so the stored size may differ from the size
// requested.
void SetSize(TSettingStore& s, const TElementSettings& size, int width, int height) {
  s.SetIntegerClamped(size.group, size.first, width);
  s.SetIntegerClamped(size.group, size.second, height);
}

void ApplyResize(TSiteProject& p, std::string_view key, int width, int height) {
  TSettingStore& s = p.Settings();
  // These two elements also record their resulting extent. It is read back after clamping, so the
  // stage draws the size that was stored.
  if (key == "Button Memo" || key == "SlideShow") {
    // ElementSizeSettings has entries for both of these keys, so the optional is always set here.
    auto size = *ElementSizeSettings(key);
    SetSize(s, size, width, height);
    p.SetExtent(key, {s.Integer(size.group, size.first), s.Integer(size.group, size.second)});
    return;
  }
  if (key == "Static Image1" || ElementSlot(key, "Static Image", 2, 3) || key == "BG Image3") {
    SetSize(s, *ElementSizeSettings(key), width, height);
    int k = ElementSlot(key, "Static Image", 2, 3);
    // After a resize, the per-image flag is set to false: "bgimagewh3", "staticimagewh2" or
    // "staticimagewh3", or "staticimagewh" for Static Image1.
    s.SetFlag(G::StaticImage, key == "BG Image3" ? "bgimagewh3" : k ? "staticimagewh" + std::to_string(k) : "staticimagewh",
              false);
    return;
  }
  if (key == "MovieClip0" || ElementSlot(key, "MovieClip", 1, 5)) {
    // Scaled from the clip's own size (the extent of a clip drawn at 100 %
    // when that was not recorded); the aspect is kept by the smaller scale.
    TSiteExtent unscaled = p.Extent(UnscaledClipExtentKey(key));
    if (unscaled.width <= 0) unscaled = p.Extent(key);
    if (unscaled.width <= 0 || unscaled.height <= 0) return;
    // Integer percentages, truncated. For example, a clip of 200×100 resized to 300×120 gives a
    // height scale of 120 and a width scale of 150, so the scale is 120.
    int scale = std::min(height * 100 / unscaled.height, width * 100 / unscaled.width);
    // The key's suffix, "0" for MovieClip0 or "1" to "5", names that clip's scale setting.
    std::string k(key.substr(std::string_view("MovieClip").size()));
    s.SetIntegerClamped(G::MovieClip, "PageBackGroundScalewidth" + k, scale);
    return;
  }
  // The 3D menu and the 3D slideshow are sized by a radius only: the width is used and the height
  // is ignored.
  if (key == "3D_Menu") return s.SetIntegerClamped(G::D3Button, "buttonradius", width);
  if (key == "3D_SlideShow") return s.SetIntegerClamped(G::D3Slideshow, "d3_slideshow_radius", width);
  // A key with no size settings changes nothing, but ResizeElement still runs the rebuild.
  if (auto size = ElementSizeSettings(key)) SetSize(s, *size, width, height);
}

}  // namespace

// Only delete turns automatic rebuilding on (through setAutoRebuild) before it rebuilds, and it
// shows no link message.
void DeleteElement(TSiteProject& project, std::string_view key, const TElementActionHost& host) {
  ApplyDelete(project, ResolveKey(project, key));
  Call(host.setAutoRebuild);
  Call(host.rebuild);
}

void MoveElement(TSiteProject& project, std::string_view keyOrName, int dx, int dy, const TElementActionHost& host) {
  std::string key = ResolveKey(project, keyOrName);
  ShowLinkMessage(project, key, host);
  // Animated texts have no entry in ElementPositionSettings, so they must be checked first.
  if (int k = ElementSlot(key, "Animated Text", 1, 3)) {
    MoveAnimatedText(project, k, dx, dy);
  } else if (auto place = ElementPositionSettings(key)) {
    TSettingStore& s = project.Settings();
    // The offset is added to the stored value and clamped. A key with neither kind of position
    // still gets a rebuild.
    s.SetIntegerClamped(place->group, place->first, s.Integer(place->group, place->first) + dx);
    s.SetIntegerClamped(place->group, place->second, s.Integer(place->group, place->second) + dy);
  }
  Call(host.rebuild);
}

void ResizeElement(TSiteProject& project, std::string_view keyOrName, int width, int height,
                   const TElementActionHost& host) {
  // Only a request of 0×0 is ignored, and then with no rebuild. A single zero dimension goes
  // ahead.
  if (width == 0 && height == 0) return;
  std::string key = ResolveKey(project, keyOrName);
  ShowLinkMessage(project, key, host);
  ApplyResize(project, key, width, height);
  Call(host.rebuild);
}

}  // namespace marvique
