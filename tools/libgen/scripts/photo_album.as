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
// exported clips "album_photo_"i (from 0); the transition mask "album_effect"
// (transitions 0 to 4). The others are drawn here: 5 fades the photo in, 6
// and 7 reveal it by random lines or boxes, 8 and 9 fly it in from the right
// or the left, 10 and 11 fade it in band by band (rows, columns).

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
      // A photo chosen while the last one still arrives: that one arrives at once.
      if (this.album_old != undefined) this.album_finish();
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
        } else if (effect == 6 || effect == 7) {
          // "Random Line", "Random Box": the photo shows through lines or
          // boxes drawn in a random order.
          this.album_mask = this.album_pieces(box, d + 1, photo, effect == 6);
          photo.setMask(this.album_mask);
        } else if (effect == 10 || effect == 11) {
          // "Transparency Line" (rows from the top), "Transparency Line2"
          // (columns from the left): each band fades in after the one before.
          this.album_mask = this.album_bands(box, d + 1, photo, n - 1, effect == 10);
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

    // A filled rectangle drawn into a clip.
    g.album_rect = function (clip, x, y, w, h) {
      clip.beginFill(0xFFFFFF, 100);
      clip.moveTo(x, y);
      clip.lineTo(x + w, y);
      clip.lineTo(x + w, y + h);
      clip.lineTo(x, y + h);
      clip.lineTo(x, y);
      clip.endFill();
    };

    // A mask over the photo that grows by pieces in a random order: lines
    // 4 pixels high, or boxes of 20 pixels; it sets fx_done when whole.
    g.album_pieces = function (box, depth, photo, lines) {
      var mask = box.createEmptyMovieClip("mask" + depth, depth);
      mask._x = photo._x;
      mask._y = photo._y;
      var w = Math.ceil(photo._width), h = Math.ceil(photo._height);
      var size = lines ? 4 : 20;
      var pieces = [];
      for (var y = 0; y < h; y += size) {
        if (lines) {
          pieces.push([0, y, w, size]);
        } else {
          for (var x = 0; x < w; x += size) pieces.push([x, y, size, size]);
        }
      }
      for (var i = pieces.length - 1; i > 0; i--) {
        var j = Math.floor(Math.random() * (i + 1));
        var t = pieces[i];
        pieces[i] = pieces[j];
        pieces[j] = t;
      }
      mask.fx_pieces = pieces;
      mask.fx_next = 0;
      mask.fx_step = Math.max(1, Math.ceil(pieces.length / 16));
      mask.fx_done = false;
      mask.fx_album = this;
      mask.onEnterFrame = function () {
        var end = Math.min(this.fx_pieces.length, this.fx_next + this.fx_step);
        for (var k = this.fx_next; k < end; k++) {
          var p = this.fx_pieces[k];
          this.fx_album.album_rect(this, p[0], p[1], p[2], p[3]);
        }
        this.fx_next = end;
        if (end >= this.fx_pieces.length) this.fx_done = true;
      };
      return mask;
    };

    // Ten bands of the photo over the old one, each a copy of the photo masked
    // to its band, fading in one after the other; when all are there the
    // photo itself shows again and fx_done is set.
    g.album_bands = function (box, depth, photo, index, rows) {
      var bands = box.createEmptyMovieClip("bands" + depth, depth);
      bands._x = photo._x;
      bands._y = photo._y;
      var w = photo._width, h = photo._height, count = 10;
      for (var i = 0; i < count; i++) {
        var copy = bands.attachMovie("album_photo_" + index, "band" + i, 2 * i);
        var cut = bands.createEmptyMovieClip("cut" + i, 2 * i + 1);
        if (rows) {
          this.album_rect(cut, 0, Math.floor(i * h / count), w, Math.ceil(h / count) + 1);
        } else {
          this.album_rect(cut, Math.floor(i * w / count), 0, Math.ceil(w / count) + 1, h);
        }
        copy.setMask(cut);
        copy._alpha = 0;
      }
      photo._visible = false;
      bands.fx_photo = photo;
      bands.fx_count = count;
      bands.fx_frame = 0;
      bands.fx_done = false;
      bands.onEnterFrame = function () {
        this.fx_frame++;
        var all = true;
        for (var i = 0; i < this.fx_count; i++) {
          var a = Math.max(0, Math.min(100, (this.fx_frame - 2 * i) * 12));
          this["band" + i]._alpha = a;
          if (a < 100) all = false;
        }
        if (all) {
          this.fx_photo._visible = true;
          this.fx_done = true;
        }
      };
      return bands;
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
      if (done) this.album_finish();
    };

    // Ends the transition under way: the photo stands whole where it belongs
    // and the one before it is gone.
    g.album_finish = function () {
      var photo = this.album_current;
      if (this.album_mask != undefined) {
        photo.setMask(null);
        this.album_mask.removeMovieClip();
        this.album_mask = undefined;
      }
      if (this.album_move != 0) photo._x = this.album_endx;
      this.album_move = 0;
      photo._alpha = 100;
      photo._visible = true;
      this.album_old.removeMovieClip();
      this.album_old = undefined;
    };

    // Shows the first photo once the gallery's settings are there.
    g.album_start = function () {
      if (this.album_started || this.album_count == undefined) return;
      this.album_started = true;
      this.album_depth = 10;
      // The display shows nothing outside the photo's box: a photo flying in
      // comes from its edge, not from across the page.
      var clip = this.createEmptyMovieClip("album_view", 11);
      clip._x = this.sideshow._x;
      clip._y = this.sideshow._y;
      this.album_rect(clip, 0, 0, Number(this.album_width), Number(this.album_height));
      this.sideshow.setMask(clip);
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
