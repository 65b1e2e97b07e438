// The shop (albumboader/paypalsource.swf). It reads its document from the
// holder (_parent.xmldata, root "setting"): the side bar's place, the labels,
// the colours, the view, the categories, the price ranges and the products,
// whose pictures are the clips the page exports as "paypal_shopping" + row.
//
// The shop stands in the clip "sh_shop" at (175, 3), 600 x 460: a header with
// the search field, the three views, the cart summary and the cart buttons;
// the result line and the results per page; the products of the page in the
// chosen view; the page list. The side bar "sh_side" at (CategoryListX,
// CategoryListY) holds the categories and the price ranges. A product opens
// its details; the cart counts, changes and removes products, totals them and
// checks out with one PayPal cart upload in a new window. Played alone, it
// shows a small demo shop.

// ---------------------------------------------------------------- look

var SH = this;
var SH_W = 600, SH_H = 460;          // the shop
var SH_LIST_Y = 76, SH_LIST_H = 340;  // the products of a page
var SH_INK = 0x2B3440, SH_MUTED = 0x6B7785, SH_LINE = 0xCBD3DC, SH_PAPER = 0xFFFFFF;
var SH_ACCENT = 0xF08A00, SH_ACCENT_LIGHT = 0xFFB23F, SH_SELECTED = 0xFFEBCC;
var SH_PER_PAGE = {thumb: [4, 8, 12], thumbAndText: [3, 5, 8], text: [5, 10, 15]};
var SH_PAYPAL = "https://www.paypal.com/cgi-bin/webscr";

// ---------------------------------------------------------------- text

// The text of an element: its first child's value (text or CDATA), or "".
function sh_value(node) {
  if (node == null || node.firstChild == null) return "";
  var v = node.firstChild.nodeValue;
  return v == null ? "" : v;
}

// HTML as plain text: tags removed (a line break becomes a blank), the
// character references and the escapes of the document decoded.
function sh_plain(html) {
  var out = "", i = 0, n = html.length;
  while (i < n) {
    var c = html.charAt(i);
    if (c == "<") {
      var close = html.indexOf(">", i);
      if (close < 0) break;
      if (html.substr(i + 1, 2).toLowerCase() == "br") out += " ";
      i = close + 1;
    } else if (c == "&") {
      var semi = html.indexOf(";", i);
      var name = semi > i ? html.substring(i + 1, semi) : "";
      var ch = null;
      if (name == "amp") ch = "&";
      else if (name == "lt") ch = "<";
      else if (name == "gt") ch = ">";
      else if (name == "quot") ch = "\"";
      else if (name == "apos") ch = "'";
      else if (name == "nbsp") ch = " ";
      else if (name.charAt(0) == "#") {
        var code = name.charAt(1) == "x" || name.charAt(1) == "X" ? parseInt(name.substr(2), 16) : parseInt(name.substr(1), 10);
        if (!isNaN(code)) ch = String.fromCharCode(code);
      }
      if (ch == null) {
        out += c;
        i++;
      } else {
        out += ch;
        i = semi + 1;
      }
    } else {
      out += c;
      i++;
    }
  }
  return out;
}

// Plain text as HTML (for the texts the shop writes itself).
function sh_html(text) {
  var s = String(text);
  var out = "";
  for (var i = 0; i < s.length; i++) {
    var c = s.charAt(i);
    if (c == "&") out += "&amp;";
    else if (c == "<") out += "&lt;";
    else if (c == ">") out += "&gt;";
    else if (c == "\"") out += "&quot;";
    else out += c;
  }
  return out;
}

function sh_money(value) {
  var cents = Math.round(value * 100);
  var sign = cents < 0 ? "-" : "";
  if (cents < 0) cents = -cents;
  var rest = cents % 100;
  return sign + Math.floor(cents / 100) + "." + (rest < 10 ? "0" : "") + rest;
}

function sh_colour(text, otherwise) {
  if (text.charAt(0) == "#") {
    var v = parseInt(text.substr(1), 16);
    if (!isNaN(v)) return v;
  }
  return otherwise;
}

// ---------------------------------------------------------------- drawing

function sh_rect(mc, x, y, w, h, r, fill, alpha, line) {
  if (line == undefined || line < 0) mc.lineStyle();
  else mc.lineStyle(1, line, 100);
  if (fill != undefined && fill >= 0) mc.beginFill(fill, alpha == undefined ? 100 : alpha);
  if (r > 0) {
    mc.moveTo(x + r, y);
    mc.lineTo(x + w - r, y);
    mc.curveTo(x + w, y, x + w, y + r);
    mc.lineTo(x + w, y + h - r);
    mc.curveTo(x + w, y + h, x + w - r, y + h);
    mc.lineTo(x + r, y + h);
    mc.curveTo(x, y + h, x, y + h - r);
    mc.lineTo(x, y + r);
    mc.curveTo(x, y, x + r, y);
  } else {
    mc.moveTo(x, y);
    mc.lineTo(x + w, y);
    mc.lineTo(x + w, y + h);
    mc.lineTo(x, y + h);
    mc.lineTo(x, y);
  }
  if (fill != undefined && fill >= 0) mc.endFill();
}

function sh_gradient(mc, x, y, w, h, r, top, bottom, line) {
  mc.lineStyle(1, line, 100);
  mc.beginGradientFill("linear", [top, bottom], [100, 100], [0, 255],
                       {matrixType: "box", x: x, y: y, w: w, h: h, r: Math.PI / 2});
  sh_rect(mc, x, y, w, h, r, undefined, 100, line);
  mc.endFill();
}

