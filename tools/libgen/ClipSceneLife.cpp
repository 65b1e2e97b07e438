// Scene families of living things (ClipScene.h): six-legged insects whose
// legs swing as they walk or whose wings beat, people who wave, jog and
// jump, flowers that sway in the wind, and toys for the kids' pages.

#include <cmath>
#include <string>
#include <vector>

#include "tools/libgen/ClipScene.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

// Dark hands Tint a negative amount and Light a positive one, 0.35 unless given. Because they sit
// in the anonymous namespace, these copies stay private to this file, so another file can define
// the same names.
uint32_t Dark(uint32_t rgb, double by = 0.35) { return Tint(rgb, -by); }
uint32_t Light(uint32_t rgb, double by = 0.35) { return Tint(rgb, by); }

// ---------------------------------------------------------------- insects

enum class TInsect { Ant, Ladybug, Beetle, Bee, Butterfly, Dragonfly, Cricket };

// Three legs a side, each swinging from the body, the sides in turn.
void Legs(TScenePart& body, int32_t spread, int32_t length, uint32_t colour, double period) {
  // Side -1 puts legs above the body's axis (y negative) and side 1 below it. Each leg is a child
  // part whose pivot sits at x / 2 on the axis, so its 18-degree swing turns it at the hip. For i
  // = 0, 1 and 2, x is -spread, 0 and spread, which puts the ant's hips at -7, 0 and 7.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      const int32_t x = (i - 1) * spread;
      // The phase is 0.5 for the middle leg and 0 for the end ones, plus 0.25 on side 1. The upper
      // legs get 0, 0.5, 0 and the lower legs 0.25, 0.75, 0.25, so each leg moves against its
      // neighbours and the two sides run a quarter period apart.
      body.children.push_back({{Stroke(0, 0, x / 2, side * length, 3, colour), Stroke(x / 2, side * length, x, side * (length + 8), 2, colour)},
                               x / 2, 0, {"swing", 18, period, (i % 2 ? 0.5 : 0) + (side > 0 ? 0.25 : 0)}, {}});
    }
}

