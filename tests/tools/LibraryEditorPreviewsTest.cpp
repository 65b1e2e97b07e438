// The editors' ready-made previews in prevswf/: the slideshow editor's seven
// scripted transitions (album1 ... album7) and the animated-text editor's
// eleven fly-in effects (text0 ... text10) are well-formed movies at the
// size of the editors' views, each holding the element it shows, and no two
// are the same movie.

#include <gtest/gtest.h>

#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryMovieView.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

struct TPreviewKind {
  const char* stem;
  int first, last;
  int width, height;
  const char* element;                // what the page shows
  std::vector<std::string> exported;  // what it exports for the element's script
};

TEST(LibraryEditorPreviews, EveryPreviewIsAWellFormedMovieOfItsElementAndAllDiffer) {
  const TPreviewKind kinds[] = {
      {"album", 1, 7, 300, 225, "Display_slideshow", {"album_photo_0", "album_photo_1", "album_photo_2"}},
      {"text", 0, 10, 320, 120, "Display_animatedtext1", {}},
  };
  TempDir copy("editor-previews");
  std::vector<std::pair<std::string, std::string>> contents;
  for (const TPreviewKind& kind : kinds)
    for (int n = kind.first; n <= kind.last; ++n) {
      const std::string name = kind.stem + std::to_string(n) + ".swf";
      SCOPED_TRACE(name);
      const fs::path file = ProgramDir() / "prevswf" / name;
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
      TMovieView view(file);
      EXPECT_EQ(view.reader.GetVersion(), 8);
      const TSWFRectRec& stage = view.reader.SWFHeader.MovieRect;
      EXPECT_EQ((stage.Xmax - stage.Xmin) / 20, kind.width);
      EXPECT_EQ((stage.Ymax - stage.Ymin) / 20, kind.height);
      EXPECT_EQ(view.KindOf(kind.element), "sprite");
      for (const std::string& linkage : kind.exported) EXPECT_TRUE(view.exported.count(linkage)) << linkage;
      fs::copy_file(file, copy / name);
      contents.emplace_back(name, ReadFileBytes(file));
    }
  ASSERT_EQ(contents.size(), 18u);
  for (size_t i = 0; i < contents.size(); ++i)
    for (size_t j = i + 1; j < contents.size(); ++j)
      EXPECT_NE(contents[i].second, contents[j].second) << contents[i].first << " and " << contents[j].first;
  ExpectMoviesReadBack(copy.path());
}

}  // namespace
}  // namespace marvique::test
