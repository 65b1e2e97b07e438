/*
 * Builds a DefineSound tag from a sound file. LoadFromFile reads the file's description into
 * Format, RateCode, sample size, channels and SampleCount, picks a SWF rate and notes when MP3
 * audio must be re-encoded. MakeTag asks SoundData for the bytes first: for MP3 that goes through
 * MP3Data, built once into mp3_ and possibly re-encoded, and otherwise through ReadSamples and
 * EncodeSamples. Only then are the rate and count copied into the tag, because re-encoding can
 * change them. Encoded results are kept in one program-wide cache, found by the file's stamp and
 * the settings.
 */
#include "authoring/FlashSound.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "authoring/MP3Codec.h"
#include "swf/RecentCache.h"

namespace marvique {

namespace {

// Caps a 64-bit count at the 32-bit maximum of SampleCount, so an over-long file gives 4294967295
// rather than wrapping.
uint32_t ClampCount(uint64_t samples) {
  return static_cast<uint32_t>(std::min<uint64_t>(samples, std::numeric_limits<uint32_t>::max()));
}

// Sound data made from a file, kept between rebuilds: a page's sounds are
// written again with every rebuild, and decoding, resampling and encoding
// them again each time (re-encoding MP3 above all) would be much of it. Found
// by the file and by everything about the file and the settings that shapes
// the data.
struct TSoundKey {
  TFileStamp file;
  uint8_t format = 0, rateCode = 0, adpcmBits = 0;
  bool is16Bit = false, stereo = false;
  // The defaulted equality compares every field, so a changed file stamp or any changed setting
  // misses the cache and the sound is encoded anew.
  bool operator==(const TSoundKey&) const = default;
};
struct TKeptSound {
  std::shared_ptr<const std::vector<uint8_t>> samples;  // PCM or ADPCM: the tag's data
  std::shared_ptr<const TMP3SoundData> mp3;             // MP3 re-encoded, with its sample count
  uint32_t sampleCount = 0;
};
// The bytes an entry costs against the cache budget: SoundData stores only samples and MP3Data
// only mp3, so exactly one of the two is set.
size_t KeptSoundBytes(const TKeptSound& kept) { return kept.samples ? kept.samples->size() : kept.mp3->Data.size(); }

// Without a settled stamp there is no key, and the sound is encoded without being looked up or
// kept.
std::optional<TSoundKey> KeyOf(const TFlashSound& sound) {
  std::optional<TFileStamp> file = TFileStamp::Settled(sound.FileName);
  if (!file) return std::nullopt;
  return TSoundKey{std::move(*file), sound.Format, sound.RateCode, sound.ADPCMBits, sound.Is16Bit, sound.Stereo};
}

auto& KeptSounds() {
  // A budget of 32 << 20 = 33554432 bytes, measured by KeptSoundBytes.
  static TRecentCache<TSoundKey, TKeptSound, KeptSoundBytes> cache(size_t{32} << 20);
  return cache;
}

}  // namespace

// LoadFromFile leaves ADPCMBits alone, so the default of 4 is set here after it.
TFlashSound::TFlashSound(TFlashMovie* owner, const std::filesystem::path& fileName) : TFlashIDObject(owner) {
  LoadFromFile(fileName);
  SetADPCMBits(4);
}

void TFlashSound::Assign(const TBasedSWFObject& source) {
  TFlashIDObject::Assign(source);
  auto* other = dynamic_cast<const TFlashSound*>(&source);
  // The base Assign runs even when the source is not a sound or is this one; the file is then read
  // anew rather than sharing the other's reader or built MP3 data.
  if (!other || other == this) return;
  ADPCMBits = other->ADPCMBits;
  LoadFromFile(other->FileName);
}

// Every field is reset before the reader is asked, so a file that cannot be described leaves
// Format, RateCode and SampleCount at 0 and no built MP3 data.
void TFlashSound::LoadFromFile(const std::filesystem::path& fileName) {
  FileName = fileName;
  Reader = std::make_unique<TWaveReader>(fileName);
  Format = 0;
  RateCode = 0;
  Is16Bit = Stereo = false;
  SampleCount = 0;
  DataStart = DataSize = 0;
  reencode_ = false;
  mp3_.reset();
  if (!Reader->Described()) return;

  const TWaveReader& r = *Reader;
  // Any tag other than PCM and Microsoft ADPCM is taken as MP3; MP3Data still checks Reader->MPEG
  // before using frames.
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
    // Players take the tag's rate for MP3 sound too: audio at any other rate
    // would play at the wrong speed, so it is re-encoded when written.
    if (r.SampleRate != SWFSoundRate(RateCode)) {
      reencode_ = true;
      RateCode = SWFRateCodeForMP3(r.SampleRate);
      samples = ResampledFrameCount(samples, r.SampleRate, SWFSoundRate(RateCode));
    }
  } else {
    // PCM and ADPCM are always resampled to the rate SWFRateCodeToHold picks, and the count is
    // scaled to match; for 32 kHz audio that is 44.1 kHz.
    RateCode = SWFRateCodeToHold(r.SampleRate);
    samples = ResampledFrameCount(samples, r.SampleRate, SWFSoundRate(RateCode));
  }
  // Only PCM with 8-bit samples counts as 8-bit; every compressed format is described as 16-bit.
  Is16Bit = Format != sfUncompressed || r.BitsPerSample != 8;
  Stereo = r.Channels == 2;
  SampleCount = ClampCount(samples);
  DataStart = r.DataStart;
  DataSize = r.DataSize;
}

