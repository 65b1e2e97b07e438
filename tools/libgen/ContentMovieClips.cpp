// The movie-clip library: one template per row of the library table
// (project/ClipLibrary.h), templates/<name>.swf, with its thumbnail
// mc_thumb/mc<name>.bmp for the clip picker.
//
// Every clip loops for ever on its own (onEnterFrame scripts, one frame) and
// draws inside its stage (0, 0)-(w, h), which the builder reads for the
// clip's size, its crop mask and its turning centre. The clips are made by
// a few families, each a script of tools/libgen/scripts with its style as
// parameters: particles (snow, bubbles, rain, stars, hearts, confetti,
// fireflies, leaves, clouds ...), mouse trails, turning lights and rings,
// clocks, running banners, swinging arrows, a walking figure, writing pens
// and spiders on their threads.

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/ClipLibrary.h"
#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ClipGlyphs.h"
#include "tools/libgen/ClipScene.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

// Size of every clip thumbnail in pixels; the thumbnail drawings below use fixed coordinates
// inside 80 x 60, such as the centre (40, 30).
constexpr int32_t kThumbWidth = 80, kThumbHeight = 60;

// Formats a double for a script parameter without trailing zeros: std::to_string gives six
// decimals, so 0.6 becomes "0.600000", trimmed to "0.6", and 2 becomes "2.000000", then "2." and
// finally "2". The decimal point that std::to_string always writes stops the trim before the
// digits of 10 are reached, and anything finer than six decimals is rounded away.
std::string Number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A clip's movie and its thumbnail, written together.
struct TClipOutput {
  TLibraryOutput& out;
  std::string name;
  // Owned here from construction until the writer ends; M() hands it out for drawing.
  std::unique_ptr<TFlashMovie> movie;
  // The 80 x 60 thumbnail, filled with the background colour given to the constructor and painted
  // alongside the movie.
  TPainter thumb;

  // Members are initialised in declaration order, so `name` holds its moved value before the movie
  // and thumbnail are made; the stage is w x h.
  TClipOutput(TLibraryOutput& o, std::string n, int w, int h, uint32_t thumbBackground)
      : out(o), name(std::move(n)), movie(NewLibraryMovie(w, h, 24)),
        thumb(kThumbWidth, kThumbHeight, Hex(thumbBackground)) {}
  TFlashMovie& M() { return *movie; }
  // Ends the clip: the one frame script is added, the single frame is closed, and the movie is
  // written as template `name` and the thumbnail as mc_thumb/mc<name>.bmp. All drawing on both
  // must be done before this, and each writer below calls it once, as its last step.
  void Finish(const std::string& script) {
    AddFrameScript(*movie, script);
    movie->ShowFrame();
    out.WriteTemplate(name, *movie);
    out.WriteBytes("mc_thumb/mc" + name + ".bmp", BmpFileOf(thumb.Picture()));
  }
};

// ---------------------------------------------------------------- particles

struct TParticles {
  // The fields are filled by position in the table below, so their order is part of the table:
  // glyph, colours, motion, count, speed0/1, size0/1, sway, slant, spin, alpha0/1, glyphSize,
  // thumbBackground, w, h. "snow" reads as 60 flakes at speeds 0.6 to 1.8, sizes 40 to 110
  // percent, sway 18, slant 0.2, spin 2, alpha 70 to 100, 14-pixel glyphs, and the defaults after
  // that: background 0x1B2A49 and a 400 x 300 stage.
  TGlyph glyph;
  // One glyph clip per colour; it must not be empty, as the thumbnail picks colours by index
  // modulo its size.
  std::vector<uint32_t> colours;
  const char* motion;
  int count;
  double speed0, speed1;
  int size0, size1;  // percent
  double sway = 0, slant = 0, spin = 0;
  int alpha0 = 80, alpha1 = 100;
  // Pixel size of the glyph clips and the base of each glyph's size in the thumbnail.
  int glyphSize = 12;
  uint32_t thumbBackground = 0x1B2A49;
  // Stage size; only the cloud rows use other than the default, 600 x 200.
  int w = 400, h = 300;
};

// Each colour becomes its own glyph clip at depths 1, 2, ... named pt_glyph0, pt_glyph1, ..., and
// pt_glyphs tells the script how many there are; the thumbnail is painted here from the same
// style, apart from the script.
void WriteParticles(TLibraryOutput& out, const std::string& name, const TParticles& p) {
  TClipOutput c(out, name, p.w, p.h, p.thumbBackground);
  for (size_t g = 0; g < p.colours.size(); ++g)
    Place(c.M(), GlyphClip(c.M(), p.glyph, p.colours[g], p.glyphSize), uint16_t(1 + g), "pt_glyph" + std::to_string(g));
  // The thumbnail: the glyphs scattered as the clip shows them.
  uint32_t seed = 7;
  // A fixed seed of 7 and a linear congruential step in unsigned 32-bit arithmetic, which wraps,
  // give the same scatter on every run. The step keeps the bits above the lowest 16, takes them
  // modulo 1000 and divides by 1000, so each draw is one of 0, 0.001, ... 0.999.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) / 65536 % 1000 / 1000.0; };
  // At most 18 glyphs go into the picture, however many particles the clip has.
  int shown = std::min(p.count, 18);
  for (int i = 0; i < shown; ++i) {
    // A scale between size0 and size1 percent: for "snow" a draw of 0.5 gives (40 + 70 * 0.5) /
    // 100 = 0.75.
    double scale = (p.size0 + (p.size1 - p.size0) * next()) / 100.0;
    // The glyph shrinks by the thumbnail's ratio to the stage, is enlarged by 2.2 and is then held
    // to 3..26 pixels: for "snow" 14 * 0.75 * 80 / 400 * 2.2 = 4.62.
    double size = std::clamp(p.glyphSize * scale * kThumbWidth / p.w * 2.2, 3.0, 26.0);
    // Colours repeat in order; the position keeps a 6-pixel margin, x within 6..74 and y within
    // 6..54.
    PaintGlyph(c.thumb, p.glyph, p.colours[size_t(i) % p.colours.size()], 6 + next() * (kThumbWidth - 12),
               6 + next() * (kThumbHeight - 12), size);
  }
  // Integers go through std::to_string, doubles through Number, and the motion name is quoted so
  // the script reads it as text.
  TScriptParams params = {{"pt_w", std::to_string(p.w)}, {"pt_h", std::to_string(p.h)},
                          {"pt_motion", Quoted(p.motion)}, {"pt_count", std::to_string(p.count)},
                          {"pt_glyphs", std::to_string(p.colours.size())}, {"pt_speed0", Number(p.speed0)},
                          {"pt_speed1", Number(p.speed1)}, {"pt_size0", std::to_string(p.size0)},
                          {"pt_size1", std::to_string(p.size1)}, {"pt_sway", Number(p.sway)},
                          {"pt_slant", Number(p.slant)}, {"pt_spin", Number(p.spin)},
                          {"pt_alpha0", std::to_string(p.alpha0)}, {"pt_alpha1", std::to_string(p.alpha1)}};
  c.Finish(ComponentScript("clip_particles", params));
}

