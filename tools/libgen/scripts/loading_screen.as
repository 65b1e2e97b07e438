this.nl_shown = -1;
this.nl_progress = function () {
  var total = _root.getBytesTotal();
  var loaded = _root.getBytesLoaded();
  var p = 100;
  if (total > 0) p = Math.floor(loaded * 100 / total);
  if (p > 100) p = 100;
  if (p < 0 || isNaN(p)) p = 0;
  if (p != this.nl_shown) {
    this.nl_shown = p;
    this.nl_bar._xscale = p;
    var lit = Math.round(p * this.nl_count / 100);
    for (var i = 0; i < this.nl_count; i++) this["nl_seg" + i]._alpha = i < lit ? 100 : 22;
    this.nl_pct.text = p + "%";
    trace("now_loading " + p + "%");
  }
  if (total > 0 && loaded >= total) {
    delete this.onEnterFrame;
    trace("now_loading complete");
    _root.play();
  }
};
_root.stop();
this.onEnterFrame = this.nl_progress;
this.nl_progress();