// Lays out a 320 by 220 scene: a backdrop, six grass blades, then one bug at the centre whose
// shapes, children and motion depend on the kind. `speed` is read only by Ant, Ladybug and Beetle,
// as their drive in pixels a frame.
TScene Insect(TInsect kind, uint32_t body, uint32_t accent, uint32_t ground, double speed) {
  TScene s{320, 220, ground};
  s.Add(0, 0, {Box(0, 0, 320, 220, Light(ground, 0.2), ground)});
  // Blades stand every 57 pixels from x 20 to 305, with bases at y 200, 192 and 184 in turn. Each
  // has phase i / 6, so no two swing together.
  for (int i = 0; i < 6; ++i) s.Add(20 + i * 57, 200 - (i % 3) * 8, {Poly({{0, 0}, {6, -26}, {10, 0}}, Dark(ground, 0.25))}, {"swing", 6, 70, i / 6.0});
  TScenePart bug;
  bug.x = 160, bug.y = 120;
  const bool flies = kind == TInsect::Bee || kind == TInsect::Butterfly || kind == TInsect::Dragonfly;
  switch (kind) {
    case TInsect::Ant:
      Legs(bug, 14, 18, Dark(body, 0.4), 12);
      bug.shapes = {Disc(-26, 0, 14, body, Dark(body)), Disc(0, 0, 9, body, Dark(body)), Disc(22, 0, 11, body, Dark(body)),
                    Stroke(28, -6, 44, -18, 2, Dark(body, 0.4)), Stroke(28, 6, 44, 18, 2, Dark(body, 0.4))};
      bug.motion = {"drive", speed};
      break;
    case TInsect::Ladybug:
    case TInsect::Beetle:
      Legs(bug, 20, 26, 0x212121, 14);
      // Both kinds share the oval shell, the head at x 40 and the middle line. The ladybug adds
      // five spots and the beetle a translucent accent sheen.
      bug.shapes = {Oval(-40, -30, 36, 30, body, Dark(body, 0.3)), Disc(40, 0, 14, 0x212121), Stroke(-40, 0, 34, 0, 2, 0x212121)};
      if (kind == TInsect::Ladybug)
        for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{-20, -14}, {-20, 14}, {6, -18}, {6, 18}, {-4, 0}})
          bug.shapes.push_back(Disc(x, y, 6, 0x212121));
      else
        bug.shapes.push_back(Faded(Oval(-30, -18, 20, -4, accent), 140));
      bug.motion = {"drive", speed};
      break;
    case TInsect::Cricket:
      Legs(bug, 16, 20, Dark(body, 0.4), 10);
      bug.shapes = {Oval(-44, -14, 30, 14, body, Dark(body, 0.25)), Disc(36, 0, 11, Dark(body, 0.15)),
                    Stroke(-20, -10, -56, -34, 4, Dark(body, 0.3)), Stroke(-20, 10, -56, 34, 4, Dark(body, 0.3)),
                    Stroke(44, -4, 80, -30, 1, accent), Stroke(44, 4, 80, 30, 1, accent)};
      bug.motion = {"bob", 12, 18};
      break;
    case TInsect::Bee:
      // Two translucent wings blink to 30 percent every 4 frames, the second half a period behind
      // the first, so they flicker in turn while the body orbits 40 pixels round the centre.
      bug.children.push_back({{Faded(Oval(-10, -44, 14, -2, 0xE1F5FE), 200)}, -4, 0, {"blink", 30, 4}, {}});
      bug.children.push_back({{Faded(Oval(-2, -40, 22, -4, 0xE1F5FE), 170)}, 6, 0, {"blink", 30, 4, 0.5}, {}});
      bug.shapes = {Oval(-34, -18, 30, 18, body, Dark(body, 0.2)), Box(-16, -17, -6, 17, 0x212121), Box(4, -17, 14, 17, 0x212121),
                    Disc(34, 0, 10, 0x212121), Poly({{-34, -3}, {-46, 0}, {-34, 3}}, 0x212121)};
      bug.motion = {"orbit", 40, 90};
      break;
    case TInsect::Butterfly:
      // Each wing pivots at the body's centre and is drawn wholly to one side of it. "flip" swings
      // the width through zero, which folds the wing in to the body. Both wings share period 24
      // and phase 0, so they beat together.
      bug.children.push_back({{Oval(-70, -60, 0, 4, body, accent), Oval(-56, -2, 0, 50, Light(body, 0.2), accent),
                               Disc(-40, -28, 8, 0xFFFFFF), Disc(-30, 22, 6, Dark(accent))},
                              0, 0, {"flip", 0, 24}, {}});
      bug.children.push_back({{Oval(0, -60, 70, 4, body, accent), Oval(0, -2, 56, 50, Light(body, 0.2), accent),
                               Disc(40, -28, 8, 0xFFFFFF), Disc(30, 22, 6, Dark(accent))},
                              0, 0, {"flip", 0, 24}, {}});
      bug.shapes = {Oval(-5, -40, 5, 40, 0x3E2723), Stroke(0, -40, -14, -62, 2, 0x3E2723), Stroke(0, -40, 14, -62, 2, 0x3E2723)};
      bug.motion = {"bob", 20, 80};
      break;
    case TInsect::Dragonfly:
      for (int w = 0; w < 2; ++w)
        bug.children.push_back({{Faded(Oval(-70, -10, 0, 6, Light(accent, 0.6)), 170), Faded(Oval(0, -10, 70, 6, Light(accent, 0.6)), 170)},
                                -6 + w * 18, 0, {"blink", 20, 3, w * 0.5}, {}});
      bug.shapes = {Box(-6, -20, 6, 96, body, Dark(body, 0.3), 6), Disc(0, -26, 11, Dark(body, 0.2)), Disc(-5, -30, 4, 0x212121), Disc(5, -30, 4, 0x212121)};
      bug.y = 80;
      bug.motion = {"sway", 50, 120};
      break;
  }
  // The shadow is a still part of its own on the ground line under the stage centre, so it does
  // not follow the bug.
  if (flies) s.Add(160, 200, {Faded(Oval(-30, -6, 30, 6, 0x000000), 40)});
  s.parts.push_back(std::move(bug));
  return s;
}

