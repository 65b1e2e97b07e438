#pragma once
// TBMPReader: a BMP picture held as its pixel rows with its header facts.
//
// Reads the 12-byte (OS/2) and the 40-, 52-, 56-, 108- and 124-byte
// information headers; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed,
// run-length coded (8- and 4-bit) and bit-mask pixels; rows stored bottom-up
// (positive height) or top-down (negative height). Rows are kept bottom-up
// whatever the file's order: Row(0) is the bottom row of the picture.
// A header that contradicts the file (a size, offset or count the data cannot
// hold) raises EImageError naming the file and what is wrong.
//
// Colour-table alpha: 1- and 4-bit pictures are opaque. For 8-bit pictures the
// reserved bytes of the used entries decide: some 0 and none 255 means opaque;
// some 0 and some 255 means the first entry whose reserved byte is 0 is the
// transparent colour (TransparentIndex); otherwise the bytes stay as they are.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "authoring/ImageBuffer.h"
#include "authoring/ImageFile.h"

namespace marvique {

// A colour-table entry as a BMP file stores it.
struct TBMPColor {
  uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
  bool operator==(const TBMPColor&) const = default;
};

// The bits of one channel of a 16- or 32-bit pixel: Mask, its lowest bit
// (Shift) and the length of its run of ones (Width).
struct TBMPChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  int Width = 0;
  static TBMPChannel FromMask(uint32_t mask);
  // The channel's value of `pixel` spread over 0..255.
  uint8_t Extract(uint32_t pixel) const;
};

class TBMPReader {
 public:
  void LoadFromFile(const std::filesystem::path& file);
  // A whole BMP file in memory; `source` names it in errors.
  void LoadFromStream(std::span<const uint8_t> data, const std::string& source = "BMP data");

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  // Bytes per stored row (a multiple of 4).
  size_t RowStride() const { return stride_; }
  // The pixel row stored at position i: 0 is the bottom row of the picture.
  std::span<uint8_t> Row(int32_t i);
  std::span<const uint8_t> Row(int32_t i) const;
  // Colour-table index of pixel x of stored row i (1, 4 and 8 bits per pixel).
  uint8_t Index(int32_t x, int32_t i) const;
  // The colour of pixel x of stored row i; colour-mapped pixels take their
  // entry's colour, opaque (alpha is given by the lossless writer, not here).
  TSWFRGBARec Color(int32_t x, int32_t i) const;

  std::array<TBMPColor, 256>& ColorTable() { return colors_; }
  const std::array<TBMPColor, 256>& ColorTable() const { return colors_; }
  // Entries the header declares (colours-used, or 2 to the power of the bit depth).
  int UsedColors() const { return usedColors_; }
  // The channels of 16- and 32-bit pixels (5, 5, 5 bits and 8, 8, 8 bits
  // unless the file gives masks).
  const TBMPChannel& Red() const { return red_; }
  const TBMPChannel& Green() const { return green_; }
  const TBMPChannel& Blue() const { return blue_; }

  // The transparent colour-table entry, or -1.
  int TransparentIndex = -1;

  // Colours in use. 1 bit: 1 when every pixel uses entry 0, else 2. 4 and 8
  // bits: the entries pixels use; the others are removed from the table (the
  // used ones keep their order), pixels and TransparentIndex are renumbered
  // (TransparentIndex becomes -1 when no pixel uses it). 16, 24, 32 bits: the
  // number of distinct pixel values.
  int CountColors();

  // The picture as RGBA, top row first (colour-table pictures with their
  // transparent entry at alpha 0).
  TImageBuffer ToImage() const;

 private:
  struct THeader;
  void ReadHeader(std::span<const uint8_t> data, const std::string& source, THeader& h);
  void ReadPixels(std::span<const uint8_t> data, const std::string& source, const THeader& h);
  void DecodeRLE(std::span<const uint8_t> data, const std::string& source, const THeader& h);
  void ApplyColorTableAlpha();
  uint32_t RawPixel(int32_t x, int32_t i) const;
  void SetIndex(int32_t x, int32_t i, uint8_t index);

  int32_t width_ = 0, height_ = 0;
  int bitsPerPixel_ = 0;
  size_t stride_ = 0;
  int usedColors_ = 0;
  std::array<TBMPColor, 256> colors_{};
  TBMPChannel red_, green_, blue_;
  std::vector<uint8_t> pixels_;  // rows bottom-up, stride_ bytes each
};

}  // namespace marvique
