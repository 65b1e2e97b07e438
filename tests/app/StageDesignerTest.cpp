// The stage designer on the main window without a display: the click test,
// the move and resize gestures with their clamping and live preview, the stage
// resize, delete after the confirmation, the layer list, and named undo steps.

#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/StageDesigner.h"
#include "authoring/FlashExternalMovie.h"
#include "project/FileIO.h"
#include "project/SelectionCandidates.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

class StageDesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartUp();
    ASSERT_TRUE(f.form->OpenGalleryEntry("sample1")) << (f.messages.empty() ? "" : f.messages.back());
  }
  TStageDesigner& designer() { return f.form->Designer(); }
  TSettingStore& settings() { return f.form->Project().Settings(); }
  // A press, a move and a release of the left button, as the mouse would
  // report them: `from` and `to` in the widget's coordinates when the button
  // went down; the widget may move with the drag.
  void Drag(QWidget* widget, QPoint from, QPoint to) {
    const QPoint target = widget->mapTo(&designer(), to);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, widget->mapFrom(&designer(), target));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFrom(&designer(), target));
  }
  void Click(QPoint at) { QTest::mouseClick(&designer(), Qt::LeftButton, {}, at); }

  FormUnderTest f;
};

TEST_F(StageDesignerTest, AClickSelectsTheSmallestMarkedElementOrClearsTheSelection) {
  f.form->Previews().ShowPage(kPageFlashEditor);
  Click({600, 250});  // inside HTML Text1 (420, 180, 300 x 160)
  ASSERT_TRUE(designer().Selection());
  EXPECT_EQ(designer().Selection()->key, "HTML Text1");
  EXPECT_EQ(f.form->Previews().CurrentPage(), kPageHtmlEditor) << "HTML texts are edited on the HTML editor page";
  EXPECT_FALSE(designer().NameButton()->isHidden());
  EXPECT_EQ(designer().NameButton()->text(), "HTML Text1");
  EXPECT_FALSE(designer().ResizeButton()->isHidden());
  EXPECT_TRUE(designer().ResizeFlashButton()->isHidden());
  EXPECT_EQ(designer().LayerList()->currentItem()->text(), "HTML Text1");

  Click({5, 410});  // nothing there
  EXPECT_FALSE(designer().Selection());
  EXPECT_FALSE(designer().ResizeFlashButton()->isHidden());
  EXPECT_EQ(designer().ResizeFlashButton()->pos(), QPoint(760, 420));
  EXPECT_EQ(designer().ResizeFlashButton()->text(), "Resize Flash\n760x420");

  // A window inside the HTML text wins although it comes later in the order.
  TSiteProject& project = f.form->Project();
  settings().SetIndex(G::ShapeBox, "shape1listbox", 2);
  settings().SetInteger(G::ShapeBox, "shape1posx", 430);
  settings().SetInteger(G::ShapeBox, "shape1posy", 190);
  settings().SetInteger(G::ShapeBox, "shape1width", 60);
  settings().SetInteger(G::ShapeBox, "shape1height", 40);
  f.form->RebuildCommand();
  f.form->Previews().ShowPage(kPageHtmlEditor);
  auto candidates = SelectionCandidates(project);
  ASSERT_NE(CandidateAt(candidates, 440, 200), nullptr);
  EXPECT_EQ(CandidateAt(candidates, 440, 200)->key, "Window1");
  Click({440, 200});
  EXPECT_EQ(designer().Selection()->key, "Window1");
}

TEST_F(StageDesignerTest, DraggingMovesByTheOffsetRebuildsAndUndoRedoWalkIt) {
  f.form->Previews().ShowPage(kPageHtmlEditor);
  designer().Select("HTML Text1");
  const std::string movieBefore = ReadFileBytes(f.Working("flashtemp.htm"));
  Drag(&designer(), {500, 250}, {540, 280});
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), 460);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposy1"), 210);
  EXPECT_NE(ReadFileBytes(f.Working("flashtemp.htm")), movieBefore) << "rebuilt";
  ASSERT_TRUE(designer().Selection()) << "selected again at its new place";
  EXPECT_EQ(designer().FrameRect(), QRect(460, 210, 300, 160));
  EXPECT_EQ(Child<QPushButton>(*f.form, "UndoButton")->text(), "Undo Move HTML Text1");

  f.form->UndoCommand();
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), 420);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposy1"), 180);
  EXPECT_EQ(Child<QPushButton>(*f.form, "RedoButton")->text(), "Redo Move HTML Text1");
  f.form->RedoCommand();
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), 460);

  // Dragging through the name button; pressing and releasing without a move changes nothing.
  designer().Select("HTML Text1");
  const std::string text = f.form->Project().WriteProjectText();
  QPushButton* name = designer().NameButton();
  QTest::mousePress(name, Qt::LeftButton, {}, {5, 5});
  QTest::mouseRelease(name, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(f.form->Project().WriteProjectText(), text);
  Drag(name, {5, 5}, {-3000, 5});  // far past the range: clamped at -1000
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), -1000);
}

