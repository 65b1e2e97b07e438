// Walking the marker segments of JPEG data without decoding it: the size from
// the frame header, and whether the data reaches its end-of-image marker.

#include <fstream>

#include "authoring/ImageJPEG.h"

namespace marvique {

namespace {

// Bytes from memory; Get gives -1 at the end.
class TSpanBytes {
 public:
  explicit TSpanBytes(std::span<const uint8_t> data) : data_(data) {}
  int Get() { return pos_ < data_.size() ? data_[pos_++] : -1; }
  // False when fewer than n bytes are left (the position is then at the end).
  bool Skip(size_t n) {
    bool ok = n <= data_.size() - pos_;
    pos_ = ok ? pos_ + n : data_.size();
    return ok;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// Bytes from a file, through the stream's buffer.
class TFileBytes {
 public:
  explicit TFileBytes(std::ifstream& in) : buf_(*in.rdbuf()) {
    auto here = buf_.pubseekoff(0, std::ios::cur);
    size_ = buf_.pubseekoff(0, std::ios::end);
    buf_.pubseekpos(here);
    pos_ = here;
  }
  int Get() {
    int c = buf_.sbumpc();
    if (c == std::char_traits<char>::eof()) return -1;
    ++pos_;
    return c;
  }
  bool Skip(size_t n) {
    if (static_cast<std::streamoff>(n) > size_ - pos_) return false;
    pos_ += static_cast<std::streamoff>(n);
    buf_.pubseekpos(pos_);
    return true;
  }

 private:
  std::streambuf& buf_;
  std::streamoff size_ = 0, pos_ = 0;
};

bool IsStandalone(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

template <typename Bytes>
int ReadWord(Bytes& in) {
  int hi = in.Get(), lo = in.Get();
  return hi < 0 || lo < 0 ? -1 : (hi << 8) | lo;
}

// The frame header scan: marker after marker while the byte where a marker
// should start is FF; stops at C0 or C1 with the size.
template <typename Bytes>
TJPEGFrame ScanFrame(Bytes& in) {
  if (in.Get() != 0xFF || in.Get() != 0xD8) return {};
  while (in.Get() == 0xFF) {
    int marker = in.Get();
    if (marker < 0) break;
    if (marker == 0xFF) {  // a fill byte: the marker follows
      marker = in.Get();
      while (marker == 0xFF) marker = in.Get();
      if (marker < 0) break;
    }
    if (IsStandalone(marker)) continue;
    if (marker == 0xC0 || marker == 0xC1) {
      if (!in.Skip(3)) break;
      int height = ReadWord(in), width = ReadWord(in), components = in.Get();
      if (height < 0 || width < 0 || components < 0) break;
      return {width, height, components};
    }
    int length = ReadWord(in);
    if (length < 2 || !in.Skip(static_cast<size_t>(length - 2))) break;
  }
  return {};
}

// The whole structure: segments, the entropy-coded data after each scan
// header (where FF is followed by 00 or a restart marker), up to FF D9.
// Stray bytes between segments are passed over as decoders do.
template <typename Bytes>
bool ReachesEnd(Bytes& in) {
  if (in.Get() != 0xFF || in.Get() != 0xD8) return false;
  int pending = -1;  // a marker met inside entropy-coded data
  for (;;) {
    int marker = pending;
    pending = -1;
    if (marker < 0) {
      int c = in.Get();
      while (c >= 0 && c != 0xFF) c = in.Get();
      if (c < 0) return false;
      do marker = in.Get();
      while (marker == 0xFF);
      if (marker < 0) return false;
    }
    if (marker == 0xD9) return true;
    if (IsStandalone(marker) || marker == 0x00) continue;
    int length = ReadWord(in);
    if (length < 2 || !in.Skip(static_cast<size_t>(length - 2))) return false;
    if (marker != 0xDA) continue;
    for (;;) {  // entropy-coded data up to the next real marker
      int c = in.Get();
      if (c < 0) return false;
      if (c != 0xFF) continue;
      int next = in.Get();
      while (next == 0xFF) next = in.Get();
      if (next < 0) return false;
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) continue;
      pending = next;
      break;
    }
  }
}

}  // namespace

TImageSize ScanJPEGSize(std::span<const uint8_t> data) {
  TSpanBytes in(data);
  TJPEGFrame frame = ScanFrame(in);
  return {frame.Width, frame.Height};
}

TJPEGFrame ScanJPEGFileFrame(const std::filesystem::path& file) {
  std::ifstream stream = OpenPictureFile(file);
  TFileBytes in(stream);
  return ScanFrame(in);
}

TImageSize ScanJPEGFileSize(const std::filesystem::path& file) {
  TJPEGFrame frame = ScanJPEGFileFrame(file);
  return {frame.Width, frame.Height};
}

bool JPEGFileIsComplete(const std::filesystem::path& file) {
  std::ifstream stream = OpenPictureFile(file);
  TFileBytes in(stream);
  return ReachesEnd(in);
}

}  // namespace marvique
