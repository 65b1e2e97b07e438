#pragma once
// The authoring layer: the movie and every authoring object (sprites,
// placements, action scripts, shapes, images, fonts and texts, sounds,
// buttons, imported movies). Include this to author a movie.
//
// Each authoring class adds its header here.

#include "authoring/FlashActionScript.h"
#include "authoring/FlashButton.h"
#include "authoring/FlashEdges.h"
#include "authoring/FlashImage.h"
#include "authoring/FlashFont.h"
#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashObject.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashSound.h"
#include "authoring/FlashSprite.h"
#include "authoring/FlashText.h"
#include "authoring/FontReader.h"