// ---------------------------------------------------------------- people

enum class TPose { Wave, Jog, Jump, Dance, Carry };

// Lays out a 240 by 280 scene: sky down to y 240, a ground band, a shadow, and the person at 120,
// 150 with the limbs as children. A jumping person's shadow pulses over 30 frames, the same period
// as the body's bob, so the two stay in step.
TScene Person(TPose pose, uint32_t shirt, uint32_t trousers, uint32_t skin, uint32_t hair, uint32_t backdrop) {
  TScene s{240, 280, backdrop};
  s.Add(0, 0, {Box(0, 0, 240, 240, Light(backdrop, 0.25), backdrop)});
  s.Add(0, 240, {Box(0, 0, 240, 40, Dark(backdrop, 0.3), Dark(backdrop, 0.45))});
  s.Add(120, 244, {Faded(Oval(-40, -6, 40, 6, 0x000000), 60)}, pose == TPose::Jump ? TSceneMotion{"pulse", 20, 30} : TSceneMotion{});
  // Sets the stride period: 16 frames for a jog and 30 otherwise. A jog bobs at step / 2 = 8
  // frames, twice a stride.
  const double step = pose == TPose::Jog ? 16 : 30;
  TScenePart p;
  p.x = 120, p.y = 150;
  // A limb is a child part pivoting at (x, y), the shoulder or hip, with a box hanging `length`
  // down from it and rounded by half its width. A non-zero endR adds a hand or foot disc of colour
  // `end` at the far end; when endR is 0, `end` is not used.
  auto limb = [&](int32_t length, int32_t width, uint32_t colour, TSceneMotion m, int32_t x, int32_t y, uint32_t end = 0, int32_t endR = 0) {
    TScenePart l{{Box(-width / 2, 0, width / 2, length, colour, 0xFFFFFFFF, width / 2)}, x, y, std::move(m), {}};
    if (endR) l.shapes.push_back(Disc(0, length, endR, end));
    return l;
  };
  const bool legsMove = pose == TPose::Jog || pose == TPose::Dance;
  // The legs hang from x -10 and 10. The second leg takes phase 0.5, so they swing 30 degrees in
  // turn.
  p.children.push_back(limb(80, 16, trousers, legsMove ? TSceneMotion{"swing", 30, step} : TSceneMotion{}, -10, 6, Dark(trousers, 0.5), 9));
  p.children.push_back(limb(80, 16, Dark(trousers, 0.1), legsMove ? TSceneMotion{"swing", 30, step, 0.5} : TSceneMotion{}, 10, 6, Dark(trousers, 0.5), 9));
  p.shapes = {Box(-26, -70, 26, 10, shirt, Dark(shirt, 0.2), 14), Box(-6, -82, 6, -66, skin), Disc(0, -100, 24, skin),
              Oval(-26, -130, 26, -96, hair), Disc(-8, -100, 3, 0x212121), Disc(8, -100, 3, 0x212121),
              Stroke(-7, -88, 7, -88, 2, Dark(skin, 0.4))};
  switch (pose) {
    case TPose::Wave:
      // The right arm is drawn upward from its shoulder pivot (the box runs from -64 to 0 and the
      // hand sits at -66). Its 25-degree swing therefore waves it above the head while the left
      // arm hangs still.
      p.children.push_back(limb(64, 12, shirt, {}, -30, -62, skin, 8));
      p.children.push_back({{Box(-6, -64, 6, 0, shirt, 0xFFFFFFFF, 6), Disc(0, -66, 9, skin)}, 30, -58, {"swing", 25, 30}, {}});
      break;
    case TPose::Jog:
    case TPose::Dance:
      // Each arm takes the opposite phase to the leg on its side (left arm 0.5, left leg 0). A
      // dance swings the arms 120 degrees and a jog 40.
      p.children.push_back(limb(60, 12, shirt, {"swing", pose == TPose::Dance ? 120 : 40, step, 0.5}, -30, -62, skin, 8));
      p.children.push_back(limb(60, 12, shirt, {"swing", pose == TPose::Dance ? 120 : 40, step}, 30, -62, skin, 8));
      p.motion = pose == TPose::Dance ? TSceneMotion{"sway", 20, 60} : TSceneMotion{"bob", 4, step / 2};
      break;
    case TPose::Jump:
      p.children.push_back({{Box(-6, -60, 6, 0, shirt, 0xFFFFFFFF, 6), Disc(0, -62, 8, skin)}, -30, -58, {"swing", 20, 30}, {}});
      p.children.push_back({{Box(-6, -60, 6, 0, shirt, 0xFFFFFFFF, 6), Disc(0, -62, 8, skin)}, 30, -58, {"swing", 20, 30, 0.5}, {}});
      p.motion = {"bob", 26, 30};
      break;
    case TPose::Carry:
      p.children.push_back(limb(64, 12, shirt, {}, -30, -62, skin, 8));
      // The right arm hangs down to y 56 carrying a box with a handle. It swings 10 degrees while
      // the whole person drives 1.2 pixels a frame.
      p.children.push_back({{Box(-6, 0, 6, 56, shirt, 0xFFFFFFFF, 6), Box(-22, 52, 22, 86, 0x5D4037, 0x3E2723, 4), Box(-8, 46, 8, 54, 0x3E2723)},
                            30, -62, {"swing", 10, 40}, {}});
      p.motion = {"drive", 1.2};
      break;
  }
  s.parts.push_back(std::move(p));
  return s;
}

