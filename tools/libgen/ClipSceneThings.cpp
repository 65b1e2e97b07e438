// Scene families of things (ClipScene.h): vehicles that drive by with
// turning wheels, cups and glasses with rising steam or bubbles, kitchen
// pieces at work, and computers with blinking screens and lights. Each
// family draws its members from a few parameters (kind, colours, speed).

#include <cmath>
#include <string>
#include <vector>

#include "tools/libgen/ClipScene.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

using TPts = std::vector<std::pair<int32_t, int32_t>>;

// Dark and Light are thin wrappers over Tint with a default amount of 0.35; Dark passes the amount
// negated, so Dark(c, 0.2) is Tint(c, -0.2).
uint32_t Dark(uint32_t rgb, double by = 0.35) { return Tint(rgb, -by); }
uint32_t Light(uint32_t rgb, double by = 0.35) { return Tint(rgb, by); }

// ---------------------------------------------------------------- vehicles

enum class TVehicle { Sedan, Van, Bus, Racer, Truck, Taxi, Police, Pickup, Ambulance };

// Builds one wheel as a child part at horizontal offset x on its parent's axis line: a tyre disc,
// a hub disc of radius r*5/9 in integer maths (r = 15 gives 8), and two crossed bars of the same
// half-length. The cross makes the spin visible, and the spin rate is six times the drive speed.
TScenePart Wheel(int32_t x, int32_t r, double speed) {
  TScenePart wheel{{Disc(0, 0, r, 0x212121), Disc(0, 0, r * 5 / 9, 0xCFD8DC, 0x78909C),
                    Box(-r * 5 / 9, -2, r * 5 / 9, 2, 0x546E7A), Box(-2, -r * 5 / 9, 2, r * 5 / 9, 0x546E7A)},
                   x, 0, {"spin", speed * 6, 48}, {}};
  return wheel;
}

