#pragma once
// One letter of an art letter style drawn as a movie: the glyph of a font
// file (opened by its path, see OpenFontFile) as shapes in the face's 1024
// units, placed scaled to a 60-pixel em on a stage as wide as the glyph's
// advance and as high as the face's line, with a margin around it for rims,
// depth and shadows. The art letters (ContentArtLetters.cpp) and the 3D
// letters (ContentArt3DLetters.cpp) are drawn this way.
//
//   TLetterDrawing d("truetype/dejavu/DejaVuSans-Bold.ttf", U'A', 4);
//   TFlashShape& face = d.Glyph();
//   face.SetSolidFill(Colour(0xE53935));
//   d.Put(face, 1);
//   d.Movie().ShowFrame();

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "authoring/FontReader.h"

namespace marvique::libgen {

// Where Debian's font packages put their files.
inline constexpr const char* kFontFolder = "/usr/share/fonts/";

// The face of a font file under kFontFolder ("truetype/dejavu/DejaVuSans-Bold.ttf").
// Raises std::runtime_error naming the file and its package's install step
// when it is missing.
std::shared_ptr<const TFontFace> LetterFace(const std::string& file);

// The outline of a code in the face as closed contours in pixels (curves cut
// into short lines): the em `em` pixels high, the baseline's left end at
// (x, y). For pictures of letters (PicturePainter's Path).
std::vector<std::vector<std::pair<double, double>>> GlyphContours(const TFontFace& face, char32_t code, double em,
                                                                  double x, double y);

class TLetterDrawing {
 public:
  static constexpr double kEm = 60;  // pixels

  // `slant` skews the letter (an italic look); the drawing goes onto the
  // movie's main timeline, or into `into` when it is set (SetTarget).
  TLetterDrawing(const std::string& fontFile, char32_t code, int32_t margin, double slant = 0);

  TFlashMovie& Movie() { return *movie_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Puts what follows into a sprite instead of the main timeline.
  void SetTarget(TFlashSprite* into) { into_ = into; }

  // The glyph as a shape (1024 units); `before` draws more contours into it first.
  template <typename F>
  TFlashShape& Glyph(F before) {
    TFlashShape& shape = movie_->AddShape();
    const TFontMetrics& m = face_->Metrics();
    shape.SetBounds(-64, -m.Ascent - 64, advance_ + 64, m.Descent + 64);
    before(shape.Edges);
    face_->Outline(code_, shape.Edges);
    shape.Edges.EndEdges();
    return shape;
  }
  TFlashShape& Glyph();

  // A shape in the glyph's units, for backgrounds and patterns.
  TFlashShape& Area();

  // Places a glyph-unit shape at the letter's origin, moved by (dx, dy) pixels.
  TFlashPlaceObject& Put(TFlashVisualObject& visual, uint16_t depth, double dx = 0, double dy = 0);

  // A line width in pixels as glyph units.
  uint16_t Units(double pixels) const { return uint16_t(std::lround(pixels / scale_)); }
  double Scale() const { return scale_; }
  int32_t Advance() const { return advance_; }
  const TFontMetrics& Metrics() const { return face_->Metrics(); }

 private:
  char32_t code_;
  std::shared_ptr<const TFontFace> face_;
  int32_t margin_;
  double slant_;
  double scale_ = 1;
  int32_t advance_ = 0, width_ = 0, height_ = 0, baseline_ = 0;
  std::unique_ptr<TFlashMovie> movie_;
  TFlashSprite* into_ = nullptr;
};

}  // namespace marvique::libgen
