// Scene families of signs and games (ClipScene.h): web icons that ring,
// beat or turn on their tiles, navigation buttons that point the way,
// panels with moving details, the American flag and its emblems, balls that
// bounce or roll, shop signs, lines in motion and books that open.

#include <cmath>
#include <string>
#include <vector>

#include "tools/libgen/ClipScene.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

using TPts = std::vector<std::pair<int32_t, int32_t>>;

uint32_t Dark(uint32_t rgb, double by = 0.35) { return Tint(rgb, -by); }
uint32_t Light(uint32_t rgb, double by = 0.35) { return Tint(rgb, by); }

// Builds a star outline of 2 * points vertices, alternating radius r and `inner`. It starts
// straight up (-1.5708, since y grows downward) and steps by pi / points. For Star(52, 22) the
// first point is (0, -52) and the second, at -54 degrees, is (12, -17), because the cast truncates
// toward zero. points = 4 gives a four-point sparkle.
TPts Star(int32_t r, int32_t inner, int points = 5) {
  TPts p;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = -1.5708 + i * 3.14159 / points;
    const int32_t rr = i % 2 ? inner : r;
    p.push_back({int32_t(std::cos(a) * rr), int32_t(std::sin(a) * rr)});
  }
  return p;
}

// ---------------------------------------------------------------- icons

enum class TIcon { Mail, Home, Phone, Gear, Heart, Search, Cloud, Bell, Star, Chat };

// Lays out a 200 by 200 scene: a 160-pixel tile with corners rounded by 34 at the centre, a faded
// black copy set 2 right and 8 down behind it as a shadow, and a faded white band over its top.
// The glyph in `ink` and its motion follow by kind.
TScene Icon(TIcon kind, uint32_t tile, uint32_t ink) {
  TScene s{200, 200, Light(tile, 0.7)};
  s.Add(100, 100, {Faded(Box(-78, -72, 82, 88, 0x000000, 0xFFFFFFFF, 34), 50), Box(-80, -80, 80, 80, Light(tile, 0.15), Dark(tile, 0.15), 34),
                   Faded(Box(-70, -74, 70, -20, 0xFFFFFF, 0xFFFFFFFF, 28), 50)});
  switch (kind) {
    case TIcon::Mail:
      s.Add(100, 100, {Box(-48, -32, 48, 32, ink, 0xFFFFFFFF, 6), Poly({{-48, -30}, {0, 8}, {48, -30}, {48, -22}, {0, 16}, {-48, -22}}, Dark(tile, 0.2))},
            {"bob", 6, 40});
      // A red badge at the tile's top right carries a bar and a dot and pulses 15 percent every 30
      // frames.
      s.Add(140, 62, {Disc(0, 0, 14, 0xFF1744), Box(-2, -8, 2, 4, 0xFFFFFF), Box(-2, 6, 2, 9, 0xFFFFFF)}, {"pulse", 15, 30});
      break;
    case TIcon::Home:
      s.Add(100, 104, {Poly({{-56, -4}, {0, -54}, {56, -4}, {44, -4}, {0, -40}, {-44, -4}}, ink), Box(-38, -10, 38, 44, ink), Box(-10, 12, 10, 44, tile, 0xFFFFFFFF, 4)},
            {"pulse", 6, 48});
      break;
    case TIcon::Phone:
      s.Add(100, 100, {Poly({{-40, -40}, {-24, -48}, {-12, -24}, {-22, -14}, {14, 22}, {24, 12}, {48, 24}, {40, 40}, {24, 46}, {-46, -24}}, ink)},
            {"swing", 14, 10});
      break;
    case TIcon::Gear: {
      // The teeth go every 0.7854 radians (45 degrees) on radius 46 and are inserted at the front
      // of the list, so the shapes end with the body disc and then the hole in the tile colour.
      // The pivot is the gear's centre, so spinning 2 degrees a frame turns it in place.
      TScenePart gear{{Disc(0, 0, 44, ink), Disc(0, 0, 16, tile)}, 100, 100, {"spin", 2}, {}};
      for (int i = 0; i < 8; ++i) {
        const double a = i * 0.7854;
        gear.shapes.insert(gear.shapes.begin(), Disc(int32_t(std::cos(a) * 46), int32_t(std::sin(a) * 46), 11, ink));
      }
      s.parts.push_back(gear);
      break;
    }
    case TIcon::Heart:
      s.Add(100, 104, {Disc(-22, -16, 26, ink), Disc(22, -16, 26, ink), Poly({{-46, -6}, {46, -6}, {0, 46}}, ink), Faded(Disc(-28, -24, 8, 0xFFFFFF), 120)},
            {"pulse", 12, 20});
      break;
    case TIcon::Search:
      s.Add(92, 92, {Disc(0, 0, 36, ink), Disc(0, 0, 26, Light(tile, 0.5)), Stroke(24, 24, 52, 52, 12, ink)}, {"orbit", 8, 60});
      break;
    case TIcon::Cloud:
      s.Add(100, 104, {Disc(-24, 0, 24, ink), Disc(6, -16, 30, ink), Disc(32, 4, 20, ink), Box(-46, 0, 50, 24, ink, 0xFFFFFFFF, 12)});
      s.Add(100, 110, {Poly({{-14, 0}, {0, -16}, {14, 0}, {5, 0}, {5, 18}, {-5, 18}, {-5, 0}}, tile)}, {"bob", 5, 30});
      break;
    case TIcon::Bell:
      // The pivot at 100, 56 is the bell's hanger (the small disc at 0, 0). The body hangs below
      // it to y 70 and the clapper sits at 78, so the swing rocks the bell from the top.
      s.Add(100, 56, {Poly({{-34, 60}, {-28, 14}, {-12, 2}, {12, 2}, {28, 14}, {34, 60}, {44, 70}, {-44, 70}}, ink), Disc(0, 78, 9, ink), Disc(0, 0, 6, ink)},
            {"swing", 16, 24});
      break;
    case TIcon::Star:
      s.Add(100, 104, {Poly(Star(52, 22), ink), Faded(Poly(Star(30, 12), 0xFFFFFF), 90)}, {"spin", 1});
      break;
    case TIcon::Chat:
      s.Add(100, 98, {Box(-52, -38, 52, 30, ink, 0xFFFFFFFF, 16), Poly({{-20, 28}, {-34, 52}, {0, 28}}, ink)});
      // Three dots at x 76, 100 and 124 bob 4 pixels over 24 frames with phases 0, 1/6 and 2/6, so
      // they ripple left to right.
      for (int i = 0; i < 3; ++i) s.Add(76 + i * 24, 94, {Disc(0, 0, 7, tile)}, {"bob", 4, 24, i / 6.0});
      break;
  }
  return s;
}

