// Shapes in the Ruffle player: every outline and fill of the shape gallery
// shows its colours at the sample points.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/authoring/ShapeGallery.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Written as the system writes movies (version 8, compressed), and as an
// uncompressed movie made for version 6, whose bitmap fills are corrected.
class ShapePlayer : public ::testing::TestWithParam<int> {};

TEST_P(ShapePlayer, EveryShapeAndFillShowsItsColours) {
  int version = GetParam();
  ShapeGallery gallery = MakeShapeGallery(static_cast<uint8_t>(version), version >= 8);
  TempDir dir("shape-player");
  gallery.movie->MakeStream();
  gallery.movie->SaveToFile(dir / "shapes.swf");
  ExpectMoviesReadBack(dir.path());

  // Kept in the build tree for a look: <build>/test-screenshots/authoring/shapes-vN.png.
  std::filesystem::path png =
      BinaryDir() / "test-screenshots" / "authoring" / ("shapes-v" + std::to_string(version) + ".png");
  PlayerResult result = RenderSwf(dir / "shapes.swf", png);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_EQ(result.movies[0].width, 500);
  EXPECT_EQ(result.movies[0].height, 300);
  EXPECT_EQ(result.movies[0].swfVersion, 8);

  PngImage image = ReadPng(result.png);
  ASSERT_EQ(image.width, 500);
  ASSERT_EQ(image.height, 300);
  for (const ShapeSample& s : gallery.samples)
    EXPECT_TRUE(PixelNear(image, s.x, s.y, s.rgb, s.tolerance)) << s.what << " (screenshot " << png << ")";
}

INSTANTIATE_TEST_SUITE_P(Versions, ShapePlayer, ::testing::Values(8, 6),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

}  // namespace
}  // namespace marvique::test
