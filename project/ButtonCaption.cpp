#include "project/ButtonCaption.h"

namespace marvique {

std::string EncodeButtonCaption(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t k = 0; k < lines.size(); ++k) {
    std::string number = std::to_string(k);
    text += "<" + number + ">" + lines[k] + "</" + number + ">";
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
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  }
  return lines;
}

}  // namespace marvique
