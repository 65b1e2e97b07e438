/*
 * Places a visual character at a depth through one wrapped PlaceObject3 tag, and decides at each
 * write whether that tag goes out as PlaceObject2 or PlaceObject3. The setters edit the tag's
 * matrix, colour transform, clip actions and filters in place. The first request for a filter kind
 * creates that filter and fills it from the owner movie's filter defaults. Positions given to
 * SetTranslate are multiplied by the owner's twips factor, while scale, skew and rotation are
 * passed on unchanged.
 */
#include <cmath>
#include <numbers>

#include "authoring/FlashMovie.h"
#include "authoring/FlashSprite.h"

namespace marvique {

// These are the defaults that new filters read: drop shadow and bevel shadow take Color, while
// glow and bevel highlight take HighlightColor.
TFlashFilterSettings::TFlashFilterSettings() {
  Color.SetRGBA(MakeRGBA(0, 0, 0, 255));
  HighlightColor.SetRGBA(MakeRGBA(255, 255, 255, 255));
}

// The character id is copied from the visual here. With no visual, the tag keeps its own id.
TFlashPlaceObject::TFlashPlaceObject(TFlashMovie* owner, uint16_t depth, TFlashVisualObject* visual)
    : TFlashObject(owner), Visual(visual), Tag(std::make_unique<TSWFPlaceObject3>()) {
  Tag->Depth = depth;
  if (visual) Tag->SetCharacterID(visual->GetCharacterId());
}

// The visual pointer is shared with the source, and the whole tag is assigned from the source's
// tag. The owner is taken only when this object has none.
void TFlashPlaceObject::Assign(const TBasedSWFObject& source) {
  auto* other = dynamic_cast<const TFlashPlaceObject*>(&source);
  if (!other || other == this) return;
  if (!Owner) SetOwner(other->Owner);
  Visual = other->Visual;
  Tag->Assign(*other->Tag);
}

// Blend modes above 1, any filter list (even one FilterOfKind created and left unchanged) or
// cache-as-bitmap need the version 8 tag. Everything else fits PlaceObject2.
bool TFlashPlaceObject::UsesPlaceObject3() const {
  return Tag->BlendMode > 1 || Tag->GetFilters() != nullptr || Tag->HasCacheAsBitmap;
}

// The version is 8 for the PlaceObject3 form, 5 when clip actions are written, and 3 otherwise.
uint8_t TFlashPlaceObject::MinVersion() const {
  if (UsesPlaceObject3()) return 8;
  return Tag->WritesClipActions() ? 5 : 3;
}

void TFlashPlaceObject::WriteToStream(TBitsEngine& be) {
  bool po3 = UsesPlaceObject3();
  // The same tag object writes both forms. The flag and the tag code (26 for PlaceObject2, 70 for
  // PlaceObject3) are reset on every write, so setter calls made after an earlier write can still
  // switch the form.
  Tag->WriteAsPlaceObject2 = !po3;
  Tag->TagID = po3 ? 70 : 26;
  Tag->WriteToStream(be);
}

double TFlashPlaceObject::Factor() const { return Owner ? Owner->TwipsFactor : 1; }

void TFlashPlaceObject::SetTranslate(int32_t x, int32_t y) {
  // A zero offset on a tag with no matrix and no move flag is skipped, so the tag stays without a
  // matrix. Otherwise Matrix() is used, creating one if needed. For example, at factor 20, x 3 and
  // y -2 become 60 and -40 twips.
  if (x == 0 && y == 0 && !Tag->HasMatrix && !Tag->Move) return;
  auto f = static_cast<int32_t>(Factor());
  Tag->Matrix().SetTranslate(x * f, y * f);
}

void TFlashPlaceObject::SetScale(double sx, double sy) { Tag->Matrix().SetScale(sx, sy); }

void TFlashPlaceObject::SetSkew(double skewX, double skewY) { Tag->Matrix().SetSkew(skewX, skewY); }

void TFlashPlaceObject::SetRotate(double degrees) { Tag->Matrix().Rotate(degrees); }

void TFlashPlaceObject::SetName(const std::string& name) { Tag->SetName(name); }

void TFlashPlaceObject::SetClipDepth(uint16_t depth) { Tag->SetClipDepth(depth); }

void TFlashPlaceObject::SetMove(bool flag) { Tag->Move = flag; }

void TFlashPlaceObject::SetBlendMode(uint8_t mode) {
  Tag->BlendMode = mode;
  // Only modes above 1 raise HasBlendMode, which keeps it in step with UsesPlaceObject3.
  Tag->HasBlendMode = mode > 1;
}

void TFlashPlaceObject::SetCacheAsBitmap(bool flag) { Tag->HasCacheAsBitmap = flag; }

void TFlashPlaceObject::SetRatio(uint16_t ratio) { Tag->SetRatio(ratio); }

void TFlashPlaceObject::SetColorTransform(bool hasAdd, int32_t addR, int32_t addG, int32_t addB, int32_t addA,
                                          bool hasMult, int32_t multR, int32_t multG, int32_t multB,
                                          int32_t multA, bool hasAlpha) {
  // Each group is written only when its flag is set, and the alpha channels only with hasAlpha.
  // Values of a group that is switched off are left as they were, but its flag is cleared, so they
  // are not written.
  TSWFColorTransform& ct = Tag->ColorTransform();
  if (hasAdd) {
    ct.SetAddR(addR);
    ct.SetAddG(addG);
    ct.SetAddB(addB);
    if (hasAlpha) ct.SetAddA(addA);
  }
  if (hasMult) {
    ct.SetMultR(multR);
    ct.SetMultG(multG);
    ct.SetMultB(multB);
    if (hasAlpha) ct.SetMultA(multA);
  }
  ct.HasAdd = hasAdd;
  ct.HasMult = hasMult;
  ct.HasAlpha = hasAlpha;
}

TSWFClipActionRecord& TFlashPlaceObject::AddClipEvent(uint32_t eventFlags, uint8_t keyCode) {
  return Tag->ClipActions().AddClipActionRecord(eventFlags, keyCode);
}

// An existing filter of this kind is returned, so repeated calls share one filter. Only a newly
// added filter takes the owner's defaults; without an owner it keeps the values AddFilter gave it.
TSWFFilter& TFlashPlaceObject::FilterOfKind(uint8_t filterID) {
  TSWFFilterList& filters = Tag->Filters();
  for (size_t i = 0; i < filters.Count(); ++i)
    if (filters[i].FilterID == filterID) return filters[i];
  TSWFFilter& filter = filters.AddFilter(filterID);
  if (!Owner) return filter;

  const TFlashFilterSettings& d = Owner->FilterDefaults();
  // The angle is converted from degrees to radians, and the strength from a percentage (100 gives
  // 1.0). Passes are quality plus one, so quality 2 gives 3 passes.
  double angle = d.Angle * std::numbers::pi / 180.0;
  float strength = static_cast<float>(d.Strength) / 100.0f;
  auto passes = static_cast<uint8_t>(d.Quality + 1);
  switch (filterID) {
    case fidDropShadow: {
      auto& f = static_cast<TSWFDropShadowFilter&>(filter);
      f.BlurX = d.BlurX;
      f.BlurY = d.BlurY;
      f.Distance = d.Distance;
      f.Angle = angle;
      f.DropShadowColor.SetRGBA(d.Color.ToRGBA());
      f.Strength = strength;
      f.InnerShadow = d.Inner;
      f.Knockout = d.Knockout;
      f.Passes = passes;
      // CompositeSource is the inverse of HideObject: hiding the object leaves only the effect in
      // the result.
      f.CompositeSource = !d.HideObject;
      break;
    }
    case fidBlur: {
      auto& f = static_cast<TSWFBlurFilter&>(filter);
      f.BlurX = d.BlurX;
      f.BlurY = d.BlurY;
      f.Passes = passes;
      break;
    }
    case fidGlow: {
      auto& f = static_cast<TSWFGlowFilter&>(filter);
      f.BlurX = d.BlurX;
      f.BlurY = d.BlurY;
      f.GlowColor.SetRGBA(d.HighlightColor.ToRGBA());
      f.Strength = strength;
      f.InnerGlow = d.Inner;
      f.Knockout = d.Knockout;
      f.Passes = passes;
      f.CompositeSource = !d.HideObject;
      break;
    }
    case fidBevel: {
      auto& f = static_cast<TSWFBevelFilter&>(filter);
      f.BlurX = d.BlurX;
      f.BlurY = d.BlurY;
      f.Distance = d.Distance;
      f.Angle = angle;
      f.ShadowColor.SetRGBA(d.Color.ToRGBA());
      f.HighlightColor.SetRGBA(d.HighlightColor.ToRGBA());
      f.Strength = strength;
      f.InnerShadow = d.Inner;
      f.Knockout = d.Knockout;
      f.Passes = passes;
      f.CompositeSource = !d.HideObject;
      f.OnTop = d.OnTop;
      break;
    }
    case fidColorMatrix:
      // The colour matrix is built from the brightness, contrast, saturation and hue defaults
      // rather than set field by field.
      static_cast<TSWFColorMatrixFilter&>(filter).AdjustColor(d.Brightness, d.Contrast, d.Saturation, d.Hue);
      break;
    // Other filter ids keep the values AddFilter gave them.
    default:
      break;
  }
  return filter;
}

// Each typed accessor casts the result of FilterOfKind. This relies on AddFilter creating the
// filter class that matches the id.
TSWFDropShadowFilter& TFlashPlaceObject::DropShadow() {
  return static_cast<TSWFDropShadowFilter&>(FilterOfKind(fidDropShadow));
}

TSWFBlurFilter& TFlashPlaceObject::Blur() { return static_cast<TSWFBlurFilter&>(FilterOfKind(fidBlur)); }

TSWFGlowFilter& TFlashPlaceObject::Glow() { return static_cast<TSWFGlowFilter&>(FilterOfKind(fidGlow)); }

TSWFBevelFilter& TFlashPlaceObject::Bevel() { return static_cast<TSWFBevelFilter&>(FilterOfKind(fidBevel)); }

TSWFColorMatrixFilter& TFlashPlaceObject::ColorMatrix() {
  return static_cast<TSWFColorMatrixFilter&>(FilterOfKind(fidColorMatrix));
}

}  // namespace marvique
