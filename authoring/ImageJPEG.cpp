// Decoding and encoding through libjpeg. The library reports fatal errors by
// calling error_exit, which must not return; ours jumps back with longjmp to
// the one function of each job that called setjmp. Those functions hold no
// object with a destructor (everything the jump could skip lives in the job,
// owned by the caller), so the jump leaves no C++ object half-alive; the job's
// destructor releases the library's state afterwards.

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

#include "authoring/ImageJPEG.h"

namespace marvique {

namespace {

struct TJPEGError {
  jpeg_error_mgr Manager;  // first, so the library's pointer to it is a pointer to this
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  // The data's end-of-image marker was put back: meeting it before the
  // picture is complete means the data was cut inside the picture.
  bool EndRestored;
};

extern "C" {

static void JPEGErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<TJPEGError*>(info->err);
  info->err->format_message(info, error->Message);
  std::longjmp(error->Jump, 1);
}

// Warnings are not printed. Data that ends before the picture does is an
// error here (libjpeg would fill the rest with grey and carry on).
static void JPEGEmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || (code == JWRN_HIT_MARKER && reinterpret_cast<TJPEGError*>(info->err)->EndRestored))
    JPEGErrorExit(info);
  ++info->err->num_warnings;
}

static void JPEGOutputMessage(j_common_ptr) {}

}  // extern "C"

void InstallErrorHandler(TJPEGError& error) {
  jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JPEGErrorExit;
  error.Manager.emit_message = JPEGEmitMessage;
  error.Manager.output_message = JPEGOutputMessage;
  error.Message[0] = '\0';
  error.EndRestored = false;
}

// ---------------------------------------------------------------- decoding

struct TDecodeJob {
  explicit TDecodeJob(std::span<const uint8_t> data) : Data(data) {
    InstallErrorHandler(Error);
    Info.err = &Error.Manager;
  }
  ~TDecodeJob() {
    if (Created) jpeg_destroy_decompress(&Info);
  }
  TDecodeJob(const TDecodeJob&) = delete;
  TDecodeJob& operator=(const TDecodeJob&) = delete;

  void Allocate() {
    Picture = TImageBuffer(static_cast<int32_t>(Info.output_width), static_cast<int32_t>(Info.output_height));
    if (Info.out_color_space == JCS_CMYK) RowBuffer.resize(static_cast<size_t>(Info.output_width) * 4);
  }
  unsigned char* RowTarget(JDIMENSION y) {
    return Info.out_color_space == JCS_CMYK ? RowBuffer.data() : Picture.Row(static_cast<int32_t>(y)).data();
  }
  // CMYK rows become RGB; Adobe's files store the inks inverted.
  void FinishRow(JDIMENSION y) {
    if (Info.out_color_space != JCS_CMYK) return;
    std::span<uint8_t> out = Picture.Row(static_cast<int32_t>(y));
    bool inverted = Info.saw_Adobe_marker;
    for (size_t x = 0; x < Info.output_width; ++x) {
      const uint8_t* p = &RowBuffer[x * 4];
      int k = inverted ? p[3] : 255 - p[3];
      for (int ch = 0; ch < 3; ++ch) {
        int ink = inverted ? p[ch] : 255 - p[ch];
        out[x * 4 + static_cast<size_t>(ch)] = static_cast<uint8_t>(ink * k / 255);
      }
      out[x * 4 + 3] = 255;
    }
  }

  std::span<const uint8_t> Data;
  jpeg_decompress_struct Info{};
  TJPEGError Error{};
  bool Created = false;
  bool TooLarge = false;
  TImageBuffer Picture;
  std::vector<uint8_t> RowBuffer;
};

// Reads the header, and with `decode` the picture at 1 / `scaleDenominator`
// of its size. False after a library error.
bool RunDecode(TDecodeJob& job, bool decode, int scaleDenominator = 1) {
  if (setjmp(job.Error.Jump)) return false;
  jpeg_create_decompress(&job.Info);
  job.Created = true;
  jpeg_mem_src(&job.Info, job.Data.data(), static_cast<unsigned long>(job.Data.size()));
  jpeg_read_header(&job.Info, TRUE);
  if (!decode) return true;
  job.Info.scale_num = 1;
  job.Info.scale_denom = static_cast<unsigned>(scaleDenominator);
  jpeg_calc_output_dimensions(&job.Info);
  if (static_cast<int64_t>(job.Info.output_width) * job.Info.output_height > kMaxPicturePixels) {
    job.TooLarge = true;
    return true;
  }
  bool cmyk = job.Info.jpeg_color_space == JCS_CMYK || job.Info.jpeg_color_space == JCS_YCCK;
  job.Info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&job.Info);
  job.Allocate();
  while (job.Info.output_scanline < job.Info.output_height) {
    JDIMENSION y = job.Info.output_scanline;
    JSAMPROW row = job.RowTarget(y);
    jpeg_read_scanlines(&job.Info, &row, 1);
    job.FinishRow(y);
  }
  jpeg_finish_decompress(&job.Info);
  return true;
}

