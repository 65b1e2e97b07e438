// What the galleries list: the projects of default_template sorted into the
// three galleries, the themes with their captions and pictures, the movie-clip
// thumbnails and the start-up's progress texts; and the pictures the library
// generator draws for them.

#include <QImage>

#include <fstream>

#include <gtest/gtest.h>

#include "app/Galleries.h"
#include "project/SiteProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file, const std::string& text = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(Galleries, ProjectsOfTheTemplateFolderAreSortedIntoTheirGalleries) {
  TempDir program("app-galleries");
  for (const char* name : {"blank.fls", "shape_4846.fls", "multipage_crafty.fls", "navigation_2_30.fls",
                           "multipage_ahimsa.fls", "shape_002.FLS", "notes.txt", "div/multipage_zen.fls",
                           "div/readme.md"})
    Touch(program / "default_template" / name);
  fs::create_directories(program / "default_template" / "empty.fls");  // a folder, not a project
  TWorkspace ws(program.path(), program / "work");

  auto lists = GalleryLists(ws);
  EXPECT_STREQ(lists[0].caption, "HTML Theme Samples");
  EXPECT_STREQ(lists[1].caption, "Flash BG Samples");
  EXPECT_STREQ(lists[2].caption, "Stuff Samples");
  EXPECT_EQ(lists[0].names, (std::vector<std::string>{"div\\multipage_zen", "multipage_ahimsa", "multipage_crafty"}));
  EXPECT_EQ(lists[1].names, (std::vector<std::string>{"shape_002", "shape_4846"}));
  EXPECT_EQ(lists[2].names, (std::vector<std::string>{"navigation_2_30"}));
  EXPECT_EQ(GalleryTabCaption(lists[0]), "HTML Theme Samples(3)");
  EXPECT_EQ(GalleryTabCaption(lists[2]), "Stuff Samples(1)");

  // Each listed name opens its project and shows its picture.
  EXPECT_EQ(ws.GalleryProject("div\\multipage_zen"), program / "default_template/div/multipage_zen.fls");
  EXPECT_EQ(ws.GalleryPicture("div\\multipage_zen"), program / "mc_thumb/templatescreenshot/multipage_zen.bmp");

  TWorkspace none(program / "nowhere", program / "work");
  for (const TGalleryList& list : GalleryLists(none)) EXPECT_TRUE(list.names.empty());
}

TEST(Galleries, ThemesOfferedAreThoseWithATemplateWithAdaptiveCaptionsAndPictures) {
  TempDir program("app-themes");
  Touch(program / "mc_thumb/html/Crafty/Crafty.htm", "<html><body><div id=\"LayerFlash\"></div></body></html>");
  Touch(program / "mc_thumb/html/Gear/index.htm", "<table><tr><td <!height=>height=\"300\"<!height=/>></td></tr></table>");
  Touch(program / "mc_thumb/html/Japan/css/style.css");  // no template: not offered
  Touch(program / "mc_thumb/templatescreenshot/webpage_Gear.bmp");
  TWorkspace ws(program.path(), program / "work");

  auto entries = ThemeGalleryEntries(ws);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].index, 3);
  EXPECT_EQ(entries[0].caption, "Theme [Crafty]");
  EXPECT_TRUE(entries[0].picture.empty());
  EXPECT_EQ(entries[1].index, 5);
  EXPECT_EQ(entries[1].caption, "<Theme [Gear]> (Self-adaptive top navigation height)");
  EXPECT_EQ(entries[1].picture, program / "mc_thumb/templatescreenshot/webpage_Gear.bmp");
  EXPECT_EQ(ThemeName(entries[1].caption), "Gear") << "the folder name survives the caption";
}

