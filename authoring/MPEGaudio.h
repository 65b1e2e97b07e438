#pragma once
// TMPEGaudio: the frame layout of an MP3 file (MPEG-1, MPEG-2 and MPEG-2.5
// audio; layer III is what a movie can carry, layers I and II are recognised).
// It skips the ID3 tags, finds the first frame whose header is confirmed by a
// second header one frame length later, reads the encoder's VBR header
// ("Xing", "Info" or "VBRI") from that frame and lists every frame of the
// file. Garbage between frames is skipped: the walk searches on for the next
// confirmed frame of the same stream and counts what it skipped.
//
//   TMPEGaudio mp3;
//   if (mp3.ReadFromBuffer(bytes)) {
//     mp3.Header.SampleRate();     // 44100
//     mp3.AudioFrameCount();       // frames of audio (without the VBR header frame)
//     mp3.SampleCount();           // samples per channel
//   }
//
// All positions are byte offsets in the file.

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marvique {

// The four header bytes of one MPEG audio frame, taken apart.
struct TMP3FrameHeader {
  // Version bits as stored: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5 (1 is reserved).
  static constexpr uint8_t MPEG1 = 3, MPEG2 = 2, MPEG25 = 0;
  static constexpr uint8_t ModeMono = 3;

  uint8_t VersionBits = MPEG1;
  uint8_t Layer = 3;            // 1, 2 or 3
  bool Protected = false;       // a 16-bit CRC follows the header (protection bit 0)
  uint8_t BitRateIndex = 0;     // 1..14
  uint8_t SampleRateIndex = 0;  // 0..2
  bool Padding = false;
  bool Private = false;
  uint8_t ChannelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  uint8_t ModeExtension = 0;
  bool Copyright = false;
  bool Original = false;
  uint8_t Emphasis = 0;

  // The header at p (4 bytes), or nothing when the bytes are not a valid
  // header: sync bits, no reserved version or layer, a bit-rate index neither
  // free (0) nor bad (15), a sample-rate index that exists, no reserved
  // emphasis.
  static std::optional<TMP3FrameHeader> Parse(const uint8_t* p);

  uint32_t BitRate() const;     // bits per second
  uint32_t SampleRate() const;  // Hz
  uint32_t SamplesPerFrame() const;
  // Bytes of the whole frame, header included (the MPEG audio standard's
  // formula: slot count truncated, plus the padding slot).
  uint32_t FrameLength() const;
  uint32_t Channels() const { return ChannelMode == ModeMono ? 1 : 2; }
  // Bytes of layer III side information after the header (and its CRC).
  uint32_t SideInfoSize() const;
  // "MPEG-1", "MPEG-2" or "MPEG-2.5".
  std::string VersionName() const;
  // Frames of one stream share version, layer and sample rate.
  bool SameStream(const TMP3FrameHeader& other) const;
};

struct TMP3FrameInfo {
  uint64_t Position = 0;  // in the file
  uint32_t Length = 0;
  TMP3FrameHeader Header;
};

// The encoder's header in the first frame of a VBR (or tagged CBR) file.
enum class TMP3VbrKind : uint8_t { None, Xing, Info, VBRI };

class TMPEGaudio {
 public:
  // Reads the whole stream from its current position to its end; true when
  // an MPEG audio frame was found.
  bool ReadFromFile(std::istream& stream);
  // The same over bytes held in memory.
  bool ReadFromBuffer(std::span<const uint8_t> bytes);

  // Where the audio lies: DataStart is the first frame's position, DataSize
  // runs from there to the file end without the ID3v1 tag. Zero without a frame.
  uint64_t DataStart() const;
  uint64_t DataSize() const;
  // Frames of audio: the frame list without the frame that holds the VBR header.
  uint32_t AudioFrameCount() const;
  // Samples per channel: audio frames times samples per frame.
  uint64_t SampleCount() const;

  uint64_t FileSize = 0;
  uint32_t TID3v1 = 0;  // 128 when the file ends in an ID3v1 tag, else 0
  uint64_t TID3v2 = 0;  // bytes of the ID3v2 tag at the start (header included), or 0

  bool FrameFound = false;
  TMP3FrameHeader Header;      // the first frame's header
  uint64_t FramePosition = 0;  // the first frame, counted from the end of the ID3v2 tag
  uint32_t FrameLength = 0;    // the first frame's length

  TMP3VbrKind VbrKind = TMP3VbrKind::None;
  bool HasVbrFrames = false, HasVbrBytes = false;
  uint32_t VbrFrames = 0;  // frames the VBR header counts
  uint32_t VbrBytes = 0;   // bytes the VBR header counts

  std::vector<TMP3FrameInfo> Frames;  // every frame, in file order
  uint64_t SkippedBytes = 0;          // garbage skipped between frames
  uint32_t SkippedRuns = 0;           // places where garbage was skipped
  uint64_t TrailingBytes = 0;         // bytes after the last frame that hold no frame (before the ID3v1 tag)
  double Duration = 0;                // seconds

 private:
  void Clear();
  void ReadID3Tags(std::span<const uint8_t> bytes);
  // The first confirmed frame at or after `from`, before `end`.
  std::optional<uint64_t> FindFrame(std::span<const uint8_t> bytes, uint64_t from, uint64_t end,
                                    const TMP3FrameHeader* stream) const;
  void ReadVbrHeader(std::span<const uint8_t> bytes);
  void ListFrames(std::span<const uint8_t> bytes);
};

}  // namespace marvique
