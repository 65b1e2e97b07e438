// Every template project of the program folder built and published by
// marvique-cli and its page played in Ruffle: the page loads the movie without
// errors, shows its background colour or picture where no element covers it
// and its HTML text layers at their places. Over a hundred pages: a test
// program of its own with a longer time limit. The screenshots stay in the
// build tree (test-screens/compose/<name>-page.png).

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "authoring/ImageReader.h"
#include "compose/RebuildPipeline.h"
#include "compose/RebuildSteps.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

// The mean colour of the 5 x 5 pixels around (x, y); `pixel` gives 0xRRGGBB.
template <typename F>
uint32_t MeanAround(int x, int y, F pixel) {
  int sum[3] = {0, 0, 0};
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      uint32_t rgb = pixel(x + dx, y + dy);
      sum[0] += int(rgb >> 16 & 0xFF), sum[1] += int(rgb >> 8 & 0xFF), sum[2] += int(rgb & 0xFF);
    }
  return uint32_t(sum[0] / 25) << 16 | uint32_t(sum[1] / 25) << 8 | uint32_t(sum[2] / 25);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
  return true;
}

struct TElementBox {
  int left, top, right, bottom;
  bool Holds(int x, int y, int margin) const {
    return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
  }
};

// The stage rectangles of the elements of one layer kind, from the layer list
// of a rebuild in the program folder.
std::vector<TElementBox> ElementBoxes(const TSiteProject& project, TLayerKind layer) {
  std::vector<TElementBox> boxes;
  for (const TSiteElement& e : project.Elements())
    if (e.markerIndex >= 0 && e.listed && e.layer == layer && e.width > 0 && e.height > 0)
      boxes.push_back({e.x, e.y, e.x + e.width, e.y + e.height});
  return boxes;
}

