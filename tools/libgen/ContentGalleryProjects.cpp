// The generated template projects of the galleries: every page recipe of
// library/gallery-pages (GalleryPages.h) laid out by its design and written as
// default_template/<name>.fls. The hand-written projects of
// library/default_template are copied there by the build; a recipe may not
// take one of their names.

#include <stdexcept>
#include <system_error>

#include "tools/libgen/GalleryDesignKit.h"
#include "tools/libgen/GalleryPages.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

namespace fs = std::filesystem;

void WriteGalleryProjects(TLibraryOutput& out) {
  const fs::path recipes = MARVIQUE_LIBGEN_PAGES;
  const fs::path handWritten = recipes.parent_path() / "default_template";
  SetDesignProgramFolder(out.ProgramFolder());
  for (const TPageRecipe& page : ReadPageRecipes(recipes)) {
    std::error_code error;
    if (fs::exists(handWritten / (page.name + ".fls"), error))
      throw std::runtime_error(page.source + ": " + page.name + " is a hand-written project of library/default_template");
    TProjectText project;
    try {
      PageDesign(page.Get("design"))(page, project);
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(page.source + ": page " + page.name + ": " + e.what());
    }
    const std::string text = project.Text();
    out.WriteBytes("default_template/" + page.name + ".fls",
                   std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
}

const TContentRegistrar registrar({"gallery projects", WriteGalleryProjects,
                                  {"movie-clip library", "art letters", "3D letters", "text effects"}});

}  // namespace

}  // namespace marvique::libgen
