// The program folder, the working folder and the fixed paths of the library.

#include "project/Workspace.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "project/FileIO.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

// Folder name used under $XDG_DATA_HOME or ~/.local/share when MARVIQUE_WORK_DIR is not set.
constexpr const char* kWorkFolderName = "GlintraSiteBuilder";

// The path without a trailing separator, so that its components compare cleanly.
fs::path WithoutTrailingSeparator(fs::path path) {
  path = path.lexically_normal();
  // lexically_normal keeps a trailing separator as an empty last component, so "/a/b/" becomes
  // "/a/b" here; a bare root such as "/" has no relative path and is kept.
  if (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
  return path;
}

fs::path ExecutableFolder() {
  std::error_code error;
  // Reads the Linux link to the running executable; when it cannot be read, the current folder
  // stands in as the executable's folder.
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return fs::current_path();
  return exe.parent_path();
}

// A folder holds the library when it has the template movies.
bool HoldsLibrary(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "templates", error);
}

// An absolute form with symbolic links resolved where the path exists, for
// deciding whether one path lies inside another.
fs::path Comparable(const fs::path& path) {
  std::error_code error;
  // weakly_canonical resolves links in the leading part that exists and keeps the rest lexically;
  // if it fails, the plain absolute path is used.
  fs::path canonical = fs::weakly_canonical(fs::absolute(path), error);
  return WithoutTrailingSeparator(error ? fs::absolute(path) : canonical);
}

// The components of `path` after those of `folder`, or nothing when `path` is
// not strictly inside `folder`.
std::optional<std::vector<std::string>> PartsInside(const fs::path& folder, const fs::path& path) {
  auto f = folder.begin(), p = path.begin();
  // Every component of the folder must match the path's in turn; a path that runs out first lies
  // outside.
  for (; f != folder.end(); ++f, ++p)
    if (p == path.end() || *f != *p) return std::nullopt;
  // A path equal to the folder is not inside it, so at least one component must follow.
  // "/lib/photos" under "/lib/photos" gives nothing, and "/lib/photos/icon/star.png" gives
  // {"icon", "star.png"}.
  if (p == path.end()) return std::nullopt;
  std::vector<std::string> parts;
  for (; p != path.end(); ++p) parts.push_back(p->string());
  return parts;
}

// Reads a variable that names a folder: set, not empty and, unless `relativeOk`, absolute.
std::optional<fs::path> FolderVariable(const TEnvironmentLookup& environment, const char* name,
                                       bool relativeOk) {
  // An empty lookup function counts as having no variables at all.
  if (!environment) return std::nullopt;
  auto value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  fs::path folder(*value);
  // A relative value is refused unless the caller allows it; such a caller makes the value
  // absolute itself.
  if (!folder.is_absolute() && !relativeOk) return std::nullopt;
  return folder;
}

}  // namespace

TEnvironmentLookup ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

fs::path ProgramFolderBeside(const fs::path& executableFolder) {
  if (HoldsLibrary(executableFolder)) return executableFolder;
  // With the executable in /opt/m/bin this tries /opt/m/share/marvique; when neither folder holds
  // templates/, the executable's folder is used anyway.
  fs::path installed = (executableFolder / ".." / "share" / "marvique").lexically_normal();
  if (HoldsLibrary(installed)) return installed;
  return executableFolder;
}

TWorkspace::TWorkspace() : TWorkspace(ProgramFolderBeside(ExecutableFolder()), ProcessEnvironment()) {
  // The folder counts as owned only when the library was found in the executable's own folder. The
  // share/marvique form leaves it false, which PrepareProgramFolder checks.
  ownsProgramFolder_ = WithoutTrailingSeparator(ExecutableFolder()) == program_;
}

TWorkspace::TWorkspace(fs::path programFolder, TEnvironmentLookup environment)
    : program_(WithoutTrailingSeparator(std::move(programFolder))), environment_(std::move(environment)) {}

