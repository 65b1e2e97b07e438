// Lines in display order: right-to-left runs reversed by the bidirectional
// algorithm, Arabic letters joined, left-to-right lines untouched.

#include <gtest/gtest.h>

#include "authoring/TextDirection.h"

namespace marvique::test {
namespace {

TEST(TextDirection, RightToLeftRunsAreShownInDisplayOrder) {
  struct Case {
    std::u32string logical, shown;
    bool rightToLeft;
  };
  const Case cases[] = {
      {U"Hello", U"Hello", false},
      {U"Привет", U"Привет", false},
      {U"\u05e9\u05dc\u05d5\u05dd", U"\u05dd\u05d5\u05dc\u05e9", true},            // שלום
      {U"Hi \u05e9\u05dc\u05d5\u05dd!", U"Hi \u05dd\u05d5\u05dc\u05e9!", false},   // a Hebrew word in a Latin line
      {U"\u05e9\u05dc\u05d5\u05dd 2026", U"2026 \u05dd\u05d5\u05dc\u05e9", true},  // numbers stay left to right
      {U"", U"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayOrder(c.logical), c.shown);
    EXPECT_EQ(IsRightToLeft(c.logical), c.rightToLeft);
  }
}

TEST(TextDirection, ArabicLettersTakeTheirJoinedForms) {
  // سلام: seen from the left, the lone mim, the lam-alef ligature, the initial sin.
  std::u32string shown = DisplayOrder(U"\u0633\u0644\u0627\u0645");
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(IsRightToLeft(U"\u0633\u0644\u0627\u0645"));
  for (char32_t c : shown) EXPECT_GE(c, U'\ufe70') << "a presentation form: " << uint32_t(c);
  EXPECT_EQ(shown.back(), U'\ufeb3') << "the initial sin stands at the right";
}

TEST(TextDirection, LinesAreSplitAtEveryKindOfBreak) {
  EXPECT_EQ(DisplayLines("one\r\ntwo\nthree\r\r\xd7\xa9\xd7\x9c"),
            (std::vector<std::u32string>{U"one", U"two", U"three", U"", U"\u05dc\u05e9"}));
  EXPECT_EQ(DisplayLines("end\r\n"), (std::vector<std::u32string>{U"end"}));
  EXPECT_TRUE(DisplayLines("").empty());
}

TEST(TextDirection, Utf32ToUtf16WritesSurrogatePairs) {
  EXPECT_EQ(Utf32ToUtf16(U"a\u4f60\U0001F600"), u"a\u4f60\U0001F600");
  EXPECT_EQ(Utf8ToUtf32("a\xe4\xbd\xa0"), U"a\u4f60");
}

}  // namespace
}  // namespace marvique::test
