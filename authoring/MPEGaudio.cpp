/*
 * Parses MPEG audio frame headers and walks an MP3 file's bytes into a list of frames.
 * ReadFromBuffer sets the order of steps. It first clears all state and reads the ID3 tags: a v1
 * tag at the end and a v2 tag at the start bound the audio. FindFrame then finds the first frame
 * that a second frame confirms, and that frame's header becomes Header. A Xing, Info or VBRI
 * header is read from that frame, and ListFrames records every later frame of the same stream
 * while counting the gaps it skips. Duration and the frame and sample counts derive from Header
 * and the frame list, so they hold meaning only after a read that returned true.
 */
#include "authoring/MPEGaudio.h"

#include <algorithm>
#include <iterator>

namespace marvique {

namespace {

// Bit rates in kbit/s by [row][index]; rows: MPEG-1 layer I, II, III, then
// MPEG-2 and 2.5 layer I, then MPEG-2 and 2.5 layers II and III.
constexpr uint16_t kBitRates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

// Sample rates in Hz by version bits (0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1) and index.
constexpr uint32_t kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

uint32_t BigEndian32(std::span<const uint8_t> bytes, uint64_t pos) {
  return uint32_t{bytes[pos]} << 24 | uint32_t{bytes[pos + 1]} << 16 | uint32_t{bytes[pos + 2]} << 8 |
         uint32_t{bytes[pos + 3]};
}

// The length check comes first, so callers may probe any offset, even one past the data.
bool HasText(std::span<const uint8_t> bytes, uint64_t pos, std::string_view text) {
  return pos + text.size() <= bytes.size() && std::equal(text.begin(), text.end(), bytes.begin() + pos);
}

}  // namespace

// ---------------------------------------------------------------- frame header

std::optional<TMP3FrameHeader> TMP3FrameHeader::Parse(const uint8_t* p) {
  // The frame sync is 0xFF followed by a byte whose top three bits are set; a value above 0xDF
  // means all three are 1.
  if (p[0] != 0xFF || p[1] <= 0xDF) return std::nullopt;
  uint8_t version = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
  // Version bits 01 and layer bits 00 are reserved, which also keeps the zero row of kSampleRates
  // from being used.
  if (version == 1 || layerBits == 0) return std::nullopt;
  // Bit-rate index 15 is invalid, and index 0 is free format, whose length the header cannot give.
  // Sample-rate index 3 is reserved.
  if (p[2] >= 0xF0 || p[2] <= 0x0F || ((p[2] >> 2) & 3) == 3) return std::nullopt;
  // Emphasis value 2 is reserved.
  if ((p[3] & 3) == 2) return std::nullopt;

  TMP3FrameHeader h;
  h.VersionBits = version;
  // Layer bits 3, 2 and 1 mean layers I, II and III.
  h.Layer = static_cast<uint8_t>(4 - layerBits);
  h.Protected = (p[1] & 1) == 0;
  h.BitRateIndex = p[2] >> 4;
  h.SampleRateIndex = (p[2] >> 2) & 3;
  h.Padding = (p[2] >> 1) & 1;
  h.Private = p[2] & 1;
  h.ChannelMode = p[3] >> 6;
  h.ModeExtension = (p[3] >> 4) & 3;
  h.Copyright = (p[3] >> 3) & 1;
  h.Original = (p[3] >> 2) & 1;
  h.Emphasis = p[3] & 3;
  return h;
}

uint32_t TMP3FrameHeader::BitRate() const {
  // Example: MPEG-2 layer III uses row 4, so index 9 is 80 kbit/s.
  int row = VersionBits == MPEG1 ? Layer - 1 : (Layer == 1 ? 3 : 4);
  return uint32_t{kBitRates[row][BitRateIndex]} * 1000;
}

uint32_t TMP3FrameHeader::SampleRate() const { return kSampleRates[VersionBits][SampleRateIndex]; }

uint32_t TMP3FrameHeader::SamplesPerFrame() const {
  if (Layer == 1) return 384;
  if (Layer == 2 || VersionBits == MPEG1) return 1152;
  return 576;
}

// The division truncates before the padding is added. Example: MPEG-1 layer III at 128 kbit/s and
// 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
uint32_t TMP3FrameHeader::FrameLength() const {
  uint32_t pad = Padding ? 1 : 0;
  if (Layer == 1) return (12 * BitRate() / SampleRate() + pad) * 4;
  // MPEG-2 and 2.5 layer III frames hold 576 samples, half of MPEG-1's 1152, so the slot factor is
  // halved to 72.
  uint32_t slots = (Layer == 3 && VersionBits != MPEG1) ? 72 : 144;
  return slots * BitRate() / SampleRate() + pad;
}

uint32_t TMP3FrameHeader::SideInfoSize() const {
  // These are bytes of layer III side information after the 4-byte header; ReadVbrHeader looks for
  // its tag right after them.
  if (VersionBits == MPEG1) return ChannelMode == ModeMono ? 17 : 32;
  return ChannelMode == ModeMono ? 9 : 17;
}

std::string TMP3FrameHeader::VersionName() const {
  switch (VersionBits) {
    case MPEG1:
      return "MPEG-1";
    case MPEG2:
      return "MPEG-2";
    default:
      return "MPEG-2.5";
  }
}

// Bit rate, padding and channel mode are not compared, so a variable-bit-rate stream counts as one
// stream.
bool TMP3FrameHeader::SameStream(const TMP3FrameHeader& other) const {
  return VersionBits == other.VersionBits && Layer == other.Layer && SampleRateIndex == other.SampleRateIndex;
}

// ---------------------------------------------------------------- file analysis

void TMPEGaudio::Clear() { *this = TMPEGaudio(); }

bool TMPEGaudio::ReadFromFile(std::istream& stream) {
  // The whole stream is read into memory before any parsing.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  return ReadFromBuffer(bytes);
}

bool TMPEGaudio::ReadFromBuffer(std::span<const uint8_t> bytes) {
  Clear();
  FileSize = bytes.size();
  ReadID3Tags(bytes);
  // The audio ends before any ID3v1 tag, so no frame can run into it.
  uint64_t end = FileSize - TID3v1;
  std::optional<uint64_t> first = FindFrame(bytes, TID3v2, end, nullptr);
  if (!first) return false;

  FrameFound = true;
  // FramePosition counts from the end of the ID3v2 tag, and DataStart adds TID3v2 back.
  FramePosition = *first - TID3v2;
  // FindFrame returns only offsets where Parse succeeded, so the optional holds a value.
  Header = *TMP3FrameHeader::Parse(&bytes[*first]);
  FrameLength = Header.FrameLength();
  ReadVbrHeader(bytes);
  ListFrames(bytes);
  Duration = static_cast<double>(SampleCount()) / Header.SampleRate();
  return true;
}

void TMPEGaudio::ReadID3Tags(std::span<const uint8_t> bytes) {
  if (FileSize >= 128 && HasText(bytes, FileSize - 128, "TAG")) TID3v1 = 128;
  if (FileSize >= 10 && HasText(bytes, 0, "ID3")) {
    uint64_t size = 10;
    // The tag size is four 7-bit bytes, most significant first, that leave out the 10-byte header.
    // Example: bytes 00 00 02 01 give 257 + 10 = 267.
    for (int i = 6; i < 10; ++i) size += uint64_t{bytes[i] & 0x7Fu} << (7 * (9 - i));
    if (bytes[3] >= 4 && (bytes[5] & 0x10)) size += 10;  // ID3v2.4 footer
    // A size that runs past the audio is taken as no tag, so the frame search starts at 0.
    TID3v2 = size <= FileSize - TID3v1 ? size : 0;
  }
}

std::optional<uint64_t> TMPEGaudio::FindFrame(std::span<const uint8_t> bytes, uint64_t from, uint64_t end,
                                              const TMP3FrameHeader* stream) const {
  for (uint64_t i = from; i + 4 <= end; ++i) {
    if (bytes[i] != 0xFF) continue;
    std::optional<TMP3FrameHeader> h = TMP3FrameHeader::Parse(&bytes[i]);
    if (!h || (stream && !h->SameStream(*stream))) continue;
    uint64_t next = i + h->FrameLength();
    // Confirmed by the next frame's header, or by ending exactly where the audio ends.
    if (next == end) return i;
    // A candidate whose frame leaves fewer than four bytes for a following header, or runs past
    // the end, is not taken.
    if (next + 4 > end) continue;
    std::optional<TMP3FrameHeader> following = TMP3FrameHeader::Parse(&bytes[next]);
    if (following && following->SameStream(*h)) return i;
  }
  return std::nullopt;
}

void TMPEGaudio::ReadVbrHeader(std::span<const uint8_t> bytes) {
  uint64_t frame = DataStart();
  uint64_t frameEnd = frame + FrameLength;
  uint64_t tag = frame + 4 + Header.SideInfoSize();
  bool xing = HasText(bytes, tag, "Xing"), info = HasText(bytes, tag, "Info");
  // Xing and Info share one layout: a 4-byte flags word, then the frame count if bit 0 is set,
  // then the byte count if bit 1 is set. Each field is read only if it fits inside the frame.
  if ((xing || info) && tag + 8 <= frameEnd) {
    VbrKind = xing ? TMP3VbrKind::Xing : TMP3VbrKind::Info;
    uint32_t flags = BigEndian32(bytes, tag + 4);
    uint64_t field = tag + 8;
    if ((flags & 1) && field + 4 <= frameEnd) {
      HasVbrFrames = true;
      VbrFrames = BigEndian32(bytes, field);
      field += 4;
    }
    if ((flags & 2) && field + 4 <= frameEnd) {
      HasVbrBytes = true;
      VbrBytes = BigEndian32(bytes, field);
    }
    return;
  }
  // The VBRI header sits at a fixed place, 32 bytes after the frame header.
  tag = frame + 36;
  if (HasText(bytes, tag, "VBRI") && tag + 18 <= frameEnd) {
    VbrKind = TMP3VbrKind::VBRI;
    HasVbrBytes = HasVbrFrames = true;
    // A VBRI header holds three 2-byte fields (version, delay, quality) after its 4-byte tag, so
    // the byte count starts 10 bytes in and the frame count 14.
    VbrBytes = BigEndian32(bytes, tag + 10);
    VbrFrames = BigEndian32(bytes, tag + 14);
  }
}

void TMPEGaudio::ListFrames(std::span<const uint8_t> bytes) {
  const uint64_t end = FileSize - TID3v1;
  uint64_t pos = DataStart();
  while (pos < end) {
    std::optional<TMP3FrameHeader> h;
    if (pos + 4 <= end) h = TMP3FrameHeader::Parse(&bytes[pos]);
    // A frame that would pass the end of the audio is not listed; the search below then finds no
    // further frame and counts the rest as trailing bytes.
    if (h && h->SameStream(Header) && pos + h->FrameLength() <= end) {
      Frames.push_back({pos, h->FrameLength(), *h});
      pos += h->FrameLength();
      continue;
    }
    // Not a frame here: search on for the next confirmed frame of the stream.
    std::optional<uint64_t> next = FindFrame(bytes, pos + 1, end, &Header);
    if (!next) {
      // These are the bytes after the last listed frame with no confirmed frame after them, such
      // as a truncated last frame.
      TrailingBytes = end - pos;
      break;
    }
    SkippedBytes += *next - pos;
    ++SkippedRuns;
    pos = *next;
  }
}

uint64_t TMPEGaudio::DataStart() const { return FrameFound ? TID3v2 + FramePosition : 0; }

uint64_t TMPEGaudio::DataSize() const { return FrameFound ? FileSize - DataStart() - TID3v1 : 0; }

uint32_t TMPEGaudio::AudioFrameCount() const {
  size_t n = Frames.size();
  // The VBR header frame is listed with the others but holds no audio.
  if (VbrKind != TMP3VbrKind::None && n > 0) --n;
  return static_cast<uint32_t>(n);
}

uint64_t TMPEGaudio::SampleCount() const {
  // Example: 1000 listed MPEG-1 layer III frames with a Xing header give 999 * 1152 = 1150848
  // samples.
  return FrameFound ? uint64_t{AudioFrameCount()} * Header.SamplesPerFrame() : 0;
}

}  // namespace marvique
