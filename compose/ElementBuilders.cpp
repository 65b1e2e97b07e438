// The table of element builders the program composes with.

#include "compose/ElementBuilders.h"

namespace marvique {

const TElementBuilders& ProgramElementBuilders() {
  // No element builder exists yet: every slot is empty, so the page holds the
  // driver's own pieces (background, loading screen, sound, links, button
  // wrapper, animated-text wrappers) and nothing else. A builder fills its
  // slot here, for example:
  //   builders.buttonBar = BuildButtonBar;
  static const TElementBuilders builders;
  return builders;
}

}  // namespace marvique
