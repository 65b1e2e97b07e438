// The movie's sound factory (the sound classes are in FlashSound.h).

#include "authoring/FlashMovie.h"
#include "authoring/FlashSound.h"

namespace marvique {

TFlashSound& TFlashMovie::AddSound(const std::filesystem::path& fileName) {
  return AddCharacter(std::make_unique<TFlashSound>(this, fileName), &SoundList());
}

}  // namespace marvique
