#pragma once
// The folders the program reads its library from and writes its work into,
// and the lookup of stored file values.
//
// Program folder: the folder that holds the library, the first of the
// executable's own folder (the build tree's bin/) and ../share/marvique beside it
// (an installed program) that has the template movies; every library path is
// relative to it ("albumboader\temp.htm", "photos\icon\star.png", "mc_thumb\html\N\").
// Working folder: where rebuilds write temp.swf and the pages; MARVIQUE_WORK_DIR
// when set, else $XDG_DATA_HOME/GlintraSiteBuilder, else
// ~/.local/share/GlintraSiteBuilder.
//
// Stored values keep the project file's form with "\" separators ("icon\star.png",
// "C:\Pictures\logo.jpg"), so project files stay portable. Resolving a value turns
// "\" into "/" and, because project files come from systems whose file names
// ignore letter case, falls back to a case-insensitive match of each path
// component when the exact path does not exist.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "project/SettingStore.h"

namespace marvique {

class TSiteProject;

// A working folder that cannot be determined or created. The message is the one
// shown to the user.
struct TWorkspaceError : TProjectError {
  using TProjectError::TProjectError;
};

// Reads an environment variable: nothing when it is unset.
using TEnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
TEnvironmentLookup ProcessEnvironment();

// One candidate of a lookup: a library folder in stored form ("photos\"), or the
// stored value itself taken as a path (libraryFolder == nullptr).
struct TAssetCandidate {
  const char* libraryFolder = nullptr;
};
inline constexpr TAssetCandidate kValueItself{};

// The lookups of stored file values, each with its fixed order of candidates.
enum class TAssetUse {
  PageBackground,        // page background "Image Fill"
  StaticImage,           // static images
  LetterTexture,         // animated-text letter texture
  BackgroundSound,       // bgsound
  D3SlideshowPhoto,      // 3D slideshow photos
  NewsReaderPicture,     // news reader pictures other than PNG
  NewsReaderIcon,        // news reader PNG icons
  AlbumPhoto,            // album slideshow photos
  ShopProductPicture,    // product pictures in the movie
  ShopListPicture,       // product pictures in the shop lists of the windows
  LetterTexturePreview,  // the letter-texture preview of the animated-text editor
};

std::span<const TAssetCandidate> AssetCandidates(TAssetUse use);

// The message a use shows when no candidate exists, or nothing when it shows
// none (some uses skip silently, and "None" never warns where it means no file).
std::optional<std::string> MissingAssetMessage(TAssetUse use, std::string_view value);

// The file fields whose picked files may become library names.
enum class TPickField {
  Picture,         // picture fields of the button, memo, slideshow, image, news and shop editors
  PageBackground,  // PageBackGroundImageEdit
  Sound,           // bgsound, buttonmouseoversound
  LetterTexture,   // FontFrontImageEditBox: always the full path
};

// "C:\Pictures\logo.jpg" -> "C:/Pictures/logo.jpg": a stored value as a path.
std::filesystem::path StoredValuePath(std::string_view value);
// "C:\Pictures\logo.jpg" -> "logo.jpg": the part after the last "\" or "/".
std::string StoredFileName(std::string_view value);

// base / relative when that exists; else the path whose components match the
// relative path's ignoring ASCII letter case (the first in name order where
// several do); else nothing. "." and empty components are skipped.
std::optional<std::filesystem::path> FindPathIgnoringCase(const std::filesystem::path& base,
                                                          const std::filesystem::path& relative);
// As FindPathIgnoringCase, but only a regular file (or a link to one) counts.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& base,
                                                          const std::filesystem::path& relative);

// The program folder of an executable in `executableFolder`: that folder when it
// holds the library (a templates/ folder), else ../share/marvique beside it when
// that does, else the executable's folder itself.
std::filesystem::path ProgramFolderBeside(const std::filesystem::path& executableFolder);

class TWorkspace {
 public:
  // The program folder of the running executable (ProgramFolderBeside); the
  // working folder from the process environment.
  TWorkspace();
  // An explicit program folder; the working folder from `environment`.
  TWorkspace(std::filesystem::path programFolder, TEnvironmentLookup environment);
  // Explicit folders (tests, tools). The working folder is still created on first request.
  TWorkspace(std::filesystem::path programFolder, std::filesystem::path workingFolder);

  const std::filesystem::path& ProgramFolder() const { return program_; }

