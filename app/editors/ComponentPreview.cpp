// The editors' component preview movie.

#include "app/editors/ComponentPreview.h"

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashSprite.h"
#include "project/FileIO.h"

namespace marvique {

bool WriteComponentPreview(const std::filesystem::path& component, const std::filesystem::path& output) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(component, error)) return false;
  std::vector<uint8_t> data = ReadWholeFile(component);
  TSWFFrameBox box = ReadFrameBox(data);
  const int32_t w = box.Width(), h = box.Height();

  // The frame rectangle in twips: 1.5 times the component.
  TFlashMovie movie(0, 0, w * 30, h * 30, 12, false);
  movie.SetUseTwips(true);
  movie.SetVersion(6);
  movie.SetCompressed(false);
  TFlashExternalMovie& clip = movie.ImportMovieStream(data, imAsSprite, true);
  movie.PlaceObject(clip.Sprite.get(), 1).SetTranslate(w / 4, h / 4);
  movie.ShowFrame();
  movie.MakeStream();
  movie.SaveToFile(output);
  return true;
}

}  // namespace marvique