// ---------------------------------------------------------------- mouse trails

void WriteTrail(TLibraryOutput& out, const std::string& name, TGlyph glyph, std::vector<uint32_t> colours,
                double fall, uint32_t backdrop = 0x20243A) {
  // Trails always use a 400 x 300 stage and 16-pixel glyphs named tr_glyph0, ...; only the glyph,
  // colours, fall and thumbnail backdrop change between rows, and `colours` must not be empty.
  TClipOutput c(out, name, 400, 300, backdrop);
  for (size_t g = 0; g < colours.size(); ++g)
    Place(c.M(), GlyphClip(c.M(), glyph, colours[g], 16), uint16_t(1 + g), "tr_glyph" + std::to_string(g));
  // The picture lays 12 glyphs along an arc: t runs 0 to 1, x from 10 to 70, y = 44 - sin(3.2 t) *
  // 26 climbs to about 18 near the middle and ends near 45.5, and the size grows from 4 to 13.
  for (int i = 0; i < 12; ++i) {
    double t = i / 11.0;
    PaintGlyph(c.thumb, glyph, colours[size_t(i) % colours.size()], 10 + t * 60, 44 - std::sin(t * 3.2) * 26,
               4 + t * 9);
  }
  // The trail's limits are fixed here for every row: tr_max 60, tr_fade 3, sizes 50 to 120
  // percent; `fall` is the only number that varies.
  c.Finish(ComponentScript("clip_trail", {{"tr_w", "400"}, {"tr_h", "300"}, {"tr_glyphs", std::to_string(colours.size())},
                                          {"tr_max", "60"}, {"tr_fade", "3"}, {"tr_fall", Number(fall)},
                                          {"tr_size0", "50"}, {"tr_size1", "120"}}));
}

// ---------------------------------------------------------------- turning lights and rings

// Wedges (or rings) round the centre of a 300 x 300 clip, turning and breathing.
void WriteRays(TLibraryOutput& out, const std::string& name, std::vector<uint32_t> colours, int rays, double turn,
               int low, bool rings, uint32_t sun) {
  // The parts are drawn about (0, 0) inside one sprite that is placed at (150, 150), so any
  // rotation of sp_part pivots on the stage centre.
  const int32_t size = 300, r = 150;
  TClipOutput c(out, name, size, size, 0x10131F);
  TFlashMovie& m = c.M();
  TFlashSprite& part = m.AddSprite();
  for (int i = 0; i < rays; ++i) {
    uint32_t rgb = colours[size_t(i) % colours.size()];
    // Points at whichever shape this pass drew, ring or wedge, so one PlaceObject call serves both
    // kinds.
    TFlashShape* shape;
    if (rings) {
      // Ring i has radius r * (i + 1) / rays in integer arithmetic, so with 6 rings the radii are
      // 25, 50, ... 150 and the outermost reaches the stage edge; line widths cycle 3, 4, 5.
      shape = &m.AddCircle(0, 0, r * (i + 1) / rays);
      shape->SetLine(uint16_t(3 + i % 3), Colour(rgb, 200));
      // In the picture each ring is a coloured disc with a slightly smaller dark disc on top,
      // leaving a 1.5-pixel band.
      c.thumb.Circle(40, 30, 28.0 * (i + 1) / rays, Hex(rgb, 0.5));
      c.thumb.Circle(40, 30, 28.0 * (i + 1) / rays - 1.5, Hex(0x10131F, 0.8));
    } else {
      // Each ray takes half of its 2π / rays share, so wedges and gaps are equally wide: with 12
      // rays a wedge spans 15 degrees and one starts every 30.
      double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
      shape = &FilledPolygon(m, {{0, 0}, {int32_t(std::cos(a0) * r), int32_t(std::sin(a0) * r)},
                                 {int32_t(std::cos(a1) * r), int32_t(std::sin(a1) * r)}},
                             Colour(rgb, 120));
      c.thumb.Polygon({{40, 30}, {40 + std::cos(a0) * 45, 30 + std::sin(a0) * 45}, {40 + std::cos(a1) * 45, 30 + std::sin(a1) * 45}},
                      Hex(rgb, 0.55));
    }
    part.PlaceObject(shape, uint16_t(i + 1));
  }
  // The sprite's single frame is closed once every part is in it, before the sprite is placed.
  part.ShowFrame();
  Place(m, part, 1, "sp_part", r, r);
  // A sun colour of 0 means no disc, so pure black cannot be chosen as a sun.
  if (sun) {
    TFlashShape& disc = m.AddCircle(0, 0, 34);
    // The disc, radius 34, fades from white at its centre through the sun colour to that colour
    // fully transparent; it sits unnamed at depth 2, above the sprite.
    TSWFRGBARec colours2[] = {Colour(0xFFFFFF), Colour(sun), Colour(sun, 0)};
    disc.AddRadialGradient(colours2, 50, 50);
    Place(m, disc, 2, "", r, r);
    c.thumb.Circle(40, 30, 9, Hex(sun));
  }
  // sp_grow is 25 for rings and 6 for wedges; the period of 72 is the same for every row.
  c.Finish(ComponentScript("clip_spin", {{"sp_turn", Number(turn)}, {"sp_period", "72"}, {"sp_low", std::to_string(low)},
                                         {"sp_grow", rings ? "25" : "6"}}));
}

// ---------------------------------------------------------------- clocks

