// "Button Index" and "Button Memo Style": the style pickers of the button and
// carousel editors.

#include "app/editors/StylePickers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/editors/ComponentPreview.h"
#include "app/editors/EditorFramework.h"
#include "compose/ButtonStyles.h"

namespace marvique {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Both texts are decoded as UTF-8 and compared ignoring case, so "NONE" and "none" match "None".
  return QString::fromUtf8(a.data(), qsizetype(a.size())).compare(QString::fromUtf8(b.data(), qsizetype(b.size())),
                                                                   Qt::CaseInsensitive) == 0;
}

// Row i holds caption(i), so a list row index is the style number itself.
QListWidget* StyleList(QWidget* parent, int rows, std::string (*caption)(int)) {
  auto* list = new QListWidget(parent);
  list->setObjectName("StyleList");
  for (int row = 0; row < rows; ++row) list->addItem(Q(caption(row)));
  list->setMinimumWidth(200);
  return list;
}

QPushButton* Command(QWidget* parent, const char* caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

QPixmap StoredPicture(const TEditorContext& context, std::string_view value, QSize box) {
  static const TAssetCandidate kPicture[] = {{"photos\\"}, kValueItself};
  std::optional<std::filesystem::path> file = context.workspace.ResolveAsset(value, kPicture);
  if (!file) return {};
  QImageReader reader(QString::fromStdString(file->string()));
  QImage image = reader.read();
  if (image.isNull()) return {};
  // Scaled to fit inside `box` with its aspect ratio kept.
  return QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- "Button Index"

TButtonStylePicker::TButtonStylePicker(TEditorContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle("Button Index");
  setObjectName("Button Index");
  setModal(true);
  auto* layout = new QHBoxLayout;
  list_ = StyleList(this, kButtonEditorStyleRows, ButtonStyleName);
  layout->addWidget(list_);

  auto* right = new QVBoxLayout;
  auto* kinds = new QGroupBox("Button Type", this);
  auto* kindLayout = new QVBoxLayout(kinds);
  const char* captions[] = {"Animation Button", "Image File Button", "Blank/Transparent"};
  // Radio i matches TKind(i): Animation 0, ImageFile 1, Blank 2. Show relies on this when it
  // checks int(kind_) == i.
  for (int i = 0; i < 3; ++i) {
    kinds_[i] = new QRadioButton(captions[i], kinds);
    kinds_[i]->setObjectName(captions[i]);
    kindLayout->addWidget(kinds_[i]);
    connect(kinds_[i], &QRadioButton::clicked, this, [this, i] { ChooseKind(TKind(i)); });
  }
  right->addWidget(kinds);

  auto* preview = new QGroupBox("Preview", this);
  auto* previewLayout = new QVBoxLayout(preview);
  view_ = std::make_unique<TEditorMovieView>(context_, preview);
  previewLayout->addWidget(view_->Widget(), 1);
  auto* removeStyle = Command(preview, "Remove", "RemoveStyle");
  previewLayout->addWidget(removeStyle, 0, Qt::AlignRight);
  right->addWidget(preview, 1);

  auto* image = new QGroupBox("Image File", this);
  auto* imageLayout = new QGridLayout(image);
  picture_ = new QLabel(image);
  picture_->setObjectName("ImagePicture");
  picture_->setFixedSize(100, 76);
  picture_->setFrameShape(QFrame::StyledPanel);
  picture_->setAlignment(Qt::AlignCenter);
  imageName_ = new QLabel(image);
  imageName_->setObjectName("ImageFileName");
  auto* library = Command(image, "Browse Library", "BrowseLibrary");
  auto* disk = Command(image, "Browse Disk", "BrowseDisk");
  auto* removeImage = Command(image, "Remove", "RemoveImage");
  imageLayout->addWidget(picture_, 0, 0, 3, 1);
  imageLayout->addWidget(imageName_, 0, 1, 1, 3);
  imageLayout->addWidget(library, 1, 1);
  imageLayout->addWidget(disk, 1, 2);
  imageLayout->addWidget(removeImage, 1, 3);
  imageLayout->setColumnStretch(4, 1);
  right->addWidget(image);
  AddOkCancel(this, right);
  layout->addLayout(right, 1);
  setLayout(layout);
  resize(640, 480);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The -1 row of a cleared list and a repeat of the current row are ignored. Otherwise
    // ChooseRow would reset kind_.
    if (row >= 0 && row != row_) ChooseRow(row);
  });
  connect(removeStyle, &QPushButton::clicked, this, &TButtonStylePicker::RemoveStyle);
  connect(library, &QPushButton::clicked, this, [this] { BrowseImage(true); });
  connect(disk, &QPushButton::clicked, this, [this] { BrowseImage(false); });
  connect(removeImage, &QPushButton::clicked, this, &TButtonStylePicker::RemoveImage);
}

TButtonStylePicker::~TButtonStylePicker() = default;

