// A clock that shows the visitor's time: the hands "ck_hour", "ck_minute"
// and "ck_second" are turned from the current time every frame.
this.stop();
this.onEnterFrame = function () {
  var now = new Date();
  var s = now.getSeconds() + now.getMilliseconds() / 1000;
  var m = now.getMinutes() + s / 60;
  var h = now.getHours() % 12 + m / 60;
  this.ck_second._rotation = s * 6;
  this.ck_minute._rotation = m * 6;
  this.ck_hour._rotation = h * 30;
};
