/*
 * Converts sound between the forms a SWF movie stores and those WAVE files carry: SWF rate codes,
 * 8- and 16-bit PCM, Microsoft ADPCM decoding, linear resampling and SWF ADPCM encoding.
 * Everything meets in interleaved 16-bit samples, so WAVE data can be decoded, resampled to a SWF
 * rate and then encoded. The ADPCM encoder keeps a predictor and step index per channel and moves
 * them as a decoder would, so each code is measured against the reconstructed sound.
 */
#include "authoring/SoundCodec.h"

#include <algorithm>
#include <cstdlib>

#include "authoring/ByteOrder.h"
#include "swf/BitsEngine.h"

namespace marvique {

namespace {

constexpr uint32_t kSWFRates[4] = {5512, 11025, 22050, 44100};

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The IMA ADPCM step sizes and, per code size (2 to 5 bits), the step index
// change for each code magnitude.
constexpr int32_t kStepSizes[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int8_t kIndex2[2] = {-1, 2};
constexpr int8_t kIndex3[4] = {-1, -1, 2, 4};
constexpr int8_t kIndex4[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int8_t kIndex5[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
constexpr const int8_t* kIndexTables[4] = {kIndex2, kIndex3, kIndex4, kIndex5};

// Microsoft ADPCM step adaptation by code.
constexpr int32_t kMSAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                       768, 614, 512, 409, 307, 230, 230, 230};

struct TADPCMChannel {
  int32_t Predictor = 0;
  int32_t Index = 0;
};

// One sample as a b-bit sign-magnitude code; moves the channel's predictor
// and step index as a decoder will.
uint32_t EncodeSample(TADPCMChannel& ch, int32_t sample, int bits) {
  // Example, 4 bits, step 16, diff 20: reconstructed starts at 2, bit 4 is set (diff 4,
  // reconstructed 18), bit 2 is not, bit 1 is (diff 0, reconstructed 22); code 5 raises the
  // predictor by 22.
  const uint32_t signMask = 1u << (bits - 1);
  int32_t step = kStepSizes[ch.Index];
  int32_t diff = sample - ch.Predictor;
  uint32_t code = 0;
  if (diff < 0) {
    code = signMask;
    diff = -diff;
  }
  // Half the smallest increment the magnitude bits can add, so each code stands for the middle of
  // its range.
  int32_t reconstructed = step >> (bits - 1);
  for (uint32_t mask = signMask >> 1; mask; mask >>= 1) {
    if (diff >= step) {
      code |= mask;
      diff -= step;
      reconstructed += step;
    }
    step >>= 1;
  }
  ch.Predictor = Clamp16(code & signMask ? ch.Predictor - reconstructed : ch.Predictor + reconstructed);
  // The magnitude bits pick the index change from the table for this code size; the index stays
  // within the 89 step sizes.
  ch.Index = std::clamp(ch.Index + kIndexTables[bits - 2][code & ~signMask], 0, 88);
  return code;
}

}  // namespace

// ---------------------------------------------------------------- rates

uint32_t SWFSoundRate(uint8_t rateCode) { return kSWFRates[rateCode & 3]; }

std::optional<uint8_t> SWFRateCodeFor(uint32_t sampleRate) {
  // Buckets of 5000 Hz: 5512 and 8000 fall in 1, 11025 in 2, 16000 and 22050 in 3 and 4, 44100 in
  // 8; 32000 and 48000 fall in 6 and 9 and have no code.
  switch (sampleRate / 5000) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 8:
      return 3;
    default:
      return std::nullopt;
  }
}

uint8_t SWFRateCodeToHold(uint32_t sampleRate) {
  if (sampleRate == 5513) return 0;  // 5512.5 Hz written either way
  // The smallest SWF rate at least the given one: 8000 Hz takes code 1 (11025); any rate above
  // 44100 takes code 3.
  for (uint8_t code = 0; code < 4; ++code)
    if (sampleRate <= kSWFRates[code]) return code;
  return 3;
}

uint8_t SWFRateCodeForMP3(uint32_t sampleRate) {
  if (sampleRate >= 32000) return 3;
  if (sampleRate >= 16000) return 2;
  return 1;
}

// ---------------------------------------------------------------- PCM

std::vector<int16_t> DecodePCM(std::span<const uint8_t> bytes, uint16_t bitsPerSample) {
  std::vector<int16_t> samples;
  if (bitsPerSample == 8) {
    samples.reserve(bytes.size());
    // 8-bit PCM is unsigned around 128: 0 becomes -32768, 128 becomes 0, 255 becomes 32512.
    for (uint8_t v : bytes) samples.push_back(static_cast<int16_t>((v - 128) * 256));
  } else {
    samples.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      samples.push_back(static_cast<int16_t>(LittleEndian16(bytes, i)));
  }
  return samples;
}

std::vector<uint8_t> EncodePCM(std::span<const int16_t> samples, uint16_t bitsPerSample) {
  std::vector<uint8_t> bytes;
  bytes.reserve(samples.size() * (bitsPerSample == 8 ? 1 : 2));
  for (int16_t s : samples) {
    if (bitsPerSample == 8) {
      // Only the high byte is kept, shifted by 128: -32768 writes 0, 32767 writes 255.
      bytes.push_back(static_cast<uint8_t>((s >> 8) + 128));
    } else {
      bytes.push_back(static_cast<uint8_t>(s & 0xFF));
      bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
  }
  return bytes;
}

// ---------------------------------------------------------------- Microsoft ADPCM

std::vector<std::array<int16_t, 2>> TMSADPCMFormat::StandardCoefficients() {
  return {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
}

uint64_t TMSADPCMFormat::SampleCount(uint64_t dataSize) const {
  // Each block opens with 7 bytes per channel (predictor index, delta, two samples) giving 2
  // samples per channel; each further byte holds two 4-bit codes.
  const uint64_t header = 7ull * Channels;
  if (BlockAlign <= header || Channels == 0 || SamplesPerBlock < 2) return 0;
  uint64_t count = dataSize / BlockAlign * SamplesPerBlock;
  uint64_t rest = dataSize % BlockAlign;
  // Example, mono, BlockAlign 256, 500 samples per block, 600 bytes: two blocks give 1000, the 88
  // bytes left give 2 + 81 * 2 = 164, so 1164.
  if (rest >= header) count += std::min<uint64_t>(SamplesPerBlock, 2 + (rest - header) * 2 / Channels);
  return count;
}

std::vector<int16_t> DecodeMSADPCM(std::span<const uint8_t> bytes, const TMSADPCMFormat& format) {
  const size_t channels = format.Channels;
  const size_t header = 7 * channels;
  std::vector<int16_t> out;
  if (channels == 0 || channels > 2 || format.BlockAlign <= header || format.SamplesPerBlock < 2 ||
      format.Coefficients.empty())
    return out;
  out.reserve(format.SampleCount(bytes.size()) * channels);

  for (size_t block = 0; block + header <= bytes.size(); block += format.BlockAlign) {
    const uint8_t* p = &bytes[block];
    const size_t blockSize = std::min<size_t>(format.BlockAlign, bytes.size() - block);
    std::array<int64_t, 2> c1{}, c2{}, delta{}, s1{}, s2{};
    for (size_t c = 0; c < channels; ++c) {
      // A predictor index past the table takes its last coefficient pair.
      const auto& coef = format.Coefficients[std::min<size_t>(p[c], format.Coefficients.size() - 1)];
      c1[c] = coef[0];
      c2[c] = coef[1];
      delta[c] = static_cast<int16_t>(LittleEndian16(bytes, block + channels + 2 * c));
      s1[c] = static_cast<int16_t>(LittleEndian16(bytes, block + 3 * channels + 2 * c));
      s2[c] = static_cast<int16_t>(LittleEndian16(bytes, block + 5 * channels + 2 * c));
    }
    // The two samples of the header come first, the older one first.
    for (size_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(s2[c]));
    for (size_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(s1[c]));

    // Bounded by the block's bytes and by SamplesPerBlock less the two header samples already out.
    size_t codes = std::min((blockSize - header) * 2, (size_t{format.SamplesPerBlock} - 2) * channels);
    for (size_t k = 0; k < codes; ++k) {
      // The high nibble comes first and successive codes alternate between channels, so in stereo
      // one byte holds one code per channel.
      uint8_t byte = p[header + k / 2];
      int32_t code = k % 2 == 0 ? byte >> 4 : byte & 0x0F;
      size_t c = k % channels;
      // Coefficients carry 8 fractional bits; the code is read as signed (8..15 become -8..-1) and
      // scaled by the channel's delta.
      int64_t predicted = (s1[c] * c1[c] + s2[c] * c2[c]) >> 8;
      int64_t sample =
          std::clamp<int64_t>(predicted + (code >= 8 ? code - 16 : code) * delta[c], -32768, 32767);
      out.push_back(static_cast<int16_t>(sample));
      s2[c] = s1[c];
      s1[c] = sample;
      // Valid data keeps the step small; damaged data must not overflow it.
      delta[c] = std::clamp<int64_t>((kMSAdaptation[code] * delta[c]) >> 8, 16, 1 << 24);
    }
  }
  return out;
}

// ---------------------------------------------------------------- resampling

uint64_t ResampledFrameCount(uint64_t frames, uint32_t fromRate, uint32_t toRate) {
  if (frames == 0 || fromRate == 0) return 0;
  // Rounded to the nearest frame and at least 1: 100 frames from 44100 to 22050 Hz give (2205000 +
  // 22050) / 44100 = 50.
  return std::max<uint64_t>(1, (frames * toRate + fromRate / 2) / fromRate);
}

std::vector<int16_t> Resample(std::span<const int16_t> samples, uint16_t channels, uint32_t fromRate,
                              uint32_t toRate) {
  if (channels == 0 || fromRate == toRate) return {samples.begin(), samples.end()};
  const uint64_t frames = samples.size() / channels;
  const uint64_t outFrames = ResampledFrameCount(frames, fromRate, toRate);
  std::vector<int16_t> out;
  out.reserve(outFrames * channels);
  for (uint64_t j = 0; j < outFrames; ++j) {
    // Source position j * from / to as a whole frame and a fraction of `toRate`.
    uint64_t pos = j * fromRate;
    // Linear interpolation weighted by frac / toRate; at the last source frame it is repeated with
    // no fraction. From 22050 to 44100 Hz, output frame 1 is the rounded mean of source frames 0
    // and 1.
    uint64_t i = std::min(pos / toRate, frames - 1);
    int64_t frac = static_cast<int64_t>(pos / toRate < frames - 1 ? pos % toRate : 0);
    uint64_t next = std::min(i + 1, frames - 1);
    for (uint16_t c = 0; c < channels; ++c) {
      int64_t a = samples[i * channels + c], b = samples[next * channels + c];
      int64_t v = (a * (toRate - frac) + b * frac + toRate / 2) / toRate;
      out.push_back(Clamp16(static_cast<int32_t>(v)));
    }
  }
  return out;
}

// ---------------------------------------------------------------- SWF ADPCM

std::vector<uint8_t> EncodeSWFADPCM(std::span<const int16_t> samples, uint16_t channels, int bits) {
  bits = std::clamp(bits, 2, 5);
  std::vector<uint8_t> out;
  TBitsEngine writer(&out);
  // The stream opens with the code size minus 2 in two bits.
  writer.WriteBits(static_cast<uint32_t>(bits - 2), 2);
  const size_t frames = channels == 0 ? 0 : samples.size() / channels;
  std::array<TADPCMChannel, 2> state{};
  for (size_t i = 0; i < frames; ++i) {
    // Every 4096 frames a packet starts: per channel the raw 16-bit sample and a 6-bit step index,
    // the first step at least the distance to the next sample, capped at 63; that frame gets no
    // code. Only the first two channels are written.
    if (i % 4096 == 0) {
      for (uint16_t c = 0; c < channels && c < 2; ++c) {
        int32_t sample = samples[i * channels + c];
        int32_t next = i + 1 < frames ? samples[(i + 1) * channels + c] : sample;
        int32_t distance = std::abs(next - sample);
        int32_t index = 0;
        while (index < 63 && kStepSizes[index] < distance) ++index;
        writer.WriteBits(static_cast<uint16_t>(sample), 16);
        writer.WriteBits(static_cast<uint32_t>(index), 6);
        state[c] = {sample, index};
      }
      continue;
    }
    for (uint16_t c = 0; c < channels && c < 2; ++c)
      writer.WriteBits(EncodeSample(state[c], samples[i * channels + c], bits), bits);
  }
  writer.FlushLastByte();
  return out;
}

}  // namespace marvique
