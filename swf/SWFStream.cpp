/*
 * Holds a movie's header settings and writes the whole file: the header, then the body from
 * MainStream. The body is either stored plain ("FWS") or, with everything after the first 8 bytes,
 * deflated ("CWS"). The setters for compression and version keep the version at 6 or above while
 * compression is on, and the setters call Changed. SaveToFile builds all the bytes in memory, then
 * writes them to a temporary file and renames it over the target.
 */
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "swf/SWFCompression.h"
#include "swf/SWFError.h"
#include "swf/SWFStreams.h"

namespace marvique {

TBasedSWFStream::TBasedSWFStream() { SetUseTwips(false); }

TBasedSWFStream::TBasedSWFStream(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, double fps,
                                 bool useTwips) {
  SetUseTwips(useTwips);
  // Coordinates are scaled by TwipsFactor, so with useTwips an xmax of 550 becomes 11000.
  SWFHeader.MovieRect = NormalizeRect(xmin * TwipsFactor, ymin * TwipsFactor, xmax * TwipsFactor,
                                      ymax * TwipsFactor, false);
  SetFrameRate(fps);
}

void TBasedSWFStream::SetCompressed(bool flag) {
  Compressed = flag;
  if (flag && SWFHeader.Version < 6) SWFHeader.Version = 6;
  Changed();
}

void TBasedSWFStream::SetVersion(uint8_t v) {
  SWFHeader.Version = Compressed && v < 6 ? 6 : v;
  Changed();
}

void TBasedSWFStream::SetUseTwips(bool flag) {
  UseTwips = flag;
  // SWF measures in twips, 20 to a pixel; a factor of 1 takes coordinates as already in twips.
  TwipsFactor = flag ? 20 : 1;
}

void TBasedSWFStream::SetFrameRate(double fps) {
  SWFHeader.FrameRate = FloatToFixed8(fps);
  Changed();
}

float TBasedSWFStream::GetFrameRate() const { return Fixed8ToFloat(SWFHeader.FrameRate); }

uint32_t TBasedSWFStream::HeaderSize() const {
  std::vector<uint8_t> rect;
  TBitsEngine be(&rect);
  be.WriteRect(SWFHeader.MovieRect);
  // The 12 fixed bytes are signature 3, version 1, file length 4, frame rate 2 and frame count 2;
  // the rect's size varies with its values.
  return static_cast<uint32_t>(rect.size()) + 12;
}

// Part 0 writes the whole header, part 1 only the first 8 bytes and part 2 the rest; a compressed
// save needs the split because the first 8 bytes stay uncompressed.
void TBasedSWFStream::WriteHeader(std::vector<uint8_t>& out, int part) const {
  TBitsEngine be(&out);
  if (part == 0 || part == 1) {
    be.WriteChars(SWFHeader.Signature, 3);
    be.WriteByte(SWFHeader.Version);
    be.WriteDWord(SWFHeader.FileLength);
  }
  if (part == 0 || part == 2) {
    be.WriteRect(SWFHeader.MovieRect);
    be.WriteWord(SWFHeader.FrameRate);
    be.WriteWord(SWFHeader.FrameCount);
  }
}

void TBasedSWFStream::Progress(size_t done, size_t total, int stage) const {
  if (!OnProgress) return;
  // An empty total counts as finished. Otherwise the result is rounded and capped at 100, so 3 of
  // 8 gives 38.
  int percent = total == 0 ? 100 : static_cast<int>(std::lround(100.0 * static_cast<double>(done) / total));
  OnProgress(std::min(percent, 100), stage);
}

void TBasedSWFStream::SaveToStream(std::vector<uint8_t>& dest) {
  const std::vector<uint8_t>& body = MainStream();
  // FileLength is always the uncompressed length, even for CWS, so it is set before compressing.
  uint64_t length = uint64_t{body.size()} + HeaderSize();
  if (length > UINT32_MAX) throw ESWFError("the movie is larger than a SWF file can be (4 GiB)");
  SWFHeader.FileLength = static_cast<uint32_t>(length);
  if (!Compressed) {
    std::memcpy(SWFHeader.Signature, "FWS", 3);
    WriteHeader(dest, 0);
    dest.insert(dest.end(), body.begin(), body.end());
    return;
  }
  std::memcpy(SWFHeader.Signature, "CWS", 3);
  // KeepVersion lets a CWS file keep a version below 6.
  if (SWFHeader.Version < 6 && !KeepVersion) SWFHeader.Version = 6;
  WriteHeader(dest, 1);
  // The compressed part: the rest of the header, then the body (not copied behind it).
  std::vector<uint8_t> head;
  WriteHeader(head, 2);
  const std::span<const uint8_t> parts[] = {head, body};
  const size_t total = head.size() + body.size();
  // Progress counts the consumed input of the header tail and the body together.
  DeflateAppend(dest, parts, [&](size_t consumed) { Progress(consumed, total, psCompressing); });
}

void TBasedSWFStream::SaveToFile(const std::filesystem::path& fileName) {
  std::vector<uint8_t> bytes;
  SaveToStream(bytes);
  // Write beside the target and rename over it, so a failed save leaves the old file.
  std::filesystem::path temp = fileName;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw ESWFError("cannot write " + fileName.string() + ": " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failure that shows only when the file is closed also removes the partial temporary file.
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw ESWFError("cannot write " + fileName.string() + ": " + std::strerror(errno));
    }
  }
  std::error_code ec;
  // If the rename fails, the temporary file is removed and the old target stays as it was.
  std::filesystem::rename(temp, fileName, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw ESWFError("cannot write " + fileName.string() + ": " + ec.message());
  }
}

}  // namespace marvique
