// Sound characters and sound streams: what DefineSound carries for MP3, PCM
// and Microsoft ADPCM files (rates, sizes, sample counts, the data), the SWF
// ADPCM encoding (checked with a decoder written from the format's
// description), resampling to SWF rates, MP3 at other rates re-encoded at
// SWF rates, a file that cannot be read, the stream blocks of MP3 and ADPCM
// streams, and movies that hold them read back by our reader and the oracle
// parser.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashMovie.h"
#include "authoring/FlashSound.h"
#include "authoring/FlashSprite.h"
#include "authoring/MP3Codec.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/authoring/SoundTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

// Builds a 100 by 100 pixel stage given in twips (20 per pixel) at SWF version 8; the frame rate
// defaults to 12.
std::unique_ptr<TFlashMovie> NewMovie(double fps = 12) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 100 * 20, 100 * 20, fps, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  return movie;
}

// Interleaved frames. Channel c gets a sine at 440 + 220·c Hz (440 left, 660 right) at amplitude
// 12000, plus a 1500 Hz sine at 6000. Peaks stay within 18000, so the int16_t cast never
// overflows.
std::vector<int16_t> Tone(size_t frames, int channels, double rate) {
  std::vector<int16_t> s;
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.push_back(int16_t(12000 * std::sin(2 * std::numbers::pi * (440 + 220 * c) * i / rate) +
                          6000 * std::sin(2 * std::numbers::pi * 1500 * i / rate)));
  return s;
}

// Bytes of SWF ADPCM data: the code size, per packet of up to 4096 samples a
// 22-bit header per channel, then a code per channel for each other sample.
size_t AdpcmBytes(size_t frames, int channels, int bits) {
  // Packets round up: 5512 frames make 2 packets, 4096 make 1 and 4097 make 2.
  size_t packets = (frames + 4095) / 4096;
  // Each packet's first sample rides in its header, so only frames − packets samples take codes.
  // Example: 5512 mono frames at 4 bits take 2 + 2·22 + 5510·4 = 22086 bits.
  size_t totalBits = 2 + packets * 22 * channels + (frames - packets) * channels * bits;
  // Rounds up to whole bytes, so 22086 bits become 2761 bytes. Zero frames still cost one byte for
  // the code size.
  return (totalBits + 7) / 8;
}

TEST(Sound, Mp3WithId3TagsBecomesADefineSoundOfItsFrames) {
  auto movie = NewMovie();
  auto file = SoundFile("m1-44k-stereo-128-id3.mp3");
  std::vector<uint8_t> bytes = ReadBytes(file);
  // The sound is made through the movie, so it joins the movie's sound list and takes the movie's
  // next character id.
  TFlashSound& sound = movie->AddSound(file);
  ASSERT_TRUE(sound.Problem().empty()) << sound.Problem();
  EXPECT_EQ(sound.CharacterId, 1);
  EXPECT_EQ(movie->SoundList().Count(), 1u);
  // In this fixture the leading ID3 tag ends at byte 2048, and the last 128 bytes are a trailing
  // tag. Neither goes into the DefineSound data.
  EXPECT_EQ(sound.DataStart, 2048u);
  EXPECT_EQ(sound.DataSize, bytes.size() - 2048 - 128);
  // MP3 needs at least version 4; the ADPCM sound below needs only 1.
  EXPECT_EQ(sound.MinVersion(), 4);

  std::unique_ptr<TSWFDefineSound> tag = sound.MakeTag();
  EXPECT_EQ(tag->SoundID, 1);
  EXPECT_EQ(tag->SoundFormat, sfMP3);
  // Rate code 3 is the 44 kHz SWF rate.
  EXPECT_EQ(tag->SoundRate, 3);
  EXPECT_TRUE(tag->SoundSize16);
  EXPECT_TRUE(tag->Stereo);
  // 21 MPEG-1 frames of 1152 samples each.
  EXPECT_EQ(tag->SampleCount, 21u * 1152);
  // Data taken unchanged has no encoder delay to skip. Re-encoded data below must have a positive
  // one.
  EXPECT_EQ(tag->SeekSamples, 0);
  EXPECT_EQ(tag->Data, std::vector<uint8_t>(bytes.begin() + 2048, bytes.end() - 128));
}

