// The sound reader on WAVE files (through our RIFF reader) and on files it
// cannot take: PCM, Microsoft ADPCM (compared with sox's own decoding) and MP3
// in a WAVE file; chunk sizes that lie, missing and damaged chunks, formats a
// movie cannot carry, missing files and unknown extensions. Every refusal and
// every repair names the file.

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/SoundReader.h"
#include "tests/authoring/SoundTestKit.h"

namespace marvique::test {
namespace {

// One chunk of a RIFF file under construction. declared replaces the true size in the size field,
// and pad decides whether odd-sized data is followed by its pad byte.
struct Chunk {
  Chunk(std::string id, std::vector<uint8_t> data, std::optional<uint32_t> declared = {}, bool pad = true)
      : id(std::move(id)), data(std::move(data)), declared(declared), pad(pad) {}
  std::string id;
  std::vector<uint8_t> data;
  std::optional<uint32_t> declared;  // a size that lies
  bool pad;                          // the pad byte after odd-sized data
};

// Little-endian, as RIFF stores integers.
std::vector<uint8_t> Le16(uint16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
std::vector<uint8_t> Le32(uint32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Takes a by value, so chained + calls build a byte string left to right without touching their
// arguments.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// A RIFF file; the RIFF size is the true one unless given.
std::vector<uint8_t> Riff(const std::string& form, const std::vector<Chunk>& chunks,
                          std::optional<uint32_t> riffSize = std::nullopt) {
  // The RIFF size counts the form type and the chunks, but not the 8-byte RIFF header itself.
  std::vector<uint8_t> body = Text(form);
  for (const Chunk& c : chunks) {
    body = body + Text(c.id) + Le32(c.declared.value_or(uint32_t(c.data.size()))) + c.data;
    // Padding follows the data's real length, not the declared size.
    if (c.pad && c.data.size() % 2) body.push_back(0);
  }
  // Example: a 16-byte fmt chunk and 2000 data bytes give a body of 4 + 24 + 2008 = 2036 bytes and
  // a 2044-byte file.
  return Text("RIFF") + Le32(riffSize.value_or(uint32_t(body.size()))) + body;
}

// The 16-byte WAVE format block, with block align = channels × bits / 8 and byte rate = rate ×
// align. Bits of 0 make both 0.
Chunk Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<uint8_t> extra = {}) {
  uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  std::vector<uint8_t> d =
      Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
  // An extra area is prefixed with its 16-bit length. The 12-byte MPEG extra makes a 30-byte fmt
  // chunk.
  if (!extra.empty()) d = d + Le16(uint16_t(extra.size())) + extra;
  return {"fmt ", d};
}

// 16-bit mono PCM samples of a ramp.
std::vector<uint8_t> Pcm16(size_t samples) {
  std::vector<uint8_t> d;
  // The ramp steps by 97 per sample and wraps at 16 bits.
  for (size_t i = 0; i < samples; ++i) d = d + Le16(uint16_t(i * 97));
  return d;
}

TEST(SoundWave, PcmFiles) {
  TWaveReader mono(SoundFile("pcm16-22k-mono.wav"));
  ASSERT_TRUE(mono.Described()) << mono.Problem;
  EXPECT_EQ(mono.FormatTag, wftPCM);
  EXPECT_EQ(mono.Channels, 1);
  EXPECT_EQ(mono.SampleRate, 22050u);
  EXPECT_EQ(mono.BitsPerSample, 16);
  EXPECT_EQ(mono.SampleCount, 5512u);  // 0.25 s
  // Data starts at 44 because the file has the plain fmt and data layout.
  EXPECT_EQ(mono.DataStart, 44u);
  // 5512 samples × 2 bytes.
  EXPECT_EQ(mono.DataSize, 11024u);
  EXPECT_DOUBLE_EQ(mono.Duration, 5512.0 / 22050);
  EXPECT_TRUE(mono.Warnings.empty());
  std::vector<int16_t> samples = mono.ReadSamples();
  ASSERT_EQ(samples.size(), 5512u);
  std::vector<uint8_t> file = ReadBytes(SoundFile("pcm16-22k-mono.wav"));
  // Sample 1 is the little-endian pair at bytes 46 and 47.
  EXPECT_EQ(samples[1], int16_t(file[46] | file[47] << 8));

  TWaveReader stereo(SoundFile("pcm8-11k-stereo.wav"));
  ASSERT_TRUE(stereo.Described()) << stereo.Problem;
  EXPECT_EQ(stereo.Channels, 2);
  EXPECT_EQ(stereo.SampleRate, 11025u);
  EXPECT_EQ(stereo.BitsPerSample, 8);
  EXPECT_EQ(stereo.SampleCount, 2756u);
  samples = stereo.ReadSamples();
  ASSERT_EQ(samples.size(), 2 * 2756u);
  file = ReadBytes(SoundFile("pcm8-11k-stereo.wav"));
  // 8-bit samples are unsigned around 128 and scaled by 256. Index 3 is the right channel of frame
  // 1.
  EXPECT_EQ(samples[3], (file[44 + 3] - 128) * 256);
  // ReadAudioData gives the raw data bytes, not samples.
  EXPECT_EQ(stereo.ReadAudioData(), std::vector<uint8_t>(file.begin() + 44, file.end()));
}

TEST(SoundWave, MicrosoftAdpcmDecodesAsSoxDoes) {
  TWaveReader adpcm(SoundFile("msadpcm-22k-stereo.wav"));
  ASSERT_TRUE(adpcm.Described()) << adpcm.Problem;
  EXPECT_EQ(adpcm.FormatTag, wftMSADPCM);
  EXPECT_EQ(adpcm.Channels, 2);
  EXPECT_EQ(adpcm.SampleRate, 22050u);
  EXPECT_EQ(adpcm.ADPCM.BlockAlign, 1024);
  EXPECT_EQ(adpcm.ADPCM.SamplesPerBlock, 1012);
  EXPECT_EQ(adpcm.SampleCount, 2205u) << "the fact chunk's length, without the last block's padding";

  TWaveReader sox(SoundFile("msadpcm-22k-stereo-decoded.wav"));
  ASSERT_TRUE(sox.Described()) << sox.Problem;
  std::vector<int16_t> expected = sox.ReadSamples();
  // The reference decoding holds more samples than the fact chunk gives, so it is cut to 2205
  // stereo frames before the exact comparison.
  expected.resize(2 * 2205);
  EXPECT_EQ(adpcm.ReadSamples(), expected);
}

TEST(SoundWave, MpegAudioInsideAWaveFile) {
  TempDir dir("wave-mpeg");
  std::vector<uint8_t> mp3 = ReadBytes(SoundFile("m2-22k-stereo-64.mp3"));
  // A 12-byte extra area for the MPEG layer 3 format.
  std::vector<uint8_t> extra = Le16(1) + Le32(2) + Le16(208) + Le16(1) + Le16(1393);
  // Format tag 85, 0 bits per sample, and a LIST chunk after the data that must not disturb it.
  std::vector<uint8_t> wave =
      Riff("WAVE", {Fmt(85, 2, 22050, 0, extra), {"data", mp3}, {"LIST", Text("INFOjunk")}});
  WriteBytes(dir / "mpeg.wav", wave);
  TWaveReader reader(dir / "mpeg.wav");
  ASSERT_TRUE(reader.Described()) << reader.Problem;
  EXPECT_EQ(reader.FormatTag, wftMPEGLayer3);
  EXPECT_EQ(reader.SampleRate, 22050u);
  EXPECT_EQ(reader.Channels, 2);
  // 12 bytes of RIFF header + 8 of fmt header + 30 of fmt data + 8 of data header = 58.
  EXPECT_EQ(reader.DataStart, 12u + 8 + 30 + 8);
  // 22 MPEG-2 frames of 576 samples each.
  EXPECT_EQ(reader.SampleCount, 22u * 576);
  EXPECT_EQ(reader.ReadAudioData(), mp3);
}

struct WaveCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  uint64_t dataSize;    // the audio bytes taken (for files that are read)
  std::string warning;  // the only warning expected ("" for none), after "<file>: "
};

// Chunk sizes and RIFF sizes that do not match the file: the documented repairs.
TEST(SoundWave, LyingSizesAreReadUpToTheFileEnd) {
  // 1000 ramp samples, 2000 bytes.
  const std::vector<uint8_t> pcm = Pcm16(1000);
  const WaveCase cases[] = {
      {"data chunk claims 2 GB",
       [&] {
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm, 0x7FFFFFFF}});
       },
       2000, "the \"data\" chunk claims 2147483647 bytes, the file holds 2000 after its header"},
      {"data chunk size left at 0xFFFFFFFF by a streaming writer",
       [&] {
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm, 0xFFFFFFFF}});
       },
       2000, "the \"data\" chunk claims 4294967295 bytes, the file holds 2000 after its header"},
      {"data chunk claims more, file ends inside a sample",
       [&] {
         // 2001 bytes with no pad byte: the odd last byte is half a sample and is dropped.
         return Riff("WAVE",
                     {Fmt(1, 1, 22050, 16), {"data", Pcm16(1000) + std::vector<uint8_t>{7}, 5000, false}});
       },
       2000, "the \"data\" chunk claims 5000 bytes, the file holds 2001 after its header"},
      {"RIFF size beyond the file",
       [&] {
         // The warning adds the 8 header bytes, so a RIFF size of 90000 is reported as 90008.
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm}}, 90000);
       },
       2000, "the RIFF header claims 90008 bytes, the file holds 2044"},
      {"RIFF size 0",
       [&] {
         // A RIFF size of 0 is accepted without a warning.
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm}}, 0);
       },
       2000, ""},
      {"odd chunk without its pad byte",
       [&] {
         // The LIST chunk's 3 bytes have no pad, so the data chunk header starts one byte early.
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"LIST", Text("abc"), {}, false}, {"data", pcm}});
       },
       2000, ""},
      {"odd chunk with its pad byte",
       [&] {
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"LIST", Text("abc")}, {"data", pcm}});
       },
       2000, ""},
      {"data chunk ending inside a sample",
       [&] {
         // The extra byte is half a sample; the pad byte after it is written.
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm + std::vector<uint8_t>{1}}});
       },
       2000, ""},
      {"garbage after the last chunk",
       [&] {
         // Ten bytes after the 2044-byte file are too few to be a chunk.
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm}}) + std::vector<uint8_t>(10, 0x01);
       },
       2000, "no chunk header at offset 2044: the 10 bytes from there on are ignored"},
  };
  TempDir dir("wave-lying");
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same file.
    auto file = dir / "lying.wav";
    WriteBytes(file, c.bytes());
    TWaveReader reader(file);
    ASSERT_TRUE(reader.Described()) << reader.Problem;
    EXPECT_EQ(reader.DataSize, c.dataSize);
    // 16-bit mono: one sample per 2 bytes.
    EXPECT_EQ(reader.SampleCount, c.dataSize / 2);
    EXPECT_EQ(reader.ReadSamples().size(), c.dataSize / 2);
    if (c.warning.empty())
      EXPECT_TRUE(reader.Warnings.empty()) << ::testing::PrintToString(reader.Warnings);
    else
      EXPECT_EQ(reader.Warnings, std::vector<std::string>{file.string() + ": " + c.warning});
  }
}

