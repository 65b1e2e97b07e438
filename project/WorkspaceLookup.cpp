// Lookup tables of the workspace: candidate orders, case-insensitive path
// matching, the theme list, and the rewrites of stored values at rebuild.

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Folds only ASCII A to Z; other bytes, including those of UTF-8 multi-byte letters, must match
  // exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The names in a folder. A rebuild looks the same names up in the same folders
// again and again (and a name not found in the current folder lists it whole),
// so a listing is kept while the folder's modification time stays what it was.
// A listing taken within two seconds of the folder's last change is not kept:
// a further change in the same tick of the file system's clock would leave the
// time as it was.
std::shared_ptr<const std::vector<std::string>> FolderNames(const fs::path& folder) {
  struct TListing {
    // Holds the modification time the listing was taken under; a different time on the next stat
    // means the listing is stale.
    struct timespec modified {};
    std::shared_ptr<const std::vector<std::string>> names;
  };
  static std::mutex mutex;
  // Keyed by the folder's native path text, so two spellings of one folder are kept apart. The map
  // is shared by all threads under the mutex.
  static std::map<std::string, TListing> kept;
  struct stat status {};
  // Only an existing folder that stat can read takes part in the cache; anything else is listed
  // afresh every time.
  const bool stamped = ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  if (stamped) {
    std::lock_guard lock(mutex);
    auto it = kept.find(folder.native());
    if (it != kept.end() && it->second.modified.tv_sec == status.st_mtim.tv_sec &&
        it->second.modified.tv_nsec == status.st_mtim.tv_nsec)
      return it->second.names;
  }
  // The listing is taken outside the lock, so two threads may list the same folder at once; the
  // last one to store wins.
  auto names = std::make_shared<std::vector<std::string>>();
  std::error_code error;
  // A listing error ends the loop; the names gathered so far are returned but not kept.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names->push_back(it->path().filename().string());
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // A folder changed at second 100 and listed at 101.5 is not kept, while one listed at 103 is,
  // because within two seconds a further change could leave the same time stamp.
  if (stamped && !error && now - std::chrono::seconds(status.st_mtim.tv_sec) > std::chrono::seconds(2)) {
    std::lock_guard lock(mutex);
    // Instead of evicting one entry, the whole cache is emptied once it holds 256 folders.
    if (kept.size() >= 256) kept.clear();
    kept[folder.native()] = TListing{status.st_mtim, names};
  }
  return names;
}

}  // namespace

std::string StoredFileName(std::string_view value) {
  size_t slash = value.find_last_of("\\/");
  // The last separator of either kind ends the folder part, so "a\b/c.png" gives "c.png"; a value
  // without one is returned whole.
  return std::string(slash == std::string_view::npos ? value : value.substr(slash + 1));
}

fs::path StoredValuePath(std::string_view value) {
  std::string text(value);
  // Every "\" becomes "/", including any inside a file name, and the result is not normalised.
  std::replace(text.begin(), text.end(), '\\', '/');
  return fs::path(text);
}

std::optional<fs::path> FindPathIgnoringCase(const fs::path& base, const fs::path& relative) {
  std::error_code error;
  fs::path exact = base / relative;
  // The exact path is tried first, so the case-insensitive walk runs only when it does not exist.
  // For an absolute relative path, base / relative is the relative path itself.
  if (fs::exists(exact, error)) return exact;

  // The walk starts at the root of an absolute path, otherwise at base, and each component is then
  // matched in turn.
  fs::path current = relative.is_absolute() ? relative.root_path() : base;
  for (const fs::path& part : relative.relative_path()) {
    std::string name = part.string();
    if (name.empty() || name == ".") continue;
    // ".." is followed as written and an existing component is taken as is, so a folder is listed
    // only for a component that is missing.
    if (name == ".." || fs::exists(current / part, error)) {
      current /= part;
      continue;
    }
    std::optional<fs::path> match;
    const auto names = FolderNames(current);
    for (const std::string& entry : *names)
      if (EqualsIgnoringCase(entry, name) && (!match || fs::path(entry) < *match)) match = entry;
    // A single component without any match ends the lookup with nothing.
    if (!match) return std::nullopt;
    current /= *match;
  }
  // The final path must still exist; this also checks a trailing ".." or the last matched name.
  if (!fs::exists(current, error)) return std::nullopt;
  return current;
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& base, const fs::path& relative) {
  auto found = FindPathIgnoringCase(base, relative);
  std::error_code error;
  // Folders and other non-regular files are refused; is_regular_file follows a link to its target.
  if (found && fs::is_regular_file(*found, error)) return found;
  return std::nullopt;
}

