// The pages, list and commands the button and carousel editors share.

#include "app/editors/ButtonPages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/editors/StylePickers.h"
#include "compose/ButtonStyles.h"
#include "project/ButtonCaption.h"

namespace marvique {

namespace {

// Wraps QString::fromStdString so the list and label texts below stay short.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Joins decoded caption lines with '\n', the form the caption field shows; RefreshViews compares
// the field's text against this string, and no lines give an empty string.
QString Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << Q(line);
  return out.join('\n');
}

}  // namespace

// Style and caption names come from ButtonSettingName, but the image-file name always uses the
// plain number, e.g. n = 13 gives "button_image_file_13".
TFaceSlot NumberedFaceSlot(int n) {
  return {.number = n,
          .style = ButtonSettingName("buttonindex", n),
          .caption = ButtonSettingName("buttontext", n),
          .imageFile = "button_image_file_" + std::to_string(n)};
}

TButtonPagesEditor::TButtonPagesEditor(TEditorContext& context, TSettingGroup group, const QString& title,
                                       const QStringList& pages, std::vector<TFaceSlot> faces,
                                       const QString& addCaption)
    : TElementEditor(context, group, title, pages), slots_(std::move(faces)) {
  // An editor can have twenty or more tabs (the carousel has 21), so the tab bar scrolls instead
  // of widening the dialog.
  Pages()->setUsesScrollButtons(true);
  // The button list and "Add Button" stand left of the pages.
  auto* side = new QWidget(this);
  side->setObjectName("ButtonListPanel");
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* add = new QPushButton(addCaption, side);
  add->setObjectName("AddButton");
  list_ = new QListWidget(side);
  list_->setObjectName("ButtonList");

  auto* remove = new QPushButton("Remove", side);
  remove->setObjectName("RemoveListed");
  sideLayout->addWidget(add);
  sideLayout->addWidget(list_, 1);
  sideLayout->addWidget(remove);
  side->setFixedWidth(250);
  // Pages() is taken out of the base editor's vertical layout and re-inserted at index 0 inside a
  // row with the side panel, with stretch 1, so whatever the base layout holds after the pages
  // stays below the row.
  auto* outer = qobject_cast<QVBoxLayout*>(layout());
  outer->removeWidget(Pages());
  auto* row = new QHBoxLayout;
  row->addWidget(side);
  row->addWidget(Pages(), 1);
  outer->insertLayout(0, row, 1);

  connect(add, &QPushButton::clicked, this, &TButtonPagesEditor::AddButton);
  // A list line is mapped back to its slot by its "[ButtonN]" prefix; a line that does not parse,
  // or names no slot, is ignored.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (int slot = SlotOfListLine(item->text()); slot >= 0) GoToSlot(slot);
  });
  // Remove acts on the list's current item; with no current item it does nothing.
  connect(remove, &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = list_->currentItem())
      if (int slot = SlotOfListLine(item->text()); slot >= 0) RemoveButton(slot);
  });
}

TButtonPagesEditor::~TButtonPagesEditor() = default;

// Page index equals slot index, so the pages given to the constructor must start with one page per
// slot in slots_ order. Each lambda captures its slot by value.
void TButtonPagesEditor::AddFacePanels() {
  panels_.resize(slots_.size());
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    const int page = int(slot);
    QGroupBox* face = GroupBox(page, "Button Style");
    auto* faceRow = new QWidget(face);
    auto* faceLayout = new QHBoxLayout(faceRow);
    faceLayout->setContentsMargins(0, 0, 0, 0);
    GroupForm(face)->addRow(faceRow);
    TFacePanel& panel = panels_[slot];
    panel.style = new QLabel(faceRow);
    panel.style->setObjectName("StyleCaption");
    panel.change = new QPushButton("Change", faceRow);
    panel.change->setObjectName("ChangeStyle");
    auto* remove = new QPushButton("Remove", faceRow);
    remove->setObjectName("RemoveStyle");
    faceLayout->addWidget(panel.style, 1);
    faceLayout->addWidget(panel.change);
    faceLayout->addWidget(remove);
    connect(panel.change, &QPushButton::clicked, this, [this, slot] { ChangeStyle(int(slot)); });
    connect(remove, &QPushButton::clicked, this, [this, slot] { RemoveButton(int(slot)); });

    QGroupBox* text = GroupBox(page, "Button Text");
    QFormLayout* textLayout = GroupForm(text);
    panel.caption = new QPlainTextEdit(text);
    // The object name uses the button's number, not its slot index.
    panel.caption->setObjectName("buttontext_memo" + QString::number(slots_[slot].number));
    panel.caption->setFixedHeight(56);
    panel.caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    textLayout->addRow("Caption:", panel.caption);
    // Every edit is stored at once through StoreCaption; RefreshViews blocks this signal when it
    // writes the field, so a refresh does not store back.
    connect(panel.caption, &QPlainTextEdit::textChanged, this, [this, slot] { StoreCaption(int(slot)); });
  }
}

