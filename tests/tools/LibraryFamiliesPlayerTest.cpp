// The large families of the library seen as a user sees them: every member
// imported into one contact sheet (as the composition imports it), played in
// Ruffle, and the screenshot cut into cells again. Each member draws
// something, and no two members look alike at thumbnail size (their 12 x 9
// colour signatures differ). The sheets stay in the build tree
// (test-screenshots/library/family-*.png) for a look at a whole family.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/ImageReader.h"
#include "compose/ButtonStyles.h"
#include "project/ClipLibrary.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/Player.h"
#include "tests/tools/LibraryTestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

fs::path Template(const std::string& name) { return ProgramDir() / "templates" / (name + ".swf"); }

struct TFamilyShot {
  std::vector<TCellSignature> cells;
  PlayerResult played;
};

// Plays the sheet of the movies; `at` milliseconds after the start, and
// again `later` milliseconds after that when asked.
TFamilyShot PlaySheet(const std::string& family, const TContactSheet& sheet, const std::vector<fs::path>& movies,
                      int at, int later = 0) {
  fs::create_directories(Screens());
  const fs::path swf = Screens() / ("family-" + family + ".swf");
  WriteContactSheet(sheet, movies, swf);
  PlayerOptions options;
  options.waitMs = 100;
  options.timeoutMs = 60000;
  options.steps = {At(at), Shot("first")};
  if (later) options.steps.insert(options.steps.end(), {Wait(later), Shot("later"), Wait(later + 100), Shot("last")});
  TFamilyShot shot;
  shot.played = RenderSwf(swf, Screens() / ("family-" + family + ".png"), options);
  if (shot.played.ok()) shot.cells = SheetSignatures(sheet, ReadPng(shot.played.Shot("first")), movies.size());
  return shot;
}

// Every cell draws more than a flat field (unless told that a sparse one is
// fine), and no two are alike.
void ExpectDistinct(const std::vector<TCellSignature>& cells, const std::vector<std::string>& names,
                    double threshold, bool flatIsEmpty = true) {
  ASSERT_EQ(cells.size(), names.size());
  for (size_t i = 0; flatIsEmpty && i < cells.size(); ++i)
    EXPECT_GT(SignatureSpread(cells[i]), 3.0) << names[i] << " looks empty";
  for (auto [a, b] : AlikeCells(cells, threshold))
    ADD_FAILURE() << names[a] << " looks like " << names[b] << " (distance "
                  << SignatureDistance(cells[a], cells[b]) << ")";
}

TEST(LibraryFamiliesPlayer, EveryMemoPanelHasALookOfItsOwn) {
  std::vector<fs::path> movies;
  std::vector<std::string> names;
  for (int row = 1; row < kMemoStyleRows; ++row) {
    names.push_back(MemoPanelTemplate(row) + " (" + MemoStyleCaption(row) + ")");
    movies.push_back(Template(MemoPanelTemplate(row)));
  }
  const TContactSheet sheet{.cellWidth = 120, .cellHeight = 96, .columns = 12, .background = 0x7F8C8D};
  TFamilyShot shot = PlaySheet("memo-panels", sheet, movies, 800);
  ASSERT_TRUE(PlayedOk(shot.played));
  ExpectDistinct(shot.cells, names, 2.5);
}

// Every library clip at thumbnail size, three times, about 0.7 and 1.5
// seconds apart: each draws something, none looks like another, and each
// has moved by one of the later shots (it loops on its own; two shots can
// meet the same phase of a short loop).
TEST(LibraryFamiliesPlayer, EveryLibraryClipMovesAndLooksLikeNoOther) {
  std::vector<fs::path> movies;
  std::vector<std::string> names;
  // Each over the backdrop its thumbnail shows it on (the clips that fall,
  // rise or follow the mouse over a page draw none of their own).
  std::vector<uint32_t> backdrops;
  for (const TClipLibraryRow& row : ClipLibraryRows()) {
    if (!ClipRowOffered(row)) continue;
    names.push_back(row.caption);
    movies.push_back(Template(row.templateName));
    const TImageBuffer thumbnail = LoadPicture(ProgramDir() / "mc_thumb" / ("mc" + std::string(row.templateName) + ".bmp"));
    const TSWFRGBARec corner = thumbnail.Pixel(0, 0);
    backdrops.push_back(uint32_t(corner.R) << 16 | uint32_t(corner.G) << 8 | corner.B);
  }
  const TContactSheet sheet{
      .cellWidth = 84, .cellHeight = 64, .columns = 16, .background = 0x808080, .cellBackgrounds = backdrops};
  TFamilyShot shot = PlaySheet("movie-clips", sheet, movies, 1500, 700);
  ASSERT_TRUE(PlayedOk(shot.played));
  // The clips that follow the mouse show nothing until it moves: they are
  // told apart by their thumbnails' backdrops, and keep still here.
  std::vector<TCellSignature> cells;
  std::vector<std::string> named;
  for (size_t i = 0; i < movies.size(); ++i)
    if (names[i].find("Mouse AS") == std::string::npos) cells.push_back(shot.cells[i]), named.push_back(names[i]);
  ExpectDistinct(cells, named, 2.5, false);
  const PngImage first = ReadPng(shot.played.Shot("first")), later = ReadPng(shot.played.Shot("later")),
                 last = ReadPng(shot.played.Shot("last"));
  for (size_t i = 0; i < movies.size(); ++i) {
    if (names[i].find("Mouse AS") != std::string::npos) continue;
    const int x0 = int(i % size_t(sheet.columns)) * sheet.cellWidth + 2, y0 = int(i / size_t(sheet.columns)) * sheet.cellHeight + 2;
    int drawn = 0, movedLater = 0, movedLast = 0;
    for (int y = y0; y < y0 + sheet.cellHeight - 4; ++y)
      for (int x = x0; x < x0 + sheet.cellWidth - 4; ++x) {
        drawn += ColourDistance(first.Rgb(x, y), backdrops[i]) > 40;
        movedLater += ColourDistance(first.Rgb(x, y), later.Rgb(x, y)) > 16;
        movedLast += ColourDistance(first.Rgb(x, y), last.Rgb(x, y)) > 16;
      }
    EXPECT_GE(drawn, 6) << names[i] << " draws nothing";
    EXPECT_GE(std::max(movedLater, movedLast), 3) << names[i] << " stands still";
  }
}

}  // namespace
}  // namespace marvique::test
