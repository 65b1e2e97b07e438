// The shape character: bounds, styles and the shape tag it writes.

#include "authoring/FlashShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "swf/ShapeTags.h"

namespace marvique {

namespace {

// Bitmap pixels are 20 twips at scale 1.
constexpr double kTwipsPerPixel = 20;
// The gradient square runs from -16384 to 16384.
constexpr double kGradientSize = 32768;
// The largest stretch of a fitted bitmap.
constexpr double kMaxBitmapScale = 16383;
// Players of movies before version 8 draw bitmap fills slightly off: those
// movies shift the bitmap up and left by 5 twips and stretch it a little.
constexpr int32_t kBitmapOffset = 5;
// For example, with the correction on, a fitted stretch of 20 becomes 20 + 15/4096, about 20.0037,
// and the origin moves 5 twips up and left.
constexpr double kBitmapScaleBias = 15.0 / 4096;

// Returns the position of the element whose pointer is item, compared by identity rather than
// value, or -1. The style adders use it to tell styles this shape already owns from foreign ones.
template <typename List, typename T>
ptrdiff_t FindIn(const List& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
  return it == list.end() ? -1 : it - list.begin();
}

// Lends a shape's lists to the tag that writes them and takes them back,
// also when writing fails.
class TLentLists {
 public:
  // Swapping rather than copying leaves the shape's own lists empty while they are lent, so
  // nothing may read the shape's records or styles until the destructor swaps them back.
  TLentLists(TFlashShape& shape, TSWFDefineShape& tag) : shape_(shape), tag_(tag) { Swap(); }
  ~TLentLists() { Swap(); }
  TLentLists(const TLentLists&) = delete;
  TLentLists& operator=(const TLentLists&) = delete;

 private:
  void Swap() {
    std::swap(shape_.FillStyles, tag_.FillStyles);
    std::swap(shape_.LineStyles, tag_.LineStyles);
    std::swap(shape_.Records, tag_.Records);
  }
  TFlashShape& shape_;
  TSWFDefineShape& tag_;
};

}  // namespace

// Edges draws into this shape's Records and keeps the owner movie, which OwnerChanged updates
// after each SetOwner.
TFlashShape::TFlashShape(TFlashMovie* owner) : TFlashVisualObject(owner), Edges(Records, owner) {}

void TFlashShape::OwnerChanged() { Edges.Movie = Owner; }

// The base part copies the id and borrows a missing owner first. The records and style lists are
// rebuilt through the Copy helpers, and the builder's pen, start point and unit flag carry over,
// so further drawing continues where the source left off.
void TFlashShape::Assign(const TBasedSWFObject& source) {
  TFlashVisualObject::Assign(source);
  auto* other = dynamic_cast<const TFlashShape*>(&source);
  if (!other || other == this) return;
  Records = CopyShapeRecords(other->Records);
  Bounds = other->Bounds;
  Edges.CurrentX = other->Edges.CurrentX;
  Edges.CurrentY = other->Edges.CurrentY;
  Edges.StartX = other->Edges.StartX;
  Edges.StartY = other->Edges.StartY;
  Edges.IgnoreUnit = other->Edges.IgnoreUnit;
  FillStyle0 = other->FillStyle0;
  FillStyle1 = other->FillStyle1;
  LineStyle = other->LineStyle;
  FillStyles = CopyFillStyles(other->FillStyles);
  LineStyles = CopyLineStyles(other->LineStyles);
  HasAlpha = other->HasAlpha;
}

uint16_t TFlashShape::TagCode() const {
  // Any focal gradient fill (type 0x13) forces DefineShape4 (code 83). Otherwise any translucent
  // colour needs DefineShape3 (32), and everything else uses DefineShape (22).
  bool focal = std::any_of(FillStyles.begin(), FillStyles.end(), [](const auto& f) { return f->FillType == 0x13; });
  if (focal) return 83;
  return HasAlpha ? 32 : 22;
}

uint8_t TFlashShape::MinVersion() const {
  // Minimum versions follow the tag choice: 8 for code 83, 3 for 32 and 2 for 22.
  uint16_t code = TagCode();
  return code == 83 ? 8 : (code == 32 ? 3 : 2);
}

void TFlashShape::WriteToStream(TBitsEngine& be) {
  // For example, a 40-twip widest line grows each side of the tag bounds by 20 twips. A shape with
  // no line styles keeps margin 0.
  uint16_t maxWidth = 0;
  for (const auto& line : LineStyles) maxWidth = std::max(maxWidth, line->Width);
  std::unique_ptr<TSWFDefineShape> tag = CreateShapeTag(TagCode());
  tag->ShapeID = CharacterId;
  // Half the widest line lies outside the outline.
  int32_t margin = maxWidth / 2;
  tag->Bounds.FromTRect(Bounds.Xmin() - margin, Bounds.Ymin() - margin, Bounds.Xmax() + margin,
                        Bounds.Ymax() + margin);
  // DefineShape4 also stores the bare outline bounds, without the line margin, as its edge bounds.
  if (auto* shape4 = dynamic_cast<TSWFDefineShape4*>(tag.get())) shape4->EdgeBounds = Bounds;
  // The lists stay with the tag only for this one write. lent swaps them back when this scope
  // ends, whether the write returns or throws.
  TLentLists lent(*this, *tag);
  tag->WriteToStream(be);
}

// ---------------------------------------------------------------- bounds

void TFlashShape::SetBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Coordinates are stored in twips: at factor 20, a corner at 10 px becomes 200.
  int32_t u = UnitFactor();
  Bounds.FromTRect(x1 * u, y1 * u, x2 * u, y2 * u);
}