std::span<const TAssetCandidate> AssetCandidates(TAssetUse use) {
  // Each table is a fixed candidate order, with library folders in stored form that ResolveAsset
  // turns into paths.
  static constexpr TAssetCandidate kValueThenPhotos[] = {kValueItself, {"photos\\"}};
  static constexpr TAssetCandidate kValueThenSound[] = {kValueItself, {"sound\\"}};
  static constexpr TAssetCandidate kPhotosThenValue[] = {{"photos\\"}, kValueItself};
  static constexpr TAssetCandidate kIconsThenPhotosThenValue[] = {{"photos\\icon\\"}, {"photos\\"}, kValueItself};
  static constexpr TAssetCandidate kShopList[] = {kValueItself, {"photos\\"}, {"photos\\icon\\"}};
  static constexpr TAssetCandidate kTexturePreview[] = {
      {"photos\\texture\\"}, {"photos\\"}, {"mc_thumb\\html\\_default\\"}, kValueItself};
  switch (use) {
    case TAssetUse::PageBackground:
    case TAssetUse::StaticImage:
    case TAssetUse::LetterTexture:
      // For these uses the value as a path wins over the library folder; the photo uses further
      // down try the library first.
      return kValueThenPhotos;
    case TAssetUse::BackgroundSound:
      return kValueThenSound;
    case TAssetUse::D3SlideshowPhoto:
    case TAssetUse::NewsReaderPicture:
    case TAssetUse::AlbumPhoto:
    case TAssetUse::ShopProductPicture:
      return kPhotosThenValue;
    case TAssetUse::NewsReaderIcon:
      return kIconsThenPhotosThenValue;
    case TAssetUse::ShopListPicture:
      return kShopList;
    case TAssetUse::LetterTexturePreview:
      return kTexturePreview;
  }
  // Reached only for a value outside the enumeration; the empty span makes ResolveAsset find
  // nothing.
  return {};
}

std::optional<std::string> MissingAssetMessage(TAssetUse use, std::string_view value) {
  // With value "bg.jpg" and the static-image group this gives "bg.jpg file not found !", then CR
  // LF, then "[static images]".
  auto notFound = [&](const char* group) { return std::string(value) + " file not found !\r\n" + group; };
  switch (use) {
    case TAssetUse::PageBackground:
      // "None" is silent only for the background and static images; a letter texture of "None"
      // still warns.
      if (value == "None") return std::nullopt;
      return notFound("[SWF Option Background Image]");
    case TAssetUse::StaticImage:
      if (value == "None") return std::nullopt;
      return notFound("[static images]");
    case TAssetUse::LetterTexture:
      return notFound("[Animated Text Font Image Texture]");
    case TAssetUse::NewsReaderPicture:
    case TAssetUse::NewsReaderIcon:
      return std::string(value) + " Could not found ! place_newsreader";
    // Every other use shows no message.
    default:
      return std::nullopt;
  }
}

