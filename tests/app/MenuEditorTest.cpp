// The menu editor: the item list commands with their level rules, the item
// dialog, what each style fixes and offers, OK and Cancel, and how it looks.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/editors/RowListEditing.h"
#include "tests/app/EditorTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// An item line as the list holds it: level prefix, label and a link named after the label.
std::string Row(const std::string& prefix, const std::string& label) {
  // For example, Row("+", "A1") gives +[A1] url="A1". The link repeats the label, so an edited
  // row's dialog offers the same text in both fields.
  return prefix + "[" + label + "] url=\"" + label + "\"";
}

// The members are built in the order they are declared: context, then editors (made from context),
// then editor (a reference into editors). Keep that order, or the constructor uses members that do
// not exist yet.
struct MenuEditorUnderTest {
  // The editor registered as "Tmenuform" is dereferenced without a check, so a missing editor
  // fails here.
  MenuEditorUnderTest() : editors(context.Make()), editor(*editors.Editor("Tmenuform")) {
    // The item dialog takes `answer` (nothing: Cancel) and records what it offered.
    context.onExec = [this](QDialog& dialog) {
      // Any dialog other than the item dialog, such as the menu editor itself, goes to onEditor.
      // When onEditor is unset, that dialog closes as Cancel.
      if (dialog.windowTitle() != "Menu Item") return onEditor ? onEditor(dialog) : int(QDialog::Rejected);
      auto* label = dialog.findChild<QLineEdit*>("label");
      auto* link = dialog.findChild<QLineEdit*>("link");
      // The record is taken before anything is typed, so offered holds what the dialog filled in
      // by itself.
      offered.emplace_back(label->text().toStdString(), link->text().toStdString());
      // This hook runs before the answer is typed, so it can press the dialog's own buttons first.
      if (onItemDialog) onItemDialog(dialog);
      if (!answer) return int(QDialog::Rejected);
      label->setText(QString::fromStdString(answer->first));
      link->setText(QString::fromStdString(answer->second));
      return int(QDialog::Accepted);
    };
  }
  // The rows go into the project's "MemoListbox1" block. Refresh makes the list reload them before
  // the selection is set. A selected value of -1 leaves nothing selected.
  void SetRows(const std::vector<std::string>& rows, int selected) {
    context.project.SetTextBlock("MemoListbox1", RowBlockText(rows));
    editor.Refresh();
    List().Select(selected);
  }
  TRowList& List() { return *editor.findChild<TRowList*>("menuitemlistboxBox"); }
  QPushButton* Command(const char* name) { return ButtonNamed(editor, name); }

  ContextUnderTest context;
  TEditorSet editors;
  TElementEditor& editor;
  // This is the label and link the item dialog closes with on OK; nullopt makes it close as
  // Cancel.
  std::optional<std::pair<std::string, std::string>> answer;
  // Each item dialog shown adds one label and link pair, in the order the dialogs open.
  std::vector<std::pair<std::string, std::string>> offered;
  std::function<void(QDialog&)> onItemDialog;
  std::function<int(QDialog&)> onEditor;
};