// ---------------------------------------------------------------- flowers

enum class TFlower { Daisy, Sunflower, Tulip, Rose, Lotus };

// Builds a flower head around a pivot at its centre, so a spin turns it in place. Daisy and
// sunflower put their petals on a ring of radius 0.62 * size. A daisy of size 34 gets a ring of
// 21, petals of 34 * 28 / 100 = 9 and a heart of 10. The sunflower of size 60 gets a ring of 37,
// petals of 14 and a heart of 27.
TScenePart Bloom(TFlower kind, uint32_t petal, uint32_t heart, int32_t size) {
  TScenePart b;
  switch (kind) {
    case TFlower::Daisy:
    case TFlower::Sunflower: {
      const int n = kind == TFlower::Daisy ? 12 : 16;
      for (int i = 0; i < n; ++i) {
        // 6.283 is about a full turn in radians, so the n petals come at equal angles.
        const double a = i * 6.283 / n;
        const int32_t x = int32_t(std::cos(a) * size * 0.62), y = int32_t(std::sin(a) * size * 0.62);
        b.shapes.push_back(Disc(x, y, size * (kind == TFlower::Daisy ? 28 : 24) / 100, petal, Light(petal, 0.4)));
      }
      b.shapes.push_back(Disc(0, 0, size * (kind == TFlower::Daisy ? 30 : 45) / 100, heart, Dark(heart, 0.3)));
      break;
    }
    case TFlower::Tulip:
      b.shapes = {Oval(-size / 2, -size, size / 2, size / 3, petal, Dark(petal, 0.2)), Poly({{-size / 2, -size / 3}, {-size / 4, -size * 5 / 4}, {0, -size / 2}}, Light(petal, 0.15)),
                  Poly({{size / 2, -size / 3}, {size / 4, -size * 5 / 4}, {0, -size / 2}}, Light(petal, 0.15))};
      break;
    case TFlower::Rose:
      // The radii are size, 2 * size / 3 and size / 3, largest first. Rings 3 and 1 take the petal
      // colour and ring 2 a darker one.
      for (int r = 3; r >= 1; --r) b.shapes.push_back(Disc(0, 0, size * r / 3, r % 2 ? petal : Dark(petal, 0.2), Light(petal, 0.2)));
      b.shapes.push_back(Disc(0, 0, size / 6, Dark(petal, 0.4)));
      break;
    case TFlower::Lotus:
      // For i = -2 to 2, the base spans i * size / 3 ± size / 4 and the tip stands at x = i * size
      // / 2, lowered by |i| * size / 5. For size 34, i = 2 runs from 14 to 30 with its tip at (34,
      // -21). Odd i, including -1, take the lighter colour.
      for (int i = -2; i <= 2; ++i)
        b.shapes.push_back(Poly({{i * size / 3 - size / 4, 0}, {i * size / 2, -size + std::abs(i) * size / 5}, {i * size / 3 + size / 4, 0}}, i % 2 ? Light(petal, 0.3) : petal));
      b.shapes.push_back(Oval(-size / 4, -size / 8, size / 4, size / 8, heart));
      break;
  }
  return b;
}

