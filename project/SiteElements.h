#pragma once
// Entries of the layer list and the element operations of the stage designer
// (delete, move, resize). The layer list is always derived from the settings,
// the text blocks and the extents of the last composition.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace marvique {

class TSiteProject;

enum class TLayerKind { Flash, HTML };

struct TMarkerColour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const TMarkerColour&) const = default;
};

// The ten marker colours, used in turn.
TMarkerColour MarkerPaletteColour(int counter);
inline constexpr int kMarkerCount = 101;

struct TSiteElement {
  std::string name;  // list name ("Button", "HTML Text1", "[MC1] Snow" ...)
  std::string key;   // designer key: the name, or "MovieClip0" ... "MovieClip5"
  TLayerKind layer = TLayerKind::Flash;
  int x = 0, y = 0, width = 0, height = 0;
  bool listed = true;  // false for the off-stage placeholders
  int markerIndex = -1;  // -1: listed only, no marker on the stage
  TMarkerColour markerColour;
};

struct TSiteExtent {
  int width = 0, height = 0;
  bool operator==(const TSiteExtent&) const = default;
};

// A movie clip's extent ("MovieClip0" ... "MovieClip5") is the size it is
// drawn at; its own size, which the designer scales from, is kept under this key.
inline std::string UnscaledClipExtentKey(std::string_view key) { return std::string(key) + " unscaled"; }

// What an element operation needs from its caller: the rebuild it starts (with
// the main window as the caller), the main window's "Auto Rebuild" switch, and a
// way to show an information message.
struct TElementActionHost {
  std::function<void()> rebuild;
  std::function<void()> setAutoRebuild;
  std::function<void(const std::string&)> showMessage;
};

// Applies the catalogue's delete for the element with this key, turns "Auto
// Rebuild" on and rebuilds. An unknown key changes nothing but still rebuilds.
void DeleteElement(TSiteProject& project, std::string_view key, const TElementActionHost& host);

// Adds dx, dy to the element's position settings (clamped to their ranges) and rebuilds.
void MoveElement(TSiteProject& project, std::string_view key, int dx, int dy, const TElementActionHost& host);

// Writes the element's new size (clamped) and rebuilds; a size of 0 x 0 does nothing.
void ResizeElement(TSiteProject& project, std::string_view key, int width, int height,
                   const TElementActionHost& host);

}  // namespace marvique
