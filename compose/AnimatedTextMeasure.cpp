// The animated-text editor's styles and the measuring of its letters: art
// letter keys, template prefixes, 3D folders, background effects, and the
// measure cache of the current text.

#include <algorithm>
#include <array>
#include <cmath>

#include "authoring/FontReader.h"
#include "authoring/TextDirection.h"
#include "compose/AnimatedText.h"
#include "compose/TemplateAssets.h"
#include "swf/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The art styles by their radio buttons, with the template prefix of each
// ("Ice", the first, is also what no style chosen gives).
constexpr TLetterStyle kArtStyles[] = {
    {"FontFrontArtTextIce", "icetext", "Ice"},          {"FontFrontArtTextDot", "dottext", "3D Glass"},
    {"FontFrontArtText3", "invertedtext", "Inverted"},  {"FontFrontArtText4", "kidtext", "Kid"},
    {"FontFrontArtText5", "goldtext", "Gold"},          {"FontFrontArtText6", "funtext", "Fun"},
    {"FontFrontArtText7", "gold2text", "Gold2"},        {"FontFrontArtText8", "dot2text", "Dot2"},
    {"FontFrontArtText9", "bubbletext", "Bubble"},      {"FontFrontArtText10", "fun2text", "Fun2"},
    {"FontFrontArtText11", "gold3text", "Gold3"},       {"FontFrontArtText12", "breaktext", "Break"},
    {"FontFrontArtText13", "plastictext", "Plastic"},   {"FontFrontArtText14", "blackicetext", "Black Ice"},
    {"FontFrontArtText15", "dot3text", "Dot3"},         {"FontFrontArtText16", "fun3text", "Fun3"},
    {"FontFrontArtText17", "d3text", "3D"},
};

// Each entry pairs a radio-button flag with the folder under mc_thumb\3d_text that Art3DFolder
// returns for it.
constexpr TLetterStyle k3DStyles[] = {
    {"Font_3D_ArtText_Metal", "text_orange_128_r360", "Metal Red"},
    {"Font_3D_ArtText_Metal_blue", "text_metal_blue_128_r360", "Metal Blue"},
    {"Font_3D_ArtText_Grid", "text_grid_r360_128", "Grid"},
    {"Font_3D_ArtText_Ruby", "text_ruby_128", "Ruby Twist"},
    {"Font_3D_ArtText_Apple", "text_apple_128", "Apple"},
    {"Font_3D_ArtText_ICE", "text_ice2_128_r360", "ICE"},
    {"Font_3D_ArtText_Zebra", "text_zebra_twist_128", "Zebra Twist"},
    {"Font_3D_ArtText_Gold_lattice", "text_gold_lattice_bend_128", "Gold Lattice"},
    {"Font_3D_ArtText_gold_lattice_r360", "text_gold_lattice_r360_128", "Gold Lattice 360"},
    {"Font_3D_ArtText_steel_twist", "text_steel_twist_128", "Steel Twist"},
    {"Font_3D_ArtText_Gold_Wave", "text_gold_wave_128", "Gold Wave"},
    {"Font_3D_ArtText_green_fur_r360", "text_fur_green_128", "Green Fur"},
    {"Font_3D_ArtText_gold_fur_bend", "text_gold_fur_bend_128", "Gold Fur"},
    {"Font_3D_ArtText_glass_melt", "text_melt_glass_128", "Glass Melt"},
    {"Font_3D_ArtText_gold_melt", "text_gold_melt_128", "Gold Melt"},
    {"Font_3D_ArtText_mirror_melt", "text_melt_mirror_128", "Mirror Melt"},
    {"Font_3D_ArtText_stripe_spherify", "text_Spherify_stripe_128", "Stripe Spherify"},
    {"Font_3D_ArtText_gold_spherify", "text_gold_Spherify_128", "Gold Spherify"},
    {"Font_3D_ArtText_yellow_wave", "text_water_wave_yellow_128", "Yellow Wave"},
};

