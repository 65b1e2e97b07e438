// The setting-bound controls, one class per control kind. Each shows its
// setting's value on Load and writes the user's change into the project at once.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "app/editors/EditorFramework.h"

namespace marvique {

namespace {

// Builds the widget for each kind of setting control and binds it to one stored value.
// MakeSettingControl picks a class by decl.kind. Each class creates its Qt widget under the given
// parent and connects the widget's change signal to one of the base class's Store methods. Its
// Load override copies the stored value back into the widget, with signals blocked where the
// widget would otherwise report that change as an edit. The Store methods write to the editor's
// setting store, or to the project for text blocks and fonts, and then call the editor's
// SettingChanged so the rest of the editor learns of the edit.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The dialog filter in Qt's form: "Jpeg, Bmp|*.jpg;*.bmp" -> "Jpeg, Bmp (*.jpg *.bmp)".
QString QtFilter(const char* filter) {
  QString text = QString::fromUtf8(filter);
  qsizetype bar = text.indexOf('|');
  // With no bar the filter is passed on unchanged, e.g. "*.txt" stays "*.txt".
  if (bar < 0) return text;
  QString patterns = text.mid(bar + 1).replace(';', ' ');
  return text.left(bar) + " (" + patterns + ")";
}

class TSpinControl : public TSettingControl {
 public:
  TSpinControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), spin_(new QSpinBox(parent)) {
    const TSettingGroupDef& def = SettingGroupDef(editor.SettingGroup());
    // The range comes from the setting's definition in the editor's group, so a spin box never
    // offers values the definition rules out.
    const TSettingDef& setting = def.settings[size_t(def.Find(decl_.setting))];
    if (setting.HasRange())
      spin_->setRange(setting.min, setting.max);
    else
      spin_->setRange(INT_MIN, INT_MAX);
    // valueChanged fires on every step and keystroke, so each one is stored at once.
    QObject::connect(spin_, &QSpinBox::valueChanged, spin_, [this](int value) { StoreInteger(value); });
  }
  QWidget* Input() const override { return spin_; }
  void Load() override {
    // A value read from a file outside the range is shown clamped but kept as it is.
    QSignalBlocker quiet(spin_);
    spin_->setValue(editor_.Settings().Integer(editor_.SettingGroup(), decl_.setting));
  }

 private:
  QSpinBox* spin_;
};

class TCheckControl : public TSettingControl {
 public:
  TCheckControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)) {
    if (decl_.kind == TControlKind::Radio) {
      auto* radio = new QRadioButton(Q(decl_.caption), parent);
      // Qt's own exclusivity would uncheck siblings without going through StoreFlag, so it is
      // turned off here.
      radio->setAutoExclusive(false);  // the setting store keeps the group exclusive
      button_ = radio;
    } else {
      button_ = new QCheckBox(Q(decl_.caption), parent);
    }
    // toggled also fires for programmatic changes, which is why Load blocks signals before
    // setChecked.
    QObject::connect(button_, &QAbstractButton::toggled, button_, [this](bool on) { StoreFlag(on); });
  }
  QWidget* Input() const override { return button_; }
  void Load() override {
    QSignalBlocker quiet(button_);
    button_->setChecked(editor_.Settings().Flag(editor_.SettingGroup(), decl_.setting));
  }

 private:
  QAbstractButton* button_;
};

class TDropDownControl : public TSettingControl {
 public:
  TDropDownControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), combo_(new QComboBox(parent)) {
    for (const std::string& item : decl_.items) combo_->addItem(Q(item));
    // The stored integer is the item's position in decl_.items, not its text.
    QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this](int index) { StoreInteger(index); });
  }
  QWidget* Input() const override { return combo_; }
  void Load() override {
    int index = editor_.Settings().Index(editor_.SettingGroup(), decl_.setting);
    QSignalBlocker quiet(combo_);
    // A stored index outside the items shows no selection; with signals blocked the -1 is not
    // written back.
    combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
  }

 private:
  QComboBox* combo_;
};

// A list box, or an icon list with "Selected: " and the chosen caption.
class TListControl : public TSettingControl {
 public:
  TListControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), box_(new QWidget(parent)), list_(new QListWidget(box_)) {
    auto* layout = new QVBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    const bool icons = decl_.kind == TControlKind::IconList;
    for (size_t row = 0; row < decl_.items.size(); ++row) {
      auto* item = new QListWidgetItem(Q(decl_.items[row]), list_);
      if (icons && decl_.picture) item->setIcon(QIcon(decl_.picture(int(row))));
    }
    if (icons) {
      // Icons come from decl_.picture with the row number and are shown on a grid with the given
      // icon and cell sizes.
      ShowAsIconGrid(list_, QSize(64, 48), QSize(96, 76));
      selected_ = new QLabel(box_);
      // Named after the setting, e.g. setting "x" gives the label "xSelected".
      selected_->setObjectName(Q(decl_.setting + "Selected"));
      layout->addWidget(selected_);
    }
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
      // Row -1 means no current row (cleared list or lost selection) and is not stored, so the
      // setting keeps its last index.
      if (row >= 0) StoreInteger(row);
    });
  }
  QWidget* Input() const override { return list_; }
  QWidget* Widget() const override { return box_; }
  void Load() override {
    int row = editor_.Settings().Index(editor_.SettingGroup(), decl_.setting);
    bool valid = row >= 0 && row < list_->count();
    QSignalBlocker quiet(list_);
    list_->setCurrentRow(valid ? row : -1);
    // An invalid index leaves the label reading just "Selected: ".
    if (selected_) selected_->setText("Selected: " + (valid ? list_->item(row)->text() : QString()));
  }

 private:
  QWidget* box_;
  QListWidget* list_;
  QLabel* selected_ = nullptr;
};

