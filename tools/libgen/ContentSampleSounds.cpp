// The sample sounds of sound/, synthesised here: dee.wav (the buttons'
// mouse-over blip, the project default) and chime.wav as 16-bit PCM WAV, and
// two background loops, loop_calm.mp3 and loop_bright.mp3, 8 seconds each,
// encoded as MP3 by the sound code's LAME encoder. A loop the encoder fails on
// is left out with a warning and the rest is written.

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "authoring/MP3Codec.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

constexpr int kRate = 22050;

// A mono track of float samples that notes are mixed into.
class TTrack {
 public:
  explicit TTrack(double seconds) : samples_(size_t(seconds * kRate), 0.0) {}

  // A note with harmonics of the given strengths; attack and release in
  // seconds, the level falling by `decay` per second (0: held).
  void Note(double frequency, double start, double length, double level, std::vector<double> harmonics,
            double attack = 0.01, double release = 0.08, double decay = 0) {
    const size_t first = size_t(start * kRate);
    const size_t count = size_t((length + release) * kRate);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = double(i) / kRate;
      double envelope = t < attack ? t / attack : 1.0;
      if (t > length) envelope *= std::max(0.0, 1 - (t - length) / release);
      envelope *= std::exp(-decay * t);
      double v = 0;
      for (size_t h = 0; h < harmonics.size(); ++h)
        v += harmonics[h] * std::sin(2 * M_PI * frequency * double(h + 1) * t);
      samples_[first + i] += level * envelope * v;
    }
  }

  // A soft drum: a sine falling in pitch.
  void Kick(double start, double level) {
    const size_t first = size_t(start * kRate);
    double phase = 0;
    for (size_t i = 0; i < size_t(0.25 * kRate) && first + i < samples_.size(); ++i) {
      const double t = double(i) / kRate;
      phase += 2 * M_PI * (45 + 90 * std::exp(-t * 30)) / kRate;
      samples_[first + i] += level * std::exp(-t * 14) * std::sin(phase);
    }
  }

  // 16-bit samples, peaks scaled to `peak` of full range.
  std::vector<int16_t> Samples(double peak) const {
    double top = 1e-9;
    for (double s : samples_) top = std::max(top, std::fabs(s));
    std::vector<int16_t> out;
    out.reserve(samples_.size());
    for (double s : samples_) out.push_back(int16_t(std::lround(s / top * peak * 32767)));
    return out;
  }

  // 16-bit PCM WAV, mono, peaks scaled to `peak` of full range.
  std::vector<uint8_t> Wav(double peak) const {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
    };
    const uint32_t dataSize = uint32_t(samples_.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (int16_t s : Samples(peak)) u16(uint16_t(s));
    return out;
  }

 private:
  std::vector<double> samples_;
};

double Pitch(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

const std::vector<double> kSoft = {1, 0.25, 0.08};
const std::vector<double> kPluck = {1, 0.5, 0.3, 0.15, 0.08};

TTrack Dee() {
  TTrack track(0.2);
  track.Note(Pitch(81), 0.0, 0.05, 0.6, kSoft, 0.004, 0.03);
  track.Note(Pitch(88), 0.06, 0.07, 0.6, kSoft, 0.004, 0.06);
  return track;
}

TTrack Chime() {
  TTrack track(1.6);
  // A bell: partials that are not whole multiples, dying away at their own pace.
  const double partials[4][3] = {{1.0, 0.6, 2.5}, {2.76, 0.3, 4.0}, {5.4, 0.15, 6.0}, {8.93, 0.08, 8.0}};
  for (const auto& [ratio, level, decay] : partials)
    track.Note(Pitch(76) * ratio, 0, 1.2, level, {1}, 0.002, 0.3, decay);
  return track;
}

// Four chords of two seconds: pads with a bass note under each.
TTrack CalmLoop() {
  TTrack track(8);
  const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
  for (int c = 0; c < 4; ++c) {
    for (int note : chords[c]) track.Note(Pitch(note), c * 2.0, 1.75, 0.18, kSoft, 0.35, 0.25);
    track.Note(Pitch(chords[c][0] - 24), c * 2.0, 1.8, 0.3, {1, 0.1}, 0.05, 0.2);
  }
  return track;
}

// Sixteenth-note arpeggios over four chords at 120 beats a minute, with a drum on every beat.
TTrack BrightLoop() {
  TTrack track(8);
  const int chords[4][4] = {{60, 64, 67, 72}, {55, 59, 62, 67}, {57, 60, 64, 69}, {53, 57, 60, 65}};
  const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int step = 0; step < 64; ++step) {
    const int c = step / 16;
    track.Note(Pitch(chords[c][order[step % 8]] + 12), step * 0.125, 0.1, 0.22, kPluck, 0.003, 0.05, 5);
  }
  for (int beat = 0; beat < 16; ++beat) track.Kick(beat * 0.5, 0.5);
  for (int c = 0; c < 4; ++c) track.Note(Pitch(chords[c][0] - 24), c * 2.0, 1.9, 0.25, {1, 0.3}, 0.01, 0.08);
  return track;
}

// A loop as constant bit rate MP3 frames (48 kbit/s, mono, at the track's rate).
void WriteLoop(TLibraryOutput& out, const std::string& name, const TTrack& track) {
  std::string error;
  std::optional<TMP3Encoding> mp3 = EncodeMP3(track.Samples(0.8), 1, kRate, 48, error);
  if (!mp3) {
    std::cerr << "marvique-libgen: warning: sound/" << name << " is left out: " << error << "\n";
    return;
  }
  out.WriteBytes("sound/" + name, mp3->Frames);
}

void WriteSampleSounds(TLibraryOutput& out) {
  out.WriteBytes("sound/dee.wav", Dee().Wav(0.7));
  out.WriteBytes("sound/chime.wav", Chime().Wav(0.7));
  WriteLoop(out, "loop_calm.mp3", CalmLoop());
  WriteLoop(out, "loop_bright.mp3", BrightLoop());
}

const TContentRegistrar registrar({"sample sounds", WriteSampleSounds});

}  // namespace

}  // namespace marvique::libgen
