// The main window's pictures of saved projects: taken from the preview after a
// save, shown in File > Open Recent (at a size the eye can tell apart) and in
// the Load Project dialog.

#include <QMenu>
#include <QProxyStyle>
#include <QPointer>
#include <QTimer>

#include <utility>

#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/ProjectOpenDialog.h"

namespace marvique {

namespace {

// Menu entries with pictures of kRecentIconSize in place of small icons.
class TPictureMenuStyle : public QProxyStyle {
 public:
  static constexpr int kRecentIconSize = 64;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return kRecentIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void TMainForm::SetDefaultProjectPicture() {
  if (options_.projectPicture) return;
  options_.projectPicture = [this](const std::filesystem::path& project) {
    const QString path = QString::fromStdString(project.string());
    if (pictures_) {
      const QImage saved = pictures_->Picture(path);
      if (!saved.isNull()) return QPixmap::fromImage(saved);
    }
    // A template of the gallery shows its gallery picture.
    const std::string name = project.stem().string();
    if (workspace_.IsDefaultTemplatePath(project) && workspace_.GalleryProject(name) == project) {
      std::error_code error;
      const std::filesystem::path gallery = workspace_.GalleryPicture(name);
      if (std::filesystem::is_regular_file(gallery, error)) return QPixmap(QString::fromStdString(gallery.string()));
    }
    return QPixmap();
  };
}

std::unique_ptr<TProjectOpenDialog> TMainForm::MakeOpenDialog(const QString& start) {
  return std::make_unique<TProjectOpenDialog>(
      this, start, [this](const std::filesystem::path& project) { return options_.projectPicture(project); });
}

void TMainForm::ShowRecentPictures() {
  auto* style = new TPictureMenuStyle;
  style->setParent(recentMenu_);
  recentMenu_->setStyle(style);
}

void TMainForm::PictureAfterSave(const QString& path) {
  if (!pictures_) return;
  pictures_->Forget(path);
  if (!pictureTimer_) {
    pictureTimer_ = new QTimer(this);
    pictureTimer_->setSingleShot(true);
    connect(pictureTimer_, &QTimer::timeout, this, &TMainForm::TakeProjectPicture);
  }
  picturePending_ = path;
  pictureWaiting_.invalidate();
  pictureRestart_ = false;
  pictureTimer_->start(std::max(options_.pictureDelayMs, 0));
}

void TMainForm::PreviewReloaded() {
  // A page shown again starts its movie again: the picture waits as long again.
  if (!picturePending_.isEmpty()) pictureTimer_->start(std::max(options_.pictureDelayMs, 0));
}

void TMainForm::TakeProjectPicture() {
  const QString project = picturePending_;
  // Changed since the save, or another project: the preview no longer shows the saved file.
  if (project.isEmpty() || project != projectPath_ || ProjectChanged()) {
    picturePending_.clear();
    return;
  }
  if (!pipeline_->RebuildEnabled()) {  // a rebuild runs: after it
    pictureTimer_->start(std::max(options_.pictureDelayMs, 0));
    return;
  }
  // On a busy machine the page's movie may load well after the page: the
  // picture waits until it plays (asked four times a second, for at most
  // fifteen seconds) and then for the delay again.
  pages_->AskMoviesPlaying([this, self = QPointer<TMainForm>(this), project](bool playing) {
    if (!self || picturePending_ != project) return;
    if (project != projectPath_ || ProjectChanged()) {  // changed while the page answered
      picturePending_.clear();
      return;
    }
    constexpr int kWaitMs = 250, kMostWaitMs = 15000;
    if (!pictureWaiting_.isValid()) pictureWaiting_.start();
    if (!playing && pictureWaiting_.elapsed() < kMostWaitMs) {
      pictureRestart_ = true;
      pictureTimer_->start(kWaitMs);
      return;
    }
    if (std::exchange(pictureRestart_, false)) {
      pictureTimer_->start(std::max(options_.pictureDelayMs, 0));
      return;
    }
    StoreProjectPicture(project);
  });
}

void TMainForm::StoreProjectPicture(const QString& project) {
  picturePending_.clear();
  if (!pictures_->Store(project, pages_->CurrentPicture())) return;
  FillRecentMenu();
  emit ProjectPictureTaken(project);
}

}  // namespace marvique
