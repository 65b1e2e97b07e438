// The page's icon (PageIcon.h).

#include "web/PageIcon.h"

#include <algorithm>
#include <cmath>

#include "authoring/FontReader.h"
#include "authoring/ImageFile.h"
#include "authoring/ImagePNG.h"
#include "authoring/ImageReader.h"
#include "project/TextCodec.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Chosen pictures with a longer side above this are fitted down before squaring.
constexpr int32_t kLargestChosen = 256;
constexpr double kCornerRadius = 0.2;  // of the side
constexpr double kLetterEm = 0.72;     // pixels per em, of the side

TSWFRGBARec Rgba(int32_t colour) {
  // Colour settings keep red in the lowest byte; the result is opaque.
  return {uint8_t(colour & 0xFF), uint8_t((colour >> 8) & 0xFF), uint8_t((colour >> 16) & 0xFF), 255};
}

// How much of the pixel (x, y) lies inside the rounded square of side `size`:
// the distance of its centre from the edge, as a soft one-pixel ramp.
double SquareCoverage(int32_t x, int32_t y, int32_t size) {
  // With size 32 the corner radius is 6.4 and the centre 16: pixel (0, 0) lies 8.34 - 6.4 = 1.94
  // outside, giving 0, while (0, 16) lies 0.5 inside, giving 1.
  const double r = size * kCornerRadius, half = size / 2.0;
  const double dx = std::max(std::abs(x + 0.5 - half) - (half - r), 0.0);
  const double dy = std::max(std::abs(y + 0.5 - half) - (half - r), 0.0);
  const double outside = std::hypot(dx, dy) - r;  // below 0 inside
  return std::clamp(0.5 - outside, 0.0, 1.0);
}

// Lays `colour` over the pixel with the coverage `amount` (0 to 1).
void Blend(TImageBuffer& picture, int32_t x, int32_t y, TSWFRGBARec colour, double amount) {
  if (amount <= 0) return;
  TSWFRGBARec under = picture.Pixel(x, y);
  // Colours mix linearly by amount while alpha rises toward opaque: half coverage of any colour
  // over a transparent pixel gives alpha 128.
  auto mix = [amount](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * amount)); };
  picture.SetPixel(x, y, {mix(under.R, colour.R), mix(under.G, colour.G), mix(under.B, colour.B),
                          uint8_t(std::lround(under.A + (255 - under.A) * amount))});
}

// The picture on a transparent square of its longer side.
TImageBuffer Squared(const TImageBuffer& picture) {
  const int32_t side = std::max(picture.Width(), picture.Height());
  TImageBuffer square(side, side, {0, 0, 0, 0});
  const int32_t left = (side - picture.Width()) / 2, top = (side - picture.Height()) / 2;
  for (int32_t y = 0; y < picture.Height(); ++y)
    std::copy(picture.Row(y).begin(), picture.Row(y).end(), square.Row(top + y).begin() + left * 4);
  return square;
}

}  // namespace

char32_t IconLetter(std::string_view title) {
  // Returns the first usable character of the UTF-8 title, or 0 when there is none, so "  my site"
  // gives 'M'.
  for (char32_t c : CodePointsOfUtf8(title)) {
    if (c < 0x80 && !std::isalnum(int(c))) continue;
    if (c == 0xFFFD || (c >= 0x80 && c < 0xC0) || c == 0xD7 || c == 0xF7) continue;  // symbols, not letters
    if (c >= 0x2000 && c < 0x2070) continue;  // blanks and punctuation
    // Lowercase ASCII letters and Latin-1 letters 0xE0 to 0xFE become capitals by subtracting
    // 0x20; other characters stay as they are.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE)) return c - 0x20;
    return c;
  }
  return 0;
}

TImageBuffer DrawnPageIcon(int32_t colour, std::string_view title) {
  const int32_t size = kPageIconSize;
  TImageBuffer icon(size, size, {0, 0, 0, 0});
  const TSWFRGBARec fill = Rgba(colour);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) Blend(icon, x, y, fill, SquareCoverage(x, y, size));
  const char32_t letter = IconLetter(title);
  if (!letter) return icon;
  // Dark ink on a light colour and white ink otherwise, by the same IsLightColour test the
  // fallback's text colour uses.
  const TSWFRGBARec ink = IsLightColour(colour) ? TSWFRGBARec{0x1A, 0x1A, 0x1A, 255} : TSWFRGBARec{0xFF, 0xFF, 0xFF, 255};
  auto face = FindFontFace("Arial", true, false);
  TGlyphCoverage glyph = face->Coverage(letter, int32_t(std::lround(size * kLetterEm)));
  // The letter's ink in the middle of the square.
  const int32_t left = (size - glyph.Width) / 2, top = (size - glyph.Height) / 2;
  for (int32_t y = 0; y < glyph.Height; ++y)
    for (int32_t x = 0; x < glyph.Width; ++x) {
      const int32_t px = left + x, py = top + y;
      // A glyph wider or taller than the square is clipped to it.
      if (px < 0 || py < 0 || px >= size || py >= size) continue;
      Blend(icon, px, py, ink, glyph.Alpha[size_t(y) * size_t(glyph.Width) + size_t(x)] / 255.0);
    }
  return icon;
}

std::vector<uint8_t> PageIconPng(const TSiteProject& project, const TWorkspace& workspace,
                                 const TMessageSink& showMessage) {
  const TSettingStore& s = project.Settings();
  const std::string chosen = s.Text(G::Options, "htmliconedit");
  // An empty setting or None goes straight to the drawn icon.
  if (!chosen.empty() && chosen != "None") {
    static constexpr TAssetCandidate kValueThenPhotos[] = {kValueItself, {"photos"}};
    auto file = workspace.ResolveAsset(chosen, kValueThenPhotos);
    try {
      // A missing file goes the same way as an unreadable one: a message, then the drawn icon.
      // Only EImageError is caught here.
      if (!file) throw EImageError(chosen, "file not found");
      TImageBuffer picture = LoadPicture(*file);
      if (std::max(picture.Width(), picture.Height()) > kLargestChosen)
        picture = FitInto(picture, kLargestChosen, kLargestChosen);
      return EncodePNG(Squared(picture));
    } catch (const EImageError& error) {
      if (showMessage) showMessage(std::string("The page icon cannot be used: ") + error.what() +
                                   "\r\nA drawn icon takes its place.");
    }
  }
  const bool themed = PageTheme(project).has_value();
  // Themed pages take the shop title, as the fallback content does, so the icon and the page show
  // the same title.
  const std::string title = themed ? s.Text(G::Shop, "shopping_htmltitleedit") : s.Text(G::Options, "htmltitleedit");
  return EncodePNG(DrawnPageIcon(StageColour(s), title));
}

}  // namespace marvique
