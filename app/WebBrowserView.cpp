/*
 * Wraps a web view whose page gets a script on each main-frame document that reports selection and
 * content changes through the console; TWebPage hands those on as PageMessage, and the constructor
 * turns them into CommandStateChange(CommandUpdate). Navigate sends http(s) and blank addresses
 * straight to the page, but serves any other path by registering its folder with the loopback
 * server under a fresh "web/<n>" prefix, dropping the previous one first. LocalAddress maps served
 * addresses back to file URLs for LocationURL, the hover text and DocumentComplete. loading_ is
 * set by Navigate and the load signals and read by WaitForLoad and AskMoviesPlaying, while queries
 * and editing commands block in RunScriptSync with events running.
 */
#include "app/WebBrowserView.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "app/LocalWebServer.h"
#include "app/WebEngineSetup.h"

namespace marvique {

namespace {

// Shared by every view, so each local Navigate takes a prefix number no earlier local Navigate of
// any view took; the third local load in the program is served as "web/3".
int nextServedFolder = 0;

// Reports changes of the selection and the content, after which the editing
// commands' state may differ (the toolbar of the HTML content editor follows it).
QString CommandStateScript() {
  // The window flag keeps a second run in the same document from adding the listeners twice.
  // Events that arrive before the zero-delay timer fires are reported once, and the console text
  // starts with the JS literal of kPageMessagePrefix, which TWebPage strips before emitting
  // PageMessage.
  return QString(R"((() => {
  if (window.__marviqueCommandState) return;
  window.__marviqueCommandState = true;
  let queued = false;
  const report = () => {
    if (queued) return;
    queued = true;
    setTimeout(() => { queued = false; console.debug(%1 + 'commandstate'); }, 0);
  };
  for (const type of ['selectionchange', 'input', 'keyup', 'mouseup'])
    document.addEventListener(type, report, true);
})();)")
      .arg(JsString(QString::fromLatin1(kPageMessagePrefix)));
}

// Answers with an object instead of throwing, so FindElementPosition can raise the message in C++.
// The id compares without letter case and the first match in document order wins; an element at
// offsetLeft 10 inside an offset parent at 30 gives left 40.
constexpr char kFindElementScript[] = R"((() => {
  if (!(document instanceof HTMLDocument) || !document.documentElement) return { error: 'Invalid HTML document' };
  if (!document.body) return { error: "Can't find <body> element" };
  const wanted = %1.toLowerCase();
  for (const el of document.body.getElementsByTagName('*')) {
    if (!el.id || el.id.toLowerCase() !== wanted) continue;
    let left = 0, top = 0;
    for (let e = el; e; e = e.offsetParent) { left += e.offsetLeft; top += e.offsetTop; }
    return { found: true, left, top };
  }
  return { found: false };
})())";

// The player puts its own element in place of each movie's <object> or
// <embed>; until it has, the movie's element stands there still.
constexpr char kMoviesPlayingScript[] = R"((() => {
  const players = [...document.querySelectorAll('ruffle-player, ruffle-object, ruffle-embed')];
  const waiting = document.querySelectorAll(
    'object[type="application/x-shockwave-flash"], embed[type="application/x-shockwave-flash"], ' +
    'object[data$=".swf" i], embed[src$=".swf" i]');
  return waiting.length === 0 && players.every((p) => p.readyState === 2);
})())";

}  // namespace

TWebBrowserView::TWebBrowserView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(this);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  // The page is a child of the view, so it is destroyed along with it.
  page_ = new TWebPage(view_);
  view_->setPage(page_);
  layout->addWidget(view_);

  // DocumentReady runs the script once for each loaded document, so the listeners come back after
  // every navigation; sub-frames get none, so edits inside frames send no report.
  QWebEngineScript script;
  script.setName("marvique-command-state");
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(CommandStateScript());
  page_->scripts().insert(script);

  connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& title) { emit TitleChange(title); });
  // Served addresses show in their local file form; an empty URL, sent when the pointer leaves a
  // link, stays empty so the status text clears.
  connect(page_, &QWebEnginePage::linkHovered, this,
          [this](const QString& url) { emit StatusTextChange(url.isEmpty() ? url : LocalAddress(QUrl(url))); });
  connect(page_, &QWebEnginePage::loadStarted, this, [this] { loading_ = true; });
  // Fires whether or not the load succeeded, with the address in its local form.
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) {
    loading_ = false;
    emit DocumentComplete(LocationURL());
  });
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl&) {
    QWebEngineHistory* history = page_->history();
    // The cached state makes the signal go out only when a history button actually flips; the
    // assignment inside the emit updates the cache.
    if (history->canGoBack() != canGoBack_) emit CommandStateChange(CommandBack, canGoBack_ = history->canGoBack());
    if (history->canGoForward() != canGoForward_)
      emit CommandStateChange(CommandForward, canGoForward_ = history->canGoForward());
  });
  connect(page_, &TWebPage::PageMessage, this, [this](const QString& message) {
    // Only the command-state report is acted on; other page messages are ignored here.
    if (message == "commandstate") emit CommandStateChange(CommandUpdate, true);
  });
}

