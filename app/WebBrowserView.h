#pragma once
// The web browser view: built pages, theme previews and the HTML content
// editor shown in a web view, with the operations the program calls on a
// browser (Navigate, LocationURL, the document queries, design mode and the
// editing commands) and its events (TitleChange, StatusTextChange,
// DocumentComplete, CommandStateChange).
//
// Local pages are served through the loopback server (TLocalWebServer) from
// their folder, with Ruffle added so that their Flash movies play; addresses
// go in and come out in their local form ("file:///..."). Only one folder is
// served per view at a time: navigating elsewhere, or to "about:blank", lets
// go of it.

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

class QWebEngineView;

namespace marvique {

class TWebPage;

// A document query on something that is not an HTML document with a body.
class EBrowserDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The position of an element on its page: the sum of its offsets through its
// chain of offset parents.
struct TElementPosition {
  bool Found = false;
  int Left = 0;
  int Top = 0;
};

class TWebBrowserView : public QWidget {
  Q_OBJECT

 public:
  // CommandStateChange's command: the commands' state in general (the
  // selection or the content changed), or the history buttons.
  static constexpr int CommandUpdate = -1;
  static constexpr int CommandForward = 1;
  static constexpr int CommandBack = 2;

  explicit TWebBrowserView(QWidget* parent = nullptr);
  ~TWebBrowserView() override;

  // Loads without blocking: a file path, "file://" and a path, "about:blank"
  // (or ""), or an http(s) address.
  void Navigate(const QString& address);
  // The address shown, in the form Navigate takes ("file:///..." for pages
  // of the local folders); "" before the first Navigate.
  QString LocationURL() const;
  QString Title() const;
  bool IsLoading() const { return loading_; }
  // Waits until the current load finished, at most `timeoutMs`.
  bool WaitForLoad(int timeoutMs = 15000);

  // The page position of the element whose id is `id` (letter case ignored),
  // among all elements of the body. Raises EBrowserDocumentError "Invalid HTML
  // document" or "Can't find <body> element".
  TElementPosition FindElementPosition(const QString& id);

  // Answers, once the page has run the question, whether every Flash movie of
  // the page has loaded in its player (true for a page without one; false
  // while a movie's element waits for its player or a load is under way).
  void AskMoviesPlaying(std::function<void(bool)> answer);

  // Design mode of the document shown ("On"/"Off" of the page's designMode).
  void SetDesignMode(bool on);
  bool DesignMode();
  // Runs an editing command of the document ("Bold", "FontSize", "ForeColor",
  // "CreateLink", ...). With `showUI`, CreateLink and InsertImage without a
  // value ask for the address first. ForeColor takes "RRGGBB" with or without
  // "#". Returns whether the document carried the command out.
  bool ExecCommand(const QString& command, bool showUI = false, const QString& value = {});
  bool QueryCommandEnabled(const QString& command);
  bool QueryCommandState(const QString& command);
  QString QueryCommandValue(const QString& command);
  // The outer HTML of the document's body ("" when it has none). Raises
  // EBrowserDocumentError when the page does not answer (20 seconds).
  QString BodyHTML();
  // The body's HTML as the text of an HTML layer (LayerTextFromBodyHtml).
  QString LayerText() { return LayerTextFromBodyHtml(BodyHTML()); }

  // The body's outer HTML turned into layer text: the body's own tags
  // removed, a line break after each <br> and </p> and before each <p>.
  static QString LayerTextFromBodyHtml(const QString& bodyHtml);

  // The page's current picture at the view's size (the still picture).
  QPixmap Snapshot();

  QWebEngineView* WebView() const { return view_; }

 signals:
  void TitleChange(const QString& title);
  void StatusTextChange(const QString& text);
  void DocumentComplete(const QString& address);
  void CommandStateChange(int command, bool enabled);

 private:
  QString LocalAddress(const QUrl& url) const;
  QVariant Run(const QString& script);
  void ReleaseServed();

  QWebEngineView* view_ = nullptr;
  TWebPage* page_ = nullptr;
  QString servedPrefix_;  // "web/<n>" while a local folder is served
  QString servedFolder_;
  QString address_;
  bool loading_ = false;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
};

}  // namespace marvique
