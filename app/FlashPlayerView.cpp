/*
 * Shows a Flash movie through a Ruffle player on a page served by the loopback server, and turns
 * the view's operations into script calls on that page. SetMovie reads the file and adds the
 * bridge when AddPlayerBridge accepts it. It serves the bytes from memory under a fresh
 * "movie/<n>" prefix, with the movie's folder behind that prefix, and asks the page to load the
 * URL. Scripts sent before the page has loaded wait in pending_ and run in order on loadFinished.
 * Each load carries a rising number, so only the page's report for the newest load sets ShownTimes
 * and emits MovieShown. An event filter on the web view's child widgets passes mouse events
 * through the mouse layer, which decides what is reported, what reaches the player and when the
 * popup opens.
 */
#include "app/FlashPlayerView.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWheelEvent>

#include "app/LocalWebServer.h"
#include "app/WebEngineSetup.h"
#include "compose/StepMarks.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

// Path of the host page inside the loopback server; the constructor stores the page there and
// loads its URL.
constexpr char kHostPagePath[] = "player/index.html";

// The page every player view shows: one Ruffle player filling the view,
// created anew for each movie, and the functions the view calls.
QByteArray HostPage() {
  TLocalWebServer& server = TLocalWebServer::Instance();
  // The page keeps one player at a time: load removes the previous one first, and the "loading ===
  // player" checks drop events and promises of a player already replaced. firstFrame sets shown to
  // -1 after its report, so each load is reported at most once, whether the call comes through the
  // window function or from loadeddata. call reaches the movie only while readyState is 2 and
  // returns undefined otherwise; frame turns that into -1 and subtracts one from a real frame, so
  // frame 1 reads as 0.
  QByteArray page = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>player</title><link rel="icon" href="data:,">
<style>html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; background: #fff; }
#stage { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
#stage > * { display: block; width: 100%; height: 100%; }</style>
@RUFFLE@
</head><body><div id="stage"></div><script>
(() => {
  const stage = document.getElementById('stage');
  let player = null;
  const api = () => player && player.ruffle ? player.ruffle() : null;
  // The number of the load shown; its first frame is reported once it has
  // been drawn, with the milliseconds from the load to the movie asked for,
  // to its header read, to its first frame run and to that frame drawn.
  let shown = 0, started = 0, header = 0, movieUrl = '';
  const firstFrame = () => {
    const number = shown;
    if (number < 0) return;
    shown = -1;
    const run = performance.now() - started;
    const fetched = performance.getEntriesByName(movieUrl).pop();
    const asked = fetched ? fetched.fetchStart - started : 0;
    performance.clearResourceTimings();
    requestAnimationFrame(() => {
      const drawn = performance.now() - started;
      const times = [asked, header, run, drawn].map((t) => t.toFixed(1)).join(' ');
      console.debug(@PREFIX@ + 'shown ' + number + ' ' + times);
    });
  };
  window.@FIRSTFRAME@ = firstFrame;
  const call = (name, ...args) => {
    const r = api();
    if (!r || player.readyState !== 2) return undefined;
    try { return r.callExternalInterface(name, ...args); } catch (e) { return undefined; }
  };
  window.marvique = {
    load(url, options, number) {
      if (player) { player.remove(); player = null; }
      document.body.style.background = options.backgroundColor || '#fff';
      shown = number;
      started = performance.now();
      header = 0;
      if (!url) return;
      movieUrl = new URL(url, location.href).href;
      player = window.RufflePlayer.newest().createPlayer();
      stage.appendChild(player);
      // A software renderer makes Ruffle offer a notice over the movie when the
      // mouse first enters it; the view is not a web page, so it never shows.
      if (player.shadowRoot) {
        const style = document.createElement('style');
        style.textContent = '#hardware-acceleration-modal { display: none !important; }';
        player.shadowRoot.appendChild(style);
      }
      // A movie without the bridge never calls in: its data loaded stands for its first frame.
      const loading = player;
      player.addEventListener('loadedmetadata', () => {
        if (loading === player) header = performance.now() - started;
      });
      player.addEventListener('loadeddata', () => {
        if (loading === player && !options.bridged) firstFrame();
      });
      const config = Object.assign({ url, allowScriptAccess: true }, options);
      delete config.bridged;
      player.ruffle().load(config).then(() => {
        if (loading === player) player.ruffle().traceObserver = (text) => console.debug(@PREFIX@ + 'trace ' + text);
      }).catch((e) => console.error('the player refused the movie: ' + e));
    },
    frame() {
      const f = call('marviqueCurrentFrame');
      return typeof f === 'number' && f >= 1 ? f - 1 : -1;
    },
    ready() { return !!player && player.readyState === 2; },
    setVariable(name, value) { call('marviqueSetVariable', name, value); },
    play() {
      const r = api();
      if (r) { try { r.play(); } catch (e) {} }
      call('marviquePlay');
    },
  };
})();
</script></body></html>
)";
  // The placeholders are filled after the literal is built: the Ruffle script tags, the message
  // prefix as a script string, and the name of the window function that reports the first frame.
  page.replace("@RUFFLE@", server.RuffleScripts());
  page.replace("@PREFIX@", JsString(QString::fromLatin1(kPageMessagePrefix)).toUtf8());
  page.replace("@FIRSTFRAME@", kBridgeFirstFrame);
  return page;
}

