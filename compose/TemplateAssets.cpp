/*
 * Finds template and component movies in the program folder, reads or unpacks their bytes and
 * turns every lower-level read, parse or import error into ETemplateAssetError. FindTemplate
 * searches the stores in turn (override SWF, packed AVI, template folder), each matched ignoring
 * case. LoadAsset then unpacks packed files before reading the frame box, so an asset's Data is
 * plain SWF bytes. The packed form is zlib at the fastest level split into nibbles; unpacking
 * joins the nibbles and inflates with a hand-checked header so that a cut-short checksum is
 * tolerated. PackLooseOverride converts loose mc_thumb files into that form, deleting each source
 * after its replacement is written.
 */
#include "compose/TemplateAssets.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "project/FileIO.h"
#include "project/SettingStore.h"
#include "swf/SWFError.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

// A template name is one file name: separators or dot names would lead the
// lookup out of its folder.
bool IsPlainName(std::string_view name) {
  // Empty, "." and ".." fail outright; they hold no separator, so the check below alone would pass
  // them.
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; a view built from the literal alone would end
  // before it and let an embedded NUL through.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void CheckName(std::string_view name) {
  if (!IsPlainName(name)) throw ETemplateAssetError("\"" + std::string(name) + "\" is not a template name");
}

std::vector<uint8_t> ReadAssetFile(const fs::path& file) {
  // The project layer's error is rethrown as this module's type, so callers catch one exception
  // type.
  try {
    return ReadWholeFile(file);
  } catch (const TProjectError& e) {
    throw ETemplateAssetError(e.what());
  }
}

TSWFFrameBox FrameBoxOf(const std::vector<uint8_t>& data, const fs::path& file) {
  // The file path is added to the SWF reader's message so the error names the unreadable movie.
  try {
    return ReadFrameBox(data);
  } catch (const ESWFError& e) {
    throw ETemplateAssetError("\"" + file.string() + "\" is not a readable movie: " + e.what());
  }
}

TTemplateAsset LoadAsset(std::string_view name, const TTemplateLocation& location) {
  TTemplateAsset asset;
  asset.Name = std::string(name);
  asset.Store = location.Store;
  asset.File = location.File;
  asset.Data = location.Store == TTemplateStore::PackedFile ? UnpackTemplateFile(location.File)
                                                            : ReadAssetFile(location.File);
  asset.FrameBox = FrameBoxOf(asset.Data, location.File);
  return asset;
}

// withOverrides lists all three files OpenTemplate searched; without it only the template folder
// file that OpenEmbeddedTemplate looks for.
[[noreturn]] void TemplateNotFound(const TWorkspace& workspace, std::string_view name, bool withOverrides) {
  std::string n(name);
  std::string where = withOverrides
                          ? "mc_thumb/" + n + ".swf, mc_thumb/" + n + ".avi or templates/" + n + ".swf"
                          : "templates/" + n + ".swf";
  throw ETemplateAssetError("Template \"" + n + "\" not found: there is no " + where + " in " +
                            workspace.ProgramFolder().string());
}

fs::path ComponentFile(const TWorkspace& workspace, std::string_view relative) {
  fs::path path = StoredValuePath(relative);
  // Absolute paths and any ".." element are refused so the lookup cannot leave the program folder;
  // "a/../../x.swf" fails here.
  if (path.is_absolute() ||
      std::any_of(path.begin(), path.end(), [](const fs::path& p) { return p == ".."; }))
    throw ETemplateAssetError("\"" + std::string(relative) + "\" is not a file of the program folder");
  auto found = FindFileIgnoringCase(workspace.ProgramFolder(), path);
  if (!found)
    throw ETemplateAssetError("Component file \"" + path.generic_string() + "\" not found in " +
                              workspace.ProgramFolder().string());
  return *found;
}

// ---- zlib

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level) {
  // compressBound is zlib's worst-case size, so one compress2 call fits; the buffer is then cut to
  // the bytes written.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
    throw ETemplateAssetError("cannot compress the movie");
  out.resize(size);
  return out;
}

