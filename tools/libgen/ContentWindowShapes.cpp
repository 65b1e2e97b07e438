// The window shapes templates/shapetemplate1.swf ... shapetemplate106.swf of
// the window editor's style list ("Panel1" ... "Panel106").
//
// Each is a 240 x 180 drawing whose slice marker (the instance name
// "<family>-posi" A "x" B "x" C "p" of its one clip) tells the window builder
// where to cut it: the corners (A wide, B or C high) keep their drawing, the
// edges and the centre stretch. So everything that must not be distorted
// (bevel mitres, buttons, folded corners, ribbon tails) sits in the corners,
// and the edges hold only what may stretch along them.
//
// Five families take turns row by row (picture frames, windows with a title
// bar, rounded glass panels, notes, ribbon panels), each drawn in eleven
// palettes and two variants: 5 x 11 x 2 = 110 looks, of which rows 1 to 106
// take the first 106.
//
// Every shape is painted a second time, at half its size, into its thumbnail
// mc_thumb/shapetemplate<r>.bmp, which the "Window Style" picker lists.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/PicturePainter.h"

namespace marvique::libgen {

namespace {

constexpr int32_t TW = 240, TH = 180;

struct TPalette {
  uint32_t base, dark, light, accent;
};
constexpr TPalette kPalettes[] = {
    {0x3A6EA5, 0x1F3F66, 0xDCE9F7, 0xFFC857},  // steel blue
    {0x3E7B4F, 0x1E4028, 0xE1F1E4, 0xF2E394},  // forest
    {0x8E2F4A, 0x4A1526, 0xF6E1E8, 0xF7D08A},  // wine
    {0x5A6272, 0x2C313A, 0xE6E9EF, 0x7FD1F5},  // slate
    {0xE07A2F, 0x8A3F10, 0xFDEBDC, 0x5B3A9E},  // sunset
    {0x1F8A8A, 0x0E4747, 0xDDF4F2, 0xFF8C69},  // teal
    {0x5B3FA0, 0x2C1C57, 0xEAE3FA, 0xF5C542},  // royal purple
    {0xC19A3B, 0x6E531A, 0xFAF2DC, 0x8B1E3F},  // gold
    {0xD9668C, 0x7A2743, 0xFCE8EF, 0x3F7F9F},  // rose
    {0x3A3A3A, 0x111111, 0xEDEDED, 0xE53935},  // graphite
    {0x4FA3E0, 0x1D5C8F, 0xEEF7FD, 0xFFD166},  // sky
};

// A colour between a and b.
uint32_t Blend(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    out |= uint32_t(x + (y - x) * t + 0.5) << shift;
  }
  return out;
}

constexpr double kThumbScale = 0.5;

// Whether (px, py) lies in the rectangle with rounded corners.
bool InRoundRect(double px, double py, double x0, double y0, double x1, double y1, double radius) {
  if (px < x0 || px > x1 || py < y0 || py > y1) return false;
  const double qx = std::max(std::fabs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius), 0.0);
  const double qy = std::max(std::fabs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius), 0.0);
  return qx * qx + qy * qy <= radius * radius;
}

// The parts of a window shape, drawn into the movie and painted into the thumbnail.
class TShapeDrawing {
 public:
  explicit TShapeDrawing(TFlashMovie& movie) : m(movie), thumb(int32_t(TW * kThumbScale), int32_t(TH * kThumbScale)) {}
  TFlashMovie& m;
  TPainter thumb;
  std::vector<TFlashVisualObject*> parts;

