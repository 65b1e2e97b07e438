// The designer's selection candidates and its click test.

#include "project/SelectionCandidates.h"

#include <algorithm>

#include "project/ElementPlacement.h"

namespace marvique {

namespace {

// The place of a key in the click order (lower first).
int ClickOrder(std::string_view key) {
  // The checks run top to bottom, so narrower keys must come first: "Static Text5" gets 16 before
  // the starts_with test would give it 18. 100 means the key is never a candidate.
  if (ElementSlot(key, "Button", 2, 20)) return 1;
  if (ElementSlot(key, "HTML Text", 1, 7)) return 2;
  if (key == "SlideShow") return 3;
  if (key == "3D_SlideShow") return 4;
  if (key == "Image Menu") return 5;
  if (ElementSlot(key, "Animated Text", 1, 3)) return 6;
  if (key == "Album Thumb") return 7;
  if (key == "Sound") return 8;
  if (key == "Button Memo") return 9;
  if (key == "Button_Slideshow") return 10;
  if (key == "Button_ImageMenu") return 11;
  if (key == "Button") return 12;
  if (key == "Menu") return 13;
  if (key == "3D_Menu") return 14;
  if (key.starts_with("MovieClip")) return 15;
  if (key == "Static Text5") return 16;
  if (key == "Static Text6") return 17;
  if (key.starts_with("Static Text") || key == "Fly Effect Text") return 18;
  if (ElementSlot(key, "Static Image", 1, 3)) return 19;
  if (ElementSlot(key, "Window", 1, 5)) return 20;
  if (key == "eShop") return 21;
  if (key == "eShop Slidebar") return 22;
  if (key == "BG Image3") return 23;
  return 100;
}

}  // namespace

bool ElementResizable(std::string_view key) {
  return ElementSlot(key, "HTML Text", 1, 7) || key == "SlideShow" || key == "3D_SlideShow" ||
         key == "Image Menu" || key == "Button Memo" || key == "Menu" || key == "3D_Menu" ||
         ElementSlot(key, "MovieClip", 0, 5) || key == "MovieClip0" || ElementSlot(key, "Static Image", 1, 3) ||
         ElementSlot(key, "Window", 1, 5) || key == "eShop" || key == "BG Image3";
}

std::vector<TSelectionCandidate> SelectionCandidates(const TSiteProject& project) {
  std::vector<TSelectionCandidate> out;
  for (const TSiteElement& e : project.Elements()) {
    // Unlisted elements, those with a negative markerIndex and keys without a click order are left
    // out.
    if (!e.listed || e.markerIndex < 0 || ClickOrder(e.key) == 100) continue;
    TSelectionCandidate c{e.key, e.name, e.x, e.y, e.width, e.height, ElementResizable(e.key)};
    // Reducing y by 10 moves the sound's click rectangle 10 pixels up.
    if (e.key == "Sound") c.y -= 10;
    out.push_back(std::move(c));
  }
  // The sort is stable, so elements of the same rank, such as several movie clips, keep the
  // project's order.
  std::stable_sort(out.begin(), out.end(), [](const TSelectionCandidate& a, const TSelectionCandidate& b) {
    return ClickOrder(a.key) < ClickOrder(b.key);
  });
  return out;
}

const TSelectionCandidate* CandidateAt(const std::vector<TSelectionCandidate>& candidates, int x, int y) {
  for (const TSelectionCandidate& c : candidates) {
    if (!c.Contains(x, y)) continue;
    // The first hit only shows that something is hit; the inner loop then takes the smallest area
    // among all candidates containing the point, ties going to the earliest. A 10x10 button inside
    // a 100x100 window wins whichever is listed first. Contains includes the edges, and the areas
    // are computed in 64 bits so large sizes cannot overflow int.
    const TSelectionCandidate* smaller = &c;
    for (const TSelectionCandidate& other : candidates)
      if (other.Contains(x, y) && int64_t(other.width) * other.height < int64_t(smaller->width) * smaller->height)
        smaller = &other;
    return smaller;
  }
  return nullptr;
}

}  // namespace marvique
