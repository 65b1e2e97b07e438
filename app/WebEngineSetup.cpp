#include "app/WebEngineSetup.h"

#include <unistd.h>

#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "app/LocalWebServer.h"

namespace marvique {

namespace {

// Lets through only what the views are meant to show.
class TLoopbackOnlyFilter : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    if (scheme == "data" || scheme == "blob" || scheme == "about") return;
    if (!TLocalWebServer::Instance().PathOf(url).isEmpty()) return;
    info.block(true);
  }
};

void AppendChromiumFlag(const char* flag) {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains(flag)) return;
  if (!flags.isEmpty()) flags += ' ';
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + flag);
}

}  // namespace

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0) AppendChromiumFlag("--no-sandbox");
  // Nothing of Chromium's own goes to the network.
  AppendChromiumFlag("--disable-background-networking");
  AppendChromiumFlag("--disable-component-update");
}

QWebEngineProfile* ViewProfile() {
  static QWebEngineProfile* profile = [] {
    auto* p = new QWebEngineProfile(QCoreApplication::instance());  // off the record
    p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    p->setSpellCheckEnabled(false);
    p->setUrlRequestInterceptor(new TLoopbackOnlyFilter(p));
    QWebEngineSettings* s = p->settings();
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    return p;
  }();
  return profile;
}

TWebPage::TWebPage(QObject* parent) : QWebEnginePage(ViewProfile(), parent) {}

void TWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                        const QString& sourceID) {
  static const QString prefix = QString::fromLatin1(kPageMessagePrefix);
  // The engine calls this from its own message dispatch, which stays blocked
  // until it returns: a listener that waits for a script's answer here would
  // never get it. The signals go out from the event loop instead.
  if (message.startsWith(prefix)) {
    QMetaObject::invokeMethod(this, [this, text = message.mid(prefix.size())] { emit PageMessage(text); },
                              Qt::QueuedConnection);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, level = static_cast<int>(level), message, sourceID, lineNumber] {
        emit ConsoleMessage(level, message, sourceID, lineNumber);
      },
      Qt::QueuedConnection);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() >= timeoutMs) return false;
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

QVariant RunScriptSync(QWebEnginePage* page, const QString& script, int timeoutMs) {
  // The answer may come after this call gave up: the shared state outlives it.
  auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QPointer<QEventLoop> guard(&loop);
  page->runJavaScript(script, [state, guard](const QVariant& result) {
    state->first = true;
    state->second = result;
    if (guard) guard->quit();
  });
  if (!state->first) {
    timer.start(timeoutMs);
    loop.exec();
  }
  return state->first ? state->second : QVariant();
}

QString JsString(const QString& text) {
  QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  // "[...]" without the brackets; U+2028/U+2029 are line ends inside a script.
  QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
  literal.replace(QChar(0x2028), "\\u2028").replace(QChar(0x2029), "\\u2029");
  return literal;
}

}  // namespace marvique
