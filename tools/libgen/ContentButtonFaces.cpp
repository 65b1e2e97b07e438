// The button faces of the template store: templates/<name>.swf for every
// row 1 to 137 of the button style list, and <name>over.swf for every row
// with a roll-over face (ButtonStyles.h).
//
// A face fills its stage, (0, 0) to its width and height from the style
// table (rows above 112: the sizes below). Each is drawn from a look: an
// outline that suits its proportions, one of sixteen colours and one of six
// finishes (glossy, flat, brushed metal, a radial dome, a dark glass with a
// coloured rim, a bevelled plate). The rows of one family (Button1_1 ...
// Button1_5) share outline and finish and differ in colour. The roll-over
// face is the same look lit up: lighter colours, a stronger highlight and a
// bright rim. "BlankBox" is transparent: it carries icons and captions alone.
//
// A roll-over face moves once each time the mouse enters the button (the
// button shows it from its first frame then) and rests lit on its last
// frame: glossy, metal and glass faces let a shine sweep across, domes and
// flat faces glow up, bevelled plates press in and spring back; then a soft
// light breathes over the face while the mouse stays. The faces themselves
// stand still.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "compose/ButtonStyles.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

enum class TFinish : uint8_t { Glossy, Flat, Metal, Dome, Glass, Bevel };
constexpr int kFinishes = 6;

constexpr std::array<uint32_t, 16> kPalette = {
    0x1E88E5, 0xE53935, 0x43A047, 0xFB8C00, 0x8E24AA, 0x00897B, 0xD81B60, 0x3949AB,
    0x6D4C41, 0x546E7A, 0xB8901A, 0x263238, 0x00ACC1, 0x689F38, 0x0D47A1, 0x880E4F,
};

// The sizes of rows 113 to 137 (NewButton1 ... NewButton25); rows 124 and
// 125 put their caption on the right, so they are small round badges.
constexpr std::array<std::pair<int, int>, 25> kNewSizes = {{
    {120, 34}, {140, 40}, {100, 100}, {160, 44}, {96, 30}, {130, 130}, {180, 36}, {110, 46},
    {150, 50}, {90, 90}, {128, 32}, {40, 40}, {32, 32}, {170, 48}, {120, 120}, {144, 38},
    {200, 44}, {84, 84}, {116, 40}, {150, 70}, {136, 30}, {76, 76}, {190, 52}, {124, 124}, {160, 36},
}};

struct TFaceLook {
  TOutline outline;
  uint32_t colour;
  TFinish finish;
};

// Outlines by proportion: wide bars, near squares, and the rest.
constexpr TOutline kWide[] = {TOutline::Pill, TOutline::Round, TOutline::Hexagon, TOutline::Tab,
                              TOutline::Arrow, TOutline::Leaf, TOutline::Rect};
constexpr TOutline kSquare[] = {TOutline::Ellipse, TOutline::Round, TOutline::Octagon, TOutline::Diamond,
                                TOutline::Leaf, TOutline::Hexagon};
constexpr TOutline kMiddle[] = {TOutline::Round, TOutline::Pill, TOutline::Octagon, TOutline::Leaf,
                                TOutline::Ellipse, TOutline::Tab};

template <size_t N>
TOutline Pick(const TOutline (&list)[N], int i) {
  return list[size_t(i) % N];
}

TOutline OutlineFor(int width, int height, int i) {
  const double ratio = double(width) / std::max(1, height);
  if (ratio >= 2.2) return Pick(kWide, i);
  if (ratio >= 0.7 && ratio <= 1.45) return Pick(kSquare, i);
  return Pick(kMiddle, i);
}

// Rows of the five-member families: the family's first row, or 0.
int FamilyStart(int row) {
  for (int first : {1, 6, 11, 16, 35, 42, 47, 57, 62, 71})
    if (row >= first && row < first + 5) return first;
  return 0;
}

TFaceLook LookOf(int row, int width, int height) {
  if (int first = FamilyStart(row)) {
    const int family = first / 5, member = row - first;
    return {OutlineFor(width, height, family), kPalette[size_t(family * 5 + member * 3) % kPalette.size()],
            TFinish((family + family / kFinishes) % kFinishes)};
  }
  return {OutlineFor(width, height, row * 3), kPalette[size_t(row * 7) % kPalette.size()],
          TFinish((row * 5 + row / 6) % kFinishes)};
}

