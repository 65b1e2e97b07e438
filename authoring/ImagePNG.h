#pragma once
// PNG pictures through libpng's simplified interface, which catches the
// library's errors itself: reading gives every colour type and bit depth as
// 8-bit RGBA with the file's transparency (alpha channel or tRNS entries);
// writing takes 8-bit RGBA.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "authoring/ImageBuffer.h"
#include "authoring/ImageFile.h"

namespace marvique {

// Raises EImageError naming `source` for data that is not a PNG file, a
// broken chunk (bad CRC, bad length, bad compressed data), data that ends
// early, or a picture larger than the readers accept.
TImageBuffer DecodePNG(std::span<const uint8_t> data, const std::string& source);

// The picture as a PNG file: RGB when every pixel is opaque, else RGBA.
// Raises EImageError for an empty picture.
std::vector<uint8_t> EncodePNG(const TImageBuffer& picture);

}  // namespace marvique
