// Loading and splitting the whole shared SWF corpus into tag objects: header,
// decompression (zlib and LZMA), the tag walk and every tag's reader.
//
//   bench_SwfCorpusBench [--benchmark_filter=...]
// Skips with a message when the shared corpus is absent.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "swf/SWFStreams.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const std::vector<Bytes>& CorpusFiles() {
  static const std::vector<Bytes> files = [] {
    std::vector<Bytes> out;
    fs::path dir = fs::path(MARVIQUE_SHARED_DIR) / "corpus" / "swf";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<fs::path> paths;
    for (const auto& item : fs::directory_iterator(dir))
      if (item.path().extension() == ".swf") paths.push_back(item.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      std::ifstream in(path, std::ios::binary);
      out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
  }();
  return files;
}

bool IsLzma(const Bytes& file) { return file.size() >= 3 && file[0] == 'Z' && file[1] == 'W' && file[2] == 'S'; }

void LoadAndSplit(benchmark::State& state, bool parseActions, bool withLzma = true) {
  std::vector<Bytes> files = CorpusFiles();
  if (!withLzma) std::erase_if(files, IsLzma);
  if (files.empty()) {
    state.SkipWithError("shared SWF corpus (../shared/corpus/swf) absent");
    return;
  }
  size_t bytes = 0, tags = 0;
  for (const Bytes& file : files) bytes += file.size();
  for (auto _ : state) {
    tags = 0;
    for (const Bytes& file : files) {
      marvique::TSWFStreamReader reader(file);
      reader.ParseTags(true, parseActions);
      tags += reader.TagCount();
      benchmark::DoNotOptimize(reader.TagList.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * files.size()));
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["topLevelTags"] = static_cast<double>(tags);
}

void BM_CorpusLoadAndSplit(benchmark::State& state) { LoadAndSplit(state, false); }
void BM_CorpusLoadAndSplitParsingActions(benchmark::State& state) { LoadAndSplit(state, true); }
// Without the "ZWS" files, for comparison with parsers that have no LZMA of their own.
void BM_CorpusLoadAndSplitWithoutLzma(benchmark::State& state) { LoadAndSplit(state, false, false); }

BENCHMARK(BM_CorpusLoadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusLoadAndSplitParsingActions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorpusLoadAndSplitWithoutLzma)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
