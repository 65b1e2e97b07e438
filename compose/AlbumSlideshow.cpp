// The album slideshow with thumbnails. The builder lays out the gallery sprite
// clip by clip: the photo display "sideshow" with its frame, a strip of
// thumbnails "thumb"n (a page of galleryrow x gallerycol at a time) with their
// roll-over clips and buttons, and the page buttons. The gallery's behaviour
// (showing a photo with its transition, the roll-over highlight, the marked
// current thumbnail, paging and autoplay) is the "mouseover" template's: its
// first instance installs it on the gallery, which it reads its settings from
// (album_* members). The full photos are exported as "album_photo_"i and the
// transition mask as "album_effect" for the template to attach.
//
// The holder "Display_slideshow" fades the gallery in with a blur, stops, and
// fades it out when played on (the memo panel of bar 8 does that).

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "authoring/FlashButton.h"
#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "authoring/PictureCache.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/PhotoElements.h"
#include "compose/TemplateAssets.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr int kPhotoQuality = 85;
constexpr uint16_t kBackdropDepth = 5, kDisplayDepth = 10, kFrameDepth = 12, kDisplayButtonDepth = 20;

// The depths of the thumbnails, their two roll-over clips, their buttons and
// the page buttons, each kind above the one before: thumbnail i at 1001 + i,
// its marks at 1400 + i and 1500 + i, its button at 1600 + i, the page clips at
// 2000 and 2002 (their buttons at 2001 and 2003). An album of more photos
// than the 99 those bands hold gets bands as wide as its photo list, in the
// same order, so that no two clips share a depth.
struct TAlbumDepths {
  int thumb = 1001, mark = 1400, hover = 1500, button = 1600, pageClip = 2000;
  explicit TAlbumDepths(size_t photos) {
    constexpr size_t kBand = 99;
    if (photos <= kBand) return;
    const int band = int(photos);
    mark = thumb + band;
    hover = mark + band;
    button = hover + band;
    pageClip = button + band;
  }
};
constexpr int32_t kPageButtonWidth = 30, kPageButtonHeight = 20;
constexpr int32_t kFadeSteps = 20;

// The transition components of the first five choices; the others are
// scripted by the gallery itself.
const char* TransitionComponent(int32_t effect) {
  static const char* const files[] = {
      "albumboader\\fronteffectbox3x3.swf",     "albumboader\\fronteffectbox3x3circle.swf",
      "albumboader\\fronteffectboxeffect1.swf", "albumboader\\fronteffectboxeffect2.swf",
      "albumboader\\fronteffectboxeffect3.swf",
  };
  return effect >= 0 && effect < 5 ? files[effect] : nullptr;
}

struct TAlbumLayout {
  int32_t photoWidth, photoHeight, photoX, photoY;
  int32_t thumbWidth, thumbHeight;  // the thumbnail box: the photo box scaled by gallerythumbscale
  int32_t rows, cols, space, galleryX, galleryY;
  int32_t perPage;

  explicit TAlbumLayout(const TSettingStore& s) {
    photoWidth = std::max(1, s.Integer(G::Slideshow, "photowidth"));
    photoHeight = std::max(1, s.Integer(G::Slideshow, "photoheight"));
    photoX = s.Integer(G::Slideshow, "photox");
    photoY = s.Integer(G::Slideshow, "photoy");
    const int32_t scale = std::clamp(s.Integer(G::Slideshow, "gallerythumbscale"), 1, 100);
    thumbWidth = std::max(8, photoWidth * scale / 100);
    thumbHeight = std::max(8, photoHeight * scale / 100);
    rows = std::max(1, s.Integer(G::Slideshow, "galleryrow"));
    cols = std::max(1, s.Integer(G::Slideshow, "gallerycol"));
    space = s.Integer(G::Slideshow, "galleryspace");
    galleryX = s.Integer(G::Slideshow, "galleryx");
    galleryY = s.Integer(G::Slideshow, "galleryy");
    perPage = rows * cols;
  }
  // The centre of the cell of photo i (every page uses the same cells).
  TPoint ThumbCentre(int i) const {
    int cell = i % perPage;
    return {galleryX + (cell % cols) * (thumbWidth + space) + thumbWidth / 2,
            galleryY + (cell / cols) * (thumbHeight + space) + thumbHeight / 2};
  }
  int32_t StripWidth() const { return cols * (thumbWidth + space) - space; }
  int32_t StripBottom() const { return galleryY + rows * (thumbHeight + space) - space; }
};

