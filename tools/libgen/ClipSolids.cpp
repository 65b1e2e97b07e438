// Turning solids: the "3D" clips. Each is a solid (cube, pyramid, crystal,
// prism, gem ...) given by its corners and faces, which
// scripts/clip_solid.as turns, sets in perspective and shades every frame
// with the player's drawing functions. The thumbnail is the same solid at
// its starting angles, drawn here with the same projection and light.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ClipScene.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/PicturePainter.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

using TVec = std::array<double, 3>;

// Faces index into points; each face needs at least three corners, since the thumbnail builds its
// normal from the first three. The order of the corners within a face does not matter for the
// thumbnail.
struct TSolid {
  std::vector<TVec> points;
  std::vector<std::vector<int>> faces;
};

// Builds two rings of corners: indices 0 to sides-1 at y = -half (the upper ring on screen, since
// y grows downward), scaled by topScale, and sides to 2*sides-1 at y = +half at full radius.
TSolid Prism(int sides, double radius, double half, double topScale = 1) {
  TSolid s;
  for (int i = 0; i < sides; ++i) {
    // The half-step offset turns the corners off the axes: with 4 sides they sit at 45°, so
    // Prism(4, 85, 60) has corners at about ±60.1 in x and z and ±60 in y, a cube with
    // axis-aligned faces.
    const double a = i * 2 * M_PI / sides + M_PI / sides;
    s.points.push_back({std::cos(a) * radius * topScale, -half, std::sin(a) * radius * topScale});
  }
  for (int i = 0; i < sides; ++i) {
    const double a = i * 2 * M_PI / sides + M_PI / sides;
    s.points.push_back({std::cos(a) * radius, half, std::sin(a) * radius});
  }
  std::vector<int> top, bottom;
  for (int i = 0; i < sides; ++i) {
    top.push_back(i);
    bottom.push_back(sides + i);
    // The % sides wraps the last side quad back to corner 0 so the mantle closes.
    s.faces.push_back({i, (i + 1) % sides, sides + (i + 1) % sides, sides + i});
  }
  s.faces.push_back(top);
  s.faces.push_back(bottom);
  return s;
}

// Two pyramids base to base (a gem); `top` 0 leaves the upper one out (a pyramid).
TSolid Bipyramid(int sides, double radius, double top, double bottom) {
  TSolid s;
  for (int i = 0; i < sides; ++i) {
    const double a = i * 2 * M_PI / sides;
    s.points.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
  }
  // The apex at y = bottom gets index sides; a negative bottom, as in the pyramids below, puts it
  // above the base on screen.
  const int apexDown = sides;
  s.points.push_back({0, bottom, 0});
  // The second apex only exists when top is not 0, and it gets index sides + 1.
  if (top != 0) s.points.push_back({0, -top, 0});
  std::vector<int> base;
  for (int i = 0; i < sides; ++i) {
    s.faces.push_back({i, (i + 1) % sides, apexDown});
    if (top != 0) s.faces.push_back({i, (i + 1) % sides, sides + 1});
    base.push_back(i);
  }
  // A gem needs no base face, because its two pyramids close each other.
  if (top == 0) s.faces.push_back(base);
  return s;
}

