/*
 * Describes a sound file for a movie and later reads its audio from the same open stream. The
 * constructor checks that the path is a regular file, picks a reader by the upper-cased extension
 * and opens the file in binary mode. ReadMP3 hands the whole file to TakeMPEG. ReadWave parses the
 * RIFF chunks and the "fmt " chunk, and passes a WAVE file's MPEG data chunk to TakeMPEG with that
 * chunk's offset as the base. Any Fail resets FormatTag, so Described() is false. ReadAudioData
 * and ReadSamples then use DataStart and DataSize, or the MPEG frame positions shifted by
 * MPEGBase.
 */
#include "authoring/SoundReader.h"

#include <algorithm>
#include <cctype>

#include "authoring/ByteOrder.h"
#include "authoring/RiffReader.h"

namespace marvique {

namespace {

// The extensible WAVE form, whose real format tag ReadWaveFormat takes from its extra bytes.
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// The case is folded so ".Mp3" and ".WAV" match too; the unsigned char parameter keeps toupper
// away from negative char values.
std::string UpperExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return ext;
}

}  // namespace

TWaveReader::TWaveReader(std::filesystem::path fileName) : FileName(std::move(fileName)) {
  std::error_code ec;
  // The error_code overloads do not throw; exists() tells a directory or other non-file apart from
  // a missing path.
  if (!std::filesystem::is_regular_file(FileName, ec)) {
    Fail(std::filesystem::exists(FileName, ec) ? "not a file" : "file not found");
    return;
  }
  std::string ext = UpperExtension(FileName);
  if (ext != ".MP3" && ext != ".WAV") {
    Fail("not an MP3 or WAV file: sounds are read by their extension, \".mp3\" or \".wav\"");
    return;
  }
  file_.open(FileName, std::ios::binary);
  if (!file_) {
    Fail("the file cannot be opened");
    return;
  }
  if (ext == ".MP3")
    ReadMP3();
  else
    ReadWave();
  // The duration is set only for a described file, and a zero rate gives 0: 88200 samples at 44100
  // Hz give 2.0 seconds.
  if (Described()) Duration = SampleRate ? static_cast<double>(SampleCount) / SampleRate : 0;
}

// Only FormatTag and Problem change, so fields filled before the failure keep their values; a
// later Fail replaces Problem.
void TWaveReader::Fail(const std::string& why) {
  FormatTag = wftNone;
  Problem = FileName.string() + ": " + why;
}

void TWaveReader::Warn(const std::string& what) { Warnings.push_back(FileName.string() + ": " + what); }

std::vector<uint8_t> TWaveReader::ReadBytes(uint64_t pos, uint64_t size) {
  return TRiffReader::ReadAt(file_, pos, size);
}

// ---------------------------------------------------------------- MPEG audio

void TWaveReader::ReadMP3() {
  std::error_code ec;
  // The whole MP3 file is read into memory for the frame scan.
  uint64_t size = std::filesystem::file_size(FileName, ec);
  if (ec) return Fail("the file cannot be read");
  std::vector<uint8_t> bytes = ReadBytes(0, size);
  TakeMPEG(bytes, 0);
}

// Describes MPEG audio found in `bytes`, which start at `base` in the file.
void TWaveReader::TakeMPEG(std::span<const uint8_t> bytes, uint64_t base) {
  MPEG = std::make_unique<TMPEGaudio>();
  // Frame positions found in `bytes` are relative to them; ReadAudioData adds this base to reach
  // file positions.
  MPEGBase = base;
  if (!MPEG->ReadFromBuffer(bytes)) {
    Fail("no MPEG audio frame found: the file is not MP3 audio or is damaged");
    return;
  }
  const TMP3FrameHeader& h = MPEG->Header;
  if (h.Layer != 3) {
    Fail(h.VersionName() + " layer " + std::string(h.Layer == 1 ? "I" : "II") +
         " audio: a movie can only carry MP3 (layer III) sound");
    return;
  }
  if (MPEG->SkippedRuns > 0)
    Warn(std::to_string(MPEG->SkippedBytes) + " bytes between MP3 frames (in " +
         std::to_string(MPEG->SkippedRuns) + " places) are not audio and were skipped");
  if (MPEG->TrailingBytes > 0)
    Warn(std::to_string(MPEG->TrailingBytes) +
         " bytes after the last MP3 frame are not audio and were left out");
  // A WAVE file's MPEG data arrives here already tagged wftMPEGLayer3 and keeps that tag; only a
  // bare MP3 file gets wftMP3File.
  if (FormatTag == wftNone) FormatTag = wftMP3File;
  Channels = static_cast<uint16_t>(h.Channels());
  SampleRate = h.SampleRate();
  BitsPerSample = 16;
  SampleCount = MPEG->SampleCount();
  DataStart = base + MPEG->DataStart();
  DataSize = MPEG->DataSize();
}

