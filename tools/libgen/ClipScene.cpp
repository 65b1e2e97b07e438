// Scenes as clip movies and thumbnails (see ClipScene.h).

#include "tools/libgen/ClipScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/PicturePainter.h"

namespace marvique::libgen {

namespace {

constexpr int32_t kThumbWidth = 80, kThumbHeight = 60;
// Marks "no second colour": a fill2 equal to kSolid, or equal to fill, gives a solid fill.
constexpr uint32_t kSolid = 0xFFFFFFFF;

// Three significant digits: 0.25 gives "0.25" and 1234.5 gives "1.23e+03".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

// The first two points are the corners or the line's ends. A one-point shape uses that point
// twice, and at least one point is needed.
TFlashShape& ShapeOf(TFlashMovie& m, const TSceneShape& s) {
  auto [x0, y0] = s.points.front();
  auto [x1, y1] = s.points.size() > 1 ? s.points[1] : s.points.front();
  const bool gradient = s.fill2 != kSolid && s.fill2 != s.fill;
  switch (s.kind) {
    case TSceneShape::Box: {
      // For a Box, a size above zero is the corner radius.
      TFlashShape& shape = s.size > 0 ? m.AddRoundRect(x0, y0, x1, y1, s.size) : m.AddRectangle(x0, y0, x1, y1);
      if (gradient)
        shape.AddLinearGradient(Colour(s.fill, s.alpha), Colour(s.fill2, s.alpha), -90);
      else
        shape.SetSolidFill(Colour(s.fill, s.alpha));
      return shape;
    }
    case TSceneShape::Oval: {
      TFlashShape& shape = m.AddEllipse(x0, y0, x1, y1);
      if (gradient)
        shape.AddRadialGradient(Colour(s.fill, s.alpha), Colour(s.fill2, s.alpha), 35, 30);
      else
        shape.SetSolidFill(Colour(s.fill, s.alpha));
      return shape;
    }
    case TSceneShape::Poly: {
      std::vector<TPoint> points;
      for (auto [x, y] : s.points) points.push_back({x, y});
      TFlashShape& shape = m.AddPolygon(points);
      shape.SetSolidFill(Colour(s.fill, s.alpha));
      return shape;
    }
    case TSceneShape::Stroke: {
      TFlashShape& shape = m.AddLine(x0, y0, x1, y1);
      // The stroke width is size, never below 1.
      shape.SetLine(uint16_t(std::max(1, s.size)), Colour(s.fill, s.alpha));
      return shape;
    }
  }
  // Reached only for a kind outside the four cases, and returns an empty shape.
  return m.AddShape();
}

// The part as a sprite; moving parts get the names the script looks for
// ("sc0", "sc1" ... in the order of the specs).
TFlashSprite& PartSprite(TFlashMovie& m, const TScenePart& part, std::vector<std::string>& specs,
                         const std::string& path) {
  // Shapes take depths 1, 2 … and child parts follow above them, each named "sk" plus its depth. A
  // part's path is the dotted chain of names from the scene root, such as "sc0.sk3" for a child
  // after two shapes.
  TFlashSprite& sprite = m.AddSprite();
  uint16_t depth = 1;
  for (const TSceneShape& shape : part.shapes) sprite.PlaceObject(&ShapeOf(m, shape), depth++);
  for (const TScenePart& child : part.children) {
    const std::string name = "sk" + std::to_string(depth);
    TFlashSprite& inner = PartSprite(m, child, specs, path + "." + name);
    Place(sprite, inner, depth++, name, child.x, child.y);
  }
  sprite.ShowFrame();
  // A part with no motion kind adds no spec. Specs are appended after the children's, so children
  // come first, each like ["sc0", kind, 4, 2, 0.5].
  if (!part.motion.kind.empty()) {
    const TSceneMotion& mo = part.motion;
    specs.push_back("[\"" + path + "\", \"" + mo.kind + "\", " + Number(mo.amount) + ", " + Number(mo.period) + ", " +
                    Number(mo.phase) + "]");
  }
  return sprite;
}

// Thumbnails use one colour for a two-colour fill: a blend 45% of the way from fill toward fill2.
TPaint Paint(uint32_t rgb, uint32_t rgb2, uint8_t alpha) {
  TPaint p = Hex(rgb, alpha / 255.0);
  if (rgb2 != kSolid && rgb2 != rgb) p = Lerp(p, Hex(rgb2, alpha / 255.0), 0.45);
  return p;
}

void PaintPart(TPainter& p, const TScenePart& part, double ox, double oy, double scale) {
  // The part's offset is scaled and added to its parent's origin, and children start from this
  // part's origin, as the nested sprites do.
  const double x = ox + part.x * scale, y = oy + part.y * scale;
  for (const TSceneShape& s : part.shapes) {
    const TPaint paint = Paint(s.fill, s.fill2, s.alpha);
    auto X = [&](int32_t v) { return x + v * scale; };
    auto Y = [&](int32_t v) { return y + v * scale; };
    auto [x0, y0] = s.points.front();
    auto [x1, y1] = s.points.size() > 1 ? s.points[1] : s.points.front();
    switch (s.kind) {
      case TSceneShape::Box:
        // Boxes are always painted as rounded rectangles; a plain box has radius 0.
        p.RoundRect(X(x0), Y(y0), (x1 - x0) * scale, (y1 - y0) * scale, s.size * scale, paint);
        break;
      case TSceneShape::Oval:
        p.Ellipse((X(x0) + X(x1)) / 2, (Y(y0) + Y(y1)) / 2, (x1 - x0) * scale / 2, (y1 - y0) * scale / 2, paint);
        break;
      case TSceneShape::Poly: {
        std::vector<std::pair<double, double>> points;
        for (auto [px, py] : s.points) points.push_back({X(px), Y(py)});
        p.Polygon(points, paint);
        break;
      }
      case TSceneShape::Stroke:
        // Thumbnail lines are never thinner than 0.8 pixels.
        p.Line(X(x0), Y(y0), X(x1), Y(y1), std::max(0.8, s.size * scale), paint);
        break;
    }
  }
  for (const TScenePart& child : part.children) PaintPart(p, child, x, y, scale);
}

}  // namespace

TSceneShape Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t fill, uint32_t fill2, int32_t radius) {
  // Every builder starts fully opaque; Faded changes alpha afterwards.
  return {TSceneShape::Box, {{x0, y0}, {x1, y1}}, fill, fill2, 255, radius};
}
TSceneShape Oval(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t fill, uint32_t fill2) {
  return {TSceneShape::Oval, {{x0, y0}, {x1, y1}}, fill, fill2, 255, 0};
}
// A circle is stored as the oval of its bounding square.
TSceneShape Disc(int32_t cx, int32_t cy, int32_t r, uint32_t fill, uint32_t fill2) {
  return Oval(cx - r, cy - r, cx + r, cy + r, fill, fill2);
}
TSceneShape Poly(std::vector<std::pair<int32_t, int32_t>> points, uint32_t fill) {
  return {TSceneShape::Poly, std::move(points), fill, kSolid, 255, 0};
}
TSceneShape Stroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, uint32_t colour) {
  return {TSceneShape::Stroke, {{x0, y0}, {x1, y1}}, colour, kSolid, 255, width};
}
TSceneShape Faded(TSceneShape shape, uint8_t alpha) {
  shape.alpha = alpha;
  return shape;
}