// Puts the twelve corners on three perpendicular golden rectangles (±1, ±t), where t is the golden
// ratio, and scales them by k so each corner lies at distance r from the centre. For r = 90,
// sqrt(1 + t²) ≈ 1.902 and k ≈ 47.3.
TSolid Icosahedron(double r) {
  const double t = (1 + std::sqrt(5.0)) / 2, k = r / std::sqrt(1 + t * t);
  TSolid s;
  for (auto [a, b] : std::vector<std::pair<double, double>>{{-1, t}, {1, t}, {-1, -t}, {1, -t}}) s.points.push_back({a * k, b * k, 0});
  for (auto [a, b] : std::vector<std::pair<double, double>>{{-1, t}, {1, t}, {-1, -t}, {1, -t}}) s.points.push_back({0, a * k, b * k});
  for (auto [a, b] : std::vector<std::pair<double, double>>{{-1, t}, {1, t}, {-1, -t}, {1, -t}}) s.points.push_back({b * k, 0, a * k});
  s.faces = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
             {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
  return s;
}

// The colours go to the faces by face index modulo their count, so the list must not be empty.
// startX and startY are degrees.
struct TSolidClip {
  TSolid solid;
  std::vector<uint32_t> colours;
  uint32_t edge, top, bottom;  // edge lines, the backdrop's gradient
  double turnX, turnY, startX, startY;
};

// A light of 0 to 1 scales each channel from 45 % to 100 %, and above 0.85 adds up to 60 more,
// capped at 255. For red 0xE5 (229): at light 0 it becomes 103, at light 1 it becomes min(255,
// 289) = 255.
uint32_t ShadeColour(uint32_t rgb, double light) {
  const double f = 0.45 + 0.55 * light, add = light > 0.85 ? 60 * (light - 0.85) / 0.15 : 0;
  auto part = [&](int shift) { return uint32_t(std::min(255.0, std::round(((rgb >> shift) & 0xFF) * f + add))) << shift; };
  return part(16) | part(8) | part(0);
}

// Joins the items with ", " inside brackets, giving "[]" for no items, which is the array syntax
// the script source takes.
std::string List(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return "[" + text + "]";
}

// Writes the template movie, which holds a backdrop, a shadow and the script that draws the solid,
// and then an 80 x 60 BMP thumbnail that repeats the script's projection at the starting angles.
void WriteSolid(TLibraryOutput& out, const std::string& name, const TSolidClip& c) {
  constexpr int32_t size = 260, thumbW = 80, thumbH = 60;
  constexpr double distance = 400;
  auto movie = NewLibraryMovie(size, size, 24);
  Place(*movie, GradientRect(*movie, {0, 0, size, size}, Colour(c.top), Colour(c.bottom)), 1);
  TFlashShape& shadow = movie->AddEllipse(size / 2 - 70, size - 44, size / 2 + 70, size - 28);
  shadow.SetSolidFill(Colour(0x000000, 50));
  Place(*movie, shadow, 2);
  std::vector<std::string> points, faces, colours;
  // Corners are rounded to whole units for the script, so Prism(4, 85, 60) sends 60 rather than
  // 60.1, while the thumbnail below uses the unrounded values.
  auto number = [](double v) { return std::to_string(int(std::lround(v))); };
  for (const TVec& p : c.solid.points) points.push_back("[" + number(p[0]) + ", " + number(p[1]) + ", " + number(p[2]) + "]");
  for (const auto& face : c.solid.faces) {
    std::vector<std::string> corners;
    for (int i : face) corners.push_back(std::to_string(i));
    faces.push_back(List(corners));
  }
  for (uint32_t rgb : c.colours) colours.push_back(std::to_string(rgb));
  // The solid's centre is (130, 120), ten pixels above the middle of the movie; the thumbnail uses
  // the same offset for cy.
  AddFrameScript(*movie, ComponentScript("clip_solid", {{"so_points", List(points)}, {"so_faces", List(faces)},
                                                        {"so_colours", List(colours)}, {"so_edge", std::to_string(c.edge)},
                                                        {"so_turnX", std::to_string(c.turnX)}, {"so_turnY", std::to_string(c.turnY)},
                                                        {"so_startX", std::to_string(c.startX)}, {"so_startY", std::to_string(c.startY)},
                                                        {"so_distance", number(distance)}, {"so_cx", std::to_string(size / 2)},
                                                        {"so_cy", std::to_string(size / 2 - 10)}}));
  movie->ShowFrame();
  out.WriteTemplate(name, *movie);

  // The thumbnail: the solid at its starting angles, as the script draws it.
  TPainter thumb(thumbW, thumbH, Hex(c.top));
  thumb.Layer([&](double, double y) { return Lerp(Hex(c.top), Hex(c.bottom), y / thumbH); });
  // The scale of 60/260 ≈ 0.23 maps the 260-pixel movie onto the thumbnail's height, and the
  // thumbnail is centred horizontally in its wider 80 pixels.
  const double ax = c.startX * M_PI / 180, ay = c.startY * M_PI / 180, scale = double(thumbH) / size;
  std::vector<TVec> turned;
  for (const TVec& p : c.solid.points) {
    // Turns each corner about the y axis by ay, then about x by ax. Perspective then scales x and
    // y by 400 / (400 + z), so z = 100 gives 0.8 and a negative z (nearer) enlarges.
    const double x = p[0] * std::cos(ay) + p[2] * std::sin(ay), z0 = -p[0] * std::sin(ay) + p[2] * std::cos(ay);
    const double y = p[1] * std::cos(ax) - z0 * std::sin(ax), z = p[1] * std::sin(ax) + z0 * std::cos(ax);
    const double k = distance / (distance + z);
    turned.push_back({x * k, y * k, z});
  }
  struct TShown {
    size_t face;
    double depth, light;
  };
  std::vector<TShown> shown;
  for (size_t f = 0; f < c.solid.faces.size(); ++f) {
    const auto& face = c.solid.faces[f];
    // The normal is the cross product of two edges from the first three corners, on projected x
    // and y and unprojected z.
    const TVec &a = turned[size_t(face[0])], &b = turned[size_t(face[1])], &d = turned[size_t(face[2])];
    const TVec u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    TVec n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    TVec m = {0, 0, 0};
    for (int i : face)
      for (int axis = 0; axis < 3; ++axis) m[size_t(axis)] += turned[size_t(i)][size_t(axis)];
    // m is the sum of the face's corners; the normal is flipped to point the same way as m, which
    // is outward because every solid here is built around the origin.
    if (n[0] * m[0] + n[1] * m[1] + n[2] * m[2] < 0) n = {-n[0], -n[1], -n[2]};
    // Only faces whose outward normal points toward the viewer (negative z) are drawn; edge-on
    // faces are skipped as well.
    if (n[2] >= 0) continue;
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The depth is the mean z of the corners. The light is the cosine between the unit normal and
    // a fixed direction, clamped at 0, so a face looking straight at the viewer gets 0.77; a
    // zero-length normal gets 0.5.
    shown.push_back({f, m[2] / double(face.size()), len > 0 ? std::max(0.0, (-0.4 * n[0] - 0.5 * n[1] - 0.77 * n[2]) / len) : 0.5});
  }
  // Farthest faces come first, so nearer faces paint over them.
  std::sort(shown.begin(), shown.end(), [](const TShown& p, const TShown& q) { return p.depth > q.depth; });
  const double cx = thumbW / 2.0, cy = (size / 2.0 - 10) * scale;
  for (const TShown& s : shown) {
    std::vector<std::pair<double, double>> outline;
    for (int i : c.solid.faces[s.face]) outline.push_back({cx + turned[size_t(i)][0] * scale, cy + turned[size_t(i)][1] * scale});
    // The colours cycle by face index: the icosahedron's 20 faces reuse its 4 colours.
    thumb.Polygon(outline, Hex(ShadeColour(c.colours[s.face % c.colours.size()], s.light)));
  }
  out.WriteBytes("mc_thumb/mc" + name + ".bmp", BmpFileOf(thumb.Picture()));
}

// The clip is moved into the writer, so each writer owns its own copy.
TClipWriter Solid(TSolidClip clip) {
  return [clip = std::move(clip)](TLibraryOutput& out, const std::string& name) { WriteSolid(out, name, clip); };
}

}  // namespace

