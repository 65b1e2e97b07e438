/*
 * Draws into an RGBA image buffer and writes it out as an uncompressed 24-bit BMP. The drawing
 * covers solid rectangles, one-pixel frames, row-by-row vertical gradients and a 5 × 7 bitmap
 * letter set. Frame, VerticalGradient and Text all draw through Fill, so they share the clipping
 * of the buffer's FillRect. Rgb and Mix build the opaque colours that callers pass in. BmpFileOf
 * stands apart from the canvas so that any TImageBuffer can be written.
 */
#include "tools/libgen/BmpCanvas.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace marvique::libgen {

namespace {

// The size of one glyph cell. Text adds a blank column, so each character takes 6 × scale pixels
// across.
constexpr int32_t kGlyphWidth = 5, kGlyphHeight = 7;

// One string per pixel row, top row first, with one character per column.
struct TGlyph {
  char code;
  std::array<const char*, kGlyphHeight> rows;  // "#" is ink
};

// The letter set of the pictures' captions.
constexpr TGlyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
};

// Upper-casing first lets lower-case letters find their capitals. The cast through unsigned char
// keeps negative char values valid for toupper. The table is scanned linearly, and a character not
// in it, space included, gives null.
const TGlyph* FindGlyph(char c) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const TGlyph& glyph : kGlyphs)
    if (glyph.code == upper) return &glyph;
  return nullptr;
}

// Little-endian, low byte first, as BMP headers are stored; only the low 16 bits of v are written.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

TSWFRGBARec Rgb(uint32_t rgb) {
  // Alpha is always 255: 0x336699 gives R 0x33, G 0x66, B 0x99.
  return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}

TSWFRGBARec Mix(TSWFRGBARec a, TSWFRGBARec b, double t) {
  // A per-channel linear blend rounded by +0.5: x = 0, y = 255, t = 0.5 gives 128. The result is
  // opaque whatever the inputs' alpha.
  auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(x + (y - x) * t + 0.5); };
  return {channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B), 255};
}

TBmpCanvas::TBmpCanvas(int32_t width, int32_t height, TSWFRGBARec background)
    : picture_(width, height, background) {}

void TBmpCanvas::Fill(const TImageRect& rect, TSWFRGBARec color) { picture_.FillRect(rect, color); }

void TBmpCanvas::Frame(const TImageRect& r, TSWFRGBARec color) {
  // An empty or negative rectangle draws nothing. Otherwise four one-pixel strips are drawn (top,
  // bottom, left, right), and the corners are filled twice.
  if (r.Width <= 0 || r.Height <= 0) return;
  Fill({r.Left, r.Top, r.Width, 1}, color);
  Fill({r.Left, r.Top + r.Height - 1, r.Width, 1}, color);
  Fill({r.Left, r.Top, 1, r.Height}, color);
  Fill({r.Left + r.Width - 1, r.Top, 1, r.Height}, color);
}

void TBmpCanvas::VerticalGradient(const TImageRect& r, TSWFRGBARec top, TSWFRGBARec bottom) {
  // One row per y, with t running from 0 on the top row to 1 on the bottom row: a height of 5
  // gives 0, 0.25, 0.5, 0.75, 1. A single row uses the top colour so nothing is divided by zero.
  for (int32_t y = 0; y < r.Height; ++y)
    Fill({r.Left, r.Top + y, r.Width, 1}, Mix(top, bottom, r.Height > 1 ? double(y) / (r.Height - 1) : 0));
}

// left is the pen. Each '#' cell becomes a scale × scale square offset from the pen and from y.
int32_t TBmpCanvas::Text(int32_t x, int32_t y, std::string_view text, TSWFRGBARec color, int32_t scale) {
  int32_t left = x;
  for (char c : text) {
    if (const TGlyph* glyph = FindGlyph(c)) {
      for (int32_t row = 0; row < kGlyphHeight; ++row)
        for (int32_t column = 0; column < kGlyphWidth; ++column)
          if (glyph->rows[size_t(row)][column] == '#')
            Fill({left + column * scale, y + row * scale, scale, scale}, color);
    }
    // The pen moves on even for characters with no glyph, so blanks keep their width. The returned
    // width includes the trailing gap column, matching TextWidth.
    left += (kGlyphWidth + 1) * scale;
  }
  return left - x;
}

int32_t TBmpCanvas::TextWidth(std::string_view text, int32_t scale) {
  // Counts bytes at the same advance Text uses, so the two agree: "AB" at scale 2 is 2 × 6 × 2 =
  // 24.
  return static_cast<int32_t>(text.size()) * (kGlyphWidth + 1) * scale;
}

std::vector<uint8_t> TBmpCanvas::BmpFile() const { return BmpFileOf(picture_); }

std::vector<uint8_t> BmpFileOf(const TImageBuffer& picture) {
  const uint32_t width = uint32_t(picture.Width()), height = uint32_t(picture.Height());
  // Each row is rounded up to a multiple of four bytes: a width of 5 gives 15 bytes, padded to 16.
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  // A 14-byte file header followed by the 40-byte info header, so pixels start at byte 54.
  const uint32_t dataOffset = 14 + 40;
  std::vector<uint8_t> out;
  out.reserve(dataOffset + rowBytes * height);
  out.push_back('B');
  out.push_back('M');
  // The total file size, followed by the two reserved words written as zero.
  PutU32(out, dataOffset + rowBytes * height);
  PutU32(out, 0);
  PutU32(out, dataOffset);
  PutU32(out, 40);  // BITMAPINFOHEADER
  PutU32(out, width);
  PutU32(out, height);  // positive: bottom-up
  PutU16(out, 1);       // planes
  PutU16(out, 24);      // bits per pixel
  PutU32(out, 0);       // no compression
  PutU32(out, rowBytes * height);
  PutU32(out, 2835);  // 72 dots per inch
  PutU32(out, 2835);
  // No palette colours and no important-colour count, as fits a 24-bit image.
  PutU32(out, 0);
  PutU32(out, 0);
  // Rows go out bottom-up to match the positive height, so the buffer's last row is written first.
  for (int32_t y = picture.Height() - 1; y >= 0; --y) {
    auto row = picture.Row(y);
    for (uint32_t x = 0; x < width; ++x) {
      // Source pixels are 4 bytes in R, G, B, A order. Alpha at offset 3 is skipped and the rest
      // are written reversed.
      out.push_back(row[x * 4 + 2]);  // blue, green, red
      out.push_back(row[x * 4 + 1]);
      out.push_back(row[x * 4 + 0]);
    }
    // Zero bytes up to rowBytes.
    out.resize(out.size() + (rowBytes - width * 3), 0);
  }
  return out;
}

}  // namespace marvique::libgen
