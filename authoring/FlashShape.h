#pragma once
// TFlashShape: one vector shape character. Its path builder (Edges) turns
// pen commands into shape records; the shape holds the fill and line styles
// and writes one DefineShape2 tag, DefineShape3 when a colour has alpha, or
// DefineShape4 when it holds a focal gradient.
//
// Coordinates and sizes are in the owner movie's units (pixels in a movie
// that works in pixels); Bounds and the records are twips.
//
//   TFlashShape& s = movie.AddRectangle(0, 0, 100, 50);
//   s.SetSolidFill(255, 0, 0);
//   s.SetLine(2, MakeRGB(0, 0, 0));
//
//   TFlashImage& photo = movie.AddImage("photo.jpg");
//   movie.AddRectangle(0, 0, photo.Width, photo.Height).AddImageFill(photo, ifmClip);
//
//   TFlashShape& g = movie.AddShape();       // an empty shape, drawn by hand
//   g.SetBounds(0, 0, 100, 100);
//   g.Edges.MoveTo(0, 0);
//   g.Edges.LineTo(100, 100);
//   g.AddLinearGradient(MakeRGBA(255, 0, 0, 255), MakeRGBA(0, 0, 255, 255), 0);

#include <cstdint>
#include <memory>
#include <span>

#include "authoring/FlashEdges.h"
#include "authoring/FlashObject.h"
#include "swf/ShapeRecords.h"
#include "swf/SWFValues.h"

namespace marvique {

class TFlashImage;

// How AddImageFill lays the bitmap into the shape.
enum TImageFillMode : uint8_t {
  ifmClip = 0,  // clipped, scaled by scaleX, scaleY (1 = the picture's own size)
  ifmFit = 1,   // clipped, stretched over the shape's bounds
  ifmTile = 2,  // repeating, scaled by scaleX, scaleY
};

class TFlashShape : public TFlashVisualObject {
 public:
  explicit TFlashShape(TFlashMovie* owner = nullptr);
  TFlashShape(const TFlashShape&) = delete;
  TFlashShape& operator=(const TFlashShape&) = delete;

  // A full copy of another shape's outline, styles and bounds (and its id and
  // owner as TFlashIDObject::Assign gives them).
  void Assign(const TBasedSWFObject& source) override;
  // 2, 3 when a colour has alpha, 8 with a focal gradient.
  uint8_t MinVersion() const override;
  // Writes the shape tag; the shape's own lists stay as they are.
  void WriteToStream(TBitsEngine& be) override;
  // Hands the new owner's unit factor to the path builder.
  void OwnerChanged() override;

  // ---- bounds (the box in the caller's units, stored ordered in twips)
  void SetBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  int32_t Width(bool inTwips = false) const;
  int32_t Height(bool inTwips = false) const;
  // The bounds in the caller's units (twips divided by the unit factor).
  int32_t Left() const;
  int32_t Top() const;
  int32_t Right() const;
  int32_t Bottom() const;

  // ---- styles
  // Appends a new fill and applies it as FillStyle1.
  template <typename Fill>
  Fill& AddFillStyle(std::unique_ptr<Fill> fill) {
    Fill& ref = *fill;
    FillStyles.push_back(std::move(fill));
    SetFillStyle1(static_cast<uint16_t>(FillStyles.size()));
    return ref;
  }
  // Applies a fill of this shape again as FillStyle1 (a fill of another
  // shape is copied in first).
  TSWFFillStyle& AddFillStyle(TSWFFillStyle& fill);
  // Appends a line style (a new default one when none is given) and applies it.
  TSWFLineStyle& AddLineStyle(std::unique_ptr<TSWFLineStyle> style = nullptr);
  TSWFLineStyle& AddLineStyle(TSWFLineStyle& style);
  // Set the index on the first record when it is a style change; without one
  // the index stays 0.
  void SetFillStyle0(uint16_t i);
  void SetFillStyle1(uint16_t i);
  void SetLineStyle(uint16_t i);

  TSWFColorFill& SetSolidFill(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  TSWFColorFill& SetSolidFill(const TSWFRGBARec& color);
  TSWFColorFill& SetSolidFill(const TSWFRGBRec& color);
  // A line `width` units wide (times the unit factor).
  TSWFLineStyle& SetLine(uint16_t width, const TSWFRGBRec& color);
  TSWFLineStyle& SetLine(uint16_t width, const TSWFRGBARec& color);

  // A bitmap fill of `image` (imageWidth x imageHeight pixels) over the
  // bounds. When the image's definition comes after this shape in the owner's
  // object list it is moved in front of the shape.
  TSWFImageFill& AddImageFill(const TFlashIDObject& image, uint16_t imageWidth, uint16_t imageHeight,
                              TImageFillMode mode, double scaleX = 1, double scaleY = 1);
  // The same with the image's own size.
  TSWFImageFill& AddImageFill(const TFlashImage& image, TImageFillMode mode, double scaleX = 1, double scaleY = 1);

  // Gradients over the bounds (set them first). Linear: the colours run along
  // `angleDegrees` (0 left to right, 90 bottom to top), at most 15 entries.
  TSWFGradientFill& AddLinearGradient(std::span<const TSWFRGBARec> colors, double angleDegrees);
  TSWFGradientFill& AddLinearGradient(const TSWFRGBARec& color1, const TSWFRGBARec& color2, double angleDegrees);
  // Radial: the circle fills the bounds, centred at xPercent, yPercent of
  // them; at most 8 entries.
  TSWFGradientFill& AddRadialGradient(std::span<const TSWFRGBARec> colors, int32_t xPercent, int32_t yPercent);
  TSWFGradientFill& AddRadialGradient(const TSWFRGBARec& color1, const TSWFRGBARec& color2, int32_t xPercent,
                                      int32_t yPercent);
  // A radial gradient whose focal point sits at `focalPoint` (-1..1) of the
  // radius along the x axis; at most 15 entries. The shape is then written
  // as DefineShape4 (SWF 8).
  TSWFFocalGradientFill& AddFocalGradient(std::span<const TSWFRGBARec> colors, float focalPoint,
                                          int32_t xPercent = 50, int32_t yPercent = 50);

  // The shape tag code the shape writes: 22, 32 or 83.
  uint16_t TagCode() const;

  TSWFShapeRecordList Records;
  TSWFRect Bounds;
  TFlashEdges Edges;
  uint16_t FillStyle0 = 0, FillStyle1 = 0, LineStyle = 0;
  TSWFFillStyleList FillStyles;
  TSWFLineStyleList LineStyles;
  bool HasAlpha = false;

 private:
  TSWFStyleChangeRecord* FirstStyleChange();
  void NoteAlpha(uint8_t alpha);
  template <typename Gradient>
  Gradient& AddGradient(std::unique_ptr<Gradient> fill, std::span<const TSWFRGBARec> colors, size_t maxEntries);
  void SetRadialMatrix(TSWFMatrix& matrix, int32_t xPercent, int32_t yPercent) const;
};

}  // namespace marvique
