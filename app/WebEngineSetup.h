#pragma once
// What every web view of the program shares: the Chromium set-up done before
// the application object exists, one private browser profile that reaches
// nothing but the program's own loopback server, a page that hands on the
// messages of its scripts, and a way to wait for a script's answer.

#include <functional>

#include <QString>
#include <QVariant>
#include <QWebEnginePage>

class QWebEngineProfile;
class QWidget;

namespace marvique {

// Call before creating the QApplication: shares OpenGL contexts as the web
// views need, and turns Chromium's sandbox off when running as root (where it
// cannot start).
void PrepareWebEngine();

// The profile of every view: kept in memory only (no cookies or cache on
// disk), no spell checking, and a request filter that lets only the loopback
// server, data:, blob: and about: addresses through, so the views work (and
// stay quiet) with no network at all.
QWebEngineProfile* ViewProfile();

// A page of the program's views. Console messages that start with
// kPageMessagePrefix are the page scripts talking to the view (PageMessage);
// others are the page's own log (ConsoleMessage). Both are emitted from the
// event loop, after the engine's console callback returned, so that listeners
// may wait for scripts.
inline constexpr char kPageMessagePrefix[] = "\x01marvique:";

class TWebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  explicit TWebPage(QObject* parent = nullptr);

 signals:
  void PageMessage(const QString& message);
  void ConsoleMessage(int level, const QString& message, const QString& source, int line);

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                const QString& sourceID) override;
};

// Runs `script` in the page and waits (running pending events) for its result,
// at most `timeoutMs`; an invalid QVariant when it timed out.
QVariant RunScriptSync(QWebEnginePage* page, const QString& script, int timeoutMs = 3000);

// A JavaScript string literal holding `text`.
QString JsString(const QString& text);

// Waits up to `timeoutMs`, running pending events, until `done` holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace marvique
