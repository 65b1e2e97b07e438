// A spider on its thread: it creeps after the mouse (along x, and down or up
// its thread towards the mouse's height), its legs twitching as it goes;
// when the mouse rests it wanders on its own. The thread hangs from the top
// of the sd_w x sd_h stage. Parameters: sd_w, sd_h, sd_colour (thread).
this.stop();
this.sd_thread = this.createEmptyMovieClip("sd_thread", 5);
this.sd_body.swapDepths(10);
this.sd_x = this.sd_w / 2;
this.sd_y = this.sd_h / 3;
this.sd_rest = 100;
this.sd_t = 0;
this.sd_lastX = this._xmouse;
this.sd_lastY = this._ymouse;

this.onEnterFrame = function () {
  var mx = this._xmouse, my = this._ymouse;
  if (mx != this.sd_lastX || my != this.sd_lastY) this.sd_rest = 0;
  else this.sd_rest++;
  this.sd_lastX = mx;
  this.sd_lastY = my;
  this.sd_t += 0.02;
  var tx = mx, ty = my;
  if (this.sd_rest > 48) {
    tx = this.sd_w / 2 + Math.sin(this.sd_t * 1.3) * this.sd_w * 0.35;
    ty = this.sd_h * 0.45 + Math.sin(this.sd_t * 2.1) * this.sd_h * 0.3;
  }
  tx = Math.max(10, Math.min(this.sd_w - 10, tx));
  ty = Math.max(20, Math.min(this.sd_h - 10, ty));
  this.sd_x += (tx - this.sd_x) * 0.04;
  this.sd_y += (ty - this.sd_y) * 0.05;
  var sway = Math.sin(this.sd_t * 5) * 4;
  this.sd_body._x = this.sd_x + sway;
  this.sd_body._y = this.sd_y;
  this.sd_body._rotation = -sway * 2;
  this.sd_body.sd_legs._yscale = 100 + Math.sin(this.sd_t * 40) * 12;
  this.sd_thread.clear();
  this.sd_thread.lineStyle(1, this.sd_colour, 70);
  this.sd_thread.moveTo(this.sd_x, 0);
  this.sd_thread.lineTo(this.sd_body._x, this.sd_body._y - 8);
};
