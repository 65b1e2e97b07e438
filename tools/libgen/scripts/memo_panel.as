// A memo panel template: shows the topics and memos its parent (the bar's
// panel content) sets as topic1 ... topic4 and memo1 ... memo4, as HTML, in
// the fields pm_topic<k> and pm_memo<k> (pm_pairs of them). Played alone it
// shows sample texts. It stops open; a panel with pm_closes plays its own
// closing in frame 2 when its parent calls play().
stop();
this.pm_fill = function () {
  var host = this._parent;
  var alone = host == undefined || host.memo1 == undefined;
  for (var k = 1; k <= this.pm_pairs; k++) {
    var topic = alone ? "<b>Topic " + k + "</b>" : host["topic" + k];
    var memo = alone ? "Memo text " + k + ": a few lines about this page, shown when its button is clicked." : host["memo" + k];
    if (topic != undefined) this["pm_topic" + k].htmlText = topic;
    if (memo != undefined) this["pm_memo" + k].htmlText = memo;
  }
};
this.pm_fill();