TEST_F(StageDesignerTest, TheFlashEditorPageMovesTheElementLiveAndResizeKeepsTwentyPixels) {
  f.form->Previews().ShowPage(kPageFlashEditor);
  designer().Select("Menu");
  ASSERT_EQ(designer().Selection()->key, "Menu");
  f.movie->variables.clear();
  QTest::mousePress(&designer(), Qt::LeftButton, {}, {40, 90});
  QTest::mouseMove(&designer(), {50, 95});
  EXPECT_EQ(f.movie->variables, (std::vector<QString>{"_root.Display_Menu._x=10", "_root.Display_Menu._y=5"}));
  QTest::mouseRelease(&designer(), Qt::LeftButton, {}, {50, 95});
  EXPECT_EQ(settings().Integer(G::Menu, "menu_pos_x1"), 40);

  // Resizing by the corner handle, far below the minimum: the frame stops at
  // 20 x 20, the settings at the bottom of their range (30).
  designer().Select("HTML Text1");
  QPushButton* corner = designer().ResizeButton();
  ASSERT_FALSE(corner->isHidden());
  const QPoint far = corner->mapTo(&designer(), QPoint(-500, -500));
  QTest::mousePress(corner, Qt::LeftButton, {}, {5, 5});
  QTest::mouseMove(corner, corner->mapFrom(&designer(), far));
  EXPECT_EQ(designer().FrameRect(), QRect(420, 180, 20, 20));
  QTest::mouseRelease(corner, Qt::LeftButton, {}, corner->mapFrom(&designer(), far));
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemowidth1"), 30);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoheight1"), 30);
  EXPECT_EQ(Child<QPushButton>(*f.form, "UndoButton")->text(), "Undo Resize HTML Text1");

  // The live values of elements placed at their stored position.
  settings().SetInteger(G::MovieClip, "PageBackGroundPosX2", 100);
  settings().SetInteger(G::MovieClip, "PageBackGroundPosY2", 50);
  EXPECT_EQ(LivePreviewVariables(f.form->Project(), "MovieClip2", 7, -3),
            (std::vector<std::pair<std::string, std::string>>{{"_root.movieclip2._x", "107"},
                                                              {"_root.movieclip2._y", "47"}}));
  EXPECT_TRUE(LivePreviewVariables(f.form->Project(), "HTML Text1", 7, 3).empty());
}

TEST_F(StageDesignerTest, ResizeFlashSetsTheStageSize) {
  f.form->Previews().ShowPage(kPageFlashEditor);
  designer().ClearSelection();
  QPushButton* handle = designer().ResizeFlashButton();
  Drag(handle, {2, 2}, {2 - 120, 2 + 60});
  EXPECT_EQ(settings().Integer(G::Options, "SWFWidth"), 640);
  EXPECT_EQ(settings().Integer(G::Options, "SWFHeight"), 480);
  EXPECT_EQ(ReadFrameBox(ReadWholeFile(f.Working("temp.swf"))).Width(), 640);
  EXPECT_EQ(designer().ResizeFlashButton()->pos(), QPoint(640, 480));
}

TEST_F(StageDesignerTest, DeleteAsksFirstAndTheLayerListFollows) {
  f.form->Previews().ShowPage(kPageHtmlEditor);
  designer().Select("HTML Text1");
  f.confirmAnswer = false;
  designer().DeleteSelection();
  ASSERT_EQ(f.confirmations.size(), 1u);
  EXPECT_EQ(f.confirmations[0], "Delete \"HTML Text1\" from the page?");
  EXPECT_FALSE(f.form->Project().TextBlock("StaticMemo1").empty());

  f.confirmAnswer = true;
  designer().DeleteSelection();
  EXPECT_TRUE(f.form->Project().TextBlock("StaticMemo1").empty());
  EXPECT_FALSE(f.form->Project().FindElement("HTML Text1"));
  EXPECT_TRUE(designer().LayerList()->findItems("HTML Text1", Qt::MatchExactly).isEmpty());
  EXPECT_FALSE(designer().LayerList()->findItems("Menu", Qt::MatchExactly).isEmpty());
  f.form->UndoCommand();
  EXPECT_FALSE(f.form->Project().TextBlock("StaticMemo1").empty());
}