// "fire" and "FIRE" name one template (names are looked up ignoring case).
constexpr TBackgroundEffect kBackgroundEffects[] = {
    {"FontBackgroundEffectFire", "fire", "Fire"},
    {"FontBackgroundEffecFlashballStar", "flashballstar", "Flash Ball Star"},
    {"FontBackgroundEffectComet", "comet", "Comet"},
    {"FontBackgroundEffectFireNoSound", "FIRE", "Fire (No Sound)"},
    {"FontBackgroundEffectboomFire1", "BOOMFIRE", "Boom Fire1"},
    {"FontBackgroundEffectboomfire2", "BOOMFIRE2", "Boom Fire2"},
    {"FontBackgroundEffectboomfire3", "BOOMFIRE3", "Boom Fire3"},
    {"FontBackgroundEffectBoomFire4", "BOOMFIRE4", "Boom Fire4"},
    {"FontBackgroundEffectDevildom", "devildom", "Devildom"},
    {"FontBackgroundEffecFlashballStar2", "flashballstar2", "Flash Ball Star2"},
    {"FontBackgroundEffectFire8", "fireeffect8", "Fire8"},
    {"FontBackgroundEffectFire10", "fireeffect10", "Fire10"},
    {"FontBackgroundEffectFxLight1", "fxlight1", "Light1"},
    {"FontBackgroundEffectFxLight3", "fxlight3", "Light3"},
    {"FontBackgroundEffectFire9", "fireeffect9", "Fire9"},
    {"FontBackgroundEffectHotDotsFire", "HotDotsFire", "Hot Dots Fire"},
    {"FontBackgroundEffectFxLight2", "fxlight2", "Light2"},
    {"FontBackgroundEffectFireCircle", "firecircle", "Fire Circle"},
    {"FontBackgroundEffectFire7", "fireeffect7", "Fire7"},
    {"FontBackgroundEffectfireworks2", "fireworks2", "Fireworks"},
    {"FontBackgroundEffectrandomcolorboomfire", "randomcolorboomfire", "Random Color Boom Fire"},
};

// The available codes, 33 to 368: every printable character of ASCII, of
// Latin-1 and of Latin Extended-A up to "Ű" (368) that is not a small letter
// of a capital in the list (those take their capital's letter: "a" upper-cased,
// "ā" as code - 1, see ArtLetterKey). Punctuation that has a key of its own
// (" ' , . : ?) is listed too, as the editor's list holds it.
constexpr bool SmallLetterOfListedCapital(int c) {
  // Lower-case ASCII letters are left out because ArtLetterKey upper-cases them first, so 'a' (97)
  // reaches 'A' (65).
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 0xE0 && c <= 0xFE) return c != 0xF7;                 // à ... þ, not ÷
  // Here the small form is the odd code right after its capital, so ArtLetterKey reaches 256 from
  // 257 by subtracting one.
  if (c >= 257 && c <= 311) return c % 2 == 1 && c != 305;       // ā ... ķ (ı has no capital of its own here)
  // From 313 the pairing flips: capitals are odd and each small form is the even code after its
  // capital, e.g. 314 after 313.
  if (c >= 314 && c <= 328) return c % 2 == 0;                   // ĺ ... ň
  if (c >= 331 && c <= 367) return c % 2 == 1;                   // ŋ ... ů
  return false;
}
// Built at compile time: the array has room for 368 entries, though at most 336 codes (33 to 368)
// can pass, and the pair carries how many were filled, which ArtLetterCodes uses as the span
// length.
constexpr auto kArtCodes = [] {
  std::array<int, 368> codes{};
  size_t n = 0;
  for (int c = 33; c <= 368; ++c) {
    if ((c > 126 && c < 161) || c == 173 || SmallLetterOfListedCapital(c)) continue;  // controls, no-break and soft hyphen
    codes[n++] = c;
  }
  return std::pair{codes, n};
}();

// Only ASCII and Latin-1 letters are folded, by subtracting 32 (e.g. 'é' 233 becomes 201); codes
// above 0xFF come back unchanged, and for them ArtLetterKey tries code - 1.
char32_t UpperCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Latin-1 lower-case letters (but not the division sign and ÿ).
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

// The measuring font: the editor font, or Arial Black for an art style.
TFontDescription MeasuringFont(const TSiteProject& project, bool art) {
  TSiteFont font = project.Font("");
  TFontDescription d;
  // Only the face depends on the style; height, bold and italic always come from the editor font.
  d.FaceName = art ? "Arial Black" : Utf8ToCp1252(font.name);
  d.Height = FontPixels(font.size);
  d.Bold = font.bold;
  d.Italic = font.italic;
  return d;
}