// Lays out a 400x200 scene in fixed order: sky band, stars at night or a drifting cloud by day,
// then ground, road dashes and finally the car. The car is one part whose shapes depend on kind
// and whose children are its wheels and lamps. Its children carry their own motions alongside the
// car's drive motion.
TScene Vehicle(TVehicle kind, uint32_t body, uint32_t sky, uint32_t ground, double speed, bool night = false) {
  TScene s{400, 200, sky};
  // At night the sky gradient only reaches Light(sky, 0.2), against 0.5 by day, which keeps the
  // night sky darker.
  s.Add(0, 0, {Box(0, 0, 400, 150, sky, night ? Light(sky, 0.2) : Light(sky, 0.5))});
  // Nine stars spread across the width at x = 20 + i*43 (20 to 364). The y value 14 + (i*37) % 60
  // scatters them: i = 1 gives 51 and i = 2 gives 28. The phase i*0.13 keeps their blinks out of
  // step.
  if (night)
    for (int i = 0; i < 9; ++i) s.Add(20 + i * 43, 14 + (i * 37) % 60, {Disc(0, 0, 2, 0xFFF9C4)}, {"blink", 20, 40, i * 0.13});
  else
    s.Add(60, 40, {Disc(0, 0, 18, 0xFFFFFF), Disc(20, 4, 22, 0xFFFFFF), Disc(42, 2, 15, 0xFFFFFF)}, {"drive", 0.3});
  // The ground band starts at y 150, where the sky band ends, so the two cover the full 200 rows.
  s.Add(0, 150, {Box(0, 0, 400, 50, ground, Dark(ground, 0.2))});
  // Five dashes 40 wide at a 90 step (x 0 to 400) form the lane marking at y 175.
  for (int i = 0; i < 5; ++i) s.Add(i * 90, 175, {Box(0, -2, 40, 2, 0xFFFFFF)});
  // Windows turn dark grey at night so they do not glow against a dark sky. The shade colour is
  // reused as the second colour of the body boxes.
  const uint32_t glass = night ? 0x37474F : 0xB3E5FC, shade = Dark(body, 0.3);
  TScenePart car;
  // The car's origin sits at (120, 168). Every body shape is drawn in negative y above that line,
  // and the wheels are centred on it, so a wheel of radius 15 reaches y 183 on the road.
  car.x = 120, car.y = 168;
  car.motion = {"drive", speed};
  // Defaults used by Sedan, Taxi, Police and Racer sizing; the other cases overwrite wheelX and
  // wheelR before the wheels are added below.
  int32_t wheelX = 48, wheelR = 15;
  switch (kind) {
    case TVehicle::Sedan:
    case TVehicle::Taxi:
    case TVehicle::Police:
      // Sedan, Taxi and Police share one body: cabin polygon, rounded lower box, two side windows,
      // a headlight at the front (positive x) and a red tail light at the back.
      car.shapes = {Poly({{-44, -30}, {-28, -54}, {26, -54}, {46, -30}}, body), Box(-75, -32, 75, -6, Light(body, 0.15), shade, 10),
                    Poly({{-36, -32}, {-25, -49}, {-4, -49}, {-4, -32}}, glass), Poly({{2, -32}, {2, -49}, {22, -49}, {36, -32}}, glass),
                    Box(66, -26, 76, -18, night ? 0xFFF59D : 0xFFECB3, 0xFFFFFFFF, 3), Box(-76, -26, -70, -18, 0xE53935)};
      // The taxi adds a roof sign and a checker strip of six 12-wide squares stepping by 25 from x
      // -75.
      if (kind == TVehicle::Taxi) {
        car.shapes.push_back(Box(-14, -64, 14, -54, 0xFFEB3B, 0xFFFFFFFF, 2));
        for (int i = 0; i < 6; ++i) car.shapes.push_back(Box(-75 + i * 25, -20, -63 + i * 25, -14, 0x212121));
      }
      if (kind == TVehicle::Police) {
        car.shapes.push_back(Box(-75, -22, 75, -14, 0x0D47A1));
        // The two roof lamps share blink settings but have phases 0 and 0.5, so the red and blue
        // halves alternate.
        car.children.push_back({{Box(-14, -6, 0, 0, 0xE53935)}, 0, -54, {"blink", 10, 12, 0}, {}});
        car.children.push_back({{Box(0, -6, 14, 0, 0x2979FF)}, 0, -54, {"blink", 10, 12, 0.5}, {}});
      }
      // The beam is inserted at the start of the shape list, so it comes before the body in shape
      // order. Both the police car and the night sedan are built with night set, so both get it.
      if (night) car.shapes.insert(car.shapes.begin(), Faded(Poly({{74, -24}, {170, -44}, {170, 4}}, 0xFFF59D), 90));
      break;
    case TVehicle::Van:
    case TVehicle::Ambulance:
      car.shapes = {Box(-80, -70, 80, -6, Light(body, 0.1), shade, 12), Box(40, -64, 74, -40, glass, 0xFFFFFFFF, 6),
                    Box(-70, -60, -30, -40, glass, 0xFFFFFFFF, 4), Box(-24, -60, 16, -40, glass, 0xFFFFFFFF, 4),
                    Box(72, -28, 80, -18, 0xFFECB3, 0xFFFFFFFF, 2)};
      if (kind == TVehicle::Ambulance) {
        car.shapes.push_back(Box(-40, -34, -20, -14, 0xE53935));
        car.shapes.push_back(Box(-48, -28, -12, -20, 0xE53935));
        // The ambulance's single lamp sits on the roof front at (50, -70) and blinks at the
        // fastest rate set in this file.
        car.children.push_back({{Box(-10, -8, 10, 0, 0xFF1744, 0xFFFFFFFF, 3)}, 50, -70, {"blink", 5, 10, 0}, {}});
      }
      wheelX = 54;
      break;
    case TVehicle::Bus:
      car.shapes = {Box(-120, -86, 120, -6, Light(body, 0.1), shade, 12), Box(-120, -30, 120, -22, 0x212121)};
      for (int i = 0; i < 6; ++i) car.shapes.push_back(Box(-110 + i * 36, -76, -84 + i * 36, -46, glass, 0xFFFFFFFF, 4));
      car.shapes.push_back(Box(112, -20, 120, -12, 0xFFECB3));
      wheelX = 80, wheelR = 17;
      break;
    case TVehicle::Racer:
      car.shapes = {Poly({{-80, -8}, {-78, -26}, {-20, -34}, {10, -46}, {40, -34}, {86, -22}, {86, -8}}, body),
                    Poly({{0, -36}, {12, -46}, {34, -36}}, glass), Box(-86, -44, -70, -30, shade),
                    Disc(-30, -21, 11, 0xFFFFFF), Box(-36, -24, -24, -18, 0x212121)};
      wheelX = 52, wheelR = 14;
      break;
    case TVehicle::Truck:
    case TVehicle::Pickup:
      car.shapes = {Box(28, -66, 84, -6, Light(body, 0.1), shade, 10), Box(48, -58, 78, -38, glass, 0xFFFFFFFF, 4),
                    Box(80, -26, 86, -18, 0xFFECB3)};
      if (kind == TVehicle::Truck)
        car.shapes.push_back(Box(-100, -84, 24, -6, 0xECEFF1, 0xB0BEC5, 4));
      else
        car.shapes.push_back(Box(-80, -34, 24, -6, Light(body, 0.1), shade, 4));
      wheelX = 56;
      break;
  }
  // Wheels go in last, after any lamp children, at -wheelX and +wheelX. The Truck's rear is
  // longer, so its front wheel moves 8 further out: wheelX 56 gives -56 and 64, while Pickup keeps
  // -56 and 56.
  car.children.push_back(Wheel(-wheelX, wheelR, speed));
  car.children.push_back(Wheel(wheelX + (kind == TVehicle::Truck ? 8 : 0), wheelR, speed));
  s.parts.push_back(std::move(car));
  return s;
}

