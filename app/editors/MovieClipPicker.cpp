// The movie-clip picker: the category filter, the thumbnails and the preview.

#include "app/editors/MovieClipPicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "app/Galleries.h"
#include "compose/TemplateAssets.h"
#include "project/FileIO.h"

namespace marvique {

namespace {

// The preview movie's fixed size. The group box around it adds 24 by 44 pixels for its frame and
// title.
constexpr int kPreviewWidth = 320, kPreviewHeight = 240;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Compares byte by byte after std::tolower, so only single-byte letters fold. Example: "Red
// Banner" holds "banner". A caption such as "Cartoon" also holds "Car".
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// A category combo box filters a grid of library clips. chosen_ holds a library row number, not a
// position in the grid. Each new choice rebuilds the preview, which may write temp2.swf; the
// dialog deletes that file when the preview changes or the dialog is destroyed.
class TClipPicker : public QDialog {
 public:
  TClipPicker(TEditorContext& context, QWidget* parent, int current) : QDialog(parent), context_(context) {
    setWindowTitle("MovieClip Select");
    setObjectName("MovieClip Select");
    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QFormLayout;
    categories_ = new QComboBox(this);
    categories_->setObjectName("Categories");
    // The combo box index is the category index that ClipRowsInCategory takes, because both come
    // from ClipCategories in the same order.
    for (const std::string& category : ClipCategories()) categories_->addItem(Q(category));
    filterRow->addRow("Category:", categories_);
    layout->addLayout(filterRow);

    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);
    clips_ = new QListWidget(this);
    clips_->setObjectName("Clips");
    ShowAsIconGrid(clips_, QSize(80, 60), QSize(124, 96));
    // Wide enough for four 124-pixel grid cells plus 24 pixels of margin.
    clips_->setMinimumSize(4 * 124 + 24, 360);
    top->addWidget(clips_, 1);

    previewBox_ = new QGroupBox("Preview", this);
    previewBox_->setObjectName("Preview");
    auto* previewLayout = new QVBoxLayout(previewBox_);
    previewBox_->setFixedSize(kPreviewWidth + 24, kPreviewHeight + 44);
    // Without a factory, preview_ stays null and every later use checks it first. Clips can still
    // be listed and picked.
    if (context_.dialogs.makeMoviePreview) {
      preview_ = context_.dialogs.makeMoviePreview(previewBox_);
      preview_->Widget()->setFixedSize(kPreviewWidth, kPreviewHeight);
      previewLayout->addWidget(preview_->Widget());
    }
    auto* right = new QVBoxLayout;
    right->addWidget(previewBox_);
    right->addStretch(1);
    top->addLayout(right);

    AddOkCancel(this, layout);

    // chosen_ is set before the first listing so that the " All" list can select the matching
    // item. The listing blocks signals, so Preview must be called here.
    chosen_ = current;
    ListCategory(0);
    Preview();
    // Connected only after the first listing. A category change relists without touching chosen_,
    // so a clip outside the new category stays chosen even though no item shows it.
    connect(categories_, &QComboBox::currentIndexChanged, this, [this](int category) { ListCategory(category); });
    connect(clips_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
      // A null current item keeps the previous choice.
      if (!item) return;
      chosen_ = item->data(Qt::UserRole).toInt();
      Preview();
    });
  }

  // The preview goes back to the demo movie before temp2.swf is deleted, so the player no longer
  // shows that file. The error_code overload of remove keeps a failed delete from throwing out of
  // the destructor.
  ~TClipPicker() override {
    if (preview_) preview_->SetMovie(DemoMovie());
    std::error_code error;
    if (!temporary_.empty()) std::filesystem::remove(temporary_, error);
  }

  std::optional<std::string> Chosen() const {
    // A row number the library lacks gives nullopt, which PickLibraryClip returns as is.
    const TClipLibraryRow* row = ClipLibraryRow(chosen_);
    if (!row) return std::nullopt;
    return std::string(row->caption);
  }

 private:
  QString DemoMovie() const { return Q(context_.workspace.LibraryPath("demo.swf").string()); }

  void ListCategory(int category) {
    // Blocks currentItemChanged during clear() and setCurrentItem, so relisting never changes
    // chosen_ or reloads the preview.
    QSignalBlocker quiet(clips_);
    clips_->clear();
    const auto rows = ClipLibraryRows();
    for (int row : ClipRowsInCategory(rows, category)) {
      const TClipLibraryRow& clip = rows[size_t(row)];
      auto* item = new QListWidgetItem(Q(clip.caption), clips_);
      // Each item carries its library row, which the selection handler reads back into chosen_.
      item->setData(Qt::UserRole, row);
      QPixmap thumbnail(Q(ClipThumbnail(context_.workspace, size_t(row), {clip.caption, clip.templateName}).string()));
      // A thumbnail file that fails to load leaves the item without an icon.
      if (!thumbnail.isNull()) item->setIcon(QIcon(thumbnail));
      if (row == chosen_) clips_->setCurrentItem(item);
    }
    // Scrolls only when the chosen row is listed in this category.
    if (clips_->currentItem()) clips_->scrollToItem(clips_->currentItem());
  }

