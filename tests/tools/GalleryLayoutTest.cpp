// The layout of every template project, as the designer's layer list shows
// it after a rebuild (marvique-cli project layers --json): every element lies
// inside the stage, and no element covers another unless the page means it
// (the short list below: a text or a picture on a window shape, and the few
// pages whose falling or drifting clip plays over the whole page).

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "project/Json.h"
#include "tests/support/TestPaths.h"
#include "tools/gallery/GalleryPictures.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace marvique::gallery;

struct TElement {
  std::string key;
  int x = 0, y = 0, width = 0, height = 0;
};

// Overlaps a page means: an element whose key begins with `over` may lie on
// one whose key begins with `under` ("" any element), in every project ("*")
// or in one.
struct TDesignedOverlap {
  std::string_view project, over, under;
};
constexpr TDesignedOverlap kDesigned[] = {
    // A text, a picture or a control on a window shape.
    {"*", "HTML Text", "Window"},
    {"*", "Static Text", "Window"},
    {"*", "Animated Text", "Window"},
    {"*", "Static Image", "Window"},
    {"*", "Sound", "Window"},
    // Clips that fall or drift over the whole page: snow and twinkling stars,
    // confetti and the star trail that follows the mouse, cherry petals and
    // gold dust, the ice rink's snow.
    {"shape_winter_lodge", "MovieClip1", ""},
    {"shape_winter_lodge", "MovieClip2", ""},
    {"party_invitation", "MovieClip2", ""},
    {"party_invitation", "MovieClip4", ""},
    {"shape_photo_frames", "MovieClip1", ""},
    {"shape_photo_frames", "MovieClip2", ""},
    {"text_ice_rink", "MovieClip1", ""},
};

bool Designed(std::string_view project, const TElement& a, const TElement& b) {
  for (const TDesignedOverlap& d : kDesigned) {
    if (d.project != "*" && d.project != project) continue;
    if ((a.key.starts_with(d.over) && b.key.starts_with(d.under)) ||
        (b.key.starts_with(d.over) && a.key.starts_with(d.under)))
      return true;
  }
  return false;
}

TEST(GalleryLayout, EveryElementIsOnTheStageAndNoneCoversAnotherByAccident) {
  TempDir dir("gallery-layout");
  TWorkspace workspace(ProgramDir(), dir / "work");
  const std::vector<TGalleryProject> projects = GalleryProjects(workspace);
  ASSERT_FALSE(projects.empty());
  for (const TGalleryProject& project : projects) {
    SCOPED_TRACE(project.name);
    CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " " +
                                   ShellQuote(CliPath().string()) + " project layers " +
                                   ShellQuote(project.file.string()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const TJsonValue layers = TJsonValue::Parse(run.out)["layers"];
    int stageWidth = 0, stageHeight = 0;
    std::vector<TElement> elements;
    for (const TJsonValue& layer : layers.AsArray()) {
      const std::string& key = layer["key"].AsString();
      const int x = int(layer["x"].AsNumber()), y = int(layer["y"].AsNumber());
      const int w = int(layer["width"].AsNumber()), h = int(layer["height"].AsNumber());
      if (key.starts_with("[Layout]")) stageWidth = w, stageHeight = h;
      if (!layer["listed"].AsBool() || layer["marker"].AsNumber() < 0) continue;
      elements.push_back({key, x, y, w, h});
    }
    ASSERT_GT(stageWidth, 0);
    for (const TElement& e : elements) {
      EXPECT_TRUE(e.x >= 0 && e.y >= 0 && e.x + e.width <= stageWidth && e.y + e.height <= stageHeight)
          << e.key << " at (" << e.x << ", " << e.y << ") size " << e.width << "x" << e.height
          << " is not inside the " << stageWidth << "x" << stageHeight << " stage";
    }
    for (size_t i = 0; i < elements.size(); ++i)
      for (size_t j = i + 1; j < elements.size(); ++j) {
        const TElement &a = elements[i], &b = elements[j];
        const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        if (w <= 0 || h <= 0 || Designed(PictureName(project.name), a, b)) continue;
        ADD_FAILURE() << a.key << " (" << a.x << ", " << a.y << " " << a.width << "x" << a.height << ") and " << b.key
                      << " (" << b.x << ", " << b.y << " " << b.width << "x" << b.height << ") overlap by " << w
                      << "x" << h;
      }
  }
}

}  // namespace
}  // namespace marvique::test
