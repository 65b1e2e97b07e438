#pragma once
// The Flash player view: Ruffle playing a movie inside a web view, with the
// operations the program calls on a Flash player (Movie, Play, CurrentFrame,
// SetVariable, BackgroundColor, Menu) and the mouse layer through which the
// designer gets the player's mouse input (LockMouseClick, popup menu).
//
// The movie file is read once, when it is set, and served from memory through
// the loopback server (TLocalWebServer) with the bridge scripts of
// PlayerBridge.h added; other files the movie loads come from its folder.
// So the file is never held open: setting "" or demo.swf, or any other movie,
// leaves the old file free to be rewritten or deleted.

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/MouseLayer.h"
#include "app/PlayerBridge.h"

class QWebEngineView;

namespace marvique {

class TWebPage;

class TShockwaveFlashEx : public QWidget {
  Q_OBJECT

 public:
  explicit TShockwaveFlashEx(QWidget* parent = nullptr);
  ~TShockwaveFlashEx() override;

  // Movie (write): drops the movie shown and plays `path` from its start.
  // "" shows nothing. Returns false, with MovieError() saying why, when the
  // file cannot be read (the view then shows nothing); a file that is not a
  // SWF movie is handed to the player as it is, which shows its error.
  bool SetMovie(const QString& path);
  QString Movie() const { return movie_; }
  QString MovieError() const { return movieError_; }
  const TPlayerMovieInfo& MovieInfo() const { return info_; }

  // Plays the main timeline (also after a stop() of the movie's own).
  void Play();
  // The main timeline's frame as the player control counts it, from 0 for the
  // first frame; -1 while no movie runs (none set, still loading, or a movie
  // the bridge could not reach).
  int CurrentFrame();
  // Sets the variable or property `name` ("_root.Display_button._x") to
  // `value` in the running movie, at once; a name that reaches nothing changes
  // nothing. Calls run in order, before any later call to the view.
  void SetVariable(const QString& name, const QString& value);

  // BackgroundColor (write): the stage colour 0xRRGGBB in place of the
  // movie's own, or -1 for the movie's own. A movie already shown is loaded
  // again with it.
  void SetBackgroundColor(int rgb);
  int BackgroundColor() const { return background_; }

  // The player's own menu flag (on by default): with it off, the right button
  // down never reaches the movie and the player shows no menu of its own.
  bool Menu() const { return mouse_.Menu; }
  void SetMenu(bool on);

  // While on, left clicks and the right button up do not reach the movie.
  bool LockMouseClick() const { return mouse_.LockMouseClick; }
  void SetLockMouseClick(bool on) { mouse_.LockMouseClick = on; }

  // Shown where the right button goes up after going down on the view.
  void SetPopupMenu(QMenu* menu);
  QMenu* PopupMenu() const { return popup_; }

  // The player's current picture at the view's size (the still picture).
  QPixmap Snapshot();

  // Waits until the movie set last runs (its first frame has played), at
  // most `timeoutMs`; false when it did not in time or no movie is set.
  bool WaitUntilPlaying(int timeoutMs = 15000);

  QWebEngineView* WebView() const { return view_; }

  // The page's times of the movie shown last, in milliseconds from its load
  // in the page: the movie asked for (the player made), its header read (0
  // when not seen), its first frame run, that frame drawn.
  struct TShownTimes {
    double Asked = 0, Header = 0, FirstFrame = 0, Drawn = 0;
  };
  const TShownTimes& ShownTimes() const { return shownTimes_; }

 signals:
  // The mouse layer's events, in the view's coordinates.
  void MouseMove(Qt::KeyboardModifiers shift, const QPoint& pos);
  void MouseDown(Qt::KeyboardModifiers shift, const QPoint& pos);
  void MouseUp(Qt::KeyboardModifiers shift, const QPoint& pos);
  // The text of each trace() of the movie (once the player is running).
  void Trace(const QString& text);
  // A line the player logged (warnings, errors, trace output).
  void PlayerLog(const QString& line);
  // The movie set last has drawn its first frame (once per SetMovie; a movie
  // that is not bridged reports when its data has loaded).
  void MovieShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunWhenReady(const QString& script);
  void LoadCurrent();
  void ReleaseServed();
  QString LoadOptions() const;

  QWebEngineView* view_ = nullptr;
  TWebPage* page_ = nullptr;
  bool pageReady_ = false;
  QStringList pending_;
  TMouseLayer mouse_;
  QPointer<QMenu> popup_;
  QString movie_;
  QString movieError_;
  TPlayerMovieInfo info_;
  QString servedPrefix_;  // "movie/<n>" while a movie is served
  QString servedFile_;
  int background_ = -1;
  int loadNumber_ = 0;  // counts the loads handed to the page
  TShownTimes shownTimes_;
};

}  // namespace marvique