// Press and double click map to their own messages, and every other event type maps to the
// button's up message. For a button other than left, right or middle, *known becomes false and the
// returned Move is only a filler, which the caller discards.
TMouseMessage MessageOf(QEvent::Type type, Qt::MouseButton button, bool* known) {
  *known = true;
  const bool down = type == QEvent::MouseButtonPress, dbl = type == QEvent::MouseButtonDblClick;
  switch (button) {
    case Qt::LeftButton:
      return down ? TMouseMessage::LeftDown : dbl ? TMouseMessage::LeftDoubleClick : TMouseMessage::LeftUp;
    case Qt::RightButton:
      return down ? TMouseMessage::RightDown : dbl ? TMouseMessage::RightDoubleClick : TMouseMessage::RightUp;
    case Qt::MiddleButton:
      return down ? TMouseMessage::MiddleDown : dbl ? TMouseMessage::MiddleDoubleClick : TMouseMessage::MiddleUp;
    default:
      *known = false;
      return TMouseMessage::Move;
  }
}

// Formats the low 24 bits as a CSS colour padded to six hex digits: 0x00FF00 gives "#00ff00", and
// 0x1FF gives "#0001ff".
QString ColorText(int rgb) { return QString("#%1").arg(rgb & 0xFFFFFF, 6, 16, QChar('0')); }

// Shared by every view, so each served movie gets a prefix of its own and never reuses the URL of
// an earlier movie, even one shown by another view.
int nextServedMovie = 0;

}  // namespace

// Each view stores the host page again under the same path before loading it; the filter installed
// on view_ is what later hooks the view's child widgets.
TShockwaveFlashEx::TShockwaveFlashEx(QWidget* parent) : QWidget(parent) {
  TLocalWebServer& server = TLocalWebServer::Instance();
  server.SetFile(kHostPagePath, HostPage());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(this);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  page_ = new TWebPage(view_);
  view_->setPage(page_);
  layout->addWidget(view_);
  view_->installEventFilter(this);

  // pageReady_ follows the latest load result; on success the queue is taken out with
  // std::exchange and its scripts run in the order they were queued.
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    pageReady_ = ok;
    if (!ok) return;
    for (const QString& script : std::exchange(pending_, {})) page_->runJavaScript(script);
  });
  // A "shown" report counts only with exactly five parts, the newest load's number and a movie
  // still served, so reports of earlier loads or of an empty load are ignored. With loadNumber_ 3,
  // "shown 3 12.0 40.5 80.1 96.3" sets Asked 12, Header 40.5, FirstFrame 80.1 and Drawn 96.3.
  connect(page_, &TWebPage::PageMessage, this, [this](const QString& message) {
    if (message.startsWith("trace ")) emit Trace(message.mid(6));
    if (!message.startsWith("shown ")) return;
    const QStringList parts = message.mid(6).split(' ');
    if (parts.size() != 5 || parts[0].toInt() != loadNumber_ || servedPrefix_.isEmpty()) return;
    shownTimes_ = {parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(), parts[4].toDouble()};
    emit MovieShown();
  });
  connect(page_, &TWebPage::ConsoleMessage, this,
          [this](int, const QString& message, const QString&, int) { emit PlayerLog(message); });
  page_->load(server.UrlFor(kHostPagePath));
}

