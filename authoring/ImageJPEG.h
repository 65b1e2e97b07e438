#pragma once
// JPEG pictures: the size from the frame header without decoding, a check that
// a file is complete, decoding to RGBA and encoding at a chosen quality
// (libjpeg-turbo). Errors of the library come back as EImageError naming the
// data's source; nothing is printed and the process never exits.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "authoring/ImageBuffer.h"
#include "authoring/ImageFile.h"

namespace marvique {

// The width and height of the first baseline or extended frame header (markers
// C0, C1), walking the marker segments from the start-of-image marker; 0 x 0
// when the data does not start with FF D8, when a byte where a marker should
// stand is not FF, or when the data ends first. A progressive picture (C2)
// gives 0 x 0: its size is found by decoding it.
TImageSize ScanJPEGSize(std::span<const uint8_t> data);
// The same for a file, reading only its marker segments. Raises EImageError
// when the file cannot be opened.
TImageSize ScanJPEGFileSize(const std::filesystem::path& file);

// Whether the file's marker structure runs from the start-of-image marker
// through its scans to the end-of-image marker (read, not decoded). A file cut
// short, like a download that broke off, gives false. Raises EImageError when
// the file cannot be opened.
bool JPEGFileIsComplete(const std::filesystem::path& file);

// What libjpeg reads from the header.
struct TJPEGHeader {
  int32_t Width = 0, Height = 0;
  int Components = 0;
  bool Progressive = false;
};
TJPEGHeader ReadJPEGHeader(std::span<const uint8_t> data, const std::string& source);

// The frame header's size and number of colour components (4 for CMYK and
// YCCK pictures, which players cannot show), read as ScanJPEGFileSize reads
// the size; all 0 when it finds no baseline or extended frame header.
struct TJPEGFrame {
  int32_t Width = 0, Height = 0;
  int Components = 0;
};
TJPEGFrame ScanJPEGFileFrame(const std::filesystem::path& file);

// Decodes to opaque RGBA (grey, YCbCr, RGB and CMYK pictures); with a
// `scaleDenominator` of 2, 4 or 8 at that fraction of the size (libjpeg's
// scaled inverse DCT, for pictures that are shown much smaller). Data that
// lacks only its end-of-image marker (a photo cut off right after its picture
// data, as cameras and uploads leave them) is decoded as players show it.
// Raises EImageError naming `source` for data libjpeg refuses and for data
// that ends inside the picture.
TImageBuffer DecodeJPEG(std::span<const uint8_t> data, const std::string& source, int scaleDenominator = 1);

// Encodes the colours (alpha is left out) as a JFIF file; quality 1 to 100
// (values outside are clamped); baseline unless `progressive`.
std::vector<uint8_t> EncodeJPEG(const TImageBuffer& picture, int quality, bool progressive = false);

}  // namespace marvique
