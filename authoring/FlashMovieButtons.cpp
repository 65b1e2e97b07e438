// The movie's button factory (TFlashButton holds the button itself).

#include "authoring/FlashButton.h"
#include "authoring/FlashMovie.h"

namespace marvique {

TFlashButton& TFlashMovie::AddButton(bool trackAsMenu, bool advanced) {
  return AddCharacter(std::make_unique<TFlashButton>(this, advanced, trackAsMenu), &ButtonList());
}

}  // namespace marvique
