// The text operations of the pages: line-by-line reading, one-pass
// replacement, the "&#" encoder shared with the component documents, URL names.

#include "web/PageText.h"

#include <gtest/gtest.h>

#include "project/CharacterReferences.h"
#include "tests/web/WebTestUtil.h"

namespace marvique {
namespace {

using namespace test;

TEST(PageText, CharacterReferencesAboveTildeAndBlanksForControls) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Caf\xc3\xa9", "Caf&#233;"},
      {"a\r\nb\tc\nd\re", "a\r b c d\re"},
      {"~\x7f", "~&#127;"},
      {"\xe2\x82\xac", "&#8364;"},        // the euro sign by its code point, not its code-page byte
      {"\xf0\x9f\x98\x80", "&#128512;"},  // beyond 16 bits: one reference
      {"x\xff"
       "y",
       "x&#65533;y"},                // not UTF-8
      {"\xed\xa0\x80", "&#65533;"},  // a lone surrogate
      {std::string("\0z", 2), " z"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeCharacterReferences(c.in), c.out) << c.in;
}

TEST(PageText, LinesEndAtCrLfOrBothAndAreJoinedWithCrLf) {
  TempDir dir("lines");
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
      {"x\r\n", "x\r\n"},
      {"\n\r", "\r\n\r\n"},  // LF ends one line, CR an empty one
      {"", ""},
      {"caf\xe9", "caf\xc3\xa9\r\n"},                // 8-bit text is Windows-1252
      {std::string("\xff\xfeh\0i\0", 6), "hi\r\n"},  // UTF-16 by its mark
  };
  for (const auto& c : cases) {
    WriteFileBytes(dir / "t.htm", c.bytes);
    EXPECT_EQ(ReadLinesText(dir / "t.htm"), c.text) << c.bytes;
  }
  EXPECT_EQ(ReadLinesText(dir / "missing.htm"), "");
}

TEST(PageText, ReplaceAllIsOnePassFromTheLeft) {
  EXPECT_EQ(ReplaceAll("a[T]b[T]", "[T]", "<[T]>"), "a<[T]>b<[T]>");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("temp.swf temp.swf", "temp.swf", "mytemp.swf"), "mytemp.swf mytemp.swf");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("abc", "abc", ""), "");
}

TEST(PageText, FileNamesAsUrlSegments) {
  EXPECT_EQ(UrlPathSegment("wood.jpg"), "wood.jpg");
  EXPECT_EQ(UrlPathSegment("my pic (2).jpg"), "my%20pic%20(2).jpg");
  EXPECT_EQ(UrlPathSegment("caf\xc3\xa9.png"), "caf%C3%A9.png");
  EXPECT_EQ(UrlPathSegment("100%\".png"), "100%25%22.png");
}

TEST(PageText, FolderCopiesReplaceFilesAndKeepOthers) {
  TempDir dir("copy");
  Touch(dir / "from/a.txt", "new a");
  Touch(dir / "from/sub/b.txt", "new b");
  Touch(dir / "to/a.txt", "old a");
  Touch(dir / "to/keep.txt", "mine");
  CopyFolderReplacing(dir / "from", dir / "to");
  EXPECT_EQ(ReadFileBytes(dir / "to/a.txt"), "new a");
  EXPECT_EQ(ReadFileBytes(dir / "to/sub/b.txt"), "new b");
  EXPECT_EQ(ReadFileBytes(dir / "to/keep.txt"), "mine");
  Touch(dir / "file", "");
  EXPECT_THROW(CopyFolderReplacing(dir / "from", dir / "file/to"), TProjectError);
}

}  // namespace
}  // namespace marvique
