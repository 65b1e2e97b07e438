// The picture decorations of albumboader/: the frame clips 1.swf ... 23.swf
// ("Border 1" ... "Border 23"), the inner shadow s.swf and the closing mask
// fronteffectbox3x3back.swf.
//
// A frame clip lies over a picture that fills its whole stage, (0, 0) to its
// right and bottom edge, and is scaled with it: its band runs along the
// inside of the stage edge and its middle is empty. The 23 frames come from
// a few kinds (a bevelled band, a moulding of several bands, a mat with a
// thin frame, a rounded band, beads, a film strip, an instant-photo border)
// in different colours and widths. The frames that shine (the bevelled
// bands, the mouldings and the beads) carry a subtle loop: a glint runs once
// round the band, then the frame rests for a second before the next one.
//
// s.swf (420 x 420): an empty middle with soft dark edges, laid over a
// framed picture as its inner shadow.
//
// mc_thumb/borders/1.bmp ... 23.bmp (64 x 48): the pictures of the border
// pickers, each a small landscape in its frame, drawn from the same styles.
//
// fronteffectbox3x3back.swf (480 x 330): a mask of 3 x 3 cells of 160 x 110
// that shrink to nothing one after the other over 40 frames, so that the
// closing memo panel it masks breaks up into nine pieces.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

enum class TFrameKind : uint8_t { Bevel, Moulding, Mat, Rounded, Beads, Film, Instant };

struct TFrameStyle {
  TFrameKind kind;
  int32_t width, height;  // the stage
  int32_t band;           // the band's width
  uint32_t colour;        // the band's main colour
  uint32_t accent;        // lines, beads, the mat's inner frame
};

constexpr std::array<TFrameStyle, 23> kFrames = {{
    {TFrameKind::Bevel, 200, 150, 12, 0xC9A227, 0x7A5C0E},     // gold
    {TFrameKind::Bevel, 200, 150, 10, 0x6D4C41, 0x3E2723},     // walnut
    {TFrameKind::Bevel, 200, 150, 8, 0xB0BEC5, 0x546E7A},      // silver
    {TFrameKind::Bevel, 200, 150, 14, 0x212121, 0x616161},     // black lacquer
    {TFrameKind::Moulding, 200, 150, 16, 0xA1887F, 0xFFE0B2},  // oak and cream
    {TFrameKind::Moulding, 200, 150, 14, 0x1A237E, 0xC9A227},  // navy and gold
    {TFrameKind::Moulding, 200, 150, 12, 0x880E4F, 0xF8BBD0},  // wine and rose
    {TFrameKind::Mat, 200, 150, 22, 0xFAFAFA, 0x424242},       // white mat, black frame
    {TFrameKind::Mat, 200, 150, 20, 0xEFEBE9, 0x8D6E63},       // linen mat, brown frame
    {TFrameKind::Mat, 200, 150, 24, 0x263238, 0xB0BEC5},       // dark mat, silver frame
    {TFrameKind::Rounded, 200, 150, 10, 0x1E88E5, 0xBBDEFB},   // blue
    {TFrameKind::Rounded, 200, 150, 8, 0x43A047, 0xC8E6C9},    // green
    {TFrameKind::Rounded, 200, 150, 12, 0xFB8C00, 0xFFE0B2},   // orange
    {TFrameKind::Rounded, 200, 150, 6, 0xFFFFFF, 0x9E9E9E},    // white
    {TFrameKind::Beads, 200, 150, 12, 0x5D4037, 0xFFD54F},     // brown with golden beads
    {TFrameKind::Beads, 200, 150, 10, 0x37474F, 0xECEFF1},     // slate with pearls
    {TFrameKind::Beads, 200, 150, 12, 0x4A148C, 0xE1BEE7},     // violet with lilac beads
    {TFrameKind::Film, 200, 150, 18, 0x111111, 0xF5F5F5},      // film strip
    {TFrameKind::Film, 200, 150, 16, 0x3E2723, 0xFFCC80},      // sepia film
    {TFrameKind::Instant, 200, 150, 10, 0xFFFFFF, 0xE0E0E0},   // instant photo
    {TFrameKind::Instant, 200, 150, 10, 0xFFF8E1, 0xD7CCC8},   // aged instant photo
    {TFrameKind::Bevel, 200, 150, 18, 0xD84315, 0x6D1B00},     // red lacquer, wide
    {TFrameKind::Moulding, 200, 150, 20, 0x004D40, 0x80CBC4},  // teal moulding, wide
}};