TWorkspace::TWorkspace(fs::path programFolder, fs::path workingFolder)
    : program_(WithoutTrailingSeparator(std::move(programFolder))),
      explicitWorking_(std::move(workingFolder)),
      environment_(ProcessEnvironment()) {}

fs::path TWorkspace::DetermineWorkingFolder() const {
  // Tries, in order, the explicit folder, then MARVIQUE_WORK_DIR (relative allowed, made absolute
  // against the current folder), then $XDG_DATA_HOME/GlintraSiteBuilder, then
  // $HOME/.local/share/GlintraSiteBuilder. XDG_DATA_HOME and HOME must be absolute.
  if (explicitWorking_) return *explicitWorking_;
  if (auto folder = FolderVariable(environment_, "MARVIQUE_WORK_DIR", true)) return fs::absolute(*folder);
  if (auto data = FolderVariable(environment_, "XDG_DATA_HOME", false)) return *data / kWorkFolderName;
  if (auto home = FolderVariable(environment_, "HOME", false))
    return *home / ".local" / "share" / kWorkFolderName;
  throw TWorkspaceError("Could not determine 'My Documents' path");
}

fs::path TWorkspace::WorkingFolderPath() const {
  // Uses the kept folder once WorkingFolder has created it; otherwise it determines the folder
  // afresh on each call, which can still throw when no variable names a folder.
  return working_ ? *working_ : WithoutTrailingSeparator(DetermineWorkingFolder());
}

const fs::path& TWorkspace::WorkingFolder() const {
  if (working_) return *working_;
  fs::path folder = WithoutTrailingSeparator(DetermineWorkingFolder());
  if (std::error_code error = CreateFolders(folder))
    throw TWorkspaceError("Could not create the working folder \"" + folder.string() +
                          "\": " + error.message());
  // The folder is kept only after it was created, so a failure leaves working_ unset and the next
  // call tries again.
  working_ = folder;
  return *working_;
}

fs::path TWorkspace::LibraryPath(std::string_view relative) const {
  fs::path rel = StoredValuePath(relative);
  // A case-insensitive match of the stored path wins; otherwise program_ / rel is returned even
  // though it does not exist.
  return FindPathIgnoringCase(program_, rel).value_or(program_ / rel);
}

std::optional<fs::path> TWorkspace::ResolveAsset(std::string_view value,
                                                 std::span<const TAssetCandidate> candidates) const {
  // "None" and the empty value never resolve, whatever the candidates.
  if (value.empty() || value == "None") return std::nullopt;
  fs::path rel = StoredValuePath(value);
  std::error_code error;
  for (const TAssetCandidate& candidate : candidates) {
    std::optional<fs::path> found;
    if (!candidate.libraryFolder) {
      // An empty base joined with an absolute path gives that path. A relative value is looked up
      // under the current folder, and an error reading that folder is ignored.
      found = FindFileIgnoringCase(rel.is_absolute() ? fs::path() : fs::current_path(error), rel);
    } else if (!rel.is_absolute()) {
      found = FindFileIgnoringCase(program_, StoredValuePath(candidate.libraryFolder) / rel);
    }
    if (found) return found;
  }
  return std::nullopt;
}

std::string TWorkspace::LibraryValue(const fs::path& chosen, TPickField field) const {
  struct TPickFolder {
    const char* folder;        // the library folder, in stored form
    const char* storedPrefix;  // put before the rest of the path
  };
  // Lists each field's library folders in the order tried, with the prefix the stored value gets.
  // A background picked at mc_thumb\html\_default\images\x.jpg is stored as "images\x.jpg", and
  // one at photos\sky\a.jpg as "sky\a.jpg".
  static const TPickFolder kPictures[] = {{"photos", ""}};
  static const TPickFolder kBackground[] = {{"photos", ""}, {"mc_thumb\\html\\_default\\images", "images\\"}};
  static const TPickFolder kSounds[] = {{"sound", ""}};
  std::span<const TPickFolder> folders;
  switch (field) {
    case TPickField::Picture:
      folders = kPictures;
      break;
    case TPickField::PageBackground:
      folders = kBackground;
      break;
    case TPickField::Sound:
      folders = kSounds;
      break;
    case TPickField::LetterTexture:
      // Letter textures have no library folders, so the loop below finds nothing and the full
      // chosen path is stored.
      break;
  }
  fs::path target = Comparable(chosen);
  for (const TPickFolder& pick : folders) {
    // Both sides are made comparable so that links and relative forms do not hide that the chosen
    // file lies inside the library folder.
    auto parts = PartsInside(Comparable(LibraryPath(pick.folder)), target);
    if (!parts) continue;
    std::string value = pick.storedPrefix;
    for (size_t i = 0; i < parts->size(); ++i) value += (i ? "\\" : "") + (*parts)[i];
    return value;
  }
  return chosen.string();
}

