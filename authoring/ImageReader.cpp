/*
 * Chooses a decoder by the file's extension, and for a JPEG bound for a known box it picks a
 * libjpeg scaling factor before decoding. UpperExtension feeds both PictureFormatOf and the
 * unsupported-format message, so both use the same extension text. LoadPictureForBox reads the
 * file once and takes the full size from the header. It then works out the part of the picture
 * that is shown and the size it is shown at. Finally it passes the largest denominator that still
 * leaves the part at least twice the shown size in both directions.
 */
#include "authoring/ImageReader.h"

#include <algorithm>
#include <cctype>

namespace marvique {

std::string UpperExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  // The cast through unsigned char is needed because toupper is undefined for negative char
  // values, such as bytes of non-ASCII names.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return ext;
}

TPictureFormat PictureFormatOf(const std::filesystem::path& file) {
  std::string ext = UpperExtension(file);
  if (ext == "JPG" || ext == "JPEG") return TPictureFormat::JPEG;
  if (ext == "PNG") return TPictureFormat::PNG;
  if (ext == "BMP") return TPictureFormat::BMP;
  return TPictureFormat::Unknown;
}

std::string UnsupportedFormatMessage(const std::filesystem::path& file) {
  return "Image format \"" + UpperExtension(file) + "\" not supported!";
}

TImageBuffer LoadPicture(const std::filesystem::path& file) {
  switch (PictureFormatOf(file)) {
    case TPictureFormat::JPEG:
      return DecodeJPEG(ReadPictureFile(file), file.string());
    case TPictureFormat::PNG:
      return DecodePNG(ReadPictureFile(file), file.string());
    case TPictureFormat::BMP: {
      TBMPReader bmp;
      bmp.LoadFromFile(file);
      return bmp.ToImage();
    }
    case TPictureFormat::Unknown:
      break;
  }
  // Reached only for Unknown, because every known format returns inside the switch.
  throw EImageError::Verbatim(file.string(), UnsupportedFormatMessage(file));
}

TImageBuffer LoadPictureForBox(const std::filesystem::path& file, int32_t width, int32_t height, bool crop) {
  // Other formats, and a box with no area, take the plain path with no scaling.
  if (PictureFormatOf(file) != TPictureFormat::JPEG || width < 1 || height < 1) return LoadPicture(file);
  const std::string source = file.string();
  const std::vector<uint8_t> data = ReadPictureFile(file);
  const TJPEGHeader header = ReadJPEGHeader(data, source);
  const TImageSize picture{header.Width, header.Height}, box{width, height};
  // A header that reports no size leaves nothing to compare, so the picture is decoded at full
  // size.
  if (picture.Width < 1 || picture.Height < 1) return DecodeJPEG(data, source);
  // The part of the picture that is shown, and the size it is shown at.
  const TImageRect part = crop ? CropForAspect(picture, box) : TImageRect{0, 0, picture.Width, picture.Height};
  const TImageSize shown = crop ? box : FitSize(picture, box);
  int denominator = 1;
  // The largest factor is tried first, so the first that passes wins. Example: a 4000 x 3000 part
  // shown at 200 x 150 gives 500 x 375 at 8, which is at least 400 x 300, so 8 is taken.
  for (int d : {8, 4, 2})
    if (part.Width / d >= 2 * shown.Width && part.Height / d >= 2 * shown.Height) {
      denominator = d;
      break;
    }
  return DecodeJPEG(data, source, denominator);
}

}  // namespace marvique
