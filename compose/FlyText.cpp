// The fly text and the static texts: the sprite "Display_flytext" at depth
// 997 holds the fly text component (albumboader/flytexteffect.swf, in the
// holder "flytext1" at 1601) and static texts 2 to 6 drawn with their fonts,
// each over its background effect when its "BG Effect" box is on.

#include <algorithm>

#include "authoring/FlashFont.h"
#include "authoring/FlashText.h"
#include "authoring/FontReader.h"
#include "authoring/TextDirection.h"
#include "compose/AnimatedText.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/TemplateAssets.h"
#include "swf/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr uint16_t kFlyTextHolderDepth = 1601;
// The component lays its letters out from its own origin, which the holder
// already moves 5 pixels down: the holder needs no further offset.
constexpr int32_t kFlyTextEffectOffset = 0;

std::string Number(int k) { return std::to_string(k); }

// The background and text depths of text k: 1100/1101 for the fly text,
// 1120/1121 ... 1160/1161 for static texts 2 to 6.
uint16_t BackgroundDepth(int k) { return uint16_t(k == 1 ? 1100 : 1100 + 10 * k); }

// The font of text k: static texts 2 to 5 have their own, the fly text and
// static text 6 the static-text editor's first font.
TSiteFont TextFont(const TSiteProject& project, int k) {
  return k >= 2 && k <= 5 ? project.Font("2-" + Number(k)) : project.staticTextFont1;
}

TFontDescription Describe(const TSiteFont& font, int32_t pixels) {
  TFontDescription d;
  d.FaceName = Utf8ToCp1252(font.name);
  d.Height = pixels;
  d.Bold = font.bold;
  d.Italic = font.italic;
  return d;
}

// The box the lines take in the font: the widest line, one line height each.
TSiteExtent LinesExtent(const TFontDescription& font, const std::vector<std::u32string>& lines) {
  TSiteExtent extent;
  for (const std::u32string& line : lines) {
    TTextExtent e = MeasureText(font, Utf32ToUtf16(line));
    extent.width = std::max(extent.width, e.Width);
    extent.height += std::max(e.Height, 1);
  }
  return extent;
}

constexpr const char* kFlyTextComponent = "albumboader\\flytexteffect.swf";

// The fly text's lines: text 1 without carriage returns.
std::string FlyTextLines(const TSiteProject& project) {
  std::string text = project.TextBlock("TextMemo1");
  std::erase(text, '\r');
  return text;
}

// The component sets its letters in the player's bold sans-serif face at the
// size in pixels, one line per line of the text, 5 pixels down.
TSiteExtent FlyTextExtent(const TSiteProject& project) {
  const int32_t size = project.Settings().Integer(G::StaticText, "Description1Fontsize");
  TSiteExtent extent = LinesExtent(Describe({size, true, false, "Arial"}, size), DisplayLines(FlyTextLines(project)));
  extent.height += 5;
  return extent;
}

class TFlyTextBuilder {
 public:
  explicit TFlyTextBuilder(TCompositionState& state)
      : state_(state), s_(state.Settings()), movie_(state.Movie()) {}

  void Build() {
    bool any = false;
    for (int k = 1; k <= 6; ++k) any = any || HasText(k);
    if (!any) return;
    ImportBackgroundEffect();
    TFlashSprite& sprite = movie_.AddSprite();
    if (HasText(1)) AddFlyText(sprite);
    for (int k = 2; k <= 6; ++k)
      if (HasText(k)) AddStaticText(sprite, k);
    sprite.ShowFrame();
    movie_.PlaceObject(&sprite, state_.depths.flyText).SetName("Display_flytext");
  }

 private:
  bool HasText(int k) const { return !state_.project.TextBlock("TextMemo" + Number(k)).empty(); }
  bool WantsEffect(int k) const { return HasText(k) && s_.Flag(G::StaticText, "DescriptionBGEffect" + Number(k)); }