TScenePart& TScene::Add(int32_t x, int32_t y, std::vector<TSceneShape> shapes, TSceneMotion motion) {
  // The returned reference holds only until the next Add, since push_back may move the vector's
  // elements.
  parts.push_back({std::move(shapes), x, y, std::move(motion), {}});
  return parts.back();
}

void WriteScene(TLibraryOutput& out, const std::string& name, const TScene& scene) {
  auto movie = NewLibraryMovie(scene.w, scene.h, 24);
  TFlashMovie& m = *movie;
  uint16_t depth = 1;
  // The backdrop goes in first at depth 1, so every part is drawn over it.
  if (scene.backdrop) Place(m, FilledRect(m, {0, 0, scene.w, scene.h}, Colour(scene.background)), depth++);
  std::vector<std::string> specs;
  for (size_t i = 0; i < scene.parts.size(); ++i) {
    // Top-level parts are named sc0, sc1 … by index, which also starts each spec path.
    const std::string partName = "sc" + std::to_string(i);
    Place(m, PartSprite(m, scene.parts[i], specs, partName), depth++, partName, scene.parts[i].x, scene.parts[i].y);
  }
  std::string list;
  // The specs are joined with ", " and wrapped in brackets as the script's sc_specs list.
  for (const std::string& spec : specs) list += (list.empty() ? "" : ", ") + spec;
  AddFrameScript(m, ComponentScript("clip_scene", {{"sc_w", std::to_string(scene.w)},
                                                   {"sc_h", std::to_string(scene.h)},
                                                   {"sc_specs", "[" + list + "]"}}));
  m.ShowFrame();
  out.WriteTemplate(name, m);

  TPainter thumb(kThumbWidth, kThumbHeight, Hex(scene.background));
  // One scale fits the whole scene, centred: a 400 × 200 scene gives min(0.2, 0.3) = 0.2, drawn 80
  // × 40 with oy = 10.
  const double scale = std::min(double(kThumbWidth) / scene.w, double(kThumbHeight) / scene.h);
  const double ox = (kThumbWidth - scene.w * scale) / 2, oy = (kThumbHeight - scene.h * scale) / 2;
  for (const TScenePart& part : scene.parts) PaintPart(thumb, part, ox, oy, scale);
  out.WriteBytes("mc_thumb/mc" + name + ".bmp", BmpFileOf(thumb.Picture()));
}

TClipWriter SceneWriter(TScene scene) {
  // The scene is moved into the capture, so the writer owns its own copy.
  return [scene = std::move(scene)](TLibraryOutput& out, const std::string& name) { WriteScene(out, name, scene); };
}

}  // namespace marvique::libgen
