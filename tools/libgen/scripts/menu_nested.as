// The multi-level menus (menu_h.swf, menu.swf and their right-to-left twins
// menu_h_r_l.swf, menu_r_l.swf). The document nests items to any depth:
//   <menu><item label="Home" url="index.html" ><item label="Team" url="team.html" ></item></item></menu>
// Top items stand in a row 180 x 35 each (mn_horizontal) or in a column
// 180 x 26 each; an item's sub-items open below it (the first level of the
// row) or beside it, on roll-over or on a press, and close when the mouse has
// left every open list for half a second. A click follows the item's link.
// Right to left (mn_rtl): the row starts at the right, labels are aligned
// right and lists open to the left.
// Parameters: mn_name, mn_horizontal, mn_rtl, and the palette mn_top (the
// top items' gradient), mn_topOver, mn_text, mn_textOver, mn_sub, mn_subOver,
// mn_subText, mn_line.

this.mn_width = 180;
this.mn_topHeight = this.mn_horizontal ? 35 : 26;
this.mn_subHeight = 26;
this.mn_layer = this.createEmptyMovieClip("mn_layer", 1);
this.mn_panels = [];
this.mn_hot = [];
this.mn_seen = 0;

this.mn_paint = function (item, hot) {
  var top = item.level == 0;
  var bg = item.bg;
  bg.clear();
  var fill = top ? (hot ? this.mn_topOver : this.mn_top) : (hot ? this.mn_subOver : this.mn_sub);
  this.mc_box(bg, 0, 0, item.w, item.h, fill, 100, 0);
  // a hairline between neighbours
  bg.lineStyle(1, this.mn_line, 100);
  if (this.mn_horizontal && top) {
    bg.moveTo(item.w - 0.5, 4);
    bg.lineTo(item.w - 0.5, item.h - 4);
  } else {
    bg.moveTo(0, item.h - 0.5);
    bg.lineTo(item.w, item.h - 0.5);
  }
  var ink = top ? (hot ? this.mn_textOver : this.mn_text) : (hot ? this.mn_textOver : this.mn_subText);
  item.t.textColor = ink;
  if (item.kids.length > 0) {
    var down = top && this.mn_horizontal;
    var ax = this.mn_rtl ? 10 : item.w - 10;
    this.mc_arrow(bg, ax, item.h / 2, 4, ink, down ? 1 : (this.mn_rtl ? 2 : 0));
  }
};

this.mn_item = function (panel, node, level, index, x, y, w, h) {
  var item = panel.createEmptyMovieClip("i" + index, 10 + index);
  item._x = x;
  item._y = y;
  item.menu = this;
  item.node = node;
  item.level = level;
  item.w = w;
  item.h = h;
  item.kids = this.mc_children(node);
  item.bg = item.createEmptyMovieClip("bg", 1);
  var label = this.mc_label(item, "t", 2, node.attributes.label, "_sans", level == 0 && this.mn_horizontal ? 13 : 12,
                            this.mn_text, level == 0);
  if (label._width > w - 26) {
    label.autoSize = "none";
    label._width = w - 26;
  }
  label._x = this.mn_rtl ? w - 8 - label._width : 8;
  label._y = Math.round((h - label._height) / 2);
  this.mn_paint(item, false);
  item.onRollOver = function () { this.menu.mn_enter(this); };
  item.onPress = function () { this.menu.mn_enter(this); };
  item.onRelease = function () { this.menu.mc_go(this.node.attributes.url, "_self"); };
  return item;
};

// Removes the lists from `level` down and their highlights.
this.mn_close = function (level) {
  for (var l = this.mn_panels.length - 1; l >= level; l--) this.mn_panels[l].removeMovieClip();
  if (this.mn_panels.length > level) this.mn_panels.length = level;
  if (this.mn_hot.length > level) this.mn_hot.length = level;
};

this.mn_open = function (item) {
  var level = item.level + 1;
  var parent = this.mn_panels[item.level];
  var kids = item.kids;
  var w = this.mn_width, h = this.mn_subHeight;
  var panel = this.mn_layer.createEmptyMovieClip("p" + level, 100 + level);
  var x = parent._x + item._x, y = parent._y + item._y;
  if (item.level == 0 && this.mn_horizontal) y += item.h;
  else x += this.mn_rtl ? -w : item.w;
  panel._x = x;
  panel._y = y;
  this.mc_box(panel, 2, 3, w, kids.length * h, 0x000000, 25, 0);  // shadow
  for (var k = 0; k < kids.length; k++) this.mn_item(panel, kids[k], level, k, 0, k * h, w, h);
  this.mn_panels[level] = panel;
};

this.mn_enter = function (item) {
  var level = item.level;
  this.mn_seen = getTimer();
  if (this.mn_hot[level] == item && (item.kids.length == 0 || this.mn_panels[level + 1] != undefined)) return;
  var old = this.mn_hot[level];
  if (old != undefined && old != item) this.mn_paint(old, false);
  this.mn_close(level + 1);
  this.mn_hot[level] = item;
  this.mn_paint(item, true);
  if (item.kids.length > 0) this.mn_open(item);
};

this.mn_watch = function () {
  if (this.mn_hot.length == 0) return;
  for (var l = 0; l < this.mn_panels.length; l++)
    if (this.mc_under(this.mn_panels[l])) {
      this.mn_seen = getTimer();
      return;
    }
  if (getTimer() - this.mn_seen < 500) return;
  this.mn_paint(this.mn_hot[0], false);
  this.mn_close(1);
  this.mn_hot.length = 0;
};

this.mn_build = function (root) {
  var tops = root == null ? [] : this.mc_children(root);
  var n = tops.length;
  var bar = this.mn_layer.createEmptyMovieClip("p0", 100);
  this.mn_panels[0] = bar;
  for (var k = 0; k < n; k++) {
    var slot = this.mn_rtl ? n - 1 - k : k;
    if (this.mn_horizontal) this.mn_item(bar, tops[k], 0, k, slot * this.mn_width, 0, this.mn_width, this.mn_topHeight);
    else this.mn_item(bar, tops[k], 0, k, 0, k * this.mn_topHeight, this.mn_width, this.mn_topHeight);
  }
  trace("menu ready " + this.mn_name + " " + n + (n > 0 ? " " + tops[0].attributes.label : ""));
  this.onEnterFrame = function () { this.mn_watch(); };
};

this.mc_start(this.mn_build,
              '<menu><item label="Home" url="#" ></item><item label="Products" url="#" >' +
              '<item label="Software" url="#" ><item label="Desktop" url="#" ></item>' +
              '<item label="Mobile" url="#" ></item></item><item label="Hardware" url="#" ></item></item>' +
              '<item label="About" url="#" ><item label="Team" url="#" ></item></item>' +
              '<item label="Contact" url="#" ></item></menu>');
