#pragma once
// Helpers of the shape, display-list and filter tests: byte strings written
// as hex or as bit fields, and the body of a tag read and written back.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFObject.h"

namespace marvique::test {

using Bytes = std::vector<uint8_t>;

// "01 0A FF" -> {0x01, 0x0A, 0xFF}; blanks and commas are ignored.
inline Bytes Hex(std::string_view text) {
  Bytes out;
  int nibbles = 0;
  uint8_t value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    value = static_cast<uint8_t>((value << 4) | digit);
    if (++nibbles == 2) {
      out.push_back(value);
      nibbles = 0;
      value = 0;
    }
  }
  return out;
}

// "11 1000 0 1" -> the bits most significant first, padded with zeros to the byte.
inline Bytes BitString(std::string_view text) {
  Bytes out;
  int count = 0;
  uint8_t value = 0;
  for (char c : text) {
    if (c != '0' && c != '1') continue;
    value = static_cast<uint8_t>((value << 1) | (c - '0'));
    if (++count == 8) {
      out.push_back(value);
      count = 0;
      value = 0;
    }
  }
  if (count) out.push_back(static_cast<uint8_t>(value << (8 - count)));
  return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// What a writer puts into a fresh buffer, padded to the byte.
template <typename Fn>
Bytes Written(Fn fn) {
  Bytes out;
  TBitsEngine be(&out);
  fn(be);
  be.FlushLastByte(true);
  return out;
}

// Reads `body` into `tag` with the given context and requires the reader to
// consume all of it; returns the body as written again.
inline Bytes ReadAndRewrite(TSWFObject& tag, const Bytes& body, uint8_t version = 10, bool parseActions = false) {
  tag.Version = version;
  tag.ParseActions = parseActions;
  tag.BodySize = static_cast<uint32_t>(body.size());
  TBitsEngine be(body);
  tag.ReadFromStream(be);
  if (be.Position() != body.size()) return {};  // a reader that stops short fails the comparison
  return tag.BodyBytes();
}

}  // namespace marvique::test