// A text field of the player's sans-serif font showing `html`.
function sh_text(mc, name, depth, x, y, w, h, html, size, colour, bold, align) {
  mc.createTextField(name, depth, x, y, w, h);
  var t = mc[name];
  t.selectable = false;
  t.html = true;
  t.multiline = true;
  t.wordWrap = true;
  var f = new TextFormat();
  f.font = "_sans";
  f.size = size;
  f.color = colour;
  f.bold = bold;
  f.align = align == undefined ? "left" : align;
  t.setNewTextFormat(f);
  t.htmlText = html;
  return t;
}

// A button: a rounded box with its caption, sized to the caption unless a
// width is given; `style` 0 light, 1 accent, 2 plain text. `action` runs on
// release, with the button as `this`.
function sh_button(mc, name, depth, x, y, w, h, html, style, action) {
  var b = mc.createEmptyMovieClip(name, depth);
  b._x = x;
  b._y = y;
  var t = sh_text(b, "caption", 2, 0, 0, 400, h, html, 12, style == 1 ? 0xFFFFFF : SH_INK, style == 1, "left");
  t.wordWrap = false;
  t.autoSize = "left";
  var width = w > 0 ? w : Math.ceil(t.textWidth) + 18;
  t.autoSize = "none";
  t._width = width;
  t._height = h;
  t.setTextFormat(sh_centred());
  t._y = Math.round((h - t.textHeight) / 2) - 2;
  b.sh_width = width;
  b.sh_style = style;
  b.sh_h = h;
  var face = b.createEmptyMovieClip("face", 1);
  sh_face(face, width, h, style, false);
  b.onRollOver = function () { sh_face(this.face, this.sh_width, this.sh_h, this.sh_style, true); };
  b.onRollOut = b.onReleaseOutside = function () { sh_face(this.face, this.sh_width, this.sh_h, this.sh_style, false); };
  b.onRelease = action;
  return b;
}

function sh_centred() {
  var f = new TextFormat();
  f.align = "center";
  return f;
}

function sh_face(face, w, h, style, over) {
  face.clear();
  if (style == 1) sh_gradient(face, 0, 0, w, h, 5, over ? 0xFFC766 : SH_ACCENT_LIGHT, over ? SH_ACCENT_LIGHT : SH_ACCENT, 0xC86F00);
  else if (style == 0) sh_gradient(face, 0, 0, w, h, 5, 0xFFFFFF, over ? 0xDCE4EC : 0xE8EDF2, over ? 0x8A97A6 : 0xAEB9C5);
  else sh_rect(face, 0, 0, w, h, 4, over ? 0xEEF2F6 : 0xFFFFFF, over ? 100 : 0, -1);
}

// A picture of a product, side x side: its exported clip, or a drawn
// stand-in when the page has none.
function sh_picture(mc, name, depth, x, y, side, product) {
  var holder = mc.createEmptyMovieClip(name, depth);
  holder._x = x;
  holder._y = y;
  var pic = product.thumb == "" ? undefined : holder.attachMovie(product.thumb, "pic", 2);
  if (pic != undefined) {
    pic._width = side;
    pic._height = side;
  } else {
    sh_rect(holder, 0, 0, side, side, 4, 0xEEF1F4, 100, 0xD5DCE3);
    var s = side / 100;
    holder.lineStyle();
    holder.beginFill(0xC5CED8, 100);
    holder.moveTo(14 * s, 78 * s);
    holder.lineTo(40 * s, 44 * s);
    holder.lineTo(58 * s, 66 * s);
    holder.lineTo(70 * s, 54 * s);
    holder.lineTo(88 * s, 78 * s);
    holder.lineTo(14 * s, 78 * s);
    holder.endFill();
    holder.beginFill(0xD9C27A, 100);
    holder.moveTo(76 * s, 28 * s);
    holder.curveTo(84 * s, 28 * s, 84 * s, 36 * s);
    holder.curveTo(84 * s, 44 * s, 76 * s, 44 * s);
    holder.curveTo(68 * s, 44 * s, 68 * s, 36 * s);
    holder.curveTo(68 * s, 28 * s, 76 * s, 28 * s);
    holder.endFill();
  }
  holder.sh_product = product.index;
  holder.onRelease = function () { sh_details(this.sh_product); };
  return holder;
}

// The product's tag as a small coloured label.
function sh_tag(mc, depth, x, y, product) {
  if (product.tag == "") return;
  var label = mc.createEmptyMovieClip("tag" + depth, depth);
  label._x = x;
  label._y = y;
  var t = sh_text(label, "t", 2, 0, 0, 200, 18, product.tag, 10, 0xFFFFFF, true, "left");
  t.wordWrap = false;
  t.autoSize = "left";
  sh_rect(label, -2, 1, Math.ceil(t.textWidth) + 10, 16, 3, product.tagColour, 100, -1);
}

// ---------------------------------------------------------------- the document

