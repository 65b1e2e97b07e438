// The window shapes and the movie-clip library the generator writes: every
// style row has its window shape, marked for slicing with corners that fit
// inside it, each drawn differently; every library row has its clip, a
// one-frame looping movie that follows the rules for imported components,
// and its thumbnail; the library offers the kinds of clip pages ask for.

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "authoring/ImageReader.h"
#include "compose/PageDecorations.h"
#include "compose/TemplateAssets.h"
#include "project/ClipLibrary.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryMovieView.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

// Rules for imported components: nothing the import cannot renumber or would
// lose, no exported names, no embedded glyphs.
void ExpectImportable(const TMovieView& view) {
  for (uint16_t code : {72, 82, 78, 88, 57, 71, 56, 59}) EXPECT_FALSE(view.codes.count(code)) << "tag " << code;
  EXPECT_EQ(view.glyphs, 0u);
}

TEST(LibraryDecorations, EveryWindowStyleHasASliceableShapeOfItsOwn) {
  TWorkspace workspace(ProgramDir(), fs::temp_directory_path());
  std::set<std::vector<uint8_t>> bodies, thumbnails;
  for (int row = 1; row <= 106; ++row) {
    const std::string name = "shapetemplate" + std::to_string(row);
    SCOPED_TRACE(name);
    TTemplateAsset shape = OpenEmbeddedTemplate(workspace, name);
    TMovieView view(shape.File);
    ExpectImportable(view);
    EXPECT_EQ(view.reader.GetVersion(), 8);
    // The marker is the shape's own (not the default), and its corners fit.
    TSliceMarker marker = ReadSliceMarker(shape.Data, name);
    EXPECT_NE(marker, TSliceMarker{});
    EXPECT_FALSE(marker.ScalesWhole());
    EXPECT_GT(shape.FrameBox.Width(), 2 * marker.left + 20);
    EXPECT_GT(shape.FrameBox.Height(), marker.top + marker.bottom + 20);
    EXPECT_TRUE(ReadsBackCleanly(shape.File));
    bodies.insert(shape.Data);
    // The style picker's thumbnail: the shape at half size on white, painted
    // where the shape is (its centre and its frame are not the background).
    TImageBuffer thumbnail = LoadPicture(ProgramDir() / "mc_thumb" / (name + ".bmp"));
    ASSERT_EQ(thumbnail.Width(), shape.FrameBox.Width() / 2);
    ASSERT_EQ(thumbnail.Height(), shape.FrameBox.Height() / 2);
    const TSWFRGBARec white{255, 255, 255, 255};
    EXPECT_NE(thumbnail.Pixel(thumbnail.Width() / 2, thumbnail.Height() / 2), white);
    EXPECT_NE(thumbnail.Pixel(thumbnail.Width() / 2, marker.top / 4), white);
    thumbnails.insert(std::vector<uint8_t>(thumbnail.Bytes().begin(), thumbnail.Bytes().end()));
  }
  EXPECT_EQ(bodies.size(), 106u) << "every style is drawn differently";
  EXPECT_EQ(thumbnails.size(), 106u) << "and its thumbnail too";
  EXPECT_FALSE(FindEmbeddedTemplate(workspace, "shapetemplate107"));
}

TEST(LibraryDecorations, EveryLibraryRowHasALoopingClipAndAThumbnail) {
  TWorkspace workspace(ProgramDir(), fs::temp_directory_path());
  auto rows = ClipLibraryRows();
  ASSERT_GE(rows.size(), 241u) << "row 0 and at least 240 clips";
  // The library's first rows keep their templates.
  const char* first[] = {"snow", "book_write1", "bubbles", "book_write2", "cloud",
                         "shopping_gifl", "spacetime", "radial", "spider", "firefly"};
  for (int row = 1; row <= 10; ++row) EXPECT_STREQ(rows[size_t(row)].templateName, first[row - 1]);

  std::set<std::string> names;
  std::vector<std::pair<std::string, TImageBuffer>> thumbnails;
  for (size_t row = 1; row < rows.size(); ++row) {
    const TClipLibraryRow& clip = rows[row];
    SCOPED_TRACE(clip.caption);
    EXPECT_TRUE(ClipRowOffered(clip));
    EXPECT_TRUE(names.insert(clip.templateName).second) << "one template per row";
    TTemplateAsset asset = OpenTemplate(workspace, clip.templateName);
    EXPECT_GT(asset.FrameBox.Width(), 50);
    EXPECT_GT(asset.FrameBox.Height(), 50);
    TMovieView view(asset.File);
    ExpectImportable(view);
    EXPECT_EQ(view.reader.GetVersion(), 8);
    EXPECT_TRUE(view.strings.count("onEnterFrame")) << "the clip moves by its own script";
    EXPECT_TRUE(ReadsBackCleanly(asset.File));
    TImageBuffer thumbnail = LoadPicture(ProgramDir() / "mc_thumb" / ("mc" + std::string(clip.templateName) + ".bmp"));
    EXPECT_EQ(thumbnail.Width(), 80);
    EXPECT_EQ(thumbnail.Height(), 60);
    thumbnails.push_back({clip.caption, std::move(thumbnail)});
  }

  // No two thumbnails alike: compared as pictures (the mean difference of
  // their 8 x 6 pixel blocks), not as files.
  auto blocks = [](const TImageBuffer& picture) {
    std::vector<double> means;
    for (int by = 0; by < 6; ++by)
      for (int bx = 0; bx < 8; ++bx)
        for (int part = 0; part < 3; ++part) {
          double sum = 0;
          for (int y = by * 10; y < by * 10 + 10; ++y)
            for (int x = bx * 10; x < bx * 10 + 10; ++x) sum += picture.Bytes()[size_t((y * picture.Width() + x) * 4 + part)];
          means.push_back(sum / 100);
        }
    return means;
  };
  std::vector<std::vector<double>> signatures;
  for (const auto& [caption, picture] : thumbnails) signatures.push_back(blocks(picture));
  for (size_t i = 0; i < signatures.size(); ++i)
    for (size_t j = i + 1; j < signatures.size(); ++j) {
      double difference = 0;
      for (size_t k = 0; k < signatures[i].size(); ++k) difference += std::abs(signatures[i][k] - signatures[j][k]);
      difference /= double(signatures[i].size());
      EXPECT_GT(difference, 4.0) << thumbnails[i].first << " and " << thumbnails[j].first << " look alike";
    }

  // The kinds a page asks for, each under its name in a caption.
  for (const char* kind : {"Snow", "Bubble", "Cloud", "Firefl", "Star", "Rain", "Heart", "Confetti", "Rays", "Mouse AS"}) {
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [kind](const TClipLibraryRow& r) {
      return std::string(r.caption).find(kind) != std::string::npos;
    })) << kind;
  }
}

}  // namespace
}  // namespace marvique::test
