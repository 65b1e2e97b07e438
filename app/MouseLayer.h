#pragma once
// The mouse layer of the Flash player view: which mouse messages reach the
// movie, which are reported to the designer, and when the popup menu opens.
// The view feeds it every mouse message of its web view and obeys the answer.

namespace marvique {

enum class TMouseMessage {
  Move,
  LeftDown,
  LeftUp,
  LeftDoubleClick,
  RightDown,
  RightUp,
  RightDoubleClick,
  MiddleDown,
  MiddleUp,
  MiddleDoubleClick,
  Wheel,
};

enum class TMouseReport { None, Move, Down, Up };

struct TMouseDecision {
  bool ReachesPlayer = true;
  TMouseReport Report = TMouseReport::None;  // the event the designer receives
  bool ShowPopupMenu = false;                // open the popup menu where the button went up
};

class TMouseLayer {
 public:
  TMouseDecision Handle(TMouseMessage message);

  // Left button down, up and double click and right button up never reach the
  // movie while this is on (the designer's clicks stay the designer's).
  bool LockMouseClick = false;
  // The player's own menu flag: a right button down reaches the movie only with it.
  bool Menu = true;
  // A popup menu is attached.
  bool HasPopupMenu = false;

 private:
  bool rightClickPending_ = false;
};

}  // namespace marvique
