// The button bars and the wrapper sprite that shows the button container on
// the page: the hint clip, the bars in their fixed order, and the wrapper in
// its plain form or, when a bar opens the memo panel, its memo form.

#include "authoring/FlashExternalMovie.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr int kSlideshowLinkBar = 8;   // styled by buttonindex8, built only with album photos
constexpr int kImageMenuLinkBar = 22;  // styled by buttonindex21, built only with news-reader rows

// The number of the button editor's controls of bar n: bars 1 to 7 use their
// own number, bars 9 to 21 the number below theirs ("buttonindex_8" is bar 9).
int BarControlNumber(int bar) { return bar <= 7 ? bar : bar - 1; }

// The style choice of bar n (1 to 22).
std::string BarStyleSetting(int bar) {
  if (bar == kSlideshowLinkBar) return "buttonindex8";
  if (bar == kImageMenuLinkBar) return "buttonindex21";
  return ButtonSettingName("buttonindex", BarControlNumber(bar));
}

bool BarStyled(const TSettingStore& s, int bar) { return s.Index(G::Button, BarStyleSetting(bar)) >= 1; }

// Bars 1 to 7 and 9 to 21: the ones with a click choice of their own.
bool IsOrdinaryBar(int bar) { return bar >= 1 && bar <= 21 && bar != kSlideshowLinkBar; }

// A styled ordinary bar whose click shows the memo panel or an image.
bool BarOpensMemo(const TSettingStore& s, int bar) {
  if (!IsOrdinaryBar(bar) || !BarStyled(s, bar)) return false;
  int k = BarControlNumber(bar);
  return s.Flag(G::Button, ButtonSettingName("buttonmemocheckbox", k)) ||
         s.Flag(G::Button, ButtonSettingName("buttonimagecheckbox", k));
}

bool AnyCarouselEntryStyled(const TSettingStore& s) {
  for (int n = 1; n <= 20; ++n)
    if (s.Index(G::D3Button, ButtonSettingName("buttonindex", n)) >= 1) return true;
  return false;
}

void BuildBar(TCompositionState& state, int bar) {
  if (state.builders.buttonBar) state.builders.buttonBar(state, bar);
}

}  // namespace

void AddHintClip(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  if (!s.Flag(G::Button, "ButtonHint_All") && !s.Flag(G::D3Button, "ButtonHint_All")) return;
  TFlashExternalMovie& hint = ImportPageComponent(state, "albumboader\\thin_text.swf");
  PlaceComponent(*state.buttonContainer, hint, state.depths.hintClip, "buttonshowthin");
}

void BuildButtonBars(TCompositionState& state) {
  state.barCounters = {0, 0};
  const TSettingStore& s = state.Settings();
  for (int bar = 1; bar <= 21; ++bar)
    if (IsOrdinaryBar(bar) && BarStyled(s, bar)) BuildBar(state, bar);
  if (BarStyled(s, kSlideshowLinkBar) && HasRows(state.project, "Photos")) BuildBar(state, kSlideshowLinkBar);
  if (BarStyled(s, kImageMenuLinkBar) && HasRows(state.project, "NewsReader"))
    BuildBar(state, kImageMenuLinkBar);
}

TWrapperForm ButtonWrapperForm(const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  bool memo = BarStyled(s, kSlideshowLinkBar) && BarStyled(s, kImageMenuLinkBar);
  bool any = AnyCarouselEntryStyled(s);
  for (int bar = 1; bar <= 22; ++bar) {
    memo = memo || BarOpensMemo(s, bar);
    any = any || BarStyled(s, bar);
  }
  if (memo) return TWrapperForm::Memo;
  return any ? TWrapperForm::Plain : TWrapperForm::None;
}

void AddButtonWrapper(TCompositionState& state) {
  TWrapperForm form = ButtonWrapperForm(state.project);
  if (form == TWrapperForm::None) return;
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  TFlashSprite& container = *state.buttonContainer;

  TFlashSprite& wrapper = movie.AddSprite();
  wrapper.ShowFrame(form == TWrapperForm::Memo ? 3 : 5);
  wrapper.PlaceObject(&container, state.depths.buttonContainer).SetName("button00");
  wrapper.ShowFrame();

  // The first memo panel starts hidden, unless it is shown at start-up and
  // opened by a click.
  TFlashActionScript& script = wrapper.FrameActions();
  const std::vector<std::string> panel = {"button00", "butmemo1"};
  if (form == TWrapperForm::Memo &&
      !(s.Flag(G::Button, "buttonmemo1default") && s.Index(G::Button, "button_memo_panel_action_id") == 0))
    SetChildMember(script, panel, "_visible", BooleanValue(false));
  CallMethod(script, panel, "gotoAndStop", {IntegerValue(4)});
  CallMethod(script, panel, "play");

  container.ShowFrame();  // the carousel's settings run in the container's first frame
  wrapper.FrameActions().Stop();
  wrapper.ShowFrame(2);
  movie.PlaceObject(&wrapper, state.depths.buttons).SetName("Display_button");
}

}  // namespace marvique
