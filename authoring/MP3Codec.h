#pragma once
// MP3 audio decoded to 16-bit samples and encoded again (through libmpg123
// and LAME). A movie declares its sound's rate in two bits (5512, 11025,
// 22050 or 44100 Hz), so MP3 audio at another rate is decoded, resampled and
// encoded at a rate the movie can declare.
//
//   std::string error;
//   std::optional<std::vector<int16_t>> pcm = DecodeMP3(frames, 2, 48000, error);
//   std::vector<int16_t> resampled = Resample(*pcm, 2, 48000, 44100);
//   std::optional<TMP3Encoding> mp3 = EncodeMP3(resampled, 2, 44100, 128, error);
//
// Samples are 16-bit signed, channels interleaved. Errors come back as a short
// text without the file name (the caller knows the file).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "authoring/MPEGaudio.h"

namespace marvique {

// Decodes MPEG audio frames (one after the other, an encoder's VBR header
// frame allowed) to `channels` channels at their own `sampleRate`. Every
// frame gives all of its samples: the encoder's delay and padding are kept,
// so the count is the frames' samples per channel. Nothing on failure.
std::optional<std::vector<int16_t>> DecodeMP3(std::span<const uint8_t> frames, uint16_t channels,
                                              uint32_t sampleRate, std::string& error);

struct TMP3Encoding {
  std::vector<uint8_t> Frames;  // constant bit rate frames, no tags, no VBR header frame
  uint32_t EncoderDelay = 0;    // samples per channel a decoder gives before the audio
};

// Encodes samples as MPEG layer III at `sampleRate` (no resampling by the
// encoder) with a constant bit rate near `bitRateKbps` (the nearest one the
// MPEG version of that rate has). Nothing on failure.
std::optional<TMP3Encoding> EncodeMP3(std::span<const int16_t> samples, uint16_t channels,
                                      uint32_t sampleRate, uint32_t bitRateKbps, std::string& error);

// The bit rate of an MP3 file's audio frames in kbit/s: the frames' own for
// constant bit rate, their average (bytes over duration) for variable bit rate.
uint32_t AverageBitRateKbps(const TMPEGaudio& mp3);

}  // namespace marvique
