#pragma once
// The text effect builders: the animated texts (letters from the editor font,
// from art letter templates or from 3D letter movies, with fills, foreground
// and background effects and a letter animation) and the fly text with the
// static texts. ElementBuilders.cpp puts them into their slots.
//
//   TMeasuredSize block = MeasureAnimatedBlock(state);   // the editor's text
//   TSiteExtent extent = BuildAnimatedText(state, letters);
//   BuildFlyText(state);                                 // "Display_flytext" at 997

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "compose/CompositionState.h"
#include "project/SettingStore.h"

namespace marvique {

class TFlashSprite;
class TFlashExternalMovie;

// ---- letter keys and styles (AnimatedTextMeasure.cpp)

// The character codes that have art letter templates (the editor's list of
// available codes): ! " $ ' , - . 0-9 : ? A-Z and a few accented capitals.
std::span<const int> ArtLetterCodes();
bool ArtCodeAvailable(int code);
// The key of a character's art letter: "yinhao" ('), "douhao" (,),
// "shuangyinhao" ("), "juhao" (.), "maohao" (:), "dot_4" (?), else the
// decimal code of the upper-cased character, or of that code minus 32 (above
// "z") or minus 1 (above "ÿ") when only that one is available. Nothing when
// no template is available.
std::optional<std::string> ArtLetterKey(char32_t c);
// A letter style by its radio button: the art letters' template prefix or the
// 3D letters' folder, and the caption the editor shows.
struct TLetterStyle {
  const char* flag;
  const char* name;
  const char* caption;
};
std::span<const TLetterStyle> ArtLetterStyles();
std::span<const TLetterStyle> Art3DLetterStyles();
// The template prefix of the chosen art style ("bubbletext"), "icetext"
// when no style is chosen.
std::string ArtTextPrefix(const TSettingStore& settings);
// The folder of the chosen 3D art style under mc_thumb/3d_text/.
std::string Art3DFolder(const TSettingStore& settings);
// The template names of the background effects by their flags, in the
// editor's order ("FontBackgroundEffectFire" -> "fire"); no entry for "None".
struct TBackgroundEffect {
  const char* flag;
  const char* templateName;
  const char* caption;
};
std::span<const TBackgroundEffect> BackgroundEffects();
// The template of the chosen background effect, or empty for "None".
std::string ChosenBackgroundEffect(const TSettingStore& settings);

// How the letters of the current animated text are drawn.
enum class TLetterSource { EditorFont, ArtTemplate, Letter3D };
TLetterSource LetterSourceOf(const TSettingStore& settings);

// The editor font's em in pixels (its size is in points).
int32_t FontPixels(int32_t points);

// ---- measuring (AnimatedTextMeasure.cpp)

// The width and height in pixels of a text as the letters are built: with
// the editor font the whole text; with an art style the sum of its single
// characters (a space measured as "*", each from its template's aspect when
// one is available) and the height of the last. Cached in state.measureCache.
TMeasuredSize MeasureAnimatedString(TCompositionState& state, std::u32string_view text, double xScale = 1,
                                    double yScale = 1);
// The block the animated-text editor holds: the widest line (with the letter
// spacing of each character) and the last measured height; 0 x 0 when the
// text is empty or a spacing is negative.
TMeasuredSize MeasureAnimatedBlock(TCompositionState& state);
// Empties the measure cache (a new animated text starts).
void ResetAnimatedText(TCompositionState& state);

// ---- building (AnimatedTextBuild.cpp)

// Builds the background effects and the letters of the animated text the
// editor holds into `letters`; returns the text's extent (pixels, from
// TextPosX, TextPosY). Throws ETemplateAssetError naming an effect template
// that is missing.
TSiteExtent BuildAnimatedText(TCompositionState& state, TFlashSprite& letters);

// ---- the letter animation (AnimatedTextMotion.cpp)

// A letter clip and the centre of its place in the block (pixels).
struct TLetterPlacement {
  TFlashSprite* clip;
  int32_t x, y;
  int line;
};
// The block's timeline: the letters fly in by TextEffectID over the fly time
// (suiSpinEdit9), stay for the display time (PageDelayTime) and fly out by
// TextEffect_flyout_ID, all lines at once ("Show All") or line after line
// ("Line By Line"), then it starts again. Shown all at once without a fly-out
// effect, the text stays once it has arrived. Letters are scaled in y by
// `yScale` (LetterHeightScale).
void AnimateLetters(TCompositionState& state, TFlashSprite& block, const std::vector<TLetterPlacement>& letters,
                    int lineCount, double yScale);

// ---- fly text and static texts (FlyText.cpp)

// The names of the fly-text background effect templates, "Effect1" ...
// "Effect12" of the static-text editor: "flytextbgeffect1" ... "flytextbgeffect12".
std::string FlyTextEffectTemplate(int effect);
// "Display_flytext" at 997 with the fly text "flytext1" and static texts 2 to 6.
void BuildFlyText(TCompositionState& state);
// The fly text's holder: the component (albumboader/flytexteffect.swf, already
// imported into `movie`) configured with text 1's settings.
TFlashSprite& AddFlyTextHolder(TFlashMovie& movie, const TSiteProject& project, TFlashExternalMovie& component);
// The static-text editor's "Preview": a small movie holding the fly text alone,
// with the current settings, on black behind a light text colour
// (FlyTextPreviewOnBlack), else on white. Throws ETemplateAssetError when the
// component is missing or no movie.
void WriteFlyTextPreview(const TSiteProject& project, const TWorkspace& workspace,
                         const std::filesystem::path& output);
// Whether a text colour (0xBBGGRR) is light, so that it reads on black:
// 0.5 x red + 0.3 x green + 0.2 x blue above 128.
bool FlyTextPreviewOnBlack(int32_t colour);

}  // namespace marvique
