// The text effects of the library: the fly text component
// albumboader/flytexteffect.swf, the twenty background effects of the
// animated texts (templates "fire" ... "devildom", looping particle effects
// around their origin, placed along the letters) and the twelve background
// effects of the static texts ("flytextbgeffect1" ... "flytextbgeffect12",
// drawn inside their 200 x 50 stage, which the builder stretches over a
// text). All effects are one script (scripts/particles.as) with the
// parameters of their row; the fly-text effect names go into the catalogue.

#include <string>

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

// One row of parameters for the particle script. Rows are aggregate-initialised in field order:
// name, description, shape, colours, rate, burst, period, life, vx, vy, spread, gravity, size,
// grow, w, h, wobble, orbit, orbitSpeed, twinkle, max. So a row's numbers only mean something when
// counted in that order. For example, "fire" reads as rate 1.6, no burst, period 0, life 18, vy
// -2.2, spread 0.8, gravity -0.05, size 16, grow 0.3, a 22 x 6 birth area, wobble 2, no orbit, no
// twinkle, at most 30.
struct TParticleStyle {
  const char* name;
  const char* description;
  // ParticleParams wraps this in double quotes, so the script receives it as a string literal.
  const char* shape;    // "dot", "soft", "star", "ring", "streak", "square"
  // Copied into the script unquoted, so it must already be valid script array text, such as
  // "[0xFFFFFF, 0xFFF9C4]".
  const char* colours;  // script array source
  double rate;          // born per frame (0 with a burst)
  // Rows without bursts leave period at 0. ParticleParams sends 1 in its place, so the script
  // never receives a zero period.
  int burst, period;    // born together every period frames
  int life;
  double vx, vy, spread, gravity;
  double size, grow;
  // The static-text rows mostly use 200 x 50, the whole stage they are written with. The letter
  // rows use small areas around a letter's foot.
  double w, h;          // the birth area
  double wobble;
  // Only the "fireworks2", "firecircle" and "comet" rows set these. Every other row leaves both at
  // 0.
  double orbit, orbitSpeed;
  bool twinkle;
  // Sent as an integer (pe_max), like burst, period and life. The remaining numeric fields go
  // through Number.
  int max;
};

