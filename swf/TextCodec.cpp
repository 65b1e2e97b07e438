/*
 * Converts text between Windows-1252 bytes, UTF-8 and UTF-16 one Unicode code point at a time.
 * Each converter decodes its input into code points (a table lookup, DecodeUtf8Strict or surrogate
 * pairing) and encodes them again with AppendUtf8, CodePointToCp1252 or surrogate splitting. The
 * only shared state is the read-only table of the high bytes.
 */
#include "swf/TextCodec.h"

namespace marvique {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToCodePoint(uint8_t byte) {
  // Bytes 0x80..0x9F index the table (0x85 gives entry 5); every other byte is its own code point.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

int CodePointToCp1252(char32_t codePoint) {
  // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; any other is found only by a
  // linear search of the 32 table entries.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == codePoint) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Code points past U+10FFFF and surrogates become U+FFFD, so the output is always well-formed
  // UTF-8.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// `pos` must be below text.size(). On success it moves past the sequence; on failure it is left
// unchanged, so each caller picks its own fallback.
static bool DecodeUtf8Strict(std::string_view text, size_t& pos, char32_t& cp) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(pos);
  int length;
  if (lead < 0x80) {
    cp = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return false;
  }
  // A sequence cut short by the end of the text fails before any continuation byte is read.
  if (pos + length > text.size()) return false;
  for (int i = 1; i < length; ++i) {
    uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  // kMin is indexed by length and rejects overlong forms: C0 80 decodes to 0, below kMin[2] =
  // 0x80, so it fails.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += length;
  return true;
}

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  char32_t cp;
  if (DecodeUtf8Strict(text, pos, cp)) return cp;
  // Only one byte is skipped. A stray continuation byte matches no lead pattern, so each following
  // bad byte also gives its own U+FFFD.
  ++pos;
  return 0xFFFD;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Every byte becomes 1 to 3 UTF-8 bytes, so the reserved size is only a lower bound.
  for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = pos;
    char32_t cp;
    // A malformed byte is copied unchanged as Windows-1252, and decoding resumes at the next byte.
    if (!DecodeUtf8Strict(text, pos, cp)) {
      out += text[start];
      pos = start + 1;
      continue;
    }
    int byte = CodePointToCp1252(cp);
    // For example U+00E9 gives byte 0xE9, and U+4E2D has no byte (-1), so it gives `replacement`.
    out += byte < 0 ? replacement : static_cast<char>(byte);
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    // DecodeUtf8 always advances at least one byte, so the loop ends even on malformed input.
    char32_t cp = DecodeUtf8(text, pos);
    if (cp >= 0x10000) {
      // For example 0x1F600 - 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF
      // = 0x200 gives DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace marvique
