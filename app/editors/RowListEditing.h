#pragma once
// What the list editors share (menu items, products, photos, image-menu
// entries): a list of text rows kept in one list text block of the project,
// shown in a list view with its command buttons beside it, and a small dialog
// of named fields for editing one row.
//
//   auto* items = new TRowList(*this, "MemoListbox1", "menuitemlistbox", Page(0));
//   items->AddCommand("New Item", "NewItem", TRowList::kAlways, [this] { ... });
//   items->AddEditCommand("Edit Item", "EditItem", [this](const std::string& row) { ... });
//   items->AddRemoveCommand("Remove Item", "RemoveItem");
//   items->AddMoveCommands();
//   ...
//   void RefreshViews() override { items->Reload(); }
//
//   TRowDialog dialog(*this, "Menu Item");            // run through the editor's dialogs.exec
//   dialog.AddLine("label", "Label:", "New item - 3");
//   dialog.SetCheck([&] { return dialog.Text("label").contains(']') ? "..." : QString(); });
//   if (dialog.Run()) use(dialog.Text("label"));
//
// Every change goes into the project at once (as a setting control does) and
// tells the editor (SettingChanged with the block's tag), which refreshes its views.

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace marvique {

class TElementEditor;

// ---- the list commands on plain rows

// Moves row `index` by one place up (-1) or down (+1). Gives its new index, or
// nothing (and leaves the rows) when it is not a row or cannot move that way.
std::optional<size_t> MoveRow(std::vector<std::string>& rows, size_t index, int by);
// Removes row `index`; gives the row to select afterwards (the next one, or
// the new last one; -1 when the list became empty or `index` was not a row).
int RemoveRow(std::vector<std::string>& rows, size_t index);
// The text of a list block for these rows: each row followed by CR LF.
std::string RowBlockText(const std::vector<std::string>& rows);

// ---- the list view with its commands

struct TRowColumn {
  QString header;
  std::function<QString(const std::string& row)> text;
  std::function<QPixmap(const std::string& row)> picture = {};  // a picture before the text (none: no picture)
};

class TRowList : public QWidget {
 public:
  enum TNeeds { kAlways, kSelection };

  // The rows of the text block `blockTag`, in a list view named `listName`.
  TRowList(TElementEditor& editor, std::string blockTag, const QString& listName, QWidget* parent);

  // How rows show: one column per entry (the default: the row as it is).
  void SetColumns(std::vector<TRowColumn> columns);

  // A command button in the column beside the list; kSelection commands are
  // enabled only while a row is selected.
  QPushButton* AddCommand(const QString& caption, const QString& name, TNeeds needs, std::function<void()> run);
  // Edits the selected row (also on a double click, unless `onDoubleClick` is
  // off): `edit` gives the new row, or nothing to keep it.
  QPushButton* AddEditCommand(const QString& caption, const QString& name,
                              std::function<std::optional<std::string>(const std::string& row)> edit,
                              bool onDoubleClick = true);
  QPushButton* AddRemoveCommand(const QString& caption = "Remove", const QString& name = "Remove");
  // "Move Up" and "Move Down" (the moved row stays selected).
  void AddMoveCommands(const QString& upCaption = "Item Move Up", const QString& downCaption = "Item Move Down");
  // Room for further controls below the commands.
  QVBoxLayout* CommandColumn() const { return commands_; }

  std::vector<std::string> Rows() const;
  // Stores the rows into the project, selects `select` (-1 none) and tells the editor.
  void Store(const std::vector<std::string>& rows, int select);
  int Selected() const;
  void Select(int row);
  // Shows the project's rows again, keeping the selection where it can.
  void Reload();
  // Called when the user chooses a row (not when the program selects one).
  std::function<void(int row)> onChosen;

  QTreeWidget* View() const { return view_; }

 private:
  void UpdateCommands();

  TElementEditor& editor_;
  std::string blockTag_;
  QTreeWidget* view_;
  QVBoxLayout* commands_;
  std::vector<TRowColumn> columns_;
  std::vector<std::pair<QPushButton*, TNeeds>> buttons_;
  bool reloading_ = false;
};

// ---- a dialog of named fields for one row

class TRowDialog : public QDialog {
 public:
  TRowDialog(TElementEditor& editor, const QString& title);

  QLineEdit* AddLine(const QString& name, const QString& caption, const QString& value);
  QPlainTextEdit* AddText(const QString& name, const QString& caption, const QString& value);
  // A choice from `items`; an editable one also takes a typed text.
  QComboBox* AddChoice(const QString& name, const QString& caption, const QStringList& items, const QString& value,
                       bool editable);
  // Any other widget, with a caption ("" for a whole row).
  void AddRow(const QString& caption, QWidget* widget);
  // Makes a line edit, text edit or list inside such a row a named field.
  void NameField(const QString& name, QWidget* field) { fields_[name] = field; }

  // The text of a field (a multi-line one with "\n" breaks).
  QString Text(const QString& name) const;
  void SetText(const QString& name, const QString& text);

  // A check of the fields before "OK" closes the dialog: the message to show,
  // or an empty text when the fields are fine.
  void SetCheck(std::function<QString()> check) { check_ = std::move(check); }
  // Runs the dialog through the editor's dialogs; true when confirmed with
  // fields that pass the check.
  bool Run();

  void done(int result) override;

 private:
  TElementEditor& editor_;
  QFormLayout* form_;
  std::map<QString, QWidget*> fields_;
  std::function<QString()> check_;
};

}  // namespace marvique