// Only pages whose layout is a QFormLayout get the expanding filler. It must run after Declare so
// the filler is the last row and pushes the groups up.
void TButtonPagesEditor::EndPages() {
  for (int page = 0; page < Pages()->count(); ++page) {
    auto* filler = new QWidget(Page(page));
    filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    if (auto* form = qobject_cast<QFormLayout*>(Page(page)->layout())) form->addRow(filler);
  }
}

// `extra`'s row is taken out first because takeRow shifts the rows below it. The field's row
// number is looked up only afterwards, so it is current when the joined row is inserted there.
void TButtonPagesEditor::JoinRow(const std::string& setting, QWidget* extra) {
  QWidget* field = Control(setting)->Widget();
  auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
  if (!form) return;
  // Take both rows out (the layout keeps the widgets alive) ...
  QFormLayout::TakeRowResult extraRow = form->takeRow(extra);
  delete extraRow.fieldItem;
  delete extraRow.labelItem;
  int row = -1;
  QFormLayout::ItemRole role{};
  form->getWidgetPosition(field, &row, &role);
  QFormLayout::TakeRowResult fieldRow = form->takeRow(row);
  // Only the layout items are deleted; the label widget survives and goes back in front of the
  // joined row.
  QWidget* label = fieldRow.labelItem ? fieldRow.labelItem->widget() : nullptr;
  delete fieldRow.fieldItem;
  delete fieldRow.labelItem;
  // ... and put them back as one: caption, field, check box.
  auto* joined = new QWidget(field->parentWidget());
  auto* layout = new QHBoxLayout(joined);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field, 1);
  layout->addWidget(extra);
  if (label)
    form->insertRow(row, label, joined);
  else
    form->insertRow(row, joined);
}

// The lines of the caption field go into the slot's caption setting at once.
void TButtonPagesEditor::StoreCaption(int slot) {
  // Splitting keeps empty lines, so an empty field stores one empty line. The text is stored
  // encoded, and SettingChanged lets the rest of the editor react.
  QStringList lines = panels_[size_t(slot)].caption->toPlainText().split('\n');
  std::vector<std::string> encoded;
  for (const QString& line : lines) encoded.push_back(line.toStdString());
  Settings().SetText(SettingGroup(), slots_[size_t(slot)].caption, EncodeButtonCaption(encoded));
  SettingChanged(slots_[size_t(slot)].caption);
}

// Created on first use and then shared by AddButton and ChangeStyle, so both open the same picker.
TButtonStylePicker& TButtonPagesEditor::StylePicker() {
  if (!picker_) picker_ = std::make_unique<TButtonStylePicker>(Context(), this);
  return *picker_;
}

// Takes the first button 1 to kButtonCount whose style index is 0 or less. With buttons 1, 2 and 4
// styled, n = 3. The picker opens with row 0 and image "None"; cancelling it changes nothing.
void TButtonPagesEditor::AddButton() {
  TSettingStore& s = Settings();
  const auto group = SettingGroup();
  int n = 0;
  for (int k = 1; k <= kButtonCount && !n; ++k)
    if (s.Index(group, ButtonName("buttonindex", k)) <= 0) n = k;
  if (!n) {
    ShowMessage("Max 20 buttons!");
    return;
  }
  TButtonStylePicker& picker = StylePicker();
  if (!picker.Pick(0, "None")) return;
  BeforeNewButton(n);
  // If "None" is picked (row 0), no setting is written, yet BeforeNewButton has already run, the
  // page is still shown and SettingChanged still fires. Slot n - 1 relies on buttons 1 to 20 being
  // slots 0 to 19.
  if (picker.Row() > 0) {
    s.SetText(group, "button_image_file_" + std::to_string(n), picker.ImageFile());
    s.SetIndex(group, ButtonName("buttonindex", n), picker.Row());
    s.SetText(group, ButtonName("buttontext", n), "link" + std::to_string(n));
    s.SetText(group, ButtonName("buttonurl", n), defaults::kLinkUrl);
    s.SetIndex(group, ButtonName("buttontarget", n), 0);
    AfterNewButton(n);
  }
  GoToSlot(n - 1);
  SettingChanged(ButtonName("buttonindex", n));
}

