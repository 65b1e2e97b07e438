// The "Window" editor and its "Window Style" picker: "Change" and "Add New"
// take the picked style and colours, "Remove" and the limit, the moves carry
// style, place and flags but leave colours and shadow, "Full Size", the
// picker's shapedemo.swf preview, and "Edit" on a window.

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <map>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "app/editors/WindowStylePicker.h"
#include "authoring/FlashExternalMovie.h"
#include "project/FileIO.h"
#include "tests/app/EditorTestKit.h"
#include "swf/DisplayList.h"
#include "swf/SWFStreams.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// For example, N(3, "listbox") is "shape3listbox", the style index of window 3.
std::string N(int k, const char* stem) { return "shape" + std::to_string(k) + stem; }

// Only templates 7 and 12 are copied into the program folder, plus every thumbnail named
// "shapetemplate…", so the tests pick only those two styles.
struct WindowEditorTest : ::testing::Test {
  WindowEditorTest() {
    std::filesystem::create_directories(context.program.path() / "templates");
    for (int style : {7, 12})
      std::filesystem::copy_file(ProgramDir() / "templates" / ("shapetemplate" + std::to_string(style) + ".swf"),
                                 context.program.path() / "templates" / ("shapetemplate" + std::to_string(style) + ".swf"));
    // The picker's thumbnails.
    std::filesystem::create_directories(context.program.path() / "mc_thumb");
    for (const auto& entry : std::filesystem::directory_iterator(ProgramDir() / "mc_thumb"))
      if (entry.path().filename().string().starts_with("shapetemplate"))
        std::filesystem::copy_file(entry.path(), context.program.path() / "mc_thumb" / entry.path().filename());
    editor = editors.Editor("Tshapeboxform");
  }
  TSettingStore& S() { return context.project.Settings(); }
  void Click(const QString& name) { editor->findChild<QPushButton*>(name)->click(); }
  // Answers the next picker: picks `style`, turns the border colour's flag off.
  void PickerPicks(int style, int accept = QDialog::Accepted) {
    // Replaces onExec, so it answers every dialog run until it is replaced again. Clicking
    // toggles, so the border flag is clicked only when it is on, which leaves it off either way.
    context.onExec = [this, style, accept](QDialog& dialog) {
      pickerTitles.push_back(dialog.windowTitle().toStdString());
      dialog.findChild<QListWidget*>("WindowStyles")->setCurrentRow(style);
      auto* border = dialog.findChild<QAbstractButton*>("ReplaceBorder");
      if (border->isChecked()) border->click();
      return accept;
    };
  }

  // Members are built in declaration order: context exists before editors calls context.Make(),
  // and editor is set in the constructor body after both.
  ContextUnderTest context;
  TEditorSet editors{context.Make()};
  TElementEditor* editor = nullptr;
  std::vector<std::string> pickerTitles;
};

TEST_F(WindowEditorTest, ChangeAndAddNewTakeThePickedStyleAndRemoveFreesTheWindow) {
  ASSERT_NE(editor, nullptr);
  // Windows 1 and 2 hold non-zero styles, and 0 marks a free window (as Remove shows), so "Add
  // New" takes window 3.
  S().SetIndex(G::ShapeBox, N(1, "listbox"), 3);
  S().SetIndex(G::ShapeBox, N(2, "listbox"), 4);
  context.colourAnswer = SiteRGB(200, 10, 10);
  PickerPicks(12);
  Click("AddNew");  // window 3 is the first free one
  EXPECT_EQ(pickerTitles, std::vector<std::string>{"Window Style"});
  EXPECT_EQ(S().Index(G::ShapeBox, N(3, "listbox")), 12);
  EXPECT_FALSE(S().Flag(G::ShapeBox, N(3, "color2Replace")));
  // The border flag was turned off by PickerPicks, while the background flag stays on.
  EXPECT_TRUE(S().Flag(G::ShapeBox, N(3, "color1Replace")));
  // Pages are zero-based, so index 2 is window 3's page.
  EXPECT_EQ(editor->Pages()->currentIndex(), 2);

  // A cancelled picker changes nothing.
  PickerPicks(7, QDialog::Rejected);
  Click("Change3");
  EXPECT_EQ(S().Index(G::ShapeBox, N(3, "listbox")), 12);
  EXPECT_FALSE(S().Flag(G::ShapeBox, N(3, "color2Replace")));

  PickerPicks(7);
  // With windows 4 and 5 in use, all five are taken and "Add New" only shows the limit message.
  for (int k : {4, 5}) S().SetIndex(G::ShapeBox, N(k, "listbox"), 1);
  Click("AddNew");
  EXPECT_EQ(context.messages, std::vector<std::string>{"Max 5 Shapes!"});
  Click("Remove2");
  EXPECT_EQ(S().Index(G::ShapeBox, N(2, "listbox")), 0);
  // Remove set window 2 to 0, so the next "Add New" fills it with style 7, still answered by
  // PickerPicks(7).
  Click("AddNew");
  EXPECT_EQ(S().Index(G::ShapeBox, N(2, "listbox")), 7);
}

