#pragma once
// The library generator's registry. Each source file Content*.cpp of
// tools/libgen writes one part of the program folder's library content and
// registers its generator with a static TContentRegistrar:
//
//   namespace marvique::libgen {
//   namespace {
//   void WriteThinText(TLibraryOutput& out) {
//     auto movie = NewLibraryMovie(200, 40);
//     ... author the component ...
//     out.WriteMovie("albumboader/thin_text.swf", *movie);
//   }
//   const TContentRegistrar registrar({"hint clip", WriteThinText});
//   }  // namespace
//   }  // namespace marvique::libgen
//
// A generator that reads what others wrote (a movie composed from the photos
// and components of the folder) names them in `after`:
//
//   const TContentRegistrar registrar({"editor previews", WritePreviews, {"sample pictures"}});
//
// The build runs marvique-libgen whenever it is rebuilt (any of its sources or
// the libraries it links changed), so a new Content*.cpp needs no CMake edit.
// Every file goes through a temporary name and replaces the old one only when
// complete.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FlashMovie.h"

namespace marvique::libgen {

class TLibraryOutput {
 public:
  explicit TLibraryOutput(std::filesystem::path programFolder);

  const std::filesystem::path& ProgramFolder() const { return program_; }

  // The program folder followed by a relative path ("albumboader/thin_text.swf"),
  // with its folder created.
  std::filesystem::path Prepare(std::string_view relative);
  void MakeFolder(std::string_view relative);

  // A finished movie: its tag stream is built and the file written.
  void WriteMovie(std::string_view relative, TFlashMovie& movie);
  // A template movie of the template store: templates/<name>.swf.
  void WriteTemplate(std::string_view name, TFlashMovie& movie);
  void WriteBytes(std::string_view relative, std::span<const uint8_t> bytes);

  // Every file written so far, in order.
  const std::vector<std::filesystem::path>& Written() const { return written_; }

  // Notes a template in the library catalogue (templates/catalogue.tsv),
  // which lists the templates whose names the program's lists do not fix
  // (the fly-text background effects, ...): name, kind, what it shows.
  void Catalogue(std::string_view name, std::string_view kind, std::string_view description);
  // Writes the catalogue, sorted by kind and name (after every generator ran).
  void WriteCatalogue();

 private:
  std::filesystem::path program_;
  std::vector<std::filesystem::path> written_;
  std::vector<std::string> catalogue_;
};

struct TContentGenerator {
  std::string name;  // what it writes, for messages ("program folder root")
  std::function<void(TLibraryOutput&)> run;
  // The generators whose files this one reads; they run before it.
  std::vector<std::string> after = {};
};

void RegisterContent(TContentGenerator generator);
// The registered generators in the order they run: by name (registration
// order across source files is not fixed), each after those it names in
// `after`. Throws std::logic_error for an `after` that names no generator or
// a cycle.
std::vector<const TContentGenerator*> ContentGenerators();

struct TContentRegistrar {
  explicit TContentRegistrar(TContentGenerator generator) { RegisterContent(std::move(generator)); }
};

// A folder of its own under the system's temporary folder, removed afterwards
// (the working folder of a generator that composes pages).
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A movie as library content is written: stage width x height pixels, pixel
// units, the frame rate, SWF 8, compressed.
std::unique_ptr<TFlashMovie> NewLibraryMovie(int width, int height, double fps = 12);

}  // namespace marvique::libgen
