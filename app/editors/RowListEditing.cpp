// The list view with its commands, and the row dialog, of the list editors.

#include "app/editors/RowListEditing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/editors/EditorFramework.h"

namespace marvique {

// Only the sign of `by` matters: a value of 5 still moves the row one place down. Example: rows a,
// b, c with index 2 and by -1 become a, c, b, and the result is 1. A `by` of 0, the top row moving
// up or the bottom row moving down gives nothing.
std::optional<size_t> MoveRow(std::vector<std::string>& rows, size_t index, int by) {
  if (index >= rows.size() || (by < 0 && index == 0) || (by > 0 && index + 1 >= rows.size()) || by == 0)
    return std::nullopt;
  const size_t to = by < 0 ? index - 1 : index + 1;
  std::swap(rows[index], rows[to]);
  return to;
}

// Example: removing index 2 from a, b, c leaves a, b and gives 1. Removing index 0 gives 0, which
// is now b.
int RemoveRow(std::vector<std::string>& rows, size_t index) {
  if (index >= rows.size()) return -1;
  rows.erase(rows.begin() + std::ptrdiff_t(index));
  if (rows.empty()) return -1;
  return int(std::min(index, rows.size() - 1));
}

// Every row, the last included, gets CR LF. Example: {"a", "b"} gives "a\r\nb\r\n", and no rows
// give "".
std::string RowBlockText(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

// ---- TRowList

TRowList::TRowList(TElementEditor& editor, std::string blockTag, const QString& listName, QWidget* parent)
    : QWidget(parent), editor_(editor), blockTag_(std::move(blockTag)), view_(new QTreeWidget(this)) {
  // The box takes the list's name plus "Box", while the view itself takes the list's name.
  setObjectName(listName + "Box");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_->setObjectName(listName);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setMinimumSize(320, 200);
  layout->addWidget(view_, 1);
  auto* column = new QWidget(this);
  commands_ = new QVBoxLayout(column);
  commands_->setContentsMargins(0, 0, 0, 0);
  // The stretch goes in first. AddCommand inserts each button at index buttons_.size(), which
  // keeps the buttons above the stretch in the order they were added.
  commands_->addStretch(1);
  layout->addWidget(column);
  // The default column shows the raw row with its header hidden. SetColumns also calls Reload, so
  // the rows show at once.
  SetColumns({{QString(), [](const std::string& row) { return QString::fromStdString(row); }}});
  connect(view_, &QTreeWidget::currentItemChanged, this, [this] {
    UpdateCommands();
    // Select and Reload set reloading_, so onChosen fires only for a choice the user makes.
    if (!reloading_ && onChosen) onChosen(Selected());
  });
}

void TRowList::SetColumns(std::vector<TRowColumn> columns) {
  columns_ = std::move(columns);
  view_->setColumnCount(int(columns_.size()));
  QStringList headers;
  for (const TRowColumn& column : columns_) headers << column.header;
  view_->setHeaderLabels(headers);
  // The header hides only for a single column whose header is empty.
  view_->setHeaderHidden(columns_.size() == 1 && columns_[0].header.isEmpty());
  view_->header()->setStretchLastSection(true);
  Reload();
}

QPushButton* TRowList::AddCommand(const QString& caption, const QString& name, TNeeds needs,
                                  std::function<void()> run) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  commands_->insertWidget(int(buttons_.size()), button);  // above the stretch
  buttons_.emplace_back(button, needs);
  connect(button, &QPushButton::clicked, this, std::move(run));
  UpdateCommands();
  return button;
}

QPushButton* TRowList::AddEditCommand(const QString& caption, const QString& name,
                                      std::function<std::optional<std::string>(const std::string& row)> edit,
                                      bool onDoubleClick) {
  // The rows are read fresh from the project on each run. The bounds check covers a selection past
  // the stored rows. The edited row stays selected.
  auto run = [this, edit = std::move(edit)] {
    const int selected = Selected();
    std::vector<std::string> rows = Rows();
    if (selected < 0 || size_t(selected) >= rows.size()) return;
    if (std::optional<std::string> changed = edit(rows[size_t(selected)])) {
      rows[size_t(selected)] = *changed;
      Store(rows, selected);
    }
  };
  // A double click goes through the same run, which acts on the current selection rather than the
  // item the signal passes.
  if (onDoubleClick) connect(view_, &QTreeWidget::itemDoubleClicked, this, run);
  return AddCommand(caption, name, kSelection, run);
}

QPushButton* TRowList::AddRemoveCommand(const QString& caption, const QString& name) {
  return AddCommand(caption, name, kSelection, [this] {
    std::vector<std::string> rows = Rows();
    if (Selected() < 0) return;
    // `next` may be -1 when the list became empty, and Store then clears the selection.
    const int next = RemoveRow(rows, size_t(Selected()));
    Store(rows, next);
  });
}

void TRowList::AddMoveCommands(const QString& upCaption, const QString& downCaption) {
  for (int by : {-1, 1}) {
    // The object names stay "MoveUp" and "MoveDown" whatever the captions are. A move that cannot
    // happen stores nothing and does not tell the editor.
    AddCommand(by < 0 ? upCaption : downCaption, by < 0 ? "MoveUp" : "MoveDown", kSelection, [this, by] {
      std::vector<std::string> rows = Rows();
      if (Selected() < 0) return;
      if (std::optional<size_t> to = MoveRow(rows, size_t(Selected()), by)) Store(rows, int(*to));
    });
  }
}

// The project's block is the source of the rows; the view only shows them.
std::vector<std::string> TRowList::Rows() const { return editor_.Project().TextBlockLines(blockTag_); }

// The order matters. The project is written first, then the view is rebuilt from it, then the
// selection is set. The editor is told last, so its refresh sees the stored rows and the
// selection.
void TRowList::Store(const std::vector<std::string>& rows, int select) {
  editor_.Project().SetTextBlock(blockTag_, RowBlockText(rows));
  Reload();
  Select(select);
  editor_.SettingChanged(blockTag_);
}

int TRowList::Selected() const {
  QTreeWidgetItem* item = view_->currentItem();
  // A current item that is not selected, as after clearSelection, counts as no selection (-1).
  return item && item->isSelected() ? view_->indexOfTopLevelItem(item) : -1;
}

// A negative row, or one past the end (for which topLevelItem gives null), clears the selection.
void TRowList::Select(int row) {
  reloading_ = true;
  QTreeWidgetItem* item = row >= 0 ? view_->topLevelItem(row) : nullptr;
  view_->setCurrentItem(item);
  if (!item) view_->clearSelection();
  reloading_ = false;
  UpdateCommands();
}

void TRowList::Reload() {
  // The index is taken before the items are rewritten. Extra items are deleted from the end,
  // existing ones are reused and missing ones are appended.
  const int selected = Selected();
  const std::vector<std::string> rows = Rows();
  reloading_ = true;
  // Rewrite the rows in place: a refresh does not lose the scroll position.
  while (view_->topLevelItemCount() > int(rows.size())) delete view_->takeTopLevelItem(view_->topLevelItemCount() - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    QTreeWidgetItem* item = view_->topLevelItem(int(i));
    if (!item) item = new QTreeWidgetItem(view_);
    for (size_t c = 0; c < columns_.size(); ++c) {
      item->setText(int(c), columns_[c].text(rows[i]));
      if (columns_[c].picture) item->setIcon(int(c), QIcon(columns_[c].picture(rows[i])));
    }
  }
  reloading_ = false;
  // A selection past the new row count is dropped: with row 4 selected and 3 rows left, nothing
  // stays selected.
  Select(selected < int(rows.size()) ? selected : -1);
}

void TRowList::UpdateCommands() {
  const bool selected = Selected() >= 0;
  // kAlways buttons are always enabled; kSelection buttons are enabled only while Selected() is
  // not -1.
  for (auto& [button, needs] : buttons_) button->setEnabled(needs == kAlways || selected);
}

// ---- TRowDialog

TRowDialog::TRowDialog(TElementEditor& editor, const QString& title) : QDialog(&editor), editor_(editor) {
  setWindowTitle(title);
  setObjectName(title);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  form_ = new QFormLayout();
  form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  layout->addLayout(form_, 1);
  auto* buttons = new QDialogButtonBox(this);
  // "OK" leads through accept to done(Accepted), where the check runs.
  buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("OkButton");
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QLineEdit* TRowDialog::AddLine(const QString& name, const QString& caption, const QString& value) {
  auto* edit = new QLineEdit(value, this);
  edit->setObjectName(name);
  edit->setMinimumWidth(320);
  form_->addRow(caption, edit);
  // Adding a name again replaces the earlier entry in fields_, while the earlier widget stays in
  // the form.
  fields_[name] = edit;
  return edit;
}

QPlainTextEdit* TRowDialog::AddText(const QString& name, const QString& caption, const QString& value) {
  auto* edit = new QPlainTextEdit(value, this);
  edit->setObjectName(name);
  edit->setMinimumHeight(90);
  form_->addRow(caption, edit);
  fields_[name] = edit;
  return edit;
}

QComboBox* TRowDialog::AddChoice(const QString& name, const QString& caption, const QStringList& items,
                                 const QString& value, bool editable) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(name);
  combo->setEditable(editable);
  combo->addItems(items);
  // An editable choice may show text that is not among the items. A non-editable one whose value
  // is missing gets index -1, so its current text is empty.
  if (editable)
    combo->setEditText(value);
  else
    combo->setCurrentIndex(int(items.indexOf(value)));
  form_->addRow(caption, combo);
  fields_[name] = combo;
  return combo;
}

void TRowDialog::AddRow(const QString& caption, QWidget* widget) {
  widget->setParent(this);
  // The widget is not made a named field here; NameField does that.
  if (caption.isEmpty())
    form_->addRow(widget);
  else
    form_->addRow(caption, widget);
}

// A name that is not a field, or a widget of another type, gives an empty text.
QString TRowDialog::Text(const QString& name) const {
  auto found = fields_.find(name);
  if (found == fields_.end()) return {};
  if (auto* edit = qobject_cast<QLineEdit*>(found->second)) return edit->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(found->second)) return text->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(found->second)) return combo->currentText();
  return {};
}

