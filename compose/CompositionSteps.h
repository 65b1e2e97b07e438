#pragma once
// The page-wide pieces the composition driver builds itself, one source each;
// ComposeMovie.cpp calls them in their fixed order between the element
// builders.

#include <cstdint>
#include <string>
#include <string_view>

#include "compose/CompositionState.h"

namespace marvique {

class TFlashExternalMovie;
class TFlashShape;

// ---- preparation, before the page movie exists (CompositionPreparation.cpp)
// Resets the letter counter, measures the animated-text block, fixes the depth
// table (with the album's depth), writes the slideshow's thumbnail scale,
// clears the extents and sets those known before composing (page effects,
// album), and seeds the random generator.
void PrepareComposition(TCompositionState& state);
// temp_bg.swf in the working folder: the windows and the background on a
// W x H stage at 2 frames a second, uncompressed; then the designer's
// background player is pointed at demo.swf and at the new file.
void WriteBackgroundPreview(TCompositionState& state);

// ---- the link buttons (LinkButtons.cpp)
// The hidden 1 x 1 link at depths 3003 (shape) and 3004 (button).
void AddDefaultLink(TCompositionState& state);
// The W x H link in the button container at 3203 and 3204, the container at
// 1300 in the main timeline (unnamed). Only when buttonurlenabled0 is on;
// returns whether it was built.
bool AddClickAnywhereLink(TCompositionState& state);
// The default link URL the stage height picks (H mod 4).
std::string DefaultLinkUrl(int32_t stageHeight);
// The window a link target choice names: "_blank", "_self", "_parent", "_top";
// a choice outside the list opens the link in a new window.
std::string LinkTargetName(int32_t index);

// ---- background (Background.cpp)
// The options editor's background in `movie` at depth 100: a gradient, a
// tiled picture, a solid colour or nothing. Returns the rectangle drawn.
TFlashShape* AddBackground(TCompositionState& state, TFlashMovie& movie);

// ---- loading screen (LoadingScreen.cpp)
// now_loadingN.swf at depth 3109 for frames 1 to 5, when preloadindex N >= 1.
void AddLoadingScreen(TCompositionState& state);
// Where the 150 x 60 loading screen stands on a W x H stage.
TPoint LoadingScreenPosition(int32_t stageWidth, int32_t stageHeight);

// ---- sounds (BackgroundSound.cpp)
// The sound sprite "Display_sound" at 1301 with the loop starter and the
// control, when bgsound names a file.
void AddBackgroundSound(TCompositionState& state);
// The buttons' roll-over sound; mouseOverSoundId, or -1 without one.
void AddMouseOverSound(TCompositionState& state);

// ---- buttons (ButtonWrapper.cpp, Carousel.cpp)
// thin_text.swf as "buttonshowthin" at 3000 in the button container, when
// ButtonHint_All is on in the button or the carousel editor.
void AddHintClip(TCompositionState& state);
// The carousel entries, their script on the container and the carousel
// component "d3buttonmenu" at 2990, when an entry has a style.
void AddCarousel(TCompositionState& state);
// The bars with a style, in their fixed order.
void BuildButtonBars(TCompositionState& state);
enum class TWrapperForm { None, Plain, Memo };
TWrapperForm ButtonWrapperForm(const TSiteProject& project);
// The sprite "Display_button" at 1300 holding the container as "button00".
void AddButtonWrapper(TCompositionState& state);

// ---- animated texts (AnimatedTextWrappers.cpp)
// The animated-text editor's block measured into animatedTextWidth and
// animatedTextHeight (0 x 0 without a measuring builder).
void MeasureAnimatedTextBlock(TCompositionState& state);
// "Display_animatedtext"k at 999 + k with FPS x k frames, for each text k.
void AddAnimatedTexts(TCompositionState& state);

// ---- shared
// A colour setting (red in the lowest byte) as an opaque colour for shapes.
TSWFRGBARec OpaqueColour(int32_t setting);
// A component of the program folder ("albumboader\\thin_text.swf") imported
// into the page movie as a sprite. Throws ETemplateAssetError naming the file
// when it is missing, unreadable or not a movie.
TFlashExternalMovie& ImportPageComponent(TCompositionState& state, std::string_view relative);
// Whether a list text block holds at least one row.
bool HasRows(const TSiteProject& project, std::string_view tag);

}  // namespace marvique
