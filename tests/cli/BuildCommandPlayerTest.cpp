// The sample project built by marvique-cli plays in Ruffle: the rebuilt
// temp.swf on its own at its stage size, and the published page with the
// movie in it. The screenshots stay in the build tree (test-screens/cli/).

#include <gtest/gtest.h>

#include "tests/support/Player.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

TEST(BuildCommandPlayer, TheBuiltSampleMovieAndPagePlay) {
  TempDir dir("cli-build-player");
  fs::path work = dir / "work", out = dir / "out";
  fs::path sample = SourceDir() / "library" / "default_template" / "sample1.fls";
  CommandResult run =
      RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(work.string()) + " " + ShellQuote(CliPath().string()) +
                 " build " + ShellQuote(sample.string()) + " --out " + ShellQuote(out.string()) + " --html");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  fs::path screens = BinaryDir() / "test-screens" / "cli";
  PlayerResult movie = RenderSwf(work / "temp.swf", screens / "sample1-temp.png");
  ASSERT_TRUE(PlayedOk(movie));
  ASSERT_EQ(movie.movies.size(), 1u);
  EXPECT_EQ(movie.movies[0].width, 760);
  EXPECT_EQ(movie.movies[0].height, 420);
  EXPECT_EQ(movie.movies[0].swfVersion, 8);
  EXPECT_EQ(movie.movies[0].frameRate, 24.0);

  PlayerOptions options;
  options.width = 1000;
  options.height = 600;
  PlayerResult page = RenderPage(out / "sample1.html", screens / "sample1-page.png", options);
  ASSERT_TRUE(PlayedOk(page));
  ASSERT_EQ(page.movies.size(), 1u);
  EXPECT_NE(page.movies[0].url.find("sample1.swf"), std::string::npos) << page.movies[0].url;
}

}  // namespace
}  // namespace marvique::test