  TFlashShape& Add(TFlashShape& shape) {
    parts.push_back(&shape);
    return shape;
  }
  void Rect(TRect r, uint32_t rgb, uint8_t alpha = 255, int32_t radius = 0) {
    Add(FilledRect(m, r, Colour(rgb, alpha), radius));
    Paint(r, radius, [&](double, double) { return Hex(rgb, alpha / 255.0); });
  }
  void Gradient(TRect r, uint32_t top, uint32_t bottom, int32_t radius = 0, uint8_t alpha = 255) {
    Add(GradientRect(m, r, Colour(top, alpha), Colour(bottom, alpha), radius));
    Paint(r, radius, [&](double, double y) {
      return Faded(Lerp(Hex(top), Hex(bottom), (y - r.Top) / std::max(1, r.Bottom - r.Top)), alpha / 255.0);
    });
  }
  void Outline(TRect r, uint16_t width, uint32_t rgb, int32_t radius = 0, uint8_t alpha = 255) {
    Add(OutlineRect(m, r, width, Colour(rgb, alpha), radius));
    const double half = width / 2.0;
    const double k = kThumbScale;
    thumb.Layer([&](double x, double y) {
      x /= k, y /= k;
      const bool outer = InRoundRect(x, y, r.Left - half, r.Top - half, r.Right + half, r.Bottom + half, radius + half);
      const bool inner = InRoundRect(x, y, r.Left + half, r.Top + half, r.Right - half, r.Bottom - half,
                                     std::max(0.0, radius - half));
      return outer && !inner ? Hex(rgb, alpha / 255.0) : TPaint{0, 0, 0, 0};
    }, 3);
  }
  void Poly(const std::vector<TPoint>& points, uint32_t rgb, uint8_t alpha = 255) {
    Add(FilledPolygon(m, points, Colour(rgb, alpha)));
    std::vector<std::pair<double, double>> scaled;
    for (const TPoint& p : points) scaled.emplace_back(p.X * kThumbScale, p.Y * kThumbScale);
    thumb.Polygon(scaled, Hex(rgb, alpha / 255.0));
  }
  void Circle(int32_t x, int32_t y, int32_t r, uint32_t rgb, uint8_t alpha = 255) {
    Add(FilledCircle(m, x, y, r, Colour(rgb, alpha)));
    thumb.Circle(x * kThumbScale, y * kThumbScale, r * kThumbScale, Hex(rgb, alpha / 255.0));
  }
  // The thumbnail on white, as the picker's list shows it.
  std::vector<uint8_t> Thumbnail() const {
    TPainter canvas(thumb.Width(), thumb.Height(), Hex(0xFFFFFF));
    canvas.Layer([&](double x, double y) {
      TSWFRGBARec c = thumb.Picture().Pixel(int32_t(x), int32_t(y));
      return TPaint{c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0};
    }, 1);
    return BmpFileOf(canvas.Picture());
  }

 private:
  template <typename TShade>
  void Paint(TRect r, int32_t radius, TShade shade) {
    const double k = kThumbScale;
    thumb.Layer([&](double x, double y) {
      x /= k, y /= k;
      return InRoundRect(x, y, r.Left, r.Top, r.Right, r.Bottom, radius) ? shade(x, y) : TPaint{0, 0, 0, 0};
    }, 3);
  }

 public:
  // One clip of every part, placed under the slice marker.
  void Finish(const std::string& marker) {
    TFlashSprite& clip = m.AddSprite();
    for (size_t i = 0; i < parts.size(); ++i) clip.PlaceObject(parts[i], uint16_t(i + 1));
    clip.ShowFrame();
    Place(m, clip, 1, marker);
  }
};

std::string Marker(const char* family, int a, int b, int c) {
  return std::string(family) + "-posi" + std::to_string(a) + "x" + std::to_string(b) + "x" + std::to_string(c) + "p";
}

