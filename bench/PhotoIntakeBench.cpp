// Taking a 12-megapixel JPEG photo (4000 x 3000) into a photo element's box
// of 480 x 360, as the album and the slideshows do: the time, and the peak
// memory the process reaches while doing it (the resident set's high-water
// mark, reset before each run), for the way the builders load photos
// (decoded at a fraction of their size, then resampled) and for decoding the
// whole photo first. One copy of the decoded photo as RGBA is 48 MB.
//
//   bench_PhotoIntakeBench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "authoring/ImageReader.h"
#include "compose/PhotoElements.h"

namespace {

namespace fs = std::filesystem;
using namespace marvique;

// A 4000 x 3000 photo-like JPEG (smooth colours with detail), written once.
const fs::path& LargePhoto() {
  static const fs::path file = [] {
    fs::path path = fs::temp_directory_path() / "marvique-bench-12mp.jpg";
    TImageBuffer picture(4000, 3000);
    for (int32_t y = 0; y < picture.Height(); ++y) {
      auto row = picture.Row(y);
      for (int32_t x = 0; x < picture.Width(); ++x) {
        row[size_t(x) * 4] = uint8_t(128 + 100 * std::sin(x / 150.0));
        row[size_t(x) * 4 + 1] = uint8_t(128 + 100 * std::cos(y / 90.0));
        row[size_t(x) * 4 + 2] = uint8_t((x * 7 + y * 3) & 0xFF);
      }
    }
    std::vector<uint8_t> jpeg = EncodeJPEG(picture, 85);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    return path;
  }();
  return file;
}

// VmHWM and VmRSS of this process in kB.
long StatusField(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  return -1;
}
// Resets the high-water mark to the current resident set (Linux).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

template <typename F>
void Measure(benchmark::State& state, F load) {
  const fs::path& file = LargePhoto();
  double peakMB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    const long before = StatusField("VmRSS");
    state.ResumeTiming();
    TImageBuffer boxed = load(file);
    benchmark::DoNotOptimize(boxed.Bytes().data());
    state.PauseTiming();
    peakMB = std::max(peakMB, (StatusField("VmHWM") - before) / 1024.0);
    state.ResumeTiming();
  }
  state.counters["peak_MB_above_start"] = peakMB;
  state.counters["photo_copies_of_48MB"] = peakMB / 45.8;
}

void BM_TwelveMegapixelsIntoTheBox(benchmark::State& state) {
  Measure(state, [](const fs::path& file) { return *LoadBoxedPhoto(file, 480, 360, true).picture; });
}
BENCHMARK(BM_TwelveMegapixelsIntoTheBox)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TwelveMegapixelsDecodedWholeFirst(benchmark::State& state) {
  Measure(state, [](const fs::path& file) { return CropAndFit(LoadPicture(file), 480, 360); });
}
BENCHMARK(BM_TwelveMegapixelsDecodedWholeFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
