// Fuzz target of the Microsoft ADPCM decoder: the first bytes choose the block
// layout (channels, block size, samples per block, the coefficient table),
// the rest are the blocks. The decoder must produce no more samples than the
// layout promises for that many bytes.

#include <cstdint>
#include <span>

#include "authoring/SoundCodec.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace marvique;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  TMSADPCMFormat format;
  format.Channels = static_cast<uint16_t>(1 + (data[0] & 1));
  format.BlockAlign = static_cast<uint16_t>(data[1] | data[2] << 8);
  format.SamplesPerBlock = static_cast<uint16_t>(data[3] | data[4] << 8);
  const int pairs = data[5] & 15;
  std::span<const uint8_t> rest(data + 6, size - 6);
  if (pairs == 0) {
    format.Coefficients = TMSADPCMFormat::StandardCoefficients();
  } else {
    for (int i = 0; i < pairs && rest.size() >= 4; ++i, rest = rest.subspan(4))
      format.Coefficients.push_back({static_cast<int16_t>(rest[0] | rest[1] << 8),
                                     static_cast<int16_t>(rest[2] | rest[3] << 8)});
  }
  std::vector<int16_t> samples = DecodeMSADPCM(rest, format);
  if (samples.size() > format.SampleCount(rest.size()) * format.Channels)
    fuzz::Finding("more samples than the layout holds");
  return 0;
}
