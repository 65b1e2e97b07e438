// What every menu component shares: reading the holder's document, drawing
// boxes and labels, and following a link. Each menu script comes after this
// one and calls mc_start with the function that builds the menu from the
// document's root element.

// A number from an attribute, or `fallback` when it is missing or no number.
this.mc_number = function (value, fallback) {
  var n = Number(value);
  return value == undefined || value === "" || isNaN(n) ? fallback : n;
};

// "0xRRGGBB" or "#RRGGBB" as a number, or `fallback`.
this.mc_colour = function (value, fallback) {
  if (value == undefined) return fallback;
  var text = String(value);
  if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") text = text.substr(2);
  else if (text.substr(0, 1) == "#") text = text.substr(1);
  var n = parseInt(text, 16);
  return isNaN(n) ? fallback : n;
};

// A lighter (amount > 0) or darker (amount < 0) shade of a colour.
this.mc_shade = function (rgb, amount) {
  var out = 0;
  for (var shift = 16; shift >= 0; shift -= 8) {
    var c = (rgb >> shift) & 0xFF;
    c = amount > 0 ? c + (255 - c) * amount : c * (1 + amount);
    out = out | (Math.round(c) << shift);
  }
  return out;
};

// A w x h box at (x, y) in `clip`: one colour, or a top-to-bottom gradient
// through the colours of the array; rounded by `radius`; an optional outline.
this.mc_box = function (clip, x, y, w, h, colours, alpha, radius, line) {
  if (w <= 0 || h <= 0) return;
  if (alpha == undefined) alpha = 100;
  if (line != undefined) clip.lineStyle(1, line, alpha);
  else clip.lineStyle();
  if (colours.length == undefined) {
    clip.beginFill(colours, alpha);
  } else if (colours.length == 1) {
    clip.beginFill(colours[0], alpha);
  } else {
    var alphas = [], ratios = [];
    for (var i = 0; i < colours.length; i++) {
      alphas.push(alpha);
      ratios.push(Math.round(i * 255 / (colours.length - 1)));
    }
    clip.beginGradientFill("linear", colours, alphas, ratios,
                           {matrixType: "box", x: x, y: y, w: w, h: h, r: Math.PI / 2});
  }
  var r = Math.min(radius == undefined ? 0 : radius, Math.min(w, h) / 2);
  if (r <= 0) {
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
  } else {
    clip.moveTo(x + r, y);
    clip.lineTo(x + w - r, y);
    clip.curveTo(x + w, y, x + w, y + r);
    clip.lineTo(x + w, y + h - r);
    clip.curveTo(x + w, y + h, x + w - r, y + h);
    clip.lineTo(x + r, y + h);
    clip.curveTo(x, y + h, x, y + h - r);
    clip.lineTo(x, y + r);
    clip.curveTo(x, y, x + r, y);
  }
  clip.endFill();
};

// A small triangle pointing right (dir 0), down (1), left (2) or up (3), centred at (x, y).
this.mc_arrow = function (clip, x, y, size, colour, dir) {
  var p = dir == 0 ? [[-1, -1], [1, 0], [-1, 1]] : dir == 1 ? [[-1, -1], [1, -1], [0, 1]]
        : dir == 2 ? [[1, -1], [-1, 0], [1, 1]] : [[-1, 1], [1, 1], [0, -1]];
  clip.lineStyle();
  clip.beginFill(colour, 100);
  clip.moveTo(x + p[0][0] * size, y + p[0][1] * size);
  clip.lineTo(x + p[1][0] * size, y + p[1][1] * size);
  clip.lineTo(x + p[2][0] * size, y + p[2][1] * size);
  clip.endFill();
};

// A one-line label in a device font, sized to its text; read-only and
// transparent to the mouse.
this.mc_label = function (clip, name, depth, text, font, size, colour, bold) {
  clip.createTextField(name, depth, 0, 0, 10, 10);
  var field = clip[name];
  var format = new TextFormat();
  format.font = font == undefined || font == "" ? "_sans" : font;
  format.size = size;
  format.color = colour;
  format.bold = bold == true;
  field.setNewTextFormat(format);
  field.selectable = false;
  field.autoSize = "left";
  field.text = text == undefined ? "" : text;
  return field;
};

// Follows an item's link: the target of the item, or this window.
this.mc_go = function (url, target) {
  if (url == undefined || url == "") return;
  trace("menu link " + url + " " + (target == undefined || target == "" ? "_self" : target));
  getURL(url, target == undefined || target == "" ? "_self" : target);
};

// Whether the mouse is over a clip's drawn parts.
this.mc_under = function (clip) {
  var p = {x: this._xmouse, y: this._ymouse};
  this.localToGlobal(p);
  return clip.hitTest(p.x, p.y, true);
};

// The element children of a node.
this.mc_children = function (node) {
  var list = [];
  for (var c = node.firstChild; c != null; c = c.nextSibling)
    if (c.nodeType == 1) list.push(c);
  return list;
};

// Waits for the holder's document, parses it and calls build(root) once;
// played alone (no holder) it builds from `demo` instead. A document that is
// not XML builds an empty menu.
this.mc_start = function (build, demo) {
  this.mc_build = build;
  this.mc_demo = demo;
  this.mc_waited = 0;
  this.onEnterFrame = function () {
    var text = this._parent.xmldata;
    if (text == undefined) {
      if (this._parent != undefined && this.mc_waited++ < 2) return;
      text = this.mc_demo;
    }
    delete this.onEnterFrame;
    var doc = new XML();
    doc.ignoreWhite = true;
    doc.parseXML(String(text));
    var root = doc.firstChild;
    while (root != null && root.nodeType != 1) root = root.nextSibling;
    this.mc_build(root);
  };
};
