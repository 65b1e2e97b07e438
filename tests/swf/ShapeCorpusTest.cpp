// Shapes, morph shapes, placements, removals and their filters and clip
// actions in real files: every such tag of the corpus is read into its object
// (with actions kept raw and with actions parsed) and written back to the bytes
// it was read from; the reader finds as many of them as the independent parser
// of oracle.json. The few tags that cannot be read are listed with the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "project/Json.h"
#include "swf/DisplayList.h"
#include "swf/SWFStreams.h"
#include "swf/TagRegistry.h"
#include "tests/support/TestPaths.h"
#include "tests/swf/CorpusTestSupport.h"

using namespace marvique;
namespace fs = std::filesystem;

namespace {

const uint16_t kCodes[] = {2, 22, 32, 83, 46, 84, 4, 5, 26, 28, 70};

bool IsOurCode(uint16_t code) { return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes); }

// Tags that cannot be read as the format is specified here; they stay raw tags,
// which write back their bytes unchanged.
struct TKnownException {
  const char* File;
  uint16_t Code;
  const char* Reason;
};
const TKnownException kExceptions[] = {
    {"rf_tag_PlaceObject3-theworks.swf", 70,
     "carries the visibility and background-colour fields of later versions before its clip actions"},
};

void Collect(const TSWFTagInfoList& list, std::vector<const TSWFTagInfo*>& out) {
  for (const auto& info : list) {
    if (IsOurCode(info->FileTagID())) out.push_back(info.get());
    Collect(info->SubTags, out);
  }
}

}  // namespace

TEST(ShapeCorpus, ShapeAndDisplayListTagsWriteBackUnchanged) {
  MARVIQUE_REQUIRE_SHARED(shared);
  const TJsonValue oracle = test::CorpusOracle(shared);
  const std::vector<fs::path> paths = test::CorpusFiles(shared);
  ASSERT_FALSE(paths.empty());

  std::set<std::string> expected;
  for (const TKnownException& known : kExceptions)
    expected.insert(std::string(known.File) + " " + std::to_string(known.Code));

  for (bool parseActions : {false, true}) {
    int tags = 0, filters = 0, clipRecords = 0;
    std::set<std::string> raw;
    std::vector<std::string> problems;
    for (const fs::path& path : paths) {
      const std::string name = path.filename().string();
      TSWFStreamReader reader;
      try {
        reader.LoadFromFile(path);
        reader.ParseTags(true, parseActions);
      } catch (const std::exception&) {
        continue;  // files the stream reader refuses are its own tests' concern
      }
      std::vector<const TSWFTagInfo*> found;
      Collect(reader.TagList, found);
      for (const TSWFTagInfo* info : found) {
        ++tags;
        std::string where = name + " " + std::to_string(info->FileTagID());
        if (auto* rawTag = dynamic_cast<const TSWFByteCodeTag*>(info->Object)) {
          raw.insert(where);
          if (!expected.count(where)) problems.push_back(where + " kept raw: " + rawTag->Message);
        }
        if (!test::WritesBackUnchanged(reader, *info))
          problems.push_back(where + " at byte " + std::to_string(info->Position) + " does not write back unchanged");
        if (auto* place = dynamic_cast<const TSWFPlaceObject3*>(info->Object))
          if (place->GetFilters()) filters += static_cast<int>(place->GetFilters()->Count());
        if (auto* place = dynamic_cast<const TSWFPlaceObject2*>(info->Object))
          if (place->WritesClipActions()) clipRecords += static_cast<int>(place->GetClipActions()->Records.size());
      }
      const TJsonValue* entry = oracle.Find(name);
      int expectedCount = entry ? test::OracleTagCount(*entry, kCodes) : 0;
      if (entry && (*entry)["ok"].AsBool() && static_cast<int>(found.size()) != expectedCount)
        problems.push_back(name + ": " + std::to_string(found.size()) + " tags, the oracle counts " +
                           std::to_string(expectedCount));
    }
    for (const std::string& known : expected)
      if (!raw.count(known)) problems.push_back(known + " is listed as an exception but now reads");
    EXPECT_TRUE(problems.empty()) << "actions parsed: " << parseActions << "\n" << [&] {
      std::string all;
      for (const auto& p : problems) all += "  " + p + "\n";
      return all;
    }();
    EXPECT_GT(tags, 3000);
    EXPECT_GT(filters, 40);
    EXPECT_GT(clipRecords, 20);
    std::cout << "[ corpus ] actions parsed " << parseActions << ": " << tags << " tags, " << filters
              << " filters, " << clipRecords << " clip-action records, " << raw.size() << " kept raw\n";
  }
}
