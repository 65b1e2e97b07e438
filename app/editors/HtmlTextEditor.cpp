// "HTML DIV Text": HTML texts 1 to 7, the DIV layers laid over the page. Each
// text has its own page with its place, its size and its HTML.

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "app/editors/EditorDispatch.h"
#include "app/editors/HtmlContentEditor.h"

namespace marvique {

namespace {

constexpr int kHtmlTextCount = 7;

std::string MemoTag(int k) { return "StaticMemo" + std::to_string(k); }

class THtmlTextEditor : public TElementEditor {
 public:
  explicit THtmlTextEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::StaticMemo, "HTML DIV Text",
                       {"HTML Text1", "HTML Text2", "HTML Text3", "HTML Text4", "HTML Text5", "HTML Text6",
                        "HTML Text7"}) {
    using K = TControlKind;
    Declare(ForSlots({{.page = 0, .setting = "staticmemoposx{n}", .kind = K::Spin, .caption = "X:", .group = "Place"},
                      {.page = 0, .setting = "staticmemoposy{n}", .kind = K::Spin, .caption = "Y:", .group = "Place"},
                      {.page = 0, .setting = "staticmemowidth{n}", .kind = K::Spin, .caption = "Width:",
                       .group = "Place"},
                      {.page = 0, .setting = "staticmemoheight{n}", .kind = K::Spin, .caption = "Height:",
                       .group = "Place"},
                      {.page = 0, .setting = "StaticMemo{n}", .kind = K::TextBlock, .caption = "HTML:"}},
                     1, kHtmlTextCount));
    for (int k = 1; k <= kHtmlTextCount; ++k) {
      auto* row = new QWidget(Page(k - 1));
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 0, 0, 0);
      auto* edit = new QPushButton("HTML Editor", row);
      edit->setObjectName("HtmlEditor" + QString::number(k));
      auto* remove = new QPushButton("Remove", row);
      remove->setObjectName("Remove" + QString::number(k));
      layout->addWidget(edit);
      layout->addWidget(remove);
      layout->addStretch(1);
      Page(k - 1)->layout()->addWidget(row);
      connect(edit, &QPushButton::clicked, this, [this, k] { EditHtml(k); });
      connect(remove, &QPushButton::clicked, this, [this, k] {
        Project().SetTextBlock(MemoTag(k), "");
        SettingChanged(MemoTag(k));
      });
    }
    connect(AddCommand("Add New", "AddNew"), &QPushButton::clicked, this, [this] { AddNew(); });
    connect(AddCommand("Show All HTML DIV", "ShowAll"), &QPushButton::clicked, this, [this] { ShowTextsInUse(); });
  }

  // "HTML Editor" k: the HTML content editor on text k; its result becomes the text.
  void EditHtml(int k) {
    std::string text = Project().TextBlock(MemoTag(k));
    if (std::optional<std::string> edited = RunHtmlContentEditor(Context(), this, text)) {
      Project().SetTextBlock(MemoTag(k), *edited);
      SettingChanged(MemoTag(k));
    }
  }

 protected:
  // Part k shows HTML text k alone; 0, -1 or a number past 7 the texts in use.
  void ShowPart(int part) override {
    if (part >= 1 && part <= kHtmlTextCount) return TElementEditor::ShowPart(part - 1);
    ShowTextsInUse();
  }

  // An empty text stands at (0, 0) with the size 100 x 100.
  void OpeningFixes() override {
    for (int k = 1; k <= kHtmlTextCount; ++k) {
      if (!Project().TextBlock(MemoTag(k)).empty()) continue;
      const std::string n = std::to_string(k);
      Settings().SetInteger(SettingGroup(), "staticmemoposx" + n, 0);
      Settings().SetInteger(SettingGroup(), "staticmemoposy" + n, 0);
      Settings().SetInteger(SettingGroup(), "staticmemowidth" + n, 100);
      Settings().SetInteger(SettingGroup(), "staticmemoheight" + n, 100);
    }
  }

 private:
  bool InUse(int k) { return !Project().TextBlock(MemoTag(k)).empty(); }

  // "Show All HTML DIV": every text in use.
  void ShowTextsInUse() {
    std::vector<bool> used;
    for (int k = 1; k <= kHtmlTextCount; ++k) used.push_back(InUse(k));
    ShowSlotsInUse(used);
  }

  // "Add New": the first free text, shown and opened in the HTML content editor.
  void AddNew() {
    for (int k = 1; k <= kHtmlTextCount; ++k) {
      if (InUse(k)) continue;
      RevealPage(k - 1);
      EditHtml(k);
      return;
    }
    ShowMessage("Max 7 HTML DIV text areas !");
  }
};

}  // namespace

std::unique_ptr<TElementEditor> MakeHtmlTextEditor(TEditorContext& context) {
  return std::make_unique<THtmlTextEditor>(context);
}

}  // namespace marvique