  // The effect "Effect1" ... "Effect12" the editor has on (the first), once
  // for all texts whose "BG Effect" box is on.
  void ImportBackgroundEffect() {
    bool wanted = false;
    for (int k = 1; k <= 6; ++k) wanted = wanted || WantsEffect(k);
    if (!wanted) return;
    for (int e = 1; e <= 12; ++e) {
      if (!s_.Flag(G::StaticText, "HTMLTopicbgeffect" + Number(e))) continue;
      TTemplateAsset asset = OpenEmbeddedTemplate(state_.workspace, FlyTextEffectTemplate(e));
      effectBox_ = asset.FrameBox;
      effect_ = &ImportAsSprite(movie_, asset);
      return;
    }
  }

  // The effect stretched over the text's box, behind it.
  void AddBackground(TFlashSprite& sprite, int k, int32_t x, int32_t y, TSiteExtent box) {
    if (!effect_ || !WantsEffect(k) || effectBox_.Width() <= 0 || effectBox_.Height() <= 0) return;
    TFlashPlaceObject& p = sprite.PlaceObject(effect_->Sprite.get(), BackgroundDepth(k));
    double sx = double(std::max(box.width, 1)) / effectBox_.Width(),
           sy = double(std::max(box.height, 1)) / effectBox_.Height();
    p.SetScale(sx, sy);
    p.SetTranslate(x - int32_t(effectBox_.Left * sx), y - int32_t(effectBox_.Top * sy));
  }

  void AddShadow(TFlashPlaceObject& place, double blur) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.DropShadowColor.SetRGBA(OpaqueColour(s_.Colour(G::StaticText, "DescriptionShadowColor")));
    shadow.BlurX = shadow.BlurY = blur;
    shadow.Distance = 3;
  }

  // The holder "flytext1" at its place, with the shadow and the background effect.
  void AddFlyText(TFlashSprite& sprite) {
    TFlashExternalMovie& component = ImportPageComponent(state_, kFlyTextComponent);
    TFlashSprite& holder = AddFlyTextHolder(movie_, state_.project, component);
    const int32_t size = s_.Integer(G::StaticText, "Description1Fontsize");
    const int32_t x = s_.Integer(G::StaticText, "Description1PosX") + kFlyTextEffectOffset;
    const int32_t y = s_.Integer(G::StaticText, "Description1PosY");
    TSiteExtent extent = FlyTextExtent(state_.project);
    AddBackground(sprite, 1, x, y, extent);
    TFlashPlaceObject& place = sprite.PlaceObject(&holder, kFlyTextHolderDepth);
    place.SetName("flytext1");
    place.SetTranslate(x, y);
    if (s_.Flag(G::StaticText, "Description1shadow")) AddShadow(place, size / 5 + 1);
    state_.RecordExtent("Fly Effect Text", extent);
  }

  // Static text k: its lines in its font and colour, each line under the
  // last, right-to-left lines aligned right.
  void AddStaticText(TFlashSprite& sprite, int k) {
    TSiteFont font = TextFont(state_.project, k);
    TFontDescription described = Describe(font, FontPixels(font.size));
    std::vector<std::u32string> lines = DisplayLines(state_.project.TextBlock("TextMemo" + Number(k)));
    TSiteExtent extent = LinesExtent(described, lines);
    TFlashFont& flashFont = movie_.AddFont(described);
    flashFont.SetHasLayout(true);
    const uint32_t colour = 0xFF000000u | (uint32_t(s_.Colour(G::StaticText, "Description" + Number(k) + "color")) & 0xFFFFFF);
    TFlashSprite& text = movie_.AddSprite();
    int32_t top = 0;
    uint16_t depth = 1;
    for (const std::u32string& line : lines) {
      TTextExtent e = MeasureText(described, Utf32ToUtf16(line));
      int32_t left = IsRightToLeft(line) ? extent.width - e.Width : 0;
      if (!line.empty())
        text.PlaceObject(&movie_.AddTextBox(Utf32ToUtf16(line), colour, {left, top, left + e.Width, top + e.Height},
                                            flashFont),
                         depth++);
      top += std::max(e.Height, 1);
    }
    text.ShowFrame();
    const int32_t x = s_.Integer(G::StaticText, "Description" + Number(k) + "PosX");
    const int32_t y = s_.Integer(G::StaticText, "Description" + Number(k) + "PosY");
    AddBackground(sprite, k, x, y, extent);
    TFlashPlaceObject& place = sprite.PlaceObject(&text, uint16_t(BackgroundDepth(k) + 1));
    place.SetTranslate(x, y);
    if (s_.Flag(G::StaticText, "Description" + Number(k) + "shadow")) AddShadow(place, 4);
    state_.RecordExtent("Static Text" + Number(k), extent);
  }

  TCompositionState& state_;
  const TSettingStore& s_;
  TFlashMovie& movie_;
  TFlashExternalMovie* effect_ = nullptr;
  TSWFFrameBox effectBox_;
};

}  // namespace

