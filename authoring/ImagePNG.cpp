/*
 * Reads and writes PNG data in memory through libpng's simplified png_image interface. Both
 * directions keep the library state in a TPNGImage, whose destructor frees it on every return and
 * every throw. Each failed library call becomes an EImageError that carries libpng's own message.
 * Decoding checks the signature itself, reads the header and checks the size with
 * RequirePictureSize, then has libpng convert the pixels to 8-bit RGBA directly in the picture's
 * bytes. Encoding keeps alpha only when the picture has transparency, and it sizes the output with
 * a first call before writing.
 */
#include "authoring/ImagePNG.h"

#include <cstring>

#include <png.h>

namespace marvique {

namespace {

// Frees libpng's state however the reading ends.
class TPNGImage {
 public:
  TPNGImage() {
    // The simplified interface expects a zeroed structure with its version set before any begin
    // call.
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~TPNGImage() { png_image_free(&image_); }
  TPNGImage(const TPNGImage&) = delete;
  TPNGImage& operator=(const TPNGImage&) = delete;

  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }
  // libpng leaves a text in message when a call fails; an empty one gets the fallback, so the
  // error never reads blank.
  std::string Message() const { return image_.message[0] ? image_.message : "unknown libpng error"; }

 private:
  png_image image_;
};

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

TImageBuffer DecodePNG(std::span<const uint8_t> data, const std::string& source) {
  // This is checked before libpng runs, so data that is too short or not PNG gets a message that
  // names the missing signature.
  if (data.size() < sizeof kSignature || std::memcmp(data.data(), kSignature, sizeof kSignature) != 0)
    throw EImageError(source, "not a PNG file (no PNG signature at its start)");
  TPNGImage png;
  if (!png_image_begin_read_from_memory(png.get(), data.data(), data.size()))
    throw EImageError(source, "not a readable PNG picture: " + png.Message());
  RequirePictureSize(png->width, png->height, source);
  // This is set after the header is read: the finish call converts whatever colour type and bit
  // depth the file has into this format.
  png->format = PNG_FORMAT_RGBA;
  TImageBuffer picture(static_cast<int32_t>(png->width), static_cast<int32_t>(png->height));
  // A row stride of 0 means the rows are packed, each the width times 4 bytes for RGBA.
  if (!png_image_finish_read(png.get(), nullptr, picture.Bytes().data(), 0, nullptr))
    throw EImageError(source, "not a readable PNG picture: " + png.Message());
  return picture;
}

std::vector<uint8_t> EncodePNG(const TImageBuffer& picture) {
  if (picture.Empty()) throw EImageError("picture", "an empty picture cannot be written as PNG");
  TPNGImage png;
  png->width = png_uint_32(picture.Width());
  png->height = png_uint_32(picture.Height());
  png->format = picture.HasTransparency() ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb;  // the pixels without their alpha, for an opaque picture
  const void* pixels = picture.Bytes().data();
  if (png->format == PNG_FORMAT_RGB) {
    // Four bytes in, three out: the 400 bytes of a 10 x 10 picture become 300.
    rgb.reserve(picture.Bytes().size() / 4 * 3);
    for (size_t i = 0; i < picture.Bytes().size(); i += 4)
      rgb.insert(rgb.end(), picture.Bytes().begin() + i, picture.Bytes().begin() + i + 3);
    pixels = rgb.data();
  }
  png_alloc_size_t size = 0;
  // The first pass only computes how many bytes the PNG takes, so the vector below can be
  // allocated once.
  if (!png_image_write_get_memory_size(*png.get(), size, 0, pixels, 0, nullptr))
    throw EImageError("picture", "cannot be written as PNG: " + png.Message());
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(png.get(), bytes.data(), &size, 0, pixels, 0, nullptr))
    throw EImageError("picture", "cannot be written as PNG: " + png.Message());
  // The write stores in size the byte count it actually used.
  bytes.resize(size);
  return bytes;
}

}  // namespace marvique
