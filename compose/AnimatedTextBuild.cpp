// One animated text: a clip per letter (the glyph at depth 1000 of a letter
// sprite, with its fill at 1001 and its foreground lines at 2001), laid out
// line by line in a block sprite that the letter animation moves, and the
// background effect copies behind (899) and over (1001) the block.

#include <algorithm>
#include <cmath>
#include <map>

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashFont.h"
#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashText.h"
#include "authoring/TextDirection.h"
#include "compose/AnimatedText.h"
#include "compose/CompositionSteps.h"
#include "compose/TemplateAssets.h"
#include "swf/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Depths inside a letter sprite.
constexpr uint16_t kGlyphDepth = 1000, kFillDepth = 1001, kLineMaskDepth = 2000, kLinesDepth = 2001;
// The most background effect copies one text gets.
constexpr int kMaxEffectCopies = 40;

// The foreground line patterns "Add Effect1" ... "Add Effect6".
struct TLinePattern {
  int gap;           // pixels between lines: 3 or 5
  bool horizontal;   // rows at 2001 + i
  bool vertical;     // columns at 2501 + i
  uint32_t rgb;
  uint8_t alpha;
};
constexpr TLinePattern kLinePatterns[6] = {
    {3, true, false, 0xFFFFFF, 110}, {5, true, false, 0x000000, 90},  {5, true, true, 0xFFFFFF, 90},
    {3, false, true, 0xFFFFFF, 110}, {5, true, false, 0xFFD54F, 150}, {5, false, true, 0x000000, 80},
};

uint32_t TextColour(int32_t setting) { return 0xFF000000u | (uint32_t(setting) & 0xFFFFFF); }

class TAnimatedTextBuilder {
 public:
  TAnimatedTextBuilder(TCompositionState& state, TFlashSprite& letters)
      : state_(state), s_(state.Settings()), movie_(state.Movie()), letters_(letters),
        source_(LetterSourceOf(state.Settings())) {}

  TSiteExtent Build() {
    std::vector<std::u32string> lines = DisplayLines(state_.project.animatedInputText);
    TMeasuredSize block = MeasureAnimatedBlock(state_);
    yScale_ = std::max(1, s_.Integer(G::DynamicText, "LetterHeightScale")) / 100.0;
    const int32_t letterSpace = s_.Integer(G::DynamicText, "letterSpace");
    const int32_t lineSpace = s_.Integer(G::DynamicText, "LineSpace");
    const int32_t align = s_.Index(G::DynamicText, "TextHorz");  // 0 left, 1 right, 2 centre

    // Lay the letters out: each line aligned in the block, its letters side by side.
    std::vector<TLetterPlacement> placed;
    int32_t y = 0, width = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      const std::u32string& line = lines[l];
      TMeasuredSize lineSize = MeasureAnimatedString(state_, line, 1, yScale_);
      int32_t lineWidth = lineSize.width + int32_t(line.size()) * std::max(0, letterSpace);
      int32_t lineHeight = std::max(lineSize.height, 1);
      bool rightAligned = align == 1 || (align == 0 && IsRightToLeft(line));
      int32_t x = align == 2 ? (block.width - lineWidth) / 2 : rightAligned ? block.width - lineWidth : 0;
      x = std::max(0, x);
      for (char32_t c : line) {
        TMeasuredSize one = LetterSize(c);
        if (c != U' ' || source_ != TLetterSource::EditorFont) {
          TFlashSprite& clip = LetterClip(c, one, x);
          placed.push_back({&clip, x + one.width / 2, y + lineHeight / 2, int(l)});
        }
        x += one.width + std::max(0, letterSpace);
      }
      width = std::max(width, x);
      y += lineHeight + (l + 1 < lines.size() ? lineSpace : 0);
    }
    if (placed.empty()) return {};
    TSiteExtent extent{std::max(width, block.width), y};

