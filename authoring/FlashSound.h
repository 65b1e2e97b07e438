#pragma once
// TFlashSound: an event-sound character made from an MP3 or WAV file and
// written as one DefineSound tag. MP3 frames go in unchanged when the file's
// rate is one a movie can declare (11025, 22050 or 44100 Hz); MP3 audio at
// another rate (8, 12, 16, 24, 32 or 48 kHz) is decoded, resampled to the SWF
// rate of its MPEG version and encoded again at about its bit rate, so it
// plays at its own speed and pitch. PCM and
// Microsoft ADPCM audio is encoded as the SWF format's ADPCM (4-bit codes
// unless SetADPCMBits says otherwise; 0 keeps PCM as PCM). PCM audio at a rate
// a SWF sound cannot have (8 kHz, 32 kHz, 48 kHz, ...) is resampled to the
// next SWF rate above it (44.1 kHz at most), so it plays at its own pitch.
//
//   TFlashSound& sound = movie.AddSound("sound/loop.mp3");
//   if (!sound.Problem().empty()) ShowMessage(sound.Problem());  // still written, without audio
//   movie.ExportAsset("bgsound", sound.CharacterId);
//   movie.StartSound(sound.CharacterId);
//
// TFlashSoundStream plays a sound file along a timeline instead: a
// SoundStreamHead2, then one SoundStreamBlock in each frame with that frame's
// share of the audio.
//
//   TFlashSoundStream stream("sound/voice.wav", movie.GetFrameRate());
//   AddSoundStream(movie, stream);  // the head, then a block and a ShowFrame per frame

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "authoring/FlashObject.h"
#include "authoring/SoundReader.h"
#include "swf/SoundTags.h"

namespace marvique {

class TFlashMovie;
class TFlashSprite;

// MP3 audio as a sound's tag or its stream blocks carry it.
struct TMP3SoundData {
  std::vector<uint8_t> Data;           // the frames, one after the other
  std::vector<uint32_t> FrameLengths;  // bytes of each frame in Data
  size_t FirstAudioFrame = 0;          // 1 when the first frame is the encoder's VBR header
  uint32_t SampleRate = 0;             // of the frames
  uint32_t SamplesPerFrame = 0;
  int16_t SeekSamples = 0;  // samples of encoder delay a player skips at the start
  bool Reencoded = false;
};

class TFlashSound : public TFlashIDObject {
 public:
  // Reads the file's description (see TWaveReader); ADPCMBits 4.
  TFlashSound(TFlashMovie* owner, const std::filesystem::path& fileName);

  // The file name and the ADPCM setting of another sound, read anew.
  void Assign(const TBasedSWFObject& source) override;
  // 4 for MP3, else 1.
  uint8_t MinVersion() const override;
  // One DefineSound tag.
  void WriteToStream(TBitsEngine& be) override;
  bool IsResourceDefinition() const override { return true; }

  // Opens the file and takes its description; a file that cannot be described
  // leaves the sound without one (written without sound data).
  void LoadFromFile(const std::filesystem::path& fileName);
  // Bits per SWF ADPCM code for PCM audio: above 5 gives 5, 1 gives 0 (no
  // recompression), 0, 2, 3, 4 and 5 are taken as they are.
  void SetADPCMBits(int bits);

  // Why the file has no description, naming the file ("" when it has one).
  const std::string& Problem() const;
  // What had to be repaired to read the file (lying chunk sizes, garbage between MP3 frames).
  const std::vector<std::string>& Warnings() const;
  bool Described() const { return Reader && Reader->Described(); }

  // ---- what is written
  // SoundFormat of the tag: 1 (ADPCM) for PCM when ADPCMBits is not 0, else Format.
  uint8_t WrittenFormat() const;
  // SoundSize: 16-bit unless PCM is written as PCM from 8-bit samples.
  bool WrittenSize16() const;
  // The PCM or Microsoft ADPCM audio as 16-bit samples at the SWF rate of
  // RateCode (resampled when the file has another rate). Empty for MP3.
  std::vector<int16_t> ReadSamples();
  // Samples of this sound as its tag carries them: SWF ADPCM with ADPCMBits
  // codes (at most the file's bits for Microsoft ADPCM), or PCM.
  std::vector<uint8_t> EncodeSamples(std::span<const int16_t> samples) const;
  // MP3 audio at a rate a movie cannot declare: RateCode and SampleCount
  // describe it as it is written, re-encoded.
  bool NeedsReencoding() const { return reencode_; }
  // The MP3 audio this sound writes, made on first use: the file's frames
  // unchanged, or re-encoded (see above). When decoding or encoding fails the
  // file's frames are written as they are, RateCode and SampleCount go back to
  // the file's and a warning names the file and the reason.
  const TMP3SoundData& MP3Data();
  // The sound data of the DefineSound tag.
  std::vector<uint8_t> SoundData();
  // The DefineSound tag as WriteToStream writes it.
  std::unique_ptr<TSWFDefineSound> MakeTag();

  std::filesystem::path FileName;
  std::unique_ptr<TWaveReader> Reader;
  uint8_t Format = 0;    // 0 PCM, 1 ADPCM, 2 MP3 (as read from the file)
  uint8_t RateCode = 0;  // 0 = 5.5 kHz, 1 = 11 kHz, 2 = 22 kHz, 3 = 44 kHz
  bool Is16Bit = false;
  bool Stereo = false;
  uint32_t SampleCount = 0;  // per channel, at the rate of RateCode for PCM and ADPCM
  uint64_t DataStart = 0, DataSize = 0;
  uint8_t ADPCMBits = 4;  // 0: no recompression, else 2 to 5 bits per code

 private:
  bool Reencode(TMP3SoundData& data);

  bool reencode_ = false;
  std::unique_ptr<TMP3SoundData> mp3_;
};

class TFlashSoundStream {
 public:
  // Reads the file as TFlashSound does, for a timeline of `frameRate` frames a second.
  TFlashSoundStream(const std::filesystem::path& fileName, double frameRate, int adpcmBits = 4);

  // The sound being streamed (its Problem and Warnings tell about the file).
  const TFlashSound& Sound() const { return sound_; }
  // Frames the sound needs on the timeline (0 without a description).
  size_t FrameCount() const { return blocks_.size(); }
  // Samples per channel in one frame, as the head states it.
  uint16_t SamplesPerFrame() const;

  std::unique_ptr<TSWFSoundStreamHead2> MakeHead() const;
  // The block of frame `frame` (from 0), or none past the last.
  std::unique_ptr<TSWFSoundStreamBlock> MakeBlock(size_t frame) const;

 private:
  struct TBlock {
    uint16_t SampleCount = 0;  // MP3 blocks: samples of their frames
    int16_t SeekSamples = 0;   // MP3 blocks: samples of the first MP3 frame that belong to earlier frames
    std::vector<uint8_t> Data;
  };
  void SplitMP3();
  void SplitSamples();

  TFlashSound sound_;
  double frameRate_;
  uint32_t rate_ = 0;  // of the samples the blocks hold
  int16_t latencySeek_ = 0;
  std::vector<TBlock> blocks_;
};

// Streams the sound on the movie's main timeline (or in a sprite) from the
// frame being built: the head, then for every frame of the sound its block and
// a ShowFrame. Returns the frames closed.
size_t AddSoundStream(TFlashMovie& movie, const TFlashSoundStream& stream);
size_t AddSoundStream(TFlashSprite& sprite, const TFlashSoundStream& stream);

}  // namespace marvique
