#pragma once
// The photo elements of a page: the 3D slideshow, the image/icon menu and news
// reader, and the album slideshow with thumbnails (one source each), and what
// they share: the photo list lines, the pictures resized into their boxes and
// the exported picture clips.
//
//   TPhotoLine line = SplitPhotoLine("sea.jpg#The sea at dawn");
//   TBoxedPhoto photo = LoadBoxedPhoto(state, file, 150, 120, /*crop=*/true);
//   if (photo.picture) AddPhotoImage(state.Movie(), *photo.picture, 80);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "authoring/ImageBuffer.h"

namespace marvique {

class TCompositionState;
class TFlashImage;
class TFlashMovie;
class TFlashPlaceObject;
class TFlashSprite;

// ---- the builders (the slots d3Slideshow, imageMenu and albumSlideshow)

// The 3D slideshow "d3_slideshownow" at 2599: the photo clips exported for
// the ring component, the captions and ring settings on its holder.
void BuildD3Slideshow(TCompositionState& state);
// The image/icon menu or news reader "newsreadernow_imagemenu" at 1308 (kept
// unplaced in state.imageMenuHolder when the image-menu link button has a style).
void BuildImageMenu(TCompositionState& state);
// The album "Display_slideshow" at the album depth (kept unplaced in
// state.albumHolder when the slideshow link button has a style); nothing
// without photos.
void BuildAlbumSlideshow(TCompositionState& state);

// ---- photo list lines

// The most characters of a line's caption or tagged part.
inline constexpr size_t kMaxCaptionCharacters = 1000;

// A line split at its first "#": the picture before it, the caption (or the
// tagged part) after it, cut after kMaxCaptionCharacters characters. A line
// without "#" has no picture and is all caption.
struct TPhotoLine {
  std::string picture;
  std::string caption;
};
TPhotoLine SplitPhotoLine(std::string_view line);
// The text between "<tag>" and the first "</tag>" after it; empty when either
// is missing.
std::string TaggedText(std::string_view text, std::string_view tag);
// Whether the text holds right-to-left script (Hebrew or Arabic, U+0590 to U+06FF).
bool HasRightToLeftScript(std::string_view utf8);

// ---- pictures

// A photo file resized into a width x height box: the largest centred crop
// stretched to the box (`crop`), or fitted inside it with its proportions.
// A file that is no picture the readers take (its format or its data) gives
// no picture and the reader's message; the element still gets its clip.
struct TBoxedPhoto {
  std::shared_ptr<const TImageBuffer> picture;  // kept between rebuilds (PictureCache.h)
  std::string problem;  // why there is no picture
};
TBoxedPhoto LoadBoxedPhoto(const std::filesystem::path& file, int32_t width, int32_t height, bool crop);
// The picture as an image character of JPEG data at `quality` (with its alpha
// plane when it has transparency).
TFlashImage& AddPhotoImage(TFlashMovie& movie, const TImageBuffer& picture, int quality);
// A sprite with the usual frames of a picture clip (one frame, a stop, one
// more frame) holding nothing: the clip of a photo that has no picture.
TFlashSprite& AddEmptyPictureClip(TFlashMovie& movie);

// The shadow the photo elements' holders get on the page: blur 5 x 5 at 45
// degrees, 5 pixels away, the rest from the movie's filter defaults.
void AddElementShadow(TFlashPlaceObject& place);

}  // namespace marvique
