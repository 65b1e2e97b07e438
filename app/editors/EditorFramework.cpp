// The editor dialog: pages of declared setting controls, "OK" and "Cancel",
// and the edit sequence.

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/editors/EditorFramework.h"

namespace marvique {

namespace {

// Whether a Font declaration's setting is one of the listed font suffixes; Declare uses it instead
// of the group's catalogue.
bool IsFontSuffix(std::string_view suffix) {
  for (const char* known : FontSuffixes())
    if (suffix == known) return true;
  return false;
}

// The same check for TextBlock declarations, against the project's text block tags.
bool IsTextBlockTag(std::string_view tag) {
  for (const TTextBlockDef& block : TextBlockCatalogue())
    if (tag == block.tag) return true;
  return false;
}

// Replaces every "{n}" with the slot number, resuming the search after the inserted digits:
// "x{n}y{n}" with slot 12 becomes "x12y12".
std::string ReplaceSlot(std::string text, int slot) {
  const std::string number = std::to_string(slot);
  for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + number.size()))
    text.replace(at, 3, number);
  return text;
}

// The page's layout: a form of captions and controls.
QFormLayout* FormOf(QWidget* page) {
  // Returns the widget's form layout, making one with growing fields the first time.
  if (auto* form = qobject_cast<QFormLayout*>(page->layout())) return form;
  auto* form = new QFormLayout(page);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return form;
}

}  // namespace

// Slots are the outer loop, so the output holds all rows of the first slot, then of the next; rows
// [{page 0, "StaticMemo{n}"}] for slots 1 to 3 give StaticMemo1 to StaticMemo3 on pages 0 to 2.
// first greater than last gives nothing.
std::vector<TSettingControlDecl> ForSlots(const std::vector<TSettingControlDecl>& rows, int first, int last) {
  std::vector<TSettingControlDecl> out;
  for (int slot = first; slot <= last; ++slot) {
    for (TSettingControlDecl row : rows) {
      row.setting = ReplaceSlot(row.setting, slot);
      row.caption = ReplaceSlot(row.caption, slot);
      row.group = ReplaceSlot(row.group, slot);
      row.page += slot - first;
      out.push_back(std::move(row));
    }
  }
  return out;
}

// Only spanning rows, those added without a caption, are collected. The form is deleted before the
// grid is made because a widget holds one layout. columns must be positive: seven widgets in three
// columns give three rows, filling column 0 with 0-2, column 1 with 3-5 and column 2 with 6.
void ArrangeInColumns(QGroupBox* box, int columns) {
  auto* form = qobject_cast<QFormLayout*>(box->layout());
  if (!form) return;
  std::vector<QWidget*> widgets;
  for (int row = 0; row < form->rowCount(); ++row)
    if (QLayoutItem* item = form->itemAt(row, QFormLayout::SpanningRole); item && item->widget())
      widgets.push_back(item->widget());
  delete form;
  auto* grid = new QGridLayout(box);
  const int rows = (int(widgets.size()) + columns - 1) / columns;
  for (int i = 0; i < int(widgets.size()); ++i) grid->addWidget(widgets[size_t(i)], i % rows, i / rows);
}

void ShowAsIconGrid(QListWidget* list, QSize iconSize, QSize gridSize) {
  list->setViewMode(QListView::IconMode);
  list->setIconSize(iconSize);
  list->setGridSize(gridSize);
  // Static movement keeps the user from dragging pictures around; Adjust relays them when the list
  // is resized.
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setWordWrap(true);
}

