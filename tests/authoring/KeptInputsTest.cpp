// Movie files and sounds are kept between rebuilds by their file's path, size
// and modification time. A file replaced on disk by one of the same size is
// read anew; so is one rewritten within the same tick of the clock (its time
// reads as before), since a file changed in the last two seconds is not kept.
// A sound taken from the kept data is written exactly as a fresh one.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FlashSound.h"
#include "swf/SWFStreams.h"
#include "tests/authoring/SoundTestKit.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void Write(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Append16(Bytes& bytes, uint32_t value) {
  bytes.push_back(uint8_t(value));
  bytes.push_back(uint8_t(value >> 8));
}
void Append32(Bytes& bytes, uint32_t value) {
  Append16(bytes, value & 0xFFFF);
  Append16(bytes, value >> 16);
}

// An uncompressed movie of one SetBackgroundColor tag: the colour changes the
// content, never the size.
Bytes Movie(uint8_t red) {
  Bytes body = {0x00};                       // an empty stage rectangle (5 bits of 0)
  Append16(body, 12 << 8);                   // 12 frames a second
  Append16(body, 1);                         // one frame
  Append16(body, uint16_t(9 << 6 | 3));      // SetBackgroundColor, 3 bytes
  body.insert(body.end(), {red, 0x20, 0x30});
  Append16(body, 0);                         // End
  Bytes file = {'F', 'W', 'S', 6};
  Append32(file, uint32_t(8 + body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A 16-bit mono PCM WAVE file at 22,050 Hz of a ramp rising by `step`.
Bytes Wave(uint16_t step) {
  constexpr uint32_t kSamples = 2000, kRate = 22050;
  Bytes file = {'R', 'I', 'F', 'F'};
  Append32(file, 36 + 2 * kSamples);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Append32(file, 16);
  Append16(file, 1), Append16(file, 1), Append32(file, kRate), Append32(file, 2 * kRate);
  Append16(file, 2), Append16(file, 16);
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  Append32(file, 2 * kSamples);
  for (uint32_t i = 0; i < kSamples; ++i) Append16(file, uint16_t(i * step));
  return file;
}

Bytes LoadedBody(const fs::path& file) {
  TSWFStreamReader reader;
  reader.LoadFromFile(file);
  return reader.MainStream();
}

Bytes SoundData(const fs::path& file) { return TFlashSound(nullptr, file).SoundData(); }

TEST(KeptInputs, AMovieOrSoundReplacedOnDiskByOneOfTheSameSizeIsReadAnew) {
  TempDir dir("kept-inputs");
  const auto now = fs::file_time_type::clock::now();
  for (bool sameTick : {false, true}) {
    SCOPED_TRACE(sameTick ? "rewritten within the same tick" : "replaced an hour later");
    // Settled files keep their time an hour and half an hour ago; the file
    // rewritten in the same tick is given the time of its first writing, now.
    const auto first = sameTick ? now : now - std::chrono::hours(1);
    const auto second = sameTick ? now : now - std::chrono::minutes(30);
    const fs::path movie = dir / (std::string(sameTick ? "tick" : "settled") + ".swf");
    const fs::path sound = dir / (std::string(sameTick ? "tick" : "settled") + ".wav");

    Write(movie, Movie(0x10));
    Write(sound, Wave(97));
    fs::last_write_time(movie, first);
    fs::last_write_time(sound, first);
    const Bytes oldBody = LoadedBody(movie), oldSound = SoundData(sound);
    EXPECT_EQ(LoadedBody(movie), oldBody);
    EXPECT_EQ(SoundData(sound), oldSound);

    Write(movie, Movie(0xF0));
    Write(sound, Wave(131));
    fs::last_write_time(movie, second);
    fs::last_write_time(sound, second);
    const Bytes newBody = LoadedBody(movie), newSound = SoundData(sound);
    EXPECT_NE(newBody, oldBody) << "the movie was taken from before its replacement";
    EXPECT_NE(newSound, oldSound) << "the sound was taken from before its replacement";
    ASSERT_EQ(newBody.size(), 7u);  // the tags after the header
    EXPECT_EQ(newBody[2], 0xF0);    // the new background's red
  }
}

// An MP3 file at a rate a movie cannot declare is re-encoded once; the sound
// written from the kept encoding carries the same data, rate, sample count
// and encoder delay as the first.
TEST(KeptInputs, AReencodedMp3IsWrittenFromTheKeptEncodingAsTheFirstTime) {
  TempDir dir("kept-mp3");
  const fs::path file = dir / "m1-48k-mono-64-notag.mp3";
  fs::copy_file(SoundFile("m1-48k-mono-64-notag.mp3"), file);
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  TFlashSound first(nullptr, file);
  ASSERT_TRUE(first.NeedsReencoding());
  std::unique_ptr<TSWFDefineSound> a = first.MakeTag();
  ASSERT_TRUE(first.MP3Data().Reencoded);
  TFlashSound again(nullptr, file);
  std::unique_ptr<TSWFDefineSound> b = again.MakeTag();
  EXPECT_TRUE(again.MP3Data().Reencoded);
  EXPECT_EQ(b->Data, a->Data);
  EXPECT_EQ(b->SoundRate, a->SoundRate);
  EXPECT_EQ(b->SampleCount, a->SampleCount);
  EXPECT_EQ(b->SeekSamples, a->SeekSamples);
  EXPECT_EQ(again.MP3Data().FrameLengths, first.MP3Data().FrameLengths);
}

}  // namespace
}  // namespace marvique::test
