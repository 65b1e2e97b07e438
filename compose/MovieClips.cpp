// The movie clips: library clips 1 to 5 (masked, turned, shown one after the
// other, scaled, coloured) and the external clip the user picked.

#include <cmath>

#include "compose/ComponentProtocol.h"
#include "compose/PageDecorations.h"
#include "compose/TemplateAssets.h"
#include "project/ClipLibrary.h"
#include "project/FileIO.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

using G = TSettingGroup;

std::string Numbered(const char* name, int k) { return name + std::to_string(k); }

// The library row clip k shows when it can be composed, else nothing.
const TClipLibraryRow* ChosenRow(const TSettingStore& s, int k) {
  const TClipLibraryRow* row = ClipLibraryRow(s.Index(G::MovieClip, Numbered("PageEffectID", k)));
  return row && ClipRowOffered(*row) ? row : nullptr;
}

// The clip under its mask: the clip at depth 2 as "imageTarget", the mask
// shape (when one is chosen) at depth 1 over the depths up to 1000.
TFlashSprite& MaskedClip(TFlashMovie& movie, const TSettingStore& s, int k, TFlashSprite& clip, int32_t w,
                         int32_t h) {
  TFlashSprite& masked = movie.AddSprite();
  if (int mask = s.Index(G::MovieClip, Numbered("MovieClipMaskListBox", k)); mask > 0) {
    auto crop = [&](const char* side, int32_t size) {
      return s.Integer(G::MovieClip, Numbered(side, k)) * size / 100;
    };
    TRect box{crop("MovieClipMaskCropValueLeft", w), crop("MovieClipMaskCropValueTop", h),
              w - crop("MovieClipMaskCropValueRight", w), h - crop("MovieClipMaskCropValueBottom", h)};
    TFlashShape& shape = AddDecorationShape(movie, DecorationShapeAt(mask - 1), box);
    shape.SetSolidFill(255, 0, 0, 255);
    masked.PlaceObject(&shape, 1).SetClipDepth(1000);
  }
  masked.PlaceObject(&clip, 2).SetName("imageTarget");
  masked.ShowFrame();
  return masked;
}

// The colour adjustments, colour offsets, filters and blend of clip k's placement.
void ApplyClipEffects(const TSettingStore& s, int k, TFlashPlaceObject& place) {
  auto number = [&](const char* name) { return s.Integer(G::MovieClip, Numbered(name, k)); };
  int brightness = number("PageBackgroundBrightness"), contrast = number("PageBackgroundContrast"),
      saturation = number("PageBackgroundSaturation"), hue = number("PageBackgroundHue");
  if (brightness || contrast || saturation || hue)
    place.ColorMatrix().AdjustColor(brightness, contrast, saturation, hue);
  int red = number("PageBackground_c_red"), green = number("PageBackground_c_green"),
      blue = number("PageBackground_c_blue"), alpha = number("PageBackground_c_alpha");
  if (red || green || blue || alpha) place.SetColorTransform(true, red, green, blue, alpha, false, 256, 256, 256, 256, true);
  if (s.Flag(G::MovieClip, Numbered("PageBackgroundBevel", k))) {
    TSWFBevelFilter& bevel = place.Bevel();
    bevel.BlurX = bevel.BlurY = 5;
    bevel.Distance = 5;
    bevel.Angle = 45.0;
    bevel.InnerShadow = true;
  }
  if (s.Flag(G::MovieClip, Numbered("PageBackgroundGlow", k))) {
    TSWFGlowFilter& glow = place.Glow();
    glow.BlurX = glow.BlurY = 25;
  }
  if (s.Flag(G::MovieClip, Numbered("PageBackgroundShadow", k))) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.BlurX = shadow.BlurY = 5;
    shadow.Distance = 0;
    shadow.Angle = 45.0;
  }
  if (s.Flag(G::MovieClip, Numbered("PageBackgroundBendLighten", k))) place.SetBlendMode(bmLighten);
}

// Records the clip's drawn size (scaled) and its own size, which the
// designer's resize scales from.
void RecordClipExtents(TCompositionState& state, const std::string& key, TSWFFrameBox box, int scale) {
  auto scaled = [scale](int32_t size) { return int(std::lround(scale * double(size) / 100)); };
  state.RecordExtent(key, {scaled(box.Width()), scaled(box.Height())});
  state.RecordExtent(UnscaledClipExtentKey(key), {box.Width(), box.Height()});
}

