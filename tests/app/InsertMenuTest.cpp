// The main window's "Insert" menu: one entry per element editor, so that an
// element the page does not have yet (a blank project has no menu to "Edit")
// can be made. Each entry opens its editor with the first page in front, or
// says the editor is not available yet.

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <set>

#include <gtest/gtest.h>

#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

bool Registered(const std::string& editorClass) {
  for (const TEditorRegistration& row : EditorRegistrations())
    if (editorClass == row.editorClass) return true;
  return false;
}

TEST(InsertMenu, EachEntryOpensItsEditorWithTheFirstPageInFront) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenProjectFile(ProgramDir() / "default_template" / "blank.fls"));
  ASSERT_TRUE(f.form->Project().TextBlock("MemoListbox1").empty()) << "the blank page has no menu to edit";
  auto* menu = f.form->menuBar()->findChild<QMenu*>("InsertMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&Insert");

  int shownPage = -2;
  bool firstTabShown = false;
  f.editorAnswer = [&](QDialog& dialog) {
    auto* editor = qobject_cast<TElementEditor*>(&dialog);
    if (editor && editor->Pages()) {
      shownPage = editor->Pages()->currentIndex();
      firstTabShown = editor->Pages()->isTabVisible(0);
    }
    return int(QDialog::Rejected);
  };
  const std::vector<std::string> classes = EditorClasses();
  ASSERT_EQ(menu->actions().size(), qsizetype(classes.size()));
  // One entry per editor the dispatch table opens, each once.
  std::set<std::string> dispatched;
  for (const char* element : {"Flash_Region", "Button", "3D_Menu", "Menu", "SlideShow", "3D_SlideShow", "Image Menu",
                              "eShop", "Fly Effect Text", "HTML Text1", "Static Image1", "Window1", "Animated Text1",
                              "MovieClip1"})
    dispatched.insert(EditorTargetFor(element).value().editorClass);
  EXPECT_EQ(std::set<std::string>(classes.begin(), classes.end()), dispatched);
  EXPECT_EQ(classes.size(), dispatched.size());
  int opened = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    const std::string& editorClass = classes[i];
    const std::string title = EditorTitle(editorClass);
    QAction* action = menu->actions()[qsizetype(i)];
    EXPECT_EQ(action->objectName().toStdString(), editorClass);
    EXPECT_EQ(action->text().toStdString(), title + "...");
    f.editorsShown.clear();
    f.messages.clear();
    shownPage = -2;
    action->trigger();
    if (Registered(editorClass)) {
      ++opened;
      EXPECT_EQ(f.editorsShown, (std::vector<std::string>{title})) << editorClass;
      EXPECT_EQ(shownPage, 0) << editorClass << ": the first page in front";
      EXPECT_TRUE(firstTabShown) << editorClass;
      EXPECT_TRUE(f.messages.empty()) << f.messages.front();
    } else {
      EXPECT_TRUE(f.editorsShown.empty()) << editorClass;
      EXPECT_EQ(f.messages, (std::vector<std::string>{"The editor \"" + title + "\" is not available yet."}));
    }
  }
  EXPECT_GE(opened, 3) << "the options, menu and HTML text editors at least";
}

}  // namespace
}  // namespace marvique::test