int32_t TFlashShape::Width(bool inTwips) const {
  int32_t w = Bounds.Xmax() - Bounds.Xmin();
  // Reading back in the caller's units uses integer division, so a 205-twip width reads as 10 px.
  // The edge getters below round the same way.
  return inTwips ? w : w / UnitFactor();
}

int32_t TFlashShape::Height(bool inTwips) const {
  int32_t h = Bounds.Ymax() - Bounds.Ymin();
  return inTwips ? h : h / UnitFactor();
}

int32_t TFlashShape::Left() const { return Bounds.Xmin() / UnitFactor(); }
int32_t TFlashShape::Top() const { return Bounds.Ymin() / UnitFactor(); }
int32_t TFlashShape::Right() const { return Bounds.Xmax() / UnitFactor(); }
int32_t TFlashShape::Bottom() const { return Bounds.Ymax() / UnitFactor(); }

// ---------------------------------------------------------------- styles

TSWFStyleChangeRecord* TFlashShape::FirstStyleChange() {
  // Style indexes can live only in a leading style-change record. Without one there is no record
  // to carry them.
  if (Records.empty() || Records.front()->Kind != TSWFShapeRecordKind::StyleChange) return nullptr;
  return static_cast<TSWFStyleChangeRecord*>(Records.front().get());
}

void TFlashShape::SetFillStyle0(uint16_t i) {
  auto* first = FirstStyleChange();
  // Without a leading style-change record, the stored index falls back to 0 and the records are
  // left unchanged. The same rule holds for FillStyle1 and LineStyle.
  FillStyle0 = first ? i : 0;
  if (first) first->SetFillStyle0(i);
}

void TFlashShape::SetFillStyle1(uint16_t i) {
  auto* first = FirstStyleChange();
  FillStyle1 = first ? i : 0;
  if (first) first->SetFillStyle1(i);
}

void TFlashShape::SetLineStyle(uint16_t i) {
  auto* first = FirstStyleChange();
  LineStyle = first ? i : 0;
  if (first) first->SetLineStyle(i);
}

TSWFFillStyle& TFlashShape::AddFillStyle(TSWFFillStyle& fill) {
  // A style this shape already holds is selected by its 1-based position. Any other style is
  // cloned and the clone goes through the owning overload, so the caller's object itself is never
  // stored.
  ptrdiff_t index = FindIn(FillStyles, &fill);
  if (index < 0) return AddFillStyle(fill.Clone());
  SetFillStyle1(static_cast<uint16_t>(index + 1));
  return fill;
}

TSWFLineStyle& TFlashShape::AddLineStyle(std::unique_ptr<TSWFLineStyle> style) {
  // A null style becomes a default line style. The new style is selected by its 1-based index, so
  // the first style added is index 1.
  if (!style) style = std::make_unique<TSWFLineStyle>();
  TSWFLineStyle& ref = *style;
  LineStyles.push_back(std::move(style));
  SetLineStyle(static_cast<uint16_t>(LineStyles.size()));
  return ref;
}

