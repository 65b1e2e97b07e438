// Every file of the shared SWF corpus: it loads, splits as the independent
// oracle parser splits it, and every tag object writes its body back byte for
// byte (with action blocks kept raw and with actions parsed).

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "project/Json.h"
#include "swf/SWFObjects.h"
#include "swf/SWFStreams.h"
#include "tests/support/TestPaths.h"
#include "tests/swf/CorpusTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

using Bytes = std::vector<uint8_t>;
using CodeCounts = std::map<int, int>;

CodeCounts OracleCounts(const TJsonValue& object) {
  CodeCounts counts;
  for (const auto& [code, n] : object.AsObject()) counts[std::stoi(code)] = static_cast<int>(n.AsNumber());
  return counts;
}

// Tags of a sprite up to its End tag, and of the sprites inside, as the oracle counts them.
void CountSpriteTags(const TSWFTagInfoList& tags, CodeCounts& counts) {
  for (const auto& entry : tags) {
    if (entry->FileTagID() == 0) break;
    ++counts[entry->FileTagID()];
    CountSpriteTags(entry->SubTags, counts);
  }
}

// Tags of registered classes that the corpus is known to leave raw, with the reason.
const std::map<std::string, int> kKnownRawTags = {
    // rf_tag_PlaceObject3-theworks.swf: its clip actions do not read (the display-list group's reader).
    {"PlaceObject3", 1},
};

struct TClassStats {
  int tags = 0, same = 0, raw = 0;
  std::vector<std::string> examples;
};

// Compares every tag object's body with the file's, into per-class figures.
void CompareBodies(const TSWFStreamReader& reader, const TSWFTagInfoList& tags, const std::string& file,
                   std::map<std::string, TClassStats>& stats) {
  for (const auto& entry : tags) {
    if (!entry->Object) continue;
    TClassStats& s = stats[TagName(entry->FileTagID())];
    ++s.tags;
    if (entry->TagID == TSWFObject::RawTagCode && IsTagRegistered(entry->FileTagID())) {
      ++s.raw;
      if (s.examples.size() < 3)
        s.examples.push_back(file + ": " + dynamic_cast<const TSWFByteCodeTag&>(*entry->Object).Message);
    }
    std::span<const uint8_t> original = reader.TagBody(*entry);
    Bytes written = entry->Object->BodyBytes();
    if (std::equal(written.begin(), written.end(), original.begin(), original.end()))
      ++s.same;
    else if (s.examples.size() < 3)
      s.examples.push_back(file + " at byte " + std::to_string(entry->Position) + ": " +
                           std::to_string(written.size()) + " bytes written for " +
                           std::to_string(original.size()) + " read");
    CompareBodies(reader, entry->SubTags, file, stats);
  }
}

std::string StatsTable(const std::map<std::string, TClassStats>& stats) {
  std::ostringstream out;
  out << std::left << std::setw(30) << "tag class" << std::right << std::setw(7) << "tags" << std::setw(7)
      << "same" << std::setw(7) << "raw" << "\n";
  for (const auto& [name, s] : stats)
    out << std::left << std::setw(30) << name << std::right << std::setw(7) << s.tags << std::setw(7) << s.same
        << std::setw(7) << s.raw << "\n";
  return out.str();
}

}  // namespace

