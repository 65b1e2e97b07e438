/*
 * Maps each mouse message of the player view to one decision: whether it reaches the movie, which
 * event the designer hears, and whether the popup menu opens. Only the right button's down and up
 * share state between calls.
 */
#include "app/MouseLayer.h"

namespace marvique {

TMouseDecision TMouseLayer::Handle(TMouseMessage message) {
  TMouseDecision d;
  switch (message) {
    case TMouseMessage::Move:
      d.Report = TMouseReport::Move;
      break;
    case TMouseMessage::LeftDown:
      d.Report = TMouseReport::Down;
      d.ReachesPlayer = !LockMouseClick;
      break;
    case TMouseMessage::LeftUp:
      d.Report = TMouseReport::Up;
      d.ReachesPlayer = !LockMouseClick;
      break;
    case TMouseMessage::LeftDoubleClick:
      d.ReachesPlayer = !LockMouseClick;
      break;
    case TMouseMessage::RightDown:
    case TMouseMessage::RightDoubleClick:
      // A right down or double click arms the popup, and the next right up reads and clears it, so
      // a right up with no right down before it never opens the menu.
      rightClickPending_ = true;
      d.ReachesPlayer = Menu;
      break;
    case TMouseMessage::RightUp:
      d.ShowPopupMenu = rightClickPending_ && HasPopupMenu;
      rightClickPending_ = false;
      d.ReachesPlayer = !LockMouseClick;
      break;
    case TMouseMessage::MiddleDown:
    case TMouseMessage::MiddleUp:
    case TMouseMessage::MiddleDoubleClick:
    case TMouseMessage::Wheel:
      break;
  }
  return d;
}

}  // namespace marvique
