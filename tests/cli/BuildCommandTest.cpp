// marvique-cli build: the bundled sample project rebuilt into a working folder
// of the test's own and published into --out, the movie's timeline, and the
// errors that end the command, each naming what failed and leaving the old
// outputs as they were.

#include <gtest/gtest.h>

#include <set>

#include "tests/compose/RebuildTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

fs::path SampleProject() { return SourceDir() / "library" / "default_template" / "sample1.fls"; }

CommandResult Build(const fs::path& work, const std::string& arguments) {
  return RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(work.string()) + " " + ShellQuote(CliPath().string()) +
                    " build " + arguments);
}

TEST(BuildCommand, TheSampleProjectIsRebuiltAndPublishedWithItsPage) {
  TempDir dir("cli-build");
  fs::path work = dir / "work", out = dir / "out";
  CommandResult run =
      Build(work, ShellQuote(SampleProject().string()) + " --out " + ShellQuote(out.string()) + " --html");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("rebuilt " + (work / "temp.swf").string()), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("wrote " + (out / "sample1.swf").string()), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("wrote " + (out / "sample1.html").string()), std::string::npos) << run.out;

  // The rebuild's movie: the content frame, then 65 frames with the stop on the 61st.
  TTimeline t = ReadTimeline(work / "temp.swf");
  EXPECT_EQ(t.frameCount, 66);
  EXPECT_EQ(t.headerFrames, 66);
  EXPECT_EQ(t.stopFrames, (std::vector<int>{62}));
  EXPECT_EQ(t.stageWidth, 760 * 20);
  EXPECT_EQ(t.stageHeight, 420 * 20);
  EXPECT_EQ(t.frameRate, 24.0f);
  ExpectMoviesReadBack(work);

  // Published: the same movie, and a page that embeds it by its name.
  EXPECT_EQ(ReadFileBytes(out / "sample1.swf"), ReadFileBytes(work / "temp.swf"));
  std::string page = ReadFileBytes(out / "sample1.html");
  EXPECT_NE(page.find("sample1.swf"), std::string::npos);
  EXPECT_NE(page.find("Marvique Sample Page"), std::string::npos);
  for (const char* name : {"flashtemp.htm", "flashtemp_center.htm"})
    EXPECT_TRUE(fs::exists(work / name)) << name;
  // The player's web files beside it, loaded by a relative script tag.
  EXPECT_EQ(ReadFileBytes(out / "ruffle/ruffle.js"), ReadFileBytes(ProgramDir() / "ruffle/ruffle.js"));
  EXPECT_NE(page.find("<script src=\"ruffle/ruffle.js\"></script>"), std::string::npos);

  // --no-player: the same site without them; the copy of the first build goes.
  run = Build(work, ShellQuote(SampleProject().string()) + " --out " + ShellQuote(out.string()) + " --html --no-player");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(out / "ruffle"));
  EXPECT_EQ(ReadFileBytes(out / "sample1.html").find("ruffle.js"), std::string::npos);
}

