/*
 * Builds a one-frame SWF that lays library movies out in a grid, then reads a screenshot of it
 * back as one colour signature per cell. WriteContactSheet and SheetSignatures place cells the
 * same way: column from i % columns, row from i / columns, both offset by half of kGap. Because of
 * this, each signature's blocks cover the movie drawn in that cell, and changing one layout
 * without the other misaligns them. The other functions work only on signatures, which are flat
 * red, green, blue triples, one per block, with blocks in row order.
 */
#include "tests/support/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashSprite.h"

namespace marvique::test {

namespace {

// Pixels taken from each cell's width and height, half on each side; with cellWidth 96 the movie
// area is 92 wide and starts 2 pixels into the cell.
constexpr int kGap = 4;
// 12 x 9 blocks give 108 blocks per cell, so a signature holds 324 bytes.
constexpr int kBlocksX = 12, kBlocksY = 9;

}  // namespace

void WriteContactSheet(const TContactSheet& sheet, const std::vector<std::filesystem::path>& movies,
                       const std::filesystem::path& out) {
  // Stage bounds are pixel sizes times 20, the SWF twip scale; 16 columns of 96 pixels give 1536
  // pixels, which is 30720 twips, and the height covers only the rows that movies.size() fills.
  TFlashMovie movie(0, 0, sheet.Width() * 20, sheet.Height(movies.size()) * 20, 24, false);
  movie.SetUseTwips(true);
  movie.SetVersion(8);
  movie.SetCompressed(true);
  // 0xRRGGBB is split by shifting; the uint8_t casts keep only the low byte of each shift.
  movie.BackgroundColor().SetRGB({uint8_t(sheet.background >> 16), uint8_t(sheet.background >> 8),
                                  uint8_t(sheet.background)});
  const int innerW = sheet.cellWidth - kGap, innerH = sheet.cellHeight - kGap;
  for (size_t i = 0; i < movies.size(); ++i) {
    // With 16 columns and cells of 96 x 72, movie 17 sits in column 1, row 1, at x = 98, y = 74.
    const int x = int(i % size_t(sheet.columns)) * sheet.cellWidth + kGap / 2;
    const int y = int(i / size_t(sheet.columns)) * sheet.cellHeight + kGap / 2;
    TFlashExternalMovie& clip = movie.ImportMovie(movies[i], imAsSprite);
    const TSWFFrameBox box = clip.FrameBox();
    // Fits the frame box inside the inner area and keeps its aspect: a 550 x 400 box in 92 x 68
    // gives min(0.167, 0.17) = 0.167. std::max(1, …) keeps an empty box from dividing by zero.
    const double scale = std::min(double(innerW) / std::max(1, box.Width()), double(innerH) / std::max(1, box.Height()));
    // The cell's mask over the movie, which is centred in it.
    TFlashShape& mask = movie.AddRectangle(x, y, x + innerW, y + innerH);
    mask.SetSolidFill({255, 255, 255, 255});
    // Each movie takes three depths: background at 1+3i, mask at +1, sprite at +2; movie 2 uses 7,
    // 8 and 9.
    const uint16_t depth = uint16_t(1 + 3 * i);
    // cellBackgrounds may be shorter than movies; cells past its end show only the stage
    // background.
    if (i < sheet.cellBackgrounds.size()) {
      const uint32_t rgb = sheet.cellBackgrounds[i];
      TFlashShape& back = movie.AddRectangle(x, y, x + innerW, y + innerH);
      back.SetSolidFill({uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255});
      movie.PlaceObject(&back, depth);
    }
    // The mask's clip depth reaches the sprite's depth, so the sprite is cut to the cell
    // rectangle, while the background below the mask is not clipped.
    movie.PlaceObject(&mask, uint16_t(depth + 1)).SetClipDepth(uint16_t(depth + 2));
    TFlashPlaceObject& place = movie.PlaceObject(clip.Sprite.get(), uint16_t(depth + 2));
    place.SetScale(scale, scale);
    // Centres the scaled box and subtracts its scaled left and top, so a box whose origin is not
    // at 0,0 still lands centred in the cell.
    place.SetTranslate(x + int32_t(std::lround((innerW - box.Width() * scale) / 2 - box.Left * scale)),
                       y + int32_t(std::lround((innerH - box.Height() * scale) / 2 - box.Top * scale)));
  }
  // The single frame is closed before the stream is built and written.
  movie.ShowFrame();
  movie.MakeStream();
  movie.SaveToFile(out);
}

std::vector<TCellSignature> SheetSignatures(const TContactSheet& sheet, const PngImage& shot, size_t count) {
  std::vector<TCellSignature> cells;
  const int innerW = sheet.cellWidth - kGap, innerH = sheet.cellHeight - kGap;
  for (size_t i = 0; i < count; ++i) {
    const int x0 = int(i % size_t(sheet.columns)) * sheet.cellWidth + kGap / 2;
    const int y0 = int(i / size_t(sheet.columns)) * sheet.cellHeight + kGap / 2;
    TCellSignature cell;
    for (int by = 0; by < kBlocksY; ++by)
      for (int bx = 0; bx < kBlocksX; ++bx) {
        long sum[3] = {0, 0, 0}, n = 0;
        // Block edges come from integer division, so blocks tile the area without gaps or overlap;
        // with innerW 92, block 0 spans offsets 0 to 6 and block 1 spans 7 to 14.
        for (int y = y0 + by * innerH / kBlocksY; y < y0 + (by + 1) * innerH / kBlocksY; ++y)
          for (int x = x0 + bx * innerW / kBlocksX; x < x0 + (bx + 1) * innerW / kBlocksX; ++x, ++n) {
            // Coordinates are clamped to the last row and column, so a screenshot smaller than the
            // sheet repeats its edge pixels instead of reading outside the image.
            const uint32_t c = shot.Rgb(std::min(x, shot.width - 1), std::min(y, shot.height - 1));
            sum[0] += c >> 16 & 0xFF, sum[1] += c >> 8 & 0xFF, sum[2] += c & 0xFF;
          }
        // A block with no pixels (an inner area smaller than the block count) gets 0 for each
        // part.
        for (long part : sum) cell.push_back(uint8_t(n ? part / n : 0));
      }
    cells.push_back(std::move(cell));
  }
  return cells;
}

double SignatureDistance(const TCellSignature& a, const TCellSignature& b) {
  // Signatures of different lengths, or empty ones, count as 255, the largest possible difference,
  // so AlikeCells pairs them only when the threshold exceeds 255.
  if (a.size() != b.size() || a.empty()) return 255;
  long total = 0;
  for (size_t i = 0; i < a.size(); ++i) total += std::abs(int(a[i]) - int(b[i]));
  // Mean absolute difference per byte, in the range 0 to 255.
  return double(total) / double(a.size());
}

double SignatureSpread(const TCellSignature& cell) {
  if (cell.empty()) return 0;
  double mean[3] = {0, 0, 0};
  // Byte i belongs to channel i % 3, so the sums are per red, green and blue.
  for (size_t i = 0; i < cell.size(); ++i) mean[i % 3] += cell[i];
  // Divides by the block count, cell.size() / 3, which is 108 for a full signature.
  for (double& m : mean) m /= double(cell.size() / 3);
  double spread = 0;
  // The difference is taken in double, so each deviation from the channel mean keeps its fraction.
  for (size_t i = 0; i < cell.size(); ++i) spread += std::abs(cell[i] - mean[i % 3]);
  return spread / double(cell.size());
}

std::vector<std::pair<size_t, size_t>> AlikeCells(const std::vector<TCellSignature>& cells, double threshold) {
  std::vector<std::pair<size_t, size_t>> alike;
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      if (SignatureDistance(cells[i], cells[j]) < threshold) alike.push_back({i, j});
  return alike;
}

}  // namespace marvique::test
