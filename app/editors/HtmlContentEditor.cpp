// The HTML content editor: a web view in design mode with the document's
// editing commands, and the source of the text on a second page.

#include "app/editors/HtmlContentEditor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/PreviewPages.h"
#include "app/WebBrowserView.h"

namespace marvique {

namespace {

// The toolbar's commands: caption, the document's command.
const std::pair<const char*, const char*> kCommands[] = {
    {"Bold", "Bold"},          {"Italic", "Italic"},         {"Underline", "Underline"},
    {"Align Left", "JustifyLeft"}, {"Center", "JustifyCenter"}, {"Align Right", "JustifyRight"},
    {"<<", "Outdent"},         {">>", "Indent"},             {"*.", "InsertUnorderedList"},
    {"1.", "InsertOrderedList"}, {"Insert Image", "InsertImage"}, {"CreateLink", "CreateLink"},
};
// Commands whose on/off state the toolbar shows.
const char* const kStateCommands[] = {"Bold", "Italic", "Underline", "JustifyLeft", "JustifyCenter", "JustifyRight"};

// A text as the page the web view loads: a fragment gets a document around it
// that names its encoding.
QByteArray PageOf(const std::string& text) {
  QByteArray bytes = QByteArray::fromStdString(text);
  // Only an all-lowercase or all-uppercase "<html" counts as a whole document. For example,
  // "<b>Hi</b>" is wrapped, while "<Html>…" would be wrapped as well. The bytes go in unchanged,
  // so UTF-8 text matches the charset that the wrapper declares.
  if (bytes.contains("<html") || bytes.contains("<HTML")) return bytes;
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + bytes + "</body></html>";
}

// The web view in design mode.
class TWebHtmlEditPage : public THtmlEditPage {
 public:
  // The view is created with the Qt parent, which owns and deletes it; browser_ only points at it.
  // Using browser_ as the connection context ends the connection when the view is destroyed. Only
  // CommandUpdate reaches the editor, and only once no load is in progress.
  explicit TWebHtmlEditPage(QWidget* parent) : browser_(new TWebBrowserView(parent)) {
    QObject::connect(browser_, &TWebBrowserView::CommandStateChange, browser_, [this](int command, bool) {
      if (command == TWebBrowserView::CommandUpdate && !browser_->IsLoading() && onCommandStateChange)
        onCommandStateChange();
    });
  }
  QWidget* Widget() override { return browser_; }
  bool Load(const std::filesystem::path& file) override {
    // If WaitForLoad fails, Load returns false before design mode goes on, so the view is left
    // showing the document as it is.
    browser_->Navigate("file://" + QString::fromStdString(file.string()));
    if (!browser_->WaitForLoad()) return false;
    LetEventsRun(100);
    browser_->SetDesignMode(true);
    browser_->setFocus();
    return true;
  }
  void Unload() override {
    // Design mode goes off before the blank page is loaded. The result of the wait is ignored,
    // because Unload always carries on.
    browser_->SetDesignMode(false);
    browser_->Navigate("about:blank");
    browser_->WaitForLoad();
  }
  bool ExecCommand(const QString& command, bool showUI, const QString& value) override {
    return browser_->ExecCommand(command, showUI, value);
  }
  bool QueryCommandEnabled(const QString& command) override { return browser_->QueryCommandEnabled(command); }
  bool QueryCommandState(const QString& command) override { return browser_->QueryCommandState(command); }
  QString QueryCommandValue(const QString& command) override { return browser_->QueryCommandValue(command); }
  QString LayerText() override { return browser_->LayerText(); }

