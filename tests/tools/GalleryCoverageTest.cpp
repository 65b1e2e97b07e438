// The gallery as a whole shows the library: at least a hundred template
// projects, a theme sample for every page theme, every element on several
// pages, every style family of the library on at least one, and words of
// their own on each page.

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "project/ClipLibrary.h"
#include "project/Workspace.h"
#include "tests/support/TestPaths.h"
#include "tools/gallery/GalleryCoverage.h"
#include "tools/gallery/GalleryPictures.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace marvique::gallery;

// The two vectors share indexes: sites[i] is projects[i] opened.
struct TGallery {
  std::vector<TGalleryProject> projects;
  std::vector<TSiteProject> sites;
};

const TGallery& Gallery() {
  // The static initialiser builds the gallery once, on first use, and both tests in this file
  // share it.
  static const TGallery gallery = [] {
    TGallery g;
    // The workspace uses a fixed folder under the system temp directory.
    TWorkspace workspace(ProgramDir(), fs::temp_directory_path() / "marvique-gallery-coverage");
    g.projects = GalleryProjects(workspace);
    for (const TGalleryProject& project : g.projects) {
      g.sites.emplace_back();
      g.sites.back().OpenFile(project.file);
    }
    return g;
  }();
  return gallery;
}

TEST(GalleryCoverage, EveryThemeHasASampleAndEveryElementAndStyleFamilyIsShown) {
  const TGallery& g = Gallery();
  EXPECT_GE(g.projects.size(), 100u);
  TCoverage whole;
  std::map<std::string, int> elementPages;
  std::set<std::string> sampledThemes;
  for (size_t i = 0; i < g.projects.size(); ++i) {
    TCoverage coverage = ProjectCoverage(g.sites[i]);
    // whole gathers the members that any project shows in each family, while elementPages counts
    // the pages each element appears on.
    for (const auto& [family, members] : coverage) whole[family].insert(members.begin(), members.end());
    for (const std::string& element : coverage["elements"]) ++elementPages[element];
    // Only projects marked as pages may use themes, and any other project that uses one fails.
    if (g.projects[i].page) sampledThemes.insert(coverage["themes"].begin(), coverage["themes"].end());
    else
      EXPECT_TRUE(coverage["themes"].empty()) << g.projects[i].name << " uses a theme but is no theme sample";
  }
  const auto entries = ThemeListEntries();
  // Every theme list entry from index 2 on needs a sample; the first two entries are not checked.
  for (size_t i = 2; i < entries.size(); ++i)
    EXPECT_TRUE(sampledThemes.count(ThemeName(entries[i]))) << "no HTML Theme Sample uses the theme " << ThemeName(entries[i]);
  for (const char* element : {"Animated Text", "Static Text", "Fly Text", "HTML Text", "Button Bar", "Memo Panels", "Menu",
                              "3D Carousel", "Photo Album", "3D Slideshow", "Image Menu", "Shop", "Static Image",
                              "Window", "Movie Clip", "Sound", "Loading Screen"})
    EXPECT_GE(elementPages[element], 3) << element << " is on fewer than three gallery pages";
  for (const std::string& family : StyleFamilies())
    EXPECT_FALSE(whole[family].empty()) << "no gallery page uses any of the " << family;
  // Families small enough that the gallery shows each member.
  EXPECT_EQ(whole["menu styles"].size(), 12u);
  EXPECT_EQ(whole["sound controls"].size(), 7u);
  EXPECT_EQ(whole["loading screens"].size(), 10u);
  EXPECT_EQ(whole["art letters"].size(), 17u);
  std::set<std::string> categories;
  const auto rows = ClipLibraryRows();
  // Row 0 is skipped, and each offered row adds its clip category.
  for (size_t row = 1; row < rows.size(); ++row)
    if (ClipRowOffered(rows[row])) categories.insert(ClipCategory(rows[row].caption));
  for (const std::string& category : categories)
    EXPECT_TRUE(whole["clip categories"].count(category)) << "no gallery page has a clip of the category " << category;
}

TEST(GalleryCoverage, NoTwoProjectsShareTheirTitleOrASentence) {
  const TGallery& g = Gallery();
  std::map<std::string, std::string> firstUse;
  for (size_t i = 0; i < g.projects.size(); ++i) {
    // own holds the texts already counted for this project, so repeating a sentence within one
    // page is not a failure.
    std::set<std::string> own;
    const std::vector<std::string> texts = ProjectTexts(g.sites[i]);
    ASSERT_FALSE(texts.empty()) << g.projects[i].name;
    const std::string title = g.sites[i].Settings().Text(TSettingGroup::Options, "htmltitleedit");
    // The title is stored with a "title " prefix, so it cannot collide with a page text of the
    // same words.
    auto [where, fresh] = firstUse.emplace("title " + title, g.projects[i].name);
    EXPECT_TRUE(fresh) << g.projects[i].name << " has the page title of " << where->second << ": " << title;
    for (const std::string& text : texts) {
      // Labels such as "Contact" or "Home" belong on many pages; a sentence does not.
      if (text.size() < 24 || !own.insert(text).second) continue;
      auto [first, isNew] = firstUse.emplace(text, g.projects[i].name);
      EXPECT_TRUE(isNew) << g.projects[i].name << " shares a text with " << first->second << ": " << text;
    }
  }
}

}  // namespace
}  // namespace marvique::test