void WriteClock(TLibraryOutput& out, const std::string& name, uint32_t face, uint32_t rim, uint32_t hands, bool modern) {
  // The dial centre is (cx, cx) = (100, 100) on a 200 x 200 stage with radius 92; the rim is the
  // dial's own line, 4 wide on modern clocks and 8 on classic ones.
  const int32_t size = 200, r = 92, cx = 100;
  TClipOutput c(out, name, size, size, 0xECEFF1);
  TFlashMovie& m = c.M();
  TFlashShape& dial = m.AddCircle(cx, cx, r);
  TSWFRGBARec dialColours[] = {Colour(0xFFFFFF), Colour(face)};
  dial.AddRadialGradient(dialColours, 40, 35);
  dial.SetLine(uint16_t(modern ? 4 : 8), Colour(rim));
  Place(m, dial, 1);
  c.thumb.Circle(40, 30, 27, Hex(rim));
  c.thumb.Circle(40, 30, 24, Hex(face));
  for (int i = 0; i < 12; ++i) {
    // Angles run clockwise from twelve o'clock: x adds the sine and y subtracts the cosine because
    // y grows downward. For i = 3 the outer end is (186, 100) and, on a classic clock, the inner
    // end (172, 100).
    double a = i * M_PI / 6;
    // Every third tick, at 12, 3, 6 and 9, is longer, larger or thicker than the rest.
    int32_t len = i % 3 == 0 ? 14 : 7;
    int32_t x0 = cx + int32_t(std::sin(a) * (r - 6)), y0 = cx - int32_t(std::cos(a) * (r - 6));
    int32_t x1 = cx + int32_t(std::sin(a) * (r - 6 - len)), y1 = cx - int32_t(std::cos(a) * (r - 6 - len));
    // A modern clock marks hours with dots at the outer point, so x1 and y1 go unused there; a
    // classic one draws a line whose stroke is set on the next line.
    TFlashShape& tick = modern ? FilledCircle(m, x0, y0, i % 3 == 0 ? 5 : 3, Colour(hands)) : m.AddLine(x0, y0, x1, y1);
    if (!modern) tick.SetLine(uint16_t(i % 3 == 0 ? 4 : 2), Colour(hands));
    Place(m, tick, uint16_t(2 + i));
    c.thumb.Circle(40 + std::sin(a) * 20, 30 - std::cos(a) * 20, i % 3 == 0 ? 2 : 1, Hex(hands));
  }
  // Each hand is drawn pointing straight up from (0, 0), with a short tail below, in its own clip
  // placed at the dial centre and named for the script, so turning the clip turns the hand about
  // the centre.
  auto hand = [&](const char* handName, int32_t length, int32_t width, uint32_t rgb, uint16_t depth) {
    TFlashShape& shape = modern ? FilledRect(m, {-width / 2, -length, width / 2, 10}, Colour(rgb), width / 2)
                                : FilledPolygon(m, {{0, -length}, {width, 0}, {0, 12}, {-width, 0}}, Colour(rgb));
    Place(m, Clip(m, {&shape}), depth, handName, cx, cx);
  };
  // Depths 20 to 22 put the hands above the twelve ticks at 2 to 13, and the red cap at 23 covers
  // the point where they meet.
  hand("ck_hour", 48, 6, hands, 20);
  hand("ck_minute", 72, 4, hands, 21);
  hand("ck_second", 80, 2, 0xD32F2F, 22);
  Place(m, FilledCircle(m, cx, cx, 5, Colour(0xD32F2F)), 23);
  c.thumb.Line(40, 30, 40, 14, 2, Hex(hands));
  c.thumb.Line(40, 30, 51, 34, 2.5, Hex(hands));
  c.Finish(ComponentScript("clip_clock"));
}

// ---------------------------------------------------------------- banners

void WriteBanner(TLibraryOutput& out, const std::string& name, const std::u16string& text, uint32_t top,
                 uint32_t bottom, uint32_t ink) {
  // The stage is 460 x 70; text shows only from x 10 to 450, the width of the mask at depth 3,
  // which bn_left and bn_right repeat.
  const int32_t w = 460, h = 70;
  TClipOutput c(out, name, w, h, 0xFFFFFF);
  TFlashMovie& m = c.M();
  Place(m, GradientRect(m, {0, 0, w, h}, Colour(top), Colour(bottom), 14), 1);
  Place(m, OutlineRect(m, {3, 3, w - 3, h - 3}, 2, Colour(0xFFFFFF, 160), 11), 2);
  // The banner's own edge (a mask over depths 4 and 5) keeps the running text inside it.
  Place(m, FilledRect(m, {10, 0, w - 10, h}, Colour(0xFFFFFF)), 3).SetClipDepth(5);
  // The text clip starts at x = w, just past the right edge, and the shine at x = -200, before the
  // left edge, so both lie outside the masked run when the clip opens.
  TFlashText& field = DeviceText(m, text, ink, {0, 0, 900, 44}, 30, true);
  Place(m, Clip(m, {&field}), 4, "bn_text", w, 14);
  TFlashShape& shine = FilledPolygon(m, {{0, 0}, {40, 0}, {10, h}, {-30, h}}, Colour(0xFFFFFF, 90));
  Place(m, Clip(m, {&shine}), 5, "bn_shine", -200, 0);
  // The picture: the two gradient colours as upper and lower halves, with seven small ink bars
  // across the middle.
  c.thumb.RoundRect(2, 16, 76, 28, 6, Hex(top));
  c.thumb.RoundRect(2, 30, 76, 14, 6, Hex(bottom));
  for (int i = 0; i < 7; ++i) c.thumb.RoundRect(10 + i * 9, 24, 6, 12, 1, Hex(ink));
  c.Finish(ComponentScript("clip_banner", {{"bn_left", "10"}, {"bn_right", std::to_string(w - 10)}, {"bn_speed", "2"}}));
}

// ---------------------------------------------------------------- arrows

void WriteArrows(TLibraryOutput& out, const std::string& name, uint32_t rgb, bool down, uint32_t backdrop = 0xFAFAFA) {
  // Arrows pointing down get a tall 120 x 240 stage, the others a wide 240 x 120.
  const int32_t w = down ? 120 : 240, h = down ? 240 : 120;
  TClipOutput c(out, name, w, h, backdrop);
  TFlashMovie& m = c.M();
  for (int i = 0; i < 3; ++i) {
    // The chevron is written pointing right; for a down arrow each point (x, y) becomes (-y, x), a
    // quarter turn clockwise on screen, so the tip (30, 0) moves to (0, 30).
    std::vector<TPoint> chevron = {{-20, -40}, {0, -40}, {30, 0}, {0, 40}, {-20, 40}, {10, 0}};
    std::vector<std::pair<double, double>> thumb;
    for (TPoint& p : chevron) {
      if (down) p = {-p.Y, p.X};
      // The picture uses the turned point at 0.35 scale, the three chevrons 20 apart across x = 18
      // to 58, or 16 apart down y = 14 to 46.
      thumb.push_back({(down ? 40 : 18 + i * 20) + p.X * 0.35, (down ? 14 + i * 16 : 30) + p.Y * 0.35});
    }
    // Alpha falls 255, 195, 135 from the first chevron to the third, and the picture follows with
    // 1, 0.75, 0.5; each chevron is its own clip bb_part<i>, 60 pixels from the next along the
    // arrow.
    TFlashShape& shape = FilledPolygon(m, chevron, Colour(rgb, uint8_t(255 - i * 60)));
    Place(m, Clip(m, {&shape}), uint16_t(1 + i), "bb_part" + std::to_string(i), down ? w / 2 : 50 + i * 60,
          down ? 50 + i * 60 : h / 2);
    c.thumb.Polygon(thumb, Hex(rgb, 1 - i * 0.25));
  }
  // bb_parts matches the three chevrons, and the 14-pixel step goes into bb_dx or bb_dy, whichever
  // runs along the arrow.
  c.Finish(ComponentScript("clip_bob", {{"bb_parts", "3"}, {"bb_dx", down ? "0" : "14"}, {"bb_dy", down ? "14" : "0"},
                                        {"bb_period", "36"}, {"bb_lag", "5"}}));
}

