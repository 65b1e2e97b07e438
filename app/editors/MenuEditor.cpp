// "Multi Level Menu": the menu's items with their levels, its style, size and
// position, and the colours and fonts of its main and sub items. Pages "Menu
// Items" (the item list and its commands), "Style && Size" and "Colors &&
// Fonts" (shown for the styles that draw with them).

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/editors/EditorDispatch.h"
#include "app/editors/RowListEditing.h"
#include "compose/MenuDocuments.h"
#include "compose/MenuItems.h"

namespace marvique {

namespace {

using K = TControlKind;

// The text block that holds the menu's item lines, edited by the row list on page 0.
constexpr const char* kItemsBlock = "MemoListbox1";
constexpr const char* kStyleGroup = "Menu Style";
constexpr const char* kSizeGroup = "Size && Position";
constexpr const char* kMainGroup = "Main Items";
constexpr const char* kSubGroup = "Sub Items";
// Page 2 is "Colors && Fonts"; page 0 is "Menu Items" and page 1 "Style && Size".
constexpr int kColoursPage = 2;

// The twelve styles, in the order the editor lists them.
const std::pair<const char*, const char*> kStyles[] = {
    {"multi_level_menu_radiobutton", "Multi Level Menu Horizontal"},
    {"two_level_menu_h_radiobutton", "Two level Menu Horizontal"},
    {"two_level_menu_v_radiobutton", "Two Level Menu Vertical 1"},
    {"multi_level_menu_radiobutton_v", "Multi Level Menu Vertical"},
    {"Horizontal_Ticker_radiobutton", "Horizontal Ticker Black"},
    {"Horizontal_Ticker_radiobutton2", "Horizontal Ticker White"},
    {"two_level_dd_menu_radiobutton", "Two level Dorp Down Menu"},
    {"two_level_select_menu", "Two Level Select Menu"},
    {"two_level_select_menu2", "Two Level Select Menu2"},
    {"two_level_select_menu3", "Two Level Select Menu3"},
    {"Horizontal_color_menu_left_radiobutton", "Horizontal Color Menu Left"},
    {"Horizontal_color_menu_right_radiobutton", "Horizontal Color Menu Right"},
};

// What of the main items' look the select menus leave to their component.
constexpr const char* kMainLook[] = {"Menu",           "menufontcolor",           "menubackgroundcolor",
                                     "menubackgroundcolor2", "menubackgroundcolor3", "menuoverbackgroundcolor",
                                     "menumaincorrner"};

// One radio button per style, all in the style group on page 1, in kStyles order.
std::vector<TSettingControlDecl> StyleRows() {
  std::vector<TSettingControlDecl> rows;
  for (const auto& [setting, caption] : kStyles)
    rows.push_back({.page = 1, .setting = setting, .kind = K::Radio, .caption = caption, .group = kStyleGroup});
  return rows;
}

// The colours and look of one kind of item: "menu..." for the main items,
// "menusub..." for the sub items (whose corner is "menusubmaincorrner").
std::vector<TSettingControlDecl> LookRows(bool sub) {
  // The prefix names the colour settings, e.g. "menufontcolor" for the main items and
  // "menusubfontcolor" for the sub items; the font, corner, space and alpha settings are named
  // separately.
  const std::string p = sub ? "menusub" : "menu";
  const char* group = sub ? kSubGroup : kMainGroup;
  std::vector<TSettingControlDecl> rows = {
      {.page = kColoursPage, .setting = sub ? "Menu2" : "Menu", .kind = K::Font, .caption = "Font:", .group = group},
      {.page = kColoursPage, .setting = p + "fontcolor", .kind = K::Colour, .caption = "Font Color:", .group = group},
      {.page = kColoursPage, .setting = p + "backgroundcolor", .kind = K::Colour, .caption = "Background 1:",
       .group = group},
      {.page = kColoursPage, .setting = p + "backgroundcolor2", .kind = K::Colour, .caption = "Background 2:",
       .group = group},
      {.page = kColoursPage, .setting = p + "backgroundcolor3", .kind = K::Colour, .caption = "Background 3:",
       .group = group},
      {.page = kColoursPage, .setting = p + "overbackgroundcolor", .kind = K::Colour, .caption = "Roll Over:",
       .group = group},
      {.page = kColoursPage, .setting = sub ? "menusubmaincorrner" : "menumaincorrner", .kind = K::Spin,
       .caption = "Corner:", .group = group},
      {.page = kColoursPage, .setting = sub ? "menusubspace" : "menumainspace", .kind = K::Spin, .caption = "Space:",
       .group = group},
      {.page = kColoursPage, .setting = sub ? "menusubmainalpha" : "menumainalpha", .kind = K::Spin,
       .caption = "Total Alpha:", .group = group},
  };
  // Only the sub items get the "Open At" choice.
  if (sub)
    rows.push_back({.page = kColoursPage, .setting = "menusubposition", .kind = K::DropDown, .caption = "Open At:",
                    .items = {"Top", "Bottom"}, .group = group});
  return rows;
}

class TMenuEditor : public TElementEditor {
 public:
  explicit TMenuEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::Menu, "Multi Level Menu",
                       {"Menu Items", "Style && Size", "Colors && Fonts"}) {
    LayOutPages();
    std::vector<TSettingControlDecl> rows = StyleRows();
    // The size and position spins go on page 1 beside the style radios.
    for (auto [setting, caption] : {std::pair{"menuwidth", "Item Width:"}, {"menuheight", "Item Height:"},
                                    {"menu_zoom", "Zoom %:"}, {"menu_pos_x1", "X:"}, {"menu_pos_y1", "Y:"}})
      rows.push_back({.page = 1, .setting = setting, .kind = K::Spin, .caption = caption, .group = kSizeGroup});
    // The main items' look rows are declared before the sub items' ones.
    for (bool sub : {false, true})
      for (TSettingControlDecl& row : LookRows(sub)) rows.push_back(std::move(row));
    Declare(rows);
    AddItemList();
  }

