// A banner whose message "bn_text" runs from right to left across the
// window bn_left ... bn_right and starts again, while the shine "bn_shine"
// sweeps over the banner now and then.
this.stop();
this.bn_text._x = this.bn_right;
this.bn_shine._x = -200;
this.onEnterFrame = function () {
  this.bn_text._x -= this.bn_speed;
  if (this.bn_text._x < this.bn_left - this.bn_text._width) this.bn_text._x = this.bn_right;
  this.bn_shine._x += 9;
  if (this.bn_shine._x > this.bn_right + 400) this.bn_shine._x = -200;
};
