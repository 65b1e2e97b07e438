#pragma once
// Reading pictures: JPEG (libjpeg-turbo), PNG (libpng) and BMP (our own
// reader) files into TImageBuffer, and everything the builders need to turn
// them into pictures of a movie: resizing (ImageBuffer.h), JPEG encoding at a
// chosen quality (ImageJPEG.h), the BMP reader (ImageBMP.h).
//
//   TImageBuffer icon = LoadPicture("photos/icon/home.png");   // with its alpha
//   TFlashImage& image = movie.AddImage();
//   image.SetPicture(FitInto(icon, 64, 64), 75);                // FlashImage.h
//
// Every failure raises EImageError naming the file and the problem.

#include <filesystem>
#include <string>

#include "authoring/ImageBMP.h"
#include "authoring/ImageBuffer.h"
#include "authoring/ImageFile.h"
#include "authoring/ImageJPEG.h"
#include "authoring/ImagePNG.h"

namespace marvique {

enum class TPictureFormat { Unknown, JPEG, PNG, BMP };

// The format a file name's extension names (compared without letter case):
// .jpg and .jpeg, .png, .bmp.
TPictureFormat PictureFormatOf(const std::filesystem::path& file);

// The extension without its dot, in upper case ("PNG" for picture.png).
std::string UpperExtension(const std::filesystem::path& file);

// The message for a file whose format is not taken: Image format "EXT" not supported!
std::string UnsupportedFormatMessage(const std::filesystem::path& file);

// A JPEG, PNG or BMP file decoded by its extension. Raises EImageError for a
// missing or unreadable file, a broken picture, or another extension (with
// UnsupportedFormatMessage as the message).
TImageBuffer LoadPicture(const std::filesystem::path& file);

// The same for a picture that will be resized into a width x height box
// (cropped to fill it with `crop`, else fitted inside): a JPEG much larger
// than the box is decoded at a half, a quarter or an eighth of its size, but
// still at least twice the size it is shown at, which spares most of the
// memory and time a large photo takes. Resize the result as usual.
TImageBuffer LoadPictureForBox(const std::filesystem::path& file, int32_t width, int32_t height, bool crop);

}  // namespace marvique
