#include "authoring/FlashImage.h"

#include <stdexcept>
#include <string>

#include "authoring/FlashMovie.h"
#include "authoring/PictureCache.h"
#include "swf/BitmapTags.h"
#include "swf/SWFCompression.h"

namespace marvique {

namespace {

constexpr int kProgressiveRecodeQuality = 90;

// Pictures of a movie are at most 65535 pixels each way (16-bit sizes).
void RequireMovieSize(int64_t width, int64_t height, const std::string& source) {
  RequirePictureSize(width, height, source);
  if (width > UINT16_MAX || height > UINT16_MAX)
    throw EImageError(source, "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels; a movie's pictures are at most 65535 pixels wide and high");
}

bool StartsWithSOI(const std::vector<uint8_t>& data) {
  return data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

std::unique_ptr<std::vector<uint8_t>> CopyOf(const std::unique_ptr<std::vector<uint8_t>>& p) {
  return p ? std::make_unique<std::vector<uint8_t>>(*p) : nullptr;
}

}  // namespace

TFlashImage::TFlashImage(TFlashMovie* owner, const std::filesystem::path& fileName) : TFlashIDObject(owner) {
  if (!fileName.empty()) LoadFromFile(fileName);
}

TFlashImage::~TFlashImage() = default;

void TFlashImage::Assign(const TBasedSWFObject& source) {
  auto* other = dynamic_cast<const TFlashImage*>(&source);
  if (!other || other == this) return;
  TFlashIDObject::Assign(source);
  IsJPEG = other->IsJPEG;
  Width = other->Width;
  Height = other->Height;
  FileName = other->FileName;
  JPEGData = other->JPEGData;
  AlphaData = CopyOf(other->AlphaData);
  Bitmap = other->Bitmap ? std::make_unique<TBMPReader>(*other->Bitmap) : nullptr;
  LosslessFormat = other->LosslessFormat;
  RowWidth = other->RowWidth;
  PaletteSize = other->PaletteSize;
  HasAlpha = other->HasAlpha;
  LosslessData = other->LosslessData;
}

void TFlashImage::ReleaseData() {
  std::vector<uint8_t>().swap(JPEGData);
  AlphaData.reset();
  Bitmap.reset();
  std::vector<uint8_t>().swap(LosslessData);
}

void TFlashImage::Clear() {
  IsJPEG = false;
  HasAlpha = false;
  Width = Height = 0;
  JPEGData.clear();
  AlphaData.reset();
  Bitmap.reset();
  LosslessFormat = 0;
  RowWidth = 0;
  PaletteSize = 0;
  LosslessData.clear();
}

// ---------------------------------------------------------------- loading

void TFlashImage::LoadFromFile(const std::filesystem::path& fileName) {
  // Loaded into a fresh image first, so a failure leaves this one as it was.
  TFlashImage fresh;
  switch (PictureFormatOf(fileName)) {
    case TPictureFormat::JPEG:
      fresh.LoadJPEGFile(fileName);
      break;
    case TPictureFormat::BMP:
      fresh.LoadBMPFile(fileName);
      break;
    default:
      throw EImageError::Verbatim(fileName.string(), UnsupportedFormatMessage(fileName));
  }
  Clear();
  FileName = fileName;
  IsJPEG = fresh.IsJPEG;
  Width = fresh.Width;
  Height = fresh.Height;
  JPEGData = std::move(fresh.JPEGData);
  Bitmap = std::move(fresh.Bitmap);
  LosslessFormat = fresh.LosslessFormat;
  RowWidth = fresh.RowWidth;
  PaletteSize = fresh.PaletteSize;
  HasAlpha = fresh.HasAlpha;
}

void TFlashImage::LoadJPEGFile(const std::filesystem::path& fileName) {
  const std::string source = fileName.string();
  IsJPEG = true;
  TJPEGFrame frame = ScanJPEGFileFrame(fileName);
  // Players show baseline pictures of one or three components as they are;
  // CMYK pictures they do not show.
  if (frame.Width > 0 && frame.Height > 0 && frame.Components != 4) {
    Width = static_cast<uint16_t>(frame.Width);
    Height = static_cast<uint16_t>(frame.Height);
    // Only referenced: the bytes are read when the tag is written. The walk
    // through its markers (no decoding) catches a file that was cut short.
    if (JPEGFileIsComplete(fileName)) return;
    // A file that lacks only its end-of-image marker (cut off right after its
    // picture data) is taken with the marker put back; the decoder, at an
    // eighth of the size, tells it from a file cut inside its picture.
    std::vector<uint8_t> bytes = ReadPictureFile(fileName);
    try {
      DecodeJPEG(bytes, source, 8);
    } catch (const EImageError&) {
      throw EImageError(source,
                        "not a complete JPEG file: its data ends before the end-of-image marker "
                        "(a truncated or damaged file)");
    }
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    JPEGData = std::move(bytes);
    return;
  }
  // No size in a frame header the scan knows (a progressive picture, or
  // another coding), or CMYK inks: decode it and keep it as a baseline JPEG.
  TImageBuffer picture = DecodeJPEG(ReadPictureFile(fileName), source);
  RequireMovieSize(picture.Width(), picture.Height(), source);
  JPEGData = EncodeJPEG(picture, kProgressiveRecodeQuality, false);
  Width = static_cast<uint16_t>(picture.Width());
  Height = static_cast<uint16_t>(picture.Height());
}

void TFlashImage::LoadBMPFile(const std::filesystem::path& fileName) {
  auto bitmap = std::make_unique<TBMPReader>();
  bitmap->LoadFromFile(fileName);
  RequireMovieSize(bitmap->Width(), bitmap->Height(), fileName.string());
  Bitmap = std::move(bitmap);
  Width = static_cast<uint16_t>(Bitmap->Width());
  Height = static_cast<uint16_t>(Bitmap->Height());
  SetUpLossless();
}

void TFlashImage::SetJPEGData(std::span<const uint8_t> data, uint16_t width, uint16_t height) {
  Clear();
  IsJPEG = true;
  Width = width;
  Height = height;
  JPEGData.assign(data.begin(), data.end());
}

void TFlashImage::SetPicture(const TImageBuffer& picture, int quality) {
  RequireMovieSize(picture.Width(), picture.Height(), FileName.empty() ? "picture" : FileName.string());
  TKeptJPEG encoded = EncodeJPEGKept(picture, quality);
  SetJPEGData(std::move(encoded.bytes), static_cast<uint16_t>(picture.Width()),
              static_cast<uint16_t>(picture.Height()));
  if (!encoded.transparent) return;
  FillAlpha(255);
  const std::vector<uint8_t>& rgba = picture.Bytes();
  std::vector<uint8_t>& alpha = *AlphaData;
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * TImageBuffer::kChannels + 3];
}

void TFlashImage::FillAlpha(uint8_t value) {
  if (!IsJPEG) throw std::logic_error("only JPEG pictures take an alpha plane");
  AlphaData = std::make_unique<std::vector<uint8_t>>(size_t{Width} * Height, value);
}

void TFlashImage::SetAlpha(int32_t x, int32_t y, uint8_t value) {
  if (x < 0 || y < 0 || x >= Width || y >= Height)
    throw std::out_of_range("alpha of pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside the " + std::to_string(Width) + " x " + std::to_string(Height) +
                            " picture");
  if (!AlphaData) FillAlpha(255);
  (*AlphaData)[static_cast<size_t>(x) + static_cast<size_t>(y) * Width] = value;
}

// ---------------------------------------------------------------- writing

bool TFlashImage::WritesAlpha() const { return IsJPEG ? AlphaData != nullptr : HasAlpha; }

uint16_t TFlashImage::TagCode() const {
  if (IsJPEG) return AlphaData ? 35 : 21;
  return HasAlpha ? 36 : 20;
}

uint8_t TFlashImage::MinVersion() const { return WritesAlpha() ? 3 : 2; }

std::vector<uint8_t> TFlashImage::JPEGBytes() const {
  if (!JPEGData.empty()) return JPEGData;
  if (FileName.empty())
    throw EImageError("image " + std::to_string(CharacterId), "holds no picture to write");
  std::vector<uint8_t> bytes = ReadPictureFile(FileName);
  if (!StartsWithSOI(bytes))
    throw EImageError(FileName.string(), "is no longer a JPEG file (it changed after it was loaded)");
  return bytes;
}

bool TFlashImage::PlainJPEGBlock() const { return Owner && Owner->GetVersion() >= 8; }

void TFlashImage::WriteToStream(TBitsEngine& be) {
  if (IsJPEG) {
    std::unique_ptr<TSWFDefineBits> tag;
    if (AlphaData) {
      auto jpeg3 = std::make_unique<TSWFDefineBitsJPEG3>();
      DeflateAppend(jpeg3->AlphaData, *AlphaData, {});
      tag = std::move(jpeg3);
    } else {
      tag = std::make_unique<TSWFDefineBitsJPEG2>();
    }
    tag->CharacterID = CharacterId;
    tag->Data = JPEGBytes();
    // Movies before version 8 carry FF D9 FF D8 in front of the file's own
    // FF D8; from version 8 on the format has the JPEG file alone.
    tag->MarkersAsRead = PlainJPEGBlock() && StartsWithSOI(tag->Data);
    tag->WriteToStream(be);
    return;
  }
  if (!Bitmap) throw EImageError("image " + std::to_string(CharacterId), "holds no picture to write");
  if (LosslessData.empty()) BuildLosslessData();
  std::unique_ptr<TSWFDefineBitsLossless> tag;
  if (HasAlpha)
    tag = std::make_unique<TSWFDefineBitsLossless2>();
  else
    tag = std::make_unique<TSWFDefineBitsLossless>();
  tag->CharacterID = CharacterId;
  tag->BitmapFormat = LosslessFormat == 1 ? 5 : LosslessFormat;
  tag->BitmapWidth = Width;
  tag->BitmapHeight = Height;
  if (LosslessFormat == 3) tag->BitmapColorTableSize = static_cast<uint8_t>(PaletteSize - 1);
  tag->Data = LosslessData;
  tag->WriteToStream(be);
}

}  // namespace marvique
