// The sample pictures of the program folder, all drawn here:
// - photos/: photo01.jpg ... photo04.jpg and flashlogo.jpg (the memo panels'
//   default pictures) and a few more scenes for slideshows and static images;
// - photos/icon/: 64 x 64 PNG icons with transparent surroundings;
// - photos/texture/: 256 x 256 textures that tile without seams (page
//   backgrounds, letter fills);
// - mc_thumb/html/_default/images/: the default page style's background
//   pictures, each also in photos/texture/ (a stored "images\" name is read
//   from there after a rebuild).

#include <cmath>
#include <functional>
#include <string>

#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/PicturePainter.h"

namespace marvique::libgen {

namespace {

// Every sample photo is 400 x 300 unless WritePhoto is given another size; only flashlogo.jpg is
// smaller, at 200 x 150.
constexpr int32_t kPhotoW = 400, kPhotoH = 300;
// The JPEG quality used for both the photos and the textures.
constexpr int kQuality = 85;

using TPoints = std::vector<std::pair<double, double>>;

// A repeatable sequence of numbers in 0..1 for placing things.
class TScatter {
 public:
  // The seed is multiplied before use, so nearby seeds such as 3 and 9 start far apart; all
  // arithmetic wraps modulo 2^32.
  explicit TScatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {
    // A linear congruential step: the same seed always yields the same run, so the pictures come
    // out the same on every build.
    state_ = state_ * 1664525u + 1013904223u;
    // Takes the upper 24 bits of the state over 2^24, so the value is at least 0 and always below
    // 1.
    return (state_ >> 8) / double(1u << 24);
  }

