// The gallery pictures kept in library/gallery-pictures: one for every
// template project, made from what the project is now (its digest), and
// turned by the library generator into the BMP pictures the galleries read.
// The pictures themselves are checked against the player in
// GalleryPicturesPlayerTest.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "authoring/ImageReader.h"
#include "tests/support/TestPaths.h"
#include "tools/gallery/GalleryPictures.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace marvique::gallery;

// Directory in the source tree that holds one PNG per template project plus digests.tsv; each test
// below reads it directly rather than from a build copy.
fs::path KeptPictures() { return SourceDir() / "library" / "gallery-pictures"; }

TEST(GalleryPictures, EveryTemplateProjectHasAPictureOfWhatItIsNow) {
  TWorkspace workspace(ProgramDir(), BinaryDir() / "gallery-pictures-work");
  // GalleryProjects lists the template projects found through the workspace, and the assertion
  // keeps the loop below from passing with nothing checked.
  const auto projects = GalleryProjects(workspace);
  ASSERT_FALSE(projects.empty());
  const TDigests digests = ReadDigests(KeptPictures() / "digests.tsv");
  std::set<std::string> names;
  for (const TGalleryProject& project : projects) {
    // The kept PNG and its digest row are keyed by PictureName(project.name), not by the raw
    // project name; each key is recorded so the two loops after this one can find kept files that
    // no project claims.
    const std::string name = PictureName(project.name);
    names.insert(name);
    SCOPED_TRACE(project.name);
    // ASSERT leaves the whole test, so the first project without a picture hides any problems in
    // the projects after it.
    ASSERT_TRUE(fs::is_regular_file(KeptPictures() / (name + ".png")))
        << "no picture: run scripts/gallery-pictures " << name << " and commit library/gallery-pictures";
    auto digest = digests.find(name);
    ASSERT_NE(digest, digests.end()) << "no digest: run scripts/gallery-pictures " << name;
    // InputsDigest is recomputed from the current project (and, for page pictures, its theme
    // files), so a mismatch means the inputs changed after the stored digest was written.
    EXPECT_EQ(digest->second, InputsDigest(workspace, project))
        << "the project (or its theme) changed after its picture was made: run scripts/gallery-pictures " << name
        << " and commit library/gallery-pictures";
  }
  // Nothing kept for projects that are gone.
  for (const auto& [name, digest] : digests) {
    // The reverse check: every digest row and every PNG stem must be the picture name of a current
    // project.
    EXPECT_TRUE(names.count(name)) << name << " has a digest but no project";
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(KeptPictures())) {
    if (entry.path().extension() == ".png") {
      EXPECT_TRUE(names.count(entry.path().stem().string())) << entry.path() << " has no project";
    }
  }
}

TEST(GalleryPictures, OnlyTheThemeSamplesUseAThemeSoTheOthersArePicturedAsTheirStage) {
  TWorkspace workspace(ProgramDir(), BinaryDir() / "gallery-pictures-work");
  for (const TGalleryProject& project : GalleryProjects(workspace)) {
    SCOPED_TRACE(project.name);
    // A project shows a page exactly when it has a theme; themeless projects are pictured from
    // their stage, whose size must then be positive.
    EXPECT_EQ(project.page, !project.theme.empty());
    EXPECT_GT(project.stageWidth, 0);
    EXPECT_GT(project.stageHeight, 0);
  }
}

TEST(GalleryPictures, TheGalleriesShowTheKeptPicturesAndEachThemeItsSample) {
  TWorkspace workspace(ProgramDir(), BinaryDir() / "gallery-pictures-work");
  const auto projects = GalleryProjects(workspace);
  for (const TGalleryProject& project : projects) {
    const std::string name = PictureName(project.name);
    SCOPED_TRACE(name);
    const fs::path png = KeptPictures() / (name + ".png");
    // A missing picture is reported by the first test, so here it is skipped rather than failed
    // twice.
    if (!fs::is_regular_file(png)) continue;  // reported above
    const TImageBuffer kept = LoadPicture(png);
    // Scaled to the gallery's box, proportions kept: one side fills it.
    EXPECT_LE(kept.Width(), kPictureWidth);
    EXPECT_LE(kept.Height(), kPictureHeight);
    // The kept picture fits inside kPictureWidth by kPictureHeight and touches at least one edge
    // of that box, as a proportional scale-to-fit would.
    EXPECT_TRUE(kept.Width() == kPictureWidth || kept.Height() == kPictureHeight);
    // The picture the generated gallery shows must have the kept picture's size.
    const TImageBuffer shown = LoadPicture(workspace.GalleryPicture(project.name));
    ASSERT_EQ(shown.Size(), kept.Size());
    // Every seventh pixel is compared in both directions, and only R, G and B; alpha may differ.
    for (int32_t y = 0; y < kept.Height(); y += 7)
      for (int32_t x = 0; x < kept.Width(); x += 7) {
        TSWFRGBARec a = kept.Pixel(x, y), b = shown.Pixel(x, y);
        ASSERT_TRUE(a.R == b.R && a.G == b.G && a.B == b.B) << "at " << x << ", " << y;
      }
  }
  // ThemePictureSources maps each theme to the project whose picture stands for it; in the fixture
  // below that is Gear to multipage_gear.
  for (const auto& [theme, sample] : ThemePictureSources(projects)) {
    SCOPED_TRACE(theme);
    const fs::path png = KeptPictures() / (sample + ".png");
    if (!fs::is_regular_file(png)) continue;
    // The theme picture must be byte for byte the gallery picture of its sample.
    EXPECT_EQ(LoadPicture(workspace.ThemePicture(theme)).Bytes(), LoadPicture(workspace.GalleryPicture(sample)).Bytes())
        << "the theme shows its sample " << sample;
  }
}

