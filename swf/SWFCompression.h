#pragma once
// zlib and LZMA for SWF bodies: deflate for "CWS" files written here, inflate
// and LZMA decoding for "CWS" and "ZWS" files read.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace marvique {

// Compresses `data` with zlib at the default level and appends it to `dest`;
// `progress` (may be empty) receives the number of input bytes consumed.
void DeflateAppend(std::vector<uint8_t>& dest, std::span<const uint8_t> data,
                   const std::function<void(size_t consumed)>& progress);
// The same for data in parts, compressed as one stream (a header and a body
// that lie apart); `progress` counts the bytes of all parts.
void DeflateAppend(std::vector<uint8_t>& dest, std::span<const std::span<const uint8_t>> parts,
                   const std::function<void(size_t consumed)>& progress);

// A decompressed SWF body. `expected` is what the header announces (the file
// length less the 8 plain header bytes; 0 when the header gives nothing
// usable). Decoding stops at the end of the compressed stream, at the end of
// the input or at `maxSize`. A stream that is corrupt, or that runs out of
// input before its end and before `expected` bytes, raises ESWFReadError naming
// `source`. A complete stream of another length than announced is accepted and
// noted in `warnings`; so is a stream longer than announced.

std::vector<uint8_t> InflateBody(std::span<const uint8_t> compressed, size_t expected, size_t maxSize,
                                 const std::string& source, std::vector<std::string>& warnings);

// "ZWS" data: the 5 LZMA property bytes followed by the raw LZMA stream.
std::vector<uint8_t> LzmaBody(std::span<const uint8_t> propsAndData, size_t expected, size_t maxSize,
                              const std::string& source, std::vector<std::string>& warnings);

}  // namespace marvique