// ---------------------------------------------------------------- cups

enum class TCup { Mug, TeaCup, Glass, Espresso, Takeaway, Cocoa };

// Lays out a 240x240 scene with wall, table and a shadow oval, then draws the vessel around the
// anchor point (120, 200). Each kind sets top, the y where steam starts, and every kind except
// Glass then gets three steam puffs.
TScene Cup(TCup kind, uint32_t cup, uint32_t drink, uint32_t wall, uint32_t table) {
  TScene s{240, 240, wall};
  s.Add(0, 0, {Box(0, 0, 240, 180, wall, Dark(wall, 0.08))});
  s.Add(0, 180, {Box(0, 0, 240, 60, table, Dark(table, 0.25))});
  s.Add(120, 206, {Oval(-70, -10, 70, 10, Dark(table, 0.35))});
  // Only Glass has no steam; it gets rising bubbles instead, and the steam loop below is skipped
  // for it.
  bool steam = kind != TCup::Glass;
  // The default top of 110 suits Mug and Cocoa, whose rim oval ends at 200 - 98 = 102.
  int32_t top = 110;
  switch (kind) {
    case TCup::Mug:
    case TCup::Cocoa:
      s.Add(120, 200, {Box(38, -76, 68, -34, Dark(cup, 0.1), 0xFFFFFFFF, 14), Box(46, -66, 60, -44, wall, 0xFFFFFFFF, 6),
                       Box(-46, -90, 46, 0, Light(cup, 0.2), cup, 10), Oval(-46, -98, 46, -82, Dark(cup, 0.15)),
                       Oval(-40, -96, 40, -84, drink)});
      if (kind == TCup::Cocoa)
        for (int i = 0; i < 3; ++i) s.Add(100 + i * 18, 108, {Box(-7, -6, 7, 6, 0xFFFFFF, 0xF8BBD0, 3)}, {"bob", 1.5, 40, i * 0.3});
      break;
    case TCup::TeaCup:
    case TCup::Espresso: {
      // Tea cup and espresso cup share one drawing scaled by half-width and height. Tea is 56 by
      // 56 and espresso 34 by 44, and the handle box follows the right edge at half - 12.
      const int32_t half = kind == TCup::TeaCup ? 56 : 34, high = kind == TCup::TeaCup ? 56 : 44;
      s.Add(120, 200, {Oval(-half - 30, -10, half + 30, 8, Light(cup, 0.3), cup),
                       Box(half - 12, -high + 10, half + 14, -high + 36, Dark(cup, 0.1), 0xFFFFFFFF, 10),
                       Poly({{-half, -high}, {half, -high}, {half - 14, -6}, {-half + 14, -6}}, cup),
                       Oval(-half, -high - 8, half, -high + 8, Dark(cup, 0.15)), Oval(-half + 5, -high - 5, half - 5, -high + 5, drink),
                       Box(-half + 10, -high + 18, half - 10, -high + 24, Light(cup, 0.5))});
      // Steam starts 16 above the rim: tea gives 200 - 56 - 16 = 128 and espresso gives 140.
      top = 200 - high - 16;
      break;
    }
    case TCup::Glass:
      s.Add(120, 200, {Faded(Poly({{-40, -130}, {40, -130}, {32, 0}, {-32, 0}}, 0xE1F5FE), 150),
                       Faded(Poly({{-37, -96}, {37, -96}, {31, -4}, {-31, -4}}, drink), 220),
                       Box(-30, -120, -24, -10, 0xFFFFFF), Stroke(20, -150, 8, -60, 5, cup)});
      // Six bubbles at x = 100 + (i*13) % 40, which gives 100, 113, 126, 139, 112 and 125. Their
      // radius cycles 2, 3, 4 and their phase is i/6, so they leave the bottom at staggered times.
      for (int i = 0; i < 6; ++i)
        s.Add(100 + (i * 13) % 40, 190, {Faded(Disc(0, 0, 2 + i % 3, 0xFFFFFF), 200)}, {"rise", 1.2, 60, i / 6.0});
      break;
    case TCup::Takeaway:
      s.Add(120, 200, {Poly({{-40, -120}, {40, -120}, {30, 0}, {-30, 0}}, cup), Box(-44, -132, 44, -118, Dark(cup, 0.4), 0xFFFFFFFF, 4),
                       Box(-34, -140, 34, -130, Dark(cup, 0.5), 0xFFFFFFFF, 4), Poly({{-38, -84}, {38, -84}, {35, -44}, {-35, -44}}, drink),
                       Disc(0, -64, 10, Light(drink, 0.5))});
      // The takeaway lid ends at y 200 - 140 = 60, so steam starts at 56 just above it.
      top = 56;
      break;
  }
  // Steam: white over a dark wall, grey-blue over a light one.
  const uint32_t vapour = (wall >> 16 & 0xFF) + (wall >> 8 & 0xFF) + (wall & 0xFF) > 500 ? 0x90A4AE : 0xFFFFFF;
  // The three puffs sit at x 104, 120 and 136, centred on the cup, with phases 0, 1/3 and 2/3. The
  // wall check above sums the channels: 0xFFF3E0 gives 722 > 500 for grey-blue steam, while
  // 0x263238 gives 144 for white.
  if (steam)
    for (int i = 0; i < 3; ++i)
      s.Add(104 + i * 16, top, {Faded(Oval(-5, -16, 5, 16, vapour), 190), Faded(Oval(-4, -40, 6, -14, vapour), 140)},
            {"rise", 0.6, 70, i / 3.0});
  return s;
}