// Inflates a zlib stream. The compressed blocks must be complete; the
// trailing checksum is checked when all four of its bytes are there.
std::vector<uint8_t> InflateZlib(std::span<const uint8_t> data, std::string_view source) {
  auto fail = [&](const std::string& why) -> ETemplateAssetError {
    return ETemplateAssetError("\"" + std::string(source) + "\" cannot be unpacked: " + why);
  };
  if (data.size() < 2) throw fail("its data is too short");
  uint8_t cmf = data[0], flg = data[1];
  // Header checks: deflate method, window field at most 7, and both bytes as a big-endian number
  // divisible by 31; 0x78 0x01 gives 30721 = 31 × 991.
  if ((cmf & 0x0F) != Z_DEFLATED || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0)
    throw fail("it is not zlib data");
  if (flg & 0x20) throw fail("it asks for a preset dictionary");

  z_stream z{};
  // Raw inflate (negative window bits) because the header was checked above and the checksum is
  // compared by hand below, which lets a stream whose trailer is cut short still be accepted.
  if (inflateInit2(&z, -15) != Z_OK) throw fail("zlib cannot start");
  std::vector<uint8_t> out;
  uint8_t buffer[65536];
  z.next_in = const_cast<Bytef*>(data.data() + 2);
  z.avail_in = static_cast<uInt>(data.size() - 2);
  int rc = Z_OK;
  // Each round drains at most 64 KiB of output; rc stays Z_OK until the stream ends or fails.
  while (rc == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // input ran out
    if (rc == Z_BUF_ERROR) rc = Z_OK;                 // output was full
  }
  // Consumed bytes are counted from the start of data, header included, so the trailer span begins
  // right after the last compressed block.
  size_t used = data.size() - z.avail_in;
  std::string message = z.msg ? z.msg : "";
  inflateEnd(&z);
  // Z_BUF_ERROR survives the loop only through the input-ran-out break, so the deflate blocks
  // stopped early.
  if (rc == Z_BUF_ERROR) throw fail("its compressed data ends early");
  if (rc != Z_STREAM_END) throw fail(message.empty() ? "its compressed data is damaged" : message);

  std::span<const uint8_t> trailer = data.subspan(used);
  // With fewer than four trailing bytes, as when JoinNibbles drops an odd last nibble, the check
  // is skipped; bytes after the first four are ignored.
  if (trailer.size() >= 4) {
    uLong sum = adler32(adler32(0, nullptr, 0), out.data(), static_cast<uInt>(out.size()));
    uLong stored =
        (uLong(trailer[0]) << 24) | (uLong(trailer[1]) << 16) | (uLong(trailer[2]) << 8) | trailer[3];
    if (sum != stored) throw fail("its checksum does not match");
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- lookup

std::optional<fs::path> FindEmbeddedTemplate(const TWorkspace& workspace, std::string_view name) {
  // Unlike CheckName, a bad name yields nothing here instead of throwing.
  if (!IsPlainName(name)) return std::nullopt;
  return FindFileIgnoringCase(workspace.ProgramFolder(),
                              fs::path(kTemplateFolder) / (std::string(name) + ".swf"));
}

std::optional<TTemplateLocation> FindTemplate(const TWorkspace& workspace, std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  // The mc_thumb files are tried first, so they shadow a template of the same name.
  const fs::path overrides = kOverrideFolder;
  if (auto file = FindFileIgnoringCase(workspace.ProgramFolder(), overrides / (std::string(name) + ".swf")))
    return TTemplateLocation{*file, TTemplateStore::OverrideFile};
  if (auto file = FindFileIgnoringCase(workspace.ProgramFolder(), overrides / (std::string(name) + ".avi")))
    return TTemplateLocation{*file, TTemplateStore::PackedFile};
  if (auto file = FindEmbeddedTemplate(workspace, name))
    return TTemplateLocation{*file, TTemplateStore::TemplateFolder};
  return std::nullopt;
}

TTemplateAsset OpenTemplate(const TWorkspace& workspace, std::string_view name) {
  // Bad names throw here, so a nullopt from FindTemplate can only mean that no store holds the
  // file.
  CheckName(name);
  auto location = FindTemplate(workspace, name);
  if (!location) TemplateNotFound(workspace, name, true);
  return LoadAsset(name, *location);
}

TTemplateAsset OpenEmbeddedTemplate(const TWorkspace& workspace, std::string_view name) {
  CheckName(name);
  auto file = FindEmbeddedTemplate(workspace, name);
  if (!file) TemplateNotFound(workspace, name, false);
  return LoadAsset(name, TTemplateLocation{*file, TTemplateStore::TemplateFolder});
}

TTemplateAsset OpenComponentFile(const TWorkspace& workspace, std::string_view relative) {
  fs::path file = ComponentFile(workspace, relative);
  // The asset is named by the found file's stem, so menu.swf gives "menu".
  return LoadAsset(file.stem().string(), TTemplateLocation{file, TTemplateStore::ComponentFile});
}

// ---------------------------------------------------------------- import

TFlashExternalMovie& ImportAsSprite(TFlashMovie& movie, const TTemplateAsset& asset) {
  try {
    return movie.ImportMovieStream(asset.Data, imAsSprite, true);
  } catch (const ESWFError& e) {
    throw ETemplateAssetError("cannot import \"" + asset.File.string() + "\": " + e.what());
  }
}

TFlashExternalMovie& ImportComponent(TFlashMovie& movie, const TWorkspace& workspace,
                                     std::string_view relative) {
  fs::path file = ComponentFile(workspace, relative);
  try {
    // Imported from the file itself, so no bytes are kept and no frame box is read here.
    return movie.ImportMovie(file, imAsSprite, true);
  } catch (const ESWFError& e) {
    throw ETemplateAssetError("cannot import \"" + file.string() + "\": " + e.what());
  }
}

// ---------------------------------------------------------------- packed form

std::vector<uint8_t> SplitNibbles(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // 0xAB becomes 0x0A, then 0x0B.
    out.push_back(b >> 4);
    out.push_back(b & 0x0F);
  }
  return out;
}

std::vector<uint8_t> JoinNibbles(std::span<const uint8_t> nibbles) {
  // Integer division pairs the nibbles: 5 nibbles give 2 bytes and the fifth is dropped.
  std::vector<uint8_t> out(nibbles.size() / 2);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<uint8_t>(nibbles[2 * i] * 16 + nibbles[2 * i + 1]);
  return out;
}

std::vector<uint8_t> PackTemplate(std::span<const uint8_t> swf) {
  // Deflate's output carries the zlib header and checksum that InflateZlib checks.
  return SplitNibbles(Deflate(swf, Z_BEST_SPEED));
}

std::vector<uint8_t> UnpackTemplate(std::span<const uint8_t> packed, std::string_view source) {
  return InflateZlib(JoinNibbles(packed), source);
}

std::vector<uint8_t> UnpackTemplateFile(const fs::path& file) {
  return UnpackTemplate(ReadAssetFile(file), file.string());
}

std::optional<fs::path> PackLooseOverride(const TWorkspace& workspace, std::string_view name) {
  CheckName(name);
  const fs::path folder = workspace.ProgramFolder() / kOverrideFolder;
  const std::string n(name);
  auto find = [&](const char* extension) { return FindFileIgnoringCase(folder, n + extension); };
  auto replace = [](const fs::path& target, std::span<const uint8_t> bytes, const fs::path& source) {
    try {
      WriteWholeFile(target, bytes);
    } catch (const TProjectError& e) {
      throw ETemplateAssetError(e.what());
    }
    std::error_code error;
    // The source is deleted only after the write returned without throwing; a source already gone
    // (false with no error code) is not an error.
    if (!fs::remove(source, error) && error)
      throw ETemplateAssetError("cannot delete \"" + source.string() + "\": " + error.message());
  };
  // The new files take the name the loose file was found under.
  auto beside = [](const fs::path& file, const char* extension) {
    // A loose Snow.swf gives Snow.ddt, keeping the letter case it was found under.
    return file.parent_path() / (file.stem().string() + extension);
  };

  // This step runs first, so the .ddt it writes is split by the loop below in the same call.
  if (auto loose = find(".swf")) {
    std::vector<uint8_t> swf = ReadAssetFile(*loose);
    replace(beside(*loose, ".ddt"), Deflate(swf, Z_BEST_SPEED), *loose);
  }
  // .ddt goes before .dat; when both exist, both are written to the same .avi, and the .dat's data
  // is what remains.
  for (const char* extension : {".ddt", ".dat"}) {
    if (auto zipped = find(extension)) {
      std::vector<uint8_t> data = ReadAssetFile(*zipped);
      // An existing .avi is overwritten under its own name; otherwise a new one is made beside the
      // zipped file.
      fs::path packed = find(".avi").value_or(beside(*zipped, ".avi"));
      replace(packed, SplitNibbles(data), *zipped);
    }
  }
  // Looked up afresh, so an .avi that was already there is returned even when nothing was
  // converted.
  return find(".avi");
}

}  // namespace marvique
