// The colour menus (color_h_menu_left.swf and color_h_menu_right.swf): a row
// of coloured blocks, each showing its HTML label, lined up from the left
// edge or against the right edge of the 300 pixel row (cm_right), made
// smaller when they do not fit. The block
// under the mouse rises and brightens; a click follows its link.
//   <menu><item bkg="0x0CCDF7" url="index.html"><content><![CDATA[<font color="#FFFFFF" size="20pt">Home
//   </font>]]></content></item></menu>
// Parameters: cm_name, cm_right.

this.cm_width = 300;
this.cm_height = 40;

this.cm_paint = function (block, hot) {
  block.bg.clear();
  var colour = hot ? this.mc_shade(block.colour, 0.25) : block.colour;
  this.mc_box(block.bg, 0, 0, block.w, this.cm_height, [this.mc_shade(colour, 0.12), colour], 100, 4);
  if (hot) this.mc_box(block.bg, 4, this.cm_height - 4, block.w - 8, 2, 0xFFFFFF, 90, 0);
  block._y = hot ? -4 : 0;
};

this.cm_build = function (root) {
  var items = root == null ? [] : this.mc_children(root);
  var row = this.createEmptyMovieClip("cm_row", 1);
  row._y = 6;  // room for a block to rise
  var blocks = [], x = 0;
  for (var k = 0; k < items.length; k++) {
    var node = items[k];
    var block = row.createEmptyMovieClip("b" + k, 10 + k);
    block.menu = this;
    block.url = node.attributes.url;
    block.colour = this.mc_colour(node.attributes.bkg, 0x0CCDF7);
    block.bg = block.createEmptyMovieClip("bg", 1);
    var html = "";
    var parts = this.mc_children(node);
    for (var i = 0; i < parts.length; i++)
      if (parts[i].nodeName == "content" && parts[i].firstChild != null) html = parts[i].firstChild.nodeValue;
    // The text field takes point sizes as plain numbers.
    html = html.split("size=\"20pt\"").join("size=\"18\"");
    block.createTextField("t", 2, 0, 0, 10, 10);
    var field = block.t;
    field.selectable = false;
    field.html = true;
    field.autoSize = "left";
    var format = new TextFormat();
    format.font = "_sans";
    format.size = 18;
    format.color = 0xFFFFFF;
    format.bold = true;
    field.setNewTextFormat(format);
    field.htmlText = html;
    field._x = 12;
    field._y = Math.round((this.cm_height - field._height) / 2);
    block.w = Math.ceil(field._width) + 24;
    block._x = x;
    x += block.w + 4;
    this.cm_paint(block, false);
    block.onRollOver = function () { this.menu.cm_paint(this, true); };
    block.onRollOut = function () { this.menu.cm_paint(this, false); };
    block.onReleaseOutside = block.onRollOut;
    block.onRelease = function () { this.menu.mc_go(this.url, "_self"); };
    blocks.push(block);
  }
  // A row wider than the menu is made smaller to fit.
  var total = blocks.length > 0 ? x - 4 : 0;
  var scale = total > this.cm_width ? this.cm_width / total : 1;
  row._xscale = row._yscale = scale * 100;
  if (this.cm_right) row._x = this.cm_width - total * scale;
  trace("menu ready " + this.cm_name + " " + items.length + (blocks.length > 0 ? " " + blocks[0].t.text : ""));
};

this.mc_start(this.cm_build,
              '<menu><item bkg="0x0CCDF7" url="#"><content><![CDATA[<font color="#FFFFFF" size="20pt">Home</font>]]>' +
              '</content></item><item bkg="0xFF529F" url="#"><content><![CDATA[<font color="#FFFFFF" size="20pt">Work' +
              '</font>]]></content></item><item bkg="0x82D85B" url="#"><content><![CDATA[<font color="#FFFFFF" ' +
              'size="20pt">Blog</font>]]></content></item></menu>');
