#pragma once
// Text encodings of project files. Inside the program every text is UTF-8;
// project files are UTF-16 little-endian with a byte-order mark, and the reader
// also accepts UTF-16 big-endian, UTF-8 with a mark and 8-bit Windows-1252 text.
//
// Unpaired UTF-16 surrogates are carried through UTF-8 in their three-byte form
// (as WTF-8 does), so a file read and written again keeps its exact code units.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marvique {

enum class TTextEncoding { Utf16LE, Utf16BE, Utf8, Ansi };

// The encoding a file's first bytes select (FF FE, FE FF, EF BB BF, anything else).
TTextEncoding DetectTextEncoding(std::span<const uint8_t> bytes);

// Decodes a whole file into UTF-8; the byte-order mark is not part of the text.
std::string DecodeTextFile(std::span<const uint8_t> bytes);

// Every lone CR, lone LF, CR LF or LF CR pair becomes one CR LF.
std::string NormaliseLineBreaks(std::string_view text);

// UTF-8 to UTF-16 little-endian, with or without the FF FE mark.
std::vector<uint8_t> EncodeUtf16LE(std::string_view utf8, bool withMark);
// UTF-8 to Windows-1252; characters the code page lacks become "?".
std::string EncodeWindows1252(std::string_view utf8);

// The code points of a UTF-8 text (invalid bytes become U+FFFD; surrogates in
// their three-byte form are kept as such).
std::vector<char32_t> CodePointsOfUtf8(std::string_view utf8);
void AppendCodePoint(std::string& out, char32_t codePoint);

}  // namespace marvique