// The four sides of a band as trapezoids, lit from the top left.
void BevelBand(TLayers& layers, TRect r, int32_t k, uint32_t colour) {
  const int32_t l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  const std::array<std::pair<std::vector<TPoint>, double>, 4> sides = {{
      {{{l, t}, {rt, t}, {rt - k, t + k}, {l + k, t + k}}, 0.35},
      {{{l, t}, {l + k, t + k}, {l + k, b - k}, {l, b}}, 0.15},
      {{{rt, t}, {rt, b}, {rt - k, b - k}, {rt - k, t + k}}, -0.25},
      {{{l, b}, {l + k, b - k}, {rt - k, b - k}, {rt, b}}, -0.4},
  }};
  for (const auto& [points, shade] : sides) layers.Add(FilledPolygon(layers.movie, points, Shade(colour, shade)));
}

// A flat band along the inside of `r`.
void Band(TLayers& layers, TOutline kind, TRect r, int32_t width, TSWFRGBARec colour) {
  TFlashShape& ring = RingShape(layers.movie, kind, r, width);
  ring.SetSolidFill(colour);
  layers.Add(ring);
}

void Line(TLayers& layers, TRect r, uint16_t width, TSWFRGBARec colour, int32_t radius = 0) {
  layers.Add(OutlineRect(layers.movie, r, width, colour, radius));
}

// Dots along the middle of a band of width k inside `r`, about 2.2 k apart.
void Beads(TLayers& layers, TRect r, int32_t k, uint32_t colour) {
  const int32_t radius = std::max(2, k * 3 / 10), step = k * 11 / 5;
  const TRect mid = Inset(r, k / 2);
  auto bead = [&](int32_t x, int32_t y) {
    TFlashShape& dot = layers.movie.AddCircle(x, y, radius);
    const TSWFRGBARec colours[] = {Shade(colour, 0.6), Shade(colour, 0), Shade(colour, -0.45)};
    dot.AddRadialGradient(colours, 35, 35);
    layers.Add(dot);
  };
  for (int32_t x = mid.Left; x <= mid.Right; x += step) bead(x, mid.Top), bead(x, mid.Bottom);
  for (int32_t y = mid.Top + step; y < mid.Bottom - step / 2; y += step) bead(mid.Left, y), bead(mid.Right, y);
}

// Sprocket holes along the top and bottom bands.
void Sprockets(TLayers& layers, TRect r, int32_t k, uint32_t colour) {
  const int32_t hw = std::max(3, k / 2), hh = std::max(3, k * 2 / 5), step = hw * 2;
  for (int32_t x = r.Left + hw / 2; x + hw <= r.Right; x += step) {
    for (int32_t y : {r.Top + (k - hh) / 2, r.Bottom - k + (k - hh) / 2})
      layers.Add(FilledRect(layers.movie, {x, y, x + hw, y + hh}, Colour(colour), 1));
  }
}

// A soft white glint that runs round the middle of the band (width k inside
// `stage`), inside the band only, over kGlintFrames frames; kRestFrames
// more without it, and the timeline loops.
constexpr int kGlintFrames = 40, kRestFrames = 24;

void Glint(TFlashMovie& m, TRect stage, int32_t k) {
  TFlashShape& mask = RingShape(m, TOutline::Rect, stage, k);
  mask.SetSolidFill(Colour(0xFFFFFF));
  m.PlaceObject(&mask, 100).SetClipDepth(101);
  const int32_t r = std::max(6, k);
  TFlashShape& spot = m.AddCircle(0, 0, r);
  spot.AddRadialGradient(Colour(0xFFFFFF, 190), Colour(0xFFFFFF, 0), 50, 50);
  const TRect path = Inset(stage, k / 2);
  const double w = path.Right - path.Left, h = path.Bottom - path.Top, perimeter = 2 * (w + h);
  for (int f = 0; f < kGlintFrames; ++f) {
    double d = perimeter * f / kGlintFrames, x, y;
    if (d < w) x = path.Left + d, y = path.Top;
    else if ((d -= w) < h) x = path.Right, y = path.Top + d;
    else if ((d -= h) < w) x = path.Right - d, y = path.Bottom;
    else d -= w, x = path.Left, y = path.Bottom - d;
    TFlashPlaceObject& p = f == 0 ? m.PlaceObject(&spot, 101) : m.PlaceObject(nullptr, 101);
    if (f > 0) p.SetMove(true);
    p.SetTranslate(int32_t(std::lround(x)), int32_t(std::lround(y)));
    m.ShowFrame();
  }
  m.RemoveObject(101);
  m.ShowFrame(kRestFrames);
}

