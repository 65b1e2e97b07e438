// The library generator: the build tree's program folder holds what it writes
// (demo.swf, the template store's folder), and it writes the same into any
// folder it is given.

#include <gtest/gtest.h>

#include "swf/SWFStreams.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

fs::path Generator() { return BinaryDir() / "tools" / "libgen" / "marvique-libgen"; }

// demo.swf: an SWF 8 movie of one empty frame, read back by our reader and the oracle.
void ExpectEmptyDemoMovie(const fs::path& programFolder) {
  fs::path demo = programFolder / "demo.swf";
  ASSERT_TRUE(fs::is_regular_file(demo)) << demo;
  TSWFStreamReader reader(demo);
  reader.ParseTags(true, true);
  EXPECT_EQ(reader.GetVersion(), 8);
  EXPECT_EQ(reader.SWFHeader.FrameCount, 1);
  std::vector<uint16_t> codes;
  for (const auto& entry : reader.TagList) codes.push_back(entry->FileTagID());
  EXPECT_EQ(codes, (std::vector<uint16_t>{1, 0}));  // ShowFrame, End
  TempDir copy("libgen-demo");
  fs::copy_file(demo, copy / "demo.swf");
  ExpectMoviesReadBack(copy.path());
}

TEST(LibraryGenerator, TheProgramFolderHoldsTheGeneratedContent) {
  ExpectEmptyDemoMovie(ProgramDir());
  EXPECT_TRUE(fs::is_directory(ProgramDir() / "templates"));
}

TEST(LibraryGenerator, WritesIntoTheFolderItIsGiven) {
  TempDir dir("libgen");
  CommandResult run =
      RunCommand(ShellQuote(Generator().string()) + " " + ShellQuote((dir / "program").string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectEmptyDemoMovie(dir / "program");
  EXPECT_TRUE(fs::is_directory(dir / "program" / "templates"));
  // The previews are composed from photos and components written by other
  // generators; in an empty folder those ran first.
  EXPECT_TRUE(fs::is_regular_file(dir / "program" / "prevswf" / "album1.swf"));
  // Nothing but finished files: no temporary file is left.
  for (const auto& entry : fs::recursive_directory_iterator(dir / "program")) {
    std::string ext = entry.path().extension().string();
    EXPECT_TRUE(ext != ".tmp" && ext != ".part") << entry.path();
  }

  EXPECT_EQ(RunCommand(ShellQuote(Generator().string())).exitCode, 2);
  // A program folder that cannot be made ends the run with a message.
  WriteFileBytes(dir / "plain-file", "x");
  CommandResult bad =
      RunCommand(ShellQuote(Generator().string()) + " " + ShellQuote((dir / "plain-file").string()));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("plain-file"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace marvique::test
