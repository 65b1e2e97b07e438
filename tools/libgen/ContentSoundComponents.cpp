// The background sound's components: albumboader/start_sound_loop.swf, which
// starts the page's sound (exported as "bgsound") as an endless loop, and the
// sound controls albumboader/sound_control1.swf ... sound_control7.swf, which
// stop it (stopAllSounds) and play it again (a Sound on the control that
// attaches "bgsound").
//
// A control is drawn inside 100 x 30. Its named parts: "sc_on" (shown while
// the sound plays) and "sc_off" (shown when it is stopped), the buttons
// "sc_playbtn" and "sc_stopbtn", or "sc_togglebtn" for the switching styles,
// and moving pieces "sc_bar0" ... (level bars) or "sc_disc" (a record).
// Each is drawn through a twin canvas, which paints the options editor's
// picture of it at the same time: mc_thumb/options/sound_control<N>.bmp,
// the control as it shows while the page's sound plays.

#include <cmath>
#include <string>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/ComponentStyles.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/TwinCanvas.h"

namespace marvique::libgen {

namespace {

constexpr int32_t W = kSoundControlWidth, H = kSoundControlHeight;

// The control's logic, the same for every style. The page starts the sound
// itself (a loop starter or a start at frame 1), so a control starts in the
// playing state.

// A clip for a button: its face plus a transparent cover of the hit area, so
// the whole area answers the mouse.
TFlashSprite& ButtonClip(TFlashMovie& m, TRect hit, std::initializer_list<TFlashVisualObject*> face) {
  TFlashSprite& sprite = m.AddSprite();
  uint16_t depth = 1;
  for (TFlashVisualObject* part : face) sprite.PlaceObject(part, depth++);
  sprite.PlaceObject(&FilledRect(m, hit, Colour(0, 0)), depth);
  sprite.ShowFrame();
  return sprite;
}

TFlashShape& Triangle(TTwinCanvas& c, int32_t cx, int32_t cy, int32_t size, uint32_t rgb) {
  return c.Polygon({{cx - size / 2, cy - size}, {cx + size, cy}, {cx - size / 2, cy + size}}, rgb);
}

// Level bars standing on `bottom`, drawn upwards from their clip's origin so
// that a y scale shrinks them towards the bottom; named sc_bar<i>.
TFlashSprite& LevelBars(TTwinCanvas& c, int32_t count, int32_t left, int32_t step, int32_t width, int32_t bottom,
                        const int32_t* heights, uint32_t rgb, bool named) {
  TFlashMovie& m = c.Movie();
  TFlashSprite& group = m.AddSprite();
  for (int32_t i = 0; i < count; ++i) {
    c.SetOrigin(left + i * step, bottom);
    TFlashShape& bar = c.Rect({0, -heights[i], width, 0}, rgb);
    c.SetOrigin(0, 0);
    TFlashSprite& clip = Clip(m, {&bar});
    Place(group, clip, uint16_t(i + 1), named ? "sc_bar" + std::to_string(i) : "", left + i * step, bottom);
  }
  group.ShowFrame();
  return group;
}

// What the control shows while the sound is stopped: in the movie, not in
// its picture (which shows it playing, as a page starts).
template <typename Draw>
auto Stopped(TTwinCanvas& c, Draw draw) {
  c.SetPainting(false);
  auto&& drawn = draw();
  c.SetPainting(true);
  return &drawn;
}

void DrawControl(TTwinCanvas& c, const TSoundControlStyle& s) {
  TFlashMovie& m = c.Movie();
  constexpr uint32_t white = 0xFFFFFF;
  switch (s.Kind) {
    case TSoundControlKind::TwoRound: {
      static const int32_t on[4] = {12, 19, 22, 15}, off[4] = {4, 4, 4, 4};
      Place(m, c.Rect({0, 0, W, H}, s.Base, 8), 1);
      Place(m, LevelBars(c, 4, 64, 8, 6, 28, on, s.Accent, true), 5, "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& { return LevelBars(c, 4, 64, 8, 6, 28, off, s.Muted, false); }), 6, "sc_off");
      Place(m, ButtonClip(m, {3, 4, 25, 26}, {&c.Circle(14, 15, 11, 0x455A64), &Triangle(c, 15, 15, 6, white)}), 10,
            "sc_playbtn");
      Place(m, ButtonClip(m, {33, 4, 55, 26}, {&c.Circle(44, 15, 11, 0x455A64), &c.Rect({39, 10, 49, 20}, white)}), 11,
            "sc_stopbtn");
      break;
    }
    case TSoundControlKind::Speaker: {
      Place(m, c.Rect({0, 0, W, H}, s.Base, 15), 1);
      Place(m, c.Rect({20, 11, 27, 19}, white), 2);
      Place(m, c.Polygon({{26, 11}, {33, 5}, {33, 25}, {26, 19}}, white), 3);
      Place(m, c.Text(u"MUSIC", 0xFFFFFF, {54, 7, 98, 24}, 11, true), 4);
      Place(m, Clip(m, {&c.Arc(34, 15, 5, 3, s.Accent), &c.Arc(34, 15, 9, 3, s.Accent), &c.Arc(34, 15, 13, 3, s.Accent)}), 5,
            "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& {
              return Clip(m, {&c.Circle(44, 15, 7, s.Muted), &c.Polygon({{41, 10}, {49, 18}, {47, 20}, {39, 12}}, white)});
            }),
            6, "sc_off");
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
    case TSoundControlKind::Equalizer: {
      static const int32_t on[8] = {12, 18, 22, 16, 20, 13, 19, 10}, off[8] = {3, 3, 3, 3, 3, 3, 3, 3};
      Place(m, c.Rect({0, 0, W, H}, s.Base, 5), 1);
      Place(m, LevelBars(c, 8, 8, 11, 8, 27, on, s.Accent, true), 5, "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& { return LevelBars(c, 8, 8, 11, 8, 27, off, s.Muted, false); }), 6, "sc_off");
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
    case TSoundControlKind::OnOff: {
      Place(m, c.Rect({0, 3, W, 27}, s.Base, 12), 1);
      Place(m, c.Outline({0, 3, W - 1, 27}, 1, 0x90A4AE, 12), 2);
      Place(m, Clip(m, {&c.Rect({3, 6, 48, 24}, s.Accent, 9)}), 5, "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& { return Clip(m, {&c.Rect({52, 6, 97, 24}, s.Muted, 9)}); }), 6, "sc_off");
      Place(m, c.Text(u"ON", 0x263238, {14, 7, 44, 24}, 11, true, 2), 7);
      Place(m, c.Text(u"OFF", 0x263238, {62, 7, 92, 24}, 11, true, 2), 8);
      Place(m, ButtonClip(m, {0, 3, 50, 27}, {}), 10, "sc_playbtn");
      Place(m, ButtonClip(m, {50, 3, W, 27}, {}), 11, "sc_stopbtn");
      break;
    }
    case TSoundControlKind::TwoSquare: {
      Place(m, ButtonClip(m, {2, 3, 27, 28}, {&c.Gradient({2, 3, 27, 28}, 0x1E88E5, s.Base, 3), &Triangle(c, 15, 15, 6, white)}),
            10, "sc_playbtn");
      Place(m, ButtonClip(m, {34, 3, 59, 28}, {&c.Gradient({34, 3, 59, 28}, 0x1E88E5, s.Base, 3), &c.Rect({41, 10, 52, 21}, white)}),
            11, "sc_stopbtn");
      Place(m, c.Circle(82, 15, 11, 0x263238), 1);
      Place(m, Clip(m, {&c.Circle(82, 15, 8, s.Accent)}), 5, "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& { return Clip(m, {&c.Circle(82, 15, 8, s.Muted)}); }), 6, "sc_off");
      break;
    }
    case TSoundControlKind::Disc: {
      TFlashSprite& disc = m.AddSprite();
      c.SetOrigin(15, 15);
      disc.PlaceObject(&c.Circle(0, 0, 14, s.Base), 1);
      disc.PlaceObject(&c.Ring(0, 0, 10, 1, 0x5A5A5A), 2);
      disc.PlaceObject(&c.Ring(0, 0, 7, 1, 0x5A5A5A), 3);
      disc.PlaceObject(&c.Circle(0, 0, 5, 0xD32F2F), 4);
      disc.PlaceObject(&c.Rect({1, -4, 4, -1}, white), 5);
      c.SetOrigin(0, 0);
      disc.ShowFrame();
      Place(m, disc, 2, "sc_disc", 15, 15);
      Place(m, c.Text(u"MUSIC", s.Base, {52, 7, 100, 24}, 11, true), 3);
      Place(m, Clip(m, {&c.Circle(44, 15, 5, s.Accent)}), 5, "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& { return Clip(m, {&c.Circle(44, 15, 5, s.Muted)}); }), 6, "sc_off");
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
    case TSoundControlKind::Switch: {
      Place(m, Clip(m, {&c.Rect({2, 6, 41, 24}, s.Accent, 9), &c.Circle(32, 15, 7, white)}), 5, "sc_on");
      Place(m, *Stopped(c, [&]() -> TFlashSprite& { return Clip(m, {&c.Rect({2, 6, 41, 24}, s.Muted, 9), &c.Circle(11, 15, 7, white)}); }),
            6, "sc_off");
      Place(m, c.Text(u"MUSIC", s.Base, {47, 7, 100, 24}, 11, true), 7);
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
  }
}

void WriteSoundControl(TLibraryOutput& out, int number) {
  auto movie = NewLibraryMovie(W, H, 24);
  TTwinCanvas canvas(*movie, kOptionPictureWidth, kOptionPictureHeight, W, H);
  DrawControl(canvas, kSoundControlStyles.at(size_t(number - 1)));
  AddFrameScript(*movie, ComponentScript("sound_control"));
  movie->ShowFrame();
  out.WriteMovie("albumboader/sound_control" + std::to_string(number) + ".swf", *movie);
  out.WriteBytes("mc_thumb/options/sound_control" + std::to_string(number) + ".bmp", BmpFileOf(canvas.Picture()));
}

// The loop starter draws nothing on the page; played alone it shows a small
// note so that a preview is not blank.

void WriteSoundComponents(TLibraryOutput& out) {
  auto loop = NewLibraryMovie(W, H, 24);
  AddFrameScript(*loop, ComponentScript("sound_loop"));
  loop->ShowFrame();
  out.WriteMovie("albumboader/start_sound_loop.swf", *loop);
  for (int n = 1; n <= int(kSoundControlStyles.size()); ++n) WriteSoundControl(out, n);
}

const TContentRegistrar registrar({"sound components", WriteSoundComponents});

}  // namespace

}  // namespace marvique::libgen
