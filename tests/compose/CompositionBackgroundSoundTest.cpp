// The page background (gradient, tiled picture, solid colour, transparent)
// and the page's sounds (the background sound sprite with its loop starter and
// control, the buttons' roll-over sound).

#include <gtest/gtest.h>

#include "compose/CompositionSteps.h"
#include "compose/RebuildPipeline.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/project/ProjectTestUtil.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// The background shape at depth 100 of the main timeline, or none.
const TSWFDefineShape* Background(const TMovieModel& m) {
  // Returns null both when nothing sits at depth 100 and when what sits there is not a shape.
  const TPlaced* at = m.main.At(100);
  if (!at) return nullptr;
  auto it = m.shapes.find(at->id);
  return it == m.shapes.end() ? nullptr : it->second;
}

// Bounds are in twips, 20 per pixel, so a 320 by 150 stage gives 6400 by 3000.
void ExpectBounds(const TSWFDefineShape& shape, int width, int height) {
  EXPECT_EQ(shape.Bounds.Xmin(), 0);
  EXPECT_EQ(shape.Bounds.Ymin(), 0);
  EXPECT_EQ(shape.Bounds.Xmax(), width * 20);
  EXPECT_EQ(shape.Bounds.Ymax(), height * 20);
}

TEST(CompositionBackground, SolidColourFillsTheStageOpaque) {
  TComposeFixture f;
  f.S().SetInteger(G::Options, "SWFWidth", 320);
  f.S().SetInteger(G::Options, "SWFHeight", 150);
  f.S().SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  f.S().SetColour(G::Options, "PageBackGroundSolidColor", SiteRGB(30, 60, 110));
  TMovieModel m = f.ComposeAndRead();
  const TSWFDefineShape* shape = Background(m);
  ASSERT_TRUE(shape);
  EXPECT_EQ(m.main.At(100)->frame, 1);
  ExpectBounds(*shape, 320, 150);
  ASSERT_EQ(shape->FillStyles.size(), 1u);
  auto* fill = dynamic_cast<const TSWFColorFill*>(shape->FillStyles[0].get());
  ASSERT_TRUE(fill);
  // The solid fill takes the setting's colour with alpha 255.
  EXPECT_EQ(fill->Color.ToRGBA(), MakeRGBA(30, 60, 110, 255));
  ExpectMoviesReadBack(f.out.path());
}

TEST(CompositionBackground, GradientsAreLinearOrRadialAboutTheirCorner) {
  struct Case {
    int type;
    uint8_t fillType;
    int xPercent, yPercent;  // radial centre
  };
  // Type 0 is linear (fill type 0x10). Types 1 to 5 are radial (0x12), centred on the four quarter
  // points and then the middle.
  const Case cases[] = {{0, 0x10, 0, 0},   {1, 0x12, 25, 25}, {2, 0x12, 75, 25},
                        {3, 0x12, 25, 75}, {4, 0x12, 75, 75}, {5, 0x12, 50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gradient type " + std::to_string(c.type));
    TComposeFixture f;
    f.S().SetInteger(G::Options, "SWFWidth", 400);
    f.S().SetInteger(G::Options, "SWFHeight", 200);
    f.S().SetFlag(G::Options, "PageBackGroundGradientEnabled", true);
    f.S().SetColour(G::Options, "PageBackGroundGradientStartColor", SiteRGB(255, 0, 0));
    f.S().SetColour(G::Options, "PageBackGroundGradientEndColor", SiteRGB(0, 0, 255));
    f.S().SetIndex(G::Options, "PageBackGroundGradientType", c.type);
    TMovieModel m = f.ComposeAndRead("gradient" + std::to_string(c.type) + ".swf");
    const TSWFDefineShape* shape = Background(m);
    ASSERT_TRUE(shape);
    ExpectBounds(*shape, 400, 200);
    ASSERT_EQ(shape->FillStyles.size(), 1u);
    auto* fill = dynamic_cast<const TSWFGradientFill*>(shape->FillStyles[0].get());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->FillType, c.fillType);
    // The start colour must be the first gradient entry and the end colour the second.
    ASSERT_EQ(fill->GradientCount, 2);
    EXPECT_EQ(fill->GradientColor(1).ToRGBA(), MakeRGBA(255, 0, 0, 255));
    EXPECT_EQ(fill->GradientColor(2).ToRGBA(), MakeRGBA(0, 0, 255, 255));
    // For radial fills, the matrix translation is the centre in twips. Type 2 on 400 by 200 gives
    // x = 400*20*75/100 = 6000 and y = 200*20*25/100 = 1000.
    if (c.fillType == 0x12) {
      EXPECT_NEAR(fill->Matrix.TranslateX, 400 * 20 * c.xPercent / 100, 1);
      EXPECT_NEAR(fill->Matrix.TranslateY, 200 * 20 * c.yPercent / 100, 1);
    }
  }
}

