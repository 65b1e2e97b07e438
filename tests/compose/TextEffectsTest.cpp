// The text effect builders: art letter keys and the measure cache, the
// letters an animated text is built from (templates, the editor font in
// their place, spaces), a missing effect template, and the fly text holder
// with the static texts and their extents.

#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "authoring/FontReader.h"
#include "compose/AnimatedText.h"
#include "compose/ComponentProtocol.h"
#include "compose/TemplateAssets.h"
#include "swf/ControlTags.h"
#include "swf/TextTags.h"
#include "tests/compose/CompositionTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// A template of the store whose frame count names it in the movie.
void WriteTemplate(TComposeFixture& f, const std::string& name, int width, int height, uint16_t frames) {
  // The frame count tells templates apart in the composed movie. Letters and the frame checks read
  // it back to see which template stands where.
  WriteBytes(f.folder.program / "templates" / (name + ".swf"), BoxMovie(width, height, true, frames));
}

// Animated text 1 with the animated-text editor's current settings.
void SetAnimatedText(TSiteProject& project, int k, const std::string& text) {
  project.SetTextBlock("AnimatedText" + std::to_string(k), text);
  // The settings block is a snapshot of the project's settings at this call. Flags changed
  // afterwards do not reach this text; the missing-effect test relies on that.
  project.SetTextBlock("AnimatedTextXML" + std::to_string(k), WriteSettingsBlock(project));
}

void UseArtText(TComposeFixture& f) {
  f.S().SetFlag(G::DynamicText, "FontFrontArtTextEnabled", true);  // "Bubble" is the style at start
}

// DefineText ids mark glyphs the editor font drew, so Letters can tell them from imported template
// sprites.
std::set<uint16_t> TextIds(const TMovieModel& m) {
  std::set<uint16_t> ids;
  for (const auto& entry : m.reader->TagList)
    if (auto* text = dynamic_cast<TSWFDefineText*>(entry->Object)) ids.insert(text->TextID);
  return ids;
}

// What stands at depth 1000 of each letter clip of animated text k, in
// letter order: the frame count of an imported template, or 0 for a glyph
// of the editor font, or -1 for an empty letter (a space).
struct TLetterView {
  int content;
  int32_t x;  // the letter's centre in the block
};
std::vector<TLetterView> Letters(const TMovieModel& m, int k) {
  // Animated text k's wrapper stands at depth 999 + k of the main timeline, so text 1 is at 1000
  // and text 2 at 1001.
  const TTimelineModel& wrapper = m.SpriteAt(m.main, uint16_t(999 + k));
  const TTimelineModel& letters = m.SpriteAt(wrapper, 1000);
  const TTimelineModel& block = m.SpriteAt(letters, 1000);
  std::set<uint16_t> texts = TextIds(m);
  std::map<uint16_t, TLetterView> byDepth;
  for (const TPlaced& p : block.placed) {
    // Only the first placement at each depth counts, and placements without a character id are
    // skipped.
    if (byDepth.count(p.depth) || !p.id) continue;
    const TTimelineModel& clip = m.Sprite(p.id);
    const TPlaced* glyph = clip.At(1000);
    // No depth 1000 in the clip gives -1. A DefineText there gives 0. Otherwise the value is the
    // placed sprite's header frame count, which names the template.
    int content = !glyph ? -1 : texts.count(glyph->id) ? 0 : m.spriteHeaderFrames.at(glyph->id);
    byDepth[p.depth] = {content, p.x};
  }
  std::vector<TLetterView> list;
  // std::map walks depths in ascending order, and that order is taken as the letters' order in the
  // text.
  for (const auto& [depth, view] : byDepth) list.push_back(view);
  return list;
}

