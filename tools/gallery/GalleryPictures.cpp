/*
 * Finds the template projects, computes a digest of everything each one's picture depends on,
 * stores those digests, and measures pictures. GalleryProjects opens each .fls file to learn its
 * theme and stage size. InputsDigest feeds a TDigest, in a fixed order, with the picture settings,
 * the window size, the project bytes and, for page projects, every theme file sorted by path.
 * ReadDigests and WriteDigests read and write the name-to-digest table. MeanDifference and
 * StandingOut compare and judge RGBA pictures taken by the player.
 */
#include "tools/gallery/GalleryPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "project/FileIO.h"
#include "project/SiteProject.h"

namespace marvique::gallery {

namespace {

namespace fs = std::filesystem;

bool IsProjectFile(const fs::path& file) {
  std::string extension = file.extension().string();
  // The extension is compared in lower case, so ".FLS" counts too.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".fls";
}

// 64-bit FNV-1a: enough to notice a change, and the same on every machine.
class TDigest {
 public:
  // Each byte is XORed into the state, which is then multiplied, wrapping modulo 2^64. Both
  // overloads share the state, so successive Adds hash as one stream.
  void Add(std::string_view text) {
    for (unsigned char c : text) hash_ = (hash_ ^ c) * 0x100000001b3ULL;
  }
  void Add(const std::vector<uint8_t>& bytes) {
    for (uint8_t c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ULL;
  }
  std::string Hex() const {
    char text[17];
    // Sixteen hex digits plus the terminator fill the 17-byte buffer. Leading zeros are kept, so
    // every digest has the same length.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string PictureName(std::string_view galleryName) {
  // A backslash separates the folder in gallery names, so "div\name" gives "name". A name with no
  // backslash is returned whole.
  size_t slash = galleryName.find_last_of('\\');
  return std::string(slash == std::string_view::npos ? galleryName : galleryName.substr(slash + 1));
}

// Only the root and its direct subfolders are searched. The error_code overloads make a missing or
// unreadable folder yield fewer projects rather than throw. blank is skipped only at the top
// level.
std::vector<TGalleryProject> GalleryProjects(const TWorkspace& workspace) {
  std::vector<TGalleryProject> projects;
  std::error_code error;
  const fs::path root = workspace.LibraryPath("default_template");
  auto add = [&](const fs::path& file, std::string name) {
    TGalleryProject project;
    project.name = std::move(name);
    project.file = file;
    // The "HTML Theme Samples" tab lists the "multipage_" projects.
    project.page = PictureName(project.name).starts_with("multipage_");
    TSiteProject site;
    site.OpenFile(file);
    const TSettingStore& settings = site.Settings();
    // The theme and stage size are read from the project's Options group.
    if (auto theme = ThemeNameAt(settings.Index(TSettingGroup::Options, "SWFOption_Webpage_Index")))
      project.theme = *theme;
    project.stageWidth = settings.Integer(TSettingGroup::Options, "SWFWidth");
    project.stageHeight = settings.Integer(TSettingGroup::Options, "SWFHeight");
    projects.push_back(std::move(project));
  };
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    if (entry.is_regular_file(error) && IsProjectFile(entry.path())) {
      if (entry.path().stem() != "blank") add(entry.path(), entry.path().stem().string());
    } else if (entry.is_directory(error)) {
      std::error_code inner;
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), inner))
        if (file.is_regular_file(inner) && IsProjectFile(file.path()))
          add(file.path(), entry.path().filename().string() + "\\" + file.path().stem().string());
    }
  }
  // Sorting by name makes the list independent of directory order, which ThemePictureSources
  // relies on.
  std::sort(projects.begin(), projects.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return projects;
}

std::string InputsDigest(const TWorkspace& workspace, const TGalleryProject& project) {
  TDigest digest;
  // How pictures are taken: a change of it makes every picture stale.
  digest.Add("picture " + std::to_string(kPictureWidth) + "x" + std::to_string(kPictureHeight) + " after " +
             std::to_string(kPictureWaitMs) + " ms");
  // The window size is included, so changing the stage size or the page flag makes the picture
  // stale.
  digest.Add(" in " + std::to_string(project.WindowWidth()) + "x" + std::to_string(project.WindowHeight()));
  // Labels between the parts keep the boundaries of each part inside the single hashed stream.
  digest.Add("\nproject\n");
  digest.Add(ReadWholeFile(project.file));
  if (project.page && !project.theme.empty()) {
    // The page around the movie: every file of the theme's folder.
    std::vector<fs::path> files;
    const fs::path folder = workspace.ThemeFolder(project.theme);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
      if (entry.is_regular_file(error)) files.push_back(entry.path());
    // Sorting makes the digest independent of iteration order. Each file's relative path is hashed
    // before its bytes, so renaming a file also changes the digest.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      digest.Add("\ntheme file " + fs::relative(file, folder).generic_string() + "\n");
      digest.Add(ReadWholeFile(file));
    }
  }
  return digest.Hex();
}

TDigests ReadDigests(const fs::path& file) {
  TDigests digests;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // A trailing CR is dropped, so a file with CRLF line endings reads the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t tab = line.find('\t');
    // Comment lines and lines without a tab are skipped. If a name is repeated, its later line
    // wins, and a missing file gives an empty map.
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    digests[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return digests;
}

void WriteDigests(const fs::path& file, const TDigests& digests) {
  std::string text =
      "# The digest of what each gallery picture was made from (scripts/gallery-pictures writes this file).\n";
  // Map order writes the rows sorted by name. The header starts with '#', so ReadDigests skips it.
  for (const auto& [name, digest] : digests) text += name + "\t" + digest + "\n";
  WriteWholeFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::map<std::string, std::string> ThemePictureSources(const std::vector<TGalleryProject>& projects) {
  std::map<std::string, std::string> sources;
  for (const TGalleryProject& project : projects)
    if (project.page && !project.theme.empty()) sources.emplace(project.theme, PictureName(project.name));
  return sources;
}

double MeanDifference(const TImageBuffer& a, const TImageBuffer& b) {
  // Different sizes or an empty first picture give 255, the largest possible difference.
  if (a.Size() != b.Size() || a.Empty()) return 255;
  const std::vector<uint8_t>&pa = a.Bytes(), &pb = b.Bytes();
  double total = 0;
  // Pixels are four bytes, and only the first three are compared. Example: two 2x1 pictures
  // differing by 30 in one channel give 30 / (2*1*3) = 5.
  for (size_t i = 0; i < pa.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) total += std::abs(int(pa[i + c]) - int(pb[i + c]));
  return total / (double(a.Width()) * a.Height() * 3);
}

double StandingOut(const TImageBuffer& picture) {
  if (picture.Empty()) return 0;
  const std::vector<uint8_t>& p = picture.Bytes();
  const double n = double(picture.Width()) * picture.Height();
  double mean[3] = {0, 0, 0};
  for (size_t i = 0; i < p.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) mean[c] += p[i + c] / n;
  size_t out = 0;
  // Second pass: a pixel stands out if any channel lies more than 40 from its mean. For example, 3
  // such pixels out of 100 give 0.03.
  for (size_t i = 0; i < p.size(); i += 4) {
    bool stands = false;
    for (size_t c = 0; c < 3; ++c) stands = stands || std::abs(p[i + c] - mean[c]) > 40;
    out += stands ? 1 : 0;
  }
  return double(out) / n;
}

}  // namespace marvique::gallery