// ---------------------------------------------------------------- navigation

enum class TNav { Next, Back, Menu, ScrollDown, Top, Dots };

// Lays out a 260 by 160 scene. pill(w) adds a button w wide and 80 high, rounded by 40 so its ends
// are half circles, over an offset faded shadow.
TScene Navigation(TNav kind, uint32_t button, uint32_t ink, uint32_t backdrop) {
  TScene s{260, 160, backdrop};
  s.Add(0, 0, {Box(0, 0, 260, 160, Light(backdrop, 0.2), backdrop)});
  auto pill = [&](int32_t w) { s.Add(130, 80, {Faded(Box(-w / 2 + 3, -38, w / 2 + 3, 44, 0x000000, 0xFFFFFFFF, 40), 60), Box(-w / 2, -40, w / 2, 40, Light(button, 0.2), Dark(button, 0.2), 40)}); };
  const TPts chevron = {{-14, -26}, {4, -26}, {26, 0}, {4, 26}, {-14, 26}, {8, 0}};
  // Takes the points by value and negates each x of the copy, so `chevron` itself still points
  // right.
  auto mirrored = [](TPts p) { for (auto& [x, y] : p) x = -x; return p; };
  switch (kind) {
    case TNav::Next:
    case TNav::Back: {
      pill(200);
      const int dir = kind == TNav::Next ? 1 : -1;
      // Next puts chevrons i = 0, 1, 2 at x 96, 130, 164; Back puts them at 164, 130, 96 and
      // mirrors them. The phase uses i for Next and 2 - i for Back. In both cases the chevron at x
      // 96 has phase 0, the one at 130 has 1/6 and the one at 164 has 2/6, each blinking to 25
      // percent over 36 frames.
      for (int i = 0; i < 3; ++i)
        s.Add(130 + dir * (i * 34 - 34), 80, {Poly(dir > 0 ? chevron : mirrored(chevron), ink)}, {"blink", 25, 36, (dir > 0 ? i : 2 - i) / 6.0});
      break;
    }
    case TNav::Menu:
      pill(120);
      for (int i = 0; i < 3; ++i) s.Add(130, 58 + i * 22, {Box(-30, -5, 30, 5, ink, 0xFFFFFFFF, 5)}, {"pulse", 20, 30, i / 6.0});
      break;
    case TNav::ScrollDown:
      // There is no pill here. An outer rounded box with an inner one in the backdrop colour draws
      // a ring outline, and its inner dot and the arrow below bob over the same 36 frames.
      s.Add(130, 70, {Box(-30, -50, 30, 50, Light(button, 0.3), button, 30), Box(-24, -44, 24, 44, backdrop, 0xFFFFFFFF, 24)});
      s.Add(130, 46, {Box(-4, -8, 4, 8, ink, 0xFFFFFFFF, 4)}, {"bob", 8, 36});
      s.Add(130, 136, {Poly({{-14, -8}, {0, 6}, {14, -8}, {14, 0}, {0, 14}, {-14, 0}}, ink)}, {"bob", 5, 36});
      break;
    case TNav::Top:
      s.Add(130, 80, {Disc(0, 0, 56, Light(button, 0.2), Dark(button, 0.2))});
      s.Add(130, 80, {Poly({{-26, 8}, {0, -22}, {26, 8}, {16, 8}, {0, -8}, {-16, 8}}, ink), Box(-8, 0, 8, 30, ink, 0xFFFFFFFF, 3)}, {"bob", 7, 30});
      break;
    case TNav::Dots:
      pill(220);
      // Five dots 36 apart run from x 58 to 202, centred on 130. Phases i / 5 spread their blinks
      // evenly over one 60-frame period.
      for (int i = 0; i < 5; ++i) s.Add(58 + i * 36, 80, {Disc(0, 0, 10, ink)}, {"blink", 25, 60, i / 5.0});
      break;
  }
  return s;
}

// ---------------------------------------------------------------- panels

enum class TPanelClip { Info, Glass, Notice, Dashboard, Sliding, Neon };

