#pragma once
// Element editors: modal dialogs, each editing one setting group of the project.
// A dialog DECLARES which settings it shows, on which page, in which kind of
// control; the framework makes the controls, loads them from the project's
// setting store and writes every change straight back (a change in a control
// is a change of the project at once; nothing is restored on Cancel).
//
// Adding an editor (one source file in app/editors/, one line in the registry):
//
//   // app/editors/MenuEditor.cpp
//   #include "app/editors/EditorFramework.h"
//   namespace marvique {
//   namespace {
//   class TMenuEditor : public TElementEditor {
//    public:
//     explicit TMenuEditor(TEditorContext& context)
//         : TElementEditor(context, TSettingGroup::Menu, "Multi Level Menu", {"Main", "Colours"}) {
//       using K = TControlKind;
//       // Fields in this order: page, setting, kind, caption, items, group, file, picture.
//       Declare({
//           {.page = 0, .setting = "menuwidth", .kind = K::Spin, .caption = "Width:"},
//           {.page = 0, .setting = "menutype", .kind = K::DropDown, .caption = "Type:",
//            .items = {"Horizontal", "Vertical"}},
//           {.page = 1, .setting = "menucolor", .kind = K::Colour, .caption = "Color:", .group = "Colors"},
//       });
//       // Slot editors repeat rows: ForSlots(rows with "{n}" in names, 1, 7) puts slot n on page row.page + n - 1.
//       // Controls that are not settings go on Page(i) or GroupBox(i, "caption") as plain Qt widgets.
//     }
//     // Optional overrides: ShowPart(part), OpeningFixes(), RefreshViews(),
//     // OkCaller(), ReleasesPreviews(), RebuildsOnOk(), Confirmed(), AfterClose().
//   };
//   }  // namespace
//   std::unique_ptr<TElementEditor> MakeMenuEditor(TEditorContext& context) {
//     return std::make_unique<TMenuEditor>(context);
//   }
//   }  // namespace marvique
//
//   // app/editors/EditorRegistry.cpp, one line (keep the list in alphabetical order):
//   std::unique_ptr<TElementEditor> MakeMenuEditor(TEditorContext&);
//   ...  {"Tmenuform", MakeMenuEditor},
//
// The element dispatch (EditorDispatch.h) already maps every element name of the
// layer list to its editor's class name and part ("Menu" -> "Tmenuform", -1;
// "HTML Text3" -> "Tstaticmemoform", 3; "Button7" -> "Tbuttonform", 7). The part
// reaches ShowPart; by default part p shows page p alone and -1 every page.
// Slot editors whose pages are slots 1..n override ShowPart (see HtmlTextEditor.cpp).
// An editor class with no registered factory opens "... is not available yet.".

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/PreviewViews.h"
#include "compose/RebuildPipeline.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