// Power of one frequency in the first channel of interleaved samples (Goertzel).
double PowerAt(const std::vector<int16_t>& samples, int channels, double rate, double frequency) {
  // Goertzel coefficient for the target frequency at this sample rate.
  const double w = 2 * std::numbers::pi * frequency / rate;
  double s1 = 0, s2 = 0;
  // Steps by the channel count, so only the first channel's samples feed the filter.
  for (size_t i = 0; i < samples.size(); i += channels) {
    double s0 = samples[i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Squared magnitude at the frequency. Its scale is arbitrary; the tests only compare two powers
  // from the same samples.
  return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

// Maps every MPEG sample rate to a SWF rate code. MPEG-1 rates (32, 44.1, 48 kHz) give 3, MPEG-2
// rates give 2 and MPEG-2.5 rates give 1. SWFSoundRate turns the code back into the target rate.
TEST(Sound, RateCodesAndSampleCountsOfEveryMp3) {
  // MP3 at a SWF rate goes in unchanged; any other rate is re-encoded at the
  // SWF rate of its MPEG version.
  const std::map<int, int> codes = {{44100, 3}, {48000, 3}, {32000, 3}, {22050, 2}, {24000, 2},
                                    {16000, 2}, {11025, 1}, {12000, 1}, {8000, 1}};
  for (const Mp3Fixture& f : Mp3Manifest()) {
    SCOPED_TRACE(f.file);
    // A sound is described here with no movie at all, just its file.
    TFlashSound sound(nullptr, SoundFile(f.file));
    ASSERT_TRUE(sound.Described()) << sound.Problem();
    std::unique_ptr<TSWFDefineSound> tag = sound.MakeTag();
    EXPECT_EQ(tag->SoundFormat, sfMP3);
    EXPECT_EQ(tag->SoundRate, codes.at(f.rate));
    EXPECT_EQ(tag->Stereo, f.channels == 2);
    EXPECT_TRUE(tag->SoundSize16);
    // The message after << is only evaluated when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(sound.Warnings().empty()) << sound.Warnings().front();
    // MPEG-1 layer 3 frames hold 1152 samples; MPEG-2 and 2.5 frames hold 576.
    const int perFrame = f.version == "1" ? 1152 : 576;
    const uint32_t fileSamples = uint32_t(f.frames) * perFrame;
    std::vector<uint8_t> bytes = ReadBytes(SoundFile(f.file));
    const uint32_t rate = SWFSoundRate(tag->SoundRate);
    // When the file's rate is already the SWF rate, the frames go in byte for byte from DataStart,
    // and the sample count is frames × samples per frame.
    if (uint32_t(f.rate) == rate) {
      EXPECT_FALSE(sound.NeedsReencoding());
      EXPECT_FALSE(sound.MP3Data().Reencoded);
      EXPECT_EQ(tag->SampleCount, fileSamples);
      EXPECT_EQ(tag->SeekSamples, 0);
      EXPECT_EQ(tag->Data.size(), sound.DataSize);
      EXPECT_TRUE(std::equal(tag->Data.begin(), tag->Data.end(), bytes.begin() + sound.DataStart));
      continue;
    }
    // Re-encoded: the same length, in frames our parser reads at the new rate.
    EXPECT_TRUE(sound.NeedsReencoding());
    EXPECT_TRUE(sound.MP3Data().Reencoded);
    // Compares durations in seconds, allowing one source frame of difference. Counts in samples
    // differ because the rate changed.
    EXPECT_NEAR(double(tag->SampleCount) / rate, double(fileSamples) / f.rate, double(perFrame) / f.rate);
    TMPEGaudio mp3;
    ASSERT_TRUE(mp3.ReadFromBuffer(tag->Data));
    EXPECT_EQ(mp3.Header.SampleRate(), rate);
    EXPECT_EQ(mp3.Header.Layer, 3);
    EXPECT_EQ(int(mp3.Header.Channels()), f.channels);
    EXPECT_EQ(mp3.VbrKind, TMP3VbrKind::None);
    // The re-encoded buffer starts on a frame and ends on one, with no junk or tag bytes around
    // it.
    EXPECT_EQ(mp3.SkippedBytes + mp3.TrailingBytes, 0u);
    const uint32_t newPerFrame = mp3.Header.SamplesPerFrame();
    EXPECT_EQ(newPerFrame, uint32_t(perFrame)) << "the MPEG version stays";
    // The frames hold the encoder's delay, which the player skips, and the sound.
    EXPECT_GT(tag->SeekSamples, 0);
    // The decoded frames must cover the skipped delay plus the sound. At most two frames of
    // padding are allowed beyond that.
    EXPECT_GE(mp3.SampleCount(), tag->SampleCount + uint64_t(tag->SeekSamples));
    EXPECT_LE(mp3.SampleCount(), tag->SampleCount + uint64_t(tag->SeekSamples) + 2 * newPerFrame);
    TMPEGaudio original;
    original.ReadFromBuffer(bytes);
    EXPECT_EQ(mp3.Header.BitRate(), original.Header.BitRate()) << "the bit rate stays";
    // The tones keep their pitch (440 and 660 Hz): played at the new rate, the
    // decoded audio has them, not the pitch the old samples would have there.
    std::string error;
    std::optional<std::vector<int16_t>> pcm = DecodeMP3(tag->Data, uint16_t(f.channels), rate, error);
    ASSERT_TRUE(pcm) << error;
    // If the old samples were only relabelled at the new rate, 440 Hz would play at
    // 440·rate/f.rate. For a 48 kHz file going to 44100 Hz that is about 404 Hz. The 440 Hz power
    // must be over 20 times the power there.
    const double wrongPitch = 440.0 * rate / f.rate;
    EXPECT_GT(PowerAt(*pcm, f.channels, rate, 440), 20 * PowerAt(*pcm, f.channels, rate, wrongPitch));
  }
}

TEST(Sound, Mp3CodecErrorsAreTold) {
  std::string error;
  // Empty input decodes to nothing and fails with a message.
  EXPECT_FALSE(DecodeMP3({}, 1, 44100, error));
  EXPECT_EQ(error, "the MP3 frames decode to no audio");
  std::vector<int16_t> silence(4410 * 3);
  // The encoder refuses three channels at start-up.
  EXPECT_FALSE(EncodeMP3(silence, 3, 44100, 128, error));
  EXPECT_EQ(error, "the MP3 encoder cannot start");
  // One second of mono silence encodes to frames that read back as 128 kbit/s mono.
  std::optional<TMP3Encoding> encoded = EncodeMP3(silence, 1, 44100, 128, error);
  ASSERT_TRUE(encoded) << error;
  TMPEGaudio mp3;
  ASSERT_TRUE(mp3.ReadFromBuffer(encoded->Frames));
  EXPECT_EQ(mp3.Header.BitRate(), 128000u);
  EXPECT_EQ(mp3.Header.ChannelMode, TMP3FrameHeader::ModeMono);
}

// Without any setting, PCM is recompressed with the default 4-bit ADPCM codes.
TEST(Sound, PcmWaveIsWrittenAsFourBitAdpcm) {
  auto file = SoundFile("pcm16-22k-mono.wav");
  TFlashSound sound(nullptr, file);
  std::unique_ptr<TSWFDefineSound> tag = sound.MakeTag();
  EXPECT_EQ(tag->SoundFormat, sfADPCM);
  EXPECT_EQ(tag->SoundRate, 2);
  EXPECT_TRUE(tag->SoundSize16);
  EXPECT_FALSE(tag->Stereo);
  // 5512 samples at 22050 Hz is 0.25 s.
  EXPECT_EQ(tag->SampleCount, 5512u);
  EXPECT_EQ(sound.MinVersion(), 1);
  // Two packets (4096 + 1416 samples).
  EXPECT_EQ(tag->Data.size(), AdpcmBytes(5512, 1, 4));

  int bits = 0;
  // The bits argument receives the code size read from the data's first two bits.
  std::vector<int16_t> decoded = DecodeSWFADPCM(tag->Data, 1, 5512, &bits);
  EXPECT_EQ(bits, 4);
  std::vector<int16_t> original = TWaveReader(file).ReadSamples();
  ASSERT_EQ(decoded.size(), original.size());
  // Sample 4096 opens the second packet, so its raw value sits in the header and must match
  // exactly.
  EXPECT_EQ(decoded[4096], original[4096]) << "a packet opens with the sample itself";
  EXPECT_GT(SignalToNoise(original, decoded), 30);
}

// Every code size from 2 to 5 bits, mono and stereo, 10000 frames each (3 packets).
TEST(Sound, AdpcmCodeSizesAndPackets) {
  for (int channels : {1, 2}) {
    std::vector<int16_t> original = Tone(10000, channels, 22050);
    double lastSnr = 0;
    // Ascending sizes, so each pass must beat the previous SNR by more than 3 dB.
    for (int bits = 2; bits <= 5; ++bits) {
      SCOPED_TRACE(::testing::Message() << channels << " channels, " << bits << " bits");
      std::vector<uint8_t> data = EncodeSWFADPCM(original, uint16_t(channels), bits);
      EXPECT_EQ(data.size(), AdpcmBytes(10000, channels, bits));
      int codeBits = 0;
      std::vector<int16_t> decoded = DecodeSWFADPCM(data, channels, 10000, &codeBits);
      EXPECT_EQ(codeBits, bits);
      ASSERT_EQ(decoded.size(), original.size());
      // Frames 0, 4096 and 8192 open packets, so they are exact in every channel. Interleaved
      // index = frame × channels + channel.
      for (size_t packet : {0, 4096, 8192})
        for (int c = 0; c < channels; ++c)
          EXPECT_EQ(decoded[packet * channels + c], original[packet * channels + c]);
      double snr = SignalToNoise(original, decoded);
      EXPECT_GT(snr, lastSnr + 3) << "each bit more should bring the noise down";
      lastSnr = snr;
    }
  }
  // The packet's step index is the smallest whose step reaches the first difference.
  std::vector<uint8_t> data = EncodeSWFADPCM(std::vector<int16_t>{0, 1000, 2000}, 1, 4);
  // The first three bytes hold exactly 24 bits: the 2-bit code size, the 16-bit first sample and
  // the 6-bit step index. The low 6 bits are therefore the index.
  uint32_t header = uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2];
  EXPECT_EQ(header & 0x3F, 52u) << "step 1060 at index 52 is the first at least 1000";
}

TEST(Sound, SetADPCMBits) {
  // Pairs of given → stored. 0 and 1 both store 0 (no recompression), 2 to 5 store themselves, and
  // anything above 5 stores 5.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 5}, {99, 5}};
  TFlashSound sound(nullptr, SoundFile("pcm16-22k-mono.wav"));
  // A fresh sound starts at 4 bits.
  EXPECT_EQ(sound.ADPCMBits, 4);
  for (auto [given, taken] : cases) {
    sound.SetADPCMBits(given);
    EXPECT_EQ(sound.ADPCMBits, taken) << given;
  }
}

TEST(Sound, WithoutRecompressionPcmIsWrittenUnchanged) {
  for (const char* name : {"pcm16-22k-mono.wav", "pcm8-11k-stereo.wav"}) {
    SCOPED_TRACE(name);
    TFlashSound sound(nullptr, SoundFile(name));
    // Stores 0, which writes the PCM bytes as uncompressed sound.
    sound.SetADPCMBits(1);
    std::unique_ptr<TSWFDefineSound> tag = sound.MakeTag();
    EXPECT_EQ(tag->SoundFormat, sfUncompressed);
    // 8-bit data stays 8-bit and 16-bit stays 16-bit.
    EXPECT_EQ(tag->SoundSize16, sound.Reader->BitsPerSample == 16);
    std::vector<uint8_t> file = ReadBytes(SoundFile(name));
    // Both fixtures keep their audio from byte 44 to the end of the file, and exactly those bytes
    // are written.
    EXPECT_EQ(tag->Data, std::vector<uint8_t>(file.begin() + 44, file.end()));
  }
}

TEST(Sound, ResamplingKeepsTheDuration) {
  // 8 kHz is no SWF rate: the samples go to 11025 Hz, the duration stays 0.25 s.
  TFlashSound sound(nullptr, SoundFile("pcm16-8k-mono.wav"));
  // 2000 samples at 8000 Hz is 0.25 s.
  ASSERT_EQ(sound.Reader->SampleCount, 2000u);
  EXPECT_EQ(sound.RateCode, 1);
  // 0.25 s at 11025 Hz is 2756.25 samples, kept as 2756.
  EXPECT_EQ(sound.SampleCount, 2756u);
  std::vector<int16_t> resampled = sound.ReadSamples();
  EXPECT_EQ(resampled.size(), 2756u);
  std::unique_ptr<TSWFDefineSound> tag = sound.MakeTag();
  EXPECT_EQ(tag->SoundRate, 1);
  std::vector<int16_t> decoded = DecodeSWFADPCM(tag->Data, 1, 2756);
  EXPECT_EQ(decoded.size(), 2756u);
  // The ADPCM data is measured against the resampled samples, not the 8 kHz original.
  EXPECT_GT(SignalToNoise(resampled, decoded), 30);

  // Linear interpolation: a ramp stays a ramp; the last sample is held.
  EXPECT_EQ(Resample(std::vector<int16_t>{0, 100, 200}, 1, 1000, 2000),
            (std::vector<int16_t>{0, 50, 100, 150, 200, 200}));
  // Stereo: each channel is interpolated on its own, and 2 frames become 4.
  EXPECT_EQ(Resample(std::vector<int16_t>{0, 10, 100, 110}, 2, 1000, 2000),
            (std::vector<int16_t>{0, 10, 50, 60, 100, 110, 100, 110}));
  // One second at 48000 Hz stays one second at 44100 Hz.
  EXPECT_EQ(ResampledFrameCount(48000, 48000, 44100), 44100u);
  // Pairs of source rate → SWF rate code. 12000 Hz goes up to code 2 rather than down to 1, and
  // rates above 44100 stay at 3.
  const std::pair<uint32_t, int> holds[] = {{5512, 0},  {5513, 0},  {8000, 1},  {11025, 1}, {12000, 2},
                                            {22050, 2}, {32000, 3}, {44100, 3}, {48000, 3}, {96000, 3}};
  for (auto [rate, code] : holds) EXPECT_EQ(SWFRateCodeToHold(rate), code) << rate;
}

TEST(Sound, MicrosoftAdpcmIsReencodedAsSwfAdpcm) {
  // Pairs of setting → code size written. For Microsoft ADPCM, a setting of 0 or 5 still writes
  // 4-bit codes, while 2 writes 2-bit codes.
  const std::pair<int, int> bitsWritten[] = {{4, 4}, {5, 4}, {0, 4}, {2, 2}};
  // The reference decoding of the same file, cut to the 2205 stereo frames the fact chunk gives.
  std::vector<int16_t> sox = TWaveReader(SoundFile("msadpcm-22k-stereo-decoded.wav")).ReadSamples();
  sox.resize(2 * 2205);
  for (auto [setting, written] : bitsWritten) {
    SCOPED_TRACE(setting);
    TFlashSound sound(nullptr, SoundFile("msadpcm-22k-stereo.wav"));
    sound.SetADPCMBits(setting);
    std::unique_ptr<TSWFDefineSound> tag = sound.MakeTag();
    EXPECT_EQ(tag->SoundFormat, sfADPCM);
    EXPECT_EQ(tag->SoundRate, 2);
    EXPECT_TRUE(tag->Stereo);
    EXPECT_EQ(tag->SampleCount, 2205u);
    int bits = 0;
    std::vector<int16_t> decoded = DecodeSWFADPCM(tag->Data, 2, 2205, &bits);
    EXPECT_EQ(bits, written);
    EXPECT_EQ(tag->Data.size(), AdpcmBytes(2205, 2, written));
    // The floor drops to 20 dB for 2-bit codes.
    EXPECT_GT(SignalToNoise(sox, decoded), written == 4 ? 30 : 20);
  }
}

TEST(Sound, AFileThatCannotBeReadGivesAnEmptySound) {
  auto movie = NewMovie();
  TempDir dir("sound-missing");
  // A missing file still yields a sound in the movie rather than a failure.
  TFlashSound& missing = movie->AddSound(dir / "nowhere.mp3");
  TFlashSound& next = movie->AddSound(SoundFile("m25-8k-mono-8.mp3"));
  EXPECT_EQ(missing.Problem(), (dir / "nowhere.mp3").string() + ": file not found");
  EXPECT_EQ(missing.CharacterId, 1);
  // The unreadable sound keeps id 1, so the sound after it still gets 2.
  EXPECT_EQ(next.CharacterId, 2);
  std::unique_ptr<TSWFDefineSound> tag = missing.MakeTag();
  // With the default ADPCMBits of 4, even an empty sound is typed ADPCM.
  EXPECT_EQ(tag->SoundFormat, sfADPCM) << "ADPCMBits is 4";
  EXPECT_EQ(tag->SoundRate, 0);
  EXPECT_EQ(tag->SampleCount, 0u);
  EXPECT_TRUE(tag->Data.empty());

  auto reader = ReadBack(*movie);
  // Tag code 14 is DefineSound; the empty sound is still written and read back.
  auto* written = FindTag<TSWFDefineSound>(reader->TagList, 14);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->SoundID, 1);
  EXPECT_TRUE(written->Data.empty());
}

TEST(Sound, MoviesWithSoundsReadBack) {
  TempDir dir("sound-movies");
  auto movie = NewMovie();
  std::vector<TFlashSound*> sounds;
  // The six sounds mix MP3 files, PCM at 8 and 16 bits, and Microsoft ADPCM.
  for (const char* name :
       {"m1-44k-stereo-128-id3.mp3", "vbr-22k-mono-notag.mp3", "m25-12k-stereo-24-notag.mp3",
        "pcm16-22k-mono.wav", "pcm8-11k-stereo.wav", "msadpcm-22k-stereo.wav"})
    sounds.push_back(&movie->AddSound(SoundFile(name)));
  // The 8-bit stereo PCM is written uncompressed.
  sounds[4]->SetADPCMBits(0);
  movie->ExportAsset("bgsound", sounds[0]->CharacterId);
  // One start-sound tag for each sound, all with SyncNoMultiple set.
  for (TFlashSound* s : sounds) movie->StartSound(s->CharacterId).SoundInfo.SyncNoMultiple = true;
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "sounds.swf");

  TSWFStreamReader reader(dir / "sounds.swf");
  reader.ParseTags(true, true);
  for (size_t i = 0; i < sounds.size(); ++i) {
    // The i-th DefineSound in the file must match the i-th sound added.
    auto* tag = FindTag<TSWFDefineSound>(reader.TagList, 14, i);
    ASSERT_NE(tag, nullptr);
    std::unique_ptr<TSWFDefineSound> made = sounds[i]->MakeTag();
    EXPECT_EQ(tag->SoundID, made->SoundID);
    EXPECT_EQ(tag->SoundFormat, made->SoundFormat);
    EXPECT_EQ(tag->SampleCount, made->SampleCount);
    EXPECT_EQ(tag->Data, made->Data);
  }
  // Code 15 is StartSound; the first one found must start sound 1.
  auto* start = FindTag<TSWFStartSound>(reader.TagList, 15);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->SoundID, 1);
  EXPECT_TRUE(start->SoundInfo.SyncNoMultiple);
  ExpectMoviesReadBack(dir.path());
}