// Lays out a 360 by 240 scene. lines() adds n bars 18 apart, each pivoting at its left end, with
// width 200 - (i * 37) % 90. For i = 0 to 4 the widths are 200, 163, 126, 179 and 142.
TScene Panel(TPanelClip kind, uint32_t body, uint32_t accent, uint32_t backdrop) {
  TScene s{360, 240, backdrop};
  s.Add(0, 0, {Box(0, 0, 360, 240, Light(backdrop, 0.15), backdrop)});
  auto lines = [&](int32_t x, int32_t y, int n, uint32_t c) {
    for (int i = 0; i < n; ++i) s.Add(x, y + i * 18, {Box(0, 0, 200 - (i * 37) % 90, 7, c, 0xFFFFFFFF, 3)});
  };
  switch (kind) {
    case TPanelClip::Info:
      // A shadowed card gets an accent header rounded at every corner, then a square strip from
      // -60 to -50 across the header's lower part, so its bottom edge is straight while its top
      // stays rounded.
      s.Add(180, 120, {Faded(Box(-146, -86, 154, 100, 0x000000, 0xFFFFFFFF, 14), 60), Box(-150, -90, 150, 90, Light(body, 0.1), body, 14),
                       Box(-150, -90, 150, -50, accent, Dark(accent, 0.2), 14), Box(-150, -60, 150, -50, accent)});
      s.Add(66, 70, {Disc(0, 0, 14, 0xFFFFFF), Box(-3, -2, 3, 9, accent), Disc(0, -7, 3, accent)}, {"pulse", 12, 40});
      lines(50, 110, 4, Dark(body, 0.3));
      break;
    case TPanelClip::Glass:
      s.Add(180, 120, {Faded(Box(-150, -90, 150, 90, 0xFFFFFF, 0xFFFFFFFF, 18), 90), Faded(Box(-150, -90, 150, -86, 0xFFFFFF), 200)});
      // A slanted faded streak with its pivot at x 0 drives 3 pixels a frame across the
      // translucent card and comes back in on the other side.
      s.Add(0, 120, {Faded(Poly({{-20, -90}, {20, -90}, {-20, 90}, {-60, 90}}, 0xFFFFFF), 110)}, {"drive", 3});
      lines(60, 70, 5, accent);
      break;
    case TPanelClip::Notice:
      s.Add(180, 120, {Box(-150, -96, 150, 96, 0xA1887F, 0x6D4C41, 6), Box(-140, -86, 140, 86, 0xD7A86E, 0xBCAAA4, 4)});
      // The notes stand at x 90, 180, 270 and y 50, 66, 50. Each pivots at its top edge, where the
      // pin disc sits at 0, 4, so the swing rocks it from the pin. Periods of 50, 60 and 70 frames
      // keep the notes drifting out of step, and the middle pin takes the accent colour.
      for (int i = 0; i < 3; ++i) {
        const uint32_t paper = i == 0 ? 0xFFF59D : i == 1 ? 0xFFFFFF : 0xB3E5FC;
        TScenePart note{{Box(-40, 0, 40, 80, paper, Dark(paper, 0.05), 2), Box(-28, 20, 28, 24, 0x9E9E9E), Box(-28, 34, 20, 38, 0x9E9E9E),
                         Box(-28, 48, 24, 52, 0x9E9E9E), Disc(0, 4, 6, i == 1 ? accent : body)},
                        90 + i * 90, 50 + (i % 2) * 16, {"swing", 5, 50 + i * 10, i / 3.0}, {}};
        s.parts.push_back(note);
      }
      break;
    case TPanelClip::Dashboard:
      s.Add(180, 120, {Box(-160, -100, 160, 100, body, Dark(body, 0.3), 16)});
      // Three gauges stand at x 80, 180 and 280. Each needle is a separate part at its dial's
      // centre, so it swings 50 degrees without turning the dial. Periods of 60, 77 and 94 frames
      // (60 + 17i) keep the needles apart, and the middle needle is red.
      for (int i = 0; i < 3; ++i) {
        const int32_t x = 80 + i * 100;
        s.Add(x, 130, {Disc(0, 0, 42, Dark(body, 0.5)), Disc(0, 0, 36, Dark(body, 0.2)), Faded(Poly({{0, 0}, {-40, -10}, {-30, -30}}, accent), 150)});
        s.Add(x, 130, {Poly({{-3, 0}, {0, -34}, {3, 0}}, i == 1 ? 0xFF5252 : 0xFFFFFF), Disc(0, 0, 5, 0xECEFF1)}, {"swing", 50, 60 + i * 17, i / 3.0});
      }
      // Eight lights 34 apart run from x 60 to 298 with periods 20 + 3i. Lights i = 0, 3 and 6
      // take a fixed bright green and the rest take the accent.
      for (int i = 0; i < 8; ++i) s.Add(60 + i * 34, 56, {Disc(0, 0, 5, i % 3 ? accent : 0x76FF03)}, {"blink", 15, 20 + i * 3, i / 8.0});
      break;
    case TPanelClip::Sliding:
      for (int i = 0; i < 3; ++i) {
        const uint32_t c = i == 0 ? body : i == 1 ? accent : Light(body, 0.4);
        s.Add(110 + i * 70, 120, {Faded(Box(-76, -96, 84, 104, 0x000000, 0xFFFFFFFF, 12), 50), Box(-80, -100, 80, 100, Light(c, 0.15), c, 12),
                                  Box(-60, -80, 60, -40, Light(c, 0.5), 0xFFFFFFFF, 6)},
              {"sway", 14, 90, i / 4.0});
      }
      break;
    case TPanelClip::Neon:
      s.Add(180, 120, {Box(-150, -90, 150, 90, Dark(body, 0.6), 0xFFFFFFFF, 10)});
      // The four 6-pixel edge bars form the neon frame as a part of their own, so only the frame
      // blinks to 30 percent while the dark box stays still.
      s.Add(180, 120, {Faded(Box(-150, -90, 150, -84, accent), 255), Faded(Box(-150, 84, 150, 90, accent), 255), Box(-150, -90, -144, 90, accent),
                       Box(144, -90, 150, 90, accent)},
            {"blink", 30, 30});
      lines(60, 80, 4, Light(accent, 0.3));
      break;
  }
  return s;
}