std::span<const std::string> ThemeListEntries() {
  // The list is built once, on the first call, as a function-local static and is shared by all
  // callers.
  static const std::vector<std::string> entries = [] {
    static constexpr const char* kNames[] = {"Ahimsa",
                                             "Crafty",
                                             "Fusion",
                                             "Gear",
                                             "Inanis-Glass-wind",
                                             "Inanis-Glass-water",
                                             "Inanis-Glass-ie6",
                                             "Inanis-Glass-earth",
                                             "Inanis-Glass-fire",
                                             "Inanis-Glass-life",
                                             "Inove",
                                             "Japan",
                                             "Oriental",
                                             "Pixeled",
                                             "Rusty",
                                             "Town",
                                             "Simpcalar",
                                             "Arras",
                                             "Blueclouds",
                                             "Bluesensation",
                                             "DF_Blue",
                                             "Girl",
                                             "Lightword",
                                             "RER",
                                             "Sweet",
                                             "Simple",
                                             "zfirst",
                                             "blue-diffusion",
                                             "black-glass",
                                             "Desk",
                                             "dynablue",
                                             "librio",
                                             "generic",
                                             "still",
                                             "slate",
                                             "win7b",
                                             "tweetmeblue",
                                             "studiopress",
                                             "amazing-grace",
                                             "bloxy-two",
                                             "blue-drop",
                                             "indore",
                                             "grassland",
                                             "evening-sun"};
    // Entries 0 and 1 are the two no-theme entries. The 44 named themes fill 2 to 45 and template1
    // to template16 fill 46 to 61, 62 entries in all.
    std::vector<std::string> list = {" [No Theme Custom]", " [No Theme Custom]"};
    for (const char* name : kNames) list.push_back("Theme [" + std::string(name) + "]");
    for (int k = 1; k <= 16; ++k) list.push_back("Theme [template" + std::to_string(k) + "]");
    return list;
  }();
  return entries;
}

std::string ThemeName(std::string_view entry) {
  size_t open = entry.find('[');
  if (open == std::string_view::npos) return "";
  // The "]" is searched for only after the "[": "Theme [Gear]" gives "Gear", and "x]y[" gives "".
  size_t close = entry.find(']', open + 1);
  if (close == std::string_view::npos) return "";
  return std::string(entry.substr(open + 1, close - open - 1));
}

std::optional<std::string> ThemeNameAt(int index) {
  auto entries = ThemeListEntries();
  // Negative indices are caught by the first test before the conversion to size_t. Index 2 gives
  // "Ahimsa" and index 61 gives "template16".
  if (index < 2 || size_t(index) >= entries.size()) return std::nullopt;
  return ThemeName(entries[size_t(index)]);
}

void SaveProjectFile(TSiteProject& project, const fs::path& path, const TWorkspace& workspace) {
  // The check comes first, so nothing is written when the path lies inside default_template.
  if (workspace.IsDefaultTemplatePath(path)) throw TProjectError("Can not save to default project!");
  project.SaveToFile(path);
}

void RewriteLibraryValues(TSiteProject& project, const TWorkspace& workspace) {
  using G = TSettingGroup;
  TSettingStore& settings = project.Settings();

  std::string background = settings.Text(G::Options, "PageBackGroundImageEdit");
  // Only the file name after the last separator is kept, so "images\sub\bg.jpg" becomes
  // "texture\bg.jpg".
  if (background.starts_with("images\\"))
    settings.SetText(G::Options, "PageBackGroundImageEdit", "texture\\" + StoredFileName(background));

  fs::path icons = workspace.LibraryPath("photos\\icon");
  auto rewriteIcon = [&](G group, int n) {
    std::string name = "button_image_file_" + std::to_string(n);
    std::string value = settings.Text(group, name);
    // Only a bare file name is rewritten; an empty value, "None" and any value already holding a
    // separator are left as they are.
    if (value.empty() || value == "None" || value.find_first_of("\\/") != std::string::npos) return;
    // The stored name keeps the case the project gave, even when the match in photos\icon differs
    // in case.
    if (FindFileIgnoringCase(icons, value)) settings.SetText(group, name, "icon\\" + value);
  };
  // Checks D3 button fields 1 to 10 and button fields 1 to 5, 20, 21 and 88, each one
  // independently.
  for (int n : {6, 7, 8, 9, 10, 1, 2, 3, 4, 5}) rewriteIcon(G::D3Button, n);
  for (int n : {1, 2, 3, 4, 5, 20, 21, 88}) rewriteIcon(G::Button, n);
}

}  // namespace marvique
