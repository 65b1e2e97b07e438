#include "app/PreviewPages.h"

#include <algorithm>

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include "compose/StepMarks.h"
#include "project/FileIO.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr char kBlank[] = "about:blank";
// Where a view goes when it must be out of sight.
constexpr int kOutOfSight = -2000;
// The stage view's inner area is the shown view plus this margin, by page.
constexpr int kInnerMargin[TPreviewPages::kPageCount] = {10, 5, 500};

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

const char* const TPreviewPages::kPageCaptions[kPageCount] = {
    "HTML Editor(Display Low Quality,Mouse Click Disabled)",
    "HTML&&Flash Preview(Display High Quality)",
    "Flash Editor(Display Low Quality,Mouse Click Disabled)",
};

void LetEventsRun(int ms) {
  QCoreApplication::processEvents();
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

TPreviewPages::TPreviewPages(QWidget* parent, const TSiteProject& project, const TWorkspace& workspace,
                             const TPreviewFactory& factory)
    : QObject(parent), project_(project), workspace_(workspace) {
  tabBar_ = new QTabBar(parent);
  tabBar_->setObjectName("PreviewPages");
  tabBar_->setExpanding(false);
  for (const char* caption : kPageCaptions) tabBar_->addTab(QString::fromUtf8(caption));
  tabBar_->setCurrentIndex(kPageHtmlEditor);

  stageView_ = new QScrollArea(parent);
  stageView_->setObjectName("StageView");
  stageView_->setBackgroundRole(QPalette::Dark);
  stageView_->setWidgetResizable(false);
  inner_ = new QWidget;
  inner_->setObjectName("StageInner");
  inner_->resize(1410, 1510);
  stageView_->setWidget(inner_);
  stageView_->installEventFilter(this);

  page_ = factory.page(inner_);
  page_->Widget()->setGeometry(0, 0, 1400, 1500);
  movie_ = factory.movie(inner_);
  ParkPlayer();
  if (factory.backgroundMovie) {
    // Off the stage: it holds the page's background and windows for the designer
    // without covering the views.
    background_ = factory.backgroundMovie(inner_);
    background_->Widget()->setObjectName("BackgroundPlayer");
    background_->Widget()->setGeometry(-100, -100, 100, 100);
    background_->SetLockMouseClick(true);
  }
  still_ = new QLabel(inner_);
  still_->setObjectName("StillPicture");
  still_->hide();

  freezeButton_ = new QPushButton(QString::fromLatin1(kFreezeCaption), parent);
  freezeButton_->setObjectName("FreezeButton");
  titleLine_ = new QLabel(TitleLineText({}), parent);
  titleLine_->setObjectName("TitleLine");
  statusLine_ = new QLabel(parent);
  statusLine_->setObjectName("StatusLine");

  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index != current_) ShowPage(index);
  });
  connect(freezeButton_, &QPushButton::clicked, this, &TPreviewPages::ToggleFreeze);
  page_->onTitleChange = [this](const QString& title) { titleLine_->setText(TitleLineText(title)); };
  page_->onStatusTextChange = [this](const QString& text) {
    lastStatus_ = text;
    statusLine_->setText(StatusLineText(page_->LocationURL(), text));
  };
  page_->onDocumentComplete = [this](const QString& address) {
    statusLine_->setText(StatusLineText(address, lastStatus_));
    AlignThemePage(address);
    if (onPageLoaded) onPageLoaded();
  };
}

TPreviewPages::~TPreviewPages() {
  // The views' widgets belong to the inner area; drop the adapters first.
  page_->onTitleChange = nullptr;
  page_->onStatusTextChange = nullptr;
  page_->onDocumentComplete = nullptr;
}

// Page 1's web view is as large as the stage view less 20 pixels each way,
// also when the stage view changes its size.
void TPreviewPages::FitPreviewPage() {
  QWidget* web = page_->Widget();
  web->setGeometry(0, 0, std::max(stageView_->width() - 20, 1), std::max(stageView_->height() - 20, 1));
  SetInnerSize(web->width() + kInnerMargin[kPagePreview], web->height() + kInnerMargin[kPagePreview]);
}

bool TPreviewPages::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stageView_ && event->type() == QEvent::Resize && current_ == kPagePreview && !frozen_)
    FitPreviewPage();
  return QObject::eventFilter(watched, event);
}

void TPreviewPages::ParkPlayer() { movie_->Widget()->setGeometry(-100, -100, 100, 100); }

