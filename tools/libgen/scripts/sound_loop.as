this.ssl_sound = new Sound(this);
this.ssl_sound.attachSound("bgsound");
this.ssl_sound.start(0, 99999);
trace("start_sound_loop " + (this.ssl_sound.duration > 0 ? "bgsound" : "nothing"));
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
