// The two-level horizontal menus (2levelmenu2.swf, which opens a button's
// sub-buttons on roll-over, and the drop-down menu ddmenu01.swf, which opens
// them on a click, mb_click). The document's settings element gives the
// colours, fonts, heights, corners and spacing:
//   <horizontal_menu><settings_normal_menu normalFontColor="0xFFFFFF" ... ></settings_normal_menu>
//   <button title="Home" toggleSubMenu="0" url="index.html" target="_self"></button>
//   <button title="Shop" toggleSubMenu="1" ><submenu><subButton title="Books" url="b.html" target="_self">
//   </subButton></submenu></button></horizontal_menu>
// The sub-buttons open below the bar (subMenuAtBottom="1") or above it, fade
// in, and close when the mouse has left the bar and the list for a moment.
// Parameters: mb_name, mb_click.

this.mb_bar = this.createEmptyMovieClip("mb_bar", 1);
this.mb_hot = undefined;
this.mb_list = undefined;
this.mb_seen = 0;

this.mb_paint = function (button, hot) {
  var s = this.mb_s, sub = button.sub;
  var bg = button.bg;
  bg.clear();
  var fill = sub ? (hot ? this.mb_subOver : this.mb_subNormal) : (hot ? this.mb_over : this.mb_normal);
  var radius = this.mc_number(sub ? s.subButtonNormalBgCornerRadius : s.normalBgCornerRadius, 0);
  this.mc_box(bg, 0, 0, button.w, button.h, fill, 100, radius);
  button.t.textColor = sub ? (hot ? this.mb_subTextOver : this.mb_subText) : (hot ? this.mb_textOver : this.mb_text);
  if (!sub && button.kids.length > 0)
    this.mc_arrow(bg, button.w - 9, button.h / 2, 3, button.t.textColor, this.mb_below ? 1 : 3);
};

// A button of the bar (sub false) or of a list (sub true) with its label.
this.mb_button = function (parent, node, index, sub) {
  var s = this.mb_s;
  var b = parent.createEmptyMovieClip("b" + index, 10 + index);
  b.menu = this;
  b.node = node;
  b.sub = sub;
  b.kids = [];
  if (!sub) {
    var lists = this.mc_children(node);
    for (var i = 0; i < lists.length; i++)
      if (lists[i].nodeName == "submenu") b.kids = this.mc_children(lists[i]);
  }
  b.bg = b.createEmptyMovieClip("bg", 1);
  var label = sub ? this.mc_label(b, "t", 2, node.attributes.title, s.subButtonFontName,
                                  this.mc_number(s.subButtonFontSize, 11), this.mb_subText, false)
                  : this.mc_label(b, "t", 2, node.attributes.title, s.fontName, this.mc_number(s.fontSize, 12),
                                  this.mb_text, true);
  var pad = this.mc_number(sub ? s.subButtonAddPixelsToDefaultWidth : s.addPixelsToDefaultWidth, 15);
  b.h = sub ? this.mc_number(s.subButtonHeight, 20) : this.mc_number(s.buttonHeight, 24);
  b.w = Math.ceil(label._width) + 2 * pad + (!sub && b.kids.length > 0 ? 10 : 0);
  label._x = pad + this.mc_number(sub ? s.subButtonAdjustTextXPos : s.adjustTextXPos, 0);
  label._y = Math.round((b.h - label._height) / 2) + this.mc_number(sub ? s.subButtonAdjustTexYPos : s.adjustTexYPos, 0);
  b.onRollOver = function () { this.menu.mb_enter(this, false); };
  b.onPress = function () { this.menu.mb_enter(this, true); };
  b.onRelease = function () {
    if (this.sub || this.kids.length == 0 || !this.menu.mb_click) this.menu.mc_go(this.node.attributes.url, this.node.attributes.target);
  };
  return b;
};

this.mb_close = function () {
  if (this.mb_list != undefined) this.mb_list.removeMovieClip();
  this.mb_list = undefined;
  if (this.mb_hot != undefined) this.mb_paint(this.mb_hot, false);
  this.mb_hot = undefined;
};

this.mb_open = function (button) {
  var s = this.mb_s, kids = button.kids;
  var list = this.createEmptyMovieClip("mb_list", 2);
  var space = this.mc_number(s.spaceBetweenSubButtons, 0);
  var buttons = [], width = button.w, y = 0;
  for (var k = 0; k < kids.length; k++) {
    var b = this.mb_button(list, kids[k], k, true);
    buttons.push(b);
    if (b.w > width) width = b.w;
  }
  for (var k = 0; k < buttons.length; k++) {
    buttons[k].w = width;
    buttons[k]._x = 0;
    buttons[k]._y = y;
    this.mb_paint(buttons[k], false);
    y += buttons[k].h + space;
  }
  var height = y - space;
  var back = list.createEmptyMovieClip("back", 1);
  var total = [this.mc_colour(s.totalSubButtonBgColor1, this.mb_subNormal[0]),
               this.mc_colour(s.totalSubButtonBgColor2, this.mb_subNormal[1]),
               this.mc_colour(s.totalSubButtonBgColor3, this.mb_subNormal[2])];
  if (s.toggleIndivBg == "1")
    total = [this.mc_colour(s.indivBgColor1, total[0]), this.mc_colour(s.indivBgColor2, total[1]),
             this.mc_colour(s.indivBgColor3, total[2])];
  var alpha = this.mc_number(s.totalSubButtonBgAlpha, this.mc_number(s.indivBgAlpha, 100));
  var radius = this.mc_number(s.SubButtonBgRadius, this.mc_number(s.indivBgCornerRadius, 0));
  this.mc_box(back, -3, -3, width + 6, height + 6, total, alpha, radius);
  list._x = this.mb_bar._x + button._x;
  // Below the bar, or above it when asked and there is room.
  var gap = 4;
  list._y = this.mb_below ? button.h + gap : -height - gap;
  var p = {x: 0, y: -height - gap};
  this.localToGlobal(p);
  if (!this.mb_below && p.y < 0) list._y = button.h + gap;
  list._alpha = 0;
  list.born = getTimer();
  list.fade = this.mc_number(s.transitionTime, 0.2) * 1000;
  this.mb_list = list;
};