// ---------------------------------------------------------------- streams

TEST(SoundStream, Mp3BlocksCarryTheFramesInTimelineOrder) {
  auto file = SoundFile("m1-44k-stereo-128-id3.mp3");
  // A stream split over a 12 fps timeline.
  TFlashSoundStream stream(file, 12);
  ASSERT_GT(stream.FrameCount(), 0u);
  std::unique_ptr<TSWFSoundStreamHead2> head = stream.MakeHead();
  EXPECT_EQ(head->StreamCompression, sfMP3);
  EXPECT_EQ(head->StreamRate, 3);
  EXPECT_TRUE(head->StreamStereo);
  // 44100 / 12 = 3675 samples per movie frame.
  EXPECT_EQ(head->SampleCount, 3675);  // 44100 / 12

  // The frames after the Info frame, in order, split by the timeline.
  std::vector<uint8_t> bytes = ReadBytes(file);
  TMPEGaudio mp3;
  mp3.ReadFromBuffer(bytes);
  // The streamed frames start at the second frame of the file, skipping the first (the Info
  // frame).
  const TMP3FrameInfo& second = mp3.Frames[1];
  // Expected bytes run from the second frame to just before the 128-byte trailing tag.
  std::vector<uint8_t> expected(bytes.begin() + second.Position, bytes.end() - 128);
  std::vector<uint8_t> joined;
  uint64_t samples = 0;
  for (size_t k = 0; k < stream.FrameCount(); ++k) {
    std::unique_ptr<TSWFSoundStreamBlock> block = stream.MakeBlock(k);
    // Blocks hold whole MP3 frames only.
    EXPECT_EQ(block->SampleCount % 1152, 0);
    // The block starts where the frame starts or less than one MP3 frame before it.
    EXPECT_EQ(block->SeekSamples, int64_t(std::llround(k * 44100 / 12.0)) - int64_t(samples));
    EXPECT_GE(block->SeekSamples, 0);
    EXPECT_LT(block->SeekSamples, 1152);
    samples += block->SampleCount;
    joined.insert(joined.end(), block->Data.begin(), block->Data.end());
  }
  EXPECT_EQ(samples, 21u * 1152);
  EXPECT_EQ(joined, expected);
  // One past the last frame gives no block.
  EXPECT_EQ(stream.MakeBlock(stream.FrameCount()), nullptr);
}

