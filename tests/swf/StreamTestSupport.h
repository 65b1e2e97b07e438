#pragma once
// Builders of small SWF files for the stream and tag tests: tag headers in
// either form, headers around a body, zlib and LZMA compression; a tag object
// read from a body and written with its header.

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <memory>
#include <vector>

#include "swf/TagRegistry.h"

namespace marvique::test {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline void PutWord(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutDWord(Bytes& out, uint32_t v) {
  PutWord(out, v & 0xFFFF);
  PutWord(out, v >> 16);
}

// A tag: the short header for bodies of 0..62 bytes unless `longForm`.
inline Bytes Tag(uint16_t code, const Bytes& body = {}, bool longForm = false) {
  Bytes out;
  if (longForm || body.size() >= 63) {
    PutWord(out, static_cast<uint32_t>(code << 6 | 63));
    PutDWord(out, static_cast<uint32_t>(body.size()));
  } else {
    PutWord(out, static_cast<uint32_t>(code << 6 | body.size()));
  }
  Append(out, body);
  return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) Append(out, part);
  return out;
}

// The part of a header after FileLength: the 550 x 400 stage (9 RECT bytes),
// 12 frames per second and `frames` frames.
inline Bytes StageHeader(uint16_t frames = 1) {
  Bytes out = {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00};
  PutWord(out, 12 << 8);
  PutWord(out, frames);
  return out;
}

inline Bytes Zlib(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  out.resize(size);
  return out;
}

// The 5 property bytes and the raw LZMA stream of `data` (with its end marker).
inline Bytes Lzma(const Bytes& data) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 6);
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  uint8_t props[5];
  if (lzma_properties_encode(filters, props) != LZMA_OK) throw std::runtime_error("LZMA properties");
  lzma_stream z = LZMA_STREAM_INIT;
  // The .lzma container writes a header (5 property bytes and the size) before the raw stream.
  if (lzma_alone_encoder(&z, &options) != LZMA_OK) throw std::runtime_error("LZMA encoder");
  Bytes out(data.size() + data.size() / 2 + 1024);
  z.next_in = data.data();
  z.avail_in = data.size();
  z.next_out = out.data();
  z.avail_out = out.size();
  lzma_ret rc = lzma_code(&z, LZMA_FINISH);
  out.resize(out.size() - z.avail_out);
  lzma_end(&z);
  if (rc != LZMA_STREAM_END) throw std::runtime_error("LZMA encoding failed");
  // Drop the container's 13-byte header (properties and size) for the SWF layout.
  Bytes raw(5 + out.size() - 13);
  std::copy(props, props + 5, raw.begin());
  std::copy(out.begin() + 13, out.end(), raw.begin() + 5);
  return raw;
}

// A whole file around `tags` (the body after the header part `StageHeader`).
// Signature 'F', 'C' or 'Z'.
inline Bytes SwfFile(const Bytes& tags, char signature = 'F', uint8_t version = 8, uint16_t frames = 1) {
  Bytes plain = Concat({StageHeader(frames), tags});
  Bytes out = {static_cast<uint8_t>(signature), 'W', 'S', version};
  PutDWord(out, static_cast<uint32_t>(plain.size() + 8));
  if (signature == 'F') {
    Append(out, plain);
  } else if (signature == 'C') {
    Append(out, Zlib(plain));
  } else {
    Bytes lzma = Lzma(plain);
    PutDWord(out, static_cast<uint32_t>(lzma.size() - 5));
    Append(out, lzma);
  }
  return out;
}

// Reads `body` as a tag of `code` (a file of version `version`) through the registry.
inline std::unique_ptr<TSWFObject> ReadTag(uint16_t code, const Bytes& body, uint8_t version = 8,
                                           bool parseActions = false) {
  TSWFReadContext context;
  context.Version = version;
  context.ParseActions = parseActions;
  return ReadTagObject(code, body, false, context);
}

// The tag as its writer frames it: header and body.
inline Bytes Framed(TSWFObject& tag) {
  Bytes out;
  TBitsEngine be(&out);
  tag.WriteToStream(be);
  return out;
}

}  // namespace marvique::test
