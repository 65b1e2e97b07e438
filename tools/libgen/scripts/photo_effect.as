// The album's photo transitions (fronteffectbox3x3.swf, ...circle.swf,
// fronteffectboxeffect1..3.swf): an animated mask over a 100 x 100 box that
// grows from nothing to the whole box in fx_frames frames. The album attaches
// it as "album_effect", scales it to the photo and masks the new photo with
// it; fx_done tells it the photo is wholly shown. Played alone it reveals a
// sample picture over and over.
//
// fx_kind: "cells" (3 x 3 squares), "circles" (3 x 3 discs), "bars" (vertical
// bars in a random order), "diagonal" (a diagonal wipe of stripes), "brush"
// (horizontal brush strokes sweeping from alternate sides).

this.fx_frames = 18;
this.fx_step = 0;
this.fx_done = false;
this.fx_order = [];
for (var i = 0; i < 10; i++) this.fx_order.push(i);
// A shuffled order for the pieces that appear one after another.
for (var i = this.fx_order.length - 1; i > 0; i--) {
  var j = Math.floor(Math.random() * (i + 1));
  var t = this.fx_order[i];
  this.fx_order[i] = this.fx_order[j];
  this.fx_order[j] = t;
}

// Each piece is a fill of its own, so overlapping pieces add up.
this.fx_rect = function (g, x, y, w, h) {
  if (w <= 0 || h <= 0) return;
  g.beginFill(0x000000, 100);
  g.moveTo(x, y);
  g.lineTo(x + w, y);
  g.lineTo(x + w, y + h);
  g.lineTo(x, y + h);
  g.lineTo(x, y);
  g.endFill();
};

this.fx_disc = function (g, cx, cy, r) {
  if (r <= 0) return;
  g.beginFill(0x000000, 100);
  g.moveTo(cx + r, cy);
  for (var k = 1; k <= 8; k++) {
    var a = k * Math.PI / 4;
    var c = a - Math.PI / 8;
    g.curveTo(cx + r * 1.0824 * Math.cos(c), cy + r * 1.0824 * Math.sin(c), cx + r * Math.cos(a), cy + r * Math.sin(a));
  }
  g.endFill();
};

// Draws the mask at progress p (0 to 1) into the clip g.
this.fx_draw = function (g, p) {
  g.clear();
  if (this.fx_kind == "cells" || this.fx_kind == "circles") {
    for (var r = 0; r < 3; r++) {
      for (var c = 0; c < 3; c++) {
        // Cells start one after another from the top left corner.
        var q = Math.min(1, Math.max(0, p * 1.6 - (r + c) * 0.15));
        var cx = c * 100 / 3 + 50 / 3, cy = r * 100 / 3 + 50 / 3;
        if (this.fx_kind == "cells") {
          var s = q * 100 / 3;
          this.fx_rect(g, cx - s / 2, cy - s / 2, s, s);
        } else {
          this.fx_disc(g, cx, cy, q * 24);
        }
      }
    }
  } else if (this.fx_kind == "bars") {
    for (var b = 0; b < 10; b++) {
      var q2 = Math.min(1, Math.max(0, p * 2 - this.fx_order[b] * 0.1));
      this.fx_rect(g, b * 10, 0, 10, q2 * 100);
    }
  } else if (this.fx_kind == "diagonal") {
    for (var d = 0; d < 10; d++) {
      var q3 = Math.min(1, Math.max(0, p * 2 - d * 0.1));
      var x0 = d * 20 - 100;
      if (q3 <= 0) continue;
      g.beginFill(0x000000, 100);
      g.moveTo(x0, 100);
      g.lineTo(x0 + 100, 0);
      g.lineTo(x0 + 100 + 20 * q3, 0);
      g.lineTo(x0 + 20 * q3, 100);
      g.lineTo(x0, 100);
      g.endFill();
    }
  } else {
    for (var s2 = 0; s2 < 5; s2++) {
      var q4 = Math.min(1, Math.max(0, p * 1.8 - s2 * 0.16));
      var w = q4 * 100;
      this.fx_rect(g, s2 % 2 == 0 ? 0 : 100 - w, s2 * 20, w, 20);
    }
  }
};

this.fx_shape = this.createEmptyMovieClip("fx_shape", 1);

// Played alone: a sample picture under a mask that replays.
if (this._parent == undefined) {
  var back = this.createEmptyMovieClip("fx_back", 0);
  back.beginFill(0x263238, 100);
  back.moveTo(0, 0);
  back.lineTo(100, 0);
  back.lineTo(100, 100);
  back.lineTo(0, 100);
  back.lineTo(0, 0);
  back.endFill();
  var pic = this.createEmptyMovieClip("fx_pic", 2);
  pic.beginGradientFill("linear", [0xFFB300, 0xE53935], [100, 100], [0, 255],
                        {matrixType: "box", x: 0, y: 0, w: 100, h: 100, r: Math.PI / 4});
  pic.moveTo(0, 0);
  pic.lineTo(100, 0);
  pic.lineTo(100, 100);
  pic.lineTo(0, 100);
  pic.lineTo(0, 0);
  pic.endFill();
  pic.setMask(this.fx_shape);
  this._xscale = Stage.width;
  this._yscale = Stage.height;
}

this.onEnterFrame = function () {
  this.fx_step++;
  var p = this.fx_step / this.fx_frames;
  if (p >= 1) {
    p = 1;
    this.fx_done = true;
  }
  this.fx_draw(this.fx_shape, p);
  // Alone, the reveal starts again after a pause.
  if (this._parent == undefined && this.fx_step > this.fx_frames + 12) this.fx_step = 0;
};
this.fx_draw(this.fx_shape, 0);
stop();
