// The movie's font and text factories.

#include <cstdlib>

#include "authoring/FlashFont.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashText.h"

namespace marvique {

TFlashFont& TFlashMovie::AddFont(const TFontDescription& font, bool deviceFont) {
  // The height's absolute value is the size, so an editor height of -16 gives a 16-point font. The
  // character set is applied after registration, on the stored font.
  auto created = std::make_unique<TFlashFont>(this, std::abs(font.Height), font.Bold, font.Italic,
                                              font.FaceName, deviceFont);
  TFlashFont& added = AddCharacter(std::move(created), &FontList());
  added.SetCharSet(font.CharSet);
  return added;
}

// AddText takes a narrow string placed at an origin with an alignment. AddTextBox takes a UTF-16
// string laid out in a rectangle. Both register in the same text list.
TFlashText& TFlashMovie::AddText(const std::string& text, uint32_t color, uint8_t alignment, TPoint origin,
                                 TFlashFont& font) {
  return AddCharacter(std::make_unique<TFlashText>(this, alignment, origin, font, color, text), &TextList());
}

TFlashText& TFlashMovie::AddTextBox(const std::u16string& text, uint32_t color, TRect rect,
                                    TFlashFont& font) {
  return AddCharacter(std::make_unique<TFlashText>(this, rect, font, color, text), &TextList());
}

}  // namespace marvique