// --zip: the site as one archive (no folder needed), with an index.html at
// its root that is the page, and every address the page refers to relative
// and inside the archive.
TEST(BuildCommand, TheSiteGoesIntoOneArchiveWithAnIndexAtItsRoot) {
  TempDir dir("cli-build-zip");
  const fs::path zip = dir / "upload" / "sample.zip";
  CommandResult run = Build(dir / "work", ShellQuote(SampleProject().string()) + " --html --zip " +
                                              ShellQuote(zip.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("wrote " + zip.string()), std::string::npos) << run.out;
  CommandResult list = RunCommand("unzip -Z1 " + ShellQuote(zip.string()));
  ASSERT_EQ(list.exitCode, 0) << list.err;
  std::set<std::string> entries;
  for (size_t at = 0, end; (end = list.out.find('\n', at)) != std::string::npos; at = end + 1)
    entries.insert(list.out.substr(at, end - at));
  for (const char* name : {"index.html", "sample1.html", "sample1.swf", "sample1-icon.png", "ruffle/ruffle.js"})
    EXPECT_TRUE(entries.count(name)) << name << " is not in the archive";
  for (const std::string& entry : entries) EXPECT_FALSE(entry.starts_with(".marvique")) << entry;

  CommandResult index = RunCommand("unzip -p " + ShellQuote(zip.string()) + " index.html");
  CommandResult page = RunCommand("unzip -p " + ShellQuote(zip.string()) + " sample1.html");
  EXPECT_TRUE(index.out == page.out);
  // src="...", href="...", data="...": relative, and in the archive (links
  // of the page's own texts may go elsewhere: only its own files are asked).
  for (const char* attribute : {" src=\"", " data=\"", "rel=\"icon\" type=\"image/png\" href=\""}) {
    for (size_t at = 0; (at = index.out.find(attribute, at)) != std::string::npos;) {
      at += std::string(attribute).size();
      const std::string url = index.out.substr(at, index.out.find('"', at) - at);
      EXPECT_EQ(url.find(':'), std::string::npos) << url;
      EXPECT_FALSE(url.starts_with("/")) << url;
      EXPECT_TRUE(entries.count(url)) << url;
    }
  }
}

TEST(BuildCommand, WithoutHtmlOnlyTheMovieIsPublishedAndATemplateNameWorks) {
  TempDir dir("cli-build-name");
  fs::path work = dir / "work", out = dir / "out";
  // A bare name is a template project of the program folder.
  CommandResult run = Build(work, "sample1 --out " + ShellQuote(out.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(out / "sample1.swf"));
  EXPECT_FALSE(fs::exists(out / "sample1.html"));
  EXPECT_EQ(ReadTimeline(out / "sample1.swf").stopFrames, (std::vector<int>{62}));
}

TEST(BuildCommand, ErrorsNameWhatFailedAndLeaveOldOutputsIntact) {
  TempDir dir("cli-build-errors");
  fs::path out = dir / "out";
  fs::create_directories(out);
  WriteFileBytes(out / "sample1.swf", "OLD MOVIE");
  WriteFileBytes(out / "sample1.html", "OLD PAGE");
  WriteFileBytes(dir / "plain-file", "not a folder");
  const std::string sample = ShellQuote(SampleProject().string());
  const std::string toOut = " --out " + ShellQuote(out.string()) + " --html";

  struct Case {
    const char* what;
    fs::path work;
    std::string arguments;
    std::string named;  // the path or name the message must hold
  } cases[] = {
      {"a project path that does not exist", dir / "work", ShellQuote((dir / "missing.fls").string()) + toOut,
       (dir / "missing.fls").string()},
      {"a template name that exists nowhere", dir / "work", "no_such_template" + toOut, "no_such_template"},
      {"a working folder that cannot be created", dir / "plain-file" / "work", sample + toOut,
       (dir / "plain-file" / "work").string()},
      {"an --out that is a file", dir / "work",
       sample + " --out " + ShellQuote((out / "sample1.swf").string()), (out / "sample1.swf").string()},
      {"an --out that cannot be created", dir / "work", sample + " --out /proc/marvique-out",
       "/proc/marvique-out"},
      {"an --out that holds the working folder", dir / "outer" / "work",
       sample + " --out " + ShellQuote((dir / "outer").string()) + " --html", "holds the working folder"},
      {"an --out that is the program folder", dir / "work", sample + " --out " + ShellQuote(ProgramDir().string()) + " --html",
       "is the program folder"},
  };
  for (const Case& c : cases) {
    CommandResult run = Build(c.work, c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(ReadFileBytes(out / "sample1.swf"), "OLD MOVIE") << c.what;
    EXPECT_EQ(ReadFileBytes(out / "sample1.html"), "OLD PAGE") << c.what;
    // Nothing half-written beside them.
    for (const auto& entry : fs::directory_iterator(out)) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "sample1.swf" || name == "sample1.html") << c.what << ": " << name;
    }
  }
}

TEST(BuildCommand, AMalformedCommandLineShowsTheUsage) {
  for (const char* arguments : {"", "a.fls", "a.fls --out", "a.fls b.fls --out x", "a.fls --out x --zip",
                                "a.fls --out x --no-player", "a.fls --zip x.zip", "a.fls --html --zip --out x",
                                "a.fls --out x --unknown", "a.fls --out x --preview"}) {
    CommandResult run = RunCommand(ShellQuote(CliPath().string()) + " build " + arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.err.find("build PROJECT --out DIR [--html [--no-player] [--preview] [--zip FILE.zip]]"), std::string::npos)
        << arguments << run.err;
  }
}

}  // namespace
}  // namespace marvique::test