// The layer list's "Edit" and "Delete" act on the entry marked in the list,
// also on entries without a marker on the stage: the loading screen goes,
// while the background and the stage, part of every page, are only edited.
TEST_F(StageDesignerTest, TheLayerListEditsAndDeletesEntriesWithoutAMarker) {
  settings().SetIndex(G::Options, "preloadindex", 3);
  f.form->RebuildCommand();
  QListWidget* layers = designer().LayerList();
  auto mark = [&](const QString& name) {
    QList<QListWidgetItem*> found = layers->findItems(name, Qt::MatchStartsWith);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    if (found.isEmpty()) return;
    layers->setCurrentItem(found.front());
    emit layers->itemClicked(found.front());
  };
  auto* edit = Child<QPushButton>(*f.form, "LayerEditButton");
  auto* remove = Child<QPushButton>(*f.form, "LayerDeleteButton");

  mark("Welcome Loading");
  EXPECT_FALSE(designer().Selection()) << "no marker, no frame on the stage";
  std::string page;
  f.editorAnswer = [&](QDialog& dialog) {
    page = dialog.findChild<QTabWidget*>("EditorPages")->currentWidget()->objectName().toStdString();
    return int(QDialog::Rejected);
  };
  edit->click();
  EXPECT_EQ(f.editorsShown, std::vector<std::string>{"Advance Options"});
  EXPECT_EQ(page, "Welcome Loading");

  f.confirmAnswer = true;
  remove->click();
  EXPECT_EQ(f.confirmations, std::vector<std::string>{"Delete \"Welcome Loading\" from the page?"});
  EXPECT_EQ(settings().Index(G::Options, "preloadindex"), 0);
  EXPECT_TRUE(layers->findItems("Welcome Loading", Qt::MatchExactly).isEmpty()) << "rebuilt without it";
  EXPECT_EQ(Child<QPushButton>(*f.form, "UndoButton")->text(), "Undo Delete Welcome Loading");

  const std::string before = f.form->Project().WriteProjectText();
  for (const QString name : {QString("Back Ground"), QString("[Layout]")}) {
    f.messages.clear();
    mark(name);
    remove->click();
    ASSERT_EQ(f.messages.size(), 1u) << name.toStdString();
    EXPECT_NE(f.messages[0].find("cannot be deleted"), std::string::npos) << f.messages[0];
  }
  EXPECT_EQ(f.form->Project().WriteProjectText(), before);
  EXPECT_EQ(f.confirmations.size(), 1u) << "nothing more was asked";

  // A click on the empty stage takes the mark off the list: Delete then removes nothing.
  mark("Menu");
  Click({designer().width() - 5, designer().height() - 5});
  EXPECT_TRUE(layers->selectedItems().isEmpty());
  remove->click();
  EXPECT_EQ(f.confirmations.size(), 1u);
}

// The arrow keys nudge the selection; the stage stays scrolled where it was.
TEST_F(StageDesignerTest, NudgingKeepsTheScrollPosition) {
  f.form->resize(640, 480);
  f.form->Previews().ShowPage(kPageFlashEditor);
  QScrollBar* across = f.form->Previews().StageView()->horizontalScrollBar();
  QScrollBar* down = f.form->Previews().StageView()->verticalScrollBar();
  ASSERT_GT(across->maximum(), 40) << "the stage is wider than its view";
  ASSERT_GT(down->maximum(), 30);
  designer().Select("Menu");
  across->setValue(40);
  down->setValue(30);
  const int x = settings().Integer(G::Menu, "menu_pos_x1");
  designer().MoveSelection(10, 0);
  EXPECT_EQ(settings().Integer(G::Menu, "menu_pos_x1"), x + 10);
  EXPECT_EQ(across->value(), 40);
  EXPECT_EQ(down->value(), 30);
  EXPECT_EQ(designer().Selection()->key, "Menu");
}

// Dragging the shop or its side bar live: the part not dragged leaves the view.
TEST(StageDesignerLive, TheShopsOtherPartMovesOutOfView) {
  TSiteProject project;
  const std::string shop = "_root.flash_shopping_now.flash_shopping_mc";
  using Variables = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(LivePreviewVariables(project, "eShop", 3, -4),
            (Variables{{shop + "._x", "3"}, {shop + "._y", "-4"}, {shop + ".sh_side._x", "5000"}}));
  EXPECT_EQ(LivePreviewVariables(project, "eShop Slidebar", 5, 6),
            (Variables{{shop + "._x", "5"}, {shop + "._y", "6"}, {shop + ".sh_shop._x", "5000"}}));
}

}  // namespace
}  // namespace marvique::test
