// The movie a rebuild writes: the page movie's header, the frames closed after
// the composition's content frame, the one-shot start of the background sound
// and the final stop, as our reader and the oracle parser read temp.swf.

#include <gtest/gtest.h>

#include "compose/RebuildSteps.h"
#include "swf/SoundTags.h"
#include "tests/compose/RebuildTestKit.h"
#include "tests/project/ProjectTestUtil.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

TEST(FinishingFrames, AnEmptyCompositionStopsSixtyOneFramesAfterItsContentFrame) {
  TPipelineFixture f;
  ASSERT_TRUE(f.pipeline.ReadProjectText(MinimalText(
      SettingLine("SWFWidth", "640") + SettingLine("SWFHeight", "300") + SettingLine("SpeedFPS", "15"))));
  TTimeline t = ReadTimeline(f.MovieFile());
  // Frame 1 is the content frame; 55 empty frames, the sound frame and 4 more, the stop and 4 more.
  EXPECT_EQ(t.frameCount, 1 + TFinishingFrames::kTotal);
  EXPECT_EQ(t.headerFrames, 66);
  EXPECT_EQ(t.stopFrames, (std::vector<int>{1 + 61}));
  EXPECT_TRUE(t.soundStartFrames.empty());
  // The page movie: SWF 8, compressed, protected, the stage in twips, the frame rate.
  EXPECT_EQ(t.version, 8);
  EXPECT_TRUE(t.compressed);
  EXPECT_TRUE(t.protect);
  EXPECT_EQ(t.stageWidth, 640 * 20);
  EXPECT_EQ(t.stageHeight, 300 * 20);
  EXPECT_EQ(t.frameRate, 15.0f);
  ExpectMoviesReadBack(f.folders.working);
}

TEST(FinishingFrames, AThemedPageMovieIs600PixelsHigher) {
  TPipelineFixture f;
  f.folders.AddThemes();
  ASSERT_TRUE(f.pipeline.ReadProjectText(MinimalText(SettingLine("SWFWidth", "640") +
                                                     SettingLine("SWFHeight", "300") +
                                                     SettingLine("SWFOption_Webpage_Index", "3"))));
  TTimeline t = ReadTimeline(f.MovieFile());
  EXPECT_EQ(t.stageWidth, 800 * 20);  // the theme's minimum width
  EXPECT_EQ(t.stageHeight, 900 * 20);
}

// A composition like the driver's with a loading screen: five loading frames,
// a background sound defined, the content frame closed.
TComposedMovie ComposeWithSound(TCompositionContext& context) {
  TComposedMovie composed;
  composed.movie = CreatePageMovie(context.project);
  TFlashMovie& movie = *composed.movie;
  movie.ShowFrame(5);
  auto sound = std::make_unique<TSWFDefineSound>();
  sound->SoundID = movie.AllocateCharacterId();
  sound->SoundFormat = 3;  // uncompressed, little-endian
  sound->SoundRate = 1;
  sound->SoundSize16 = false;
  sound->SampleCount = 64;
  sound->Data.assign(64, 0x80);
  composed.backgroundSoundId = sound->SoundID;
  movie.AddObject(std::move(sound));
  movie.ShowFrame();  // the content frame: 6
  return composed;
}

TEST(FinishingFrames, PlayOnceStartsTheBackgroundSoundOnceAfterTheFiftyFiveEmptyFrames) {
  struct Case {
    int option;      // bgsoundoption: 0 "Loop", 1 "Play Once"
    bool withSound;  // the composition added a background sound
    int soundStarts;
  } cases[] = {{1, true, 1}, {0, true, 0}, {1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("bgsoundoption " + std::to_string(c.option) + (c.withSound ? " with" : " without") +
                 " a sound");
    TPipelineFixture f;
    f.composer = [&](TCompositionContext& context) {
      TComposedMovie composed = ComposeWithSound(context);
      if (!c.withSound) composed.backgroundSoundId.reset();
      return composed;
    };
    ASSERT_TRUE(
        f.pipeline.ReadProjectText(MinimalText(SettingLine("bgsoundoption", std::to_string(c.option)))));
    TTimeline t = ReadTimeline(f.MovieFile());
    const int content = 6;
    EXPECT_EQ(t.frameCount, content + 65);
    EXPECT_EQ(t.stopFrames, (std::vector<int>{content + 61}));
    ASSERT_EQ(int(t.soundStartFrames.size()), c.soundStarts);
    if (c.soundStarts) {
      EXPECT_EQ(t.soundStartFrames[0], content + 55 + 1);
      EXPECT_EQ(t.soundStartIds[0], 1);
    }
    ExpectMoviesReadBack(f.folders.working);
  }
}

TEST(FinishingFrames, FramesAddedToAMovieOfOurOwn) {
  // The step on its own: pending frame actions of the composition go with the
  // first finishing frame, the stop with frame 61 after the content frame.
  TFlashMovie movie(0, 0, 100 * 20, 100 * 20, 12, false);
  movie.ShowFrame();
  movie.FrameActions().Play();
  FinishMainTimeline(movie, 7);
  TempDir dir("finish");
  movie.MakeStream();
  movie.SaveToFile(dir / "finish.swf");
  TTimeline t = ReadTimeline(dir / "finish.swf");
  EXPECT_EQ(t.frameCount, 66);
  EXPECT_EQ(t.stopFrames, (std::vector<int>{62}));
  EXPECT_EQ(t.soundStartFrames, (std::vector<int>{57}));
  EXPECT_EQ(t.soundStartIds, (std::vector<uint16_t>{7}));
}

}  // namespace
}  // namespace marvique::test
