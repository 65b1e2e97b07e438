#pragma once
// What the galleries and the start-up list: the three project galleries of
// the sample panel, the theme gallery, and the movie-clip library with its
// thumbnails. Plain data built from the program folder, so it is tested
// without windows.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "project/Workspace.h"

namespace marvique {

// The sample panel's tabs, in tab order.
enum class TGallery { HtmlThemeSamples = 0, FlashBgSamples = 1, StuffSamples = 2 };
inline constexpr int kGalleryCount = 3;

struct TGalleryList {
  const char* caption = "";        // "HTML Theme Samples"
  std::vector<std::string> names;  // project names: default_template\<name>.fls
};

// "HTML Theme Samples", "Flash BG Samples", "Stuff Samples".
const char* GalleryCaption(TGallery gallery);

// The gallery a project name belongs to: "multipage_..." themed page samples,
// "shape_..." Flash background samples, every other name the stuff samples.
TGallery GalleryOf(std::string_view name);

// The template projects the program folder ships (default_template\*.fls and
// one folder level below it as "div\name"; blank.fls, the empty project of
// New Project, is not a sample), sorted by name into their galleries. So a
// gallery offers exactly the projects that exist.
std::array<TGalleryList, kGalleryCount> GalleryLists(const TWorkspace& workspace);

// A tab caption: the gallery's caption and its count in parentheses, no blank between.
std::string GalleryTabCaption(const TGalleryList& gallery);

// One entry of the theme gallery: a theme of the options editor's list.
struct TThemeEntry {
  int index = 0;                      // the entry of the options editor's theme list (2 to 61)
  std::string caption;                // "Theme [Simple]", or "<Theme [Simple]> (Self-adaptive top navigation height)"
  std::filesystem::path picture;      // webpage_<theme>.bmp, empty when missing
};

// The caption a theme entry gets when its template carries a height marker.
std::string AdaptiveThemeCaption(std::string_view caption);

// The themes 2 to 61 of the options editor's list whose page template the
// program folder holds, in list order.
std::vector<TThemeEntry> ThemeGalleryEntries(const TWorkspace& workspace);

// A row of the movie-clip library: its caption in the editors' lists and the
// template it names (row 0 " None" names none).
struct TLibraryClip {
  std::string caption;
  std::string templateName;
};

// The library rows the program offers: the clip templates it ships.
std::vector<TLibraryClip> ShippedLibraryClips();

// Start-up: every row whose caption contains "[3D]" gets "DELETED" appended
// (such rows are never offered or composed).
void MarkDeletedClips(std::vector<TLibraryClip>& clips);

// mc_thumb\delete2.bmp for row 0; mc_thumb\mc<template>.bmp for other rows,
// falling back to delete2.bmp when that file is missing.
std::filesystem::path ClipThumbnail(const TWorkspace& workspace, size_t row, const TLibraryClip& clip);

// "Reading Templates " followed by percent and "%".
std::string ReadingTemplatesStatus(int percent);
// The status while thumbnail `row` of `count` loads: row * 30 / count + 50 percent.
std::string ThumbnailStatus(size_t row, size_t count);

}  // namespace marvique
