// The banner rotator (albumboader/banner_rotator_1.swf, br_dockView false) and
// the dock image menu (albumboader/bannerrotator2.swf, br_dockView true). Both
// show the pictures the page exports as "banner_rotator_bg_" + i, one after
// the other, cross-fading on a timer, with the caption of each; a click on a
// picture opens its link. The rotator's menu is a strip of the thumbnails
// ("banner_rotator_menu_item_" + i) on the side its document names; the
// dock's menu is a row of them along the bottom that swells under the mouse,
// with the product's name above the one pointed at, and arrows step back and
// forth. A thumbnail click shows its picture.
//
// The rotator reads "<data>" (width, height, delayTime, menuItem...,
// menuPosition, item: imgLink, imgLinkTarget, text); the dock reads "<menu>",
// "<rotator>" and "<pictures>" (picture: description, link, par,
// displayText). Played alone, each shows three drawn pictures.

var BR = this;

// ---------------------------------------------------------------- reading

function br_value(node) {
  if (node == null || node.firstChild == null) return "";
  var v = node.firstChild.nodeValue;
  return v == null ? "" : v;
}

function br_child(node, name) {
  for (var k = node.firstChild; k != null; k = k.nextSibling)
    if (k.nodeName == name) return k;
  return null;
}

function br_number(text, otherwise) {
  var v = Number(text);
  return text == "" || isNaN(v) ? otherwise : v;
}

// The settings and slides of either document.
function br_read(text) {
  var doc = new XML();
  doc.ignoreWhite = true;
  doc.parseXML(text);
  var c = {width: 600, height: 460, delay: 5, autoSwitch: true, pauseOnOver: true, thumbW: 100, thumbH: 80,
           border: 2, borderColour: 0xFFFFFF, space: 2, side: "bottom", pad: 15, zoom: 35, influence: 150,
           dockShown: true, arrowsShown: false, textShown: true, slides: []};
  for (var n = doc.firstChild; n != null; n = n.nextSibling) {
    if (n.nodeName == "data") br_readData(c, n);
    else if (n.nodeName == "menu") br_readMenu(c, n.attributes);
    else if (n.nodeName == "rotator") br_readRotator(c, n.attributes);
    else if (n.nodeName == "pictures") {
      for (var p = n.firstChild; p != null; p = p.nextSibling)
        c.slides.push({link: br_value(br_child(p, "link")), target: br_value(br_child(p, "par")),
                       text: br_value(br_child(p, "displayText")), name: br_value(br_child(p, "description"))});
    }
  }
  return c;
}

function br_readData(c, data) {
  for (var n = data.firstChild; n != null; n = n.nextSibling) {
    var key = n.nodeName, v = br_value(n);
    if (key == "width") c.width = br_number(v, c.width);
    else if (key == "height") c.height = br_number(v, c.height);
    else if (key == "delayTime") c.delay = br_number(v, c.delay);
    else if (key == "autoSwitch") c.autoSwitch = v != "false";
    else if (key == "pauseAutoSwitchOnMouseOver") c.pauseOnOver = v != "false";
    else if (key == "menuItemWidth") c.thumbW = br_number(v, c.thumbW);
    else if (key == "menuItemHeight") c.thumbH = br_number(v, c.thumbH);
    else if (key == "menuItemBorderSize") c.border = br_number(v, c.border);
    else if (key == "menuItemBorderColor") c.borderColour = br_number(v, c.borderColour);
    else if (key == "menuItemSpace") c.space = br_number(v, c.space);
    else if (key == "menuPosition") c.side = v;
    else if (key == "textPad") c.pad = br_number(v, c.pad);
    else if (key == "item")
      c.slides.push({link: br_value(br_child(n, "imgLink")), target: br_value(br_child(n, "imgLinkTarget")),
                     text: br_value(br_child(n, "text")), name: ""});
  }
}