function sh_read(text) {
  var doc = new XML();
  doc.ignoreWhite = true;
  doc.parseXML(text);
  var root = doc.firstChild;
  while (root != null && root.nodeName != "setting") root = root.nextSibling;
  var c = {catX: 0, catY: 0, vertical: true, priceRange: true, categoryList: true, business: "",
           currency: "USD", labels: {}, view: "thumb", searchFields: ["name", "category", "description"],
           pageColour: SH_INK, pageCurrent: 0xFF3333, categories: [], ranges: [], products: []};
  if (root == null) return c;
  for (var n = root.firstChild; n != null; n = n.nextSibling) {
    var key = n.nodeName;
    if (key == "CategoryListX") c.catX = Number(sh_value(n));
    else if (key == "CategoryListY") c.catY = Number(sh_value(n));
    else if (key == "Cat_HV") c.vertical = sh_value(n) != "H";
    else if (key == "PriceRange") c.priceRange = sh_value(n) == "true";
    else if (key == "CategoryList") c.categoryList = sh_value(n) == "true";
    else if (key == "business") c.business = sh_value(n);
    else if (key == "currencycode") c.currency = sh_value(n);
    else if (key.substr(0, 2) == "l_") c.labels[key.substr(2)] = sh_value(n);
    else if (key == "defaultViewMode") c.view = sh_value(n);
    else if (key == "pageListStyle") sh_readPageStyle(c, n);
    else if (key == "searchFields") {
      c.searchFields = [];
      for (var f = n.firstChild; f != null; f = f.nextSibling) c.searchFields.push(sh_value(f));
    } else if (key == "category") {
      for (var k = n.firstChild; k != null; k = k.nextSibling)
        c.categories.push({title: sh_value(sh_child(k, "title")), value: sh_value(sh_child(k, "value"))});
    } else if (key == "priceRange") {
      for (var r = n.firstChild; r != null; r = r.nextSibling)
        c.ranges.push({title: sh_value(sh_child(r, "title")), low: sh_value(sh_child(r, "low")),
                       high: sh_value(sh_child(r, "high"))});
    } else if (key == "product") {
      for (var p = n.firstChild; p != null; p = p.nextSibling) c.products.push(sh_readProduct(p, c.products.length));
    }
  }
  if (SH_PER_PAGE[c.view] == undefined) c.view = "thumb";
  return c;
}

function sh_child(node, name) {
  for (var k = node.firstChild; k != null; k = k.nextSibling)
    if (k.nodeName == name) return k;
  return null;
}

function sh_readPageStyle(c, node) {
  c.pageColour = sh_colour(sh_value(sh_child(node, "pageTextColor")), SH_INK);
  c.pageCurrent = sh_colour(sh_value(sh_child(node, "pageTextCurrentColor")), 0xFF3333);
}

function sh_readProduct(node, index) {
  var p = {index: index};
  p.name = sh_value(sh_child(node, "name"));
  p.price = parseFloat(sh_value(sh_child(node, "price")));
  if (isNaN(p.price)) p.price = 0;
  p.priceText = sh_value(sh_child(node, "priceText"));
  p.thumb = sh_value(sh_child(node, "thumb"));
  p.tag = sh_value(sh_child(node, "tag"));
  p.tagColour = sh_colour(sh_value(sh_child(node, "tagColor")), 0x2E8B57);
  p.category = sh_value(sh_child(node, "category"));
  p.description = sh_value(sh_child(node, "description"));
  // What the search and the cart see: plain text.
  p.plainName = sh_plain(p.name);
  p.search = {name: p.plainName.toLowerCase(), category: p.category.toLowerCase(),
              description: sh_plain(p.description).toLowerCase()};
  return p;
}

function sh_label(key, otherwise) {
  var l = SH.cfg.labels[key];
  return l == undefined || l == "" ? otherwise : l;
}

// ---------------------------------------------------------------- filters and pages

function sh_matches(p) {
  var s = SH.state;
  if (s.category != "" && p.category != s.category) return false;
  if (s.low != "" && p.price < Number(s.low)) return false;
  if (s.high != "" && p.price > Number(s.high)) return false;
  if (s.query != "") {
    var found = false;
    var fields = SH.cfg.searchFields;
    for (var i = 0; i < fields.length && !found; i++) {
      var text = p.search[fields[i]];
      if (text != undefined && text.indexOf(s.query) >= 0) found = true;
    }
    if (!found) return false;
  }
  return true;
}

function sh_results() {
  var list = [];
  var all = SH.cfg.products;
  for (var i = 0; i < all.length; i++)
    if (sh_matches(all[i])) list.push(all[i]);
  return list;
}

function sh_perPage() { return SH_PER_PAGE[SH.state.view][SH.state.perIndex]; }

// ---------------------------------------------------------------- the shop