class QBoxLayout;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace marvique {

class THtmlEditPage;

enum class TControlKind {
  Spin,      // number: a spin field with the setting's range
  Check,     // flag
  Radio,     // flag, one of the setting's radio group
  DropDown,  // choice: index into `items`, -1 for none
  ListBox,   // choice, as a list
  IconList,  // choice: a list with pictures and "Selected: " and the caption beside it
  Colour,    // colour: a button showing the colour; a click opens the colour dialog
  Edit,      // text: one line
  WideEdit,  // wide text: one line of Unicode
  WideText,  // wide text: several lines
  File,      // text: a file value with "Browse Library", "Browse Disk" and "None"
  TextBlock, // a text block of the project ("StaticMemo{n}", "TextMemo1"), several lines
  Font,      // a font record of the project (setting: its suffix, "Menu"): a button naming the font;
             // a click opens the font dialog
};

// How a File control picks and stores its file.
struct TFileChoice {
  const char* libraryFolder = "photos";   // where "Browse Library" starts (stored form, "photos\texture")
  const char* filter = "";                // "Jpeg, Bmp|*.jpg;*.jpeg;*.bmp": caption, "|", patterns
  TPickField pick = TPickField::Picture;  // how a picked path becomes the stored value
  const char* noneCaption = "None";       // the button that stores "None" ("No Sound", "No Image")
};

// One setting shown by a dialog.
struct TSettingControlDecl {
  int page = 0;
  std::string setting = {};  // the name in the editor's group, as the catalogue has it (TextBlock: the block's tag)
  TControlKind kind = TControlKind::Edit;
  std::string caption = {};
  std::vector<std::string> items = {};  // the choices of DropDown, ListBox and IconList
  std::string group = {};               // a group box on the page with this caption ("" none)
  TFileChoice file = {};                // File controls only
  std::function<QPixmap(int row)> picture = {};  // IconList: the picture of a row
};

// Repeats `rows` for the slots first..last: "{n}" in the setting, caption and
// group becomes the slot number, and slot n goes on page row.page + (n - first).
std::vector<TSettingControlDecl> ForSlots(const std::vector<TSettingControlDecl>& rows, int first, int last);

// The dialogs an editor shows. Each defaults to the Qt dialog; tests put in answers.
struct TEditorDialogs {
  // The chosen file, or "" when cancelled. `filter` is in Qt's form.
  std::function<QString(QWidget* parent, const QString& startFolder, const QString& filter)> chooseFile = {};
  // Several files chosen at once, or none when cancelled.
  std::function<QStringList(QWidget* parent, const QString& startFolder, const QString& filter)> chooseFiles = {};
  // The chosen colour (0xBBGGRR, red in the lowest byte), or nothing when cancelled.
  std::function<std::optional<int32_t>(QWidget* parent, int32_t colour)> chooseColour = {};
  std::function<void(QWidget* parent, const QString& text)> showMessage = {};
  // Runs the dialog modally: QDialog::Accepted for "OK".
  std::function<int(QDialog& dialog)> exec = {};
  // The HTML content editor on a text: the edited text, or nothing when cancelled
  // (unset: the "HTML Editor" dialog, HtmlContentEditor.h).
  std::function<std::optional<std::string>(QWidget* parent, const std::string& text)> editHtml = {};
  // Makes the web view of an editor's page preview (the options editor's
  // theme); unset: the editor shows no page preview.
  std::function<std::unique_ptr<TPagePreview>(QWidget* parent)> makePagePreview = {};
  // Makes the Flash view of an editor's movie preview (the fly text's
  // "Preview", a picker's shapedemo.swf or temp2.swf, the album's transitions
  // and borders); unset: the editor writes the preview movie but shows none.
  std::function<std::unique_ptr<TMoviePreview>(QWidget* parent)> makeMoviePreview = {};
  // The chosen font, or nothing when cancelled.
  std::function<std::optional<TSiteFont>(QWidget* parent, const TSiteFont& font)> chooseFont = {};
  // A problem that keeps a command from finishing (a warning box).
  std::function<void(QWidget* parent, const QString& text)> showWarning = {};
  // Makes the page the HTML content editor edits in (unset: a web view in design mode).
  std::function<std::unique_ptr<THtmlEditPage>(QWidget* parent)> makeHtmlEditPage = {};
};

// What editors need of the program.
struct TEditorContext {
  TSiteProject& project;
  const TWorkspace& workspace;
  // Rebuilds with this caller; `step` names the change for the undo list ("Advance Options").
  std::function<void(TRebuildCaller caller, const std::string& step)> rebuild = {};
  // Points the main window's player at demo.swf and its web view at "about:blank".
  std::function<void()> releasePreviews = {};
  TEditorDialogs dialogs = {};  // unset members: the Qt dialogs
  QString lastDiskFolder = {};  // where "Browse Disk" starts: where the dialog last was
  // Opens another editor on a part from inside an open one (the button
  // editor's "Slideshow Manager", the shop's "Edit", the image menu's "Button
  // Options"); true when it was confirmed. Whether the inner editor rebuilds on
  // its own OK is the inner editor's part to decide (the button editor opened
  // on the image menu's link button does not: the image menu rebuilds on its
  // OK). Set by the editor set.
  std::function<bool(std::string_view editorClass, int part)> openEditor = {};
  // Told when an editor closes, confirmed or not (its changes are already in the project).
  std::function<void()> closed = {};
};

// Lays the check boxes and radio buttons of a group box (rows without a
// caption) out in `columns` columns, filled column by column.
void ArrangeInColumns(QGroupBox* box, int columns);

// Fills the unset members of the dialogs with the Qt dialogs.
void SetDefaultEditorDialogs(TEditorDialogs& dialogs);

class TElementEditor;

// One control bound to a setting.
class TSettingControl {
 public:
  TSettingControl(TElementEditor& editor, TSettingControlDecl decl) : editor_(editor), decl_(std::move(decl)) {}
  virtual ~TSettingControl() = default;
  const TSettingControlDecl& Decl() const { return decl_; }
  // The control the user works (QSpinBox, QCheckBox, QRadioButton, QComboBox,
  // QListWidget, QPushButton for a colour, QLineEdit, QPlainTextEdit).
  virtual QWidget* Input() const = 0;
  // The whole control with its buttons and captions, as laid out on the page.
  virtual QWidget* Widget() const { return Input(); }
  // Shows the setting's value (without storing anything back).
  virtual void Load() = 0;

 protected:
  // The value as text (a text block's text for TextBlock).
  std::string StoredText() const;
  // Writes a user's change into the project and tells the editor.
  void StoreText(std::string_view text);
  void StoreInteger(int32_t value);
  void StoreFlag(bool on);
  TElementEditor& editor_;
  TSettingControlDecl decl_;
};

class TElementEditor : public QDialog {
  Q_OBJECT

 public:
  TElementEditor(TEditorContext& context, TSettingGroup group, const QString& title, const QStringList& pages);
  ~TElementEditor() override;

