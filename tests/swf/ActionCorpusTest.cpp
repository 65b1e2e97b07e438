// Action blocks of real files: every DoAction and DoInitAction of the corpus,
// read with actions parsed, writes back to the bytes it was read from, and the
// reader finds as many of them as the independent parser of oracle.json.
// Buttons and placements, whose condition and clip actions are action blocks
// too, must come back byte for byte as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "project/Json.h"
#include "swf/ActionTags.h"
#include "swf/SWFStreams.h"
#include "swf/TagRegistry.h"
#include "tests/support/TestPaths.h"
#include "tests/swf/CorpusTestSupport.h"

using namespace marvique;
namespace fs = std::filesystem;

namespace {

struct TTagVisit {
  const TSWFTagInfo* Info;
  uint16_t Code;  // the code of the tag header
};

void CollectTags(const TSWFTagInfoList& list, std::vector<TTagVisit>& out) {
  for (const auto& info : list) {
    out.push_back({info.get(), info->FileTagID()});
    CollectTags(info->SubTags, out);
  }
}

struct TCorpusFile {
  fs::path Path;
  std::unique_ptr<TSWFStreamReader> Reader;
  std::vector<TTagVisit> Tags;
};

std::vector<TCorpusFile> LoadCorpus(const fs::path& shared, std::vector<std::string>& unreadable) {
  std::vector<TCorpusFile> files;
  for (const fs::path& path : test::CorpusFiles(shared)) {
    TCorpusFile file{path, std::make_unique<TSWFStreamReader>(), {}};
    try {
      file.Reader->LoadFromFile(path);
      file.Reader->ParseTags(true, true);
    } catch (const std::exception& e) {
      unreadable.push_back(path.filename().string() + ": " + e.what());
      continue;
    }
    CollectTags(file.Reader->TagList, file.Tags);
    files.push_back(std::move(file));
  }
  return files;
}

const uint16_t kActionCodes[] = {TSWFDoAction::kTagID, TSWFDoInitAction::kTagID};

bool IsActionTag(uint16_t code) { return code == TSWFDoAction::kTagID || code == TSWFDoInitAction::kTagID; }

TEST(ActionCorpus, EveryActionBlockParsesAndWritesBackUnchanged) {
  MARVIQUE_REQUIRE_SHARED(shared);
  std::vector<std::string> unreadable;
  std::vector<TCorpusFile> files = LoadCorpus(shared, unreadable);
  ASSERT_FALSE(files.empty());
  const TJsonValue oracle = test::CorpusOracle(shared);

  int blocks = 0, actions = 0, markers = 0, rawRecords = 0;
  std::vector<std::string> problems;
  for (const TCorpusFile& file : files) {
    const std::string name = file.Path.filename().string();
    int found = 0;
    for (const TTagVisit& tag : file.Tags) {
      if (!IsActionTag(tag.Code)) continue;
      ++found;
      auto* doAction = dynamic_cast<const TSWFDoAction*>(tag.Info->Object);
      if (!doAction) {
        auto* raw = dynamic_cast<const TSWFByteCodeTag*>(tag.Info->Object);
        problems.push_back(name + ": tag " + std::to_string(tag.Code) + " kept raw: " +
                           (raw ? raw->Message : std::string("no object")));
        continue;
      }
      ++blocks;
      for (const auto& action : doAction->Actions()) {
        ++actions;
        markers += action->ActionCode == TSWFOffsetMarker::kCode;
        rawRecords += action->ActionCode == TSWFActionByteCode::kCode;
      }
      if (!test::WritesBackUnchanged(*file.Reader, *tag.Info))
        problems.push_back(name + ": tag " + std::to_string(tag.Code) + " at byte " +
                           std::to_string(tag.Info->Position) + " does not write back unchanged");
    }
    // As many action tags as the independent parser counts (sprites included).
    const TJsonValue* entry = oracle.Find(name);
    if (entry && (*entry)["ok"].AsBool()) {
      int expected = test::OracleTagCount(*entry, kActionCodes);
      if (found != expected)
        problems.push_back(name + ": " + std::to_string(found) + " action tags, the oracle counts " +
                           std::to_string(expected));
    }
  }
  std::ostringstream summary;
  summary << files.size() << " files, " << blocks << " action blocks, " << actions << " actions (" << markers
          << " markers, " << rawRecords << " raw records)";
  std::cout << summary.str() << "\n";
  for (const auto& u : unreadable) std::cout << "not loaded (reader): " << u << "\n";
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_GT(blocks, 400);
  EXPECT_GT(markers, 1000);
}

// Buttons (their condition actions) and placements (their clip actions)
// carry action blocks too; read with actions parsed they come back unchanged.
TEST(ActionCorpus, ButtonsAndPlacementsWithActionsWriteBackUnchanged) {
  MARVIQUE_REQUIRE_SHARED(shared);
  std::vector<std::string> unreadable;
  std::vector<TCorpusFile> files = LoadCorpus(shared, unreadable);
  const std::set<uint16_t> codes = {7, 34, 26, 70};
  std::map<uint16_t, int> checked, parsed;
  for (const TCorpusFile& file : files) {
    for (const TTagVisit& tag : file.Tags) {
      if (!codes.count(tag.Code) || !tag.Info->Object) continue;
      ++checked[tag.Code];
      auto* raw = dynamic_cast<const TSWFByteCodeTag*>(tag.Info->Object);
      if (!raw)
        ++parsed[tag.Code];
      else if (IsTagRegistered(tag.Code))  // a class that could not read the body
        std::cout << file.Path.filename().string() << ": tag " << tag.Code << " kept raw: " << raw->Message << "\n";
      EXPECT_TRUE(test::WritesBackUnchanged(*file.Reader, *tag.Info))
          << file.Path.filename().string() << ": tag " << tag.Code << " at byte " << tag.Info->Position;
    }
  }
  for (const auto& [code, n] : checked)
    std::cout << TagName(code) << ": " << n << " written back, " << parsed[code] << " of them parsed\n";
  EXPECT_GT(checked[34], 0);
  EXPECT_GT(checked[26], 0);
}

}  // namespace
