#pragma once
// The bridge between the player view and the movie it plays. The Ruffle player
// offers no SetVariable or CurrentFrame of its own, so the copy of a movie that
// the view serves to it carries a few lines of frame script in front of its
// first frame. They register ExternalInterface callbacks that the view's page
// calls: set a variable or property by path, report the main timeline's frame,
// play the main timeline; and they tell the page that the first frame runs
// (the page's kBridgeFirstFrame function), so the view knows when the movie
// shows. The scripts run in the movie's own _level0, so a path
// such as "_root.Display_animatedtext1._x" addresses exactly what it would in
// the movie alone. The movie file itself is never changed.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "swf/ActionRecords.h"

namespace marvique {

// The names of the callbacks the bridged movie registers.
inline constexpr char kBridgeSetVariable[] = "marviqueSetVariable";
inline constexpr char kBridgeCurrentFrame[] = "marviqueCurrentFrame";
inline constexpr char kBridgePlay[] = "marviquePlay";
// The page's function the first frame calls.
inline constexpr char kBridgeFirstFrame[] = "marviqueFirstFrame";

// What the bridge learned about a movie.
struct TPlayerMovieInfo {
  uint8_t Version = 0;
  int Width = 0;  // stage size in pixels
  int Height = 0;
  double FrameRate = 0;
  uint16_t FrameCount = 0;
  bool ActionScript3 = false;
  // The callbacks were added (a movie of SWF version 8 or later that runs
  // ActionScript 1/2; older movies have no ExternalInterface).
  bool Bridged = false;
};

// The lowest SWF version whose movies get the callbacks.
inline constexpr uint8_t kBridgeMinVersion = 8;

// The action list that registers the three callbacks and calls the page's
// kBridgeFirstFrame.
TSWFActionList BridgeActions();

// A copy of the SWF file `swf` ("FWS", "CWS" or "ZWS") that registers the
// callbacks at the start of its first frame, written uncompressed; ActionScript 3
// movies and movies older than kBridgeMinVersion come back unchanged. Raises
// ESWFError when the data is not a SWF file or cannot be read.
std::vector<uint8_t> AddPlayerBridge(std::span<const uint8_t> swf, TPlayerMovieInfo* info = nullptr);

}  // namespace marvique