// Draws one face of the look into `layers`; `over` lights it up.
void DrawFace(TLayers& layers, const TFaceLook& look, int w, int h, bool over) {
  TFlashMovie& m = layers.movie;
  const uint32_t c = over ? Tint(look.colour, 0.3) : look.colour;
  const TRect box{0, 0, w, h};
  const int32_t rim = std::clamp(std::min(w, h) / 12, 1, 4);
  auto body = [&](TRect r) -> TFlashShape& { return OutlineShape(m, look.outline, r); };
  auto ring = [&](TRect r, int32_t width, TSWFRGBARec colour) {
    TFlashShape& shape = RingShape(m, look.outline, r, width);
    shape.SetSolidFill(colour);
    layers.Add(shape);
  };

  switch (look.finish) {
    case TFinish::Glossy:
    case TFinish::Flat:
    case TFinish::Metal: {
      TFlashShape& fill = body(box);
      if (look.finish == TFinish::Glossy) {
        fill.AddLinearGradient(Shade(c, 0.25), Shade(c, -0.35), -90);
      } else if (look.finish == TFinish::Flat) {
        fill.SetSolidFill(Shade(c, 0));
      } else {
        const TSWFRGBARec steel[] = {Shade(c, 0.55), Shade(c, -0.05), Shade(c, -0.3), Shade(c, 0.2)};
        fill.AddLinearGradient(steel, -90);
      }
      layers.Add(fill);
      ring(box, std::max(1, rim / 2), Shade(c, -0.5));
      if (look.finish == TFinish::Flat) ring(Inset(box, rim + 1), 1, Shade(0xFFFFFF, 0, over ? 170 : 90));
      break;
    }
    case TFinish::Dome: {
      TFlashShape& fill = body(box);
      const TSWFRGBARec dome[] = {Shade(c, 0.5), Shade(c, 0), Shade(c, -0.5)};
      fill.AddRadialGradient(dome, 35, 30);
      layers.Add(fill);
      ring(box, std::max(1, rim / 2), Shade(c, -0.55));
      break;
    }
    case TFinish::Glass: {
      TFlashShape& fill = body(box);
      fill.AddLinearGradient(Shade(c, -0.55), Shade(c, -0.8), -90);
      layers.Add(fill);
      ring(box, rim, Shade(c, 0.1));
      ring(Inset(box, rim), 1, Shade(c, 0.5));
      break;
    }
    case TFinish::Bevel: {
      TFlashShape& edge = RingShape(m, look.outline, box, rim + 1);
      edge.AddLinearGradient(Shade(c, 0.45), Shade(c, -0.5), -90);
      layers.Add(edge);
      TFlashShape& plate = body(Inset(box, rim + 1));
      plate.AddLinearGradient(Shade(c, -0.2), Shade(c, 0.15), -90);
      layers.Add(plate);
      break;
    }
  }

  // The highlight over the upper half; the roll-over face gets a brighter
  // one and a light rim.
  if (w >= 16 && h >= 12 && look.finish != TFinish::Flat) {
    const int32_t pad = std::max(2, rim);
    // Narrower on outlines whose top is narrower than the face.
    const bool tapered = look.outline == TOutline::Ellipse || look.outline == TOutline::Diamond ||
                         look.outline == TOutline::Octagon || look.outline == TOutline::Hexagon;
    const int32_t side = tapered ? std::max(pad, w / 5) : pad;
    TFlashShape& shine = body({side, pad, w - side, std::max(pad + 4, h / 2)});
    shine.AddLinearGradient(Colour(0xFFFFFF, over ? 200 : 150), Colour(0xFFFFFF, over ? 40 : 10), -90);
    layers.Add(shine);
  }
  if (over) ring(box, std::max(1, rim / 2 + 1), Colour(0xFFFFFF, 220));
}

constexpr int kEntryFrames = 12;

// The roll-over face at rest after its entry: it stops, and a soft light
// over it breathes (a clip of its own that loops for as long as the mouse
// stays).
constexpr int kBreath = 40;

void Rest(TFlashMovie& m, const TFaceLook& look, int w, int h) {
  TFlashShape& light = OutlineShape(m, look.outline, {0, 0, w, h});
  light.SetSolidFill(Colour(0xFFFFFF));
  TFlashSprite& breath = m.AddSprite();
  for (int f = 0; f < kBreath; ++f) {
    const int alpha = int(std::lround(70 * (1 - std::cos(f * 2 * M_PI / kBreath)) / 2));
    TFlashPlaceObject& p = f == 0 ? breath.PlaceObject(&light, 1) : breath.PlaceObject(nullptr, 1);
    if (f > 0) p.SetMove(true);
    p.SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, alpha, true);
    breath.ShowFrame();
  }
  m.PlaceObject(&breath, 10);
  m.FrameActions().Stop();
}

