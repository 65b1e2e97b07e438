// The loading screens albumboader/now_loading1.swf ... now_loading10.swf.
//
// Each is a 150 x 60 panel that the page movie shows in its first frames. It
// stops the page movie (_root), shows how much of it has arrived
// (_root.getBytesLoaded() / getBytesTotal()) as a percentage and as a bar,
// blocks, a ring or a row of dots, and lets the page movie play on once it is
// complete. Played alone it shows itself complete (its own bytes are all there).
//
// Named parts the script drives: "nl_bar" (scaled in x by the percentage),
// "nl_seg0" ... (lit by the percentage), "nl_pct" (the percentage text).
//
// Each is drawn through a twin canvas, which paints the options editor's
// picture of it at the same time: mc_thumb/options/now_loading<N>.bmp, the
// screen as it shows itself complete.

#include <cmath>
#include <string>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/ComponentStyles.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/TwinCanvas.h"

namespace marvique::libgen {

namespace {

constexpr int32_t W = kLoaderWidth, H = kLoaderHeight;

// The progress logic shared by every style; nl_count pieces light up.

uint32_t Between(uint32_t a, uint32_t b, double t) {
  auto channel = [t](uint32_t x, uint32_t y, int shift) {
    double v = double((x >> shift) & 0xFF) + (double((y >> shift) & 0xFF) - double((x >> shift) & 0xFF)) * t;
    return uint32_t(std::lround(v)) << shift;
  };
  return channel(a, b, 16) | channel(a, b, 8) | channel(a, b, 0);
}

void Caption(TTwinCanvas& c, const TLoaderStyle& style, uint16_t depth, TRect rect, int32_t size,
             const char16_t* text, uint8_t alignment = 0) {
  Place(c.Movie(), c.Text(text, style.Text, rect, size, true, alignment), depth);
}

// The percentage: "0%" until the script writes it; the picture shows the
// screen complete, as it shows itself played alone.
void Percentage(TTwinCanvas& c, const TLoaderStyle& style, uint16_t depth, TRect rect, int32_t size,
                uint8_t alignment) {
  Place(c.Movie(), c.Text(u"0%", style.Text, rect, size, true, alignment, u"100%"), depth, "nl_pct");
}

// Pieces that light up: one clip each, named nl_seg<i>.
template <typename DrawPiece>
int32_t Pieces(TTwinCanvas& c, const TLoaderStyle& style, int32_t count, uint16_t firstDepth, DrawPiece draw) {
  for (int32_t i = 0; i < count; ++i) {
    TFlashShape& piece = draw(i, Between(style.Fill, style.FillEnd, count > 1 ? double(i) / (count - 1) : 0));
    Place(c.Movie(), Clip(c.Movie(), {&piece}), uint16_t(firstDepth + i), "nl_seg" + std::to_string(i));
  }
  return count;
}

void GrowingBar(TTwinCanvas& c, const TLoaderStyle& style, TRect track, int32_t radius) {
  Place(c.Movie(), c.Rect(track, style.Track, radius), 5);
  // The bar stands at the clip's origin, so that the clip grows from the left.
  c.SetOrigin(track.Left, track.Top);
  TFlashShape& bar = c.Across({0, 0, track.Right - track.Left, track.Bottom - track.Top}, style.Fill, style.FillEnd, radius);
  c.SetOrigin(0, 0);
  Place(c.Movie(), Clip(c.Movie(), {&bar}), 6, "nl_bar", track.Left, track.Top);
}

void WriteLoader(TLibraryOutput& out, int number) {
  const TLoaderStyle& style = kLoaderStyles.at(size_t(number - 1));
  auto movie = NewLibraryMovie(W, H, 24);
  TFlashMovie& m = *movie;
  TTwinCanvas c(m, kOptionPictureWidth, kOptionPictureHeight, W, H);

  Place(m, c.Gradient({0, 0, W, H}, style.PanelTop, style.PanelBottom, style.Corner), 1);
  Place(m, c.Outline({0, 0, W - 1, H - 1}, 1, style.Border, style.Corner), 2);

  int32_t count = 0;
  switch (style.Kind) {
    case TLoaderKind::Bar:
      Caption(c, style, 3, {10, 7, 100, 27}, 12, u"Loading...");
      Percentage(c, style, 4, {96, 7, 140, 27}, 12, 1);
      GrowingBar(c, style, {10, 33, 140, 47}, 6);
      break;
    case TLoaderKind::Blocks:
      Caption(c, style, 3, {10, 7, 100, 27}, 12, u"Loading");
      Percentage(c, style, 4, {96, 7, 140, 27}, 12, 1);
      count = Pieces(c, style, 10, 10, [&](int32_t i, uint32_t colour) -> TFlashShape& {
        return c.Rect({11 + i * 13, 33, 22 + i * 13, 48}, colour, 2);
      });
      break;
    case TLoaderKind::Ring:
      Caption(c, style, 3, {58, 9, 146, 27}, 12, u"Loading");
      Percentage(c, style, 4, {58, 28, 146, 52}, 18, 0);
      count = Pieces(c, style, 12, 10, [&](int32_t i, uint32_t colour) -> TFlashShape& {
        const double a = (i * 30 - 90) * M_PI / 180;
        return c.Circle(30 + int32_t(std::lround(18 * std::cos(a))), 30 + int32_t(std::lround(18 * std::sin(a))), 4,
                        colour);
      });
      break;
    case TLoaderKind::Line:
      Percentage(c, style, 4, {0, 4, W, 36}, 22, 2);
      Caption(c, style, 3, {0, 33, W, 48}, 9, u"LOADING", 2);
      GrowingBar(c, style, {15, 50, 135, 54}, 0);
      break;
    case TLoaderKind::Dots:
      Caption(c, style, 3, {10, 7, 100, 27}, 12, u"Loading");
      Percentage(c, style, 4, {96, 7, 140, 27}, 12, 1);
      count = Pieces(c, style, 10, 10, [&](int32_t i, uint32_t colour) -> TFlashShape& {
        return c.Circle(16 + i * 13, 41, 5, colour);
      });
      break;
  }

  AddFrameScript(m, ComponentScript("loading_screen", {{"nl_count", std::to_string(count)}}));
  m.ShowFrame();
  out.WriteMovie("albumboader/now_loading" + std::to_string(number) + ".swf", m);
  out.WriteBytes("mc_thumb/options/now_loading" + std::to_string(number) + ".bmp", BmpFileOf(c.Picture()));
}

void WriteLoaders(TLibraryOutput& out) {
  for (int n = 1; n <= int(kLoaderStyles.size()); ++n) WriteLoader(out, n);
}

const TContentRegistrar registrar({"loading screens", WriteLoaders});

}  // namespace

}  // namespace marvique::libgen