// The thumbnail's outline, centred on the origin: the chosen shape with
// "Shape" on, else a rectangle.
TFlashShape& ThumbOutline(TFlashMovie& movie, const TSettingStore& s, int32_t w, int32_t h) {
  const int32_t r = std::min(w, h) / 2;
  if (!s.Flag(G::Slideshow, "thumbroundrect")) return movie.AddRectangle(-w / 2, -h / 2, w - w / 2, h - h / 2);
  switch (s.Index(G::Slideshow, "thumbshape")) {
    case 1:
      return movie.AddCircle(0, 0, r);
    case 2:
      return movie.AddEllipse(-w / 2, -h / 2, w - w / 2, h - h / 2);
    case 3:
      return movie.AddStar(0, 0, r, r * 8 / 10, 13, false);
    case 4:
      return movie.AddDiamond(-w / 2, -h / 2, w - w / 2, h - h / 2);
    default:
      return movie.AddRoundRect(-w / 2, -h / 2, w - w / 2, h - h / 2, std::min(10, r));
  }
}

// The colour of the thumbnails' outline and the photo's frame line.
TSWFRGBARec BorderColour(const TSettingStore& s, std::mt19937& random) {
  const int32_t border = s.Index(G::Slideshow, "photoborderindex");
  if (border == 1) {
    uint32_t c = static_cast<uint32_t>(s.Colour(G::Slideshow, "photobordercolor"));
    return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 255};
  }
  if (border == 2) {
    std::uniform_int_distribution<int> channel(0, 255);
    return {uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random)), 255};
  }
  return {255, 255, 255, 255};
}

// A thumbnail clip: the small picture inside its outline shape (a mask when
// the shape is not a plain rectangle) and the outline drawn over it.
TFlashSprite& ThumbClip(TFlashMovie& movie, const TSettingStore& s, const TImageBuffer& picture,
                        TSWFRGBARec line) {
  const int32_t w = picture.Width(), h = picture.Height();
  TFlashImage& image = AddPhotoImage(movie, picture, kPhotoQuality);
  TFlashShape& face = movie.AddRectangle(-w / 2, -h / 2, w - w / 2, h - h / 2);
  face.AddImageFill(image, ifmFit);
  TFlashSprite& clip = movie.AddSprite();
  if (s.Flag(G::Slideshow, "thumbroundrect")) {
    TFlashShape& mask = ThumbOutline(movie, s, w, h);
    mask.SetSolidFill(0, 0, 0);
    clip.PlaceObject(&mask, 1).SetClipDepth(2);
  }
  clip.PlaceObject(&face, 2);
  TFlashShape& outline = ThumbOutline(movie, s, w, h);
  outline.SetLine(2, line);
  clip.PlaceObject(&outline, 3);
  clip.ShowFrame();
  return clip;
}

// Places `visual` so that the point (cx, cy) of its own coordinates lands on
// `at`, scaled and turned (degrees) about that point.
TFlashPlaceObject& PlaceCentred(TFlashSprite& sprite, TFlashVisualObject& visual, uint16_t depth, TPoint at,
                                double cx, double cy, double scaleX, double scaleY, double degrees) {
  TFlashPlaceObject& place = sprite.PlaceObject(&visual, depth);
  place.SetScale(scaleX, scaleY);
  if (degrees != 0) place.SetRotate(degrees);
  const double a = degrees * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
  const double x = cx * scaleX, y = cy * scaleY;
  place.SetTranslate(static_cast<int32_t>(std::lround(at.X - (c * x + sn * y))),
                     static_cast<int32_t>(std::lround(at.Y - (-sn * x + c * y))));
  return place;
}

