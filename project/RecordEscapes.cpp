/*
 * Escapes and decodes record texts so that reading a project gives back exactly the text written.
 * AppendRecordText scans for two things: the next character its place may escape, and the next
 * U+FDD0. MustEscape decides for each character, using BeginsReaderTag against the reader's tag
 * names for a '<'. Untouched runs are copied whole. AppendEscape writes each escape, and TypedText
 * reverses it by accepting only the exact form AppendEscape produces.
 */
#include "project/RecordEscapes.h"

#include <unordered_set>

#include "project/SiteProject.h"
#include "project/TextCodec.h"

namespace marvique {

namespace {

// A typed U+FDD0 is itself escaped as "FDD0;", so it is never taken for the start of an escape.
constexpr char32_t kIntroducer = 0xFDD0;
constexpr size_t kLongestTagName = 40;

// The names of every tag the reader searches the text for (without '<', '/', '>').
const std::unordered_set<std::string_view>& ReaderTagNames() {
  static const auto names = [] {
    static std::vector<std::string> owned;
    for (const char* name : {"Name", "Value", "Value2", "Memo", "TemplateFile1"}) owned.emplace_back(name);
    for (const TTextBlockDef& block : TextBlockCatalogue()) owned.emplace_back(block.tag);
    for (std::string suffix : FontSuffixes())
      for (const char* record : {"FontSize", "FontName", "FontBold", "FontItalic"}) owned.push_back(record + suffix);
    // The views point into `owned`, and the set is made only after the vector stops growing,
    // because growth can move short strings and leave the views dangling.
    return std::unordered_set<std::string_view>(owned.begin(), owned.end());
  }();
  return names;
}

// Upper-case only, as escapes are written: "3c;" stays as typed.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The characters that `place` escapes besides U+FDD0 and the '<' of a reader's tag.
std::string_view Awkward(TRecordPlace place) {
  const bool percent = place == TRecordPlace::SettingsBlockValue || place == TRecordPlace::FaceName;
  return percent ? "<\r\n%" : "<\r\n";
}

bool MustEscape(std::string_view text, size_t i, TRecordPlace place) {
  switch (text[i]) {
    // In a setting value "<0>" stays, but "<Value>" is escaped, because "0" is not a reader tag
    // name.
    case '<': return place == TRecordPlace::FaceName || BeginsReaderTag(text, i);
    case '%': return place == TRecordPlace::SettingsBlockValue || place == TRecordPlace::FaceName;
    case '\r':
      // A block keeps its CR LF pairs; a lone CR would be read as a line break.
      return place != TRecordPlace::TextBlock || i + 1 >= text.size() || text[i + 1] != '\n';
    case '\n': return place != TRecordPlace::TextBlock || i == 0 || text[i - 1] != '\r';
    default: return false;
  }
}

}  // namespace

bool BeginsReaderTag(std::string_view text, size_t at) {
  size_t start = at + 1;
  if (start < text.size() && text[start] == '/') ++start;
  size_t end = text.find_first_of("<>", start);
  // At "</Value>", the '/' is skipped and "Value" is looked up. In "<a<Memo>" the next '<' comes
  // first, so this '<' is refused, and the later '<' gets its own check.
  if (end == std::string_view::npos || text[end] != '>' || end - start > kLongestTagName) return false;
  return ReaderTagNames().contains(text.substr(start, end - start));
}

void AppendEscape(std::string& out, char32_t codePoint) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += kEscapeIntroducer;
  char digits[8];
  int n = 0;
  // The do-while still gives one digit for 0. Digits come out lowest first and are appended in
  // reverse, so 0x3C gives "3C;".
  do {
    digits[n++] = kHex[codePoint & 0xF];
    codePoint >>= 4;
  } while (codePoint != 0);
  while (n > 0) out += digits[--n];
  out += ';';
}

void AppendRecordText(std::string& out, std::string_view text, TRecordPlace place) {
  const std::string_view awkward = Awkward(place);
  // Most values hold nothing to escape: they are copied whole.
  size_t next = text.find_first_of(awkward);
  size_t introducer = text.find(kEscapeIntroducer);
  size_t copied = 0;
  // A candidate that MustEscape refuses stays in the uncopied run and goes out with it in a single
  // append.
  while (next != std::string_view::npos || introducer != std::string_view::npos) {
    // npos compares greater than any position, so an introducer is escaped whenever no candidate
    // comes before it.
    if (introducer < next) {
      out.append(text, copied, introducer - copied);
      AppendEscape(out, kIntroducer);
      copied = introducer + kEscapeIntroducer.size();
      introducer = text.find(kEscapeIntroducer, copied);
      if (next != std::string_view::npos && next < copied) next = text.find_first_of(awkward, copied);
      continue;
    }
    if (MustEscape(text, next, place)) {
      out.append(text, copied, next - copied);
      AppendEscape(out, char32_t(uint8_t(text[next])));
      copied = next + 1;
    }
    next = text.find_first_of(awkward, next + 1);
  }
  out.append(text, copied);
}

std::string RecordText(std::string_view text, TRecordPlace place) {
  std::string out;
  out.reserve(text.size());
  AppendRecordText(out, text, place);
  return out;
}

std::string TypedText(std::string_view text) {
  size_t at = text.find(kEscapeIntroducer);
  if (at == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  for (; at != std::string_view::npos; at = text.find(kEscapeIntroducer, at + 1)) {
    // The exact form only: 1 to 6 upper-case hexadecimal digits without a
    // leading zero, ';', a code point that is a character.
    size_t digits = at + kEscapeIntroducer.size();
    size_t end = digits;
    char32_t value = 0;
    // At most six digits are read. With a seventh, the next character is not ';' and the text is
    // kept.
    while (end < text.size() && end - digits < 6 && IsHexDigit(text[end])) {
      value = value * 16 + char32_t(text[end] <= '9' ? text[end] - '0' : text[end] - 'A' + 10);
      ++end;
    }
    // "3C;" gives '<', while "03C;" (leading zero) and "D800;" (surrogate) stay as written.
    const bool exact = end > digits && end < text.size() && text[end] == ';' &&
                       (text[digits] != '0' || end - digits == 1) && value <= 0x10FFFF &&
                       (value < 0xD800 || value > 0xDFFF);
    if (!exact) continue;
    out.append(text, copied, at - copied);
    AppendCodePoint(out, value);
    copied = end + 1;
    // The search resumes after the ';', so decoded output is never decoded again.
    at = end;
  }
  out.append(text, copied);
  return out;
}

}  // namespace marvique
