/*
 * Reads a BMP picture into rows kept in their stored bit depth, with row 0 the bottom of the
 * picture. LoadFromStream parses into a fresh reader. ReadHeader checks the signature, the
 * information header, the size, the bit depth, the compression and the channel masks, reads the
 * colour table and sets the row stride. ReadPixels then copies the rows, or DecodeRLE decodes
 * them, and ApplyColorTableAlpha reads alpha from the table's reserved bytes. Row, RawPixel, Index
 * and Color read by stored row, CountColors compacts the palette in place, and ToImage flips the
 * rows into a top-first RGBA buffer.
 */
#include "authoring/ImageBMP.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "authoring/ByteOrder.h"

namespace marvique {

namespace {

// The file header holds the signature and, at byte 10, the pixel data offset; the information
// header starts right after it with its own size.
constexpr size_t kFileHeaderSize = 14;

// 12 is the short header with 16-bit size fields, read apart below; the longer sizes share the
// layout of the fields read here, and those above 40 carry the channel masks at offset 40 inside
// the header.
bool KnownHeaderSize(uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Codes 4 and 5 wrap another picture format, so the message names them; any other code is given as
// its number.
std::string CompressionName(uint32_t c) {
  switch (c) {
    case 4:
      return "4 (JPEG data inside the BMP)";
    case 5:
      return "5 (PNG data inside the BMP)";
    default:
      return std::to_string(c);
  }
}

}  // namespace

// ---------------------------------------------------------------- channels

TBMPChannel TBMPChannel::FromMask(uint32_t mask) {
  TBMPChannel c;
  c.Mask = mask;
  if (mask == 0) return c;
  // Shift is the lowest set bit and Width the run of ones above it; 0x03E0 gives Shift 5 and Width
  // 5. A mask with gaps counts only its lowest run, and a zero mask keeps Width 0, so Extract
  // yields 0.
  c.Shift = std::countr_zero(mask);
  c.Width = std::countr_one(mask >> c.Shift);
  return c;
}

uint8_t TBMPChannel::Extract(uint32_t pixel) const {
  if (Width == 0) return 0;
  // A width of 32 would overflow the shift, so the mask becomes 0 - 1, all ones.
  uint32_t v = (pixel >> Shift) & ((Width >= 32 ? 0u : (1u << Width)) - 1u);
  // Wide channels keep their top 8 bits: a 10-bit 1023 shifted right by 2 gives 255.
  if (Width >= 8) return static_cast<uint8_t>(v >> (Width - 8));
  uint32_t max = (1u << Width) - 1u;
  // Narrow channels are scaled to 0..255 with rounding: a 5-bit 31 gives 255, and 16 gives (4080 +
  // 15) / 31 = 132.
  return static_cast<uint8_t>((v * 255u + max / 2) / max);
}

// ---------------------------------------------------------------- reading

struct TBMPReader::THeader {
  uint32_t DataOffset = 0;
  uint32_t HeaderSize = 0;
  bool TopDown = false;
  uint32_t Compression = 0;
  uint32_t ImageSize = 0;
  uint32_t ColorsUsed = 0;
  // Where the colour table begins: after the header and any masks that follow a 40-byte header.
  // Entries are 3 bytes behind the 12-byte header, else 4 with a reserved byte.
  size_t TableOffset = 0;
  size_t TableEntrySize = 4;
};

void TBMPReader::LoadFromFile(const std::filesystem::path& file) {
  std::vector<uint8_t> data = ReadPictureFile(file);
  LoadFromStream(data, file.string());
}

void TBMPReader::LoadFromStream(std::span<const uint8_t> data, const std::string& source) {
  TBMPReader fresh;  // a failed load leaves this reader as it was
  THeader h;
  // The header sets the size, depth, stride, channels and table that ReadPixels relies on, so it
  // must come first.
  fresh.ReadHeader(data, source, h);
  fresh.ReadPixels(data, source, h);
  fresh.ApplyColorTableAlpha();
  *this = std::move(fresh);
}

void TBMPReader::ReadHeader(std::span<const uint8_t> data, const std::string& source, THeader& h) {
  auto fail = [&](const std::string& problem) {
    throw EImageError(source, "not a readable BMP picture: " + problem);
  };
  // At least the 14-byte file header plus the 4-byte size field of the information header.
  if (data.size() < kFileHeaderSize + 4)
    fail("the file holds only " + std::to_string(data.size()) + " bytes");
  if (data[0] != 'B' || data[1] != 'M') fail("no BM signature at its start");
  h.DataOffset = LittleEndian32(data, 10);
  h.HeaderSize = LittleEndian32(data, 14);
  if (!KnownHeaderSize(h.HeaderSize)) fail("unknown information header size " + std::to_string(h.HeaderSize));
  if (kFileHeaderSize + h.HeaderSize > data.size())
    fail("the information header runs past the end of the file");

  const size_t at = kFileHeaderSize;
  int64_t width = 0, height = 0;
  // Short header: 16-bit width, signed 16-bit height, bit count at offset 10; no compression and
  // no colours-used field.
  if (h.HeaderSize == 12) {
    width = LittleEndian16(data, at + 4);
    height = static_cast<int16_t>(LittleEndian16(data, at + 6));
    bitsPerPixel_ = LittleEndian16(data, at + 10);
    h.TableEntrySize = 3;
  } else {
    // Signed 32-bit width and height; compression, image size and colours used follow at offsets
    // 16, 20 and 32.
    width = static_cast<int32_t>(LittleEndian32(data, at + 4));
    height = static_cast<int32_t>(LittleEndian32(data, at + 8));
    bitsPerPixel_ = LittleEndian16(data, at + 14);
    h.Compression = LittleEndian32(data, at + 16);
    h.ImageSize = LittleEndian32(data, at + 20);
    h.ColorsUsed = LittleEndian32(data, at + 32);
  }
  // A negative height means the rows are stored top first: -100 gives TopDown and a height of 100.
  h.TopDown = height < 0;
  height = height < 0 ? -height : height;
  if (width < 1 || height < 1)
    fail("the header gives the size " + std::to_string(width) + " x " + std::to_string(height));
  RequirePictureSize(width, height, source);
  width_ = static_cast<int32_t>(width);
  height_ = static_cast<int32_t>(height);

  const int bpp = bitsPerPixel_;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    fail(std::to_string(bpp) + " bits per pixel is not a BMP pixel format");
  const uint32_t c = h.Compression;
  // Codes 3 and 6 carry channel masks; 6 also has an alpha mask, which is why 16 bytes rather than
  // 12 follow a 40-byte header.
  bool masks = c == 3 || c == 6;
  if (c > 3 && c != 6) fail("compression " + CompressionName(c) + " is not supported");
  // Code 1 is run-length coding of 8-bit indices, code 2 of 4-bit indices.
  if ((c == 1 && bpp != 8) || (c == 2 && bpp != 4) || (masks && bpp != 16 && bpp != 32))
    fail("compression " + std::to_string(c) + " does not go with " + std::to_string(bpp) + " bits per pixel");
  if ((c == 1 || c == 2) && h.TopDown) fail("a run-length coded picture cannot be stored top-down");

  // Channel masks: in the longer headers, or after the 40-byte header.
  size_t afterHeader = kFileHeaderSize + h.HeaderSize;
  // Without masks, 16-bit pixels are 5-5-5 and 32-bit ones 8-8-8; 24-bit pixels never use these
  // channels.
  uint32_t r = bpp == 16 ? 0x7C00 : 0xFF0000, g = bpp == 16 ? 0x03E0 : 0xFF00, b = bpp == 16 ? 0x001F : 0xFF;
  if (masks) {
    // Longer headers hold the masks inside themselves at offset 40, and the table still starts
    // after the header.
    size_t maskAt = at + 40;
    if (h.HeaderSize == 40) {
      maskAt = afterHeader;
      afterHeader += c == 6 ? 16 : 12;
      if (afterHeader > data.size()) fail("the channel masks run past the end of the file");
    }
    r = LittleEndian32(data, maskAt);
    g = LittleEndian32(data, maskAt + 4);
    b = LittleEndian32(data, maskAt + 8);
    if (bpp == 16 && ((r | g | b) >> 16) != 0) fail("a channel mask reaches past the 16 bits of a pixel");
  }
  red_ = TBMPChannel::FromMask(r);
  green_ = TBMPChannel::FromMask(g);
  blue_ = TBMPChannel::FromMask(b);

  // The pixel data must start after the headers and any masks, and within the file.
  if (h.DataOffset < afterHeader || h.DataOffset > data.size())
    fail("the pixel data offset " + std::to_string(h.DataOffset) + " lies outside the file's " +
         std::to_string(data.size()) + " bytes after the headers");

  // Colour table.
  h.TableOffset = afterHeader;
  if (bpp <= 8) {
    uint32_t full = 1u << bpp;
    // A count of 0 means the full 2^bpp. usedColors_ keeps the declared count, but only up to
    // 2^bpp entries are read: an 8-bit file declaring 16 colours reads 16.
    uint32_t declared = h.ColorsUsed == 0 ? full : h.ColorsUsed;
    if (declared > 256) fail("the header declares " + std::to_string(declared) + " colours, more than 256");
    usedColors_ = static_cast<int>(declared);
    size_t entries = std::min<size_t>(declared, full);
    if (h.TableOffset + entries * h.TableEntrySize > h.DataOffset)
      fail("the colour table of " + std::to_string(entries) + " entries overlaps the pixel data");
    for (size_t i = 0; i < entries; ++i) {
      size_t e = h.TableOffset + i * h.TableEntrySize;
      colors_[i] = {data[e], data[e + 1], data[e + 2], h.TableEntrySize == 4 ? data[e + 3] : uint8_t{0}};
    }
  }
  // Rows are padded to 4 bytes: width 5 at 24 bits is 120 bits, (120 + 31) / 32 * 4 = 16 bytes.
  stride_ = (static_cast<size_t>(width_) * static_cast<size_t>(bpp) + 31) / 32 * 4;
}

void TBMPReader::ReadPixels(std::span<const uint8_t> data, const std::string& source, const THeader& h) {
  // Zero-filled, so pixels that run-length data skips or never reaches stay index 0.
  pixels_.assign(stride_ * static_cast<size_t>(height_), 0);
  std::span<const uint8_t> rest = data.subspan(h.DataOffset);
  if (h.Compression == 1 || h.Compression == 2) {
    // A declared image size smaller than the rest of the file bounds the coded data.
    if (h.ImageSize != 0 && h.ImageSize < rest.size()) rest = rest.first(h.ImageSize);
    DecodeRLE(rest, source, h);
    return;
  }
  // Every pixel byte must be there; only the padding of the last row may be
  // missing, as some writers leave it out.
  size_t rowBytes = (static_cast<size_t>(width_) * static_cast<size_t>(bitsPerPixel_) + 7) / 8;
  // All rows in full except the last, which needs only its pixel bytes: width 5 at 24 bits over 2
  // rows has a stride of 16 and 15 row bytes, so 31 of 32 bytes.
  size_t needed = pixels_.size() - stride_ + rowBytes;
  if (rest.size() < needed)
    throw EImageError(source, "not a readable BMP picture: the pixel data ends after " +
                                  std::to_string(rest.size()) + " of " + std::to_string(pixels_.size()) +
                                  " bytes (the header promises more than the file holds)");
  size_t n = std::min(rest.size(), pixels_.size());
  for (int32_t j = 0; j < height_; ++j) {
    size_t from = static_cast<size_t>(j) * stride_;
    if (from >= n) break;
    size_t count = std::min(stride_, n - from);
    // Top-down files are flipped here so that stored row 0 is always the bottom row.
    int32_t stored = h.TopDown ? height_ - 1 - j : j;
    std::copy_n(rest.begin() + static_cast<ptrdiff_t>(from), count, Row(stored).begin());
  }
}

void TBMPReader::DecodeRLE(std::span<const uint8_t> d, const std::string& source, const THeader& h) {
  const bool four = h.Compression == 2;
  auto ends = [&]() -> void {
    throw EImageError(source, "not a readable BMP picture: the run-length data ends inside a run");
  };
  int32_t x = 0, y = 0;
  size_t pos = 0;
  // Pixels beyond the picture are dropped, but x still advances.
  auto put = [&](uint8_t index) {
    if (x < width_ && y < height_) SetIndex(x, y, index);
    ++x;
  };
  while (pos + 1 < d.size() && y < height_) {
    uint8_t count = d[pos], value = d[pos + 1];
    pos += 2;
    if (count > 0) {  // a run: the byte repeated (4-bit: its two halves alternately)
      // In 4-bit runs the high half comes first: count 5 with 0x12 gives 1, 2, 1, 2, 1. A run
      // stops at the right edge.
      for (int k = 0; k < count && x < width_; ++k) put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // move right and up
      // y grows upward here, since the rows are stored bottom first.
      if (pos + 2 > d.size()) ends();
      x += d[pos];
      y += d[pos + 1];
      pos += 2;
    } else {  // `value` literal pixels, padded to an even number of bytes
      // Bytes of pixel data, then padding to an even count: 5 pixels at 4 bits take 3 bytes plus 1
      // pad.
      size_t bytes = four ? (value + 1u) / 2 : value;
      if (pos + bytes > d.size()) ends();
      for (int k = 0; k < value; ++k) {
        uint8_t byte = d[pos + static_cast<size_t>(four ? k / 2 : k)];
        if (x < width_) put(four ? ((k & 1) ? byte & 0x0F : byte >> 4) : byte);
      }
      pos += bytes + (bytes & 1);
    }
  }
  // The loop stops with one byte left only when a count byte has no value byte after it.
  if (pos < d.size() && y < height_) ends();  // a lone count byte
}

void TBMPReader::ApplyColorTableAlpha() {
  // Tables of 1- and 4-bit pictures are always treated as opaque.
  if (bitsPerPixel_ == 1 || bitsPerPixel_ == 4) {
    for (TBMPColor& c : colors_) c.Reserved = 255;
    return;
  }
  if (bitsPerPixel_ != 8) return;
  // Only the entries the header declares decide. All zero reserved bytes with none at 255 means
  // the bytes carry no alpha, so all become opaque. Zeros beside 255s make the first zero entry
  // the transparent index. Any other mix stays as it is.
  auto used = std::span(colors_).first(static_cast<size_t>(std::clamp(usedColors_, 0, 256)));
  bool zero = std::any_of(used.begin(), used.end(), [](const TBMPColor& c) { return c.Reserved == 0; });
  bool full = std::any_of(used.begin(), used.end(), [](const TBMPColor& c) { return c.Reserved == 255; });
  if (zero && !full) {
    for (TBMPColor& c : colors_) c.Reserved = 255;
  } else if (zero && full) {
    auto it =
        std::find_if(colors_.begin(), colors_.end(), [](const TBMPColor& c) { return c.Reserved == 0; });
    TransparentIndex = static_cast<int>(it - colors_.begin());
  }
}

// ---------------------------------------------------------------- pixels

std::span<uint8_t> TBMPReader::Row(int32_t i) {
  // Rows are in stored order, row 0 at the bottom; an index outside the picture throws
  // out_of_range.
  if (i < 0 || i >= height_) throw std::out_of_range("BMP row " + std::to_string(i) + " does not exist");
  return std::span<uint8_t>(pixels_).subspan(static_cast<size_t>(i) * stride_, stride_);
}

std::span<const uint8_t> TBMPReader::Row(int32_t i) const {
  if (i < 0 || i >= height_) throw std::out_of_range("BMP row " + std::to_string(i) + " does not exist");
  return std::span<const uint8_t>(pixels_).subspan(static_cast<size_t>(i) * stride_, stride_);
}

uint32_t TBMPReader::RawPixel(int32_t x, int32_t i) const {
  std::span<const uint8_t> row = Row(i);
  auto ux = static_cast<size_t>(x);
  // 1-bit and 4-bit pixels are packed from the high bits first; 24-bit bytes are read low first
  // into 0xRRGGBB.
  switch (bitsPerPixel_) {
    case 1:
      return (row[ux >> 3] >> (7 - (ux & 7))) & 1u;
    case 4:
      return (ux & 1) ? row[ux >> 1] & 0x0Fu : row[ux >> 1] >> 4;
    case 8:
      return row[ux];
    case 16:
      return LittleEndian16(row, ux * 2);
    case 24:
      return static_cast<uint32_t>(row[ux * 3] | row[ux * 3 + 1] << 8 | row[ux * 3 + 2] << 16);
    default:
      return LittleEndian32(row, ux * 4);
  }
}

// Writes only indexed depths, keeping the other pixels that share the byte.
void TBMPReader::SetIndex(int32_t x, int32_t i, uint8_t index) {
  std::span<uint8_t> row = Row(i);
  auto ux = static_cast<size_t>(x);
  switch (bitsPerPixel_) {
    case 1:
      row[ux >> 3] =
          static_cast<uint8_t>((row[ux >> 3] & ~(0x80u >> (ux & 7))) | ((index & 1u) << (7 - (ux & 7))));
      break;
    case 4:
      row[ux >> 1] = (ux & 1) ? static_cast<uint8_t>((row[ux >> 1] & 0xF0) | (index & 0x0F))
                              : static_cast<uint8_t>((row[ux >> 1] & 0x0F) | (index << 4));
      break;
    case 8:
      row[ux] = index;
      break;
    default:
      throw std::logic_error("a " + std::to_string(bitsPerPixel_) + "-bit picture has no colour indices");
  }
}

uint8_t TBMPReader::Index(int32_t x, int32_t i) const {
  if (bitsPerPixel_ > 8)
    throw std::logic_error("a " + std::to_string(bitsPerPixel_) + "-bit picture has no colour indices");
  return static_cast<uint8_t>(RawPixel(x, i));
}

TSWFRGBARec TBMPReader::Color(int32_t x, int32_t i) const {
  uint32_t p = RawPixel(x, i);
  // Alpha is always 255 here; ToImage applies the table's alpha itself.
  switch (bitsPerPixel_) {
    case 1:
    case 4:
    case 8: {
      const TBMPColor& c = colors_[p];
      return {c.Red, c.Green, c.Blue, 255};
    }
    case 24:
      return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    default:
      return {red_.Extract(p), green_.Extract(p), blue_.Extract(p), 255};
  }
}

int TBMPReader::CountColors() {
  // A 1-bit picture is left as it is: 2 if any pixel is set, else 1.
  if (bitsPerPixel_ == 1) {
    for (int32_t i = 0; i < height_; ++i)
      for (int32_t x = 0; x < width_; ++x)
        if (RawPixel(x, i) != 0) return 2;
    return 1;
  }
  // Deeper pictures count their distinct raw pixel values without changing anything.
  if (bitsPerPixel_ > 8) {
    std::vector<uint32_t> values;
    values.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int32_t i = 0; i < height_; ++i)
      for (int32_t x = 0; x < width_; ++x) values.push_back(RawPixel(x, i));
    std::sort(values.begin(), values.end());
    return static_cast<int>(std::unique(values.begin(), values.end()) - values.begin());
  }
  std::array<bool, 256> used{};
  for (int32_t i = 0; i < height_; ++i)
    for (int32_t x = 0; x < width_; ++x) used[RawPixel(x, i)] = true;
  std::array<uint8_t, 256> renumber{};
  std::array<TBMPColor, 256> table{};
  int count = 0;
  // Used indices are renumbered in ascending order and the table compacted to match: indices 3 and
  // 7 become 0 and 1, and the later entries are zeroed.
  for (size_t k = 0; k < 256; ++k) {
    if (!used[k]) continue;
    renumber[k] = static_cast<uint8_t>(count);
    table[static_cast<size_t>(count++)] = colors_[k];
  }
  for (int32_t i = 0; i < height_; ++i)
    for (int32_t x = 0; x < width_; ++x) SetIndex(x, i, renumber[RawPixel(x, i)]);
  // The transparent index follows its entry, or becomes -1 when no pixel uses it.
  if (TransparentIndex >= 0)
    TransparentIndex =
        used[static_cast<size_t>(TransparentIndex)] ? renumber[static_cast<size_t>(TransparentIndex)] : -1;
  colors_ = table;
  usedColors_ = count;
  return count;
}

TImageBuffer TBMPReader::ToImage() const {
  TImageBuffer image(width_, height_);
  // For indexed pictures with a transparent index, alpha comes from each entry's reserved byte,
  // and that index itself becomes fully transparent black.
  bool keyed = bitsPerPixel_ <= 8 && TransparentIndex >= 0;
  for (int32_t y = 0; y < height_; ++y) {
    // Stored rows are bottom first, so image row y reads stored row height - 1 - y.
    int32_t stored = height_ - 1 - y;
    for (int32_t x = 0; x < width_; ++x) {
      TSWFRGBARec c = Color(x, stored);
      if (keyed) {
        const TBMPColor& entry = colors_[RawPixel(x, stored)];
        c.A = entry.Reserved;
        if (static_cast<int>(RawPixel(x, stored)) == TransparentIndex) c = {0, 0, 0, 0};
      }
      image.SetPixel(x, y, c);
    }
  }
  return image;
}

}  // namespace marvique
