#pragma once
// TFlashImage: a bitmap character. JPEG pictures are written as
// DefineBitsJPEG2, or DefineBitsJPEG3 with a zlib-compressed alpha plane once
// one is set; BMP pictures as DefineBitsLossless, or DefineBitsLossless2 when
// they carry transparency. The JPEG file goes into the tag unchanged: alone in
// movies of version 8 and later, after FF D9 FF D8 in older movies (the form
// players of those versions were given). Pictures are shown through a shape's
// bitmap fill:
//
//   TFlashImage& image = movie.AddImage("photos/logo.jpg");
//   TFlashShape& frame = movie.AddRectangle(0, 0, image.Width, image.Height);
//   frame.AddImageFill(image, image.Width, image.Height, ifmClip);
//   movie.PlaceObject(&frame, 1);
//
// PNG pictures and resized pictures go in as JPEG data with their alpha:
//
//   TFlashImage& icon = movie.AddImage();
//   icon.SetPicture(LoadPicture("photos/icon/home.png"), 75);
//
// A JPEG file whose header gives its size is only referenced: its bytes are
// read when the tag is written. Loading problems raise EImageError from the
// constructor (so AddImage creates nothing).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "authoring/FlashObject.h"
#include "authoring/ImageReader.h"

namespace marvique {

class TFlashImage : public TFlashIDObject {
 public:
  // With a file name the picture is loaded (LoadFromFile); otherwise the
  // image stays empty until SetJPEGData or SetPicture.
  explicit TFlashImage(TFlashMovie* owner = nullptr, const std::filesystem::path& fileName = {});
  ~TFlashImage() override;

  // Copies every field and the data (the BMP pixels too).
  void Assign(const TBasedSWFObject& source) override;
  // 3 when written as DefineBitsJPEG3 or DefineBitsLossless2, else 2.
  uint8_t MinVersion() const override;
  void WriteToStream(TBitsEngine& be) override;
  bool IsResourceDefinition() const override { return true; }

  // JPG and JPEG files (referenced, or decoded and re-encoded as baseline
  // JPEG at quality 90 when the header scan finds no size, as for progressive
  // files) and BMP files (the lossless form). Any other extension raises
  // EImageError with the message: Image format "EXT" not supported!
  // A missing, unreadable, cut-short or broken file raises EImageError.
  void LoadFromFile(const std::filesystem::path& fileName);
  // JPEG file data of a width x height picture: replaces what the image held
  // (alpha plane and lossless form included) with a copy of `data`.
  void SetJPEGData(std::span<const uint8_t> data, uint16_t width, uint16_t height);
  // The picture's colours as JPEG data at `quality`; when some pixel is less
  // than opaque, its alpha plane too (DefineBitsJPEG3). Raises EImageError
  // for an empty picture or one wider or higher than 65535 pixels.
  void SetPicture(const TImageBuffer& picture, int quality);
  // Creates the alpha plane with every byte `value` (JPEG images only).
  void FillAlpha(uint8_t value);
  // Alpha of pixel (x, y), y counted from the top; creates an opaque plane
  // first when there is none. Raises std::out_of_range outside the picture.
  void SetAlpha(int32_t x, int32_t y, uint8_t value);

  // Lets go of the picture's bytes once it is written into a movie that is
  // only saved after (a large album's photos are most of its movie); the
  // image writes nothing useful again.
  void ReleaseData();

  // Whether the tag written is DefineBitsJPEG3 or DefineBitsLossless2.
  bool WritesAlpha() const;
  // The code of the tag written: 21, 35, 20 or 36.
  uint16_t TagCode() const;

  bool IsJPEG = false;
  uint16_t Width = 0, Height = 0;
  std::filesystem::path FileName;
  // The JPEG bytes; empty while the picture is a reference to FileName.
  std::vector<uint8_t> JPEGData;
  // One alpha byte per pixel, rows top to bottom (JPEG images only).
  std::unique_ptr<std::vector<uint8_t>> AlphaData;
  // The pixels of a BMP picture.
  std::unique_ptr<TBMPReader> Bitmap;
  uint8_t LosslessFormat = 0;  // 3 colour-mapped, 4 15-bit, 5 24-bit, 1 a 32-bit picture (written as 5)
  uint16_t RowWidth = 0;       // pixels per row in the lossless data, fill included
  int PaletteSize = 0;
  bool HasAlpha = false;              // the lossless form carries alpha
  std::vector<uint8_t> LosslessData;  // zlib-compressed pixels, built on the first write

 private:
  void Clear();
  void LoadJPEGFile(const std::filesystem::path& fileName);
  void LoadBMPFile(const std::filesystem::path& fileName);
  void SetUpLossless();
  void BuildLosslessData();
  std::vector<uint8_t> JPEGBytes() const;
  bool PlainJPEGBlock() const;
};

}  // namespace marvique