function br_readMenu(c, a) {
  c.thumbW = br_number(a.pictureWidth, 66);
  c.thumbH = br_number(a.pictureHeight, 53);
  c.zoom = br_number(a.mouseOverZoomSize, 35);
  c.influence = br_number(a.mouseOverZoomInfluence, 150);
  c.space = br_number(a.imageSpacing, 10);
  c.dockShown = a.dockDisplay != "auto";
}

function br_readRotator(c, a) {
  c.width = br_number(a.pictureWidth, c.width);
  c.height = br_number(a.pictureHeight, c.height);
  c.arrowsShown = a.arrowsDisplay == "show";
  c.textShown = a.textDisplay != "auto";
  c.delay = br_number(a.autoPlayTimer, 100) / 20;
}

// ---------------------------------------------------------------- drawing

function br_rect(mc, x, y, w, h, r, fill, alpha) {
  mc.beginFill(fill, alpha);
  mc.moveTo(x + r, y);
  mc.lineTo(x + w - r, y);
  if (r > 0) mc.curveTo(x + w, y, x + w, y + r);
  mc.lineTo(x + w, y + h - r);
  if (r > 0) mc.curveTo(x + w, y + h, x + w - r, y + h);
  mc.lineTo(x + r, y + h);
  if (r > 0) mc.curveTo(x, y + h, x, y + h - r);
  mc.lineTo(x, y + r);
  if (r > 0) mc.curveTo(x, y, x + r, y);
  mc.endFill();
}

// Picture i at w x h: the exported clip, or (played alone, or a product
// without a picture) a drawn one.
function br_attach(mc, prefix, i, w, h) {
  var pic = BR.br_demo ? undefined : mc.attachMovie(prefix + i, "pic", 1);
  if (pic != undefined) {
    pic._width = w;
    pic._height = h;
    return pic;
  }
  var colours = [[0x1B4F72, 0x5DADE2], [0x7B241C, 0xF5B041], [0x145A32, 0x82E0AA], [0x4A235A, 0xD7BDE2]];
  var pair = colours[i % colours.length];
  var d = mc.createEmptyMovieClip("pic", 1);
  d.beginGradientFill("linear", pair, [100, 100], [0, 255], {matrixType: "box", x: 0, y: 0, w: w, h: h, r: Math.PI / 4});
  d.moveTo(0, 0);
  d.lineTo(w, 0);
  d.lineTo(w, h);
  d.lineTo(0, h);
  d.lineTo(0, 0);
  d.endFill();
  d.beginFill(0xFFFFFF, 25);
  d.moveTo(0, h);
  d.lineTo(w * 0.35, h * 0.45);
  d.lineTo(w * 0.55, h * 0.7);
  d.lineTo(w * 0.75, h * 0.35);
  d.lineTo(w, h * 0.8);
  d.lineTo(w, h);
  d.lineTo(0, h);
  d.endFill();
  return d;
}

function br_html(mc, name, depth, x, y, w, h, html) {
  mc.createTextField(name, depth, x, y, w, h);
  var t = mc[name];
  t.selectable = false;
  t.html = true;
  t.multiline = true;
  t.wordWrap = true;
  var f = new TextFormat();
  f.font = "_sans";
  f.size = 12;
  t.setNewTextFormat(f);
  t.htmlText = html;
  return t;
}

// ---------------------------------------------------------------- the pictures

// Shows slide i: it fades in over the one shown, which then goes.
function br_show(i, why) {
  var c = BR.cfg, n = c.slides.length;
  if (n == 0) return;
  i = (i % n + n) % n;
  BR.br_current = i;
  BR.br_since = getTimer();
  BR.br_depth++;
  var slide = BR.br_pics.createEmptyMovieClip("s" + BR.br_depth, BR.br_depth);
  br_attach(slide, "banner_rotator_bg_", i, c.width, c.height);
  slide._alpha = BR.br_fading ? 0 : 100;
  slide.br_start = getTimer();
  slide.onEnterFrame = function () {
    var t = (getTimer() - this.br_start) / 600;
    this._alpha = Math.min(100, t * 100);
    if (t >= 1) {
      delete this.onEnterFrame;
      br_dropBelow(this);
    }
  };
  BR.br_fading = true;
  br_caption(i);
  br_mark(i);
  trace("banner_rotator: picture " + i + " (" + why + ")");
}