TEST_F(WindowEditorTest, MovesCarryStylePlaceAndFlagsWhileColoursAndShadowStay) {
  // Slot k gets style 10 + k, posx 100·k, alpha 200 + k and colour k; only slot 2 has its shadow
  // and color1Replace on, so the moves can tell what travels.
  for (int k = 1; k <= 5; ++k) {
    S().SetIndex(G::ShapeBox, N(k, "listbox"), 10 + k);
    S().SetInteger(G::ShapeBox, N(k, "posx"), 100 * k);
    S().SetInteger(G::ShapeBox, N(k, "alpha"), 200 + k);
    S().SetColour(G::ShapeBox, N(k, "color1"), k);
    S().SetFlag(G::ShapeBox, N(k, "shadow"), k == 2);
    S().SetFlag(G::ShapeBox, N(k, "color1Replace"), k == 2);
  }
  // Refresh makes the controls show the values just written before any button acts on them.
  editor->Refresh();
  auto styles = [&] {
    std::vector<int> out;
    for (int k = 1; k <= 5; ++k) out.push_back(S().Index(G::ShapeBox, N(k, "listbox")));
    return out;
  };
  // Window 2 goes to slot 5 and slots 3 to 5 shift up by one. Its style 12, posx 200, alpha 202
  // and color1Replace move with it, while slot 2 takes slot 3's posx of 300 but keeps colour 2 and
  // its shadow.
  Click("SendToBack2");
  EXPECT_EQ(styles(), (std::vector<int>{11, 13, 14, 15, 12}));
  EXPECT_EQ(S().Integer(G::ShapeBox, N(5, "posx")), 200);
  EXPECT_EQ(S().Integer(G::ShapeBox, N(5, "alpha")), 202);
  EXPECT_TRUE(S().Flag(G::ShapeBox, N(5, "color1Replace")));
  EXPECT_FALSE(S().Flag(G::ShapeBox, N(2, "color1Replace")));
  EXPECT_EQ(S().Colour(G::ShapeBox, N(2, "color1")), 2) << "slot 2 keeps its colour";
  EXPECT_TRUE(S().Flag(G::ShapeBox, N(2, "shadow"))) << "and its shadow";
  EXPECT_EQ(S().Integer(G::ShapeBox, N(2, "posx")), 300);

  // Window 4 (style 15, posx 500) goes to slot 1 and slots 1 to 3 shift down, giving 15, 11, 13,
  // 14, 12.
  Click("BringToFront4");
  EXPECT_EQ(styles(), (std::vector<int>{15, 11, 13, 14, 12}));
  EXPECT_EQ(S().Integer(G::ShapeBox, N(1, "posx")), 500);

  S().SetInteger(G::Options, "SWFWidth", 728);
  S().SetInteger(G::Options, "SWFHeight", 90);
  // "Full Size" puts window 5 at (0, 0) with the movie's size from Options, 728x90, and the spin
  // box shows the new width at once.
  Click("FullSize5");
  EXPECT_EQ(S().Integer(G::ShapeBox, N(5, "posx")), 0);
  EXPECT_EQ(S().Integer(G::ShapeBox, N(5, "posy")), 0);
  EXPECT_EQ(S().Integer(G::ShapeBox, N(5, "width")), 728);
  EXPECT_EQ(S().Integer(G::ShapeBox, N(5, "height")), 90);
  EXPECT_EQ(static_cast<QSpinBox*>(editor->Control(N(5, "width"))->Input())->value(), 728);
}