function sh_build() {
  var shop = SH.createEmptyMovieClip("sh_shop", 10);
  shop._x = 175;
  shop._y = 3;
  var back = shop.createEmptyMovieClip("back", 1);
  sh_rect(back, 0, 0, SH_W, SH_H, 8, SH_PAPER, 100, SH_LINE);
  sh_gradient(back, 0, 0, SH_W, 44, 8, 0xF7F9FB, 0xE4E9EE, SH_LINE);
  sh_rect(back, 1, 38, SH_W - 2, 6, 0, 0xE4E9EE, 100, -1);
  back.lineStyle(1, SH_LINE, 100);
  back.moveTo(0, 44);
  back.lineTo(SH_W, 44);
  back.moveTo(10, 418);
  back.lineTo(SH_W - 10, 418);

  // The search field filters as one types.
  sh_rect(back, 12, 10, 150, 24, 4, 0xFFFFFF, 100, 0xAEB9C5);
  back.lineStyle(2, SH_MUTED, 100);
  back.moveTo(150, 18);
  back.curveTo(150, 14, 146, 14);
  back.curveTo(142, 14, 142, 18);
  back.curveTo(142, 22, 146, 22);
  back.curveTo(150, 22, 150, 18);
  back.moveTo(149, 21);
  back.lineTo(154, 26);
  shop.createTextField("search", 2, 16, 13, 124, 20);
  var search = shop.search;
  search.type = "input";
  var f = new TextFormat();
  f.font = "_sans";
  f.size = 12;
  f.color = SH_INK;
  search.setNewTextFormat(f);
  search.onChanged = function () {
    SH.state.query = this.text.toLowerCase();
    SH.state.page = 0;
    sh_showProducts();
  };

  // The three views.
  var views = ["thumb", "thumbAndText", "text"];
  for (var i = 0; i < 3; i++) {
    var v = sh_button(shop, "view" + i, 10 + i, 172 + i * 28, 10, 24, 24, "", 2, function () {
      SH.state.view = this.sh_view;
      SH.state.perIndex = 1;
      SH.state.page = 0;
      sh_showProducts();
    });
    v.sh_view = views[i];
    sh_viewIcon(v.createEmptyMovieClip("icon", 3), i);
  }

  // The cart: summary, then the two buttons from the right edge.
  var checkoutText = SH.cfg.business == "" ? "<b>SHOP NOT SET UP</b>" : sh_label("checkout", "<b>CHECKOUT</b>");
  var checkout = sh_button(shop, "checkout", 21, 0, 9, 0, 26, checkoutText, 0, function () { sh_checkout(); });
  checkout._x = SH_W - 10 - checkout.sh_width;
  var viewCart = sh_button(shop, "viewcart", 20, 0, 9, 0, 26, sh_label("view_cart", "<b>VIEW CART</b>"), 0,
                           function () { sh_showCart(true); });
  viewCart._x = checkout._x - 6 - viewCart.sh_width;
  var left = 262;
  sh_text(shop, "summary", 5, left, 6, Math.max(40, viewCart._x - 6 - left), 34, "", 11, SH_INK, false, "right");

  sh_text(shop, "results", 6, 300, 50, 290, 20, "", 12, SH.cfg.pageColour, false, "right");
}

function sh_viewIcon(icon, kind) {
  icon.lineStyle();
  icon.beginFill(SH_MUTED, 100);
  if (kind == 0) {
    sh_rect(icon, 5, 5, 6, 6, 0);
    sh_rect(icon, 13, 5, 6, 6, 0);
    sh_rect(icon, 5, 13, 6, 6, 0);
    sh_rect(icon, 13, 13, 6, 6, 0);
  } else if (kind == 1) {
    sh_rect(icon, 4, 5, 6, 6, 0);
    sh_rect(icon, 12, 6, 8, 2, 0);
    sh_rect(icon, 4, 13, 6, 6, 0);
    sh_rect(icon, 12, 14, 8, 2, 0);
  } else {
    sh_rect(icon, 4, 6, 16, 2, 0);
    sh_rect(icon, 4, 11, 16, 2, 0);
    sh_rect(icon, 4, 16, 16, 2, 0);
  }
  icon.endFill();
}

// The products of the current page in the current view, the result line,
// the results per page and the page list.
function sh_showProducts() {
  var shop = SH.sh_shop;
  shop.details.removeMovieClip();
  var list = shop.createEmptyMovieClip("list", 30);
  list._y = SH_LIST_Y;
  var found = sh_results();
  var per = sh_perPage();
  var pages = Math.max(1, Math.ceil(found.length / per));
  if (SH.state.page >= pages) SH.state.page = pages - 1;
  var first = SH.state.page * per;
  var last = Math.min(found.length, first + per);
  var view = SH.state.view;
  for (var i = first; i < last; i++) {
    var k = i - first;
    if (view == "thumb") sh_thumbCell(list, k, per, found[i]);
    else if (view == "thumbAndText") sh_wideRow(list, k, per, found[i]);
    else sh_textRow(list, k, per, found[i]);
  }
  if (found.length == 0)
    sh_text(list, "none", 1, 20, 140, 560, 30, sh_label("none_result_matched", "None Result Matched"), 16, SH_MUTED, true, "center");

  var c = "<font color=\"#" + sh_hex(SH.cfg.pageColour) + "\">";
  shop.results.htmlText = found.length == 0 ? "" :
      c + (first + 1) + " - " + last + " </font>" + sh_label("out_of", "out of") + " " + found.length + " " +
      sh_label("results", "results");
  sh_pageControls(shop, pages, per);
  for (var v = 0; v < 3; v++) {
    var b = shop["view" + v];
    sh_face(b.face, 24, 24, 2, b.sh_view == view);
  }
  trace("paypalsource: " + view + " page " + (SH.state.page + 1) + " of " + pages + ", " + (last - first) +
        " of " + found.length + " products");
}

function sh_hex(colour) {
  var s = colour.toString(16).toUpperCase();
  while (s.length < 6) s = "0" + s;
  return s;
}

// "Results per page 4 8 12" and "Previous 1 2 3 Next": each number a small
// text button, the current one in the current colour.
function sh_pageControls(shop, pages, per) {
  var bar = shop.createEmptyMovieClip("pagebar", 31);
  var choices = SH_PER_PAGE[SH.state.view];
  var t = sh_text(bar, "per", 1, 12, 50, 200, 20, sh_label("results_per_page", "Results per page"), 12, SH.cfg.pageColour, false);
  t.wordWrap = false;
  t.autoSize = "left";
  var x = 12 + Math.ceil(t.textWidth) + 10;
  for (var i = 0; i < choices.length; i++) {
    var current = i == SH.state.perIndex;
    var b = sh_link(bar, "per" + i, 10 + i, x, 50, String(choices[i]), current, function () {
      SH.state.perIndex = this.sh_value;
      SH.state.page = 0;
      sh_showProducts();
    });
    b.sh_value = i;
    x += b.sh_width + 4;
  }

  // The page list, centred under the products.
  var items = [];
  if (SH.state.page > 0) items.push({html: sh_label("previous", "Previous"), page: SH.state.page - 1});
  for (var p = 0; p < pages; p++) items.push({html: String(p + 1), page: p, current: p == SH.state.page});
  if (SH.state.page < pages - 1) items.push({html: sh_label("next", "Next"), page: SH.state.page + 1});
  if (pages == 1) items = [];
  var row = bar.createEmptyMovieClip("pages", 50);
  var px = 0;
  for (var j = 0; j < items.length; j++) {
    var link = sh_link(row, "p" + j, 10 + j, px, 0, items[j].html, items[j].current, function () {
      SH.state.page = this.sh_value;
      sh_showProducts();
    });
    link.sh_value = items[j].page;
    px += link.sh_width + 4;
  }
  row._x = Math.round((SH_W - px) / 2);
  row._y = 428;
}

