// The movie's import factories (TFlashExternalMovie holds the import itself).

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"

namespace marvique {

// ref is taken before the move because ext is empty afterwards. The owner and the new id are set
// only once the object is in the movie's list. With assignId false no id is allocated, and the
// object keeps the id it already has.
TFlashExternalMovie& TFlashMovie::AddExternalMovie(std::unique_ptr<TFlashExternalMovie> ext, bool assignId) {
  TFlashExternalMovie& ref = *ext;
  uint16_t id = assignId ? AllocateCharacterId() : 0;
  AddObject(std::move(ext));
  ref.SetOwner(this);
  if (assignId) ref.SetCharacterId(id);
  return ref;
}

// Both import entry points build an external movie owned by this movie, one from a file and one
// from an in-memory stream. Each hands it to TFlashExternalMovie::Import along with the mode and
// the id-remapping flag.
TFlashExternalMovie& TFlashMovie::ImportMovie(const std::filesystem::path& fileName, TImportMode mode,
                                              bool remapIds) {
  return TFlashExternalMovie::Import(*this, std::make_unique<TFlashExternalMovie>(this, fileName), mode,
                                     remapIds);
}

TFlashExternalMovie& TFlashMovie::ImportMovieStream(std::span<const uint8_t> stream, TImportMode mode,
                                                    bool remapIds) {
  return TFlashExternalMovie::Import(*this, std::make_unique<TFlashExternalMovie>(this, stream), mode,
                                     remapIds);
}

}  // namespace marvique
