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
    // The face stands still; the roll-over face moves as the mouse enters
    // and stops on its last frame.
    EXPECT_EQ(view.reader.SWFHeader.FrameCount, 1);
    if (style.hasOver) {
      ++overFaces;
      EXPECT_NE(Bytes(Template(name + "over")), face);
      TMovieView over(Template(name + "over"));
      ExpectImportable(over);
      EXPECT_GE(over.reader.SWFHeader.FrameCount, 6);
      EXPECT_TRUE(over.codes.count(12)) << "a stop in its last frame";
    }
    if (row % 17 == 1) fs::copy_file(Template(name), copy / (name + ".swf"));
  }
  EXPECT_EQ(overFaces, 99);
  fs::copy_file(Template("Button1_1over"), copy / "Button1_1over.swf");
  ExpectMoviesReadBack(copy.path());
}

TEST(LibraryButtonContent, MemoPanelsHoldHtmlFieldsForTheirTopicsAndMemosOverATextArea) {
  TempDir copy("library-panels");
  int fourPairs = 0;
  std::set<std::string> panels;
  for (int row = 0; row < kMemoStyleRows; ++row) {
    const std::string name = MemoPanelTemplate(row);
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(Template(name)));
    TMovieView view(Template(name));
    ExpectImportable(view);
    EXPECT_EQ(view.KindOf("pm_topic1"), "field");
    EXPECT_EQ(view.KindOf("pm_memo1"), "field");
    // One pair, two side by side ("2 Memos"), or four: the fields come in
    // whole pairs and the page layouts show as many as their captions say.
    int pairs = 0;
    while (view.KindOf("pm_memo" + std::to_string(pairs + 1)) == "field") ++pairs;
    for (int k = 1; k <= pairs; ++k) EXPECT_EQ(view.KindOf("pm_topic" + std::to_string(k)), "field") << k;
    EXPECT_TRUE(pairs == 1 || pairs == 2 || pairs == 4) << pairs;
    const std::string caption = MemoStyleCaption(row);
    if (caption.find("Memo") != std::string::npos)
      EXPECT_EQ(pairs, caption.find("2 Memos") != std::string::npos ? 2 : 1) << caption;
    fourPairs += pairs == 4;
    EXPECT_TRUE(panels.insert(Bytes(Template(name))).second) << "the panel repeats another row's";
    for (const char* member : {"topic", "memo", "htmlText", "_parent"}) EXPECT_TRUE(view.strings.count(member));
    // It stops open; one that closes itself has its closing in frame 2.
    EXPECT_EQ(view.reader.SWFHeader.FrameCount, MemoStyleClosesItself(row) ? 2 : 1);

    TPanelOrigin origin = MemoTextOrigin(row).value_or(TPanelOrigin{});
    const TSWFRectRec& rect = view.reader.SWFHeader.MovieRect;
    EXPECT_GT(rect.Xmax / 20 - origin.left - 10, 100) << "text area width";
    EXPECT_GT(rect.Ymax / 20 - origin.top - 10, 100) << "text area height";
    if (row % 13 == 0 || row == 65 || row == 7) fs::copy_file(Template(name), copy / (name + ".swf"));
  }
  EXPECT_GE(fourPairs, 5) << "panels that show topics and memos 1 to 4";
  ExpectMoviesReadBack(copy.path());
}

TEST(LibraryButtonContent, FrameClipsTheInnerShadowAndTheClosingMask) {
  TempDir copy("library-frames");
  std::set<std::string> frames, pictures;
  int looping = 0;
  for (int n = 1; n <= 23; ++n) {
    const std::string file = std::to_string(n) + ".swf";
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_regular_file(Component(file)));
    TMovieView view(Component(file));
    ExpectImportable(view);
    EXPECT_EQ(view.reader.SWFHeader.MovieRect.Xmin, 0);
    EXPECT_EQ(view.reader.SWFHeader.MovieRect.Ymin, 0);
    EXPECT_TRUE(frames.insert(Bytes(Component(file))).second) << "the frame repeats another";
    // Still, or a subtle loop of a glint running round it (no stop).
    const int frameCount = view.reader.SWFHeader.FrameCount;
    EXPECT_TRUE(frameCount == 1 || frameCount >= 24) << frameCount;
    EXPECT_FALSE(view.codes.count(12)) << "a frame clip never stops";
    looping += frameCount > 1;
    fs::copy_file(Component(file), copy / file);
    const TImageBuffer picture = LoadPicture(ProgramDir() / "mc_thumb" / "borders" / (std::to_string(n) + ".bmp"));
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 48);
    EXPECT_TRUE(pictures.insert(std::string(picture.Bytes().begin(), picture.Bytes().end())).second)
        << "the picture repeats another";
  }
  EXPECT_GE(looping, 5);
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
