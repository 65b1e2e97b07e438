// A mouse trail: while the mouse moves over the page, copies of the glyphs
// "tr_glyph0" ... are dropped where it is; each drifts, turns and fades, and
// its depth is used again once it has faded. When the mouse rests for two
// seconds the trail follows a looping path of its own, so the clip shows
// itself without a mouse. Parameters:
//   tr_w, tr_h          the clip's stage
//   tr_glyphs           glyph variants
//   tr_max              particles alive at most
//   tr_fade             opacity lost a frame
//   tr_fall             downward drift a frame (negative: rises)
//   tr_size0, tr_size1  scale range, percent
this.stop();
for (var g = 0; g < this.tr_glyphs; g++) this["tr_glyph" + g]._visible = false;
this.tr_next = 0;
this.tr_lastX = this._xmouse;
this.tr_lastY = this._ymouse;
this.tr_rest = 0;
this.tr_t = 0;

this.tr_drop = function (x, y) {
  var name = "tr" + this.tr_next;
  this["tr_glyph" + (this.tr_next % this.tr_glyphs)].duplicateMovieClip(name, 100 + this.tr_next);
  var p = this[name];
  p._visible = true;
  p._x = x;
  p._y = y;
  p._xscale = p._yscale = this.tr_size0 + Math.random() * (this.tr_size1 - this.tr_size0);
  p._rotation = Math.random() * 360;
  p.vx = Math.random() * 2 - 1;
  p.vy = this.tr_fall * (0.5 + Math.random());
  p.onEnterFrame = function () {
    this._x += this.vx;
    this._y += this.vy;
    this._rotation += 4;
    this._alpha -= this._parent.tr_fade;
    if (this._alpha <= 0) this.removeMovieClip();
  };
  this.tr_next = (this.tr_next + 1) % this.tr_max;
};

this.onEnterFrame = function () {
  var x = this._xmouse, y = this._ymouse;
  var moved = Math.abs(x - this.tr_lastX) + Math.abs(y - this.tr_lastY);
  this.tr_lastX = x;
  this.tr_lastY = y;
  this.tr_rest = moved > 0 ? 0 : this.tr_rest + 1;
  if (moved > 2) {
    this.tr_drop(x, y);
  } else if (this.tr_rest > 24) {
    this.tr_t += 0.05;
    this.tr_drop(this.tr_w / 2 + Math.cos(this.tr_t) * this.tr_w * 0.38,
                 this.tr_h / 2 + Math.sin(this.tr_t * 2) * this.tr_h * 0.3);
  }
};
