#pragma once
// Errors of the SWF core. Reading malformed input raises ESWFReadError with a
// message that says what was being read and where; the stream reader turns a
// failure inside one tag into a raw tag and carries on.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace marvique {

class ESWFError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ESWFReadError : public ESWFError {
 public:
  using ESWFError::ESWFError;
};

// A byte as messages and listings show it: "0x1F".
inline std::string HexByte(uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[b >> 4] + kDigits[b & 15];
}

}  // namespace marvique