// Examples: 7 gives 5, 1 gives 0, -3 gives 0, 3 stays 3.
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
  // PCM with ADPCMBits 4 is written as format 1; with 0 it stays 0; ADPCM and MP3 pass through.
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
  // MP3 yields no samples; its audio goes only through MP3Data.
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

const TMP3SoundData& TFlashSound::MP3Data() {
  // Built once per load; LoadFromFile resets mp3_, which ends the returned reference.
  if (mp3_) return *mp3_;
  mp3_ = std::make_unique<TMP3SoundData>();
  TMP3SoundData& d = *mp3_;
  if (!Described() || Format != sfMP3 || !Reader->MPEG) return d;
  if (reencode_) {
    const std::optional<TSoundKey> key = KeyOf(*this);
    if (key)
      if (std::optional<TKeptSound> kept = KeptSounds().Find(*key)) {
        d = *kept->mp3;
        SampleCount = kept->sampleCount;
        return d;
      }
    if (Reencode(d)) {
      if (key) KeptSounds().Keep(*key, {nullptr, std::make_shared<const TMP3SoundData>(d), SampleCount});
      return d;
    }
  }

  const TWaveReader& r = *Reader;
  // With reencode_ set, this is reached only when re-encoding failed: the rate code goes back to
  // the file's (0 when its rate has none) and the count to the file's, matching the unchanged
  // frames.
  if (reencode_) {  // written as it is, as the file describes it
    RateCode = SWFRateCodeFor(r.SampleRate).value_or(0);
    SampleCount = ClampCount(r.SampleCount);
  }
  const TMPEGaudio& mp3 = *r.MPEG;
  d.Data = Reader->ReadAudioData();
  for (const TMP3FrameInfo& frame : mp3.Frames) d.FrameLengths.push_back(frame.Length);
  // The VBR header frame carries no audio; FirstAudioFrame 1 lets streaming skip it.
  d.FirstAudioFrame = mp3.VbrKind == TMP3VbrKind::None ? 0 : 1;
  d.SampleRate = mp3.Header.SampleRate();
  d.SamplesPerFrame = mp3.Header.SamplesPerFrame();
  return d;
}

