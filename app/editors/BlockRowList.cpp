// The rows of a list text block in a list widget with its commands.

#include "app/editors/BlockRowList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/editors/EditorFramework.h"

namespace marvique {

namespace {

// The size asked of the preview callback; the label is 8 pixels larger each way (208 by 150 + 8 =
// 158), which leaves room for its frame around the picture.
constexpr QSize kPreviewBox(200, 150);

// Ends every row with CR LF, including the last: {"a", "b"} gives "a\r\nb\r\n", and no rows give
// an empty block.
std::string JoinRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) (text += row) += "\r\n";
  return text;
}

}  // namespace

// Both ends are checked before the swap. With 3 rows, index 2 and delta 1 give to = 3, so 2 is
// returned unchanged; index -1 (no selection) is also returned as it is.
int MoveRow(std::vector<std::string>& rows, int index, int delta) {
  const int to = index + delta;
  if (index < 0 || index >= int(rows.size()) || to < 0 || to >= int(rows.size())) return index;
  std::swap(rows[size_t(index)], rows[size_t(to)]);
  return to;
}

// The layout runs left to right: the list, which takes the spare width, then the hidden preview,
// then the column of command buttons.
TBlockRowList::TBlockRowList(TElementEditor& editor, std::string block, QWidget* parent)
    : QWidget(parent), editor_(editor), block_(std::move(block)) {
  setObjectName(QString::fromStdString(block_) + "List");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::fromStdString(block_));
  list_->setIconSize(QSize(48, 36));
  list_->setMinimumSize(320, 220);
  list_->setAlternatingRowColors(true);
  list_->setTextElideMode(Qt::ElideMiddle);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(list_, 1);

  preview_ = new QLabel(this);
  preview_->setObjectName(QString::fromStdString(block_) + "Preview");
  preview_->setFixedSize(kPreviewBox + QSize(8, 8));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  preview_->setVisible(false);
  layout->addWidget(preview_, 0, Qt::AlignTop);

  // The trailing stretch keeps the buttons packed at the top; AddCommand inserts each new button
  // before it.
  commands_ = new QVBoxLayout();
  commands_->setSpacing(4);
  layout->addLayout(commands_);
  commands_->addStretch(1);

  // User selection changes refresh which buttons are enabled and the preview; Load blocks this
  // signal and calls both itself.
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    UpdateCommands();
    ShowPreview();
  });
}

QPushButton* TBlockRowList::AddCommand(const QString& caption, const QString& name, bool needsSelection,
                                       std::function<void()> action) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  // Inserting at count() - 1 puts the button after the earlier ones but above the stretch.
  commands_->insertWidget(commands_->count() - 1, button);
  connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  // Recorded with its flag so UpdateCommands can enable or disable it; the initial call below sets
  // the new button's state at once.
  buttons_.emplace_back(button, needsSelection);
  UpdateCommands();
  return button;
}

void TBlockRowList::AddMoveCommands() {
  for (auto [caption, name, delta] : {std::tuple{"Move Up", "MoveUp", -1}, std::tuple{"Move Down", "MoveDown", 1}})
    AddCommand(caption, name, kNeedsSelection, [this, delta] {
      // Rows are re-read from the block at click time. At either end MoveRow returns the same
      // index, so SetRows rewrites the unchanged rows and the row stays selected.
      std::vector<std::string> rows = Rows();
      const int to = MoveRow(rows, Selected(), delta);
      SetRows(rows, to);
    });
}

std::vector<std::string> TBlockRowList::Rows() const { return editor_.Project().TextBlockLines(block_); }

int TBlockRowList::Selected() const {
  // A current row can remain after clearSelection, so the current item must also be selected to
  // count; otherwise -1.
  const int row = list_->currentRow();
  return list_->currentItem() && list_->currentItem()->isSelected() ? row : -1;
}

void TBlockRowList::Select(int row) {
  // Both refresh calls are explicit because currentRowChanged does not fire when the row is
  // already current.
  list_->setCurrentRow(row);
  if (row < 0) list_->clearSelection();
  UpdateCommands();
  ShowPreview();
}

void TBlockRowList::SetRows(const std::vector<std::string>& rows, int select) {
  // Order matters: the block is written first, so Load, which reads Rows() back from the project,
  // shows the new content before the selection is set and the editor is told.
  editor_.Project().SetTextBlock(block_, JoinRows(rows));
  Load();
  Select(select);
  editor_.SettingChanged(block_);
}

void TBlockRowList::RemoveSelected() {
  std::vector<std::string> rows = Rows();
  const int row = Selected();
  // The selection is checked against the block's rows, not only the list, before erasing.
  if (row < 0 || row >= int(rows.size())) return;
  rows.erase(rows.begin() + row);
  SetRows(rows, -1);
}

void TBlockRowList::EditSelected(const std::function<std::optional<std::string>(const std::string& row)>& edit) {
  std::vector<std::string> rows = Rows();
  const int row = Selected();
  if (row < 0 || row >= int(rows.size())) return;
  std::optional<std::string> edited = edit(rows[size_t(row)]);
  // An empty result leaves the block untouched and sends no change to the editor.
  if (!edited) return;
  rows[size_t(row)] = *edited;
  SetRows(rows, row);
}

void TBlockRowList::RemoveAll() { SetRows({}, -1); }

void TBlockRowList::Load() {
  const std::vector<std::string> rows = Rows();
  // Read before clear(), which drops the current item; it is restored only if that index still
  // exists in the rebuilt list.
  const int selected = Selected();
  // Keeps currentRowChanged from firing on a half-built list; the commands and preview are
  // refreshed explicitly at the end.
  QSignalBlocker quiet(list_);
  list_->clear();
  for (const std::string& row : rows) {
    // rowText and rowPicture are optional: without rowText the raw row is shown, and without
    // rowPicture no icon is set.
    auto* item = new QListWidgetItem(rowText ? rowText(row) : QString::fromStdString(row), list_);
    if (rowPicture) item->setIcon(QIcon(rowPicture(row)));
  }
  if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
  UpdateCommands();
  ShowPreview();
}

void TBlockRowList::UpdateCommands() {
  const bool selected = Selected() >= 0;
  // Buttons added without kNeedsSelection stay enabled whatever the selection.
  for (auto [button, needsSelection] : buttons_) button->setEnabled(!needsSelection || selected);
}

void TBlockRowList::ShowPreview() {
  // With no preview callback the label stays hidden and nothing else is done.
  preview_->setVisible(bool(preview));
  if (!preview) return;
  const std::vector<std::string> rows = Rows();
  const int row = Selected();
  if (row < 0 || row >= int(rows.size())) {
    preview_->setPixmap({});
    preview_->setText("No photo selected");
    return;
  }
  // A null pixmap from the callback means the row's picture could not be made, so a text message
  // replaces it.
  QPixmap picture = preview(rows[size_t(row)], kPreviewBox);
  if (picture.isNull()) {
    preview_->setPixmap({});
    preview_->setText("Picture not found");
  } else {
    preview_->setPixmap(picture);
  }
}

}  // namespace marvique