TEST(CompositionBackground, AnImageIsTiledOverTheStageOrOverItselfWhenLarger) {
  struct Case {
    int imageWidth, imageHeight, rectWidth, rectHeight;
  };
  // Each side of the rectangle takes the larger of stage and image. A 30 by 20 tile covers 200 by
  // 100, a 300-wide image widens it to 300, and a 180-tall image raises it to 180.
  for (Case c : {Case{30, 20, 200, 100}, Case{300, 40, 300, 100}, Case{50, 180, 200, 180}}) {
    SCOPED_TRACE(std::to_string(c.imageWidth) + " x " + std::to_string(c.imageHeight));
    TComposeFixture f;
    f.S().SetInteger(G::Options, "SWFWidth", 200);
    f.S().SetInteger(G::Options, "SWFHeight", 100);
    // A two-colour checker BMP goes in the program's photos folder. The setting names it relative
    // to that folder, with a backslash.
    WriteBmp(f.folder.program / "photos" / "texture" / "tile.bmp", c.imageWidth, c.imageHeight,
             [](int x, int y) { return (x + y) % 2 ? 0xFF0000u : 0x00FF00u; });
    f.S().SetFlag(G::Options, "PageBackGroundImageEnabled", true);
    f.S().SetText(G::Options, "PageBackGroundImageEdit", "texture\\tile.bmp");
    TMovieModel m = f.ComposeAndRead();
    const TSWFDefineShape* shape = Background(m);
    ASSERT_TRUE(shape);
    ExpectBounds(*shape, c.rectWidth, c.rectHeight);
    ASSERT_EQ(shape->FillStyles.size(), 1u);
    auto* fill = dynamic_cast<const TSWFImageFill*>(shape->FillStyles[0].get());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->FillType, 0x40) << "a repeating bitmap fill";
    EXPECT_NE(fill->BitmapID, 0);
    // A picture that loads must produce no message.
    EXPECT_TRUE(f.view.messages.empty());
  }
  // The value may also be a path of its own.
  TComposeFixture f;
  // A path outside the photos folder, given in full, is also accepted.
  fs::path own = f.out / "own.bmp";
  WriteBmp(own, 8, 8, [](int, int) { return 0x0000FFu; });
  f.S().SetFlag(G::Options, "PageBackGroundImageEnabled", true);
  f.S().SetText(G::Options, "PageBackGroundImageEdit", own.string());
  TMovieModel m = f.ComposeAndRead();
  EXPECT_TRUE(Background(m));
  ExpectMoviesReadBack(f.out.path());
}

TEST(CompositionBackground, AMissingOrUnreadablePictureIsToldOnceAndLeavesNoBackground) {
  struct Case {
    std::string value;
    std::string message;  // empty: none
  };
  // The missing file yields the full message, None yields none, and a file that exists without a
  // picture yields a message naming it.
  const Case cases[] = {
      {"texture\\missing.jpg", "texture\\missing.jpg file not found !\r\n[SWF Option Background Image]"},
      {"None", ""},
      {"texture\\broken.bmp", "broken.bmp"},  // exists, but holds no picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TComposeFixture f;
    // The broken file is written in every case, but only the third case points the setting at it.
    WriteFileBytes(f.folder.program / "photos" / "texture" / "broken.bmp", "BM not really");
    f.S().SetFlag(G::Options, "PageBackGroundImageEnabled", true);
    f.S().SetText(G::Options, "PageBackGroundImageEdit", c.value);
    TMovieModel m = f.ComposeAndRead();
    EXPECT_FALSE(m.main.At(100));
    EXPECT_EQ(m.main.frames, 1) << "the composition goes on";
    if (c.message.empty()) {
      EXPECT_TRUE(f.view.messages.empty());
    } else {
      // Once, although the background preview draws the same background.
      ASSERT_EQ(f.view.messages.size(), 1u);
      EXPECT_NE(f.view.messages[0].find(c.message), std::string::npos) << f.view.messages[0];
      EXPECT_NE(f.view.messages[0].find("[SWF Option Background Image]"), std::string::npos);
    }
  }
}

