// The image/icon menus and news readers (news.swf, news_R_L.swf,
// image_scroller_menu.swf, H-Menu.swf, IconMenu_V.swf, IconMenu_H.swf). They
// read numItems, news_width, news_height, imagemenu_theme and, for each entry
// i, showlabel<i>, showtext<i> and showurl<i> from their holder once they are
// set, attach the entry's picture "newsreader_image_mc_"<i>, and open the
// entry's link with getURL when it is clicked.
//
// pm_kind: "list" (a news list that scrolls up by itself and stops under the
// mouse; pm_rtl sets the text right to left, the picture on the right),
// "strip" (a row of pictures, or a column when imagemenu_theme is true, that
// scrolls towards the mouse), "dock" (a row of pictures that grow under the
// mouse, the label below) or "accordion" (bars that open on the entry under
// the mouse; pm_vertical stacks them; imagemenu_theme 1 light, 2 dark,
// 3 without a panel). Played alone it lists three sample entries.

this.pm_entries = [];
this.pm_ready = false;
this.pm_scroll = 0;
this.pm_open = 0;

this.pm_box = function (clip, x, y, w, h, colour, alpha, radius) {
  var r = Math.min(radius, Math.min(w / 2, h / 2));
  clip.beginFill(colour, alpha);
  clip.moveTo(x + r, y);
  clip.lineTo(x + w - r, y);
  clip.curveTo(x + w, y, x + w, y + r);
  clip.lineTo(x + w, y + h - r);
  clip.curveTo(x + w, y + h, x + w - r, y + h);
  clip.lineTo(x + r, y + h);
  clip.curveTo(x, y + h, x, y + h - r);
  clip.lineTo(x, y + r);
  clip.curveTo(x, y, x + r, y);
  clip.endFill();
};

this.pm_text = function (clip, name, depth, x, y, w, h, text, size, bold, colour) {
  clip.createTextField(name, depth, x, y, w, h);
  var t = clip[name];
  var f = new TextFormat();
  f.font = "_sans";
  f.size = size;
  f.bold = bold;
  f.color = colour;
  f.align = this.pm_rtl ? "right" : "left";
  t.setNewTextFormat(f);
  t.multiline = true;
  t.wordWrap = true;
  t.selectable = false;
  t.text = text == undefined ? "" : text;
  return t;
};

// The colours of the theme: panel, panel under the mouse, label, text.
this.pm_colours = function () {
  var theme = Number(this.pm_host.imagemenu_theme);
  if (this.pm_kind == "accordion" && theme == 2) return [0x263238, 0x37474F, 0xFFFFFF, 0xB0BEC5];
  if (this.pm_kind == "accordion" && theme == 3) return [0xFFFFFF, 0xFFFFFF, 0x212121, 0x616161];
  if (this.pm_kind == "list") return [0xFFFFFF, 0xE3F2FD, 0x0D47A1, 0x424242];
  return [0xF5F5F5, 0xFFFFFF, 0x212121, 0x616161];
};

// One entry: its panel, picture, label and text, and its link on a click.
this.pm_entry = function (i, label, text, url) {
  var c = this.pm_colours();
  var clip = this.pm_content.createEmptyMovieClip("e" + i, 10 + i);
  var panel = clip.createEmptyMovieClip("panel", 1);
  var pic = clip.attachMovie("newsreader_image_mc_" + i, "pic", 2);
  if (pic == undefined) pic = clip.createEmptyMovieClip("pic", 2);
  clip.pm_url = url;
  clip.pm_label = label;
  clip.pm_text = text;
  clip.pm_colours = c;
  clip.onRelease = function () {
    if (this.pm_url != undefined && this.pm_url != "") getURL(this.pm_url, "_blank");
  };
  var menu = this;
  clip.onRollOver = function () {
    menu.pm_over = this;
  };
  clip.onRollOut = clip.onDragOut = function () {
    if (menu.pm_over == this) menu.pm_over = undefined;
  };
  this.pm_entries.push(clip);
  return clip;
};