// Removes the slides under `top` once it covers them.
function br_dropBelow(top) {
  var depth = top.getDepth();
  for (var d = BR.br_first; d < depth; d++) {
    var old = BR.br_pics["s" + d];
    if (old != undefined) old.removeMovieClip();
  }
  BR.br_first = depth;
}

function br_caption(i) {
  var c = BR.cfg, band = BR.br_band;
  var html = c.slides[i].text;
  band.text.htmlText = html;
  band._visible = html != "" && (c.textShown || BR.br_over);
}

// ---------------------------------------------------------------- the menus

// The rotator's strip: thumbnails side by side (top, bottom) or one under
// the other (left, right), inside the picture's box; it slides when it is
// longer than the box.
function br_strip() {
  var c = BR.cfg, n = c.slides.length;
  var across = c.side == "left" || c.side == "right";
  var strip = BR.createEmptyMovieClip("br_menu", 30);
  var back = strip.createEmptyMovieClip("back", 1);
  var band = (across ? c.thumbW : c.thumbH) + 2 * c.border + 12;
  var row = strip.createEmptyMovieClip("row", 2);
  for (var i = 0; i < n; i++) {
    var t = row.createEmptyMovieClip("t" + i, 10 + i);
    var step = (across ? c.thumbH : c.thumbW) + 2 * c.border + c.space + 4;
    t._x = across ? 6 + c.border : 6 + c.border + i * step;
    t._y = across ? 6 + c.border + i * step : 6 + c.border;
    t.createEmptyMovieClip("frame", 1);
    br_attach(t.createEmptyMovieClip("p", 2), "banner_rotator_menu_item_", i, c.thumbW, c.thumbH);
    t.br_index = i;
    t.onRelease = function () { br_show(this.br_index, "menu"); };
    t.onRollOver = function () { this._alpha = 80; };
    t.onRollOut = function () { this._alpha = 100; };
  }
  var length = 12 + n * ((across ? c.thumbH : c.thumbW) + 2 * c.border + c.space + 4);
  if (across) {
    br_rect(back, 0, 0, band, c.height, 0, 0x000000, 45);
    strip._x = c.side == "left" ? 0 : c.width - band;
  } else {
    br_rect(back, 0, 0, c.width, band, 0, 0x000000, 45);
    strip._y = c.side == "top" ? 0 : c.height - band;
  }
  strip.br_across = across;
  strip.br_room = (across ? c.height : c.width) - length;
  var mask = BR.createEmptyMovieClip("br_stripmask", 31);
  br_rect(mask, strip._x, strip._y, across ? band : c.width, across ? c.height : band, 0, 0xFF0000, 100);
  row.setMask(mask);
  strip.onEnterFrame = function () {
    if (this.br_room >= 0) return;
    // The mouse along the strip slides it towards that end.
    var at = this.br_across ? this._ymouse / BR.cfg.height : this._xmouse / BR.cfg.width;
    if (!this.hitTest(_root._xmouse, _root._ymouse, true)) return;
    var goal = Math.max(0, Math.min(1, at)) * this.br_room;
    if (this.br_across) this.row._y += (goal - this.row._y) * 0.15;
    else this.row._x += (goal - this.row._x) * 0.15;
  };
}

