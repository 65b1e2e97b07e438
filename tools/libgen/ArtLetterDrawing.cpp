/*
 * Loads a font face from the system font folder, turns one glyph's outline into pixel polylines,
 * and builds a one-letter movie whose stage fits that glyph. The constructor fixes the scale,
 * advance, stage size and baseline. Glyph and Area then add shapes in the face's own units. Put
 * places such a shape on the main timeline, or in the sprite given to SetTarget, scaled by scale_,
 * skewed by the slant and moved to the margin and baseline.
 */
#include "tools/libgen/ArtLetterDrawing.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "authoring/FlashEdges.h"
#include "authoring/FlashSprite.h"
#include "swf/ShapeRecords.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

std::shared_ptr<const TFontFace> LetterFace(const std::string& file) {
  const std::filesystem::path path = std::filesystem::path(kFontFolder) / file;
  // The path is checked before it is opened, so a missing font is reported with the install hint;
  // a directory at that path also fails the check.
  if (!std::filesystem::is_regular_file(path))
    throw std::runtime_error("the art letters' font file " + path.string() +
                             " is missing: scripts/install-deps installs its package");
  return OpenFontFile(path);
}

std::vector<std::vector<std::pair<double, double>>> GlyphContours(const TFontFace& face, char32_t code, double em,
                                                                  double x, double y) {
  TSWFShapeRecordList records;
  TFlashEdges edges(records);  // no movie: the face's own units
  face.Outline(code, edges);
  edges.EndEdges();
  // k turns face units into pixels: if EmSquare is 1024, an em of 60 gives k ≈ 0.0586, so 512
  // units become 30 pixels.
  const double k = em / TFontFace::EmSquare;
  std::vector<std::vector<std::pair<double, double>>> contours;
  double px = 0, py = 0;
  auto point = [&](double ux, double uy) { contours.back().push_back({x + ux * k, y + uy * k}); };
  for (const auto& record : records) {
    // A move-to starts a new contour and sets the pen absolutely, while the edge records below are
    // deltas from the current pen.
    if (auto* change = dynamic_cast<const TSWFStyleChangeRecord*>(record.get()); change && change->StateMoveTo) {
      px = change->DeltaX, py = change->DeltaY;
      contours.emplace_back();
      point(px, py);
    } else if (auto* line = dynamic_cast<const TSWFStraightEdgeRecord*>(record.get())) {
      // An edge that comes before any move-to still gets a contour to go into.
      if (contours.empty()) contours.emplace_back();
      px += line->DeltaX, py += line->DeltaY;
      point(px, py);
    } else if (auto* curve = dynamic_cast<const TSWFCurvedEdgeRecord*>(record.get())) {
      if (contours.empty()) contours.emplace_back();
      // The control point is relative to the pen and the anchor is relative to the control point,
      // so the two deltas are chained.
      const double cx = px + curve->ControlDeltaX, cy = py + curve->ControlDeltaY;
      const double ax = cx + curve->AnchorDeltaX, ay = cy + curve->AnchorDeltaY;
      // Each quadratic curve becomes 6 straight pieces at t = 1/6 … 1. t = 0 is skipped because
      // the pen point is already in the contour. At t = 0.5 the point is 0.25·pen + 0.5·control +
      // 0.25·anchor.
      for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0, u = 1 - t;
        point(u * u * px + 2 * u * t * cx + t * t * ax, u * u * py + 2 * u * t * cy + t * t * ay);
      }
      px = ax, py = ay;
    }
  }
  return contours;
}

TLetterDrawing::TLetterDrawing(const std::string& fontFile, char32_t code, int32_t margin, double slant)
    : code_(code), face_(LetterFace(fontFile)), margin_(margin), slant_(slant) {
  const TFontMetrics& m = face_->Metrics();
  scale_ = kEm / TFontFace::EmSquare;
  // The advance is at least a quarter em, so an empty-width glyph still gets a stage; with 1024
  // units that minimum is 256.
  advance_ = std::max<int32_t>(face_->Advance(code), TFontFace::EmSquare / 4);
  width_ = int32_t(std::lround(advance_ * scale_)) + 2 * margin_;
  height_ = int32_t(std::lround((m.Ascent + m.Descent) * scale_)) + 2 * margin_;
  // Shapes are drawn with the baseline at y = 0, so the baseline sits the margin plus the ascent
  // in pixels below the top.
  baseline_ = margin_ + int32_t(std::lround(m.Ascent * scale_));
  movie_ = NewLibraryMovie(width_, height_, 24);
}

TFlashShape& TLetterDrawing::Glyph() {
  // Only the glyph's own contours, with a callback that draws nothing.
  return Glyph([](TFlashEdges&) {});
}

TFlashShape& TLetterDrawing::Area() {
  TFlashShape& shape = movie_->AddShape();
  const TFontMetrics& m = face_->Metrics();
  // The margin in face units, truncated: a margin of 4 at a scale of 60/1024 gives 68 units on
  // each side of the ascent-to-descent box.
  const int32_t pad = int32_t(margin_ / scale_);
  shape.SetBounds(-pad, -m.Ascent - pad, advance_ + pad, m.Descent + pad);
  return shape;
}

TFlashPlaceObject& TLetterDrawing::Put(TFlashVisualObject& visual, uint16_t depth, double dx, double dy) {
  TFlashPlaceObject& p = into_ ? into_->PlaceObject(&visual, depth) : movie_->PlaceObject(&visual, depth);
  p.SetScale(scale_, scale_);
  if (slant_ != 0) p.SetSkew(-slant_ * scale_, 0);
  // The shape's origin lands at the left margin on the baseline; dx and dy are rounded to whole
  // pixels.
  p.SetTranslate(margin_ + int32_t(std::lround(dx)), baseline_ + int32_t(std::lround(dy)));
  return p;
}

}  // namespace marvique::libgen
