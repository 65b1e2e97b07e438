#pragma once
// Fixture pictures for the image tests, written here byte by byte (BMP) or
// through libpng's writer (PNG) and libjpeg (JPEG), so each test makes the
// exact file it needs: every BMP header form and bit depth, PNG with
// transparency, baseline and progressive JPEG, and damaged copies of them.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "authoring/ImageReader.h"
#include "tests/authoring/FileBytes.h"

namespace marvique::test {

inline TSWFRGBARec Rgb(uint32_t rgb, uint8_t a = 255) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}

inline uint32_t RgbOf(TSWFRGBARec c) { return uint32_t{c.R} << 16 | uint32_t{c.G} << 8 | c.B; }

// A picture made of a function of the pixel position.
inline TImageBuffer MakePicture(int32_t w, int32_t h,
                                const std::function<TSWFRGBARec(int32_t, int32_t)>& at) {
  TImageBuffer picture(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) picture.SetPixel(x, y, at(x, y));
  return picture;
}

// Four flat quadrants: top-left, top-right, bottom-left, bottom-right.
inline TImageBuffer Quadrants(int32_t w, int32_t h, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br) {
  return MakePicture(w, h, [=](int32_t x, int32_t y) {
    bool right = x >= w / 2, bottom = y >= h / 2;
    return Rgb(bottom ? (right ? br : bl) : (right ? tr : tl));
  });
}

// ---------------------------------------------------------------- BMP

// A BMP file described field by field. Pixels are given from the top row down
// as a value per pixel: a colour-table index for 1, 4 and 8 bits, else the
// raw pixel value (16 bits: the 16-bit word; 24 and 32 bits: 0xRRGGBB as the
// file's B, G, R bytes, the fourth byte of 32-bit pixels from bits 24-31).
struct BmpSpec {
  int32_t width = 1, height = 1;  // height > 0; `topDown` writes it negative
  uint16_t bitsPerPixel = 24;
  uint32_t headerSize = 40;  // 12, 40, 52, 56, 108, 124 (or anything, for the bad cases)
  bool topDown = false;
  uint32_t compression = 0;
  std::vector<uint32_t> masks;     // red, green, blue for compression 3
  std::vector<TBMPColor> palette;  // written as given (3 bytes each with a 12-byte header)
  uint32_t colorsUsed = 0;
  std::function<uint32_t(int32_t x, int32_t y)> pixel = [](int32_t, int32_t) { return 0u; };
  std::vector<uint8_t> rleData;  // used instead of the pixels for compression 1 and 2
  int64_t dataOffsetAdjust = 0;  // added to the true data offset
  size_t cutPixelBytes = 0;      // pixel bytes left out at the end
};

