// "Static Text": the fly text (text 1, whose letters fly in and out by effect
// number) and static texts 2 to 6, each on its own page with its place, its
// colour, its shadow and its background effect box; texts 2 to 5 have their
// own fonts. A last page holds what all texts share: the background effect
// and the shadow colour. The fly text's "Preview" plays the fly text alone.

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/editors/EditorDispatch.h"
#include "compose/AnimatedText.h"
#include "compose/TemplateAssets.h"

namespace marvique {

namespace {

using K = TControlKind;

constexpr int kTextCount = 6;
constexpr int kSharedPage = kTextCount;  // the background effects and the shadow colour
constexpr const char* kEffectGroup = "Background Effect (BG Effect)";
constexpr int kFlyInEffects = 71, kFlyOutEffects = 32, kBackgroundEffects = 12;

std::string N(int k) { return std::to_string(k); }
std::string MemoTag(int k) { return "TextMemo" + N(k); }

std::vector<std::string> Numbered(const std::string& stem, int count) {
  std::vector<std::string> items;
  for (int n = 1; n <= count; ++n) items.push_back(stem + N(n));
  return items;
}

const std::vector<std::string> kCharStyles = {"SAME_TIME", "ONE_BY_ONE", "INTERCALATED"};

// The rows every text has, for texts first..last (text k on page k - 1).
std::vector<TSettingControlDecl> TextRows(int first, int last) {
  return ForSlots({{.page = first - 1, .setting = "TextMemo{n}", .kind = K::TextBlock, .caption = "Text:"},
                   {.page = first - 1, .setting = "Description{n}PosX", .kind = K::Spin, .caption = "X:", .group = "Place"},
                   {.page = first - 1, .setting = "Description{n}PosY", .kind = K::Spin, .caption = "Y:", .group = "Place"},
                   {.page = first - 1, .setting = "Description{n}color", .kind = K::Colour, .caption = "Font Color:",
                    .group = "Look"},
                   {.page = first - 1, .setting = "Description{n}shadow", .kind = K::Check, .caption = "DropShadow",
                    .group = "Look"},
                   {.page = first - 1, .setting = "DescriptionBGEffect{n}", .kind = K::Check, .caption = "BG Effect",
                    .group = "Look"}},
                  first, last);
}

std::vector<TSettingControlDecl> Declarations() {
  std::vector<TSettingControlDecl> rows = TextRows(1, 1);
  const std::vector<TSettingControlDecl> fly = {
      {.page = 0, .setting = "Description1Fontsize", .kind = K::Spin, .caption = "Font Size:", .group = "Look"},
      {.page = 0, .setting = "Description1FontInEffect", .kind = K::DropDown, .caption = "Effect:",
       .items = Numbered("Effect", kFlyInEffects), .group = "Fly In"},
      {.page = 0, .setting = "Description1FontInCharStyle", .kind = K::DropDown, .caption = "Letters:",
       .items = kCharStyles, .group = "Fly In"},
      {.page = 0, .setting = "Description1FontInDelay", .kind = K::Spin, .caption = "Delay:", .group = "Fly In"},
      {.page = 0, .setting = "Description1FontOutEffect", .kind = K::DropDown, .caption = "Effect:",
       .items = Numbered("Effect", kFlyOutEffects), .group = "Fly Out"},
      {.page = 0, .setting = "Description1FontOutCharStyle", .kind = K::DropDown, .caption = "Letters:",
       .items = kCharStyles, .group = "Fly Out"},
      {.page = 0, .setting = "Description1FontOutDelay", .kind = K::Spin, .caption = "Delay:", .group = "Fly Out"},
  };
  rows.insert(rows.end(), fly.begin(), fly.end());
  for (TSettingControlDecl row : TextRows(2, kTextCount)) rows.push_back(std::move(row));
  // Texts 2 to 5 have font records of their own ("2-2" ... "2-5").
  for (TSettingControlDecl row :
       ForSlots({{.page = 1, .setting = "2-{n}", .kind = K::Font, .caption = "Font:", .group = "Look"}}, 2, 5))
    rows.push_back(std::move(row));
  for (int e = 1; e <= kBackgroundEffects; ++e)
    rows.push_back({.page = kSharedPage, .setting = "HTMLTopicbgeffect" + N(e), .kind = K::Check,
                    .caption = "Effect" + N(e), .group = kEffectGroup});
  rows.push_back({.page = kSharedPage, .setting = "DescriptionShadowColor", .kind = K::Colour,
                  .caption = "Shadow Color:", .group = "DropShadow"});
  return rows;
}

class TStaticTextEditor : public TElementEditor {
 public:
  explicit TStaticTextEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::StaticText, "Static Text",
                       {"Fly Effect Text", "Static Text2", "Static Text3", "Static Text4", "Static Text5",
                        "Static Text6", "Effects"}) {
    Declare(Declarations());
    ArrangeInColumns(GroupBox(kSharedPage, kEffectGroup), 4);
    for (int k = 1; k <= kTextCount; ++k) AddTextCommands(k);
    AddPreview();

    // The slot commands stand at the left of OK and Cancel.
    auto* buttons = qobject_cast<QDialogButtonBox*>(OkButton()->parentWidget());
    auto* addNew = buttons->addButton("Add New", QDialogButtonBox::ActionRole);
    addNew->setObjectName("AddNew");
    auto* showAll = buttons->addButton("Show All Texts", QDialogButtonBox::ActionRole);
    showAll->setObjectName("ShowAllTexts");
    connect(addNew, &QPushButton::clicked, this, [this] { AddNew(); });
    connect(showAll, &QPushButton::clicked, this, [this] { ShowPart(kStaticTextAll); });
    setMinimumWidth(700);
  }