void BuildLibraryClip(TCompositionState& state, int k, const TClipLibraryRow& row, int waitingFor) {
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  TTemplateAsset asset = OpenTemplate(state.workspace, row.templateName);
  TFlashSprite& clip = *ImportAsSprite(movie, asset).Sprite;
  const int32_t w = asset.FrameBox.Width(), h = asset.FrameBox.Height();
  TFlashSprite& masked = MaskedClip(movie, s, k, clip, w, h);

  // The holder waits 20 frames for every later clip, so the clips appear one after another.
  TFlashSprite& holder = movie.AddSprite();
  if (waitingFor > 0) holder.ShowFrame(uint16_t(20 * waitingFor));
  if (int rotation = s.Integer(G::MovieClip, Numbered("PageBackGroundRotation", k)); rotation != 0) {
    // Turned about its centre.
    TFlashSprite& turned = movie.AddSprite();
    if (waitingFor > 0) turned.ShowFrame(uint16_t(8 * waitingFor));
    turned.PlaceObject(&masked, 1).SetTranslate(-w / 2, -h / 2);
    FinishHolder(turned, 0);
    TFlashPlaceObject& place = holder.PlaceObject(&turned, 1);
    place.SetRotate(360 - rotation);
    place.SetTranslate(w / 2, h / 2);
  } else {
    holder.PlaceObject(&masked, 1);
  }
  FinishHolder(holder, 0);

  // A large clear rectangle behind the clip.
  TFlashSprite& outer = movie.AddSprite();
  TFlashShape& area = movie.AddRectangle(-1000, -1000, 999, 999);
  area.SetSolidFill(255, 255, 255, 0);
  outer.PlaceObject(&area, 1);
  outer.PlaceObject(&holder, 2);
  FinishHolder(outer, 1);

  int scale = s.Integer(G::MovieClip, Numbered("PageBackGroundScalewidth", k));
  TFlashPlaceObject& place = movie.PlaceObject(&outer, uint16_t(515 - 2 * (k - 1)));
  place.SetName(Numbered("movieclip", k));
  place.SetScale(scale / 100.0, scale / 100.0);
  place.SetTranslate(s.Integer(G::MovieClip, Numbered("PageBackGroundPosX", k)),
                     s.Integer(G::MovieClip, Numbered("PageBackGroundPosY", k)));
  RecordClipExtents(state, Numbered("MovieClip", k), asset.FrameBox, scale);
  ApplyClipEffects(s, k, place);
}

// The external clip, when its file exists; one that is not a readable movie
// is reported and left out.
void BuildExternalClip(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  std::string value = s.Text(G::MovieClip, "PageEffect_filename1");
  static constexpr TAssetCandidate kValue[] = {kValueItself};
  std::optional<std::filesystem::path> file = state.workspace.ResolveAsset(value, kValue);
  if (!file) return;
  TFlashMovie& movie = state.Movie();
  TFlashExternalMovie* clip = nullptr;
  TSWFFrameBox box;
  try {
    std::vector<uint8_t> data = ReadWholeFile(*file);
    box = ReadFrameBox(data);
    clip = &movie.ImportMovieStream(data, imAsSprite);
  } catch (const std::exception& error) {
    state.ShowMessage(value + ": " + error.what() + "\r\n[movie clips]");
    return;
  }
  int scale = s.Integer(G::MovieClip, "PageBackGroundScalewidth0");
  TFlashPlaceObject& place = movie.PlaceObject(clip->Sprite.get(), state.depths.externalClip);
  place.SetName("movieclip0");
  place.SetScale(scale / 100.0, scale / 100.0);
  place.SetTranslate(s.Integer(G::MovieClip, "PageBackGroundPosX0"), s.Integer(G::MovieClip, "PageBackGroundPosY0"));
  RecordClipExtents(state, "MovieClip0", box, scale);
  if (s.Flag(G::MovieClip, "PageBackgroundShadow0")) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.BlurX = shadow.BlurY = 5;
    shadow.Distance = 5;
    shadow.Angle = 45.0;
  }
}

}  // namespace

void BuildMovieClips(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  bool allAtOnce = s.Flag(G::MovieClip, "movieclipshowonetime");
  for (int k = 1; k <= 5; ++k) {
    int chosen = s.Index(G::MovieClip, Numbered("PageEffectID", k));
    const TClipLibraryRow* row = ClipLibraryRow(chosen);
    if (chosen <= 0) continue;
    if (!row || !ClipRowOffered(*row)) {
      // A withdrawn row is left out; a row of a library this program does not ship is reported.
      if (!row) state.ShowMessage("Movie clip " + std::to_string(chosen) + " is not in the library !\r\n[movie clips]");
      state.RecordExtent(Numbered("MovieClip", k), {});
      continue;
    }
    int waitingFor = 0;
    for (int later = k + 1; later <= 5 && !allAtOnce; ++later) waitingFor += ChosenRow(s, later) ? 1 : 0;
    BuildLibraryClip(state, k, *row, waitingFor);
  }
  BuildExternalClip(state);
}

}  // namespace marvique
