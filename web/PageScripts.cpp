// The inline scripts of a published page (PageScripts.h).

#include "web/PageScripts.h"

namespace marvique {

// The player makes one audio context per movie. Each is wrapped: while the
// browser holds it back, its currentTime follows the wall clock and the buffer
// sources the player schedules are stand-ins that end when their buffer would
// have, so the player goes on mixing (silently) and a timeline that follows
// its sound keeps going; once the context runs, real sources are scheduled
// on its own clock, shifted by the time already passed.
const char* const kSoundGateScript = "<script>\r\n" R"js((function () {
  "use strict";
  var Native = window.AudioContext || window.webkitAudioContext;
  var gates = [];
  // Whether the page's sound can be heard: false while the browser still holds
  // it back, waiting for the visitor's first click, tap or key.
  window.marviqueSoundOn = function () {
    for (var i = 0; i < gates.length; i++) if (gates[i].held) return false;
    return true;
  };
  if (!Native || Native.marviqueGated) return;
  function wallTime() { return performance.now() / 1000; }
  function getter(object, name) {
    for (var p = Object.getPrototypeOf(object); p; p = Object.getPrototypeOf(p)) {
      var d = Object.getOwnPropertyDescriptor(p, name);
      if (d && d.get) return d.get;
    }
    return function () { return undefined; };
  }
  // A buffer source that plays nothing: it ends when its buffer would have.
  function silentSource(context) {
    var source = new EventTarget(), timer = 0, ended = false;
    source.buffer = null;
    source.onended = null;
    source.loop = false;
    source.connect = function () {};
    source.disconnect = function () {};
    function end() {
      if (ended) return;
      ended = true;
      var event = new Event("ended");
      if (typeof source.onended === "function") source.onended(event);
      source.dispatchEvent(event);
    }
    // Like a real source, it never ends within the call that starts it.
    source.start = function (when) {
      var stop = (when || 0) + (source.buffer ? source.buffer.duration : 0);
      function wait() {
        var left = stop - context.currentTime;
        if (left > 0.0005) timer = setTimeout(wait, Math.max(1, left * 1000));
        else end();
      }
      timer = setTimeout(wait, Math.max(1, (stop - context.currentTime) * 1000));
    };
    source.stop = function () { clearTimeout(timer); setTimeout(end, 0); };
    return source;
  }
  function gate(context) {
    var nativeTime = getter(context, "currentTime"), nativeState = getter(context, "state");
    var nativeCreate = context.createBufferSource, nativeResume = context.resume, nativeSuspend = context.suspend;
    var g = { held: nativeState.call(context) !== "running", clock: 0, since: wallTime(), paused: false, offset: 0 };
    function clock() { return g.paused ? g.clock : g.clock + (wallTime() - g.since); }
    function release() {
      if (!g.held || nativeState.call(context) !== "running") return;
      g.offset = clock() - nativeTime.call(context);
      g.held = false;
    }
    context.addEventListener("statechange", release);
    Object.defineProperty(context, "currentTime", {
      configurable: true,
      get: function () { return g.held ? clock() : nativeTime.call(context) + g.offset; }
    });
    context.createBufferSource = function () {
      if (g.held) return silentSource(context);
      var source = nativeCreate.call(context), start = source.start;
      source.start = function (when) {
        var args = Array.prototype.slice.call(arguments);
        args[0] = Math.max(0, (when || 0) - g.offset);
        return start.apply(source, args);
      };
      return source;
    };
    context.suspend = function () {
      if (!g.paused) { g.clock = clock(); g.paused = true; }
      return nativeSuspend.apply(context, arguments);
    };
    context.resume = function () {
      if (g.paused) { g.since = wallTime(); g.paused = false; }
      return nativeResume.apply(context, arguments);
    };
    g.wake = function () { if (g.held) nativeResume.call(context).then(release, function () {}); };
    gates.push(g);
  }
  function Gated(options) {
    var context = options === undefined ? new Native() : new Native(options);
    gate(context);
    return context;
  }
  Gated.prototype = Native.prototype;
  Gated.marviqueGated = true;
  if (window.AudioContext) window.AudioContext = Gated;
  if (window.webkitAudioContext) window.webkitAudioContext = Gated;
  function wake() { for (var i = 0; i < gates.length; i++) gates[i].wake(); }
  ["pointerdown", "pointerup", "touchend", "keydown", "click"].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
})();)js" "\r\n</script>\r\n";

// fit first undoes its earlier scaling so that it measures the page at full size. Within one pixel
// nothing is done. Otherwise the scale is floored to three decimals: 390 of room for 800 needed
// gives 0.487. Because a transform leaves layout size unchanged, a negative bottom margin of
// floor(height × (1 − scale)) removes the emptied space below. For a 1000-pixel page that is
// −513px. It runs again on every resize.
const char* const kFitScript = "<script>\r\n" R"js((function () {
  var body = document.body, root = document.documentElement;
  function fit() {
    body.style.transform = "";
    body.style.marginBottom = "";
    root.style.overflowX = "";
    var needed = root.scrollWidth, room = root.clientWidth;
    if (needed <= room + 1) return;
    var scale = Math.floor(room / needed * 1000) / 1000;
    body.style.transformOrigin = "0 0";
    body.style.transform = "scale(" + scale + ")";
    root.style.overflowX = "hidden";
    body.style.marginBottom = -Math.floor(body.offsetHeight * (1 - scale)) + "px";
  }
  window.addEventListener("resize", fit);
  fit();
})();)js" "\r\n</script>\r\n";

}  // namespace marvique