// Unregisters the served folder, so the server stops serving it for this view.
TWebBrowserView::~TWebBrowserView() { ReleaseServed(); }

void TWebBrowserView::ReleaseServed() {
  // Nothing served (before any local load, or after a blank or http(s) one): nothing to remove.
  if (servedPrefix_.isEmpty()) return;
  TLocalWebServer::Instance().RemoveFolder(servedPrefix_);
  servedPrefix_.clear();
  servedFolder_.clear();
}

void TWebBrowserView::Navigate(const QString& address) {
  QString trimmed = address.trimmed();
  const bool blank = trimmed.isEmpty() || trimmed.compare("about:blank", Qt::CaseInsensitive) == 0;
  // A blank view asked for a blank page again has nothing to load.
  if (blank && address_ == address && !loading_ && page_->url() == QUrl("about:blank")) return;
  address_ = address;
  // Set before setUrl, so a WaitForLoad straight after Navigate does not return before loadStarted
  // arrives.
  loading_ = true;
  if (blank) {
    page_->setUrl(QUrl("about:blank"));
    ReleaseServed();
    return;
  }
  QUrl given(trimmed);
  if (given.scheme() == "http" || given.scheme() == "https") {
    page_->setUrl(given);
    ReleaseServed();
    return;
  }
  // Anything other than http(s) is taken as a local path: a file URL gives its local file,
  // otherwise the trimmed text itself. "/tmp/site/index.html" serves "/tmp/site" as "web/<n>" and
  // loads "web/<n>/index.html".
  QString path = given.scheme() == "file" ? given.toLocalFile() : trimmed;
  QFileInfo file(path);
  // The previous prefix goes first, so a view has at most one folder registered at a time.
  ReleaseServed();
  servedPrefix_ = "web/" + QString::number(++nextServedFolder);
  servedFolder_ = file.absolutePath();
  TLocalWebServer& server = TLocalWebServer::Instance();
  server.AddFolder(servedPrefix_, servedFolder_, true);
  QUrl url = server.UrlFor(servedPrefix_ + "/" + file.fileName());
  // Only a file URL's query and fragment are carried over to the served address.
  if (given.scheme() == "file") {
    url.setQuery(given.query());
    url.setFragment(given.fragment());
  }
  page_->setUrl(url);
}

QString TWebBrowserView::LocalAddress(const QUrl& url) const {
  QString path = TLocalWebServer::Instance().PathOf(url);
  if (!servedPrefix_.isEmpty() && path.startsWith(servedPrefix_ + "/")) {
    QUrl local = QUrl::fromLocalFile(servedFolder_ + "/" + path.mid(servedPrefix_.size() + 1));
    local.setQuery(url.query());
    local.setFragment(url.fragment());
    return local.toString();
  }
  return url.toString();
}

QString TWebBrowserView::LocationURL() const {
  // Empty before any Navigate, even though the page already has a URL.
  if (address_.isEmpty()) return {};
  return LocalAddress(page_->url());
}

QString TWebBrowserView::Title() const { return page_->title(); }

bool TWebBrowserView::WaitForLoad(int timeoutMs) {
  // Polls loading_ every 10 ms while events run, so loadFinished can clear it; false when the time
  // runs out.
  return WaitUntil([this] { return !loading_; }, timeoutMs);
}

QVariant TWebBrowserView::Run(const QString& script) { return RunScriptSync(page_, script); }

