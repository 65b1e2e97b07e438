#pragma once
// Many library movies side by side in one movie: each is imported as a sprite
// (as the composition imports it), scaled to fit a cell of a grid, centred
// and cut to its cell, so that one player run shows a whole family. The
// screenshot is then cut into the cells again, each cell reduced to a small
// colour signature, and the signatures are compared: two members of a family
// that look alike at thumbnail size have close signatures.
//
//   TContactSheet sheet{.cellWidth = 96, .cellHeight = 72, .columns = 16};
//   WriteContactSheet(sheet, files, dir / "sheet.swf");
//   PlayerResult shown = RenderSwf(dir / "sheet.swf", dir / "sheet.png");
//   auto cells = SheetSignatures(sheet, ReadPng(shown.png), files.size());
//   for (auto [a, b] : AlikeCells(cells, 6.0)) ADD_FAILURE() << files[a] << " looks like " << files[b];

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "tests/support/PngImage.h"

namespace marvique::test {

struct TContactSheet {
  int cellWidth = 96, cellHeight = 72;  // pixels, with a 4-pixel gap inside each
  int columns = 16;
  uint32_t background = 0x808080;  // the stage between and behind the movies
  // A colour behind each cell's movie (as its thumbnail shows it), when given.
  std::vector<uint32_t> cellBackgrounds = {};
  int Rows(size_t count) const { return int((count + size_t(columns) - 1) / size_t(columns)); }
  int Width() const { return cellWidth * columns; }
  int Height(size_t count) const { return cellHeight * Rows(count); }
};

// Writes the sheet of the movies (in order, row by row) as a SWF 8 movie at
// 24 frames a second. Raises what the import raises for an unreadable file.
void WriteContactSheet(const TContactSheet& sheet, const std::vector<std::filesystem::path>& movies,
                       const std::filesystem::path& out);

// A cell reduced to 12 x 9 mean colours (red, green, blue per block).
using TCellSignature = std::vector<uint8_t>;

// The signature of each of the first `count` cells of a screenshot of the sheet.
std::vector<TCellSignature> SheetSignatures(const TContactSheet& sheet, const PngImage& shot, size_t count);

// The mean difference of two signatures per colour part (0 to 255).
double SignatureDistance(const TCellSignature& a, const TCellSignature& b);

// How far a cell's blocks stand from its mean colour on average (0: flat).
double SignatureSpread(const TCellSignature& cell);

// Every pair of cells (i < j) closer than `threshold`.
std::vector<std::pair<size_t, size_t>> AlikeCells(const std::vector<TCellSignature>& cells, double threshold);

}  // namespace marvique::test
