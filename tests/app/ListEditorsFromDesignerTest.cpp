// The designer's "Edit" on the menu and on the shop of a gallery project
// opens their editors on the right page, showing the project's rows.

#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/StageDesigner.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

TEST(ListEditorsFromDesigner, EditOnTheMenuAndOnTheShopOpensTheirEditors) {
  // Each case gives the gallery project, the element to select, the editor's title, the page
  // expected in front, the tree that lists the rows, and the text block the rows come from; two
  // cases reach the same shop editor from different elements.
  struct Case {
    const char* project;
    const char* element;
    const char* title;
    const char* page;
    const char* list;
    const char* block;
  };
  const Case cases[] = {
      {"sample1", "Menu", "Multi Level Menu", "Menu Items", "menuitemlistbox", "MemoListbox1"},
      {"shop_teahouse", "eShop", "Flash eShop", "Main", "flash_shopping_grid", "Shopping_Memo"},
      {"shop_teahouse", "eShop Slidebar", "Flash eShop", "Main", "flash_shopping_grid", "Shopping_Memo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // A fresh window for each case, so nothing from an earlier case carries into the next.
    FormUnderTest f;
    f.StartUp();
    ASSERT_TRUE(f.form->OpenGalleryEntry(c.project)) << (f.messages.empty() ? "" : f.messages.back());
    const size_t rows = f.form->Project().TextBlockLines(c.block).size();
    // The editor's tree must show as many rows as the block has lines; an empty block would let
    // that check pass without showing anything.
    ASSERT_GT(rows, 0u);
    f.form->Previews().ShowPage(kPageFlashEditor);
    f.form->Designer().Select(c.element);
    ASSERT_TRUE(f.form->Designer().Selection());
    std::string page;
    int shownRows = -1;
    // The answer records the page in front and the number of rows shown, then rejects the dialog
    // so the project is left as it was.
    f.editorAnswer = [&](QDialog& dialog) {
      page = dialog.findChild<QTabWidget*>("EditorPages")->currentWidget()->objectName().toStdString();
      shownRows = dialog.findChild<QTreeWidget*>(c.list)->topLevelItemCount();
      return int(QDialog::Rejected);
    };
    f.form->Designer().EditButton()->click();
    EXPECT_EQ(f.editorsShown, std::vector<std::string>{c.title});
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(shownRows, int(rows));
  }
}

}  // namespace
}  // namespace marvique::test
