// The "Static Image" editor: the add commands fill the first free front image
// or the back image and store library pictures relative to photos\, "Remove"
// and "No Image" free an image, NoZoom disables the size fields of its own
// image, the previews find their pictures, and "Edit" opens the right image.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "tests/app/EditorTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// The settings keys of the four images: the three front images, then the back image. File and
// SetFile take k from 1 to 4 and read kFiles[k - 1], so k = 4 is the back image, whose editor tab
// has index 3.
const char* const kFiles[] = {"StaticImageText", "StaticImageText2", "StaticImageText3", "BGImageText3"};

struct StaticImageEditorTest : ::testing::Test {
  // Members are built in declaration order, so context, editors and both picture paths already
  // exist when this body runs. It saves one 200 x 100 picture twice, as a JPG under the program's
  // photos folder and as a PNG under the work folder, so that later file answers name real files.
  StaticImageEditorTest() {
    std::filesystem::create_directories(context.program.path() / "photos" / "trips");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    picture.save(QString::fromStdString(libraryPicture.string()), "JPG");
    std::filesystem::create_directories(diskPicture.parent_path());
    picture.save(QString::fromStdString(diskPicture.string()), "PNG");
    editor = editors.Editor("Tstaticimage_form");
  }
  std::string File(int k) { return context.project.Settings().Text(G::StaticImage, kFiles[k - 1]); }
  // Refresh comes after the write so the editor's controls and previews show the new value before
  // the next check.
  void SetFile(int k, const std::string& value) {
    context.project.Settings().SetText(G::StaticImage, kFiles[k - 1], value);
    editor->Refresh();
  }
  void Click(const char* name) { editor->findChild<QPushButton*>(name)->click(); }
  // One flag per editor tab, in tab order. The result is compared with vectors such as {false,
  // true, false, false}.
  std::vector<bool> VisiblePages() {
    std::vector<bool> visible;
    for (int i = 0; i < editor->Pages()->count(); ++i) visible.push_back(editor->Pages()->isTabVisible(i));
    return visible;
  }

  ContextUnderTest context;
  TEditorSet editors{context.Make()};
  std::filesystem::path libraryPicture = context.program.path() / "photos" / "trips" / "lake.jpg";
  std::filesystem::path diskPicture = context.work.path() / "mine" / "logo.png";
  TElementEditor* editor = nullptr;
};

TEST_F(StaticImageEditorTest, AddCommandsFillTheFirstFreeImageAndStopAtTheLimit) {
  ASSERT_NE(editor, nullptr);
  // Image 1 free while 2 and 3 are in use: the front commands browse into image 1.
  SetFile(2, "a.jpg");
  SetFile(3, "b.jpg");
  editor->Pages()->setTabVisible(0, false);
  context.fileAnswer = QString::fromStdString(libraryPicture.string());
  Click("AddLibraryFront");
  // The answer program/photos/trips/lake.jpg is stored relative to photos, with a backslash:
  // "trips\\lake.jpg".
  EXPECT_EQ(File(1), "trips\\lake.jpg") << "a library picture is stored below photos\\";
  EXPECT_EQ(context.fileStarts.back().toStdString(), (context.program.path() / "photos").string());
  EXPECT_EQ(context.fileFilters.back(), "Jpeg, Bmp,PNG (*.jpg *.jpeg *.bmp *.png)");
  EXPECT_TRUE(editor->Pages()->isTabVisible(0));
  EXPECT_EQ(editor->Pages()->currentIndex(), 0);

  // Every front image in use.
  Click("AddDiskFront");
  EXPECT_EQ(context.messages, std::vector<std::string>{"Max 3 image in front !"});

  // "Remove" frees image 2; the next front command fills it from the disk, whole.
  editor->findChild<QPushButton*>("Remove2")->click();
  EXPECT_EQ(File(2), "None");
  context.fileAnswer = QString::fromStdString(diskPicture.string());
  Click("AddDiskFront");
  // A picture from outside photos keeps its full path.
  EXPECT_EQ(File(2), diskPicture.string());

  // The back image: a cancelled dialog leaves it free; then one picture, then the limit.
  context.fileAnswer.clear();
  Click("AddLibraryBack");
  EXPECT_EQ(File(4), "None");
  EXPECT_EQ(editor->Pages()->currentIndex(), 3);
  context.fileAnswer = QString::fromStdString(libraryPicture.string());
  Click("AddLibraryBack");
  EXPECT_EQ(File(4), "trips\\lake.jpg");
  Click("AddDiskBack");
  EXPECT_EQ(context.messages.back(), "Max one image in background !");

  // "No Image" stores "None"; "All Images" then shows the images in use.
  auto* none = editor->Control("StaticImageText3")->Widget()->findChild<QPushButton*>("None");
  EXPECT_EQ(none->text(), "No Image");
  none->click();
  EXPECT_EQ(File(3), "None");
  // Image 3 was just set to "None", so only its tab stays hidden.
  Click("AllImages");
  EXPECT_EQ(VisiblePages(), (std::vector<bool>{true, true, false, true}));
}

