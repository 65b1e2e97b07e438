// The fly text: the letters of a text fly in one way, stay, fly out another
// way, and the text starts again. It reads from its holder (_parent), once
// they are set:
//   target_textinfo         the text ("\n" between lines)
//   target_textsize         the letter size in pixels
//   target_textcolor        0xRRGGBB
//   target_text_in_effect   1 ... 71: how the letters arrive
//   target_text_out_effect  1 ... 32: how they leave
//   target_text_in_delay    tenths of a second before the letters set off
//   target_text_out_delay   seconds the whole text stays readable
//   target_text_in_char, target_text_out_char
//                           0 SAME_TIME (all letters together), 1 ONE_BY_ONE
//                           (each after the last), 2 INTERCARLATED (close
//                           behind each other, every other letter from the
//                           opposite side)
// Played alone it flies a sample text through the effects.
//
// Motions: sixteen kinds of arrival, each a function of the progress p
// (0 away, 1 home) giving an offset, a scale, a turn and an opacity. The 71
// in-effects are the sixteen kinds, then the sixteen again fading, turning,
// growing, and bouncing; the 32 out-effects are the sixteen kinds run
// backwards, then the same fading.

var ft = this;
ft.ft_ms = 650;  // one letter's flight, milliseconds
if (this._parent == undefined) {
  // Played alone (a preview): away from the stage's corner.
  ft._x = 12;
  ft._y = 12;
}

// The state of a letter at progress p (0 away .. 1 home) for motion kind k,
// mirrored (the opposite side) when flip is -1.
ft.ft_pose = function (k, p, flip, i) {
  var q = 1 - p;
  var e = 1 - q * q * q;  // eased arrival
  var s = {dx: 0, dy: 0, sx: 100, sy: 100, rot: 0, alpha: 100};
  var W = 320, H = 160;
  if (k == 0) {
    s.alpha = p * 100;
  } else if (k == 1) {
    s.dx = -W * (1 - e) * flip;
  } else if (k == 2) {
    s.dx = W * (1 - e) * flip;
  } else if (k == 3) {
    s.dy = -H * (1 - e) * flip;
  } else if (k == 4) {
    s.dy = H * (1 - e) * flip;
  } else if (k == 5) {
    s.sx = s.sy = e * 100;
  } else if (k == 6) {
    s.sx = s.sy = 100 + 400 * (1 - e);
    s.alpha = p * 100;
  } else if (k == 7) {
    s.rot = 360 * (1 - e) * flip;
    s.sx = s.sy = e * 100;
  } else if (k == 8) {
    // Falls from above and bounces on its line.
    var b = p < 0.6 ? p / 0.6 : p;
    var bounce = p < 0.6 ? 0 : Math.sin((p - 0.6) / 0.4 * Math.PI) * 0.18;
    s.dy = -H * (1 - b * b) * (p < 0.6 ? 1 : 0) - H * bounce;
  } else if (k == 9) {
    // From a scattered place of its own.
    var a = (i * 137.5) * Math.PI / 180;
    s.dx = Math.cos(a) * W * (1 - e);
    s.dy = Math.sin(a) * H * (1 - e);
    s.alpha = 30 + p * 70;
  } else if (k == 10) {
    s.sx = e * 100;
  } else if (k == 11) {
    s.sy = e * 100;
  } else if (k == 12) {
    // A spiral that closes on the letter's place.
    var t = (1 - e) * 3 * Math.PI * flip;
    s.dx = Math.cos(t) * 120 * (1 - e);
    s.dy = Math.sin(t) * 120 * (1 - e);
    s.rot = (1 - e) * 540 * flip;
  } else if (k == 13) {
    // Rides in on a wave from the right.
    s.dx = W * (1 - e) * flip;
    s.dy = Math.sin((1 - e) * 4 * Math.PI + i) * 30 * (1 - e);
  } else if (k == 14) {
    // Swings down about its top like a sign.
    s.rot = -90 * (1 - e) * Math.cos(p * 6) * flip;
    s.alpha = Math.min(100, p * 200);
  } else {
    s.sx = 100 + 300 * (1 - e);
    s.sy = 100 - 60 * (1 - e);
    s.alpha = p * 100;
  }
  return s;
};

// Effect number -> kind and extras.
ft.ft_inMotion = function (n) {
  n = Math.max(1, Math.min(71, Math.round(n))) - 1;
  var set = Math.floor(n / 16);
  return {kind: n % 16, fade: set == 1, turn: set == 2, grow: set == 3, bounce: set == 4};
};
ft.ft_outMotion = function (n) {
  n = Math.max(1, Math.min(32, Math.round(n))) - 1;
  return {kind: n % 16, fade: n >= 16, turn: false, grow: false, bounce: false};
};

ft.ft_apply = function (L, m, p, flip) {
  var s = this.ft_pose(m.kind, p, flip, L.index);
  if (m.fade) s.alpha = Math.min(s.alpha, p * 100);
  if (m.turn) s.rot += (1 - p) * 180 * flip;
  if (m.grow) {
    s.sx = s.sx * (0.2 + 0.8 * p);
    s.sy = s.sy * (0.2 + 0.8 * p);
  }
  if (m.bounce && p > 0.7) s.dy -= Math.sin((p - 0.7) / 0.3 * Math.PI) * 12;
  L._x = L.hx + s.dx;
  L._y = L.hy + s.dy;
  L._xscale = s.sx;
  L._yscale = s.sy;
  L._rotation = s.rot;
  L._alpha = s.alpha;
  L._visible = p > 0 || m.kind == 0;
};