// A button whose hit area is a w x h rectangle centred on the origin.
TFlashButton& HitButton(TFlashMovie& movie, int32_t w, int32_t h) {
  TFlashShape& area = movie.AddRectangle(-w / 2, -h / 2, w - w / 2, h - h / 2);
  area.SetSolidFill(0, 0, 0, 0);
  TFlashButton& button = movie.AddButton();
  button.AddShape(area, bsHitTest, 1);
  return button;
}

// A page button's face, a pill with an arrow pointing left (-1) or right (1).
TFlashSprite& PageButtonClip(TFlashMovie& movie, int direction) {
  const int32_t w = kPageButtonWidth, h = kPageButtonHeight;
  TFlashShape& pill = movie.AddRoundRect(-w / 2, -h / 2, w / 2, h / 2, h / 2);
  pill.SetSolidFill(MakeRGBA(34, 34, 34, 200));
  pill.SetLine(1, MakeRGBA(255, 255, 255, 160));
  TFlashShape& arrow = movie.AddPolygon({{-4 * direction, -6}, {5 * direction, 0}, {-4 * direction, 6}});
  arrow.SetSolidFill(255, 255, 255);
  TFlashSprite& clip = movie.AddSprite(&pill);
  clip.PlaceObject(&arrow, 2);
  clip.ShowFrame();
  return clip;
}

// Calls this.method(number) from a button of the gallery.
void CallGallery(TFlashActionScript& script, const std::string& method, std::vector<TPushVariant> args) {
  CallMethod(script, {}, method, args);
}

