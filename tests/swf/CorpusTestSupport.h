#pragma once
// Helpers of the tests over the shared corpus of real SWF files: the files,
// the oracle's view of them, a tag written back against the bytes it was read
// from, and the oracle's count of tags.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "project/Json.h"
#include "swf/SWFStreams.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

// The .swf files of the corpus under the shared folder, sorted by name.
inline std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& shared) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(shared / "corpus" / "swf"))
    if (item.path().extension() == ".swf") files.push_back(item.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The oracle's view of every corpus file: oracle.json's "files" object, by file name.
inline TJsonValue CorpusOracle(const std::filesystem::path& shared) {
  return TJsonValue::Parse(ReadFileBytes(shared / "corpus" / "swf" / "oracle.json"))["files"];
}

// The tag as written now (header and body) against the bytes it was read from.
inline bool WritesBackUnchanged(const TSWFStreamReader& reader, const TSWFTagInfo& info) {
  std::vector<uint8_t> written;
  TBitsEngine be(&written);
  info.Object->WriteToStream(be);
  const auto& body = reader.MainStream();
  return info.Position + written.size() <= body.size() && written.size() == info.FullLength() &&
         std::equal(written.begin(), written.end(), body.begin() + info.Position);
}

// How many tags of the codes the oracle counts in a file's entry, sprites included.
inline int OracleTagCount(const TJsonValue& entry, std::span<const uint16_t> codes) {
  int count = 0;
  for (const char* group : {"tagCodes", "spriteTagCodes"})
    if (const TJsonValue* counts = entry.Find(group))
      for (uint16_t code : codes)
        if (const TJsonValue* n = counts->Find(std::to_string(code)))
          count += static_cast<int>(n->AsNumber());
  return count;
}

}  // namespace marvique::test