 protected:
  // Reloads the item list, then enables or shows controls by the chosen style.
  void RefreshViews() override {
    items_->Reload();
    // By default width and height are editable, the colour groups are hidden and the main items'
    // look is editable.
    bool width = true, height = true, colours = false, mainLook = true;
    switch (ChosenMenuStyle(Settings())) {
      case TMenuStyle::ColourLeft:
      case TMenuStyle::ColourRight:
        // The colour menus fix the item width at 300 through SetByRule and leave neither width nor
        // height editable.
        SetByRule("menuwidth", 300);
        width = height = false;
        break;
      case TMenuStyle::TickerBlack:
      case TMenuStyle::TickerWhite:
        // The tickers fix the item height at 25; their width stays editable.
        SetByRule("menuheight", 25);
        height = false;
        break;
      case TMenuStyle::MultiLevelHorizontal:
        width = height = false;
        break;
      case TMenuStyle::Select1:
      case TMenuStyle::Select2:
      case TMenuStyle::Select3:
        // The select menus turn off the main items' look, then fall through to share the two-level
        // horizontal and drop-down case: colour groups shown, width off.
        mainLook = false;
        [[fallthrough]];
      case TMenuStyle::TwoLevelHorizontal:
      case TMenuStyle::DropDown:
        colours = true;
        width = false;
        break;
      case TMenuStyle::TwoLevelVertical:
        // The vertical two-level menu turns off only the width; its colour groups stay hidden.
        width = false;
        break;
      case TMenuStyle::MultiLevelVertical:
      case TMenuStyle::None:
        break;
    }
    Control("menuwidth")->Widget()->setEnabled(width);
    Control("menuheight")->Widget()->setEnabled(height);
    // Both look groups are shown together, and the note about the style's own look is shown
    // exactly when they are hidden.
    GroupBox(kColoursPage, kMainGroup)->setVisible(colours);
    GroupBox(kColoursPage, kSubGroup)->setVisible(colours);
    ownLook_->setVisible(!colours);
    // Only the main items' font, font colour, backgrounds, roll-over and corner are turned off;
    // their space and alpha and every sub-item control stay editable.
    for (const char* setting : kMainLook) Control(setting)->Widget()->setEnabled(mainLook);
  }