// ---------------------------------------------------------------- America

enum class TAmerica { Flag, StarField, Torch, Bunting, Shield };

TScene America(TAmerica kind, uint32_t backdrop) {
  constexpr uint32_t red = 0xB22234, blue = 0x3C3B6E, white = 0xFFFFFF;
  TScene s{360, 240, backdrop};
  s.Add(0, 0, {Box(0, 0, 360, 240, Light(backdrop, 0.3), backdrop)});
  switch (kind) {
    case TAmerica::Flag: {
      s.Add(40, 20, {Box(-4, 0, 4, 220, 0x8D6E63, 0x5D4037, 3), Disc(0, -2, 8, 0xFFD54F)});
      // The stripes wave one after another.
      for (int i = 0; i < 13; ++i) s.Add(44, 36 + i * 10, {Box(0, 0, 280, 10, i % 2 ? white : red)}, {"bob", 4, 40, i / 26.0});
      // The 13 stripes, each 10 high from y 36 to 166, have phases 0 to 12/26, just under half a
      // period from top to bottom. The 120 by 70 canton and its twelve stars, in a 4 by 3 grid
      // spaced 28 and 22, all share phase 0.1, so the blue field moves as one piece.
      s.Add(44, 36, {Box(0, 0, 120, 70, blue)}, {"bob", 4, 40, 0.1});
      for (int i = 0; i < 12; ++i) s.Add(56 + (i % 4) * 28, 48 + (i / 4) * 22, {Poly(Star(7, 3), white)}, {"bob", 4, 40, 0.1});
      break;
    }
    case TAmerica::StarField:
      s.Add(0, 0, {Box(0, 0, 360, 240, blue, Dark(blue, 0.3))});
      // Places 24 stars in four rows of six at y 30, 86, 142 and 198, spaced 62 apart, with odd
      // rows shifted 30 right. `i % 5 * 7` reads as (i % 5) * 7, so the periods run from 40 to 68.
      for (int i = 0; i < 24; ++i) s.Add(24 + (i % 6) * 62 + (i / 6 % 2) * 30, 30 + (i / 6) * 56, {Poly(Star(14, 6), white)}, {"blink", 15, 40 + i % 5 * 7, i / 24.0});
      break;
    case TAmerica::Torch:
      s.Add(180, 140, {Poly({{-30, 0}, {30, 0}, {14, 90}, {-14, 90}}, 0x4DB6AC), Box(-40, -10, 40, 6, 0x26A69A, 0xFFFFFFFF, 3)});
      // The flame's pivot at y 130 sits near its base (the oval spans -80 to 10), so swinging 8
      // degrees every 18 frames moves the tip most.
      s.Add(180, 130, {Oval(-34, -80, 34, 10, 0xFF6F00, 0xFFCA28), Oval(-18, -56, 18, 6, 0xFFF59D)}, {"swing", 8, 18});
      s.Add(180, 130, {Faded(Disc(0, -30, 70, 0xFFE082), 60)}, {"pulse", 10, 30});
      break;
    case TAmerica::Bunting:
      for (int i = 0; i < 3; ++i) {
        // Each fan nests red, white and blue ovals under a box in the backdrop box's top colour
        // that covers their upper half, leaving a half-disc of stripes below y 20. The fans stand
        // at x 60, 180 and 300, and the star at each fan's centre shares its swing and phase, so
        // the two move together.
        TScenePart fan{{Oval(-60, -60, 60, 60, red), Oval(-48, -48, 48, 48, white), Oval(-36, -36, 36, 36, blue), Box(-62, -62, 62, 0, Light(backdrop, 0.3))},
                       60 + i * 120, 20, {"swing", 6, 50, i / 3.0}, {}};
        s.parts.push_back(fan);
        s.Add(60 + i * 120, 40, {Poly(Star(10, 4), white)}, {"swing", 6, 50, i / 3.0});
      }
      for (int i = 0; i < 7; ++i) s.Add(30 + i * 50, 180, {Poly(Star(14, 6), i % 2 ? red : blue)}, {"bob", 8, 40, i / 7.0});
      break;
    case TAmerica::Shield:
      // Only the shield flips. The five stars above it and the six red stripes at x 108 + 28i are
      // parts of their own. The stripe heights, 80 - |i - 2| * 12, come to 56, 68, 80, 68, 56 and
      // 44.
      s.Add(180, 120, {Poly({{-80, -90}, {80, -90}, {80, 10}, {0, 100}, {-80, 10}}, white), Box(-80, -90, 80, -40, blue)}, {"flip", 0, 120});
      for (int i = 0; i < 5; ++i) s.Add(110 + i * 35, 60, {Poly(Star(9, 4), white)}, {"blink", 40, 30, i / 5.0});
      for (int i = 0; i < 6; ++i) s.Add(108 + i * 28, 80, {Box(0, 0, 14, 80 - std::abs(i - 2) * 12, red)});
      break;
  }
  return s;
}

// ---------------------------------------------------------------- balls

enum class TBall { Soccer, Basket, Tennis, Base, Bowling, Golf, Beach };