TEST_F(StaticImageEditorTest, NoZoomDisablesTheSizeFieldsOfItsOwnImage) {
  struct Names {
    const char *noZoom, *width, *height, *otherWidth;
  };
  // Each row holds a NoZoom flag, that image's width and height fields, and another image's width
  // field. Each pass clicks twice and leaves its flag on again, so the next row's "on at start"
  // check and its other width stay valid. For example, the first row turns staticimagewh back on
  // before the third row checks staticimagewidth.
  for (const Names& n : {Names{"staticimagewh", "staticimagewidth", "staticimageheight", "staticimagewidth2"},
                         Names{"staticimagewh3", "staticimagewidth3", "staticimageheight3", "BGimagewidth3"},
                         Names{"bgimagewh3", "BGimagewidth3", "BGimageheight3", "staticimagewidth"}}) {
    SCOPED_TRACE(n.noZoom);
    auto enabled = [&](const char* setting) { return editor->Control(setting)->Widget()->isEnabled(); };
    auto* noZoom = static_cast<QAbstractButton*>(editor->Control(n.noZoom)->Input());
    ASSERT_TRUE(noZoom->isChecked()) << "on at start";
    EXPECT_FALSE(enabled(n.width));
    EXPECT_FALSE(enabled(n.height));
    noZoom->click();
    EXPECT_FALSE(context.project.Settings().Flag(G::StaticImage, n.noZoom));
    EXPECT_TRUE(enabled(n.width));
    EXPECT_TRUE(enabled(n.height));
    EXPECT_FALSE(enabled(n.otherWidth)) << "the other images keep their own rule";
    noZoom->click();
    EXPECT_FALSE(enabled(n.width));
  }
}

TEST_F(StaticImageEditorTest, PreviewsShowLibraryAndDiskPicturesAndNameAMissingOne) {
  auto* preview = editor->findChild<QLabel*>("Preview1");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->text(), "No Image");
  // The relative library value and the full disk path both resolve to the picture. 200 x 100
  // scaled with its proportions keeps width = 2 x height.
  for (const std::string& value : {std::string("trips\\lake.jpg"), diskPicture.string()}) {
    SetFile(1, value);
    ASSERT_FALSE(preview->pixmap().isNull()) << value;
    // The 200 x 100 picture fits the preview keeping its proportions.
    EXPECT_EQ(preview->pixmap().width(), 2 * preview->pixmap().height()) << value;
  }
  // Only the file name "missing.jpg" from the path goes into the message.
  SetFile(1, "C:\\gone\\missing.jpg");
  EXPECT_TRUE(preview->pixmap().isNull());
  EXPECT_EQ(preview->text(), "missing.jpg\nnot found");
}

TEST_F(StaticImageEditorTest, EditOpensTheImageOfTheElementAndOkRebuilds) {
  std::vector<bool> shown;
  // onExec replaces the dialog's run. It records which tabs are shown, changes x of image 2 to 40
  // and accepts, which must cause exactly one rebuild with caller Other and the group "Static
  // Image".
  context.onExec = [&](QDialog&) {
    shown = VisiblePages();
    static_cast<QSpinBox*>(editor->Control("staticimagex2")->Input())->setValue(40);
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(editors.EditElement("Static Image2"));
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(context.project.Settings().Integer(G::StaticImage, "staticimagex2"), 40);
  ASSERT_EQ(context.rebuilds.size(), 1u);
  EXPECT_EQ(context.rebuilds[0], (std::pair<TRebuildCaller, std::string>{TRebuildCaller::Other, "Static Image"}));

  // The control writes to the settings at once, so rejecting the dialog leaves y = 75 stored. The
  // rebuild count must stay at 1.
  context.onExec = [&](QDialog&) {
    shown = VisiblePages();
    static_cast<QSpinBox*>(editor->Control("BGimagey3")->Input())->setValue(75);
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(editors.EditElement("BG Image3"));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(context.project.Settings().Integer(G::StaticImage, "BGimagey3"), 75) << "Cancel keeps the change";
  EXPECT_EQ(context.rebuilds.size(), 1u) << "and does not rebuild";
}

TEST_F(StaticImageEditorTest, PagesLookFinished) {
  // Both a front and the back picture are set, NoZoom of image 1 is off and a shape is chosen, so
  // the saved page images show filled, enabled fields.
  SetFile(1, "trips\\lake.jpg");
  SetFile(4, diskPicture.string());
  context.project.Settings().SetFlag(G::StaticImage, "staticimagewh", false);
  context.project.Settings().SetIndex(G::StaticImage, "staticimageshape", 1);
  editor->Refresh();
  SaveEditorPages(*editor, "static-image-editor", {"image1", "image2", "image3", "back"});
  editor->hide();
}

}  // namespace
}  // namespace marvique::test
