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

constexpr const char* kHintScript = R"(
this.hover._visible = false;
this.hover.txt.autoSize = "left";
this.hover.onEnterFrame = function () {
  if (!this._visible) return;
  var w = this.txt._width + 12;
  var h = this.txt._height + 6;
  this.tt_box._width = w;
  this.tt_box._height = h;
  // Below right of the pointer; left of it or above it where the stage
  // ends, and inside the stage where there is no room either.
  var p = {x: this._parent._xmouse, y: this._parent._ymouse};
  this._parent.localToGlobal(p);
  var at = {x: p.x + 12, y: p.y + 18};
  if (at.x + w > Stage.width) at.x = Math.max(0, p.x - 4 - w);
  if (at.y + h > Stage.height) at.y = p.y - 8 - h;
  if (at.y < 0) at.y = Math.max(0, Stage.height - h);
  this._parent.globalToLocal(at);
  this._x = at.x;
  this._y = at.y;
};
if (this._parent == undefined) {
  this.hover.txt.text = "Button hint";
  this.hover._visible = true;
}
)";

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

  AddFrameScript(m, kHintScript);
  m.ShowFrame();
  out.WriteMovie("albumboader/thin_text.swf", m);
}

constexpr const char* kCarouselScript = R"(
this.cm_items = [];
this.cm_angle = 0;
this.cm_ready = false;
this.cm_ring = this.createEmptyMovieClip("cm_ring", 1);

this.cm_attach = function (wanted) {
  for (var i = 0; i < 20 && this.cm_items.length < wanted; i++) {
    var holder = this.cm_ring.createEmptyMovieClip("s" + i, 100 + i);
    var item = holder.attachMovie("d3_button_mc" + i, "item", 1);
    if (item == undefined) {
      holder.removeMovieClip();
      continue;
    }
    var b = item.getBounds(item);
    item._x = -(b.xMin + b.xMax) / 2;
    item._y = -(b.yMin + b.yMax) / 2;
    this.cm_items.push(holder);
  }
  trace("3dmenu-matrix " + this.cm_items.length + " of " + wanted + " items");
};

this.cm_demo = function () {
  var colours = [0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x00ACC1, 0x1E88E5, 0x8E24AA, 0xD81B60];
  for (var i = 0; i < 8; i++) {
    var holder = this.cm_ring.createEmptyMovieClip("s" + i, 100 + i);
    var item = holder.createEmptyMovieClip("item", 1);
    item.lineStyle(2, 0xFFFFFF, 100);
    item.beginFill(colours[i], 100);
    item.moveTo(26, 0);
    for (var k = 1; k <= 8; k++) {
      var a = k * Math.PI / 4;
      var c = a - Math.PI / 8;
      item.curveTo(28.1 * Math.cos(c), 28.1 * Math.sin(c), 26 * Math.cos(a), 26 * Math.sin(a));
    }
    item.endFill();
    item.createTextField("label", 1, -20, -13, 40, 26);
    var format = new TextFormat();
    format.align = "center";
    format.size = 17;
    format.bold = true;
    format.color = 0xFFFFFF;
    format.font = "_sans";
    item.label.setNewTextFormat(format);
    item.label.selectable = false;
    item.label.text = String(i + 1);
    this.cm_items.push(holder);
  }
  this.cm_radius = (this.cm_vertical ? Stage.height : Stage.width) - 80;
  this.cm_focal = this.cm_radius / 4;
  this.cm_ring._x = Stage.width / 2;
  this.cm_ring._y = Stage.height / 2;
};

this.cm_arrange = function () {
  var n = this.cm_items.length;
  for (var i = 0; i < n; i++) {
    var a = this.cm_angle + i * 2 * Math.PI / n;
    var near = (Math.sin(a) + 1) / 2;
    var along = Math.cos(a) * this.cm_radius / 2;
    var across = Math.sin(a) * this.cm_focal / 4;
    var holder = this.cm_items[i];
    holder._x = this.cm_vertical ? across : along;
    holder._y = this.cm_vertical ? along : across;
    holder._xscale = holder._yscale = 55 + 45 * near;
    holder._alpha = 45 + 55 * near;
    holder.swapDepths(1000 + Math.round(near * 400) * 20 + i);
  }
};

this.onEnterFrame = function () {
  if (!this.cm_ready) {
    var host = this._parent;
    if (host == undefined) {
      this.cm_demo();
    } else if (host.numItems != undefined) {
      this.cm_radius = Number(host.raduis);
      if (isNaN(this.cm_radius) || this.cm_radius <= 0) this.cm_radius = 300;
      this.cm_focal = Number(host.focalLength);
      if (isNaN(this.cm_focal)) this.cm_focal = this.cm_radius / 4;
      this.cm_attach(Number(host.numItems));
    } else {
      return;
    }
    this.cm_ready = true;
  }
  var m = this.cm_vertical ? this.cm_ring._ymouse : this.cm_ring._xmouse;
  var speed = m / (this.cm_radius / 2);
  if (speed > 1) speed = 1;
  if (speed < -1) speed = -1;
  this.cm_angle -= speed * 0.06;
  this.cm_arrange();
};
stop();
)";

void WriteCarousel(TLibraryOutput& out, bool vertical) {
  auto movie = vertical ? NewLibraryMovie(160, 400, 24) : NewLibraryMovie(400, 160, 24);
  AddFrameScript(*movie,
                 std::string("this.cm_vertical = ") + (vertical ? "true" : "false") + ";" + kCarouselScript);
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
