// The three animated texts: each is built by the animated-text builder into a
// letters sprite, which a wrapper sprite shows for FPS x k frames at depth
// 999 + k of the page.

#include <algorithm>

#include "compose/CompositionSteps.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The animated-text editor takes over text k: its saved settings, its letters
// and its position. (The editor keeps them afterwards, as it does after a
// composition in the editor itself.)
void LoadAnimatedTextIntoEditor(TSiteProject& project, int k) {
  const std::string number = std::to_string(k);
  ReadSettingsBlock(project, project.TextBlock("AnimatedTextXML" + number));
  project.animatedInputText = project.TextBlock("AnimatedText" + number);
  const TTextPosition& at = project.AnimatedTextPosition(k);
  project.Settings().SetInteger(G::DynamicText, "TextPosX", at.x);
  project.Settings().SetInteger(G::DynamicText, "TextPosY", at.y);
}

}  // namespace

void MeasureAnimatedTextBlock(TCompositionState& state) {
  TMeasuredSize size;
  if (state.builders.measureAnimatedText) size = state.builders.measureAnimatedText(state);
  state.animatedTextWidth = size.width;
  state.animatedTextHeight = size.height;
}

void AddAnimatedTexts(TCompositionState& state) {
  TFlashMovie& movie = state.Movie();
  for (int k = 1; k <= 3; ++k) {
    if (state.project.TextBlock("AnimatedText" + std::to_string(k)).empty()) continue;
    const std::string key = "Animated Text" + std::to_string(k);
    if (state.builders.resetAnimatedText) state.builders.resetAnimatedText(state);
    state.RecordExtent(key, {});

    LoadAnimatedTextIntoEditor(state.project, k);
    MeasureAnimatedTextBlock(state);

    TFlashSprite& letters = movie.AddSprite();
    TFlashSprite& wrapper = movie.AddSprite();
    TSiteExtent extent;
    if (state.builders.animatedText) extent = state.builders.animatedText(state, letters);

    wrapper.PlaceObject(&letters, state.depths.letters);
    wrapper.ShowFrame(uint16_t(std::clamp(state.FrameRate() * k, 1, 65535)));
    movie.PlaceObject(&wrapper, uint16_t(state.depths.animatedText + k - 1))
        .SetName("Display_animatedtext" + std::to_string(k));
    state.RecordExtent(key, extent);
  }
}

}  // namespace marvique