// Takes this view's movie and folder mapping out of the shared server, where they would otherwise
// stay after the view is gone.
TShockwaveFlashEx::~TShockwaveFlashEx() { ReleaseServed(); }

// Scripts sent before a successful page load are queued and later run by the loadFinished handler;
// after a failed load pageReady_ is false, so they queue again.
void TShockwaveFlashEx::RunWhenReady(const QString& script) {
  if (pageReady_)
    page_->runJavaScript(script);
  else
    pending_.push_back(script);
}

// Removes both the in-memory movie and the folder mapping under its prefix; with no movie served
// it does nothing, so repeated calls are harmless.
void TShockwaveFlashEx::ReleaseServed() {
  if (servedPrefix_.isEmpty()) return;
  TLocalWebServer& server = TLocalWebServer::Instance();
  server.RemoveFile(servedPrefix_ + "/" + servedFile_);
  server.RemoveFolder(servedPrefix_);
  servedPrefix_.clear();
  servedFile_.clear();
}

// Builds the script object literal passed to load. contextMenu follows the menu flag,
// backgroundColor appears only when a colour is set, and bridged makes the page wait for the
// bridge's report instead of loadeddata. With the menu on, background 0x336699 and a bridged
// movie, the fields are contextMenu 'rightClickOnly', backgroundColor the string #336699, and
// bridged true.
QString TShockwaveFlashEx::LoadOptions() const {
  QString options = QString("{contextMenu: %1").arg(mouse_.Menu ? "'rightClickOnly'" : "'off'");
  if (background_ >= 0) options += ", backgroundColor: " + JsString(ColorText(background_));
  if (info_.Bridged) options += ", bridged: true";
  return options + "}";
}

bool TShockwaveFlashEx::SetMovie(const QString& path) {
  // Everything about the earlier movie is cleared first, so no path through SetMovie leaves it
  // served.
  ReleaseServed();
  movie_ = path;
  movieError_.clear();
  info_ = {};
  if (path.isEmpty()) {
    // An empty path still sends a load with no URL, which removes the page's player and counts as
    // a new load.
    RunWhenReady("marvique.load('', " + LoadOptions() + ", " + QString::number(++loadNumber_) + ")");
    return true;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    movieError_ = path + ": " + file.errorString();
    // An unreadable file also clears the page; since nothing is served, no shown report for it
    // will count.
    RunWhenReady("marvique.load('', " + LoadOptions() + ", " + QString::number(++loadNumber_) + ")");
    return false;
  }
  QByteArray bytes = file.readAll();
  file.close();
  MarkStep(("player: " + QFileInfo(path).fileName() + " read").toStdString());
  // On success the bytes become AddPlayerBridge's result, and info_ is passed for it to fill. On
  // an ESWFError the bytes stay as read and movieError_ records the reason, yet SetMovie still
  // returns true.
  try {
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
    std::vector<uint8_t> bridged = AddPlayerBridge(data, &info_);
    bytes = QByteArray(reinterpret_cast<const char*>(bridged.data()), static_cast<qsizetype>(bridged.size()));
  } catch (const ESWFError& error) {
    // Not a movie the bridge understands: the player gets the file as it is.
    movieError_ = path + ": " + QString::fromStdString(error.what());
  }
  TLocalWebServer& server = TLocalWebServer::Instance();
  QFileInfo info(path);
  servedPrefix_ = "movie/" + QString::number(++nextServedMovie);
  servedFile_ = info.fileName();
  server.AddFolder(servedPrefix_, info.absolutePath());
  server.SetFile(servedPrefix_ + "/" + servedFile_, bytes);
  MarkStep(("player: " + servedFile_ + " bridged and served").toStdString());
  LoadCurrent();
  return true;
}

// Reloads whatever is served now, or clears the page when nothing is; every call takes a new load
// number, so a report from the previous load no longer counts.
void TShockwaveFlashEx::LoadCurrent() {
  QString url = servedPrefix_.isEmpty()
                    ? QString()
                    : TLocalWebServer::Instance().UrlFor(servedPrefix_ + "/" + servedFile_).toString(QUrl::FullyEncoded);
  RunWhenReady("marvique.load(" + JsString(url) + ", " + LoadOptions() + ", " + QString::number(++loadNumber_) + ")");
}

