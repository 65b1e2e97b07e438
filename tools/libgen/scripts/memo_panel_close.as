// The closing of a memo panel template (its frame 2): it folds up and fades
// out within 20 frames, then hides.
stop();
this.onEnterFrame = function () {
  this._alpha -= 5;
  this._yscale = Math.max(0, this._yscale - 5);
  if (this._alpha <= 0) {
    this._visible = false;
    delete this.onEnterFrame;
  }
};
