#pragma once
// The single steps of a rebuild that change settings or the movie, each on its
// own so that the pipeline reads as its list of steps (RebuildPipeline.cpp).

#include <cstdint>
#include <optional>
#include <string>

#include "authoring/FlashMovie.h"
#include "project/SiteProject.h"

namespace marvique {

// Whether the shop is laid out as a store (any of its three store lists is on);
// otherwise the page shows its banner rotator.
bool IsShopStoreLayout(const TSiteProject& project);
// A store layout of the shop shows the banner rotator at 600 x 460.
void ApplyShopLayout(TSiteProject& project);

// The theme index 1 (the second "no theme" row) becomes 0; a page with a theme
// (index 2 or more) is at least 800 pixels wide.
void ApplyPageTheme(TSiteProject& project);
// Whether the "Without Theme" button is bold: the theme index is 0.
bool IsWithoutTheme(const TSiteProject& project);

// Frame rates below 4 become 4.
void ApplyMinimumFrameRate(TSiteProject& project);

// The menu's size by its type: multi-level horizontal 180 x top-level items wide
// and 35 high; multi-level vertical 180 wide and 26 x top-level items high;
// two-level horizontal 250 wide; two-level vertical 200 wide; others unchanged.
void ApplyMenuSize(TSiteProject& project);

// The HTML editor preview page is offered unless the page has no theme and all
// seven HTML texts are empty.
bool HtmlEditorPageShown(const TSiteProject& project);

// A solid page background shows no background picture.
void ApplySolidBackground(TSiteProject& project);

// Elements linked to the button memo panel take its place and size: the image
// menu when the link button 22 (buttonindex21) is styled, the slideshow when the
// link button 8 (buttonindex8) is styled.
void ApplyImageMenuMemoLink(TSiteProject& project);
void ApplySlideshowMemoLink(TSiteProject& project);

// "Resize Flash", CR LF, then W "x" H.
std::string ResizeCaption(const TSiteProject& project);

// With no animated text, its background effect is "None".
void ApplyEmptyAnimatedText(TSiteProject& project);

// What the editors write back when they reload from the settings after a
// build: the slideshow's memo link again, and a movie clip's mask choice -1
// (nothing selected) as 0.
void ApplyEditorRefresh(TSiteProject& project);

// Frames the pipeline adds after the composition's content frame.
struct TFinishingFrames {
  static constexpr int kEmpty = 55;       // 50, then 5 more
  static constexpr int kSoundStart = 56;  // the frame of the one-shot sound start (4 more follow)
  static constexpr int kStop = 61;        // the frame of the final stop (4 more follow)
  static constexpr int kTotal = 65;
};

// Closes the finishing frames: 50, then 5; the start of `playOnceSound` (when
// given) with 5 more; a stop with 5 more, the stop on the first of them.
void FinishMainTimeline(TFlashMovie& movie, std::optional<uint16_t> playOnceSound);

}  // namespace marvique