function sh_link(mc, name, depth, x, y, html, current, action) {
  var colour = current ? SH.cfg.pageCurrent : SH.cfg.pageColour;
  var b = mc.createEmptyMovieClip(name, depth);
  b._x = x;
  b._y = y;
  var t = sh_text(b, "t", 2, 0, 0, 200, 20, "<font color=\"#" + sh_hex(colour) + "\">" + html + "</font>", 12, colour, current);
  t.wordWrap = false;
  t.autoSize = "left";
  b.sh_width = Math.ceil(t.textWidth) + 6;
  sh_rect(b, 0, 1, b.sh_width, 18, 3, 0xFFFFFF, current ? 0 : 1, -1);
  if (!current) b.onRelease = action;
  return b;
}

// ---- the three views

function sh_thumbCell(list, k, per, p) {
  var rows = Math.ceil(per / 4);
  var w = 145, h = Math.floor(SH_LIST_H / rows);
  var cell = list.createEmptyMovieClip("c" + k, 100 + k);
  cell._x = 10 + (k % 4) * w;
  cell._y = Math.floor(k / 4) * h;
  sh_rect(cell, 3, 3, w - 6, h - 6, 6, 0xFFFFFF, 100, 0xDDE3E9);
  var side = Math.min(w - 20, h - 80);
  sh_picture(cell, "pic", 2, Math.round((w - side) / 2), 8, side, p);
  sh_tag(cell, 3, 8, 8, p);
  var name = sh_text(cell, "name", 4, 6, side + 10, w - 12, 18, "<b>" + p.name + "</b>", 12, SH_INK, false, "center");
  name.wordWrap = false;
  sh_text(cell, "price", 5, 6, side + 28, w - 12, 18, p.priceText, 12, SH_INK, false, "center");
  var add = sh_button(cell, "add", 6, 0, h - 30, 0, 22, sh_label("tadd_to_cart", "Add To Cart"), 1, function () {
    sh_add(this.sh_product);
  });
  add._x = Math.round((w - add.sh_width) / 2);
  add.sh_product = p.index;
}

function sh_wideRow(list, k, per, p) {
  var h = Math.floor(SH_LIST_H / per);
  var row = list.createEmptyMovieClip("c" + k, 100 + k);
  row._x = 10;
  row._y = k * h;
  sh_rect(row, 0, 2, 580, h - 4, 6, k % 2 == 0 ? 0xFFFFFF : 0xF6F8FA, 100, 0xE1E6EB);
  var side = h - 12;
  sh_picture(row, "pic", 2, 6, 6, side, p);
  var x = side + 16;
  sh_text(row, "name", 4, x, 4, 330, 20, "<b>" + p.name + "</b>", 13, SH_INK, false);
  if (p.tag != "") sh_tag(row, 3, 430, 7, p);
  if (h > 44) sh_text(row, "desc", 5, x, 22, 330, h - 26, p.description, 11, SH_MUTED, false);
  sh_text(row, "price", 6, 440, Math.round(h / 2) - 18, 130, 18, p.priceText, 12, SH_INK, false, "right");
  var add = sh_button(row, "add", 7, 0, Math.round(h / 2), 0, 22, sh_label("tadd_to_cart", "Add To Cart"), 1, function () {
    sh_add(this.sh_product);
  });
  add._x = 572 - add.sh_width;
  add.sh_product = p.index;
}

function sh_textRow(list, k, per, p) {
  var h = Math.floor(SH_LIST_H / per);
  var row = list.createEmptyMovieClip("c" + k, 100 + k);
  row._x = 10;
  row._y = k * h;
  sh_rect(row, 0, 0, 580, h, 0, k % 2 == 0 ? 0xFFFFFF : 0xF3F6F9, 100, -1);
  var y = Math.round((h - 18) / 2);
  var name = sh_button(row, "name", 2, 4, y - 2, 250, 22, "", 2, function () { sh_details(this.sh_product); });
  name.sh_product = p.index;
  var t = sh_text(name, "label", 3, 4, 2, 246, 18, "<b>" + p.name + "</b>", 12, SH_INK, false);
  t.wordWrap = false;
  sh_text(row, "cat", 3, 260, y, 120, 18, sh_categoryTitle(p.category), 11, SH_MUTED, false);
  sh_text(row, "price", 4, 380, y, 100, 18, p.priceText, 12, SH_INK, false, "right");
  var add = sh_button(row, "add", 5, 0, Math.round((h - 20) / 2), 0, 20, sh_label("tadd_to_cart", "Add To Cart"), 1,
                      function () { sh_add(this.sh_product); });
  add._x = 576 - add.sh_width;
  add.sh_product = p.index;
}