void WriteFrameClip(TLibraryOutput& out, int number) {
  const TFrameStyle& s = kFrames.at(size_t(number - 1));
  auto movie = NewLibraryMovie(s.width, s.height, 24);
  TFlashMovie& m = *movie;
  TLayers layers{m};
  const TRect stage{0, 0, s.width, s.height};
  const int32_t k = s.band;
  switch (s.kind) {
    case TFrameKind::Bevel:
      BevelBand(layers, stage, k, s.colour);
      Line(layers, Inset(stage, k), 1, Colour(s.accent));
      break;
    case TFrameKind::Moulding: {
      // An outer bevel, a flat inlay and an inner bevel in a darker tone.
      const int32_t outer = k * 2 / 5, inlay = std::max(2, k / 5);
      BevelBand(layers, stage, outer, s.colour);
      Band(layers, TOutline::Rect, Inset(stage, outer), inlay, Colour(s.accent));
      BevelBand(layers, Inset(stage, outer + inlay), k - outer - inlay, Tint(s.colour, -0.25));
      break;
    }
    case TFrameKind::Mat:
      Band(layers, TOutline::Rect, stage, k, Colour(s.colour));
      BevelBand(layers, stage, 4, s.accent);
      Line(layers, Inset(stage, k - 1), 2, Shade(s.colour, -0.3));
      break;
    case TFrameKind::Rounded: {
      // Square outside (it covers the picture's corners), rounded inside.
      const int32_t radius = k * 2;
      Band(layers, TOutline::Rect, stage, k / 2, Colour(s.colour));
      Band(layers, TOutline::Round, Inset(stage, k / 2), k - k / 2, Colour(s.colour));
      Line(layers, Inset(stage, k), 2, Colour(s.accent), radius);
      break;
    }
    case TFrameKind::Beads:
      Band(layers, TOutline::Rect, stage, k, Colour(s.colour));
      Beads(layers, stage, k, s.accent);
      Line(layers, Inset(stage, k), 1, Shade(s.colour, -0.4));
      break;
    case TFrameKind::Film:
      Band(layers, TOutline::Rect, stage, k, Colour(s.colour));
      Sprockets(layers, stage, k, s.accent);
      break;
    case TFrameKind::Instant: {
      // A wide bottom edge, as on an instant photo.
      const int32_t bottom = s.height / 5;
      TFlashShape& paper = movie->AddShape();
      paper.SetBounds(0, 0, s.width, s.height);
      paper.Edges.MoveTo(0, 0);
      paper.Edges.MakeRectangle(s.width, s.height);
      TSWFStyleChangeRecord& hole = paper.Edges.MoveTo(k, k);
      hole.SetFillStyle0(1);
      hole.SetFillStyle1(0);
      paper.Edges.MakeRectangle(s.width - 2 * k, s.height - k - bottom);
      paper.Edges.EndEdges();
      paper.AddLinearGradient(Colour(s.colour), Colour(s.accent), -90);
      layers.Add(paper);
      Line(layers, {k, k, s.width - k, s.height - bottom}, 1, Shade(s.accent, -0.3));
      break;
    }
  }
  if (s.kind == TFrameKind::Bevel || s.kind == TFrameKind::Moulding || s.kind == TFrameKind::Beads)
    Glint(m, stage, k);
  else
    m.ShowFrame();
  out.WriteMovie("albumboader/" + std::to_string(number) + ".swf", m);
}

// The picker's picture of frame `number`: its band, lit from the top left
// where the clip is bevelled, with the clip's accents, around a landscape.
void WriteFrameThumbnail(TLibraryOutput& out, int number) {
  const TFrameStyle& s = kFrames.at(size_t(number - 1));
  constexpr int32_t W = 64, H = 48;
  TBmpCanvas canvas(W, H, Rgb(0xFFFFFF));
  // The band a little wider than to scale, so that it reads at this size.
  const int32_t k = std::max(4, s.band * W * 3 / (s.width * 2));
  const int32_t bottom = s.kind == TFrameKind::Instant ? H / 5 : k;
  const TImageRect inner{k, k, W - 2 * k, H - k - bottom};
  const bool lit = s.kind == TFrameKind::Bevel || s.kind == TFrameKind::Moulding;
  auto side = [&](double shade) { return lit ? Shade(s.colour, shade) : Colour(s.colour); };
  canvas.Fill({0, 0, W, k}, side(0.35));
  canvas.Fill({0, 0, k, H}, side(0.15));
  canvas.Fill({W - k, 0, k, H}, side(-0.25));
  canvas.Fill({0, H - bottom, W, bottom}, side(-0.4));
  if (s.kind == TFrameKind::Instant) canvas.VerticalGradient({0, H - bottom, W, bottom}, Colour(s.colour), Colour(s.accent));
  switch (s.kind) {
    case TFrameKind::Moulding:
      canvas.Frame({k / 3, k / 3, W - 2 * (k / 3), H - 2 * (k / 3)}, Colour(s.accent));
      break;
    case TFrameKind::Mat:
      canvas.Frame({0, 0, W, H}, Colour(s.accent));
      canvas.Frame({1, 1, W - 2, H - 2}, Colour(s.accent));
      break;
    case TFrameKind::Beads:
      for (int32_t x = 2; x < W - 2; x += 5) {
        canvas.Fill({x, k / 2 - 1, 2, 2}, Colour(s.accent));
        canvas.Fill({x, H - k / 2 - 1, 2, 2}, Colour(s.accent));
      }
      break;
    case TFrameKind::Film:
      for (int32_t x = 1; x < W - 2; x += 4) {
        canvas.Fill({x, k / 3, 2, std::max(1, k / 3)}, Colour(s.accent));
        canvas.Fill({x, H - k + k / 3, 2, std::max(1, k / 3)}, Colour(s.accent));
      }
      break;
    default:
      break;
  }
  canvas.VerticalGradient(inner, Rgb(0x78B4EB), Rgb(0xE1F0FA));
  const int32_t hill = inner.Height * 2 / 3;
  canvas.Fill({inner.Left, inner.Top + hill, inner.Width, inner.Height - hill}, Rgb(0x4E9A58));
  canvas.Frame({inner.Left - 1, inner.Top - 1, inner.Width + 2, inner.Height + 2},
               s.kind == TFrameKind::Rounded ? Colour(s.accent) : Shade(s.colour, -0.3));
  if (s.kind != TFrameKind::Mat) canvas.Frame({0, 0, W, H}, Shade(s.colour, -0.3));
  out.WriteBytes("mc_thumb/borders/" + std::to_string(number) + ".bmp", canvas.BmpFile());
}