// The dock: thumbnails along the bottom that swell near the mouse.
function br_makeDock() {
  var c = BR.cfg, n = c.slides.length;
  var dock = BR.createEmptyMovieClip("br_menu", 30);
  var back = dock.createEmptyMovieClip("back", 1);
  var h = c.thumbH + 24;
  br_rect(back, 0, 0, c.width, h, 0, 0x000000, 50);
  dock._y = c.height - h;
  var row = dock.createEmptyMovieClip("row", 2);
  var step = c.thumbW + c.space;
  var total = n * step - c.space;
  for (var i = 0; i < n; i++) {
    var t = row.createEmptyMovieClip("t" + i, 10 + i);
    var p = t.createEmptyMovieClip("p", 2);
    br_attach(p, "banner_rotator_menu_item_", i, c.thumbW, c.thumbH);
    p._x = -c.thumbW / 2;
    p._y = -c.thumbH;
    t.createEmptyMovieClip("frame", 1);
    t._x = Math.round((c.width - total) / 2) + i * step + c.thumbW / 2;
    t._y = c.thumbH + 12;
    t.br_index = i;
    t.br_home = t._x;
    t.onRelease = function () { br_show(this.br_index, "menu"); };
  }
  var tip = dock.createEmptyMovieClip("tip", 50);
  br_html(tip, "t", 2, 0, 0, 220, 20, "");
  tip.t.wordWrap = false;
  tip.t.autoSize = "left";
  tip._visible = false;
  dock.onEnterFrame = function () {
    var near = this._ymouse > -40 && this._ymouse < this._height + 10 && this._xmouse > 0 && this._xmouse < BR.cfg.width;
    this._alpha += ((near || BR.cfg.dockShown ? 100 : 0) - this._alpha) * 0.2;
    var pointed = -1, best = 0, total = 0, n = BR.cfg.slides.length;
    for (var k = 0; k < n; k++) {
      var item = this.row["t" + k];
      var d = Math.abs(this._xmouse - item.br_home);
      var grow = near ? Math.max(0, 1 - d / BR.cfg.influence) : 0;
      var goal = 100 + grow * BR.cfg.zoom * 2;
      item._xscale = item._yscale = item._xscale + (goal - item._xscale) * 0.3;
      total += BR.cfg.thumbW * item._xscale / 100 + BR.cfg.space;
      if (grow > best) {
        best = grow;
        pointed = k;
      }
    }
    // The swollen ones push their neighbours aside, the row stays centred.
    var x = (BR.cfg.width - total + BR.cfg.space) / 2;
    for (var j = 0; j < n; j++) {
      var one = this.row["t" + j];
      var w = BR.cfg.thumbW * one._xscale / 100;
      one._x = x + w / 2;
      x += w + BR.cfg.space;
    }
    if (pointed >= 0 && best > 0.7 && BR.cfg.slides[pointed].name != "") {
      var it = this.row["t" + pointed];
      this.tip.t.htmlText = "<font color=\"#FFFFFF\"><b>" + BR.cfg.slides[pointed].name + "</b></font>";
      this.tip.clear();
      var tw = Math.ceil(this.tip.t.textWidth) + 4;
      br_rect(this.tip, -4, -2, tw + 8, this.tip.t._height + 4, 4, 0x000000, 75);
      this.tip._x = Math.round(it._x - tw / 2);
      this.tip._y = Math.round(it._y - BR.cfg.thumbH * it._yscale / 100 - 26);
      this.tip._visible = true;
    } else {
      this.tip._visible = false;
    }
  };
}

// The thumbnail of the picture shown wears the highlight.
function br_mark(i) {
  var c = BR.cfg, row = BR.br_menu.row;
  for (var k = 0; k < c.slides.length; k++) {
    var f = row["t" + k].frame;
    f.clear();
    var w = c.thumbW + 2 * c.border, h = c.thumbH + 2 * c.border;
    var colour = k == i ? 0xFF3030 : c.borderColour;
    if (BR.br_dockView) br_rect(f, -c.thumbW / 2 - c.border, -c.thumbH - c.border, w, h, 0, colour, 100);
    else br_rect(f, -c.border, -c.border, w, h, 0, colour, 100);
  }
}