// Letter background effects: origin at the foot of a letter.
constexpr TParticleStyle kLetterEffects[] = {
    {"fire", "orange flames rising", "soft", "[0xFFD54F, 0xFF8F00, 0xE65100, 0xFF3D00]", 1.6, 0, 0, 18, 0, -2.2,
     0.8, -0.05, 16, 0.3, 22, 6, 2, 0, 0, false, 30},
    {"fireeffect7", "blue gas flames", "soft", "[0x80D8FF, 0x2979FF, 0x1A237E, 0xFFFFFF]", 1.6, 0, 0, 16, 0, -2.4,
     0.6, -0.05, 14, 0.25, 18, 4, 1.5, 0, 0, false, 30},
    {"fireeffect8", "green witch fire", "soft", "[0xB2FF59, 0x64DD17, 0x1B5E20, 0xEEFF41]", 1.5, 0, 0, 18, 0, -2,
     0.9, -0.04, 15, 0.35, 20, 6, 3, 0, 0, false, 30},
    {"fireeffect9", "violet flames", "soft", "[0xEA80FC, 0xAA00FF, 0x4A148C, 0xFF80AB]", 1.5, 0, 0, 17, 0, -2.1,
     0.8, -0.05, 15, 0.3, 20, 6, 2.5, 0, 0, false, 30},
    {"fireeffect10", "white-hot flames with sparks", "soft", "[0xFFFFFF, 0xFFF59D, 0xFFCA28, 0xFF6F00]", 2, 0, 0,
     14, 0, -2.8, 1.2, -0.06, 12, 0.2, 24, 4, 1, 0, 0, true, 34},
    {"flashballstar", "golden stars that sparkle and rise", "star", "[0xFFEB3B, 0xFFC107, 0xFFFFFF]", 0.5, 0, 0, 30,
     0, -1.2, 1.6, 0, 12, 0.6, 40, 30, 4, 0, 0, true, 18},
    {"flashballstar2", "pink and cyan stars", "star", "[0xFF80AB, 0x18FFFF, 0xFFFFFF, 0xE040FB]", 0.5, 0, 0, 30,
     0, -1, 1.8, 0, 11, 0.5, 44, 30, 5, 0, 0, true, 18},
    {"BOOMFIRE", "orange bursts of sparks", "dot", "[0xFFAB00, 0xFF6D00, 0xFFEA00]", 0, 16, 14, 14, 0, 0, 5, 0.12,
     4, 0.4, 4, 10, 0, 0, 0, false, 40},
    {"BOOMFIRE2", "red bursts that fall", "dot", "[0xFF1744, 0xFF8A80, 0xD50000]", 0, 14, 16, 18, 0, -1, 5, 0.2, 4,
     0.5, 6, 10, 0, 0, 0, false, 40},
    {"BOOMFIRE3", "golden rain bursts", "streak", "[0xFFD740, 0xFFF8E1, 0xFFAB00]", 0, 12, 18, 20, 0, -2, 4.5,
     0.25, 5, 0.6, 4, 16, 0, 0, 0, true, 36},
    {"BOOMFIRE4", "blue bursts", "soft", "[0x40C4FF, 0x00B0FF, 0xE1F5FE]", 0, 14, 15, 14, 0, 0, 5.5, 0.08, 7,
     0.3, 4, 12, 0, 0, 0, false, 40},
    {"randomcolorboomfire", "bursts in every colour", "dot",
     "[0xFF1744, 0xFFEA00, 0x00E676, 0x2979FF, 0xD500F9, 0xFF9100]", 0, 16, 12, 16, 0, 0, 5, 0.1, 5, 0.4, 4, 10,
     0, 0, 0, false, 44},
    {"fireworks2", "fireworks bursting above the letters", "star",
     "[0xFFEB3B, 0xFF4081, 0x69F0AE, 0x40C4FF, 0xFFFFFF]", 0, 18, 20, 22, 0, 0, 4, 0.09, 6, 0.5, 30, 20, 0, 50, 73,
     true, 46},
    {"firecircle", "a ring of fire turning", "soft", "[0xFFD180, 0xFF6D00, 0xDD2C00]", 2, 0, 0, 12, 0, -0.6, 0.5,
     -0.02, 11, 0.3, 2, 2, 0, 60, 18, false, 30},
    {"HotDotsFire", "hot dots rising", "dot", "[0xFFFF00, 0xFF9100, 0xFF1744]", 1.2, 0, 0, 22, 0, -1.8, 0.8, -0.02,
     4, 0.6, 26, 4, 3, 0, 0, true, 30},
    {"fxlight1", "soft white lights pulsing", "soft", "[0xFFFFFF, 0xFFF9C4]", 0.25, 0, 0, 40, 0, -0.3, 0.6, 0, 34,
     1.4, 40, 16, 2, 0, 0, true, 12},
    {"fxlight2", "cyan lights pulsing", "soft", "[0x84FFFF, 0x18FFFF, 0xE0F7FA]", 0.25, 0, 0, 40, 0, -0.3, 0.6, 0,
     30, 1.5, 40, 16, 2, 0, 0, true, 12},
    {"fxlight3", "magenta lights pulsing", "soft", "[0xFF80AB, 0xF50057, 0xFCE4EC]", 0.25, 0, 0, 40, 0, -0.3, 0.6, 0,
     30, 1.5, 40, 16, 2, 0, 0, true, 12},
    {"comet", "a comet circling with its tail", "soft", "[0xFFFFFF, 0xB3E5FC, 0x4FC3F7]", 2, 0, 0, 16, 0, 0, 0.3, 0,
     12, 0.1, 1, 1, 0, 70, 10, false, 34},
    {"devildom", "dark red smoke rising", "soft", "[0x4A0000, 0x880E4F, 0x1A0008, 0xB71C1C]", 0.8, 0, 0, 34, 0,
     -0.9, 0.6, -0.01, 24, 1.8, 24, 6, 4, 0, 0, false, 26},
};

