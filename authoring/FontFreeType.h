#pragma once
// Inside the font reader: the FreeType face behind a TFontFace and the lock
// that serialises every FreeType call (one FT_Library serves the process).
// Only FontReader.cpp and FontOutline.cpp include this.

#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "authoring/FontReader.h"

namespace marvique {

std::mutex& FontLibraryLock();

struct TFontFace::TImpl {
  FT_Face Face = nullptr;
  bool SymbolMap = false;  // a symbol font: codes live at U+F000 + code
  ~TImpl();

  // The glyph for a Unicode code (0, the default glyph, when the face lacks it).
  FT_UInt GlyphIndex(char32_t code) const;
  // Loads the glyph unhinted at 1024 pixels per em (26.6 coordinates), with
  // the synthetic styles of the source applied. False when it cannot be loaded.
  bool LoadGlyph(FT_UInt glyph, const TFontSource& source) const;
  // The synthetic bold's extra width, 26.6.
  FT_Pos EmboldenStrength() const;
};

}  // namespace marvique