// Lays out a 300 by 260 scene with the ground starting at y 220. The ball stands at y 120 and
// bobs, except for bowling: that ball stands at 180, where its radius of 40 rests it on the ground
// at 220, and it rolls.
TScene Ball(TBall kind, uint32_t backdrop, uint32_t ground) {
  TScene s{300, 260, backdrop};
  s.Add(0, 0, {Box(0, 0, 300, 220, Light(backdrop, 0.3), backdrop)});
  s.Add(0, 220, {Box(0, 0, 300, 40, ground, Dark(ground, 0.2))});
  const bool rolls = kind == TBall::Bowling;
  // The shadow pulses with period 40 and phase 0.75, the same as the ball's bob, so its size
  // follows the ball's height. A rolling ball's shadow keeps still.
  s.Add(150, 224, {Faded(Oval(-40, -6, 40, 6, 0x000000), 70)}, rolls ? TSceneMotion{} : TSceneMotion{"pulse", 30, 40, 0.75});
  TScenePart ball;
  ball.x = 150, ball.y = rolls ? 180 : 120;
  int32_t r = 40;
  switch (kind) {
    case TBall::Soccer:
      ball.shapes = {Disc(0, 0, r, 0xFFFFFF, 0xCFD8DC), Poly({{0, -14}, {13, -4}, {8, 12}, {-8, 12}, {-13, -4}}, 0x212121)};
      for (int i = 0; i < 5; ++i) {
        // Five patches sit at 72-degree steps (1.2566 radians) from straight up, on radius 33
        // round the central pentagon.
        const double a = -1.5708 + i * 1.2566;
        ball.shapes.push_back(Disc(int32_t(std::cos(a) * 33), int32_t(std::sin(a) * 33), 8, 0x212121));
      }
      break;
    case TBall::Basket:
      // Each curved seam is a black oval with a slightly smaller orange one inside it, leaving a
      // dark rim 2 pixels wide.
      ball.shapes = {Disc(0, 0, r, 0xFF9800, 0xE65100), Stroke(-r, 0, r, 0, 3, 0x3E2723), Stroke(0, -r, 0, r, 3, 0x3E2723),
                     Oval(-28, -36, -14, 36, 0x000000), Oval(-26, -34, -16, 34, 0xF57C00), Oval(14, -36, 28, 36, 0x000000), Oval(16, -34, 26, 34, 0xF57C00)};
      break;
    case TBall::Tennis:
      r = 28;
      ball.shapes = {Disc(0, 0, r, 0xEEFF41, 0xAFB42B), Oval(-40, -20, -6, 20, 0xFFFFFF), Oval(-38, -16, -9, 16, 0xDCE775), Oval(6, -20, 40, 20, 0xFFFFFF),
                     Oval(9, -16, 38, 16, 0xDCE775)};
      break;
    case TBall::Base:
      r = 30;
      ball.shapes = {Disc(0, 0, r, 0xFFFFFF, 0xE0E0E0)};
      // Five stitch pairs sit at y = 9i for i = -2 to 2. Each stroke is drawn 2 pixels further in
      // per step of |i|, so the stitches follow a curve on either side.
      for (int i = -2; i <= 2; ++i) {
        ball.shapes.push_back(Stroke(-18 + std::abs(i) * 2, i * 9, -12 + std::abs(i) * 2, i * 9 - 3, 2, 0xD32F2F));
        ball.shapes.push_back(Stroke(18 - std::abs(i) * 2, i * 9, 12 - std::abs(i) * 2, i * 9 - 3, 2, 0xD32F2F));
      }
      break;
    case TBall::Bowling:
      ball.shapes = {Disc(0, 0, r, 0x7B1FA2, 0x311B92), Disc(-10, -16, 5, 0x1A0033), Disc(6, -20, 5, 0x1A0033), Disc(-2, -4, 5, 0x1A0033),
                     Faded(Disc(-14, -14, 10, 0xFFFFFF), 80)};
      // The ball drives 3 pixels a frame while three pins at x 230, 248 and 266 wobble 4 degrees
      // out of step.
      ball.motion = {"drive", 3};
      for (int i = 0; i < 3; ++i)
        s.Add(230 + i * 18, 170, {Oval(-9, -40, 9, 36, 0xFFFFFF, 0xE0E0E0), Box(-8, -24, 8, -18, 0xD32F2F)}, {"swing", 4, 30, i / 3.0});
      break;
    case TBall::Golf:
      r = 22;
      ball.shapes = {Disc(0, 0, r, 0xFFFFFF, 0xCFD8DC)};
      for (int i = 0; i < 9; ++i) ball.shapes.push_back(Disc(-12 + (i % 3) * 12, -12 + (i / 3) * 12, 2, 0xB0BEC5));
      s.Add(240, 220, {Box(-2, -100, 2, 0, 0x9E9E9E), Poly({{2, -100}, {44, -88}, {2, -76}}, 0xE53935)}, {"swing", 3, 40});
      break;
    case TBall::Beach:
      r = 44;
      ball.shapes = {Disc(0, 0, r, 0xFFFFFF)};
      for (int i = 0; i < 6; ++i) {
        // Six wedges start every 1.0472 radians (60 degrees) and each spans 0.5236 (30 degrees),
        // leaving white between them. Each wedge is a polygon from the centre through the arc at
        // a0, the mid angle at 1.03 * r, and a1. The outward middle point covers more of the rim
        // than a straight chord would. Colours cycle red, blue, yellow.
        const double a0 = i * 1.0472, a1 = a0 + 0.5236;
        ball.shapes.push_back(Poly({{0, 0}, {int32_t(std::cos(a0) * r), int32_t(std::sin(a0) * r)}, {int32_t(std::cos((a0 + a1) / 2) * r * 1.03), int32_t(std::sin((a0 + a1) / 2) * r * 1.03)},
                                    {int32_t(std::cos(a1) * r), int32_t(std::sin(a1) * r)}},
                                   i % 3 == 0 ? 0xE53935 : i % 3 == 1 ? 0x1E88E5 : 0xFDD835));
      }
      ball.shapes.push_back(Disc(0, 0, 8, 0xFFFFFF));
      break;
  }
  if (!rolls) ball.motion = {"bob", 60, 40, 0.75};
  // The drawing moves into a child at the ball's pivot, so the spin turns it about its centre
  // while the parent carries the bob or drive. A moved-from vector is valid but unspecified, so
  // the clear() leaves the parent with no shapes. A rolling ball spins 5 degrees a frame, close to
  // the 4.3 degrees that a 3-pixel drive on radius 40 gives (3 / 40 radians).
  TScenePart spinner{std::move(ball.shapes), 0, 0, {"spin", rolls ? 5.0 : 3.0}, {}};
  ball.shapes.clear();
  ball.children.insert(ball.children.begin(), std::move(spinner));
  s.parts.push_back(std::move(ball));
  return s;
}

