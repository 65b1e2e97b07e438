// A looping particle clip: copies of the glyphs "pt_glyph0" ... drawn by the
// library move over a pt_w x pt_h stage by one of the motions below, and each
// one that leaves the stage (or ends its life) starts again, so the clip
// loops for ever. Parameters (set before this script):
//   pt_motion  "fall", "rise", "drift", "wander", "twinkle", "burst", "grow",
//              "orbit" or "bounce"
//   pt_count, pt_glyphs       particles, glyph variants
//   pt_speed0, pt_speed1      speed range, pixels a frame
//   pt_size0, pt_size1        scale range, percent
//   pt_sway, pt_slant         side-to-side swing, sideways drift a frame
//   pt_spin                   most turn a frame, degrees
//   pt_alpha0, pt_alpha1      opacity range
this.stop();

this.pt_rand = function (a, b) {
  return a + Math.random() * (b - a);
};

this.pt_reset = function (p, first) {
  var w = this.pt_w, h = this.pt_h, m = this.pt_motion;
  p.speed = this.pt_rand(this.pt_speed0, this.pt_speed1);
  p._xscale = p._yscale = this.pt_rand(this.pt_size0, this.pt_size1);
  p.base = this.pt_rand(this.pt_alpha0, this.pt_alpha1);
  p._alpha = p.base;
  p.phase = Math.random() * 6.283;
  p.spin = this.pt_rand(-this.pt_spin, this.pt_spin);
  p.age = 0;
  p.x0 = Math.random() * w;
  p._x = p.x0;
  if (m == "fall") p._y = first ? Math.random() * h : -20;
  else if (m == "rise") p._y = first ? Math.random() * h : h + 20;
  else if (m == "drift") {
    p._x = first ? Math.random() * w : -60;
    p._y = Math.random() * h;
  } else if (m == "burst" || m == "grow") {
    p.angle = Math.random() * 6.283;
    p.dist = first ? Math.random() * w / 2 : 0;
    p._x = w / 2;
    p._y = h / 2;
    if (m == "grow") p.age = first ? Math.random() * 100 : 0;
  } else if (m == "orbit") {
    p.angle = p.phase;
  } else if (m == "bounce") {
    p._y = Math.random() * h / 2;
    p.vx = this.pt_rand(-3, 3);
    p.vy = 0;
  } else {
    p._y = Math.random() * h;
  }
};

this.pt_step = function (p) {
  var w = this.pt_w, h = this.pt_h, m = this.pt_motion;
  p.age++;
  p._rotation += p.spin;
  if (m == "fall" || m == "rise") {
    p._y += m == "fall" ? p.speed : -p.speed;
    p.x0 += this.pt_slant;
    p._x = p.x0 + Math.sin(p.phase + p.age * 0.05) * this.pt_sway;
    if (p._y > h + 30 || p._y < -30 || p.x0 < -40 || p.x0 > w + 40) this.pt_reset(p, false);
  } else if (m == "drift") {
    p._x += p.speed;
    p._y += Math.sin(p.phase + p.age * 0.02) * this.pt_sway * 0.05;
    if (p._x > w + 80) this.pt_reset(p, false);
  } else if (m == "wander") {
    p.phase += this.pt_rand(-0.3, 0.3);
    p._x += Math.cos(p.phase) * p.speed;
    p._y += Math.sin(p.phase) * p.speed;
    if (p._x < 0 || p._x > w) p.phase = 3.1416 - p.phase;
    if (p._y < 0 || p._y > h) p.phase = -p.phase;
    p._alpha = p.base * (0.55 + 0.45 * Math.sin(p.age * 0.15 + p.speed * 9));
  } else if (m == "twinkle") {
    p._alpha = p.base * (0.5 + 0.5 * Math.sin(p.phase + p.age * p.speed * 0.1));
  } else if (m == "burst") {
    p.dist += p.speed * (1 + p.dist / 60);
    p._x = w / 2 + Math.cos(p.angle) * p.dist;
    p._y = h / 2 + Math.sin(p.angle) * p.dist;
    p._rotation = p.angle * 57.3;
    if (p.dist > w * 0.75) this.pt_reset(p, false);
  } else if (m == "grow") {
    var k = p.age / 100;
    p._xscale = p._yscale = this.pt_size1 * k * k;
    p._alpha = p.base * (k < 0.8 ? k / 0.8 : (1 - k) / 0.2);
    p._rotation = p.angle * 57.3;
    if (p.age >= 100) this.pt_reset(p, false);
  } else if (m == "orbit") {
    p.angle += p.speed * 0.02;
    var depth = Math.sin(p.angle);
    p._x = w / 2 + Math.cos(p.angle) * w * 0.4;
    p._y = h / 2 + depth * h * 0.25;
    p._xscale = p._yscale = this.pt_size0 + (this.pt_size1 - this.pt_size0) * (depth + 1) / 2;
  } else if (m == "bounce") {
    p.vy += 0.5;
    p._x += p.vx;
    p._y += p.vy;
    var floor = h - p._height / 2;
    if (p._y > floor) {
      p._y = floor;
      p.vy = -p.speed * 3;
    }
    if (p._x < 0 || p._x > w) p.vx = -p.vx;
  }
};

this.pt_parts = [];
for (var g = 0; g < this.pt_glyphs; g++) this["pt_glyph" + g]._visible = false;
for (var i = 0; i < this.pt_count; i++) {
  var name = "pt" + i;
  this["pt_glyph" + (i % this.pt_glyphs)].duplicateMovieClip(name, 100 + i);
  var p = this[name];
  p._visible = true;
  this.pt_reset(p, true);
  this.pt_parts.push(p);
}

this.onEnterFrame = function () {
  for (var i = 0; i < this.pt_parts.length; i++) this.pt_step(this.pt_parts[i]);
};
