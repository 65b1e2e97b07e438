// The designer's second player and the background preview each rebuild writes
// (temp_bg.swf): the stage at 2 frames a second, version 8, uncompressed, with
// the page's background; the player lets go of the old file before it plays
// the new one.

#include <gtest/gtest.h>

#include "tests/app/MainFormTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

TEST(BackgroundPreview, EachRebuildWritesTheStageMovieAndReloadsTheSecondPlayer) {
  FormUnderTest f;
  ASSERT_NE(f.background, nullptr) << "the designer has a second player";
  EXPECT_NE(f.background, f.movie);
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  const QString demo = Q(f.form->Workspace().LibraryPath("demo.swf"));
  const QString preview = Q(f.Working("temp_bg.swf"));
  ASSERT_GE(f.background->movies.size(), 2u);
  EXPECT_EQ(std::vector<QString>(f.background->movies.end() - 2, f.background->movies.end()),
            (std::vector<QString>{demo, preview}))
      << "first the empty movie, then the new preview";
  EXPECT_TRUE(f.background->lock) << "the designer's clicks never reach it";
  EXPECT_EQ(f.movie->Movie().endsWith("temp_bg.swf"), false) << "the main player is not the background's";

  // What the oracle parser reads in the written file.
  TempDir copy("background-preview");
  std::filesystem::copy_file(f.Working("temp_bg.swf"), copy / "temp_bg.swf");
  std::optional<TJsonValue> report = RunOracle(copy.path());
  if (!report) GTEST_SKIP() << FindOracle().why;
  const TJsonValue& movie = (*report)["files"]["temp_bg.swf"];
  EXPECT_TRUE(movie["ok"].AsBool());
  EXPECT_EQ(movie["signature"].AsString(), "FWS") << "not compressed";
  EXPECT_EQ(movie["version"].AsNumber(), 8);
  EXPECT_EQ(movie["frameRate"].AsNumber(), 2);
  const TSettingStore& s = f.form->Project().Settings();
  EXPECT_EQ(movie["frameSize"]["xMax"].AsNumber(), s.Integer(TSettingGroup::Options, "SWFWidth") * 20);
  EXPECT_EQ(movie["frameSize"]["yMax"].AsNumber(), s.Integer(TSettingGroup::Options, "SWFHeight") * 20);
  EXPECT_GE(movie["frameCount"].AsNumber(), 1);
  EXPECT_TRUE(movie["tagCodes"].Find("26") || movie["tagCodes"].Find("70")) << "something is placed on the stage";
  EXPECT_TRUE(OracleAgrees(copy / "temp_bg.swf", *report));

  // The next rebuild reloads it again.
  const size_t loads = f.background->movies.size();
  f.form->RebuildCommand();
  ASSERT_EQ(f.background->movies.size(), loads + 2);
  EXPECT_EQ(f.background->movies.back(), preview);
}

}  // namespace
}  // namespace marvique::test