// Static-text backgrounds: drawn in the 200 x 50 stage.
constexpr TParticleStyle kFlyTextEffects[] = {
    {"flytextbgeffect1", "twinkling white stars", "star", "[0xFFFFFF, 0xFFF9C4]", 0.6, 0, 0, 30, 0, 0, 0.2, 0, 7,
     1, 200, 50, 0, 0, 0, true, 20},
    {"flytextbgeffect2", "blue bubbles rising", "ring", "[0x81D4FA, 0xB3E5FC, 0xFFFFFF]", 0.4, 0, 0, 40, 0, -1,
     0.3, 0, 9, 1.3, 200, 10, 3, 0, 0, false, 18},
    {"flytextbgeffect3", "golden sparkles", "soft", "[0xFFD54F, 0xFFF59D, 0xFFB300]", 0.8, 0, 0, 24, 0, -0.3, 0.5,
     0, 8, 0.5, 200, 50, 1, 0, 0, true, 22},
    {"flytextbgeffect4", "snow falling", "dot", "[0xFFFFFF, 0xE3F2FD]", 0.6, 0, 0, 50, 0, 0.8, 0.3, 0, 4, 1, 200, 4,
     4, 0, 0, false, 26},
    {"flytextbgeffect5", "confetti", "square", "[0xFF1744, 0xFFEA00, 0x00E676, 0x2979FF, 0xD500F9]", 0.7, 0, 0, 44,
     0, 0.9, 0.5, 0.01, 6, 1, 200, 4, 6, 0, 0, false, 26},
    {"flytextbgeffect6", "pink glow drifting", "soft", "[0xFF80AB, 0xF8BBD0, 0xFFFFFF]", 0.5, 0, 0, 36, 0.3, -0.2,
     0.4, 0, 16, 1.2, 200, 50, 2, 0, 0, true, 16},
    {"flytextbgeffect7", "rain streaks", "streak", "[0x90CAF9, 0xBBDEFB]", 1.2, 0, 0, 14, -0.8, 4, 0.4, 0, 6, 1, 200,
     2, 0, 0, 0, false, 26},
    {"flytextbgeffect8", "fireflies", "soft", "[0xEEFF41, 0xC6FF00, 0xFFFF8D]", 0.3, 0, 0, 60, 0, 0, 0.8, 0, 8, 1,
     200, 50, 6, 0, 0, true, 14},
    {"flytextbgeffect9", "grey smoke", "soft", "[0x9E9E9E, 0xBDBDBD, 0x757575]", 0.4, 0, 0, 50, 0.2, -0.5, 0.3, 0, 22,
     1.8, 200, 8, 3, 0, 0, false, 16},
    {"flytextbgeffect10", "embers rising", "dot", "[0xFF6D00, 0xFFAB00, 0xFF3D00]", 0.8, 0, 0, 34, 0, -1.2, 0.6,
     -0.01, 3, 0.6, 200, 6, 3, 0, 0, true, 24},
    {"flytextbgeffect11", "light pulses", "soft", "[0xFFFFFF, 0xE1F5FE]", 0.15, 0, 0, 44, 0, 0, 0, 0, 60, 1.6, 200,
     50, 0, 0, 0, false, 6},
    {"flytextbgeffect12", "rainbow dots", "dot", "[0xFF1744, 0xFF9100, 0xFFEA00, 0x00E676, 0x2979FF, 0xD500F9]", 0.8,
     0, 0, 30, 0.6, 0, 0.4, 0, 5, 0.8, 20, 50, 2, 0, 0, false, 24},
};

