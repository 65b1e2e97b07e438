#pragma once
// Helpers of the sound and MP3 tests: the fixture folder and its manifest (what
// mediainfo says about each MP3 file), file bytes, a decoder of the SWF ADPCM
// sound data written from the format's description (to check our encoder
// against), and a signal-to-noise measure.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/authoring/FileBytes.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

inline std::filesystem::path SoundFile(const std::string& name) { return TestDataDir() / "sounds" / name; }

// One row of tests/data/sounds/manifest.tsv.
struct Mp3Fixture {
  std::string file, version;  // version "1", "2" or "2.5"
  int layer = 0, rate = 0, channels = 0, frames = 0;
  std::string mode;  // "CBR" or "VBR"
};

inline std::vector<Mp3Fixture> Mp3Manifest() {
  std::ifstream in(SoundFile("manifest.tsv"));
  std::vector<Mp3Fixture> rows;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Mp3Fixture f;
    fields >> f.file >> f.version >> f.layer >> f.rate >> f.channels >> f.frames >> f.mode;
    if (!f.file.empty()) rows.push_back(f);
  }
  return rows;
}

// Decodes SWF ADPCM sound data: a 2-bit code size, then packets that open with
// a 16-bit sample and a 6-bit step index per channel (the packet's first
// sample) and go on with 4095 sign-magnitude codes per channel. Stops after
// `frames` samples per channel or when the bits run out.
inline std::vector<int16_t> DecodeSWFADPCM(const std::vector<uint8_t>& data, int channels, size_t frames,
                                           int* codeBits = nullptr) {
  static const int steps[89] = {
      7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
      31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
      130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
      544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
      2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
      9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  static const std::vector<std::vector<int>> indexChange = {
      {-1, 2},
      {-1, -1, 2, 4},
      {-1, -1, -1, -1, 2, 4, 6, 8},
      {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16}};
  size_t bitPos = 0;
  const size_t totalBits = data.size() * 8;
  auto read = [&](int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++bitPos) v = v << 1 | ((data[bitPos / 8] >> (7 - bitPos % 8)) & 1);
    return v;
  };
  std::vector<int16_t> out;
  if (totalBits < 2) return out;
  const int bits = static_cast<int>(read(2)) + 2;
  if (codeBits) *codeBits = bits;
  int sample[2] = {0, 0}, index[2] = {0, 0};
  for (size_t i = 0; i < frames; ++i) {
    if (i % 4096 == 0) {
      if (bitPos + 22u * channels > totalBits) break;
      for (int c = 0; c < channels; ++c) {
        sample[c] = static_cast<int16_t>(read(16));
        index[c] = static_cast<int>(read(6));
        out.push_back(static_cast<int16_t>(sample[c]));
      }
      continue;
    }
    if (bitPos + size_t(bits) * channels > totalBits) break;
    for (int c = 0; c < channels; ++c) {
      uint32_t code = read(bits);
      uint32_t sign = 1u << (bits - 1), magnitude = code & (sign - 1);
      int step = steps[index[c]];
      int delta = step >> (bits - 1);
      for (int b = bits - 2; b >= 0; --b)
        if (magnitude & (1u << b)) delta += step >> (bits - 2 - b);
      sample[c] = std::clamp(code & sign ? sample[c] - delta : sample[c] + delta, -32768, 32767);
      index[c] = std::clamp(index[c] + indexChange[bits - 2][magnitude], 0, 88);
      out.push_back(static_cast<int16_t>(sample[c]));
    }
  }
  return out;
}

// Signal-to-noise ratio of `decoded` against `original` in dB (over the shorter length).
inline double SignalToNoise(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded) {
  double signal = 0, noise = 0;
  for (size_t i = 0; i < std::min(original.size(), decoded.size()); ++i) {
    signal += double(original[i]) * original[i];
    noise += double(original[i] - decoded[i]) * (original[i] - decoded[i]);
  }
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

}  // namespace marvique::test
