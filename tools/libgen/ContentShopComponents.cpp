// The components built from the shop's products, each drawn and driven by
// its script from the document its holder gives it:
// - albumboader/paypalsource.swf (scripts/paypalsource.as): a working shop.
//   Its stage holds the shop at (175, 3), 600 x 460, as the page places it,
//   and room on the left for the side bar.
// - albumboader/banner_rotator_1.swf and bannerrotator2.swf
//   (scripts/banner_rotator.as): the banner rotator with its thumbnail strip
//   and the dock image menu, 600 x 460 as the rotator's default size.

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

void WriteShop(TLibraryOutput& out) {
  auto movie = NewLibraryMovie(780, 470, 24);
  AddFrameScript(*movie, ComponentScript("paypalsource"));
  movie->ShowFrame();
  out.WriteMovie("albumboader/paypalsource.swf", *movie);
}

void WriteRotator(TLibraryOutput& out, bool dock) {
  auto movie = NewLibraryMovie(600, 460, 24);
  AddFrameScript(*movie, ComponentScript("banner_rotator", {{"br_dockView", dock ? "true" : "false"}}));
  movie->ShowFrame();
  out.WriteMovie(dock ? "albumboader/bannerrotator2.swf" : "albumboader/banner_rotator_1.swf", *movie);
}

void WriteShopComponents(TLibraryOutput& out) {
  WriteShop(out);
  WriteRotator(out, false);
  WriteRotator(out, true);
}

const TContentRegistrar registrar({"shop components", WriteShopComponents});

}  // namespace

}  // namespace marvique::libgen