QDialogButtonBox* AddOkCancel(QDialog* dialog, QBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(dialog);
  // The object names let the editor constructor find these buttons with findChild.
  buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("OkButton");
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

// Only empty members are filled, so answers put in by tests survive, and calling it again, as the
// editor set and each editor do, changes nothing.
void SetDefaultEditorDialogs(TEditorDialogs& dialogs) {
  if (!dialogs.chooseFile)
    dialogs.chooseFile = [](QWidget* parent, const QString& start, const QString& filter) {
      return QFileDialog::getOpenFileName(parent, QString(), start, filter);
    };
  if (!dialogs.chooseFiles)
    dialogs.chooseFiles = [](QWidget* parent, const QString& start, const QString& filter) {
      return QFileDialog::getOpenFileNames(parent, QString(), start, filter);
    };
  if (!dialogs.chooseColour)
    dialogs.chooseColour = [](QWidget* parent, int32_t colour) -> std::optional<int32_t> {
      // Colours are stored with red in the lowest byte, so 0x0000FF shows as pure red; an invalid
      // result means the dialog was cancelled.
      QColor chosen = QColorDialog::getColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF),
                                             parent);
      if (!chosen.isValid()) return std::nullopt;
      return SiteRGB(chosen.red(), chosen.green(), chosen.blue());
    };
  if (!dialogs.showMessage)
    dialogs.showMessage = [](QWidget* parent, const QString& text) {
      QMessageBox::information(parent, "Marvique", text);
    };
  if (!dialogs.showWarning)
    dialogs.showWarning = [](QWidget* parent, const QString& text) { QMessageBox::warning(parent, "Marvique", text); };
  if (!dialogs.chooseFont)
    dialogs.chooseFont = [](QWidget* parent, const TSiteFont& font) -> std::optional<TSiteFont> {
      QFont shown(QString::fromStdString(font.name), font.size);
      shown.setBold(font.bold);
      shown.setItalic(font.italic);
      bool ok = false;
      QFont chosen = QFontDialog::getFont(&ok, shown, parent);
      if (!ok) return std::nullopt;
      // pointSize is -1 for a font sized in pixels, in which case the old size is kept.
      return TSiteFont{.size = chosen.pointSize() > 0 ? chosen.pointSize() : font.size, .bold = chosen.bold(),
                       .italic = chosen.italic(), .name = chosen.family().toStdString()};
    };
  if (!dialogs.exec) dialogs.exec = [](QDialog& dialog) { return dialog.exec(); };
}

TElementEditor::TElementEditor(TEditorContext& context, TSettingGroup group, const QString& title,
                               const QStringList& pages)
    : context_(context), group_(group) {
  SetDefaultEditorDialogs(context_.dialogs);
  setWindowTitle(title);
  setObjectName(title);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("EditorPages");
  // An empty page list gives one page captioned with the title, and the tab bar is hidden while
  // only one page exists.
  for (const QString& caption : pages.isEmpty() ? QStringList{title} : pages) {
    auto* page = new QWidget(pages_);
    page->setObjectName(caption);
    pages_->addTab(page, caption);
  }
  pages_->tabBar()->setVisible(pages_->count() > 1);
  layout->addWidget(pages_, 1);

  QDialogButtonBox* buttons = AddOkCancel(this, layout);
  ok_ = buttons->findChild<QPushButton*>("OkButton");
  cancel_ = buttons->findChild<QPushButton*>("CancelButton");
}

TElementEditor::~TElementEditor() = default;

// Each declaration is checked before its control is made: TextBlock settings against the text
// block tags, Font settings against the font suffixes, all others against the group's catalogue.
// An unknown one throws, leaving the controls of earlier rows in place. The final load shows every
// control's current value, including those of earlier calls.
void TElementEditor::Declare(const std::vector<TSettingControlDecl>& controls) {
  const TSettingGroupDef& def = SettingGroupDef(group_);
  for (const TSettingControlDecl& decl : controls) {
    bool known = decl.kind == TControlKind::TextBlock ? IsTextBlockTag(decl.setting)
                 : decl.kind == TControlKind::Font    ? IsFontSuffix(decl.setting)
                                                      : def.Find(decl.setting) >= 0;
    if (!known)
      throw std::logic_error("editor \"" + windowTitle().toStdString() + "\" declares \"" + decl.setting +
                             "\", which its setting group does not hold");
    QWidget* parent = decl.group.empty() ? Page(decl.page) : GroupBox(decl.page, QString::fromStdString(decl.group));
    auto control = MakeSettingControl(*this, decl, parent);
    control->Widget()->setObjectName(QString::fromStdString(decl.setting));
    // Check boxes and radio buttons carry their caption themselves.
    bool captioned = decl.kind == TControlKind::Check || decl.kind == TControlKind::Radio;
    if (captioned || decl.caption.empty())
      FormOf(parent)->addRow(control->Widget());
    else
      FormOf(parent)->addRow(QString::fromStdString(decl.caption), control->Widget());
    controls_.push_back(std::move(control));
  }
  LoadControls();
}