inline void PutLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The rows as stored: bottom-up (or top-down), each padded to 4 bytes.
inline std::vector<uint8_t> PackBmpRows(const BmpSpec& s) {
  size_t stride = (static_cast<size_t>(s.width) * s.bitsPerPixel + 31) / 32 * 4;
  std::vector<uint8_t> data;
  for (int32_t j = 0; j < s.height; ++j) {
    int32_t y = s.topDown ? j : s.height - 1 - j;
    std::vector<uint8_t> row(stride, 0);
    for (int32_t x = 0; x < s.width; ++x) {
      uint32_t v = s.pixel(x, y);
      auto ux = static_cast<size_t>(x);
      switch (s.bitsPerPixel) {
        case 1:
          row[ux / 8] |= static_cast<uint8_t>((v & 1) << (7 - ux % 8));
          break;
        case 4:
          row[ux / 2] |= static_cast<uint8_t>((v & 15) << (ux % 2 ? 0 : 4));
          break;
        case 8:
          row[ux] = static_cast<uint8_t>(v);
          break;
        case 16:
          row[ux * 2] = static_cast<uint8_t>(v);
          row[ux * 2 + 1] = static_cast<uint8_t>(v >> 8);
          break;
        case 24:
          row[ux * 3] = static_cast<uint8_t>(v);
          row[ux * 3 + 1] = static_cast<uint8_t>(v >> 8);
          row[ux * 3 + 2] = static_cast<uint8_t>(v >> 16);
          break;
        default:
          for (int k = 0; k < 4; ++k)
            row[ux * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
      }
    }
    data.insert(data.end(), row.begin(), row.end());
  }
  return data;
}

inline std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
  std::vector<uint8_t> info;
  int32_t height = s.topDown ? -s.height : s.height;
  PutLE(info, s.headerSize, 4);
  if (s.headerSize == 12) {
    PutLE(info, static_cast<uint16_t>(s.width), 2);
    PutLE(info, static_cast<uint16_t>(height), 2);
    PutLE(info, 1, 2);
    PutLE(info, s.bitsPerPixel, 2);
  } else {
    PutLE(info, static_cast<uint32_t>(s.width), 4);
    PutLE(info, static_cast<uint32_t>(height), 4);
    PutLE(info, 1, 2);
    PutLE(info, s.bitsPerPixel, 2);
    PutLE(info, s.compression, 4);
    PutLE(info, 0, 4);  // image size
    PutLE(info, 2835, 4);
    PutLE(info, 2835, 4);
    PutLE(info, s.colorsUsed, 4);
    PutLE(info, 0, 4);
    bool maskInHeader = s.headerSize >= 52 && s.headerSize < 1000;
    if (maskInHeader)
      for (size_t i = 0; i < 3; ++i) PutLE(info, i < s.masks.size() ? s.masks[i] : 0, 4);
    while (info.size() < s.headerSize && s.headerSize < 1000) info.push_back(0);
    if (s.headerSize == 40 && (s.compression == 3))
      for (uint32_t m : s.masks) PutLE(info, m, 4);
  }
  for (const TBMPColor& c : s.palette) {
    info.insert(info.end(), {c.Blue, c.Green, c.Red});
    if (s.headerSize != 12) info.push_back(c.Reserved);
  }
  std::vector<uint8_t> pixels = (s.compression == 1 || s.compression == 2) ? s.rleData : PackBmpRows(s);
  pixels.resize(pixels.size() - std::min(pixels.size(), s.cutPixelBytes));
  std::vector<uint8_t> file = {'B', 'M'};
  int64_t offset = 14 + static_cast<int64_t>(info.size());
  PutLE(file, 14 + info.size() + pixels.size(), 4);
  PutLE(file, 0, 4);
  PutLE(file, static_cast<uint64_t>(offset + s.dataOffsetAdjust), 4);
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

// A palette of `n` entries, entry i = (i * 10, 255 - i * 10, i * 5) with the
// reserved byte `reserved`.
inline std::vector<TBMPColor> RampPalette(int n, uint8_t reserved = 0) {
  std::vector<TBMPColor> p;
  for (int i = 0; i < n; ++i)
    p.push_back({static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i * 10),
                 static_cast<uint8_t>(i * 10), reserved});
  return p;
}

// ---------------------------------------------------------------- PNG

// Writes RGBA (or, with `gray`, the red channel as an 8-bit grey picture)
// through libpng's simplified writer.
inline std::vector<uint8_t> EncodePng(const TImageBuffer& picture, bool gray = false) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = gray ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
  std::vector<uint8_t> source;
  if (gray) {
    for (size_t i = 0; i < picture.Bytes().size(); i += 4) source.push_back(picture.Bytes()[i]);
  } else {
    source = picture.Bytes();
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source.data(), 0, nullptr))
    throw std::runtime_error(std::string("libpng cannot size the PNG: ") + image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.data(), 0, nullptr))
    throw std::runtime_error(std::string("libpng cannot write the PNG: ") + image.message);
  out.resize(size);
  return out;
}

// Offset of the data of the first chunk of a type in PNG bytes.
inline size_t PngChunkData(const std::vector<uint8_t>& png, const std::string& type) {
  size_t pos = 8;
  while (pos + 8 <= png.size()) {
    uint32_t length =
        uint32_t{png[pos]} << 24 | uint32_t{png[pos + 1]} << 16 | uint32_t{png[pos + 2]} << 8 | png[pos + 3];
    if (std::string(png.begin() + static_cast<ptrdiff_t>(pos + 4),
                    png.begin() + static_cast<ptrdiff_t>(pos + 8)) == type)
      return pos + 8;
    pos += 12 + length;
  }
  throw std::runtime_error("no " + type + " chunk");
}

// ---------------------------------------------------------------- movies

// A rectangle at (x, y) filled with the image and placed at `depth`: at the
// picture's own size, or stretched over width x height when they are given.
inline TFlashShape& PlacePicture(TFlashMovie& movie, TFlashImage& image, int32_t x, int32_t y, uint16_t depth,
                                 int32_t width = 0, int32_t height = 0) {
  bool stretch = width > 0 && height > 0;
  TFlashShape& shape =
      movie.AddRectangle(x, y, x + (stretch ? width : image.Width), y + (stretch ? height : image.Height));
  shape.AddImageFill(image, image.Width, image.Height, stretch ? ifmFit : ifmClip);
  movie.PlaceObject(&shape, depth);
  return shape;
}

// ---------------------------------------------------------------- errors

// Runs `f`, which must raise EImageError; returns its message ("" and a test
// failure when it raised nothing).
template <typename F>
std::string ImageErrorOf(F&& f) {
  try {
    f();
  } catch (const EImageError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no EImageError was raised";
  return {};
}

}  // namespace marvique::test