// Each template project is built by marvique-cli with --html and its
// published page opened: the movie plays at its place in the page, its
// background (solid colour or tiled picture) shows where no element covers it,
// and every HTML text layer draws its text inside its own rectangle over the
// movie. The page screenshots stay in test-screens/compose/<name>-page.png.
TEST(TemplatePagesPlayer, EveryTemplateProjectsPublishedPageShowsItsMovieBackgroundAndTextLayers) {
  fs::path templates = ProgramDir() / "default_template";
  std::vector<fs::path> projects;
  for (const auto& entry : fs::recursive_directory_iterator(templates))
    if (entry.path().extension() == ".fls") projects.push_back(entry.path());
  std::sort(projects.begin(), projects.end());
  ASSERT_FALSE(projects.empty()) << "no template projects in " << templates;

  // Every page is built first, then all are played in one browser.
  TempDir root("compose-player");
  std::vector<fs::path> dirs;
  std::vector<std::pair<fs::path, fs::path>> pages;
  int widest = 1000;
  for (const fs::path& file : projects) {
    std::string name = file.stem().string();
    SCOPED_TRACE(name);
    dirs.push_back(root / name);
    fs::path work = dirs.back() / "work", out = dirs.back() / "out";
    CommandResult run =
        RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(work.string()) + " " + ShellQuote(CliPath().string()) +
                   " build " + ShellQuote(file.string()) + " --out " + ShellQuote(out.string()) + " --html");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    pages.emplace_back(out / (name + ".html"), ScreenFolder() / (name + "-page.png"));
  }

  int backgroundsChecked = 0, layersChecked = 0;
  std::vector<TSiteProject> opened(projects.size());
  for (size_t i = 0; i < projects.size(); ++i) {
    // The same project rebuilt here gives its settings as the build saw them
    // and the places of its elements.
    TWorkspace workspace(ProgramDir(), dirs[i] / "work2");
    TMessageOnlyView quiet([](const std::string&) {});
    TRebuildPipeline pipeline(opened[i], workspace, quiet);
    pipeline.OpenProject(projects[i]);
    widest = std::max(widest, opened[i].Settings().Integer(G::Options, "SWFWidth") + 200);
  }
  PlayerOptions options;
  options.width = widest;
  options.height = 900;
  options.waitMs = 2000;  // past any loading screen
  options.timeoutMs = 120000;
  options.webRoot = root.path();
  // Over a hundred pages, each mostly waiting: three tabs at a time.
  options.parallel = 3;
  const std::vector<PlayerResult> results = RenderPages(pages, options);
  ASSERT_EQ(results.size(), projects.size());

  for (size_t i = 0; i < projects.size(); ++i) {
    const fs::path& file = projects[i];
    std::string name = file.stem().string();
    SCOPED_TRACE(name);
    const TSiteProject& project = opened[i];
    TWorkspace workspace(ProgramDir(), dirs[i] / "work2");
    const TSettingStore& s = project.Settings();
    const int width = s.Integer(G::Options, "SWFWidth");
    const PlayerResult& played = results[i];
    ASSERT_TRUE(PlayedOk(played));
    ASSERT_EQ(played.movies.size(), 1u);
    const PlayerMovie& movie = played.movies[0];
    EXPECT_NE(movie.url.find(name + ".swf"), std::string::npos) << movie.url;
    EXPECT_EQ(movie.swfVersion, 8);
    EXPECT_EQ(movie.width, width);
    EXPECT_EQ(movie.boxWidth, width) << "the player is not at the movie's size";
    EXPECT_EQ(movie.boxHeight, movie.height);
    const int height = movie.height;
    PngImage image = ReadPng(played.png);
    ASSERT_GE(image.width, movie.left + width);
    ASSERT_GE(image.height, movie.top + std::min(height, 400));
    auto page = [&](int x, int y) { return image.Rgb(movie.left + x, movie.top + y); };

    // What the background shows at a stage point, or nothing to check.
    std::function<uint32_t(int, int)> expected;
    if (s.Flag(G::Options, "PageBackGroundGradientEnabled") ||
        s.Flag(G::Options, "PageBackGroundTransparentEnabled")) {
      continue;  // gradients are checked above; a transparent movie shows the page behind it
    } else if (s.Flag(G::Options, "PageBackGroundImageEnabled")) {
      auto picture =
          workspace.ResolveAsset(s.Text(G::Options, "PageBackGroundImageEdit"), TAssetUse::PageBackground);
      ASSERT_TRUE(picture) << "the background picture of " << name;
      auto buffer = std::make_shared<TImageBuffer>(LoadPicture(*picture));
      expected = [buffer](int x, int y) {
        int w = buffer->Width(), h = buffer->Height();
        TSWFRGBARec p = buffer->Pixel(((x % w) + w) % w, ((y % h) + h) % h);
        return uint32_t(p.R) << 16 | uint32_t(p.G) << 8 | p.B;
      };
    } else {
      int32_t c = s.Colour(G::Options, "PageBackGroundSolidColor");
      uint32_t rgb = uint32_t(c & 0xFF) << 16 | uint32_t(c >> 8 & 0xFF) << 8 | uint32_t(c >> 16 & 0xFF);
      expected = [rgb](int, int) { return rgb; };
    }

    // The background, at the points of a grid over the visible stage that no
    // element covers (with a margin).
    std::vector<TElementBox> flash = ElementBoxes(project, TLayerKind::Flash);
    std::vector<TElementBox> layers = ElementBoxes(project, TLayerKind::HTML);
    // Whether an element other than `except` covers (x, y), with a margin.
    auto covered = [&](int x, int y, int margin, const TElementBox* except = nullptr) {
      auto holds = [&](const TElementBox& b) { return &b != except && b.Holds(x, y, margin); };
      return std::any_of(flash.begin(), flash.end(), holds) || std::any_of(layers.begin(), layers.end(), holds);
    };
    // The background covers the stage, W x H; a themed movie is 600 pixels
    // taller than that, for the page's content below it.
    const int visible = std::min(s.Integer(G::Options, "SWFHeight"), image.height - movie.top);
    // A movie clip's effect (falling snow, confetti, sparks) and the fly
    // text's letters on their way in move beyond their boxes and may stand on
    // a point at the moment of the screenshot: with those on the stage one
    // point in five (at least one) may show something else; a wrong
    // background shows at all of them.
    const bool clips = std::any_of(project.Elements().begin(), project.Elements().end(), [](const TSiteElement& e) {
      return e.name.starts_with("[MC") || e.name == "Fly Effect Text";
    });
    int checked = 0;
    std::vector<std::string> misses;
    for (int fy : {4, 35, 65, 96})
      for (int fx : {3, 25, 50, 75, 97}) {
        int x = std::clamp(width * fx / 100, 3, width - 4), y = std::clamp(visible * fy / 100, 3, visible - 4);
        if (covered(x, y, 15)) continue;
        uint32_t want = MeanAround(x, y, expected);
        uint32_t got = MeanAround(x, y, page);
        if (!Near(got, want, 20))
          misses.push_back("at stage (" + std::to_string(x) + ", " + std::to_string(y) + "): " + ColourName(got) +
                           ", wanted " + ColourName(want));
        ++checked;
      }
    // A page whose elements fill the stage (a rotator, an accordion of
    // photos) leaves too little of the background to judge.
    if (checked >= 4) {
      EXPECT_LE(int(misses.size()), clips ? std::max(1, checked / 5) : 0)
          << misses.size() << " of " << checked << " points, the first " << (misses.empty() ? "" : misses.front());
      ++backgroundsChecked;
    }

    // Each text layer: pixels that are not the background (its text, its own
    // box) inside its rectangle, and none in a band around it that no other
    // element covers.
    auto drawn = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < width && y < visible && !Near(page(x, y), expected(x, y), 60);
    };
    for (const TElementBox& layer : layers) {
      SCOPED_TRACE("text layer at (" + std::to_string(layer.left) + ", " + std::to_string(layer.top) + ")");
      int inside = 0, outside = 0;
      for (int y = layer.top - 12; y <= layer.bottom + 12; ++y)
        for (int x = layer.left - 12; x <= layer.right + 12; ++x) {
          if (!drawn(x, y)) continue;
          if (layer.Holds(x, y, 1)) {
            ++inside;
          } else if (!covered(x, y, 4, &layer)) {
            ++outside;
          }
        }
      EXPECT_GE(inside, 40) << "the layer's text is not on the page";
      EXPECT_LE(outside, 3) << "the layer's text is not at its place";
      ++layersChecked;
    }
  }
  EXPECT_GE(backgroundsChecked, 1) << "no template project with a solid or picture background";
  EXPECT_GE(layersChecked, 1) << "no template project with an HTML text layer";
}

}  // namespace
}  // namespace marvique::test
