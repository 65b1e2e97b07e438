// A scene of moving parts (tools/libgen/ClipScene.h): sc_specs lists, for
// each moving part, its path from the clip ("sc2" or "sc2.sk3"), its motion,
// the amount, the period in frames and the phase (0 to 1). The stage is
// sc_w x sc_h; a part that drives or rises comes back in on the other side.
this.stop();
this.sc_t = 0;
this.sc_moving = [];
for (var i = 0; i < this.sc_specs.length; i++) {
  var spec = this.sc_specs[i];
  var names = spec[0].split(".");
  var part = this;
  for (var k = 0; k < names.length; k++) part = part[names[k]];
  if (part == undefined) continue;
  part.x0 = part._x;
  part.y0 = part._y;
  part.kind = spec[1];
  part.amount = spec[2];
  part.period = spec[3];
  part.phase = spec[4];
  this.sc_moving.push(part);
}
this.onEnterFrame = function () {
  this.sc_t++;
  for (var i = 0; i < this.sc_moving.length; i++) {
    var p = this.sc_moving[i];
    var step = this.sc_t + p.phase * p.period;
    var wave = Math.sin(step * 6.283 / p.period);
    if (p.kind == "bob") p._y = p.y0 + wave * p.amount;
    else if (p.kind == "sway") p._x = p.x0 + wave * p.amount;
    else if (p.kind == "swing") p._rotation = wave * p.amount;
    else if (p.kind == "spin") p._rotation = (step * p.amount) % 360;
    else if (p.kind == "pulse") p._xscale = p._yscale = 100 + wave * p.amount;
    else if (p.kind == "blink") p._alpha = p.amount + (100 - p.amount) * (1 + wave) / 2;
    else if (p.kind == "flip") p._xscale = 100 * Math.cos(step * 6.283 / p.period);
    else if (p.kind == "orbit") {
      p._x = p.x0 + Math.cos(step * 6.283 / p.period) * p.amount;
      p._y = p.y0 + wave * p.amount;
    } else if (p.kind == "drive") {
      var span = this.sc_w + p._width;
      var x = (p.x0 + p._width / 2 + step * p.amount) % span;
      if (x < 0) x += span;
      p._x = x - p._width / 2;
    } else if (p.kind == "rise") {
      var f = (step % p.period) / p.period;
      p._y = p.y0 - f * p.amount * p.period;
      p._alpha = 100 * (1 - f) * Math.min(1, f * 5);
    }
  }
};
