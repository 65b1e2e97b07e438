#pragma once
// The page decorations the driver adds last: the static images (images 1 to
// 3 and the background image), the windows sliced from the window shapes
// "shapetemplate"N, and the library and external movie clips.
//
//   builders.staticImages = BuildStaticImages;
//   builders.windows = BuildWindows;
//   builders.movieClips = BuildMovieClips;
//
//   // a window of style 12 drawn 580 x 430 into a sprite (the style picker's preview)
//   TFlashSprite& window = movie.AddSprite();
//   BuildSlicedWindow(movie, workspace, window, "shapetemplate12", 580, 430);

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "compose/CompositionState.h"

namespace marvique {

// The setting names of static image k (1 to 3, 4 the background image):
// image 1 has its own, images 2 and 3 a pattern, and the background image
// names of its own again.
struct TStaticImageNames {
  std::string file, x, y, width, height, noZoom, keepRatio, shape, border, borderColour;
  std::string blur, bevel, shadow, glow, water, lighten, blackWhite, alpha;
  std::string extentKey;  // the layer list's name ("Static Image1" ... "BG Image3")
};
TStaticImageNames StaticImageNames(int k);

// ---- builders (one source each: StaticImages.cpp, Windows.cpp, MovieClips.cpp)

// Images 1, 2, 3 at 893, 892, 891 as "Display_StaticImage"k and the
// background image at the windows depth - 5 as "Display_StaticImage4". A
// picture that cannot be found or read shows its message and is left out;
// the size of each image drawn is recorded as its extent and written back to
// its width and height settings.
void BuildStaticImages(TCompositionState& state);

// The windows with a style, in the sprite "Display_window" at the windows
// depth of `movie` (the page movie or the background preview), shifted by the
// offsets. A window shape that cannot be read throws ETemplateAssetError
// naming it.
void BuildWindows(TCompositionState& state, TFlashMovie& movie, int offsetX, int offsetY);

// Library clips 1 to 5 as "movieclip"k at 515 - 2(k - 1) and the external clip
// as "movieclip0" at 517, recording each one's extents.
void BuildMovieClips(TCompositionState& state);

// ---- shapes shared by the images and the clip masks

// The choices of the image shape and clip mask lists, in list order.
enum class TDecorationShape { RoundRect, Circle, Ellipse, Star, Diamond, Rectangle };
// A choice index as a shape: 0 to 4 as listed, anything else the rectangle.
TDecorationShape DecorationShapeAt(int index);
// The shape over the box: a rectangle with corners of radius 10, the circle
// round the box's centre with half its width as radius, the ellipse of the
// box, a 13-point star round the centre (outer radius half the width, inner
// four tenths of it), the diamond of the box, or the box.
TFlashShape& AddDecorationShape(TFlashMovie& movie, TDecorationShape shape, TRect box);

// ---- windows

// Where a window shape is cut into its nine parts: the width A of the left
// and right columns and the heights B of the top and C of the bottom row.
struct TSliceMarker {
  int32_t left = 30, top = 30, bottom = 30;
  bool operator==(const TSliceMarker&) const = default;
  // A shape marked with all three at most 1 is scaled whole.
  bool ScalesWhole() const { return left <= 1 && top <= 1 && bottom <= 1; }
};
// The marker of a window shape: the first placement (PlaceObject2 or 3 of
// the main timeline, PlaceObject2 in a sprite) whose instance name contains
// "posi", read as "-posi" A "x" B "x" C "p"; 30/30/30 without one. `name`
// names the shape in errors: data that is not a movie, or cannot be read,
// throws ETemplateAssetError.
TSliceMarker ReadSliceMarker(std::span<const uint8_t> swf, std::string_view name);
// The numbers of a marker name ("frame-posi12x20x16p"), or nothing.
std::optional<TSliceMarker> ParseSliceMarker(std::string_view instanceName);

// The window shape `templateName` drawn width x height into `window`: nine
// masked copies whose corners keep their size while the edges and the centre
// stretch, or one copy scaled whole. A window narrower than both side columns
// (or lower than the top and bottom rows) is widened (heightened) to them
// plus 10 pixels. Returns the size drawn.
// The colours of a window: "Change BackGround Color" tints the centre,
// "Change Border Color" the corners and edges. A colour multiplies the drawing
// relative to the grey every window starts with (192, 192, 192), so that grey,
// or a replace flag that is off, leaves the shape as drawn (and the windows of
// every project saved with the initial colours look as they always did).
inline constexpr int32_t kWindowColourAsDrawn = 0xC0C0C0;
// A colour transform of red, green and blue: multiply terms (256 = 1) and add terms.
struct TWindowTint {
  std::array<int, 3> multiply{256, 256, 256};
  std::array<int, 3> add{};
  bool operator==(const TWindowTint&) const = default;
};
struct TWindowColours {
  std::optional<TWindowTint> background, border;
};
// The tint of a replace flag and its colour (0xBBGGRR), channel by channel: a
// value v up to 192 multiplies by v / 192; above it the drawing pales toward
// white (multiply 1 - t, add 255 t with t = (v - 192) / 63). Nothing when the
// flag is off or the colour is the grey.
std::optional<TWindowTint> WindowTint(bool replace, int32_t colour);

TSiteExtent BuildSlicedWindow(TFlashMovie& movie, const TWorkspace& workspace, TFlashSprite& window,
                              std::string_view templateName, int32_t width, int32_t height,
                              const TWindowColours& colours = {});

}  // namespace marvique
