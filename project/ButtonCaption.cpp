#include "project/ButtonCaption.h"

#include "project/RecordEscapes.h"

namespace marvique {

namespace {

// Whether the text at `at` (a '<') is an item's tag, "<k>" or "</k>".
bool BeginsItemTag(std::string_view text, size_t at) {
  size_t p = at + 1;
  if (p < text.size() && text[p] == '/') ++p;
  const size_t digits = p;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
  return p > digits && p < text.size() && text[p] == '>';
}

// A line's own "<k>" or "</k>" would end it or begin another line: its '<' is
// written as an escape (RecordEscapes.h), as is the escape's introducer.
void AppendLine(std::string& out, std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<' && BeginsItemTag(line, i)) {
      AppendEscape(out, '<');
    } else if (line.substr(i).starts_with(kEscapeIntroducer)) {
      AppendEscape(out, 0xFDD0);
      i += kEscapeIntroducer.size() - 1;
    } else {
      out += line[i];
    }
  }
}

}  // namespace

std::string EncodeButtonCaption(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t k = 0; k < lines.size(); ++k) {
    std::string number = std::to_string(k);
    text += "<" + number + ">";
    AppendLine(text, lines[k]);
    text += "</" + number + ">";
  }
  return text;
}

std::vector<std::string> DecodeButtonCaption(std::string_view text) {
  if (text.find("<0>") == std::string_view::npos) return {std::string(text)};
  std::vector<std::string> lines;
  for (size_t k = 0;; ++k) {
    std::string open = "<" + std::to_string(k) + ">";
    std::string close = "</" + std::to_string(k) + ">";
    size_t start = text.find(open);
    if (start == std::string_view::npos) break;
    start += open.size();
    size_t end = text.find(close, start);
    lines.push_back(
        TypedText(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
  }
  return lines;
}

}  // namespace marvique