TEST(Corpus, EveryFileLoadsAndSplitsAsTheOracleSplitsIt) {
  MARVIQUE_REQUIRE_SHARED(shared);
  const TJsonValue files = CorpusOracle(shared);
  int compared = 0, loaded = 0;
  for (const fs::path& path : CorpusFiles(shared)) {
    std::string name = path.filename().string();
    SCOPED_TRACE(name);
    TSWFStreamReader reader;
    ASSERT_NO_THROW(reader.LoadFromFile(path));
    ASSERT_TRUE(reader.IsSWF);
    ASSERT_NO_THROW(reader.ParseTags(true, false));
    ++loaded;
    const TJsonValue* o = files.Find(name);
    ASSERT_NE(o, nullptr) << "not in oracle.json";
    if (!(*o)["ok"].AsBool()) continue;  // the oracle could not parse it
    ++compared;
    const TSWFHeader& h = reader.SWFHeader;
    EXPECT_EQ(h.SignatureText(), (*o)["signature"].AsString());
    EXPECT_EQ(h.Version, (*o)["version"].AsNumber());
    EXPECT_EQ(h.FileLength, (*o)["fileLength"].AsNumber());
    const TJsonValue& frame = (*o)["frameSize"];
    EXPECT_EQ(h.MovieRect.Xmin, frame["xMin"].AsNumber());
    EXPECT_EQ(h.MovieRect.Xmax, frame["xMax"].AsNumber());
    EXPECT_EQ(h.MovieRect.Ymin, frame["yMin"].AsNumber());
    EXPECT_EQ(h.MovieRect.Ymax, frame["yMax"].AsNumber());
    EXPECT_EQ(h.FrameRate, (*o)["frameRateRaw"].AsNumber());
    EXPECT_EQ(h.FrameCount, (*o)["frameCount"].AsNumber());
    // Top-level tags before the first End tag, and the tags of the sprites among them.
    CodeCounts top, sprites;
    int topCount = 0;
    for (const auto& entry : reader.TagList) {
      if (entry->FileTagID() == 0) break;
      ++top[entry->FileTagID()];
      ++topCount;
      CountSpriteTags(entry->SubTags, sprites);
    }
    EXPECT_EQ(topCount, (*o)["tagCount"].AsNumber());
    EXPECT_EQ(top, OracleCounts((*o)["tagCodes"]));
    EXPECT_EQ(sprites, OracleCounts((*o)["spriteTagCodes"]));
  }
  EXPECT_GT(loaded, 250);
  EXPECT_GT(compared, 250);
}

TEST(Corpus, EveryTagWritesItsBodyBack) {
  MARVIQUE_REQUIRE_SHARED(shared);
  for (bool parseActions : {false, true}) {
    std::map<std::string, TClassStats> stats;
    for (const fs::path& path : CorpusFiles(shared)) {
      TSWFStreamReader reader;
      reader.LoadFromFile(path);
      reader.ParseTags(true, parseActions);
      CompareBodies(reader, reader.TagList, path.filename().string(), stats);
    }
    std::cout << "Round trip with actions " << (parseActions ? "parsed" : "kept raw") << ":\n" << StatsTable(stats);
    for (const auto& [name, s] : stats) {
      EXPECT_EQ(s.same, s.tags) << name << (parseActions ? " (actions parsed)" : "") << ": "
                                << (s.examples.empty() ? "" : s.examples.front());
      int known = kKnownRawTags.count(name) ? kKnownRawTags.at(name) : 0;
      EXPECT_EQ(s.raw, known) << name << " kept raw: " << (s.examples.empty() ? "" : s.examples.front());
    }
  }
}

TEST(Corpus, RebuildingTheBodyGivesTheSameBytes) {
  MARVIQUE_REQUIRE_SHARED(shared);
  int rebuilt = 0;
  for (const fs::path& path : CorpusFiles(shared)) {
    SCOPED_TRACE(path.filename().string());
    TSWFStreamReader reader;
    reader.LoadFromFile(path);
    reader.ParseTags(true, false);
    bool truncated = std::any_of(reader.Warnings.begin(), reader.Warnings.end(),
                                 [](const std::string& w) { return w.find("announces") != std::string::npos &&
                                                                   w.find("remain") != std::string::npos; });
    Bytes before = reader.MainStream();
    reader.MakeStream();
    if (truncated) {
      // The tag cut off by the end of the data now carries the length of what it has.
      Bytes file = {'F', 'W', 'S', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // empty stage, no frames
      file.insert(file.end(), reader.MainStream().begin(), reader.MainStream().end());
      TSWFStreamReader again(file);
      again.ParseTags(true, false);
      EXPECT_TRUE(again.Warnings.empty());
      EXPECT_EQ(again.TagCount(), reader.TagCount());
      continue;
    }
    EXPECT_EQ(reader.MainStream(), before);
    ++rebuilt;
  }
  EXPECT_GT(rebuilt, 250);
}
