#pragma once
// Every tag object class: include this to use the tag objects of any group.

#include "swf/ActionTags.h"
#include "swf/BitmapTags.h"
#include "swf/ButtonTags.h"
#include "swf/ControlTags.h"
#include "swf/FontTags.h"
#include "swf/SWFObject.h"
#include "swf/ShapeTags.h"
#include "swf/SoundTags.h"
#include "swf/SpriteTag.h"
#include "swf/TagRegistry.h"
#include "swf/TextTags.h"
