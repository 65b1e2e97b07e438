// The "MovieClip" editor and its "MovieClip Select" picker: the category
// filter, the preview's packing of loose overrides and its temp2.swf, the
// picked caption stored as the clip's row, "Add Build-in MovieClip" and the
// moves, the external clip, the crop fields, and "Edit" on a clip.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "app/editors/MovieClipPicker.h"
#include "compose/TemplateAssets.h"
#include "project/FileIO.h"
#include "tests/app/EditorTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// Looks up the library row whose templateName matches exactly, or -1 when none does. The picker's
// list items and the PageEffectID settings both hold these row indexes.
int RowOf(const char* templateName) {
  const auto rows = ClipLibraryRows();
  for (size_t row = 0; row < rows.size(); ++row)
    if (std::string_view(rows[row].templateName) == templateName) return int(row);
  return -1;
}

// Turns the listed row indexes back into captions, so failures print readable names.
std::vector<std::string> Captions(std::span<const TClipLibraryRow> rows, const std::vector<int>& listed) {
  std::vector<std::string> out;
  for (int row : listed) out.push_back(rows[size_t(row)].caption);
  return out;
}

// Categories match words in the caption, case ignored ("car" is listed under "Car", "Pen1" under
// "Pen"). " Others (None)" lists rows that fit no other category. Withdrawn rows, here "Old
// DELETED" and the cube, are listed nowhere, not even under " All".
TEST(MovieClipPicker, CategoriesListTheirRowsAndNeverAWithdrawnOne) {
  const TClipLibraryRow rows[] = {
      {" None", ""},           {"Snow [Nature]", "snow"},     {"Book Write Pen1", "book_write1"},
      {"Radial", "radial"},    {"Cube [3D]", "cube"},         {"Spider(Mouse AS) [Nature]", "spider"},
      {"Old DELETED", "icon1"}, {"Red Car [car]", "car"},
  };
  const auto& categories = ClipCategories();
  // There are 31 categories. Cases name them and index() turns a name into the position
  // ClipRowsInCategory takes.
  ASSERT_EQ(categories.size(), 31u);
  auto index = [&](const char* name) { return int(std::find(categories.begin(), categories.end(), name) - categories.begin()); };
  struct Case {
    const char* category;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {" All", {" None", "Snow [Nature]", "Book Write Pen1", "Radial", "Spider(Mouse AS) [Nature]", "Red Car [car]"}},
      {" Others (None)", {" None", "Radial"}},
      {"Nature", {"Snow [Nature]", "Spider(Mouse AS) [Nature]"}},
      {"Mouse AS", {"Spider(Mouse AS) [Nature]"}},
      {"Pen", {"Book Write Pen1"}},
      {"Car", {"Red Car [car]"}},  // letter case ignored
      {"3D", {}},                  // the [3D] row is withdrawn
      {"Sport", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Captions(rows, ClipRowsInCategory(rows, index(c.category))), c.listed) << c.category;
}

// The library fills every category the picker names: at least five clips
// each, and more than 240 in all.
TEST(MovieClipPicker, EveryCategoryOfTheLibraryListsAtLeastFiveClips) {
  const auto rows = ClipLibraryRows();
  // Category 0 lists the whole library.
  EXPECT_GT(ClipRowsInCategory(rows, 0).size(), 240u);
  const auto& categories = ClipCategories();
  // Starts at 2, skipping category 0 (the whole library) and category 1.
  for (size_t category = 2; category < categories.size(); ++category)
    EXPECT_GE(ClipRowsInCategory(rows, int(category)).size(), 5u) << categories[category];
}

// Fills the context's program folder with three templates, the delete2 thumbnail and one thumbnail
// per library row, then takes the "TMovieClipform" editor from the set.
struct MovieClipEditorTest : ::testing::Test {
  MovieClipEditorTest() {
    fs::create_directories(context.program.path() / "templates");
    fs::create_directories(context.program.path() / "mc_thumb");
    for (const char* name : {"bubbles", "cloud", "radial"}) CopyTemplate(name, "templates", ".swf");
    for (const TClipLibraryRow& row : ClipLibraryRows()) CopyTemplate("mc" + std::string(row.templateName), "mc_thumb", ".bmp");
    CopyTemplate("delete2", "mc_thumb", ".bmp");
    editor = editors.Editor("TMovieClipform");
  }
  void CopyTemplate(const std::string& name, const char* folder, const char* extension) {
    fs::path from = ProgramDir() / folder / (name + extension);
    // A file the build tree lacks is not copied and does not fail the fixture.
    if (fs::exists(from)) fs::copy_file(from, context.program.path() / folder / (name + extension));
  }
  TSettingStore& S() { return context.project.Settings(); }
  // Clip k's row is the MovieClip group's "PageEffectID<k>" index. The tests below read 0 as an
  // empty slot.
  int Clip(int k) { return S().Index(G::MovieClip, "PageEffectID" + std::to_string(k)); }
  void SetClip(int k, int row) { S().SetIndex(G::MovieClip, "PageEffectID" + std::to_string(k), row); }
  void Click(const QString& name) { editor->findChild<QPushButton*>(name)->click(); }
  // Answers the next picker by choosing the row of `templateName` under `category`.
  void PickerPicks(const char* templateName, const char* category = "Nature") {
    // Each picker's title is recorded. The clip is chosen by matching the row index held in the
    // item's UserRole data, so the category must list that row or nothing is selected.
    context.onExec = [this, templateName, category](QDialog& dialog) {
      pickers.push_back(dialog.windowTitle().toStdString());
      dialog.findChild<QComboBox*>("Categories")->setCurrentText(category);
      auto* clips = dialog.findChild<QListWidget*>("Clips");
      for (int i = 0; i < clips->count(); ++i)
        if (clips->item(i)->data(Qt::UserRole).toInt() == RowOf(templateName)) clips->setCurrentRow(i);
      return int(QDialog::Accepted);
    };
  }

  ContextUnderTest context;
  TEditorSet editors{context.Make()};
  TElementEditor* editor = nullptr;
  std::vector<std::string> pickers;
};

TEST_F(MovieClipEditorTest, PreviewPacksALooseOverrideAndShowsTheClipWithItsSize) {
  // Only a loose snow.swf in mc_thumb: it is packed into snow.avi, which is
  // unpacked into temp2.swf and shown; bubbles comes from the template store.
  const fs::path loose = context.program.path() / "mc_thumb" / "snow.swf";
  // A snow.swf in mc_thumb is a loose override of the template store's copy.
  fs::copy_file(ProgramDir() / "templates" / "snow.swf", loose);
  const std::vector<uint8_t> snow = ReadWholeFile(loose);
  const TSWFFrameBox snowStage = ReadFrameBox(snow);
  const fs::path temp2 = context.work.path() / "temp2.swf";

  std::vector<QString> shown;
  std::vector<std::string> titles;
  bool temp2HeldSnow = false;
  context.onExec = [&](QDialog& dialog) {
    auto* clips = dialog.findChild<QListWidget*>("Clips");
    auto* preview = dialog.findChild<QGroupBox*>("Preview");
    for (const char* name : {"snow", "bubbles"}) {
      for (int i = 0; i < clips->count(); ++i)
        if (clips->item(i)->data(Qt::UserRole).toInt() == RowOf(name)) clips->setCurrentRow(i);
      titles.push_back(preview->title().toStdString());
      // temp2.swf is checked while the picker is still open, since it is deleted when the picker
      // closes.
      if (std::string(name) == "snow") temp2HeldSnow = fs::exists(temp2) && ReadWholeFile(temp2) == snow;
    }
    EXPECT_FALSE(clips->item(0)->icon().isNull()) << "the rows show their thumbnails";
    SaveDialog(dialog, "movieclip-select");
    shown = context.moviePreviews.back()->movies;
    return int(QDialog::Accepted);
  };
  std::optional<std::string> picked = PickLibraryClip(editors.Context(), nullptr, 0);
  // The picker returns the caption of the last selected row, which is bubbles.
  EXPECT_EQ(picked, std::optional<std::string>(ClipLibraryRows()[size_t(RowOf("bubbles"))].caption));

  // Packing removes the loose file, and snow.avi unpacks to the very same bytes.
  EXPECT_FALSE(fs::exists(loose));
  EXPECT_TRUE(fs::exists(context.program.path() / "mc_thumb" / "snow.avi"));
  EXPECT_EQ(UnpackTemplateFile(context.program.path() / "mc_thumb" / "snow.avi"), snow);
  EXPECT_TRUE(temp2HeldSnow) << "the packed clip is unpacked into temp2.swf";
  const TSWFFrameBox bubbles = ReadFrameBox(ReadWholeFile(context.program.path() / "templates" / "bubbles.swf"));
  // Each preview's title is the clip's stage size, as "W x H", read from its frame box.
  EXPECT_EQ(titles, (std::vector<std::string>{
                        std::to_string(snowStage.Width()) + " x " + std::to_string(snowStage.Height()),
                        std::to_string(bubbles.Width()) + " x " + std::to_string(bubbles.Height())}));
  const QString demo = QString::fromStdString(context.workspace.LibraryPath("demo.swf").string());
  const QString temp = QString::fromStdString(temp2.string());
  // Opening shows demo.swf. Snow then shows demo.swf and temp2.swf, and bubbles shows demo.swf and
  // temp2.swf again, so both clips play through temp2.swf.
  EXPECT_EQ(shown, (std::vector<QString>{demo, demo, temp, demo, temp}))
      << "row 0 shows demo.swf; each clip releases the view first";
  EXPECT_FALSE(fs::exists(temp2)) << "temp2.swf goes with the picker";
}

TEST_F(MovieClipEditorTest, ChangeStoresThePickedRowAndAddBuildInBringsTheNewClipToTheFront) {
  ASSERT_NE(editor, nullptr);
  PickerPicks("cloud");
  Click("Change2");
  EXPECT_EQ(pickers, std::vector<std::string>{"MovieClip Select"});
  // "Change2" stores the picked row in clip 2.
  EXPECT_EQ(Clip(2), RowOf("cloud"));

  // Clips A, B in 1 and 2: the new clip fills 3, then comes to the front.
  SetClip(1, RowOf("bubbles"));
  S().SetInteger(G::MovieClip, "PageBackGroundPosX1", 111);
  S().SetIndex(G::MovieClip, "MovieClipMaskListBox2", 2);
  // Refresh lets the editor see slots 1 and 2 filled before Add runs.
  editor->Refresh();
  PickerPicks("radial", " Others (None)");
  Click("AddBuildIn");
  // The new clip takes the first free slot, 3, and then comes to the front, shifting the others
  // down one. Its settings move with it: PosX from 1 to 2 and the mask from 2 to 3.
  EXPECT_EQ((std::vector<int>{Clip(1), Clip(2), Clip(3)}), (std::vector<int>{RowOf("radial"), RowOf("bubbles"), RowOf("cloud")}));
  EXPECT_EQ(S().Integer(G::MovieClip, "PageBackGroundPosX2"), 111) << "every setting of a clip moves with it";
  EXPECT_EQ(S().Index(G::MovieClip, "MovieClipMaskListBox3"), 2);

  // "Bring To Front" on clip 3 of A, B, C gives C, A, B; "Send to Back" on 1 moves it to 5.
  Click("BringToFront3");
  EXPECT_EQ((std::vector<int>{Clip(1), Clip(2), Clip(3)}), (std::vector<int>{RowOf("cloud"), RowOf("radial"), RowOf("bubbles")}));
  Click("SendToBack1");
  // Send to Back puts cloud in slot 5, the last. Slots 3 and 4 stay 0 and the clips after slot 1
  // move up one.
  EXPECT_EQ((std::vector<int>{Clip(1), Clip(2), Clip(3), Clip(4), Clip(5)}),
            (std::vector<int>{RowOf("radial"), RowOf("bubbles"), 0, 0, RowOf("cloud")}));

  // All five in use: the command is disabled; "Remove" frees a clip again.
  auto* add = editor->findChild<QPushButton*>("AddBuildIn");
  EXPECT_TRUE(add->isEnabled());
  // Slots 1, 2 and 5 are already in use, so filling 3 and 4 leaves no free slot.
  SetClip(3, 1);
  SetClip(4, 1);
  editor->Refresh();
  EXPECT_FALSE(add->isEnabled());
  Click("Remove4");
  EXPECT_EQ(Clip(4), 0);
  EXPECT_TRUE(add->isEnabled());
}

TEST_F(MovieClipEditorTest, ExternalClipAndCropFields) {
  const fs::path intro = context.work.path() / "mine" / "intro.swf";
  context.fileAnswer = QString::fromStdString(intro.string());
  Click("AddExternal");
  // The path is stored in full, not relative to a library.
  EXPECT_EQ(S().Text(G::MovieClip, "PageEffect_filename1"), intro.string()) << "stored with its full path";
  EXPECT_EQ(context.fileFilters.back(), "SWF/Flash (*.swf)");
  // Adding an external clip turns to page 5, the external page in the page list used by the next
  // test.
  EXPECT_EQ(editor->Pages()->currentIndex(), 5);
  Click("AddExternal");
  EXPECT_EQ(context.messages, std::vector<std::string>{"Max one External SWF !"});
  Click("RemoveExternal");
  // Removing writes the text "None", not an empty string.
  EXPECT_EQ(S().Text(G::MovieClip, "PageEffect_filename1"), "None");

  // The crop fields show only with a mask; a mask not chosen yet reads "None" on opening.
  auto crops = editor->Pages()->widget(1)->findChildren<QGroupBox*>("Crop (%)");
  ASSERT_EQ(crops.size(), 1);
  QGroupBox* crop = crops[0];
  EXPECT_TRUE(crop->isHidden());
  // Choosing mask 2 on clip 2 shows its crop fields straight away.
  static_cast<QComboBox*>(editor->Control("MovieClipMaskListBox2")->Input())->setCurrentIndex(2);
  EXPECT_FALSE(crop->isHidden());
  // -1 means the mask was never set. Opening the editor on MovieClip5 writes 0 in its place.
  EXPECT_EQ(S().Index(G::MovieClip, "MovieClipMaskListBox5"), -1);
  editors.EditElement("MovieClip5");
  EXPECT_EQ(S().Index(G::MovieClip, "MovieClipMaskListBox5"), 0);
  EXPECT_EQ(editor->Pages()->widget(1)->findChildren<QGroupBox*>("Crop (%)").size(), 1) << "no second group";
}

TEST_F(MovieClipEditorTest, EditOnAClipOpensItsPageAndOkRebuilds) {
  struct Case {
    const char* element;
    std::vector<bool> pages;
  };
  // Each element opens with exactly one page visible. MovieClip3 shows page 2, MovieClip0 the
  // external page 5, and a named clip "[MC1] ..." shows clip 1's page 0.
  for (const Case& c : {Case{"MovieClip3", {false, false, true, false, false, false}},
                        Case{"MovieClip0", {false, false, false, false, false, true}},
                        Case{"[MC1] Snow [Nature]", {true, false, false, false, false, false}}}) {
    std::vector<bool> visible;
    context.onExec = [&](QDialog& dialog) {
      for (int i = 0; i < editor->Pages()->count(); ++i) visible.push_back(editor->Pages()->isTabVisible(i));
      if (std::string(c.element) == "MovieClip3") {
        SetClip(3, RowOf("cloud"));
        S().SetIndex(G::MovieClip, "MovieClipMaskListBox3", 3);
        editor->Refresh();
        SaveEditorPages(*editor, "movieclip-editor", {"clip1", "clip2", "clip3", "clip4", "clip5", "external"});
        // The screenshot is taken inside the exec hook, while the editor shows clip 3 with its
        // mask. Hiding it afterwards leaves the next case to show it afresh.
        editor->hide();
      }
      return int(QDialog::Accepted);
    };
    EXPECT_TRUE(editors.EditElement(c.element)) << c.element;
    EXPECT_EQ(visible, c.pages) << c.element;
  }
  // Three accepted edits give three rebuilds. The first has caller Other and step "MovieClip".
  ASSERT_EQ(context.rebuilds.size(), 3u);
  EXPECT_EQ(context.rebuilds[0], (std::pair<TRebuildCaller, std::string>{TRebuildCaller::Other, "MovieClip"}));
}

}  // namespace
}  // namespace marvique::test
