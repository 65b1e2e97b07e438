#include "swf/SWFCompression.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "swf/SWFError.h"

namespace marvique {

namespace {

constexpr size_t kChunk = 64 * 1024;

// Makes room for the decoder's next output: grows the buffer geometrically
// (never past maxSize) instead of trusting the announced length up front.
void Grow(std::vector<uint8_t>& out, size_t used, size_t expected, size_t maxSize) {
  size_t want = std::max(used + kChunk, std::min(expected, used * 2));
  out.resize(std::min(std::max(want, used + 1), maxSize));
}

// What the decoder saw when it stopped, and the verdict on it.
std::vector<uint8_t> Finish(std::vector<uint8_t> out, size_t used, bool streamEnded, size_t expected,
                            const std::string& source, std::vector<std::string>& warnings) {
  out.resize(used);
  if (!streamEnded && used < expected)
    throw ESWFReadError(source + ": the compressed body is cut short: it holds " + std::to_string(used) +
                        " of the " + std::to_string(expected) + " bytes the header announces");
  if (expected == 0)
    warnings.push_back("the header's file length is smaller than the header; the compressed body holds " +
                       std::to_string(used) + " bytes");
  else if (used != expected)
    warnings.push_back("the header announces " + std::to_string(expected) +
                       " bytes after the first 8, the compressed body holds " + std::to_string(used));
  return out;
}

[[noreturn]] void TooLarge(const std::string& source, size_t maxSize) {
  throw ESWFReadError(source + ": the decompressed body is larger than " + std::to_string(maxSize >> 20) +
                      " MiB, more than this program reads");
}

}  // namespace

void DeflateAppend(std::vector<uint8_t>& dest, std::span<const std::span<const uint8_t>> parts,
                   const std::function<void(size_t consumed)>& progress) {
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw ESWFError("zlib: cannot start compression");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, deflateEnd);
  size_t total = 0;
  for (std::span<const uint8_t> part : parts) total += part.size();
  // Room for the whole stream at once: growing by doubling would hold the
  // old and the new buffer together, a large movie's compressed size twice over.
  dest.reserve(dest.size() + deflateBound(&z, uLong(std::min<size_t>(total, ULONG_MAX))));
  size_t part = 0, inPart = 0, offered = 0;
  int flush = Z_NO_FLUSH;
  do {
    while (z.avail_in == 0 && part < parts.size()) {
      if (inPart == parts[part].size()) {
        ++part, inPart = 0;
        continue;
      }
      size_t n = std::min(kChunk, parts[part].size() - inPart);
      z.next_in = const_cast<Bytef*>(parts[part].data() + inPart);
      z.avail_in = static_cast<uInt>(n);
      inPart += n;
      offered += n;
    }
    flush = offered == total ? Z_FINISH : Z_NO_FLUSH;
    size_t start = dest.size();
    dest.resize(start + kChunk);
    z.next_out = dest.data() + start;
    z.avail_out = static_cast<uInt>(kChunk);
    int rc = deflate(&z, flush);
    dest.resize(start + kChunk - z.avail_out);
    if (rc == Z_STREAM_ERROR) throw ESWFError("zlib: compression failed");
    if (progress) progress(offered - z.avail_in);
    if (rc == Z_STREAM_END) break;
  } while (true);
}

void DeflateAppend(std::vector<uint8_t>& dest, std::span<const uint8_t> data,
                   const std::function<void(size_t consumed)>& progress) {
  const std::span<const uint8_t> parts[] = {data};
  DeflateAppend(dest, parts, progress);
}

std::vector<uint8_t> InflateBody(std::span<const uint8_t> compressed, size_t expected, size_t maxSize,
                                 const std::string& source, std::vector<std::string>& warnings) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw ESWFError("zlib: cannot start decompression");
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  z.next_in = const_cast<Bytef*>(compressed.data());
  std::vector<uint8_t> out;
  size_t used = 0, offered = 0;
  bool ended = false;
  while (true) {
    if (z.avail_in == 0) {
      size_t n = std::min<size_t>(compressed.size() - offered, 1u << 30);
      z.avail_in = static_cast<uInt>(n);
      offered += n;
    }
    if (used == out.size()) {
      if (used >= maxSize) TooLarge(source, maxSize);
      Grow(out, used, expected, maxSize);
    }
    z.next_out = out.data() + used;
    z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - used, 1u << 30));
    uInt before = z.avail_out;
    int rc = inflate(&z, Z_NO_FLUSH);
    used += before - z.avail_out;
    if (rc == Z_STREAM_END) {
      ended = true;
      break;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
      throw ESWFReadError(source + ": the compressed body is corrupt (zlib: " + (z.msg ? z.msg : "error") + ")");
    // Z_BUF_ERROR or Z_OK without progress: the input is used up.
    if (z.avail_in == 0 && offered == compressed.size() && before == z.avail_out) break;
  }
  return Finish(std::move(out), used, ended, expected, source, warnings);
}

std::vector<uint8_t> LzmaBody(std::span<const uint8_t> propsAndData, size_t expected, size_t maxSize,
                              const std::string& source, std::vector<std::string>& warnings) {
  if (propsAndData.size() < 5) throw ESWFReadError(source + ": the LZMA header is cut short");
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  if (lzma_properties_decode(&filters[0], nullptr, propsAndData.data(), 5) != LZMA_OK)
    throw ESWFReadError(source + ": the LZMA properties are invalid");
  // lzma_properties_decode allocated the options with malloc.
  std::unique_ptr<void, void (*)(void*)> optionsGuard(filters[0].options, free);
  // The decoder allocates the dictionary the properties ask for (up to 4 GiB).
  // It never needs to be larger than the data it decodes, so it is bounded by
  // the announced length (at least 1 MiB, to allow for a header that says too
  // little) and by the largest body read.
  auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
  size_t bound = expected > 0 ? std::min(maxSize, std::max(expected, size_t{1} << 20)) : maxSize;
  options->dict_size = static_cast<uint32_t>(
      std::clamp<size_t>(options->dict_size, LZMA_DICT_SIZE_MIN, std::max<size_t>(bound, LZMA_DICT_SIZE_MIN)));
  lzma_stream z = LZMA_STREAM_INIT;
  if (lzma_raw_decoder(&z, filters) != LZMA_OK) throw ESWFReadError(source + ": cannot start LZMA decoding");
  std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> guard(&z, lzma_end);
  z.next_in = propsAndData.data() + 5;
  z.avail_in = propsAndData.size() - 5;
  std::vector<uint8_t> out;
  size_t used = 0;
  bool ended = false;
  while (true) {
    if (used == out.size()) {
      if (used >= maxSize) TooLarge(source, maxSize);
      // Without an end marker the stream just stops; decode no further than announced.
      Grow(out, used, expected, maxSize);
    }
    z.next_out = out.data() + used;
    z.avail_out = out.size() - used;
    size_t before = z.avail_out;
    lzma_ret rc = lzma_code(&z, LZMA_RUN);
    used += before - z.avail_out;
    if (rc == LZMA_STREAM_END) {
      ended = true;
      break;
    }
    if (rc != LZMA_OK && rc != LZMA_BUF_ERROR)
      throw ESWFReadError(source + ": the LZMA body is corrupt (code " + std::to_string(static_cast<int>(rc)) + ")");
    if (expected > 0 && used >= expected && z.avail_in == 0) break;
    if (z.avail_in == 0 && before == z.avail_out) break;
  }
  return Finish(std::move(out), used, ended, expected, source, warnings);
}

}  // namespace marvique