TEST(Galleries, ClipThumbnailsFallBackToTheEmptyChoicesPicture) {
  TempDir program("app-clips");
  Touch(program / "mc_thumb/mcsnow.bmp");
  TWorkspace ws(program.path(), program / "work");
  std::vector<TLibraryClip> clips = {
      {" None", ""}, {"Snow [Nature]", "snow"}, {"Cloud [Nature]", "cloud"}, {"Cube [3D]", "cube3d"}};
  const fs::path fallback = program / "mc_thumb/delete2.bmp";
  EXPECT_EQ(ClipThumbnail(ws, 0, clips[0]), fallback);
  EXPECT_EQ(ClipThumbnail(ws, 1, clips[1]), program / "mc_thumb/mcsnow.bmp");
  EXPECT_EQ(ClipThumbnail(ws, 2, clips[2]), fallback);

  MarkDeletedClips(clips);
  EXPECT_EQ(clips[3].caption, "Cube [3D]DELETED");
  EXPECT_EQ(clips[1].caption, "Snow [Nature]");
  EXPECT_EQ(ShippedLibraryClips().front().caption, " None");
}

TEST(Galleries, ThumbnailProgressRunsFrom50To80Percent) {
  EXPECT_EQ(ReadingTemplatesStatus(3), "Reading Templates 3%");
  EXPECT_EQ(ThumbnailStatus(0, 888), "Reading Templates 50%");
  EXPECT_EQ(ThumbnailStatus(887, 888), "Reading Templates 79%");
  EXPECT_EQ(ThumbnailStatus(444, 888), "Reading Templates 65%");
  EXPECT_EQ(ThumbnailStatus(0, 1), "Reading Templates 50%");
}

// The pictures the library generator put into the build tree's program folder
// (from library/gallery-pictures, see tests/tools/GalleryPicturesTest.cpp).
TEST(GalleryPictures, EveryShippedProjectAndThemeHasAReadablePicture) {
  EnsureApplication(false);
  TWorkspace ws(ProgramDir(), ProgramDir() / "no-work");
  auto lists = GalleryLists(ws);
  size_t projects = 0;
  for (const TGalleryList& list : lists)
    for (const std::string& name : list.names) {
      QImage picture(QString::fromStdString(ws.GalleryPicture(name).string()));
      ASSERT_FALSE(picture.isNull()) << name;
      // Scaled with its proportions kept: one side fills the gallery's 160 x 120.
      EXPECT_TRUE(picture.width() <= 160 && picture.height() <= 120) << name;
      EXPECT_TRUE(picture.width() == 160 || picture.height() == 120) << name;
      ++projects;
    }
  EXPECT_GE(projects, 2u);
  // Every theme of the options editor's list has its folder: the gallery lists all 60.
  EXPECT_EQ(ThemeGalleryEntries(ws).size(), 60u);
  for (const TThemeEntry& theme : ThemeGalleryEntries(ws)) {
    ASSERT_FALSE(theme.picture.empty()) << theme.caption;
    EXPECT_FALSE(QImage(QString::fromStdString(theme.picture.string())).isNull()) << theme.caption;
  }
  QImage none(QString::fromStdString(ws.LibraryPath("mc_thumb\\delete2.bmp").string()));
  EXPECT_FALSE(none.isNull());

  // A plain sample shows its stage: the picture has the stage's proportions.
  TSiteProject sample;
  sample.OpenFile(ws.GalleryProject("sample1"));
  const double stage = double(sample.Settings().Integer(TSettingGroup::Options, "SWFWidth")) /
                       sample.Settings().Integer(TSettingGroup::Options, "SWFHeight");
  QImage picture(QString::fromStdString(ws.GalleryPicture("sample1").string()));
  EXPECT_NEAR(double(picture.width()) / picture.height(), stage, 0.03);
  // The slate theme's picture: the body colour of its style sheet at the page's edge.
  QImage slate(QString::fromStdString(ws.ThemePicture("slate").string()));
  EXPECT_TRUE(PixelNear(slate, 3, 60, 0xe9ecef, 2)) << std::hex << PixelAt(slate, 3, 60);
}

}  // namespace
}  // namespace marvique::test
