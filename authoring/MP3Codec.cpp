/*
 * Wraps libmpg123 for decoding and LAME for encoding. Each handle is owned by a unique_ptr whose
 * deleter closes it on every exit, and each failure comes back as a text in `error` with an empty
 * optional. Decoding feeds all the frames at once in feed mode, limits the output to the caller's
 * rate and channel count, and collects 16-bit samples until the decoder asks for more. Encoding
 * sets a constant bit rate with no tags and no VBR header frame, splits the interleaved samples
 * into left and right arrays chunk by chunk, and flushes at the end. AverageBitRateKbps works only
 * from frame headers already listed in a TMPEGaudio.
 */
#include "authoring/MP3Codec.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>

namespace marvique {

namespace {

struct TMpg123Close {
  void operator()(mpg123_handle* h) const {
    // mpg123_close ends the feed that mpg123_open_feed opened before the handle itself is deleted.
    mpg123_close(h);
    mpg123_delete(h);
  }
};

struct TLameClose {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

// LAME reports on stderr unless told otherwise; its failures come back as codes.
void Silent(const char*, va_list) {}

}  // namespace

// ---------------------------------------------------------------- decoding

std::optional<std::vector<int16_t>> DecodeMP3(std::span<const uint8_t> frames, uint16_t channels,
                                              uint32_t sampleRate, std::string& error) {
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, TMpg123Close> mh(mpg123_new(nullptr, &err));
  if (!mh) {
    error = std::string("the MP3 decoder cannot start: ") + mpg123_plain_strerror(err);
    return std::nullopt;
  }
  // This reads the handle's own error text, so it is used only after mh is known to be non-null.
  auto fail = [&](const char* what) {
    error = std::string(what) + ": " + mpg123_strerror(mh.get());
    return std::nullopt;
  };
  // Gapless decoding would cut the encoder's delay and padding by the LAME
  // header; the sound's sample count counts every frame's samples.
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_param(mh.get(), MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  // One output format: the stream's rate and channel count as 16-bit samples
  // (a frame with another channel mode is mixed to it).
  mpg123_format_none(mh.get());
  // Clearing every format first leaves this rate and channel layout as the only output the decoder
  // accepts. open_feed then expects its data through mpg123_decode.
  if (mpg123_format(mh.get(), static_cast<long>(sampleRate), channels == 1 ? MPG123_MONO : MPG123_STEREO,
                    MPG123_ENC_SIGNED_16) != MPG123_OK ||
      mpg123_open_feed(mh.get()) != MPG123_OK)
    return fail("the MP3 decoder cannot be set up");

  std::vector<int16_t> samples;
  // 64 KiB of output per call; a longer stream takes several passes, and each pass appends what it
  // decoded.
  std::vector<unsigned char> buffer(1 << 16);
  const unsigned char* input = frames.data();
  size_t inputSize = frames.size();
  for (;;) {
    size_t done = 0;
    int rc = mpg123_decode(mh.get(), input, inputSize, buffer.data(), buffer.size(), &done);
    input = nullptr;  // everything was fed with the first call
    inputSize = 0;
    const auto* out = reinterpret_cast<const int16_t*>(buffer.data());
    // done counts bytes, so half as many samples are appended: 4608 bytes are 2304 samples.
    samples.insert(samples.end(), out, out + done / sizeof(int16_t));
    // NEED_MORE means the fed data is used up, which is the normal end here because nothing more
    // is fed.
    if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
    // A reported rate or channel count other than the one asked for would mislabel the samples, so
    // it is refused.
    if (rc == MPG123_NEW_FORMAT) {
      long rate = 0;
      int outChannels = 0, encoding = 0;
      mpg123_getformat(mh.get(), &rate, &outChannels, &encoding);
      if (rate != static_cast<long>(sampleRate) || outChannels != channels)
        return fail("the MP3 decoder gives another format");
      continue;
    }
    if (rc != MPG123_OK) return fail("the MP3 audio cannot be decoded");
  }
  // Drops a trailing partial sample frame: with 2 channels, 2305 samples become 2304.
  samples.resize(samples.size() / channels * channels);
  if (samples.empty()) {
    error = "the MP3 frames decode to no audio";
    return std::nullopt;
  }
  return samples;
}

// ---------------------------------------------------------------- encoding

std::optional<TMP3Encoding> EncodeMP3(std::span<const int16_t> samples, uint16_t channels,
                                      uint32_t sampleRate, uint32_t bitRateKbps, std::string& error) {
  std::unique_ptr<lame_global_flags, TLameClose> gf(lame_init());
  // Only mono and stereo are taken; the split below reads channel 0 and the last channel.
  if (!gf || channels < 1 || channels > 2) {
    error = "the MP3 encoder cannot start";
    return std::nullopt;
  }
  lame_set_errorf(gf.get(), Silent);
  lame_set_msgf(gf.get(), Silent);
  lame_set_debugf(gf.get(), Silent);
  lame_set_num_channels(gf.get(), channels);
  lame_set_in_samplerate(gf.get(), static_cast<int>(sampleRate));
  lame_set_out_samplerate(gf.get(), static_cast<int>(sampleRate));
  lame_set_mode(gf.get(), channels == 1 ? MONO : JOINT_STEREO);
  lame_set_VBR(gf.get(), vbr_off);
  lame_set_brate(gf.get(), static_cast<int>(bitRateKbps));
  lame_set_quality(gf.get(), 3);
  lame_set_bWriteVbrTag(gf.get(), 0);  // every frame is audio
  lame_set_write_id3tag_automatic(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0) {
    error = "the MP3 encoder does not take " + std::to_string(sampleRate) + " Hz at " +
            std::to_string(bitRateKbps) + " kbit/s";
    return std::nullopt;
  }

  TMP3Encoding result;
  // A decoder's output starts with the encoder's delay and its own synthesis
  // delay of 529 samples (the count gapless players skip by the LAME header).
  constexpr int kDecoderDelay = 529;
  // A negative delay from LAME counts as 0. Example: an encoder delay of 576 gives 576 + 529 =
  // 1105.
  result.EncoderDelay = static_cast<uint32_t>(std::max(lame_get_encoder_delay(gf.get()), 0) + kDecoderDelay);
  // LAME takes the channels apart; a mono encoder reads the left one only.
  constexpr size_t kChunk = 1 << 15;  // samples per channel per call
  // These are sample frames, one sample per channel; a trailing partial frame is left out.
  const size_t frames = samples.size() / channels;
  std::vector<short> left(kChunk), right(kChunk);
  // 1.25 bytes per sample per channel plus 7200: for a chunk of 32768, that is 40960 + 7200 =
  // 48160 bytes.
  std::vector<unsigned char> out(kChunk * 5 / 4 + 7200);
  auto take = [&](int bytes) {
    if (bytes < 0) {
      error = "the MP3 encoder failed (code " + std::to_string(bytes) + ")";
      return false;
    }
    result.Frames.insert(result.Frames.end(), out.begin(), out.begin() + bytes);
    return true;
  };
  for (size_t start = 0; start < frames; start += kChunk) {
    const size_t n = std::min(kChunk, frames - start);
    for (size_t i = 0; i < n; ++i) {
      left[i] = samples[(start + i) * channels];
      // With mono, channels - 1 is 0, so both arrays get the same sample and the mono encoder
      // reads only left. With stereo, right gets the second channel.
      right[i] = samples[(start + i) * channels + channels - 1];
    }
    if (!take(lame_encode_buffer(gf.get(), left.data(), right.data(), static_cast<int>(n), out.data(),
                                 static_cast<int>(out.size()))))
      return std::nullopt;
  }
  // The flush writes out the audio still held in LAME's buffers, in its last frames.
  if (!take(lame_encode_flush(gf.get(), out.data(), static_cast<int>(out.size())))) return std::nullopt;
  if (result.Frames.empty()) {
    error = "the MP3 encoder wrote no frame";
    return std::nullopt;
  }
  return result;
}

// ---------------------------------------------------------------- bit rate

uint32_t AverageBitRateKbps(const TMPEGaudio& mp3) {
  // A Xing, Info or VBRI header sits in the first listed frame and carries no audio, so that frame
  // is left out of the rate.
  const size_t first = mp3.VbrKind == TMP3VbrKind::None ? 0 : 1;
  // With no audio frame listed, the first header's own rate stands for the file.
  if (mp3.Frames.size() <= first) return mp3.Header.BitRate() / 1000;
  uint64_t bytes = 0;
  bool constant = true;
  for (size_t i = first; i < mp3.Frames.size(); ++i) {
    bytes += mp3.Frames[i].Length;
    // The rate counts as constant only when every audio frame has the same bit-rate index as the
    // first audio frame.
    constant = constant && mp3.Frames[i].Header.BitRateIndex == mp3.Frames[first].Header.BitRateIndex;
  }
  if (constant) return mp3.Frames[first].Header.BitRate() / 1000;
  const TMP3FrameHeader& h = mp3.Header;
  // Duration comes from the frame count, because frames of one stream share the samples per frame.
  // Example: 1000 frames of 1152 samples at 48000 Hz last 24 s, and 384000 bytes over that give
  // 128 kbit/s.
  const double seconds = double(mp3.Frames.size() - first) * h.SamplesPerFrame() / h.SampleRate();
  return static_cast<uint32_t>(std::lround(bytes * 8 / seconds / 1000));
}

}  // namespace marvique