struct RefusedCase {
  const char* name;
  std::string fileName;
  std::function<std::vector<uint8_t>()> bytes;
  std::string problem;  // after "<file>: "
};

TEST(SoundWave, FilesThatCannotBeReadSayWhy) {
  const std::vector<uint8_t> pcm = Pcm16(100);
  // A short extra area so the Microsoft ADPCM case gets past its format checks.
  const std::vector<uint8_t> adpcmExtra = Le16(2036) + Le16(7);
  const RefusedCase cases[] = {
      {"empty file", "a.wav", [] { return std::vector<uint8_t>{}; }, "not a WAVE file: the file is empty"},
      {"big-endian RIFX", "a.wav",
       [&] {
         auto b = Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm}});
         // Byte 3 turns the "RIFF" tag into "RIFX".
         b[3] = 'X';
         return b;
       },
       "not a WAVE file: not a RIFF file (no \"RIFF\" header)"},
      {"cut inside the RIFF header", "a.wav", [] { return Text("RIFF") + Le32(16) + Text("WA"); },
       "not a WAVE file: the file is too short for a RIFF header (10 bytes)"},
      {"another RIFF form", "a.wav",
       [&] {
         return Riff("AVI ", {{"data", pcm}});
       },
       "a RIFF file of the form \"AVI \", not a WAVE file"},
      {"no fmt chunk", "a.wav",
       [&] {
         return Riff("WAVE", {{"data", pcm}});
       },
       "the WAVE file has no \"fmt \" chunk"},
      {"no data chunk", "a.wav", [&] { return Riff("WAVE", {Fmt(1, 1, 22050, 16)}); },
       "the WAVE file has no \"data\" chunk"},
      {"fmt chunk swallowing the data chunk", "a.wav",
       [&] {
         Chunk fmt = Fmt(1, 1, 22050, 16);
         // The fmt size runs past the data chunk, so no data chunk is found.
         fmt.declared = 5000;
         return Riff("WAVE", {fmt, {"data", pcm}});
       },
       "the WAVE file has no \"data\" chunk"},
      {"fmt chunk too short", "a.wav",
       [&] {
         // Ten bytes of format data, short of the 16 the format needs.
         return Riff("WAVE", {{"fmt ", {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0, 0}}, {"data", pcm}});
       },
       "the \"fmt \" chunk is too short (10 bytes)"},
      {"24-bit PCM", "a.wav",
       [&] {
         return Riff("WAVE", {Fmt(1, 1, 22050, 24), {"data", pcm}});
       },
       "PCM with 24 bits per sample: a movie sound takes 8 or 16 bits"},
      {"three channels", "a.wav",
       [&] {
         return Riff("WAVE", {Fmt(1, 3, 22050, 16), {"data", pcm}});
       },
       "3 channels: a movie sound has one or two"},
      {"sample rate 0", "a.wav",
       [&] {
         return Riff("WAVE", {Fmt(1, 1, 0, 16), {"data", pcm}});
       },
       "the WAVE file gives a sample rate of 0"},
      {"IMA ADPCM", "a.wav",
       [&] {
         return Riff("WAVE", {Fmt(17, 1, 22050, 4), {"data", pcm}});
       },
       "WAVE format 17 is not supported: a sound must be PCM, Microsoft ADPCM or MPEG layer 3"},
      {"Microsoft ADPCM blocks smaller than their header", "a.wav",
       [&] {
         Chunk fmt = Fmt(2, 2, 22050, 4, adpcmExtra);
         // Offset 12 of the format data is the 16-bit block align, set to 10.
         fmt.data[12] = 10;  // block align
         fmt.data[13] = 0;
         return Riff("WAVE", {fmt, {"data", pcm}});
       },
       "Microsoft ADPCM blocks of 10 bytes are too small"},
      {"no samples", "a.wav",
       [&] {
         // Three bytes are less than one 4-byte frame of 16-bit stereo.
         return Riff("WAVE", {Fmt(1, 2, 22050, 16), {"data", {1, 2, 3}}});
       },
       "the WAVE file holds no samples"},
      {"MP3 without a frame", "a.mp3", [] { return Text(std::string(5000, 'x')); },
       "no MPEG audio frame found: the file is not MP3 audio or is damaged"},
      {"empty MP3", "a.mp3", [] { return std::vector<uint8_t>{}; },
       "no MPEG audio frame found: the file is not MP3 audio or is damaged"},
      {"another extension", "a.ogg",
       [&] {
         // Valid WAVE bytes are still refused under another extension.
         return Riff("WAVE", {Fmt(1, 1, 22050, 16), {"data", pcm}});
       },
       "not an MP3 or WAV file: sounds are read by their extension, \".mp3\" or \".wav\""},
  };
  TempDir dir("wave-refused");
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir / c.fileName;
    WriteBytes(file, c.bytes());
    TWaveReader reader(file);
    EXPECT_FALSE(reader.Described());
    EXPECT_EQ(reader.Problem, file.string() + ": " + c.problem);
    // A refused reader gives no data and no samples.
    EXPECT_TRUE(reader.ReadAudioData().empty());
    EXPECT_TRUE(reader.ReadSamples().empty());
    // Removed, so the next case starts with only its own file in the folder.
    std::filesystem::remove(file);
  }

  TWaveReader missing(dir / "nowhere.mp3");
  EXPECT_EQ(missing.Problem, (dir / "nowhere.mp3").string() + ": file not found");
  // A folder with a WAVE file's name.
  std::filesystem::create_directory(dir / "folder.wav");
  TWaveReader folder(dir / "folder.wav");
  EXPECT_EQ(folder.Problem, (dir / "folder.wav").string() + ": not a file");
}