TEST(TextEffects, ArtLetterKeysFollowTheCharacterTable) {
  const std::pair<char32_t, const char*> cases[] = {
      {U'\'', "yinhao"}, {U',', "douhao"}, {U'"', "shuangyinhao"}, {U'.', "juhao"}, {U':', "maohao"},
      {U'?', "dot_4"},   {U'A', "65"},     {U'a', "65"},           {U'z', "90"},    {U'7', "55"},
      {U'!', "33"},      {U'é', "201"},    {U'ä', "196"},
      // Symbols, the sharp s and Latin Extended-A: a small letter there takes
      // its capital one code below; the list runs to Ű (368).
      {U'~', "126"},     {U'*', "42"},     {U'&', "38"},           {U'ß', "223"},   {U'ā', "256"},
      {U'ő', "336"},     {U'Ű', "368"},    {U'ű', "368"},
  };
  for (const auto& [c, key] : cases) {
    // The code point goes into the trace as a number so a failure names the character.
    SCOPED_TRACE(std::to_string(uint32_t(c)));
    EXPECT_EQ(ArtLetterKey(c), std::optional<std::string>(key));
  }
  // No template: a code not in the list, nor its neighbour 32 or 1 below
  // (ŷ is 375, past the list, and so is Ŷ).
  for (char32_t c : {U'€', U'Ж', U'你', U'ŷ'}) EXPECT_EQ(ArtLetterKey(c), std::nullopt) << uint32_t(c);
}

TEST(TextEffects, ArtLettersComeFromTheirTemplatesAndTheEditorFontStandsInForMissingOnes) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  UseArtText(f);
  // Without an effect, no background effect template has to exist; a missing one stops the
  // composition.
  f.S().SetFlag(G::DynamicText, "FontBackgroundEffectNone", true);
  // At 40 x 80 a letter is half as wide as it is high, which the width check below relies on.
  WriteTemplate(f, "BUBBLETEXT_65", 40, 80, 65);     // A, half as wide as high
  WriteTemplate(f, "bubbletext_dot_4", 20, 80, 4);   // ?
  // No template for "B": the editor font draws it.
  SetAnimatedText(f.project, 1, "a?B A");
  TMovieModel m = f.ComposeAndRead();

  std::vector<TLetterView> letters = Letters(m, 1);
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(letters[0].content, 65) << "\"a\" uses the key of \"A\"";
  EXPECT_EQ(letters[1].content, 4) << "\"?\" is dot_4";
  EXPECT_EQ(letters[2].content, 0) << "the editor font stands in for a missing template";
  EXPECT_EQ(letters[3].content, -1) << "a space draws nothing";
  EXPECT_EQ(letters[4].content, 65);

  // Widths from the templates' aspect at the measured height; a space takes
  // the width of "*".
  TCompositionView view;
  // A composition state built outside a compose run measures strings with the same project
  // settings and builders.
  TCompositionContext context{f.project, f.Workspace(), view};
  TCompositionState state(context, f.builders);
  TMeasuredSize a = MeasureAnimatedString(state, U"A"), star = MeasureAnimatedString(state, U"*");
  // Half the height, rounded up: a measured height of 75 gives a width of 38.
  EXPECT_EQ(a.width, (a.height + 1) / 2);
  EXPECT_EQ(MeasureAnimatedString(state, U" "), star) << "a space is measured as \"*\"";
  // "A A" is A, then a space measured as "*", then A.
  EXPECT_EQ(MeasureAnimatedString(state, U"A A").width, 2 * a.width + star.width);
  // x is each letter's centre. From the first A's centre to the last A's centre spans half an A,
  // "?", "B", the space ("*") and half an A, which is a.width + star.width + ? + B.
  EXPECT_EQ(letters[4].x - letters[0].x, a.width + star.width + MeasureAnimatedString(state, U"?").width +
                                             MeasureAnimatedString(state, U"B").width);
}

TEST(TextEffects, ThreeDimensionalLettersComeFromTheirFolderWhenPresent) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  f.S().SetFlag(G::DynamicText, "Font_3D_ArtText_Enabled", true);
  f.S().SetFlag(G::DynamicText, "Font_3D_ArtText_Apple", true);
  // The folder and file name follow the apple style flag, and 65 is the code of "A"; the 33 frames
  // identify this movie.
  WriteBytes(f.folder.program / "mc_thumb" / "3d_text" / "text_apple_128" / "text_65.swf",
             BoxMovie(128, 128, true, 33));
  SetAnimatedText(f.project, 1, "AB");
  TMovieModel m = f.ComposeAndRead();
  std::vector<TLetterView> letters = Letters(m, 1);
  ASSERT_EQ(letters.size(), 2u);
  EXPECT_EQ(letters[0].content, 33) << "A from text_apple_128/text_65.swf";
  EXPECT_EQ(letters[1].content, 0) << "B has no movie: the editor font draws it";
}

