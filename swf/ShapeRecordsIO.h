#pragma once
// Small reading and writing helpers shared by the shape, morph-shape and
// display-list sources (not part of the public shape interface).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "swf/BitsEngine.h"
#include "swf/ShapeRecords.h"

namespace marvique {

// A colour as RGBA or RGB.
void ReadColor(TBitsEngine& be, TSWFRGBA& color, bool withAlpha);
void WriteColor(TBitsEngine& be, const TSWFRGBA& color, bool withAlpha);

// A type byte and the fill of that type.
std::unique_ptr<TSWFFillStyle> ReadFillStyle(TBitsEngine& be, bool hasAlpha);

// The byte with a fill-index width in the high and a line-index width in the low nibble.
std::pair<uint8_t, uint8_t> ReadIndexBits(TBitsEngine& be);
void WriteIndexBits(TBitsEngine& be, std::pair<uint8_t, uint8_t> bits);
// The index width for `count` styles, at least `readBits`; more than 15 is an error.
uint8_t IndexBits(size_t count, uint8_t readBits, const char* what);

}  // namespace marvique