function sh_categoryTitle(value) {
  var list = SH.cfg.categories;
  for (var i = 1; i < list.length; i++)
    if (list[i].value == value) return sh_html(sh_plain(list[i].title));
  return sh_html(value);
}

// ---- details

// The back of a panel over the products: it takes the clicks meant for what
// it covers (a clip of its own: a clip that answers the mouse keeps it from
// the clips inside it).
function sh_panelBack(panel) {
  var back = panel.createEmptyMovieClip("back", 1);
  sh_rect(back, 6, 0, 588, SH_LIST_H + 8, 8, 0xFFFFFF, 100, SH_LINE);
  back.useHandCursor = false;
  back.onRelease = function () {};
}

function sh_details(index) {
  var p = SH.cfg.products[index];
  var panel = SH.sh_shop.createEmptyMovieClip("details", 60);
  panel._y = SH_LIST_Y - 4;
  sh_panelBack(panel);
  sh_picture(panel, "pic", 2, 20, 14, 220, p);
  sh_tag(panel, 3, 24, 18, p);
  var name = sh_text(panel, "name", 4, 256, 12, 300, 44, "<b>" + p.name + "</b>", 18, SH_INK, false);
  sh_text(panel, "price", 5, 256, 58, 320, 24, p.priceText, 15, SH_INK, false);
  sh_text(panel, "desc", 6, 256, 86, 320, 200, p.description, 12, SH_MUTED, false);
  var add = sh_button(panel, "add", 7, 256, 296, 0, 28, sh_label("tadd_to_cart", "Add To Cart"), 1, function () {
    sh_add(this.sh_product);
  });
  add.sh_product = index;
  sh_button(panel, "close", 8, 560, 8, 24, 24, "<b>\u00d7</b>", 0, function () { this._parent.removeMovieClip(); });
  // What the field shows, not what it was given.
  trace("paypalsource: details of " + name.text);
}

// ---------------------------------------------------------------- the cart

function sh_add(index) {
  var cart = SH.state.cart;
  var found = false;
  for (var i = 0; i < cart.length; i++)
    if (cart[i].product == index) {
      cart[i].quantity++;
      found = true;
    }
  if (!found) cart.push({product: index, quantity: 1});
  sh_cartChanged();
}

function sh_setQuantity(line, quantity) {
  var cart = SH.state.cart;
  if (quantity <= 0) cart.splice(line, 1);
  else cart[line].quantity = quantity;
  sh_cartChanged();
}

function sh_total() {
  var cart = SH.state.cart, total = 0, count = 0;
  for (var i = 0; i < cart.length; i++) {
    total += SH.cfg.products[cart[i].product].price * cart[i].quantity;
    count += cart[i].quantity;
  }
  return {amount: total, count: count};
}

function sh_cartChanged() {
  var t = sh_total();
  SH.sh_shop.summary.htmlText = t.count + " " + sh_label("items", "ITEMS") + "<br>" + sh_label("total", "TOTAL") +
                                " <b>" + sh_money(t.amount) + " " + sh_html(SH.cfg.currency) + "</b>";
  if (SH.sh_shop.cart != undefined) sh_showCart(false);
  trace("paypalsource: cart " + t.count + " items, total " + sh_money(t.amount) + " " + SH.cfg.currency);
}

// The cart over the products: one line per product with its quantity
// (less, more), its amount and its removal; the total; check out and close.
function sh_showCart(announce) {
  var cart = SH.state.cart;
  var panel = SH.sh_shop.createEmptyMovieClip("cart", 70);
  panel._y = SH_LIST_Y - 4;
  sh_panelBack(panel);
  sh_text(panel, "title", 2, 20, 10, 400, 24, "<b>" + sh_label("items_in_your_cart", "Items in Your Cart") + "</b>", 15, SH_INK, false);
  var shown = Math.min(cart.length, 8);
  if (SH.state.cartTop > cart.length - shown) SH.state.cartTop = Math.max(0, cart.length - shown);
  for (var i = 0; i < shown; i++) sh_cartLine(panel, i, SH.state.cartTop + i);
  if (cart.length > shown) {
    sh_button(panel, "up", 40, 560, 42, 22, 22, "\u25b2", 0, function () {
      SH.state.cartTop = Math.max(0, SH.state.cartTop - 1);
      sh_showCart(false);
    });
    sh_button(panel, "down", 41, 560, 40 + shown * 32 - 20, 22, 22, "\u25bc", 0, function () {
      SH.state.cartTop++;
      sh_showCart(false);
    });
  }
  var t = sh_total();
  panel.lineStyle(1, SH_LINE, 100);
  panel.moveTo(20, 302);
  panel.lineTo(580, 302);
  var pay = sh_button(panel, "checkout", 51, 0, 308, 0, 26,
                      SH.cfg.business == "" ? "SHOP NOT SET UP" : sh_label("check_out", "Check Out"), 1,
                      function () { sh_checkout(); });
  pay._x = 576 - pay.sh_width;
  sh_text(panel, "total", 50, 160, 310, pay._x - 170, 24, sh_label("total", "TOTAL") + " <b>" + sh_money(t.amount) + " " +
          sh_html(SH.cfg.currency) + "</b>", 14, SH_INK, false, "right");
  var close = sh_button(panel, "close", 52, 20, 308, 0, 26, sh_label("close_Cart", "Close Cart"), 0,
                        function () { this._parent.removeMovieClip(); });
  if (cart.length == 0)
    sh_text(panel, "empty", 53, 20, 140, 560, 24, "0 " + sh_label("items", "ITEMS"), 14, SH_MUTED, false, "center");
  if (announce) trace("paypalsource: cart shown, " + cart.length + " lines");
}

