// The windows: window shapes "shapetemplate"N cut into nine masked parts and
// laid out at any size, so their corners keep their drawing while the edges
// and the centre stretch.

#include <algorithm>
#include <charconv>

#include "compose/PageDecorations.h"
#include "compose/TemplateAssets.h"
#include "swf/DisplayList.h"
#include "swf/SWFError.h"
#include "swf/SWFStreams.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Reads a decimal number at `at`, moving past it.
std::optional<int32_t> ReadNumber(std::string_view text, size_t& at) {
  int32_t value = 0;
  // from_chars takes a leading minus for int32_t, so negatives are refused below; overflow fails
  // too, and `at` moves only on success.
  auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc() || value < 0) return std::nullopt;
  at = size_t(end - text.data());
  return value;
}

bool Expect(std::string_view text, size_t& at, char c) {
  // At the end of the text or on any other character, `at` is left unchanged.
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// The instance name of a placement that may carry the marker.
const std::string* MarkerName(const TSWFTagInfo& entry, bool inSprite) {
  uint16_t code = entry.FileTagID();
  // Top-level placements may carry either tag code; inside a sprite only 26 is taken.
  if (code != 26 && (inSprite || code != 70)) return nullptr;
  auto* place = dynamic_cast<const TSWFPlaceObject2*>(entry.Object);
  if (!place || !place->HasName || place->Name.find("posi") == std::string::npos) return nullptr;
  return &place->Name;
}

// One masked part: a white rectangle `mask` placed at (x, y) and depth d,
// clipping what stands at d + 1.
void PlaceMask(TFlashMovie& movie, TFlashSprite& window, uint16_t depth, TRect mask, int32_t x, int32_t y) {
  TFlashShape& shape = movie.AddRectangle(mask.Left, mask.Top, mask.Right, mask.Bottom);
  shape.SetSolidFill(255, 255, 255, 255);
  TFlashPlaceObject& place = window.PlaceObject(&shape, depth);
  // Clip depth d + 1 makes the rectangle mask only the object at the next depth, so each part has
  // its own mask.
  place.SetClipDepth(uint16_t(depth + 1));
  place.SetTranslate(x, y);
}

// A sprite holding the shape at (x, y).
TFlashSprite& Shifted(TFlashMovie& movie, TFlashSprite& shape, int32_t x, int32_t y) {
  TFlashSprite& holder = movie.AddSprite();
  // Offsetting inside a holder means the outer placement's scale acts around the holder's origin,
  // so the chosen column or row starts at the mask's edge after stretching.
  holder.PlaceObject(&shape, 1).SetTranslate(x, y);
  holder.ShowFrame();
  return holder;
}

}  // namespace

std::optional<TSliceMarker> ParseSliceMarker(std::string_view name) {
  // The name must continue after "-posi" as number, 'x', number, 'x', number, 'p':
  // "frame-posi20x15x25p" gives 20, 15 and 25 in that order; any other form gives nothing.
  size_t at = name.find("-posi");
  if (at == std::string_view::npos) return std::nullopt;
  at += 5;
  auto a = ReadNumber(name, at);
  if (!a || !Expect(name, at, 'x')) return std::nullopt;
  auto b = ReadNumber(name, at);
  if (!b || !Expect(name, at, 'x')) return std::nullopt;
  auto c = ReadNumber(name, at);
  if (!c || !Expect(name, at, 'p')) return std::nullopt;
  return TSliceMarker{*a, *b, *c};
}

TSliceMarker ReadSliceMarker(std::span<const uint8_t> swf, std::string_view name) {
  TSWFStreamReader reader;
  reader.SourceName = std::string(name);
  try {
    reader.LoadFromStream(swf);
    if (!reader.IsSWF) throw ESWFReadError("it is not a movie");
    reader.ParseTags(true, false);
  } catch (const ESWFError& error) {
    // Read and parse errors become ETemplateAssetError naming the window shape.
    throw ETemplateAssetError("Window shape \"" + std::string(name) + "\" cannot be read: " + error.what());
  }
  for (const auto& entry : reader.TagList) {
    const std::string* found = MarkerName(*entry, false);
    // A tag's sub-tags are searched only when the tag itself is not a marker placement.
    for (size_t i = 0; !found && i < entry->SubTags.size(); ++i) found = MarkerName(*entry->SubTags[i], true);
    // The first name with "posi" decides, even when it is not a marker.
    if (found) return ParseSliceMarker(*found).value_or(TSliceMarker{});
  }
  // A movie with no "posi" name at all gives the default marker.
  return TSliceMarker{};
}