// ---------------------------------------------------------------- the shopping girl

void WriteWalker(TLibraryOutput& out, const std::string& name) {
  // The figure is built from the hips: the legs hang down from (0, 0) and the dress, head and hair
  // rise above it, in a body sprite placed at (60, 150). The 48-pixel legs end at y = 198, on the
  // ground strip from 196 to 200, and wk_y repeats the 150.
  const int32_t w = 400, h = 200;
  TClipOutput c(out, name, w, h, 0xFFF3E0);
  TFlashMovie& m = c.M();
  // A limb is a rounded bar from y = 0 down to `length` in a clip of its own, so rotating the clip
  // swings it from its top end.
  auto limb = [&](int32_t length, uint32_t rgb) {
    return &Clip(m, {&FilledRect(m, {-4, 0, 4, length}, Colour(rgb), 4)});
  };
  TFlashSprite& body = m.AddSprite();
  // The legs take depths 1 and 2, under the dress at 3, so the dress covers their tops.
  Place(body, *limb(48, 0x37474F), 1, "wk_legA", 0, 0);
  Place(body, *limb(48, 0x455A64), 2, "wk_legB", 0, 0);
  Place(body, FilledPolygon(m, {{-18, 0}, {18, 0}, {10, -56}, {-10, -56}}, Colour(0xE91E63)), 3);
  Place(body, FilledCircle(m, 0, -72, 15, Colour(0xFFCC80)), 4);
  Place(body, FilledPolygon(m, {{-16, -78}, {16, -78}, {18, -60}, {10, -84}, {-10, -84}, {-18, -60}}, Colour(0x5D4037)), 5);
  // The arm hangs from the shoulder, placed at (0, -50) in the body, with the bag 50 pixels down
  // it; its frame is closed before it is placed, and the body's frame after the arm is in.
  TFlashSprite& arm = m.AddSprite();
  Place(arm, FilledRect(m, {-3, 0, 3, 38}, Colour(0xFFCC80), 3), 1);
  Place(arm, GlyphClip(m, TGlyph::Bag, 0x26A69A, 28), 2, "", 0, 50);
  arm.ShowFrame();
  Place(body, arm, 6, "wk_arm", 0, -50);
  body.ShowFrame();
  Place(m, body, 1, "wk_body", 60, 150);
  Place(m, FilledRect(m, {0, 196, w, 200}, Colour(0xBCAAA4)), 2);
  c.thumb.Polygon({{33, 44}, {47, 44}, {44, 22}, {36, 22}}, Hex(0xE91E63));
  c.thumb.Circle(40, 16, 6, Hex(0xFFCC80));
  c.thumb.Line(37, 44, 34, 56, 3, Hex(0x37474F));
  c.thumb.Line(43, 44, 46, 56, 3, Hex(0x455A64));
  PaintGlyph(c.thumb, TGlyph::Bag, 0x26A69A, 52, 40, 11);
  c.Finish(ComponentScript("clip_walker", {{"wk_w", std::to_string(w)}, {"wk_y", "150"}, {"wk_speed", "1.6"}}));
}

// ---------------------------------------------------------------- writing pens

void WritePen(TLibraryOutput& out, const std::string& name, uint32_t paper, uint32_t ink, uint32_t penColour, bool book) {
  // Both kinds share the 320 x 220 stage and seven rules 24 apart at y = 40, 64, ... 184, running
  // from x 24 to 296. The book kind adds a cover with two pages, x 10 to 158 and 162 to 310,
  // either side of a 4-pixel spine.
  const int32_t w = 320, h = 220;
  TClipOutput c(out, name, w, h, 0x8D6E63);
  TFlashMovie& m = c.M();
  if (book) {
    Place(m, FilledRect(m, {0, 0, w, h}, Colour(0x6D4C41), 8), 1);
    Place(m, FilledRect(m, {10, 8, w / 2 - 2, h - 8}, Colour(paper), 4), 2);
    Place(m, FilledRect(m, {w / 2 + 2, 8, w - 10, h - 8}, Colour(paper), 4), 3);
    Place(m, FilledRect(m, {w / 2 - 2, 8, w / 2 + 2, h - 8}, Colour(0x5D4037)), 4);
  } else {
    Place(m, FilledRect(m, {0, 0, w, h}, Colour(paper), 4), 1);
  }
  for (int i = 0; i < 7; ++i) Place(m, FilledRect(m, {24, 40 + i * 24, w - 24, 41 + i * 24}, Colour(0x90CAF9, 150)), uint16_t(10 + i));
  TFlashSprite& pen = m.AddSprite();
  // The nib tip is the pen sprite's origin; placed at (24, 38) it stands two pixels above the
  // first rule, the same top that pw_top gives the script.
  Place(pen, FilledPolygon(m, {{0, 0}, {6, -10}, {46, -58}, {40, -64}, {0, -14}, {-4, -6}}, Colour(penColour)), 1);
  Place(pen, FilledPolygon(m, {{0, 0}, {6, -10}, {-4, -6}}, Colour(0x212121)), 2);
  pen.ShowFrame();
  Place(m, pen, 30, "pw_pen", 24, 38);
  c.thumb.RoundRect(6, 6, 68, 48, 3, Hex(paper));
  for (int i = 0; i < 4; ++i) c.thumb.Line(12, 16 + i * 9, i == 3 ? 40 : 66, 16 + i * 9, 1.2, Hex(ink));
  c.thumb.Line(40, 43, 56, 24, 3, Hex(penColour));
  // pw_gap and pw_lines repeat the rules' spacing and count, and pw_left is 28 on a book and 24
  // otherwise. The ink colour is passed as a decimal number: 0x1A237E is written "1713022".
  c.Finish(ComponentScript("clip_pen", {{"pw_left", book ? "28" : "24"}, {"pw_right", std::to_string(w - 28)},
                                        {"pw_top", "38"}, {"pw_gap", "24"}, {"pw_lines", "7"}, {"pw_width", "2"},
                                        {"pw_colour", std::to_string(ink)}}));
}