TSWFLineStyle& TFlashShape::AddLineStyle(TSWFLineStyle& style) {
  ptrdiff_t index = FindIn(LineStyles, &style);
  if (index < 0) return AddLineStyle(style.Clone());
  SetLineStyle(static_cast<uint16_t>(index + 1));
  return style;
}

void TFlashShape::NoteAlpha(uint8_t alpha) {
  // HasAlpha is only ever raised here, so one translucent colour keeps the shape at DefineShape3
  // or higher even if that style is later replaced.
  if (alpha < 255) HasAlpha = true;
}

TSWFColorFill& TFlashShape::SetSolidFill(const TSWFRGBARec& color) {
  auto fill = std::make_unique<TSWFColorFill>();
  fill->Color.SetRGBA(color);
  NoteAlpha(color.A);
  return AddFillStyle(std::move(fill));
}

TSWFColorFill& TFlashShape::SetSolidFill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return SetSolidFill(MakeRGBA(r, g, b, a));
}

// A plain RGB colour is treated as fully opaque, alpha 255, so it never raises HasAlpha.
TSWFColorFill& TFlashShape::SetSolidFill(const TSWFRGBRec& color) { return SetSolidFill(RGBWithAlpha(255, color)); }

TSWFLineStyle& TFlashShape::SetLine(uint16_t width, const TSWFRGBRec& color) {
  return SetLine(width, RGBWithAlpha(255, color));
}

TSWFLineStyle& TFlashShape::SetLine(uint16_t width, const TSWFRGBARec& color) {
  TSWFLineStyle& line = AddLineStyle();
  // The width is scaled to twips and capped at 65535. For example, 5 px at factor 20 gives 100
  // twips, while 4000 px would give 80000 and is capped.
  line.Width = static_cast<uint16_t>(std::min<int32_t>(int32_t{width} * UnitFactor(), UINT16_MAX));
  line.Color.SetRGBA(color);
  NoteAlpha(color.A);
  return line;
}

// ---------------------------------------------------------------- bitmap fills

TSWFImageFill& TFlashShape::AddImageFill(const TFlashIDObject& image, uint16_t imageWidth, uint16_t imageHeight,
                                         TImageFillMode mode, double scaleX, double scaleY) {
  // Fill type 0x40 repeats the bitmap as tiles; every other mode uses 0x41, the clipped form.
  auto fill = std::make_unique<TSWFImageFill>(mode == ifmTile ? 0x40 : 0x41);
  fill->BitmapID = image.GetCharacterId();
  bool correct = Owner && Owner->BitmapFillCorrection;
  int32_t offset = correct ? kBitmapOffset : 0;
  double bias = correct ? kBitmapScaleBias : 0;
  // The bitmap origin is the top-left of the bounds, so the shape's bounds must be set before the
  // fill is added.
  fill->Matrix.SetTranslate(Bounds.Xmin() - offset, Bounds.Ymin() - offset);
  if (mode == ifmFit) {
    // Fit mode stretches the bitmap to the shape: a 2000-twip-wide shape with a 100-pixel image
    // gives 20, capped at 16383. A zero pixel size counts as 1, which avoids dividing by zero.
    auto stretch = [bias](int32_t twips, uint16_t pixels) {
      return std::min(static_cast<double>(twips) / std::max<uint16_t>(pixels, 1) + bias, kMaxBitmapScale);
    };
    fill->Matrix.SetScale(stretch(Width(true), imageWidth), stretch(Height(true), imageHeight));
  } else {
    // In the other modes a scale of 1 draws one image pixel as 20 twips.
    fill->Matrix.SetScale(scaleX * kTwipsPerPixel, scaleY * kTwipsPerPixel);
  }
  TSWFImageFill& ref = AddFillStyle(std::move(fill));
  // The bitmap must be defined before the shape that uses it.
  if (Owner) Owner->MoveBefore(image, *this);
  return ref;
}

TSWFImageFill& TFlashShape::AddImageFill(const TFlashImage& image, TImageFillMode mode, double scaleX,
                                         double scaleY) {
  return AddImageFill(image, image.Width, image.Height, mode, scaleX, scaleY);
}

// ---------------------------------------------------------------- gradients

