#pragma once
// A list of rows kept in a list text block of the project (the photos of a
// slideshow, the entries of an image menu): a list widget showing the rows,
// the commands beside it, and an optional picture of the selected row. Every
// command writes the rows back into the block at once, as a setting control
// does, and tells the editor.
//
//   auto* list = new TBlockRowList(*this, "3D_Photos", Page(0));
//   list->rowText = [](const std::string& row) { return QString::fromStdString(row); };
//   list->AddCommand("Remove", "Remove", TBlockRowList::kNeedsSelection, [list] { list->RemoveSelected(); });
//   list->AddMoveCommands();
//
// The row operations themselves are plain functions (MoveRow) so that they
// can be tested without widgets.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace marvique {

class TElementEditor;

// Moves row `index` by `delta` places (-1 up, 1 down) and returns its new
// index; a row that cannot move (past either end, or no row) stays.
int MoveRow(std::vector<std::string>& rows, int index, int delta);

class TBlockRowList : public QWidget {
 public:
  static constexpr bool kNeedsSelection = true;

  TBlockRowList(TElementEditor& editor, std::string block, QWidget* parent);

  // How a row shows in the list (default: the row itself) and its small picture.
  std::function<QString(const std::string& row)> rowText;
  std::function<QPixmap(const std::string& row)> rowPicture;
  // The large picture of the selected row beside the list (unset: none shown).
  std::function<QPixmap(const std::string& row, QSize box)> preview;

  // A command button; one that needs a selection is enabled only with a selected row.
  QPushButton* AddCommand(const QString& caption, const QString& name, bool needsSelection,
                          std::function<void()> action);
  // "Move Up" and "Move Down": the selected row moves and stays selected.
  void AddMoveCommands();

  std::vector<std::string> Rows() const;
  int Selected() const;  // -1 when no row is selected
  void Select(int row);
  // Writes the rows into the block, selects `select` (-1: none) and tells the editor.
  void SetRows(const std::vector<std::string>& rows, int select);
  void RemoveSelected();  // the selected row goes; the selection is cleared
  // Rewrites the selected row with what `edit` makes of it (nothing: it stays
  // as it was); the row stays selected.
  void EditSelected(const std::function<std::optional<std::string>(const std::string& row)>& edit);
  void RemoveAll();

  // Shows the block's rows, keeping the selection when it still exists.
  void Load();
  QListWidget* List() const { return list_; }

 private:
  void UpdateCommands();
  void ShowPreview();

  TElementEditor& editor_;
  std::string block_;
  QListWidget* list_;
  QVBoxLayout* commands_;
  QLabel* preview_;
  std::vector<std::pair<QPushButton*, bool>> buttons_;
};

}  // namespace marvique