void TPreviewPages::SetInnerSize(int width, int height) { inner_->resize(std::max(width, 1), std::max(height, 1)); }

// Page activation's first step: the views let go of their files. The player
// going out of sight (pages 0 and 1) shows the empty movie, so that it stops;
// the web view going out of sight (page 2) shows "about:blank". A view that
// keeps no file open stays as it is until its next load replaces what it shows.
void TPreviewPages::ReleaseViews(int index) {
  const QString empty = Q(workspace_.LibraryPath("demo.swf"));
  bool letGo = false;
  if (movie_->KeepsFileOpen() || (index != kPageFlashEditor && movie_->Movie() != empty)) {
    movie_->SetMovie(empty);
    letGo = letGo || movie_->KeepsFileOpen();
  }
  if (page_->KeepsFilesOpen() || index == kPageFlashEditor) {
    page_->Widget()->hide();
    page_->Navigate(kBlank);
    letGo = letGo || page_->KeepsFilesOpen();
  }
  if (letGo) LetEventsRun();
}

void TPreviewPages::Release(const std::filesystem::path& emptyMovie) {
  // Only views that keep their files open need to let go of them.
  bool letGo = false;
  if (movie_->KeepsFileOpen()) {
    movie_->SetMovie(Q(emptyMovie));
    letGo = true;
  }
  if (page_->KeepsFilesOpen()) {
    page_->Navigate(kBlank);
    letGo = true;
  }
  if (letGo) LetEventsRun();
}

void TPreviewPages::LoadBackgroundPreview(const std::filesystem::path& emptyMovie,
                                          const std::filesystem::path& movie) {
  if (!background_) return;
  if (background_->KeepsFileOpen()) {
    background_->SetMovie(Q(emptyMovie));
    LetEventsRun();
  } else {
    // A view that keeps no file open goes on playing a preview that did not change.
    std::vector<uint8_t> bytes;
    try {
      bytes = ReadWholeFile(movie);
    } catch (const std::exception&) {
    }
    if (!bytes.empty() && bytes == backgroundBytes_ && movie == backgroundFile_) return;
    backgroundBytes_ = std::move(bytes);
    backgroundFile_ = movie;
  }
  background_->SetMovie(Q(movie));
}

void TPreviewPages::ShowPage(int index) {
  // Reached from the tab bar, the menus, the sample panel and the freeze
  // button: a folder that cannot be made is shown, never thrown at the event loop.
  try {
    ShowPageNow(index);
  } catch (const std::exception& error) {
    if (onError) onError(error.what());
  }
}

void TPreviewPages::ShowPageNow(int index) {
  if (index < 0 || index >= kPageCount) return;
  // A hidden HTML editor page is never shown: the Flash editor page stands in for it.
  if (index == kPageHtmlEditor && !HtmlEditorPageShown()) index = kPageFlashEditor;
  current_ = index;
  if (tabBar_->currentIndex() != index) {
    QSignalBlocker quiet(tabBar_);
    tabBar_->setCurrentIndex(index);
  }

  ReleaseViews(index);
  MarkStep("preview views released");
  still_->hide();
  frozen_ = false;
  freezeButton_->setText(QString::fromLatin1(kFreezeCaption));

  QWidget* web = page_->Widget();
  QWidget* player = movie_->Widget();
  const int margin = kInnerMargin[index];
  if (index == kPageHtmlEditor || index == kPagePreview) {
    if (index == kPageHtmlEditor) {
      web->setGeometry(0, 0, 1400, 1500);
      SetInnerSize(web->width() + margin, web->height() + margin);
    } else {
      FitPreviewPage();
    }
    web->show();
    ParkPlayer();
    const char* file = index == kPageHtmlEditor ? "flashtemp.htm" : "flashtemp_center.htm";
    page_->Navigate(Q(workspace_.WorkingFile(file)));
  } else {
    const TSettingStore& s = project_.Settings();
    int width = s.Integer(G::Options, "SWFWidth");
    int height = s.Integer(G::Options, "SWFHeight");
    if (IsThemeIndex(s.Index(G::Options, "SWFOption_Webpage_Index"))) height += 600;
    player->setGeometry(0, 0, std::max(width, 1), std::max(height, 1));
    SetInnerSize(player->width() + margin, player->height() + margin);
    movie_->SetMovie(Q(workspace_.WorkingFile("temp.swf")));
    web->move(kOutOfSight, web->y());
    web->hide();
    player->show();
    player->setFocus();
    // The designer's clicks select elements; the movie never sees them.
    movie_->SetLockMouseClick(true);
    player->setToolTip({});
  }
  freezeButton_->show();
  if (onViewChanged) onViewChanged();
}

