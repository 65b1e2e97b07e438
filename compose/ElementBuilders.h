#pragma once
// The element builders the composition driver calls, one slot per builder.
// The driver calls each slot at its fixed step (see ComposeMovie.cpp); a slot
// that is empty makes its step do nothing, so an element whose builder does
// not exist yet is simply absent from the page.
//
//   TElementBuilders builders = ProgramElementBuilders();
//   builders.buttonBar = [](TCompositionState& state, int bar) { ... };  // a test's recorder
//   ComposeWithBuilders(context, builders);
//
// Every builder adds its characters to state.Movie() and places its
// top-level clip at its depth from state.depths; the driver relies on nothing
// else from them.

#include <functional>

#include "project/SiteElements.h"

namespace marvique {

class TCompositionState;
class TFlashMovie;
class TFlashSprite;

// Width and height in pixels.
struct TMeasuredSize {
  int width = 0, height = 0;
  bool operator==(const TMeasuredSize&) const = default;
};

struct TElementBuilders {
  using TStep = std::function<void(TCompositionState&)>;
  // Gets the entry or bar number (carousel entries 1 to 20, bars 1 to 22).
  using TNumberedStep = std::function<void(TCompositionState&, int number)>;

  // ---- slideshows, image menu, shop (steps 6 to 9)
  TStep d3Slideshow;     // the 3D photo list has rows
  TStep imageMenu;       // the news-reader list has rows
  TStep shoppingCart;    // products, and a store layout chosen
  TStep bannerRotator;   // products, and no store layout: the banner rotator or dock menu
  TStep albumSlideshow;  // always called; returns at once when there are no photos

  // ---- menus (step 11)
  TStep menu;  // the menu item list has rows

  // ---- buttons (steps 15 and 16)
  // Builds carousel entry n as a clip exported for the carousel component.
  TNumberedStep carouselItem;
  // Adds bar n to state.buttonContainer.
  TNumberedStep buttonBar;

  // ---- animated texts (steps 0.2 and 18)
  // Measures the block the animated-text editor holds.
  std::function<TMeasuredSize(TCompositionState&)> measureAnimatedText;
  // Clears the per-text counters and the measure cache before each text.
  TStep resetAnimatedText;
  // Builds the background effects, then the letter effect, into `letters`;
  // returns the text's extent.
  std::function<TSiteExtent(TCompositionState&, TFlashSprite& letters)> animatedText;

  // ---- the rest of the page (step 19)
  // Adds the windows to `movie` (the page movie, or the background preview),
  // shifted by the offsets.
  std::function<void(TCompositionState&, TFlashMovie& movie, int offsetX, int offsetY)> windows;
  TStep staticImages;  // images 1 to 3 and the background image
  TStep flyText;       // the fly text and static texts 1 to 6
  TStep movieClips;    // page effects 1 to 5 and the external movie clip
};

// The builders of this program. Each element builder, when it is written,
// fills its slot in ElementBuilders.cpp.
const TElementBuilders& ProgramElementBuilders();

}  // namespace marvique
