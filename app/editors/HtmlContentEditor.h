#pragma once
// "HTML Editor": the HTML content editor the HTML text editor opens on one
// text. Page "Visual" shows the text in a web view in design mode with a
// toolbar of editing commands; page "HTML" shows its source. "OK && Save"
// gives the edited text, "Cancel" the text unchanged.

#include <QDialog>

#include <optional>
#include <string>

#include "app/editors/EditorFramework.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace marvique {

class TWebBrowserView;

class TIEForm : public QDialog {
  Q_OBJECT

 public:
  // `workingFile` is htmledit.html of the working folder, where the text is
  // saved for the web view to load.
  TIEForm(std::filesystem::path workingFile, QWidget* parent = nullptr);
  ~TIEForm() override;

  // Opening on a text: the "Visual" page, the text in the source field, saved
  // and loaded in design mode.
  void Open(const std::string& text);
  // The result after the dialog closed: with "OK && Save" the source field's
  // text when the "HTML" page shows, else the body's HTML as layer text.
  std::string Result() const { return result_; }

  TWebBrowserView* Browser() const { return browser_; }
  QPlainTextEdit* Source() const { return source_; }
  QTabWidget* Pages() const { return pages_; }
  QPushButton* SaveButton() const { return save_; }
  // Runs a toolbar command on the selection and brings the toolbar in line.
  void RunCommand(const QString& command, const QString& value = {});

 protected:
  void done(int result) override;

 private:
  void BuildToolbar(QWidget* page);
  void LoadSource();
  void ShowSelectionState();
  void PageChanged(int index);

  std::filesystem::path workingFile_;
  std::string original_;
  std::string result_;
  QTabWidget* pages_ = nullptr;
  TWebBrowserView* browser_ = nullptr;
  QPlainTextEdit* source_ = nullptr;
  QComboBox* fontList_ = nullptr;
  QPushButton* colourBox_ = nullptr;
  QPushButton* save_ = nullptr;
  QList<QPushButton*> stateButtons_;
};

// Runs the HTML content editor on `text` (the context's editHtml answer when a
// test set one); the edited text, or nothing when cancelled.
std::optional<std::string> RunHtmlContentEditor(TEditorContext& context, QWidget* parent, const std::string& text);

}  // namespace marvique
