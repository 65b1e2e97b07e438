#pragma once
// The scripts a published page carries, inline, so that it needs no file of
// its own beyond the player's.

namespace marvique {

// Sound for visitors. Browsers hold a page's sound back until the visitor
// first clicks, taps or presses a key. Until then the player's audio clock
// runs on silently, so that animations tied to a sound in their timeline keep
// moving; the first click, tap or key anywhere on the page lets the sound be
// heard. marviqueSoundOn() tells the movies (through ExternalInterface)
// whether it can be heard yet. Comes before the player's own script.
extern const char* const kSoundGateScript;

// Shrinks the whole page to the window's width when it is wider than the
// window (a phone's screen), so the movie and the layers over it keep their
// places and nothing scrolls sideways. A scale transform, not CSS zoom: under
// zoom the player places a click or tap by the unzoomed size and misses.
extern const char* const kFitScript;

}  // namespace marvique