// ---------------------------------------------------------------- spiders

void WriteSpider(TLibraryOutput& out, const std::string& name, uint32_t body, uint32_t thread, uint32_t backdrop = 0xE8EAF6) {
  // Eight legs, four per side at -45, -15, 15 and 45 degrees, run 20 pixels out from (0, 0) and
  // are lowered by 6; the first on the left ends at (-14, -8) after truncation.
  const int32_t w = 400, h = 300;
  TClipOutput c(out, name, w, h, backdrop);
  TFlashMovie& m = c.M();
  std::vector<TFlashVisualObject*> legParts;
  for (int side : {-1, 1})
    for (int i = 0; i < 4; ++i) {
      double a = (-45 + i * 30) * M_PI / 180;
      TFlashShape& leg = m.AddLine(0, 0, int32_t(side * std::cos(a) * 20), int32_t(std::sin(a) * 20 + 6));
      leg.SetLine(2, Colour(body));
      legParts.push_back(&leg);
    }
  // All the legs share one sprite named sd_legs inside the spider sprite, so they move as one; the
  // body, head and eyes are drawn over them at depths 2 to 5.
  TFlashSprite& legs = m.AddSprite();
  // Leg depths in the sprite are 1 to 8 in the order the legs were made.
  for (size_t i = 0; i < legParts.size(); ++i) legs.PlaceObject(legParts[i], uint16_t(i + 1));
  legs.ShowFrame();
  TFlashSprite& spider = m.AddSprite();
  Place(spider, legs, 1, "sd_legs");
  Place(spider, FilledCircle(m, 0, 4, 10, Colour(body)), 2);
  Place(spider, FilledCircle(m, 0, -8, 6, Colour(body)), 3);
  Place(spider, FilledCircle(m, -2, -9, 2, Colour(0xFFFFFF)), 4);
  Place(spider, FilledCircle(m, 2, -9, 2, Colour(0xFFFFFF)), 5);
  spider.ShowFrame();
  // The spider starts at (200, 100), half across and a third down the stage. The movie draws no
  // thread; its colour reaches the script only as sd_colour, in decimal like the pen's ink.
  Place(m, spider, 1, "sd_body", w / 2, h / 3);
  c.thumb.Line(40, 0, 40, 30, 1, Hex(thread));
  for (int side : {-1, 1})
    for (int i = 0; i < 4; ++i) c.thumb.Line(40, 34, 40 + side * 10, 28 + i * 4, 1.2, Hex(body));
  c.thumb.Circle(40, 34, 5, Hex(body));
  c.thumb.Circle(40, 28, 3, Hex(body));
  c.Finish(ComponentScript("clip_spider", {{"sd_w", std::to_string(w)}, {"sd_h", std::to_string(h)},
                                           {"sd_colour", std::to_string(thread)}}));
}

// ---------------------------------------------------------------- the table

TClipWriter Particles(TParticles p) {
  // Wraps one particle style as a clip writer; the lambda holds its own copy of `p`, so the
  // table's temporaries can go once the map is built.
  return [p](TLibraryOutput& out, const std::string& name) { WriteParticles(out, name, p); };
}