TEST(TextEffects, EachAnimatedTextStartsTheMeasureCacheAfresh) {
  TComposeFixture f;
  std::vector<std::vector<std::string>> cached;
  int resets = 0;
  f.builders = ProgramElementBuilders();
  // A "stale" entry is pushed before the real reset runs. If the reset left the cache as it was,
  // that entry would appear in the recorded lists.
  f.builders.resetAnimatedText = [&](TCompositionState& state) {
    ++resets;
    state.measureCache.push_back({"stale", 1, 1});
    ResetAnimatedText(state);
  };
  // Records the cache contents right after each text is built, one list per text.
  f.builders.animatedText = [&](TCompositionState& state, TFlashSprite& letters) {
    TSiteExtent extent = BuildAnimatedText(state, letters);
    std::vector<std::string> texts;
    for (const auto& entry : state.measureCache) texts.push_back(entry.text);
    cached.push_back(texts);
    return extent;
  };
  UseArtText(f);
  SetAnimatedText(f.project, 1, "AAB");
  SetAnimatedText(f.project, 2, "CD");
  SetAnimatedText(f.project, 3, "E");
  f.ComposeAndRead();
  EXPECT_EQ(resets, 3);
  // One entry per distinct character of each text (measured once, then taken
  // from the cache), none from the text before.
  using V = std::vector<std::string>;
  // "AAB" yields only A and B because the second A comes from the cache. No list holds "stale" or
  // a letter of an earlier text.
  EXPECT_EQ(cached, (std::vector<V>{V{"A", "B"}, V{"C", "D"}, V{"E"}}));
}

TEST(TextEffects, TheEditorFontDrawsEveryLetterAndTheExtentHoldsTheLines) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  f.project.SetFont("", {24, false, false, "Arial"});
  f.S().SetInteger(G::DynamicText, "TextPosX", 30);
  f.S().SetInteger(G::DynamicText, "TextPosY", 40);
  // The position is set both in the editor settings and on the project's animated text 1.
  f.project.AnimatedTextPosition(1) = {30, 40};
  SetAnimatedText(f.project, 1, "Hi\r\nyou");
  TMovieModel m = f.ComposeAndRead();
  std::vector<TLetterView> letters = Letters(m, 1);
  // "\r\n" breaks the line without a letter clip of its own, leaving H, i, y, o, u.
  ASSERT_EQ(letters.size(), 5u);
  for (const TLetterView& l : letters) EXPECT_EQ(l.content, 0);
  TFontDescription font{"Arial", FontPixels(24)};
  TTextExtent line1 = MeasureText(font, std::u16string(u"Hi")), line2 = MeasureText(font, std::u16string(u"you"));
  // The extent is as wide as the wider line and as high as both line heights together.
  EXPECT_EQ(f.project.Extent("Animated Text1"),
            (TSiteExtent{std::max(line1.Width, line2.Width), line1.Height + line2.Height}));
  // Text 1's wrapper is at main depth 1000.
  const TTimelineModel& letterSprite = m.SpriteAt(m.SpriteAt(m.main, 1000), 1000);
  const TPlaced* block = letterSprite.At(1000);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->x, 30);
  EXPECT_EQ(block->y, 40);
}