// ---------------------------------------------------------------- WAVE

void TWaveReader::ReadWave() {
  TRiffReader riff;
  try {
    riff.Read(file_);
  } catch (const ERiffError& e) {
    Fail(std::string("not a WAVE file: ") + e.what());
    return;
  }
  if (riff.FormType != "WAVE") {
    Fail("a RIFF file of the form \"" + riff.FormType + "\", not a WAVE file");
    return;
  }
  const TRiffChunk* fmt = riff.Find("fmt ");
  const TRiffChunk* data = riff.Find("data");
  if (!fmt || !data) {
    Fail(std::string("the WAVE file has no \"") + (fmt ? "data" : "fmt ") + "\" chunk");
    return;
  }
  for (const std::string& repair : riff.Repairs) Warn(repair);
  // At most 4096 bytes of the "fmt " chunk are read; ReadWaveFormat sets FormatTag only when it
  // succeeds.
  if (!ReadWaveFormat(TRiffReader::ReadChunk(file_, *fmt, 4096))) return;

  if (FormatTag == wftMPEGLayer3) {
    // The whole data chunk is scanned, and its offset in the file becomes the base.
    TakeMPEG(TRiffReader::ReadChunk(file_, *data, data->Size), data->Offset);
    return;
  }
  DataStart = data->Offset;
  if (FormatTag == wftPCM) {
    // ReadWaveFormat has allowed only 8 or 16 bits and 1 or 2 channels, so a frame is 1 to 4
    // bytes. With 16-bit stereo, 1003 bytes become 1000 and 250 samples.
    const uint64_t frameBytes = uint64_t{BitsPerSample} / 8 * Channels;
    DataSize = data->Size / frameBytes * frameBytes;
    SampleCount = DataSize / frameBytes;
  } else {
    DataSize = data->Size;
    SampleCount = ADPCM.SampleCount(DataSize);
    // The "fact" chunk gives the true length: the last block is padded to its full size.
    if (const TRiffChunk* fact = riff.Find("fact"); fact && fact->Size >= 4) {
      std::vector<uint8_t> length = TRiffReader::ReadChunk(file_, *fact, 4);
      uint32_t samples = LittleEndian32(length, 0);
      // The fact count can only shorten the count taken from the blocks, never lengthen it.
      if (samples > 0 && samples < SampleCount) SampleCount = samples;
    }
  }
  // An empty data chunk still fails, even though the fields above are set.
  if (SampleCount == 0) Fail("the WAVE file holds no samples");
}