// std::to_string prints a double in fixed notation with six decimals, so -2.2 becomes "-2.200000".
// Any magnitude below 0.0000005 prints as zero.
std::string Number(double v) { return std::to_string(v); }

// Maps every field of a style to one named script parameter. Booleans become the script literals
// true and false. `box` is true for the static-text backgrounds and false for the letter effects,
// and it is passed as pe_box.
TScriptParams ParticleParams(const TParticleStyle& s, bool box) {
  // "soft" becomes "\"soft\"" here, while colours stays unquoted.
  return {{"pe_shape", std::string("\"") + s.shape + "\""},
          {"pe_colours", s.colours},
          {"pe_box", box ? "true" : "false"},
          {"pe_w", Number(s.w)},
          {"pe_h", Number(s.h)},
          {"pe_rate", Number(s.rate)},
          {"pe_burst", std::to_string(s.burst)},
          {"pe_period", std::to_string(s.period > 0 ? s.period : 1)},
          {"pe_life", std::to_string(s.life)},
          {"pe_vx", Number(s.vx)},
          {"pe_vy", Number(s.vy)},
          {"pe_spread", Number(s.spread)},
          {"pe_gravity", Number(s.gravity)},
          {"pe_size", Number(s.size)},
          {"pe_grow", Number(s.grow)},
          {"pe_wobble", Number(s.wobble)},
          {"pe_orbit", Number(s.orbit)},
          {"pe_orbitspeed", Number(s.orbitSpeed)},
          {"pe_twinkle", s.twinkle ? "true" : "false"},
          {"pe_max", std::to_string(s.max)}};
}

// Each effect is a one-frame movie of the given stage size whose frame script is the particle
// script with the row's parameters. The row's name becomes the template name, so the same name in
// both tables would write the same template twice.
void WriteEffect(TLibraryOutput& out, const TParticleStyle& style, int width, int height, bool box) {
  auto movie = NewLibraryMovie(width, height, 24);
  AddFrameScript(*movie, ComponentScript("particles", ParticleParams(style, box)));
  movie->ShowFrame();
  out.WriteTemplate(style.name, *movie);
}

// The fly text component is a 420 x 120 one-frame movie carrying the flytext script with no
// parameters. Unlike the effects, it is written under a fixed path rather than as a template.
void WriteFlyTextComponent(TLibraryOutput& out) {
  auto movie = NewLibraryMovie(420, 120, 24);
  AddFrameScript(*movie, ComponentScript("flytext"));
  movie->ShowFrame();
  out.WriteMovie("albumboader/flytexteffect.swf", *movie);
}

// Writes the fly text component first. Then it writes every letter effect on an 80 x 80 stage
// without a box, then every static-text background on a 200 x 50 stage with a box. Only the
// backgrounds are entered in the catalogue.
void WriteTextEffects(TLibraryOutput& out) {
  WriteFlyTextComponent(out);
  for (const TParticleStyle& style : kLetterEffects) WriteEffect(out, style, 80, 80, false);
  // The loop is indexed rather than range-based because the index supplies the background's
  // 1-based number for its catalogue label.
  for (size_t i = 0; i < std::size(kFlyTextEffects); ++i) {
    const TParticleStyle& style = kFlyTextEffects[i];
    WriteEffect(out, style, 200, 50, true);
    // For example, index 11 ("flytextbgeffect12") is catalogued as static text background
    // ("Effect12") with the description "rainbow dots".
    out.Catalogue(style.name, "static text background (\"Effect" + std::to_string(i + 1) + "\")",
                  style.description);
  }
}

// A namespace-scope object, so it is constructed during static initialisation and hands
// WriteTextEffects to the registrar under the name "text effects".
const TContentRegistrar registrar({"text effects", WriteTextEffects});

}  // namespace

}  // namespace marvique::libgen