// Lays the entries out once, by kind.
this.pm_layout = function () {
  var W = this.pm_width, H = this.pm_height;
  var c = this.pm_colours();
  var n = this.pm_entries.length;
  var y = 0, x = 0;
  for (var i = 0; i < n; i++) {
    var e = this.pm_entries[i];
    var pw = e.pic._width, ph = e.pic._height;
    if (this.pm_kind == "list") {
      var rowH = Math.max(ph, 44) + 10;
      this.pm_box(e.panel, 0, 0, W, rowH - 4, c[0], 100, 6);
      e.pic._x = this.pm_rtl ? W - pw - 5 : 5;
      e.pic._y = 3;
      var tx = this.pm_rtl ? 5 : pw + 12, tw = Math.max(40, W - pw - 20);
      this.pm_text(e, "label", 3, tx, 3, tw, 20, e.pm_label, 13, true, c[2]);
      this.pm_text(e, "body", 4, tx, 22, tw, rowH - 28, e.pm_text, 11, false, c[3]);
      e._y = y;
      y += rowH;
    } else if (this.pm_kind == "strip" || this.pm_kind == "dock") {
      var cellW = Math.max(pw, 40) + 10, cellH = Math.max(ph, 40) + 28;
      this.pm_box(e.panel, 0, 0, cellW - 6, cellH - 4, c[0], this.pm_kind == "dock" ? 0 : 100, 6);
      e.pic._x = 2;
      e.pic._y = 2;
      this.pm_text(e, "label", 3, 0, ph + 4, cellW - 6, 20, e.pm_label, 11, true, c[2]).autoSize = "center";
      if (this.pm_vertical) {
        e._y = y;
        y += cellH;
      } else {
        e._x = x;
        x += cellW;
      }
      e.pm_home = this.pm_vertical ? e._y : e._x;
    } else {
      // Accordion: a bar with the label; the open entry shows picture and text.
      e.pm_bar = 28;
      e.pm_full = this.pm_vertical ? Math.max(ph + 8, 60) : Math.max(pw + 8, 80);
      this.pm_box(e.panel, 0, 0, this.pm_vertical ? W : e.pm_full, this.pm_vertical ? e.pm_full + e.pm_bar : H,
                  c[0], Number(this.pm_host.imagemenu_theme) == 3 ? 0 : 100, 4);
      if (this.pm_vertical) {
        e.pic._x = 4;
        e.pic._y = e.pm_bar;
        this.pm_text(e, "label", 3, 8, 4, W - 16, 22, e.pm_label, 13, true, c[2]);
        this.pm_text(e, "body", 4, pw + 12, e.pm_bar, Math.max(40, W - pw - 20), e.pm_full, e.pm_text, 11, false, c[3]);
      } else {
        e.pic._x = 4;
        e.pic._y = 30;
        this.pm_text(e, "label", 3, 4, 4, e.pm_full - 8, 22, e.pm_label, 12, true, c[2]);
        this.pm_text(e, "body", 4, 4, ph + 34, e.pm_full - 8, Math.max(20, H - ph - 40), e.pm_text, 11, false, c[3]);
      }
      var m = e.createEmptyMovieClip("pm_mask", 5);
      this.pm_box(m, 0, 0, this.pm_vertical ? W : e.pm_full, this.pm_vertical ? e.pm_full + e.pm_bar : H, 0, 100, 0);
      e.setMask(m);
      e.pm_size = e.pm_bar;
    }
  }
  this.pm_length = this.pm_vertical || this.pm_kind == "list" ? y : x;
};

