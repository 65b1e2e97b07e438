// The two-level vertical menu (2levelmenu3.swf): a column of items
// menuWidth wide and menuHeight high; a click on an item with sub-items
// opens them below it (and closes the others), a click on any other item
// or sub-item follows its link.
//   <menu menuWidth="200" menuHeight="24"><item label="Home" url="index.html" target="_self"/>
//   <item label="Work" url="" target="_self"><subitem label="Web" url="web.html" target="_self"/></item></menu>
// Parameters: ma_name and the look: ma_item (gradient), ma_itemOver, ma_text, ma_sub, ma_subOver,
// ma_subText, ma_mark.

this.ma_open = -1;

this.ma_paint = function (row, hot) {
  row.bg.clear();
  var fill = row.sub ? (hot ? this.ma_subOver : this.ma_sub) : (hot ? this.ma_itemOver : this.ma_item);
  this.mc_box(row.bg, 0, 0, this.ma_w, row.h, fill, 100, 0);
  row.bg.lineStyle(1, this.ma_mark, 60);
  row.bg.moveTo(0, row.h - 0.5);
  row.bg.lineTo(this.ma_w, row.h - 0.5);
  if (row.sub) this.mc_box(row.bg, 10, row.h / 2 - 2, 4, 4, this.ma_mark, 100, 0);
  if (!row.sub && row.kids.length > 0)
    this.mc_arrow(row.bg, this.ma_w - 12, row.h / 2, 4, this.ma_text, row.index == this.ma_open ? 1 : 0);
};

this.ma_row = function (node, name, depth, sub, index) {
  var row = this.ma_list.createEmptyMovieClip(name, depth);
  row.menu = this;
  row.node = node;
  row.sub = sub;
  row.index = index;
  row.h = this.ma_h;
  row.kids = sub ? [] : this.mc_children(node);
  row.bg = row.createEmptyMovieClip("bg", 1);
  var label = this.mc_label(row, "t", 2, node.attributes.label, "_sans", sub ? 11 : 12, sub ? this.ma_subText : this.ma_text,
                            !sub);
  label._x = sub ? 22 : 10;
  label._y = Math.round((row.h - label._height) / 2);
  this.ma_paint(row, false);
  row.onRollOver = function () { this.menu.ma_paint(this, true); };
  row.onRollOut = function () { this.menu.ma_paint(this, false); };
  row.onReleaseOutside = row.onRollOut;
  row.onRelease = function () {
    if (!this.sub && this.kids.length > 0) this.menu.ma_toggle(this.index);
    else this.menu.mc_go(this.node.attributes.url, this.node.attributes.target);
  };
  return row;
};

// Lays the column out again with item `open`'s sub-items below it.
this.ma_layout = function () {
  if (this.ma_list != undefined) this.ma_list.removeMovieClip();
  this.ma_list = this.createEmptyMovieClip("ma_listClip", 1);
  var y = 0, depth = 10;
  for (var k = 0; k < this.ma_items.length; k++) {
    var row = this.ma_row(this.ma_items[k], "i" + k, depth++, false, k);
    row._y = y;
    y += row.h;
    if (k != this.ma_open) continue;
    for (var j = 0; j < row.kids.length; j++) {
      var sub = this.ma_row(row.kids[j], "s" + j, depth++, true, j);
      sub._y = y;
      y += sub.h;
    }
  }
};

this.ma_toggle = function (index) {
  this.ma_open = this.ma_open == index ? -1 : index;
  this.ma_layout();
  var row = this.ma_list["i" + index];
  this.ma_paint(row, true);
};

this.ma_build = function (root) {
  this.ma_items = root == null ? [] : this.mc_children(root);
  this.ma_w = root == null ? 200 : this.mc_number(root.attributes.menuWidth, 200);
  this.ma_h = root == null ? 24 : this.mc_number(root.attributes.menuHeight, 24);
  this.ma_layout();
  trace("menu ready " + this.ma_name + " " + this.ma_items.length +
        (this.ma_items.length > 0 ? " " + this.ma_items[0].attributes.label : ""));
};

this.mc_start(this.ma_build,
              '<menu menuWidth="200" menuHeight="24"><item label="Home" url="#" target="_self"/>' +
              '<item label="Portfolio" url="" target="_self"><subitem label="Web" url="#" target="_self"/>' +
              '<subitem label="Print" url="#" target="_self"/></item><item label="Contact" url="#" target="_self"/></menu>');
