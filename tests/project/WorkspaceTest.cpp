// The workspace: the working folder and its environment, the program folder,
// picked files as stored values, the lookup of stored values in their candidate
// orders (with the case-insensitive fallback), gallery and theme paths, and the
// rewrites of stored values at rebuild.

#include "project/Workspace.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "project/SiteProject.h"
#include "tests/support/TestPaths.h"

namespace marvique {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Creates the missing parent folders first, so callers can name files deep inside a fresh temp
// folder; the default content "x" is what the template check near the end reads back to show a
// refused save left the file untouched.
void Touch(const fs::path& file, const std::string& content = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// An environment from a table, counting the lookups.
struct TFakeEnvironment {
  std::map<std::string, std::string> values;
  // Held through a shared pointer so every lambda made by Lookup() counts into the same integer,
  // which the test can still read after the lambda was copied into a workspace.
  std::shared_ptr<int> lookups = std::make_shared<int>(0);

  // The lambda captures copies of the table and of the counter's pointer, so it stays usable after
  // a temporary TFakeEnvironment is gone, as in TFakeEnvironment{env}.Lookup().
  TEnvironmentLookup Lookup() const {
    return [values = values, lookups = lookups](const char* name) -> std::optional<std::string> {
      // Counted before the search, so misses count as lookups too; the caching test depends on
      // seeing every call.
      ++*lookups;
      auto it = values.find(name);
      if (it == values.end()) return std::nullopt;
      return it->second;
    };
  }
};

// The cases show the order: the override variable, then XDG_DATA_HOME with the program's folder
// name appended, then HOME with .local/share and that name; a variable that is empty, or an
// XDG_DATA_HOME that is relative, is skipped.
TEST(WorkspaceFolders, WorkingFolderFollowsTheEnvironmentInItsOrder) {
  TempDir dir("ws-env");
  const std::string root = dir.path().string();
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;  // relative to the temp folder
  } cases[] = {
      {{{"MARVIQUE_WORK_DIR", root + "/override"},
        {"XDG_DATA_HOME", root + "/data"},
        {"HOME", root + "/home"}},
       "override"},
      {{{"XDG_DATA_HOME", root + "/data"}, {"HOME", root + "/home"}}, "data/GlintraSiteBuilder"},
      {{{"HOME", root + "/home"}}, "home/.local/share/GlintraSiteBuilder"},
      // Empty values and a relative XDG_DATA_HOME are not usable.
      {{{"MARVIQUE_WORK_DIR", ""}, {"XDG_DATA_HOME", "relative/data"}, {"HOME", root + "/home"}},
       "home/.local/share/GlintraSiteBuilder"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", root + "/home2/"}}, "home2/.local/share/GlintraSiteBuilder"},
  };
  // Each case builds a fresh workspace, so nothing found in one case carries into the next.
  for (const auto& c : cases) {
    TFakeEnvironment env{c.env};
    TWorkspace workspace(dir / "program", env.Lookup());
    // The fifth case's HOME ends in a separator and still yields the same folder beneath it as a
    // HOME without one.
    EXPECT_EQ(workspace.WorkingFolder(), dir.path() / c.expected);
    // The folder must also exist afterwards: asking for the working folder creates it.
    EXPECT_TRUE(fs::is_directory(dir.path() / c.expected)) << c.expected;
  }
}

// An empty table, only empty values, and a relative HOME all leave no usable folder, and each
// gives the same message.
TEST(WorkspaceFolders, NoUsableVariableGivesTheMyDocumentsError) {
  for (auto env :
       {std::map<std::string, std::string>{},
        std::map<std::string, std::string>{{"HOME", ""}, {"XDG_DATA_HOME", ""}, {"MARVIQUE_WORK_DIR", ""}},
        std::map<std::string, std::string>{{"HOME", "not/absolute"}}}) {
    // Built outside the try, and its lambda outlives the temporary environment; the failure can
    // only come from the WorkingFolder call below.
    TWorkspace workspace("/nonexistent-program", TFakeEnvironment{env}.Lookup());
    try {
      workspace.WorkingFolder();
      // Reached only if WorkingFolder returned instead of throwing.
      ADD_FAILURE() << "expected an error";
    } catch (const TWorkspaceError& e) {
      EXPECT_STREQ(e.what(), "Could not determine 'My Documents' path");
    }
  }
}

TEST(WorkspaceFolders, TwoRequestsCreateTheWorkingFolderOnce) {
  TempDir dir("ws-once");
  TFakeEnvironment env{{{"MARVIQUE_WORK_DIR", (dir / "work").string()}}};
  TWorkspace workspace(dir / "program", env.Lookup());
  const fs::path first = workspace.WorkingFolder();
  ASSERT_TRUE(fs::is_directory(first));
  // Taken after the first request, so the check below shows the second request made no lookups of
  // its own.
  const int lookupsAfterFirst = *env.lookups;
  // With the folder removed, a second request that created it again would make it exist; the
  // expectations below show it does neither.
  fs::remove(first);  // a second request neither looks again nor creates again
  EXPECT_EQ(workspace.WorkingFolder(), first);
  EXPECT_EQ(*env.lookups, lookupsAfterFirst);
  EXPECT_FALSE(fs::exists(first));
}

TEST(WorkspaceFolders, AnUncreatableWorkingFolderNamesThePathAndIsTriedAgain) {
  TempDir dir("ws-blocked");
  // A plain file at this path makes creating any folder beneath it fail.
  Touch(dir / "blocker");  // a file where a folder must go
  const fs::path wanted = dir / "blocker" / "work";
  // This constructor takes the working folder as a path, so no environment is consulted.
  TWorkspace workspace(dir / "program", wanted);
  try {
    workspace.WorkingFolder();
    ADD_FAILURE() << "expected an error";
  } catch (const TWorkspaceError& e) {
    // The message names the wanted folder in double quotes.
    EXPECT_NE(std::string(e.what()).find("\"" + wanted.string() + "\""), std::string::npos) << e.what();
  }
  // With the blocking file gone, the same workspace succeeds on its next request: a failed attempt
  // is not remembered.
  fs::remove(dir / "blocker");
  EXPECT_EQ(workspace.WorkingFolder(), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
}

TEST(WorkspaceFolders, DefaultProgramFolderIsTheExecutablesFolder) {
  TWorkspace workspace;
  // Relies on /proc/self/exe, so this expectation holds only where that link exists.
  EXPECT_EQ(workspace.ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path());
  // Backslashes in a library name become path separators below the program folder.
  EXPECT_EQ(workspace.LibraryPath("albumboader\\temp.htm"),
            workspace.ProgramFolder() / "albumboader" / "temp.htm");
}

// The program folder is the first of the executable's folder and
// ../share/marvique that holds the library: the build tree's bin/ and an
// installed prefix both work, whichever folder the program is started from.
TEST(WorkspaceFolders, ProgramFolderIsTheFirstThatHoldsTheLibrary) {
  TempDir dir("ws-program");
  const fs::path prefix = dir.path() / "prefix";
  const fs::path bin = prefix / "bin", share = prefix / "share" / "marvique";
  fs::create_directories(bin);
  // With nothing beside it, the executable's folder itself is returned.
  EXPECT_EQ(ProgramFolderBeside(bin), bin) << "no library anywhere: the executable's folder";
  // A photos folder alone does not mark share/<name> as the library; the next step adds templates.
  fs::create_directories(share / "photos");
  EXPECT_EQ(ProgramFolderBeside(bin), bin) << "a share folder without templates is no library";
  fs::create_directories(share / "templates");
  EXPECT_EQ(ProgramFolderBeside(bin), share);
  // Appending an empty element leaves a trailing separator; the result must not change.
  EXPECT_EQ(ProgramFolderBeside(bin / ""), share) << "a trailing separator changes nothing";
  // Once bin holds templates too, it wins over the share folder.
  fs::create_directories(bin / "templates");
  EXPECT_EQ(ProgramFolderBeside(bin), bin) << "the executable's own folder comes first";
}

// A program folder with a few library files, and a current folder of its own.
class WorkspaceLibrary : public ::testing::Test {
 protected:
  // Lays out a small library: pictures at the photos root, in icon and texture below it, a sound,
  // and a default theme image, with some names (w.jpg, s.wav, i.png) placed to tell candidate
  // folders apart.
  void SetUp() override {
    program_ = dir_ / "program";
    for (const char* file : {"photos/icon/star.png", "photos/a.jpg", "photos/texture/wood.jpg",
                             "photos/w.jpg", "sound/loop.wav", "mc_thumb/html/_default/images/sky.jpg",
                             "photos/s.wav", "photos/icon/i.png", "photos/texture/w.jpg"})
      Touch(program_ / file);
    // The current folder holds an a.jpg that competes with the library's, and a real file named
    // None, to show that value never resolves.
    Touch(dir_ / "cwd" / "a.jpg");
    Touch(dir_ / "cwd" / "None");
    // The current folder is process-wide, so it is saved here and restored in TearDown for the
    // tests that follow.
    oldCwd_ = fs::current_path();
    fs::current_path(dir_ / "cwd");
  }
  void TearDown() override { fs::current_path(oldCwd_); }

  // Each call returns a new workspace over the same program and working folders.
  TWorkspace Workspace() const { return TWorkspace(program_, dir_ / "work"); }

  TempDir dir_{"ws-library"};
  fs::path program_, oldCwd_;
};

// A picked file becomes a library name only when it lies under the folder the field draws from:
// photos for pictures, sound for sounds, photos or the default theme's folder for page
// backgrounds; otherwise the full path is stored.
TEST_F(WorkspaceLibrary, PickedFilesInTheLibraryBecomeLibraryNames) {
  TWorkspace ws = Workspace();
  // The same picture in another copy of the library folders stays a full path.
  Touch(dir_ / "copy/photos/icon/star.png");
  struct Case {
    fs::path chosen;
    TPickField field;
    std::string stored;
  } cases[] = {
      {program_ / "photos/icon/star.png", TPickField::Picture, "icon\\star.png"},
      {dir_ / "copy/photos/icon/star.png", TPickField::Picture,
       (dir_ / "copy/photos/icon/star.png").string()},
      {program_ / "photos/a.jpg", TPickField::Picture, "a.jpg"},
      {program_ / "photos/../photos/icon/star.png", TPickField::Picture, "icon\\star.png"},
      {program_ / "sound/loop.wav", TPickField::Sound, "loop.wav"},
      {program_ / "sound/loop.wav", TPickField::Picture, (program_ / "sound/loop.wav").string()},
      {program_ / "photos/texture/wood.jpg", TPickField::PageBackground, "texture\\wood.jpg"},
      {program_ / "mc_thumb/html/_default/images/sky.jpg", TPickField::PageBackground, "images\\sky.jpg"},
      {program_ / "mc_thumb/html/_default/images/sky.jpg", TPickField::Picture,
       (program_ / "mc_thumb/html/_default/images/sky.jpg").string()},
      {program_ / "photos/texture/wood.jpg", TPickField::LetterTexture,
       (program_ / "photos/texture/wood.jpg").string()},
      {program_ / "photos", TPickField::Picture, (program_ / "photos").string()},  // the folder itself
  };
  // Letter textures and the photos folder itself keep their full paths in the expected values.
  for (const auto& c : cases) EXPECT_EQ(ws.LibraryValue(c.chosen, c.field), c.stored) << c.chosen;

  // Through a link to the program folder the file is still the library's.
  fs::create_directory_symlink(program_, dir_ / "linked");
  EXPECT_EQ(ws.LibraryValue(dir_ / "linked/photos/icon/star.png", TPickField::Picture), "icon\\star.png");
}

TEST_F(WorkspaceLibrary, APickedSoundIsFoundAgainAfterTheProgramFolderMoved) {
  // Only the name relative to the sound folder is stored, so nothing in it ties it to the old
  // program folder.
  std::string stored = Workspace().LibraryValue(program_ / "sound/loop.wav", TPickField::Sound);
  ASSERT_EQ(stored, "loop.wav");
  fs::rename(program_, dir_ / "moved");
  TWorkspace moved(dir_ / "moved", dir_ / "work");
  // The same stored value resolves against whichever program folder the new workspace was given.
  EXPECT_EQ(moved.ResolveAsset(stored, TAssetUse::BackgroundSound), dir_ / "moved/sound/loop.wav");
}

// Each use has its own ordered candidate folders, and the first existing file wins; for example
// "a.jpg" gives the current folder's copy for a page background but photos/a.jpg for a slideshow
// photo.
TEST_F(WorkspaceLibrary, EachUseTriesItsCandidatesInOrder) {
  TWorkspace ws = Workspace();
  const fs::path cwd = dir_ / "cwd";
  struct Case {
    TAssetUse use;
    std::string value;
    std::optional<fs::path> found;
  } cases[] = {
      {TAssetUse::PageBackground, "a.jpg", cwd / "a.jpg"},  // the value first
      {TAssetUse::StaticImage, "a.jpg", cwd / "a.jpg"},
      {TAssetUse::LetterTexture, "texture\\wood.jpg", program_ / "photos/texture/wood.jpg"},
      {TAssetUse::D3SlideshowPhoto, "a.jpg", program_ / "photos/a.jpg"},  // photos\ first
      {TAssetUse::NewsReaderPicture, "a.jpg", program_ / "photos/a.jpg"},
      {TAssetUse::ShopProductPicture, "a.jpg", program_ / "photos/a.jpg"},
      {TAssetUse::AlbumPhoto, "a.jpg", program_ / "photos/a.jpg"},
      {TAssetUse::NewsReaderIcon, "i.png", program_ / "photos/icon/i.png"},  // the icon folder first
      {TAssetUse::NewsReaderIcon, "s.wav", program_ / "photos/s.wav"},       // then the photo folder
      {TAssetUse::BackgroundSound, "loop.wav", program_ / "sound/loop.wav"},
      {TAssetUse::BackgroundSound, "s.wav", std::nullopt},  // photos\ is no candidate for sounds
      {TAssetUse::ShopListPicture, "i.png", program_ / "photos/icon/i.png"},
      {TAssetUse::StaticImage, "i.png", std::nullopt},
      {TAssetUse::LetterTexturePreview, "w.jpg", program_ / "photos/texture/w.jpg"},
      {TAssetUse::LetterTexturePreview, "images\\sky.jpg",
       program_ / "mc_thumb/html/_default/images/sky.jpg"},
      {TAssetUse::StaticImage, (program_ / "photos/w.jpg").string(),
       program_ / "photos/w.jpg"},                     // a full path
      {TAssetUse::StaticImage, "None", std::nullopt},  // even with a file named None at hand
      {TAssetUse::StaticImage, "", std::nullopt},
      {TAssetUse::StaticImage, "icon", std::nullopt},  // a folder is no file
      {TAssetUse::StaticImage, "C:\\Pictures\\logo.jpg", std::nullopt},
      // Project files come from systems that ignore letter case.
      {TAssetUse::StaticImage, "ICON\\Star.PNG", program_ / "photos/icon/star.png"},
      {TAssetUse::PageBackground, "Texture\\WOOD.jpg", program_ / "photos/texture/wood.jpg"},
      {TAssetUse::ShopListPicture, "I.PNG", program_ / "photos/icon/i.png"},
  };
  // The use is printed as its integer so a failing case can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(ws.ResolveAsset(c.value, c.use), c.found) << int(c.use) << " " << c.value;
}

// Most uses give the name, "file not found !", a line break and the use's bracketed label; the
// newsreader picture has its own wording.
TEST_F(WorkspaceLibrary, MissingFilesGiveTheUsesMessages) {
  EXPECT_EQ(MissingAssetMessage(TAssetUse::StaticImage, "C:\\Pictures\\logo.jpg"),
            "C:\\Pictures\\logo.jpg file not found !\r\n[static images]");
  EXPECT_EQ(MissingAssetMessage(TAssetUse::PageBackground, "texture\\x.jpg"),
            "texture\\x.jpg file not found !\r\n[SWF Option Background Image]");
  // For a letter texture the value None is still reported as missing, unlike for static images and
  // page backgrounds.
  EXPECT_EQ(MissingAssetMessage(TAssetUse::LetterTexture, "None"),
            "None file not found !\r\n[Animated Text Font Image Texture]");
  EXPECT_EQ(MissingAssetMessage(TAssetUse::NewsReaderPicture, "n.jpg"),
            "n.jpg Could not found ! place_newsreader");
  EXPECT_EQ(MissingAssetMessage(TAssetUse::StaticImage, "None"), std::nullopt);
  EXPECT_EQ(MissingAssetMessage(TAssetUse::PageBackground, "None"), std::nullopt);
  // A background sound that is missing gives no message at all.
  EXPECT_EQ(MissingAssetMessage(TAssetUse::BackgroundSound, "x.mp3"), std::nullopt);
}

TEST_F(WorkspaceLibrary, CaseInsensitiveMatchPrefersTheExactPathAndThenNameOrder) {
  Touch(program_ / "photos/Pic.jpg", "upper");
  Touch(program_ / "photos/pic.jpg", "lower");
  Touch(program_ / "photos/PIC.JPG", "caps");
  TWorkspace ws = Workspace();
  EXPECT_EQ(ws.ResolveAsset("pic.jpg", TAssetUse::D3SlideshowPhoto), program_ / "photos/pic.jpg");
  EXPECT_EQ(ws.ResolveAsset("pIc.jpg", TAssetUse::D3SlideshowPhoto), program_ / "photos/PIC.JPG");
  // PHOTOS matches photos, but with no file of that name the whole lookup gives nothing.
  EXPECT_EQ(FindPathIgnoringCase(program_, "PHOTOS/nothing.jpg"), std::nullopt);
}

// Folder listings are kept between lookups while the folder is unchanged: a
// file added later is found, also when the folder's time, set in the same
// tick of the clock, reads as before.
TEST_F(WorkspaceLibrary, CaseInsensitiveMatchSeesFilesAddedAfterAnEarlierLookup) {
  namespace fs = std::filesystem;
  // The first round leaves an hour between folder time and now; the second keeps the folder's time
  // at the current tick.
  for (bool sameTick : {false, true}) {
    SCOPED_TRACE(sameTick);
    const fs::path folder = program_ / (sameTick ? "racy" : "settled");
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    const auto stamp = sameTick ? now : now - std::chrono::hours(1);
    fs::last_write_time(folder, stamp);
    // This lookup misses and lets the folder's listing be kept.
    EXPECT_EQ(FindPathIgnoringCase(folder, "late.jpg"), std::nullopt);
    Touch(folder / "Late.JPG", "x");
    // Puts the folder's time back to what the earlier lookup saw, so only a lookup that does not
    // trust a same-tick time can find the new file.
    if (sameTick) fs::last_write_time(folder, stamp);
    EXPECT_EQ(FindPathIgnoringCase(folder, "late.jpg"), folder / "Late.JPG");
  }
}

// Gallery projects keep their subfolder under default_template, while gallery pictures use only
// the last name element; theme pictures get the webpage_ prefix.
TEST_F(WorkspaceLibrary, GalleryAndThemePaths) {
  TWorkspace ws = Workspace();
  EXPECT_EQ(ws.GalleryProject("navigation_2_29"), program_ / "default_template/navigation_2_29.fls");
  EXPECT_EQ(ws.GalleryProject("div\\shape_002"), program_ / "default_template/div/shape_002.fls");
  EXPECT_EQ(ws.GalleryPicture("div\\shape_002"), program_ / "mc_thumb/templatescreenshot/shape_002.bmp");
  EXPECT_EQ(ws.GalleryPicture("multipage_ahimsa"),
            program_ / "mc_thumb/templatescreenshot/multipage_ahimsa.bmp");
  EXPECT_EQ(ws.ThemePicture("slate"), program_ / "mc_thumb/templatescreenshot/webpage_slate.bmp");
  // Existing library files are found whatever the letter case of the request.
  Touch(program_ / "mc_thumb/templatescreenshot/Webpage_Slate.BMP");
  // Once a file with other letter case exists, its real spelling is returned instead of the built
  // one.
  EXPECT_EQ(ws.ThemePicture("slate"), program_ / "mc_thumb/templatescreenshot/Webpage_Slate.BMP");
}

TEST_F(WorkspaceLibrary, ThemeTemplateChoice) {
  fs::path html = program_ / "mc_thumb/html";
  Touch(html / "Own/Own.htm");
  Touch(html / "Own/index.htm");
  Touch(html / "Plain/index.htm");
  Touch(html / "Bars/index.htm");
  Touch(html / "Bars/index3.htm");
  fs::create_directories(html / "Empty");
  TWorkspace ws = Workspace();
  EXPECT_EQ(ws.ThemeTemplate("Own", false), html / "Own/Own.htm");
  EXPECT_EQ(ws.ThemeTemplate("Plain", true), html / "Plain/index.htm");
  EXPECT_EQ(ws.ThemeTemplate("Plain", false), html / "Plain/index.htm");
  EXPECT_EQ(ws.ThemeTemplate("Bars", true), html / "Bars/index.htm");
  EXPECT_EQ(ws.ThemeTemplate("Bars", false), html / "Bars/index3.htm");
  EXPECT_EQ(ws.ThemeTemplate("Empty", true), std::nullopt);
  EXPECT_EQ(ws.ThemeTemplate("Missing", true), std::nullopt);
  // Bars, which has index3.htm, reports side bar choices; Plain, which lacks it, does not.
  EXPECT_TRUE(ws.ThemeHasSideBarChoices("Bars"));
  EXPECT_FALSE(ws.ThemeHasSideBarChoices("Plain"));
}

TEST(WorkspaceThemes, ThemeListNamesAndTheShippedThemes) {
  auto entries = ThemeListEntries();
  // The first two entries are the custom no-theme entries, so ThemeNameAt gives nothing for
  // indexes 0 and 1 as well as outside 0 to 61.
  ASSERT_EQ(entries.size(), 62u);
  EXPECT_EQ(entries[0], " [No Theme Custom]");
  EXPECT_EQ(entries[1], " [No Theme Custom]");
  EXPECT_EQ(entries[2], "Theme [Ahimsa]");
  EXPECT_EQ(entries[45], "Theme [evening-sun]");
  EXPECT_EQ(entries[61], "Theme [template16]");
  EXPECT_EQ(ThemeName("Theme [Inanis-Glass-ie6]"), "Inanis-Glass-ie6");
  // The name is taken from the last opening bracket to the closing one after it, so "a]b[c]d"
  // gives "c".
  EXPECT_EQ(ThemeName("a]b[c]d"), "c");
  EXPECT_EQ(ThemeName("no brackets"), "");
  EXPECT_EQ(ThemeNameAt(0), std::nullopt);
  EXPECT_EQ(ThemeNameAt(1), std::nullopt);
  EXPECT_EQ(ThemeNameAt(-1), std::nullopt);
  EXPECT_EQ(ThemeNameAt(62), std::nullopt);
  EXPECT_EQ(ThemeNameAt(36), "slate");

  // The themes of the library: each one in the list, with its template, the
  // LayerFlash element and the Flash layer marker, and images\ and css\ folders.
  TWorkspace library(test::SourceDir() / "library", test::TempDir("unused").path());
  std::vector<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(test::SourceDir() / "library/mc_thumb/html")) {
    std::string name = entry.path().filename().string();
    // _default holds shared theme images, not a theme, so it is left out of the list check.
    if (name == "_default") continue;
    shipped.push_back(name);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Theme [" + name + "]"), entries.end()) << name;
    // Both template variants must exist for every shipped theme, with the markers the page builder
    // looks for.
    for (bool normal : {true, false}) {
      auto file = library.ThemeTemplate(name, normal);
      ASSERT_TRUE(file) << name;
      std::string text = test::ReadFileBytes(*file);
      EXPECT_NE(text.find("id=\"LayerFlash\""), std::string::npos) << *file;
      EXPECT_NE(text.find("<![Flash Layer]>"), std::string::npos) << *file;
      EXPECT_NE(text.find("[Post Title]"), std::string::npos) << *file;
      // Every byte of each template must stay below 127.
      for (unsigned char c : text) EXPECT_LT(c, 127) << *file << " must stay ASCII";
    }
    EXPECT_TRUE(fs::is_directory(library.ThemeFolder(name) / "images")) << name;
    EXPECT_TRUE(fs::is_directory(library.ThemeFolder(name) / "css")) << name;
  }
  // Guards against a sweep that passes only because the folder was nearly empty.
  EXPECT_GE(shipped.size(), 6u);
  EXPECT_TRUE(library.ThemeHasSideBarChoices("slate"));
  EXPECT_TRUE(library.ThemeAdaptsHeight("grassland"));
  EXPECT_TRUE(library.ThemeAdaptsHeight("evening-sun"));
  EXPECT_FALSE(library.ThemeAdaptsHeight("Simple"));
}

TEST_F(WorkspaceLibrary, RebuildRewritesBackgroundAndBareIconNames) {
  using G = TSettingGroup;
  TSiteProject project;
  TSettingStore& s = project.Settings();
  // Names a file that exists only as photos/texture/wood.jpg, so the rebuild can move it to the
  // texture folder.
  s.SetText(G::Options, "PageBackGroundImageEdit", "images\\wood.jpg");
  s.SetText(G::Button, "button_image_file_1", "star.png");
  // Differs from the icon file only in letter case; the rewrite below keeps this spelling and only
  // adds the folder.
  s.SetText(G::Button, "button_image_file_88", "STAR.PNG");
  s.SetText(G::Button, "button_image_file_2", "missing.png");
  s.SetText(G::Button, "button_image_file_3", "icon\\star.png");
  s.SetText(G::Button, "button_image_file_7", "star.png");  // not among the rewritten buttons
  s.SetText(G::Button, "button_image_file_4", (program_ / "photos/icon/star.png").string());
  s.SetText(G::D3Button, "button_image_file_6", "star.png");
  s.SetText(G::D3Button, "button_image_file_11", "star.png");
  // Rewrites in place through the project's store, so s sees the new values.
  RewriteLibraryValues(project, Workspace());
  EXPECT_EQ(s.Text(G::Options, "PageBackGroundImageEdit"), "texture\\wood.jpg");
  // The rewritten background value must resolve for its use, not just read differently.
  EXPECT_EQ(
      Workspace().ResolveAsset(s.Text(G::Options, "PageBackGroundImageEdit"), TAssetUse::PageBackground),
      program_ / "photos/texture/wood.jpg");
  EXPECT_EQ(s.Text(G::Button, "button_image_file_1"), "icon\\star.png");
  EXPECT_EQ(s.Text(G::Button, "button_image_file_88"), "icon\\STAR.PNG");
  // A bare name with no matching icon file is left as it was, as are values that already carry a
  // folder or a full path.
  EXPECT_EQ(s.Text(G::Button, "button_image_file_2"), "missing.png");
  EXPECT_EQ(s.Text(G::Button, "button_image_file_3"), "icon\\star.png");
  EXPECT_EQ(s.Text(G::Button, "button_image_file_7"), "star.png");
  EXPECT_EQ(s.Text(G::Button, "button_image_file_4"), (program_ / "photos/icon/star.png").string());
  EXPECT_EQ(s.Text(G::D3Button, "button_image_file_6"), "icon\\star.png");
  // D3 button 11, like button 7, is outside the rewritten set and keeps its bare name.
  EXPECT_EQ(s.Text(G::D3Button, "button_image_file_11"), "star.png");

  // A texture value naming no existing file is not rewritten on a second rebuild.
  s.SetText(G::Options, "PageBackGroundImageEdit", "texture\\stone.jpg");
  RewriteLibraryValues(project, Workspace());
  EXPECT_EQ(s.Text(G::Options, "PageBackGroundImageEdit"), "texture\\stone.jpg");
}

// The check goes by where a path leads: ".." and folder links are resolved, and a file need not
// exist yet, as div/new.fls shows.
TEST_F(WorkspaceLibrary, DefaultTemplatesAreRecognisedWhateverTheSpelling) {
  Touch(program_ / "default_template/blank.fls");
  fs::create_directory_symlink(program_ / "default_template", dir_ / "templates-link");
  TWorkspace ws = Workspace();
  EXPECT_TRUE(ws.IsDefaultTemplatePath(program_ / "default_template/blank.fls"));
  EXPECT_TRUE(ws.IsDefaultTemplatePath(program_ / "default_template/div/new.fls"));
  EXPECT_TRUE(ws.IsDefaultTemplatePath(program_ / "photos/../default_template/blank.fls"));
  EXPECT_TRUE(ws.IsDefaultTemplatePath(dir_ / "templates-link/blank.fls"));
  // Resolving ".." here leads out of default_template, so this is not a template path.
  EXPECT_FALSE(ws.IsDefaultTemplatePath(program_ / "default_template/../blank.fls"));
  EXPECT_FALSE(ws.IsDefaultTemplatePath(dir_ / "my/blank.fls"));
  // The default_template folder itself is not a template path.
  EXPECT_FALSE(ws.IsDefaultTemplatePath(program_ / "default_template"));

  // Saving there is refused and leaves the template as it was.
  TSiteProject project;
  // Saving through the link still reaches the template folder and is refused.
  try {
    SaveProjectFile(project, dir_ / "templates-link/blank.fls", ws);
    ADD_FAILURE() << "expected an error";
  } catch (const TProjectError& e) {
    EXPECT_STREQ(e.what(), "Can not save to default project!");
  }
  // The template still holds the content Touch gave it, so the refusal came before any write.
  EXPECT_EQ(test::ReadFileBytes(program_ / "default_template/blank.fls"), "x");
  SaveProjectFile(project, dir_ / "mine.fls", ws);
  EXPECT_TRUE(fs::exists(dir_ / "mine.fls"));
}

TEST(WorkspaceFolders, DocumentsFolderAndProgramTempFolder) {
  TempDir dir("ws-docs");
  // With only HOME set, the documents folder is HOME's Documents; XDG_DOCUMENTS_DIR overrides it.
  EXPECT_EQ(TWorkspace(dir.path(), TFakeEnvironment{{{"HOME", "/h"}}}.Lookup()).DocumentsFolder(),
            fs::path("/h/Documents"));
  EXPECT_EQ(TWorkspace(dir.path(), TFakeEnvironment{{{"HOME", "/h"}, {"XDG_DOCUMENTS_DIR", "/d"}}}.Lookup())
                .DocumentsFolder(),
            fs::path("/d"));
  // With no variables there is no documents folder, and no error either.
  EXPECT_EQ(TWorkspace(dir.path(), TFakeEnvironment{}.Lookup()).DocumentsFolder(), std::nullopt);
  // Preparing the program folder creates a temp folder inside it.
  TWorkspace(dir.path(), TFakeEnvironment{}.Lookup()).PrepareProgramFolder();
  EXPECT_TRUE(fs::is_directory(dir / "temp"));
}

}  // namespace
}  // namespace marvique
