#include "authoring/PictureCache.h"

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "authoring/ImageJPEG.h"
#include "authoring/ImageReader.h"
#include "swf/RecentCache.h"

namespace marvique {
namespace {

// A 128-bit fingerprint of the pixels: four lanes of 64-bit multiply and
// rotate over 32 bytes a step (about a instruction a byte, far below the cost
// of the encoding it spares), folded two different ways.
struct TFingerprint {
  uint64_t a = 0, b = 0;
  bool operator==(const TFingerprint&) const = default;
};

TFingerprint Fingerprint(const std::vector<uint8_t>& bytes) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  const size_t whole = bytes.size() / 32 * 32;
  for (size_t i = 0; i < whole; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i + size_t(k) * 8, 8);
      lane[k] = std::rotl((lane[k] ^ word) * kMul, 31);
    }
  for (size_t i = whole; i < bytes.size(); ++i) lane[i % 4] = std::rotl((lane[i % 4] ^ bytes[i]) * kMul, 31);
  auto mix = [](uint64_t h) {
    h ^= h >> 33, h *= 0xFF51AFD7ED558CCDull, h ^= h >> 33, h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  };
  const uint64_t n = bytes.size();
  return {mix(lane[0] ^ std::rotl(lane[1], 17) ^ std::rotl(lane[2], 29) ^ std::rotl(lane[3], 43) ^ n),
          mix(lane[3] ^ std::rotl(lane[2], 11) ^ std::rotl(lane[1], 23) ^ std::rotl(lane[0], 37) ^ ~n)};
}

size_t PixelBytes(const TImageBuffer& picture) { return picture.Bytes().size(); }

// ---- resized pictures, by file or by pixels, and box

struct TPictureKey {
  std::string path;  // the file read; empty for pixels resized again
  uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  TFingerprint pixels;  // the pixels resized again, and their size
  int32_t pixelsWidth = 0, pixelsHeight = 0;
  int32_t width = 0, height = 0;
  TBoxFit fit = TBoxFit::Crop;
  TPictureDecode decode = TPictureDecode::Whole;

  bool operator==(const TPictureKey& o) const {
    return std::tie(path, size, modified, pixels, pixelsWidth, pixelsHeight, width, height, fit, decode) ==
           std::tie(o.path, o.size, o.modified, o.pixels, o.pixelsWidth, o.pixelsHeight, o.width, o.height, o.fit,
                    o.decode);
  }
};

// A kept picture knows its fingerprint, so that encoding it needs no pass over its pixels.
struct TKeptPicture {
  std::shared_ptr<const TImageBuffer> picture;
  TFingerprint fingerprint;
};
size_t KeptPictureBytes(const TKeptPicture& kept) { return PixelBytes(*kept.picture); }

auto& Pictures() {
  static TRecentCache<TPictureKey, TKeptPicture, KeptPictureBytes> cache(kPictureCacheBytes);
  return cache;
}

// ---- JPEG encodings, by pixels and quality

struct TEncodingKey {
  TFingerprint pixels;
  int32_t width = 0, height = 0;
  int quality = 0;
  bool operator==(const TEncodingKey&) const = default;
};
size_t EncodingBytes(const TKeptJPEG& kept) { return kept.bytes.size(); }

auto& Encodings() {
  static TRecentCache<TEncodingKey, TKeptJPEG, EncodingBytes> cache(kPictureCacheBytes / 4);
  return cache;
}

// The fingerprint of a picture: known without a pass over its pixels for
// one the cache holds (found by its address, which stays its own while kept).
TFingerprint FingerprintOf(const TImageBuffer& picture) {
  std::optional<TKeptPicture> known =
      Pictures().FindValue([&](const TKeptPicture& kept) { return kept.picture.get() == &picture; });
  return known ? known->fingerprint : Fingerprint(picture.Bytes());
}

TImageBuffer Resized(const TImageBuffer& source, int32_t width, int32_t height, TBoxFit fit) {
  return fit == TBoxFit::Crop ? CropAndFit(source, width, height) : FitInto(source, width, height);
}

std::shared_ptr<const TImageBuffer> Keep(TPictureKey key, TImageBuffer resized) {
  auto picture = std::make_shared<const TImageBuffer>(std::move(resized));
  Pictures().Keep(std::move(key), {picture, Fingerprint(picture->Bytes())});
  return picture;
}

}  // namespace

std::shared_ptr<const TImageBuffer> LoadBoxedPicture(const std::filesystem::path& file, int32_t width,
                                                     int32_t height, TBoxFit fit, TPictureDecode decode) {
  std::error_code sizeError, timeError;
  TPictureKey key;
  key.path = file.string();
  key.size = std::filesystem::file_size(file, sizeError);
  key.modified = std::filesystem::last_write_time(file, timeError);
  key.width = width, key.height = height, key.fit = fit, key.decode = decode;
  const bool keyed = !sizeError && !timeError;
  if (keyed)
    if (auto found = Pictures().Find(key)) return found->picture;

  TImageBuffer source = decode == TPictureDecode::ForBox ? LoadPictureForBox(file, width, height, fit == TBoxFit::Crop)
                                                         : LoadPicture(file);
  if (!keyed) return std::make_shared<const TImageBuffer>(Resized(source, width, height, fit));
  return Keep(std::move(key), Resized(source, width, height, fit));
}

std::shared_ptr<const TImageBuffer> ResizeKept(const TImageBuffer& picture, int32_t width, int32_t height,
                                               TBoxFit fit) {
  TPictureKey key;
  key.pixels = FingerprintOf(picture);
  key.pixelsWidth = picture.Width(), key.pixelsHeight = picture.Height();
  key.width = width, key.height = height, key.fit = fit;
  if (auto found = Pictures().Find(key)) return found->picture;
  return Keep(std::move(key), Resized(picture, width, height, fit));
}

TKeptJPEG EncodeJPEGKept(const TImageBuffer& picture, int quality) {
  const TEncodingKey key{FingerprintOf(picture), picture.Width(), picture.Height(), quality};
  if (auto found = Encodings().Find(key)) return std::move(*found);
  TKeptJPEG kept{EncodeJPEG(picture, quality), picture.HasTransparency()};
  Encodings().Keep(key, kept);
  return kept;
}

size_t PictureCacheBytes() { return Pictures().Bytes() + Encodings().Bytes(); }

void ClearPictureCache() {
  Pictures().Clear();
  Encodings().Clear();
}

}  // namespace marvique