std::optional<TWindowTint> WindowTint(bool replace, int32_t colour) {
  // There is no tint when replacing is off or the colour's low 24 bits equal the as-drawn colour.
  if (!replace || (colour & 0xFFFFFF) == kWindowColourAsDrawn) return std::nullopt;
  TWindowTint tint;
  for (int i = 0; i < 3; ++i) {
    // Channel 0 is the lowest byte of colour.
    const int v = (colour >> (8 * i)) & 0xFF;
    // Up to the grey the drawing darkens toward the colour; above it, it pales toward white.
    if (v <= 192) {
      // v = 96 gives multiply 128, halving the channel; v = 192 gives 256, leaving it as drawn.
      tint.multiply[size_t(i)] = v * 256 / 192;
    } else {
      // v = 255 gives multiply 0 and add 255, pure white; v = 224 gives 126 and 129.
      tint.multiply[size_t(i)] = 256 - (v - 192) * 256 / 63;
      tint.add[size_t(i)] = (v - 192) * 255 / 63;
    }
  }
  return tint;
}

namespace {

void Tint(TFlashPlaceObject& place, const std::optional<TWindowTint>& tint) {
  if (!tint) return;
  const auto& m = tint->multiply;
  const auto& a = tint->add;
  // Add terms are switched on only when some add value is non-zero; alpha keeps a multiply of 256.
  place.SetColorTransform(a != std::array<int, 3>{}, a[0], a[1], a[2], 0, true, m[0], m[1], m[2], 256, false);
}

}  // namespace

TSiteExtent BuildSlicedWindow(TFlashMovie& movie, const TWorkspace& workspace, TFlashSprite& window,
                              std::string_view templateName, int32_t width, int32_t height,
                              const TWindowColours& colours) {
  TTemplateAsset asset = OpenEmbeddedTemplate(workspace, templateName);
  TSliceMarker marker = ReadSliceMarker(asset.Data, templateName);
  TFlashSprite& shape = *ImportAsSprite(movie, asset).Sprite;
  // At least 1, so the scale divisions below never divide by zero for an empty frame box.
  const int32_t tw = std::max(1, asset.FrameBox.Width()), th = std::max(1, asset.FrameBox.Height());

  if (marker.ScalesWhole()) {
    // The larger ratio makes the shape cover both sides: a 200×100 shape in a 400×300 window
    // scales by max(3, 2) = 3 to 600×300, yet the requested size is returned.
    double scale = std::max(double(height) / th, double(width) / tw);
    TFlashPlaceObject& whole = window.PlaceObject(&shape, 120);
    whole.SetScale(scale, scale);
    Tint(whole, colours.background);
    return {width, height};
  }

  // a is the width of both side columns, b the top row's height, c the bottom row's.
  const int32_t a = marker.left, b = marker.top, c = marker.bottom;
  int32_t w = width, h = height;
  // A window too small for its borders grows to leave a 10-unit middle: a = 20 and width 30 give w
  // = 50.
  if (2 * a >= w) w = 2 * a + 10;
  if (b + c >= h) h = b + c + 10;
  // A shape drawn smaller than its own columns or rows has nothing to stretch.
  double sx = tw > 2 * a ? double(w - 2 * a) / (tw - 2 * a) : 1.0;
  double sy = th > b + c ? double(h - b - c) / (th - b - c) : 1.0;

  // Corners at their own size, in the border's colour.
  auto corner = [&](uint16_t depth, std::optional<std::pair<int32_t, int32_t>> at) {
    TFlashPlaceObject& place = window.PlaceObject(&shape, depth);
    if (at) place.SetTranslate(at->first, at->second);
    Tint(place, colours.border);
  };
  // Each mask takes an odd depth and clips the shape copy at the depth above it; masks reach 15
  // units past the outer edges so drawing just outside the frame box still shows.
  PlaceMask(movie, window, 101, {-15, -15, a, b}, 0, 0);
  corner(102, std::nullopt);
  PlaceMask(movie, window, 105, {0, -15, a + 15, b}, w - a, 0);
  // Translating by w - tw lays the shape's right edge on the window's right edge, so its
  // right-hand corner shows through the mask at w - a.
  corner(106, std::pair<int32_t, int32_t>{w - tw, 0});
  PlaceMask(movie, window, 103, {-15, 0, a, c + 15}, 0, h - c);
  corner(104, std::pair<int32_t, int32_t>{0, h - th});
  PlaceMask(movie, window, 107, {0, 0, a + 15, c + 15}, w - a, h - c);
  corner(108, std::pair<int32_t, int32_t>{w - tw, h - th});

  // Top and bottom edges stretch across, the side edges down, the centre both ways.
  auto stretched = [&](uint16_t depth, TFlashSprite& part, int32_t x, int32_t y, double scaleX, double scaleY,
                       const std::optional<TWindowTint>& tint) {
    TFlashPlaceObject& place = window.PlaceObject(&part, depth);
    place.SetTranslate(x, y);
    place.SetScale(scaleX, scaleY);
    Tint(place, tint);
  };
  const auto& border = colours.border;
  PlaceMask(movie, window, 111, {0, -15, w - 2 * a, b}, a, 0);
  // The holder moves the shape's column at x = a to the holder origin, which is placed at x = a,
  // so the stretched top edge starts where the top-left corner ends.
  stretched(112, Shifted(movie, shape, -a, 0), a, 0, sx, 1, border);
  PlaceMask(movie, window, 113, {0, 0, w - 2 * a, c + 15}, a, h - c);
  // The holder shifts the shape down by h - th, so its bottom row lands at h - c with a vertical
  // scale of 1.
  stretched(114, Shifted(movie, shape, -a, h - th), a, 0, sx, 1, border);
  PlaceMask(movie, window, 115, {-15, 0, a, h - b - c}, 0, b);
  stretched(116, Shifted(movie, shape, 0, -b), 0, b, 1, sy, border);
  PlaceMask(movie, window, 117, {0, 0, a + 15, h - b - c}, w - a, b);
  stretched(118, Shifted(movie, shape, w - tw, -b), 0, b, 1, sy, border);
  PlaceMask(movie, window, 119, {0, 0, w - 2 * a, h - b - c}, a, b);
  // The centre alone takes the background tint, the same as a shape that scales whole.
  stretched(120, Shifted(movie, shape, -a, -b), a, b, sx, sy, colours.background);
  // The possibly enlarged size is returned, not the requested one.
  return {w, h};
}

