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
