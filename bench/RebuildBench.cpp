// Rebuilding through the rebuild pipeline (page, composition, finishing
// frames, temp.swf written compressed, layer list), side by side with the
// floors under it, in one run:
// - the largest template project of the program folder (the one whose movie
//   comes out largest), rebuilt, and the same after a designer's drag (the
//   move of an element, then the rebuild it starts); beside them, deflating
//   that movie's uncompressed body at zlib's default level, the floor under
//   any rebuild that writes a compressed movie;
// - albums of 60, 240 and 960 distinct photos (the photo album sample with
//   JPEGs of 16 to 18 kB made at set-up and kept between runs,
//   GalleryProject.h), rebuilt as the first time (the picture caches emptied
//   before each rebuild), the time per photo compared; the 60-photo album also
//   as after each edit (the caches warm); beside them, reading those photos and
//   writing them into another folder once;
// - the "everything" project (EverythingProject.h: buttons with memo panels, a
//   menu, texts, windows, clips, a shop, an album, a sound, a loading screen),
//   rebuilt, beside deflating its movie's body;
// - the peak memory of one rebuild of each (HeapPeak.h counts the heap; the
//   resident set's high-water mark is the cross-check), against the bound of
//   50 MB plus three times the movie written (MB = 10^6 bytes).
// At the end it prints the times and their ratios, the "ratio NAME X" lines
// in processor time, and each peak against its bound.
//
//   bench_RebuildBench [--benchmark_filter=...] [--benchmark_repetitions=3]
// Runs in scratch working folders under the system's temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <ctime>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EverythingProject.h"
#include "GalleryProject.h"
#include "HeapPeak.h"
#include "LargestSample.h"
#include "authoring/PictureCache.h"
#include "compose/RebuildPipeline.h"
#include "compose/RebuildView.h"
#include "compose/StepMarks.h"
#include "project/FileIO.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using namespace marvique;

// One project opened in its own pipeline and working folder. The messages the
// rebuilds show are kept.
struct TSample {
  fs::path file;
  fs::path work;
  TSiteProject project;
  std::unique_ptr<TWorkspace> workspace;
  std::vector<std::string> messages;
  std::unique_ptr<TMessageOnlyView> view;
  std::unique_ptr<TRebuildPipeline> pipeline;

  TSample(const fs::path& projectFile, const fs::path& workFolder)
      : file(projectFile),
        work(workFolder),
        workspace(std::make_unique<TWorkspace>(fs::path(MARVIQUE_PROGRAM_DIR), work)),
        view(std::make_unique<TMessageOnlyView>([this](const std::string& text) { messages.push_back(text); })),
        pipeline(std::make_unique<TRebuildPipeline>(project, *workspace, *view)) {
    pipeline->OpenProject(file);
  }
  explicit TSample(const fs::path& projectFile)
      : TSample(projectFile, fs::temp_directory_path() / ("marvique-bench-" + projectFile.stem().string())) {}
  uintmax_t MovieSize() const { return fs::file_size(pipeline->MovieFile()); }
  bool Rebuild() { return pipeline->Rebuild(TRebuildCaller::RebuildCommand) == TRebuildOutcome::Built; }
};

// What `make` gives, made once for the whole run; null, with the benchmark
// skipped and told why, when `make` threw or gave null and a reason.
template <typename T, typename Make>
T* Once(benchmark::State& state, Make make) {
  static const auto made = [&] {
    std::pair<std::unique_ptr<T>, std::string> result;
    try {
      result.first = make(result.second);
    } catch (const std::exception& e) {
      result = {nullptr, e.what()};
    }
    return result;
  }();
  if (!made.first) state.SkipWithError(made.second.c_str());
  return made.first.get();
}

// The template project with the largest rebuilt movie.
TSample* Largest(benchmark::State& state) {
  return Once<TSample>(state, [](std::string&) {
    const bench_sample::TLargestSample largest = bench_sample::LargestTemplateProject(
        fs::path(MARVIQUE_PROGRAM_DIR), fs::temp_directory_path() / "marvique-bench-candidates");
    return std::make_unique<TSample>(largest.project);
  });
}

