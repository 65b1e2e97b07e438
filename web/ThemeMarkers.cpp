// The size and background markers of theme templates, applied to the escaped page.

#include <array>
#include <utility>

#include "web/PageBuilder.h"

namespace marvique {

namespace {

struct TMarkerPair {
  size_t open, close;
};

// The first opening and the first closing marker, when the opening one comes
// first and less than `within` characters before the closing one.
std::optional<TMarkerPair> FindPair(const std::string& page, std::string_view open, std::string_view close,
                                    size_t within) {
  size_t a = page.find(open), b = page.find(close);
  if (a == std::string::npos || b == std::string::npos || a >= b || b - a >= within) return std::nullopt;
  return TMarkerPair{a, b};
}

// HTML form: inside the text between the markers, the value of `attribute`
// (at most four characters) becomes `value` and both markers are dropped.
bool ApplyAttributeMarker(std::string& page, std::string_view open, std::string_view close,
                          std::string_view attribute, int value) {
  auto pair = FindPair(page, open, close, 100);
  if (!pair) return false;
  size_t innerStart = pair->open + open.size();
  std::string inner = page.substr(innerStart, pair->close - innerStart);
  size_t at = inner.find(attribute);
  if (at != std::string::npos) {
    size_t valueStart = at + attribute.size();
    size_t quote = inner.find('"', valueStart);
    if (quote != std::string::npos && quote - valueStart <= 4) {
      inner.replace(valueStart, quote - valueStart, std::to_string(value));
      page.replace(pair->open, pair->close + close.size() - pair->open, inner);
    }
  }
  return true;
}

// CSS form: everything from the opening marker up to the closing marker becomes
// `replacement`; the closing marker stays.
void ApplyCssMarker(std::string& page, std::string_view open, std::string_view close,
                    const std::string& replacement) {
  if (auto pair = FindPair(page, open, close, 200))
    page.replace(pair->open, pair->close - pair->open, replacement);
}

int CssHeight(const std::string& page, int height) {
  static constexpr std::array<std::pair<const char*, int>, 7> kOffsets = {{{"/*<!height-50>*/", 50},
                                                                           {"/*<!height-30>*/", 30},
                                                                           {"/*<!height-70>*/", 70},
                                                                           {"/*<!height-90>*/", 90},
                                                                           {"/*<!height-110>*/", 110},
                                                                           {"/*<!height-130>*/", 130},
                                                                           {"/*<!height-150>*/", 150}}};
  std::string before = page.substr(0, page.find("/*<!height>*/"));
  for (const auto& [marker, offset] : kOffsets)
    if (before.find(marker) != std::string::npos) return height - 40 - offset;
  return height - 40;
}

}  // namespace

std::string ApplyThemeMarkers(std::string page, int width, int height, const std::string* backgroundFile) {
  if (!ApplyAttributeMarker(page, "<!width=>", "<!width=/>", "width=\"", width - 80))
    ApplyCssMarker(page, "/*<!width>*/", "/*<!width/>*/", "width: " + std::to_string(width - 40) + "px;");
  if (!ApplyAttributeMarker(page, "<!height=>", "<!height=/>", "height=\"", height - 40))
    ApplyCssMarker(page, "/*<!height>*/", "/*<!height/>*/",
                   "height: " + std::to_string(CssHeight(page, height)) + "px;");
  if (backgroundFile)
    ApplyCssMarker(page, "/*background-image*/", "/*background-image/*/",
                   "background-image: url(images/" + *backgroundFile + ");");
  return page;
}

}  // namespace marvique