// Back and forth arrows on the picture.
function br_arrows() {
  var c = BR.cfg;
  for (var s = 0; s < 2; s++) {
    var a = BR.createEmptyMovieClip("br_arrow" + s, 40 + s);
    br_rect(a, -18, -22, 36, 44, 6, 0x000000, 45);
    a.beginFill(0xFFFFFF, 90);
    var dir = s == 0 ? -1 : 1;
    a.moveTo(-6 * dir, -10);
    a.lineTo(8 * dir, 0);
    a.lineTo(-6 * dir, 10);
    a.lineTo(-6 * dir, -10);
    a.endFill();
    a._x = s == 0 ? 30 : c.width - 30;
    a._y = Math.round(c.height / 2) - 30;
    a.br_step = dir;
    a.onRelease = function () { br_show(BR.br_current + this.br_step, "arrow"); };
    a._visible = c.arrowsShown;
  }
}

// ---------------------------------------------------------------- start

function br_start(text) {
  var c = BR.cfg = br_read(text);
  BR.br_demo = c.slides.length == 0;
  if (BR.br_demo)
    for (var i = 0; i < 3; i++) c.slides.push({link: "", target: "", text: "<b>Banner " + (i + 1) + "</b>", name: "Banner " + (i + 1)});
  var back = BR.createEmptyMovieClip("br_back", 1);
  br_rect(back, 0, 0, c.width, c.height, 0, 0x000000, 100);
  BR.br_pics = BR.createEmptyMovieClip("br_pics", 10);
  var mask = BR.createEmptyMovieClip("br_mask", 11);
  br_rect(mask, 0, 0, c.width, c.height, 0, 0xFF0000, 100);
  BR.br_pics.setMask(mask);
  BR.br_depth = 0;
  BR.br_first = 1;
  BR.br_fading = false;

  // A click on the picture opens its link.
  var hit = BR.createEmptyMovieClip("br_hit", 15);
  br_rect(hit, 0, 0, c.width, c.height, 0, 0xFFFFFF, 0);
  hit.onRelease = function () {
    var s = BR.cfg.slides[BR.br_current];
    if (s.link != "") getURL(s.link, s.target == "" ? "_blank" : s.target);
  };
  hit.onRollOver = function () { BR.br_over = true; br_caption(BR.br_current); br_hover(true); };
  hit.onRollOut = function () { BR.br_over = false; br_caption(BR.br_current); br_hover(false); };
  hit.useHandCursor = false;

  var band = BR.br_band = BR.createEmptyMovieClip("br_band", 20);
  var bandH = 64;
  br_rect(band, 0, 0, c.width, bandH, 0, 0xFFFFFF, 82);
  br_html(band, "text", 2, 15, 6, c.width - 30, bandH - 8, "");
  var below = BR.br_dockView ? c.thumbH + 24 : (c.side == "bottom" ? c.thumbH + 2 * c.border + 12 : 0);
  band._y = c.height - below - bandH;
  if (!BR.br_dockView && c.side == "left") band._x = c.thumbW + 2 * c.border + 12;

  if (BR.br_dockView) {
    br_makeDock();
    br_arrows();
  } else {
    br_strip();
  }
  br_show(0, "start");
  trace("banner_rotator: " + c.slides.length + " pictures, " + (BR.br_dockView ? "dock" : "menu " + c.side) + ", every " +
        c.delay + " s");
  BR.onEnterFrame = function () {
    var paused = BR.cfg.pauseOnOver && BR.br_over && !BR.br_dockView;
    if (!BR.cfg.autoSwitch || paused) BR.br_since = getTimer();
    else if (getTimer() - BR.br_since >= BR.cfg.delay * 1000) br_show(BR.br_current + 1, "timer");
  };
}

// The dock's arrows show while the mouse is over the picture, or always.
function br_hover(over) {
  if (!BR.br_dockView || BR.cfg.arrowsShown) return;
  BR.br_arrow0._visible = BR.br_arrow1._visible = over;
}

stop();
this.br_wait = 0;
this.onEnterFrame = function () {
  var host = this._parent;
  var text = host == undefined ? undefined : host.xmldata;
  if (text == undefined && ++this.br_wait < 10 && host != undefined) return;
  delete this.onEnterFrame;
  br_start(text == undefined ? "" : String(text));
};
