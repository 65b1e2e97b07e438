// The MP3 frame parser: frame count, sample rate, channels and VBR headers of
// real files (encoded by lame, checked against mediainfo's view of them in
// tests/data/sounds/manifest.tsv), header arithmetic of every version and
// layer, ID3 tags, garbage between frames, truncated and random input.

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/MPEGaudio.h"
#include "authoring/SoundReader.h"
#include "tests/authoring/SoundTestKit.h"

namespace marvique::test {
namespace {

TMPEGaudio Parse(const std::vector<uint8_t>& bytes) {
  TMPEGaudio mp3;
  mp3.ReadFromBuffer(bytes);
  return mp3;
}

// The frames as a reader of the file would play them.
std::vector<std::vector<uint8_t>> FrameBytes(const TMPEGaudio& mp3, const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<uint8_t>> frames;
  for (const TMP3FrameInfo& f : mp3.Frames)
    frames.emplace_back(bytes.begin() + f.Position, bytes.begin() + f.Position + f.Length);
  return frames;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kInfo = "Info", kXing = "Xing";

TEST(Mp3Frames, ParserAgreesWithMediainfoOnEveryFixture) {
  std::vector<Mp3Fixture> manifest = Mp3Manifest();
  ASSERT_EQ(manifest.size(), 11u) << "tests/data/sounds/manifest.tsv";
  for (const Mp3Fixture& f : manifest) {
    SCOPED_TRACE(f.file);
    std::vector<uint8_t> bytes = ReadBytes(SoundFile(f.file));
    TMPEGaudio mp3 = Parse(bytes);
    ASSERT_TRUE(mp3.FrameFound);
    EXPECT_EQ(mp3.Header.VersionName(), "MPEG-" + f.version);
    EXPECT_EQ(mp3.Header.Layer, f.layer);
    EXPECT_EQ(mp3.Header.SampleRate(), uint32_t(f.rate));
    EXPECT_EQ(mp3.Header.Channels(), uint32_t(f.channels));
    EXPECT_EQ(mp3.AudioFrameCount(), uint32_t(f.frames));
    EXPECT_EQ(mp3.SampleCount(), uint64_t(f.frames) * mp3.Header.SamplesPerFrame());

    // lame writes a "Xing" frame for VBR, an "Info" frame for CBR; none with
    // -t, nor when a frame is too small to hold it (low rates in mono).
    auto head = bytes.begin() + std::min<ptrdiff_t>(bytes.size(), mp3.DataStart() + 200);
    bool tagged = std::search(bytes.begin(), head, kInfo.begin(), kInfo.end()) != head ||
                  std::search(bytes.begin(), head, kXing.begin(), kXing.end()) != head;
    TMP3VbrKind expected = !tagged           ? TMP3VbrKind::None
                           : f.mode == "VBR" ? TMP3VbrKind::Xing
                                             : TMP3VbrKind::Info;
    EXPECT_EQ(tagged, f.file.find("notag") == std::string::npos && mp3.FrameLength > 120);
    EXPECT_EQ(mp3.VbrKind, expected);
    if (expected != TMP3VbrKind::None) {
      EXPECT_TRUE(mp3.HasVbrFrames && mp3.HasVbrBytes);
      EXPECT_EQ(mp3.VbrFrames, uint32_t(f.frames));
      EXPECT_EQ(mp3.Frames.size(), size_t(f.frames) + 1) << "the header frame is listed too";
    }

    // The frames follow each other from the first to the end of the audio.
    EXPECT_EQ(mp3.SkippedBytes, 0u);
    EXPECT_EQ(mp3.TrailingBytes, 0u);
    uint64_t pos = mp3.DataStart();
    for (const TMP3FrameInfo& frame : mp3.Frames) {
      EXPECT_EQ(frame.Position, pos);
      EXPECT_EQ(bytes[frame.Position], 0xFF);
      pos += frame.Length;
    }
    EXPECT_EQ(pos, mp3.FileSize - mp3.TID3v1);
    if (f.mode == "CBR") {
      for (const TMP3FrameInfo& frame : mp3.Frames) EXPECT_EQ(frame.Header.BitRate(), mp3.Header.BitRate());
    }
  }
}

TEST(Mp3Frames, Id3TagsAreSkipped) {
  // A 2048-byte ID3v2 tag and an ID3v1 tag around 44.1 kHz stereo frames.
  std::vector<uint8_t> bytes = ReadBytes(SoundFile("m1-44k-stereo-128-id3.mp3"));
  TMPEGaudio mp3 = Parse(bytes);
  EXPECT_EQ(mp3.TID3v2, 2048u);
  EXPECT_EQ(mp3.TID3v1, 128u);
  EXPECT_EQ(mp3.FramePosition, 0u);
  EXPECT_EQ(mp3.DataStart(), 2048u);
  EXPECT_EQ(mp3.DataSize(), bytes.size() - 2048 - 128);

  // lame's own tags: a text-filled ID3v2 tag first, an ID3v1 tag last.
  bytes = ReadBytes(SoundFile("m1-32k-stereo-96-lametags.mp3"));
  mp3 = Parse(bytes);
  EXPECT_GT(mp3.TID3v2, 10u);
  EXPECT_EQ(mp3.FramePosition, 0u);
  EXPECT_EQ(mp3.TID3v1, 128u);

  // A tag size beyond the file's end counts as no tag.
  std::vector<uint8_t> bad = ReadBytes(SoundFile("m2-22k-stereo-64.mp3"));
  std::vector<uint8_t> header = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  mp3 = Parse(Concat(header, bad));
  EXPECT_EQ(mp3.TID3v2, 0u);
  EXPECT_TRUE(mp3.FrameFound);
  EXPECT_EQ(mp3.FramePosition, 10u);
}

TEST(Mp3Frames, XingHeaderGivesFramesAndDuration) {
  TMPEGaudio mp3 = Parse(ReadBytes(SoundFile("vbr-44k-stereo-xing.mp3")));
  ASSERT_EQ(mp3.VbrKind, TMP3VbrKind::Xing);
  EXPECT_DOUBLE_EQ(mp3.Duration, mp3.VbrFrames * 1152.0 / 44100);
  EXPECT_EQ(mp3.VbrBytes, mp3.DataSize());
  // The bit rate changes from frame to frame.
  std::set<uint32_t> rates;
  for (const TMP3FrameInfo& f : mp3.Frames) rates.insert(f.Header.BitRate());
  EXPECT_GT(rates.size(), 1u);
}

struct HeaderCase {
  std::vector<uint8_t> bytes;
  const char* version;
  int layer;
  uint32_t bitRate, sampleRate, samples, length, channels;
};

TEST(Mp3FrameHeader, RatesAndLengthsOfEveryVersionAndLayer) {
  const HeaderCase cases[] = {
      // MPEG-1 layer III 128 kbit/s 44.1 kHz: 417.96 bytes, so 417 or 418 with the pad bit.
      {{0xFF, 0xFB, 0x90, 0x44}, "MPEG-1", 3, 128000, 44100, 1152, 417, 2},
      {{0xFF, 0xFB, 0x92, 0xC4}, "MPEG-1", 3, 128000, 44100, 1152, 418, 1},
      {{0xFF, 0xFB, 0xE4, 0x00}, "MPEG-1", 3, 320000, 48000, 1152, 960, 2},
      {{0xFF, 0xFA, 0x18, 0x00}, "MPEG-1", 3, 32000, 32000, 1152, 144, 2},  // with CRC
      {{0xFF, 0xF3, 0x80, 0xC4}, "MPEG-2", 3, 64000, 22050, 576, 208, 1},
      {{0xFF, 0xF3, 0x88, 0x00}, "MPEG-2", 3, 64000, 16000, 576, 288, 2},
      {{0xFF, 0xE3, 0x18, 0xC0}, "MPEG-2.5", 3, 8000, 8000, 576, 72, 1},
      {{0xFF, 0xE3, 0x54, 0x00}, "MPEG-2.5", 3, 40000, 12000, 576, 240, 2},
      {{0xFF, 0xFD, 0x80, 0xC0}, "MPEG-1", 2, 128000, 44100, 1152, 417, 1},
      {{0xFF, 0xFF, 0xE8, 0x00}, "MPEG-1", 1, 448000, 32000, 384, 672, 2},
      {{0xFF, 0xF7, 0x12, 0x00}, "MPEG-2", 1, 32000, 22050, 384, 72, 2},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::optional<TMP3FrameHeader> h = TMP3FrameHeader::Parse(c.bytes.data());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->VersionName(), c.version);
    EXPECT_EQ(h->Layer, c.layer);
    EXPECT_EQ(h->BitRate(), c.bitRate);
    EXPECT_EQ(h->SampleRate(), c.sampleRate);
    EXPECT_EQ(h->SamplesPerFrame(), c.samples);
    EXPECT_EQ(h->FrameLength(), c.length);
    EXPECT_EQ(h->Channels(), c.channels);
  }
}

TEST(Mp3FrameHeader, InvalidHeadersAreRefused) {
  const std::vector<std::vector<uint8_t>> invalid = {
      {0xFE, 0xFB, 0x90, 0x44},  // no sync
      {0xFF, 0xDB, 0x90, 0x44},  // only 10 sync bits
      {0xFF, 0xEB, 0x90, 0x44},  // reserved version
      {0xFF, 0xF9, 0x90, 0x44},  // reserved layer
      {0xFF, 0xFB, 0x00, 0x44},  // free format bit rate
      {0xFF, 0xFB, 0xF0, 0x44},  // bad bit rate
      {0xFF, 0xFB, 0x9C, 0x44},  // reserved sample rate
      {0xFF, 0xFB, 0x90, 0x46},  // reserved emphasis
  };
  for (const auto& bytes : invalid)
    EXPECT_FALSE(TMP3FrameHeader::Parse(bytes.data())) << ::testing::PrintToString(bytes);
}

// Bytes that are not audio, with a header of the same stream (MPEG-2 layer III
// 64 kbit/s 22.05 kHz stereo) that no frame follows.
std::vector<uint8_t> Garbage(size_t size) {
  std::vector<uint8_t> g(size);
  for (size_t i = 0; i < size; ++i) g[i] = static_cast<uint8_t>("not audio! "[i % 11]);
  if (size > 20) {
    const uint8_t fake[] = {0xFF, 0xF3, 0x80, 0x44};
    std::copy(std::begin(fake), std::end(fake), g.begin() + 7);
  }
  return g;
}

TEST(Mp3Frames, GarbageBetweenFramesIsSkipped) {
  TempDir dir("mp3-garbage");
  const std::vector<uint8_t> clean = ReadBytes(SoundFile("m2-22k-stereo-64.mp3"));
  TMPEGaudio cleanMp3 = Parse(clean);
  ASSERT_GT(cleanMp3.Frames.size(), 12u);

  // Garbage after frames 3 and 10, and 3000 bytes before the first frame.
  std::vector<uint8_t> dirty = Garbage(3000);
  const auto& f = cleanMp3.Frames;
  for (size_t i = 0; i < f.size(); ++i) {
    dirty.insert(dirty.end(), clean.begin() + f[i].Position, clean.begin() + f[i].Position + f[i].Length);
    if (i == 3) dirty = Concat(dirty, Garbage(37));
    if (i == 10) dirty = Concat(dirty, Garbage(1500));
  }
  TMPEGaudio mp3 = Parse(dirty);
  ASSERT_TRUE(mp3.FrameFound);
  EXPECT_EQ(mp3.FramePosition, 3000u);
  EXPECT_EQ(mp3.Frames.size(), f.size());
  EXPECT_EQ(mp3.SkippedBytes, 37u + 1500u);
  EXPECT_EQ(mp3.SkippedRuns, 2u);
  EXPECT_EQ(mp3.AudioFrameCount(), cleanMp3.AudioFrameCount());
  EXPECT_EQ(FrameBytes(mp3, dirty), FrameBytes(cleanMp3, clean));

  // The reader hands on the frames alone and says what it skipped.
  WriteBytes(dir / "dirty.mp3", dirty);
  TWaveReader reader(dir / "dirty.mp3");
  ASSERT_TRUE(reader.Described()) << reader.Problem;
  EXPECT_EQ(reader.ReadAudioData(), std::vector<uint8_t>(clean.begin() + cleanMp3.DataStart(), clean.end()));
  ASSERT_EQ(reader.Warnings.size(), 1u);
  EXPECT_EQ(reader.Warnings[0],
            (dir / "dirty.mp3").string() +
                ": 1537 bytes between MP3 frames (in 2 places) are not audio and were skipped");
}

TEST(Mp3Frames, AnUnconfirmedHeaderIsPassedOver) {
  // A valid header that no second header follows one frame later is not the first frame.
  const std::vector<uint8_t> clean = ReadBytes(SoundFile("m25-8k-mono-8.mp3"));
  std::vector<uint8_t> prefix = {0x00, 0x11, 0xFF, 0xE3, 0x18, 0xC0, 0x22, 0x33};
  TMPEGaudio mp3 = Parse(Concat(prefix, clean));
  ASSERT_TRUE(mp3.FrameFound);
  EXPECT_EQ(mp3.FramePosition, prefix.size());
  EXPECT_EQ(mp3.Frames.size(), Parse(clean).Frames.size());
}

TEST(Mp3Frames, TruncatedLastFrameIsLeftOut) {
  const std::vector<uint8_t> clean = ReadBytes(SoundFile("m1-48k-mono-64-notag.mp3"));
  TMPEGaudio full = Parse(clean);
  std::vector<uint8_t> cut(clean.begin(), clean.end() - 50);
  TMPEGaudio mp3 = Parse(cut);
  EXPECT_EQ(mp3.Frames.size(), full.Frames.size() - 1);
  EXPECT_EQ(mp3.TrailingBytes, full.Frames.back().Length - 50);
}

// Invariants that hold whatever the input: frames lie inside the file, in order, without overlap.
void ExpectSaneAnalysis(const std::vector<uint8_t>& bytes) {
  TMPEGaudio mp3;
  bool found = mp3.ReadFromBuffer(bytes);
  EXPECT_EQ(found, mp3.FrameFound);
  if (!found) {
    EXPECT_TRUE(mp3.Frames.empty());
    return;
  }
  uint64_t pos = mp3.DataStart();
  for (const TMP3FrameInfo& f : mp3.Frames) {
    EXPECT_GE(f.Position, pos);
    pos = f.Position + f.Length;
  }
  EXPECT_LE(pos, bytes.size() - mp3.TID3v1);
}

TEST(Mp3Frames, TruncatedAndRandomInputIsHandled) {
  const std::vector<uint8_t> clean = ReadBytes(SoundFile("m1-44k-stereo-128-id3.mp3"));
  for (size_t n = 0; n <= clean.size(); n += 7)
    ExpectSaneAnalysis(std::vector<uint8_t>(clean.begin(), clean.begin() + n));

  std::mt19937 random(20240601);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes(random() % 6000);
    // Many 0xFF bytes and header-like bytes, so that candidate headers abound.
    for (auto& b : bytes) b = random() % 3 == 0 ? 0xFF : static_cast<uint8_t>(0xE0 | (random() & 0x1F));
    ExpectSaneAnalysis(bytes);
    // Real frames with random bytes overwritten.
    std::vector<uint8_t> damaged = clean;
    for (int i = 0; i < 20; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    ExpectSaneAnalysis(damaged);
  }
}

TEST(Mp3Frames, LayerTwoIsRecognisedButNotTakenAsASound) {
  TempDir dir("mp3-layer2");
  // Five MPEG-1 layer II frames of 417 bytes (128 kbit/s, 44.1 kHz, mono).
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 5; ++i) {
    std::vector<uint8_t> frame(417, 0);
    frame[0] = 0xFF, frame[1] = 0xFD, frame[2] = 0x80, frame[3] = 0xC0;
    bytes = Concat(bytes, frame);
  }
  TMPEGaudio mp3 = Parse(bytes);
  ASSERT_TRUE(mp3.FrameFound);
  EXPECT_EQ(mp3.Header.Layer, 2);
  EXPECT_EQ(mp3.Frames.size(), 5u);

  WriteBytes(dir / "layer2.mp3", bytes);
  TWaveReader reader(dir / "layer2.mp3");
  EXPECT_FALSE(reader.Described());
  EXPECT_EQ(reader.Problem, (dir / "layer2.mp3").string() +
                                ": MPEG-1 layer II audio: a movie can only carry MP3 (layer III) sound");
}

}  // namespace
}  // namespace marvique::test
