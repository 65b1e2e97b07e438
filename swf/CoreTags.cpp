// Registration of the tag classes of the core groups defined in this folder's
// *Tags sources (the shape, display-list and action groups register themselves
// through TagRegistry.cpp).

#include "swf/SWFObjects.h"

namespace marvique {

void RegisterCoreTags() {
  RegisterControlTags();
  RegisterBitmapTags();
  RegisterSoundTags();
  RegisterFontTags();
  RegisterTextTags();
  RegisterButtonTags();
  RegisterTagClass<TSWFDefineSprite>(39);
}

}  // namespace marvique
