// "Dynamic Text Input": animated texts 1 to 3, each on its own page with its
// text (shown in the text's own font and colour), its place and the commands
// "Edit&Effect Options" (the "Animated Text" editor on that text) and
// "Remove Text". Each text keeps its look in a settings block, which the
// animated-text editor takes over while it edits the text.

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>

#include <array>

#include "app/editors/EditorDispatch.h"
#include "project/SiteElements.h"

namespace marvique {

std::unique_ptr<TElementEditor> MakeAnimatedTextEditor(TEditorContext& context);

namespace {

using G = TSettingGroup;

constexpr int kTextCount = 3;

std::string N(int k) { return std::to_string(k); }
std::string TextTag(int k) { return "AnimatedText" + N(k); }
std::string BlockTag(int k) { return "AnimatedTextXML" + N(k); }

// How the list shows a text: its font and the colour of its fill.
struct TListLook {
  TSiteFont font;
  std::optional<int32_t> colour;  // none: the list's own text colour
};

// The solid colour (unless random), else the gradient's start, else the art
// letters' replace colour (unless random). The animated-text editor's own
// settings stay as they were.
TListLook LookOfBlock(TSiteProject& project, const std::string& block) {
  TSettingStore& s = project.Settings();
  auto saved = s.GroupValues(G::DynamicText);
  const TSiteFont savedFont = project.Font("");
  TListLook look;
  try {
    ReadSettingsBlock(project, block);
    look.font = project.Font("");
    if (s.Flag(G::DynamicText, "FontFrontSolidColorEnabled") && !s.Flag(G::DynamicText, "FontFrontSolidColorRandom"))
      look.colour = s.Colour(G::DynamicText, "FontFrontSolidColor");
    else if (s.Flag(G::DynamicText, "FontFrontGradientColorEnabled"))
      look.colour = s.Colour(G::DynamicText, "FontFrontGradientColorStart");
    else if (s.Flag(G::DynamicText, "FontFrontArtColorEnabled") && !s.Flag(G::DynamicText, "FontFrontArtColorRandom"))
      look.colour = s.Colour(G::DynamicText, "FontFrontArtColor");
  } catch (const TProjectError&) {
    look.font = savedFont;  // a damaged block: the list shows the text plainly
  }
  s.SetGroupValues(G::DynamicText, std::move(saved));
  project.SetFont("", savedFont);
  return look;
}

class TAnimatedTextListEditor : public TElementEditor {
 public:
  explicit TAnimatedTextListEditor(TEditorContext& context)
      : TElementEditor(context, G::DynamicText, "Dynamic Text Input",
                       {"Animated Text1", "Animated Text2", "Animated Text3"}) {
    Declare(ForSlots({{.page = 0, .setting = "AnimatedText{n}", .kind = TControlKind::TextBlock, .caption = "Text:"}},
                     1, kTextCount));
    for (int k = 1; k <= kTextCount; ++k) AddTextRows(k);
    connect(AddCommand("Add New", "AddNew"), &QPushButton::clicked, this, [this] { AddNew(); });
    connect(AddCommand("All Texts", "AllTexts"), &QPushButton::clicked, this, [this] { ShowTextsInUse(); });
    setMinimumWidth(500);
  }

  // "Edit&Effect Options" on text k: the animated-text editor takes over the
  // text, its settings block and its place, and gives them back when it closes
  // (the text itself only on its OK).
  void EditText(int k) {
    TSiteProject& p = Project();
    TSettingStore& s = Settings();
    p.animatedInputText = p.TextBlock(TextTag(k));
    ReadSettingsBlock(p, p.TextBlock(BlockTag(k)));
    s.SetInteger(G::DynamicText, "TextPosX", p.AnimatedTextPosition(k).x);
    s.SetInteger(G::DynamicText, "TextPosY", p.AnimatedTextPosition(k).y);
    if (!look_) look_ = MakeAnimatedTextEditor(Context());
    look_->Edit();
    p.SetTextBlock(BlockTag(k), WriteSettingsBlock(p));
    p.AnimatedTextPosition(k) = {s.Integer(G::DynamicText, "TextPosX"), s.Integer(G::DynamicText, "TextPosY")};
    p.SetTextBlock(TextTag(k), p.animatedInputText);
    SettingChanged(TextTag(k));
  }

