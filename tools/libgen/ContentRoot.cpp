// The program folder's root: demo.swf, the empty movie every preview player is
// pointed at to let go of the file it showed, and the template store's folder.

#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

void WriteRoot(TLibraryOutput& out) {
  auto demo = NewLibraryMovie(550, 400);
  demo->ShowFrame();
  out.WriteMovie("demo.swf", *demo);
  out.MakeFolder("templates");
}

const TContentRegistrar registrar({"program folder root", WriteRoot});

}  // namespace

}  // namespace marvique::libgen