TElementPosition TWebBrowserView::FindElementPosition(const QString& id) {
  // The id goes in as a JS string literal, so quotes in it stay inside the literal. A timeout
  // gives an invalid QVariant, whose empty map reads as not found at (0, 0).
  QVariantMap answer = Run(QString::fromLatin1(kFindElementScript).arg(JsString(id))).toMap();
  if (answer.contains("error")) throw EBrowserDocumentError(answer.value("error").toString().toStdString());
  TElementPosition position;
  position.Found = answer.value("found").toBool();
  position.Left = answer.value("left").toInt();
  position.Top = answer.value("top").toInt();
  return position;
}

void TWebBrowserView::AskMoviesPlaying(std::function<void(bool)> answer) {
  // A load under way counts as not playing, and the answer comes at once, before this returns;
  // otherwise the callback runs later from the event loop.
  if (loading_) {
    answer(false);
    return;
  }
  page_->runJavaScript(QString::fromLatin1(kMoviesPlayingScript),
                       [answer = std::move(answer)](const QVariant& playing) { answer(playing.toBool()); });
}

void TWebBrowserView::SetDesignMode(bool on) {
  Run(QString("document.designMode = '%1'").arg(on ? "on" : "off"));
}

bool TWebBrowserView::DesignMode() { return Run("document.designMode").toString() == "on"; }

bool TWebBrowserView::ExecCommand(const QString& command, bool showUI, const QString& value) {
  QString argument = value;
  const bool asksAddress = command.compare("CreateLink", Qt::CaseInsensitive) == 0 ||
                           command.compare("InsertImage", Qt::CaseInsensitive) == 0;
  // Only with showUI and no value do CreateLink and InsertImage ask; cancelling or entering
  // nothing returns false without running the command.
  if (showUI && asksAddress && argument.isEmpty()) {
    bool ok = false;
    argument = QInputDialog::getText(this, command, "URL:", QLineEdit::Normal, "http://", &ok);
    if (!ok || argument.isEmpty()) return false;
  }
  static const QRegularExpression hexColour("^[0-9A-Fa-f]{6}$");
  // "FF8800" becomes "#FF8800"; a value that already has "#", or any other form, passes unchanged,
  // and other commands are never touched.
  if (command.compare("ForeColor", Qt::CaseInsensitive) == 0 && hexColour.match(argument).hasMatch())
    argument.prepend('#');
  // A script timeout gives an invalid QVariant, which reads as false.
  return Run(QString("document.execCommand(%1, false, %2)").arg(JsString(command), JsString(argument))).toBool();
}

bool TWebBrowserView::QueryCommandEnabled(const QString& command) {
  return Run(QString("document.queryCommandEnabled(%1)").arg(JsString(command))).toBool();
}

bool TWebBrowserView::QueryCommandState(const QString& command) {
  return Run(QString("document.queryCommandState(%1)").arg(JsString(command))).toBool();
}

QString TWebBrowserView::QueryCommandValue(const QString& command) {
  // String() turns any result into text, so an undefined value comes back as "undefined" and not
  // as an empty string.
  return Run(QString("String(document.queryCommandValue(%1))").arg(JsString(command))).toString();
}

QString TWebBrowserView::BodyHTML() {
  // The text of an editor's page: a busy page gets time, and no answer is an
  // error, never an empty text.
  QVariant html = RunScriptSync(page_, "document.body ? document.body.outerHTML : ''", 20000);
  if (!html.isValid()) throw EBrowserDocumentError("The page did not give its text in time");
  return html.toString();
}

QString TWebBrowserView::LayerTextFromBodyHtml(const QString& bodyHtml) {
  QString text = bodyHtml;
  // The body's own tags, whatever attributes the opening one carries.
  static const QRegularExpression open("^\\s*<body(\\s[^>]*)?>", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression close("</body>\\s*$", QRegularExpression::CaseInsensitiveOption);
  text.remove(open);
  text.remove(close);
  // Only bare tags without attributes match, so "<p class=x>" is left alone. \1 keeps the tag's
  // own case and a space is added: "<P>Hi</P>" becomes "\r\n<P >Hi</P >\r\n", and with that space
  // the rewritten tags no longer match these patterns.
  static const QRegularExpression br("<(br)>", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression p("<(p)>", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression endP("</(p)>", QRegularExpression::CaseInsensitiveOption);
  text.replace(br, "<\\1 >\r\n");
  text.replace(p, "\r\n<\\1 >");
  text.replace(endP, "</\\1 >\r\n");
  return text;
}

// Renders the view widget at its current size.
QPixmap TWebBrowserView::Snapshot() { return view_->grab(); }

}  // namespace marvique
