// The page-wide components the library generator writes into albumboader/:
// every file the options editor can choose exists as a compressed SWF 8
// movie of its size, read back by our reader and the oracle, and carries the
// instance names, members and linkage names the composed page relies on,
// within the rules for imported components (AVM1 only, device fonts, no
// exported names of its own, no tags an import cannot renumber).

#include <gtest/gtest.h>

#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryMovieView.h"
#include "tests/tools/LibraryTestPaths.h"
#include "tools/libgen/ComponentStyles.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

struct TExpected {
  std::string file;
  int width, height;
};

std::vector<TExpected> AllComponents() {
  std::vector<TExpected> all;
  for (int n = 1; n <= 10; ++n) all.push_back({"now_loading" + std::to_string(n) + ".swf", 150, 60});
  for (int n = 1; n <= 7; ++n) all.push_back({"sound_control" + std::to_string(n) + ".swf", 100, 30});
  all.push_back({"start_sound_loop.swf", 100, 30});
  all.push_back({"thin_text.swf", 200, 50});
  all.push_back({"3dmenu-matrix.swf", 400, 160});
  all.push_back({"3dmenu-matrix-v.swf", 160, 400});
  return all;
}

void ExpectStrings(const TMovieView& view, std::initializer_list<const char*> wanted) {
  for (const char* s : wanted) EXPECT_TRUE(view.strings.count(s)) << "the script never names \"" << s << "\"";
}

TEST(LibraryComponents, EveryChoiceIsACompressedVersion8MovieOfItsSizeThatBothReadersRead) {
  TempDir copy("library-components");
  for (const TExpected& c : AllComponents()) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(fs::is_regular_file(Component(c.file))) << Component(c.file);
    TMovieView view(Component(c.file));
    EXPECT_EQ(view.reader.SWFHeader.SignatureText(), "CWS");
    EXPECT_EQ(view.reader.GetVersion(), 8);
    const TSWFRectRec& rect = view.reader.SWFHeader.MovieRect;
    EXPECT_EQ(rect.Xmin, 0);
    EXPECT_EQ(rect.Ymin, 0);
    EXPECT_EQ(rect.Xmax, c.width * 20);
    EXPECT_EQ(rect.Ymax, c.height * 20);

    // Rules for imported components: nothing the import cannot renumber or
    // would lose (ActionScript 3, scaling grids, font names, imported or
    // exported assets), and no embedded glyphs (they would be renamed).
    for (uint16_t code : {72, 82, 78, 88, 57, 71, 56, 59})
      EXPECT_FALSE(view.codes.count(code)) << "tag " << code;
    EXPECT_EQ(view.glyphs, 0u);
    EXPECT_FALSE(view.fieldUsesOutlines);
    fs::copy_file(Component(c.file), copy / c.file);
  }
  ExpectMoviesReadBack(copy.path());
}

TEST(LibraryComponents, LoadingScreensDriveTheirNamedPartsFromThePageMoviesBytes) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    TMovieView view(Component("now_loading" + std::to_string(n) + ".swf"));
    ExpectStrings(view,
                  {"_root", "getBytesLoaded", "getBytesTotal", "stop", "play", "onEnterFrame", "nl_pct"});
    EXPECT_EQ(view.KindOf("nl_pct"), "field");
    const libgen::TLoaderStyle& style = libgen::kLoaderStyles[size_t(n - 1)];
    if (style.Kind == libgen::TLoaderKind::Bar || style.Kind == libgen::TLoaderKind::Line) {
      EXPECT_EQ(view.KindOf("nl_bar"), "sprite");
    } else {
      const int pieces = style.Kind == libgen::TLoaderKind::Ring ? 12 : 10;
      for (int i = 0; i < pieces; ++i) EXPECT_EQ(view.KindOf("nl_seg" + std::to_string(i)), "sprite") << i;
      EXPECT_EQ(view.KindOf("nl_seg" + std::to_string(pieces)), "missing");
    }
  }
}

TEST(LibraryComponents, SoundControlsStopAndPlayTheExportedBackgroundSound) {
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    TMovieView view(Component("sound_control" + std::to_string(n) + ".swf"));
    ExpectStrings(view, {"bgsound", "Sound", "attachSound", "start", "onRelease"});
    EXPECT_TRUE(view.codes.count(12));  // the frame script (stopAllSounds is an action, not a name)
    EXPECT_EQ(view.KindOf("sc_on"), "sprite");
    EXPECT_EQ(view.KindOf("sc_off"), "sprite");
    const bool twoButtons = view.named.count("sc_playbtn") > 0;
    if (twoButtons) {
      EXPECT_EQ(view.KindOf("sc_stopbtn"), "sprite");
    } else {
      EXPECT_EQ(view.KindOf("sc_togglebtn"), "sprite");
    }
    const auto& style = libgen::kSoundControlStyles[size_t(n - 1)];
    EXPECT_EQ(twoButtons, style.PlayX != style.StopX || style.PlayY != style.StopY);
  }
  TMovieView loop(Component("start_sound_loop.swf"));
  ExpectStrings(loop, {"bgsound", "Sound", "attachSound", "start"});
}

TEST(LibraryComponents, TheHintClipHoldsItsTextFieldInsideHover) {
  TMovieView view(Component("thin_text.swf"));
  ASSERT_EQ(view.KindOf("hover"), "sprite");
  EXPECT_EQ(view.TimelineOf("hover"), 0);
  ASSERT_EQ(view.KindOf("txt"), "field");
  EXPECT_EQ(view.TimelineOf("txt"), view.IdOf("hover"));
  ExpectStrings(view, {"hover", "txt", "_visible", "_xmouse", "_ymouse"});
}

TEST(LibraryComponents, TheCarouselsAttachTheItemsTheirHolderExports) {
  for (const char* file : {"3dmenu-matrix.swf", "3dmenu-matrix-v.swf"}) {
    SCOPED_TRACE(file);
    TMovieView view(Component(file));
    // The holder's members, spelt as the composition writes them.
    ExpectStrings(view, {"numItems", "raduis", "focalLength", "d3_button_mc", "attachMovie",
                         "createEmptyMovieClip", "swapDepths", "cm_vertical"});
    EXPECT_FALSE(view.strings.count("radius"));
  }
}

}  // namespace
}  // namespace marvique::test