TEST(SoundStream, Mp3AtAnotherRateStreamsItsReencodedFrames) {
  // 48 kHz is re-encoded at 44100 Hz, the SWF rate of MPEG-1.
  TFlashSoundStream stream(SoundFile("m1-48k-mono-64-notag.mp3"), 12);
  const TFlashSound& sound = stream.Sound();
  ASSERT_TRUE(sound.NeedsReencoding());
  std::unique_ptr<TSWFSoundStreamHead2> head = stream.MakeHead();
  EXPECT_EQ(head->StreamCompression, sfMP3);
  EXPECT_EQ(head->StreamRate, 3);
  EXPECT_FALSE(head->StreamStereo);
  EXPECT_EQ(head->SampleCount, 3675);  // 44100 / 12
  // The head announces the encoder delay the player skips.
  ASSERT_GT(head->LatencySeek, 0) << "the new encoder's delay";

  // Every re-encoded frame once, in order; the timeline starts after the delay.
  TFlashSound copy(nullptr, SoundFile("m1-48k-mono-64-notag.mp3"));
  std::vector<uint8_t> expected = copy.MakeTag()->Data;
  TMPEGaudio mp3;
  ASSERT_TRUE(mp3.ReadFromBuffer(expected));
  std::vector<uint8_t> joined;
  uint64_t samples = 0;
  for (size_t k = 0; k < stream.FrameCount(); ++k) {
    std::unique_ptr<TSWFSoundStreamBlock> block = stream.MakeBlock(k);
    // Like the pass-through case, but every ideal start is shifted by the head's delay.
    EXPECT_EQ(block->SeekSamples,
              int64_t(std::llround(k * 44100 / 12.0)) + head->LatencySeek - int64_t(samples));
    samples += block->SampleCount;
    joined.insert(joined.end(), block->Data.begin(), block->Data.end());
  }
  EXPECT_EQ(stream.MakeBlock(0)->SeekSamples, head->LatencySeek);
  // The blocks carry every re-encoded frame, delay included.
  EXPECT_EQ(samples, mp3.SampleCount());
  EXPECT_EQ(joined, expected);
}

