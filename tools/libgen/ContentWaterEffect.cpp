// albumboader/watereffect.swf, the static image's "Water Effect": placed
// beside the picture "imageTarget" in the image's clip, it draws a rippling
// reflection of the picture under it (scripts/watereffect.as).

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

void WriteWaterEffect(TLibraryOutput& out) {
  auto movie = NewLibraryMovie(160, 120, 24);
  AddFrameScript(*movie, ComponentScript("watereffect"));
  movie->ShowFrame();
  out.WriteMovie("albumboader/watereffect.swf", *movie);
}

const TContentRegistrar registrar({"water effect", WriteWaterEffect});

}  // namespace

}  // namespace marvique::libgen
