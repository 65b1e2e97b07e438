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

#include <cmath>
#include <string>

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/ComponentStyles.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

constexpr int32_t W = kLoaderWidth, H = kLoaderHeight;

// The progress logic shared by every style; nl_count pieces light up.

TSWFRGBARec Between(uint32_t a, uint32_t b, double t) {
  auto channel = [t](uint32_t x, uint32_t y, int shift) {
    double v = double((x >> shift) & 0xFF) + (double((y >> shift) & 0xFF) - double((x >> shift) & 0xFF)) * t;
    return uint32_t(std::lround(v)) << shift;
  };
  return Colour(channel(a, b, 16) | channel(a, b, 8) | channel(a, b, 0));
}

void Caption(TFlashMovie& movie, const TLoaderStyle& style, uint16_t depth, TRect rect, int32_t size,
             const char16_t* text, uint8_t alignment = 0) {
  Place(movie, DeviceText(movie, text, style.Text, rect, size, true, alignment), depth);
}

void Percentage(TFlashMovie& movie, const TLoaderStyle& style, uint16_t depth, TRect rect, int32_t size,
                uint8_t alignment) {
  Place(movie, DeviceText(movie, u"0%", style.Text, rect, size, true, alignment), depth, "nl_pct");
}

// Pieces that light up: one clip each, named nl_seg<i>.
template <typename DrawPiece>
int32_t Pieces(TFlashMovie& movie, const TLoaderStyle& style, int32_t count, uint16_t firstDepth,
               DrawPiece draw) {
  for (int32_t i = 0; i < count; ++i) {
    TSWFRGBARec colour = Between(style.Fill, style.FillEnd, count > 1 ? double(i) / (count - 1) : 0);
    TFlashShape& piece = draw(i, colour);
    Place(movie, Clip(movie, {&piece}), uint16_t(firstDepth + i), "nl_seg" + std::to_string(i));
  }
  return count;
}

void GrowingBar(TFlashMovie& movie, const TLoaderStyle& style, TRect track, int32_t radius) {
  Place(movie, FilledRect(movie, track, Colour(style.Track), radius), 5);
  const int32_t w = track.Right - track.Left, h = track.Bottom - track.Top;
  TFlashShape& bar = radius > 0 ? movie.AddRoundRect(0, 0, w, h, radius) : movie.AddRectangle(0, 0, w, h);
  bar.AddLinearGradient(Colour(style.Fill), Colour(style.FillEnd), 0);
  Place(movie, Clip(movie, {&bar}), 6, "nl_bar", track.Left, track.Top);
}

void WriteLoader(TLibraryOutput& out, int number) {
  const TLoaderStyle& style = kLoaderStyles.at(size_t(number - 1));
  auto movie = NewLibraryMovie(W, H, 24);
  TFlashMovie& m = *movie;

  Place(m, GradientRect(m, {0, 0, W, H}, Colour(style.PanelTop), Colour(style.PanelBottom), style.Corner), 1);
  Place(m, OutlineRect(m, {0, 0, W - 1, H - 1}, 1, Colour(style.Border), style.Corner), 2);

  int32_t count = 0;
  switch (style.Kind) {
    case TLoaderKind::Bar:
      Caption(m, style, 3, {10, 7, 100, 27}, 12, u"Loading...");
      Percentage(m, style, 4, {96, 7, 140, 27}, 12, 1);
      GrowingBar(m, style, {10, 33, 140, 47}, 6);
      break;
    case TLoaderKind::Blocks:
      Caption(m, style, 3, {10, 7, 100, 27}, 12, u"Loading");
      Percentage(m, style, 4, {96, 7, 140, 27}, 12, 1);
      count = Pieces(m, style, 10, 10, [&](int32_t i, TSWFRGBARec colour) -> TFlashShape& {
        return FilledRect(m, {11 + i * 13, 33, 22 + i * 13, 48}, colour, 2);
      });
      break;
    case TLoaderKind::Ring:
      Caption(m, style, 3, {58, 9, 146, 27}, 12, u"Loading");
      Percentage(m, style, 4, {58, 28, 146, 52}, 18, 0);
      count = Pieces(m, style, 12, 10, [&](int32_t i, TSWFRGBARec colour) -> TFlashShape& {
        const double a = (i * 30 - 90) * M_PI / 180;
        return FilledCircle(m, 30 + int32_t(std::lround(18 * std::cos(a))),
                            30 + int32_t(std::lround(18 * std::sin(a))), 4, colour);
      });
      break;
    case TLoaderKind::Line:
      Percentage(m, style, 4, {0, 4, W, 36}, 22, 2);
      Caption(m, style, 3, {0, 33, W, 48}, 9, u"LOADING", 2);
      GrowingBar(m, style, {15, 50, 135, 54}, 0);
      break;
    case TLoaderKind::Dots:
      Caption(m, style, 3, {10, 7, 100, 27}, 12, u"Loading");
      Percentage(m, style, 4, {96, 7, 140, 27}, 12, 1);
      count = Pieces(m, style, 10, 10, [&](int32_t i, TSWFRGBARec colour) -> TFlashShape& {
        return FilledCircle(m, 16 + i * 13, 41, 5, colour);
      });
      break;
  }

  AddFrameScript(m, ComponentScript("loading_screen", {{"nl_count", std::to_string(count)}}));
  m.ShowFrame();
  out.WriteMovie("albumboader/now_loading" + std::to_string(number) + ".swf", m);
}

void WriteLoaders(TLibraryOutput& out) {
  for (int n = 1; n <= int(kLoaderStyles.size()); ++n) WriteLoader(out, n);
}

const TContentRegistrar registrar({"loading screens", WriteLoaders});

}  // namespace

}  // namespace marvique::libgen
