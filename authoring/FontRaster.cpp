// Glyphs as pictures: FreeType's own scan converter fills the outline, scaled
// from the 1024 em to the size asked for, into an 8-bit coverage map.

#include <algorithm>

#include "authoring/FontFreeType.h"
#include FT_OUTLINE_H

namespace marvique {

TGlyphCoverage TFontFace::Coverage(char32_t code, int32_t pixelsPerEm) const {
  return FaceFor(code).OwnCoverage(code, pixelsPerEm);
}

TGlyphCoverage TFontFace::OwnCoverage(char32_t code, int32_t pixelsPerEm) const {
  TGlyphCoverage coverage;
  if (!impl_ || pixelsPerEm <= 0) return coverage;
  std::lock_guard guard(FontLibraryLock());
  if (!impl_->LoadGlyph(impl_->GlyphIndex(code), source_)) return coverage;
  FT_Outline& outline = impl_->Face->glyph->outline;
  const FT_Fixed scale = FT_Fixed((int64_t(pixelsPerEm) << 16) / EmSquare);
  FT_Matrix matrix{scale, 0, 0, scale};
  FT_Outline_Transform(&outline, &matrix);
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  // Whole pixels around the outline (26.6 coordinates, y up).
  const FT_Pos left = box.xMin & ~63, bottom = box.yMin & ~63;
  const FT_Pos right = (box.xMax + 63) & ~63, top = (box.yMax + 63) & ~63;
  if (right <= left || top <= bottom) return coverage;
  coverage.Width = int32_t((right - left) >> 6);
  coverage.Height = int32_t((top - bottom) >> 6);
  coverage.Left = int32_t(left >> 6);
  coverage.Top = int32_t(-(top >> 6));
  coverage.Alpha.assign(size_t(coverage.Width) * size_t(coverage.Height), 0);
  FT_Outline_Translate(&outline, -left, -bottom);
  FT_Bitmap bitmap{};
  bitmap.rows = unsigned(coverage.Height);
  bitmap.width = unsigned(coverage.Width);
  bitmap.pitch = coverage.Width;
  bitmap.buffer = coverage.Alpha.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(impl_->Face->glyph->library, &outline, &bitmap) != 0) return {};
  return coverage;
}

}  // namespace marvique
