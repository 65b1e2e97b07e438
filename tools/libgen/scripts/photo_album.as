// The "mouseover" template: the roll-over clip of an album thumbnail, and the
// album's behaviour. The gallery places two of these over each thumbnail:
// "mouseover"n lights up while the mouse is over thumbnail n, "mouseoverii"n
// marks the thumbnail whose photo is shown. The first one to run installs
// the gallery's functions, which its buttons call, and drives it:
//
//   album_show(n)     shows photo n (1 based) in "sideshow" with the chosen
//                     transition and marks its thumbnail
//   album_next()      the photo after the current one
//   album_hover(n, on)
//   album_page(step)  the page of thumbnails before (-1) or after (1)
//
// It reads the gallery's members album_count, album_pages, album_perpage,
// album_thumbs, album_autoplay, album_delay (frames), album_effect,
// album_width and album_height, and keeps currentthumb, currentbut,
// currentmouseoverii and currentpage on the gallery. The full photos are the
// exported clips "album_photo_"i (from 0); the transition mask "album_effect".

var g = this._parent;
var isMark = this._name.indexOf("mouseoverii") == 0;
if (isMark) {
  var tint = new Color(this);
  tint.setRGB(0xFFB300);
}

if (g == undefined) {
  // Played alone: the highlight, pulsing.
  this.onEnterFrame = function () {
    this._alpha = 60 + 40 * Math.sin(getTimer() / 300);
  };
} else {
  this._visible = false;
  if (g.album_ctl == undefined) {
    g.album_ctl = this;

    g.album_clip = function (prefix, n) {
      return this[prefix + n];
    };

    g.album_page = function (step) {
      var pages = Number(this.album_pages);
      var page = Math.max(0, Math.min(pages - 1, this.currentpage + step));
      this.album_showpage(page);
    };

    g.album_showpage = function (page) {
      this.currentpage = page;
      var per = Number(this.album_perpage);
      for (var n = 1; n <= this.album_count; n++) {
        var shown = this.album_thumbs && Math.floor((n - 1) / per) == page;
        // A thumbnail of another page and its button are out of the way.
        this.album_clip("thumb", n)._visible = this.album_clip("thumbbut", n)._visible = shown;
        this.album_clip("mouseoverii", n)._visible = shown && n == this.currentthumb;
        if (!shown) this.album_clip("mouseover", n)._visible = false;
      }
      var more = this.album_pages > 1 && this.album_thumbs;
      this.scrollbutt0._visible = this.scrollhit0._visible = more && page > 0;
      this.scrollbutt1._visible = this.scrollhit1._visible = more && page < this.album_pages - 1;
    };

    g.album_hover = function (n, on) {
      var over = this.album_clip("mouseover", n);
      over._visible = on && this.album_clip("thumb", n)._visible;
      var thumb = this.album_clip("thumb", n);
      thumb._xscale = thumb._yscale = on ? 110 : 100;
    };

    g.album_show = function (n) {
      if (n < 1 || n > this.album_count || n == this.currentthumb) return;
      var box = this.sideshow;
      this.album_depth += 2;
      var d = this.album_depth;
      var photo = box.attachMovie("album_photo_" + (n - 1), "photo" + d, d);
      photo._x = Math.round((this.album_width - photo._width) / 2);
      photo._y = Math.round((this.album_height - photo._height) / 2);
      var old = this.album_current;
      this.album_current = photo;
      this.album_mask = undefined;
      this.album_move = 0;
      if (old != undefined) {
        var effect = Number(this.album_effect);
        var mask = effect >= 0 && effect <= 4 ? box.attachMovie("album_effect", "mask" + d, d + 1) : undefined;
        if (mask != undefined) {
          mask._x = photo._x;
          mask._y = photo._y;
          mask._xscale = photo._width;
          mask._yscale = photo._height;
          photo.setMask(mask);
          this.album_mask = mask;
        } else if (effect == 8 || effect == 9) {
          // "Move Fly": the photo flies in from the right (or the left).
          this.album_move = effect == 8 ? 1 : -1;
          this.album_endx = photo._x;
          photo._x += this.album_move * this.album_width;
        } else {
          photo._alpha = 0;
        }
        this.album_old = old;
      }
      var mark = this.album_clip("mouseoverii", this.currentthumb);
      if (mark != undefined) mark._visible = false;
      this.currentthumb = n;
      this.currentmouseoverii = "mouseoverii" + n;
      var per = Number(this.album_perpage);
      this.album_showpage(Math.floor((n - 1) / per));
      this.album_wait = 0;
      trace("photo album shows " + n);
    };

    g.album_next = function () {
      this.album_show(this.currentthumb % this.album_count + 1);
    };

    // One frame of the transition under way.
    g.album_step = function () {
      var photo = this.album_current;
      if (this.album_old == undefined) return;
      var done = false;
      if (this.album_mask != undefined) {
        done = this.album_mask.fx_done;
      } else if (this.album_move != 0) {
        photo._x -= this.album_move * Math.max(4, Math.abs(photo._x - this.album_endx) / 4);
        if ((photo._x - this.album_endx) * this.album_move <= 0) {
          photo._x = this.album_endx;
          done = true;
        }
      } else {
        photo._alpha = Math.min(100, photo._alpha + 8);
        done = photo._alpha >= 100;
      }
      if (done) {
        if (this.album_mask != undefined) {
          photo.setMask(null);
          this.album_mask.removeMovieClip();
          this.album_mask = undefined;
        }
        this.album_old.removeMovieClip();
        this.album_old = undefined;
      }
    };

    // Shows the first photo once the gallery's settings are there.
    g.album_start = function () {
      if (this.album_started || this.album_count == undefined) return;
      this.album_started = true;
      this.album_depth = 10;
      this.currentthumb = 0;
      this.currentpage = 0;
      this.album_show(1);
    };

    this.onEnterFrame = function () {
      var g = this._parent;
      g.album_start();
      if (!g.album_started) return;
      g.album_step();
      // The delay counts frames, so a transition always gets its time.
      if (g.album_autoplay && g.album_count > 1 && ++g.album_wait >= g.album_delay) g.album_next();
    };
    g.album_start();
  }
}
stop();