class TColourControl : public TSettingControl {
 public:
  TColourControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), button_(new QPushButton(parent)) {
    button_->setMinimumWidth(80);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
      int32_t colour = editor_.Settings().Colour(editor_.SettingGroup(), decl_.setting);
      // The dialog starts from the stored colour; a cancelled dialog returns nothing and stores
      // nothing.
      if (auto chosen = editor_.Context().dialogs.chooseColour(button_, colour)) StoreInteger(*chosen);
    });
  }
  QWidget* Input() const override { return button_; }
  void Load() override {
    int32_t colour = editor_.Settings().Colour(editor_.SettingGroup(), decl_.setting);
    // The int holds red in the low byte, then green, then blue: 0x0000FF gives red 255, shown as
    // "#FF0000".
    QColor shown(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    button_->setText(shown.name(QColor::HexRgb).toUpper());
    // Text is black on light colours (lightness above 128) and white on dark ones, so the hex
    // caption stays readable.
    button_->setStyleSheet(QString("background-color: %1; color: %2;")
                               .arg(shown.name(), shown.lightness() > 128 ? "black" : "white"));
  }

 private:
  QPushButton* button_;
};

class TEditControl : public TSettingControl {
 public:
  TEditControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), edit_(new QLineEdit(parent)) {
    // textEdited fires only for user typing, not for setText, so Load never causes a store.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_,
                     [this](const QString& text) { StoreText(text.toStdString()); });
  }
  QWidget* Input() const override { return edit_; }
  void Load() override {
    QString text = Q(editor_.Settings().Text(editor_.SettingGroup(), decl_.setting));
    QSignalBlocker quiet(edit_);
    // Setting the same text again would move the cursor to the end while the user types; the
    // comparison avoids that.
    if (edit_->text() != text) edit_->setText(text);
  }

 private:
  QLineEdit* edit_;
};

// Several lines of a wide-text setting or of a text block, held with CR LF breaks.
class TWideTextControl : public TSettingControl {
 public:
  TWideTextControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), edit_(new QPlainTextEdit(parent)) {
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_,
                     [this] { StoreText(edit_->toPlainText().replace("\n", "\r\n").toStdString()); });
  }
  QWidget* Input() const override { return edit_; }
  void Load() override {
    // Stored "a\r\nb" becomes "a\nb" and shows as two lines.
    QString text = Q(StoredText()).replace("\r\n", "\n");
    // Equal text returns early so the cursor and undo history survive a reload after the user's
    // own edit.
    if (edit_->toPlainText() == text) return;
    QSignalBlocker quiet(edit_);
    edit_->setPlainText(text);
  }

 private:
  QPlainTextEdit* edit_;
};

// A file value: the stored text, "Browse Library", "Browse Disk" and "None".
class TFileControl : public TSettingControl {
 public:
  TFileControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), box_(new QWidget(parent)), edit_(new QLineEdit(box_)) {
    auto* layout = new QHBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    // The path is only changed through the buttons, so the field has no change signal to connect.
    edit_->setReadOnly(true);
    layout->addWidget(edit_, 1);
    auto add = [&](const char* caption, const char* name, auto action) {
      auto* button = new QPushButton(caption, box_);
      button->setObjectName(name);
      layout->addWidget(button);
      QObject::connect(button, &QPushButton::clicked, button, action);
    };
    add("Browse Library", "BrowseLibrary", [this] {
      Choose(QString::fromStdString(editor_.Workspace().LibraryPath(decl_.file.libraryFolder).string()), false);
    });
    add("Browse Disk", "BrowseDisk", [this] { Choose(editor_.Context().lastDiskFolder, true); });
    // The "None" button's caption comes from the declaration, but the stored value is always the
    // literal text "None".
    add(decl_.file.noneCaption, "None", [this] { StoreText("None"); });
  }
  QWidget* Input() const override { return edit_; }
  QWidget* Widget() const override { return box_; }
  void Load() override { edit_->setText(Q(editor_.Settings().Text(editor_.SettingGroup(), decl_.setting))); }

 private:
  void Choose(const QString& start, bool fromDisk) {
    QString chosen = editor_.Context().dialogs.chooseFile(box_, start, QtFilter(decl_.file.filter));
    // An empty result means the dialog was cancelled.
    if (chosen.isEmpty()) return;
    std::filesystem::path path = chosen.toStdString();
    // Only disk browsing updates the remembered folder; library browsing always starts at the
    // library folder.
    if (fromDisk) editor_.Context().lastDiskFolder = QString::fromStdString(path.parent_path().string());
    // The chosen path is turned into the stored value by the workspace, according to
    // decl_.file.pick.
    StoreText(editor_.Workspace().LibraryValue(path, decl_.file.pick));
  }

  QWidget* box_;
  QLineEdit* edit_;
};