// The gallery sprite with everything in it; returns the number of photos.
int AddGallery(TCompositionState& state, TFlashSprite& gallery) {
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  const TAlbumLayout layout(s);

  // 1. The transition mask and the roll-over clip.
  const int32_t effect = s.Index(G::Slideshow, "slideshoweffect");
  if (const char* file = TransitionComponent(effect))
    movie.ExportAsset("album_effect", ImportPageComponent(state, file).Sprite->GetCharacterId());
  TTemplateAsset mouseOverAsset = OpenEmbeddedTemplate(state.workspace, "mouseover");
  TFlashExternalMovie& mouseOver = ImportAsSprite(movie, mouseOverAsset);
  const double overWidth = std::max(1, mouseOverAsset.FrameBox.Width());
  const double overHeight = std::max(1, mouseOverAsset.FrameBox.Height());

  // 2. The photo's frame: a frame clip of the library, or a line around it.
  const int32_t border = s.Index(G::Slideshow, "photoborderindex");
  const TSWFRGBARec lineColour = BorderColour(s, state.random);
  TFlashShape& backdrop = movie.AddRectangle(0, 0, layout.photoWidth, layout.photoHeight);
  backdrop.SetSolidFill(MakeRGBA(24, 24, 24, 255));
  if (border == 1 || border == 2) backdrop.SetLine(3, lineColour);
  gallery.PlaceObject(&backdrop, kBackdropDepth).SetTranslate(layout.photoX, layout.photoY);
  if (border > 2) {
    TFlashExternalMovie& frame = ImportPageComponent(state, "albumboader\\" + std::to_string(border - 2) + ".swf");
    TSWFFrameBox box = frame.FrameBox();
    TFlashPlaceObject& place = PlaceComponent(gallery, frame, kFrameDepth, "photoframe");
    place.SetScale(double(layout.photoWidth) / std::max(1, box.Right),
                   double(layout.photoHeight) / std::max(1, box.Bottom));
    place.SetTranslate(layout.photoX, layout.photoY);
  }

  // 3. The photos: the full photo exported for the display, the thumbnail
  // with its roll-over clips and button. A photo that cannot be found ends the list.
  const bool randomRotate = s.Flag(G::Slideshow, "thumbrandomr");
  std::uniform_int_distribution<int> turn(0, 20);
  int count = 0;
  const std::vector<std::string> photos = state.project.TextBlockLines("Photos");
  const TAlbumDepths depths(photos.size());
  for (const std::string& text : photos) {
    state.KeepAnswering();
    auto file = state.workspace.ResolveAsset(text, TAssetUse::AlbumPhoto);
    if (!file) break;
    const int i = count++;
    const double degrees = randomRotate ? 10 - turn(state.random) : 0;
    TBoxedPhoto photo = LoadBoxedPhoto(*file, layout.photoWidth, layout.photoHeight, s.Flag(G::Slideshow, "thumbcorp"));
    if (!photo.picture) state.ShowMessage(photo.problem + "\r\n[SlideShow]");
    const auto thumbPicture =
        photo.picture ? ResizeKept(*photo.picture, layout.thumbWidth, layout.thumbHeight, TBoxFit::Inside)
                      : std::make_shared<const TImageBuffer>(layout.thumbWidth, layout.thumbHeight,
                                                             TSWFRGBARec{60, 60, 60, 255});
    if (photo.picture) {
      TFlashImage& image = AddPhotoImage(movie, *photo.picture, kPhotoQuality);
      ExportPictureSprite(movie, image, image.Width, image.Height, LinkageName("album_photo_", i));
    } else {
      movie.ExportAsset(LinkageName("album_photo_", i), AddEmptyPictureClip(movie).GetCharacterId());
    }
    const TPoint at = layout.ThumbCentre(i);
    const int32_t tw = thumbPicture->Width(), th = thumbPicture->Height();
    PlaceCentred(gallery, ThumbClip(movie, s, *thumbPicture, lineColour), depths.thumb + i, at, 0, 0, 1, 1, degrees)
        .SetName(LinkageName("thumb", i + 1));
    // The roll-over clips cover the thumbnail with a margin of 5 pixels.
    const double sx = (tw + 10) / overWidth, sy = (th + 10) / overHeight;
    PlaceCentred(gallery, *mouseOver.Sprite, depths.mark + i, at, overWidth / 2, overHeight / 2, sx, sy, degrees)
        .SetName(LinkageName("mouseoverii", i + 1));
    PlaceCentred(gallery, *mouseOver.Sprite, depths.hover + i, at, overWidth / 2, overHeight / 2, sx, sy, degrees)
        .SetName(LinkageName("mouseover", i + 1));
    TFlashButton& button = HitButton(movie, tw, th);
    CallGallery(button.OnRollOver(), "album_hover", {int64_t{i + 1}, true});
    CallGallery(button.OnRollOut(), "album_hover", {int64_t{i + 1}, false});
    SetVariable(button.OnRelease(), "currentbut", int64_t{i + 1});
    CallGallery(button.OnRelease(), "album_show", {int64_t{i + 1}});
    PlaceCentred(gallery, button, depths.button + i, at, 0, 0, 1, 1, degrees)
        .SetName(LinkageName("thumbbut", i + 1));
  }

  // 4. The display and its button (a click shows the next photo).
  TFlashSprite& display = movie.AddSprite();
  display.ShowFrame();
  TFlashPlaceObject& shown = gallery.PlaceObject(&display, kDisplayDepth);
  shown.SetName("sideshow");
  shown.SetTranslate(layout.photoX, layout.photoY);
  TFlashButton& next = HitButton(movie, layout.photoWidth, layout.photoHeight);
  CallGallery(next.OnRelease(), "album_next", {});
  PlaceCentred(gallery, next, kDisplayButtonDepth, {layout.photoX + layout.photoWidth / 2, layout.photoY + layout.photoHeight / 2},
               0, 0, 1, 1, 0)
      .SetName("sideshowbut");

  // 5. Page buttons under the strip, at its left and right ends.
  const int pages = (count + layout.perPage - 1) / layout.perPage;
  const bool thumbs = s.Flag(G::Slideshow, "thumbenabled");
  if (pages > 1 && thumbs) {
    const int32_t y = layout.StripBottom() + 6 + kPageButtonHeight / 2;
    const int32_t xs[2] = {layout.galleryX + kPageButtonWidth / 2,
                           layout.galleryX + std::max(layout.StripWidth(), 2 * kPageButtonWidth + 10) - kPageButtonWidth / 2};
    for (int n = 0; n < 2; ++n) {
      const uint16_t depth = static_cast<uint16_t>(depths.pageClip + 2 * n);
      PlaceCentred(gallery, PageButtonClip(movie, n == 0 ? -1 : 1), depth, {xs[n], y}, 0, 0, 1, 1, 0)
          .SetName(LinkageName("scrollbutt", n));
      TFlashButton& button = HitButton(movie, kPageButtonWidth, kPageButtonHeight);
      CallGallery(button.OnRelease(), "album_page", {int64_t{n == 0 ? -1 : 1}});
      PlaceCentred(gallery, button, depth + 1, {xs[n], y}, 0, 0, 1, 1, 0).SetName(LinkageName("scrollhit", n));
    }
  }

  // The gallery's settings, read by the template's script.
  TFlashActionScript& script = gallery.FrameActions();
  SetMember(script, "album_count", IntegerValue(count));
  SetMember(script, "album_pages", IntegerValue(pages));
  SetMember(script, "album_perpage", IntegerValue(layout.perPage));
  SetMember(script, "album_thumbs", BooleanValue(thumbs));
  SetMember(script, "album_autoplay", BooleanValue(s.Flag(G::Slideshow, "photoautoplay")));
  // The delay in frames of the page.
  SetMember(script, "album_delay", IntegerValue(std::max(1, s.Integer(G::Slideshow, "photodelay")) * state.FrameRate()));
  SetMember(script, "album_effect", IntegerValue(effect));
  SetMember(script, "album_x", IntegerValue(layout.photoX));
  SetMember(script, "album_y", IntegerValue(layout.photoY));
  SetMember(script, "album_width", IntegerValue(layout.photoWidth));
  SetMember(script, "album_height", IntegerValue(layout.photoHeight));
  FinishHolder(gallery, 1);
  return count;
}

