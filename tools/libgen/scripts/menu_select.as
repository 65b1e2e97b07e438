// The select menus (ddselectmenu02.swf, _2 and _3: one behaviour, three
// looks). A box bgWidth x bgHeight shows the chosen entry and an arrow; a
// click opens the list of entries above it (menuPos="up", when there is room)
// or below it, maskHeight high; a longer list scrolls as the mouse moves
// over it. Choosing an entry shows it in the box and follows its link.
//   <DROP_DOWN><settings bgWidth="150" bgHeight="20" maskHeight="100" butHeight="20" butDistance="0"
//   defDistance="0" menuPos="up" buttonNormalBgAlpha="100" ... ></settings>
//   <news title="Books" url="books.html" target="_self"></news></DROP_DOWN>
// Parameters: ms_name and the look: ms_box (gradient of the box), ms_boxText,
// ms_item, ms_itemOver, ms_itemText, ms_itemTextOver, ms_frame, ms_radius.

this.ms_open = false;
this.ms_chosen = 0;

this.ms_paintBox = function (hot) {
  var box = this.ms_boxClip;
  box.bg.clear();
  this.mc_box(box.bg, 0, 0, this.ms_w, this.ms_h, this.ms_box, 100, this.ms_radius, this.ms_frame);
  if (hot) this.mc_box(box.bg, 1, 1, this.ms_w - 2, this.ms_h - 2, 0xFFFFFF, 15, this.ms_radius);
  box.arrow.clear();
  this.mc_arrow(box.arrow, 0, 0, 4, this.ms_boxText, 1);
  box.arrow._rotation = this.ms_open && this.ms_s.toggleRotateArrow == "1" ? 180 : 0;
};

this.ms_paintItem = function (item, hot) {
  item.clear();
  this.mc_box(item, 0, 0, this.ms_w, this.ms_itemH, hot ? this.ms_itemOver : this.ms_item,
              this.mc_number(hot ? this.ms_s.buttonOverBgAlpha : this.ms_s.buttonNormalBgAlpha, 100), 0);
  item.t.textColor = hot ? this.ms_itemTextOver : this.ms_itemText;
};

this.ms_show = function (index) {
  var title = this.ms_items.length > 0 ? this.ms_items[index].attributes.title : "";
  this.ms_boxClip.t.text = title == undefined ? "" : title;
};

this.ms_toggle = function () {
  if (this.ms_open) {
    this.ms_list.removeMovieClip();
    this.ms_open = false;
    this.ms_paintBox(true);
    return;
  }
  var s = this.ms_s, n = this.ms_items.length;
  var step = this.ms_itemH + this.mc_number(s.butDistance, 0);
  var full = n * step - this.mc_number(s.butDistance, 0);
  var visible = Math.min(full, this.mc_number(s.maskHeight, full));
  var list = this.createEmptyMovieClip("ms_list", 5);
  var strip = list.createEmptyMovieClip("strip", 1);
  for (var k = 0; k < n; k++) {
    var item = strip.createEmptyMovieClip("i" + k, 10 + k);
    item._y = k * step;
    item.menu = this;
    item.index = k;
    var label = this.mc_label(item, "t", 1, this.ms_items[k].attributes.title, "_sans", 12, this.ms_itemText, false);
    label._x = 8;
    label._y = Math.round((this.ms_itemH - label._height) / 2);
    this.ms_paintItem(item, false);
    item.onRollOver = function () { this.menu.ms_paintItem(this, true); };
    item.onRollOut = function () { this.menu.ms_paintItem(this, false); };
    item.onRelease = function () { this.menu.ms_choose(this.index); };
  }
  var mask = list.createEmptyMovieClip("mask", 2);
  this.mc_box(mask, 0, 0, this.ms_w, visible, 0x000000, 100, 0);
  strip.setMask(mask);
  var gap = this.mc_number(s.defDistance, 0) + 2;
  list._y = this.ms_h + gap;
  if (s.menuPos == "up") {
    var p = {x: 0, y: -visible - gap};
    this.localToGlobal(p);
    if (p.y >= 0) list._y = -visible - gap;
  }
  list.full = full;
  list.visible = visible;
  this.ms_list = list;
  this.ms_open = true;
  this.ms_paintBox(true);
};

this.ms_choose = function (index) {
  this.ms_chosen = index;
  this.ms_show(index);
  var node = this.ms_items[index];
  this.ms_toggle();
  this.mc_go(node.attributes.url, node.attributes.target);
};

// A list longer than its window follows the mouse: the top of the window
// shows the first entry, its bottom the last.
this.ms_scroll = function () {
  if (!this.ms_open) return;
  var list = this.ms_list;
  if (list.full <= list.visible) return;
  var y = list._ymouse;
  if (y < 0 || y > list.visible || list._xmouse < 0 || list._xmouse > this.ms_w) return;
  var wanted = -(list.full - list.visible) * y / list.visible;
  var speed = this.mc_number(this.ms_s.scrollingSpeed, 2);
  list.strip._y += (wanted - list.strip._y) / (speed + 1);
};

this.ms_build = function (root) {
  var s = {}, items = [];
  var nodes = root == null ? [] : this.mc_children(root);
  for (var i = 0; i < nodes.length; i++) {
    if (nodes[i].nodeName == "settings") s = nodes[i].attributes;
    if (nodes[i].nodeName == "news") items.push(nodes[i]);
  }
  this.ms_s = s;
  this.ms_items = items;
  this.ms_w = this.mc_number(s.bgWidth, 150);
  this.ms_h = this.mc_number(s.bgHeight, 22);
  this.ms_itemH = this.mc_number(s.butHeight, this.ms_h);
  var box = this.createEmptyMovieClip("ms_boxClip", 1);
  this.ms_boxClip = box;
  box.menu = this;
  box.createEmptyMovieClip("bg", 1);
  var label = this.mc_label(box, "t", 2, "", "_sans", 12, this.ms_boxText, true);
  label.autoSize = "none";
  label._x = 8;
  label._width = Math.max(10, this.ms_w - 30);
  label._height = 18;
  label._y = Math.round((this.ms_h - 18) / 2);
  var arrow = box.createEmptyMovieClip("arrow", 3);
  arrow._x = this.ms_w - 12;
  arrow._y = this.ms_h / 2;
  this.ms_show(0);
  this.ms_paintBox(false);
  box.onRollOver = function () { this.menu.ms_paintBox(true); };
  box.onRollOut = function () { this.menu.ms_paintBox(false); };
  box.onRelease = function () { this.menu.ms_toggle(); };
  trace("menu ready " + this.ms_name + " " + items.length + (items.length > 0 ? " " + items[0].attributes.title : ""));
  this.onEnterFrame = function () { this.ms_scroll(); };
};

this.mc_start(this.ms_build,
              '<DROP_DOWN><settings bgWidth="160" bgHeight="22" maskHeight="110" butHeight="22" menuPos="down" ' +
              'toggleRotateArrow="1" ></settings><news title="Choose a page" url="" target="_self"></news>' +
              '<news title="News" url="#" target="_self"></news><news title="Gallery" url="#" target="_self"></news>' +
              '<news title="Shop" url="#" target="_self"></news><news title="Blog" url="#" target="_self"></news>' +
              '<news title="Links" url="#" target="_self"></news><news title="Contact" url="#" target="_self"></news>' +
              '</DROP_DOWN>');
