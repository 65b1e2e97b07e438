#pragma once
// Scenes: the movie clips drawn as a few moving parts (a car whose wheels
// turn while it drives, a cup with rising steam, an insect whose legs
// swing). A scene is a description, drawn twice: as the clip movie, whose
// parts scripts/clip_scene.as moves, and painted at rest as the clip's
// thumbnail, so the picker shows what the clip shows.
//
//   TScene s{320, 200, 0xE3F2FD};
//   TScenePart& car = s.Add(160, 150, {Box(-60, -30, 60, 0, 0xE53935, 0xB71C1C, 10)});
//   car.motion = {"drive", 3};
//   WriteScene(out, "car_red", s);

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

struct TSceneShape {
  enum TKind : uint8_t { Box, Oval, Poly, Stroke } kind = Box;
  std::vector<std::pair<int32_t, int32_t>> points;  // Box, Oval: two corners; Poly: the outline; Stroke: two ends
  uint32_t fill = 0, fill2 = 0;                     // a gradient from top to bottom when they differ
  uint8_t alpha = 255;
  int32_t size = 0;  // the corner radius of a box, the width of a stroke
};

// The shapes, in a part's own coordinates (its pivot at 0, 0).
TSceneShape Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t fill, uint32_t fill2 = 0xFFFFFFFF,
                int32_t radius = 0);
TSceneShape Oval(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t fill, uint32_t fill2 = 0xFFFFFFFF);
TSceneShape Disc(int32_t cx, int32_t cy, int32_t r, uint32_t fill, uint32_t fill2 = 0xFFFFFFFF);
TSceneShape Poly(std::vector<std::pair<int32_t, int32_t>> points, uint32_t fill);
TSceneShape Stroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, uint32_t colour);
TSceneShape Faded(TSceneShape shape, uint8_t alpha);

// How a part moves (scripts/clip_scene.as), each with its period in frames
// and its phase (0 to 1 of the period):
//   ""       stands still
//   "bob"    up and down by `amount` pixels      "sway"  left and right
//   "swing"  turns to and fro by `amount` degrees "spin"  turns `amount` degrees a frame
//   "pulse"  grows and shrinks by `amount` percent
//   "blink"  fades down to `amount` percent and back
//   "drive"  moves `amount` pixels a frame to the right (left when negative)
//            across the stage, coming back in on the other side
//   "rise"   rises `amount` pixels a frame, fading, and starts again below
//   "orbit"  circles `amount` pixels round where it stands
//   "flip"   turns about its upright axis (its width swings through zero)
struct TSceneMotion {
  std::string kind;
  double amount = 0;
  double period = 48;
  double phase = 0;
};

struct TScenePart {
  std::vector<TSceneShape> shapes;
  int32_t x = 0, y = 0;  // where the pivot stands on the stage
  TSceneMotion motion;
  std::vector<TScenePart> children;  // carried by the part, in its coordinates (wheels on a car)
};

struct TScene {
  int32_t w = 320, h = 240;
  uint32_t background = 0xFFFFFF;  // the thumbnail's backdrop, and the stage's when `backdrop`
  bool backdrop = true;            // the clip draws its background (a clip over the page leaves it out)

  TScenePart& Add(int32_t x, int32_t y, std::vector<TSceneShape> shapes, TSceneMotion motion = {});
  std::vector<TScenePart> parts;
};

// The template templates/<name>.swf and its thumbnail mc_thumb/mc<name>.bmp.
void WriteScene(TLibraryOutput& out, const std::string& name, const TScene& scene);

// The clip writers of the scene families, by template name: things
// (ClipSceneThings.cpp), living things (ClipSceneLife.cpp), signs and games
// (ClipSceneSigns.cpp) and turning solids (ClipSolids.cpp).
using TClipWriter = std::function<void(TLibraryOutput&, const std::string&)>;
using TClipWriters = std::vector<std::pair<std::string, TClipWriter>>;
TClipWriters ThingClipWriters();
TClipWriters LifeClipWriters();
TClipWriters SignClipWriters();
TClipWriters SolidClipWriters();

// A writer of one fixed scene.
TClipWriter SceneWriter(TScene scene);

}  // namespace marvique::libgen
