// The button container's components: the hint clip albumboader/thin_text.swf
// and the 3D carousels albumboader/3dmenu-matrix.swf (turning about the
// vertical axis) and 3dmenu-matrix-v.swf (about the horizontal axis).
//
// thin_text: a clip "hover" holding the text field "txt" and its box
// "tt_box". Buttons set hover.txt.text and hover._visible; the hint then
// follows the mouse, its box sized to the text, and stays on the stage.
//
// The carousel reads numItems, raduis and focalLength from its holder (the
// button container) once they are set, attaches the items the page exports
// as "d3_button_mc0" ... "d3_button_mc19" (gaps are skipped) three levels
// below itself (cm_ring.s<i>.item, so an item's _parent._parent._parent is
// the carousel), centres each on its point of an ellipse raduis wide and
// turns them with the mouse. focalLength tilts the ring: its quarter is the
// depth of the ellipse (0: seen edge-on, negative: seen from below). Items
// further back are smaller, paler and below the nearer ones. Played alone it
// turns eight numbered discs.

#include <string>

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {


void WriteHintClip(TLibraryOutput& out) {
  auto movie = NewLibraryMovie(200, 50, 24);
  TFlashMovie& m = *movie;
  TFlashShape& box = FilledRect(m, {0, 0, 100, 22}, Colour(0xFFF8D6), 4);
  box.SetLine(1, Colour(0x8D6E63));
  TFlashSprite& boxClip = Clip(m, {&box});
  TFlashText& txt = DeviceText(m, u"", 0x3E2723, {6, 3, 96, 19}, 12);
  txt.Edit.AutoSize = true;

  TFlashSprite& hover = m.AddSprite();
  Place(hover, boxClip, 1, "tt_box");
  Place(hover, txt, 2, "txt", 0, 0);
  hover.ShowFrame();
  TFlashPlaceObject& place = Place(m, hover, 1, "hover", 12, 18);
  TSWFDropShadowFilter& shadow = place.DropShadow();
  shadow.BlurX = shadow.BlurY = 4;
  shadow.Distance = 2;
  shadow.Strength = 0.5f;

  AddFrameScript(m, ComponentScript("thin_text"));
  m.ShowFrame();
  out.WriteMovie("albumboader/thin_text.swf", m);
}


void WriteCarousel(TLibraryOutput& out, bool vertical) {
  auto movie = vertical ? NewLibraryMovie(160, 400, 24) : NewLibraryMovie(400, 160, 24);
  AddFrameScript(*movie, ComponentScript("carousel", {{"cm_vertical", vertical ? "true" : "false"}}));
  movie->ShowFrame();
  out.WriteMovie(vertical ? "albumboader/3dmenu-matrix-v.swf" : "albumboader/3dmenu-matrix.swf", *movie);
}

void WriteButtonComponents(TLibraryOutput& out) {
  WriteHintClip(out);
  WriteCarousel(out, false);
  WriteCarousel(out, true);
}

const TContentRegistrar registrar({"button components", WriteButtonComponents});

}  // namespace

}  // namespace marvique::libgen
