// ZIP archives (ZipArchive.h): local headers with the data, then the central
// directory and its end record. Times are those of 1 January 1980, so the same
// site gives the same archive.

#include "web/ZipArchive.h"

#include <limits>

#include <zlib.h>

#include "project/SettingStore.h"

namespace marvique {

namespace {

// Version 2.0 is the one that allows deflate; it is written as "needed to extract" in both
// headers.
constexpr uint16_t kVersion = 20;          // 2.0: deflate
// The high byte 3 marks Unix as the system that made the archive, so readers take the mode bits in
// kReadableFile: 3 << 8 | 20 = 788.
constexpr uint16_t kMadeByUnix = 3 << 8 | kVersion;
// General-purpose bit 11 says that names are UTF-8.
constexpr uint16_t kUtf8Names = 1 << 11;
// DOS date bits: years since 1980 in 9–15, month in 5–8, day in 0–4, so 0, 1 and 1 give 1 January
// 1980.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
// The Unix mode, octal 100644, goes in the upper half of the external attributes.
constexpr uint32_t kReadableFile = 0100644u << 16;      // a regular file, rw-r--r--

// Little-endian, as ZIP requires: 0x1234 is written as 0x34, then 0x12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

bool ValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Splits at "/" and rejects empty, "." or ".." parts: "a//b" and "a/./b" fail, "images/a.jpg"
  // passes.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// Raw deflate at zlib's default level; empty when it does not make the data smaller.
std::vector<uint8_t> Deflated(std::span<const uint8_t> bytes) {
  z_stream z{};
  // A window bits value of -15 gives raw deflate without the zlib header, which is the form ZIP
  // entries store.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw TProjectError("cannot start compressing a ZIP entry");
  // Sized by deflateBound, so one Z_FINISH call has room for the whole output.
  std::vector<uint8_t> out(deflateBound(&z, uLong(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  // Add has already limited the size below 4 GB, so it fits in uInt.
  z.avail_in = uInt(bytes.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw TProjectError("cannot compress a ZIP entry");
  // Returning empty tells Add to store the bytes instead: 100 bytes that deflate to 100 or more
  // are kept as they are.
  if (out.size() >= bytes.size()) out.clear();
  return out;
}

}  // namespace

void TZipArchive::Add(std::string_view name, std::span<const uint8_t> bytes) {
  if (!ValidName(name)) throw TProjectError("\"" + std::string(name) + "\" cannot be a name in a ZIP archive");
  for (const TEntry& entry : entries_)
    if (entry.name == name) throw TProjectError("\"" + std::string(name) + "\" is twice in the ZIP archive");
  constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
  // The fixed local header is 30 bytes. Stored data is never larger than the input, so this bound
  // keeps every offset and size within 32 bits.
  if (bytes.size() >= kLimit || data_.size() + bytes.size() + name.size() + 30 >= kLimit)
    throw TProjectError("the ZIP archive would be larger than 4 GB at \"" + std::string(name) + "\"");

  TEntry entry;
  entry.name = name;
  entry.size = uint32_t(bytes.size());
  // The CRC always covers the uncompressed bytes, whichever method is used.
  entry.crc = uint32_t(crc32(crc32(0, nullptr, 0), bytes.data(), uInt(bytes.size())));
  const std::vector<uint8_t> packed = Deflated(bytes);
  // Method 0 is stored and method 8 is deflated.
  entry.method = packed.empty() ? 0 : 8;
  const std::span<const uint8_t> stored = packed.empty() ? bytes : std::span<const uint8_t>(packed);
  entry.packedSize = uint32_t(stored.size());
  // The local header's offset, which the central directory needs in order to find the entry.
  entry.offset = uint32_t(data_.size());

  Put32(data_, 0x04034b50);
  Put16(data_, kVersion);
  Put16(data_, kUtf8Names);
  Put16(data_, entry.method);
  Put16(data_, 0);  // time 00:00:00
  Put16(data_, kDosDate);
  Put32(data_, entry.crc);
  Put32(data_, entry.packedSize);
  Put32(data_, entry.size);
  Put16(data_, uint32_t(name.size()));
  Put16(data_, 0);  // no extra field
  data_.insert(data_.end(), name.begin(), name.end());
  data_.insert(data_.end(), stored.begin(), stored.end());
  entries_.push_back(std::move(entry));
}

std::vector<uint8_t> TZipArchive::Finish() {
  std::vector<uint8_t> out = std::move(data_);
  // The central directory starts right after the last entry's data; its offset goes into the end
  // record.
  const uint32_t directory = uint32_t(out.size());
  for (const TEntry& entry : entries_) {
    Put32(out, 0x02014b50);
    Put16(out, kMadeByUnix);
    Put16(out, kVersion);
    Put16(out, kUtf8Names);
    Put16(out, entry.method);
    Put16(out, 0);
    Put16(out, kDosDate);
    Put32(out, entry.crc);
    Put32(out, entry.packedSize);
    Put32(out, entry.size);
    Put16(out, uint32_t(entry.name.size()));
    Put16(out, 0);  // extra field
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, kReadableFile);
    Put32(out, entry.offset);
    out.insert(out.end(), entry.name.begin(), entry.name.end());
  }
  // The end record holds 16-bit counts and 32-bit sizes, and it needs 22 more bytes.
  if (entries_.size() > 0xFFFF || out.size() >= std::numeric_limits<uint32_t>::max() - 22)
    throw TProjectError("the ZIP archive holds too many files or is larger than 4 GB");
  const uint32_t directorySize = uint32_t(out.size()) - directory;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, uint32_t(entries_.size()));
  Put16(out, uint32_t(entries_.size()));
  Put32(out, directorySize);
  Put32(out, directory);
  Put16(out, 0);  // comment
  // Cleared so that the same object can build a new archive.
  entries_.clear();
  data_.clear();
  return out;
}

}  // namespace marvique
