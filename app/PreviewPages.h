#pragma once
// The main window's three preview pages. The stage view (a scroll area) holds
// one inner area with the web view, the designer's Flash player and the still
// picture; switching to a page reloads that page's file from the working
// folder, so the view always shows the last rebuild:
//
//   0 "HTML Editor(...)"          the web view at 1400 x 1500, flashtemp.htm
//   1 "HTML&&Flash Preview(...)"  the web view filling the stage view, flashtemp_center.htm
//   2 "Flash Editor(...)"         the player at the stage size, temp.swf
//
// "Stop Play" freezes the current view into a still picture ("Play Again"
// brings it back live); the two status lines follow the web view's title and
// status text.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "app/PreviewViews.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabBar;

namespace marvique {

class TSiteProject;
class TWorkspace;

enum TPreviewPageIndex : int {
  kPageHtmlEditor = 0,
  kPagePreview = 1,
  kPageFlashEditor = 2,
};

class TPreviewPages : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPageCount = 3;
  static const char* const kPageCaptions[kPageCount];
  static constexpr char kFreezeCaption[] = "Stop Play";
  static constexpr char kThawCaption[] = "Play Again";
  static constexpr char kFlashLayerId[] = "LayerFlash";

  // The widgets are made as children of `parent`; the window lays them out.
  TPreviewPages(QWidget* parent, const TSiteProject& project, const TWorkspace& workspace,
                const TPreviewFactory& factory);
  ~TPreviewPages() override;

  QTabBar* TabBar() const { return tabBar_; }
  QScrollArea* StageView() const { return stageView_; }
  QWidget* InnerArea() const { return inner_; }
  QLabel* StillPicture() const { return still_; }
  QPushButton* FreezeButton() const { return freezeButton_; }
  QLabel* TitleLine() const { return titleLine_; }
  QLabel* StatusLine() const { return statusLine_; }
  TMoviePreview& Movie() { return *movie_; }
  // The second player, of the background preview; nothing when the factory made none.
  TMoviePreview* BackgroundMovie() { return background_.get(); }
  TPagePreview& Page() { return *page_; }

  int CurrentPage() const { return current_; }
  // Page activation: release both views, then show and load page `index` (the
  // Flash editor page for the HTML editor page while that is hidden). An error
  // (a working folder that cannot be made) goes to onError.
  void ShowPage(int index);
  std::function<void(const std::string& text)> onError;
  // After a page was shown or the view frozen or brought back (the designer follows).
  std::function<void()> onViewChanged;
  // After the web view finished loading a page (its movie starts from there).
  std::function<void()> onPageLoaded;
  // The activation of the current page again.
  void Refresh() { ShowPage(current_); }
  // Points the player at `emptyMovie` (demo.swf) and the web view at
  // "about:blank", so that neither holds a file that is about to be rewritten
  // (views that keep no file open are left showing what they show).
  void Release(const std::filesystem::path& emptyMovie);

  // The background preview: the second player lets go of the old file
  // (`emptyMovie`, demo.swf) and then plays `movie` (temp_bg.swf) from its
  // start; a player that keeps no file open goes on playing an unchanged movie.
  void LoadBackgroundPreview(const std::filesystem::path& emptyMovie, const std::filesystem::path& movie);

  // Offers or withdraws page 0; withdrawing it while it shows leaves the
  // neighbouring page current without loading it (the rebuild that withdrew it
  // shows a page when it ends).
  void SetHtmlEditorPageShown(bool shown);
  bool HtmlEditorPageShown() const;

  // "Stop Play" / "Play Again".
  void ToggleFreeze();
  bool Frozen() const { return frozen_; }

  void ScrollToOrigin();

  // What the current page shows, as the picture of a saved project: on the
  // Flash editor page the stage; on the preview page the stage with the HTML
  // layers over it (the page sets it at the top, centred), or with a theme the
  // top of the themed page (at most kThemeWindow), as on the HTML editor page.
  // A frozen view gives its still picture. Null when the view gives none.
  QImage CurrentPicture();
  // Answers, later, whether the page view's movies have loaded and play (the
  // designer's player and a frozen view count as playing).
  void AskMoviesPlaying(std::function<void(bool)> answer);
  static constexpr QSize kThemeWindow{1024, 768};

  // Page 0 only: moves the web view so that the theme page's "LayerFlash"
  // element lies at the stage's corner (run when a document finished loading).
  void AlignThemePage(const QString& address);

  // "Web Title>>" and the title.
  static QString TitleLineText(const QString& title);
  // The document's file name (or "[Default]"), " >> " and the status text.
  static QString StatusLineText(const QString& address, const QString& status);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPageNow(int index);
  void ReleaseViews(int index);
  void ParkPlayer();
  void FitPreviewPage();
  void SetInnerSize(int width, int height);

  const TSiteProject& project_;
  const TWorkspace& workspace_;
  QTabBar* tabBar_ = nullptr;
  QScrollArea* stageView_ = nullptr;
  QWidget* inner_ = nullptr;
  QLabel* still_ = nullptr;
  QPushButton* freezeButton_ = nullptr;
  QLabel* titleLine_ = nullptr;
  QLabel* statusLine_ = nullptr;
  std::unique_ptr<TPagePreview> page_;
  std::unique_ptr<TMoviePreview> movie_;
  std::unique_ptr<TMoviePreview> background_;
  int current_ = kPageHtmlEditor;
  bool frozen_ = false;
  QString lastStatus_;
  std::filesystem::path backgroundFile_;  // the background preview playing
  std::vector<uint8_t> backgroundBytes_;
};

// Lets pending window messages run, then waits `ms` milliseconds more while
// they keep running.
void LetEventsRun(int ms = 0);

}  // namespace marvique
