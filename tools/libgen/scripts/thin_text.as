this.hover._visible = false;
this.hover.txt.autoSize = "left";
this.hover.onEnterFrame = function () {
  if (!this._visible) return;
  var w = this.txt._width + 12;
  var h = this.txt._height + 6;
  this.tt_box._width = w;
  this.tt_box._height = h;
  // Below right of the pointer; left of it or above it where the stage
  // ends, and inside the stage where there is no room either.
  var p = {x: this._parent._xmouse, y: this._parent._ymouse};
  this._parent.localToGlobal(p);
  var at = {x: p.x + 12, y: p.y + 18};
  if (at.x + w > Stage.width) at.x = Math.max(0, p.x - 4 - w);
  if (at.y + h > Stage.height) at.y = p.y - 8 - h;
  if (at.y < 0) at.y = Math.max(0, Stage.height - h);
  this._parent.globalToLocal(at);
  this._x = at.x;
  this._y = at.y;
};
if (this._parent == undefined) {
  this.hover.txt.text = "Button hint";
  this.hover._visible = true;
}
