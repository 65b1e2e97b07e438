#pragma once
// "HTML Editor": the HTML content editor the HTML text editor opens on one
// text. Page "Visual" shows the text in a web view in design mode with a
// toolbar of editing commands; page "HTML" shows its source. "OK && Save"
// gives the edited text, "Cancel" the text unchanged.

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/editors/EditorFramework.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace marvique {

// The page the "Visual" tab edits: a document in design mode with the
// document's editing commands. The program's is a web view (WebHtmlEditPage);
// tests put in a stand-in.
class THtmlEditPage {
 public:
  virtual ~THtmlEditPage() = default;
  virtual QWidget* Widget() = 0;
  // Shows `file` in design mode; false when it did not load in time.
  virtual bool Load(const std::filesystem::path& file) = 0;
  // Leaves the document: design mode off, an empty page.
  virtual void Unload() = 0;
  // The document's editing command on the selection; true when carried out.
  virtual bool ExecCommand(const QString& command, bool showUI, const QString& value) = 0;
  virtual bool QueryCommandEnabled(const QString& command) = 0;
  virtual bool QueryCommandState(const QString& command) = 0;
  virtual QString QueryCommandValue(const QString& command) = 0;
  // The body's HTML as layer text; EBrowserDocumentError when the page does not answer.
  virtual QString LayerText() = 0;
  // Set by the editor: the selection or the content changed.
  std::function<void()> onCommandStateChange;
};

// The web view as the page of the "Visual" tab.
std::unique_ptr<THtmlEditPage> WebHtmlEditPage(QWidget* parent);

using THtmlEditPageFactory = std::function<std::unique_ptr<THtmlEditPage>(QWidget* parent)>;

class TIEForm : public QDialog {
  Q_OBJECT

 public:
  // `workingFile` is htmledit.html of the working folder, where the text is
  // saved for the page to load. `makePage` makes the "Visual" tab's page
  // (unset: the web view); `warn` shows a problem (unset: a warning box).
  TIEForm(std::filesystem::path workingFile, QWidget* parent = nullptr, const THtmlEditPageFactory& makePage = {},
          std::function<void(QWidget*, const QString&)> warn = {});
  ~TIEForm() override;

  // Opening on a text: the "Visual" page, the text in the source field, saved
  // and loaded in design mode.
  void Open(const std::string& text);
  // The result after the dialog closed: with "OK && Save" the source field's
  // text when the "HTML" page shows, else the body's HTML as layer text.
  std::string Result() const { return result_; }

  THtmlEditPage* Page() const { return page_.get(); }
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
  std::unique_ptr<THtmlEditPage> page_;
  std::function<void(QWidget*, const QString&)> warn_;
  QPlainTextEdit* source_ = nullptr;
  QComboBox* fontList_ = nullptr;
  QPushButton* colourBox_ = nullptr;
  QPushButton* save_ = nullptr;
  QList<QPushButton*> stateButtons_;
};

// Runs the HTML content editor on `text` through the context's dialogs (the
// editHtml answer when a test set one; else the dialog, run by `exec`, on the
// page `makeHtmlEditPage` makes, warnings through `showMessage`); the edited
// text, or nothing when cancelled.
std::optional<std::string> RunHtmlContentEditor(TEditorContext& context, QWidget* parent, const std::string& text);

}  // namespace marvique
