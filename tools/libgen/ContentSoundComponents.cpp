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

#include <cmath>
#include <string>

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/ComponentStyles.h"
#include "tools/libgen/LibraryContent.h"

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

TFlashShape& Triangle(TFlashMovie& m, int32_t cx, int32_t cy, int32_t size, TSWFRGBARec colour) {
  return FilledPolygon(m, {{cx - size / 2, cy - size}, {cx + size, cy}, {cx - size / 2, cy + size}}, colour);
}

// Level bars standing on `bottom`, drawn upwards from their clip's origin so
// that a y scale shrinks them towards the bottom; named sc_bar<i>.
TFlashSprite& LevelBars(TFlashMovie& m, int32_t count, int32_t left, int32_t step, int32_t width,
                        int32_t bottom, const int32_t* heights, TSWFRGBARec colour, bool named) {
  TFlashSprite& group = m.AddSprite();
  for (int32_t i = 0; i < count; ++i) {
    TFlashShape& bar = FilledRect(m, {0, -heights[i], width, 0}, colour);
    TFlashSprite& clip = Clip(m, {&bar});
    Place(group, clip, uint16_t(i + 1), named ? "sc_bar" + std::to_string(i) : "", left + i * step, bottom);
  }
  group.ShowFrame();
  return group;
}

TFlashShape& Arc(TFlashMovie& m, int32_t cx, int32_t cy, int32_t r, TSWFRGBARec colour) {
  TFlashShape& arc = m.AddShape();
  arc.SetBounds(cx, cy - r, cx + r, cy + r);
  // A quarter turn up and one down, through the point (cx + r, cy).
  const int32_t k = int32_t(std::lround(r * 0.4142));
  arc.Edges.MoveTo(cx + int32_t(std::lround(r * 0.7071)), cy - int32_t(std::lround(r * 0.7071)));
  arc.Edges.CurveTo(cx + r, cy - k, cx + r, cy);
  arc.Edges.CurveTo(cx + r, cy + k, cx + int32_t(std::lround(r * 0.7071)),
                    cy + int32_t(std::lround(r * 0.7071)));
  arc.Edges.EndEdges();
  arc.SetLine(3, colour);
  return arc;
}

// A groove of the record: a thin grey circle around the clip's origin.
TFlashShape& Groove(TFlashMovie& m, int32_t r) {
  TFlashShape& groove = m.AddCircle(0, 0, r);
  groove.SetLine(1, Colour(0x5A5A5A));
  return groove;
}

