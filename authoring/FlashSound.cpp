#include "authoring/FlashSound.h"

#include <algorithm>
#include <limits>

namespace marvique {

TFlashSound::TFlashSound(TFlashMovie* owner, const std::filesystem::path& fileName) : TFlashIDObject(owner) {
  LoadFromFile(fileName);
  SetADPCMBits(4);
}

void TFlashSound::Assign(const TBasedSWFObject& source) {
  TFlashIDObject::Assign(source);
  auto* other = dynamic_cast<const TFlashSound*>(&source);
  if (!other || other == this) return;
  ADPCMBits = other->ADPCMBits;
  LoadFromFile(other->FileName);
}

void TFlashSound::LoadFromFile(const std::filesystem::path& fileName) {
  FileName = fileName;
  Reader = std::make_unique<TWaveReader>(fileName);
  Format = 0;
  RateCode = 0;
  Is16Bit = Stereo = false;
  SampleCount = 0;
  DataStart = DataSize = 0;
  if (!Reader->Described()) return;

  const TWaveReader& r = *Reader;
  switch (r.FormatTag) {
    case wftPCM:
      Format = sfUncompressed;
      break;
    case wftMSADPCM:
      Format = sfADPCM;
      break;
    default:
      Format = sfMP3;
      break;
  }
  uint64_t samples = r.SampleCount;
  if (Format == sfMP3) {
    // The mapping by rate / 5000; rates outside it keep code 0.
    if (std::optional<uint8_t> code = SWFRateCodeFor(r.SampleRate)) RateCode = *code;
    // Players take the tag's rate for MP3 sound too: any other rate plays at the wrong speed.
    if (r.SampleRate != SWFSoundRate(RateCode))
      Reader->Warnings.push_back(
          FileName.string() + ": MP3 at " + std::to_string(r.SampleRate) +
          " Hz: a movie plays MP3 sound at 11025, 22050 or 44100 Hz, so this sound plays "
          "at the wrong speed; re-encode it at 44100 Hz");
  } else {
    RateCode = SWFRateCodeToHold(r.SampleRate);
    samples = ResampledFrameCount(samples, r.SampleRate, SWFSoundRate(RateCode));
  }
  Is16Bit = Format != sfUncompressed || r.BitsPerSample != 8;
  Stereo = r.Channels == 2;
  SampleCount = static_cast<uint32_t>(std::min<uint64_t>(samples, std::numeric_limits<uint32_t>::max()));
  DataStart = r.DataStart;
  DataSize = r.DataSize;
}

void TFlashSound::SetADPCMBits(int bits) {
  if (bits > 5) bits = 5;
  if (bits == 1 || bits < 0) bits = 0;
  ADPCMBits = static_cast<uint8_t>(bits);
}

const std::string& TFlashSound::Problem() const {
  static const std::string none;
  return Reader ? Reader->Problem : none;
}

const std::vector<std::string>& TFlashSound::Warnings() const {
  static const std::vector<std::string> none;
  return Reader ? Reader->Warnings : none;
}

// ---------------------------------------------------------------- writing

uint8_t TFlashSound::WrittenFormat() const {
  return Format == sfUncompressed && ADPCMBits != 0 ? uint8_t{sfADPCM} : Format;
}

bool TFlashSound::WrittenSize16() const {
  return Format != sfUncompressed || ADPCMBits != 0 ? true : Is16Bit;
}

uint8_t TFlashSound::MinVersion() const {
  switch (WrittenFormat()) {
    case sfMP3:
    case sfUncompressedLE:
      return 4;
    case sfNellymoser8:
      return 8;
    case sfNellymoser:
      return 6;
    default:
      return 1;
  }
}

std::vector<int16_t> TFlashSound::ReadSamples() {
  if (!Described() || Format == sfMP3) return {};
  std::vector<int16_t> samples = Reader->ReadSamples();
  return Resample(samples, Reader->Channels, Reader->SampleRate, SWFSoundRate(RateCode));
}

std::vector<uint8_t> TFlashSound::EncodeSamples(std::span<const int16_t> samples) const {
  const uint16_t channels = Stereo ? 2 : 1;
  if (Format == sfADPCM) {
    // Microsoft ADPCM holds no more than its own code size.
    int fileBits = Reader ? std::clamp<int>(Reader->BitsPerSample, 2, 5) : 4;
    return EncodeSWFADPCM(samples, channels, ADPCMBits == 0 ? fileBits : std::min<int>(ADPCMBits, fileBits));
  }
  if (ADPCMBits == 0) return EncodePCM(samples, Is16Bit ? 16 : 8);
  return EncodeSWFADPCM(samples, channels, ADPCMBits);
}

std::vector<uint8_t> TFlashSound::SoundData() {
  if (!Described()) return {};
  if (Format == sfMP3) return Reader->ReadAudioData();
  return EncodeSamples(ReadSamples());
}

std::unique_ptr<TSWFDefineSound> TFlashSound::MakeTag() {
  auto tag = std::make_unique<TSWFDefineSound>();
  tag->SoundID = CharacterId;
  tag->SoundFormat = WrittenFormat();
  tag->SoundRate = RateCode;
  tag->SoundSize16 = WrittenSize16();
  tag->Stereo = Stereo;
  tag->SampleCount = SampleCount;
  tag->SeekSamples = 0;
  tag->Data = SoundData();
  return tag;
}

void TFlashSound::WriteToStream(TBitsEngine& be) { MakeTag()->WriteToStream(be); }

}  // namespace marvique
