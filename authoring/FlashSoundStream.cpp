// TFlashSoundStream: a sound file cut into one SoundStreamBlock per frame.

#include <algorithm>
#include <cmath>
#include <limits>

#include "authoring/FlashMovie.h"
#include "authoring/FlashSound.h"
#include "authoring/FlashSprite.h"

namespace marvique {

namespace {

// The first sample of frame `frame` (from 0) at `rate` samples a second.
uint64_t FrameStartSample(size_t frame, uint32_t rate, double frameRate) {
  return static_cast<uint64_t>(std::llround(static_cast<double>(frame) * rate / frameRate));
}

template <typename Add, typename Show>
size_t StreamOnto(const TFlashSoundStream& stream, Add add, Show show) {
  if (stream.FrameCount() == 0) return 0;
  add(stream.MakeHead());
  for (size_t i = 0; i < stream.FrameCount(); ++i) {
    add(stream.MakeBlock(i));
    show();
  }
  return stream.FrameCount();
}

}  // namespace

TFlashSoundStream::TFlashSoundStream(const std::filesystem::path& fileName, double frameRate, int adpcmBits)
    : sound_(nullptr, fileName), frameRate_(frameRate > 0 ? frameRate : 12) {
  sound_.SetADPCMBits(adpcmBits);
  if (!sound_.Described()) return;
  if (sound_.Format == sfMP3) {
    const TMP3SoundData& mp3 = sound_.MP3Data();  // re-encoded when the file's rate is no SWF rate
    rate_ = mp3.SampleRate;
    latencySeek_ = mp3.SeekSamples;
    SplitMP3();
  } else {
    rate_ = SWFSoundRate(sound_.RateCode);
    SplitSamples();
  }
}

uint16_t TFlashSoundStream::SamplesPerFrame() const {
  if (!sound_.Described()) return 0;
  return static_cast<uint16_t>(std::min<long long>(std::llround(rate_ / frameRate_), 65535));
}

// Each block takes the MP3 frames that end within its timeline frame; a frame
// that straddles the boundary goes to the next block, whose SeekSamples say
// how many of its samples belong before it. The encoder's delay (the head's
// LatencySeek) shifts the timeline's first sample into the frames.
void TFlashSoundStream::SplitMP3() {
  const TMP3SoundData& mp3 = sound_.MP3Data();
  const std::vector<uint8_t>& data = mp3.Data;  // every listed frame, in order
  const uint32_t rate = mp3.SampleRate;
  const uint32_t perFrame = mp3.SamplesPerFrame;
  const size_t frames = mp3.FrameLengths.size();
  const uint64_t delay = static_cast<uint64_t>(std::max<int16_t>(mp3.SeekSamples, 0));

  size_t next = mp3.FirstAudioFrame;  // the VBR header frame holds no audio
  uint64_t offset = 0;
  for (size_t i = 0; i < next && i < frames; ++i) offset += mp3.FrameLengths[i];
  uint64_t written = 0;
  for (size_t k = 0; next < frames; ++k) {
    TBlock block;
    int64_t seek =
        static_cast<int64_t>(FrameStartSample(k, rate, frameRate_) + delay) - static_cast<int64_t>(written);
    block.SeekSamples = static_cast<int16_t>(std::clamp<int64_t>(seek, -32768, 32767));
    const uint64_t end = FrameStartSample(k + 1, rate, frameRate_) + delay;
    uint32_t samples = 0;
    while (next < frames && written + perFrame <= end) {
      uint32_t length = mp3.FrameLengths[next];
      block.Data.insert(block.Data.end(), data.begin() + static_cast<ptrdiff_t>(offset),
                        data.begin() + static_cast<ptrdiff_t>(offset + length));
      offset += length;
      written += perFrame;
      samples += perFrame;
      ++next;
    }
    block.SampleCount = static_cast<uint16_t>(std::min<uint32_t>(samples, 65535));
    blocks_.push_back(std::move(block));
  }
}

// Each block holds its frame's samples, encoded on their own.
void TFlashSoundStream::SplitSamples() {
  std::vector<int16_t> samples = sound_.ReadSamples();
  const uint16_t channels = sound_.Stereo ? 2 : 1;
  const uint32_t rate = SWFSoundRate(sound_.RateCode);
  const uint64_t frames = samples.size() / channels;
  for (size_t k = 0;; ++k) {
    uint64_t start = FrameStartSample(k, rate, frameRate_);
    if (start >= frames) break;
    uint64_t end = std::min(FrameStartSample(k + 1, rate, frameRate_), frames);
    TBlock block;
    block.SampleCount = static_cast<uint16_t>(std::min<uint64_t>(end - start, 65535));
    block.Data = sound_.EncodeSamples(
        std::span<const int16_t>(samples).subspan(start * channels, (end - start) * channels));
    blocks_.push_back(std::move(block));
  }
}

std::unique_ptr<TSWFSoundStreamHead2> TFlashSoundStream::MakeHead() const {
  auto head = std::make_unique<TSWFSoundStreamHead2>();
  head->StreamCompression = sound_.WrittenFormat();
  head->StreamRate = head->PlaybackRate = sound_.RateCode;
  head->StreamSize16 = head->PlaybackSize16 = sound_.WrittenSize16();
  head->StreamStereo = head->PlaybackStereo = sound_.Stereo;
  head->SampleCount = SamplesPerFrame();
  head->LatencySeek = latencySeek_;
  head->HasLatencySeek = true;
  return head;
}

std::unique_ptr<TSWFSoundStreamBlock> TFlashSoundStream::MakeBlock(size_t frame) const {
  if (frame >= blocks_.size()) return nullptr;
  const TBlock& b = blocks_[frame];
  auto block = std::make_unique<TSWFSoundStreamBlock>();
  block->StreamSoundFormat = sound_.WrittenFormat();
  block->SampleCount = b.SampleCount;
  block->SeekSamples = b.SeekSamples;
  block->Data = b.Data;
  return block;
}

size_t AddSoundStream(TFlashMovie& movie, const TFlashSoundStream& stream) {
  return StreamOnto(
      stream, [&](auto tag) { movie.AddObject(std::move(tag)); }, [&] { movie.ShowFrame(); });
}

size_t AddSoundStream(TFlashSprite& sprite, const TFlashSoundStream& stream) {
  return StreamOnto(
      stream, [&](auto tag) { sprite.AddControlTag(std::move(tag)); }, [&] { sprite.ShowFrame(); });
}

}  // namespace marvique
