// Static images 1 to 3 and the background image: a picture (bitmap or PNG
// icon) cut to a shape, with its border, filters, blend and alpha.

#include <algorithm>
#include <cmath>

#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "authoring/ImageFile.h"
#include "authoring/ImageReader.h"
#include "compose/PageDecorations.h"
#include "compose/PhotoElements.h"
#include "compose/TemplateAssets.h"

namespace marvique {

TStaticImageNames StaticImageNames(int k) {
  if (k == 4)
    return {"BGImageText3",          "BGimagex3",          "BGimagey3",       "BGimagewidth3",
            "BGimageheight3",        "bgimagewh3",         "BGstaticimage11ratio3",
            "bgimageshape3",         "bgimageborder3",     "bgimagebordercolor3",
            "bgimageBlur3",          "bgimageBevel3",      "bgimageshadow3",  "bgimageGlow3",
            "bgstaticimageWaterEffect3", "BGstaticimageLighten3", "BGstaticimageBW3", "BGstaticimageAlpha3",
            "BG Image3"};
  std::string n = k == 1 ? "" : std::to_string(k);
  std::string one = std::to_string(k);  // the names that carry 1 for image 1 too
  return {"StaticImageText" + n,       "staticimagex" + n,         "staticimagey" + n,
          "staticimagewidth" + n,      "staticimageheight" + n,    "staticimagewh" + n,
          "staticimage11ratio" + one,  "staticimageshape" + n,     "staticimageborder" + n,
          "staticimagebordercolor" + n, "staticimageBlur" + n,     "staticimageBevel" + n,
          "staticimageshadow" + n,     "staticimageGlow" + n,      "staticimageWaterEffect" + n,
          "staticimageLighten" + one,  "staticimageBW" + one,      "staticimageAlpha" + one,
          "Static Image" + one};
}

namespace {

using G = TSettingGroup;

enum class TPictureKind { None, Bitmap, Icon };

TPictureKind PictureKind(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.find(".bmp") != std::string::npos || name.find(".jpeg") != std::string::npos ||
      name.find(".jpg") != std::string::npos)
    return TPictureKind::Bitmap;
  if (name.find(".png") != std::string::npos) return TPictureKind::Icon;
  return TPictureKind::None;
}

// The size drawn: the picture's own with NoZoom; else the box, narrowed on
// one side to the picture's proportions when they are kept.
TSiteExtent DrawnSize(const TSettingStore& s, const TStaticImageNames& n, int pictureWidth, int pictureHeight) {
  if (s.Flag(G::StaticImage, n.noZoom)) return {pictureWidth, pictureHeight};
  int w = s.Integer(G::StaticImage, n.width), h = s.Integer(G::StaticImage, n.height);
  if (s.Flag(G::StaticImage, n.keepRatio) && pictureWidth > 0 && pictureHeight > 0) {
    // Compared as w / pw >= h / ph, without rounding.
    if (int64_t(w) * pictureHeight >= int64_t(h) * pictureWidth)
      w = int(int64_t(h) * pictureWidth / pictureHeight);
    else
      h = int(int64_t(w) * pictureHeight / pictureWidth);
  }
  return {w, h};
}

// The filters, blend and colour transform of the image's placement.
void ApplyImageEffects(const TSettingStore& s, const TStaticImageNames& n, TFlashPlaceObject& place) {
  if (int alpha = s.Integer(G::StaticImage, n.alpha); alpha != 0)
    place.SetColorTransform(true, 0, 0, 0, alpha, false, 256, 256, 256, 256, true);
  if (s.Flag(G::StaticImage, n.blackWhite)) place.ColorMatrix().AdjustColor(0, 0, -100, 0);
  if (s.Flag(G::StaticImage, n.lighten)) place.SetBlendMode(bmLighten);
  if (s.Flag(G::StaticImage, n.bevel)) {
    TSWFBevelFilter& bevel = place.Bevel();
    bevel.BlurX = bevel.BlurY = 15;
    bevel.Angle = 3.925;
    bevel.Distance = 15;
    bevel.InnerShadow = true;
    bevel.ShadowColor.SetRGBA(MakeRGBA(128, 128, 128, 128));
    bevel.HighlightColor.SetRGBA(MakeRGBA(255, 255, 255, 128));
  }
  if (s.Flag(G::StaticImage, n.glow)) {
    TSWFGlowFilter& glow = place.Glow();
    glow.BlurX = glow.BlurY = 25;
    glow.GlowColor.SetRGBA(MakeRGBA(255, 255, 255, 255));
    glow.InnerGlow = false;
    glow.Knockout = false;
    glow.CompositeSource = true;  // the picture stays drawn under its glow
  }
  if (s.Flag(G::StaticImage, n.shadow)) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.BlurX = shadow.BlurY = 5;
    shadow.Distance = 5;
    shadow.Angle = 45.0;
    shadow.DropShadowColor.SetRGBA(MakeRGBA(0, 0, 0, 255));
  }
  if (s.Flag(G::StaticImage, n.blur)) {
    TSWFBlurFilter& blur = place.Blur();
    blur.BlurX = blur.BlurY = 5;
  }
}

// A bitmap picture stretched over the image's shape, at `depth` of a new sprite.
TFlashSprite& BitmapClip(TCompositionState& state, const TStaticImageNames& n, TFlashImage& image, TSiteExtent size,
                         uint16_t depth) {
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  TFlashShape& shape = AddDecorationShape(
      movie, DecorationShapeAt(s.Index(G::StaticImage, n.shape)), {0, 0, size.width, size.height});
  if (s.Flag(G::StaticImage, n.border)) {
    int32_t colour = s.Colour(G::StaticImage, n.borderColour);
    shape.SetLine(2, MakeRGB(uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)));
  }
  shape.AddImageFill(image, ifmFit);
  TFlashSprite& inner = movie.AddSprite();
  inner.PlaceObject(&shape, depth);
  inner.ShowFrame();
  return inner;
}