 private:
  uint32_t state_;
};

// Piecewise linear colour along y: stops must be non-empty and in rising order; t before the first
// or after the last stop gets that stop's colour, and t = 120 between stops at 90 and 150 blends
// them half and half.
TPaint Vertical(const std::vector<std::pair<double, TPaint>>& stops, double t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first)
      return Lerp(stops[i - 1].second, stops[i].second,
                  (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
  return stops.back().second;
}

// A soft round glow of `paint` fading out at `radius`.
void Glow(TPainter& p, double cx, double cy, double radius, const TPaint& paint) {
  // The alpha runs from paint.A at the centre down to zero at `radius` and beyond, eased by
  // SmoothStep rather than falling linearly.
  p.Layer([&](double x, double y) {
    const double d = std::hypot(x - cx, y - cy) / radius;
    return Faded(paint, (1 - SmoothStep(0, 1, d)) * paint.A);
  });
}

// Ground below a ridge line ridge(x), filled by colour(x, y).
void Ridge(TPainter& p, const std::function<double(double)>& ridge, const TPainter::TShader& colour) {
  p.Layer([&](double x, double y) {
    const double top = ridge(x);
    // Above the ridge the layer is fully transparent, so the sky stays visible.
    if (y < top) return TPaint{0, 0, 0, 0};
    TPaint c = colour(x, y);
    // Partial alpha along the ridge line softens its edge: half strength at y = top, full strength
    // from half a pixel below it.
    return Faded(c, Clamp01(y - top + 0.5) * c.A);
  });
}

void SunsetSea(TPainter& p) {
  // The sky's last stop and the water's first row both sit on this line, so the two layers meet
  // without a seam.
  const double horizon = 182;
  p.Layer([&](double, double y) {
    return Vertical({{0, Hex(0x2B1B4F)}, {90, Hex(0x8E3B6B)}, {150, Hex(0xF2784B)}, {horizon, Hex(0xFFD08A)}},
                    y);
  });
  Glow(p, 262, 168, 120, Hex(0xFFB35C, 0.55));
  // The sun's disc reaches to y 202, below the horizon; the water layer drawn after it covers that
  // lower part.
  p.Circle(262, 168, 34, Hex(0xFFF1C9));
  p.Layer([&](double x, double y) {
    if (y < horizon) return TPaint{0, 0, 0, 0};
    // Depth is 0 at the horizon and 1 at the bottom edge.
    const double depth = (y - horizon) / (kPhotoH - horizon);
    TPaint water = Lerp(Hex(0x6B3A6E), Hex(0x1B1436), depth);
    const double wave = std::sin(y * 1.7 + 6 * Noise(x / 18, y / 3, 7));
    // The glitter column widens from 36 px at the horizon to 126 px at the bottom; at depth 0.5 it
    // is 81 px wide and a wave must pass 0.4 to light up.
    const double spread = 36 + depth * 90;
    if (std::fabs(x - 262) < spread && wave > 0.55 - depth * 0.3)
      water = Lerp(water, Hex(0xFFC46B), 0.85 * (1 - std::fabs(x - 262) / spread));
    return water;
  });
  // A sailing boat in silhouette.
  p.Polygon({{92, 214}, {150, 214}, {140, 224}, {100, 224}}, Hex(0x140D24));
  p.Polygon({{120, 211}, {120, 150}, {146, 209}}, Hex(0x140D24));
  p.Polygon({{116, 211}, {116, 162}, {96, 209}}, Hex(0x140D24));
}

void Mountains(TPainter& p) {
  p.Layer([&](double x, double y) {
    TPaint sky = Lerp(Hex(0x3D7DD8), Hex(0xBFE3FF), y / 190);
    const double cloud = Fractal(x / 70, y / 28, 5, 11);
    // Clouds grow fainter lower down and are gone by y 200.
    return Lerp(sky, Hex(0xFFFFFF), SmoothStep(0.55, 0.75, cloud) * (1 - y / 200));
  });
  auto far = [](double x) { return 120 + 70 * Fractal(x / 90, 0.5, 4, 21) - 30 * std::sin(x / 70); };
  Ridge(p, far, [&](double x, double y) {
    // The snow weight depends on how far y is below the ridge line and how high that peak rises,
    // so only the tops of high peaks turn white.
    const double snow = SmoothStep(far(x) + 26, far(x) + 8, y) * SmoothStep(150, 120, far(x));
    return Lerp(Lerp(Hex(0x6C7FA3), Hex(0x45587D), (y - 100) / 120), Hex(0xF4F8FF), snow);
  });
  auto near = [](double x) { return 205 + 35 * Fractal(x / 60, 3.5, 3, 5); };
  Ridge(p, near, [&](double x, double y) {
    // Grass darkens over the first 80 px below the ridge, with noise added to break up the
    // gradient.
    return Lerp(Hex(0x4E8F3A), Hex(0x1F4D1C), (y - near(x)) / 80 + 0.25 * Noise(x / 4, y / 4, 9));
  });
  // Pines on the slope.
  TScatter s(3);
  // Each pine takes three values from the scatter, in a fixed order; adding or reordering calls
  // moves every tree after it.
  for (int i = 0; i < 14; ++i) {
    // The tree base is 18 to 58 px below the near ridge, and the tree is 26 to 48 px tall.
    const double x = s.Next() * kPhotoW, base = near(x) + 18 + s.Next() * 40, h = 26 + s.Next() * 22;
    p.Polygon({{x, base - h}, {x + h / 3.2, base}, {x - h / 3.2, base}}, Hex(0x173A17));
  }
}

void NightCity(TPainter& p) {
  p.Layer([&](double x, double y) {
    TPaint sky = Vertical({{0, Hex(0x070B24)}, {150, Hex(0x2A1E5C)}, {230, Hex(0x6B3F7A)}}, y);
    // Stars are sampled on a 2-pixel grid so each one covers a 2 x 2 block; the 0.993 threshold
    // keeps them sparse, and none appear below y 200.
    const int32_t gx = int32_t(x / 2), gy = int32_t(y / 2);
    if (Noise(gx + 0.0, gy + 0.0, 77) > 0.993 && y < 200) sky = Lerp(sky, Hex(0xFFFFFF), 0.9);
    return sky;
  });
  Glow(p, 320, 60, 60, Hex(0xFFF7D6, 0.35));
  p.Circle(320, 60, 22, Hex(0xFFF4CF));
  // A dark translucent disc offset over the moon shades one side of it.
  p.Circle(330, 54, 20, Hex(0x12143A, 0.25));
  TScatter s(9);
  // Starting left of the frame, then advancing by w - 2, makes neighbouring buildings overlap by 2
  // px, leaving no gaps from edge to edge.
  double x = -10;
  while (x < kPhotoW) {
    const double w = 26 + s.Next() * 40, top = 120 + s.Next() * 110;
    const TPaint wall = Lerp(Hex(0x0E0F22), Hex(0x1C1B3A), s.Next());
    const double left = x;
    // Each building gets its own noise seed, so its lit windows differ from its neighbours'.
    const uint32_t seed = uint32_t(s.Next() * 1000);
    p.Layer(
        [=](double px, double py) {
          if (px < left || px > left + w || py < top || py > 250) return TPaint{0, 0, 0, 0};
          const int32_t col = int32_t((px - left) / 7), row = int32_t((py - top) / 9);
          // Windows lie on a 7 x 9 px grid, lit only in the cell's right and lower part and not
          // within 3 px of the building's sides.
          const bool window = std::fmod(px - left, 7) > 2.5 && std::fmod(py - top, 9) > 3.5 &&
                              px - left > 3 && left + w - px > 3;
          if (window && Noise(col + 0.0, row + 0.0, seed) > 0.5) return Hex(0xFFD66B);
          return wall;
        },
        2, {int32_t(left), int32_t(top), int32_t(w) + 2, 252 - int32_t(top)});
    x += w - 2;
  }
  // The river reflects the lights.
  p.Layer([&](double px, double py) {
    if (py < 250) return TPaint{0, 0, 0, 0};
    // Noise is stretched more across than down, so the reflections form wide, thin streaks.
    const double ripple = Noise(px / 6, py / 1.5, 31);
    return Lerp(Hex(0x0B0C20), Hex(0xC99A4A), SmoothStep(0.72, 0.95, ripple) * 0.8);
  });
}

void Meadow(TPainter& p) {
  p.Layer([&](double, double y) { return Lerp(Hex(0x78B9F0), Hex(0xE4F4FF), y / 170); });
  Glow(p, 70, 60, 90, Hex(0xFFF6C2, 0.7));
  p.Circle(70, 60, 26, Hex(0xFFF8D8));
  auto back = [](double x) { return 165 + 25 * std::sin(x / 75 + 1); };
  Ridge(p, back, [](double x, double y) { return Lerp(Hex(0x8CC45C), Hex(0x5C9A3A), (y - 150) / 80); });
  auto front = [](double x) { return 215 + 20 * std::sin(x / 55 + 2.5); };
  Ridge(p, front, [](double x, double y) {
    return Lerp(Hex(0x5FAE3E), Hex(0x2F6E25), (y - 200) / 100 + 0.2 * Noise(x / 3, y / 3, 4));
  });
  // A tree on the back hill.
  p.RoundRect(296, 120, 10, 52, 3, Hex(0x5B3A1E));
  const double crown[3][3] = {{300, 110, 30}, {282, 124, 22}, {320, 122, 24}};
  for (const auto& c : crown) p.Circle(c[0], c[1], c[2], Hex(0x2E7D32));
  TScatter s(17);
  const uint32_t petals[] = {0xFFEB3B, 0xF06292, 0xFFFFFF, 0xBA68C8, 0xFF7043};
  for (int i = 0; i < 140; ++i) {
    const double x = s.Next() * kPhotoW, y = front(x) + 6 + s.Next() * (kPhotoH - front(x));
    // The petal radius grows with y, from 1.6 at y 200 to 3.1 at y 290, so petals nearer the
    // bottom look closer.
    p.Circle(x, y, 1.6 + (y - 200) / 60, Hex(petals[i % 5]));
  }
}

void Autumn(TPainter& p) {
  p.Layer([&](double, double y) { return Lerp(Hex(0xF6D7A7), Hex(0xD98E4A), y / 300); });
  // One scatter feeds both the trunks and the leaves, so the leaf positions depend on how many
  // trunks came before.
  TScatter s(23);
  for (int i = 0; i < 7; ++i) {
    // Seven trunks 60 px apart, each shifted right by up to 20 px.
    const double x = 20 + i * 60 + s.Next() * 20;
    p.RoundRect(x - 5, 150, 10, 150, 4, Hex(0x4A2C17));
  }
  const uint32_t leaves[] = {0xC0392B, 0xE67E22, 0xF1C40F, 0xA04000, 0xD35400};
  for (int i = 0; i < 220; ++i) {
    const double x = s.Next() * kPhotoW, y = s.Next() * 190;
    p.Circle(x, y, 8 + s.Next() * 14, Hex(leaves[i % 5], 0.75));
  }
  p.Layer([&](double x, double y) {
    if (y < 255) return TPaint{0, 0, 0, 0};
    return Lerp(Hex(0xC0702A), Hex(0x6E3A12), Fractal(x / 14, y / 5, 4, 12));
  });
}

void Desert(TPainter& p) {
  p.Layer([&](double, double y) { return Lerp(Hex(0x4A90D9), Hex(0xF9E0B0), y / 160); });
  Glow(p, 300, 70, 70, Hex(0xFFFFFF, 0.6));
  p.Circle(300, 70, 20, Hex(0xFFFDF2));
  for (int band = 0; band < 3; ++band) {
    // The three bands step down the picture: bases 150, 195 and 240, amplitudes 18, 24 and 30,
    // with shorter waves in the front bands.
    const double base = 150 + band * 45, amp = 18 + band * 6;
    auto ridge = [=](double x) { return base + amp * std::sin(x / (90 - band * 15) + band * 2.1); };
    const TPaint light = Lerp(Hex(0xF2C57C), Hex(0xE0A050), band / 2.0);
    Ridge(p, ridge, [=](double x, double y) {
      // The cosine is the slope of the ridge's sine, so one face of each dune is darker; shading
      // also deepens with distance below the crest.
      const double slope = std::cos(x / (90 - band * 15) + band * 2.1);
      return Lerp(light, Hex(0xA8642A), Clamp01(0.5 - slope * 0.5) * 0.6 + (y - ridge(x)) / 300);
    });
  }
}

void Aurora(TPainter& p) {
  p.Layer([&](double x, double y) {
    TPaint sky = Lerp(Hex(0x02061A), Hex(0x0B2A3D), y / 300);
    const double curtain = std::sin(x / 50 + 3 * Fractal(x / 120, 0.2, 3, 41));
    // The band's centre line waves around y 110 by up to 40 px, and its strength drops to zero 60
    // px from that line.
    const double band = 1 - std::fabs((y - 110 - 40 * curtain) / 60);
    const double streaks = 0.6 + 0.4 * Noise(x / 2.5, 0.5, 42);
    sky = Lerp(sky, Hex(0x3CF2A0), Clamp01(band) * streaks * 0.8);
    if (Noise(int32_t(x / 2) + 0.0, int32_t(y / 2) + 0.0, 99) > 0.993) sky = Lerp(sky, Hex(0xFFFFFF), 0.8);
    return sky;
  });
  auto hills = [](double x) { return 240 + 18 * Fractal(x / 50, 1.5, 3, 8); };
  Ridge(p, hills, [](double, double) { return Hex(0x050A10); });
}

// An emblem for the memo panels: rings around a spark on a dark tile.
void Emblem(TPainter& p) {
  // Placement comes from the painter's size, so the emblem fits whatever size WritePhoto is given.
  const double w = p.Width(), h = p.Height(), cx = w / 2, cy = h / 2;
  p.Layer([&](double x, double y) { return Lerp(Hex(0x1B1F3B), Hex(0x3A1F4F), (x + y) / (w + h)); });
  // Drawn from the largest ring (54) down to the smallest (18), so each smaller disc lies on top;
  // ring 3 gets the full second colour.
  for (int ring = 3; ring >= 1; --ring)
    p.Circle(cx, cy, 18.0 * ring, Lerp(Hex(0xFF5A36), Hex(0xFFC23A), ring / 3.0));
  TPoints spark;
  for (int i = 0; i < 16; ++i) {
    // Sixteen points 22.5 degrees apart, alternating radius 30 and 9, give an eight-pointed spark.
    const double a = i * M_PI / 8, r = i % 2 ? 9 : 30;
    spark.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  p.Polygon(spark, Hex(0xFFFFFF));
}

void WritePhoto(TLibraryOutput& out, const std::string& name, void (*draw)(TPainter&), int32_t w = kPhotoW,
                int32_t h = kPhotoH) {
  // The white background sits under anything a drawing leaves transparent, since JPEG keeps no
  // alpha.
  TPainter painter(w, h, Hex(0xFFFFFF));
  draw(painter);
  out.WriteBytes("photos/" + name, painter.Jpeg(kQuality));
}

// ---- icons: a glyph in a colour with a soft shadow, on transparency

constexpr int32_t kIcon = 64;

struct TIcon {
  const char* name;
  uint32_t colour;
  std::function<void(TPainter&, const TPaint&)> draw;
};

void StarShape(TPainter& p, const TPaint& c, double cx, double cy, double outer, double inner) {
  TPoints points;
  for (int i = 0; i < 10; ++i) {
    // Starting at -90 degrees puts the first outer point straight up; ten points 36 degrees apart
    // alternate outer and inner radius into a five-pointed star.
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  p.Polygon(points, c);
}

const std::vector<TIcon>& Icons() {
  // Built once on the first call and kept for the rest of the run.
  static const std::vector<TIcon> icons = {
      {"home", 0x1E88E5,
       [](TPainter& p, const TPaint& c) {
         p.Polygon({{32, 8}, {58, 32}, {6, 32}}, c);
         p.RoundRect(13, 30, 38, 26, 2, c);
         p.RoundRect(27, 40, 10, 16, 1, Hex(0xFFFFFF));
       }},
      {"mail", 0xF4511E,
       [](TPainter& p, const TPaint& c) {
         p.RoundRect(6, 14, 52, 36, 5, c);
         p.Line(10, 18, 32, 36, 3, Hex(0xFFFFFF));
         p.Line(54, 18, 32, 36, 3, Hex(0xFFFFFF));
       }},
      {"star", 0xFFB300, [](TPainter& p, const TPaint& c) { StarShape(p, c, 32, 34, 28, 12); }},
      {"info", 0x00897B,
       [](TPainter& p, const TPaint& c) {
         p.Circle(32, 32, 27, c);
         p.Circle(32, 18, 4.5, Hex(0xFFFFFF));
         p.RoundRect(28, 27, 8, 22, 3, Hex(0xFFFFFF));
       }},
      {"music", 0x8E24AA,
       [](TPainter& p, const TPaint& c) {
         p.Ellipse(20, 48, 10, 7.5, c);
         p.Ellipse(46, 42, 10, 7.5, c);
         p.RoundRect(27, 12, 5, 37, 1, c);
         p.RoundRect(53, 8, 5, 35, 1, c);
         p.Polygon({{27, 12}, {58, 6}, {58, 16}, {27, 22}}, c);
       }},
      {"photo", 0x546E7A,
       [](TPainter& p, const TPaint& c) {
         p.RoundRect(5, 16, 54, 38, 6, c);
         p.RoundRect(20, 10, 16, 8, 2, c);
         p.Circle(32, 35, 13, Hex(0xFFFFFF));
         p.Circle(32, 35, 8, c);
       }},
      {"cart", 0x43A047,
       [](TPainter& p, const TPaint& c) {
         p.Line(4, 12, 14, 12, 4, c);
         p.Polygon({{13, 18}, {59, 18}, {52, 40}, {19, 40}}, c);
         p.Circle(22, 50, 5, c);
         p.Circle(48, 50, 5, c);
       }},
      {"heart", 0xE53935,
       [](TPainter& p, const TPaint& c) {
         p.Circle(21, 24, 14, c);
         p.Circle(43, 24, 14, c);
         p.Polygon({{8.5, 30}, {55.5, 30}, {32, 56}}, c);
       }},
  };
  return icons;
}

void WriteIcons(TLibraryOutput& out) {
  for (const TIcon& icon : Icons()) {
    // The glyph is first drawn in translucent black on its own canvas, and only that canvas's
    // alpha is used as the shadow.
    TPainter shadow(kIcon, kIcon);
    icon.draw(shadow, Hex(0x000000, 0.28));
    TPainter painter(kIcon, kIcon);
    // The shadow two pixels down and right, then the glyph.
    painter.Layer(
        [&](double x, double y) {
          const int32_t sx = int32_t(x) - 2, sy = int32_t(y) - 2;
          // Shadow pixels come from 2 px up and to the left, so the top and left 2 px rows have
          // none.
          if (sx < 0 || sy < 0) return TPaint{0, 0, 0, 0};
          TSWFRGBARec px = shadow.Picture().Pixel(sx, sy);
          return TPaint{0, 0, 0, px.A / 255.0};
        },
        1);
    // The glyph is drawn after the shadow layer so it covers the shadow.
    icon.draw(painter, Hex(icon.colour));
    out.WriteBytes(std::string("photos/icon/") + icon.name + ".png", painter.Png());
  }
}

// ---- textures: 256 x 256, seamless (every periodic noise repeats within 256)

constexpr int32_t kTexture = 256;

struct TTexture {
  const char* name;
  bool pageStyle;  // also one of the default page style's pictures
  TPainter::TShader shader;
};

const std::vector<TTexture>& Textures() {
  static const std::vector<TTexture> textures = {
      {"wood", true,
       [](double x, double y) {
         // The last noise argument, together with the divisor, sets the repeat: 32 x 8 = 256, so
         // the grain wraps exactly at the texture's edge.
         const double grain = Fractal(x / 32, y / 32, 4, 51, 8);
         // Eleven whole cycles over 256 px let the rings continue across the top and bottom edges.
         const double rings = 0.5 + 0.5 * std::sin((y / 256 * 2 * M_PI) * 11 + grain * 9);
         return Lerp(Hex(0x8B5A2B), Hex(0xC58B4E), rings * 0.8 + 0.2 * Noise(x / 4, y / 4, 52, 32));
       }},
      {"marble", true,
       [](double x, double y) {
         const double t = Fractal(x / 32, y / 32, 5, 61, 8);
         // The veins repeat every 128 in x + y, which divides 256 evenly.
         const double vein = std::fabs(std::sin((x + y) / 128 * 2 * M_PI + t * 8));
         return Lerp(Hex(0x6F7480), Hex(0xF2F2F0), SmoothStep(0.0, 0.35, vein));
       }},
      {"paper", true,
       [](double x, double y) {
         return Lerp(Hex(0xF3EBD8), Hex(0xDCCDAA), Fractal(x / 16, y / 16, 4, 71, 16) * 0.9);
       }},
      {"sky", true,
       [](double x, double y) {
         return Lerp(Hex(0x5B9BE0), Hex(0xFFFFFF), SmoothStep(0.5, 0.85, Fractal(x / 64, y / 64, 6, 81, 4)));
       }},
      {"bricks", false,
       [](double x, double y) {
         const double row = std::floor(y / 16);
         // Rows are 16 px high and odd rows are shifted by 16, half a 32-px brick; the first 2 px
         // of each brick in x and y are mortar.
         const double bx = std::fmod(x + (int(row) % 2) * 16, 32.0), by = std::fmod(y, 16.0);
         if (bx < 2 || by < 2) return Lerp(Hex(0xC9C2B5), Hex(0xA8A090), Noise(x / 2, y / 2, 91, 128));
         // A single noise value per brick cell gives each brick one even tone.
         const double brick = Noise(std::floor((x + (int(row) % 2) * 16) / 32), row, 92, 4);
         return Lerp(Lerp(Hex(0x9C3B24), Hex(0xC0603A), brick), Hex(0x6E2A18),
                     Noise(x / 4, y / 4, 93, 32) * 0.35);
       }},
      {"stripes", false,
       [](double x, double y) {
         // The diagonal stripes repeat every 32 px, eight times across the tile.
         const double t = std::fmod(x + y, 32.0) / 32;
         return t < 0.5 ? Hex(0x26A69A) : Hex(0x80CBC4);
       }},
      {"checker", false,
       [](double x, double y) {
         const bool dark = (int(x / 16) + int(y / 16)) % 2 == 1;
         return dark ? Hex(0x37474F) : Hex(0x546E7A);
       }},
      {"canvas", false,
       [](double x, double y) {
         const double weave = 0.5 + 0.25 * std::sin(x * M_PI / 2) + 0.25 * std::sin(y * M_PI / 2);
         return Lerp(Hex(0x2D4E7A), Hex(0x4F78AE), weave * 0.7 + 0.3 * Noise(x / 4, y / 4, 95, 32));
       }},
  };
  return textures;
}

void WriteTextures(TLibraryOutput& out) {
  for (const TTexture& texture : Textures()) {
    TPainter painter(kTexture, kTexture, Hex(0xFFFFFF));
    // The same JPEG bytes are written here and, for page-style textures, to the style's images
    // folder as well.
    painter.Layer(texture.shader, 3);
    std::vector<uint8_t> jpeg = painter.Jpeg(kQuality);
    out.WriteBytes(std::string("photos/texture/") + texture.name + ".jpg", jpeg);
    if (texture.pageStyle)
      out.WriteBytes(std::string("mc_thumb/html/_default/images/") + texture.name + ".jpg", jpeg);
  }
}

void WriteSamplePictures(TLibraryOutput& out) {
  WritePhoto(out, "photo01.jpg", SunsetSea);
  WritePhoto(out, "photo02.jpg", Mountains);
  WritePhoto(out, "photo03.jpg", NightCity);
  WritePhoto(out, "photo04.jpg", Meadow);
  // The only picture not drawn at 400 x 300.
  WritePhoto(out, "flashlogo.jpg", Emblem, 200, 150);
  WritePhoto(out, "autumn.jpg", Autumn);
  WritePhoto(out, "desert.jpg", Desert);
  WritePhoto(out, "aurora.jpg", Aurora);
  WriteIcons(out);
  WriteTextures(out);
}

// Registers the whole set of pictures under one name with the library's content list.
const TContentRegistrar registrar({"sample pictures", WriteSamplePictures});

}  // namespace

}  // namespace marvique::libgen
