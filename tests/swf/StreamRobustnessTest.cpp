// Malformed input: truncated, corrupted and random files, rectangles with
// 31-bit fields and deeply nested sprites give a clear error or raw tags,
// never a crash, and whatever loads writes back the bytes it was read from.

#include <gtest/gtest.h>

#include <random>

#include "swf/SWFError.h"
#include "swf/SWFObjects.h"
#include "swf/SWFStreams.h"
#include "tests/support/TestPaths.h"
#include "tests/swf/StreamTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// A body with tags of many kinds, for mutating.
Bytes SampleTags() {
  Bytes edit = {8, 0, 0, 0x81, 0, 3, 0, 240, 0, 'v', 0, 'h', 'i', 0};
  Bytes text = {7, 0, 0, 0, 5, 7, 0x8C, 3, 0, 1, 2, 3, 128, 240, 0, 2, 0x21, 0x4F, 0xFD, 0};
  Bytes button = {2, 0, 0, 10, 0, 0x09, 1, 0, 1, 0, 0, 0, 0, 6, 0, 0x28, 0, 0x07, 0, 0, 0, 0, 0x1B, 0};
  Bytes sprite = Concat({{1, 0, 1, 0}, Tag(43, {'l', 0}), Tag(12, {0x07, 0}), Tag(1), Tag(0)});
  TSWFDefineShape square;
  square.ShapeID = 1;
  square.Bounds.FromTRect(0, 0, 200, 200);
  square.FillStyles.push_back(std::make_unique<TSWFColorFill>());
  square.LineStyles.push_back(std::make_unique<TSWFLineStyle>());
  auto move = std::make_unique<TSWFStyleChangeRecord>();
  move->SetMoveTo(0, 0);
  move->SetFillStyle1(1);
  move->SetLineStyle(1);
  square.Records.push_back(std::move(move));
  for (auto [dx, dy] : {std::pair{200, 0}, {0, 200}, {-200, 0}, {0, -200}})
    square.Records.push_back(std::make_unique<TSWFStraightEdgeRecord>(dx, dy));
  square.Records.push_back(std::make_unique<TSWFCurvedEdgeRecord>(10, 10, -10, -10));
  Bytes shape = square.BodyBytes();
  Bytes font = TSWFDefineFont2().BodyBytes();
  Bytes place = {0x06, 1, 0, 1, 0, 0};
  return Concat({Tag(69, {0x08, 0, 0, 0}), Tag(9, {255, 255, 255}), Tag(48, font), Tag(37, edit), Tag(33, text),
                 Tag(2, shape), Tag(34, button), Tag(39, sprite), Tag(26, place), Tag(86, {1, 0, 'S', 0, 0}),
                 Tag(12, {0x96, 2, 0, 8, 0, 0x07, 0}), Tag(1), Tag(0)});
}

// Loads `file` the way a user's import would. Returns false when it was
// refused with a clear error. Otherwise the tags are written again: with
// `exact` the rebuilt body must be the body as read; without (corrupted input,
// where a writer may repair a value, such as a rectangle whose minimum lies
// above its maximum) a second reading of the rebuilt body must rebuild to the
// same bytes.
bool LoadsAndWritesBack(const Bytes& file, bool parseActions, bool exact = true) {
  TSWFStreamReader reader;
  reader.MaxBodySize = 1 << 20;
  try {
    reader.LoadFromStream(file);
  } catch (const ESWFReadError& e) {
    EXPECT_NE(std::string(e.what()), "");
    return false;
  }
  reader.ParseTags(true, parseActions);  // never throws: bad tags become raw tags
  bool truncated = false;
  for (const auto& warning : reader.Warnings) truncated |= warning.find("remain") != std::string::npos;
  Bytes before = reader.MainStream();
  reader.MakeStream();
  if (exact && !truncated) {
    EXPECT_EQ(reader.MainStream(), before);
  } else {
    Bytes once = reader.MainStream();
    TSWFStreamReader again;
    again.SWFHeader = reader.SWFHeader;
    again.SetMainStream(once);
    again.ParseTags(true, parseActions);
    again.MakeStream();
    EXPECT_EQ(again.MainStream(), once);
  }
  return true;
}

}  // namespace

TEST(StreamRobustness, EveryTruncationLoadsOrFailsClearly) {
  for (char signature : {'F', 'C', 'Z'}) {
    Bytes file = SwfFile(SampleTags(), signature);
    ASSERT_TRUE(LoadsAndWritesBack(file, true));
    for (size_t n = 0; n < file.size(); ++n) {
      SCOPED_TRACE(std::string(1, signature) + " cut at " + std::to_string(n));
      LoadsAndWritesBack(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n)), n % 2 == 0);
    }
  }
}