  // The working folder: determined and created on the first request, then kept.
  // Throws TWorkspaceError "Could not determine 'My Documents' path" when no
  // variable names a usable folder, or a message naming the folder when it
  // cannot be created (a later request tries again).
  const std::filesystem::path& WorkingFolder() const;
  // Where the working folder is, without creating it (never throws for a folder that cannot be made).
  std::filesystem::path WorkingFolderPath() const;
  std::filesystem::path WorkingFile(std::string_view name) const { return WorkingFolder() / name; }

  // The program folder followed by a relative path in stored form: the existing
  // file or folder when one matches ignoring letter case, else the path as written.
  std::filesystem::path LibraryPath(std::string_view relative) const;

  // The first existing file among the candidates, in order, or nothing. "None"
  // and an empty value name no file. A value taken as a path is used as the
  // system would: relative to the current folder unless absolute.
  std::optional<std::filesystem::path> ResolveAsset(std::string_view value,
                                                    std::span<const TAssetCandidate> candidates) const;
  std::optional<std::filesystem::path> ResolveAsset(std::string_view value, TAssetUse use) const {
    return ResolveAsset(value, AssetCandidates(use));
  }

  // The value to store for a file the user picked: the rest of the path after
  // the program folder's library folder of the field (in stored form, "icon\star.png"),
  // or the chosen path itself when it lies in none of them.
  std::string LibraryValue(const std::filesystem::path& chosen, TPickField field) const;

  // default_template\<name>.fls; a gallery name may hold a folder ("div\name").
  std::filesystem::path GalleryProject(std::string_view name) const;
  // mc_thumb\templatescreenshot\<name>.bmp, without a leading "div\".
  std::filesystem::path GalleryPicture(std::string_view name) const;
  // mc_thumb\templatescreenshot\webpage_<theme>.bmp
  std::filesystem::path ThemePicture(std::string_view theme) const;

  // mc_thumb\html\<theme>\ and the theme's page template: <theme>.htm when it
  // exists; else index3.htm when the normal side bar is off and it exists, else
  // index.htm; nothing when the folder has neither <theme>.htm nor index.htm.
  std::filesystem::path ThemeFolder(std::string_view theme) const;
  std::optional<std::filesystem::path> ThemeTemplate(std::string_view theme, bool normalSideBar) const;
  // The side-bar choices are offered only for themes with index3.htm.
  bool ThemeHasSideBarChoices(std::string_view theme) const;
  // Whether the theme's template carries a height marker ("/*<!height>*/" or
  // "<!height=>"): its list caption then reads "<caption> (Self-adaptive top navigation height)".
  bool ThemeAdaptsHeight(std::string_view theme) const;

  // Whether a path lies inside default_template\ of the program folder: the
  // template projects that saving must not overwrite.
  bool IsDefaultTemplatePath(const std::filesystem::path& path) const;

  // The user's documents folder ($XDG_DOCUMENTS_DIR, else ~/Documents), or
  // nothing when neither can be determined.
  std::optional<std::filesystem::path> DocumentsFolder() const;

  // Creates temp\ in the program folder when it is missing (start-up); a
  // read-only program folder is left alone without complaint, and an installed
  // library in share/marvique is never written to.
  void PrepareProgramFolder() const;

 private:
  std::filesystem::path DetermineWorkingFolder() const;

  std::filesystem::path program_;
  bool ownsProgramFolder_ = true;  // false for an installed library beside bin/
  std::optional<std::filesystem::path> explicitWorking_;
  TEnvironmentLookup environment_;
  mutable std::optional<std::filesystem::path> working_;  // set once created
};

// The theme list of the options editor (62 entries): entries 0 and 1 mean no
// theme, entries 2 to 61 read "Theme [N]".
std::span<const std::string> ThemeListEntries();
// The text between the first "[" and the first "]" after it ("" without them).
std::string ThemeName(std::string_view entry);
// The theme name of a list index, or nothing for no theme (0, 1, negative, past the list).
std::optional<std::string> ThemeNameAt(int index);
// Whether a theme index names a theme of the list (2 to 61): the page is then
// themed and its movie 600 pixels taller than the stage.
inline bool IsThemeIndex(int index) { return ThemeNameAt(index).has_value(); }

// Saves the project to `path` unless the path lies inside default_template\ of
// the program folder: then throws TProjectError "Can not save to default
// project!" and writes nothing.
void SaveProjectFile(TSiteProject& project, const std::filesystem::path& path, const TWorkspace& workspace);

// The rewrites of stored values at each rebuild: a page background
// "images\F" becomes "texture\F"; a button or carousel icon given as a bare
// name of a file in photos\icon\ becomes "icon\" + name.
void RewriteLibraryValues(TSiteProject& project, const TWorkspace& workspace);

}  // namespace marvique