// One frame of a fade: the gallery at alpha multiplier `alpha` (of 256)
// blurred by `blur` pixels.
TFlashPlaceObject& PlaceFadeStep(TFlashSprite& holder, TFlashSprite& gallery, bool move, int32_t alpha, int32_t blur) {
  // A move changes the gallery standing at the depth; it names no character.
  TFlashPlaceObject& place = holder.PlaceObject(move ? nullptr : &gallery, 1);
  place.SetMove(move);
  place.SetColorTransform(false, 0, 0, 0, 0, true, 255, 255, 255, alpha, true);
  TSWFBlurFilter& filter = place.Blur();
  filter.BlurX = filter.BlurY = blur;
  return place;
}

}  // namespace

void BuildAlbumSlideshow(TCompositionState& state) {
  if (!HasRows(state.project, "Photos")) return;
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();

  TFlashSprite& gallery = movie.AddSprite();
  if (AddGallery(state, gallery) == 0) return;  // the first photo is missing

  TFlashSprite& holder = AddHolder(movie);
  state.albumHolder = &holder;
  const bool linked = s.Index(G::Button, "buttonindex8") >= 1;
  if (linked) {
    FinishHolder(holder, 1);  // a stop in frame 2 until the memo panel plays it
    holder.ShowFrame(6);
  } else {
    holder.ShowFrame();
  }
  // Fade in: alpha multiplier 135 to 255, blur 100 to 0. The gallery is named
  // from its first frame on, so scripts can reach it while it fades in.
  for (int32_t k = kFadeSteps; k >= 0; --k) {
    TFlashPlaceObject& place = PlaceFadeStep(holder, gallery, k != kFadeSteps, 255 - 6 * k, 5 * k);
    if (k == kFadeSteps || k == 0) place.SetName("ownphotos1");
    holder.ShowFrame();
  }
  SetChildMember(holder.FrameActions(), {"ownphotos1", "scrollbutt0"}, "_visible", BooleanValue(false));
  FinishHolder(holder, 0);
  holder.ShowFrame(2);
  // Fade out.
  for (int32_t k = 0; k <= kFadeSteps; ++k) {
    PlaceFadeStep(holder, gallery, true, 255 - 12 * k, 5 * k);
    holder.ShowFrame();
  }
  holder.RemoveObject(1);
  holder.ShowFrame();

  if (linked) return;  // the memo panel of bar 8 shows it
  TFlashPlaceObject& place = movie.PlaceObject(&holder, state.depths.album);
  place.SetName("Display_slideshow");
  if (s.Flag(G::Slideshow, "Bordershadow")) AddElementShadow(place);
}

}  // namespace marvique
