#pragma once
// Sample work for the sounds a movie carries: WAVE PCM bytes to 16-bit
// samples and back, Microsoft ADPCM blocks decoded, linear resampling to the
// rates a SWF sound can have, and the SWF format's own ADPCM encoding.
//
// Samples are 16-bit signed, channels interleaved (left, right, left, ...).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace marvique {

// ---- SWF sound rates: code 0 = 5512 Hz, 1 = 11025, 2 = 22050, 3 = 44100.
uint32_t SWFSoundRate(uint8_t rateCode);
// The rate code for a file's sample rate by the quotient rate / 5000 (1 gives
// 0, 2 gives 1, 3 and 4 give 2, 8 gives 3), or nothing for the other rates
// (32 kHz, 48 kHz, ...).
std::optional<uint8_t> SWFRateCodeFor(uint32_t sampleRate);
// The rate code that holds samples of `sampleRate` without losing any: the
// code of that very rate when it is one, else the smallest SWF rate above it
// (44100 for anything above 44100).
uint8_t SWFRateCodeToHold(uint32_t sampleRate);
// The SWF rate an MP3 stream of `sampleRate` is re-encoded at when that rate
// is none: the SWF rate of its own MPEG version, so a frame keeps its sample
// count (32 and 48 kHz give 44100, 16 and 24 kHz 22050, 8 and 12 kHz 11025).
uint8_t SWFRateCodeForMP3(uint32_t sampleRate);

// ---- PCM
// WAVE PCM bytes (8-bit unsigned or 16-bit signed little-endian) as 16-bit
// samples; 8-bit values v become (v - 128) * 256. A trailing partial sample is dropped.
std::vector<int16_t> DecodePCM(std::span<const uint8_t> bytes, uint16_t bitsPerSample);
// The reverse, for 8 or 16 bits per sample.
std::vector<uint8_t> EncodePCM(std::span<const int16_t> samples, uint16_t bitsPerSample);

// ---- Microsoft ADPCM (WAVE format tag 2)
struct TMSADPCMFormat {
  uint16_t Channels = 1;
  uint16_t BlockAlign = 0;                           // bytes per block
  uint16_t SamplesPerBlock = 0;                      // per channel
  std::vector<std::array<int16_t, 2>> Coefficients;  // the fmt chunk's table (7 pairs as a rule)

  // The seven pairs every encoder uses.
  static std::vector<std::array<int16_t, 2>> StandardCoefficients();
  // Samples per channel that `dataSize` bytes of blocks decode to (a last,
  // shorter block counts what it holds).
  uint64_t SampleCount(uint64_t dataSize) const;
};
// Decodes whole and partial blocks; a block too short for its header ends the data.
std::vector<int16_t> DecodeMSADPCM(std::span<const uint8_t> bytes, const TMSADPCMFormat& format);

// ---- resampling
// Frames (samples per channel) that Resample makes of `frames` frames.
uint64_t ResampledFrameCount(uint64_t frames, uint32_t fromRate, uint32_t toRate);
// Linear interpolation between neighbouring samples of each channel.
std::vector<int16_t> Resample(std::span<const int16_t> samples, uint16_t channels, uint32_t fromRate,
                              uint32_t toRate);

// ---- SWF ADPCM
// Encodes samples as the ADPCM sound data of a SWF sound with 2- to 5-bit
// codes: the code size, then packets of 4096 samples per channel, each
// opening with every channel's sample and step index, the rest as codes;
// padded to a whole byte.
std::vector<uint8_t> EncodeSWFADPCM(std::span<const int16_t> samples, uint16_t channels, int bits);

}  // namespace marvique
