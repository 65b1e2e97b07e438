/*
 * Wraps the program's Flash player and web browser widgets behind the TMoviePreview and
 * TPagePreview interfaces, and RufflePreviewFactory hands out makers for them. Each wrapper
 * creates its widget as a child of the given parent and holds it through a QPointer, so the parent
 * owns the widget and the wrapper only forwards calls to it. The browser wrapper passes the
 * widget's title, status and load-complete signals on to the callbacks the window sets.
 * RufflePlayerOf and BrowserOf recover the concrete widget from an interface reference, giving
 * null for any other implementation.
 */
#include "app/PreviewViews.h"

#include <QPointer>

#include "app/FlashPlayerView.h"

namespace marvique {

namespace {

class TRuffleMoviePreview : public TMoviePreview {
 public:
  explicit TRuffleMoviePreview(QWidget* parent) : player_(new TShockwaveFlashEx(parent)) {
    player_->setObjectName("DesignerPlayer");
  }
  QWidget* Widget() override { return player_; }
  void SetMovie(const QString& path) override { player_->SetMovie(path); }
  QString Movie() const override { return player_->Movie(); }
  void SetVariable(const QString& name, const QString& value) override { player_->SetVariable(name, value); }
  int CurrentFrame() override { return player_->CurrentFrame(); }
  void SetLockMouseClick(bool on) override { player_->SetLockMouseClick(on); }
  bool LockMouseClick() const override { return player_->LockMouseClick(); }
  QPixmap Snapshot() override { return player_->Snapshot(); }
  // Reporting false lets the window rewrite the movie file without first pointing this player at
  // another movie.
  bool KeepsFileOpen() const override { return false; }
  TShockwaveFlashEx* Player() const { return player_; }

 private:
  QPointer<TShockwaveFlashEx> player_;  // owned by its parent widget
};

class TBrowserPagePreview : public TPagePreview {
 public:
  explicit TBrowserPagePreview(QWidget* parent) : browser_(new TWebBrowserView(parent)) {
    browser_->setObjectName("WebView");
    // Each connection uses the widget as its context, so it ends when the widget is deleted; the
    // callbacks are checked because the window may leave some unset.
    QObject::connect(browser_, &TWebBrowserView::TitleChange, browser_, [this](const QString& title) {
      if (onTitleChange) onTitleChange(title);
    });
    QObject::connect(browser_, &TWebBrowserView::StatusTextChange, browser_, [this](const QString& text) {
      if (onStatusTextChange) onStatusTextChange(text);
    });
    QObject::connect(browser_, &TWebBrowserView::DocumentComplete, browser_, [this](const QString& address) {
      if (onDocumentComplete) onDocumentComplete(address);
    });
  }
  // The parent widget can outlive this wrapper, so the relaying lambdas, which capture this, are
  // cut here to keep them from running on a destroyed wrapper.
  ~TBrowserPagePreview() override {
    if (browser_) QObject::disconnect(browser_, nullptr, browser_, nullptr);
  }
  QWidget* Widget() override { return browser_; }
  void Navigate(const QString& address) override { browser_->Navigate(address); }
  QString LocationURL() const override { return browser_->LocationURL(); }
  TElementPosition FindElementPosition(const QString& id) override { return browser_->FindElementPosition(id); }
  QPixmap Snapshot() override { return browser_->Snapshot(); }
  bool KeepsFilesOpen() const override { return false; }
  // Once the parent has deleted the widget, the QPointer reads null and the answer is true at
  // once.
  void AskMoviesPlaying(std::function<void(bool)> answer) override {
    if (browser_)
      browser_->AskMoviesPlaying(std::move(answer));
    else
      answer(true);
  }
  TWebBrowserView* Browser() const { return browser_; }

 private:
  QPointer<TWebBrowserView> browser_;  // owned by its parent widget
};

}  // namespace

TPreviewFactory RufflePreviewFactory() {
  TPreviewFactory factory;
  factory.movie = [](QWidget* parent) { return std::make_unique<TRuffleMoviePreview>(parent); };
  factory.page = [](QWidget* parent) { return std::make_unique<TBrowserPagePreview>(parent); };
  // The background player reuses the same maker, so it is a second, separate player of the same
  // kind.
  factory.backgroundMovie = factory.movie;
  return factory;
}

TShockwaveFlashEx* RufflePlayerOf(TMoviePreview& preview) {
  auto* ruffle = dynamic_cast<TRuffleMoviePreview*>(&preview);
  return ruffle ? ruffle->Player() : nullptr;
}

TWebBrowserView* BrowserOf(TPagePreview& preview) {
  auto* browser = dynamic_cast<TBrowserPagePreview*>(&preview);
  return browser ? browser->Browser() : nullptr;
}

}  // namespace marvique
