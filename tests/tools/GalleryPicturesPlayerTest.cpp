// Every template project of the program folder (default_template/) as the
// galleries show it: built and published by marvique-cli as the rebuild
// command builds it, each movie read back by our reader and by the
// independent parser, then its page played in Ruffle without an error line
// and pictured as scripts/gallery-pictures pictures it (the stage with its
// HTML layers, or for the "HTML Theme Samples" the theme around it). The
// fresh picture must be close to the kept one (mean absolute difference per
// colour channel), so a picture cannot fall behind what the project shows when
// the library's components change, and it must show more than a flat colour.
// A project whose picture is flat or differs plays up to twice more, alone,
// before it counts: a busy machine can leave a movie behind its clock.
// The fresh pictures stay in the build tree (test-screens/gallery/).

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "authoring/ImageReader.h"
#include "tests/support/TestPaths.h"
#include "tools/gallery/GalleryPictures.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace marvique::gallery;

// Movies move: snow falls, titles fly in, photo rings and carousels turn all
// the time (a ring of photos pictured at two moments differs by up to about
// 20 levels on average). A picture of another layout, colour or content
// differs by more; a change of the project itself is caught exactly by its
// digest (GalleryPicturesTest).
constexpr double kMostMeanDifference = 25.0;

TEST(GalleryPicturesPlayer, EveryProjectPlaysAndLooksAsItsGalleryPicture) {
  TempDir dir("gallery-pictures");
  TWorkspace workspace(ProgramDir(), dir / "work");
  const std::vector<TGalleryProject> projects = GalleryProjects(workspace);
  ASSERT_FALSE(projects.empty());

  const fs::path site = dir / "site", screens = BinaryDir() / "test-screens" / "gallery";
  std::vector<PlayerPage> pages;
  for (const TGalleryProject& project : projects) {
    SCOPED_TRACE(project.name);
    const std::string name = PictureName(project.name);
    CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " " +
                                   ShellQuote(CliPath().string()) + " build " + ShellQuote(project.file.string()) +
                                   " --out " + ShellQuote((site / name).string()) + " --html --no-player");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a message the program would show while building";
    ExpectMoviesReadBack(site / name);
    pages.push_back({site / name / (project.file.stem().string() + ".html"), screens / (name + ".png"),
                     project.WindowWidth(), project.WindowHeight()});
  }

  PlayerOptions options;
  options.webRoot = site;
  options.waitMs = kPictureWaitMs;
  options.timeoutMs = 60000;
  options.pictureWidth = kPictureWidth;
  options.pictureHeight = kPictureHeight;
  options.parallel = 2;
  const std::vector<PlayerResult> played = RenderPageBatch(pages, options);
  ASSERT_EQ(played.size(), projects.size());

  // Each fresh picture against the kept one (-1 where none could be compared),
  // and how much of it stands out from a flat colour; the best of its plays.
  std::vector<double> differences(projects.size(), -1), standing(projects.size(), 0);
  auto compare = [&](size_t i, const fs::path& png) {
    const TImageBuffer fresh = LoadPicture(png);
    standing[i] = std::max(standing[i], StandingOut(fresh));
    const fs::path keptFile = SourceDir() / "library" / "gallery-pictures" / (PictureName(projects[i].name) + ".png");
    if (!fs::is_regular_file(keptFile)) return;
    const double difference = MeanDifference(fresh, LoadPicture(keptFile));
    differences[i] = differences[i] < 0 ? difference : std::min(differences[i], difference);
  };
  for (size_t i = 0; i < played.size(); ++i) {
    const std::string name = PictureName(projects[i].name);
    SCOPED_TRACE(name);
    ASSERT_TRUE(PlayedOk(played[i]));
    EXPECT_TRUE(played[i].ruffleErrors.empty());
    for (const PlayerMovie& movie : played[i].movies) EXPECT_EQ(movie.swfVersion, 8);
    EXPECT_TRUE(fs::is_regular_file(SourceDir() / "library" / "gallery-pictures" / (name + ".png")))
        << "no kept picture; run scripts/gallery-pictures " << name;
    compare(i, played[i].png);
  }
  // A movie that a busy machine left behind its clock (photos not loaded yet,
  // a title still arriving) gets up to two more plays, alone.
  options.parallel = 1;
  size_t replays = 0;
  for (int round = 1; round <= 2; ++round) {
    std::vector<PlayerPage> again;
    std::vector<size_t> againIndex;
    for (size_t i = 0; i < projects.size(); ++i) {
      if (standing[i] > 0.02 && differences[i] <= kMostMeanDifference) continue;
      again.push_back(pages[i]);
      again.back().png = screens / ("again" + std::to_string(round)) / (PictureName(projects[i].name) + ".png");
      againIndex.push_back(i);
    }
    replays += again.size();
    const std::vector<PlayerResult> replayed = RenderPageBatch(again, options);
    for (size_t k = 0; k < replayed.size(); ++k)
      if (replayed[k].ok()) compare(againIndex[k], replayed[k].png);
  }
  for (size_t i = 0; i < projects.size(); ++i)
    EXPECT_GT(standing[i], 0.02) << PictureName(projects[i].name) << ": the picture shows no more than a flat colour";

  double largest = 0;
  std::string largestName, table;
  for (size_t i = 0; i < projects.size(); ++i) {
    const std::string name = PictureName(projects[i].name);
    char line[160];
    std::snprintf(line, sizeof line, "%-34s %6.2f\n", name.c_str(), differences[i]);
    table += line;
    if (differences[i] > largest) largest = differences[i], largestName = name;
    EXPECT_LE(differences[i], kMostMeanDifference)
        << name << ": the kept picture no longer looks like the project: run scripts/gallery-pictures " << name;
  }
  std::printf("gallery picture vs fresh player picture, mean absolute difference per channel (0-255):\n%s"
              "largest: %.2f (%s), %zu projects, %zu plays again\n",
              table.c_str(), largest, largestName.c_str(), projects.size(), replays);
}

}  // namespace
}  // namespace marvique::test