bool TButtonStylePicker::Pick(int row, const std::string& imageFile) {
  // A row outside the list falls back to 0, and an empty image becomes "None". The kind is taken
  // from the inputs: the blank-box row with an image opens as ImageFile, and without one as Blank.
  row_ = row >= 0 && row < kButtonEditorStyleRows ? row : 0;
  image_ = imageFile.empty() ? "None" : imageFile;
  if (row_ != kBlankBoxRow)
    kind_ = TKind::Animation;
  else
    kind_ = SameIgnoringCase(image_, "None") ? TKind::Blank : TKind::ImageFile;
  Show();
  // Confirm runs only on OK. The template preview is dropped either way.
  const bool confirmed = context_.dialogs.exec(*this) == QDialog::Accepted;
  if (confirmed) Confirm();
  view_->DropTemplatePreview();
  return confirmed;
}

void TButtonStylePicker::ChooseRow(int row) {
  row_ = row;
  // Choosing a row resets the kind but leaves image_ as it is.
  kind_ = row == kBlankBoxRow ? TKind::Blank : TKind::Animation;
  Show();
}

void TButtonStylePicker::ChooseKind(TKind kind) {
  kind_ = kind;
  Show();
}

void TButtonStylePicker::BrowseImage(bool library) {
  // A library browse starts in photos\icon; a disk browse starts in the last disk folder used. A
  // cancelled dialog returns an empty name and changes nothing.
  const QString start = library ? QString::fromStdString(context_.workspace.LibraryPath("photos\\icon").string())
                                : context_.lastDiskFolder;
  QString chosen = context_.dialogs.chooseFile(this, start, "Jpeg, Bmp,PNG (*.jpg *.jpeg *.bmp *.png)");
  if (chosen.isEmpty()) return;
  std::filesystem::path path = chosen.toStdString();
  // Only disk browses move the remembered folder.
  if (!library) context_.lastDiskFolder = QString::fromStdString(path.parent_path().string());
  // The path is stored as the workspace's library value, and picking an image switches the kind to
  // ImageFile.
  image_ = context_.workspace.LibraryValue(path, TPickField::Picture);
  kind_ = TKind::ImageFile;
  Show();
}

void TButtonStylePicker::RemoveImage() {
  image_ = "None";
  Show();
}

void TButtonStylePicker::RemoveStyle() {
  // Row 0 shows no template, so Show falls back to the neutral preview.
  row_ = 0;
  kind_ = TKind::Animation;
  Show();
}

void TButtonStylePicker::Confirm() {
  // Image-file and blank buttons are both stored on the blank-box row. Only Blank clears the
  // image; Animation keeps row_ and image_ as chosen.
  if (kind_ == TKind::ImageFile) row_ = kBlankBoxRow;
  if (kind_ == TKind::Blank) {
    row_ = kBlankBoxRow;
    image_ = "None";
  }
}

// Brings the list, the kind, the picture and the preview in line with the choice.
void TButtonStylePicker::Show() {
  {
    // Blocking keeps this programmatic selection from reaching ChooseRow, which would reset kind_.
    // The braces end the block before the rest of Show runs.
    QSignalBlocker quiet(list_);
    list_->setCurrentRow(row_);
  }
  for (int i = 0; i < 3; ++i) kinds_[i]->setChecked(int(kind_) == i);
  imageName_->setText(Q(image_));
  // The picture is fitted to the label's inner area.
  QPixmap picture = StoredPicture(context_, image_, picture_->contentsRect().size());
  picture_->setPixmap(picture);
  // A template plays only for an animation button on a row above 0; every other case shows the
  // neutral view.
  if (kind_ == TKind::Animation && row_ > 0)
    view_->ShowTemplate(ButtonStyleName(row_));
  else
    view_->ShowNeutral();
}

// ---- "Button Memo Style"

TMemoStylePicker::TMemoStylePicker(TEditorContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle("Button Memo Style");
  setObjectName("Button Memo Style");
  setModal(true);
  auto* layout = new QHBoxLayout;
  list_ = StyleList(this, kMemoStyleRows, MemoStyleCaption);
  layout->addWidget(list_);
  auto* right = new QVBoxLayout;
  auto* preview = new QGroupBox("Preview", this);
  auto* previewLayout = new QVBoxLayout(preview);
  view_ = std::make_unique<TEditorMovieView>(context_, preview);
  view_->Widget()->setMinimumSize(360, 280);
  previewLayout->addWidget(view_->Widget(), 1);
  right->addWidget(preview, 1);
  AddOkCancel(this, right);
  layout->addLayout(right, 1);
  setLayout(layout);
  resize(640, 440);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ChooseRow(row);
  });
}

TMemoStylePicker::~TMemoStylePicker() = default;

bool TMemoStylePicker::Pick(int row) {
  row_ = row >= 0 && row < kMemoStyleRows ? row : 0;
  {
    // The row is set quietly and ChooseRow is then called directly, so the preview appears even
    // when the list's row does not change.
    QSignalBlocker quiet(list_);
    list_->setCurrentRow(row_);
  }
  ChooseRow(row_);
  const bool confirmed = context_.dialogs.exec(*this) == QDialog::Accepted;
  view_->DropTemplatePreview();
  return confirmed;
}

void TMemoStylePicker::ChooseRow(int row) {
  row_ = row;
  // Row 0 has no panel template and shows the neutral view.
  if (row >= 1)
    view_->ShowTemplate(MemoPanelTemplate(row));
  else
    view_->ShowNeutral();
}

}  // namespace marvique