// The albums: the photo album sample with `count` distinct photos (the first
// n photos of every album are the same), each in its own working folder;
// none when its first rebuild showed a message (a photo not found, not read).
const fs::path kGalleryScratch = fs::temp_directory_path() / "marvique-bench-gallery";
struct TGallery {
  gallery_bench::TGalleryPhotos photos;
  std::unique_ptr<TSample> sample;
};
TGallery* Gallery(benchmark::State& state, int count) {
  static std::map<int, std::pair<std::unique_ptr<TGallery>, std::string>> made;
  auto [it, inserted] = made.try_emplace(count);
  auto& [gallery, reason] = it->second;
  if (inserted) {
    try {
      auto g = std::make_unique<TGallery>();
      const fs::path program(MARVIQUE_PROGRAM_DIR);
      const std::string name = "gallery-" + std::to_string(count);
      g->photos = gallery_bench::WriteGalleryPhotos(program, kGalleryScratch / "photos", count);
      gallery_bench::WriteGalleryProject(program / "default_template" / "photo_album.fls", g->photos.files,
                                         kGalleryScratch / (name + ".fls"));
      g->sample = std::make_unique<TSample>(kGalleryScratch / (name + ".fls"), kGalleryScratch / ("work-" + name));
      if (g->sample->messages.empty())
        gallery = std::move(g);
      else
        reason = "the album's rebuild showed: " + g->sample->messages.front();
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  if (!gallery) state.SkipWithError(reason.c_str());
  return gallery.get();
}
TGallery* Gallery(benchmark::State& state) { return Gallery(state, int(state.range(0))); }

// The "everything" project (EverythingProject.h) with the 60-photo album's photos.
constexpr int kEverythingPhotos = 60;
TSample* Everything(benchmark::State& state) {
  return Once<TSample>(state, [](std::string& reason) -> std::unique_ptr<TSample> {
    const fs::path program(MARVIQUE_PROGRAM_DIR);
    const gallery_bench::TGalleryPhotos photos =
        gallery_bench::WriteGalleryPhotos(program, kGalleryScratch / "photos", kEverythingPhotos);
    everything_bench::WriteEverythingProject(photos.files, kGalleryScratch / "everything.fls");
    auto sample = std::make_unique<TSample>(kGalleryScratch / "everything.fls", kGalleryScratch / "work-everything");
    if (!sample->messages.empty()) {
      reason = "the everything project's rebuild showed: " + sample->messages.front();
      return nullptr;
    }
    return sample;
  });
}

// Rebuilds the sample as the rebuild command does, each time after emptying
// the picture caches when `firstTime`.
// The processor time of this thread in ms.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time of each step of the rebuilds of a benchmark (the time
// up to each step mark), summed, with the number of rebuilds.
struct TStepTimes {
  std::vector<std::pair<std::string, double>> steps;
  int rebuilds = 0;
  void Add(const std::string& step, double ms) {
    for (auto& [name, sum] : steps)
      if (name == step) return void(sum += ms);
    steps.emplace_back(step, ms);
  }
};
std::map<std::string, TStepTimes>& StepTimes() {
  static std::map<std::string, TStepTimes> all;
  return all;
}
void PrintStepTimes() {
  for (const auto& [name, times] : StepTimes()) {
    std::printf("processor time of %s by step (ms per rebuild)\n", name.c_str());
    for (const auto& [step, ms] : times.steps) std::printf("  %-28s %8.2f\n", step.c_str(), ms / times.rebuilds);
  }
}

// Rebuilds the sample as the rebuild command does, each time after emptying
// the picture caches when `firstTime`; the processor time of the steps is
// kept under `name` when one is given.
void RebuildLoop(benchmark::State& state, TSample& sample, bool firstTime, const std::string& name = {}) {
  TStepTimes times;
  double last = 0;
  for (auto _ : state) {
    if (firstTime) {
      state.PauseTiming();
      ClearPictureCache();
      state.ResumeTiming();
    }
    if (!name.empty()) {
      last = ThreadCpuMs();
      SetStepWatcher([&](std::string_view step) {
        const double now = ThreadCpuMs();
        times.Add(std::string(step), now - last);
        last = now;
      });
    }
    const bool built = sample.Rebuild();
    if (!name.empty()) {
      SetStepWatcher({});
      times.Add("(to the end)", ThreadCpuMs() - last);
      ++times.rebuilds;
    }
    if (!built) {
      state.SkipWithError("the rebuild did not build");
      return;
    }
  }
  if (!name.empty()) StepTimes()[name] = times;
  state.SetLabel(sample.file.filename().string() + ", movie " + std::to_string(sample.MovieSize()) + " bytes");
}

void BM_RebuildLargestSample(benchmark::State& state) {
  if (TSample* sample = Largest(state)) RebuildLoop(state, *sample, false, "the largest sample");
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

// Deflating the sample's movie body as the rebuild last wrote it.
void DeflateLoop(benchmark::State& state, const TSample& sample) {
  // The body as the movie holds it before compression: everything after the
  // eight-byte file header, whose length field gives the uncompressed size.
  Bytes file = ReadWholeFile(sample.pipeline->MovieFile());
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
void BM_DeflateLargestSampleBody(benchmark::State& state) {
  if (TSample* sample = Largest(state)) DeflateLoop(state, *sample);
}
BENCHMARK(BM_DeflateLargestSampleBody)->Unit(benchmark::kMillisecond);

void BM_RebuildGallery(benchmark::State& state) {
  if (TGallery* gallery = Gallery(state)) RebuildLoop(state, *gallery->sample, false);
}
BENCHMARK(BM_RebuildGallery)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_RebuildGalleryFirstTime(benchmark::State& state) {
  if (TGallery* gallery = Gallery(state)) RebuildLoop(state, *gallery->sample, true);
}
// Per photo, as the albums grow: each rebuild reads and converts every photo afresh.
BENCHMARK(BM_RebuildGalleryFirstTime)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMillisecond);

void BM_DeflateGalleryBody(benchmark::State& state) {
  if (TGallery* gallery = Gallery(state)) DeflateLoop(state, *gallery->sample);
}
BENCHMARK(BM_DeflateGalleryBody)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_RebuildEverything(benchmark::State& state) {
  if (TSample* sample = Everything(state)) RebuildLoop(state, *sample, false, "everything");
}
BENCHMARK(BM_RebuildEverything)->Unit(benchmark::kMillisecond);
void BM_DeflateEverythingBody(benchmark::State& state) {
  if (TSample* sample = Everything(state)) DeflateLoop(state, *sample);
}
BENCHMARK(BM_DeflateEverythingBody)->Unit(benchmark::kMillisecond);

// Each of the gallery's photos read whole and written as a new file into
// another folder (the copy of the round before removed first: ext4 writes a
// file truncated on opening out to disk when it is closed, which would time
// the disk rather than the copy).
void BM_ReadWriteGalleryPhotos(benchmark::State& state) {
  TGallery* gallery = Gallery(state);
  if (!gallery) return;
  const fs::path copies = kGalleryScratch / "copies";
  fs::create_directories(copies);
  for (auto _ : state)
    for (const fs::path& photo : gallery->photos.files) {
      const Bytes bytes = ReadWholeFile(photo);
      const fs::path copy = copies / photo.filename();
      fs::remove(copy);
      std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(gallery->photos.bytes));
  state.SetLabel(std::to_string(gallery->photos.files.size()) + " photos, " + std::to_string(gallery->photos.bytes) +
                 " bytes");
}
BENCHMARK(BM_ReadWriteGalleryPhotos)->Arg(60)->Unit(benchmark::kMillisecond);

// The resident set's high-water mark in bytes (VmHWM; getrusage's maxrss
// is the same figure but keeps the whole run's highest), and its reset to the
// present resident set (Linux).
double ResidentPeak() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}
void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The heap above the base at each step mark of a rebuild: (step, the most in
// use since the mark before, in use at the mark).
using TStepHeap = std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>>;
struct TStepHeapRun {
  int64_t base = 0;
  TStepHeap steps;
};
std::map<std::string, TStepHeapRun>& StepHeaps() {
  static std::map<std::string, TStepHeapRun> runs;
  return runs;
}
void PrintStepHeaps() {
  for (const auto& [name, run] : StepHeaps()) {
    std::printf("heap of %s by step (MB: most in use during the step, in use at its end; base %.1f)\n",
                name.c_str(), double(run.base) / 1e6);
    for (const auto& [step, heap] : run.steps)
      std::printf("  %-28s %8.1f %8.1f\n", step.c_str(), double(run.base + heap.first) / 1e6,
                  double(run.base + heap.second) / 1e6);
  }
}

// The peak of one rebuild of the sample (the picture caches emptied before
// it when `firstTime`): the most heap in use at any moment of it, all of the
// process's heap counted (the projects open, the caches kept between
// rebuilds, filled by this sample alone); how far that rose above the heap
// before it; the resident set's peak; the movie's size and the bound
// 50 MB + 3 x movie. The worst of the iterations.
void PeakMemory(benchmark::State& state, TSample& sample, bool firstTime, const std::string& name) {
  constexpr double kMB = 1e6;
  ClearPictureCache();
  if (!firstTime && !sample.Rebuild()) {
    state.SkipWithError("the rebuild did not build");
    return;
  }
  heap_peak::TPeak worst;
  double resident = 0;
  TStepHeap steps, worstSteps;
  for (auto _ : state) {
    state.PauseTiming();
    if (firstTime) ClearPictureCache();
    ResetResidentPeak();
    steps.clear();
    SetStepWatcher([&steps](std::string_view step) { steps.emplace_back(step, heap_peak::TakeStepPeak()); });
    heap_peak::Start();
    state.ResumeTiming();
    const bool built = sample.Rebuild();
    state.PauseTiming();
    const heap_peak::TPeak peak = heap_peak::Stop();
    SetStepWatcher({});
    steps.emplace_back("(to the end)", heap_peak::TakeStepPeak());
    resident = std::max(resident, ResidentPeak());
    if (peak.Highest() > worst.Highest()) worst = peak, worstSteps = steps;
    state.ResumeTiming();
    if (!built) {
      state.SkipWithError("the rebuild did not build");
      return;
    }
  }
  const double movie = double(sample.MovieSize());
  const double bound = 50 * kMB + 3 * movie;
  state.counters["heap_peak_MB"] = double(worst.Highest()) / kMB;
  state.counters["heap_rise_MB"] = double(worst.rise) / kMB;
  state.counters["rss_peak_MB"] = resident / kMB;
  state.counters["movie_MB"] = movie / kMB;
  state.counters["bound_MB"] = bound / kMB;
  state.counters["peak/bound"] = double(worst.Highest()) / bound;
  state.SetLabel(sample.file.filename().string() + (firstTime ? ", picture caches emptied" : ""));
  StepHeaps()[name] = {worst.base, worstSteps};
}
void BM_PeakMemoryLargestSample(benchmark::State& state) {
  if (TSample* sample = Largest(state)) PeakMemory(state, *sample, false, "largest sample");
}
BENCHMARK(BM_PeakMemoryLargestSample)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_PeakMemoryGallery(benchmark::State& state) {
  if (TGallery* gallery = Gallery(state))
    PeakMemory(state, *gallery->sample, false, "album of " + std::to_string(state.range(0)));
}
BENCHMARK(BM_PeakMemoryGallery)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_PeakMemoryGalleryFirstTime(benchmark::State& state) {
  if (TGallery* gallery = Gallery(state))
    PeakMemory(state, *gallery->sample, true, "album of " + std::to_string(state.range(0)) + ", first time");
}
BENCHMARK(BM_PeakMemoryGalleryFirstTime)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_PeakMemoryEverything(benchmark::State& state) {
  if (TSample* sample = Everything(state)) PeakMemory(state, *sample, false, "everything");
}
BENCHMARK(BM_PeakMemoryEverything)->Unit(benchmark::kMillisecond)->Iterations(3);

// The console reporter that also keeps each benchmark's times per iteration,
// for the ratios printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // A single run's times, or with repetitions their mean.
    for (const Run& run : runs) {
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && run.aggregate_name != "mean")) continue;
      // "BM_RebuildGalleryFirstTime/960"; a benchmark without arguments by its name alone.
      const std::string name =
          run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      if (run.counters.count("bound_MB")) peaks[name] = {run.counters.at("heap_peak_MB"), run.counters.at("bound_MB")};
    }
  }
  // Prints "what a ms, b ms: x times the floor" for wall and processor time.
  void PrintRatio(const char* what, const std::string& name, const char* floorWhat, const std::string& floor) const {
    auto a = times.find(name), b = times.find(floor);
    if (a == times.end() || b == times.end() || b->second.wall <= 0 || b->second.cpu <= 0) return;
    std::printf("%s %.2f ms wall, %.2f ms CPU; %s %.2f ms wall, %.2f ms CPU: %.2f times wall, %.2f times CPU\n", what,
                a->second.wall, a->second.cpu, floorWhat, b->second.wall, b->second.cpu,
                a->second.wall / b->second.wall, a->second.cpu / b->second.cpu);
  }
  // Prints the time per item of `a` (with `aItems`) against that of `b`, and the ratio line (processor time).
  void PrintPerItemRatio(const char* ratio, const std::string& a, int aItems, const std::string& b, int bItems) const {
    auto x = times.find(a), y = times.find(b);
    if (x == times.end() || y == times.end() || y->second.cpu <= 0) return;
    const TTimes perA{x->second.wall / aItems, x->second.cpu / aItems}, perB{y->second.wall / bItems, y->second.cpu / bItems};
    std::printf("per item: %s %.3f ms wall, %.3f ms CPU; %s %.3f ms wall, %.3f ms CPU: %.2f times wall\n", a.c_str(),
                perA.wall, perA.cpu, b.c_str(), perB.wall, perB.cpu, perA.wall / perB.wall);
    std::printf("ratio %s %.2f\n", ratio, perA.cpu / perB.cpu);
  }
  // The ratio line of two benchmarks' processor times.
  void PrintRatioLine(const char* ratio, const std::string& a, const std::string& b) const {
    auto x = times.find(a), y = times.find(b);
    if (x != times.end() && y != times.end() && y->second.cpu > 0)
      std::printf("ratio %s %.2f\n", ratio, x->second.cpu / y->second.cpu);
  }
  // Each peak memory benchmark's heap peak against its bound.
  void PrintPeaks() const {
    for (const auto& [name, peak] : peaks)
      std::printf("memory %-40s heap peak %7.1f MB, bound %7.1f MB: %s\n", name.c_str(), peak.heap, peak.bound,
                  peak.heap <= peak.bound ? "within" : "OVER");
  }
  struct TTimes {
    double wall = 0, cpu = 0;  // in the benchmark's unit (ms)
  };
  struct TPeakFigures {
    double heap = 0, bound = 0;  // MB
  };
  std::map<std::string, TTimes> times;
  std::map<std::string, TPeakFigures> peaks;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("rebuild", "BM_RebuildLargestSample", "deflate of its body", "BM_DeflateLargestSampleBody");
  reporter.PrintRatio("gallery rebuild", "BM_RebuildGallery/60", "deflate of its body", "BM_DeflateGalleryBody/60");
  reporter.PrintRatio("gallery rebuild", "BM_RebuildGallery/60", "reading and writing its photos",
                      "BM_ReadWriteGalleryPhotos/60");
  reporter.PrintRatio("gallery's first rebuild", "BM_RebuildGalleryFirstTime/60", "reading and writing its photos",
                      "BM_ReadWriteGalleryPhotos/60");
  reporter.PrintRatio("everything rebuild", "BM_RebuildEverything", "deflate of its body", "BM_DeflateEverythingBody");
  reporter.PrintPerItemRatio("per-photo-240-vs-60", "BM_RebuildGalleryFirstTime/240", 240,
                             "BM_RebuildGalleryFirstTime/60", 60);
  reporter.PrintPerItemRatio("per-photo-960-vs-60", "BM_RebuildGalleryFirstTime/960", 960,
                             "BM_RebuildGalleryFirstTime/60", 60);
  reporter.PrintRatioLine("everything-rebuild-vs-deflate", "BM_RebuildEverything", "BM_DeflateEverythingBody");
  reporter.PrintPeaks();
  PrintStepHeaps();
  PrintStepTimes();
  benchmark::Shutdown();
  return 0;
}