// This file's writers by template name, built once on first call and kept for the run. A name
// listed twice keeps only its first writer, as std::map construction does, with no error; clashes
// with the other families are caught in AllClipWriters.
const std::map<std::string, TClipWriter>& ClipWriters() {
  using G = TGlyph;
  // Colour lists shared by several rows; each TParticles copies the list it uses.
  const std::vector<uint32_t> white = {0xFFFFFF}, confetti = {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA, 0xFB8C00};
  static const std::map<std::string, TClipWriter> writers = {
      {"snow", Particles({G::Flake, white, "fall", 60, 0.6, 1.8, 40, 110, 18, 0.2, 2, 70, 100, 14})},
      {"snow_heavy", Particles({G::Flake, {0xFFFFFF, 0xE3F2FD}, "fall", 110, 1.2, 3, 60, 150, 10, 0.8, 3, 70, 100, 20, 0x37474F})},
      {"snow_gentle", Particles({G::Glow, white, "fall", 40, 0.3, 0.9, 30, 80, 24, 0, 0, 50, 90, 12, 0x5D4037})},
      {"snow_blue", Particles({G::Flake, {0x90CAF9, 0xBBDEFB, 0xFFFFFF}, "fall", 70, 0.5, 1.5, 40, 120, 16, -0.2, 2, 70, 100, 16, 0x006064})},
      {"bubbles", Particles({G::Bubble, {0xB3E5FC, 0xE1F5FE}, "rise", 30, 0.6, 1.6, 40, 140, 10, 0, 0, 70, 100, 24, 0x0D47A1})},
      {"bubbles_blue", Particles({G::Bubble, {0x4FC3F7, 0x81D4FA, 0x0288D1}, "rise", 45, 0.8, 2, 30, 110, 6, 0, 0, 60, 100, 22, 0x01579B})},
      {"bubbles_ocean", Particles({G::Bubble, {0x80DEEA, 0xB2EBF2}, "rise", 60, 1, 2.6, 20, 80, 4, 0.1, 0, 60, 95, 20, 0x004D40})},
      {"cloud", Particles({G::Cloud, {0xFFFFFF, 0xF5F5F5}, "drift", 7, 0.2, 0.6, 80, 180, 20, 0, 0, 70, 95, 80, 0x64B5F6, 600, 200})},
      {"cloud_dark", Particles({G::Cloud, {0x90A4AE, 0x78909C, 0xB0BEC5}, "drift", 9, 0.3, 0.9, 90, 200, 20, 0, 0, 75, 95, 80, 0x37474F, 600, 200})},
      {"cloud_pink", Particles({G::Cloud, {0xF8BBD0, 0xFCE4EC, 0xE1BEE7}, "drift", 7, 0.2, 0.5, 80, 170, 20, 0, 0, 70, 95, 80, 0x7E57C2, 600, 200})},
      {"firefly", Particles({G::Glow, {0xEEFF41, 0xC6FF00}, "wander", 25, 0.5, 1.4, 40, 100, 0, 0, 0, 60, 100, 16, 0x102027})},
      {"firefly_gold", Particles({G::Glow, {0xFFD54F, 0xFFB300}, "wander", 30, 0.4, 1.2, 40, 110, 0, 0, 0, 60, 100, 16, 0x1A1A2E})},
      {"firefly_green", Particles({G::Glow, {0x69F0AE, 0x00E676}, "wander", 30, 0.5, 1.5, 30, 90, 0, 0, 0, 60, 100, 14, 0x0B1F14})},
      {"stars_twinkle", Particles({G::Sparkle, {0xFFFFFF, 0xFFF59D, 0xB3E5FC}, "twinkle", 45, 0.5, 1.5, 30, 110, 0, 0, 1, 60, 100, 16, 0x0D1B2A})},
      {"night_stars", Particles({G::Star, {0xFFF9C4, 0xFFFFFF}, "twinkle", 60, 0.3, 1.2, 20, 70, 0, 0, 0, 50, 100, 12, 0x000814})},
      {"stars_purple", Particles({G::Star, {0xCE93D8, 0xBA68C8, 0xF3E5F5}, "twinkle", 40, 0.4, 1.4, 30, 100, 0, 0, 2, 60, 100, 16, 0x1A0033})},
      {"falling_stars", Particles({G::Star, {0xFFEB3B, 0xFFC107, 0xFFFFFF}, "fall", 30, 1.2, 2.8, 40, 100, 6, 0.6, 6, 80, 100, 16, 0x4A0072})},
      {"rain", Particles({G::Drop, {0xB3E5FC, 0xE1F5FE}, "fall", 80, 7, 11, 60, 120, 0, 0, 0, 50, 85, 22, 0x263238})},
      {"drizzle", Particles({G::Drop, {0xECEFF1}, "fall", 70, 4, 6, 60, 110, 0, 0, 0, 70, 95, 26, 0x455A64})},
      {"rain_storm", Particles({G::Drop, {0x90CAF9, 0xFFFFFF}, "fall", 130, 10, 15, 70, 140, 0, 1.5, 0, 50, 90, 26, 0x1C2331})},
      {"hearts_rising", Particles({G::Heart, {0xE91E63, 0xF06292, 0xFF4081}, "rise", 25, 0.6, 1.6, 40, 120, 14, 0, 2, 75, 100, 22, 0xFCE4EC})},
      {"hearts_float", Particles({G::Heart, {0xF48FB1, 0xFF80AB, 0xFFFFFF}, "wander", 20, 0.4, 1, 40, 110, 0, 0, 1, 70, 100, 22, 0x880E4F})},
      {"hearts_fall", Particles({G::Heart, {0xD50000, 0xFF1744, 0xFF8A80}, "fall", 35, 0.8, 2, 40, 110, 16, 0, 3, 80, 100, 20, 0xFFEBEE})},
      {"confetti", Particles({G::Confetti, confetti, "fall", 90, 1, 2.6, 50, 120, 20, 0, 12, 90, 100, 10, 0xFFFFFF})},
      {"confetti_gold", Particles({G::Confetti, {0xFFD700, 0xFFC107, 0xFFF8E1, 0xE0C068}, "fall", 90, 1, 2.4, 50, 120, 20, 0, 12, 90, 100, 10, 0x3E2723})},
      {"confetti_party", Particles({G::Star, confetti, "fall", 60, 1, 2.4, 40, 100, 16, 0, 8, 90, 100, 14, 0xFFFDE7})},
      {"balloons", Particles({G::Balloon, {0xE53935, 0x1E88E5, 0xFDD835, 0x43A047, 0x8E24AA}, "rise", 12, 0.6, 1.3, 70, 120, 12, 0, 0, 90, 100, 40, 0xE3F2FD})},
      {"leaves", Particles({G::Leaf, {0xE65100, 0xF9A825, 0xBF360C, 0x8D6E63}, "fall", 30, 0.8, 1.8, 50, 120, 30, 0.4, 5, 85, 100, 24, 0xFFF8E1})},
      {"petals", Particles({G::Petal, {0xF8BBD0, 0xFCE4EC, 0xF48FB1}, "fall", 45, 0.6, 1.5, 40, 110, 26, 0.5, 4, 80, 100, 16, 0x4A148C})},
      {"seeds", Particles({G::Seed, {0xFFFFFF, 0xF5F5F5}, "rise", 20, 0.3, 0.9, 60, 120, 30, 0.5, 1, 70, 100, 18, 0x8BC34A})},
      {"gold_dust", Particles({G::Glow, {0xFFE082, 0xFFD54F, 0xFFF8E1}, "fall", 80, 0.2, 0.7, 40, 100, 12, 0.1, 0, 60, 100, 16, 0x212121})},
      {"sparks", Particles({G::Glow, {0xFF6D00, 0xFFAB00, 0xFFD180}, "rise", 60, 1.5, 3.5, 15, 55, 8, 0, 0, 70, 100, 12, 0x1B0000})},
      {"sparkles", Particles({G::Sparkle, {0xFFFFFF, 0xFFF59D}, "twinkle", 35, 1, 2.5, 40, 130, 0, 0, 6, 60, 100, 20, 0x311B92})},
      {"stars_burst", Particles({G::Star, {0xFFEB3B, 0xFF9800, 0xFFFFFF}, "burst", 50, 1, 2.5, 40, 100, 0, 0, 0, 80, 100, 14, 0x1A237E})},
      {"warp_lines", Particles({G::Streak, {0xFFFFFF, 0x80D8FF}, "burst", 70, 2, 4, 60, 140, 0, 0, 0, 60, 100, 30, 0x000000})},
      {"spacetime", Particles({G::Ring, {0x7C4DFF, 0x18FFFF, 0xFFFFFF}, "grow", 10, 1, 1, 10, 260, 0, 0, 0, 80, 100, 60, 0x0A0A23})},
      {"tunnel", Particles({G::Ring, {0xFF4081, 0xFFD740, 0x69F0AE}, "grow", 12, 1, 1, 10, 300, 0, 0, 0, 80, 100, 60, 0x120012})},
      {"orbit_balls", Particles({G::Ball, {0xE53935, 0x1E88E5, 0xFDD835, 0x43A047, 0x8E24AA, 0xFB8C00}, "orbit", 6, 0.8, 0.8, 50, 120, 0, 0, 0, 100, 100, 40, 0xECEFF1})},
      {"bouncing_balls", Particles({G::Ball, {0xF44336, 0x2196F3, 0xFFEB3B, 0x4CAF50}, "bounce", 6, 2.5, 4, 80, 130, 0, 0, 0, 100, 100, 36, 0xFAFAFA})},
      {"shopping_bags", Particles({G::Bag, {0xE91E63, 0x26A69A, 0xFFA726, 0x5C6BC0}, "fall", 14, 0.8, 1.6, 60, 110, 14, 0, 2, 95, 100, 32, 0xFFF3E0})},
      {"mouse_stars", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Star, {0xFFEB3B, 0xFFC107, 0xFFFFFF}, 0.6); }},
      {"mouse_hearts", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Heart, {0xE91E63, 0xFF80AB}, -0.8); }},
      {"mouse_bubbles", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Bubble, {0x81D4FA, 0xE1F5FE}, -1.2, 0x01579B); }},
      {"mouse_sparkle", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Sparkle, {0xFFFFFF, 0xB388FF, 0x84FFFF}, 0.2, 0x311B92); }},
      {"mouse_snow", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Flake, {0xFFFFFF, 0xB3E5FC}, 1.0, 0x37474F); }},
      {"mouse_confetti", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Confetti, {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5}, 1.4); }},
      {"radial", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0xFFFFFF}, 16, 0.6, 40, false, 0); }},
      {"light_rays", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0xFFF59D, 0xFFFFFF}, 12, 0.3, 30, false, 0); }},
      {"sun_rays", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0xFFB300, 0xFFE082}, 18, 0.4, 50, false, 0xFFC107); }},
      {"spot_rays", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0x80D8FF, 0xFFFFFF, 0xEA80FC}, 6, 1.2, 20, false, 0xFFFFFF); }},
      {"rainbow_radial", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x5E35B1}, 24, 0.8, 60, false, 0); }},
      {"rings", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0x00E5FF, 0x651FFF, 0xF50057}, 6, 0, 30, true, 0); }},
      {"clock_classic", [](TLibraryOutput& o, const std::string& n) { WriteClock(o, n, 0xFFF8E1, 0x6D4C41, 0x3E2723, false); }},
      {"clock_modern", [](TLibraryOutput& o, const std::string& n) { WriteClock(o, n, 0xECEFF1, 0x263238, 0x263238, true); }},
      {"banner_welcome", [](TLibraryOutput& o, const std::string& n) { WriteBanner(o, n, u"Welcome to our home page!", 0x42A5F5, 0x1565C0, 0xFFFFFF); }},
      {"banner_sale", [](TLibraryOutput& o, const std::string& n) { WriteBanner(o, n, u"Big sale today: up to 50% off", 0xFF7043, 0xD84315, 0xFFFDE7); }},
      {"banner_greeting", [](TLibraryOutput& o, const std::string& n) { WriteBanner(o, n, u"Happy holidays from all of us", 0x66BB6A, 0x2E7D32, 0xFFFFFF); }},
      {"arrow_right", [](TLibraryOutput& o, const std::string& n) { WriteArrows(o, n, 0x1E88E5, false); }},
      {"arrow_down", [](TLibraryOutput& o, const std::string& n) { WriteArrows(o, n, 0xE53935, true); }},
      {"shopping_gifl", WriteWalker},
      {"book_write1", [](TLibraryOutput& o, const std::string& n) { WritePen(o, n, 0xFFFDE7, 0x1A237E, 0x1565C0, true); }},
      {"book_write2", [](TLibraryOutput& o, const std::string& n) { WritePen(o, n, 0xFFFFFF, 0x212121, 0xC62828, false); }},
      {"book_write3", [](TLibraryOutput& o, const std::string& n) { WritePen(o, n, 0xF1F8E9, 0x1B5E20, 0xFFB300, true); }},
      {"spider", [](TLibraryOutput& o, const std::string& n) { WriteSpider(o, n, 0x212121, 0x757575); }},
      {"spider_green", [](TLibraryOutput& o, const std::string& n) { WriteSpider(o, n, 0x2E7D32, 0x81C784, 0xFFF59D); }},
      {"spider_red", [](TLibraryOutput& o, const std::string& n) { WriteSpider(o, n, 0xE53935, 0xEF9A9A, 0x4E342E); }},
      // More of the particle family: other glyphs, colours, motions and skies.
      {"snow_night", Particles({G::Flake, {0xFFFFFF, 0xB3E5FC}, "fall", 80, 0.5, 1.4, 30, 100, 20, 0.3, 2, 70, 100, 14, 0x1B5E20})},
      {"bubbles_pink", Particles({G::Bubble, {0xF8BBD0, 0xF48FB1, 0xFFFFFF}, "rise", 35, 0.5, 1.4, 40, 120, 12, 0, 0, 70, 100, 26, 0xAD1457})},
      {"bubbles_soap", Particles({G::Bubble, {0xB39DDB, 0x80DEEA, 0xFFF59D, 0xA5D6A7}, "wander", 18, 0.4, 1, 60, 150, 0, 0, 0, 70, 100, 34, 0x6A1B9A})},
      {"hearts_gold", Particles({G::Heart, {0xFFD54F, 0xFFECB3}, "wander", 22, 0.4, 1.1, 40, 110, 0, 0, 1, 75, 100, 22, 0x4A0010})},
      {"hearts_valentine", Particles({G::Heart, {0xD50000, 0xFF1744, 0xFFFFFF}, "burst", 40, 1, 2.2, 40, 110, 0, 0, 2, 80, 100, 22, 0xF8BBD0})},
      {"leaves_green", Particles({G::Leaf, {0x7CB342, 0x558B2F, 0xC0CA33}, "fall", 28, 0.7, 1.6, 50, 120, 28, -0.3, 5, 85, 100, 24, 0xE1F5FE})},
      {"petals_white", Particles({G::Petal, {0xFFFFFF, 0xFFF8E1}, "fall", 40, 0.5, 1.3, 40, 110, 24, 0.4, 4, 80, 100, 16, 0x2E7D32})},
      {"stars_rainbow", Particles({G::Star, confetti, "twinkle", 40, 0.5, 1.5, 40, 120, 0, 0, 2, 70, 100, 18, 0xE1F5FE})},
      {"stars_blue_fall", Particles({G::Star, {0x40C4FF, 0x80D8FF, 0xFFFFFF}, "fall", 30, 1, 2.4, 40, 100, 6, -0.5, 6, 80, 100, 16, 0x00695C})},
      {"confetti_blue", Particles({G::Confetti, {0x1E88E5, 0x42A5F5, 0xBBDEFB, 0xFFFFFF}, "fall", 90, 1, 2.4, 50, 120, 20, 0, 12, 90, 100, 10, 0x0D1B4A})},
      {"sparkles_gold", Particles({G::Sparkle, {0xFFD54F, 0xFFF8E1}, "twinkle", 40, 1, 2.5, 40, 130, 0, 0, 6, 60, 100, 20, 0x5D0A0A})},
      {"glow_orbs", Particles({G::Glow, {0xFF80AB, 0xEA80FC, 0x8C9EFF}, "wander", 20, 0.3, 0.9, 80, 200, 0, 0, 0, 40, 80, 30, 0x1A0033})},
      {"firefly_blue", Particles({G::Glow, {0x40C4FF, 0x84FFFF}, "wander", 30, 0.5, 1.4, 30, 90, 0, 0, 0, 60, 100, 14, 0x001F2E})},
      {"america_fireworks", Particles({G::Star, {0xB22234, 0xFFFFFF, 0x3C3B6E, 0x90CAF9}, "burst", 60, 1.2, 2.8, 40, 100, 0, 0, 0, 80, 100, 14, 0x0B0B2A})},
      {"america_balloons", Particles({G::Balloon, {0xB22234, 0xFFFFFF, 0x3C3B6E}, "rise", 12, 0.6, 1.3, 70, 120, 12, 0, 0, 90, 100, 40, 0x90CAF9})},
      {"gold_burst", Particles({G::Glow, {0xFFD700, 0xFFECB3, 0xFFA000}, "burst", 70, 1.5, 3.5, 30, 90, 0, 0, 0, 70, 100, 14, 0x000000})},
      {"light_streaks", Particles({G::Streak, {0xFF80AB, 0xFFFFFF, 0xEA80FC}, "burst", 50, 2, 4, 60, 140, 0, 0, 0, 60, 100, 30, 0x0A3D62})},
      {"intro_rings", Particles({G::Ring, {0xFFD54F, 0xFFFFFF}, "grow", 8, 1, 1, 10, 260, 0, 0, 0, 80, 100, 60, 0x1B1B1B})},
      {"streak_lines", Particles({G::Streak, {0x18FFFF, 0x00B8D4}, "burst", 60, 2.5, 5, 60, 140, 0, 0, 0, 60, 100, 30, 0x002F3F})},
      {"pulse_rings", Particles({G::Ring, {0x69F0AE, 0x00E676, 0xB9F6CA}, "grow", 6, 1, 1, 10, 240, 0, 0, 0, 80, 100, 60, 0x00251A})},
      {"ripple_rings", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0x4FC3F7, 0x0288D1, 0xB3E5FC}, 7, 0, 40, true, 0); }},
      {"circle_sunburst", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0xFF7043, 0xFFAB91}, 10, 0.9, 40, false, 0xFFEB3B); }},
      {"rings_gold", [](TLibraryOutput& o, const std::string& n) { WriteRays(o, n, {0xFFD54F, 0xFFA000, 0xFFF8E1}, 5, 0, 25, true, 0xFFD54F); }},
      {"clock_kitchen", [](TLibraryOutput& o, const std::string& n) { WriteClock(o, n, 0xFFEBEE, 0xE53935, 0x212121, true); }},
      {"clock_night", [](TLibraryOutput& o, const std::string& n) { WriteClock(o, n, 0x546E7A, 0x102027, 0xFFFFFF, true); }},
      {"clock_gold", [](TLibraryOutput& o, const std::string& n) { WriteClock(o, n, 0xFFF8E1, 0xC9A227, 0x5D4037, false); }},
      {"clock_blue", [](TLibraryOutput& o, const std::string& n) { WriteClock(o, n, 0xE3F2FD, 0x1565C0, 0x0D47A1, false); }},
      {"banner_new", [](TLibraryOutput& o, const std::string& n) { WriteBanner(o, n, u"New arrivals every week", 0xAB47BC, 0x6A1B9A, 0xFFFFFF); }},
      {"banner_opening", [](TLibraryOutput& o, const std::string& n) { WriteBanner(o, n, u"Launch day this Saturday", 0xFFD54F, 0xFFA000, 0x3E2723); }},
      {"banner_offer", [](TLibraryOutput& o, const std::string& n) { WriteBanner(o, n, u"Special offer: free delivery", 0x26A69A, 0x00695C, 0xFFFFFF); }},
      {"pen_notepad", [](TLibraryOutput& o, const std::string& n) { WritePen(o, n, 0xFFF59D, 0x1565C0, 0xD32F2F, false); }},
      {"pen_green", [](TLibraryOutput& o, const std::string& n) { WritePen(o, n, 0xE8F5E9, 0x2E7D32, 0x212121, false); }},
      {"arrow_right_green", [](TLibraryOutput& o, const std::string& n) { WriteArrows(o, n, 0x43A047, false, 0xF1F8E9); }},
      {"arrow_down_orange", [](TLibraryOutput& o, const std::string& n) { WriteArrows(o, n, 0xFFB300, true, 0x263238); }},
      {"mouse_leaves", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Leaf, {0xE65100, 0xF9A825, 0x8D6E63}, 1.2, 0xFFF8E1); }},
      {"mouse_petals", [](TLibraryOutput& o, const std::string& n) { WriteTrail(o, n, G::Petal, {0xF8BBD0, 0xFFFFFF}, 0.8, 0x880E4F); }},
  };
  return writers;
}