[[noreturn]] void RaiseJPEGError(const TDecodeJob& job, const std::string& source) {
  std::string problem = job.Error.Message;
  const int code = job.Error.Manager.msg_code;
  if (code == JWRN_JPEG_EOF || (code == JWRN_HIT_MARKER && job.Error.EndRestored))
    problem = "the JPEG data ends early (truncated file)";
  throw EImageError(source, "not a readable JPEG picture: " + problem);
}

// ---------------------------------------------------------------- encoding

struct TEncodeJob {
  explicit TEncodeJob(const TImageBuffer& picture) : Picture(picture) {
    InstallErrorHandler(Error);
    Info.err = &Error.Manager;
  }
  ~TEncodeJob() {
    if (Created) jpeg_destroy_compress(&Info);
    std::free(Output);  // allocated by jpeg_mem_dest with malloc
  }
  TEncodeJob(const TEncodeJob&) = delete;
  TEncodeJob& operator=(const TEncodeJob&) = delete;

  const TImageBuffer& Picture;
  jpeg_compress_struct Info{};
  TJPEGError Error{};
  bool Created = false;
  unsigned char* Output = nullptr;
  unsigned long OutputSize = 0;
};

bool RunEncode(TEncodeJob& job, int quality, bool progressive) {
  if (setjmp(job.Error.Jump)) return false;
  jpeg_create_compress(&job.Info);
  job.Created = true;
  jpeg_mem_dest(&job.Info, &job.Output, &job.OutputSize);
  job.Info.image_width = static_cast<JDIMENSION>(job.Picture.Width());
  job.Info.image_height = static_cast<JDIMENSION>(job.Picture.Height());
  job.Info.input_components = TImageBuffer::kChannels;
  job.Info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&job.Info);
  jpeg_set_quality(&job.Info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&job.Info);
  jpeg_start_compress(&job.Info, TRUE);
  while (job.Info.next_scanline < job.Info.image_height) {
    // libjpeg takes non-const rows but only reads them.
    auto* row = const_cast<JSAMPROW>(job.Picture.Row(static_cast<int32_t>(job.Info.next_scanline)).data());
    jpeg_write_scanlines(&job.Info, &row, 1);
  }
  jpeg_finish_compress(&job.Info);
  return true;
}

}  // namespace

TJPEGHeader ReadJPEGHeader(std::span<const uint8_t> data, const std::string& source) {
  TDecodeJob job(data);
  if (!RunDecode(job, false)) RaiseJPEGError(job, source);
  return {static_cast<int32_t>(job.Info.image_width), static_cast<int32_t>(job.Info.image_height),
          job.Info.num_components, job.Info.progressive_mode != 0};
}

TImageBuffer DecodeJPEG(std::span<const uint8_t> data, const std::string& source, int scaleDenominator) {
  if (scaleDenominator != 1 && scaleDenominator != 2 && scaleDenominator != 4 && scaleDenominator != 8)
    scaleDenominator = 1;
  {
    TDecodeJob job(data);
    if (RunDecode(job, true, scaleDenominator)) {
      if (job.TooLarge) RequirePictureSize(job.Info.output_width, job.Info.output_height, source);
      return std::move(job.Picture);
    }
    if (job.Error.Manager.msg_code != JWRN_JPEG_EOF) RaiseJPEGError(job, source);
  }
  // The data ended early. With its end-of-image marker put back, a picture
  // whose data is all there decodes without meeting the marker too soon:
  // only the marker was missing, and players show such a picture.
  std::vector<uint8_t> ended(data.begin(), data.end());
  ended.push_back(0xFF);
  ended.push_back(0xD9);
  TDecodeJob job(ended);
  job.Error.EndRestored = true;
  if (!RunDecode(job, true, scaleDenominator))
    throw EImageError(source, "not a readable JPEG picture: the JPEG data ends early (truncated file)");
  if (job.TooLarge) RequirePictureSize(job.Info.output_width, job.Info.output_height, source);
  return std::move(job.Picture);
}

std::vector<uint8_t> EncodeJPEG(const TImageBuffer& picture, int quality, bool progressive) {
  if (picture.Empty()) throw EImageError("JPEG encoder", "the picture to encode is empty");
  TEncodeJob job(picture);
  if (!RunEncode(job, std::clamp(quality, 1, 100), progressive))
    throw EImageError("JPEG encoder", job.Error.Message);
  return std::vector<uint8_t>(job.Output, job.Output + job.OutputSize);
}

}  // namespace marvique