// A font record: a button naming the font, in the font; a click opens the font dialog.
class TFontControl : public TSettingControl {
 public:
  TFontControl(TElementEditor& editor, TSettingControlDecl decl, QWidget* parent)
      : TSettingControl(editor, std::move(decl)), button_(new QPushButton(parent)) {
    button_->setMinimumWidth(160);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
      if (auto chosen = editor_.Context().dialogs.chooseFont(button_, editor_.Project().Font(decl_.setting))) {
        // A font lives in the project, keyed by the setting name, rather than in the setting
        // group.
        editor_.Project().SetFont(decl_.setting, *chosen);
        editor_.SettingChanged(decl_.setting);
      }
    });
  }
  QWidget* Input() const override { return button_; }
  void Load() override {
    const TSiteFont font = editor_.Project().Font(decl_.setting);
    button_->setText(FontCaption(font));
    // The button shows the font's name, bold and italic; the size appears only in the caption.
    QFont shown(Q(font.name));
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    button_->setFont(shown);
  }

 private:
  QPushButton* button_;
};

}  // namespace

// Lists name, size and style, e.g. "Sans", 12, bold gives "Sans, 12 pt, Bold".
QString FontCaption(const TSiteFont& font) {
  QString caption = QString("%1, %2 pt").arg(Q(font.name)).arg(font.size);
  if (font.bold) caption += ", Bold";
  if (font.italic) caption += ", Italic";
  return caption;
}

std::string TSettingControl::StoredText() const {
  // TextBlock controls read the project's named text block; every other kind reads the setting
  // group's text.
  if (decl_.kind == TControlKind::TextBlock) return editor_.Project().TextBlock(decl_.setting);
  return editor_.Settings().Text(editor_.SettingGroup(), decl_.setting);
}

void TSettingControl::StoreText(std::string_view text) {
  // Writes go to the same place StoredText reads from, so a store followed by Load shows the same
  // text.
  if (decl_.kind == TControlKind::TextBlock)
    editor_.Project().SetTextBlock(decl_.setting, text);
  else
    editor_.Settings().SetText(editor_.SettingGroup(), decl_.setting, text);
  editor_.SettingChanged(decl_.setting);
}

void TSettingControl::StoreInteger(int32_t value) {
  editor_.Settings().SetInteger(editor_.SettingGroup(), decl_.setting, value);
  editor_.SettingChanged(decl_.setting);
}

void TSettingControl::StoreFlag(bool on) {
  TSettingStore& settings = editor_.Settings();
  // A radio button that is on stays on when clicked again: the group needs one.
  if (decl_.kind == TControlKind::Radio && !on && settings.Flag(editor_.SettingGroup(), decl_.setting)) {
    editor_.SettingChanged(decl_.setting);
    return;
  }
  settings.SetFlag(editor_.SettingGroup(), decl_.setting, on);
  editor_.SettingChanged(decl_.setting);
}

std::unique_ptr<TSettingControl> MakeSettingControl(TElementEditor& editor, const TSettingControlDecl& decl,
                                                    QWidget* parent) {
  // Edit and WideEdit share one line edit, WideText and TextBlock one multi-line edit, Check and
  // Radio one button class.
  switch (decl.kind) {
    case TControlKind::Spin:
      return std::make_unique<TSpinControl>(editor, decl, parent);
    case TControlKind::Check:
    case TControlKind::Radio:
      return std::make_unique<TCheckControl>(editor, decl, parent);
    case TControlKind::DropDown:
      return std::make_unique<TDropDownControl>(editor, decl, parent);
    case TControlKind::ListBox:
    case TControlKind::IconList:
      return std::make_unique<TListControl>(editor, decl, parent);
    case TControlKind::Colour:
      return std::make_unique<TColourControl>(editor, decl, parent);
    case TControlKind::Edit:
    case TControlKind::WideEdit:
      return std::make_unique<TEditControl>(editor, decl, parent);
    case TControlKind::WideText:
    case TControlKind::TextBlock:
      return std::make_unique<TWideTextControl>(editor, decl, parent);
    case TControlKind::File:
      return std::make_unique<TFileControl>(editor, decl, parent);
    case TControlKind::Font:
      return std::make_unique<TFontControl>(editor, decl, parent);
  }
  // Reached only for a kind value outside the cases above.
  throw std::logic_error("unknown control kind");
}

}  // namespace marvique