// Takes the "fmt " chunk; false (with the problem) when the format is not one a movie can carry.
bool TWaveReader::ReadWaveFormat(const std::vector<uint8_t>& fmt) {
  if (fmt.size() < 16) {
    Fail("the \"fmt \" chunk is too short (" + std::to_string(fmt.size()) + " bytes)");
    return false;
  }
  uint16_t tag = LittleEndian16(fmt, 0);
  Channels = LittleEndian16(fmt, 2);
  SampleRate = LittleEndian32(fmt, 4);
  uint16_t blockAlign = LittleEndian16(fmt, 12);
  BitsPerSample = LittleEndian16(fmt, 14);
  // The extra bytes are clamped to the chunk's size, so a cbSize larger than the chunk never leads
  // to reads past its end.
  uint16_t extraSize = fmt.size() >= 18 ? LittleEndian16(fmt, 16) : 0;
  size_t extraEnd = std::min<size_t>(fmt.size(), size_t{18} + extraSize);
  // The extensible form names its real format in the first two bytes of its sub-format.
  if (tag == kWaveFormatExtensible && extraEnd >= 26) tag = LittleEndian16(fmt, 24);

  if (Channels < 1 || Channels > 2) {
    Fail(std::to_string(Channels) + " channels: a movie sound has one or two");
    return false;
  }
  if (SampleRate == 0) {
    Fail("the WAVE file gives a sample rate of 0");
    return false;
  }
  switch (tag) {
    case wftPCM:
      if (BitsPerSample != 8 && BitsPerSample != 16) {
        Fail("PCM with " + std::to_string(BitsPerSample) +
             " bits per sample: a movie sound takes 8 or 16 bits");
        return false;
      }
      break;
    case wftMSADPCM: {
      ADPCM.Channels = Channels;
      ADPCM.BlockAlign = blockAlign;
      // Each channel's block header takes 7 bytes. A block no larger than that holds no codes.
      if (blockAlign <= 7u * Channels) {
        Fail("Microsoft ADPCM blocks of " + std::to_string(blockAlign) + " bytes are too small");
        return false;
      }
      // The headers hold 2 samples per channel, and every remaining byte holds two 4-bit codes
      // shared across the channels. Mono blocks of 1024 bytes give 2 + 1017 * 2 = 2036; stereo
      // blocks of 2048 bytes give 2 + 2034 * 2 / 2 = 2036.
      const uint32_t fits = 2 + (blockAlign - 7u * Channels) * 2 / Channels;
      uint32_t perBlock = extraEnd >= 20 ? LittleEndian16(fmt, 18) : fits;
      // The file's own samples-per-block value is used only within 2..fits; otherwise the computed
      // capacity is used.
      ADPCM.SamplesPerBlock = static_cast<uint16_t>(perBlock >= 2 && perBlock <= fits ? perBlock : fits);
      uint16_t coefficients = extraEnd >= 22 ? LittleEndian16(fmt, 20) : 0;
      // The file's coefficient table is taken only when every pair lies inside the extra bytes;
      // otherwise the standard seven pairs are used.
      if (coefficients > 0 && extraEnd >= 22 + 4u * coefficients) {
        for (uint16_t i = 0; i < coefficients; ++i)
          ADPCM.Coefficients.push_back({static_cast<int16_t>(LittleEndian16(fmt, 22 + 4 * i)),
                                        static_cast<int16_t>(LittleEndian16(fmt, 24 + 4 * i))});
      } else {
        ADPCM.Coefficients = TMSADPCMFormat::StandardCoefficients();
      }
      break;
    }
    case wftMPEGLayer3:
      break;
    default:
      Fail("WAVE format " + std::to_string(tag) +
           " is not supported: a sound must be PCM, Microsoft ADPCM or MPEG layer 3");
      return false;
  }
  // The tag is set last, so every earlier return leaves the reader undescribed.
  FormatTag = tag;
  return true;
}

// ---------------------------------------------------------------- audio data

std::vector<uint8_t> TWaveReader::ReadAudioData() {
  if (!Described()) return {};
  // Non-MPEG audio is the data chunk's bytes as they stand.
  if (!MPEG) return ReadBytes(DataStart, DataSize);
  // The frames, read in runs of adjacent frames.
  std::vector<uint8_t> out;
  const auto& frames = MPEG->Frames;
  for (size_t i = 0; i < frames.size();) {
    size_t j = i + 1;
    while (j < frames.size() && frames[j].Position == frames[j - 1].Position + frames[j - 1].Length) ++j;
    uint64_t start = frames[i].Position, end = frames[j - 1].Position + frames[j - 1].Length;
    std::vector<uint8_t> run = ReadBytes(MPEGBase + start, end - start);
    out.insert(out.end(), run.begin(), run.end());
    i = j;
  }
  return out;
}

std::vector<int16_t> TWaveReader::ReadSamples() {
  if (!Described() || MPEG) return {};
  std::vector<uint8_t> bytes = ReadBytes(DataStart, DataSize);
  std::vector<int16_t> samples =
      FormatTag == wftPCM ? DecodePCM(bytes, BitsPerSample) : DecodeMSADPCM(bytes, ADPCM);
  // This trims Microsoft ADPCM to SampleCount per channel, dropping the padding of the last block.
  // PCM decodes to exactly that count, and a short read keeps what it got.
  samples.resize(std::min<size_t>(samples.size(), SampleCount * Channels));
  return samples;
}

}  // namespace marvique