// ---------------------------------------------------------------- kitchen

enum class TKitchen { Pot, Kettle, Pan, Toaster, Bowl, Timer };

TScene Kitchen(TKitchen kind, uint32_t metal, uint32_t accent, uint32_t wall) {
  TScene s{280, 220, wall};
  s.Add(0, 0, {Box(0, 0, 280, 170, wall, Dark(wall, 0.1))});
  for (int i = 0; i < 7; ++i) s.Add(i * 40, 0, {Box(0, 0, 2, 170, Dark(wall, 0.12))});
  s.Add(0, 170, {Box(0, 0, 280, 50, 0x8D6E63, 0x5D4037)});
  // Adds n white puffs at x, x+14, x+28 and so on, all at height y. Phases are spread evenly as
  // i/n, so the puffs rise one after another.
  auto steam = [&](int32_t x, int32_t y, int n) {
    for (int i = 0; i < n; ++i)
      s.Add(x + i * 14, y, {Faded(Oval(-6, -14, 6, 14, 0xFFFFFF), 160)}, {"rise", 0.7, 60, i / double(n)});
  };
  switch (kind) {
    case TKitchen::Pot:
      s.Add(140, 176, {Box(-90, 0, 90, 8, 0x424242), Box(-70, -80, 70, 0, Light(metal, 0.2), Dark(metal), 8),
                       Box(-86, -70, -66, -60, Dark(metal), 0xFFFFFFFF, 4), Box(66, -70, 86, -60, Dark(metal), 0xFFFFFFFF, 4)});
      // The lid is its own part, separate from the pot body, so only the lid bobs.
      s.Add(140, 94, {Oval(-74, -10, 74, 8, accent, Dark(accent)), Disc(0, -12, 7, Dark(accent))}, {"bob", 3, 10});
      steam(112, 80, 3);
      break;
    case TKitchen::Kettle:
      s.Add(140, 176, {Oval(-60, -100, 60, 0, Light(metal, 0.2), metal), Poly({{50, -60}, {100, -100}, {104, -94}, {62, -40}}, metal),
                       Box(-30, -118, 30, -104, accent, 0xFFFFFFFF, 6), Disc(0, -100, 8, Dark(accent))},
            {"swing", 2, 30});
      // Kettle steam starts at x 240, just past the spout tip at 140 + 104, and the third puff
      // lands at 268, inside the 280 width.
      steam(240, 70, 3);
      break;
    case TKitchen::Pan:
      s.Add(130, 150, {Oval(-80, -18, 80, 18, Dark(metal, 0.5), Dark(metal, 0.2)), Box(76, -6, 150, 6, 0x3E2723, 0xFFFFFFFF, 4)});
      // The egg sits two rows above the pan part so it draws over the pan surface; its motion is
      // the only pulse in this file.
      s.Add(130, 148, {Oval(-40, -12, 44, 12, 0xFFFFFF), Disc(4, -1, 11, 0xFFB300, 0xFF8F00)}, {"pulse", 4, 30});
      // Five splatter dots alternate between y 128 and 120, using (i % 2) * 8, and their phases
      // step by 0.2.
      for (int i = 0; i < 5; ++i) s.Add(80 + i * 24, 128 - (i % 2) * 8, {Disc(0, 0, 2, accent)}, {"blink", 0, 12, i * 0.2});
      break;
    case TKitchen::Toaster:
      // The slices are added before the toaster body, so the body comes later in scene order.
      // Their bob of 18 lifts them above the slots at y 176 - 92 = 84.
      s.Add(140, 100, {Box(-34, -30, -4, 20, 0xD7A86E, 0xA1887F, 6), Box(4, -30, 34, 20, 0xD7A86E, 0xA1887F, 6)}, {"bob", 18, 60});
      s.Add(140, 176, {Box(-70, -90, 70, 0, Light(metal, 0.3), Dark(metal, 0.2), 24), Box(-40, -92, -2, -84, 0x212121),
                       Box(2, -92, 40, -84, 0x212121), Box(60, -50, 78, -40, accent, 0xFFFFFFFF, 3)});
      break;
    case TKitchen::Bowl:
      // The whisk is one part with a stroke and an oval head that swings over the bowl; the bowl
      // itself is added after it.
      s.Add(140, 120, {Stroke(0, 0, 40, -90, 5, 0x9E9E9E), Oval(-10, -10, 10, 24, 0xBDBDBD)}, {"swing", 25, 24});
      s.Add(140, 176, {Poly({{-90, -70}, {90, -70}, {60, 0}, {-60, 0}}, accent), Oval(-90, -80, 90, -60, Dark(accent, 0.2)),
                       Oval(-82, -76, 82, -64, 0xFFF8E1)});
      break;
    case TKitchen::Timer:
      s.Add(140, 100, {Disc(0, 0, 62, Light(accent, 0.3), accent), Disc(0, 0, 46, 0xFFFFFF, 0xECEFF1),
                       Box(-10, -72, 10, -60, Dark(accent), 0xFFFFFFFF, 3)});
      // The hand is its own part, so only it spins around the dial centre (140, 100).
      s.Add(140, 100, {Poly({{-3, 0}, {0, -42}, {3, 0}}, 0xD32F2F), Disc(0, 0, 5, 0x212121)}, {"spin", 1.5});
      for (int i = 0; i < 12; ++i) {
        // The angle steps by pi/6 (30 degrees) for twelve hour marks. Using sin for x and -cos for
        // y puts i = 0 at the top, at (140, 62), and i = 3 at the right, at (178, 100). The
        // int32_t casts truncate toward zero.
        const double a = i * 3.14159 / 6;
        s.Add(140 + int32_t(std::sin(a) * 38), 100 - int32_t(std::cos(a) * 38), {Disc(0, 0, 2, 0x455A64)});
      }
      break;
  }
  return s;
}

