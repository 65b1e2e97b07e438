#pragma once
// Where the tags of a project text stand, found in one pass over the text.
// The reader asks a text of some thousand lines for about a hundred records;
// searching the whole text for each of them cost more than all the rest of
// the reading. Answers are those of RecordContent over the same text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marvique {

class TRecordIndex {
 public:
  // The text must outlive the index.
  explicit TRecordIndex(std::string_view text);

  // RecordContent(text, open, close).
  std::optional<std::string_view> Content(std::string_view open, std::string_view close) const;
  // Whether the text holds `tag` directly followed by `after`.
  bool HasFollowedBy(std::string_view tag, std::string_view after) const;

 private:
  // Position of the first `tag` at or after `from`; npos when there is none.
  size_t Find(std::string_view tag, size_t from) const;
  const std::vector<uint32_t>* Positions(std::string_view tag) const;

  std::string_view text_;
  // Every tag "<name>" or "</name>" (no '<' or '>' inside, at most
  // kLongestTag characters) with its positions in ascending order.
  std::unordered_map<std::string_view, std::vector<uint32_t>> tags_;
};

}  // namespace marvique