void TRowDialog::SetText(const QString& name, const QString& text) {
  auto found = fields_.find(name);
  // A name that is not a field is ignored.
  if (found == fields_.end()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(found->second)) edit->setText(text);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(found->second)) plain->setPlainText(text);
  if (auto* combo = qobject_cast<QComboBox*>(found->second)) {
    if (combo->isEditable())
      combo->setEditText(text);
    else
      combo->setCurrentIndex(combo->findText(text));
  }
}

void TRowDialog::done(int result) {
  // "OK" with a field the row cannot hold says so and keeps the dialog open.
  if (result == QDialog::Accepted && check_) {
    if (QString problem = check_(); !problem.isEmpty()) {
      editor_.Context().dialogs.showMessage(this, problem);
      return;
    }
  }
  QDialog::done(result);
}

bool TRowDialog::Run() {
  // The answer comes from the editor's dialogs.exec, not from QDialog::exec.
  if (editor_.Context().dialogs.exec(*this) != QDialog::Accepted) return false;
  // An answer given without the dialog's own "OK" is checked here.
  if (check_) {
    // Unlike done, the dialog is already closed here, so a failed check ends the run with false.
    if (QString problem = check_(); !problem.isEmpty()) {
      editor_.Context().dialogs.showMessage(this, problem);
      return false;
    }
  }
  return true;
}

}  // namespace marvique
