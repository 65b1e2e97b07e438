#pragma once
// Where the ready-made movies of a composition come from, and how they enter
// the page movie.
//
// Three stores, searched in this order for a template name X:
//   1. mc_thumb/X.swf   a plain SWF file (a movie-clip override)
//   2. mc_thumb/X.avi   the packed form of a SWF file (see PackTemplate)
//   3. templates/X.swf  the template store beside the executable
// Names are looked up ignoring letter case, as the stores' names are written
// in any case by the lists that refer to them. Component files
// (albumboader/menu.swf ...) are opened by their path in the program folder.
//
//   TTemplateAsset clip = OpenTemplate(workspace, "snow");
//   TFlashExternalMovie& movie = ImportAsSprite(page, clip);
//   page.PlaceObject(movie.Sprite.get(), 515).SetScale(...clip.FrameBox.Width()...);
//
//   TFlashExternalMovie& menu = ImportComponent(page, workspace, "albumboader\\menu.swf");
//
// A template that exists nowhere, a component file that cannot be read and a
// packed file that cannot be unpacked raise ETemplateAssetError, whose message
// names the template or the file; it ends the rebuild.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashMovie.h"
#include "project/Workspace.h"

namespace marvique {

class ETemplateAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The store a template came from.
enum class TTemplateStore {
  OverrideFile,    // mc_thumb/X.swf
  PackedFile,      // mc_thumb/X.avi
  TemplateFolder,  // templates/X.swf
  ComponentFile,   // a file of the program folder opened by its path (albumboader/...)
};

// A template's SWF bytes as stored ("FWS" or "CWS"; a packed file unpacked),
// where they were found, and the stage rectangle of their header.
struct TTemplateAsset {
  std::string Name;
  TTemplateStore Store = TTemplateStore::TemplateFolder;
  std::filesystem::path File;
  std::vector<uint8_t> Data;
  TSWFFrameBox FrameBox;
};

// Where the stores lie in a program folder.
inline constexpr const char* kOverrideFolder = "mc_thumb";
inline constexpr const char* kTemplateFolder = "templates";

// ---- lookup
// The template by name from the first store that holds it. Throws
// ETemplateAssetError naming the template when no store holds it.
TTemplateAsset OpenTemplate(const TWorkspace& workspace, std::string_view name);
// The template store alone (letters, fire effects, "mouseover" and window
// shapes never look in mc_thumb). Throws as OpenTemplate.
TTemplateAsset OpenEmbeddedTemplate(const TWorkspace& workspace, std::string_view name);
// A component file by its path in the program folder, in stored form
// ("albumboader\\menu.swf"), loaded with its frame box. Throws
// ETemplateAssetError naming the file when it is missing or unreadable.
TTemplateAsset OpenComponentFile(const TWorkspace& workspace, std::string_view relative);

// The file OpenTemplate would read and its store, or nothing.
struct TTemplateLocation {
  std::filesystem::path File;
  TTemplateStore Store;
};
std::optional<TTemplateLocation> FindTemplate(const TWorkspace& workspace, std::string_view name);
std::optional<std::filesystem::path> FindEmbeddedTemplate(const TWorkspace& workspace, std::string_view name);

// ---- import
// The asset as a sprite of `movie`: its main timeline becomes a new sprite and
// its characters are renumbered into the movie's id space. The movie holds its
// own copy of the bytes. Place the result's Sprite.
TFlashExternalMovie& ImportAsSprite(TFlashMovie& movie, const TTemplateAsset& asset);
// A component file imported as a sprite straight from its file; the result's
// FrameBox() gives its stage. Throws ETemplateAssetError naming the file when
// it is missing or unreadable.
TFlashExternalMovie& ImportComponent(TFlashMovie& movie, const TWorkspace& workspace,
                                     std::string_view relative);

// ---- the packed form (mc_thumb/X.avi)
// A zlib stream (with its header) of the SWF file, each byte of which is
// written as two bytes: its high four bits, then its low four bits.

// Each byte as its two nibbles.
std::vector<uint8_t> SplitNibbles(std::span<const uint8_t> bytes);
// Each pair (h, l) as the byte (h * 16 + l) mod 256. An unpaired last byte is
// dropped: files written by other tools may end in one, and readers of the
// packed form have always ignored it.
std::vector<uint8_t> JoinNibbles(std::span<const uint8_t> nibbles);
// The packed form of SWF bytes: zlib at the fastest level, then split.
std::vector<uint8_t> PackTemplate(std::span<const uint8_t> swf);
// The SWF bytes of a packed form: joined, then inflated. `source` names the
// data in errors. A zlib stream cut short inside its trailing checksum (as a
// dropped last byte leaves it) is accepted when the compressed data itself is
// complete. Throws ETemplateAssetError for data that does not inflate.
std::vector<uint8_t> UnpackTemplate(std::span<const uint8_t> packed, std::string_view source);
// A packed file read and unpacked; errors name the file.
std::vector<uint8_t> UnpackTemplateFile(const std::filesystem::path& file);

// What the movie-clip selector does before it previews template X: in
// mc_thumb/, a loose X.swf is compressed at the fastest zlib level into X.ddt
// and deleted; then X.ddt and after it X.dat (zlib data) are split into the
// packed X.avi and deleted. Every file is written under a temporary name and
// its source deleted only once it is complete. Returns the packed file when
// one exists afterwards. Throws ETemplateAssetError naming the file that
// cannot be written.
std::optional<std::filesystem::path> PackLooseOverride(const TWorkspace& workspace, std::string_view name);

}  // namespace marvique
