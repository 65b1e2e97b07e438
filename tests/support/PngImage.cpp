/*
 * Decodes PNG files through libpng's simplified API into a PngImage of packed 8-bit RGBA bytes,
 * then checks single pixels against expected colours for the player tests. Pixel lookups go
 * through one bounds-checked offset helper that throws outside the image. PixelNear checks the
 * bounds itself first, so a point off the image becomes an assertion failure with a message
 * instead of an exception. Colours are compared by their largest per-channel difference, and
 * ExpectPixelNear reports a failure at the caller's own source line.
 */
#include "tests/support/PngImage.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace marvique::test {

namespace {

// Returns the byte index of the pixel's red byte, four bytes per pixel with no row padding: (3,2)
// in a 10-wide image is (2*10+3)*4 = 92. The size_t casts keep large images from overflowing int.
size_t Offset(const PngImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the " +
                            std::to_string(image.width) + "x" + std::to_string(image.height) + " image");
  }
  return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
}

}  // namespace

uint32_t PngImage::Rgb(int x, int y) const {
  size_t at = Offset(*this, x, y);
  // Red, green and blue come from three consecutive bytes and alpha is left out, so a see-through
  // pixel still reports the colour bytes it holds.
  return (uint32_t{rgba[at]} << 16) | (uint32_t{rgba[at + 1]} << 8) | rgba[at + 2];
}

uint8_t PngImage::Alpha(int x, int y) const { return rgba[Offset(*this, x, y) + 3]; }

PngImage ReadPng(const std::filesystem::path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    throw std::runtime_error("cannot read PNG " + file.string() + ": " + png.message);
  }
  // Set after begin_read, so finish_read converts any source format to 4 bytes per pixel, which
  // Offset's arithmetic assumes.
  png.format = PNG_FORMAT_RGBA;
  PngImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 asks libpng for packed rows, matching the width*4 row length used by Offset.
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("cannot decode PNG " + file.string() + ": " + message);
  }
  return image;
}

std::string ColourName(uint32_t rgb) {
  char text[8];
  // Masking to 24 bits keeps the output to '#' plus six digits, which with the terminator fills
  // the 8-byte buffer exactly.
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
  return text;
}

int ColourDistance(uint32_t a, uint32_t b) {
  int distance = 0;
  // Takes the maximum, not the sum, of the channel differences: 0x102030 against 0x103010 gives
  // max(0, 16, 32) = 32.
  for (int shift : {16, 8, 0}) {
    int difference = std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    distance = std::max(distance, difference);
  }
  return distance;
}

::testing::AssertionResult PixelNear(const PngImage& image, int x, int y, uint32_t rgb, int tolerance) {
  // Checked here rather than left to Rgb's exception, so a bad coordinate fails the assertion with
  // a readable message.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is outside the " << image.width
                                         << "x" << image.height << " image";
  }
  uint32_t found = image.Rgb(x, y);
  if (ColourDistance(found, rgb) > tolerance) {
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is " << ColourName(found) << ", wanted " << ColourName(rgb)
           << " (within " << tolerance << " per channel)";
  }
  return ::testing::AssertionSuccess();
}

void ExpectPixelNear(const PngImage& image, int x, int y, uint32_t rgb, int tolerance,
                     std::source_location where) {
  ::testing::AssertionResult near = PixelNear(image, x, y, rgb, tolerance);
  // Because `where` defaults at the call site, the non-fatal failure is reported at the test's
  // line, not at this one.
  if (!near) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << near.message();
}

}  // namespace marvique::test