TEST(TextEffects, AMissingEffectTemplateStopsTheCompositionNamingItAndLeavesTheProjectAsItWas) {
  TComposeFixture f;
  // Comet is on only while SetAnimatedText takes its settings snapshot, so only the text's stored
  // block asks for the effect.
  f.S().SetFlag(G::DynamicText, "FontBackgroundEffectNone", false);
  f.S().SetFlag(G::DynamicText, "FontBackgroundEffectComet", true);
  SetAnimatedText(f.project, 1, "Go");
  f.S().SetFlag(G::DynamicText, "FontBackgroundEffectComet", false);
  f.S().SetFlag(G::DynamicText, "FontBackgroundEffectNone", true);
  f.project.SetExtent("Static Text2", {5, 6});
  // The project is saved as text first, so the failed composition can be shown to have changed
  // nothing.
  const std::string before = f.project.WriteProjectText();

  // ComposeMovie is called directly so the exception reaches this test.
  TCompositionContext context{f.project, f.Workspace(), f.view};
  try {
    ComposeMovie(context);
    FAIL() << "the composition went on without the effect";
  } catch (const ETemplateAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("comet"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f.project.WriteProjectText(), before);
  EXPECT_EQ(f.project.Extent("Static Text2"), (TSiteExtent{5, 6}));
  EXPECT_FALSE(f.S().Flag(G::DynamicText, "FontBackgroundEffectComet")) << "the editor keeps its own settings";

  // With the template the copies stand along the letters at 899 and 1001.
  WriteTemplate(f, "COMET", 30, 30, 9);
  // Fresh builders for the second run, now that the template exists.
  f.builders = ProgramElementBuilders();
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& letters = m.SpriteAt(m.SpriteAt(m.main, 1000), 1000);
  EXPECT_EQ(letters.Depths(), (std::vector<uint16_t>{899, 1001, 1000}));
  const TTimelineModel& effects = m.SpriteAt(letters, 899);
  // Three copies of the effect stand inside the sprite at depth 899.
  EXPECT_EQ(effects.Depths(), (std::vector<uint16_t>{100, 200, 101}));
  EXPECT_EQ(effects.placed[2].frame, 4) << "three frames between copies";
  // The first copy is the 9-frame COMET template.
  EXPECT_EQ(m.spriteHeaderFrames.at(effects.placed[0].id), 9);
}

// ---- fly text and static texts

void WriteFlyTextComponent(TComposeFixture& f) {
  // The component's 7 frames identify it where the holder places it.
  WriteBytes(f.folder.program / "albumboader" / "flytexteffect.swf", BoxMovie(200, 40, true, 7));
}

TEST(TextEffects, TheFlyTextHolderCarriesItsSettingsAndTheStaticTextsStandAtTheirDepths) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  WriteFlyTextComponent(f);
  // HTMLTopicbgeffect6 chooses this 12-frame template, and DescriptionBGEffect5 puts it behind
  // text 5 alone.
  WriteTemplate(f, "flytextbgeffect6", 100, 50, 12);
  for (int k = 1; k <= 12; ++k) f.S().SetFlag(G::StaticText, "HTMLTopicbgeffect" + std::to_string(k), k == 6);
  // Text 1 feeds the fly text; its "\r\n" reaches the script as "\n".
  f.project.SetTextBlock("TextMemo1", "Fly\r\naway");
  f.project.SetTextBlock("TextMemo2", "Second");
  f.project.SetTextBlock("TextMemo5", "Fifth");
  TSettingStore& s = f.S();
  s.SetInteger(G::StaticText, "Description1PosX", 15);
  s.SetInteger(G::StaticText, "Description1PosY", 25);
  s.SetInteger(G::StaticText, "Description1Fontsize", 30);
  // Pure red arrives in the script as 0xFF0000.
  s.SetColour(G::StaticText, "Description1color", SiteRGB(255, 0, 0));
  // The effect indexes 4 and 2 reach the script as 5 and 3. Delays and char styles pass through
  // unchanged.
  s.SetIndex(G::StaticText, "Description1FontInEffect", 4);
  s.SetIndex(G::StaticText, "Description1FontOutEffect", 2);
  s.SetInteger(G::StaticText, "Description1FontInDelay", 3);
  s.SetInteger(G::StaticText, "Description1FontOutDelay", 40);
  s.SetIndex(G::StaticText, "Description1FontInCharStyle", 2);
  s.SetIndex(G::StaticText, "Description1FontOutCharStyle", 1);
  s.SetFlag(G::StaticText, "Description1shadow", true);
  for (int k = 1; k <= 6; ++k) s.SetFlag(G::StaticText, "DescriptionBGEffect" + std::to_string(k), k == 5);
  s.SetInteger(G::StaticText, "Description2PosX", 100);
  s.SetInteger(G::StaticText, "Description2PosY", 120);
  // Static text 2's extent is checked below in this bold Arial 12.
  f.project.SetFont("2-2", {12, true, false, "Arial"});
  TMovieModel m = f.ComposeAndRead();

  // The fly text holder sprite stands at main depth 997.
  const TPlaced* fly = m.main.At(997);
  ASSERT_TRUE(fly);
  EXPECT_EQ(fly->name, "Display_flytext");
  const TTimelineModel& sprite = m.Sprite(fly->id);
  // The effect only behind text 5, whose box is on.
  EXPECT_EQ(sprite.Depths(), (std::vector<uint16_t>{1601, 1121, 1150, 1151}));
  EXPECT_EQ(m.spriteHeaderFrames.at(sprite.At(1150)->id), 12);
  const TPlaced* holderPlace = sprite.At(1601);
  EXPECT_EQ(holderPlace->name, "flytext1");
  EXPECT_EQ(holderPlace->x, 15);
  EXPECT_EQ(holderPlace->y, 25);
  EXPECT_EQ(sprite.At(1121)->x, 100);
  EXPECT_EQ(sprite.At(1121)->y, 120);

  const TTimelineModel& holder = m.Sprite(holderPlace->id);
  EXPECT_EQ(holder.frames, 22);
  // The settings script is on frame 2, and another script is on frame 13 of the 22.
  EXPECT_EQ(holder.ScriptFrames(), (std::vector<int>{2, 13}));
  auto expected = ScriptBytes([](TFlashActionScript& a) {
    SetMember(a, "target_textinfo", TextValue("Fly\naway"));
    SetMember(a, "target_textsize", IntegerValue(30));
    SetMember(a, "target_textcolor", IntegerValue(0xFF0000));
    SetMember(a, "target_text_in_effect", IntegerValue(5));
    SetMember(a, "target_text_out_effect", IntegerValue(3));
    SetMember(a, "target_text_in_delay", IntegerValue(3));
    SetMember(a, "target_text_out_delay", IntegerValue(40));
    SetMember(a, "target_text_in_char", IntegerValue(2));
    SetMember(a, "target_text_out_char", IntegerValue(1));
  });
  EXPECT_EQ(holder.ScriptOf(2), expected);
  ASSERT_EQ(holder.placed.size(), 1u);
  // The component is placed on frame 3, one frame after the script that sets its members, at depth
  // 1 and y 5.
  EXPECT_EQ(holder.placed[0].frame, 3);
  EXPECT_EQ(holder.placed[0].depth, 1);
  EXPECT_EQ(holder.placed[0].y, 5);
  EXPECT_EQ(m.spriteHeaderFrames.at(holder.placed[0].id), 7) << "the fly text component";

  // Extents for the layer list: the static text in its font, the fly text at its size.
  TTextExtent second = MeasureText(TFontDescription{"Arial", FontPixels(12), true}, std::u16string(u"Second"));
  EXPECT_EQ(f.project.Extent("Static Text2"), (TSiteExtent{second.Width, second.Height}));
  TSiteExtent flyExtent = f.project.Extent("Fly Effect Text");
  TTextExtent away = MeasureText(TFontDescription{"Arial", 30, true}, std::u16string(u"away"));
  EXPECT_EQ(flyExtent.width, away.Width);
  // "Fly\naway" has two lines at size 30. The wider one, "away", sets the width, and the height is
  // both line heights plus 5.
  EXPECT_EQ(flyExtent.height, 2 * away.Height + 5);
  // The layer list is built after composing so each element takes the extent its builder recorded.
  f.project.BuildLayerList();
  for (const char* name : {"Static Text2", "Static Text5", "Fly Effect Text"}) {
    const TSiteElement* e = f.project.FindElement(name);
    ASSERT_TRUE(e) << name;
    EXPECT_EQ((TSiteExtent{e->width, e->height}), f.project.Extent(name)) << name;
  }
  EXPECT_EQ(f.project.FindElement("Static Text2")->x, 100);
  EXPECT_FALSE(f.project.FindElement("Static Text3")) << "no text, no entry";
}