// Lays out a 360 by 240 scene with `count` plants, each centred in an equal slot at x = 360 * (2i
// + 1) / (2 * count); five plants stand at 36, 108, 180, 252 and 324. A single plant gets size 60
// on a 130 stem; with more, sizes alternate 34 and 28 and stems run 100, 120, 140. A count of 0
// leaves only sky and grass.
TScene Flowers(TFlower kind, uint32_t petal, uint32_t heart, uint32_t sky, int count, bool spins) {
  TScene s{360, 240, sky};
  s.Add(0, 0, {Box(0, 0, 360, 200, sky, Light(sky, 0.4))});
  s.Add(0, 200, {Box(0, 0, 360, 40, 0x7CB342, 0x558B2F)});
  for (int i = 0; i < count; ++i) {
    const int32_t x = 360 * (2 * i + 1) / (2 * count), size = count == 1 ? 60 : 34 - (i % 2) * 6;
    const int32_t stem = count == 1 ? 130 : 100 + (i % 3) * 20;
    // The pivot is the plant's foot at y 210, so the swing rocks the stem from the ground and
    // carries the bloom set at its top. Phase i / count spreads the plants over one period.
    TScenePart plant{{Stroke(0, 0, 0, -stem, 6, 0x388E3C), Oval(-28, -stem / 2 - 10, 0, -stem / 2 + 6, 0x66BB6A), Oval(0, -stem / 3 - 8, 28, -stem / 3 + 8, 0x43A047)},
                     x, 210, {"swing", 6, 72, i / double(count)}, {}};
    TScenePart bloom = Bloom(kind, petal, heart, size);
    bloom.y = -stem;
    if (spins) bloom.motion = {"spin", i % 2 ? -1.5 : 1.5};
    plant.children.push_back(std::move(bloom));
    s.parts.push_back(std::move(plant));
  }
  return s;
}

// ---------------------------------------------------------------- toys

enum class TToy { Kite, Teddy, Top, Blocks, Rocket };

