// A page in a browser may hold its sound back until the visitor's first
// click, tap or key; the page's marviqueSoundOn() answers false until then.
// The loop waits for it, so that it starts from its beginning when it can be
// heard. Without the page's answer (the Flash plug-in, the program's own
// preview) it starts at once. A choice made on the sound control meanwhile
// (its common parent's sc_chosen) stands.
this.ssl_sound = new Sound(this);
this.ssl_sound.attachSound("bgsound");
this.ssl_held = function () {
  return flash.external.ExternalInterface.call("marviqueSoundOn") === false;
};
this.ssl_start = function () {
  this.ssl_sound.stop("bgsound");
  this.ssl_sound.start(0, 99999);
  trace("start_sound_loop " + (this.ssl_sound.duration > 0 ? "bgsound" : "nothing"));
};
if (this.ssl_held()) {
  trace("start_sound_loop waits for the page");
  this.ssl_wait = 0;
  this.onEnterFrame = function () {
    if (++this.ssl_wait % 4 != 0 || this.ssl_held()) return;
    delete this.onEnterFrame;
    if (!this._parent.sc_chosen) this.ssl_start();
  };
} else {
  this.ssl_start();
}
if (this._parent == undefined) {
  this.lineStyle(0, 0x000000, 0);
  this.beginFill(0x3F51B5, 100);
  this.moveTo(4, 4); this.lineTo(96, 4); this.lineTo(96, 26); this.lineTo(4, 26); this.lineTo(4, 4);
  this.endFill();
  this.createTextField("ssl_note", 1, 8, 6, 88, 18);
  this.ssl_note.textColor = 0xFFFFFF;
  this.ssl_note.text = "Sound loop";
}
stop();