// A picture frame: a bevelled moulding (lit from the top left) round a mat.
void PictureFrame(TShapeDrawing& d, const TPalette& p, bool ornate) {
  const int32_t band = ornate ? 26 : 18;
  d.Rect({0, 0, TW, TH}, p.base);
  d.Poly({{0, 0}, {TW, 0}, {TW - band, band}, {band, band}}, Blend(p.base, 0xFFFFFF, 0.35));
  d.Poly({{0, 0}, {band, band}, {band, TH - band}, {0, TH}}, Blend(p.base, 0xFFFFFF, 0.18));
  d.Poly({{TW, 0}, {TW, TH}, {TW - band, TH - band}, {TW - band, band}}, Blend(p.base, 0x000000, 0.25));
  d.Poly({{0, TH}, {band, TH - band}, {TW - band, TH - band}, {TW, TH}}, Blend(p.base, 0x000000, 0.4));
  d.Outline({1, 1, TW - 1, TH - 1}, 1, p.dark);
  d.Rect({band, band, TW - band, TH - band}, p.light);
  d.Outline({band + 3, band + 3, TW - band - 3, TH - band - 3}, 1, Blend(p.light, p.dark, 0.35));
  if (ornate)
    for (auto [x, y] : {std::pair{band / 2, band / 2}, {TW - band / 2, band / 2}, {band / 2, TH - band / 2},
                        {TW - band / 2, TH - band / 2}})
      d.Poly({{x, y - 7}, {x + 7, y}, {x, y + 7}, {x - 7, y}}, p.accent);
  d.Finish(Marker("frame", band, band, band));
}

// A window: a title bar with its three buttons at the right, a body, and a
// status bar with a size grip.
void TitleBarWindow(TShapeDrawing& d, const TPalette& p, bool rounded) {
  const int32_t radius = rounded ? 10 : 0;
  d.Rect({0, 0, TW, TH}, p.dark, 255, radius);
  d.Gradient({2, 2, TW - 2, 32}, Blend(p.base, 0xFFFFFF, 0.3), p.base, rounded ? 8 : 0);
  d.Rect({2, 20, TW - 2, 32}, p.base);  // squares the bar's lower corners
  d.Rect({2, 32, TW - 2, TH - 18}, p.light);
  d.Gradient({2, TH - 18, TW - 2, TH - 2}, Blend(p.light, p.base, 0.25), Blend(p.light, p.base, 0.45));
  d.Rect({2, TH - 19, TW - 2, TH - 18}, Blend(p.light, p.dark, 0.3));
  d.Rect({10, 10, 22, 22}, p.accent, 255, 3);  // the window's icon
  const uint32_t buttons[] = {Blend(p.light, p.base, 0.2), Blend(p.light, p.base, 0.2), 0xE0463C};
  for (int i = 0; i < 3; ++i) d.Circle(TW - 44 + i * 15, 17, 6, buttons[i]);
  for (int i = 0; i < 3; ++i)  // the grip
    d.Poly({{TW - 6 - 4 * i, TH - 6}, {TW - 6, TH - 6 - 4 * i}, {TW - 6, TH - 4 - 4 * i}, {TW - 4 - 4 * i, TH - 4}},
           p.dark);
  d.Finish(Marker("titlebar", 56, 34, 20));
}

// Rounded glass: a tinted pane with a light rim and a gloss over its top.
void GlassPanel(TShapeDrawing& d, const TPalette& p, bool dark) {
  const uint32_t tint = dark ? p.dark : p.base;
  d.Gradient({0, 0, TW, TH}, Blend(tint, 0xFFFFFF, 0.25), tint, 20, dark ? 210 : 170);
  d.Gradient({4, 4, TW - 4, TH / 2}, 0xFFFFFF, 0xFFFFFF, 16, 70);
  d.Outline({1, 1, TW - 1, TH - 1}, 2, Blend(tint, 0xFFFFFF, 0.7), 19, 220);
  d.Outline({4, 4, TW - 4, TH - 4}, 1, 0xFFFFFF, 16, 90);
  d.Finish(Marker("glass", 24, 24, 24));
}