fs::path TWorkspace::GalleryProject(std::string_view name) const {
  return LibraryPath("default_template\\" + std::string(name) + ".fls");
}

fs::path TWorkspace::GalleryPicture(std::string_view name) const {
  // Only one leading "div\" is removed: "div\shop" gives mc_thumb\templatescreenshot\shop.bmp.
  if (name.starts_with("div\\")) name.remove_prefix(4);
  return LibraryPath("mc_thumb\\templatescreenshot\\" + std::string(name) + ".bmp");
}

fs::path TWorkspace::ThemePicture(std::string_view theme) const {
  return LibraryPath("mc_thumb\\templatescreenshot\\webpage_" + std::string(theme) + ".bmp");
}

fs::path TWorkspace::ThemeFolder(std::string_view theme) const {
  return LibraryPath("mc_thumb\\html\\" + std::string(theme));
}

std::optional<fs::path> TWorkspace::ThemeTemplate(std::string_view theme, bool normalSideBar) const {
  fs::path folder = ThemeFolder(theme);
  auto file = [&](const std::string& name) { return FindFileIgnoringCase(folder, name); };
  // A template named after the theme takes precedence over both index files, whatever the side-bar
  // choice.
  if (auto own = file(std::string(theme) + ".htm")) return own;
  auto index = file("index.htm");
  if (!index) return std::nullopt;
  // index3.htm is considered only when index.htm also exists and the normal side bar is off.
  if (!normalSideBar)
    if (auto sideBars = file("index3.htm")) return sideBars;
  return index;
}

bool TWorkspace::ThemeHasSideBarChoices(std::string_view theme) const {
  return FindFileIgnoringCase(ThemeFolder(theme), "index3.htm").has_value();
}

bool TWorkspace::ThemeAdaptsHeight(std::string_view theme) const {
  // Only the template chosen for the normal side bar is examined.
  auto file = ThemeTemplate(theme, true);
  if (!file) return false;
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadWholeFile(*file);
  } catch (const TProjectError&) {
    return false;
  }
  // The markers are searched for in the raw bytes, without decoding the text.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.find("/*<!height>*/") != std::string_view::npos ||
         text.find("<!height=>") != std::string_view::npos;
}

bool TWorkspace::IsDefaultTemplatePath(const fs::path& path) const {
  // The test is strictly inside: the default_template folder itself is not a template path, but
  // anything below it is.
  return PartsInside(Comparable(LibraryPath("default_template")), Comparable(path)).has_value();
}

std::optional<fs::path> TWorkspace::DocumentsFolder() const {
  // Both variables must hold absolute paths; a relative one is passed over.
  if (auto documents = FolderVariable(environment_, "XDG_DOCUMENTS_DIR", false)) return documents;
  if (auto home = FolderVariable(environment_, "HOME", false)) return *home / "Documents";
  return std::nullopt;
}

void TWorkspace::PrepareProgramFolder() const {
  // An installed library (share/marvique) is shared and belongs to the package: nothing is added to it.
  if (!ownsProgramFolder_) return;
  std::error_code error;
  // Errors, such as a read-only program folder or an existing temp folder, are ignored.
  fs::create_directory(program_ / "temp", error);
}

}  // namespace marvique
