// Which mouse messages reach the movie, which the designer hears, and when
// the popup menu opens.

#include <gtest/gtest.h>

#include "app/MouseLayer.h"

namespace marvique::test {
namespace {

using M = TMouseMessage;
using R = TMouseReport;

// Each pass starts from a fresh layer, so nothing carries over from the unlocked run into the
// locked one. Only the left button messages and right up change between the passes: the lock holds
// them back. Moves, the middle button and the wheel reach the player either way.
TEST(MouseLayer, WhatReachesThePlayerWithAndWithoutTheLock) {
  struct Case {
    M message;
    R report;
    bool reachesUnlocked;
    bool reachesLocked;
  };
  const Case cases[] = {
      {M::Move, R::Move, true, true},
      {M::LeftDown, R::Down, true, false},
      {M::LeftUp, R::Up, true, false},
      {M::LeftDoubleClick, R::None, true, false},
      {M::RightUp, R::None, true, false},
      {M::MiddleDown, R::None, true, true},
      {M::MiddleUp, R::None, true, true},
      {M::MiddleDoubleClick, R::None, true, true},
      {M::Wheel, R::None, true, true},
  };
  for (bool locked : {false, true}) {
    TMouseLayer layer;
    layer.LockMouseClick = locked;
    for (const Case& c : cases) {
      TMouseDecision d = layer.Handle(c.message);
      // Only a move, left down and left up produce a report; the other messages report None,
      // whether or not the lock is set.
      EXPECT_EQ(d.Report, c.report) << static_cast<int>(c.message);
      EXPECT_EQ(d.ReachesPlayer, locked ? c.reachesLocked : c.reachesUnlocked)
          << static_cast<int>(c.message) << (locked ? " locked" : " unlocked");
      // HasPopupMenu is never set here, so no message in the table may open the menu.
      EXPECT_FALSE(d.ShowPopupMenu);
    }
  }
}

// Checks all eight combinations of Menu, lock and message. A right down or right double click
// reaches the player exactly when Menu is set, and the lock plays no part.
TEST(MouseLayer, RightButtonDownReachesThePlayerOnlyWithItsMenu) {
  for (bool menu : {false, true})
    for (bool locked : {false, true})
      for (M down : {M::RightDown, M::RightDoubleClick}) {
        TMouseLayer layer;
        layer.Menu = menu;
        layer.LockMouseClick = locked;
        EXPECT_EQ(layer.Handle(down).ReachesPlayer, menu) << menu << locked;
      }
}

TEST(MouseLayer, PopupMenuOpensOnTheUpOfAPendingRightClick) {
  TMouseLayer layer;
  layer.HasPopupMenu = true;
  EXPECT_FALSE(layer.Handle(M::RightUp).ShowPopupMenu) << "no right button down before";
  EXPECT_FALSE(layer.Handle(M::RightDown).ShowPopupMenu);
  layer.Handle(M::Move);
  layer.Handle(M::LeftDown);
  // The right down two calls earlier left a pending mark. The move and left down in between do not
  // clear it, so this up opens the menu.
  EXPECT_TRUE(layer.Handle(M::RightUp).ShowPopupMenu);
  EXPECT_FALSE(layer.Handle(M::RightUp).ShowPopupMenu) << "the mark is cleared";

  // A fresh layer without HasPopupMenu never opens the menu, even after a full right down and up.
  TMouseLayer without;
  without.Handle(M::RightDown);
  EXPECT_FALSE(without.Handle(M::RightUp).ShowPopupMenu) << "no popup menu attached";
}

}  // namespace
}  // namespace marvique::test