TScene Toy(TToy kind, uint32_t main, uint32_t second, uint32_t backdrop) {
  TScene s{260, 260, backdrop};
  s.Add(0, 0, {Box(0, 0, 260, 260, Light(backdrop, 0.3), backdrop)});
  switch (kind) {
    case TToy::Kite:
      // The string ends at 170, 80, which is the kite's pivot. The kite therefore swings about the
      // string's end while the string stays still.
      s.Add(60, 240, {Stroke(0, 0, 110, -160, 1, 0x5D4037)});
      s.Add(170, 80, {Poly({{0, -60}, {40, 0}, {0, 70}, {-40, 0}}, main), Poly({{0, -60}, {40, 0}, {0, 0}}, second), Poly({{0, 70}, {-40, 0}, {0, 0}}, second),
                      Stroke(0, 70, -10, 110, 2, 0x5D4037), Poly({{-16, 96}, {-4, 100}, {-16, 106}}, main)},
            {"swing", 12, 60});
      break;
    case TToy::Teddy:
      s.Add(130, 150, {Disc(-46, -66, 18, main), Disc(46, -66, 18, main), Disc(0, -40, 48, main, Dark(main, 0.2)), Oval(-40, 0, 40, 90, main, Dark(main, 0.2)),
                       Oval(-22, -34, 22, -8, second), Disc(0, -28, 7, 0x3E2723), Disc(-16, -50, 5, 0x212121), Disc(16, -50, 5, 0x212121),
                       Oval(-26, 20, 26, 70, second)},
            {"swing", 6, 50});
      break;
    case TToy::Top:
      s.Add(130, 210, {Faded(Oval(-50, -8, 50, 8, 0x000000), 50)});
      // Flipping every 16 frames swings the flat top's width through zero, which gives the look of
      // spinning.
      s.Add(130, 130, {Poly({{-70, -20}, {70, -20}, {0, 80}}, main), Oval(-70, -40, 70, 0, second), Stroke(-60, -20, 60, -20, 6, Light(main, 0.4)),
                       Box(-6, -70, 6, -30, Dark(second, 0.3))},
            {"flip", 0, 16});
      break;
    case TToy::Blocks: {
      const uint32_t colours[] = {main, second, Light(main, 0.3), Dark(second, 0.2), Tint(main, 0.6), Dark(main, 0.2)};
      for (int i = 0; i < 6; ++i) {
        // Maps i to a pyramid: 0 to 2 make the bottom row, 3 and 4 the middle row, and 5 the top.
        // Each row shifts 30 right and 60 up, so the blocks stand at x 70, 130, 190, then 100,
        // 160, then 130 at y 100. Blocks 56 wide and 60 apart leave 4-pixel gaps.
        const int row = i < 3 ? 0 : i < 5 ? 1 : 2, col = i < 3 ? i : i < 5 ? i - 3 : 0;
        s.Add(70 + col * 60 + row * 30, 220 - row * 60, {Box(-28, -56, 28, 0, colours[i], Dark(colours[i], 0.25), 6),
                                                           Box(-12, -40, 12, -16, Light(colours[i], 0.5), 0xFFFFFFFF, 3)},
              {"bob", 3, 40, i / 6.0});
      }
      break;
    }
    case TToy::Rocket:
      // Three flame discs sit under the nozzle with a negative rise amount, their phases a third
      // of a 24-frame period apart.
      for (int i = 0; i < 3; ++i) s.Add(118 + i * 12, 200, {Faded(Disc(0, 0, 10, 0xFFAB00), 200)}, {"rise", -1.5, 24, i / 3.0});
      s.Add(130, 120, {Oval(-30, -90, 30, 70, 0xECEFF1, 0xB0BEC5), Poly({{-30, 20}, {-56, 80}, {-24, 60}}, main), Poly({{30, 20}, {56, 80}, {24, 60}}, main),
                       Disc(0, -20, 16, second, Light(second, 0.5)), Poly({{-26, -60}, {0, -100}, {26, -60}}, main)},
            {"bob", 8, 30});
      break;
  }
  return s;
}

}  // namespace