TEST(SoundStream, AdpcmBlocksHoldEachFramesSamples) {
  // At 10 fps each movie frame takes 22050 / 10 = 2205 samples; 5512 = 2205 + 2205 + 1102.
  TFlashSoundStream stream(SoundFile("pcm16-22k-mono.wav"), 10);
  std::unique_ptr<TSWFSoundStreamHead2> head = stream.MakeHead();
  EXPECT_EQ(head->StreamCompression, sfADPCM);
  EXPECT_EQ(head->StreamRate, 2);
  EXPECT_EQ(head->SampleCount, 2205);
  ASSERT_EQ(stream.FrameCount(), 3u);  // 2205 + 2205 + 1102 samples

  std::vector<int16_t> original = TWaveReader(SoundFile("pcm16-22k-mono.wav")).ReadSamples();
  std::vector<int16_t> decoded;
  const size_t sizes[] = {2205, 2205, 1102};
  for (size_t k = 0; k < 3; ++k) {
    std::unique_ptr<TSWFSoundStreamBlock> block = stream.MakeBlock(k);
    // Each block is encoded as its own ADPCM data, with its own code size and first packet header.
    EXPECT_EQ(block->Data.size(), AdpcmBytes(sizes[k], 1, 4));
    std::vector<int16_t> part = DecodeSWFADPCM(block->Data, 1, sizes[k]);
    EXPECT_EQ(part.size(), sizes[k]);
    decoded.insert(decoded.end(), part.begin(), part.end());
  }
  // The blocks decoded one after another must rebuild the whole sound.
  EXPECT_GT(SignalToNoise(original, decoded), 30);
}

