// Display order of right-to-left lines through GNU FriBidi.

#include "authoring/TextDirection.h"

#include <vector>

#include <fribidi.h>

#include "swf/TextCodec.h"

namespace marvique {

namespace {

// A single right-to-left character anywhere sends the line through the reordering.
bool HasRightToLeft(std::u32string_view line) {
  for (char32_t c : line)
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(c)))) return true;
  return false;
}

}  // namespace

std::u32string DisplayOrder(std::u32string_view line) {
  if (line.empty() || !HasRightToLeft(line)) return std::u32string(line);
  // The visual buffer is one longer than the line and zero-filled.
  std::vector<FriBidiChar> logical(line.begin(), line.end()), visual(line.size() + 1, 0);
  // FRIBIDI_PAR_ON lets the algorithm choose the direction, which it writes back into `direction`.
  FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
  // log2vis reorders and, with its default flags, joins Arabic letters.
  if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(),
                       nullptr, nullptr, nullptr))
    return std::u32string(line);
  std::u32string shown;
  // Only the first line.size() visual characters are read. The filtered marks make the result
  // shorter than the input.
  for (size_t i = 0; i < line.size(); ++i)
    // Joining may leave deleted marks (zero-width) behind; they draw nothing.
    if (visual[i] != 0xFEFF && visual[i] != 0x200B) shown += static_cast<char32_t>(visual[i]);
  return shown;
}

bool IsRightToLeft(std::u32string_view line) {
  for (char32_t c : line) {
    FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    // Only the first strong character decides; a line of neutrals and numbers alone counts as left
    // to right.
    if (FRIBIDI_IS_STRONG(type)) return FRIBIDI_IS_RTL(type);
  }
  return false;
}

std::vector<std::u32string> DisplayLines(std::string_view utf8) {
  std::vector<std::u32string> lines;
  std::u32string text = Utf8ToUtf32(utf8), line;
  // The loop runs one past the end so the last line is flushed. A final separator adds no empty
  // line, while empty lines between separators are kept, and CR LF counts once: "a\r\nb\n" gives
  // "a" and "b".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\r' || text[i] == U'\n') {
      if (i < text.size() || !line.empty()) lines.push_back(DisplayOrder(line));
      line.clear();
      if (i + 1 < text.size() && text[i] == U'\r' && text[i + 1] == U'\n') ++i;
    } else {
      line += text[i];
    }
  }
  return lines;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  for (size_t pos = 0; pos < utf8.size();) out += DecodeUtf8(utf8, pos);
  return out;
}

std::u16string Utf32ToUtf16(std::u32string_view text) {
  std::u16string out;
  for (char32_t c : text) {
    // A supplementary character becomes a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD83D and 0xDE00. Lone surrogates and values above U+10FFFF become U+FFFD.
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += u'\uFFFD';
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace marvique
