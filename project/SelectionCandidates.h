#pragma once
// What the stage designer can select: the elements of the layer list that have
// a marker, with the rectangle a click tests and whether the designer offers a
// resize for them, in the order in which a click tests them.

#include <string>
#include <string_view>
#include <vector>

#include "project/SiteProject.h"

namespace marvique {

struct TSelectionCandidate {
  std::string key;   // the designer key ("HTML Text1", "MovieClip2" ...)
  std::string name;  // the list name
  int x = 0, y = 0, width = 0, height = 0;
  bool resizable = false;

  bool Contains(int px, int py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
};

// Whether the designer offers a resize for the element with this key.
bool ElementResizable(std::string_view key);

// The candidates of the current layer list in click order: individual buttons,
// HTML texts, slideshow, 3D slideshow, image menu, animated texts, album thumb,
// sound (its rectangle 10 pixels higher), button memo, link buttons, button
// bar, menu, 3D menu, movie clips, static texts, static images, windows, shop,
// shop slide bar, back image.
std::vector<TSelectionCandidate> SelectionCandidates(const TSiteProject& project);

// The click test: the first candidate containing the point, unless a marked
// element with a smaller area also contains it, which then wins. Nothing when
// no candidate contains the point.
const TSelectionCandidate* CandidateAt(const std::vector<TSelectionCandidate>& candidates, int x, int y);

}  // namespace marvique
