// The page starts the sound itself (the loop starter, or a start at a frame),
// so the control starts in the playing state. While the page in a browser
// holds sound back until the visitor's first click, tap or key (its
// marviqueSoundOn() answers false), the control shows the sound off.
this.sc_playing = true;
this.sc_time = 0;
this.sc_held = function () {
  return flash.external.ExternalInterface.call("marviqueSoundOn") === false;
};
this.sc_waiting = this.sc_held();
this.sc_show = function () {
  var on = this.sc_playing && !this.sc_waiting;
  this.sc_on._visible = on;
  this.sc_off._visible = !on;
};
this.sc_play = function () {
  stopAllSounds();
  this.sc_sound = new Sound(this);
  this.sc_sound.attachSound("bgsound");
  this.sc_sound.start(0, 99999);
  this.sc_playing = true;
  this._parent.sc_chosen = true;
  this.sc_show();
  trace("sound_control play " + (this.sc_sound.duration > 0 ? "bgsound" : "nothing"));
};
this.sc_stop = function () {
  stopAllSounds();
  this.sc_playing = false;
  this._parent.sc_chosen = true;
  this.sc_show();
  trace("sound_control stop");
};
this.sc_toggle = function () {
  if (this.sc_playing && !this.sc_waiting) this.sc_stop(); else this.sc_play();
};
this.sc_playbtn.onRelease = function () { this._parent.sc_play(); };
this.sc_stopbtn.onRelease = function () { this._parent.sc_stop(); };
this.sc_togglebtn.onRelease = function () { this._parent.sc_toggle(); };
this.onEnterFrame = function () {
  this.sc_time++;
  if (this.sc_waiting && this.sc_time % 4 == 0 && !this.sc_held()) {
    this.sc_waiting = false;
    this.sc_show();
    trace("sound_control hears the page");
  }
  if (!this.sc_playing || this.sc_waiting) return;
  for (var i = 0; i < 8; i++) {
    var bar = this.sc_on["sc_bar" + i];
    if (bar != undefined) bar._yscale = 45 + 55 * Math.abs(Math.sin(this.sc_time * 0.21 + i * 1.3));
  }
  this.sc_disc._rotation += 6;
};
this.sc_show();