// Every clip writer by its template name: those of this file and the scenes.
const std::map<std::string, TClipWriter>& AllClipWriters() {
  // Merged once, on first use: this file's writers first, then each family's in turn. A name
  // already present makes emplace fail and throws, so no writer is replaced without notice.
  static const std::map<std::string, TClipWriter> all = [] {
    std::map<std::string, TClipWriter> writers = ClipWriters();
    for (auto family : {ThingClipWriters, LifeClipWriters, SignClipWriters, SolidClipWriters})
      for (auto& [name, writer] : family())
        if (!writers.emplace(name, writer).second) throw std::logic_error("two clips are named " + name);
    return writers;
  }();
  return all;
}

// Only the library table decides what is written: one template per row, in its order, and writers
// with no row go unused.
void WriteMovieClipLibrary(TLibraryOutput& out) {
  for (const TClipLibraryRow& row : ClipLibraryRows()) {
    // A row with an empty template name has nothing to draw and is skipped.
    if (!*row.templateName) continue;
    // AllClipWriters() returns the same static map each time, so this find and the end() it is
    // compared with belong to one map.
    auto writer = AllClipWriters().find(row.templateName);
    // A row with a name but no writer stops the whole build, naming the row's caption.
    if (writer == AllClipWriters().end())
      throw std::runtime_error(std::string("no clip is drawn for the library row \"") + row.caption + "\"");
    writer->second(out, row.templateName);
  }
}

// Built during static initialisation, this hands WriteMovieClipLibrary over under the name
// "movie-clip library".
const TContentRegistrar registrar({"movie-clip library", WriteMovieClipLibrary});

}  // namespace

}  // namespace marvique::libgen