// Only the style index becomes 0. Caption, URL and image settings stay, but RefreshViews lists
// only rows above 0, so the button leaves the list. at() throws on a slot out of range.
void TButtonPagesEditor::RemoveButton(int slot) {
  Settings().SetIndex(SettingGroup(), slots_.at(size_t(slot)).style, 0);
  SettingChanged(slots_[size_t(slot)].style);
}

// The picker starts on the slot's current row and image; a cancelled pick leaves both settings
// unchanged.
void TButtonPagesEditor::ChangeStyle(int slot) {
  const TFaceSlot& face = slots_.at(size_t(slot));
  TSettingStore& s = Settings();
  TButtonStylePicker& picker = StylePicker();
  if (!picker.Pick(s.Index(SettingGroup(), face.style), s.Text(SettingGroup(), face.imageFile))) return;
  s.SetIndex(SettingGroup(), face.style, picker.Row());
  s.SetText(SettingGroup(), face.imageFile, picker.ImageFile());
  SettingChanged(face.style);
}

// Out-of-range slots are ignored. The tab is made visible first because ShowPart may have hidden
// it.
void TButtonPagesEditor::GoToSlot(int slot) {
  if (slot < 0 || slot >= Pages()->count()) return;
  Pages()->setTabVisible(slot, true);
  Pages()->setCurrentIndex(slot);
}

// The pattern is anchored at the start and compiled once. "[Button7] Home" gives n = 7, and the
// result is the slot whose number is 7, not slot n - 1.
int TButtonPagesEditor::SlotOfListLine(const QString& line) const {
  static const QRegularExpression number(R"(^\[Button(\d+)\])");
  QRegularExpressionMatch match = number.match(line);
  if (!match.hasMatch()) return -1;
  const int n = match.captured(1).toInt();
  for (size_t slot = 0; slot < slots_.size(); ++slot)
    if (slots_[slot].number == n) return int(slot);
  return -1;
}

// The base editor names rows with ButtonStyleName; subclasses may use their own list.
std::string TButtonPagesEditor::StyleCaption(int row) const { return ButtonStyleName(row); }

// For each slot, reads the style row, image file and decoded caption once. It fills that slot's
// page panel if AddFacePanels made one, and builds the list line for styled buttons.
void TButtonPagesEditor::RefreshViews() {
  const TSettingStore& s = Settings();
  const auto group = SettingGroup();
  QStringList lines;
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    const TFaceSlot& face = slots_[slot];
    const int row = s.Index(group, face.style);
    const std::string image = s.Text(group, face.imageFile);
    const std::vector<std::string> caption = DecodeButtonCaption(s.Text(group, face.caption));
    if (slot < panels_.size()) {
      TFacePanel& panel = panels_[slot];
      // A face counts as an image only on the blank-box row with a file name other than empty or
      // "None" (any case); otherwise the label names the style row, or "None" for a negative row.
      const bool imageFace = row == kBlankBoxRow && !image.empty() && QString::fromStdString(image).compare(
                                                                            "None", Qt::CaseInsensitive) != 0;
      panel.style->setText(imageFace ? "Style:Image File" : "Style:" + Q(row >= 0 ? StyleCaption(row) : "None"));
      panel.change->setText(row <= 0 ? "Add" : "Change");
      const QString text = Lines(caption);
      // The field is rewritten only when it differs, so the cursor is not reset while typing.
      // Signals are blocked so StoreCaption is not called back.
      if (panel.caption->toPlainText() != text) {
        QSignalBlocker quiet(panel.caption);
        panel.caption->setPlainText(text);
      }
    }
    // Only rows above 0 are listed, with caption lines joined by spaces: ["Home", "Page"] for
    // button 3 gives "[Button3] Home Page", the form SlotOfListLine parses.
    if (row > 0) {
      QString shown = Q(caption.empty() ? std::string() : caption.front());
      for (size_t k = 1; k < caption.size(); ++k) shown += " " + Q(caption[k]);
      lines << QString("[Button%1] %2").arg(face.number).arg(shown);
    }
  }
  QStringList listed;
  for (int i = 0; i < list_->count(); ++i) listed << list_->item(i)->text();
  // The list is rebuilt only when its lines changed, with signals blocked, so an unchanged list
  // keeps its selection.
  if (listed != lines) {
    QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(lines);
  }
}

}  // namespace marvique
