// The animated-text wrappers: one per text with letters, at 999 + k, showing
// the letters sprite for FPS x k frames; the animated-text editor takes over
// each text before it is built.

#include <gtest/gtest.h>

#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// Animated text k with its own settings block: effect k, at (10k, 20k).
void SetAnimatedText(TSiteProject& project, int k, const std::string& text) {
  // Saves the DynamicText group and sets it to effect k at (10k, 20k). It writes the group into
  // the AnimatedTextXML block, then restores the saved values, so the per-text values live only in
  // that block and the stored position.
  TSettingStore& s = project.Settings();
  auto saved = s.GroupValues(G::DynamicText);
  s.SetIndex(G::DynamicText, "TextEffectID", k);
  s.SetInteger(G::DynamicText, "TextPosX", 10 * k);
  s.SetInteger(G::DynamicText, "TextPosY", 20 * k);
  project.SetTextBlock("AnimatedText" + std::to_string(k), text);
  project.SetTextBlock("AnimatedTextXML" + std::to_string(k), WriteSettingsBlock(project));
  project.AnimatedTextPosition(k) = {10 * k, 20 * k};
  s.SetGroupValues(G::DynamicText, std::move(saved));
}

TEST(CompositionAnimatedText, ThreeTextsMakeWrappersAt1000To1002WithFpsTimesKFrames) {
  TComposeFixture f;
  f.S().SetInteger(G::Options, "SpeedFPS", 12);
  SetAnimatedText(f.project, 1, "One");
  SetAnimatedText(f.project, 2, "Two\r\nlines");
  SetAnimatedText(f.project, 3, "Three");

  // The builders see the editor holding each text in turn.
  struct Seen {
    std::string text;
    int32_t effect, x, y, width, height;
  };
  std::vector<Seen> seen;
  int resets = 0;
  // Counts the editor resets; one is expected per text that is built.
  f.builders.resetAnimatedText = [&](TCompositionState&) { ++resets; };
  // Width is 7 per byte of the editor's current text and height is 30. "One" measures 21, and
  // "Two\r\nlines" (10 bytes) measures 70.
  f.builders.measureAnimatedText = [](TCompositionState& state) {
    return TMeasuredSize{int(state.project.animatedInputText.size()) * 7, 30};
  };
  // Records what the builder sees for each text: the editor's text, the settings loaded from that
  // text's block, and the size just measured.
  f.builders.animatedText = [&](TCompositionState& state, TFlashSprite&) {
    const TSettingStore& s = state.Settings();
    seen.push_back({state.project.animatedInputText, s.Index(G::DynamicText, "TextEffectID"),
                    s.Integer(G::DynamicText, "TextPosX"), s.Integer(G::DynamicText, "TextPosY"),
                    state.animatedTextWidth, state.animatedTextHeight});
    return TSiteExtent{state.animatedTextWidth, state.animatedTextHeight};
  };
  TMovieModel m = f.ComposeAndRead();

  EXPECT_EQ(resets, 3);
  ASSERT_EQ(seen.size(), 3u);
  const std::string texts[] = {"One", "Two\r\nlines", "Three"};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("text " + std::to_string(k));
    const Seen& s = seen[size_t(k - 1)];
    EXPECT_EQ(s.text, texts[k - 1]);
    EXPECT_EQ(s.effect, k);
    EXPECT_EQ(s.x, 10 * k);
    EXPECT_EQ(s.y, 20 * k);
    EXPECT_EQ(s.width, int(texts[k - 1].size()) * 7) << "measured again for this text";

    // Text k is wrapped at depth 999 + k, so the three texts sit at 1000, 1001 and 1002.
    const TPlaced* wrapper = m.main.At(uint16_t(999 + k));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->name, "Display_animatedtext" + std::to_string(k));
    EXPECT_EQ(wrapper->frame, 1);
    const TTimelineModel& timeline = m.Sprite(wrapper->id);
    // At 12 frames per second, the wrapper for text k runs 12k frames in both its timeline and its
    // sprite header.
    EXPECT_EQ(timeline.frames, 12 * k);
    EXPECT_EQ(m.spriteHeaderFrames[wrapper->id], 12 * k);
    ASSERT_EQ(timeline.placed.size(), 1u);
    EXPECT_EQ(timeline.placed[0].depth, 1000);
    EXPECT_EQ(timeline.placed[0].frame, 1);
    EXPECT_TRUE(m.sprites.count(timeline.placed[0].id)) << "the letters sprite";
    // The project's extent for text k keeps the measured width and the height 30.
    EXPECT_EQ(f.project.Extent("Animated Text" + std::to_string(k)), (TSiteExtent{s.width, 30}));
  }
  // The editor keeps the last text composed.
  EXPECT_EQ(f.project.animatedInputText, "Three");
  // The settings left behind are those of the last text composed: effect 3 and x 30.
  EXPECT_EQ(f.S().Index(G::DynamicText, "TextEffectID"), 3);
  EXPECT_EQ(f.S().Integer(G::DynamicText, "TextPosX"), 30);
  ExpectMoviesReadBack(f.out.path());
}

TEST(CompositionAnimatedText, OnlyTextsWithLettersAreBuiltAndWithoutABuilderTheyHaveNoExtent) {
  TComposeFixture f;  // no animated-text builder: the wrapper holds an empty letters sprite
  f.S().SetInteger(G::Options, "SpeedFPS", 5);
  SetAnimatedText(f.project, 2, "Only the second");
  f.project.SetExtent("Animated Text2", {99, 99});
  TMovieModel m = f.ComposeAndRead();
  // Only text 2 has letters, so depths 1000 and 1002 stay empty.
  EXPECT_FALSE(m.main.At(1000));
  EXPECT_FALSE(m.main.At(1002));
  const TPlaced* wrapper = m.main.At(1001);
  ASSERT_TRUE(wrapper);
  // 5 frames per second times k = 2 gives 10 frames.
  EXPECT_EQ(m.Sprite(wrapper->id).frames, 10);
  // Without a builder, the preset extent of 99 by 99 is reset to zero.
  EXPECT_EQ(f.project.Extent("Animated Text2"), (TSiteExtent{0, 0}));
}

}  // namespace
}  // namespace marvique::test