// The roll-over face's entry: the lit face in a sprite, moved frame by frame.
void AnimateEntry(TFlashMovie& m, const TFaceLook& look, int w, int h) {
  TFlashSprite& face = m.AddSprite();
  TLayers layers{m, &face};
  DrawFace(layers, look, w, h, true);
  face.ShowFrame();
  const double cx = w / 2.0, cy = h / 2.0;
  switch (look.finish) {
    case TFinish::Glossy:
    case TFinish::Metal:
    case TFinish::Glass: {  // a shine sweeps across, inside the outline
      m.PlaceObject(&face, 1);
      TFlashShape& mask = OutlineShape(m, look.outline, {0, 0, w, h});
      mask.SetSolidFill(Colour(0xFFFFFF));
      m.PlaceObject(&mask, 2).SetClipDepth(3);
      const int32_t band = std::max(8, std::min(w, h) / 2);
      TFlashShape& shine = FilledPolygon(m, {{0, 0}, {band, 0}, {band - h / 2, h}, {-h / 2, h}}, Colour(0xFFFFFF, 150));
      for (int f = 0; f < kEntryFrames; ++f) {
        TFlashPlaceObject& p = f == 0 ? m.PlaceObject(&shine, 3) : m.PlaceObject(nullptr, 3);
        if (f > 0) p.SetMove(true);
        p.SetTranslate(int32_t(-band + (w + band + h / 2) * f / (kEntryFrames - 1)), 0);
        if (f == kEntryFrames - 1) Rest(m, look, w, h);
        m.ShowFrame();
      }
      break;
    }
    case TFinish::Dome:
    case TFinish::Flat: {  // it glows up and settles
      for (int f = 0; f < kEntryFrames; ++f) {
        const double t = double(f) / (kEntryFrames - 1);
        const int32_t add = int32_t(70 * std::sin(t * 3.14159) + 18 * t);
        TFlashPlaceObject& p = f == 0 ? m.PlaceObject(&face, 1) : m.PlaceObject(nullptr, 1);
        if (f > 0) p.SetMove(true);
        p.SetColorTransform(true, add, add, add, 0, false, 256, 256, 256, 256, false);
        if (f == kEntryFrames - 1) Rest(m, look, w, h);
        m.ShowFrame();
      }
      break;
    }
    case TFinish::Bevel: {  // pressed in, then back out
      for (int f = 0; f < kEntryFrames / 2; ++f) {
        const double scale = 1 - 0.06 * std::sin(double(f) / (kEntryFrames / 2 - 1) * 3.14159);
        TFlashPlaceObject& p = f == 0 ? m.PlaceObject(&face, 1) : m.PlaceObject(nullptr, 1);
        if (f > 0) p.SetMove(true);
        p.SetScale(scale, scale);
        p.SetTranslate(int32_t(std::lround(cx - cx * scale)), int32_t(std::lround(cy - cy * scale)));
        if (f == kEntryFrames / 2 - 1) Rest(m, look, w, h);
        m.ShowFrame();
      }
      break;
    }
  }
}

void WriteFace(TLibraryOutput& out, const std::string& name, int w, int h, const TFaceLook* look, bool over) {
  auto movie = NewLibraryMovie(w, h, 24);
  TFlashMovie& m = *movie;
  TLayers layers{m};
  if (look && over) {
    AnimateEntry(m, *look, w, h);
  } else {
    if (look)
      DrawFace(layers, *look, w, h, false);
    else
      layers.Add(FilledRect(m, {0, 0, w, h}, Colour(0xFFFFFF, 0)));  // BlankBox
    m.ShowFrame();
  }
  out.WriteTemplate(over ? name + "over" : name, m);
}

void WriteButtonFaces(TLibraryOutput& out) {
  for (int row = 1; row < kButtonStyleRows; ++row) {
    TButtonStyle style = ButtonStyle(row);
    if (row >= kButtonEditorStyleRows) std::tie(style.width, style.height) = kNewSizes[size_t(row - 113)];
    const std::string name = ButtonStyleName(row);
    if (row == kBlankBoxRow) {
      WriteFace(out, name, style.width, style.height, nullptr, false);
      continue;
    }
    const TFaceLook look = LookOf(row, style.width, style.height);
    WriteFace(out, name, style.width, style.height, &look, false);
    if (style.hasOver) WriteFace(out, name, style.width, style.height, &look, true);
  }
}

const TContentRegistrar registrar({"button faces", WriteButtonFaces});

}  // namespace

}  // namespace marvique::libgen