// The frame box of the letter's template or 3D movie, when there is one.
std::optional<TSWFFrameBox> LetterFrame(TCompositionState& state, TLetterSource source, char32_t c) {
  // The template name is the style prefix, an underscore and the letter key, e.g. the Ice style
  // and 'A' give icetext_65; a letter with no key or no such template yields nothing.
  if (source == TLetterSource::ArtTemplate) {
    auto key = ArtLetterKey(c);
    if (!key) return std::nullopt;
    auto file = FindEmbeddedTemplate(state.workspace, ArtTextPrefix(state.Settings()) + "_" + *key);
    if (!file) return std::nullopt;
    // The template is opened only after FindEmbeddedTemplate has found it, so letters without a
    // template keep the plain font measure.
    return OpenEmbeddedTemplate(state.workspace, ArtTextPrefix(state.Settings()) + "_" + *key).FrameBox;
  }
  if (source == TLetterSource::Letter3D) {
    // The file is named by the raw code point in decimal, without the upper-casing or punctuation
    // keys of the art templates: 'a' with no 3D style chosen looks for text_ruby_128\text_97.swf.
    std::string relative = "mc_thumb\\3d_text\\" + Art3DFolder(state.Settings()) + "\\text_" +
                           std::to_string(uint32_t(c)) + ".swf";
    if (!std::filesystem::is_regular_file(state.workspace.LibraryPath(relative))) return std::nullopt;
    return OpenComponentFile(state.workspace, relative).FrameBox;
  }
  return std::nullopt;
}

// One cached measurement: the text with the editor font, a letter with an
// available template from the template's aspect.
TMeasuredSize MeasureOne(TCompositionState& state, std::u32string_view text, TLetterSource source) {
  // The cache key is only the UTF-8 text, not the font or the letter source, so an entry made
  // under one style answers for another until ResetAnimatedText clears the cache.
  std::string key;
  for (char32_t c : text) AppendUtf8(key, c);
  auto& cache = state.measureCache;
  for (const auto& entry : cache)
    if (entry.text == key) return {entry.width, entry.height};

  TTextExtent extent =
      MeasureText(MeasuringFont(state.project, source != TLetterSource::EditorFont), Utf32ToUtf16(text));
  TMeasuredSize size{extent.Width, extent.Height};
  // Only a single letter takes its frame's aspect: the font height is kept and the width follows
  // the frame, e.g. height 40 and a 200 by 100 frame give width 80; a frame of zero height is
  // skipped, which avoids dividing by zero.
  if (text.size() == 1) {
    if (auto frame = LetterFrame(state, source, text[0]); frame && frame->Height() > 0)
      size.width = int32_t(std::lround(double(size.height) * frame->Width() / frame->Height()));
  }
  // Once the cache is full, new sizes are still returned but are no longer stored.
  if (cache.size() < TCompositionState::kMaxMeasured) cache.push_back({key, size.width, size.height});
  return size;
}

}  // namespace

std::span<const int> ArtLetterCodes() { return {kArtCodes.first.data(), kArtCodes.second}; }

