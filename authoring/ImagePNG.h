#pragma once
// PNG pictures through libpng's simplified reading interface, which catches
// the library's errors itself: every colour type and bit depth comes out as
// 8-bit RGBA with the file's transparency (alpha channel or tRNS entries).

#include <cstdint>
#include <span>
#include <string>

#include "authoring/ImageBuffer.h"
#include "authoring/ImageFile.h"

namespace marvique {

// Raises EImageError naming `source` for data that is not a PNG file, a
// broken chunk (bad CRC, bad length, bad compressed data), data that ends
// early, or a picture larger than the readers accept.
TImageBuffer DecodePNG(std::span<const uint8_t> data, const std::string& source);

}  // namespace marvique
