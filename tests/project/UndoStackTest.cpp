// The undo list: steps newest last, redo after undo, the bounds on steps and bytes.

#include <gtest/gtest.h>

#include "project/UndoStack.h"

namespace marvique {
namespace {

TEST(UndoStack, UndoAndRedoWalkTheStepsAndNameThem) {
  TUndoStack stack(100);
  EXPECT_EQ(stack.UndoCaption(), "Undo");
  EXPECT_FALSE(stack.Undo("now"));
  stack.Push("Move Button", "A");
  stack.Push("Advance Options", "B");
  EXPECT_EQ(stack.UndoCaption(), "Undo Advance Options");

  auto step = stack.Undo("C");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->text, "B");
  EXPECT_EQ(stack.UndoCaption(), "Undo Move Button");
  EXPECT_EQ(stack.RedoCaption(), "Redo Advance Options");
  step = stack.Undo("B");
  EXPECT_EQ(step->text, "A");
  EXPECT_FALSE(stack.CanUndo());
  EXPECT_EQ(stack.RedoCount(), 2u);

  step = stack.Redo("A");
  EXPECT_EQ(step->text, "B");
  EXPECT_EQ(step->caption, "Move Button");
  EXPECT_EQ(stack.UndoText(), "A");
  // A new change drops what could be redone.
  stack.Push("Delete HTML Text1", "B");
  EXPECT_FALSE(stack.CanRedo());
  EXPECT_EQ(stack.UndoCount(), 2u);
  stack.Clear();
  EXPECT_FALSE(stack.CanUndo());
}

TEST(UndoStack, KeepsAtMostItsDepthAndItsBytesDroppingTheOldest) {
  TUndoStack deep(100);
  for (int i = 0; i < 250; ++i) deep.Push("step " + std::to_string(i), std::string(10, 'x'));
  EXPECT_EQ(deep.UndoCount(), 100u);
  EXPECT_EQ(deep.UndoCaption(), "Undo step 249");
  for (int i = 0; i < 100; ++i) deep.Undo("now");
  EXPECT_EQ(deep.RedoCount(), 100u);

  TUndoStack small(100, 1000);
  for (int i = 0; i < 10; ++i) small.Push("", std::string(300, char('a' + i)));
  EXPECT_EQ(small.UndoCount(), 3u);  // 900 bytes
  EXPECT_EQ(small.UndoText()[0], 'j');
  // One step larger than the limit is still kept: the newest always stays.
  small.Push("big", std::string(5000, 'z'));
  EXPECT_EQ(small.UndoCount(), 1u);

  // Depth 1: the single undo text; a second change replaces it.
  TUndoStack one;
  one.Push("a", "1");
  one.Push("b", "2");
  EXPECT_EQ(one.UndoCount(), 1u);
  EXPECT_EQ(one.UndoText(), "2");
}

TEST(UndoStack, TheStateBeforeAnyProjectLeadsNowhere) {
  TUndoStack stack(10);
  stack.Push("first", "");
  auto step = stack.Undo("now");
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->text.empty());
  EXPECT_FALSE(stack.CanRedo());
}

}  // namespace
}  // namespace marvique
