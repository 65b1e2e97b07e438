// The table of element builders the program composes with.

#include "compose/ElementBuilders.h"

#include "compose/ButtonBar.h"

namespace marvique {

const TElementBuilders& ProgramElementBuilders() {
  // A slot left empty makes its step do nothing: that element is absent
  // from the page until its builder is written.
  static const TElementBuilders builders = [] {
    TElementBuilders b;
    b.buttonBar = BuildButtonBar;
    b.carouselItem = BuildCarouselItem;
    return b;
  }();
  return builders;
}

}  // namespace marvique
