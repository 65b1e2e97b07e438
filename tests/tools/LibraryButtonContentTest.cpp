// The button bar's library content the generator writes: a face for every
// style row and a roll-over face exactly for the rows that have one, each
// of its style's size and all different; the memo panel templates with
// their HTML fields and text areas; the frame clips with the border
// pickers' picture of each, the inner shadow and the closing mask. Every
// movie obeys the rules for imported movies and both readers read it.

#include <set>

#include <gtest/gtest.h>

#include "authoring/ImageReader.h"
#include "compose/ButtonStyles.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryMovieView.h"
#include "tests/tools/LibraryTestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

fs::path Template(const std::string& name) { return ProgramDir() / "templates" / (name + ".swf"); }

std::string Bytes(const fs::path& file) { return ReadFileBytes(file); }

// Nothing an import cannot renumber or would lose, and no embedded glyphs.
void ExpectImportable(const TMovieView& view) {
  EXPECT_EQ(view.reader.GetVersion(), 8);
  for (uint16_t code : {72, 82, 78, 88, 57, 71, 56, 59}) EXPECT_FALSE(view.codes.count(code)) << "tag " << code;
  EXPECT_EQ(view.glyphs, 0u);
}

TEST(LibraryButtonContent, EveryStyleRowHasItsOwnFaceOfItsSizeAndItsOverFaceDiffers) {
  TempDir copy("library-faces");
  std::set<std::string> faces;
  int overFaces = 0;
  for (int row = 1; row < kButtonStyleRows; ++row) {
    const std::string name = ButtonStyleName(row);
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(Template(name)));
    TMovieView view(Template(name));
    ExpectImportable(view);
    const TSWFRectRec& rect = view.reader.SWFHeader.MovieRect;
    const TButtonStyle style = ButtonStyle(row);
    if (row < kButtonEditorStyleRows) {
      EXPECT_EQ(rect.Xmax, style.width * 20);
      EXPECT_EQ(rect.Ymax, style.height * 20);
    } else {
      EXPECT_GE(rect.Xmax, 20 * 20);  // rows above 112 give their size through the frame
      EXPECT_GE(rect.Ymax, 20 * 20);
    }
    const std::string face = Bytes(Template(name));
    EXPECT_TRUE(faces.insert(face).second) << "the face repeats another row's";
    EXPECT_EQ(fs::exists(Template(name + "over")), style.hasOver);
    if (style.hasOver) {
      ++overFaces;
      EXPECT_NE(Bytes(Template(name + "over")), face);
    }
    if (row % 17 == 1) fs::copy_file(Template(name), copy / (name + ".swf"));
  }
  EXPECT_EQ(overFaces, 99);
  fs::copy_file(Template("Button1_1over"), copy / "Button1_1over.swf");
  ExpectMoviesReadBack(copy.path());
}

TEST(LibraryButtonContent, MemoPanelsHoldHtmlFieldsForTheirTopicsAndMemosOverATextArea) {
  TempDir copy("library-panels");
  for (int row = 0; row < kMemoStyleRows; ++row) {
    const std::string name = MemoPanelTemplate(row);
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(Template(name)));
    TMovieView view(Template(name));
    ExpectImportable(view);
    EXPECT_EQ(view.KindOf("pm_topic1"), "field");
    EXPECT_EQ(view.KindOf("pm_memo1"), "field");
    const bool twoMemos = MemoStyleCaption(row).find("2 Memos") != std::string::npos;
    EXPECT_EQ(view.KindOf("pm_memo2"), twoMemos ? "field" : "missing");
    for (const char* member : {"topic", "memo", "htmlText", "_parent"}) EXPECT_TRUE(view.strings.count(member));
    // It stops open; one that closes itself has its closing in frame 2.
    EXPECT_EQ(view.reader.SWFHeader.FrameCount, MemoStyleClosesItself(row) ? 2 : 1);

    TPanelOrigin origin = MemoTextOrigin(row).value_or(TPanelOrigin{});
    const TSWFRectRec& rect = view.reader.SWFHeader.MovieRect;
    EXPECT_GT(rect.Xmax / 20 - origin.left - 10, 100) << "text area width";
    EXPECT_GT(rect.Ymax / 20 - origin.top - 10, 100) << "text area height";
    if (row % 13 == 0 || row == 65) fs::copy_file(Template(name), copy / (name + ".swf"));
  }
  ExpectMoviesReadBack(copy.path());
}

TEST(LibraryButtonContent, FrameClipsTheInnerShadowAndTheClosingMask) {
  TempDir copy("library-frames");
  std::set<std::string> frames, pictures;
  for (int n = 1; n <= 23; ++n) {
    const std::string file = std::to_string(n) + ".swf";
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_regular_file(Component(file)));
    TMovieView view(Component(file));
    ExpectImportable(view);
    EXPECT_EQ(view.reader.SWFHeader.MovieRect.Xmin, 0);
    EXPECT_EQ(view.reader.SWFHeader.MovieRect.Ymin, 0);
    EXPECT_TRUE(frames.insert(Bytes(Component(file))).second) << "the frame repeats another";
    fs::copy_file(Component(file), copy / file);
    const TImageBuffer picture = LoadPicture(ProgramDir() / "mc_thumb" / "borders" / (std::to_string(n) + ".bmp"));
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 48);
    EXPECT_TRUE(pictures.insert(std::string(picture.Bytes().begin(), picture.Bytes().end())).second)
        << "the picture repeats another";
  }
  TMovieView shadow(Component("s.swf"));
  EXPECT_EQ(shadow.reader.SWFHeader.MovieRect.Xmax, 420 * 20);
  EXPECT_EQ(shadow.reader.SWFHeader.MovieRect.Ymax, 420 * 20);
  TMovieView mask(Component("fronteffectbox3x3back.swf"));
  EXPECT_EQ(mask.reader.SWFHeader.MovieRect.Xmax, 480 * 20);
  EXPECT_EQ(mask.reader.SWFHeader.MovieRect.Ymax, 330 * 20);
  EXPECT_EQ(mask.reader.SWFHeader.FrameCount, 40);
  for (const char* file : {"s.swf", "fronteffectbox3x3back.swf"}) {
    ExpectImportable(TMovieView(Component(file)));
    fs::copy_file(Component(file), copy / file);
  }
  ExpectMoviesReadBack(copy.path());
}

}  // namespace
}  // namespace marvique::test