// When letter i of n sets off, after the phase starts (milliseconds).
ft.ft_start = function (style, i, n) {
  if (style == 1) return i * Math.min(this.ft_ms, 6000 / Math.max(1, n));
  if (style == 2) return i * Math.min(90, 3000 / Math.max(1, n));
  return 0;
};

ft.ft_build = function () {
  var h = this._parent;
  var text = h != undefined && h.target_textinfo != undefined ? String(h.target_textinfo) : "Fly Text Effect";
  this.ft_size = h != undefined && h.target_textsize > 0 ? Number(h.target_textsize) : 28;
  this.ft_colour = h != undefined && h.target_textcolor != undefined ? Number(h.target_textcolor) : 0x1565C0;
  this.ft_in = this.ft_inMotion(h != undefined && h.target_text_in_effect != undefined ? h.target_text_in_effect : 2);
  this.ft_out = this.ft_outMotion(h != undefined && h.target_text_out_effect != undefined ? h.target_text_out_effect : 3);
  this.ft_inDelay = h != undefined && h.target_text_in_delay != undefined ? Number(h.target_text_in_delay) * 100 : 100;
  this.ft_stay = h != undefined && h.target_text_out_delay != undefined ? Number(h.target_text_out_delay) * 1000 : 3000;
  this.ft_inChar = h != undefined && h.target_text_in_char != undefined ? Number(h.target_text_in_char) : 1;
  this.ft_outChar = h != undefined && h.target_text_out_char != undefined ? Number(h.target_text_out_char) : 0;

  var format = new TextFormat();
  format.font = "_sans";
  format.size = this.ft_size;
  format.color = this.ft_colour;
  format.bold = true;
  var lineHeight = Math.round(this.ft_size * 1.25);
  this.ft_letters = [];
  var x = 0, y = 0, n = 0, c;
  for (c = 0; c < text.length; c++) {
    var ch = text.charAt(c);
    if (ch == "\r") continue;
    if (ch == "\n") {
      x = 0;
      y += lineHeight;
      continue;
    }
    var L = this.createEmptyMovieClip("ft_l" + n, n + 1);
    L.createTextField("t", 1, 0, 0, this.ft_size * 2, lineHeight + 4);
    var f = L.t;
    f.selectable = false;
    f.autoSize = "left";
    f.text = ch;
    f.setTextFormat(format);
    var w = f.textWidth;
    if (ch == " " || w <= 0) w = this.ft_size * 0.3;
    f._x = -w / 2 - 2;
    f._y = -lineHeight / 2 - 2;
    L.hx = x + w / 2;
    L.hy = y + lineHeight / 2;
    L.index = n;
    L._visible = false;
    this.ft_letters.push(L);
    x += w;
    n++;
  }
  this.ft_phase = "wait";
  this.ft_since = getTimer();
};

ft.ft_flip = function (style, i) { return style == 2 && i % 2 == 1 ? -1 : 1; };

ft.onEnterFrame = function () {
  var h = this._parent;
  if (this.ft_letters == undefined) {
    // The holder sets the text one frame before the component shows; wait
    // for it (or play the sample alone).
    this.ft_waited += 1;
    if (h != undefined && h.target_textinfo == undefined && this.ft_waited < 24) return;
    this.ft_build();
  }
  var now = getTimer() - this.ft_since;
  var n = this.ft_letters.length, i, L, start, p;
  if (this.ft_phase == "wait") {
    if (now < this.ft_inDelay) return;
    this.ft_phase = "in";
    this.ft_since = getTimer();
    now = 0;
  }
  if (this.ft_phase == "in") {
    var done = true;
    for (i = 0; i < n; i++) {
      L = this.ft_letters[i];
      start = this.ft_start(this.ft_inChar, i, n);
      p = Math.max(0, Math.min(1, (now - start) / this.ft_ms));
      if (p < 1) done = false;
      if (now >= start) this.ft_apply(L, this.ft_in, p, this.ft_flip(this.ft_inChar, i));
    }
    if (done) {
      this.ft_phase = "stay";
      this.ft_since = getTimer();
    }
  } else if (this.ft_phase == "stay") {
    if (now >= this.ft_stay) {
      this.ft_phase = "out";
      this.ft_since = getTimer();
    }
  } else if (this.ft_phase == "out") {
    var gone = true;
    for (i = 0; i < n; i++) {
      L = this.ft_letters[i];
      start = this.ft_start(this.ft_outChar, i, n);
      p = 1 - Math.max(0, Math.min(1, (now - start) / this.ft_ms));
      if (p > 0) gone = false;
      this.ft_apply(L, this.ft_out, p, -this.ft_flip(this.ft_outChar, i));
      if (p <= 0) L._visible = false;
    }
    if (gone) {
      this.ft_phase = "wait";
      this.ft_since = getTimer();
    }
  }
};
ft.ft_waited = 0;
