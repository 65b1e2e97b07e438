#pragma once
// Little-endian integers at a position in the bytes of a file the readers
// take apart (RIFF/WAVE chunks, BMP headers and pixels, PCM samples). The
// caller has made sure the bytes are there.

#include <cstddef>
#include <cstdint>
#include <span>

namespace marvique {

inline uint16_t LittleEndian16(std::span<const uint8_t> bytes, size_t pos) {
  return static_cast<uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
}

inline uint32_t LittleEndian32(std::span<const uint8_t> bytes, size_t pos) {
  return uint32_t{LittleEndian16(bytes, pos)} | uint32_t{LittleEndian16(bytes, pos + 2)} << 16;
}

}  // namespace marvique
