#pragma once
// The template project of the program folder whose rebuilt movie comes out
// largest: the sample the rebuild and the latency benchmarks work on. Each
// template project is opened and rebuilt once, headless, in a scratch working
// folder.
//
//   TLargestSample largest = LargestTemplateProject(programDir, scratch);

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "compose/RebuildPipeline.h"
#include "compose/RebuildView.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace bench_sample {

namespace fs = std::filesystem;

struct TLargestSample {
  fs::path project;
  uintmax_t movieBytes = 0;
};

// Raises std::runtime_error when the program folder has no template project.
inline TLargestSample LargestTemplateProject(const fs::path& programDir, const fs::path& scratch) {
  using namespace marvique;
  TLargestSample largest;
  const fs::path templates = programDir / "default_template";
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(templates, ec)) {
    if (entry.path().extension() != ".fls") continue;
    TSiteProject project;
    TWorkspace workspace(programDir, scratch);
    TMessageOnlyView view([](const std::string&) {});
    TRebuildPipeline pipeline(project, workspace, view);
    try {
      pipeline.OpenProject(entry.path());
    } catch (const std::exception&) {
      continue;  // a project that does not build is no candidate
    }
    const uintmax_t size = fs::file_size(pipeline.MovieFile(), ec);
    if (!ec && size > largest.movieBytes) largest = {entry.path(), size};
  }
  if (largest.project.empty()) throw std::runtime_error("no template projects build in " + templates.string());
  return largest;
}

}  // namespace bench_sample