TEST(StreamRobustness, CorruptedBytesGiveRawTagsNotCrashes) {
  Bytes file = SwfFile(SampleTags(), 'F');
  std::mt19937 random(20240601);
  for (int round = 0; round < 3000; ++round) {
    Bytes mutated = file;
    int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) mutated[8 + random() % (mutated.size() - 8)] ^= static_cast<uint8_t>(1 + random() % 255);
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_TRUE(LoadsAndWritesBack(mutated, round % 2 == 0, false));
  }
}

TEST(StreamRobustness, RandomDataAfterEachSignature) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Bytes data(4 + random() % 300);
    for (uint8_t& b : data) b = static_cast<uint8_t>(random());
    const char* signatures[] = {"FWS", "CWS", "ZWS"};
    std::copy(signatures[round % 3], signatures[round % 3] + 3, data.begin());
    SCOPED_TRACE("round " + std::to_string(round));
    LoadsAndWritesBack(data, true, false);
  }
}

TEST(StreamRobustness, RectanglesWith31BitFields) {
  Bytes rect;
  {
    TBitsEngine be(&rect);
    be.WriteRect({-0x40000000, 0x3FFFFFFF, 0, 0x12345678, 31});
  }
  ASSERT_EQ(rect[0] >> 3, 31);
  Bytes file = {'F', 'W', 'S', 10, 0, 0, 0, 0};
  Append(file, rect);
  Append(file, {0, 12, 1, 0});
  Append(file, Concat({Tag(78, Concat({{1, 0}, rect})), Tag(1), Tag(0)}));
  TSWFStreamReader reader(file);
  EXPECT_EQ(reader.SWFHeader.MovieRect.Xmin, -0x40000000);
  EXPECT_EQ(reader.SWFHeader.MovieRect.Ymax, 0x12345678);
  reader.ParseTags(true, false);
  ASSERT_EQ(reader.TagInfo(0).TagID, 78);
  EXPECT_EQ(reader.TagInfo(0).Object->BodyBytes(), Concat({{1, 0}, rect}));
  Bytes saved;
  reader.MakeStream();
  reader.SaveToStream(saved);
  saved[4] = saved[5] = saved[6] = saved[7] = 0;
  EXPECT_EQ(saved, file);
  // The same rectangle cut short is an error in the header and a raw tag in a body.
  Bytes cut(file.begin(), file.begin() + 8 + 10);
  EXPECT_THROW(TSWFStreamReader{cut}, ESWFReadError);
  Bytes grid = Concat({{1, 0}, Bytes(rect.begin(), rect.begin() + 10)});
  TSWFStreamReader shortGrid(SwfFile(Tag(78, grid)));
  shortGrid.ParseTags(true, false);
  EXPECT_EQ(shortGrid.TagInfo(0).TagID, TSWFObject::RawTagCode);
}

TEST(StreamRobustness, DeeplyNestedSpritesStopAtTheNestingLimit) {
  Bytes inner = Concat({Tag(1), Tag(0)});
  for (int level = 0; level < 200; ++level) inner = Concat({Tag(39, Concat({{static_cast<uint8_t>(level), 0, 1, 0}, inner, Tag(0)})), Tag(0)});
  Bytes body = Concat({Tag(9, {1, 2, 3}), Bytes(inner.begin(), inner.end() - 2), Tag(1), Tag(0)});
  TSWFStreamReader reader(SwfFile(body));
  reader.ParseTags(true, true);
  // The outermost sprites read, the one past the limit is kept raw inside its parent.
  const TSWFTagInfo* entry = &reader.TagInfo(1);
  int depth = 0;
  while (entry->TagID == 39) {
    ++depth;
    ASSERT_FALSE(entry->SubTags.empty());
    entry = entry->SubTags[0].get();
  }
  EXPECT_EQ(depth, TSWFDefineSprite::MaxNesting);
  EXPECT_EQ(entry->TagID, TSWFObject::RawTagCode);
  EXPECT_EQ(entry->FileTagID(), 39);
  Bytes before = reader.MainStream();
  reader.MakeStream();
  EXPECT_EQ(reader.MainStream(), before);
}

TEST(StreamRobustness, InputsTheFuzzerFound) {
  // Regression inputs kept from fuzzing the reader: each loads or fails clearly.
  fs::path dir = TestDataDir() / "swf" / "fuzz";
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no fuzz regression inputs";
  int count = 0;
  for (const auto& item : fs::directory_iterator(dir)) {
    std::string data = ReadFileBytes(item.path());
    SCOPED_TRACE(item.path().filename().string());
    LoadsAndWritesBack(Bytes(data.begin(), data.end()), true, false);
    LoadsAndWritesBack(Bytes(data.begin(), data.end()), false, false);
    ++count;
  }
  EXPECT_GT(count, 0);
}
