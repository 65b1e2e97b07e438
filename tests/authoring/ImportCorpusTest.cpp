// Every movie of the shared corpus that holds no ActionScript 3 imports as a
// sprite into a new page-like movie (version 8, compressed), and our reader
// and the oracle parser read the result without error: every tag the import
// takes arrives (definitions in the main stream, the timeline in the sprite),
// and nothing that either parser could read in the file becomes unreadable.

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "swf/SWFError.h"
#include "tests/authoring/ImportTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using CodeCounts = std::map<int, int>;

// DoABC, DoABC (early form), SymbolClass, or the FileAttributes flag.
bool HoldsActionScript3(const TSWFStreamReader& reader) {
  for (const auto& entry : reader.TagList) {
    uint16_t code = entry->FileTagID();
    if (code == 82 || code == 72 || code == 76) return true;
    if (auto* attributes = dynamic_cast<const TSWFFileAttributes*>(entry->Object);
        attributes && attributes->ActionScript3())
      return true;
  }
  return false;
}

bool NeverTaken(int code) {
  return code == 0 || code == 9 || code == 24 || code == 58 || code == 64 || code == 69 || code == 77 ||
         code == 86;
}

bool SpriteTimelineTag(int code) {
  static const int kCodes[] = {1, 4, 5, 12, 15, 18, 19, 26, 28, 43, 45, 70};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// Codes of raw tags (bodies that could not be read, or codes without a
// class), also inside sprites.
void CountRaw(const TSWFTagInfoList& tags, CodeCounts& counts) {
  for (const auto& entry : tags) {
    if (dynamic_cast<const TSWFByteCodeTag*>(entry->Object)) ++counts[entry->FileTagID()];
    CountRaw(entry->SubTags, counts);
  }
}

bool Within(const CodeCounts& part, const CodeCounts& whole) {
  return std::all_of(part.begin(), part.end(), [&](const auto& kv) {
    auto it = whole.find(kv.first);
    return it != whole.end() && kv.second <= it->second;
  });
}

// A {code: count} member of an oracle record (none: empty).
CodeCounts JsonCounts(const TJsonValue* record, std::string_view member) {
  CodeCounts counts;
  const TJsonValue* object = record ? record->Find(member) : nullptr;
  if (object)
    for (const auto& [code, n] : object->AsObject()) counts[std::stoi(code)] = static_cast<int>(n.AsNumber());
  return counts;
}

std::string Text(const CodeCounts& counts) {
  std::string out;
  for (const auto& [code, n] : counts) out += " " + std::to_string(code) + "x" + std::to_string(n);
  return out.empty() ? " none" : out;
}

struct Imported {
  std::string name;
  CodeCounts sourceRaw;  // raw tags of the file in our reader
};

TEST(ImportCorpus, EveryMovieWithoutActionScript3ImportsAsASpriteThatBothParsersRead) {
  MARVIQUE_REQUIRE_SHARED(shared);
  const std::filesystem::path corpus = shared / "corpus" / "swf";
  TJsonValue corpusOracle = TJsonValue::Parse(ReadFileBytes(corpus / "oracle.json"));
  TempDir out("import-corpus");

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(corpus))
    if (entry.path().extension() == ".swf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 100u);

  std::vector<Imported> imported;
  int as3 = 0, unreadable = 0;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    TSWFStreamReader source;
    try {
      source.LoadFromFile(file);
      source.ParseTags(true, false);
    } catch (const ESWFError& e) {
      // A file our reader cannot load is refused by the import with its name.
      ++unreadable;
      auto host = NewHost();
      try {
        host->ImportMovie(file, imAsSprite);
        ADD_FAILURE() << "imported a file the reader cannot load";
      } catch (const ESWFError& refused) {
        EXPECT_NE(std::string(refused.what()).find(name), std::string::npos) << refused.what();
      }
      continue;
    }
    if (HoldsActionScript3(source)) {
      ++as3;
      continue;
    }
    // What the import should carry: the tags before the file's End, less the
    // file-level ones, split between the main stream and the sprite.
    CodeCounts expectTop, expectSprite;
    for (const auto& entry : source.TagList) {
      int code = entry->FileTagID();
      if (code == 0) break;
      if (NeverTaken(code)) continue;
      ++(SpriteTimelineTag(code) ? expectSprite : expectTop)[code];
    }

    auto host = NewHost(8, 550, 400);
    host->SetCompressed(true);
    TFlashExternalMovie& ext = host->ImportMovie(file, imAsSprite);
    host->PlaceObject(ext.Sprite.get(), 1);
    host->ShowFrame();
    host->MakeStream();
    host->SaveToFile(out / name);

    TSWFStreamReader result;
    ASSERT_NO_THROW({
      result.LoadFromFile(out / name);
      result.ParseTags(true, false);
    });
    EXPECT_TRUE(result.Warnings.empty()) << result.Warnings.front();
    CodeCounts top, sprite;
    for (const auto& entry : result.TagList) {
      auto* timeline = dynamic_cast<const TSWFDefineSprite*>(entry->Object);
      if (timeline && timeline->SpriteID == ext.GetCharacterId()) {
        for (const auto& tag : entry->SubTags)
          if (tag->FileTagID() != 0) ++sprite[tag->FileTagID()];
      } else if (entry->FileTagID() != 0) {
        ++top[entry->FileTagID()];
      }
    }
    // The host's own placement and frame end.
    if (--top[26] == 0) top.erase(26);
    if (--top[1] == 0) top.erase(1);
    if (expectSprite.empty()) expectSprite[1] = 1;  // a clip has at least one frame
    EXPECT_EQ(top, expectTop) << "main stream:" << Text(top) << "; wanted:" << Text(expectTop);
    EXPECT_EQ(sprite, expectSprite) << "sprite:" << Text(sprite) << "; wanted:" << Text(expectSprite);

    CodeCounts sourceRaw, resultRaw;
    CountRaw(source.TagList, sourceRaw);
    CountRaw(result.TagList, resultRaw);
    EXPECT_TRUE(Within(resultRaw, sourceRaw))
        << "raw tags:" << Text(resultRaw) << "; in the file:" << Text(sourceRaw);
    imported.push_back({name, sourceRaw});
  }
  std::cerr << "[  NOTE    ] " << imported.size() << " imported, " << as3 << " with ActionScript 3 left out, "
            << unreadable << " unreadable refused\n";
  EXPECT_GT(imported.size(), 140u);

  OracleSetup setup = FindOracle();
  if (!setup.available()) {
    std::cerr << "[  NOTE    ] oracle check left out: " << setup.why << "\n";
    return;
  }
  std::optional<TJsonValue> report;
  ASSERT_NO_THROW(report = RunOracle(out.path()));
  for (const Imported& file : imported) {
    SCOPED_TRACE(file.name);
    const TJsonValue* o = (*report)["files"].Find(file.name);
    ASSERT_TRUE(o);
    ASSERT_TRUE((*o)["ok"].AsBool()) << (*o)["error"].AsString();
    EXPECT_TRUE((*o)["endTag"].AsBool());
    EXPECT_EQ((*o)["bytesAfterEnd"].AsNumber(), 0);
    EXPECT_EQ((*o)["truncatedTagBytes"].AsNumber(), 0);
    // Bodies the oracle cannot decode are those it could not decode in the
    // file itself (its known gaps), never more.
    CodeCounts unparsed = JsonCounts(o, "unparsedBodies");
    CodeCounts before = JsonCounts(corpusOracle["files"].Find(file.name), "unparsedBodies");
    EXPECT_TRUE(Within(unparsed, before))
        << "undecodable:" << Text(unparsed) << "; in the file:" << Text(before);
  }
}

}  // namespace
}  // namespace marvique::test
