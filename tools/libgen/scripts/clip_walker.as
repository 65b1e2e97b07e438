// A figure that walks across the wk_w wide stage and comes back in from the
// left: the legs "wk_legA", "wk_legB" and the arm "wk_arm" inside "wk_body"
// swing with each step, and the body bobs.
this.stop();
this.wk_t = 0;
this.onEnterFrame = function () {
  this.wk_t++;
  var b = this.wk_body;
  b._x += this.wk_speed;
  if (b._x > this.wk_w + 60) b._x = -60;
  var swing = Math.sin(this.wk_t * 0.25);
  b.wk_legA._rotation = swing * 25;
  b.wk_legB._rotation = -swing * 25;
  b.wk_arm._rotation = -swing * 20;
  b._y = this.wk_y - Math.abs(swing) * 3;
};
