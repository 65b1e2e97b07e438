/*
 * Converts project files between their byte encodings and the UTF-8 strings the program works in.
 * DecodeTextFile picks the encoding from a byte-order mark, strips the mark, and decodes UTF-16 in
 * either byte order, UTF-8, or Windows-1252 for unmarked files. The encoders go the other way, to
 * UTF-16LE or Windows-1252. CodePointsOfUtf8 and AppendCodePoint are the shared UTF-8 decoder and
 * encoder beneath them all. NormaliseLineBreaks turns every kind of break into CR LF.
 */
#include "project/TextCodec.h"

#include <algorithm>
#include <array>

namespace marvique {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined
// map to the control characters of the same value, as the system converter does.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  size_t count = bytes.size() / 2;  // an odd last byte is not a code unit
  auto unit = [&](size_t i) -> char16_t {
    uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
    return bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
  };
  for (size_t i = 0; i < count; ++i) {
    char16_t u = unit(i);
    // A high surrogate followed by a low one becomes one code point: 0xD83D 0xDE00 gives 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
      char16_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendCodePoint(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendCodePoint(out, u);  // lone surrogates keep their three-byte form
  }
  return out;
}

// Invalid byte sequences already come back from CodePointsOfUtf8 as U+FFFD. Here surrogate code
// points written in three-byte form are replaced as well.
std::string DecodeStrictUtf8(std::span<const uint8_t> bytes) {
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string out;
  out.reserve(bytes.size());
  for (char32_t c : CodePointsOfUtf8(view)) {
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // not valid in a UTF-8 file
    AppendCodePoint(out, c);
  }
  return out;
}

template <typename PutUnit>
void EncodeUtf16(std::string_view utf8, PutUnit put) {
  // CodePointsOfUtf8 returns a lone surrogate unchanged, and it is written back as a single unit,
  // so it survives a round trip. 0x1F600 splits into 0xD83D and 0xDE00.
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      put(char16_t(0xD800 + (c >> 10)));
      put(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      put(char16_t(c));
    }
  }
}

}  // namespace

// Encodes without any range check; a surrogate gets the plain three-byte form.
void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::vector<char32_t> CodePointsOfUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    uint8_t b = uint8_t(s[i]);
    // The lead byte sets how many continuation bytes follow. A stray continuation byte, or a lead
    // of 0xF8 and above, gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // Every continuation byte must lie inside the string, so a sequence cut off at the end fails.
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      uint8_t t = uint8_t(s[i + k]);
      if ((t & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms and values past 0x10FFFF; C0 80 decodes to 0, below the two-byte
    // minimum 0x80. When extra is -1, ok is already false, so the table is never indexed with it.
    if (ok && (c < kMinimum[extra] || c > 0x10FFFF)) ok = false;
    // A bad sequence yields one U+FFFD and advances one byte, so the rest is retried byte by byte:
    // a cut-off E2 82 at the end gives two replacements.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

TTextEncoding DetectTextEncoding(std::span<const uint8_t> b) {
  // Only marks are checked, in this order. An unmarked file is always read as Windows-1252, even
  // when it is valid UTF-8.
  if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return TTextEncoding::Utf16LE;
  if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return TTextEncoding::Utf16BE;
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return TTextEncoding::Utf8;
  return TTextEncoding::Ansi;
}

std::string DecodeTextFile(std::span<const uint8_t> bytes) {
  switch (DetectTextEncoding(bytes)) {
    case TTextEncoding::Utf16LE: return DecodeUtf16(bytes.subspan(2), false);
    case TTextEncoding::Utf16BE: return DecodeUtf16(bytes.subspan(2), true);
    case TTextEncoding::Utf8: return DecodeStrictUtf8(bytes.subspan(3));
    case TTextEncoding::Ansi: break;
  }
  std::string out;
  out.reserve(bytes.size());
  // Bytes 0x80 to 0x9F go through the table. Every other byte equals its code point, as
  // Windows-1252 and Latin-1 agree there.
  for (uint8_t b : bytes) AppendCodePoint(out, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b);
  return out;
}

std::string NormaliseLineBreaks(std::string_view text) {
  constexpr size_t npos = std::string_view::npos;
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  // Lines are copied whole; the next CR and the next LF are each searched once.
  size_t cr = text.find('\r'), lf = text.find('\n');
  size_t i = 0;
  while (true) {
    size_t lineBreak = std::min(cr, lf);
    if (lineBreak == npos) break;
    out.append(text, i, lineBreak - i);
    out += "\r\n";
    // A CR followed by LF, or an LF followed by CR, counts as one break: "a\n\rb" gives "a\r\nb",
    // while "a\r\r\nb" gives two breaks.
    char pair = text[lineBreak] == '\r' ? '\n' : '\r';
    i = lineBreak + 1;
    if (i < text.size() && text[i] == pair) ++i;
    // A cached position is searched again only once the cursor has passed it, so each search scans
    // every character at most once.
    if (cr != npos && cr < i) cr = text.find('\r', i);
    if (lf != npos && lf < i) lf = text.find('\n', i);
  }
  out.append(text, i);
  return out;
}

std::vector<uint8_t> EncodeUtf16LE(std::string_view utf8, bool withMark) {
  std::vector<uint8_t> out;
  out.reserve(utf8.size() * 2 + 2);
  // The FF FE mark comes first; each unit is then written low byte first.
  if (withMark) out = {0xFF, 0xFE};
  EncodeUtf16(utf8, [&](char16_t u) {
    out.push_back(uint8_t(u & 0xFF));
    out.push_back(uint8_t(u >> 8));
  });
  return out;
}

std::string EncodeWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    // ASCII and 0xA0 to 0xFF keep the same byte. Other code points are looked up in the table in
    // reverse, and any not found becomes '?'. The five undefined bytes map back to themselves
    // because the table holds their control characters.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
      continue;
    }
    char byte = '?';
    for (size_t k = 0; k < kWindows1252High.size(); ++k)
      if (kWindows1252High[k] == c) byte = char(0x80 + k);
    out += byte;
  }
  return out;
}

}  // namespace marvique