function sh_cartLine(panel, row, line) {
  var entry = SH.state.cart[line];
  var p = SH.cfg.products[entry.product];
  var y = 42 + row * 32;
  var mc = panel.createEmptyMovieClip("line" + row, 10 + row);
  mc._y = y;
  sh_rect(mc, 20, 0, 534, 28, 4, row % 2 == 0 ? 0xF6F8FA : 0xFFFFFF, 100, -1);
  var name = sh_text(mc, "name", 2, 28, 5, 250, 20, "<b>" + p.name + "</b>", 12, SH_INK, false);
  name.wordWrap = false;
  var less = sh_button(mc, "less", 3, 290, 3, 22, 22, "<b>-</b>", 0, function () {
    sh_setQuantity(this.sh_line, SH.state.cart[this.sh_line].quantity - 1);
  });
  sh_text(mc, "qty", 4, 314, 5, 34, 20, String(entry.quantity), 12, SH_INK, true, "center");
  var more = sh_button(mc, "more", 5, 350, 3, 22, 22, "<b>+</b>", 0, function () {
    sh_setQuantity(this.sh_line, SH.state.cart[this.sh_line].quantity + 1);
  });
  sh_text(mc, "amount", 6, 380, 5, 130, 20, sh_money(p.price * entry.quantity) + " " + sh_html(SH.cfg.currency), 12,
          SH_INK, false, "right");
  var remove = sh_button(mc, "remove", 7, 522, 3, 24, 22, "<b>\u00d7</b>", 0, function () {
    sh_setQuantity(this.sh_line, 0);
  });
  less.sh_line = more.sh_line = remove.sh_line = line;
}

// One cart upload to PayPal in a new window: the account, the currency and
// item_name_N, amount_N and quantity_N for each line.
function sh_checkout() {
  var cart = SH.state.cart;
  if (SH.cfg.business == "") {
    trace("paypalsource: checkout refused, the shop has no PayPal address");
    sh_showCart(false);
    sh_text(SH.sh_shop.cart, "notice", 60, 20, 270, 560, 24,
            "<b>This shop is not set up for payments yet: it has no PayPal e-mail address.</b>", 12, 0xC0392B, false, "center");
    return;
  }
  if (cart.length == 0) {
    sh_showCart(true);
    return;
  }
  var url = SH_PAYPAL + "?cmd=_cart&upload=1&charset=utf-8&business=" + escape(SH.cfg.business) + "&currency_code=" +
            escape(SH.cfg.currency);
  for (var i = 0; i < cart.length; i++) {
    var p = SH.cfg.products[cart[i].product];
    var n = i + 1;
    url += "&item_name_" + n + "=" + escape(p.plainName) + "&amount_" + n + "=" + sh_money(p.price) + "&quantity_" + n +
           "=" + cart[i].quantity;
  }
  trace("paypalsource: checkout " + cart.length + " lines");
  getURL(url, "_blank");
}

// ---------------------------------------------------------------- the side bar

// Categories and price ranges at (CategoryListX, CategoryListY): a column
// (V) or rows that wrap (H). The chosen entry is marked.
function sh_showSideBar() {
  var c = SH.cfg;
  var side = SH.createEmptyMovieClip("sh_side", 20);
  side._x = c.catX;
  side._y = c.catY;
  if (!c.categoryList && !c.priceRange) return;
  var width = c.vertical ? 176 : 376;
  var body = side.createEmptyMovieClip("body", 2);
  var y = 8;
  sh_text(body, "refine", 1, 14, y, width - 28, 22, "<b>" + sh_label("refine", "Refine") + "</b>", 13, SH_INK, false);
  y += 26;
  var depth = 10;
  if (c.categoryList) {
    y = sh_entries(body, depth, y, width, c.categories, function (entry) { return entry.value == SH.state.category; },
                   function () {
                     SH.state.category = this.sh_entry.value;
                     SH.state.page = 0;
                     trace("paypalsource: category " + (this.sh_entry.value == "" ? "(all)" : this.sh_entry.value));
                     sh_showSideBar();
                     sh_showProducts();
                   });
    depth += 100;
    y += 6;
  }
  if (c.priceRange) {
    y = sh_entries(body, depth, y, width, c.ranges,
                   function (entry) { return entry.low == SH.state.low && entry.high == SH.state.high; }, function () {
                     SH.state.low = this.sh_entry.low;
                     SH.state.high = this.sh_entry.high;
                     SH.state.page = 0;
                     sh_showSideBar();
                     sh_showProducts();
                   });
    y = sh_fromTo(body, depth + 100, y + 4, width);
  }
  var back = side.createEmptyMovieClip("back", 1);
  var height = Math.max(c.vertical ? 220 : 140, y + 8);
  sh_rect(back, 0, 0, width, height, 8, 0xFFFFFF, 100, SH_LINE);
  sh_gradient(back, 0, 0, width, 32, 8, 0xF7F9FB, 0xE4E9EE, SH_LINE);
  sh_rect(back, 1, 26, width - 2, 6, 0, 0xE4E9EE, 100, -1);
}