// ---------------------------------------------------------------- computers

enum class TComputer { Desktop, Laptop, Mouse, Keyboard, Server, Disc };

// Lays out a 300x220 scene with a desk gradient, then one device per kind. The screen and glow
// colours feed the display, the code lines, the LEDs and the disc rings. Blinking elements are
// their own parts, each with its own phase.
TScene Computer(TComputer kind, uint32_t casing, uint32_t screen, uint32_t glow, uint32_t desk) {
  TScene s{300, 220, desk};
  s.Add(0, 0, {Box(0, 0, 300, 220, Light(desk, 0.1), desk)});
  // Adds n glowing bars spaced 12 apart, indented 0, 10 or 20 by i % 3. The width w - (i*17) %
  // (w/2) - indent removes the indent again, so the right end varies only with the first term. For
  // w = 150 the widths are 150, 123 and 96 for i = 0 to 2.
  auto codeLines = [&](int32_t x, int32_t y, int32_t w, int n) {
    for (int i = 0; i < n; ++i)
      s.Add(x + (i % 3) * 10, y + i * 12, {Box(0, 0, w - (i * 17) % (w / 2) - (i % 3) * 10, 5, glow, 0xFFFFFFFF, 2)},
            {"blink", 20, 48, i / double(n)});
  };
  switch (kind) {
    case TComputer::Desktop:
      s.Add(150, 180, {Box(-20, -30, 20, 10, Dark(casing)), Box(-60, 8, 60, 18, casing, Dark(casing), 5),
                       Box(-110, -170, 110, -30, casing, Dark(casing, 0.2), 10), Box(-100, -160, 100, -40, screen)});
      codeLines(62, 30, 150, 9);
      // The power LED on the tower at (228, 130) blinks on its own with phase 0.
      s.Add(228, 130, {Box(0, 0, 8, 12, glow)}, {"blink", 0, 20});
      break;
    case TComputer::Laptop:
      s.Add(150, 190, {Poly({{-130, 0}, {130, 0}, {110, -24}, {-110, -24}}, casing), Box(-100, -170, 100, -26, Dark(casing, 0.3), 0xFFFFFFFF, 8),
                       Box(-90, -160, 90, -36, screen), Box(-20, -10, 20, -4, Dark(casing, 0.2), 0xFFFFFFFF, 2)});
      codeLines(70, 38, 140, 8);
      break;
    case TComputer::Mouse:
      s.Add(150, 120, {Oval(-50, -80, 50, 80, Light(casing, 0.2), casing), Stroke(0, -80, 0, -30, 2, Dark(casing))}, {"bob", 3, 40});
      s.Add(128, 66, {Box(-18, -20, 18, 20, glow, 0xFFFFFFFF, 8)}, {"blink", 10, 24});
      s.Add(150, 70, {Box(-5, -12, 5, 12, Dark(casing, 0.5), 0xFFFFFFFF, 4)}, {"bob", 2, 16});
      break;
    case TComputer::Keyboard:
      s.Add(150, 110, {Box(-140, -60, 140, 60, casing, Dark(casing, 0.25), 10)});
      // A 4 by 10 grid of keys, with each row shifted right by 4 to stagger it. Key index r*10+c
      // picks motion: only keys where the index mod 7 is 0 (0, 7, 14, 21, 28, 35) get "bob", and
      // the rest get an empty motion name. The period 20 + index mod 9 ranges from 20 to 28.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c)
          s.Add(25 + c * 25 + r * 4, 66 + r * 24, {Box(0, 0, 20, 18, Light(casing, 0.55), Light(casing, 0.3), 3)},
                {(r * 10 + c) % 7 == 0 ? "bob" : "", 2, 20 + (r * 10 + c) % 9, (r + c) / 13.0});
      break;
    case TComputer::Server:
      // Five rack units of height 28 are stacked 34 apart from y 30. Each unit has four LEDs on
      // its midline (y 44 + r*34). Odd LEDs use glow and even ones a fixed green, with periods 14
      // + (r*4+l) % 11 so they fall out of step.
      for (int r = 0; r < 5; ++r) {
        s.Add(150, 30 + r * 34, {Box(-80, 0, 80, 28, casing, Dark(casing, 0.3), 4), Box(-70, 10, 0, 18, Dark(casing, 0.5))});
        for (int l = 0; l < 4; ++l)
          s.Add(170 + l * 14, 44 + r * 34, {Disc(0, 0, 4, l % 2 ? glow : 0x76FF03)}, {"blink", 10, 14 + (r * 4 + l) % 11, (r + l) / 9.0});
      }
      break;
    case TComputer::Disc:
      // All rings and the faded glare wedge are one part, so the whole disc turns together with
      // the spin.
      s.Add(150, 110, {Disc(0, 0, 90, Light(screen, 0.6), screen), Disc(0, 0, 80, glow, Dark(glow, 0.3)), Disc(0, 0, 24, Light(desk, 0.3)),
                       Disc(0, 0, 10, desk), Faded(Poly({{0, 0}, {80, -20}, {70, -50}}, 0xFFFFFF), 110)},
            {"spin", 4});
      break;
  }
  return s;
}

}  // namespace

