#pragma once
// Text inside HTML pages and XML documents: 8-bit text whose characters above
// 126 are written as decimal character references ("&#233;"), and whose control
// characters other than CR become blanks (so CR LF becomes CR and a blank).
// Used by the page builder and by the component documents alike.

#include <string>
#include <string_view>

namespace marvique {

// A UTF-8 text in the form above. Characters beyond the 16-bit range are written
// as one reference of their code point; bytes that are not UTF-8 and lone
// surrogates become "&#65533;".
std::string EncodeCharacterReferences(std::string_view utf8);

}  // namespace marvique