// Each entry gives, in order: the solid, the face colours, edge, top, bottom, turnX, turnY, startX
// and startY.
TClipWriters SolidClipWriters() {
  return {
      {"solid_cube", Solid({Prism(4, 85, 60), {0xE53935, 0x1E88E5, 0x43A047, 0xFDD835, 0x8E24AA, 0xFB8C00}, 0xFFFFFF, 0x263238, 0x000000, 1.2, 2, 20, 30})},
      {"solid_pyramid", Solid({Bipyramid(4, 80, 0, -100), {0xFFD54F, 0xFFB300, 0xFFA000, 0xFF8F00, 0xE65100}, 0x5D4037, 0x81D4FA, 0xFFF8E1, 0, 1.5, 15, 0})},
      {"solid_crystal", Solid({Icosahedron(90), {0x80DEEA, 0x4DD0E1, 0xB2EBF2, 0x26C6DA}, 0xFFFFFF, 0x1A237E, 0x000000, 0.8, 1.4, 10, 10})},
      {"solid_prism", Solid({Prism(6, 60, 80), {0x66BB6A, 0x43A047, 0x81C784}, 0x1B5E20, 0xFFFDE7, 0xC5E1A5, 1.6, 0.6, 30, 0})},
      {"solid_gem", Solid({Bipyramid(8, 80, 40, 90), {0xEC407A, 0xD81B60, 0xF48FB1}, 0xFFFFFF, 0x311B92, 0x12005E, 0.5, 2.2, 10, 0})},
      {"solid_tower", Solid({Prism(8, 70, 60, 0.55), {0x90A4AE, 0xB0BEC5, 0x78909C}, 0x263238, 0xFFE0B2, 0xFF8A65, 0.9, 1.2, 25, 10})},
      {"solid_cube_glass", Solid({Prism(4, 85, 60), {0x18FFFF, 0x00E5FF, 0x84FFFF}, 0xFFFFFF, 0x000000, 0x263238, 2, 1, 35, 45})},
      {"solid_pyramid_night", Solid({Bipyramid(3, 90, 0, -90), {0xB388FF, 0x7C4DFF, 0x651FFF, 0xD1C4E9}, 0xFFFFFF, 0x0D0D2B, 0x1A237E, 0.6, 2, 20, 10})},
      {"solid_crystal_ruby", Solid({Icosahedron(90), {0xE53935, 0xC62828, 0xEF5350, 0xB71C1C}, 0xFFCDD2, 0xFFF3E0, 0xFFCCBC, 1.4, 0.8, 0, 20})},
  };
}

}  // namespace marvique::libgen