void TPreviewPages::SetHtmlEditorPageShown(bool shown) {
  if (tabBar_->isTabVisible(kPageHtmlEditor) == shown) return;
  QSignalBlocker quiet(tabBar_);
  tabBar_->setTabVisible(kPageHtmlEditor, shown);
  if (!shown && current_ == kPageHtmlEditor) {
    current_ = kPagePreview;
    tabBar_->setCurrentIndex(kPagePreview);
  }
}

bool TPreviewPages::HtmlEditorPageShown() const { return tabBar_->isTabVisible(kPageHtmlEditor); }

void TPreviewPages::ToggleFreeze() {
  if (frozen_) {
    ShowPage(current_);
    return;
  }
  QWidget* web = page_->Widget();
  QWidget* player = movie_->Widget();
  if (current_ == kPageFlashEditor) {
    still_->setPixmap(movie_->Snapshot());
    still_->setGeometry(0, 0, player->width(), player->height());
    still_->show();
    still_->raise();
    movie_->SetMovie(Q(workspace_.LibraryPath("demo.swf")));
    LetEventsRun(50);
    player->move(kOutOfSight, player->y());
  } else {
    still_->setPixmap(page_->Snapshot());
    still_->setGeometry(web->geometry());
    page_->Navigate(kBlank);
    still_->show();
    still_->raise();
    web->move(kOutOfSight, web->y());
    web->hide();
  }
  frozen_ = true;
  freezeButton_->setText(QString::fromLatin1(kThawCaption));
  if (onViewChanged) onViewChanged();
}

void TPreviewPages::AskMoviesPlaying(std::function<void(bool)> answer) {
  if (frozen_ || current_ == kPageFlashEditor)
    answer(true);
  else
    page_->AskMoviesPlaying(std::move(answer));
}

QImage TPreviewPages::CurrentPicture() {
  const TSettingStore& s = project_.Settings();
  const QSize stage(std::max(s.Integer(G::Options, "SWFWidth"), 1), std::max(s.Integer(G::Options, "SWFHeight"), 1));
  const bool movieShown = current_ == kPageFlashEditor;
  const QImage shown =
      (frozen_ ? still_->pixmap() : movieShown ? movie_->Snapshot() : page_->Snapshot()).toImage();
  if (shown.isNull()) return {};
  QRect area(QPoint(0, 0), stage);
  if (!movieShown) {
    if (IsThemeIndex(s.Index(G::Options, "SWFOption_Webpage_Index")))
      area = QRect(QPoint(0, 0), kThemeWindow);
    else
      area.moveLeft(std::max((shown.width() - stage.width()) / 2, 0));
  }
  return shown.copy(area.intersected(shown.rect()));
}

void TPreviewPages::ScrollToOrigin() {
  stageView_->horizontalScrollBar()->setValue(0);
  stageView_->verticalScrollBar()->setValue(0);
}

void TPreviewPages::AlignThemePage(const QString& address) {
  if (current_ != kPageHtmlEditor || frozen_ || !address.contains('.')) return;
  if (project_.Settings().Index(G::Options, "SWFOption_Webpage_Index") <= 0) return;
  TElementPosition position;
  try {
    position = page_->FindElementPosition(QString::fromLatin1(kFlashLayerId));
  } catch (const EBrowserDocumentError&) {
    return;  // not an HTML page with a body: it stays as loaded
  }
  // The query lets events run: the page may have changed meanwhile.
  if (!position.Found || current_ != kPageHtmlEditor || frozen_) return;
  QWidget* web = page_->Widget();
  web->move(-position.Left, -position.Top);
  SetInnerSize(web->width() - position.Left + 250, web->height() - position.Top + 250);
}

QString TPreviewPages::TitleLineText(const QString& title) { return "Web Title>>" + title; }

QString TPreviewPages::StatusLineText(const QString& address, const QString& status) {
  QString document = address;
  if (address.contains("file:/")) document = address.mid(address.lastIndexOf('/') + 1);
  if (!document.contains('.') || document == "flashtemp_center.htm" || document == "flashtemp.htm")
    document = "[Default]";
  return document + " >> " + status;
}

}  // namespace marvique
