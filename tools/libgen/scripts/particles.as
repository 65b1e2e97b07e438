// A looping particle effect: fire, sparks, bursts, stars, bubbles, snow ...
// Particles are small clips drawn once with the drawing API and moved every
// frame; old ones are removed as new ones are born, so the effect runs for
// ever. Style parameters (set on this clip first):
//   pe_shape     "dot", "soft" (a glowing dot), "star", "ring", "streak", "square"
//   pe_colours   the colours a particle takes (one at random)
//   pe_box       true: born anywhere in (0,0)-(pe_w,pe_h); false: on a line
//                pe_w wide centred on the origin, pe_h above it
//   pe_w, pe_h   the birth area
//   pe_rate      particles born per frame (fractions add up)
//   pe_burst     when above 0: that many born together every pe_period frames
//   pe_period
//   pe_life      frames a particle lives
//   pe_vx, pe_vy its speed (pixels a frame) and pe_spread the random part
//   pe_gravity   added to the vertical speed every frame
//   pe_size      its size at birth; pe_grow its scale at death (1: unchanged)
//   pe_wobble    sideways swing in pixels
//   pe_orbit     when above 0: the birth point runs round an ellipse that
//                wide (pe_orbitspeed turns a frame, degrees)
//   pe_twinkle   the alpha flickers
//   pe_max       the most particles at once

var fx = this;
if (this._parent == undefined) {
  // Played alone (a preview): in the middle of the stage, near its foot.
  fx._x = pe_box ? 10 : Stage.width / 2;
  fx._y = pe_box ? 10 : Stage.height * 0.75;
}

fx.pe_drawShape = function (clip, shape, colour, size) {
  var r = size / 2;
  var k = 0.4142;
  if (shape == "soft") {
    clip.beginGradientFill("radial", [colour, colour], [100, 0], [0, 255],
                           {matrixType: "box", x: -r, y: -r, w: size, h: size, r: 0});
  } else if (shape == "ring") {
    clip.lineStyle(Math.max(1, size / 6), colour, 100);
  } else if (shape == "streak") {
    clip.lineStyle(Math.max(1, size / 5), colour, 100);
    clip.moveTo(0, -r * 2);
    clip.lineTo(0, r * 2);
    return;
  } else {
    clip.beginFill(colour, 100);
  }
  if (shape == "square") {
    clip.moveTo(-r, -r * 0.6);
    clip.lineTo(r, -r * 0.6);
    clip.lineTo(r, r * 0.6);
    clip.lineTo(-r, r * 0.6);
    clip.lineTo(-r, -r * 0.6);
  } else if (shape == "star") {
    var i;
    for (i = 0; i <= 10; i++) {
      var a = Math.PI * i / 5 - Math.PI / 2;
      var d = i % 2 == 0 ? r : r * 0.45;
      if (i == 0) clip.moveTo(Math.cos(a) * d, Math.sin(a) * d);
      else clip.lineTo(Math.cos(a) * d, Math.sin(a) * d);
    }
  } else {
    // A circle of eight quadratic pieces.
    clip.moveTo(r, 0);
    var j;
    for (j = 1; j <= 8; j++) {
      var a0 = Math.PI * (j - 0.5) / 4, a1 = Math.PI * j / 4;
      var c = r / Math.cos(Math.PI / 8);
      clip.curveTo(Math.cos(a0) * c, Math.sin(a0) * c, Math.cos(a1) * r, Math.sin(a1) * r);
    }
  }
  clip.endFill();
};

fx.pe_next = 0;
fx.pe_count = 0;
fx.pe_due = 0;
fx.pe_frame = 0;
fx.pe_angle = 0;
fx.pe_live = [];

fx.pe_birth = function () {
  if (this.pe_live.length >= this.pe_max) return;
  this.pe_next = this.pe_next % 2000 + 1;
  var p = this.createEmptyMovieClip("pe_p" + this.pe_next, this.pe_next);
  var colour = this.pe_colours[Math.floor(Math.random() * this.pe_colours.length)];
  var size = this.pe_size * (0.6 + Math.random() * 0.8);
  this.pe_drawShape(p, this.pe_shape, colour, size);
  var bx = 0, by = 0;
  if (this.pe_box) {
    bx = Math.random() * this.pe_w;
    by = Math.random() * this.pe_h;
  } else {
    bx = (Math.random() - 0.5) * this.pe_w;
    by = -Math.random() * this.pe_h;
  }
  if (this.pe_orbit > 0) {
    var a = this.pe_angle * Math.PI / 180;
    bx += Math.cos(a) * this.pe_orbit / 2;
    by += Math.sin(a) * this.pe_orbit / 4 - this.pe_orbit / 4;
  }
  p._x = bx;
  p._y = by;
  p.x0 = bx;
  p.vx = this.pe_vx + (Math.random() - 0.5) * this.pe_spread;
  p.vy = this.pe_vy + (Math.random() - 0.5) * this.pe_spread;
  p.age = 0;
  p.life = Math.max(2, Math.round(this.pe_life * (0.7 + Math.random() * 0.6)));
  p.phase = Math.random() * 6.28;
  p._rotation = Math.random() * 360;
  this.pe_live.push(p);
};

fx.onEnterFrame = function () {
  this.pe_frame++;
  this.pe_angle = (this.pe_angle + this.pe_orbitspeed) % 360;
  if (this.pe_burst > 0) {
    if (this.pe_frame % this.pe_period == 1) {
      var b;
      for (b = 0; b < this.pe_burst; b++) this.pe_birth();
    }
  } else {
    this.pe_due += this.pe_rate;
    while (this.pe_due >= 1) {
      this.pe_birth();
      this.pe_due -= 1;
    }
  }
  var kept = [];
  var i;
  for (i = 0; i < this.pe_live.length; i++) {
    var p = this.pe_live[i];
    p.age++;
    if (p.age >= p.life) {
      p.removeMovieClip();
      continue;
    }
    var t = p.age / p.life;
    p.vy += this.pe_gravity;
    p.x0 += p.vx;
    p._x = p.x0 + Math.sin(p.phase + p.age * 0.3) * this.pe_wobble;
    p._y += p.vy;
    var s = 100 * (1 + (this.pe_grow - 1) * t);
    p._xscale = s;
    p._yscale = s;
    var alpha = t < 0.15 ? t / 0.15 * 100 : (1 - t) / 0.85 * 100;
    if (this.pe_twinkle) alpha *= 0.5 + 0.5 * Math.sin(p.phase + p.age * 0.9);
    p._alpha = alpha;
    kept.push(p);
  }
  this.pe_live = kept;
};