// The transparent flag wins even though the image setting names a missing file: there is no shape
// and no message.
TEST(CompositionBackground, TransparentDrawsNothing) {
  TComposeFixture f;
  f.S().SetFlag(G::Options, "PageBackGroundTransparentEnabled", true);
  f.S().SetText(G::Options, "PageBackGroundImageEdit", "texture\\missing.jpg");
  TMovieModel m = f.ComposeAndRead();
  EXPECT_FALSE(m.main.At(100));
  EXPECT_TRUE(f.view.messages.empty());
}

// ---------------------------------------------------------------- sounds

struct TSoundFixture : TComposeFixture {
  // Each sound test starts with a real WAV copied into the program's sound folder and named by
  // bgsound.
  TSoundFixture() {
    fs::copy_file(TestDataDir() / "sounds" / "pcm16-8k-mono.wav", folder.program / "sound" / "loop.wav");
    S().SetText(G::Options, "bgsound", "loop.wav");
  }
};

TEST(CompositionSound, LoopWithoutAControlMakesASpriteOf52Frames) {
  TSoundFixture f;
  f.S().SetIndex(G::Options, "bgsoundoption", 0);  // "Loop"
  f.S().SetIndex(G::Options, "bgsoundcontrol", 0);
  // Uses Compose rather than ComposeAndRead, so the returned background sound id can be compared
  // with the saved movie.
  TComposedMovie composed = f.Compose();
  composed.movie->MakeStream();
  composed.movie->SaveToFile(f.out / "page.swf");
  TMovieModel m = ReadMovieModel(f.out / "page.swf");

  // The sound, exported as "bgsound" and handed to the pipeline.
  ASSERT_EQ(m.sounds.size(), 1u);
  // The movie's one sound is both exported as bgsound and returned as the composition's background
  // sound id.
  EXPECT_EQ(m.exports.at("bgsound"), m.sounds[0]);
  ASSERT_TRUE(composed.backgroundSoundId);
  EXPECT_EQ(*composed.backgroundSoundId, m.sounds[0]);

  // The background sound sprite sits at depth 1301 of the main timeline.
  const TPlaced* placed = m.main.At(1301);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->name, "Display_sound");
  EXPECT_EQ(placed->frame, 1);
  const TTimelineModel& sprite = m.Sprite(placed->id);
  EXPECT_EQ(sprite.frames, 52);
  EXPECT_EQ(m.spriteHeaderFrames[placed->id], 52);
  // 50 empty frames, the loop starter in frame 51, a stop in frame 52.
  ASSERT_EQ(sprite.placed.size(), 1u);
  EXPECT_EQ(sprite.placed[0].depth, 100);
  EXPECT_EQ(sprite.placed[0].frame, 51);
  EXPECT_EQ(m.spriteHeaderFrames[sprite.placed[0].id], StandInFrames("start_sound_loop.swf"));
  EXPECT_EQ(sprite.ScriptFrames(), (std::vector<int>{52}));
  EXPECT_EQ(sprite.ScriptOf(52), ScriptBytes([](TFlashActionScript& s) { s.Stop(); }));
  ExpectMoviesReadBack(f.out.path());
}

TEST(CompositionSound, PlayOnceHasNoLoopStarterAndTheControlStandsAtItsPlace) {
  TSoundFixture f;
  f.S().SetIndex(G::Options, "bgsoundoption", 1);  // "Play Once"
  // Control 3 at (30, 15) is placed in frame 51, at depth 1301 inside the sprite. With Play Once,
  // depth 100 stays empty.
  f.S().SetIndex(G::Options, "bgsoundcontrol", 3);
  f.S().SetInteger(G::Options, "bgsoundcontrolx", 30);
  f.S().SetInteger(G::Options, "bgsoundcontroly", 15);
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& sprite = m.SpriteAt(m.main, 1301);
  EXPECT_EQ(sprite.frames, 52);
  ASSERT_EQ(sprite.placed.size(), 1u);
  const TPlaced& control = sprite.placed[0];
  EXPECT_EQ(control.depth, 1301);
  EXPECT_EQ(control.frame, 51);
  EXPECT_EQ(control.x, 30);
  EXPECT_EQ(control.y, 15);
  EXPECT_EQ(m.spriteHeaderFrames[control.id], StandInFrames("sound_control3.swf"));
  EXPECT_EQ(sprite.ScriptFrames(), (std::vector<int>{52}));
}