  // The edit sequence: release the previews (ReleasesPreviews), show `part` (-1:
  // all of it), apply the opening fixes, load the controls, run the dialog
  // modally; "OK" rebuilds with OkCaller() (when RebuildsOnOk() and the editor
  // is not opened inside another), any other close keeps the changes without a
  // rebuild. True when confirmed.
  bool Edit(int part = -1);

  // Every control from the project, then the derived views (the RefreshEditors step).
  void Refresh();

  TSettingGroup SettingGroup() const { return group_; }
  TEditorContext& Context() { return context_; }
  TSiteProject& Project() { return context_.project; }
  TSettingStore& Settings() { return context_.project.Settings(); }
  const TWorkspace& Workspace() const { return context_.workspace; }

  const std::vector<std::unique_ptr<TSettingControl>>& Controls() const { return controls_; }
  TSettingControl* Control(std::string_view setting) const;
  QTabWidget* Pages() const { return pages_; }
  QWidget* Page(int index) const;
  // The group box with this caption on the page, made on first use.
  QGroupBox* GroupBox(int page, const QString& caption);
  // A group box's layout: the form of captions and controls it was made with.
  static QFormLayout* GroupForm(QGroupBox* box);
  // Makes group boxes side by side in one row of the page (before anything is
  // declared into them); GroupBox finds them as any other.
  void SideBySideGroups(int page, const QStringList& captions);
  // The same with columns of group boxes, each column a list of captions from top to bottom.
  void GroupColumns(int page, const std::vector<QStringList>& columns);
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The row of command buttons above the pages ("Add New", "All Images"), made on first use.
  QWidget* CommandBar();
  // A button on the command bar; `objectName` names it for tests.
  QPushButton* AddCommand(const QString& caption, const QString& objectName);
  // Shows exactly the pages marked; the first of them becomes current when
  // the current one is hidden. The tab bar shows when more than one is shown.
  void ShowPages(const std::vector<bool>& visible);
  // Shows page `index` besides those shown and makes it current.
  void RevealPage(int index);
  // Slot editors opened without a slot, and their "Show All" commands: the
  // slots in use (slot i on page i), the first slot when none is (where "Add
  // New" puts one), and the pages listed in `always` besides; the first page
  // shown in front.
  void ShowSlotsInUse(std::vector<bool> used, const std::vector<int>& always = {});

  // Called by a control after it stored a user's change: reloads the controls
  // (a radio button turns others off) and refreshes the derived views.
  void SettingChanged(const std::string& setting);

 protected:
  // Makes the controls of the declaration, in order, on their pages.
  void Declare(const std::vector<TSettingControlDecl>& controls);

  // Shows the part that belongs to an element: page `part` alone, or every page
  // for -1 with the first in front.
  virtual void ShowPart(int part);
  virtual void OpeningFixes() {}
  // Brings the controls that are not settings in line with the settings.
  virtual void RefreshViews() {}
  virtual TRebuildCaller OkCaller() const { return TRebuildCaller::Other; }
  virtual bool ReleasesPreviews() const { return false; }
  virtual bool RebuildsOnOk() const { return true; }
  // "OK" was chosen (before the rebuild): what the editor keeps only on OK.
  virtual void Confirmed() {}
  virtual void AfterClose() {}
  // A control stored a user's change (before the views are refreshed).
  virtual void OnSettingChanged(const std::string& setting) {}

  void ShowMessage(const QString& text);
  // A rule of the editor sets a number (a style that fixes a size): stored and shown.
  void SetByRule(std::string_view setting, int32_t value);

 private:
  void LoadControls();

  TEditorContext& context_;
  TSettingGroup group_;
  QTabWidget* pages_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QWidget* commandBar_ = nullptr;
  std::vector<std::unique_ptr<TSettingControl>> controls_;
  bool loading_ = false;
};

// How a Font control names a font: "Arial, 10 pt", "Verdana, 12 pt, Bold, Italic".
QString FontCaption(const TSiteFont& font);
// A framed label on white that shows pictures (ShowStoredPicture), `size` large.
QLabel* NewPictureLabel(QWidget* parent, const QString& objectName, QSize size);
// Shows a stored picture value in a label, scaled to fit: "No Image" for
// "None" or nothing, the file name and "not found" when no candidate exists.
void ShowStoredPicture(QLabel* label, const TWorkspace& workspace, std::string_view value,
                       std::span<const TAssetCandidate> candidates);
// Lays a list out as a grid of pictures with their captions below.
void ShowAsIconGrid(QListWidget* list, QSize iconSize, QSize gridSize);
// Adds "OK" and "Cancel" (object names OkButton, CancelButton) to the bottom
// of a dialog's layout, accepting and rejecting the dialog.
QDialogButtonBox* AddOkCancel(QDialog* dialog, QBoxLayout* layout);

// Makes the control of one declaration (SettingControls.cpp).
std::unique_ptr<TSettingControl> MakeSettingControl(TElementEditor& editor, const TSettingControlDecl& decl,
                                                    QWidget* parent);

}  // namespace marvique
