// The page's sounds: the background sound with its sprite (loop starter and
// sound control), and the buttons' roll-over sound.

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashSound.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Frames of the sound sprite before the loop starter and the control show.
constexpr uint16_t kSoundLeadFrames = 50;

// The sound a stored value names (the value as a path, else in sound/), added
// to the movie; nothing when no file exists. A file that exists but holds no
// sound the movie can play is added all the same (silent) and reported.
TFlashSound* AddSoundSetting(TCompositionState& state, TSettingGroup group, const char* setting) {
  auto file = state.workspace.ResolveAsset(state.Settings().Text(group, setting), TAssetUse::BackgroundSound);
  if (!file) return nullptr;
  TFlashSound& sound = state.Movie().AddSound(*file);
  if (!sound.Problem().empty()) state.ShowMessage(sound.Problem());
  return &sound;
}

}  // namespace

void AddBackgroundSound(TCompositionState& state) {
  TFlashSound* sound = AddSoundSetting(state, G::Options, "bgsound");
  if (!sound) return;
  TFlashMovie& movie = state.Movie();
  const TSettingStore& s = state.Settings();

  state.backgroundSoundId = sound->CharacterId;
  // The loop starter and the sound controls attach the sound by this name.
  movie.ExportAsset("bgsound", sound->CharacterId);

  TFlashSprite& sprite = movie.AddSprite();
  sprite.ShowFrame(kSoundLeadFrames);
  if (s.Index(G::Options, "bgsoundoption") == 0) {  // "Loop"
    TFlashExternalMovie& starter = ImportPageComponent(state, "albumboader\\start_sound_loop.swf");
    sprite.PlaceObject(starter.Sprite.get(), state.depths.loopStarter);
  }
  if (int32_t n = s.Index(G::Options, "bgsoundcontrol"); n >= 1) {
    TFlashExternalMovie& control =
        ImportPageComponent(state, "albumboader\\sound_control" + std::to_string(n) + ".swf");
    sprite.PlaceObject(control.Sprite.get(), state.depths.soundControl)
        .SetTranslate(s.Integer(G::Options, "bgsoundcontrolx"), s.Integer(G::Options, "bgsoundcontroly"));
  }
  FinishHolder(sprite, 1);
  movie.PlaceObject(&sprite, state.depths.sound).SetName("Display_sound");
}

void AddMouseOverSound(TCompositionState& state) {
  TFlashSound* sound = AddSoundSetting(state, G::Button, "buttonmouseoversound");
  state.mouseOverSoundId = sound ? int32_t(sound->CharacterId) : -1;
}

}  // namespace marvique
