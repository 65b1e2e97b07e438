#pragma once
// Pictures read from files and resized into boxes, kept between rebuilds: a
// page is rebuilt after every change, and decoding and resampling its photos
// again each time would be most of the rebuild. An entry is found by the
// file's path, size and modification time and by the box, so a photo
// replaced on disk is read anew. The cache holds at most kPictureCacheBytes
// of pixels; the pictures used longest ago go first.
//
//   auto thumb = LoadBoxedPicture(file, 150, 120, TBoxFit::Crop, TPictureDecode::ForBox);
//   image.SetPicture(*thumb, 80);
//
// Failures raise EImageError as LoadPicture does; they are not kept.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "authoring/ImageBuffer.h"

namespace marvique {

enum class TBoxFit {
  Crop,    // the largest centred crop with the box's proportions, exactly the box (CropAndFit)
  Inside,  // the whole picture inside the box, proportions kept (FitInto)
};
enum class TPictureDecode {
  Whole,   // the file decoded at its full size (LoadPicture)
  ForBox,  // a large JPEG decoded at a fraction of its size (LoadPictureForBox)
};

inline constexpr size_t kPictureCacheBytes = size_t(32) << 20;

std::shared_ptr<const TImageBuffer> LoadBoxedPicture(const std::filesystem::path& file, int32_t width,
                                                     int32_t height, TBoxFit fit, TPictureDecode decode);

// A picture resized again into a box (a thumbnail of a boxed photo), kept in
// the same way: found by a fingerprint of the pixels (known at once for a
// picture LoadBoxedPicture or ResizeKept gave), their size and the box.
std::shared_ptr<const TImageBuffer> ResizeKept(const TImageBuffer& picture, int32_t width, int32_t height,
                                               TBoxFit fit);

// EncodeJPEG (ImageJPEG.h) of a picture, and whether it has transparency,
// kept between rebuilds: the same pixels at the same quality give the bytes
// of the previous encoding. Found by a 128-bit fingerprint of the pixels and
// the size (a picture LoadBoxedPicture gave knows its fingerprint); at most
// kPictureCacheBytes / 4 of JPEG data are kept.
struct TKeptJPEG {
  std::vector<uint8_t> bytes;
  bool transparent = false;  // TImageBuffer::HasTransparency
};
TKeptJPEG EncodeJPEGKept(const TImageBuffer& picture, int quality);

// What the caches hold now (pixels and JPEG data), and emptying them (tests).
size_t PictureCacheBytes();
void ClearPictureCache();

}  // namespace marvique