template <typename Gradient>
Gradient& TFlashShape::AddGradient(std::unique_ptr<Gradient> fill, std::span<const TSWFRGBARec> colors,
                                   size_t maxEntries) {
  // Colours beyond maxEntries are dropped. Ratios spread evenly from 0 to 255, so three colours
  // get 0, 128 and 255 (127.5 rounds up). Gradient entries are 1-based.
  size_t count = std::min(colors.size(), maxEntries);
  fill->GradientCount = static_cast<uint8_t>(count);
  // lastIndex is kept at 0 for one colour or none, and that case gives ratio 0 instead of dividing
  // by zero.
  size_t lastIndex = count > 0 ? count - 1 : 0;
  for (size_t i = 0; i < count; ++i) {
    int entry = static_cast<int>(i + 1);
    double ratio = lastIndex == 0 ? 0 : static_cast<double>(i) / lastIndex * 255;
    fill->SetRatio(entry, static_cast<uint8_t>(std::lround(ratio)));
    fill->GradientColor(entry).SetRGBA(colors[i]);
    NoteAlpha(colors[i].A);
  }
  return AddFillStyle(std::move(fill));
}

TSWFGradientFill& TFlashShape::AddLinearGradient(std::span<const TSWFRGBARec> colors, double angleDegrees) {
  auto fill = std::make_unique<TSWFGradientFill>(0x10);
  // The gradient square is scaled to the shape's size, rotated by the angle through the skew terms
  // and centred on the bounds. For example, at 0 degrees a 16384-twip-wide shape gets x scale 0.5
  // and no skew.
  double e = angleDegrees * std::numbers::pi / 180.0;
  double w = Width(true) / kGradientSize, h = Height(true) / kGradientSize;
  fill->Matrix.SetScale(std::cos(e) * w, std::cos(e) * h);
  fill->Matrix.SetSkew(std::sin(e) * w, -std::sin(e) * h);
  fill->Matrix.SetTranslate(Bounds.Xmin() + Width(true) / 2, Bounds.Ymin() + Height(true) / 2);
  return AddGradient(std::move(fill), colors, TSWFBaseGradientFill::MaxEntries);
}

TSWFGradientFill& TFlashShape::AddLinearGradient(const TSWFRGBARec& color1, const TSWFRGBARec& color2,
                                                 double angleDegrees) {
  const TSWFRGBARec colors[] = {color1, color2};
  return AddLinearGradient(colors, angleDegrees);
}

// The scale maps the gradient square onto the bounds. The centre is placed at a percentage of the
// width and height from the top-left: 50 and 50 centre it, and 25 percent of a 1000-twip width
// puts it at Xmin + 250.
void TFlashShape::SetRadialMatrix(TSWFMatrix& matrix, int32_t xPercent, int32_t yPercent) const {
  double w = Width(true), h = Height(true);
  matrix.SetScale(w / kGradientSize, h / kGradientSize);
  matrix.SetTranslate(Bounds.Xmin() + static_cast<int32_t>(std::lround(w / 100 * xPercent)),
                      Bounds.Ymin() + static_cast<int32_t>(std::lround(h / 100 * yPercent)));
}

TSWFGradientFill& TFlashShape::AddRadialGradient(std::span<const TSWFRGBARec> colors, int32_t xPercent,
                                                 int32_t yPercent) {
  auto fill = std::make_unique<TSWFGradientFill>(0x12);
  SetRadialMatrix(fill->Matrix, xPercent, yPercent);
  // Radial gradients are capped at 8 colours, while linear and focal gradients use MaxEntries.
  return AddGradient(std::move(fill), colors, 8);
}

TSWFGradientFill& TFlashShape::AddRadialGradient(const TSWFRGBARec& color1, const TSWFRGBARec& color2,
                                                 int32_t xPercent, int32_t yPercent) {
  const TSWFRGBARec colors[] = {color1, color2};
  return AddRadialGradient(colors, xPercent, yPercent);
}

TSWFFocalGradientFill& TFlashShape::AddFocalGradient(std::span<const TSWFRGBARec> colors, float focalPoint,
                                                     int32_t xPercent, int32_t yPercent) {
  // Adding a focal fill makes TagCode choose DefineShape4, so the shape needs version 8.
  auto fill = std::make_unique<TSWFFocalGradientFill>();
  SetRadialMatrix(fill->Matrix, xPercent, yPercent);
  fill->SetFocalPoint(focalPoint);
  return AddGradient(std::move(fill), colors, TSWFBaseGradientFill::MaxEntries);
}

}  // namespace marvique
