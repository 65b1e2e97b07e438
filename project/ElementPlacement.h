#pragma once
// Where each element of the catalogue keeps its position and size: shared by
// the layer list and by the move, resize and delete operations.

#include <optional>
#include <string>
#include <string_view>

#include "project/SiteProject.h"

namespace marvique {

// The number k of a key "prefix"k with lo <= k <= hi, or 0.
int ElementSlot(std::string_view key, std::string_view prefix, int lo, int hi);

struct TElementSettings {
  TSettingGroup group{};
  std::string first, second;  // x and y, or width and height
};

// The position settings of an element. For the individual buttons they are
// offsets from the bar's origin (`buttonx1`, `buttony1`). Animated texts keep
// their position inside their settings block and have none here.
std::optional<TElementSettings> ElementPositionSettings(std::string_view key);
bool IsBarOffset(std::string_view key);

// The size settings of the elements whose size is a pair of settings.
std::optional<TElementSettings> ElementSizeSettings(std::string_view key);

// The style choice of an individual button key ("Button2" ... "Button20",
// "Button_ImageMenu", "Button_Slideshow").
std::optional<std::string> ButtonStyleSetting(std::string_view key);

// The link buttons tie the slideshow and the image menu to the memo panel.
bool SlideshowLinked(const TSiteProject& project);
bool ImageMenuLinked(const TSiteProject& project);

// TextPosX, TextPosY inside an animated text's settings block (0 when missing).
TTextPosition SettingsBlockPosition(std::string_view block);

}  // namespace marvique