// The static-text editor's preview shows a light text on black and a dark one
// on white: 0.5 red + 0.3 green + 0.2 blue above 128 is light.
TEST(TextEffects, ThePreviewStandsOnBlackBehindALightTextAndOnWhiteOtherwise) {
  TComposeFixture f;
  WriteFlyTextComponent(f);
  f.project.SetTextBlock("TextMemo1", "Preview");
  struct Case {
    int red, green, blue;
    bool onBlack;
  };
  // Each case's comment gives its weighted sum, 0.5 R + 0.3 G + 0.2 B, for example 0.5 * 255 + 0.3
  // * 255 = 204 for yellow.
  for (const Case& c : {Case{192, 192, 192, true},   // the initial colour: 192
                        Case{255, 255, 0, true},     // yellow: 204
                        Case{0, 0, 255, false},      // blue: 51
                        Case{128, 128, 128, false},  // 128 is not above 128
                        Case{129, 128, 128, true},   // 128.5 is
                        Case{0, 0, 0, false}}) {
    const int32_t colour = SiteRGB(c.red, c.green, c.blue);
    SCOPED_TRACE(colour);
    f.S().SetColour(G::StaticText, "Description1color", colour);
    // The decision function and the written preview are checked to agree.
    EXPECT_EQ(FlyTextPreviewOnBlack(colour), c.onBlack);
    const std::filesystem::path swf = f.out / "preview.swf";
    WriteFlyTextPreview(f.project, f.Workspace(), swf);
    const TMovieModel m = ReadMovieModel(swf);
    const TSWFSetBackgroundColor* paper = nullptr;
    for (const auto& entry : m.reader->TagList)
      if (auto* tag = dynamic_cast<TSWFSetBackgroundColor*>(entry->Object)) paper = tag;
    ASSERT_NE(paper, nullptr);
    const uint8_t expected = c.onBlack ? 0 : 255;
    // Black paper is 0, 0, 0 and white paper is 255, 255, 255.
    EXPECT_EQ(std::tuple(paper->Color.R, paper->Color.G, paper->Color.B), std::tuple(expected, expected, expected));
  }
}

