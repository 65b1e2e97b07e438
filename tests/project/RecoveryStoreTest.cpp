// The recovery copies: written as saves are, read back character for
// character, one slot per running window held by a lock that no other
// window can take.

#include <gtest/gtest.h>

#include <algorithm>

#include "project/RecoveryStore.h"
#include "project/TextCodec.h"
#include "tests/support/TestPaths.h"

using namespace marvique;
using namespace marvique::test;

namespace {
const std::string kText = "<FontSize>12</FontSize>\r\n<Name>htmltitleedit</Name><Value>Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC "
                          "\xF0\x9F\x98\x80</Value>\r\n";
}  // namespace

TEST(RecoveryStore, TheCopyIsUtf16WithItsMarkAndReadsBackExactly) {
  TempDir dir("recovery-text");
  const TRecoveryStore store(dir.path(), "1");
  const auto changed = std::chrono::system_clock::from_time_t(1893456000);
  store.Write(kText, dir / "caf\xC3\xA9.fls", changed);
  const std::string bytes = ReadFileBytes(store.TextFile());
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(DecodeTextFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())), kText);
  const std::optional<TRecoveredProject> pending = store.Pending();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->text, kText);
  EXPECT_EQ(pending->projectPath, dir / "caf\xC3\xA9.fls");
  EXPECT_EQ(pending->changed, changed);

  // The copy an older version left: UTF-8 without a mark.
  const TRecoveryStore older(dir.path());
  EXPECT_EQ(older.TextFile(), dir / "recovery.fls");
  WriteFileBytes(older.TextFile(), kText);
  WriteFileBytes(older.NoteFile(), "1893456000\n\n");
  ASSERT_TRUE(older.Pending());
  EXPECT_EQ(older.Pending()->text, kText);
}

TEST(RecoveryStore, ASlotHeldByOneWindowIsNoOtherWindows) {
  TempDir dir("recovery-slots");
  auto [first, firstHold] = TRecoveryHold::TakeFreeSlot(dir.path());
  EXPECT_EQ(first.Slot(), "1");
  EXPECT_FALSE(TRecoveryHold::Take(first)) << "held";
  first.Write(kText, {}, std::chrono::system_clock::now());

  auto [second, secondHold] = TRecoveryHold::TakeFreeSlot(dir.path());
  EXPECT_EQ(second.Slot(), "2");
  // A slot whose copy waits to be offered is not taken either.
  const TRecoveryStore left(dir.path(), "3");
  left.Write(kText, {}, std::chrono::system_clock::now());
  {
    auto [third, thirdHold] = TRecoveryHold::TakeFreeSlot(dir.path());
    EXPECT_EQ(third.Slot(), "4");
  }
  auto [again, againHold] = TRecoveryHold::TakeFreeSlot(dir.path());
  EXPECT_EQ(again.Slot(), "4") << "a slot let go is free again";

  // Every copy is listed; the hold of one whose window is gone can be taken.
  std::vector<std::string> slots;
  for (const TRecoveryStore& copy : TRecoveryStore::Copies(dir.path())) slots.push_back(copy.Slot());
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(slots, (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(TRecoveryHold::Take(left));
  { TRecoveryHold gone = std::move(firstHold); }
  EXPECT_TRUE(TRecoveryHold::Take(first)) << "the window that held it is gone";
}
