// The static image's water effect: a rippling reflection of the picture
// below it. The picture is the clip "imageTarget" beside this one (in the
// image clip); copies of it, turned upside down under its lower edge, are
// cut into thin bands, and each band sways sideways a little more than the
// one above and fades towards the bottom, so the reflection ripples like
// water. Played alone it reflects a picture of its own.
this.stop();
this.we_owner = this._parent;
if (this.we_owner.imageTarget == undefined) {
  // Alone: a small sky and sun to reflect.
  this.we_owner = this;
  var demo = this.createEmptyMovieClip("imageTarget", 1);
  demo.beginFill(0x3A7BD5, 100);
  demo.moveTo(0, 0);
  demo.lineTo(160, 0);
  demo.lineTo(160, 80);
  demo.lineTo(0, 80);
  demo.endFill();
  demo.beginFill(0xFFD54F, 100);
  demo.moveTo(95, 40);
  demo.curveTo(95, 25, 80, 25);
  demo.curveTo(65, 25, 65, 40);
  demo.curveTo(65, 55, 80, 55);
  demo.curveTo(95, 55, 95, 40);
  demo.endFill();
}
this.we_ready = false;
this.we_t = 0;

this.we_build = function () {
  var target = this.we_owner.imageTarget;
  var box = target.getBounds(this.we_owner);
  var h = box.yMax - box.yMin;
  if (h <= 0) return false;
  var depth = h / 2;
  this.we_bands = Math.max(4, Math.floor(depth / 3));
  this.we_strip = depth / this.we_bands;
  this.we_list = [];
  for (var i = 0; i < this.we_bands; i++) {
    var name = "we_copy" + i;
    target.duplicateMovieClip(name, 500 + i);
    var copy = this.we_owner[name];
    copy._yscale = -target._yscale;
    copy._y = 2 * box.yMax - target._y;
    var mask = this.createEmptyMovieClip("we_mask" + i, 10 + i);
    mask.beginFill(0x000000, 100);
    mask.moveTo(box.xMin - 20, box.yMax + i * this.we_strip);
    mask.lineTo(box.xMax + 20, box.yMax + i * this.we_strip);
    mask.lineTo(box.xMax + 20, box.yMax + (i + 1) * this.we_strip + 0.5);
    mask.lineTo(box.xMin - 20, box.yMax + (i + 1) * this.we_strip + 0.5);
    mask.endFill();
    copy.setMask(mask);
    copy._alpha = 55 * (1 - i / this.we_bands) + 10;
    copy.x0 = copy._x;
    var tint = new Color(copy);
    tint.setTransform({ra: 80, ga: 90, ba: 100, rb: 0, gb: 10, bb: 30, aa: 100, ab: 0});
    this.we_list.push(copy);
  }
  return true;
};

this.onEnterFrame = function () {
  if (!this.we_ready) {
    this.we_ready = this.we_build();
    return;
  }
  this.we_t += 0.18;
  for (var i = 0; i < this.we_list.length; i++) {
    var copy = this.we_list[i];
    copy._x = copy.x0 + Math.sin(this.we_t + i * 0.7) * (0.6 + i * 0.25);
  }
};
