// Fuzz target of the movie import, as the builders use it for components and
// external clips: any bytes are imported into a host movie in each mode, with
// and without new ids, placed, written and read back. A source that cannot be
// imported must raise ESWFError and leave the host as it was.

#include <cstdint>
#include <span>

#include "authoring/FlashObjects.h"
#include "swf/SWFError.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace marvique;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  for (TImportMode mode : {imAsSprite, imMergeTimeline}) {
    for (bool remap : {true, false}) {
      auto host = fuzz::NewMovie();
      TFlashShape& own = host->AddRectangle(0, 0, 10, 10);
      own.SetSolidFill(1, 2, 3);
      const size_t objects = host->ObjectList.size();
      const uint32_t next = host->NextCharacterId;
      TFlashExternalMovie* clip = nullptr;
      try {
        clip = &host->ImportMovieStream(input, mode, remap);
      } catch (const ESWFError&) {
        if (host->ObjectList.size() != objects || host->NextCharacterId != next)
          fuzz::Finding("a refused import changed the host");
        continue;
      }
      if (clip->Sprite) host->PlaceObject(clip->Sprite.get(), 2).SetName("imported");
      host->PlaceObject(&own, 1);
      try {
        fuzz::WriteAndReadBack(*host);
      } catch (const ESWFError& e) {
        fuzz::Finding("the host with the import cannot be written or read back", e.what());
      }
    }
  }
  return 0;
}