TSettingControl* TElementEditor::Control(std::string_view setting) const {
  for (const auto& control : controls_)
    if (control->Decl().setting == setting) return control.get();
  return nullptr;
}

// An index past the last tab makes QTabWidget return null, which becomes out_of_range here.
QWidget* TElementEditor::Page(int index) const {
  QWidget* page = pages_->widget(index);
  if (!page) throw std::out_of_range("editor \"" + windowTitle().toStdString() + "\" has no page " +
                                     std::to_string(index));
  return page;
}

// findChildren searches all descendants, so boxes made inside a row by SideBySideGroups or
// GroupColumns are found too; with two equal captions the first found wins.
QGroupBox* TElementEditor::GroupBox(int page, const QString& caption) {
  QWidget* owner = Page(page);
  for (QGroupBox* box : owner->findChildren<QGroupBox*>())
    if (box->title() == caption) return box;
  auto* box = new QGroupBox(caption, owner);
  box->setObjectName(caption);
  FormOf(box);  // a form of captions and controls, also for what an editor adds itself
  FormOf(owner)->addRow(box);
  return box;
}

QFormLayout* TElementEditor::GroupForm(QGroupBox* box) { return FormOf(box); }

void TElementEditor::SideBySideGroups(int page, const QStringList& captions) {
  std::vector<QStringList> columns;
  for (const QString& caption : captions) columns.push_back({caption});
  GroupColumns(page, columns);
}

// Each column gets an equal share of the width, and its bottom stretch keeps its boxes at the top.
void TElementEditor::GroupColumns(int page, const std::vector<QStringList>& columns) {
  QWidget* owner = Page(page);
  auto* row = new QWidget(owner);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const QStringList& captions : columns) {
    auto* column = new QVBoxLayout;
    for (const QString& caption : captions) {
      auto* box = new QGroupBox(caption, row);
      box->setObjectName(caption);
      FormOf(box);
      column->addWidget(box);
    }
    column->addStretch(1);
    layout->addLayout(column, 1);
  }
  FormOf(owner)->addRow(row);
}

// Inserted at index 0 of the dialog's vertical layout, above the pages; the stretch added here
// stays last, so buttons line up on the left in the order added.
QWidget* TElementEditor::CommandBar() {
  if (commandBar_) return commandBar_;
  commandBar_ = new QWidget(this);
  commandBar_->setObjectName("CommandBar");
  auto* row = new QHBoxLayout(commandBar_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, commandBar_);
  return commandBar_;
}

QPushButton* TElementEditor::AddCommand(const QString& caption, const QString& objectName) {
  auto* row = static_cast<QHBoxLayout*>(CommandBar()->layout());
  auto* button = new QPushButton(caption, commandBar_);
  button->setObjectName(objectName);
  row->insertWidget(row->count() - 1, button);  // before the stretch
  return button;
}

// Pages past the end of visible are hidden. With {false, true, true} and page 0 current, page 1
// becomes current and the tab bar shows; with nothing marked every tab is hidden and the current
// index is left alone.
void TElementEditor::ShowPages(const std::vector<bool>& visible) {
  int shown = 0, first = -1;
  for (int i = 0; i < pages_->count(); ++i) {
    const bool on = i < int(visible.size()) && visible[size_t(i)];
    pages_->setTabVisible(i, on);
    if (on && first < 0) first = i;
    shown += on;
  }
  if (first >= 0 && !pages_->isTabVisible(pages_->currentIndex())) pages_->setCurrentIndex(first);
  pages_->tabBar()->setVisible(shown > 1);
}

void TElementEditor::RevealPage(int index) {
  std::vector<bool> visible;
  for (int i = 0; i < pages_->count(); ++i) visible.push_back(i == index || pages_->isTabVisible(i));
  ShowPages(visible);
  pages_->setCurrentIndex(index);
}

