#pragma once
// The pictures of the template galleries: what the galleries show for each
// template project of default_template/ (and, through the theme samples, for
// each page theme), and how a picture is known to be current.
//
// A picture is the project as it plays: its movie and page built and
// published by marvique-cli, the page played by the player harness
// (tools/player, Ruffle in headless Chromium) for kPictureWaitMs and the
// window scaled down to fit kPictureWidth x kPictureHeight. The window is the
// stage (the movie with the HTML text layers over it), or for an "HTML Theme
// Samples" project the top of the page in a kPageWindow window: the theme
// around the movie.
// Pictures are kept in library/gallery-pictures/<name>.png with the digest of
// what they were made from in digests.tsv there; scripts/gallery-pictures
// makes the missing and stale ones, and the library generator turns them into
// the program's mc_thumb/templatescreenshot/<name>.bmp and webpage_<theme>.bmp.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ImageBuffer.h"
#include "project/Workspace.h"

namespace marvique::gallery {

inline constexpr int kPictureWidth = 160, kPictureHeight = 120;
inline constexpr int kPictureWaitMs = 3000;
inline constexpr int kPageWindowWidth = 1024, kPageWindowHeight = 768;

struct TGalleryProject {
  std::string name;           // as the galleries list it: "multipage_ahimsa", "div\name"
  std::filesystem::path file;  // default_template/<name>.fls
  std::string theme;          // the page theme it uses, "" for none
  bool page = false;          // its picture shows the theme's page around the movie
  int stageWidth = 0, stageHeight = 0;

  // The window its page is pictured in.
  int WindowWidth() const { return page ? kPageWindowWidth : stageWidth; }
  int WindowHeight() const { return page ? kPageWindowHeight : stageHeight; }
};

// Every template project of the program folder (blank.fls is no sample), by name.
std::vector<TGalleryProject> GalleryProjects(const TWorkspace& workspace);

// The picture's file name without extension: the gallery name without a folder.
std::string PictureName(std::string_view galleryName);

// A digest of everything the picture is made from: the project file, for a
// page picture the files of its theme, and the way pictures are taken. It
// changes when any of them does.
std::string InputsDigest(const TWorkspace& workspace, const TGalleryProject& project);

// digests.tsv: one "name<TAB>digest" a line, sorted by name.
using TDigests = std::map<std::string, std::string>;
TDigests ReadDigests(const std::filesystem::path& file);
void WriteDigests(const std::filesystem::path& file, const TDigests& digests);

// The picture of each theme: the page of its first theme sample by name.
// Theme name -> picture name.
std::map<std::string, std::string> ThemePictureSources(const std::vector<TGalleryProject>& projects);

// How far two pictures of the same size lie apart: the mean absolute
// difference of their red, green and blue values (0 to 255). Pictures of two
// sizes are 255 apart.
double MeanDifference(const TImageBuffer& a, const TImageBuffer& b);

// The share of a picture's pixels whose colour stands out from its mean
// colour (a channel more than 40 away): near 0 for a flat or empty picture.
double StandingOut(const TImageBuffer& picture);

}  // namespace marvique::gallery