 protected:
  // Part k (1 to 6) shows text k alone; any other part every text in use (the
  // fly text when none is). The shared effects page is always there.
  void ShowPart(int part) override {
    std::vector<bool> shown;
    for (int k = 1; k <= kTextCount; ++k) shown.push_back(part >= 1 && part <= kTextCount ? k == part : InUse(k));
    ShowSlotsInUse(shown, {kSharedPage});
  }

  // An empty text stands at (0, 0) in black, without shadow or background effect.
  void OpeningFixes() override {
    for (int k = 1; k <= kTextCount; ++k) {
      if (InUse(k)) continue;
      Settings().SetInteger(SettingGroup(), "Description" + N(k) + "PosX", 0);
      Settings().SetInteger(SettingGroup(), "Description" + N(k) + "PosY", 0);
      Settings().SetFlag(SettingGroup(), "Description" + N(k) + "shadow", false);
      Settings().SetFlag(SettingGroup(), "DescriptionBGEffect" + N(k), false);
      Settings().SetColour(SettingGroup(), "Description" + N(k) + "color", 0);
    }
  }

 private:
  bool InUse(int k) { return !Project().TextBlock(MemoTag(k)).empty(); }

  QHBoxLayout* CommandRow(int page) {
    auto* row = new QWidget(Page(page));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Page(page)->layout()->addWidget(row);
    return layout;
  }

  void AddTextCommands(int k) {
    QHBoxLayout* row = CommandRow(k - 1);
    auto* remove = new QPushButton("Remove", row->parentWidget());
    remove->setObjectName("Remove" + QString::number(k));
    row->addStretch(1);
    row->addWidget(remove);
    connect(remove, &QPushButton::clicked, this, [this, k] {
      Project().SetTextBlock(MemoTag(k), "");
      SettingChanged(MemoTag(k));
    });
  }

  // "Preview": the fly text alone, in a small movie of the working folder.
  void AddPreview() {
    QHBoxLayout* row = CommandRow(0);
    auto* preview = new QPushButton("Preview", row->parentWidget());
    preview->setObjectName("Preview");
    row->insertWidget(0, preview);
    if (Context().dialogs.makeMoviePreview) {
      view_ = Context().dialogs.makeMoviePreview(Page(0));
      view_->Widget()->setMinimumSize(360, 120);
      Page(0)->layout()->addWidget(view_->Widget());
    }
    connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
  }

 public:
  // Writes the preview movie (tempd2.swf of the working folder) and shows it;
  // a missing component is reported.
  void Preview() {
    const std::filesystem::path movie = Workspace().WorkingFile("tempd2.swf");
    try {
      if (view_) view_->SetMovie("");
      WriteFlyTextPreview(Project(), Workspace(), movie);
    } catch (const std::exception& e) {
      ShowMessage(QString::fromStdString(e.what()));
      return;
    }
    if (view_) view_->SetMovie(QString::fromStdString(movie.string()));
  }

 private:
  // "Add New": the first free text, shown alone.
  void AddNew() {
    for (int k = 1; k <= kTextCount; ++k) {
      if (InUse(k)) continue;
      RevealPage(k - 1);
      return;
    }
    ShowMessage("Max 6 static texts !");
  }

  std::unique_ptr<TMoviePreview> view_;
};

}  // namespace

std::unique_ptr<TElementEditor> MakeStaticTextEditor(TEditorContext& context) {
  return std::make_unique<TStaticTextEditor>(context);
}

}  // namespace marvique