TEST(TextEffects, TheLayerListShowsEveryStaticTextWithTheExtentItsBuilderRecorded) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  WriteFlyTextComponent(f);
  f.project.SetTextBlock("TextMemo1", "Fly");
  for (int k = 2; k <= 6; ++k) {
    // Text k is k letters W, so each text is longer than the one before in the same font.
    f.project.SetTextBlock("TextMemo" + std::to_string(k), std::string(size_t(k), 'W'));
    // PosY is 20 * k, so text 4 stands at y 80.
    f.S().SetInteger(G::StaticText, "Description" + std::to_string(k) + "PosY", 20 * k);
  }
  f.ComposeAndRead();
  f.project.BuildLayerList();
  std::vector<std::string> names;
  for (const TSiteElement& e : f.project.Elements())
    if (e.name.starts_with("Static Text") || e.name == "Fly Effect Text") {
      names.push_back(e.name);
      EXPECT_EQ((TSiteExtent{e.width, e.height}), f.project.Extent(e.name)) << e.name;
      EXPECT_GT(e.width, 0) << e.name;
    }
  // Text 1 appears only as the fly text, after the static texts listed from 6 down to 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Static Text6", "Static Text5", "Static Text4", "Static Text3",
                                             "Static Text2", "Fly Effect Text"}));
  // Longer texts in the same font are wider.
  EXPECT_GT(f.project.Extent("Static Text6").width, f.project.Extent("Static Text5").width);
  EXPECT_EQ(f.project.FindElement("Static Text4")->y, 80);
}

TEST(TextEffects, NoTextsNoFlyTextAndAMissingBackgroundEffectStopsTheComposition) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  TMovieModel m = f.ComposeAndRead();
  // With no texts, nothing stands at depth 997.
  EXPECT_FALSE(m.main.At(997));

  f.project.SetTextBlock("TextMemo3", "Three");
  // Turning on text 3's background box needs a template that was never written; the error must
  // name it.
  f.S().SetFlag(G::StaticText, "DescriptionBGEffect3", true);
  try {
    f.Compose();
    FAIL() << "composed without the background effect";
  } catch (const ETemplateAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("flytextbgeffect3"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace marvique::test