TEST(MenuEditor, ItemCommandsFollowTheLevelRules) {
  // The prefix "" is level 1, "+" is level 2 and "-+" is level 3. In abb, A has the sub-item A1,
  // then B follows at level 1.
  const std::vector<std::string> abb = {Row("", "A"), Row("+", "A1"), Row("", "B")};
  const std::vector<std::string> deep = {Row("", "A"), Row("+", "A1"), Row("-+", "A1a"), Row("", "B")};
  // Every case that adds or edits a row answers with label and link "N".
  const auto n = std::optional(std::pair<std::string, std::string>{"N", "N"});
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int selected;
    const char* command;
    std::optional<std::pair<std::string, std::string>> answer;
    std::vector<std::string> expected;
    // This is the index of the row selected after the command, usually the row it added or moved.
    int expectedSelected;
  };
  // Trace of the second case: A is selected at 0 and its descendant A1 is at 1, so N joins at 2
  // with "+", before B, and becomes the selected row. Moves carry only the row: after "move down",
  // A1 leads with its "+" kept.
  const Case cases[] = {
      {"new item after the later siblings and their descendants", abb, 0, "NewItem", n,
       {Row("", "A"), Row("+", "A1"), Row("", "B"), Row("", "N")}, 3},
      {"new sub-item after the selected item's descendants", abb, 0, "NewSubItem", n,
       {Row("", "A"), Row("+", "A1"), Row("+", "N"), Row("", "B")}, 2},
      {"sub-item of a sub-item", abb, 1, "NewSubItem", n,
       {Row("", "A"), Row("+", "A1"), Row("-+", "N"), Row("", "B")}, 2},
      {"new item on a sub-item passes its descendants", deep, 1, "NewItem", n,
       {Row("", "A"), Row("+", "A1"), Row("-+", "A1a"), Row("+", "N"), Row("", "B")}, 3},
      {"new item with nothing selected goes last at level 1", abb, -1, "NewItem", n,
       {Row("", "A"), Row("+", "A1"), Row("", "B"), Row("", "N")}, 3},
      {"new item into an empty list", {}, -1, "NewItem", n, {Row("", "N")}, 0},
      {"cancelled dialog adds nothing", abb, 0, "NewItem", std::nullopt, abb, 0},
      {"remove deletes the row only", {Row("", "A"), Row("+", "A1")}, 0, "RemoveItem", std::nullopt,
       {Row("+", "A1")}, 0},
      {"remove the last row selects the new last", abb, 2, "RemoveItem", std::nullopt,
       {Row("", "A"), Row("+", "A1")}, 1},
      {"edit keeps the level", abb, 1, "EditItem", std::pair<std::string, std::string>{"Shop & Co", "https://s/?a=1&b"},
       {Row("", "A"), "+[Shop & Co] url=\"https://s/?a=1&b\"", Row("", "B")}, 1},
      {"edit of the first row writes level 1", {Row("+", "A"), Row("", "B")}, 0, "EditItem", n,
       {Row("", "N"), Row("", "B")}, 0},
      {"move down", abb, 0, "MoveDown", std::nullopt, {Row("+", "A1"), Row("", "A"), Row("", "B")}, 1},
      {"move up", abb, 2, "MoveUp", std::nullopt, {Row("", "A"), Row("", "B"), Row("+", "A1")}, 1},
      {"move up at the top stays", abb, 0, "MoveUp", std::nullopt, abb, 0},
      {"move down at the bottom stays", abb, 2, "MoveDown", std::nullopt, abb, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh editor for each case keeps one case's rows and answers out of the next.
    MenuEditorUnderTest t;
    t.SetRows(c.rows, c.selected);
    t.answer = c.answer;
    t.Command(c.command)->click();
    EXPECT_EQ(t.context.project.TextBlockLines("MemoListbox1"), c.expected);
    EXPECT_EQ(t.List().Selected(), c.expectedSelected);
    // Every row is a top-level item in the view, whatever its level.
    EXPECT_EQ(t.List().View()->topLevelItemCount(), int(c.expected.size())) << "the list shows the rows";
    EXPECT_TRUE(t.context.messages.empty());
  }
}

TEST(MenuEditor, ItemDialogOffersTheNextLabelAndRefusesWhatALineCannotHold) {
  MenuEditorUnderTest t;
  t.SetRows({Row("", "A"), Row("+", "A1"), Row("", "B")}, 1);
  // With no answer, this dialog and the next close as Cancel; only the offers are recorded.
  t.Command("NewItem")->click();
  // Row 1 is still selected because nothing was added, so Edit offers A1's own label and link.
  t.Command("EditItem")->click();
  ASSERT_EQ(t.offered.size(), 2u);
  EXPECT_EQ(t.offered[0], (std::pair<std::string, std::string>{"New item - 3", defaults::kLinkUrl}));
  EXPECT_EQ(t.offered[1], (std::pair<std::string, std::string>{"A1", "A1"}));

  struct Bad {
    const char* label;
    const char* link;
    const char* message;
  };
  // Each refused pair leaves the three rows untouched and shows exactly one message, word for
  // word.
  for (const Bad& bad : {Bad{"a]b", "x", "A menu label cannot hold \"]\": it ends the label."},
                         Bad{"ab", "say \"hi\"", "A link cannot hold a double quote (\"): it ends the link."},
                         Bad{"two\nlines", "x", "A menu item is one line: its label and link cannot hold line breaks."}}) {
    t.context.messages.clear();
    t.answer = std::pair<std::string, std::string>{bad.label, bad.link};
    t.Command("NewSubItem")->click();
    EXPECT_EQ(t.context.project.TextBlockLines("MemoListbox1").size(), 3u) << bad.label;
    EXPECT_EQ(t.context.messages, std::vector<std::string>{bad.message});
  }

  // The dialog's own OK keeps it open on such a label.
  t.context.messages.clear();
  bool stayedOpen = false;
  t.answer.reset();
  // The hook types a bad label and clicks the dialog's own OK. A result other than Accepted means
  // the dialog refused to close. Since answer was reset, the dialog then closes as Cancel.
  t.onItemDialog = [&](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("label")->setText("x]");
    ButtonNamed(dialog, "OkButton")->click();
    stayedOpen = dialog.result() != QDialog::Accepted;
  };
  t.Command("NewItem")->click();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(t.context.messages.size(), 1u);
}

