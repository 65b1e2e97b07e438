#pragma once
// A gallery project for the rebuild benchmark: the program folder's photo
// album sample with its photo list replaced by `count` distinct JPEG photos of
// 480 x 360, each 16 to 18 kB, made at set-up from the library's photos (each
// a different crop, mirror, tint and grain) and written into a scratch folder.
// Nothing of it is kept in the repository.
//
//   TGalleryPhotos photos = WriteGalleryPhotos(programDir, scratch / "photos", 60);
//   WriteGalleryProject(programDir / "default_template" / "photo_album.fls", photos.files, scratch / "gallery.fls");

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "authoring/ImageBuffer.h"
#include "authoring/ImageJPEG.h"
#include "authoring/ImageReader.h"
#include "project/FileIO.h"

namespace gallery_bench {

namespace fs = std::filesystem;
using namespace marvique;

inline constexpr int32_t kPhotoWidth = 480, kPhotoHeight = 360;
inline constexpr size_t kSmallest = 16 * 1024, kLargest = 18 * 1024;  // 60 of them make about 1 MB

struct TGalleryPhotos {
  std::vector<fs::path> files;
  uintmax_t bytes = 0;  // all of them together
};

// Photo `index` made from `source` in the `round`-th pass through the
// sources: a crop of 60 to 95 % of it (by the round) at a place of the
// photo's own, mirrored in every other round, tinted, with grain of up to
// `grain` levels, resampled to the photo size.
inline TImageBuffer PhotoVariant(const TImageBuffer& source, int index, int round, int grain) {
  const double part = 0.6 + 0.05 * (round % 8);
  TImageRect area{0, 0, std::max(1, int32_t(source.Width() * part)), std::max(1, int32_t(source.Height() * part))};
  area.Left = (source.Width() - area.Width) * ((index * 37) % 11) / 10;
  area.Top = (source.Height() - area.Height) * ((index * 53) % 7) / 6;
  TImageBuffer photo = Resample(source, kPhotoWidth, kPhotoHeight, area);
  const int tint[3] = {85 + (index * 13) % 30, 85 + (index * 29) % 30, 85 + (index * 7) % 30};  // percent
  uint32_t noise = 2463534242u + uint32_t(index);
  for (int32_t y = 0; y < photo.Height(); ++y) {
    auto row = photo.Row(y);
    if (round % 2)
      for (int32_t x = 0; x < photo.Width() / 2; ++x)
        std::swap_ranges(row.begin() + x * 4, row.begin() + x * 4 + 4, row.begin() + (photo.Width() - 1 - x) * 4);
    for (int32_t x = 0; x < photo.Width(); ++x)
      for (int c = 0; c < 3; ++c) {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        const int value = row[size_t(x) * 4 + c] * tint[c] / 100 + int(noise % uint32_t(2 * grain + 1)) - grain;
        row[size_t(x) * 4 + c] = uint8_t(std::clamp(value, 0, 255));
      }
  }
  return photo;
}

// The best quality whose encoding is at most kLargest bytes; empty when even
// the lowest quality gives more.
inline std::vector<uint8_t> EncodeWithinLimit(const TImageBuffer& photo) {
  std::vector<uint8_t> best;
  int low = 20, high = 95;
  while (low <= high) {
    const int quality = (low + high) / 2;
    std::vector<uint8_t> bytes = EncodeJPEG(photo, quality);
    if (bytes.size() <= kLargest) {
      best = std::move(bytes);
      low = quality + 1;
    } else {
      high = quality - 1;
    }
  }
  return best;
}

// Writes `count` photos named photo_NN.jpg into `folder` (made if missing),
// keeping those of an earlier run; the first n of a larger count are the n of
// a smaller one.
// Raises std::runtime_error when the library has no photos or a photo cannot
// be brought between kSmallest and kLargest bytes.
inline TGalleryPhotos WriteGalleryPhotos(const fs::path& programDir, const fs::path& folder, int count) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(programDir / "photos"))
    if (entry.path().extension() == ".jpg") names.push_back(entry.path());
  if (names.empty()) throw std::runtime_error("no JPEG photos in " + (programDir / "photos").string());
  std::sort(names.begin(), names.end());
  std::vector<TImageBuffer> sources;
  for (const fs::path& name : names) sources.push_back(LoadPicture(name));

  fs::create_directories(folder);
  TGalleryPhotos photos;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo_%02d.jpg", i + 1);
    photos.files.push_back(folder / name);
    // A photo an earlier run made is kept: photo i is the same in every run.
    std::error_code ec;
    const uintmax_t made = fs::file_size(photos.files.back(), ec);
    if (!ec && made >= kSmallest && made <= kLargest) {
      photos.bytes += made;
      continue;
    }
    const int round = i / int(sources.size());
    std::vector<uint8_t> bytes;
    // More grain until the best encoding within the limit is large enough.
    for (int grain = 4; grain <= 64 && bytes.size() < kSmallest; grain *= 2)
      bytes = EncodeWithinLimit(PhotoVariant(sources[size_t(i) % sources.size()], i, round, grain));
    if (bytes.size() < kSmallest)
      throw std::runtime_error("photo " + std::to_string(i) + " encodes to " + std::to_string(bytes.size()) + " bytes");
    WriteWholeFile(photos.files.back(), bytes);
    photos.bytes += bytes.size();
  }
  return photos;
}

// The sample project's text with its <Photos> list replaced by `photos`
// (absolute paths), written to `file`.
inline void WriteGalleryProject(const fs::path& sample, const std::vector<fs::path>& photos, const fs::path& file) {
  std::vector<uint8_t> bytes = ReadWholeFile(sample);
  std::string text(bytes.begin(), bytes.end());
  const size_t open = text.find("<Photos>"), close = text.find("</Photos>");
  if (open == std::string::npos || close == std::string::npos || close < open)
    throw std::runtime_error(sample.string() + " has no photo list");
  std::string list;
  for (const fs::path& photo : photos) list += photo.string() + "\n";
  text.replace(open + 8, close - open - 8, list);
  WriteWholeFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace gallery_bench
