// Rebuilding the largest template project of the program folder (the one whose
// movie comes out largest) through the rebuild pipeline: page, composition,
// finishing frames, temp.swf written compressed, layer list; and the same
// after a designer's drag (the move of an element, then the rebuild it starts). In the same run,
// deflating that movie's uncompressed body at zlib's default level, the floor
// under any rebuild that writes a compressed movie. At the end it prints both
// times and their ratio.
//
//   bench_RebuildBench [--benchmark_filter=...]
// Runs in a scratch working folder under the system's temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compose/RebuildPipeline.h"
#include "compose/RebuildView.h"
#include "project/FileIO.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using namespace marvique;

// One template project opened in its own pipeline and working folder.
struct TSample {
  fs::path file;
  fs::path work;
  TSiteProject project;
  std::unique_ptr<TWorkspace> workspace;
  std::unique_ptr<TMessageOnlyView> view;
  std::unique_ptr<TRebuildPipeline> pipeline;

  explicit TSample(const fs::path& projectFile)
      : file(projectFile),
        work(fs::temp_directory_path() / ("marvique-bench-" + projectFile.stem().string())),
        workspace(std::make_unique<TWorkspace>(fs::path(MARVIQUE_PROGRAM_DIR), work)),
        view(std::make_unique<TMessageOnlyView>([](const std::string&) {})),
        pipeline(std::make_unique<TRebuildPipeline>(project, *workspace, *view)) {
    pipeline->OpenProject(file);
  }
  uintmax_t MovieSize() const { return fs::file_size(pipeline->MovieFile()); }
};

// The template project with the largest rebuilt movie, opened once for the
// whole run; null, with the benchmark skipped and told why, when there is none.
TSample* Largest(benchmark::State& state) {
  static std::unique_ptr<TSample> largest;
  static std::string reason;
  static bool chosen = false;
  if (!chosen) {
    chosen = true;
    fs::path templates = fs::path(MARVIQUE_PROGRAM_DIR) / "default_template";
    std::error_code ec;
    if (fs::is_directory(templates, ec)) {
      try {
        for (const auto& entry : fs::directory_iterator(templates)) {
          if (entry.path().extension() != ".fls") continue;
          auto sample = std::make_unique<TSample>(entry.path());
          if (!largest || sample->MovieSize() > largest->MovieSize()) largest = std::move(sample);
        }
      } catch (const std::exception& e) {
        largest.reset();
        reason = e.what();
      }
    }
    if (!largest && reason.empty()) reason = "no template projects in " + templates.string();
  }
  if (!largest) state.SkipWithError(reason.c_str());
  return largest.get();
}

void BM_RebuildLargestSample(benchmark::State& state) {
  TSample* sample = Largest(state);
  if (!sample) return;
  for (auto _ : state) {
    if (sample->pipeline->Rebuild(TRebuildCaller::RebuildCommand) != TRebuildOutcome::Built) {
      state.SkipWithError("the rebuild did not build");
      return;
    }
  }
  state.SetLabel(sample->file.filename().string() + ", movie " + std::to_string(sample->MovieSize()) + " bytes");
}
BENCHMARK(BM_RebuildLargestSample)->Unit(benchmark::kMillisecond);

// What the designer does when a drag ends: the element's move through the
// element operations and the rebuild (as the main window) that writes the
// movie. Each iteration moves the first marked element by one pixel, back and
// forth, so that every rebuild has a change to build.
void BM_DragToRebuiltMovie(benchmark::State& state) {
  TSample* sample = Largest(state);
  if (!sample) return;
  std::string key;
  for (const TSiteElement& element : sample->project.Elements())
    if (element.listed && element.markerIndex >= 0) {
      key = element.key;
      break;
    }
  if (key.empty()) {
    state.SkipWithError("the project has no element to drag");
    return;
  }
  TRebuildOutcome outcome = TRebuildOutcome::Built;
  const TElementActionHost host{[&] { outcome = sample->pipeline->Rebuild(TRebuildCaller::Other, "Move " + key); },
                                [&] { sample->pipeline->SetAutoRebuild(true); }, [](const std::string&) {}};
  int direction = 1;
  for (auto _ : state) {
    MoveElement(sample->project, key, direction, direction, host);
    direction = -direction;
    if (outcome != TRebuildOutcome::Built) {
      state.SkipWithError("the drag's rebuild did not build");
      return;
    }
  }
  state.SetLabel(sample->file.filename().string() + ", drag of \"" + key + "\"");
}
BENCHMARK(BM_DragToRebuiltMovie)->Unit(benchmark::kMillisecond);

void BM_DeflateLargestSampleBody(benchmark::State& state) {
  TSample* sample = Largest(state);
  if (!sample) return;
  // The body as the movie holds it before compression: everything after the
  // eight-byte file header, whose length field gives the uncompressed size.
  Bytes file = ReadWholeFile(sample->pipeline->MovieFile());
  if (file.size() < 8 || file[0] != 'C') {
    state.SkipWithError("the rebuilt movie is not a compressed SWF file");
    return;
  }
  uLongf bodySize = uLongf(file[4] | file[5] << 8 | file[6] << 16 | uint32_t(file[7]) << 24) - 8;
  Bytes body(bodySize);
  if (uncompress(body.data(), &bodySize, file.data() + 8, uLong(file.size() - 8)) != Z_OK) {
    state.SkipWithError("the rebuilt movie's body does not inflate");
    return;
  }
  body.resize(bodySize);
  Bytes out(compressBound(uLong(body.size())));
  uLongf written = 0;
  for (auto _ : state) {
    written = uLongf(out.size());
    if (compress2(out.data(), &written, body.data(), uLong(body.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
      state.SkipWithError("zlib refused the body");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
  state.SetLabel("body " + std::to_string(body.size()) + " bytes -> " + std::to_string(written));
}
BENCHMARK(BM_DeflateLargestSampleBody)->Unit(benchmark::kMillisecond);

// The console reporter that also keeps each benchmark's time per iteration,
// for the ratio printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // A single run's time, or with repetitions their mean.
    for (const Run& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean"))
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;  // in the benchmark's unit (ms)
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto rebuild = reporter.times.find("BM_RebuildLargestSample");
  auto deflate = reporter.times.find("BM_DeflateLargestSampleBody");
  if (rebuild != reporter.times.end() && deflate != reporter.times.end() && deflate->second > 0)
    std::printf("rebuild %.2f ms, deflate of its body %.2f ms: the rebuild takes %.2f times the deflate\n",
                rebuild->second, deflate->second, rebuild->second / deflate->second);
  benchmark::Shutdown();
  return 0;
}