 private:
  TWebBrowserView* browser_;
};

}  // namespace

std::unique_ptr<THtmlEditPage> WebHtmlEditPage(QWidget* parent) { return std::make_unique<TWebHtmlEditPage>(parent); }

TIEForm::TIEForm(std::filesystem::path workingFile, QWidget* parent, const THtmlEditPageFactory& makePage,
                 std::function<void(QWidget*, const QString&)> warn)
    : QDialog(parent), workingFile_(std::move(workingFile)), warn_(std::move(warn)) {
  // When no warning function is given, the editor falls back to a modal warning box titled "HTML
  // Editor".
  if (!warn_)
    warn_ = [](QWidget* owner, const QString& text) { QMessageBox::warning(owner, "HTML Editor", text); };
  setWindowTitle("HTML Editor");
  setObjectName("HtmlContentEditor");
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  auto* visual = new QWidget(pages_);
  auto* visualLayout = new QVBoxLayout(visual);
  // The toolbar must be built after visualLayout exists, because BuildToolbar casts the page's
  // layout to a QVBoxLayout. It must also come before the note and the view, so that the toolbar
  // sits above them.
  BuildToolbar(visual);
  auto* note = new QLabel("Note: [Shift]+Enter to break a line <BR/>", visual);
  note->setTextFormat(Qt::PlainText);
  visualLayout->addWidget(note);
  // An empty factory falls back to the web view.
  page_ = makePage ? makePage(visual) : WebHtmlEditPage(visual);
  visualLayout->addWidget(page_->Widget(), 1);
  pages_->addTab(visual, "Visual");
  source_ = new QPlainTextEdit(pages_);
  source_->setObjectName("HtmlSource");
  pages_->addTab(source_, "HTML");
  layout->addWidget(pages_, 1);
  // This is connected only after both tabs exist. Adding the first tab changes the current index,
  // which would otherwise call PageChanged before source_ or any text exists.
  connect(pages_, &QTabWidget::currentChanged, this, &TIEForm::PageChanged);
  page_->onCommandStateChange = [this] { ShowSelectionState(); };

  auto* buttons = new QDialogButtonBox(this);
  // "&&" shows as one "&". The accept role leads through accept() to done(Accepted).
  save_ = buttons->addButton("OK && Save", QDialogButtonBox::AcceptRole);
  save_->setObjectName("OkButton");
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

TIEForm::~TIEForm() = default;

// The toolbar uses two grid rows. Row 0 holds the twelve kCommands buttons in columns 0–11. Row 1
// holds the size buttons 1–7 in columns 0–6, the font list across columns 7–9 and the colour
// button in column 10.
void TIEForm::BuildToolbar(QWidget* page) {
  auto* bar = new QGridLayout;
  int column = 0;
  for (const auto& [caption, command] : kCommands) {
    auto* button = new QPushButton(caption, page);
    // ShowSelectionState queries the document by objectName, so the name must be the document's
    // command name and not the caption.
    button->setObjectName(command);
    button->setFocusPolicy(Qt::NoFocus);  // typing goes on in the page
    // Wrapping the command in string_view compares the text, not the pointers, so the check does
    // not depend on whether the two arrays share their literals.
    button->setCheckable(std::find(std::begin(kStateCommands), std::end(kStateCommands), std::string_view(command)) !=
                         std::end(kStateCommands));
    if (button->isCheckable()) stateButtons_.push_back(button);
    // The command is copied into a QString so each lambda keeps its own command after the loop has
    // moved on.
    QString name = command;
    connect(button, &QPushButton::clicked, this, [this, name] { RunCommand(name); });
    bar->addWidget(button, 0, column++);
  }
  column = 0;
  for (int size = 1; size <= 7; ++size) {
    auto* button = new QPushButton(QString::number(size), page);
    button->setObjectName("FontSize" + QString::number(size));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, size] { RunCommand("FontSize", QString::number(size)); });
    bar->addWidget(button, 1, column++);
  }
  fontList_ = new QComboBox(page);
  fontList_->setObjectName("FontName");
  fontList_->addItems(QFontDatabase::families());
  // The list reacts to activated, which only a user's choice emits. When ShowSelectionState calls
  // setCurrentText, FontName is therefore not run again.
  connect(fontList_, &QComboBox::activated, this, [this](int) { RunCommand("FontName", fontList_->currentText()); });
  bar->addWidget(fontList_, 1, column, 1, 3);
  column += 3;
  colourBox_ = new QPushButton("Color", page);
  colourBox_->setObjectName("ForeColor");
  colourBox_->setFocusPolicy(Qt::NoFocus);
  connect(colourBox_, &QPushButton::clicked, this, [this] {
    QColor colour = QColorDialog::getColor(Qt::black, this);
    // name() gives "#rrggbb", so for example "#ff8000" becomes "FF8000". A cancelled dialog
    // returns an invalid colour, and then no command runs.
    if (colour.isValid()) RunCommand("ForeColor", colour.name().mid(1).toUpper());
  });
  bar->addWidget(colourBox_, 1, column);
  static_cast<QVBoxLayout*>(page->layout())->addLayout(bar);
}