// A note: a sheet with a folded lower right corner, taped or pinned on.
void Note(TShapeDrawing& d, const TPalette& p, bool pinned) {
  const uint32_t paper = Blend(p.light, 0xFFF6B0, 0.45);
  d.Rect({4, 4, TW, TH}, 0x000000, 40);  // shadow
  d.Poly({{0, 0}, {TW - 4, 0}, {TW - 4, TH - 30}, {TW - 30, TH - 4}, {0, TH - 4}}, paper);
  d.Poly({{TW - 4, TH - 30}, {TW - 30, TH - 30}, {TW - 30, TH - 4}}, Blend(paper, 0x000000, 0.18));
  d.Rect({0, 0, TW - 4, 3}, Blend(paper, p.base, 0.35));
  if (pinned) {
    d.Circle(22, 16, 8, p.accent);
    d.Circle(20, 14, 3, 0xFFFFFF, 180);
  } else {
    d.Poly({{4, 6}, {26, -2 + 8}, {34, 22}, {12, 28}}, 0xFFFFFF, 150);
    d.Poly({{TW - 30, 4}, {TW - 8, 10}, {TW - 14, 30}, {TW - 36, 24}}, 0xFFFFFF, 150);
  }
  d.Finish(Marker("note", 36, 34, 34));
}

// A panel under a ribbon whose swallow-tailed ends reach past the panel's
// sides, at the top or at the bottom.
void RibbonPanel(TShapeDrawing& d, const TPalette& p, bool atBottom) {
  const int32_t band = 30, inset = 14;
  const int32_t y0 = atBottom ? TH - 42 : 8;  // the ribbon's top
  d.Rect({inset, atBottom ? 0 : 22, TW - inset, atBottom ? TH - 20 : TH}, p.light, 255, 6);
  d.Outline({inset, atBottom ? 0 : 22, TW - inset, atBottom ? TH - 20 : TH}, 2, p.base, 6);
  // The tails behind the band, each with its fold.
  d.Poly({{0, y0 + 8}, {inset + 14, y0 + 8}, {inset + 14, y0 + 8 + band}, {0, y0 + 8 + band}, {9, y0 + 8 + band / 2}},
         Blend(p.base, 0x000000, 0.25));
  d.Poly({{TW, y0 + 8}, {TW - inset - 14, y0 + 8}, {TW - inset - 14, y0 + 8 + band}, {TW, y0 + 8 + band},
          {TW - 9, y0 + 8 + band / 2}},
         Blend(p.base, 0x000000, 0.25));
  d.Poly({{inset, y0 + band}, {inset + 14, y0 + band}, {inset + 14, y0 + band + 8}}, p.dark);
  d.Poly({{TW - inset, y0 + band}, {TW - inset - 14, y0 + band}, {TW - inset - 14, y0 + band + 8}}, p.dark);
  d.Gradient({inset, y0, TW - inset, y0 + band}, Blend(p.base, 0xFFFFFF, 0.3), p.base);
  d.Rect({inset, y0 + 4, TW - inset, y0 + 5}, p.accent, 200);
  d.Rect({inset, y0 + band - 5, TW - inset, y0 + band - 4}, p.accent, 200);
  if (atBottom)
    d.Finish(Marker("ribbon", 40, 20, TH - y0 + 0));
  else
    d.Finish(Marker("ribbon", 40, y0 + band + 10, 16));
}

void WriteWindowShape(TLibraryOutput& out, int row) {
  auto movie = NewLibraryMovie(TW, TH);
  TShapeDrawing d(*movie);
  const int family = (row - 1) % 5, variant = (row - 1) / 5;
  const TPalette& p = kPalettes[variant % 11];
  const bool alt = variant >= 11;
  switch (family) {
    case 0: PictureFrame(d, p, alt); break;
    case 1: TitleBarWindow(d, p, !alt); break;
    case 2: GlassPanel(d, p, alt); break;
    case 3: Note(d, p, alt); break;
    default: RibbonPanel(d, p, alt); break;
  }
  movie->ShowFrame();
  out.WriteTemplate("shapetemplate" + std::to_string(row), *movie);
  out.WriteBytes("mc_thumb/shapetemplate" + std::to_string(row) + ".bmp", d.Thumbnail());
}

void WriteWindowShapes(TLibraryOutput& out) {
  for (int row = 1; row <= 106; ++row) WriteWindowShape(out, row);
}

const TContentRegistrar registrar({"window shapes", WriteWindowShapes});

}  // namespace

}  // namespace marvique::libgen