QLabel* NewPictureLabel(QWidget* parent, const QString& objectName, QSize size) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setFixedSize(size);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::StyledPanel);
  label->setStyleSheet("background-color: white;");
  return label;
}

void ShowStoredPicture(QLabel* label, const TWorkspace& workspace, std::string_view value,
                       std::span<const TAssetCandidate> candidates) {
  label->setPixmap({});
  // The old pixmap is cleared first so a previous picture never stays behind the new text.
  if (value.empty() || value == "None") return label->setText("No Image");
  QPixmap picture;
  if (auto path = workspace.ResolveAsset(value, candidates)) picture.load(QString::fromStdString(path->string()));
  if (picture.isNull()) return label->setText(QString::fromStdString(StoredFileName(value)) + "\nnot found");
  label->setText({});
  // Scaled 4 pixels under the label's size so the picture sits inside the frame.
  label->setPixmap(picture.scaled(label->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// With used {false, false}, four pages and always {3}: none is in use so slot 0 is marked, the
// list grows to {true, false, false, false}, page 3 is added, and pages 0 and 3 show with 0 in
// front. An empty used gets no default slot.
void TElementEditor::ShowSlotsInUse(std::vector<bool> used, const std::vector<int>& always) {
  if (!used.empty() && std::none_of(used.begin(), used.end(), [](bool on) { return on; })) used.front() = true;
  used.resize(std::max(used.size(), size_t(pages_->count())), false);
  for (int page : always)
    if (page >= 0 && size_t(page) < used.size()) used[size_t(page)] = true;
  ShowPages(used);
  const auto first = std::find(used.begin(), used.end(), true);
  if (first != used.end()) pages_->setCurrentIndex(int(first - used.begin()));
}

void TElementEditor::LoadControls() {
  // While loading_ is set SettingChanged returns at once, so showing values never triggers
  // OnSettingChanged or a nested refresh.
  loading_ = true;
  for (const auto& control : controls_) control->Load();
  loading_ = false;
}

void TElementEditor::Refresh() {
  LoadControls();
  RefreshViews();
}

// After the hook every control is reloaded, so others bound to related settings, such as radio
// buttons of one group, show their new state.
void TElementEditor::SettingChanged(const std::string& setting) {
  if (loading_) return;
  OnSettingChanged(setting);
  Refresh();
}

void TElementEditor::ShowPart(int part) {
  // A negative part shows every tab; otherwise only the tab at that index stays visible, and the
  // tab bar shows only for the whole editor.
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabVisible(i, part < 0 || i == part);
  // The whole editor opens on its first page, whichever was used last.
  pages_->setCurrentIndex(part >= 0 && part < pages_->count() ? part : 0);
  pages_->tabBar()->setVisible(part < 0 && pages_->count() > 1);
}

// An unchanged value writes nothing. Only this setting's control is reloaded and SettingChanged is
// not called, so OnSettingChanged does not run for rule-made changes.
void TElementEditor::SetByRule(std::string_view setting, int32_t value) {
  if (Settings().Integer(group_, setting) == value) return;
  Settings().SetInteger(group_, setting, value);
  if (TSettingControl* control = Control(setting)) control->Load();
}

void TElementEditor::ShowMessage(const QString& text) { context_.dialogs.showMessage(this, text); }

// OpeningFixes run before Refresh so the controls show the fixed values; exec goes through the
// dialogs hook so tests can answer. Confirmed runs before the rebuild, whose step is named by the
// window title; AfterClose and closed run whether or not OK was chosen.
bool TElementEditor::Edit(int part) {
  if (ReleasesPreviews() && context_.releasePreviews) context_.releasePreviews();
  ShowPart(part);
  OpeningFixes();
  Refresh();
  const bool confirmed = context_.dialogs.exec(*this) == QDialog::Accepted;
  if (confirmed) Confirmed();
  if (confirmed && RebuildsOnOk() && context_.rebuild)
    context_.rebuild(OkCaller(), windowTitle().toStdString());
  AfterClose();
  if (context_.closed) context_.closed();
  return confirmed;
}

}  // namespace marvique