// Dark at the edges, clear in the middle: four bands whose gradients fade inward.
void WriteInnerShadow(TLibraryOutput& out) {
  constexpr int32_t S = 420, D = 48;
  auto movie = NewLibraryMovie(S, S, 12);
  TFlashMovie& m = *movie;
  TLayers layers{m};
  const TSWFRGBARec dark = Colour(0x000000, 150), clear = Colour(0x000000, 0);
  struct Side {
    std::vector<TPoint> points;
    double angle;  // from dark to clear
  };
  const Side sides[] = {
      {{{0, 0}, {S, 0}, {S - D, D}, {D, D}}, -90},
      {{{0, S}, {D, S - D}, {S - D, S - D}, {S, S}}, 90},
      {{{0, 0}, {D, D}, {D, S - D}, {0, S}}, 0},
      {{{S, 0}, {S, S}, {S - D, S - D}, {S - D, D}}, 180},
  };
  for (const Side& side : sides) {
    TFlashShape& band = m.AddPolygon(side.points);
    band.AddLinearGradient(dark, clear, side.angle);
    layers.Add(band);
  }
  m.ShowFrame();
  out.WriteMovie("albumboader/s.swf", m);
}

// Nine cells, each shrinking about its centre; cell i starts i frames late
// and every cell is gone by frame 40.
void WriteClosingMask(TLibraryOutput& out) {
  constexpr int32_t CW = 160, CH = 110, kMaskFrames = 40, kShrink = 30;
  auto movie = NewLibraryMovie(3 * CW, 3 * CH, 24);
  TFlashMovie& m = *movie;
  TFlashShape& cell = FilledRect(m, {-CW / 2, -CH / 2, CW / 2, CH / 2}, Colour(0x000000));
  TFlashSprite& cellClip = Clip(m, {&cell});
  constexpr int kOrder[9] = {0, 1, 3, 2, 4, 6, 5, 7, 8};  // corner to corner
  for (int frame = 0; frame < kMaskFrames; ++frame) {
    for (int c = 0; c < 9; ++c) {
      const uint16_t depth = uint16_t(1 + c);
      const int begin = kOrder[c] * (kMaskFrames - kShrink) / 8;
      const double scale = std::clamp(1.0 - double(frame - begin) / kShrink, 0.0, 1.0);
      if (frame == 0) {
        Place(m, cellClip, depth, {}, (c % 3) * CW + CW / 2, (c / 3) * CH + CH / 2);
        continue;
      }
      TFlashPlaceObject& move = m.PlaceObject(nullptr, depth);
      move.SetMove(true);
      move.SetTranslate((c % 3) * CW + CW / 2, (c / 3) * CH + CH / 2);
      move.SetScale(scale, scale);
    }
    if (frame == kMaskFrames - 1) m.FrameActions().Stop();
    m.ShowFrame();
  }
  out.WriteMovie("albumboader/fronteffectbox3x3back.swf", m);
}

void WriteFrameClips(TLibraryOutput& out) {
  out.MakeFolder("mc_thumb/borders");
  for (int n = 1; n <= int(kFrames.size()); ++n) {
    WriteFrameClip(out, n);
    WriteFrameThumbnail(out, n);
  }
  WriteInnerShadow(out);
  WriteClosingMask(out);
}

const TContentRegistrar registrar({"frame clips", WriteFrameClips});

}  // namespace

}  // namespace marvique::libgen