void TIEForm::Open(const std::string& text) {
  original_ = text;
  result_ = text;
  // Signals are blocked so that selecting the "Visual" tab does not call PageChanged, which would
  // run LoadSource before the new text is in the source field. LoadSource is run explicitly once
  // the text is set.
  pages_->blockSignals(true);
  pages_->setCurrentIndex(0);
  pages_->blockSignals(false);
  source_->setPlainText(QString::fromStdString(text));
  LoadSource();
}

// Saves the source field as htmledit.html, loads it and switches design mode on.
void TIEForm::LoadSource() {
  // The page leaves its document before the file is rewritten. If the write fails, the view stays
  // on the blank page and the source field still holds the text.
  page_->Unload();
  QFile file(QString::fromStdString(workingFile_.string()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(PageOf(source_->toPlainText().toStdString())) < 0) {
    warn_(this, file.fileName() + " could not be written: " + file.errorString());
    return;
  }
  file.close();
  if (!page_->Load(workingFile_))
    warn_(this, file.fileName() + " did not load in time; the \"HTML\" page still edits its source.");
}

void TIEForm::PageChanged(int index) {
  // Leaving "HTML" for any other index reloads the view from the source field, so edits made in
  // the source reach design mode. Arriving at "HTML" fills the field from the body.
  if (index != 1) return LoadSource();
  try {
    source_->setPlainText(page_->LayerText());
  } catch (const EBrowserDocumentError& error) {
    // The source field keeps the text it had.
    warn_(this, error.what());
  }
}

void TIEForm::RunCommand(const QString& command, const QString& value) {
  // showUI is true, so commands such as InsertImage or CreateLink may ask the user for a value.
  // The command's result is ignored, and the toolbar is refreshed in any case.
  page_->ExecCommand(command, true, value);
  ShowSelectionState();
}

// The toolbar shows the font, colour, size and the on/off commands of the selection.
void TIEForm::ShowSelectionState() {
  // A button is checked only when its command is both enabled and on.
  for (QPushButton* button : stateButtons_)
    button->setChecked(page_->QueryCommandEnabled(button->objectName()) &&
                       page_->QueryCommandState(button->objectName()));
  // A quoted face such as "\"Times New Roman\"" becomes Times New Roman. A face that is not in the
  // list leaves the list's current entry unchanged.
  QString face = page_->QueryCommandValue("FontName").remove('"');
  if (!face.isEmpty() && fontList_->findText(face) >= 0) fontList_->setCurrentText(face);
  QString colour = page_->QueryCommandValue("ForeColor");
  // The colour is put into the style sheet exactly as the document reports it. An empty answer
  // leaves the last colour showing.
  if (!colour.isEmpty()) colourBox_->setStyleSheet("color: " + colour);
}

void TIEForm::done(int result) {
  if (result == QDialog::Accepted) {
    QString text;
    try {
      // The text comes from whichever tab is showing. The source field is used on "HTML", because
      // its edits have not yet been loaded into the view.
      text = pages_->currentIndex() == 1 ? source_->toPlainText() : page_->LayerText();
    } catch (const EBrowserDocumentError& error) {
      // Without the page's answer the dialog stays open: nothing typed is lost.
      warn_(this, QString(error.what()) + "\nPlease try \"OK && Save\" again.");
      return;
    }
    // Lines of a text block end in CR LF.
    result_ = text.replace("\r\n", "\n").replace("\n", "\r\n").toStdString();
  } else
    result_ = original_;
  // The view is unloaded whether the dialog was accepted or cancelled, and always before the
  // dialog closes.
  page_->Unload();
  QDialog::done(result);
}

std::optional<std::string> RunHtmlContentEditor(TEditorContext& context, QWidget* parent, const std::string& text) {
  // When an editHtml answer is set, it replaces the whole dialog, and the defaults are never
  // filled in.
  if (context.dialogs.editHtml) return context.dialogs.editHtml(parent, text);
  SetDefaultEditorDialogs(context.dialogs);
  TIEForm form(context.workspace.WorkingFile("htmledit.html"), parent, context.dialogs.makeHtmlEditPage,
               context.dialogs.showWarning);
  form.Open(text);
  // The form lives on the stack for the run. Result is read after exec returns, and only when the
  // dialog was accepted.
  if (context.dialogs.exec(form) != QDialog::Accepted) return std::nullopt;
  return form.Result();
}

}  // namespace marvique
