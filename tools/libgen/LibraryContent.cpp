// The generator registry and the output folder.

#include "tools/libgen/LibraryContent.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

#include "project/FileIO.h"

namespace marvique::libgen {

namespace fs = std::filesystem;

namespace {

// A function-local static, so generators registered during static initialisation of other files
// find the vector already built.
std::vector<TContentGenerator>& Registry() {
  static std::vector<TContentGenerator> generators;
  return generators;
}

}  // namespace

// The folder name takes a random number so that separate runs get different folders. The
// destructor removes the folder through the error_code overload, so a failed removal never throws
// from a destructor.
TScratchFolder::TScratchFolder() {
  std::random_device seed;
  path_ = fs::temp_directory_path() / ("marvique-libgen-" + std::to_string(seed()));
  fs::create_directories(path_);
}

TScratchFolder::~TScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

TLibraryOutput::TLibraryOutput(fs::path programFolder) : program_(std::move(programFolder)) {}

// Resolves the path under the program folder and creates its parent folders, so callers can write
// nested paths directly.
fs::path TLibraryOutput::Prepare(std::string_view relative) {
  fs::path file = program_ / fs::path(relative);
  fs::create_directories(file.parent_path());
  return file;
}

void TLibraryOutput::MakeFolder(std::string_view relative) {
  fs::create_directories(program_ / fs::path(relative));
}

// The stream is built before saving. Every file written is recorded in written_.
void TLibraryOutput::WriteMovie(std::string_view relative, TFlashMovie& movie) {
  fs::path file = Prepare(relative);
  movie.MakeStream();
  movie.SaveToFile(file);
  written_.push_back(file);
}

void TLibraryOutput::WriteTemplate(std::string_view name, TFlashMovie& movie) {
  WriteMovie("templates/" + std::string(name) + ".swf", movie);
}

void TLibraryOutput::WriteBytes(std::string_view relative, std::span<const uint8_t> bytes) {
  fs::path file = Prepare(relative);
  WriteWholeFile(file, bytes);
  written_.push_back(file);
}

// Kind comes first in each line so that sorting groups entries by kind, then by name.
void TLibraryOutput::Catalogue(std::string_view name, std::string_view kind, std::string_view description) {
  catalogue_.push_back(std::string(kind) + "\t" + std::string(name) + "\t" + std::string(description) + "\n");
}

// With no entries, no file is written. The header is added after sorting so it stays on the first
// line.
void TLibraryOutput::WriteCatalogue() {
  if (catalogue_.empty()) return;
  std::sort(catalogue_.begin(), catalogue_.end());
  std::string text = "kind\tname\tdescription\n";
  for (const std::string& line : catalogue_) text += line;
  WriteBytes("templates/catalogue.tsv", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RegisterContent(TContentGenerator generator) { Registry().push_back(std::move(generator)); }

// Orders generators so each runs after the ones named in its "after" list, with ties broken by
// name. Example: A after C, and B and C with no list; sorted A, B, C. Round one skips A and takes
// B, round two takes C, then A, giving B, C, A.
std::vector<const TContentGenerator*> ContentGenerators() {
  std::vector<const TContentGenerator*> waiting;
  for (const auto& generator : Registry()) waiting.push_back(&generator);
  std::sort(waiting.begin(), waiting.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (const TContentGenerator* generator : waiting)
    for (const std::string& name : generator->after)
      if (std::none_of(waiting.begin(), waiting.end(), [&](auto* g) { return g->name == name; }))
        throw std::logic_error("library generator \"" + generator->name + "\" runs after \"" + name +
                               "\", which is not registered");
  // Each round takes the first by name of those whose predecessors all ran.
  std::vector<const TContentGenerator*> order;
  std::set<std::string> done;
  while (!waiting.empty()) {
    auto ready = std::find_if(waiting.begin(), waiting.end(), [&](auto* g) {
      return std::all_of(g->after.begin(), g->after.end(), [&](const std::string& name) { return done.count(name); });
    });
    // No generator is ready while some still wait, so there is a cycle. Only the first waiting one
    // is named.
    if (ready == waiting.end())
      throw std::logic_error("library generators wait for each other: \"" + waiting.front()->name + "\"");
    order.push_back(*ready);
    done.insert((*ready)->name);
    waiting.erase(ready);
  }
  return order;
}

std::unique_ptr<TFlashMovie> NewLibraryMovie(int width, int height, double fps) {
  // Sizes are given in twips, 20 per pixel, so an 800-pixel width becomes 16000.
  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, fps, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(true);
  return movie;
}

}  // namespace marvique::libgen
