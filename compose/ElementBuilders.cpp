// The table of element builders the program composes with.

#include "compose/ElementBuilders.h"

#include "compose/AnimatedText.h"
#include "compose/ButtonBar.h"
#include "compose/MenuBuilder.h"
#include "compose/PageDecorations.h"
#include "compose/PhotoElements.h"
#include "compose/ShopBuilders.h"

namespace marvique {

const TElementBuilders& ProgramElementBuilders() {
  // A slot left empty makes its step do nothing: that element is absent
  // from the page until its builder is written.
  static const TElementBuilders builders = [] {
    TElementBuilders b;
    b.d3Slideshow = BuildD3Slideshow;
    b.imageMenu = BuildImageMenu;
    b.albumSlideshow = BuildAlbumSlideshow;
    b.buttonBar = BuildButtonBar;
    b.carouselItem = BuildCarouselItem;
    b.menu = BuildMenu;
    b.shoppingCart = BuildShoppingCart;
    b.bannerRotator = BuildBannerRotator;
    b.measureAnimatedText = MeasureAnimatedBlock;
    b.resetAnimatedText = ResetAnimatedText;
    b.animatedText = BuildAnimatedText;
    b.flyText = BuildFlyText;
    b.windows = BuildWindows;
    b.staticImages = BuildStaticImages;
    b.movieClips = BuildMovieClips;
    return b;
  }();
  return builders;
}

}  // namespace marvique
