#pragma once
// The two views the main window's preview pages drive: the designer's Flash
// player and the web view. The window talks to them only through these
// interfaces, so that its page logic runs the same with the Ruffle views of
// the program and with the plain stand-ins of tests that run without a display.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/WebBrowserView.h"

namespace marvique {

class TShockwaveFlashEx;

// The designer's Flash player.
class TMoviePreview {
 public:
  virtual ~TMoviePreview() = default;
  // The widget placed on the stage (the window sets its geometry and visibility).
  virtual QWidget* Widget() = 0;
  // Drops the movie shown and plays `path` ("" shows nothing).
  virtual void SetMovie(const QString& path) = 0;
  virtual QString Movie() const = 0;
  virtual void SetVariable(const QString& name, const QString& value) = 0;
  // The frame the movie stands on, from 0; -1 while none runs. It may wait for
  // the player: ask once per gesture, not on every mouse move.
  virtual int CurrentFrame() = 0;
  // Left clicks stay the designer's while on.
  virtual void SetLockMouseClick(bool on) = 0;
  virtual bool LockMouseClick() const = 0;
  // The current picture at the widget's size (the still picture).
  virtual QPixmap Snapshot() = 0;
  // Whether the view keeps the file of the movie it shows open, so that it
  // must be pointed at another before the file is rewritten (the program's
  // views read a movie once, when it is set, and keep nothing open).
  virtual bool KeepsFileOpen() const { return true; }
};

// The web view, with the events the window follows.
class TPagePreview {
 public:
  virtual ~TPagePreview() = default;
  virtual QWidget* Widget() = 0;
  // A file path, "file://" and a path, or "about:blank"; does not block.
  virtual void Navigate(const QString& address) = 0;
  virtual QString LocationURL() const = 0;
  // The element's position on the page (EBrowserDocumentError when the
  // document is not an HTML document with a body).
  virtual TElementPosition FindElementPosition(const QString& id) = 0;
  virtual QPixmap Snapshot() = 0;
  // Whether the view keeps the files of the page it shows open (the
  // program's view reads each through the loopback server as it is asked for).
  virtual bool KeepsFilesOpen() const { return true; }
  // Answers, later, whether every movie on the page has loaded and plays
  // (true for a page without one); the view never waits for the page.
  virtual void AskMoviesPlaying(std::function<void(bool)> answer) { answer(true); }

  // Set by the window: the title, the status text (a hovered link) and a
  // finished load with its address.
  std::function<void(const QString&)> onTitleChange;
  std::function<void(const QString&)> onStatusTextChange;
  std::function<void(const QString&)> onDocumentComplete;
};

// Makes the window's views as children of the stage's inner area.
struct TPreviewFactory {
  std::function<std::unique_ptr<TMoviePreview>(QWidget* parent)> movie;
  std::function<std::unique_ptr<TPagePreview>(QWidget* parent)> page;
  // The designer's second player, for the background preview (temp_bg.swf); unset: none.
  std::function<std::unique_ptr<TMoviePreview>(QWidget* parent)> backgroundMovie;
};

// The program's views: Ruffle in a web view (TShockwaveFlashEx) and the web
// browser view (TWebBrowserView).
TPreviewFactory RufflePreviewFactory();

// The player of a TMoviePreview made by RufflePreviewFactory (nothing for others).
TShockwaveFlashEx* RufflePlayerOf(TMoviePreview& preview);
TWebBrowserView* BrowserOf(TPagePreview& preview);

}  // namespace marvique