bool ArtCodeAvailable(int code) {
  auto codes = ArtLetterCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<std::string> ArtLetterKey(char32_t c) {
  switch (c) {
    // These marks are in the code list too, but they are answered here first, so their templates
    // go by these names rather than by number.
    case '\'': return "yinhao";
    case ',': return "douhao";
    case '"': return "shuangyinhao";
    case '.': return "juhao";
    case ':': return "maohao";
    case '?': return "dot_4";
    default: break;
  }
  // Upper-casing first lets 'a' share the template of 'A', key "65".
  int code = int(UpperCase(c));
  if (ArtCodeAvailable(code)) return std::to_string(code);
  // An unlisted code above 0xFF tries code - 1, e.g. 257 gives "256"; an unlisted code above 'z'
  // tries code - 32; lower codes get -1 and so no key, as a space does.
  int lower = c > 0xFF ? int(c) - 1 : c > 'z' ? int(c) - 32 : -1;
  if (lower > 0 && ArtCodeAvailable(lower)) return std::to_string(lower);
  return std::nullopt;
}

std::span<const TLetterStyle> ArtLetterStyles() { return kArtStyles; }
std::span<const TLetterStyle> Art3DLetterStyles() { return k3DStyles; }

// The first set flag in table order decides the prefix; with no flag set the result is icetext,
// the same as choosing the first style.
std::string ArtTextPrefix(const TSettingStore& s) {
  for (const TLetterStyle& style : kArtStyles)
    if (s.Flag(G::DynamicText, style.flag)) return style.name;
  return "icetext";
}

// Same first-set-wins rule over the 3D styles; with none set the Ruby Twist folder is returned.
std::string Art3DFolder(const TSettingStore& s) {
  for (const TLetterStyle& style : k3DStyles)
    if (s.Flag(G::DynamicText, style.flag)) return style.name;
  return "text_ruby_128";
}

std::span<const TBackgroundEffect> BackgroundEffects() { return kBackgroundEffects; }

// The None flag overrides any effect flag that is also set; with no flag set at all, the result is
// likewise an empty name.
std::string ChosenBackgroundEffect(const TSettingStore& s) {
  if (s.Flag(G::DynamicText, "FontBackgroundEffectNone")) return {};
  for (const TBackgroundEffect& effect : kBackgroundEffects)
    if (s.Flag(G::DynamicText, effect.flag)) return effect.templateName;
  return {};
}

// The art flag is checked first, so with both enabled the art templates are used.
TLetterSource LetterSourceOf(const TSettingStore& s) {
  if (s.Flag(G::DynamicText, "FontFrontArtTextEnabled")) return TLetterSource::ArtTemplate;
  if (s.Flag(G::DynamicText, "Font_3D_ArtText_Enabled")) return TLetterSource::Letter3D;
  return TLetterSource::EditorFont;
}

// Points to pixels at 96 per 72, e.g. 12 pt gives 16 px; the result is at least 1, so zero or
// negative sizes give 1.
int32_t FontPixels(int32_t points) { return std::max<int32_t>(1, int32_t(std::lround(points * 96.0 / 72.0))); }

TMeasuredSize MeasureAnimatedString(TCompositionState& state, std::u32string_view text, double xScale,
                                    double yScale) {
  TLetterSource source = LetterSourceOf(state.Settings());
  TMeasuredSize size;
  // The editor font measures the whole string at once; the other sources add up the widths of
  // single letters, each through the cache so a repeated letter is measured once, and keep the
  // height of the last letter.
  if (source == TLetterSource::EditorFont) {
    size = MeasureOne(state, text, source);
  } else {
    for (char32_t c : text) {
      // A space takes the width that '*' measures to.
      char32_t measured = c == U' ' ? U'*' : c;
      TMeasuredSize one = MeasureOne(state, std::u32string_view(&measured, 1), source);
      size.width += one.width;
      size.height = one.height;
    }
  }
  // Scaling comes after the cache, so cached sizes stay unscaled; a factor of exactly 1 leaves the
  // value unrounded.
  if (xScale != 1) size.width = int32_t(std::lround(size.width * xScale));
  if (yScale != 1) size.height = int32_t(std::lround(size.height * yScale));
  return size;
}

TMeasuredSize MeasureAnimatedBlock(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  int32_t letterSpace = s.Integer(G::DynamicText, "letterSpace");
  if (letterSpace < 0 || s.Integer(G::DynamicText, "LineSpace") < 0 || state.project.animatedInputText.empty())
    return {};
  // The height scale is a percentage: 150 gives 1.5.
  double yScale = s.Integer(G::DynamicText, "LetterHeightScale") / 100.0;
  TMeasuredSize block;
  for (const std::u32string& line : DisplayLines(state.project.animatedInputText)) {
    TMeasuredSize size = MeasureAnimatedString(state, line, 1, yScale);
    // Each line adds letterSpace per letter, e.g. 200 wide with 5 letters and spacing 4 gives 220;
    // the block is as wide as its widest line, while its height is that of the last line, not a
    // sum.
    block.width = std::max(block.width, size.width + int32_t(line.size()) * letterSpace);
    block.height = size.height;
  }
  return block;
}

// Empties the measure cache so the next text is measured afresh under its own settings.
void ResetAnimatedText(TCompositionState& state) { state.measureCache.clear(); }

}  // namespace marvique