    // The block at the text's place, turned by the rotation; the effects with it.
    TFlashSprite& blockSprite = movie_.AddSprite();
    AnimateLetters(state_, blockSprite, placed, int(lines.size()), yScale_);
    const int32_t posX = s_.Integer(G::DynamicText, "TextPosX"), posY = s_.Integer(G::DynamicText, "TextPosY");
    const int32_t rotation = s_.Integer(G::DynamicText, "TextRotation");
    auto placeAt = [&](TFlashVisualObject& visual, uint16_t depth) -> TFlashPlaceObject& {
      TFlashPlaceObject& p = letters_.PlaceObject(&visual, depth);
      if (rotation != 0) p.SetRotate(rotation);
      p.SetTranslate(posX, posY);
      return p;
    };
    if (TFlashSprite* effects = BackgroundEffectSprite(placed)) {
      placeAt(*effects, state_.depths.animatedTextEffects);
      placeAt(*effects, state_.depths.animatedTextEffectsAbove)
          .SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, 110, true);
    }
    TFlashPlaceObject& blockPlace = placeAt(blockSprite, kGlyphDepth);
    AddLetterFilters(blockPlace);
    letters_.ShowFrame();
    return extent;
  }

 private:
  // The size a letter takes in its line: a space as "*" with an art style.
  TMeasuredSize LetterSize(char32_t c) {
    return MeasureAnimatedString(state_, std::u32string_view(&c, 1), 1, yScale_);
  }

  TFlashFont& Font() {
    if (!font_) {
      TSiteFont f = state_.project.Font("");
      TFontDescription d;
      // With an art style the letters without a template are drawn in the
      // face they were measured with.
      d.FaceName = source_ == TLetterSource::EditorFont ? Utf8ToCp1252(f.name) : "Arial Black";
      d.Height = FontPixels(f.size);
      d.Bold = f.bold;
      d.Italic = f.italic;
      font_ = &movie_.AddFont(d);
      font_->SetHasLayout(true);
    }
    return *font_;
  }

  // The letter's colour: solid, random per letter, or the art replace colour.
  int32_t PickColour(const char* colourSetting, const char* randomSetting) {
    if (s_.Flag(G::DynamicText, randomSetting)) {
      std::uniform_int_distribution<int32_t> pick(0, 0xFFFFFF);
      return pick(state_.random);
    }
    return s_.Colour(G::DynamicText, colourSetting);
  }

  // A glyph of the measuring font, centred on the letter clip's origin.
  TFlashText& FontGlyph(char32_t c, TMeasuredSize size, uint32_t colour) {
    int32_t w = size.width, h = int32_t(std::lround(size.height / yScale_));
    return movie_.AddTextBox(Utf32ToUtf16(std::u32string(1, c)), colour, {-w / 2, -h / 2, w - w / 2, h - h / 2},
                             Font());
  }

  // The art letter or 3D letter movie of the character, imported once per
  // text, or nothing when it has none (the editor font then draws it).
  TFlashExternalMovie* LetterMovie(char32_t c) {
    std::string name;
    if (source_ == TLetterSource::ArtTemplate) {
      auto key = ArtLetterKey(c);
      if (!key) return nullptr;
      name = ArtTextPrefix(s_) + "_" + *key;
      if (!FindEmbeddedTemplate(state_.workspace, name)) return nullptr;
    } else if (source_ == TLetterSource::Letter3D) {
      name = "mc_thumb\\3d_text\\" + Art3DFolder(s_) + "\\text_" + std::to_string(uint32_t(c)) + ".swf";
      if (!std::filesystem::is_regular_file(state_.workspace.LibraryPath(name))) return nullptr;
    } else {
      return nullptr;
    }
    auto [it, added] = imported_.try_emplace(name, nullptr);
    if (added) {
      TTemplateAsset asset = source_ == TLetterSource::ArtTemplate ? OpenEmbeddedTemplate(state_.workspace, name)
                                                                   : OpenComponentFile(state_.workspace, name);
      it->second = &ImportAsSprite(movie_, asset);
    }
    return it->second;
  }

  TFlashSprite& LetterClip(char32_t c, TMeasuredSize size, int32_t blockX) {
    ++state_.letterCounter;
    TFlashSprite& clip = movie_.AddSprite();
    if (c == U' ') {  // a gap of the width of "*"
      clip.ShowFrame();
      return clip;
    }
    if (TFlashExternalMovie* art = LetterMovie(c)) {
      TSWFFrameBox box = art->FrameBox();
      double scale = box.Height() > 0 ? double(size.height) / yScale_ / box.Height() : 1;
      TFlashPlaceObject& p = clip.PlaceObject(art->Sprite.get(), kGlyphDepth);
      p.SetScale(scale, scale);
      p.SetTranslate(int32_t(std::lround(-size.width / 2.0 - box.Left * scale)),
                     int32_t(std::lround(-size.height / yScale_ / 2 - box.Top * scale)));
      if (s_.Flag(G::DynamicText, "FontFrontArtColorEnabled")) {
        // Recoloured, keeping half of the letter's own shading.
        int32_t rgb = PickColour("FontFrontArtColor", "FontFrontArtColorRandom");
        p.SetColorTransform(true, (rgb & 0xFF) / 2, (rgb >> 8 & 0xFF) / 2, (rgb >> 16 & 0xFF) / 2, 0, true, 128,
                            128, 128, 256, false);
      }
      AddForegroundLines(clip, nullptr, size);
      clip.ShowFrame();
      return clip;
    }
    const bool gradient = s_.Flag(G::DynamicText, "FontFrontGradientColorEnabled");
    const bool texture = !gradient && s_.Flag(G::DynamicText, "FontFrontImageEnabled") && Texture();
    uint32_t colour = TextColour(
        gradient ? s_.Colour(G::DynamicText, "FontFrontGradientColorStart")
                 : PickColour("FontFrontSolidColor", "FontFrontSolidColorRandom"));
    TFlashText& glyph = FontGlyph(c, size, colour);
    TFlashPlaceObject& place = clip.PlaceObject(&glyph, kGlyphDepth);
    if (gradient || texture) {
      place.SetClipDepth(kFillDepth);
      TFlashVisualObject* fillVisual = gradient ? static_cast<TFlashVisualObject*>(&GradientSprite(size))
                                                : static_cast<TFlashVisualObject*>(TextureShape());
      TFlashPlaceObject& fill = clip.PlaceObject(fillVisual, kFillDepth);
      if (texture) {
        TPoint at = TextureOffset(size, blockX);
        fill.SetTranslate(at.X, at.Y);
      }
    }
    AddForegroundLines(clip, &glyph, size);
    clip.ShowFrame();
    return clip;
  }

  // ---- fills

  // The gradient moves across the letter over a second and starts again.
  TFlashSprite& GradientSprite(TMeasuredSize size) {
    if (gradient_) return *gradient_;
    int32_t w = std::max(size.width, 8) * 2, h = std::max(int32_t(size.height / yScale_), 8) * 2;
    TFlashShape& shape = movie_.AddRectangle(-w, -h / 2, w, h / 2);
    TSWFRGBARec a = OpaqueColour(s_.Colour(G::DynamicText, "FontFrontGradientColorStart"));
    TSWFRGBARec b = OpaqueColour(s_.Colour(G::DynamicText, "FontFrontGradientColorEnd"));
    const TSWFRGBARec colours[] = {a, b, a, b, a};
    if (s_.Index(G::DynamicText, "FontFrontGradientColorType") % 2 == 1)
      shape.AddRadialGradient(colours, 50, 50);
    else
      shape.AddLinearGradient(colours, s_.Integer(G::DynamicText, "FontFrontGradientColorRotation"));
    TFlashSprite& sprite = movie_.AddSprite();
    const int frames = std::max(4, state_.FrameRate());
    for (int f = 0; f < frames; ++f) {
      TFlashPlaceObject& p = sprite.PlaceObject(f == 0 ? &shape : nullptr, 1);
      p.SetMove(f > 0);
      p.SetTranslate(w / 2 * f / frames, 0);
      sprite.ShowFrame();
    }
    gradient_ = &sprite;
    return sprite;
  }

  // The letter texture, or nothing (with the message) when its file is missing.
  TFlashImage* Texture() {
    if (textureTried_) return texture_;
    textureTried_ = true;
    std::string value = s_.Text(G::DynamicText, "FontFrontImageEditBox");
    auto file = state_.workspace.ResolveAsset(value, TAssetUse::LetterTexture);
    if (!file) {
      if (auto message = MissingAssetMessage(TAssetUse::LetterTexture, value)) state_.ShowMessage(*message);
      return nullptr;
    }
    try {
      texture_ = &movie_.AddImage(*file);
    } catch (const EImageError& e) {
      state_.ShowMessage(std::string(e.what()) + "\r\n[Animated Text Font Image Texture]");
    }
    return texture_;
  }

  TFlashShape* TextureShape() {
    if (!textureShape_) {
      textureShape_ = &movie_.AddRectangle(0, 0, texture_->Width, texture_->Height);
      textureShape_->AddImageFill(*texture_, ifmClip);
    }
    return textureShape_;
  }

  // "Letter": the picture centred on each letter; "Text": one picture over
  // the whole block from its corner. Both shifted by the texture offset.
  TPoint TextureOffset(TMeasuredSize size, int32_t blockX) const {
    int32_t dx = -s_.Integer(G::DynamicText, "FontFrontImagePosX"),
            dy = -s_.Integer(G::DynamicText, "FontFrontImagePosY");
    if (s_.Index(G::DynamicText, "FontFrontImageType") == 1)
      return {-blockX - size.width / 2 + dx, -int32_t(size.height / yScale_) / 2 + dy};
    return {-texture_->Width / 2 + dx, -texture_->Height / 2 + dy};
  }

  // ---- effects

  // "Add Effect" k: lines over the glyph only (a copy of the glyph masks them).
  void AddForegroundLines(TFlashSprite& clip, TFlashText* glyph, TMeasuredSize size) {
    int effect = 0;
    for (int k = 1; k <= 6 && !effect; ++k)
      if (s_.Flag(G::DynamicText, "FontFrontgroundEffect" + std::to_string(k))) effect = k;
    if (!effect || s_.Flag(G::DynamicText, "FontFrontgroundEffectNone")) return;
    const TLinePattern& pattern = kLinePatterns[effect - 1];
    int32_t w = size.width, h = int32_t(size.height / yScale_);
    TFlashSprite& lines = movie_.AddSprite();
    TSWFRGBARec colour = LineColour(pattern.rgb, pattern.alpha);
    if (pattern.horizontal) {
      TFlashShape& row = movie_.AddRectangle(-w / 2, 0, w - w / 2, 1);
      row.SetSolidFill(colour);
      for (int i = 0; i * pattern.gap < h && i < 499; ++i)
        lines.PlaceObject(&row, uint16_t(kLinesDepth + i)).SetTranslate(0, -h / 2 + i * pattern.gap);
    }
    if (pattern.vertical) {
      TFlashShape& column = movie_.AddRectangle(0, -h / 2, 1, h - h / 2);
      column.SetSolidFill(colour);
      for (int i = 0; i * pattern.gap < w && i < 499; ++i)
        lines.PlaceObject(&column, uint16_t(2501 + i)).SetTranslate(-w / 2 + i * pattern.gap, 0);
    }
    lines.ShowFrame();
    if (glyph) {
      clip.PlaceObject(glyph, kLineMaskDepth).SetClipDepth(kLinesDepth);
    }
    clip.PlaceObject(&lines, kLinesDepth);
  }

  static TSWFRGBARec LineColour(uint32_t rgb, uint8_t alpha) {
    return MakeRGBA(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha);
  }

  // Copies of the chosen effect along the letters: at their feet (100 + i)
  // and, smaller, over every other letter (200 + i), three frames apart;
  // then the sprite stops and the copies play on.
  TFlashSprite* BackgroundEffectSprite(const std::vector<TLetterPlacement>& letters) {
    std::string name = ChosenBackgroundEffect(s_);
    if (name.empty()) return nullptr;
    TTemplateAsset asset = OpenEmbeddedTemplate(state_.workspace, name);
    TFlashExternalMovie& effect = ImportAsSprite(movie_, asset);
    TFlashSprite& sprite = movie_.AddSprite();
    const int copies = std::min<int>(int(letters.size()), kMaxEffectCopies);
    const int32_t half = letters.empty() ? 0 : int32_t(LetterSize(U'A').height) / 2;
    for (int i = 0; i < copies; ++i) {
      const TLetterPlacement& at = letters[size_t(i) * letters.size() / size_t(copies)];
      sprite.PlaceObject(effect.Sprite.get(), uint16_t(100 + i)).SetTranslate(at.x, at.y + half);
      if (i % 2 == 0) {
        TFlashPlaceObject& top = sprite.PlaceObject(effect.Sprite.get(), uint16_t(200 + i));
        top.SetScale(0.6, 0.6);
        top.SetTranslate(at.x, at.y - half);
      }
      sprite.ShowFrame(3);
    }
    sprite.FrameActions().Stop();
    sprite.ShowFrame();
    return &sprite;
  }

  // The colour shadow and the letter border, on the whole block.
  void AddLetterFilters(TFlashPlaceObject& place) {
    if (s_.Flag(G::DynamicText, "lettershadowpanel")) {
      TSWFDropShadowFilter& shadow = place.DropShadow();
      int32_t rgb = s_.Colour(G::DynamicText, "lettershadowcolor");
      shadow.DropShadowColor.SetRGBA(OpaqueColour(rgb));
      shadow.Distance = std::max(1, s_.Integer(G::DynamicText, "shadowwidth"));
      shadow.BlurX = shadow.BlurY = 3;
    }
    if (int32_t width = s_.Integer(G::DynamicText, "LetterLineWidth"); width > 0) {
      TSWFGlowFilter& border = place.Glow();
      int32_t rgb = s_.Colour(G::DynamicText, "LetterLineColor");
      border.GlowColor.SetRGBA(OpaqueColour(rgb));
      border.BlurX = border.BlurY = float(std::min(width, 20) + 1);
      border.Strength = 8;
    }
  }

  TCompositionState& state_;
  const TSettingStore& s_;
  TFlashMovie& movie_;
  TFlashSprite& letters_;
  const TLetterSource source_;
  double yScale_ = 1;
  TFlashFont* font_ = nullptr;
  std::map<std::string, TFlashExternalMovie*> imported_;
  TFlashSprite* gradient_ = nullptr;
  bool textureTried_ = false;
  TFlashImage* texture_ = nullptr;
  TFlashShape* textureShape_ = nullptr;
};

}  // namespace

TSiteExtent BuildAnimatedText(TCompositionState& state, TFlashSprite& letters) {
  return TAnimatedTextBuilder(state, letters).Build();
}

}  // namespace marvique