// Pairs each template name with a writer of one scene, built here as the list is made. Later
// entries reuse a builder with new colours, such as bug_moth from the butterfly kind or
// flower_spinning from daisies with spins set.
TClipWriters LifeClipWriters() {
  const auto scene = SceneWriter;
  using I = TInsect;
  using P = TPose;
  using F = TFlower;
  using T = TToy;
  return {
      {"bug_ant", scene(Insect(I::Ant, 0x4E342E, 0x8D6E63, 0xDCEDC8, 0.8))},
      {"bug_ladybug", scene(Insect(I::Ladybug, 0xE53935, 0x212121, 0xC5E1A5, 0.6))},
      {"bug_beetle", scene(Insect(I::Beetle, 0x1B5E20, 0x80CBC4, 0xFFF59D, 0.5))},
      {"bug_bee", scene(Insect(I::Bee, 0xFFC107, 0x212121, 0xE1F5FE, 0))},
      {"bug_butterfly", scene(Insect(I::Butterfly, 0x7E57C2, 0xFF7043, 0xF3E5F5, 0))},
      {"bug_dragonfly", scene(Insect(I::Dragonfly, 0x00838F, 0x4DD0E1, 0xE0F7FA, 0))},
      {"bug_cricket", scene(Insect(I::Cricket, 0x689F38, 0x33691E, 0xFFECB3, 0))},
      {"people_wave", scene(Person(P::Wave, 0x1E88E5, 0x37474F, 0xFFCC80, 0x5D4037, 0xE3F2FD))},
      {"people_jog", scene(Person(P::Jog, 0xE53935, 0x263238, 0xD7A86E, 0x212121, 0xFFF3E0))},
      {"people_jump", scene(Person(P::Jump, 0xFDD835, 0x1565C0, 0xFFE0B2, 0xFF7043, 0xE8F5E9))},
      {"people_dance", scene(Person(P::Dance, 0xAB47BC, 0x4A148C, 0x8D5524, 0x212121, 0x311B92))},
      {"people_carry", scene(Person(P::Carry, 0x607D8B, 0x263238, 0xFFCC80, 0x9E9E9E, 0xECEFF1))},
      {"flower_daisies", scene(Flowers(F::Daisy, 0xFFFFFF, 0xFFC107, 0x81D4FA, 5, false))},
      {"flower_sunflower", scene(Flowers(F::Sunflower, 0xFFD600, 0x5D4037, 0x4FC3F7, 1, false))},
      {"flower_tulips", scene(Flowers(F::Tulip, 0xE91E63, 0xFFFFFF, 0xFFF8E1, 6, false))},
      {"flower_roses", scene(Flowers(F::Rose, 0xC62828, 0x880E4F, 0xFCE4EC, 3, false))},
      {"flower_lotus", scene(Flowers(F::Lotus, 0xF48FB1, 0xFFEB3B, 0x26A69A, 3, false))},
      {"flower_spinning", scene(Flowers(F::Daisy, 0xCE93D8, 0xFFEB3B, 0x283593, 4, true))},
      {"toy_kite", scene(Toy(T::Kite, 0xE53935, 0xFFEB3B, 0x81D4FA))},
      {"toy_teddy", scene(Toy(T::Teddy, 0xA1887F, 0xD7CCC8, 0xFFF9C4))},
      {"toy_top", scene(Toy(T::Top, 0x1E88E5, 0xFFCA28, 0xF8BBD0))},
      {"toy_blocks", scene(Toy(T::Blocks, 0xEF5350, 0x42A5F5, 0xFFF3E0))},
      {"toy_rocket", scene(Toy(T::Rocket, 0xE53935, 0x29B6F6, 0x1A237E))},
      {"bug_ant_red", scene(Insect(I::Ant, 0xC62828, 0xEF9A9A, 0xFFE0B2, 1))},
      {"bug_moth", scene(Insect(I::Butterfly, 0xBCAAA4, 0x5D4037, 0x1A237E, 0))},
      {"bug_ladybug_yellow", scene(Insect(I::Ladybug, 0xFDD835, 0x212121, 0x81C784, 0.7))},
      {"people_wave_girl", scene(Person(P::Wave, 0xEC407A, 0x5C6BC0, 0xFFE0B2, 0xFFB300, 0xFFF8E1))},
      {"people_jog_blue", scene(Person(P::Jog, 0x29B6F6, 0x37474F, 0xFFCC80, 0x795548, 0xE0F2F1))},
      {"flower_tulips_yellow", scene(Flowers(F::Tulip, 0xFFD600, 0xFFFFFF, 0x90CAF9, 4, false))},
      {"toy_kite_blue", scene(Toy(T::Kite, 0x1E88E5, 0xFFFFFF, 0xFFCC80))},
      {"toy_blocks_pastel", scene(Toy(T::Blocks, 0xCE93D8, 0x80DEEA, 0x37474F))},
      {"flower_roses_white", scene(Flowers(F::Rose, 0xFAFAFA, 0xE0E0E0, 0x5D4037, 4, false))},
  };
}

}  // namespace marvique::libgen