// ---------------------------------------------------------------- shop, arrows, lines, books

enum class TSign { Cart, PriceTag, Gift, CircleArrows, CurvedArrow, UpArrows, WaveLines, ScanLines, Zigzag, OpenBook, BookStack };

TScene Sign(TSign kind, uint32_t main, uint32_t second, uint32_t backdrop) {
  TScene s{320, 220, backdrop};
  s.Add(0, 0, {Box(0, 0, 320, 220, Light(backdrop, 0.2), backdrop)});
  switch (kind) {
    case TSign::Cart: {
      TScenePart cart{{Stroke(-90, -96, -70, -96, 6, Dark(main, 0.3)), Poly({{-70, -96}, {80, -80}, {66, -30}, {-56, -30}}, main), Stroke(-62, -30, -50, -14, 5, Dark(main, 0.3)),
                       Box(-52, -18, 62, -12, Dark(main, 0.3)), Box(-40, -76, -10, -50, second, 0xFFFFFFFF, 4), Box(-4, -70, 30, -44, Light(second, 0.4), 0xFFFFFFFF, 4)},
                      160, 190, {"drive", 1.5}, {}};
      // The wheels at x -40 and 50 are children of the cart, so they ride along with its 1.5-pixel
      // drive while spinning 6 degrees a frame. The grey bar makes the turning visible.
      for (int x : {-40, 50}) cart.children.push_back({{Disc(0, 0, 11, 0x212121), Box(-6, -2, 6, 2, 0x9E9E9E)}, x, 0, {"spin", 6}, {}});
      s.parts.push_back(cart);
      s.Add(0, 200, {Box(0, 0, 320, 20, Dark(backdrop, 0.2))});
      break;
    }
    case TSign::PriceTag:
      // The pivot at 160, 30 is the top of the string, so the tag below swings from there. The
      // hole takes the backdrop colour.
      s.Add(160, 30, {Stroke(0, 0, 0, 40, 2, 0x795548), Poly({{-50, 40}, {50, 40}, {70, 80}, {70, 170}, {-70, 170}, {-70, 80}}, main), Disc(0, 62, 8, backdrop),
                      Box(-46, 100, 46, 130, second, 0xFFFFFFFF, 4), Box(-30, 142, 30, 150, Light(main, 0.5))},
            {"swing", 12, 60});
      break;
    case TSign::Gift:
      s.Add(160, 200, {Box(-70, -100, 70, 0, main, Dark(main, 0.2), 4), Box(-10, -100, 10, 0, second)});
      s.Add(160, 100, {Box(-80, -24, 80, 0, Light(main, 0.15), main, 4), Box(-10, -24, 10, 0, second), Oval(-40, -50, 0, -20, second), Oval(0, -50, 40, -20, second)},
            {"bob", 10, 40});
      for (int i = 0; i < 4; ++i) s.Add(80 + i * 55, 40 + (i % 2) * 30, {Poly(Star(8, 3, 4), 0xFFF59D)}, {"blink", 0, 30, i / 4.0});
      break;
    case TSign::CircleArrows: {
      // The ring spins 3 degrees a frame about 160, 110. Arrow i starts at a = 0, 2.094 or 4.188
      // radians (thirds of a turn) on radius 70. Its body is a 12-wide straight stroke to the
      // point 1.2 radians further on. t is the tangent at the start. The head is a four-point
      // polygon at 2 ahead along t, 20 out, 26 back along t and 20 in from the start, coloured
      // main, second, main.
      TScenePart ring{{}, 160, 110, {"spin", 3}, {}};
      for (int i = 0; i < 3; ++i) {
        const double a = i * 2.094;
        const int32_t x = int32_t(std::cos(a) * 70), y = int32_t(std::sin(a) * 70);
        const double t = a + 1.5708;
        ring.shapes.push_back(Stroke(x, y, int32_t(std::cos(a + 1.2) * 70), int32_t(std::sin(a + 1.2) * 70), 12, i % 2 ? second : main));
        ring.shapes.push_back(Poly({{x + int32_t(std::cos(t) * 2), y + int32_t(std::sin(t) * 2)}, {x + int32_t(std::cos(a) * 20), y + int32_t(std::sin(a) * 20)},
                                    {x - int32_t(std::cos(t) * 26), y - int32_t(std::sin(t) * 26)}, {x - int32_t(std::cos(a) * 20), y - int32_t(std::sin(a) * 20)}},
                                   i % 2 ? second : main));
      }
      s.parts.push_back(ring);
      break;
    }
    case TSign::CurvedArrow:
      s.Add(160, 150, {Stroke(-100, 20, -60, -50, 16, main), Stroke(-60, -50, 20, -70, 16, main), Stroke(20, -70, 70, -40, 16, main),
                       Poly({{50, -70}, {110, -30}, {50, -4}}, second)},
            {"sway", 14, 40});
      break;
    case TSign::UpArrows:
      for (int i = 0; i < 4; ++i)
        s.Add(64 + i * 64, 160, {Poly({{-26, 0}, {0, -30}, {26, 0}, {12, 0}, {12, 40}, {-12, 40}, {-12, 0}}, i % 2 ? main : second)}, {"bob", 16, 30, i / 4.0});
      break;
    case TSign::WaveLines:
      // Places 80 dots: five rows 34 apart, each with 16 dots spaced 20 from x 10 to 310. Phase i
      // / 16 goes once round the period along a row, making one wave across it, and line / 10
      // shifts each row a tenth further.
      for (int line = 0; line < 5; ++line)
        for (int i = 0; i < 16; ++i)
          s.Add(10 + i * 20, 40 + line * 34, {Disc(0, 0, 5, line % 2 ? main : second)}, {"bob", 12, 48, i / 16.0 + line / 10.0});
      break;
    case TSign::ScanLines:
      for (int i = 0; i < 10; ++i) s.Add(0, 10 + i * 21, {Box(0, 0, 320, 2, Dark(backdrop, 0.3))});
      s.Add(0, 110, {Faded(Box(0, -60, 20, 60, main), 90), Box(18, -60, 24, 60, second)}, {"drive", 4});
      s.Add(320, 60, {Faded(Box(-30, -4, 0, 4, main), 200)}, {"drive", -6});
      break;
    case TSign::Zigzag: {
      TPts zig;
      // Eleven points from x -160 to 160, 32 apart and at y 24 and -24 in turn, give ten strokes
      // per line. Three copies at y 60, 110 and 160 sway a third of a period apart, the middle one
      // in the second colour.
      for (int i = 0; i <= 10; ++i) zig.push_back({-160 + i * 32, (i % 2 ? -24 : 24)});
      for (int k = 0; k < 3; ++k) {
        TScenePart line{{}, 160, 60 + k * 50, {"sway", 16, 50, k / 3.0}, {}};
        for (size_t i = 0; i + 1 < zig.size(); ++i)
          line.shapes.push_back(Stroke(zig[i].first, zig[i].second, zig[i + 1].first, zig[i + 1].second, 6, k == 1 ? second : main));
        s.parts.push_back(line);
      }
      break;
    }
    case TSign::OpenBook:
      s.Add(160, 190, {Poly({{-130, 0}, {0, 10}, {130, 0}, {130, -130}, {0, -120}, {-130, -130}}, Dark(main, 0.2))});
      s.Add(160, 184, {Poly({{-122, -4}, {0, 4}, {0, -120}, {-122, -128}}, 0xFFFDE7), Poly({{122, -4}, {0, 4}, {0, -120}, {122, -128}}, 0xFFF8E1)});
      for (int i = 0; i < 5; ++i) s.Add(54, 84 + i * 16, {Box(0, 0, 80, 3, Dark(second, 0.1))});
      // The turning page pivots at the spine, x 160, and lies wholly to its right. "flip" swings
      // its width through zero about the spine, so the page turns over every 60 frames.
      s.Add(160, 184, {Poly({{0, 4}, {0, -120}, {110, -128}, {110, -6}}, 0xFFFFFF), Box(16, -100, 96, -97, second), Box(16, -84, 90, -81, second)}, {"flip", 0, 60});
      break;
    case TSign::BookStack: {
      // Stacks five books 30 apart upward from y 200, each 12 pixels narrower than the one below
      // and set 8 right or 6 left in turn. Each book has its own slight sway.
      const uint32_t covers[] = {main, second, Light(main, 0.3), Dark(second, 0.2), Tint(second, 0.4)};
      for (int i = 0; i < 5; ++i)
        s.Add(160 + (i % 2 ? 8 : -6), 200 - i * 30, {Box(-90 + i * 6, -28, 90 - i * 6, 0, covers[i], Dark(covers[i], 0.25), 4), Box(-80 + i * 6, -22, 80 - i * 6, -18, 0xFFF8E1)},
              {"sway", 3, 60, i / 5.0});
      break;
    }
  }
  return s;
}

}  // namespace

