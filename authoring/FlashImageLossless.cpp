// The lossless form of a BMP picture: the pixel format, row width and colour
// table a DefineBitsLossless(2) tag describes, and its zlib-compressed pixels.

#include "authoring/FlashImage.h"
#include "swf/SWFCompression.h"

namespace marvique {

namespace {

uint16_t RoundUp(uint16_t value, uint16_t multiple) {
  return static_cast<uint16_t>((value + multiple - 1) / multiple * multiple);
}

// The entry's colour times its alpha: DefineBitsLossless2 stores premultiplied
// colours, so an entry with alpha 0 must be black to be invisible.
uint8_t Premultiplied(uint8_t channel, uint8_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

void TFlashImage::SetUpLossless() {
  TBMPReader& bmp = *Bitmap;
  switch (bmp.BitsPerPixel()) {
    case 1:
    case 4:
    case 8:
      LosslessFormat = 3;
      RowWidth = RoundUp(Width, 4);
      PaletteSize = bmp.CountColors();
      HasAlpha = bmp.TransparentIndex >= 0;
      if (HasAlpha) bmp.ColorTable()[static_cast<size_t>(bmp.TransparentIndex)] = {0, 0, 0, 0};
      break;
    case 16:
      LosslessFormat = 4;
      RowWidth = RoundUp(Width, 2);
      PaletteSize = 0;
      HasAlpha = false;
      break;
    case 24:
      LosslessFormat = 5;
      RowWidth = Width;
      PaletteSize = 0;
      HasAlpha = false;
      break;
    default:  // 32 bits: written as format 5, opaque, in a DefineBitsLossless2
      LosslessFormat = 1;
      RowWidth = Width;
      PaletteSize = 0;
      HasAlpha = true;
      break;
  }
}

void TFlashImage::BuildLosslessData() {
  const TBMPReader& bmp = *Bitmap;
  std::vector<uint8_t> raw;
  const size_t fill = static_cast<size_t>(RowWidth - Width);
  if (LosslessFormat == 3) {
    for (int i = 0; i < PaletteSize; ++i) {
      const TBMPColor& c = bmp.ColorTable()[static_cast<size_t>(i)];
      if (HasAlpha)
        raw.insert(raw.end(), {Premultiplied(c.Red, c.Reserved), Premultiplied(c.Green, c.Reserved),
                               Premultiplied(c.Blue, c.Reserved), c.Reserved});
      else
        raw.insert(raw.end(), {c.Red, c.Green, c.Blue});
    }
  }
  // Rows from the top of the picture: stored positions from the last to 0.
  for (int32_t i = Height - 1; i >= 0; --i) {
    for (int32_t x = 0; x < Width; ++x) {
      if (LosslessFormat == 3) {
        raw.push_back(bmp.Index(x, i));
        continue;
      }
      TSWFRGBARec c = bmp.Color(x, i);
      if (LosslessFormat == 4) {
        // 15-bit pixels (5 bits a channel), high byte first; other channel
        // widths, such as 5-6-5 masks, are converted.
        auto pixel = static_cast<uint16_t>((c.R >> 3) << 10 | (c.G >> 3) << 5 | (c.B >> 3));
        raw.insert(raw.end(), {static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)});
      } else {
        raw.insert(raw.end(), {255, c.R, c.G, c.B});
      }
    }
    raw.insert(raw.end(), LosslessFormat == 4 ? fill * 2 : (LosslessFormat == 3 ? fill : 0), 0);
  }
  LosslessData.clear();
  DeflateAppend(LosslessData, raw, {});
}

}  // namespace marvique
