// The 3D slideshows (3d_slideshow.swf, 3d_slideshow-v.swf, cube.swf,
// 3dround_slideshow_h.swf, 3dround_slideshow_v.swf). They read numItems,
// raduis, focalLength and showtext<i> from their holder once they are set,
// attach the page's photo clips "slideshow_image_mc_"<i> with their captions,
// and turn them with the mouse; a click on a photo shows its full clip
// "slideshow_image_full_"<i> over the slideshow until the next click.
//
// ps_kind: "ring" (a carousel seen from the side: ps_vertical turns it about
// the horizontal axis), "round" (a wheel seen from the front, the photo at its
// front shown largest) or "cube" (six photos on the faces of a turning cube).
// The slideshow's origin is its centre. Played alone it turns numbered tiles.

this.ps_items = [];
this.ps_angle = 0;
this.ps_tilt = 0.5;
this.ps_ready = false;
this.ps_ring = this.createEmptyMovieClip("ps_ring", 1);

// A caption under a photo clip: white text on a dark band.
this.ps_caption = function (holder, text, w, h) {
  if (text == undefined || text == "") return;
  holder.createTextField("caption", 2, -w / 2, h / 2 + 2, w, 20);
  var t = holder.caption;
  var f = new TextFormat();
  f.font = "_sans";
  f.size = 11;
  f.color = 0xFFFFFF;
  f.align = "center";
  t.setNewTextFormat(f);
  t.background = true;
  t.backgroundColor = 0x222222;
  t.selectable = false;
  t.text = text;
};

this.ps_attach = function (host) {
  var wanted = Number(host.numItems);
  if (this.ps_kind == "cube") wanted = Math.min(wanted, 6);
  for (var i = 0; i < wanted; i++) {
    var holder = this.ps_ring.createEmptyMovieClip("s" + i, 100 + i);
    var item = holder.attachMovie("slideshow_image_mc_" + i, "item", 1);
    if (item == undefined) item = holder.createEmptyMovieClip("item", 1);
    var w = Math.max(item._width, 20), h = Math.max(item._height, 20);
    item._x = -item._width / 2;
    item._y = -item._height / 2;
    if (this.ps_kind != "cube") this.ps_caption(holder, host["showtext" + i], w, h);
    holder.ps_index = i;
    holder.ps_w = w;
    holder.ps_h = h;
    holder.onRelease = function () {
      this._parent._parent.ps_full(this.ps_index);
    };
    this.ps_items.push(holder);
  }
  trace("photo slideshow " + this.ps_kind + " " + this.ps_items.length + " of " + host.numItems);
};

this.ps_demo = function () {
  var colours = [0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA];
  for (var i = 0; i < 6; i++) {
    var holder = this.ps_ring.createEmptyMovieClip("s" + i, 100 + i);
    holder.beginFill(colours[i], 100);
    holder.lineStyle(2, 0xFFFFFF, 100);
    holder.moveTo(-30, -22);
    holder.lineTo(30, -22);
    holder.lineTo(30, 22);
    holder.lineTo(-30, 22);
    holder.lineTo(-30, -22);
    holder.endFill();
    holder.ps_w = 60;
    holder.ps_h = 44;
    this.ps_items.push(holder);
  }
  this.ps_radius = Math.min(Stage.width, Stage.height) - 60;
  this._x = Stage.width / 2;
  this._y = Stage.height / 2;
};

// The full photo over the slideshow, closed by a click on it.
this.ps_full = function (i) {
  this.ps_closeFull();
  var full = this.attachMovie("slideshow_image_full_" + i, "ps_full_photo", 5000);
  if (full == undefined) return;
  full._x = -full._width / 2;
  full._y = -full._height / 2;
  var self = this;
  full.onRelease = function () {
    self.ps_closeFull();
  };
  trace("photo slideshow full " + i);
};
this.ps_closeFull = function () {
  this.ps_full_photo.removeMovieClip();
};