void DrawControl(TFlashMovie& m, const TSoundControlStyle& s) {
  const TSWFRGBARec white = Colour(0xFFFFFF), base = Colour(s.Base), accent = Colour(s.Accent),
                    muted = Colour(s.Muted);
  switch (s.Kind) {
    case TSoundControlKind::TwoRound: {
      static const int32_t on[4] = {12, 19, 22, 15}, off[4] = {4, 4, 4, 4};
      Place(m, FilledRect(m, {0, 0, W, H}, base, 8), 1);
      Place(m, LevelBars(m, 4, 64, 8, 6, 28, on, accent, true), 5, "sc_on");
      Place(m, LevelBars(m, 4, 64, 8, 6, 28, off, muted, false), 6, "sc_off");
      Place(m,
            ButtonClip(m, {3, 4, 25, 26},
                       {&FilledCircle(m, 14, 15, 11, Colour(0x455A64)), &Triangle(m, 15, 15, 6, white)}),
            10, "sc_playbtn");
      Place(m,
            ButtonClip(
                m, {33, 4, 55, 26},
                {&FilledCircle(m, 44, 15, 11, Colour(0x455A64)), &FilledRect(m, {39, 10, 49, 20}, white)}),
            11, "sc_stopbtn");
      break;
    }
    case TSoundControlKind::Speaker: {
      Place(m, FilledRect(m, {0, 0, W, H}, base, 15), 1);
      Place(m, FilledRect(m, {20, 11, 27, 19}, white), 2);
      Place(m, FilledPolygon(m, {{26, 11}, {33, 5}, {33, 25}, {26, 19}}, white), 3);
      Place(m, DeviceText(m, u"MUSIC", 0xFFFFFF, {54, 7, 98, 24}, 11, true), 4);
      Place(m, Clip(m, {&Arc(m, 34, 15, 5, accent), &Arc(m, 34, 15, 9, accent), &Arc(m, 34, 15, 13, accent)}),
            5, "sc_on");
      Place(m,
            Clip(m, {&FilledCircle(m, 44, 15, 7, muted),
                     &FilledPolygon(m, {{41, 10}, {49, 18}, {47, 20}, {39, 12}}, white)}),
            6, "sc_off");
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
    case TSoundControlKind::Equalizer: {
      static const int32_t on[8] = {12, 18, 22, 16, 20, 13, 19, 10}, off[8] = {3, 3, 3, 3, 3, 3, 3, 3};
      Place(m, FilledRect(m, {0, 0, W, H}, base, 5), 1);
      Place(m, LevelBars(m, 8, 8, 11, 8, 27, on, accent, true), 5, "sc_on");
      Place(m, LevelBars(m, 8, 8, 11, 8, 27, off, muted, false), 6, "sc_off");
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
    case TSoundControlKind::OnOff: {
      Place(m, FilledRect(m, {0, 3, W, 27}, base, 12), 1);
      Place(m, OutlineRect(m, {0, 3, W - 1, 27}, 1, Colour(0x90A4AE), 12), 2);
      Place(m, Clip(m, {&FilledRect(m, {3, 6, 48, 24}, accent, 9)}), 5, "sc_on");
      Place(m, Clip(m, {&FilledRect(m, {52, 6, 97, 24}, muted, 9)}), 6, "sc_off");
      Place(m, DeviceText(m, u"ON", 0x263238, {14, 7, 44, 24}, 11, true, 2), 7);
      Place(m, DeviceText(m, u"OFF", 0x263238, {62, 7, 92, 24}, 11, true, 2), 8);
      Place(m, ButtonClip(m, {0, 3, 50, 27}, {}), 10, "sc_playbtn");
      Place(m, ButtonClip(m, {50, 3, W, 27}, {}), 11, "sc_stopbtn");
      break;
    }
    case TSoundControlKind::TwoSquare: {
      Place(m,
            ButtonClip(m, {2, 3, 27, 28},
                       {&GradientRect(m, {2, 3, 27, 28}, Colour(0x1E88E5), base, 3),
                        &Triangle(m, 15, 15, 6, white)}),
            10, "sc_playbtn");
      Place(m,
            ButtonClip(m, {34, 3, 59, 28},
                       {&GradientRect(m, {34, 3, 59, 28}, Colour(0x1E88E5), base, 3),
                        &FilledRect(m, {41, 10, 52, 21}, white)}),
            11, "sc_stopbtn");
      Place(m, FilledCircle(m, 82, 15, 11, Colour(0x263238)), 1);
      Place(m, Clip(m, {&FilledCircle(m, 82, 15, 8, accent)}), 5, "sc_on");
      Place(m, Clip(m, {&FilledCircle(m, 82, 15, 8, muted)}), 6, "sc_off");
      break;
    }
    case TSoundControlKind::Disc: {
      TFlashSprite& disc = m.AddSprite();
      disc.PlaceObject(&FilledCircle(m, 0, 0, 14, base), 1);
      disc.PlaceObject(&Groove(m, 10), 2);
      disc.PlaceObject(&Groove(m, 7), 3);
      disc.PlaceObject(&FilledCircle(m, 0, 0, 5, Colour(0xD32F2F)), 4);
      disc.PlaceObject(&FilledRect(m, {1, -4, 4, -1}, white), 5);
      disc.ShowFrame();
      Place(m, disc, 2, "sc_disc", 15, 15);
      Place(m, DeviceText(m, u"MUSIC", s.Base, {52, 7, 100, 24}, 11, true), 3);
      Place(m, Clip(m, {&FilledCircle(m, 44, 15, 5, accent)}), 5, "sc_on");
      Place(m, Clip(m, {&FilledCircle(m, 44, 15, 5, muted)}), 6, "sc_off");
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
    case TSoundControlKind::Switch: {
      Place(m, Clip(m, {&FilledRect(m, {2, 6, 41, 24}, accent, 9), &FilledCircle(m, 32, 15, 7, white)}), 5,
            "sc_on");
      Place(m, Clip(m, {&FilledRect(m, {2, 6, 41, 24}, muted, 9), &FilledCircle(m, 11, 15, 7, white)}), 6,
            "sc_off");
      Place(m, DeviceText(m, u"MUSIC", s.Base, {47, 7, 100, 24}, 11, true), 7);
      Place(m, ButtonClip(m, {0, 0, W, H}, {}), 10, "sc_togglebtn");
      break;
    }
  }
}

void WriteSoundControl(TLibraryOutput& out, int number) {
  auto movie = NewLibraryMovie(W, H, 24);
  DrawControl(*movie, kSoundControlStyles.at(size_t(number - 1)));
  AddFrameScript(*movie, ComponentScript("sound_control"));
  movie->ShowFrame();
  out.WriteMovie("albumboader/sound_control" + std::to_string(number) + ".swf", *movie);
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
