// A pen that writes: line by line over the page (pw_left ... pw_right,
// first line at pw_top, pw_gap apart, pw_lines lines), the pen "pw_pen"
// draws a wavy line of handwriting in pw_colour; when the page is full it
// waits a moment, wipes the page and writes again.
this.stop();
this.pw_ink = this.createEmptyMovieClip("pw_ink", 5);
this.pw_pen.swapDepths(10);
this.pw_start = function () {
  this.pw_ink.clear();
  this.pw_line = 0;
  this.pw_x = this.pw_left;
  this.pw_wait = 0;
  this.pw_ink.lineStyle(this.pw_width, this.pw_colour, 100);
  this.pw_ink.moveTo(this.pw_x, this.pw_top);
};
this.pw_start();
this.onEnterFrame = function () {
  if (this.pw_line >= this.pw_lines) {
    this.pw_wait++;
    this.pw_pen._y -= 1;
    if (this.pw_wait > 36) this.pw_start();
    return;
  }
  var y0 = this.pw_top + this.pw_line * this.pw_gap;
  for (var i = 0; i < 3; i++) {
    this.pw_x += 1.6;
    var y = y0 - Math.abs(Math.sin(this.pw_x * 0.35)) * 7 + Math.sin(this.pw_x * 0.09) * 2;
    // Short lifts between the words.
    if (Math.sin(this.pw_x * 0.07 + this.pw_line) > 0.93) this.pw_ink.moveTo(this.pw_x, y);
    else this.pw_ink.lineTo(this.pw_x, y);
    this.pw_pen._x = this.pw_x;
    this.pw_pen._y = y;
  }
  if (this.pw_x >= this.pw_right) {
    this.pw_line++;
    this.pw_x = this.pw_left;
    this.pw_ink.moveTo(this.pw_x, this.pw_top + this.pw_line * this.pw_gap);
  }
};
