#pragma once
// Reads PNG screenshots (libpng) for pixel assertions in the player tests.

#include <cstdint>
#include <filesystem>
#include <source_location>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace marvique::test {

// An image as 8-bit RGBA rows, top row first.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Colour at (x, y) as 0xRRGGBB; throws std::out_of_range outside the image.
  uint32_t Rgb(int x, int y) const;
  uint8_t Alpha(int x, int y) const;
};

// Reads any PNG libpng can read, converted to RGBA; throws std::runtime_error
// naming the file and the problem when it cannot.
PngImage ReadPng(const std::filesystem::path& file);

// "#rrggbb" for messages.
std::string ColourName(uint32_t rgb);

// The largest difference between the red, green and blue parts of two
// 0xRRGGBB colours (0 to 255).
int ColourDistance(uint32_t a, uint32_t b);

// Whether the pixel at (x, y) is within `tolerance` of `rgb` in each channel;
// the failure message names the point, the colour found and the one wanted.
::testing::AssertionResult PixelNear(const PngImage& image, int x, int y, uint32_t rgb, int tolerance = 8);

// EXPECT form of PixelNear, reported at the caller's line.
void ExpectPixelNear(const PngImage& image, int x, int y, uint32_t rgb, int tolerance = 8,
                     std::source_location where = std::source_location::current());

}  // namespace marvique::test
