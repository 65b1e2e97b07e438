/*
 * Indexes every short tag of a text by the positions where it starts, found in one memchr-driven
 * pass in the constructor, so that Find answers with a binary search instead of scanning the text.
 * Find falls back to a plain std::string_view search for tags the index cannot hold and for texts
 * too long for 32-bit positions, so both paths give the same answers. Content and HasFollowedBy
 * are built only on Find. The index keeps a view of the text and views into it as map keys.
 */
#include "project/RecordIndex.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace marvique {

namespace {

// Longer tags are not indexed: they are searched in the text.
constexpr size_t kLongestTag = 64;

// Accepts exactly the shape the constructor records: "<b>" and "<>" are indexed, "<a<b>" is not; a
// '>' found before open + 64 gives a tag of at most 64 characters, matching the bound here.
bool IsIndexedTag(std::string_view tag) {
  return tag.size() >= 2 && tag.size() <= kLongestTag && tag.front() == '<' && tag.back() == '>' &&
         tag.substr(1, tag.size() - 2).find_first_of("<>") == std::string_view::npos;
}

}  // namespace

TRecordIndex::TRecordIndex(std::string_view text) : text_(text) {
  // Positions are held in 32 bits; a longer text is searched instead.
  if (text.size() >= std::numeric_limits<uint32_t>::max()) return;
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* open = begin; (open = static_cast<const char*>(std::memchr(open, '<', size_t(end - open))));) {
    // A tag runs to the first '>' unless another '<' comes first (which starts its own).
    const char* limit = std::min(end, open + kLongestTag);
    const char* p = open + 1;
    while (p < limit && *p != '<' && *p != '>') ++p;
    if (p < limit && *p == '>')
      tags_[std::string_view(open, size_t(p - open) + 1)].push_back(uint32_t(open - begin));
    // Restarting at the inner '<' lets "<<a>" record "<a>" at position 1; after a '>' or an
    // unclosed run the search resumes one past this '<'.
    open = p < limit && *p == '<' ? p : open + 1;
  }
}

const std::vector<uint32_t>* TRecordIndex::Positions(std::string_view tag) const {
  auto it = tags_.find(tag);
  return it == tags_.end() ? nullptr : &it->second;
}

size_t TRecordIndex::Find(std::string_view tag, size_t from) const {
  // Tags the index could never have recorded are searched in the text, so a missing map entry
  // below really means the tag is absent.
  if (!IsIndexedTag(tag) || text_.size() >= std::numeric_limits<uint32_t>::max()) return text_.find(tag, from);
  const std::vector<uint32_t>* positions = Positions(tag);
  if (!positions) return std::string_view::npos;
  // Positions are ascending, so for {3, 40, 90} a search from 41 gives 90, from 40 gives 40, and
  // from 91 gives npos.
  auto it = std::lower_bound(positions->begin(), positions->end(), from);
  return it == positions->end() ? std::string_view::npos : size_t(*it);
}

std::optional<std::string_view> TRecordIndex::Content(std::string_view open, std::string_view close) const {
  size_t start = Find(open, 0);
  if (start == std::string_view::npos) return std::nullopt;
  start += open.size();
  size_t end = Find(close, start);
  // An opening tag without its closing one gives an empty view, not nullopt.
  if (end == std::string_view::npos) return std::string_view();
  return text_.substr(start, end - start);
}

bool TRecordIndex::HasFollowedBy(std::string_view tag, std::string_view after) const {
  // Resuming at at + 1 also tries occurrences that overlap the previous one.
  for (size_t at = Find(tag, 0); at != std::string_view::npos; at = Find(tag, at + 1))
    if (text_.substr(at + tag.size()).starts_with(after)) return true;
  return false;
}

}  // namespace marvique