  // Shows the chosen clip (row 0: the neutral movie) and its stage size.
  void Preview() {
    if (preview_) preview_->SetMovie(DemoMovie());  // releases the previous preview file
    std::error_code error;
    // The old temp file goes before PrepareClipPreview can write a new temp2.swf at the same path.
    if (!temporary_.empty()) std::filesystem::remove(temporary_, error);
    temporary_.clear();
    // Reset first, so a row that is not offered, or a failure, leaves the plain title and not the
    // previous clip's size.
    previewBox_->setTitle("Preview");
    const TClipLibraryRow* row = ClipLibraryRow(chosen_);
    // Row 0 and rows that ClipRowOffered rejects keep the demo movie.
    if (!row || !ClipRowOffered(*row)) return;
    try {
      TClipPreview shown = PrepareClipPreview(context_.workspace, row->templateName);
      // Only an unpacked temp2.swf is recorded for deletion. An override file shown where it lies
      // is never removed.
      if (shown.movie.filename() == "temp2.swf") temporary_ = shown.movie;
      if (preview_) preview_->SetMovie(Q(shown.movie.string()));
      previewBox_->setTitle(QString("%1 x %2").arg(shown.stage.Width()).arg(shown.stage.Height()));
    } catch (const std::exception& e) {
      context_.dialogs.showMessage(this, QString::fromUtf8(e.what()));
    }
  }

  TEditorContext& context_;
  QComboBox* categories_ = nullptr;
  QListWidget* clips_ = nullptr;
  QGroupBox* previewBox_ = nullptr;
  std::unique_ptr<TMoviePreview> preview_;
  int chosen_ = 0;
  std::filesystem::path temporary_;  // temp2.swf while it is shown
};

}  // namespace

// Built once on first use. Indices 0 and 1 are the special cases in ClipRowsInCategory, and the
// combo box follows this order.
const std::vector<std::string>& ClipCategories() {
  static const std::vector<std::string> categories = {
      " All",     " Others (None)", "Mouse AS", "3D",       "America",    "Arrow",   "BackGround", "Ball",
      "Banner",   "Book",           "Car",      "Circle",   "Clock",      "Computer", "Cup",       "Flower",
      "Greeting", "Hexapod",        "Icon",     "Intro",    "Kitchen",    "Kids",    "Line",       "Motion Effect",
      "Nature",   "Navigation",     "Panel",    "Pen",      "People",     "Shopping", "Sport"};
  return categories;
}

// Returns library row indices, not list positions. A category outside 0 to 30 leaves take false,
// so the list is empty. Example: "Red Car" is listed under "Car" (index 10) but not under " Others
// (None)", because that test scans every name from index 2 on.
std::vector<int> ClipRowsInCategory(std::span<const TClipLibraryRow> rows, int category) {
  const std::vector<std::string>& categories = ClipCategories();
  std::vector<int> listed;
  for (size_t row = 0; row < rows.size(); ++row) {
    const std::string_view caption = rows[row].caption;
    if (ClipCaptionDeleted(caption)) continue;
    bool take = category == 0;
    if (category == 1)
      take = std::none_of(categories.begin() + 2, categories.end(),
                          [&](const std::string& named) { return ContainsIgnoringCase(caption, named); });
    else if (category >= 2 && category < int(categories.size()))
      take = ContainsIgnoringCase(caption, categories[size_t(category)]);
    if (take) listed.push_back(int(row));
  }
  return listed;
}

TClipPreview PrepareClipPreview(const TWorkspace& workspace, std::string_view name) {
  try {
    // Only ETemplateAssetError from packing is swallowed. Errors from OpenTemplate and
    // WriteWholeFile reach the caller, which for the picker is Preview's catch.
    PackLooseOverride(workspace, name);
  } catch (const ETemplateAssetError&) {
    // A program folder that cannot be written keeps its loose file, shown below as it is.
  }
  TTemplateAsset clip = OpenTemplate(workspace, name);
  if (clip.Store == TTemplateStore::OverrideFile) return {clip.File, clip.FrameBox};
  // Each packed preview overwrites the same file, so only one clip's unpacked movie exists at a
  // time.
  const std::filesystem::path output = workspace.WorkingFile("temp2.swf");
  WriteWholeFile(output, clip.Data);
  return {output, clip.FrameBox};
}

std::optional<std::string> PickLibraryClip(TEditorContext& context, QWidget* parent, int current) {
  // The picker lives on the stack. Its destructor runs after Chosen has been read and deletes any
  // temp2.swf still shown.
  TClipPicker picker(context, parent, current);
  if (context.dialogs.exec(picker) != QDialog::Accepted) return std::nullopt;
  return picker.Chosen();
}

}  // namespace marvique