 private:
  // The style beside the size; the two look groups side by side under a note
  // for the styles that draw their own.
  void LayOutPages() {
    SideBySideGroups(1, {kStyleGroup, kSizeGroup});
    // The note sits in its own form on the colours page, above the two look groups.
    ownLook_ = new QLabel("The chosen menu style draws its items in colours and fonts of its own.",
                          Page(kColoursPage));
    ownLook_->setObjectName("OwnLook");
    ownLook_->setWordWrap(true);
    auto* form = new QFormLayout(Page(kColoursPage));
    form->addRow(ownLook_);
    SideBySideGroups(kColoursPage, {kMainGroup, kSubGroup});
  }

  void AddItemList() {
    auto* page = new QVBoxLayout(Page(0));
    items_ = new TRowList(*this, kItemsBlock, "menuitemlistbox", Page(0));
    page->addWidget(items_, 1);
    auto* note = new QLabel("\"+\" marks a sub-item, \"-+\" a sub-item of a sub-item, and so on.", Page(0));
    page->addWidget(note);
    // A new item can always be added; a sub-item needs a selected row.
    items_->AddCommand("New Item", "NewItem", TRowList::kAlways, [this] { NewItem(TMenuInsert::Item); });
    items_->AddCommand("New Sub-Item", "NewSubItem", TRowList::kSelection, [this] { NewItem(TMenuInsert::SubItem); });
    items_->AddEditCommand("Edit Item", "EditItem", [this](const std::string&) { return EditItem(); });
    // Removing and moving rows are left to the row list's own commands.
    items_->AddRemoveCommand("Remove Item", "RemoveItem");
    items_->AddMoveCommands();
  }

  void NewItem(TMenuInsert kind) {
    std::vector<std::string> lines = items_->Rows();
    // The suggested label counts the current lines, e.g. with 3 lines it reads "New item - 3".
    auto item = AskItem("New item - " + QString::number(lines.size()), defaults::kLinkUrl);
    if (!item) return;
    // InsertMenuItem gives the new line's index, which is stored with the lines and selected; when
    // it gives nothing the list is left as it was.
    if (auto at = InsertMenuItem(lines, items_->Selected(), kind, item->first, item->second))
      items_->Store(lines, int(*at));
  }

  // The selected line with a new label and link, at its level.
  std::optional<std::string> EditItem() {
    // The edit dialog starts from the selected line's label and link, and the returned line keeps
    // that line's level.
    const std::vector<std::string> lines = items_->Rows();
    const size_t selected = size_t(items_->Selected());
    auto item = AskItem(QString::fromStdString(MenuItemLabel(lines, selected)),
                        QString::fromStdString(MenuItemLink(lines, selected)));
    if (!item) return std::nullopt;
    return MenuItemLine(MenuItemLevel(lines, selected), item->first, item->second);
  }

  // The item dialog: label and link, or nothing when cancelled.
  std::optional<std::pair<std::string, std::string>> AskItem(const QString& label, const QString& link) {
    TRowDialog dialog(*this, "Menu Item");
    dialog.AddLine("label", "Label:", label);
    dialog.AddLine("link", "URL Link:", link);
    // The check returns an empty string when every rule passes and otherwise the message to show;
    // a "]" would end the label, a double quote the link, and a line break would split the item
    // line.
    dialog.SetCheck([&dialog]() -> QString {
      const QString label = dialog.Text("label"), link = dialog.Text("link");
      if (label.contains(']')) return "A menu label cannot hold \"]\": it ends the label.";
      if (link.contains('"')) return "A link cannot hold a double quote (\"): it ends the link.";
      if (label.contains('\n') || label.contains('\r') || link.contains('\n') || link.contains('\r'))
        return "A menu item is one line: its label and link cannot hold line breaks.";
      return {};
    });
    if (!dialog.Run()) return std::nullopt;
    // The texts are read from the dialog after it closes, as the user left them.
    return std::pair{dialog.Text("label").toStdString(), dialog.Text("link").toStdString()};
  }


  TRowList* items_ = nullptr;
  QLabel* ownLook_ = nullptr;
};

}  // namespace

std::unique_ptr<TElementEditor> MakeMenuEditor(TEditorContext& context) {
  return std::make_unique<TMenuEditor>(context);
}

}  // namespace marvique
