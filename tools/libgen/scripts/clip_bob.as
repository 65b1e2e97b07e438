// Parts that swing to and fro: "bb_part0" ... each moves bb_dx, bb_dy pixels
// each way from where it stands with the period bb_period (frames), one
// after another by bb_lag frames, fading as it goes out.
this.stop();
this.bb_t = 0;
for (var i = 0; i < this.bb_parts; i++) {
  var part = this["bb_part" + i];
  part.x0 = part._x;
  part.y0 = part._y;
}
this.onEnterFrame = function () {
  this.bb_t++;
  for (var i = 0; i < this.bb_parts; i++) {
    var part = this["bb_part" + i];
    var wave = Math.sin((this.bb_t - i * this.bb_lag) * 6.283 / this.bb_period);
    part._x = part.x0 + wave * this.bb_dx;
    part._y = part.y0 + wave * this.bb_dy;
    part._alpha = 70 + 30 * (1 - Math.abs(wave));
  }
};