// Pairs each template name with a writer of one scene built as the list is made. Later entries
// reuse the builders with other colours.
TClipWriters SignClipWriters() {
  const auto scene = SceneWriter;
  using I = TIcon;
  using N = TNav;
  using P = TPanelClip;
  using A = TAmerica;
  using B = TBall;
  using S = TSign;
  return {
      {"icon_mail", scene(Icon(I::Mail, 0x1E88E5, 0xFFFFFF))},
      {"icon_home", scene(Icon(I::Home, 0x43A047, 0xFFFFFF))},
      {"icon_phone", scene(Icon(I::Phone, 0x00ACC1, 0xFFFFFF))},
      {"icon_gear", scene(Icon(I::Gear, 0x546E7A, 0xECEFF1))},
      {"icon_heart", scene(Icon(I::Heart, 0xFCE4EC, 0xE91E63))},
      {"icon_search", scene(Icon(I::Search, 0xFFB300, 0x3E2723))},
      {"icon_cloud", scene(Icon(I::Cloud, 0x7E57C2, 0xFFFFFF))},
      {"icon_bell", scene(Icon(I::Bell, 0xFF7043, 0xFFF3E0))},
      {"icon_star", scene(Icon(I::Star, 0x263238, 0xFFD600))},
      {"icon_chat", scene(Icon(I::Chat, 0x26A69A, 0xFFFFFF))},
      {"nav_next", scene(Navigation(N::Next, 0x1E88E5, 0xFFFFFF, 0xE3F2FD))},
      {"nav_back", scene(Navigation(N::Back, 0x43A047, 0xFFFFFF, 0x263238))},
      {"nav_menu", scene(Navigation(N::Menu, 0x212121, 0xFFC107, 0xFFF8E1))},
      {"nav_scroll", scene(Navigation(N::ScrollDown, 0xB0BEC5, 0xE91E63, 0x37474F))},
      {"nav_top", scene(Navigation(N::Top, 0xFF7043, 0xFFFFFF, 0xFBE9E7))},
      {"nav_dots", scene(Navigation(N::Dots, 0x5E35B1, 0xFFFFFF, 0xEDE7F6))},
      {"panel_info", scene(Panel(P::Info, 0xFFFFFF, 0x1976D2, 0x90A4AE))},
      {"panel_glass", scene(Panel(P::Glass, 0xFFFFFF, 0xFFFFFF, 0x00695C))},
      {"panel_notice", scene(Panel(P::Notice, 0x3949AB, 0xE53935, 0xEFEBE9))},
      {"panel_dashboard", scene(Panel(P::Dashboard, 0x263238, 0x00E5FF, 0x102027))},
      {"panel_sliding", scene(Panel(P::Sliding, 0xFF8A65, 0x4DB6AC, 0xFFF3E0))},
      {"panel_neon", scene(Panel(P::Neon, 0x311B92, 0xFF4081, 0x12005E))},
      {"america_flag", scene(America(A::Flag, 0xBBDEFB))},
      {"america_stars", scene(America(A::StarField, 0x1A237E))},
      {"america_torch", scene(America(A::Torch, 0x263238))},
      {"america_bunting", scene(America(A::Bunting, 0xFFFDE7))},
      {"america_shield", scene(America(A::Shield, 0xE3F2FD))},
      {"ball_soccer", scene(Ball(B::Soccer, 0x81D4FA, 0x43A047))},
      {"ball_basket", scene(Ball(B::Basket, 0xFFE0B2, 0xBF8040))},
      {"ball_tennis", scene(Ball(B::Tennis, 0x4DB6AC, 0x1565C0))},
      {"ball_base", scene(Ball(B::Base, 0xDCEDC8, 0xA1887F))},
      {"ball_bowling", scene(Ball(B::Bowling, 0x3E2723, 0xFFCC80))},
      {"ball_golf", scene(Ball(B::Golf, 0xB3E5FC, 0x66BB6A))},
      {"ball_beach", scene(Ball(B::Beach, 0xFFF59D, 0xFFE082))},
      {"shop_cart", scene(Sign(S::Cart, 0x1E88E5, 0xFF7043, 0xFFF3E0))},
      {"shop_tag", scene(Sign(S::PriceTag, 0xE53935, 0xFFFFFF, 0xFFF8E1))},
      {"shop_gift", scene(Sign(S::Gift, 0x8E24AA, 0xFFD54F, 0xF3E5F5))},
      {"arrow_circle", scene(Sign(S::CircleArrows, 0x43A047, 0x1E88E5, 0xFFFFFF))},
      {"arrow_curved", scene(Sign(S::CurvedArrow, 0xFF7043, 0xD84315, 0xFFF3E0))},
      {"arrow_up", scene(Sign(S::UpArrows, 0x7E57C2, 0x26C6DA, 0x212121))},
      {"line_waves", scene(Sign(S::WaveLines, 0x00E5FF, 0xFF4081, 0x1A1A2E))},
      {"line_scan", scene(Sign(S::ScanLines, 0x76FF03, 0xCCFF90, 0x0B1F0B))},
      {"line_zigzag", scene(Sign(S::Zigzag, 0xFFC107, 0xE91E63, 0x263238))},
      {"book_open", scene(Sign(S::OpenBook, 0x6D4C41, 0x90A4AE, 0xE8EAF6))},
      {"book_stack", scene(Sign(S::BookStack, 0x1565C0, 0xC62828, 0xFFF8E1))},
      {"icon_mail_red", scene(Icon(I::Mail, 0xE53935, 0xFFFFFF))},
      {"icon_home_orange", scene(Icon(I::Home, 0xFB8C00, 0x3E2723))},
      {"icon_heart_red", scene(Icon(I::Heart, 0xD50000, 0xFFFFFF))},
      {"nav_next_orange", scene(Navigation(N::Next, 0xFF6D00, 0xFFFFFF, 0x3E2723))},
      {"nav_menu_teal", scene(Navigation(N::Menu, 0x00897B, 0xFFFFFF, 0xE0F2F1))},
      {"panel_info_dark", scene(Panel(P::Info, 0x37474F, 0xFFB300, 0x000000))},
      {"ball_soccer_night", scene(Ball(B::Soccer, 0x1A237E, 0x2E7D32))},
      {"shop_tag_green", scene(Sign(S::PriceTag, 0x43A047, 0xFFEB3B, 0x263238))},
      {"shop_cart_red", scene(Sign(S::Cart, 0xE53935, 0x1E88E5, 0xE3F2FD))},
      {"line_waves_sunset", scene(Sign(S::WaveLines, 0xFFAB40, 0xFFD180, 0xBF360C))},
      {"book_open_blue", scene(Sign(S::OpenBook, 0x1565C0, 0xE57373, 0xFFF3E0))},
      {"icon_bell_blue", scene(Icon(I::Bell, 0x1565C0, 0xFFD54F))},
      {"icon_chat_purple", scene(Icon(I::Chat, 0x8E24AA, 0xF3E5F5))},
      {"nav_dots_dark", scene(Navigation(N::Dots, 0x212121, 0x00E5FF, 0x000000))},
      {"panel_neon_green", scene(Panel(P::Neon, 0x1B5E20, 0x76FF03, 0x002600))},
      {"ball_basket_night", scene(Ball(B::Basket, 0x311B92, 0x424242))},
  };
}

}  // namespace marvique::libgen
