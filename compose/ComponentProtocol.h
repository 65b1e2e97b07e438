#pragma once
// How the builders configure a component movie without changing its bytes:
// the component is placed inside a holder sprite whose frame script stores
// the settings as members of the holder (the component reads them from
// _parent), and the pictures the component attaches at run time are exported
// under agreed linkage names.
//
//   TFlashSprite& holder = AddHolder(movie);
//   TFlashActionScript& settings = holder.FrameActions();
//   SetMember(settings, "showtext1", TextValue(caption));    // this.showtext1 = "..."
//   SetMember(settings, "numItems", IntegerValue(count));    // this.numItems = 3
//   SetMember(settings, "xmldata", DocumentValue(xml));      // this.xmldata = "<menu>...</menu>"
//   TFlashExternalMovie& component = ImportComponent(movie, workspace, "albumboader\\news.swf");
//   PlaceComponent(holder, component, kComponentDepth, "newsreader_mc").SetTranslate(x, y);
//   FinishHolder(holder, 1);                                 // one frame, stop, one more frame
//   movie.PlaceObject(&holder, 1308).SetName("newsreadernow_imagemenu");
//
// Frame scripts belong to the frame the sprite closes next: append the
// settings before closing the frame in which the component first shows; a
// script appended after a sprite's last closed frame is never written.
//
// Values and their encodings:
//   text typed by the user    TextValue: UTF-8, at most 25 499 bytes
//   text in HTML or XML       MarkupText: "&#code;" above 126, blanks for control characters but CR
//                             MarkupPlainText: also & < > " escaped (user text shown as typed)
//   integers, list choices    IntegerValue: a 32-bit integer
//   flags                     BooleanValue
//   colour as a number        ColourValue: 0xRRGGBB as an integer (pure red is 16711680)
//   colour in HTML or XML     MarkupColour: "#RRGGBB" (pure red is "#FF0000")
//   an XML document           DocumentValue: the whole document in one member
// Colour settings hold red in the lowest byte, then green and blue.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FlashActionScript.h"
#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashSprite.h"

namespace marvique {

// ---- value encodings

// The most bytes of UTF-8 a text member receives.
inline constexpr size_t kMaxPushedText = 25499;

// A text as a member receives it: valid UTF-8 (bytes that are not UTF-8 and
// lone surrogates become U+FFFD; zero characters, which cannot be written in
// an action string, are dropped), cut after at most kMaxPushedText bytes
// without splitting a character.
std::string PushedText(std::string_view utf8);
// Text inside an HTML or XML string (the page builder's encoding).
std::string MarkupText(std::string_view utf8);
// Plain text (a label, a name) inside XML or HTML: MarkupText with "&", "<",
// ">" and '"' written as "&amp;", "&lt;", "&gt;" and "&quot;", so it is safe in
// an attribute, in element text and in a CDATA section, and HTML shows it as
// typed.
std::string MarkupPlainText(std::string_view utf8);
// HTML meant to be HTML (a price text with its own font tags) inside a CDATA
// section: MarkupText, with every "]]>" written as "]]&gt;", which shows the
// same and cannot end the section early.
std::string MarkupCDataHtml(std::string_view utf8);
// A colour setting (red in the lowest byte) as 0xRRGGBB.
int32_t ColourNumber(int32_t settingColour);
// A colour setting as "#" and six upper-case hexadecimal digits.
std::string MarkupColour(int32_t settingColour);

// Push values of each kind.
TPushVariant TextValue(std::string_view utf8);
TPushVariant IntegerValue(int32_t value);
TPushVariant BooleanValue(bool value);
TPushVariant ColourValue(int32_t settingColour);
// A whole document (XML built from MarkupText pieces): valid UTF-8 without
// zero characters, never cut. A document longer than kMaxPushedText bytes is
// pushed in pieces joined in the player, so every action record stays within
// its 64 KiB limit and the component still receives one string.
TPushVariant DocumentValue(std::string_view utf8);

// ---- the action patterns (each appends to `script` in this record order)

// this.name = value:
//   push "this"; get variable; push name; push value; set member.
void SetMember(TFlashActionScript& script, const std::string& name, const TPushVariant& value);
// this.child.name = value (the path from the holder down, one get member each):
//   push "this"; get variable; push child; get member; ...; push name; push value; set member.
void SetChildMember(TFlashActionScript& script, const std::vector<std::string>& childPath,
                    const std::string& name, const TPushVariant& value);
// this.child.method(args), the result dropped (an empty path calls a method of this):
//   push the arguments from last to first; push their count; push "this"; get
//   variable; push child; get member; ...; push method; call method; pop.
void CallMethod(TFlashActionScript& script, const std::vector<std::string>& childPath,
                const std::string& method, const std::vector<TPushVariant>& args = {});
// name = value for a variable of the timeline the script runs in:
//   push name; push value; set variable.
void SetVariable(TFlashActionScript& script, const std::string& name, const TPushVariant& value);
// Pushes this[variable], the member whose name the variable holds:
//   push "this"; get variable; push variable; get variable; get member.
void PushMemberNamedBy(TFlashActionScript& script, const std::string& variable);

// ---- holders

// The depth of a component inside its holder (the menus use depth 1).
inline constexpr uint16_t kComponentDepth = 1000;

// An empty sprite that will hold a component and its settings.
TFlashSprite& AddHolder(TFlashMovie& movie);
// The component's sprite (imported as a sprite) placed in the holder at
// `depth` under `instanceName` (no name when empty).
TFlashPlaceObject& PlaceComponent(TFlashSprite& holder, TFlashExternalMovie& component, uint16_t depth,
                                  const std::string& instanceName);
// Closes `framesBeforeStop` frames, then a frame holding a stop action:
// the holder's timeline after its component is placed.
void FinishHolder(TFlashSprite& holder, uint16_t framesBeforeStop);

// ---- exported pictures

// prefix + the decimal number ("slideshow_image_" and 3 give "slideshow_image_3").
std::string LinkageName(std::string_view prefix, int number);
// A sprite showing `image` (width x height pixels, its own size) as the bitmap
// fill of a rectangle of that size at depth 1, with one frame, then a frame
// holding a stop action, exported under `linkageName` for attachMovie.
TFlashSprite& ExportPictureSprite(TFlashMovie& movie, const TFlashIDObject& image, uint16_t width,
                                  uint16_t height, const std::string& linkageName);

}  // namespace marvique
