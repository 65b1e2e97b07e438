#pragma once
// Conversions between the 8-bit code page of the system (Windows-1252), UTF-8
// and UTF-16. Project texts, SWF strings of old movies and generated pages use
// the 8-bit form; movies of version 6 and later carry UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace marvique {

// Windows-1252 bytes to UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the
// code page leaves undefined, map to the C1 control of the same value.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252; characters the code page lacks become `replacement`.
// Malformed UTF-8 sequences are taken byte by byte as Windows-1252.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// UTF-16 (host order code units) and UTF-8. Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// The Unicode code point of a Windows-1252 byte, and the byte of a code point
// (-1 when the code page has none).
char32_t Cp1252ToCodePoint(uint8_t byte);
int CodePointToCp1252(char32_t codePoint);

// Decodes one UTF-8 sequence starting at `pos`; advances `pos`. Returns
// U+FFFD and advances one byte for a malformed sequence.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace marvique
