// The movie's picture factory (the picture class is in FlashImage.h).

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"

namespace marvique {

TFlashImage& TFlashMovie::AddImage(const std::filesystem::path& fileName) {
  // Loaded before it is registered: a file that cannot be loaded raises
  // EImageError and the movie gets no image and spends no character id.
  auto image = std::make_unique<TFlashImage>(this, fileName);
  return AddCharacter(std::move(image), &ImageList());
}

}  // namespace marvique