// Places every photo for the current angle.
this.ps_arrange = function () {
  var n = this.ps_items.length;
  if (this.ps_kind == "cube") {
    this.ps_arrangeCube();
    return;
  }
  for (var i = 0; i < n; i++) {
    var a = this.ps_angle + i * 2 * Math.PI / n;
    var holder = this.ps_items[i];
    var near, x, y;
    if (this.ps_kind == "round") {
      // A wheel facing us: the photo at the bottom (or right) is in front.
      near = (Math.sin(a) + 1) / 2;
      x = Math.cos(a) * this.ps_radius / 2;
      y = Math.sin(a) * this.ps_radius / 2;
      if (this.ps_vertical) {
        var t = x;
        x = y;
        y = t;
      }
    } else {
      near = (Math.sin(a) + 1) / 2;
      var along = Math.cos(a) * this.ps_radius / 2;
      var across = Math.sin(a) * this.ps_radius * this.ps_tilt / 4;
      x = this.ps_vertical ? across : along;
      y = this.ps_vertical ? along : across;
    }
    holder._x = x;
    holder._y = y;
    holder._xscale = holder._yscale = this.ps_kind == "round" ? 60 + 50 * near * near : 50 + 50 * near;
    holder._alpha = 50 + 50 * near;
    holder.swapDepths(1000 + Math.round(near * 400) * 10 + i);
  }
};

// A cube seen without perspective: each face that looks towards us is its
// photo mapped onto the face's parallelogram.
this.ps_arrangeCube = function () {
  var s = this.ps_radius / 4;
  var ay = this.ps_angle, ax = 0.45 * this.ps_tilt + 0.25;
  var cy = Math.cos(ay), sy = Math.sin(ay), cx = Math.cos(ax), sx = Math.sin(ax);
  // Corner (u, v) of face f in cube coordinates, then turned and projected.
  var faces = [[0, 0, 1, 1, 0, 0, 0, 1, 0], [0, 0, -1, -1, 0, 0, 0, 1, 0], [1, 0, 0, 0, 0, -1, 0, 1, 0],
               [-1, 0, 0, 0, 0, 1, 0, 1, 0], [0, -1, 0, 1, 0, 0, 0, 0, 1], [0, 1, 0, 1, 0, 0, 0, 0, -1]];
  for (var f = 0; f < this.ps_items.length; f++) {
    var holder = this.ps_items[f];
    var d = faces[f];
    var p = [];
    for (var k = 0; k < 3; k++) {
      // The face's top-left corner, then its right and down edges.
      var px = k == 0 ? d[0] - d[3] - d[6] : (k == 1 ? 2 * d[3] : 2 * d[6]);
      var py = k == 0 ? d[1] - d[4] - d[7] : (k == 1 ? 2 * d[4] : 2 * d[7]);
      var pz = k == 0 ? d[2] - d[5] - d[8] : (k == 1 ? 2 * d[5] : 2 * d[8]);
      var x1 = px * cy + pz * sy, z1 = -px * sy + pz * cy;
      var y2 = py * cx - z1 * sx, z2 = py * sx + z1 * cx;
      p.push([x1 * s, y2 * s, z2]);
    }
    var nz = -d[0] * sy + d[2] * cy;
    var facing = d[1] * sx + nz * cx;
    holder._visible = facing > 0.01;
    if (!holder._visible) continue;
    var w = holder.ps_w, h = holder.ps_h;
    holder.item._x = 0;
    holder.item._y = 0;
    holder.transform.matrix = new flash.geom.Matrix(p[1][0] / w, p[1][1] / w, p[2][0] / h, p[2][1] / h, p[0][0], p[0][1]);
    holder._alpha = 55 + 45 * facing;
    holder.swapDepths(1000 + Math.round(facing * 400) * 10 + f);
  }
};

this.onEnterFrame = function () {
  if (!this.ps_ready) {
    var host = this._parent;
    if (host == undefined) {
      this.ps_demo();
    } else if (host.numItems != undefined) {
      this.ps_radius = Number(host.raduis);
      if (isNaN(this.ps_radius) || this.ps_radius <= 0) this.ps_radius = 300;
      var focal = Number(host.focalLength);
      // "YScroll %": how far the ring is tilted towards us (-100 to 100).
      this.ps_tilt = isNaN(focal) ? 0.5 : Math.max(-1, Math.min(1, focal / 50));
      this.ps_attach(host);
    } else {
      return;
    }
    this.ps_ready = true;
  }
  var m = this.ps_vertical ? this._ymouse : this._xmouse;
  var speed = m / Math.max(60, this.ps_radius / 2);
  if (speed > 1) speed = 1;
  if (speed < -1) speed = -1;
  this.ps_angle -= speed * 0.08;
  this.ps_arrange();
};
stop();