// Decodes the file's frames, resamples them to the rate of RateCode and
// encodes them again at the file's bit rate; false (with a warning) on failure.
bool TFlashSound::Reencode(TMP3SoundData& d) {
  const TWaveReader& r = *Reader;
  const uint32_t rate = SWFSoundRate(RateCode);
  std::string error;
  std::optional<std::vector<int16_t>> pcm =
      DecodeMP3(Reader->ReadAudioData(), r.Channels, r.SampleRate, error);
  std::optional<TMP3Encoding> encoded;
  if (pcm)
    encoded = EncodeMP3(Resample(*pcm, r.Channels, r.SampleRate, rate), r.Channels, rate,
                        AverageBitRateKbps(*r.MPEG), error);
  TMPEGaudio layout;
  // The encoder's output is read back and refused unless it is MP3 at the target rate with nothing
  // skipped before, between or after frames, so FrameLengths tile Data exactly.
  if (encoded && (!layout.ReadFromBuffer(encoded->Frames) || layout.Header.SampleRate() != rate ||
                  layout.DataStart() != 0 || layout.SkippedRuns != 0 || layout.TrailingBytes != 0))
    error = "the encoder's output is not MP3 audio at " + std::to_string(rate) + " Hz";
  // Any error from decoding, encoding or the check above ends here with d untouched, so MP3Data
  // falls back to the file's frames.
  if (!error.empty()) {
    Reader->Warnings.push_back(FileName.string() + ": MP3 at " + std::to_string(r.SampleRate) +
                               " Hz, a rate a movie cannot declare, could not be re-encoded at " +
                               std::to_string(rate) + " Hz (" + error +
                               "); it is written as it is and plays at the wrong speed");
    return false;
  }
  for (const TMP3FrameInfo& frame : layout.Frames) d.FrameLengths.push_back(frame.Length);
  d.Data = std::move(encoded->Frames);
  d.SampleRate = rate;
  d.SamplesPerFrame = layout.Header.SamplesPerFrame();
  // The encoder delay is capped at 32767, the largest the 16-bit field holds.
  d.SeekSamples = static_cast<int16_t>(std::min<uint32_t>(encoded->EncoderDelay, 32767));
  d.Reencoded = true;
  // The count comes from the decoded PCM (samples divided by channels), scaled from the file's
  // rate to the new one.
  SampleCount = ClampCount(ResampledFrameCount(pcm->size() / r.Channels, r.SampleRate, rate));
  return true;
}

std::vector<uint8_t> TFlashSound::SoundData() {
  if (!Described()) return {};
  // MP3 returns a copy of the frames MP3Data keeps.
  if (Format == sfMP3) return MP3Data().Data;
  const std::optional<TSoundKey> key = KeyOf(*this);
  if (key)
    if (std::optional<TKeptSound> kept = KeptSounds().Find(*key)) return *kept->samples;
  std::vector<uint8_t> data = EncodeSamples(ReadSamples());
  // PCM and ADPCM entries carry sampleCount 0; SampleCount for them is already set by
  // LoadFromFile.
  if (key) KeptSounds().Keep(*key, {std::make_shared<const std::vector<uint8_t>>(data), nullptr, 0});
  return data;
}

std::unique_ptr<TSWFDefineSound> TFlashSound::MakeTag() {
  auto tag = std::make_unique<TSWFDefineSound>();
  tag->Data = SoundData();  // first: re-encoding MP3 audio settles RateCode and SampleCount
  tag->SoundID = CharacterId;
  tag->SoundFormat = WrittenFormat();
  tag->SoundRate = RateCode;
  tag->SoundSize16 = WrittenSize16();
  tag->Stereo = Stereo;
  tag->SampleCount = SampleCount;
  // MP3Data is already built by SoundData above, so nothing is decoded twice.
  tag->SeekSamples = Format == sfMP3 ? MP3Data().SeekSamples : 0;
  return tag;
}

void TFlashSound::WriteToStream(TBitsEngine& be) { MakeTag()->WriteToStream(be); }

}  // namespace marvique
