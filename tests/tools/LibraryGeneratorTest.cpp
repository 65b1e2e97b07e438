// The library generator: the build tree's program folder holds what it writes
// (demo.swf, the template store's folder), and it writes the same into any
// folder it is given.

#include <set>

#include <gtest/gtest.h>

#include "compose/AnimatedText.h"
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
  // A generator that is not there is named.
  CommandResult unknown = RunCommand(ShellQuote(Generator().string()) + " " +
                                     ShellQuote((dir / "other").string()) + " 'no such content'");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("no such content"), std::string::npos) << unknown.err;
}

// "3D Art Text": every style's folder holds a moving letter movie for every
// printable code it may be asked for, small letters too; each loops (no
// stop) and is as high as the others of its style.
TEST(LibraryGenerator, EveryThreeDStyleHasItsMovingLetters) {
  std::set<std::string> looks;
  for (const TLetterStyle& style : Art3DLetterStyles()) {
    SCOPED_TRACE(style.name);
    const fs::path folder = ProgramDir() / "mc_thumb" / "3d_text" / style.name;
    int height = -1;
    for (int code : {33, 38, 64, 65, 97, 122, 201, 223, 233, 338, 368}) {
      const fs::path letter = folder / ("text_" + std::to_string(code) + ".swf");
      ASSERT_TRUE(fs::is_regular_file(letter)) << code;
      TSWFStreamReader reader(letter);
      reader.ParseTags(true, true);
      EXPECT_EQ(reader.GetVersion(), 8);
      EXPECT_GE(reader.SWFHeader.FrameCount, 24) << code;
      const int h = reader.SWFHeader.MovieRect.Ymax - reader.SWFHeader.MovieRect.Ymin;
      if (height < 0) height = h;
      EXPECT_EQ(h, height) << code;
      for (const auto& entry : reader.TagList) EXPECT_NE(entry->FileTagID(), 12) << "a letter keeps moving";
    }
    EXPECT_TRUE(looks.insert(ReadFileBytes(folder / "text_65.swf")).second) << "its A looks like another style's";
    EXPECT_TRUE(fs::is_regular_file(ProgramDir() / "mc_thumb" / "artstyles" / (std::string(style.name) + ".bmp")));
  }
  TempDir copy("libgen-3d");
  fs::copy_file(ProgramDir() / "mc_thumb" / "3d_text" / "text_ruby_128" / "text_65.swf", copy / "ruby_65.swf");
  fs::copy_file(ProgramDir() / "mc_thumb" / "3d_text" / "text_melt_glass_128" / "text_223.swf", copy / "glass_223.swf");
  ExpectMoviesReadBack(copy.path());
}

// The art letters are cut from font files by their paths: a machine whose
// fontconfig offers other faces (here only the Chinese face, which would
// stand in for every face asked for by name) writes the same letters.
TEST(LibraryGenerator, ArtLettersAreTheSameWhateverFacesFontconfigOffers) {
  TempDir dir("libgen-fonts");
  WriteFileBytes(dir / "fonts.conf",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                 "  <dir>/usr/share/fonts/truetype/wqy</dir>\n  <cachedir>" +
                     (dir / "cache").string() + "</cachedir>\n</fontconfig>\n");
  const std::string config = "FONTCONFIG_FILE=" + ShellQuote((dir / "fonts.conf").string()) + " ";
  // Under that configuration a face asked for by name is another one.
  CommandResult match = RunCommand(config + "fc-match -f '%{family}' 'DejaVu Sans:bold'");
  if (match.exitCode == 0) EXPECT_EQ(match.out.find("DejaVu"), std::string::npos) << match.out;

  CommandResult run = RunCommand(config + ShellQuote(Generator().string()) + " " +
                                 ShellQuote((dir / "program").string()) + " 'art letters'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A capital, the sharp s, an accented capital, a symbol and the last code,
  // in faces of each package.
  for (const char* letter : {"bubbletext_65", "goldtext_223", "kidtext_201", "dot2text_64", "fun3text_368",
                             "breaktext_38", "funtext_338"}) {
    SCOPED_TRACE(letter);
    const fs::path here = dir / "program" / "templates" / (std::string(letter) + ".swf");
    const fs::path built = ProgramDir() / "templates" / (std::string(letter) + ".swf");
    ASSERT_TRUE(fs::is_regular_file(here));
    ASSERT_TRUE(fs::is_regular_file(built));
    EXPECT_EQ(ReadFileBytes(here), ReadFileBytes(built));
  }
  // Only the letters were written.
  EXPECT_FALSE(fs::exists(dir / "program" / "demo.swf"));
}

}  // namespace
}  // namespace marvique::test