// Moves things a little each frame.
this.pm_animate = function () {
  var W = this.pm_width, H = this.pm_height, n = this.pm_entries.length;
  if (this.pm_kind == "list") {
    if (this.pm_length > H && this.pm_over == undefined) {
      this.pm_scroll = (this.pm_scroll + 0.6) % this.pm_length;
      this.pm_content._y = -this.pm_scroll;
    }
  } else if (this.pm_kind == "strip") {
    var view = this.pm_vertical ? H : W;
    if (this.pm_length > view) {
      var m = this.pm_vertical ? this._ymouse : this._xmouse;
      var inside = this._xmouse >= 0 && this._xmouse <= W && this._ymouse >= 0 && this._ymouse <= H;
      if (inside) {
        var target = -(this.pm_length - view) * Math.max(0, Math.min(1, m / view));
        this.pm_scroll += (target - this.pm_scroll) / 6;
        if (this.pm_vertical) this.pm_content._y = this.pm_scroll;
        else this.pm_content._x = this.pm_scroll;
      }
    }
  } else if (this.pm_kind == "dock") {
    var xpos = 0;
    for (var i = 0; i < n; i++) {
      var e = this.pm_entries[i];
      var want = e == this.pm_over ? 125 : 100;
      e._xscale = e._yscale = e._xscale + (want - e._xscale) / 3;
      e._x = xpos;
      e._y = (100 - e._yscale) * 0.5;
      xpos += e._width + 4;
    }
  } else {
    var at = 0;
    var open = this.pm_over != undefined ? this.pm_over : this.pm_entries[this.pm_open];
    for (var k = 0; k < n; k++) {
      var a = this.pm_entries[k];
      if (a == this.pm_over) this.pm_open = k;
      var size = a == open ? a.pm_full + a.pm_bar : a.pm_bar;
      if (!this.pm_vertical) size = a == open ? a.pm_full : a.pm_bar;
      a.pm_size += (size - a.pm_size) / 3;
      a.pm_mask._yscale = this.pm_vertical ? 100 * a.pm_size / (a.pm_full + a.pm_bar) : 100;
      a.pm_mask._xscale = this.pm_vertical ? 100 : 100 * a.pm_size / a.pm_full;
      if (this.pm_vertical) a._y = at;
      else a._x = at;
      at += a.pm_size + 2;
    }
  }
};

this.pm_start = function (host) {
  this.pm_host = host;
  this.pm_width = Math.max(60, Number(host.news_width));
  this.pm_height = Math.max(40, Number(host.news_height));
  if (this.pm_kind == "strip") this.pm_vertical = host.imagemenu_theme == true;
  var frame = this.createEmptyMovieClip("pm_frame", 1);
  if (this.pm_kind == "list" || this.pm_kind == "strip")
    this.pm_box(frame, -4, -4, this.pm_width + 8, this.pm_height + 8, 0xE0E0E0, 100, 8);
  this.pm_content = this.createEmptyMovieClip("pm_content", 2);
  var mask = this.createEmptyMovieClip("pm_clip", 3);
  this.pm_box(mask, 0, 0, this.pm_width, this.pm_height, 0, 100, 0);
  this.pm_content.setMask(mask);
  for (var i = 0; i < Number(host.numItems); i++)
    this.pm_entry(i, host["showlabel" + i], host["showtext" + i], host["showurl" + i]);
  this.pm_layout();
  trace("photo menu " + this.pm_kind + " " + this.pm_entries.length + " entries");
};

this.onEnterFrame = function () {
  if (!this.pm_ready) {
    var host = this._parent;
    if (host == undefined) {
      host = {numItems: 3, news_width: Stage.width - 20, news_height: Stage.height - 20, imagemenu_theme: 1,
              showlabel0: "Latest news", showtext0: "Entries scroll by and open their links.",
              showlabel1: "Photos", showtext1: "Each entry shows its picture.",
              showlabel2: "Contact", showtext2: "A click opens the entry's page."};
      this._x = this._y = 10;
    } else if (host.numItems == undefined) {
      return;
    }
    this.pm_start(host);
    this.pm_ready = true;
  }
  this.pm_animate();
};
stop();
