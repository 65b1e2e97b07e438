// The page background: one rectangle at depth 100 behind everything, filled
// as the options editor chose (gradient, tiled picture, solid colour), or
// nothing for a transparent page.

#include <algorithm>

#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The centres of the radial gradients "RadialTopLeft", "RadialTopRigth",
// "RadialButtomLeft", "RadialButtomRight" and "RadialCenter", in percent of
// the rectangle.
constexpr TPoint kRadialCentres[5] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}, {50, 50}};

TFlashShape& GradientBackground(TCompositionState& state, TFlashMovie& movie) {
  const TSettingStore& s = state.Settings();
  TSWFRGBARec start = OpaqueColour(s.Colour(G::Options, "PageBackGroundGradientStartColor"));
  TSWFRGBARec end = OpaqueColour(s.Colour(G::Options, "PageBackGroundGradientEndColor"));
  TFlashShape& shape = movie.AddRectangle(0, 0, state.StageWidth(), state.StageHeight());
  int32_t type = s.Index(G::Options, "PageBackGroundGradientType");
  if (type >= 1 && type <= 5) {
    TPoint centre = kRadialCentres[type - 1];
    shape.AddRadialGradient(start, end, centre.X, centre.Y);
  } else {
    shape.AddLinearGradient(start, end, s.Integer(G::Options, "PageBackGroundGradientRotation"));
  }
  return shape;
}

// The picture tiled at its own size over the stage, or over the picture when
// it is larger. A picture that cannot be found or read is reported (once per
// composition: the background preview draws the same background) and leaves
// the page without a background.
TFlashShape* ImageBackground(TCompositionState& state, TFlashMovie& movie) {
  const std::string value = state.Settings().Text(G::Options, "PageBackGroundImageEdit");
  auto file = state.workspace.ResolveAsset(value, TAssetUse::PageBackground);
  if (!file) {
    if (auto message = MissingAssetMessage(TAssetUse::PageBackground, value)) state.ShowMessageOnce(*message);
    return nullptr;
  }
  TFlashImage* image = nullptr;
  try {
    image = &movie.AddImage(*file);
  } catch (const EImageError& e) {
    state.ShowMessageOnce(std::string(e.what()) + "\r\n[SWF Option Background Image]");
    return nullptr;
  }
  TFlashShape& shape = movie.AddRectangle(0, 0, std::max<int32_t>(state.StageWidth(), image->Width),
                                          std::max<int32_t>(state.StageHeight(), image->Height));
  shape.AddImageFill(*image, ifmTile, 1, 1);
  return &shape;
}

TFlashShape& SolidBackground(TCompositionState& state, TFlashMovie& movie) {
  TFlashShape& shape = movie.AddRectangle(0, 0, state.StageWidth(), state.StageHeight());
  shape.SetSolidFill(OpaqueColour(state.Settings().Colour(G::Options, "PageBackGroundSolidColor")));
  return shape;
}

}  // namespace

TFlashShape* AddBackground(TCompositionState& state, TFlashMovie& movie) {
  const TSettingStore& s = state.Settings();
  TFlashShape* shape = nullptr;
  if (s.Flag(G::Options, "PageBackGroundGradientEnabled"))
    shape = &GradientBackground(state, movie);
  else if (s.Flag(G::Options, "PageBackGroundImageEnabled"))
    shape = ImageBackground(state, movie);
  else if (!s.Flag(G::Options, "PageBackGroundTransparentEnabled"))
    shape = &SolidBackground(state, movie);
  if (shape) movie.PlaceObject(shape, state.depths.background);
  return shape;
}

}  // namespace marvique
