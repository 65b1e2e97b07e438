/*
 * Builds the sample panel's gallery lists, the theme gallery entries and the movie-clip library
 * rows from the program folder through TWorkspace, plus the status texts shown while they load.
 * GalleryLists gathers the project names, sorts them once and places each in the gallery that
 * GalleryOf picks from its base name. Folders are opened with a std::error_code, so a missing
 * folder yields an empty list instead of an exception.
 */
#include "app/Galleries.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "project/ClipLibrary.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

// Accepts only regular files ending in .fls in any case, so "Intro.FLS" counts; a folder, or an
// entry whose type cannot be read, does not.
bool IsProjectFile(const fs::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::string extension = entry.path().extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".fls";
}

// Names put a backslash between folder and project, so "div\shape_star" gives "shape_star"; a name
// without a backslash is returned whole.
std::string BaseName(std::string_view name) {
  size_t slash = name.find_last_of('\\');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

const char* GalleryCaption(TGallery gallery) {
  // Indexed by the enum's value, so this order must follow TGallery.
  static const char* const captions[kGalleryCount] = {"HTML Theme Samples", "Flash BG Samples", "Stuff Samples"};
  return captions[static_cast<size_t>(gallery)];
}

TGallery GalleryOf(std::string_view name) {
  std::string base = BaseName(name);
  if (base.starts_with("multipage_")) return TGallery::HtmlThemeSamples;
  if (base.starts_with("shape_")) return TGallery::FlashBgSamples;
  return TGallery::StuffSamples;
}

std::array<TGalleryList, kGalleryCount> GalleryLists(const TWorkspace& workspace) {
  std::array<TGalleryList, kGalleryCount> lists;
  for (int i = 0; i < kGalleryCount; ++i) lists[size_t(i)].caption = GalleryCaption(static_cast<TGallery>(i));
  std::vector<std::string> names;
  std::error_code error;
  const fs::path root = workspace.LibraryPath("default_template");
  // Top-level .fls files give their stem, except blank; each subfolder adds its own .fls files as
  // "folder\stem", one level deep only.
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    if (IsProjectFile(entry)) {
      std::string stem = entry.path().stem().string();
      if (stem != "blank") names.push_back(stem);
    } else if (entry.is_directory(error)) {
      std::error_code inner;
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), inner))
        if (IsProjectFile(file)) names.push_back(entry.path().filename().string() + "\\" + file.path().stem().string());
    }
  }
  // Sorting before the split keeps every gallery in name order; names with a folder sort among the
  // others by their full text.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) lists[static_cast<size_t>(GalleryOf(name))].names.push_back(std::move(name));
  return lists;
}

std::string GalleryTabCaption(const TGalleryList& gallery) {
  return std::string(gallery.caption) + "(" + std::to_string(gallery.names.size()) + ")";
}

std::string AdaptiveThemeCaption(std::string_view caption) {
  return "<" + std::string(caption) + "> (Self-adaptive top navigation height)";
}

std::vector<TThemeEntry> ThemeGalleryEntries(const TWorkspace& workspace) {
  std::vector<TThemeEntry> entries;
  auto list = ThemeListEntries();
  // Starts at entry 2, so the first two entries of the theme list are never offered; index keeps
  // the position in that list, not the position in the gallery.
  for (size_t i = 2; i < list.size(); ++i) {
    std::string theme = ThemeName(list[i]);
    // A theme offered must build: its folder has N.htm or index.htm.
    if (!workspace.ThemeTemplate(theme, true)) continue;
    TThemeEntry entry;
    entry.index = static_cast<int>(i);
    entry.caption = workspace.ThemeAdaptsHeight(theme) ? AdaptiveThemeCaption(list[i]) : list[i];
    std::error_code error;
    fs::path picture = workspace.ThemePicture(theme);
    // A missing picture leaves the path empty.
    if (fs::is_regular_file(picture, error)) entry.picture = picture;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<TLibraryClip> ShippedLibraryClips() {
  // Row 0 is the empty choice; the library ships a template for every other row.
  std::vector<TLibraryClip> clips;
  // Every row is copied, row 0 included, in the order ClipLibraryRows gives.
  for (const TClipLibraryRow& row : ClipLibraryRows()) clips.push_back({row.caption, row.templateName});
  return clips;
}

void MarkDeletedClips(std::vector<TLibraryClip>& clips) {
  for (TLibraryClip& clip : clips)
    if (clip.caption.find("[3D]") != std::string::npos) clip.caption += "DELETED";
}

fs::path ClipThumbnail(const TWorkspace& workspace, size_t row, const TLibraryClip& clip) {
  fs::path fallback = workspace.LibraryPath("mc_thumb\\delete2.bmp");
  // Row 0 and rows with no template always get delete2.bmp.
  if (row == 0 || clip.templateName.empty()) return fallback;
  fs::path thumbnail = workspace.LibraryPath("mc_thumb\\mc" + clip.templateName + ".bmp");
  std::error_code error;
  return fs::is_regular_file(thumbnail, error) ? thumbnail : fallback;
}

std::string ReadingTemplatesStatus(int percent) { return "Reading Templates " + std::to_string(percent) + "%"; }

std::string ThumbnailStatus(size_t row, size_t count) {
  // Maps the rows onto 50 to 80 percent with integer division: row 3 of 10 gives 3 * 30 / 10 + 50
  // = 59; a count of 0 is divided as 1.
  return ReadingTemplatesStatus(static_cast<int>(row * 30 / std::max<size_t>(count, 1) + 50));
}

}  // namespace marvique
