// What the three photo elements share: their list lines, their pictures and
// the shadow of their holders.

#include "compose/PhotoElements.h"

#include <algorithm>
#include <numbers>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashSprite.h"
#include "authoring/ImageReader.h"
#include "authoring/PictureCache.h"
#include "compose/ComponentProtocol.h"
#include "project/TextCodec.h"

namespace marvique {

// Helpers shared by the photo elements: splitting a list line into picture and caption, cutting a
// tagged part out of a text, spotting right-to-left script, loading a photo resized to its box,
// and adding its image, an empty clip or the holder shadow to the movie. None of them keeps state.
// When LoadBoxedPhoto gets no picture, its message lets the caller fall back to
// AddEmptyPictureClip; a picture it does get goes to AddPhotoImage.
TPhotoLine SplitPhotoLine(std::string_view line) {
  TPhotoLine out;
  size_t hash = line.find('#');
  std::string_view caption = line;
  if (hash != std::string_view::npos) {
    out.picture = std::string(line.substr(0, hash));
    caption = line.substr(hash + 1);
  }
  size_t characters = 0;
  for (char32_t c : CodePointsOfUtf8(caption)) {
    // Counts code points, not bytes: with the limit of 1000, the 1001st code point ends the loop,
    // so exactly 1000 are kept.
    if (++characters > kMaxCaptionCharacters) break;
    AppendCodePoint(out.caption, c);
  }
  return out;
}

std::string TaggedText(std::string_view text, std::string_view tag) {
  const std::string open = "<" + std::string(tag) + ">", close = "</" + std::string(tag) + ">";
  size_t start = text.find(open);
  if (start == std::string_view::npos) return {};
  start += open.size();
  // The search starts after the opening tag, so a closing tag that comes before it is skipped.
  size_t end = text.find(close, start);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(start, end - start));
}

bool HasRightToLeftScript(std::string_view utf8) {
  for (char32_t c : CodePointsOfUtf8(utf8))
    if (c >= 0x0590 && c <= 0x06FF) return true;
  return false;
}

TBoxedPhoto LoadBoxedPhoto(const std::filesystem::path& file, int32_t width, int32_t height, bool crop) {
  TBoxedPhoto out;
  try {
    // A box field that holds no number reads as 0: keep at least one pixel.
    width = std::max(width, 1), height = std::max(height, 1);
    out.picture = LoadBoxedPicture(file, width, height, crop ? TBoxFit::Crop : TBoxFit::Inside,
                                   TPictureDecode::ForBox);
  } catch (const EImageError& e) {
    out.problem = e.what();
  }
  return out;
}

TFlashImage& AddPhotoImage(TFlashMovie& movie, const TImageBuffer& picture, int quality) {
  TFlashImage& image = movie.AddImage();
  image.SetPicture(picture, quality);
  return image;
}

TFlashSprite& AddEmptyPictureClip(TFlashMovie& movie) {
  TFlashSprite& clip = movie.AddSprite();
  FinishHolder(clip, 1);
  return clip;
}

void AddElementShadow(TFlashPlaceObject& place) {
  TSWFDropShadowFilter& shadow = place.DropShadow();
  shadow.BlurX = shadow.BlurY = 5;
  // The filter takes radians: 45 degrees is pi/4, about 0.785.
  shadow.Angle = 45 * std::numbers::pi / 180;
  shadow.Distance = 5;
}

}  // namespace marvique