TEST(MenuEditor, RowCommandsNeedASelectedRow) {
  MenuEditorUnderTest t;
  // With no row selected, only NewItem is enabled.
  t.SetRows({Row("", "A"), Row("", "B")}, -1);
  for (const char* name : {"NewSubItem", "EditItem", "RemoveItem", "MoveUp", "MoveDown"})
    EXPECT_FALSE(t.Command(name)->isEnabled()) << name;
  EXPECT_TRUE(t.Command("NewItem")->isEnabled());
  // Setting the view's current item counts as a selection and enables the row commands.
  t.List().View()->setCurrentItem(t.List().View()->topLevelItem(1));
  for (const char* name : {"NewSubItem", "EditItem", "RemoveItem", "MoveUp", "MoveDown"})
    EXPECT_TRUE(t.Command(name)->isEnabled()) << name;
  // After the first removal the remaining row is selected, so the second click removes it.
  t.Command("RemoveItem")->click();
  t.Command("RemoveItem")->click();
  EXPECT_TRUE(t.context.project.TextBlockLines("MemoListbox1").empty());
  EXPECT_FALSE(t.Command("RemoveItem")->isEnabled()) << "an empty list has no selection";
}

TEST(MenuEditor, EachStyleFixesAndOffersItsSizesColoursAndFonts) {
  struct Case {
    const char* style;
    bool width, height;  // editable
    int widthValue, heightValue;
    bool colours, mainLook;
  };
  // From 100 x 20; each style is chosen after the previous one.
  const Case cases[] = {
      {"multi_level_menu_radiobutton", false, false, 100, 20, false, true},
      {"multi_level_menu_radiobutton_v", true, true, 100, 20, false, true},
      {"two_level_menu_h_radiobutton", false, true, 100, 20, true, true},
      {"two_level_dd_menu_radiobutton", false, true, 100, 20, true, true},
      {"two_level_select_menu", false, true, 100, 20, true, false},
      {"two_level_select_menu2", false, true, 100, 20, true, false},
      {"two_level_select_menu3", false, true, 100, 20, true, false},
      {"two_level_menu_v_radiobutton", false, true, 100, 20, false, true},
      {"Horizontal_Ticker_radiobutton", true, false, 100, 25, false, true},
      {"Horizontal_Ticker_radiobutton2", true, false, 100, 25, false, true},
      {"Horizontal_color_menu_left_radiobutton", false, false, 300, 25, false, true},
      {"Horizontal_color_menu_right_radiobutton", false, false, 300, 25, false, true},
  };
  MenuEditorUnderTest t;
  TElementEditor& e = t.editor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Clicking the style's radio button stores the style's flag and applies its fixed sizes.
    static_cast<QAbstractButton*>(e.Control(c.style)->Input())->click();
    EXPECT_TRUE(e.Settings().Flag(G::Menu, c.style));
    EXPECT_EQ(e.Control("menuwidth")->Widget()->isEnabled(), c.width);
    EXPECT_EQ(e.Control("menuheight")->Widget()->isEnabled(), c.height);
    EXPECT_EQ(e.Settings().Integer(G::Menu, "menuwidth"), c.widthValue);
    EXPECT_EQ(e.Settings().Integer(G::Menu, "menuheight"), c.heightValue);
    EXPECT_EQ(static_cast<QSpinBox*>(e.Control("menuwidth")->Input())->value(), c.widthValue) << "shown";
    EXPECT_EQ(static_cast<QSpinBox*>(e.Control("menuheight")->Input())->value(), c.heightValue) << "shown";
    EXPECT_EQ(!e.GroupBox(2, "Main Items")->isHidden(), c.colours);
    EXPECT_EQ(!e.GroupBox(2, "Sub Items")->isHidden(), c.colours);
    // The OwnLook label is hidden exactly when the Main Items and Sub Items groups are shown.
    EXPECT_EQ(e.findChild<QLabel*>("OwnLook")->isHidden(), c.colours);
    for (const char* look : {"Menu", "menufontcolor", "menubackgroundcolor3", "menumaincorrner"})
      EXPECT_EQ(e.Control(look)->Widget()->isEnabled(), c.mainLook) << look;
    EXPECT_TRUE(e.Control("menusubfontcolor")->Widget()->isEnabled());
    EXPECT_TRUE(e.Control("menumainalpha")->Widget()->isEnabled());
  }
  // A project read with a colour menu gets its width at the next refresh.
  e.Settings().SetInteger(G::Menu, "menuwidth", 120);
  e.Refresh();
  EXPECT_EQ(e.Settings().Integer(G::Menu, "menuwidth"), 300);
}

