#pragma once
// The button bars and the carousel items: one builder for both.
//
// A bar n (1 to 22) of the button editor goes into the button container: its
// caption sprite "button"n (1100 + n), its face sprite "buthittest"n
// (850 + n), its button "butbox"n (890 + n) with the link, hint, roll-over
// face and sound, and, when its click shows the memo panel or an image, the
// panel clip "butmemo"n (930 + n). A carousel entry n (1 to 20) is built the
// same way inside a sprite of its own, exported as "d3_button_mc"(n - 1) for
// the carousel component. What differs between the two is a TBarSource.
//
//   builders.buttonBar = BuildButtonBar;
//   builders.carouselItem = BuildCarouselItem;

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "compose/CompositionState.h"

namespace marvique {

void BuildButtonBar(TCompositionState& state, int bar);
void BuildCarouselItem(TCompositionState& state, int entry);

// ---- the settings of one bar

// The settings of bar n (1 to 22) of the button editor: bars 1 to 7 use
// their own number, bars 9 to 21 the controls numbered n - 1 with "_"
// (buttonindex_8 is bar 9), bar 8 the slideshow link's and bar 22 the image
// menu link's.
struct TBarSettings {
  int control = 0;            // the number of the bar's controls (1 to 20, 8 or 21 for the links)
  bool link = false;          // bar 8 or 22: a link button without click choices or a memo
  std::string style;          // "buttonindex3", "buttonindex_8", "buttonindex8"
  std::string caption;        // "buttontext3" ...
  std::string url, target;    // empty for the link buttons
  std::string hint, icon;     // "button_hint_Text3", "button_image_file_3"
  std::string offsetX, offsetY;
};
TBarSettings BarSettings(int bar);

// ---- memo panel texts

struct TMemoTexts {
  std::array<std::string, 4> topics, memos;
};

// Topic k and memo k between the first "<Topic"k">" and "</Topic"k">" and
// between "<Memo"k">" and "</Memo"k">" (empty when the opening tag is missing
// or does not come before the closing one), when the text holds "<Topic1>";
// otherwise memo 1 is the whole text, memos 2 to 4 "Memo2" ... and topics
// "Topic1" ... "Topic4".
TMemoTexts SplitMemoText(std::string_view text);

// The texts as the panel shows them: encoded for HTML; without `html` every
// topic in bold italics and the memos' "<" and ">" written as "&lt;" and
// "&gt;"; line breaks as "<br />"; right-to-left text aligned right.
TMemoTexts FormatMemoTexts(std::string_view text, bool html);

// A font size of the panel settings in the template's units: round(F x IH / PH).
int32_t PanelFontSize(int32_t size, int32_t textAreaHeight, int32_t panelHeight);

// ---- the panel clip's fly-in

// Frame 19 + (15 - m) of the panel clip, m = 15 ... 0: the content at
// (m x ((x + PW / 2) / 15), m x ((y + PH / 2) / 15)), scaled 1 - m / 17,
// alpha (255 - 17 m) / 255.
struct TFlyInStep {
  double x = 0, y = 0, scale = 1, alpha = 1;
};
TFlyInStep FlyInStep(int m, int32_t x, int32_t y, int32_t panelWidth, int32_t panelHeight);

// ---- shared with the memo panel

class TFlashButton;

// Builds the panel clip of bar n ("butmemo"n at 930 + n in the container)
// and the script by which the bar's button opens it: the memo panel of the
// bar's memo text, the image panel (`imagePanel`), or for the link bars 8
// and 22 an empty content sprite. Records the "Button Memo" extent.
void BuildBarPanel(TCompositionState& state, int bar, const TBarSettings& settings, bool imagePanel,
                   TFlashButton& button);

}  // namespace marvique
