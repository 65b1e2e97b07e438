#pragma once
// TWaveReader: opens a sound file and describes its audio: format, channels,
// sample rate, sample size, sample count, duration and where the audio bytes
// lie. The extension decides how the file is read: ".mp3" (any letter case)
// through TMPEGaudio, ".wav" through our RIFF reader (PCM with 8 or 16 bits,
// Microsoft ADPCM, MPEG layer 3 in a WAVE file); any other extension leaves
// the reader empty.
//
// A file that cannot be described leaves FormatTag 0 and says why in Problem;
// a file that could be read after a repair (a chunk size beyond the file's
// end, garbage between MP3 frames) says what was repaired in Warnings. Both
// name the file. Nothing throws.
//
//   TWaveReader reader("sound/loop.mp3");
//   if (!reader.Described()) ShowMessage(reader.Problem);
//   std::vector<uint8_t> frames = reader.ReadAudioData();
//
// The reader keeps the file open until it is destroyed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "authoring/MPEGaudio.h"
#include "authoring/SoundCodec.h"

namespace marvique {

// Format tags as the reader reports them: the WAVE format tags it reads, and
// 336 for an MP3 file.
enum TWaveFormatTag : uint16_t {
  wftNone = 0,
  wftPCM = 1,
  wftMSADPCM = 2,
  wftMPEGLayer3 = 85,
  wftMP3File = 336,
};

class TWaveReader {
 public:
  explicit TWaveReader(std::filesystem::path fileName);
  TWaveReader(const TWaveReader&) = delete;
  TWaveReader& operator=(const TWaveReader&) = delete;

  bool Described() const { return FormatTag != wftNone; }

  // The audio bytes a movie carries: for MPEG audio the frames one after the
  // other (garbage between them left out), otherwise the data chunk's
  // DataSize bytes. Empty without a description.
  std::vector<uint8_t> ReadAudioData();
  // The audio as 16-bit samples, channels interleaved: PCM and Microsoft
  // ADPCM only (empty for MPEG audio); SampleCount samples per channel
  // (Microsoft ADPCM ends where its "fact" chunk says, before the padding of
  // the last block).
  std::vector<int16_t> ReadSamples();
  // Bytes of the file from `pos`, fewer at its end.
  std::vector<uint8_t> ReadBytes(uint64_t pos, uint64_t size);

  std::filesystem::path FileName;
  uint16_t FormatTag = wftNone;
  uint16_t Channels = 0;
  uint32_t SampleRate = 0;
  uint16_t BitsPerSample = 0;
  uint64_t SampleCount = 0;  // per channel
  double Duration = 0;       // seconds
  uint64_t DataStart = 0;    // position of the audio bytes in the file
  uint64_t DataSize = 0;
  TMSADPCMFormat ADPCM;              // the block layout of Microsoft ADPCM
  std::unique_ptr<TMPEGaudio> MPEG;  // the analysis of MPEG audio
  uint64_t MPEGBase = 0;             // where the bytes MPEG analysed start in the file

  std::string Problem;                // "<file>: why it has no description", or empty
  std::vector<std::string> Warnings;  // "<file>: what was repaired"

 private:
  void Fail(const std::string& why);
  void Warn(const std::string& what);
  void ReadMP3();
  void ReadWave();
  bool ReadWaveFormat(const std::vector<uint8_t>& fmt);
  void TakeMPEG(std::span<const uint8_t> bytes, uint64_t base);

  std::ifstream file_;
};

}  // namespace marvique