TEST_F(WindowEditorTest, PickerPreviewsTheStyleInShapedemoAndNamesABrokenShape) {
  TWindowStyle current{.style = 0, .background = SiteRGB(1, 2, 3), .border = SiteRGB(4, 5, 6)};
  std::vector<QString> shown;
  bool borderColourShown = true;
  context.onExec = [&](QDialog& dialog) {
    dialog.findChild<QListWidget*>("WindowStyles")->setCurrentRow(12);
    // This click turns the border flag off, so the picked style's last field is false and the
    // border colour widget is hidden.
    dialog.findChild<QAbstractButton*>("ReplaceBorder")->click();
    borderColourShown = !dialog.findChild<QWidget*>("BorderColour")->isHidden();
    SaveDialog(static_cast<QDialog&>(dialog), "window-style-picker");
    shown = context.moviePreviews.back()->movies;
    return int(QDialog::Accepted);
  };
  // Returns an empty optional when the dialog is rejected, as the second half of this test checks.
  std::optional<TWindowStyle> picked = PickWindowStyle(editors.Context(), nullptr, current);
  ASSERT_TRUE(picked);
  EXPECT_EQ(*picked, (TWindowStyle{12, SiteRGB(1, 2, 3), SiteRGB(4, 5, 6), true, false}));
  EXPECT_FALSE(borderColourShown) << "a colour shows only while its flag is on";

  const std::filesystem::path demo = context.work.path() / "shapedemo.swf";
  const QString demoSwf = QString::fromStdString(context.workspace.LibraryPath("demo.swf").string());
  const QString demoFile = QString::fromStdString(demo.string());
  EXPECT_EQ(shown, (std::vector<QString>{demoSwf, demoSwf, demoFile, demoSwf, demoFile}))
      << "row 0 shows demo.swf; a style, and then a flag, release the view and show shapedemo.swf";
  // Beside the frame box, frame rate is an 8.8 fixed-point value in the SWF header, so 4·256 is 4
  // frames per second.
  EXPECT_EQ(ReadFrameBox(ReadWholeFile(demo)), (TSWFFrameBox{0, 0, 580, 430}));
  TSWFStreamReader reader(demo);
  reader.ParseTags(true, true);
  EXPECT_EQ(reader.SWFHeader.Version, 8);
  EXPECT_EQ(reader.SWFHeader.FrameRate, 4 * 256);
  EXPECT_EQ(reader.SWFHeader.FrameCount, 1);
  int windows = 0;
  // Counts the top-level PlaceObject2 tags at depth 1, which must be exactly one.
  for (const auto& entry : reader.TagList)
    if (auto* place = dynamic_cast<TSWFPlaceObject2*>(entry->Object)) windows += place->Depth == 1;
  EXPECT_EQ(windows, 1) << "the window at depth 1";
  ExpectMoviesReadBack(context.work.path());

  // A window shape that cannot be read is named, and the view keeps demo.swf.
  WriteBytes(context.program.path() / "templates" / "shapetemplate7.swf", {'n', 'o', 't'});
  context.onExec = [&](QDialog& dialog) {
    dialog.findChild<QListWidget*>("WindowStyles")->setCurrentRow(7);
    shown = context.moviePreviews.back()->movies;
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(PickWindowStyle(editors.Context(), nullptr, current));
  ASSERT_EQ(context.messages.size(), 1u);
  // The message names the broken template, and the preview's last movie stays demo.swf.
  EXPECT_NE(context.messages[0].find("shapetemplate7"), std::string::npos) << context.messages[0];
  EXPECT_EQ(shown.back(), demoSwf);
}

// The picker's preview draws the window in the colours chosen, as the page
// will: the background colour tints the centre, the border colour the rest.
TEST_F(WindowEditorTest, PickerPreviewFollowsTheChosenColoursAndFlags) {
  // The colour transform of each part of the window in shapedemo.swf, by depth.
  auto parts = [&] {
    // Re-reads shapedemo.swf on each call and collects, by depth, the colour multipliers of the
    // even-depth placements inside sub-tags, or "as drawn" when a placement has no colour
    // transform.
    TSWFStreamReader reader(context.work.path() / "shapedemo.swf");
    reader.ParseTags(true, true);
    std::map<int, std::string> tints;
    for (const auto& entry : reader.TagList)
      for (const auto& sub : entry->SubTags)
        if (auto* place = dynamic_cast<TSWFPlaceObject2*>(sub->Object); place && place->Depth % 2 == 0)
          tints[place->Depth] = place->HasColorTransform
                                    ? std::to_string(place->GetColorTransform()->MultR) + "," +
                                          std::to_string(place->GetColorTransform()->MultG) + "," +
                                          std::to_string(place->GetColorTransform()->MultB)
                                    : "as drawn";
    return tints;
  };
  // Both colours start as the grey 192, 192, 192, which the first snapshot shows untinted.
  TWindowStyle current{.style = 12, .background = SiteRGB(192, 192, 192), .border = SiteRGB(192, 192, 192)};
  std::vector<std::map<int, std::string>> seen;
  context.onExec = [&](QDialog& dialog) {
    seen.push_back(parts());  // the starting grey: as drawn
    // The colour dialog opened by the next click answers with this colour.
    context.colourAnswer = SiteRGB(96, 0, 192);
    dialog.findChild<QAbstractButton*>("BackgroundColour")->click();
    seen.push_back(parts());
    dialog.findChild<QAbstractButton*>("ReplaceBackground")->click();  // off: as drawn again
    seen.push_back(parts());
    context.colourAnswer = SiteRGB(0, 192, 0);
    dialog.findChild<QAbstractButton*>("BorderColour")->click();
    seen.push_back(parts());
    return int(QDialog::Accepted);
  };
  std::optional<TWindowStyle> picked = PickWindowStyle(editors.Context(), nullptr, current);
  ASSERT_TRUE(picked);
  // The background flag was turned off at the third step and the border flag stayed on, hence
  // false, true.
  EXPECT_EQ(*picked, (TWindowStyle{12, SiteRGB(96, 0, 192), SiteRGB(0, 192, 0), false, true}));
  ASSERT_EQ(seen.size(), 4u);
  ASSERT_TRUE(seen[0].count(120) && seen[0].count(102));
  for (const auto& [depth, tint] : seen[0]) EXPECT_EQ(tint, "as drawn") << depth;
  // These numbers are consistent with each channel divided by the drawn grey 192 and scaled to
  // 256: 96 becomes 128, 0 stays 0 and 192 becomes 256.
  EXPECT_EQ(seen[1].at(120), "128,0,256") << "the centre takes the background colour";
  EXPECT_EQ(seen[1].at(102), "as drawn") << "the corners keep the border's";
  EXPECT_EQ(seen[2].at(120), "as drawn");
  // The border colour 0, 192, 0 tints depths 102 and 112 to 0, 256, 0, while the centre at 120
  // stays as drawn because its flag is off.
  EXPECT_EQ(seen[3].at(102), "0,256,0");
  EXPECT_EQ(seen[3].at(112), "0,256,0");
  EXPECT_EQ(seen[3].at(120), "as drawn");
}

TEST_F(WindowEditorTest, EditOnAWindowOpensItsPageAndOkRebuilds) {
  std::vector<bool> visible;
  context.onExec = [&](QDialog& dialog) {
    // Any other dialog is rejected; only the "Window" editor itself is driven here.
    if (dialog.windowTitle() != "Window") return int(QDialog::Rejected);
    for (int i = 0; i < editor->Pages()->count(); ++i) visible.push_back(editor->Pages()->isTabVisible(i));
    static_cast<QSpinBox*>(editor->Control(N(4, "posy"))->Input())->setValue(333);
    SaveEditorPages(*editor, "window-editor", {"window1", "window2", "window3", "window4"});
    editor->hide();
    return int(QDialog::Accepted);
  };
  // OK returns true and causes a single rebuild tagged "Window"; of the pages, only window 4's is
  // visible.
  EXPECT_TRUE(editors.EditElement("Window4"));
  EXPECT_EQ(visible, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(S().Integer(G::ShapeBox, N(4, "posy")), 333);
  ASSERT_EQ(context.rebuilds.size(), 1u);
  EXPECT_EQ(context.rebuilds[0].second, "Window");
}

}  // namespace
}  // namespace marvique::test