TEST(SoundWave, ExtensionsInAnyLetterCase) {
  TempDir dir("wave-case");
  std::filesystem::copy_file(SoundFile("pcm16-8k-mono.wav"), dir / "Tone.WAV");
  std::filesystem::copy_file(SoundFile("m25-8k-mono-8.mp3"), dir / "tone.Mp3");
  TWaveReader wave(dir / "Tone.WAV");
  TWaveReader mp3(dir / "tone.Mp3");
  EXPECT_EQ(wave.FormatTag, wftPCM) << wave.Problem;
  EXPECT_EQ(mp3.FormatTag, wftMP3File) << mp3.Problem;
  // An MP3 file reports 16-bit samples.
  EXPECT_EQ(mp3.BitsPerSample, 16);
  EXPECT_EQ(mp3.Channels, 1);
}

// Whatever the bytes, the reader describes the file consistently or says why not.
TEST(SoundWave, TruncatedAndDamagedFilesAreHandled) {
  TempDir dir("wave-damaged");
  // A fixed seed makes the damage the same on every run.
  std::mt19937 random(77);
  for (const char* name : {"msadpcm-22k-stereo.wav", "pcm8-11k-stereo.wav"}) {
    const std::vector<uint8_t> clean = ReadBytes(SoundFile(name));
    std::vector<std::vector<uint8_t>> variants;
    // Prefixes every 41 bytes, starting with the empty file.
    for (size_t n = 0; n < clean.size(); n += 41) variants.emplace_back(clean.begin(), clean.begin() + n);
    for (int i = 0; i < 100; ++i) {
      std::vector<uint8_t> damaged = clean;
      // Damage falls only in the first 100 bytes, where the headers are.
      for (int k = 0; k < 4; ++k) damaged[random() % 100] = static_cast<uint8_t>(random());
      variants.push_back(damaged);
    }
    for (const auto& bytes : variants) {
      WriteBytes(dir / "damaged.wav", bytes);
      TWaveReader reader(dir / "damaged.wav");
      // A reader is either described or has a problem, never both and never neither.
      EXPECT_NE(reader.Described(), !reader.Problem.empty());
      if (!reader.Described()) continue;
      // The data range it reports must lie inside the bytes written.
      EXPECT_LE(reader.DataStart + reader.DataSize, bytes.size());
      EXPECT_EQ(reader.ReadSamples().size(), reader.SampleCount * reader.Channels);
    }
  }
}

}  // namespace
}  // namespace marvique::test