 protected:
  // Part k (1 to 3) shows text k alone, any other part the texts in use.
  void ShowPart(int part) override {
    if (part >= 1 && part <= kTextCount) return TElementEditor::ShowPart(part - 1);
    ShowTextsInUse();
  }

  void RefreshViews() override {
    for (int k = 1; k <= kTextCount; ++k) {
      const TTextPosition at = Project().AnimatedTextPosition(k);
      for (auto [spin, value] : {std::pair{x_[k - 1], at.x}, std::pair{y_[k - 1], at.y}}) {
        QSignalBlocker quiet(spin);
        spin->setValue(value);
      }
      const TListLook look = LookOfBlock(Project(), Project().TextBlock(BlockTag(k)));
      auto* text = static_cast<QPlainTextEdit*>(Control(TextTag(k))->Input());
      QFont font(QString::fromStdString(look.font.name), std::max(look.font.size, 8));
      font.setBold(look.font.bold);
      font.setItalic(look.font.italic);
      text->setFont(font);
      QPalette palette = text->palette();
      const QColor colour = look.colour ? QColor(*look.colour & 0xFF, *look.colour >> 8 & 0xFF, *look.colour >> 16 & 0xFF)
                                        : style()->standardPalette().color(QPalette::Text);
      palette.setColor(QPalette::Text, colour);
      text->setPalette(palette);
    }
  }

 private:
  void AddTextRows(int k) {
    QWidget* page = Page(k - 1);
    auto* form = static_cast<QFormLayout*>(page->layout());
    auto* place = new QWidget(page);
    auto* placeRow = new QHBoxLayout(place);
    placeRow->setContentsMargins(0, 0, 0, 0);
    x_[k - 1] = PlaceSpin(place, "X" + N(k), -1000, 1000);
    y_[k - 1] = PlaceSpin(place, "Y" + N(k), -1000, 10000);
    placeRow->addWidget(x_[k - 1]);
    placeRow->addWidget(y_[k - 1]);
    placeRow->addStretch(1);
    form->addRow("Position X, Y:", place);
    for (QSpinBox* spin : {x_[k - 1], y_[k - 1]})
      connect(spin, &QSpinBox::valueChanged, this, [this, k] { MoveText(k); });

    auto* commands = new QWidget(page);
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QPushButton("Edit&&Effect Options", commands);
    edit->setObjectName("EditText" + QString::number(k));
    auto* remove = new QPushButton("Remove Text", commands);
    remove->setObjectName("RemoveText" + QString::number(k));
    row->addWidget(edit);
    row->addWidget(remove);
    row->addStretch(1);
    form->addRow(commands);
    connect(edit, &QPushButton::clicked, this, [this, k] { EditText(k); });
    connect(remove, &QPushButton::clicked, this, [this, k] {
      Project().SetTextBlock(TextTag(k), "");
      SettingChanged(TextTag(k));
    });
  }

  QSpinBox* PlaceSpin(QWidget* parent, const std::string& name, int min, int max) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromStdString(name));
    spin->setRange(min, max);
    spin->setMinimumWidth(90);
    return spin;
  }

  // A place typed in: the text's settings block moves with it.
  void MoveText(int k) {
    const TTextPosition at = Project().AnimatedTextPosition(k);
    MoveElement(Project(), "Animated Text" + N(k), x_[k - 1]->value() - at.x, y_[k - 1]->value() - at.y, {});
    SettingChanged(BlockTag(k));
  }

  bool InUse(int k) { return !Project().TextBlock(TextTag(k)).empty(); }

  // "All Texts": every text in use.
  void ShowTextsInUse() {
    std::vector<bool> used;
    for (int k = 1; k <= kTextCount; ++k) used.push_back(InUse(k));
    ShowSlotsInUse(used);
  }

  // "Add New": the first empty text in the animated-text editor.
  void AddNew() {
    for (int k = 1; k <= kTextCount; ++k) {
      if (InUse(k)) continue;
      RevealPage(k - 1);
      EditText(k);
      return;
    }
    ShowMessage("Max 3 Animated Texts !");
  }

  std::array<QSpinBox*, kTextCount> x_{}, y_{};
  std::unique_ptr<TElementEditor> look_;  // the "Animated Text" editor
};

}  // namespace

std::unique_ptr<TElementEditor> MakeAnimatedTextListEditor(TEditorContext& context) {
  return std::make_unique<TAnimatedTextListEditor>(context);
}

}  // namespace marvique