this.mb_enter = function (button, pressed) {
  this.mb_seen = getTimer();
  if (button.sub) {
    if (this.mb_subHot != undefined && this.mb_subHot != button) this.mb_paint(this.mb_subHot, false);
    this.mb_subHot = button;
    this.mb_paint(button, true);
    return;
  }
  var open = this.mb_list != undefined;
  if (this.mb_hot == button) {
    // a click on the open button of the drop-down menu closes its list
    if (pressed && this.mb_click && open) this.mb_close();
    else if (pressed && button.kids.length > 0 && !open) this.mb_open(button);
    if (this.mb_hot == button) this.mb_paint(button, true);
    return;
  }
  var keepOpen = open && this.mb_click;
  this.mb_close();
  this.mb_hot = button;
  this.mb_paint(button, true);
  if (button.kids.length > 0 && (!this.mb_click || pressed || keepOpen)) this.mb_open(button);
};

this.mb_watch = function () {
  var list = this.mb_list;
  if (list != undefined && list._alpha < 100)
    list._alpha = Math.min(100, list.fade > 0 ? (getTimer() - list.born) * 100 / list.fade : 100);
  if (this.mb_hot == undefined) return;
  if (this.mc_under(this.mb_bar) || (list != undefined && this.mc_under(list))) {
    this.mb_seen = getTimer();
    return;
  }
  if (getTimer() - this.mb_seen > 600) this.mb_close();
};

this.mb_build = function (root) {
  var s = {}, tops = [];
  var nodes = root == null ? [] : this.mc_children(root);
  for (var i = 0; i < nodes.length; i++) {
    if (nodes[i].nodeName == "settings_normal_menu") s = nodes[i].attributes;
    if (nodes[i].nodeName == "button") tops.push(nodes[i]);
  }
  this.mb_s = s;
  this.mb_below = s.subMenuAtBottom == "1";
  this.mb_text = this.mc_colour(s.normalFontColor, 0xFFFFFF);
  this.mb_textOver = this.mc_colour(s.overFontColor, 0x404040);
  this.mb_normal = [this.mc_colour(s.normalBgColor1, 0x5B7A99), this.mc_colour(s.normalBgColor2, 0x3E5873),
                    this.mc_colour(s.normalBgColor3, 0x2A3F55)];
  this.mb_over = [this.mc_colour(s.overBgColor1, 0xF1C40F), this.mc_colour(s.overBgColor2, 0xF1C40F),
                  this.mc_colour(s.overBgColor3, 0xE2A90A)];
  this.mb_subText = this.mc_colour(s.subButtonNormalFontColor, 0x333333);
  this.mb_subTextOver = this.mc_colour(s.subButtonOverTextColor, 0xFFFFFF);
  this.mb_subNormal = [this.mc_colour(s.subButtonNormalBgColor1, 0xFFFFFF),
                       this.mc_colour(s.subButtonNormalBgColor2, 0xF2F2F2),
                       this.mc_colour(s.subButtonNormalBgColor3, 0xE6E6E6)];
  this.mb_subOver = [this.mc_colour(s.subButtonOverBgColor1, 0x3E5873),
                     this.mc_colour(s.subButtonOverBgColor2, 0x3E5873),
                     this.mc_colour(s.subButtonOverBgColor3, 0x2A3F55)];
  var space = this.mc_number(s.spaceBetweenMainButtons, 0);
  var x = 0, height = this.mc_number(s.buttonHeight, 24);
  var buttons = [];
  for (var k = 0; k < tops.length; k++) {
    var b = this.mb_button(this.mb_bar, tops[k], k, false);
    b._x = x;
    x += b.w + space;
    this.mb_paint(b, false);
    buttons.push(b);
  }
  if (s.toggleTotalMainBg == "1" && tops.length > 0) {
    var back = this.mb_bar.createEmptyMovieClip("back", 1);
    this.mc_box(back, -3, -3, x - space + 6, height + 6,
                [this.mc_colour(s.totalMainBgColor1, 0x2A3F55), this.mc_colour(s.totalMainBgColor2, 0x3E5873),
                 this.mc_colour(s.totalMainBgColor3, 0x5B7A99)],
                this.mc_number(s.totalMainBgAlpha, 100), this.mc_number(s.mainBgRadius, 0));
  }
  trace("menu ready " + this.mb_name + " " + tops.length + (tops.length > 0 ? " " + tops[0].attributes.title : ""));
  this.onEnterFrame = function () { this.mb_watch(); };
};

this.mc_start(this.mb_build,
              '<horizontal_menu><settings_normal_menu fontSize="12" subButtonFontSize="11" buttonHeight="26" ' +
              'subButtonHeight="22" subMenuAtBottom="1" toggleTotalMainBg="1" mainBgRadius="6" ' +
              'normalBgCornerRadius="4" spaceBetweenMainButtons="2" ></settings_normal_menu>' +
              '<button title="Home" toggleSubMenu="0" url="#" target="_self"></button>' +
              '<button title="Services" toggleSubMenu="1" ><submenu>' +
              '<subButton title="Design" url="#" target="_self"></subButton>' +
              '<subButton title="Hosting" url="#" target="_self"></subButton></submenu></button>' +
              '<button title="Contact" toggleSubMenu="0" url="#" target="_self"></button></horizontal_menu>');
