// The gallery projects of the program folder (default_template/), built by
// marvique-cli as the rebuild command builds them: each movie is read back
// by our reader and by the independent parser, and all of them play side by
// side on one page in Ruffle, without an error line, each drawing more than
// a flat background. The page's screenshot stays in the build tree
// (test-screens/compose/gallery-projects.png).

#include <algorithm>

#include <gtest/gtest.h>

#include "swf/SWFStreams.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> GalleryProjects() {
  std::vector<fs::path> projects;
  for (const auto& entry : fs::recursive_directory_iterator(ProgramDir() / "default_template"))
    if (entry.path().extension() == ".fls" && entry.path().stem() != "blank") projects.push_back(entry.path());
  std::sort(projects.begin(), projects.end());
  return projects;
}

// The share of the box's pixels that stand out from its mean colour.
double StandingOut(const PngImage& image, int left, int top, int width, int height) {
  long sum[3] = {0, 0, 0}, n = 0;
  for (int y = top; y < top + height; y += 2)
    for (int x = left; x < left + width; x += 2, ++n) {
      uint32_t c = image.Rgb(x, y);
      sum[0] += c >> 16 & 0xFF, sum[1] += c >> 8 & 0xFF, sum[2] += c & 0xFF;
    }
  const uint32_t mean = uint32_t(sum[0] / n) << 16 | uint32_t(sum[1] / n) << 8 | uint32_t(sum[2] / n);
  long out = 0;
  for (int y = top; y < top + height; y += 2)
    for (int x = left; x < left + width; x += 2) out += ColourDistance(image.Rgb(x, y), mean) > 50 ? 1 : 0;
  return double(out) / double(n);
}

TEST(GalleryProjectsPlayer, EveryGalleryMovieParsesAndPlaysWithoutErrors) {
  const std::vector<fs::path> projects = GalleryProjects();
  // The shipped button bar, icon bar, carousel and text samples are among them.
  for (const char* name : {"navigation_memo_panels", "navigation_icon_bar", "navigation_3d_carousel",
                           "shape_text_welcome", "text_festival", "text_world"})
    EXPECT_TRUE(std::any_of(projects.begin(), projects.end(), [&](const fs::path& p) { return p.stem() == name; }))
        << name;

  TempDir dir("gallery-projects");
  const fs::path site = dir / "site";
  // The movies stand in rows 1600 pixels wide, each at its stage size, a few
  // to a page: one page of every movie is too much for a busy two-core machine,
  // and Chromium keeps at most sixteen WebGL contexts in a page (past that it
  // drops the oldest, and Ruffle logs "Instance ID does not exist" for the
  // players it starts again, whatever the movies hold).
  constexpr int kPageWidth = 1600;
  constexpr size_t kMoviesAPage = 6;
  struct TGalleryPage {
    std::string html;
    int x = 0, y = 0, rowHeight = 0;
    size_t movies = 0;
  };
  std::vector<TGalleryPage> pages;
  for (const fs::path& project : projects) {
    const std::string name = project.stem().string();
    SCOPED_TRACE(name);
    CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " " +
                                   ShellQuote(CliPath().string()) + " build " + ShellQuote(project.string()) +
                                   " --out " + ShellQuote(site.string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    TSWFStreamReader reader(site / (name + ".swf"));
    const int width = (reader.SWFHeader.MovieRect.Xmax - reader.SWFHeader.MovieRect.Xmin) / 20;
    const int height = (reader.SWFHeader.MovieRect.Ymax - reader.SWFHeader.MovieRect.Ymin) / 20;
    if (pages.empty() || pages.back().movies == kMoviesAPage) pages.emplace_back();
    TGalleryPage& page = pages.back();
    if (page.x > 0 && page.x + width > kPageWidth) page.x = 0, page.y += page.rowHeight + 10, page.rowHeight = 0;
    page.html += "<div style=\"left: " + std::to_string(page.x) + "px; top: " + std::to_string(page.y) +
                 "px\"><embed src=\"" + name + ".swf\" type=\"application/x-shockwave-flash\" width=\"" +
                 std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"></div>";
    page.x += width + 10, page.rowHeight = std::max(page.rowHeight, height);
    ++page.movies;
  }
  ExpectMoviesReadBack(site);

  std::vector<std::pair<fs::path, fs::path>> files;
  int pageHeight = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const fs::path html = site / ("index" + std::to_string(i) + ".html");
    WriteFileBytes(html, "<!doctype html><html><head><meta charset=\"utf-8\"><title>gallery</title>"
                         "<style>body { margin: 0; background: #808080 } div { position: absolute }</style>"
                         "</head><body>" + pages[i].html + "</body></html>");
    files.emplace_back(html, BinaryDir() / "test-screens" / "compose" /
                                 ("gallery-projects-" + std::to_string(i) + ".png"));
    pageHeight = std::max(pageHeight, pages[i].y + pages[i].rowHeight);
  }
  PlayerOptions options;
  options.width = kPageWidth;
  options.height = pageHeight;
  // Past any loading screen: a page of six movies loads its sounds and pictures
  // together, and a preloader holds its movie until all of them are in.
  options.waitMs = 5000;
  options.timeoutMs = 120000;
  const std::vector<PlayerResult> played = RenderPages(files, options);
  ASSERT_EQ(played.size(), pages.size());
  size_t movies = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(files[i].first.filename().string());
    ASSERT_TRUE(PlayedOk(played[i]));  // no Ruffle error line in any movie
    EXPECT_TRUE(played[i].ruffleErrors.empty());
    ASSERT_EQ(played[i].movies.size(), pages[i].movies);
    movies += played[i].movies.size();
    const PngImage image = ReadPng(played[i].png);
    for (const PlayerMovie& movie : played[i].movies) {
      SCOPED_TRACE(movie.url);
      EXPECT_EQ(movie.swfVersion, 8);
      ASSERT_GT(movie.boxWidth, 0);
      ASSERT_LE(movie.left + movie.boxWidth, image.width);
      ASSERT_LE(movie.top + movie.boxHeight, image.height);
      EXPECT_GT(StandingOut(image, movie.left, movie.top, movie.boxWidth, movie.boxHeight), 0.005)
          << "the movie shows no more than a flat background";
    }
  }
  EXPECT_EQ(movies, projects.size());
}

}  // namespace
}  // namespace marvique::test