// A PNG icon as JPEG data with the icon's alpha, filling a rectangle of its
// own size at depth 1 of a new sprite.
TFlashSprite& IconClip(TFlashMovie& movie, const TImageBuffer& icon) {
  TFlashImage& image = AddPhotoImage(movie, icon, 75);
  TFlashShape& shape = movie.AddRectangle(0, 0, icon.Width(), icon.Height());
  shape.AddImageFill(image, ifmClip);
  TFlashSprite& clip = movie.AddSprite();
  clip.PlaceObject(&shape, 1);
  clip.ShowFrame();
  return clip;
}

// Builds image k (4: the background image); returns its extent, 0 x 0 when
// nothing was drawn.
TSiteExtent BuildStaticImage(TCompositionState& state, int k) {
  TSettingStore& s = state.Settings();
  TStaticImageNames n = StaticImageNames(k);
  std::string text = s.Text(G::StaticImage, n.file);
  if (text.empty()) return {};
  std::optional<std::filesystem::path> file = state.workspace.ResolveAsset(text, TAssetUse::StaticImage);
  if (!file) {
    if (auto message = MissingAssetMessage(TAssetUse::StaticImage, text)) state.ShowMessage(*message);
    return {};
  }
  TPictureKind kind = PictureKind(text);
  if (kind == TPictureKind::None) return {};

  TFlashMovie& movie = state.Movie();
  uint16_t base = k == 4 ? uint16_t(state.depths.windows - 5) : state.depths.staticImageBase;
  TFlashSprite* inner = nullptr;
  TSiteExtent size;
  double scaleX = 1, scaleY = 1;
  try {
    if (kind == TPictureKind::Bitmap) {
      TFlashImage& image = movie.AddImage(*file);
      size = DrawnSize(s, n, image.Width, image.Height);
      inner = &BitmapClip(state, n, image, size, uint16_t(base + k - 1));
    } else {
      TImageBuffer icon = LoadPicture(*file);
      size = DrawnSize(s, n, icon.Width(), icon.Height());
      inner = &IconClip(movie, icon);
      scaleX = double(size.width) / std::max(1, icon.Width());
      scaleY = double(size.height) / std::max(1, icon.Height());
    }
  } catch (const EImageError& error) {
    // A picture that is there but cannot be read is reported like a missing one.
    state.ShowMessage(text + ": " + error.what() + "\r\n[static images]");
    return {};
  }

  TFlashSprite& image = movie.AddSprite();
  TFlashPlaceObject& target = image.PlaceObject(inner, 1);
  target.SetName("imageTarget");
  if (kind == TPictureKind::Icon) target.SetScale(scaleX, scaleY);
  if (s.Flag(G::StaticImage, n.water))
    image.PlaceObject(ImportComponent(movie, state.workspace, "albumboader\\watereffect.swf").Sprite.get(), 2);
  image.ShowFrame();

  uint16_t depth = k == 4 ? state.depths.staticImage4 : state.depths.staticImages[size_t(k - 1)];
  TFlashPlaceObject& place = movie.PlaceObject(&image, depth);
  place.SetName("Display_StaticImage" + std::to_string(k));
  place.SetTranslate(s.Integer(G::StaticImage, n.x), s.Integer(G::StaticImage, n.y));
  ApplyImageEffects(s, n, place);
  return size;
}

}  // namespace

TDecorationShape DecorationShapeAt(int index) {
  return index >= 0 && index <= 4 ? TDecorationShape(index) : TDecorationShape::Rectangle;
}

TFlashShape& AddDecorationShape(TFlashMovie& movie, TDecorationShape shape, TRect box) {
  int32_t w = box.Right - box.Left, cx = box.Left + w / 2, cy = box.Top + (box.Bottom - box.Top) / 2;
  switch (shape) {
    case TDecorationShape::RoundRect:
      return movie.AddRoundRect(box.Left, box.Top, box.Right, box.Bottom, 10);
    case TDecorationShape::Circle:
      return movie.AddCircle(cx, cy, w / 2);
    case TDecorationShape::Ellipse:
      return movie.AddEllipse(box.Left, box.Top, box.Right, box.Bottom);
    case TDecorationShape::Star:
      return movie.AddStar(cx, cy, w / 2, w * 4 / 10, 13, false);
    case TDecorationShape::Diamond:
      return movie.AddDiamond(box.Left, box.Top, box.Right, box.Bottom);
    case TDecorationShape::Rectangle:
      break;
  }
  return movie.AddRectangle(box.Left, box.Top, box.Right, box.Bottom);
}

void BuildStaticImages(TCompositionState& state) {
  for (int k = 1; k <= 4; ++k) {
    TStaticImageNames n = StaticImageNames(k);
    TSiteExtent extent = BuildStaticImage(state, k);
    state.RecordExtent(n.extentKey, extent);
    // The size drawn becomes the image's size, so the project file and the
    // next rebuild hold it; an image not drawn keeps its settings.
    if (extent.width > 0) {
      state.Settings().SetInteger(G::StaticImage, n.width, extent.width);
      state.Settings().SetInteger(G::StaticImage, n.height, extent.height);
    }
  }
}

}  // namespace marvique
