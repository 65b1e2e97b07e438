#include "authoring/ImageReader.h"

#include <algorithm>
#include <cctype>

namespace marvique {

std::string UpperExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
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
  throw EImageError::Verbatim(file.string(), UnsupportedFormatMessage(file));
}

}  // namespace marvique
