// A solid that turns in space (tools/libgen/ClipSolids.cpp): so_points are
// its corners (x, y, z about its centre), so_faces the corner numbers of
// each face and so_colours their
// colours. Each frame it turns so_turnX and so_turnY degrees about the
// horizontal and upright axes, is seen in perspective (so_distance) and its
// faces that look forward are drawn back to front, lit from the upper left.
// The corners of a face may go round either way.
this.stop();
this.so_ax = this.so_startX;
this.so_ay = this.so_startY;
this.so_canvas = this.createEmptyMovieClip("so_canvas", 10);
this.so_canvas._x = this.so_cx;
this.so_canvas._y = this.so_cy;
this.so_shade = function (rgb, light) {
  var r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  var f = 0.45 + 0.55 * light;
  r = Math.min(255, Math.round(r * f + (light > 0.85 ? 60 * (light - 0.85) / 0.15 : 0)));
  g = Math.min(255, Math.round(g * f + (light > 0.85 ? 60 * (light - 0.85) / 0.15 : 0)));
  b = Math.min(255, Math.round(b * f + (light > 0.85 ? 60 * (light - 0.85) / 0.15 : 0)));
  return (r << 16) | (g << 8) | b;
};
this.so_draw = function () {
  var ax = this.so_ax * Math.PI / 180, ay = this.so_ay * Math.PI / 180;
  var cx = Math.cos(ax), sx = Math.sin(ax), cy = Math.cos(ay), sy = Math.sin(ay);
  var turned = [];
  for (var i = 0; i < this.so_points.length; i++) {
    var p = this.so_points[i];
    var x = p[0] * cy + p[2] * sy, z = -p[0] * sy + p[2] * cy;
    var y = p[1] * cx - z * sx;
    z = p[1] * sx + z * cx;
    var k = this.so_distance / (this.so_distance + z);
    turned.push([x * k, y * k, z]);
  }
  // Each face's normal, turned outward (the solid is centred on its
  // origin); a face shows when it looks toward the viewer (negative z).
  var shown = [];
  for (var f = 0; f < this.so_faces.length; f++) {
    var face = this.so_faces[f];
    var a = turned[face[0]], b = turned[face[1]], c = turned[face[2]];
    var ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2], vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    var nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    var mx = 0, my = 0, mz = 0;
    for (var j = 0; j < face.length; j++) {
      mx += turned[face[j]][0];
      my += turned[face[j]][1];
      mz += turned[face[j]][2];
    }
    if (nx * mx + ny * my + nz * mz < 0) {
      nx = -nx;
      ny = -ny;
      nz = -nz;
    }
    if (nz >= 0) continue;
    var len = Math.sqrt(nx * nx + ny * ny + nz * nz);
    // The light comes from the upper left, in front.
    var light = len > 0 ? Math.max(0, (-0.4 * nx - 0.5 * ny - 0.77 * nz) / len) : 0.5;
    shown.push({face: f, depth: mz / face.length, light: light});
  }
  shown.sort(function (m, n) { return n.depth - m.depth; });
  var canvas = this.so_canvas;
  canvas.clear();
  for (var s = 0; s < shown.length; s++) {
    var face = this.so_faces[shown[s].face];
    canvas.lineStyle(1, this.so_edge, 60);
    canvas.beginFill(this.so_shade(this.so_colours[shown[s].face % this.so_colours.length], shown[s].light), 100);
    canvas.moveTo(turned[face[0]][0], turned[face[0]][1]);
    for (var j = 1; j < face.length; j++) canvas.lineTo(turned[face[j]][0], turned[face[j]][1]);
    canvas.lineTo(turned[face[0]][0], turned[face[0]][1]);
    canvas.endFill();
  }
};
this.onEnterFrame = function () {
  this.so_ax += this.so_turnX;
  this.so_ay += this.so_turnY;
  this.so_draw();
};
this.so_draw();