std::string FlyTextEffectTemplate(int effect) { return "flytextbgeffect" + std::to_string(effect); }

// One empty frame, the settings, the component at (0, 5) from frame 3, ten
// frames, a stop, ten frames.
TFlashSprite& AddFlyTextHolder(TFlashMovie& movie, const TSiteProject& project, TFlashExternalMovie& component) {
  const TSettingStore& s = project.Settings();
  TFlashSprite& holder = AddHolder(movie);
  holder.ShowFrame();
  TFlashActionScript& settings = holder.FrameActions();
  SetMember(settings, "target_textinfo", TextValue(FlyTextLines(project)));
  SetMember(settings, "target_textsize", IntegerValue(s.Integer(G::StaticText, "Description1Fontsize")));
  SetMember(settings, "target_textcolor", ColourValue(s.Colour(G::StaticText, "Description1color")));
  SetMember(settings, "target_text_in_effect", IntegerValue(s.Index(G::StaticText, "Description1FontInEffect") + 1));
  SetMember(settings, "target_text_out_effect", IntegerValue(s.Index(G::StaticText, "Description1FontOutEffect") + 1));
  SetMember(settings, "target_text_in_delay", IntegerValue(s.Integer(G::StaticText, "Description1FontInDelay")));
  SetMember(settings, "target_text_out_delay", IntegerValue(s.Integer(G::StaticText, "Description1FontOutDelay")));
  SetMember(settings, "target_text_in_char", IntegerValue(s.Index(G::StaticText, "Description1FontInCharStyle")));
  SetMember(settings, "target_text_out_char", IntegerValue(s.Index(G::StaticText, "Description1FontOutCharStyle")));
  holder.ShowFrame();
  PlaceComponent(holder, component, 1, "").SetTranslate(0, 5);
  holder.ShowFrame(10);
  holder.FrameActions().Stop();
  holder.ShowFrame(10);
  return holder;
}

void WriteFlyTextPreview(const TSiteProject& project, const TWorkspace& workspace,
                         const std::filesystem::path& output) {
  constexpr int32_t kMargin = 20;
  const TSiteExtent extent = FlyTextExtent(project);
  const int32_t width = std::clamp(extent.width + 2 * kMargin, 240, 900);
  const int32_t height = std::clamp(extent.height + 2 * kMargin, 80, 500);
  const int32_t fps = std::clamp(project.Settings().Integer(G::Options, "SpeedFPS"), 4, 60);
  TFlashMovie movie(0, 0, width * 20, height * 20, fps, false);
  movie.SetUseTwips(true);  // pixel coordinates from here on
  movie.SetVersion(8);
  const uint8_t paper = FlyTextPreviewOnBlack(project.Settings().Colour(G::StaticText, "Description1color")) ? 0 : 0xFF;
  movie.BackgroundColor().SetRGB(MakeRGB(paper, paper, paper));
  TFlashExternalMovie& component = ImportComponent(movie, workspace, kFlyTextComponent);
  if (!component.IsSWF())
    throw ETemplateAssetError(std::string("Component file \"") + StoredValuePath(kFlyTextComponent).generic_string() +
                              "\" is not a SWF movie");
  TFlashSprite& holder = AddFlyTextHolder(movie, project, component);
  movie.PlaceObject(&holder, 1).SetTranslate(kMargin, kMargin);
  movie.ShowFrame();
  movie.MakeStream();
  movie.SaveToFile(output);
}

bool FlyTextPreviewOnBlack(int32_t colour) {
  const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return 5 * red + 3 * green + 2 * blue > 1280;  // 0.5 r + 0.3 g + 0.2 b > 128, in tenths
}

void BuildFlyText(TCompositionState& state) { TFlyTextBuilder(state).Build(); }

}  // namespace marvique