TEST(CompositionSound, ASoundFoundNowhereIsSkippedWithoutAMessage) {
  // None, an empty value and a missing file are all skipped silently: no sprite, no export, no
  // sound and no message.
  for (std::string value : {"None", "", "nosuch.mp3"}) {
    SCOPED_TRACE("bgsound \"" + value + "\"");
    TSoundFixture f;
    f.S().SetText(G::Options, "bgsound", value);
    f.S().SetIndex(G::Options, "bgsoundcontrol", 2);
    TComposedMovie composed = f.Compose();
    EXPECT_FALSE(composed.backgroundSoundId);
    composed.movie->MakeStream();
    composed.movie->SaveToFile(f.out / "page.swf");
    TMovieModel m = ReadMovieModel(f.out / "page.swf");
    EXPECT_FALSE(m.main.At(1301));
    EXPECT_TRUE(m.exports.empty());
    EXPECT_TRUE(m.sounds.empty());
    EXPECT_TRUE(f.view.messages.empty());
  }
  // A full path is taken as it is.
  TSoundFixture f;
  // The full path of the copied WAV is found without the sound folder being prepended.
  f.S().SetText(G::Options, "bgsound", (f.folder.program / "sound" / "loop.wav").string());
  EXPECT_TRUE(f.Compose().backgroundSoundId);
}

TEST(CompositionSound, AFileThatHoldsNoSoundIsToldAndTheSpriteIsBuiltAllTheSame) {
  TSoundFixture f;
  // The file begins like a WAV but holds no sound. One message names it, and a sound id is still
  // returned.
  WriteFileBytes(f.folder.program / "sound" / "noise.wav", "RIFF....WAVEjunk that is no sound");
  f.S().SetText(G::Options, "bgsound", "noise.wav");
  TComposedMovie composed = f.Compose();
  EXPECT_TRUE(composed.backgroundSoundId);
  ASSERT_EQ(f.view.messages.size(), 1u);
  EXPECT_NE(f.view.messages[0].find("noise.wav"), std::string::npos) << f.view.messages[0];
}

TEST(CompositionSound, APlayOncePageStartsItsBackgroundSoundAfterTheContentFrame) {
  TPipelineFixture f;  // the pipeline with the composition driver
  fs::create_directories(f.folders.program / "sound");
  fs::copy_file(TestDataDir() / "sounds" / "pcm16-8k-mono.wav", f.folders.program / "sound" / "once.wav");
  ASSERT_TRUE(f.pipeline.ReadProjectText(MinimalText(SettingLine("bgsound", "once.wav") +
                                                     SettingLine("bgsoundoption", "1") +
                                                     SettingLine("preloadindex", "2"))));
  TTimeline t = ReadTimeline(f.MovieFile());
  // Preload index 2 puts five loading frames before content frame 6. The movie then has 6 + 65 =
  // 71 frames, and the sound starts at frame 62.
  const int content = 6;  // five loading frames first
  EXPECT_EQ(t.frameCount, content + 65);
  ASSERT_EQ(t.soundStartFrames, (std::vector<int>{content + 56}));
  TMovieModel m = ReadMovieModel(f.MovieFile());
  // The recorded start refers to the character exported as bgsound.
  EXPECT_EQ(t.soundStartIds[0], m.exports.at("bgsound"));
  EXPECT_FALSE(m.SpriteAt(m.main, 1301).At(100)) << "no loop starter";
  ExpectMoviesReadBack(f.folders.working);
}

TEST(CompositionSound, TheRollOverSoundIdReachesTheButtonBuildersOrIsMinusOne) {
  // Runs once with dee.wav copied into the sound folder and once without it.
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "dee.wav present" : "dee.wav missing");
    TComposeFixture f;  // a new project's roll-over sound is "dee.wav"
    if (present)
      fs::copy_file(TestDataDir() / "sounds" / "pcm8-11k-stereo.wav", f.folder.program / "sound" / "dee.wav");
    f.S().SetIndex(G::Button, "buttonindex1", 3);
    int32_t seen = 0;
    // The button bar builder captures the roll-over sound id carried by the state.
    f.builders.buttonBar = [&](TCompositionState& state, int) { seen = state.mouseOverSoundId; };
    TMovieModel m = f.ComposeAndRead();
    if (present) {
      ASSERT_EQ(m.sounds.size(), 1u);
      EXPECT_EQ(seen, m.sounds[0]);
      EXPECT_TRUE(m.exports.empty()) << "only the background sound is exported";
    } else {
      // Without dee.wav the id stays -1 and the movie holds no sound.
      EXPECT_EQ(seen, -1);
      EXPECT_TRUE(m.sounds.empty());
    }
  }
}

}  // namespace
}  // namespace marvique::test
