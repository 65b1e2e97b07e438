#pragma once
// What the latency benchmark measures with: figures of repeated timings
// (median, 95th percentile), a program started as a process and timed until it
// prints "ready", the machine's load and the resident memory, and a table of
// where the time of a path goes, made from the program's step marks
// (compose/StepMarks.h).

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "compose/StepMarks.h"

namespace latency_bench {

// The value below which `share` of the sorted values lie (nearest rank).
inline double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t rank = size_t(share * double(values.size()) + 0.999999);
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}
inline double Median(const std::vector<double>& values) {
  if (values.empty()) return 0;
  std::vector<double> v = values;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline void PrintFigures(const char* what, const std::vector<double>& ms) {
  std::printf("%-34s runs %3zu  median %8.1f ms  p95 %8.1f ms\n", what, ms.size(), Median(ms), Percentile(ms, 0.95));
}

inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The bytes the C library's allocator holds in use for this process (the
// program's own objects; the web engine's parts allocate apart from it).
inline double HeapInUseBytes() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// The resident set of this process in bytes (Linux).
inline double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

// Starts `program` with `arguments` and `environment` and waits until it
// prints a line "ready", then ends it. The milliseconds from the start, or
// -1 (with the reason on stderr) when it ended or stayed silent first.
inline double LaunchToReady(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment, int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer clock;
  clock.start();
  process.start(program, arguments);
  double ready = -1;
  QByteArray out;
  while (ready < 0 && clock.elapsed() < timeoutMs && process.state() != QProcess::NotRunning) {
    process.waitForReadyRead(100);
    out += process.readAllStandardOutput();
    if (out.startsWith("ready\n") || out.contains("\nready\n")) ready = double(clock.nsecsElapsed()) / 1e6;
  }
  if (ready < 0)
    std::fprintf(stderr, "%s did not get ready: %s\n", qPrintable(program),
                 process.readAllStandardError().right(2000).constData());
  process.terminate();
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished(5000);
  }
  return ready;
}

// The times between the step marks of one run of a path: each interval is
// named by the mark that ends it (repeated marks add up), in order of first
// appearance; Stop names the rest after the last mark.
class TStepTimes {
 public:
  void Start() {
    clock_.start();
    last_ = 0;
    parts_.clear();
    marvique::SetStepWatcher([this](std::string_view step) { Add(std::string(step)); });
  }
  void Add(const std::string& part, double ms) {
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](const auto& p) { return p.first == part; });
    if (it == parts_.end())
      parts_.emplace_back(part, ms);
    else
      it->second += ms;
  }
  // The time since the last mark; the watcher stops.
  double Stop() {
    marvique::SetStepWatcher({});
    return Now() - last_;
  }
  double Now() const { return double(clock_.nsecsElapsed()) / 1e6; }
  const std::vector<std::pair<std::string, double>>& Parts() const { return parts_; }

 private:
  void Add(const std::string& step) {
    const double now = Now();
    Add(step, now - last_);
    last_ = now;
  }
  QElapsedTimer clock_;
  double last_ = 0;
  std::vector<std::pair<std::string, double>> parts_;
};

// The parts of many runs of a path: each part's median, in order of first appearance.
class TPartsTable {
 public:
  void Add(const TStepTimes& run) {
    for (const auto& [part, ms] : run.Parts()) {
      if (std::find(order_.begin(), order_.end(), part) == order_.end()) order_.push_back(part);
      values_[part].push_back(ms);
    }
    ++runs_;
  }
  void Print(const char* title) const {
    std::printf("%s (median of each part over %d runs, ms)\n", title, runs_);
    double sum = 0;
    for (const std::string& part : order_) {
      // A part missing from some runs counts 0 there.
      std::vector<double> all = values_.at(part);
      all.resize(size_t(runs_), 0.0);
      const double median = Median(all);
      sum += median;
      std::printf("  %-48s %8.1f\n", part.c_str(), median);
    }
    std::printf("  %-48s %8.1f\n", "(sum of the medians)", sum);
  }

 private:
  std::vector<std::string> order_;
  std::map<std::string, std::vector<double>> values_;
  int runs_ = 0;
};

}  // namespace latency_bench
