#pragma once
// Every tag object class: include this to use the tag objects of any group.

#include "swf/ControlTags.h"
#include "swf/SpriteTag.h"
#include "swf/SWFObject.h"
#include "swf/TagRegistry.h"