void TShockwaveFlashEx::Play() { RunWhenReady("marvique.play()"); }

int TShockwaveFlashEx::CurrentFrame() {
  // Returns -1 without touching the page when it is not ready or nothing is served; otherwise it
  // asks the page's frame function, and a result that is not an integer also gives -1.
  if (!pageReady_ || servedPrefix_.isEmpty()) return -1;
  QVariant frame = RunScriptSync(page_, "marvique.frame()");
  bool ok = false;
  int value = frame.toInt(&ok);
  return ok ? value : -1;
}

void TShockwaveFlashEx::SetVariable(const QString& name, const QString& value) {
  RunWhenReady("marvique.setVariable(" + JsString(name) + ", " + JsString(value) + ")");
}

void TShockwaveFlashEx::SetBackgroundColor(int rgb) {
  // Every negative value means the movie's own colour, and other values keep only their low 24
  // bits, so 0x1336699 equals 0x336699. An unchanged colour does nothing; a change reloads a
  // served movie from its start so the page gets the new option.
  int colour = rgb < 0 ? -1 : (rgb & 0xFFFFFF);
  if (colour == background_) return;
  background_ = colour;
  if (!servedPrefix_.isEmpty()) LoadCurrent();
}

// The next load's contextMenu option picks up the new flag.
void TShockwaveFlashEx::SetMenu(bool on) { mouse_.Menu = on; }

void TShockwaveFlashEx::SetPopupMenu(QMenu* menu) {
  popup_ = menu;
  mouse_.HasPopupMenu = menu != nullptr;
}

QPixmap TShockwaveFlashEx::Snapshot() { return view_->grab(); }

bool TShockwaveFlashEx::WaitUntilPlaying(int timeoutMs) {
  if (servedPrefix_.isEmpty()) return false;
  const bool bridged = info_.Bridged;
  // A bridged movie counts as playing once the bridge returns a frame, and any other movie once
  // the page's player is ready; WaitUntil runs this check until it holds or timeoutMs passes.
  return WaitUntil(
      [&] {
        if (!pageReady_) return false;
        if (bridged) return CurrentFrame() >= 0;
        return RunScriptSync(page_, "marvique.ready()").toBool();
      },
      timeoutMs);
}

bool TShockwaveFlashEx::eventFilter(QObject* watched, QEvent* event) {
  // The web view draws and takes input through child widgets it creates as it
  // goes; each gets the mouse layer.
  if (watched == view_) {
    if (event->type() == QEvent::ChildAdded) {
      auto* child = static_cast<QChildEvent*>(event)->child();
      // Only widget children are hooked; each one's events then go through the branch below.
      if (child->isWidgetType()) child->installEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return QWidget::eventFilter(watched, event);

  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Positions are mapped from the child widget into this view, so the signals and the popup
      // use the view's coordinates.
      QPoint pos = widget->mapTo(this, mouse->position().toPoint());
      TMouseDecision d;
      if (event->type() == QEvent::MouseMove) {
        d = mouse_.Handle(TMouseMessage::Move);
      } else {
        bool known = false;
        TMouseMessage message = MessageOf(event->type(), mouse->button(), &known);
        // Events of other buttons pass on unchanged, without going through the mouse layer.
        if (!known) return QWidget::eventFilter(watched, event);
        d = mouse_.Handle(message);
      }
      if (d.Report == TMouseReport::Move) emit MouseMove(mouse->modifiers(), pos);
      if (d.Report == TMouseReport::Down) emit MouseDown(mouse->modifiers(), pos);
      if (d.Report == TMouseReport::Up) emit MouseUp(mouse->modifiers(), pos);
      // popup_ is a QPointer, so a menu that has been deleted reads as null and is not shown.
      if (d.ShowPopupMenu && popup_) popup_->popup(mapToGlobal(pos));
      // Returning true swallows the event, so the player never sees what the mouse layer holds
      // back.
      return !d.ReachesPlayer;
    }
    case QEvent::Wheel:
      // The mouse layer is told of the wheel, but the wheel event always reaches the player.
      mouse_.Handle(TMouseMessage::Wheel);
      return false;
    case QEvent::ContextMenu:
      // The right button is the mouse layer's (and the player's own menu, when on).
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

}  // namespace marvique
