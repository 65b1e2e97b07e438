/*
 * Turns UTF-8 into 8-bit text: code points above 126 become decimal references, surrogates are
 * replaced by 65533 first, and controls other than CR become blanks.
 */
#include "project/CharacterReferences.h"

#include "project/TextCodec.h"

namespace marvique {

std::string EncodeCharacterReferences(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c > 126) {
      out += "&#" + std::to_string(uint32_t(c)) + ";";
    } else if (c < 32 && c != '\r') {
      out += ' ';
    } else {
      out += char(c);
    }
  }
  return out;
}

}  // namespace marvique
