// The Load Project dialog with its picture preview.

#include "app/ProjectOpenDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ProjectPictures.h"

namespace marvique {

TProjectOpenDialog::TProjectOpenDialog(QWidget* parent, const QString& start, TPictureLookup picture)
    : QFileDialog(parent, "Load Project", start, "Flash Project (*.fls)"), lookup_(std::move(picture)) {
  setObjectName("LoadProjectDialog");
  // The preview lives in the dialog's own layout, which the desktop's dialog would not have.
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFile);
  setAcceptMode(QFileDialog::AcceptOpen);

  auto* preview = new QWidget(this);
  auto* column = new QVBoxLayout(preview);
  column->setContentsMargins(6, 0, 0, 0);
  picture_ = new QLabel(preview);
  picture_->setObjectName("ProjectPicture");
  picture_->setFixedSize(TProjectPictures::kWidth + 4, TProjectPictures::kHeight + 4);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFrameShape(QFrame::StyledPanel);
  caption_ = new QLabel(preview);
  caption_->setObjectName("ProjectPictureCaption");
  caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  caption_->setWordWrap(true);
  caption_->setFixedWidth(picture_->width());
  column->addWidget(picture_);
  column->addWidget(caption_);
  column->addStretch(1);
  // The file dialog's grid: its list spans row 1 of columns 0 to 2; the preview stands beside it.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(preview, 1, grid->columnCount());
  connect(this, &QFileDialog::currentChanged, this, &TProjectOpenDialog::ShowPreview);
  // A name typed or given by selectFile shows before the folder's list has loaded and marked it.
  if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
    connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (!text.isEmpty()) ShowPreview(directory().absoluteFilePath(text));
    });
  ShowPreview({});
}

void TProjectOpenDialog::ShowPreview(const QString& file) {
  const QFileInfo info(file);
  const bool project = info.isFile() && info.suffix().compare("fls", Qt::CaseInsensitive) == 0;
  const QPixmap picture = project && lookup_ ? lookup_(info.absoluteFilePath().toStdString()) : QPixmap();
  if (picture.isNull()) {
    picture_->setPixmap({});
    picture_->setText(project ? "No picture yet:\none is taken when\nthe project is saved." : "");
  } else {
    picture_->setPixmap(picture);
  }
  caption_->setText(project ? info.fileName() : QString());
}

}  // namespace marvique