// Parent directories are created first, so test files can be put at any new depth, such as a
// theme's images folder.
void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  WriteFileBytes(file, text);
}

// A small program folder: a theme and two projects, one shown as a page.
class GalleryDigestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // blank.fls has neither a theme nor a sample name, so GalleryProjects leaves it out.
    Put(program_ / "default_template" / "blank.fls", "<FontSize>10</FontSize>\n");
    Put(program_ / "mc_thumb" / "html" / "Gear" / "index.htm", "<html>[Title]<![Flash Layer]></html>");
    Put(program_ / "mc_thumb" / "html" / "Gear" / "css" / "style.css", "body { color: #123456 }");
    // Both sample projects get identical text, so any difference between their digests comes from
    // the project itself or from whether a page is shown, not from the file contents.
    const std::string themed = "<FontSize>10</FontSize>\n<Name>SWFOption_Webpage_Index</Name><Value>5</Value>\n";
    Put(program_ / "default_template" / "multipage_gear.fls", themed);
    Put(program_ / "default_template" / "shape_gear.fls", themed);
  }
  std::map<std::string, std::string> Digests() {
    std::map<std::string, std::string> digests;
    for (const TGalleryProject& project : GalleryProjects(workspace_))
      digests[project.name] = InputsDigest(workspace_, project);
    return digests;
  }

  // Members are built in declaration order: dir_ must exist before program_ and workspace_ are
  // derived from it.
  TempDir dir_{"gallery-digest"};
  fs::path program_ = dir_ / "program";
  TWorkspace workspace_{program_, dir_ / "work"};
};

TEST_F(GalleryDigestTest, ListsTheSamplesWithTheirThemesAndWhetherThePageIsShown) {
  const auto projects = GalleryProjects(workspace_);
  // Two samples come back, multipage_gear first.
  ASSERT_EQ(projects.size(), 2u);  // blank.fls is no sample
  EXPECT_EQ(projects[0].name, "multipage_gear");
  EXPECT_TRUE(projects[0].page);
  EXPECT_EQ(projects[0].theme, "Gear");
  EXPECT_EQ(projects[1].name, "shape_gear");
  EXPECT_FALSE(projects[1].page);
  EXPECT_EQ(ThemePictureSources(projects), (std::map<std::string, std::string>{{"Gear", "multipage_gear"}}));
}

TEST_F(GalleryDigestTest, ChangesWithTheProjectAndWithTheThemeOfAPagePicture) {
  const auto before = Digests();
  // The two projects have identical .fls text, yet their digests still differ.
  EXPECT_NE(before.at("multipage_gear"), before.at("shape_gear"));  // one shows the page
  struct TCase {
    const char* what;
    fs::path file;
    std::string text;
    bool pageChanges, movieChanges;
  };
  // Changes are applied one after another and each is compared with the digests just before it.
  // Theme files, including a newly added one, affect only the page picture's digest; editing
  // shape_gear.fls affects only its own.
  const TCase cases[] = {
      {"a theme's style sheet", program_ / "mc_thumb/html/Gear/css/style.css", "body { color: #654321 }", true, false},
      {"a new file of the theme", program_ / "mc_thumb/html/Gear/images/sky.svg", "<svg/>", true, false},
      {"the movie project", program_ / "default_template/shape_gear.fls",
       "<FontSize>12</FontSize>\n<Name>SWFOption_Webpage_Index</Name><Value>5</Value>\n", false, true},
  };
  auto last = before;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.file, c.text);
    const auto now = Digests();
    EXPECT_EQ(now.at("multipage_gear") != last.at("multipage_gear"), c.pageChanges);
    EXPECT_EQ(now.at("shape_gear") != last.at("shape_gear"), c.movieChanges);
    last = now;
  }
  // Recomputing with nothing changed reproduces the last digests.
  EXPECT_EQ(Digests(), last) << "the same inputs give the same digest";
}

TEST_F(GalleryDigestTest, DigestsFileKeepsEveryNameAndSkipsItsComment) {
  const TDigests digests{{"multipage_gear", "0123456789abcdef"}, {"shape_gear", "fedcba9876543210"}};
  WriteDigests(dir_ / "digests.tsv", digests);
  // The written file starts with a comment line, which ReadDigests must skip.
  EXPECT_EQ(ReadFileBytes(dir_ / "digests.tsv").substr(0, 1), "#");
  EXPECT_EQ(ReadDigests(dir_ / "digests.tsv"), digests);
  // A missing digests file reads as empty rather than failing.
  EXPECT_TRUE(ReadDigests(dir_ / "missing.tsv").empty());
}

}  // namespace
}  // namespace marvique::test
