#pragma once
// Helpers the component movies of the library share: colours, named clips
// made of shapes, device-font text fields and compiled frame scripts.
//
//   auto movie = NewLibraryMovie(150, 60);
//   TFlashShape& bar = movie->AddRectangle(0, 0, 130, 12);
//   bar.SetSolidFill(Colour(0x33AAFF));
//   Place(*movie, Clip(*movie, {&bar}), 2, "nl_bar", 10, 34);
//   AddFrameScript(*movie, "this.nl_bar._xscale = 50;");

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashText.h"

namespace marvique::libgen {

// 0xRRGGBB with an alpha, as shapes take it.
TSWFRGBARec Colour(uint32_t rgb, uint8_t alpha = 255);
// 0xRRGGBB as the opaque 0xAABBGGRR value texts take.
uint32_t TextColour(uint32_t rgb);

// The source of a component's script: tools/libgen/scripts/<name>.as, one
// file per component family. The style parameters come first, each set on
// the component's clip ("this.cm_vertical = true;"), so one script serves
// every style of its family; a value is script source (12, true, "text").
// Raises std::runtime_error naming the file when it cannot be read.
using TScriptParams = std::vector<std::pair<std::string, std::string>>;
std::string ComponentScript(std::string_view name, const TScriptParams& params = {});

// Compiles the script (ScriptCompiler.h) into the frame being built.
void AddFrameScript(TFlashMovie& movie, const std::string& source);
void AddFrameScript(TFlashSprite& sprite, const std::string& source);

// A one-frame sprite holding the parts at depths 1, 2, ...: a piece a script
// moves, scales, turns or hides as a whole.
TFlashSprite& Clip(TFlashMovie& movie, std::initializer_list<TFlashVisualObject*> parts);

// Places a visual on the main timeline or in a sprite, named and moved when
// a name or a position is given.
TFlashPlaceObject& Place(TFlashMovie& movie, TFlashVisualObject& visual, uint16_t depth,
                         const std::string& name = {}, int32_t x = 0, int32_t y = 0);
TFlashPlaceObject& Place(TFlashSprite& sprite, TFlashVisualObject& visual, uint16_t depth,
                         const std::string& name = {}, int32_t x = 0, int32_t y = 0);

// A dynamic text field in the player's sans-serif device font (so nothing is
// embedded and nothing is renamed on import), read-only and not selectable;
// alignment 0 left, 1 right, 2 centre.
TFlashText& DeviceText(TFlashMovie& movie, const std::u16string& text, uint32_t rgb, TRect rect, int32_t size,
                       bool bold = false, uint8_t alignment = 0);

// Shapes with one fill: a solid colour, or a two-colour gradient running
// from top to bottom.
TFlashShape& FilledRect(TFlashMovie& movie, TRect r, TSWFRGBARec fill, int32_t radius = 0);
TFlashShape& GradientRect(TFlashMovie& movie, TRect r, TSWFRGBARec top, TSWFRGBARec bottom,
                          int32_t radius = 0);
TFlashShape& FilledCircle(TFlashMovie& movie, int32_t cx, int32_t cy, int32_t r, TSWFRGBARec fill);
TFlashShape& FilledPolygon(TFlashMovie& movie, const std::vector<TPoint>& points, TSWFRGBARec fill);
// An outline only.
TFlashShape& OutlineRect(TFlashMovie& movie, TRect r, uint16_t width, TSWFRGBARec line, int32_t radius = 0);

}  // namespace marvique::libgen
