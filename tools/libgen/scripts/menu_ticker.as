// The news tickers (H_Ticker.swf on black, H_Ticker2.swf on white). The
// titles run from right to left through a window totalWidth wide and 25
// high, scrollingSpeed pixels every scrollingInterval milliseconds, each on
// a rounded tab, distance pixels apart; a title under the mouse lights up
// and holds the ticker, and a click follows its link.
//   <horizontal_news_ticker_01><settings posX="0" posY="0" distance="6" buttonBackgroundCornerRadius="6"
//   totalWidth="300" direction="right-left" scrollingInterval="20" scrollingSpeed="1" animationTime=".2" >
//   </settings><content><news title="Sale" url="sale.html" target="_self"></news></content>
//   </horizontal_news_ticker_01>
// Parameters: mt_name and the look: mt_back, mt_tab, mt_tabOver, mt_text, mt_textOver, mt_edge.

this.mt_height = 25;

this.mt_paint = function (tab, hot) {
  tab.clear();
  this.mc_box(tab, 0, 3, tab.w, this.mt_height - 6, hot ? this.mt_tabOver : this.mt_tab, 100, this.mt_radius);
  tab.t.textColor = hot ? this.mt_textOver : this.mt_text;
};

// One run of every title, `gap` apart; its length is the run's width plus a gap.
this.mt_run = function (strip, name, depth, x) {
  var run = strip.createEmptyMovieClip(name, depth);
  run._x = x;
  var at = 0;
  for (var k = 0; k < this.mt_news.length; k++) {
    var tab = run.createEmptyMovieClip("n" + k, 10 + k);
    tab.menu = this;
    tab.node = this.mt_news[k];
    var label = this.mc_label(tab, "t", 1, tab.node.attributes.title, "_sans", 12, this.mt_text, true);
    label._x = 10;
    label._y = Math.round((this.mt_height - label._height) / 2);
    tab.w = Math.ceil(label._width) + 20;
    tab._x = at;
    at += tab.w + this.mt_gap;
    this.mt_paint(tab, false);
    tab.onRollOver = function () {
      this.menu.mt_held = true;
      this.menu.mt_paint(this, true);
    };
    tab.onRollOut = function () {
      this.menu.mt_held = false;
      this.menu.mt_paint(this, false);
    };
    tab.onReleaseOutside = tab.onRollOut;
    tab.onRelease = function () { this.menu.mc_go(this.node.attributes.url, this.node.attributes.target); };
  }
  return at;
};

this.mt_build = function (root) {
  var s = {}, news = [];
  var nodes = root == null ? [] : this.mc_children(root);
  for (var i = 0; i < nodes.length; i++) {
    if (nodes[i].nodeName == "settings") s = nodes[i].attributes;
    if (nodes[i].nodeName == "content") news = this.mc_children(nodes[i]);
  }
  this.mt_news = news;
  this.mt_width = this.mc_number(s.totalWidth, 400);
  this.mt_gap = this.mc_number(s.distance, 6);
  this.mt_radius = this.mc_number(s.buttonBackgroundCornerRadius, 6);
  // pixels a millisecond
  this.mt_speed = this.mc_number(s.scrollingSpeed, 1) / Math.max(1, this.mc_number(s.scrollingInterval, 20));
  if (s.direction == "left-right") this.mt_speed = -this.mt_speed;

  var back = this.createEmptyMovieClip("mt_backClip", 1);
  this.mc_box(back, 0, 0, this.mt_width, this.mt_height, this.mt_back, 100, this.mt_radius, this.mt_edge);
  var strip = this.createEmptyMovieClip("mt_strip", 2);
  var mask = this.createEmptyMovieClip("mt_mask", 3);
  this.mc_box(mask, 2, 0, this.mt_width - 4, this.mt_height, 0x000000, 100, 0);
  strip.setMask(mask);
  // Enough runs side by side to fill the window while the first moves out.
  var length = news.length > 0 ? this.mt_run(strip, "r0", 1, 0) : 0;
  var runs = 1;
  if (length > 0) {
    while ((runs - 1) * length < this.mt_width) {
      this.mt_run(strip, "r" + runs, 1 + runs, runs * length);
      runs++;
    }
  }
  this.mt_length = length;
  this.mt_offset = 0;
  this.mt_held = false;
  this.mt_last = getTimer();
  trace("menu ready " + this.mt_name + " " + news.length + (news.length > 0 ? " " + news[0].attributes.title : ""));
  this.onEnterFrame = function () { this.mt_move(); };
};

this.mt_move = function () {
  var now = getTimer();
  var elapsed = now - this.mt_last;
  this.mt_last = now;
  if (this.mt_length <= 0) return;
  if (this.mt_held) return;
  var strip = this.mt_strip;
  strip._x -= elapsed * this.mt_speed;
  if (strip._x <= -this.mt_length) strip._x += this.mt_length;
  if (strip._x > this.mt_width) strip._x -= this.mt_length;
};

this.mc_start(this.mt_build,
              '<horizontal_news_ticker_01><settings distance="6" buttonBackgroundCornerRadius="6" totalWidth="400" ' +
              'scrollingInterval="20" scrollingSpeed="1" ></settings><content>' +
              '<news title="Spring sale: 20% off" url="#" target="_self"></news>' +
              '<news title="New gallery online" url="#" target="_self"></news>' +
              '<news title="Opening hours 9-17" url="#" target="_self"></news></content></horizontal_news_ticker_01>');