// Maps 39 clip names to scene writers. Each entry builds its scene when this function runs, and
// several names reuse one kind with other colours, speed or night, such as car_night and
// car_police using night.
TClipWriters ThingClipWriters() {
  const auto scene = SceneWriter;
  using V = TVehicle;
  using C = TCup;
  using K = TKitchen;
  using P = TComputer;
  return {
      {"car_sedan", scene(Vehicle(V::Sedan, 0xE53935, 0x81D4FA, 0x616161, 2.5))},
      {"car_van", scene(Vehicle(V::Van, 0x1E88E5, 0xB3E5FC, 0x757575, 1.8))},
      {"car_bus", scene(Vehicle(V::Bus, 0xFDD835, 0xFFE0B2, 0x5D4037, 1.4))},
      {"car_racer", scene(Vehicle(V::Racer, 0x43A047, 0xC8E6C9, 0x424242, 6))},
      {"car_truck", scene(Vehicle(V::Truck, 0xFB8C00, 0xE1F5FE, 0x6D4C41, 1.6))},
      {"car_taxi", scene(Vehicle(V::Taxi, 0xFFC107, 0x90A4AE, 0x37474F, 2.2))},
      {"car_police", scene(Vehicle(V::Police, 0xFAFAFA, 0x1A237E, 0x263238, 3.5, true))},
      {"car_night", scene(Vehicle(V::Sedan, 0x8E24AA, 0x0D1B2A, 0x212121, 2.8, true))},
      {"car_pickup", scene(Vehicle(V::Pickup, 0x00897B, 0xFFF3E0, 0x8D6E63, 2))},
      {"car_ambulance", scene(Vehicle(V::Ambulance, 0xFFFFFF, 0xE8EAF6, 0x546E7A, 3))},
      {"cup_mug", scene(Cup(C::Mug, 0xD84315, 0x4E342E, 0xFFF3E0, 0x8D6E63))},
      {"cup_tea", scene(Cup(C::TeaCup, 0xFFFFFF, 0xA1887F, 0xE8F5E9, 0xBCAAA4))},
      {"cup_juice", scene(Cup(C::Glass, 0x43A047, 0xFFA726, 0xFFFDE7, 0x90CAF9))},
      {"cup_espresso", scene(Cup(C::Espresso, 0x263238, 0x3E2723, 0xD7CCC8, 0x5D4037))},
      {"cup_takeaway", scene(Cup(C::Takeaway, 0xEFEBE9, 0x2E7D32, 0xE3F2FD, 0x9E9E9E))},
      {"cup_cocoa", scene(Cup(C::Cocoa, 0x1565C0, 0x5D4037, 0xFCE4EC, 0xA1887F))},
      {"cup_green_tea", scene(Cup(C::TeaCup, 0x80CBC4, 0x9CCC65, 0x263238, 0x4E342E))},
      {"kitchen_pot", scene(Kitchen(K::Pot, 0x90A4AE, 0xE53935, 0xFFF8E1))},
      {"kitchen_kettle", scene(Kitchen(K::Kettle, 0xEF5350, 0x212121, 0xE0F2F1))},
      {"kitchen_pan", scene(Kitchen(K::Pan, 0x424242, 0xFFCA28, 0xFBE9E7))},
      {"kitchen_toaster", scene(Kitchen(K::Toaster, 0xB0BEC5, 0xFF7043, 0xE8EAF6))},
      {"kitchen_bowl", scene(Kitchen(K::Bowl, 0x9E9E9E, 0x26A69A, 0xFFFDE7))},
      {"kitchen_timer", scene(Kitchen(K::Timer, 0xB0BEC5, 0xFF4081, 0xF3E5F5))},
      {"computer_desktop", scene(Computer(P::Desktop, 0xCFD8DC, 0x0D1B2A, 0x69F0AE, 0x37474F))},
      {"computer_laptop", scene(Computer(P::Laptop, 0x90A4AE, 0x1A237E, 0x80D8FF, 0xECEFF1))},
      {"computer_mouse", scene(Computer(P::Mouse, 0xECEFF1, 0x263238, 0x40C4FF, 0x5C6BC0))},
      {"computer_keyboard", scene(Computer(P::Keyboard, 0x37474F, 0x000000, 0xFFFFFF, 0xB0BEC5))},
      {"computer_server", scene(Computer(P::Server, 0x263238, 0x000000, 0xFFAB00, 0x102027))},
      {"computer_disc", scene(Computer(P::Disc, 0xFFFFFF, 0xB39DDB, 0x80DEEA, 0x311B92))},
      {"car_sports", scene(Vehicle(V::Racer, 0xD50000, 0xFFE0B2, 0xBCAAA4, 5))},
      {"car_minibus", scene(Vehicle(V::Van, 0x7CB342, 0xF8BBD0, 0x6D4C41, 1.5))},
      {"car_tanker", scene(Vehicle(V::Truck, 0x3949AB, 0xFFF9C4, 0x455A64, 1.3))},
      {"cup_latte", scene(Cup(C::Mug, 0xFFFFFF, 0xBCAAA4, 0x00796B, 0xD7CCC8))},
      {"cup_cola", scene(Cup(C::Glass, 0xD32F2F, 0x3E2723, 0xFFCDD2, 0x5D4037))},
      {"kitchen_stew", scene(Kitchen(K::Pot, 0xD84315, 0x5D4037, 0xB3E5FC))},
      {"kitchen_teapot", scene(Kitchen(K::Kettle, 0xFAFAFA, 0x1E88E5, 0xFFF59D))},
      {"computer_retro", scene(Computer(P::Desktop, 0xD7CCC8, 0x1B1B1B, 0xFFB300, 0x8D6E63))},
      {"computer_dark_laptop", scene(Computer(P::Laptop, 0x263238, 0x000000, 0xFF4081, 0x4A148C))},
      {"computer_gold_disc", scene(Computer(P::Disc, 0xFFFFFF, 0xFFD54F, 0xFFB300, 0x3E2723))},
  };
}

}  // namespace marvique::libgen