void BuildWindows(TCompositionState& state, TFlashMovie& movie, int offsetX, int offsetY) {
  const TSettingStore& s = state.Settings();
  TFlashSprite& windows = movie.AddSprite();
  // Five slots, shape1 to shape5; a style index below 1 leaves the slot out.
  for (int k = 1; k <= 5; ++k) {
    std::string n = "shape" + std::to_string(k);
    int style = s.Index(G::ShapeBox, n + "listbox");
    if (style < 1) continue;
    TFlashSprite& window = movie.AddSprite();
    BuildSlicedWindow(movie, state.workspace, window, "shapetemplate" + std::to_string(style),
                      s.Integer(G::ShapeBox, n + "width"), s.Integer(G::ShapeBox, n + "height"),
                      {WindowTint(s.Flag(G::ShapeBox, n + "color1Replace"), s.Colour(G::ShapeBox, n + "color1")),
                       WindowTint(s.Flag(G::ShapeBox, n + "color2Replace"), s.Colour(G::ShapeBox, n + "color2"))});
    window.ShowFrame();

    // The wrapper carries position, alpha and shadow, so the window's own parts stay laid out from
    // its origin.
    TFlashSprite& wrapper = movie.AddSprite();
    TFlashPlaceObject& place = wrapper.PlaceObject(&window, 1);
    place.SetTranslate(s.Integer(G::ShapeBox, n + "posx") + offsetX, s.Integer(G::ShapeBox, n + "posy") + offsetY);
    // An alpha below 255 becomes a colour transform that multiplies only alpha.
    if (int alpha = s.Integer(G::ShapeBox, n + "alpha"); alpha < 255)
      place.SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, alpha, true);
    if (s.Flag(G::ShapeBox, n + "shadow")) {
      TSWFDropShadowFilter& shadow = place.DropShadow();
      shadow.BlurX = shadow.BlurY = 5;
      shadow.DropShadowColor.SetRGBA(MakeRGBA(0, 0, 0, 255));
    }
    wrapper.ShowFrame();
    // Depth 100 - k puts window 1 at 99, above window 5 at 95, as higher depths draw on top.
    windows.PlaceObject(&wrapper, uint16_t(100 - k)).SetName("window" + std::to_string(k));
  }
  windows.ShowFrame();
  movie.PlaceObject(&windows, state.depths.windows).SetName("Display_window");
}

}  // namespace marvique
