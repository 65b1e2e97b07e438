// Sounds in the Ruffle player: every kind of sound file (MP3 of each MPEG
// version, CBR and VBR, at SWF rates and re-encoded from other rates; PCM
// recompressed as ADPCM and kept as PCM; Microsoft ADPCM) becomes a sound
// character that the player loads, starts and measures without an error, and
// sound streams play along the timeline.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/ActionRecords.h"
#include "tests/authoring/SoundTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using Strings = std::vector<std::string>;

// A movie as the system makes its page movie: SWF 8, compressed, pixel units.
std::unique_ptr<TFlashMovie> PageMovie() {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 100 * 20, 60 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(true);
  return movie;
}

void TraceText(TFlashActionScript& s, const std::string& text) {
  s.Push(text);
  s.Trace();
}

// var <var> = new Sound(); <var>.attachSound(<linkage>); trace(<linkage> + " " + Math.round(<var>.duration));
void AttachAndTraceDuration(TFlashActionScript& s, const std::string& var, const std::string& linkage) {
  s.Push({var, int64_t{0}, "Sound"});
  s.Add(std::make_unique<TSWFActionNewObject>());
  s.SetVariable();
  s.Push({linkage, int64_t{1}, var});
  s.GetVariable();
  s.Push("attachSound");
  s.CallMethod();
  s.Pop();
  s.Push(linkage + " ");
  s.Push(var);
  s.GetVariable();
  s.Push("duration");
  s.GetMember();
  s.Push({int64_t{1}, "Math"});
  s.GetVariable();
  s.Push("round");
  s.CallMethod();
  s.Add2();
  s.Trace();
}

std::filesystem::path ScreenshotPath(const std::string& name) {
  return BinaryDir() / "test-screenshots" / "authoring" / (name + ".png");
}

struct SoundCase {
  std::string file;
  int adpcmBits;
  double durationMs;         // as the file holds it
  double toleranceMs = 0.5;  // MP3 re-encoded at another rate: one MP3 frame's time
};

// "<linkage> <ms>" traced by the movie against the expected length.
::testing::AssertionResult TracedDuration(const std::string& trace, const std::string& linkage,
                                          const SoundCase& c) {
  if (trace.rfind(linkage + " ", 0) != 0)
    return ::testing::AssertionFailure() << "traced \"" << trace << "\" for " << linkage;
  double ms = std::atof(trace.c_str() + linkage.size() + 1);
  if (std::abs(ms - c.durationMs) > c.toleranceMs)
    return ::testing::AssertionFailure()
           << c.file << ": the player says " << ms << " ms, the file holds " << c.durationMs << " ms";
  return ::testing::AssertionSuccess();
}

// What the player says when it cannot decode or start a sound (a warning, not an error).
::testing::AssertionResult NoSoundTrouble(const PlayerResult& result) {
  for (const char* trouble : {"Cannot start sound", "Couldn't decode", "Invalid ADPCM"})
    if (result.log.find(trouble) != std::string::npos)
      return ::testing::AssertionFailure() << "the player says \"" << trouble << "\":\n" << result.log;
  return ::testing::AssertionSuccess();
}

