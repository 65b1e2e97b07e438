// A clip that turns and breathes: the part "sp_part" turns sp_turn degrees a
// frame about its centre, and its opacity and size swing with the period
// sp_period (frames) between sp_low and 100 percent. Used by the radial
// light clips and the rings.
this.stop();
this.sp_t = 0;
this.onEnterFrame = function () {
  this.sp_t++;
  var wave = (1 + Math.sin(this.sp_t * 6.283 / this.sp_period)) / 2;
  this.sp_part._rotation += this.sp_turn;
  this.sp_part._alpha = this.sp_low + (100 - this.sp_low) * wave;
  this.sp_part._xscale = this.sp_part._yscale = 100 + this.sp_grow * wave;
};
