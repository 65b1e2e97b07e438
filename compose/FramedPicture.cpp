/*
 * Builds a picture as Flash shapes ready to be placed. MakeFramedPicture resolves the file, loads
 * it boxed to the target, and adds to the movie a rectangle filled with the image, a mask outline
 * of the chosen shape and, when a border effect is set, a border sprite. PlaceFramedPicture then
 * places those parts at fixed depths in a sprite, so it must come after MakeFramedPicture and use
 * a sprite of the same state's movie. Outline draws both the mask and the line borders, so a
 * border follows the picture's shape.
 */
#include "compose/FramedPicture.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "authoring/ImageReader.h"
#include "authoring/PictureCache.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {

using G = TSettingGroup;

enum TPictureShape { psRoundRect = 0, psCircle = 1, psEllipse = 2, psStar = 3, psDiamond = 4 };
constexpr int kFirstFrameClipRow = 3;  // "Border 1"

// Without shaped this is always a plain rectangle; otherwise r is half the shorter side, e.g.
// w=100, h=60 gives r=30 and a star inner radius of 24. Unknown shape indices fall to the rounded
// rectangle.
TFlashShape& Outline(TFlashMovie& movie, bool shaped, int shape, int32_t w, int32_t h) {
  if (!shaped) return movie.AddRectangle(0, 0, w, h);
  const int32_t r = std::min(w, h) / 2;
  switch (shape) {
    case psCircle: return movie.AddCircle(w / 2, h / 2, r);
    case psEllipse: return movie.AddEllipse(0, 0, w, h);
    case psStar: return movie.AddStar(w / 2, h / 2, r, r * 8 / 10, 13, false);
    case psDiamond: return movie.AddDiamond(0, 0, w, h);
    default: return movie.AddRoundRect(0, 0, w, h, 10);
  }
}

}  // namespace

std::optional<TFramedPicture> MakeFramedPicture(TCompositionState& state, const std::string& value,
                                                int32_t targetWidth, int32_t targetHeight) {
  static constexpr TAssetCandidate kCandidates[] = {{"photos\\"}, kValueItself};
  std::optional<std::filesystem::path> file = state.workspace.ResolveAsset(value, kCandidates);
  if (!file) return std::nullopt;
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  // Targets under 20 are raised to 20, so a zero or negative setting still gives a non-empty box.
  const int32_t tw = std::max(20, targetWidth), th = std::max(20, targetHeight);

  TFlashImage* image = nullptr;
  try {
    const TBoxFit fit = s.Flag(G::Button, "buttonimagecrop") ? TBoxFit::Crop : TBoxFit::Inside;
    std::shared_ptr<const TImageBuffer> sized = LoadBoxedPicture(*file, tw, th, fit, TPictureDecode::Whole);
    image = &movie.AddImage();
    image->SetPicture(*sized, 85);
  } catch (const EImageError&) {
    return std::nullopt;  // a picture that cannot be read is left out, as a missing one
  }

  TFramedPicture framed;
  // The size is the loaded image's, not the target's: with Inside fitting it may be smaller on one
  // side.
  const int32_t w = framed.width = image->Width, h = framed.height = image->Height;
  framed.picture = &movie.AddRectangle(0, 0, w, h);
  framed.picture->AddImageFill(*image, ifmClip);

  const bool shaped = s.Flag(G::Button, "buttonimageroundrect");
  const int shape = s.Index(G::Button, "buttonimageshape");
  // Once placed as a clip layer, the mask's outline decides which part of the picture shows.
  framed.mask = &Outline(movie, shaped, shape, w, h);
  framed.mask->SetSolidFill(MakeRGBA(0, 0, 0, 255));

  const int border = s.Index(G::Button, "buttonimagebordereffect");
  if (border == 1 || border == 2) {  // "Color Border", "Random Color Border"
    int32_t colour = s.Colour(G::Button, "buttonimagebordercolor");
    // A random border replaces the stored colour with any 24-bit value drawn from the state's
    // generator.
    if (border == 2) colour = int32_t(std::uniform_int_distribution<uint32_t>(0, 0xFFFFFF)(state.random));
    TFlashShape& line = Outline(movie, shaped, shape, w, h);
    // The stored colour keeps red in its low byte, green in the next and blue in the third.
    line.SetLine(2, MakeRGBA(uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 255));
    TFlashShape& shade = Outline(movie, shaped, shape, w, h);
    shade.SetLine(2, MakeRGBA(128, 128, 128, 128));
    framed.border = &movie.AddSprite();
    // The grey, half-transparent copy sits below the line at depth 3, moved 2 units right and
    // down, as its shadow.
    framed.border->PlaceObject(&shade, 3).SetTranslate(2, 2);
    framed.border->PlaceObject(&line, 5);
    framed.border->ShowFrame();
  } else if (border >= kFirstFrameClipRow) {
    TFlashExternalMovie& frame =
        ImportPageComponent(state, "albumboader\\" + std::to_string(border - 2) + ".swf");
    const TSWFFrameBox box = frame.FrameBox();
    framed.border = &movie.AddSprite();
    if (s.Flag(G::Button, "ButtonimageBordershadow")) {
      TFlashExternalMovie& inner = ImportPageComponent(state, "albumboader\\s.swf");
      // The shadow sits at depth 2, under the frame, and is scaled by w/420 and h/420 rather than
      // by its own frame box.
      framed.border->PlaceObject(inner.Sprite.get(), 2).SetScale(w / 420.0, h / 420.0);
    }
    framed.border->PlaceObject(frame.Sprite.get(), 3)
        .SetScale(double(w) / std::max(1, box.Right), double(h) / std::max(1, box.Bottom));
    framed.border->ShowFrame();
    // The memo panel reads this to shift the picture by a quarter of its size.
    framed.frameClip = true;
  }
  return framed;
}

void PlaceFramedPicture(TFlashSprite& into, const TFramedPicture& picture, int32_t x, int32_t y, double sx,
                        double sy) {
  auto place = [&](TFlashVisualObject* visual, uint16_t depth) -> TFlashPlaceObject& {
    TFlashPlaceObject& p = into.PlaceObject(visual, depth);
    p.SetTranslate(x, y);
    p.SetScale(sx, sy);
    return p;
  };
  // The mask at depth 1 clips depths up to 100, so the picture at 100 is cut to its shape while
  // the border at 200 stays above it uncut; all parts share one translation and scale so they stay
  // aligned.
  if (picture.border) place(picture.border, 200);
  place(picture.picture, 100);
  place(picture.mask, 1).SetClipDepth(100);
}

}  // namespace marvique
