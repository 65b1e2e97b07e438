// The page's two invisible link buttons: the hidden default link every page
// carries, and the click-anywhere link that covers the stage.

#include <array>

#include "authoring/FlashButton.h"
#include "authoring/FlashShape.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr std::array<const char*, 4> kDefaultLinkUrls = {
    "http://www.example.com/",
    "http://www.example.org/",
    "http://www.example.net/",
    "http://www.example.com/marvique/",
};

constexpr std::array<const char*, 4> kLinkTargets = {"_blank", "_self", "_parent", "_top"};

struct TLinkArea {
  TFlashShape& shape;
  TFlashButton& button;
};

// A width x height rectangle at (0, 0) filled with colour 0 (black, fully
// transparent) and a button whose hit area it is; releasing the button opens
// `url` in `target`.
TLinkArea AddLinkArea(TFlashMovie& movie, int32_t width, int32_t height, const std::string& url,
                      const std::string& target) {
  TFlashShape& shape = movie.AddRectangle(0, 0, width, height);
  shape.SetSolidFill(0, 0, 0, 0);
  TFlashButton& button = movie.AddButton();
  button.AddShape(shape, bsHitTest, 1);
  button.OnRelease().GetUrl(url, target);
  return {shape, button};
}

}  // namespace

std::string DefaultLinkUrl(int32_t stageHeight) {
  int32_t remainder = stageHeight % 4;
  if (remainder < 0) remainder += 4;  // a negative height still picks one of the four
  return kDefaultLinkUrls[size_t(remainder)];
}

std::string LinkTargetName(int32_t index) {
  if (index < 0 || size_t(index) >= kLinkTargets.size()) return kLinkTargets[0];
  return kLinkTargets[size_t(index)];
}

void AddDefaultLink(TCompositionState& state) {
  TFlashMovie& movie = state.Movie();
  TLinkArea link = AddLinkArea(movie, 1, 1, DefaultLinkUrl(state.StageHeight()), "_blank");
  movie.PlaceObject(&link.shape, state.depths.defaultLinkShape);
  movie.PlaceObject(&link.button, state.depths.defaultLinkButton);
}

bool AddClickAnywhereLink(TCompositionState& state) {
  TSettingStore& s = state.Settings();
  if (!s.Flag(G::Options, "buttonurlenabled0")) return false;
  TLinkArea link =
      AddLinkArea(state.Movie(), state.StageWidth(), state.StageHeight(), s.Text(G::Options, "buttonurl0"),
                  LinkTargetName(s.Index(G::Options, "buttontarget0")));
  TFlashSprite& container = *state.buttonContainer;
  container.PlaceObject(&link.shape, state.depths.clickLinkShape);
  container.PlaceObject(&link.button, state.depths.clickLinkButton);
  state.Movie().PlaceObject(&container, state.depths.buttons);
  return true;
}

}  // namespace marvique