TEST(SoundStream, StreamsOnTheMainTimelineAndInSpritesReadBack) {
  TempDir dir("sound-streams");
  {
    auto movie = NewMovie(12);
    TFlashSoundStream stream(SoundFile("vbr-44k-stereo-xing.mp3"), 12);
    // Returns the number of movie frames the stream took.
    size_t frames = AddSoundStream(*movie, stream);
    EXPECT_EQ(frames, stream.FrameCount());
    movie->FrameActions().Stop();
    movie->ShowFrame();
    movie->MakeStream();
    // One frame more than the stream, from the ShowFrame after the stop action.
    EXPECT_EQ(movie->SWFHeader.FrameCount, frames + 1);
    movie->SaveToFile(dir / "mp3-stream.swf");

    auto reader = ReadBack(*movie);
    Codes codes = TagCodes(reader->TagList);
    // Code 45 is the stream head, and it must come first.
    EXPECT_EQ(codes.front(), 45);
    // Code 19 is a stream block: exactly one per stream frame.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 19), long(frames));
    // The second block read back must match the stream's block 1.
    auto* block = FindTag<TSWFSoundStreamBlock>(reader->TagList, 19, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->SampleCount, stream.MakeBlock(1)->SampleCount);
    EXPECT_EQ(block->Data, stream.MakeBlock(1)->Data);
  }
  {
    auto movie = NewMovie(15);
    TFlashSprite& sprite = movie->AddSprite();
    TFlashSoundStream stream(SoundFile("pcm8-11k-stereo.wav"), 15, 3);
    EXPECT_EQ(AddSoundStream(sprite, stream), stream.FrameCount());
    // The stream's frames go into the sprite's timeline, not the movie's.
    EXPECT_EQ(sprite.FrameCount(), stream.FrameCount());
    movie->PlaceObject(&sprite, 1);
    movie->ShowFrame();
    movie->MakeStream();
    movie->SaveToFile(dir / "adpcm-stream-sprite.swf");
  }
  // A file that cannot be read streams nothing.
  auto movie = NewMovie();
  TFlashSoundStream missing(dir / "nowhere.wav", 12);
  EXPECT_FALSE(missing.Sound().Problem().empty());
  // An unreadable file adds no frames and places nothing.
  EXPECT_EQ(AddSoundStream(*movie, missing), 0u);
  EXPECT_TRUE(movie->ObjectList.empty());

  // Both saved movies are checked once more after writing.
  ExpectMoviesReadBack(dir.path());
}

}  // namespace
}  // namespace marvique::test