TEST(MenuEditor, EditOnTheMenuOpensItAndOkRebuildsWhileCancelKeepsTheItems) {
  // The editor runs once closed with Cancel and once with OK. An item is added inside it both
  // times.
  for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
    MenuEditorUnderTest t;
    t.answer = std::pair<std::string, std::string>{"Home", "index.html"};
    std::vector<std::string> shown;
    t.onEditor = [&](QDialog& dialog) {
      shown.push_back(dialog.windowTitle().toStdString());
      auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
      for (int i = 0; i < pages->count(); ++i) EXPECT_TRUE(pages->isTabVisible(i));
      // NewItem inside the menu editor opens the item dialog, and t.answer fills it with Home and
      // index.html.
      ButtonNamed(dialog, "NewItem")->click();
      return answer;
    };
    // EditElement returns true only when the editor closes with OK.
    EXPECT_EQ(t.editors.EditElement("Menu"), answer == QDialog::Accepted);
    EXPECT_EQ(shown, std::vector<std::string>{"Multi Level Menu"});
    EXPECT_EQ(t.context.project.TextBlockLines("MemoListbox1"),
              std::vector<std::string>{"[Home] url=\"index.html\""}) << "kept either way";
    // A rebuild is recorded only on OK, with the caller Other and the editor's title.
    if (answer == QDialog::Accepted) {
      ASSERT_EQ(t.context.rebuilds.size(), 1u);
      EXPECT_EQ(t.context.rebuilds[0].first, TRebuildCaller::Other);
      EXPECT_EQ(t.context.rebuilds[0].second, "Multi Level Menu");
    } else {
      EXPECT_TRUE(t.context.rebuilds.empty());
    }
  }
}

TEST(MenuEditor, DialogsLookFinished) {
  MenuEditorUnderTest t;
  TElementEditor& e = t.editor;
  // Row 2, Notebooks, is selected, so the Edit click below opens the item dialog on a level-2 row
  // that has a sub-item.
  t.SetRows({Row("", "Home"), Row("", "Products"), Row("+", "Notebooks"), Row("-+", "Ultralight"),
             Row("+", "Desktops"), Row("", "Contact")},
            2);
  // This style shows the Main Items and Sub Items groups, so the colours page is saved with them.
  e.Settings().SetFlag(G::Menu, "two_level_menu_h_radiobutton", true);
  e.Refresh();
  SaveEditorPages(e, "menu-editor", {"items", "style", "colours"});
  t.onItemDialog = [](QDialog& dialog) { SaveDialog(dialog, "menu-editor-item-dialog"); };
  t.Command("EditItem")->click();
  e.hide();
}

}  // namespace
}  // namespace marvique::test
