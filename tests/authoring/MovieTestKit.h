#pragma once
// Helpers of the movie, sprite, placement and action-script tests: a movie
// saved into memory and read back with our reader, and the tag codes of a
// tag list.

#include <cstdint>
#include <memory>
#include <vector>

#include "authoring/FlashMovie.h"
#include "swf/SWFStreams.h"

namespace marvique::test {

// MakeStream, then the whole file as SaveToStream writes it.
inline std::vector<uint8_t> SaveToBytes(TFlashMovie& movie) {
  movie.MakeStream();
  std::vector<uint8_t> bytes;
  movie.SaveToStream(bytes);
  return bytes;
}

// The movie written and read back with tag objects and parsed actions.
inline std::unique_ptr<TSWFStreamReader> ReadBack(TFlashMovie& movie) {
  std::vector<uint8_t> bytes = SaveToBytes(movie);
  auto reader = std::make_unique<TSWFStreamReader>(bytes);
  reader->ParseTags(true, true);
  return reader;
}

// The tag codes of a list as they stand in the file, End tags included.
inline std::vector<uint16_t> TagCodes(const TSWFTagInfoList& tags) {
  std::vector<uint16_t> codes;
  for (const auto& entry : tags) codes.push_back(entry->FileTagID());
  return codes;
}

// The first tag object of a code in the list (not inside sprites), or none.
template <typename T>
T* FindTag(const TSWFTagInfoList& tags, uint16_t code, size_t skip = 0) {
  for (const auto& entry : tags)
    if (entry->FileTagID() == code && skip-- == 0) return dynamic_cast<T*>(entry->Object);
  return nullptr;
}

using Codes = std::vector<uint16_t>;

}  // namespace marvique::test