TEST(SoundPlayer, EverySoundKindLoadsStartsAndHasItsDuration) {
  std::vector<SoundCase> cases;
  for (const Mp3Fixture& f : Mp3Manifest()) {
    // Files at other rates (48 kHz, 8 kHz MPEG-2.5, ...) are re-encoded at SWF rates.
    bool swfRate = f.rate == 44100 || f.rate == 22050 || f.rate == 11025;
    int perFrame = f.version == "1" ? 1152 : 576;
    double ms = f.frames * perFrame * 1000.0 / f.rate;
    cases.push_back({f.file, 4, std::round(ms), swfRate ? 0.5 : perFrame * 1000.0 / f.rate});
  }
  cases.push_back({"pcm16-22k-mono.wav", 4, 250});
  cases.push_back({"pcm8-11k-stereo.wav", 0, 250});  // kept as PCM
  cases.push_back({"pcm8-11k-stereo.wav", 2, 250});
  cases.push_back({"pcm16-8k-mono.wav", 5, 250});  // resampled to 11025 Hz
  cases.push_back({"msadpcm-22k-stereo.wav", 4, 100});

  TempDir dir("sound-player");
  auto movie = PageMovie();
  TFlashActionScript& script = movie->FrameActions();
  TraceText(script, "started");
  for (size_t i = 0; i < cases.size(); ++i) {
    TFlashSound& sound = movie->AddSound(SoundFile(cases[i].file));
    ASSERT_TRUE(sound.Described()) << sound.Problem();
    sound.SetADPCMBits(cases[i].adpcmBits);
    movie->StartSound(sound.CharacterId);
    // Attached by its linkage name, the sound reports its length in milliseconds.
    std::string linkage = "sound" + std::to_string(i);
    movie->ExportAsset(linkage, sound.CharacterId);
    AttachAndTraceDuration(script, "s" + std::to_string(i), linkage);
  }
  movie->ShowFrame();
  TraceText(movie->FrameActions(), "running");
  movie->FrameActions().Stop();
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "sounds.swf");
  ExpectMoviesReadBack(dir.path());

  PlayerOptions options;
  options.waitMs = 800;
  PlayerResult result = RenderSwf(dir / "sounds.swf", ScreenshotPath("sounds"), options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_TRUE(NoSoundTrouble(result));
  ASSERT_EQ(result.traces.size(), cases.size() + 2) << ::testing::PrintToString(result.traces);
  EXPECT_EQ(result.traces.front(), "started");
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_TRUE(TracedDuration(result.traces[i + 1], "sound" + std::to_string(i), cases[i]));
  EXPECT_EQ(result.traces.back(), "running");
}

TEST(SoundPlayer, SoundStreamsPlayAlongTheTimeline) {
  TempDir dir("sound-player-streams");
  auto movie = PageMovie();
  TFlashSprite& sprite = movie->AddSprite();
  TFlashSoundStream adpcm(SoundFile("pcm16-22k-mono.wav"), 12);
  size_t spriteFrames = AddSoundStream(sprite, adpcm);
  TraceText(sprite.FrameActions(), "sprite stream ended");
  sprite.FrameActions().Stop();
  sprite.ShowFrame();
  movie->PlaceObject(&sprite, 1);

  TFlashSoundStream mp3(SoundFile("m2-22k-stereo-64.mp3"), 12);
  size_t frames = AddSoundStream(*movie, mp3);
  ASSERT_GT(frames, 3u);
  ASSERT_GT(spriteFrames, 1u);
  TraceText(movie->FrameActions(), "main stream ended");
  movie->FrameActions().Stop();
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "streams.swf");
  ExpectMoviesReadBack(dir.path());

  PlayerOptions options;
  options.waitMs = 1500;
  PlayerResult result = RenderSwf(dir / "streams.swf", ScreenshotPath("sound-streams"), options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_TRUE(NoSoundTrouble(result));
  EXPECT_EQ(result.traces, (Strings{"sprite stream ended", "main stream ended"}));
}

// The check above can fail: MP3 data that is no MP3, and the sound of a file
// that is missing (written without data, as ADPCM), are what the player refuses.
TEST(SoundPlayer, BrokenSoundDataIsNoticed) {
  TempDir dir("sound-player-broken");
  auto movie = PageMovie();
  TFlashSound& missing = movie->AddSound(dir / "missing.wav");
  auto garbage = std::make_unique<TSWFDefineSound>();
  garbage->SoundID = movie->AllocateCharacterId();
  garbage->SoundFormat = sfMP3;
  garbage->SoundRate = 3;
  garbage->SampleCount = 44100;
  for (int i = 0; i < 4000; ++i) garbage->Data.push_back(uint8_t(i * 7919 % 251));
  uint16_t garbageId = garbage->SoundID;
  movie->AddObject(std::move(garbage));
  movie->StartSound(missing.CharacterId);
  movie->StartSound(garbageId);
  TraceText(movie->FrameActions(), "started");
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "broken.swf");

  PlayerResult result = RenderSwf(dir / "broken.swf", ScreenshotPath("sounds-broken"));
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_FALSE(NoSoundTrouble(result));
  EXPECT_EQ(result.traces, Strings{"started"});
}

}  // namespace
}  // namespace marvique::test