// Clickable entries from y on, one per line (V) or side by side (H); returns
// the y below them.
function sh_entries(body, depth, y, width, entries, chosen, action) {
  var x = 10, lineHeight = 0;
  for (var i = 0; i < entries.length; i++) {
    var e = body.createEmptyMovieClip("e" + (depth + i), depth + i);
    var t = sh_text(e, "t", 2, 6, 1, SH.cfg.vertical ? width - 32 : 300, 22, entries[i].title, 12, SH_INK, false);
    t.wordWrap = false;
    t.autoSize = "left";
    var w = SH.cfg.vertical ? width - 20 : Math.ceil(t.textWidth) + 16;
    var h = Math.ceil(t.textHeight) + 6;
    if (!SH.cfg.vertical && x + w > width - 10 && x > 10) {
      x = 10;
      y += lineHeight + 3;
      lineHeight = 0;
    }
    e._x = x;
    e._y = y;
    sh_rect(e, 0, 0, w, h, 4, chosen(entries[i]) ? SH_SELECTED : 0xFFFFFF, 100, chosen(entries[i]) ? 0xF0B86E : -1);
    e.sh_entry = entries[i];
    e.onRelease = action;
    if (SH.cfg.vertical) {
      y += h + 2;
    } else {
      x += w + 4;
      lineHeight = Math.max(lineHeight, h);
    }
  }
  return SH.cfg.vertical ? y : y + lineHeight + 3;
}

// "From [ ] To [ ]": a price range of one's own.
function sh_fromTo(body, depth, y, width) {
  var from = sh_text(body, "fromLabel", depth, 12, y + 3, 50, 20, sh_label("from", "From"), 11, SH_INK, false);
  from.wordWrap = false;
  from.autoSize = "left";
  var x = 12 + Math.ceil(from.textWidth) + 6;
  var low = sh_input(body, "low", depth + 1, x, y, SH.state.low);
  x += 50;
  var to = sh_text(body, "toLabel", depth + 2, x, y + 3, 40, 20, sh_label("to", "To"), 11, SH_INK, false);
  to.wordWrap = false;
  to.autoSize = "left";
  x += Math.ceil(to.textWidth) + 6;
  var high = sh_input(body, "high", depth + 3, x, y, SH.state.high);
  low.onChanged = high.onChanged = function () {
    SH.state.low = sh_number(this._parent.low.text);
    SH.state.high = sh_number(this._parent.high.text);
    SH.state.page = 0;
    sh_showProducts();
  };
  return y + 28;
}

function sh_number(text) {
  var v = parseFloat(text);
  return isNaN(v) ? "" : String(v);
}

function sh_input(mc, name, depth, x, y, value) {
  sh_rect(mc, x - 2, y, 44, 22, 3, 0xFFFFFF, 100, 0xAEB9C5);
  mc.createTextField(name, depth, x, y + 2, 40, 20);
  var t = mc[name];
  t.type = "input";
  t.restrict = "0-9.";
  var f = new TextFormat();
  f.font = "_sans";
  f.size = 11;
  f.color = SH_INK;
  t.setNewTextFormat(f);
  t.text = value;
  return t;
}

// ---------------------------------------------------------------- start

var SH_DEMO = "<setting><CategoryListX>2</CategoryListX><CategoryListY>10</CategoryListY><Cat_HV>V</Cat_HV>" +
  "<PriceRange>true</PriceRange><CategoryList>true</CategoryList><business></business><currencycode>USD</currencycode>" +
  "<defaultViewMode>thumb</defaultViewMode><category><item><title><![CDATA[<b>All Category</b>]]></title><value></value></item>" +
  "<item><title><![CDATA[Lamps]]></title><value>lamps</value></item><item><title><![CDATA[Chairs]]></title><value>chairs</value></item>" +
  "</category><priceRange><item><title><![CDATA[<b>Any Price</b>]]></title><low></low><high></high></item>" +
  "<item><title><![CDATA[0 ~ 50]]></title><low>0</low><high>50</high></item>" +
  "<item><title><![CDATA[51 ~ 200]]></title><low>51</low><high>200</high></item></priceRange><product>" +
  "<item><name><![CDATA[Desk lamp]]></name><price>39</price><priceText><![CDATA[$39.00]]></priceText><tag><![CDATA[New]]></tag>" +
  "<tagColor>#2E8B57</tagColor><category>lamps</category><description><![CDATA[Brass arm, linen shade.]]></description></item>" +
  "<item><name><![CDATA[Reading chair]]></name><price>180</price><priceText><![CDATA[$180.00]]></priceText><tag></tag>" +
  "<tagColor>#000000</tagColor><category>chairs</category><description><![CDATA[Oak frame, wool seat.]]></description></item>" +
  "<item><name><![CDATA[Floor lamp]]></name><price>65</price><priceText><![CDATA[$65.00]]></priceText><tag><![CDATA[Sale]]></tag>" +
  "<tagColor>#C0392B</tagColor><category>lamps</category><description><![CDATA[Three-way light.]]></description></item>" +
  "</product></setting>";

function sh_start(text) {
  SH.cfg = sh_read(text);
  SH.state = {view: SH.cfg.view, perIndex: 1, page: 0, category: "", low: "", high: "", query: "", cart: [], cartTop: 0};
  sh_build();
  sh_showSideBar();
  sh_showProducts();
  sh_cartChanged();
  trace("paypalsource: " + SH.cfg.products.length + " products, " + Math.max(0, SH.cfg.categories.length - 1) +
        " categories, " + (SH.cfg.business == "" ? "no PayPal address" : "PayPal " + SH.cfg.business));
}

stop();
this.sh_wait = 0;
this.onEnterFrame = function () {
  var host = this._parent;
  var text = host == undefined ? undefined : host.xmldata;
  if (text == undefined && ++this.sh_wait < 10 && host != undefined) return;
  delete this.onEnterFrame;
  sh_start(text == undefined ? SH_DEMO : String(text));
};
