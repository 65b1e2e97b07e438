/*
 * Drives a Node harness that plays SWF movies or HTML pages with Ruffle and reports what happened.
 * The step helpers build the text lines of a step script. Run checks that the harness is
 * installed, gives each input a report path, builds one shell command from PlayerOptions and runs
 * it under timeout. It then parses each report into a PlayerResult, taking the exit status from a
 * batch report when that report holds one. RenderSwf and RenderPage play a single input, while
 * RenderPages and RenderPageBatch send several pages in one run.
 */
#include "tests/support/Player.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/TestPaths.h"

namespace marvique::test {

namespace fs = std::filesystem;

// Each helper returns one line of the step script that Run writes to a .steps file: a verb
// followed by space-separated arguments, so Click(10, 20) gives "click 10 20".
std::string MoveTo(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y); }
std::string MouseDown() { return "down"; }
std::string MouseUp() { return "up"; }
std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }
std::string Wait(int ms) { return "wait " + std::to_string(ms); }
std::string At(int ms) { return "at " + std::to_string(ms); }
std::string Shot(const std::string& name) { return "shot " + name; }
std::string Tap(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y); }
std::string Key(const std::string& name) { return "key " + name; }

namespace {

fs::path HarnessDir() { return BinaryDir() / "player"; }

// What the build must have installed; empty when all is there.
std::string MissingInstall() {
  fs::path harness = HarnessDir();
  std::error_code ec;
  // Checks run in order and the first missing piece is reported; the error_code keeps an
  // unreadable path from throwing, so it counts as missing.
  if (!fs::exists(harness / "render.mjs", ec)) {
    return "the player harness is not in " + harness.string() + ": build the marvique_player target";
  }
  if (!fs::exists(harness / "node_modules" / "playwright-core" / "package.json", ec)) {
    return "the player's npm packages are not installed in " + harness.string() +
           "/node_modules: run scripts/install-deps (Node.js, npm, chromium), configure again and build the "
           "marvique_player target (it runs npm ci)";
  }
  if (!fs::exists(ProgramDir() / "ruffle" / "ruffle.js", ec)) {
    return "Ruffle's files are not in " + (ProgramDir() / "ruffle").string() +
           ": build the marvique_player target";
  }
  return {};
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash turns the next n or r into a newline or carriage return and any other character
    // into itself, so a double backslash becomes one backslash; a backslash at the very end is
    // kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// Splits "a b rest of line" into the first `count` words and the rest.
std::vector<std::string> Fields(const std::string& value, size_t count) {
  // Always returns count + 1 fields, so callers can index f[count] safely: Fields("a b c", 1)
  // gives {"a", "b c"}, and Fields("a", 2) gives {"a", "", ""}.
  std::vector<std::string> fields;
  size_t at = 0;
  while (fields.size() < count) {
    size_t space = value.find(' ', at);
    fields.push_back(value.substr(at, space == std::string::npos ? std::string::npos : space - at));
    at = space == std::string::npos ? value.size() : space + 1;
  }
  fields.push_back(at < value.size() ? value.substr(at) : std::string());
  return fields;
}

// Reads the report render.mjs wrote with --report (see tools/player/README.md).
void ReadReport(const fs::path& file, PlayerResult& result) {
  std::ifstream in(file);
  std::string line;
  // Each line is a key, a space and a value; unknown keys (including "status") are skipped, and a
  // missing file leaves the result unchanged.
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (key == "failure") {
      result.failure = Unescape(value);
    } else if (key == "trace") {
      result.traces.push_back(Unescape(value));
    } else if (key == "navigate") {
      std::vector<std::string> f = Fields(value, 1);
      result.navigations.push_back({Unescape(f[0]), Unescape(f[1])});
    } else if (key == "error") {
      result.ruffleErrors.push_back(Unescape(value));
    } else if (key == "png") {
      result.png = Unescape(value);
    } else if (key == "shot") {
      std::vector<std::string> f = Fields(value, 1);
      result.shots[Unescape(f[0])] = Unescape(f[1]);
    } else if (key == "movie") {
      std::vector<std::string> f = Fields(value, 3);
      PlayerMovie movie;
      // A movie line reads "WxH rate version url"; a size that does not match leaves width and
      // height at their defaults.
      std::sscanf(f[0].c_str(), "%dx%d", &movie.width, &movie.height);
      movie.frameRate = std::atof(f[1].c_str());
      movie.swfVersion = std::atoi(f[2].c_str());
      movie.url = Unescape(f[3]);
      result.movies.push_back(movie);
    } else if (key == "text") {
      result.text = Unescape(value);
    } else if (key == "link") {
      std::vector<std::string> f = Fields(value, 2);
      auto blanks = [](std::string v) {
        // Only the first two link fields have %20 turned back into spaces; the third is only
        // unescaped.
        for (size_t at; (at = v.find("%20")) != std::string::npos;) v.replace(at, 3, " ");
        return v;
      };
      result.links.push_back({blanks(Unescape(f[0])), blanks(Unescape(f[1])), Unescape(f[2])});
    } else if (key == "request") {
      result.requests.push_back(Unescape(value));
    } else if (key == "failed") {
      std::vector<std::string> f = Fields(value, 1);
      result.failedRequests.push_back({Unescape(f[0]), Unescape(f[1])});
    } else if (key == "audio") {
      std::vector<std::string> f = Fields(value, 1);
      result.audio.push_back({Unescape(f[0]), std::atoi(f[1].c_str())});
    } else if (key == "box") {
      std::vector<std::string> f = Fields(value, 1);
      PlayerBox box;
      std::sscanf(f[1].c_str(), "%d %d %d %d", &box.left, &box.top, &box.width, &box.height);
      result.boxes[Unescape(f[0])] = box;
    } else if (key == "scroll") {
      std::sscanf(value.c_str(), "%d %d", &result.pageWidth, &result.pageHeight);
    } else if (key == "place" && !result.movies.empty()) {
      PlayerMovie& movie = result.movies.back();
      std::sscanf(value.c_str(), "%d %d %d %d", &movie.left, &movie.top, &movie.boxWidth, &movie.boxHeight);
    }
  }
}

// Runs the harness on one input (`batch` empty) or on the pages of `batch`;
// one result per input.
std::vector<PlayerResult> Run(const std::string& mode, const std::vector<std::pair<fs::path, fs::path>>& inputs,
                              bool batch, const PlayerOptions& options, const std::vector<std::pair<int, int>>& sizes = {}) {
  // One result per input; inputs must not be empty, because inputs.front() is used below.
  std::vector<PlayerResult> results(inputs.size());
  if (std::string missing = MissingInstall(); !missing.empty()) {
    // With the install incomplete, every result gets status 2 and the reason, and nothing is run.
    for (PlayerResult& result : results) result.exitCode = 2, result.failure = missing;
    return results;
  }
  std::vector<fs::path> reports;
  std::string batchText;
  for (size_t i = 0; i < inputs.size(); ++i) {
    fs::path out = fs::absolute(inputs[i].second);
    fs::create_directories(out.parent_path());
    // The report sits beside the output with its stem, so /t/a.png reports to /t/a.report; it is
    // removed first so a report from an earlier run cannot be read.
    reports.push_back(out.parent_path() / (out.stem().string() + ".report"));
    fs::remove(reports.back());
    // A batch line is input, tab, output and, when both sizes are positive, a tab and "WxH".
    batchText += fs::absolute(inputs[i].first).string() + "\t" + out.string();
    if (i < sizes.size() && sizes[i].first > 0 && sizes[i].second > 0)
      batchText += "\t" + std::to_string(sizes[i].first) + "x" + std::to_string(sizes[i].second);
    batchText += "\n";
  }
  const fs::path first = fs::absolute(inputs.front().second);
  // The batch list and steps files are named from the first output, such as /t/a.batch and
  // /t/a.steps.
  const fs::path stem = first.parent_path() / first.stem();

  // A hard stop well beyond the harness's own time-outs, so a hung browser
  // cannot hold a test until CTest's limit.
  const int limitSeconds = int(inputs.size()) * (60 + 2 * options.timeoutMs / 1000) + 240;
  // For two inputs with timeoutMs 30000 the limit is 2 × (60 + 60) + 240 = 480 s; timeout sends
  // SIGKILL 10 s after that if the harness still runs.
  std::string command = "timeout --kill-after=10 " + std::to_string(limitSeconds) + " node " +
                        ShellQuote((HarnessDir() / "render.mjs").string()) + " " + mode + " ";
  if (batch) {
    fs::path list = stem.string() + ".batch";
    WriteFileBytes(list, batchText);
    command += "--batch " + ShellQuote(list.string());
  } else {
    // Single mode passes the report path explicitly; batch mode passes none, yet reports[i] is
    // still where each result is read from.
    command += ShellQuote(fs::absolute(inputs.front().first).string()) + " " + ShellQuote(first.string()) +
               " --report " + ShellQuote(reports.front().string());
  }
  command += " --ruffle " + ShellQuote((ProgramDir() / "ruffle").string()) + " --wait-ms " +
             std::to_string(options.waitMs) + " --timeout-ms " + std::to_string(options.timeoutMs);
  // Width and height are passed only when both are positive.
  if (options.width > 0 && options.height > 0) {
    command += " --width " + std::to_string(options.width) + " --height " + std::to_string(options.height);
  }
  if (options.allowErrors) command += " --allow-errors";
  if (options.asIs) command += " --as-is";
  if (options.noScripts) command += " --no-scripts";
  if (options.noWasm) command += " --no-wasm";
  if (options.touch) command += " --touch";
  if (options.text) command += " --text";
  if (!options.renderer.empty()) command += " --renderer " + ShellQuote(options.renderer);
  if (options.pictureWidth > 0 && options.pictureHeight > 0)
    command += " --picture " + std::to_string(options.pictureWidth) + "x" + std::to_string(options.pictureHeight);
  if (options.parallel > 1) command += " --parallel " + std::to_string(options.parallel);
  for (const std::string& id : options.boxes) command += " --box " + ShellQuote(id);
  if (!options.webRoot.empty()) command += " --root " + ShellQuote(fs::absolute(options.webRoot).string());
  if (!options.background.empty()) command += " --background " + ShellQuote(options.background);
  // Steps go to a file, one per line, rather than onto the command line.
  if (!options.steps.empty()) {
    fs::path script = stem.string() + ".steps";
    std::string text;
    for (const std::string& step : options.steps) text += step + "\n";
    WriteFileBytes(script, text);
    command += " --script " + ShellQuote(script.string());
  }

  CommandResult run = RunCommand(command);
  for (size_t i = 0; i < results.size(); ++i) {
    PlayerResult& result = results[i];
    // Every result gets the whole combined log of the run, not a per-input part.
    result.log = run.out + run.err;
    ReadReport(reports[i], result);
    // A batch's status is per item, in its report.
    std::ifstream in(reports[i]);
    std::string status;
    // A batch report that begins with "status N" supplies that item's status; otherwise, and
    // always outside batch mode, the process exit status is used.
    result.exitCode = batch && in >> status && status == "status" && in >> result.exitCode ? result.exitCode
                                                                                           : run.exitCode;
    // 127 is the shell's status for a command it cannot find.
    if (run.exitCode == 127) result.exitCode = 127, result.failure = "cannot run node (Node.js 20 or newer must be on the PATH)";
    // timeout exits with 124 when the limit passes and 137 when it had to kill the process with
    // SIGKILL; these override any per-item status.
    if (run.exitCode == 124 || run.exitCode == 137) {
      result.exitCode = run.exitCode;
      result.failure = "the harness did not finish within " + std::to_string(limitSeconds) + " s";
    }
    // Guarantees that a failed result always carries some failure text.
    if (!result.ok() && result.failure.empty())
      result.failure = "the harness ended with status " + std::to_string(result.exitCode) + " and no report";
  }
  return results;
}

PlayerResult Render(const std::string& mode, const fs::path& input, const fs::path& png,
                    const PlayerOptions& options) {
  return Run(mode, {{input, png}}, false, options).front();
}

}  // namespace

fs::path PlayerResult::Shot(const std::string& name) const {
  auto found = shots.find(name);
  // A missing screenshot records a non-fatal failure with the run's description and returns an
  // empty path, so the test continues.
  if (found == shots.end()) {
    ADD_FAILURE() << "no screenshot named \"" << name << "\"\n" << Describe();
    return {};
  }
  return found->second;
}

std::string PlayerResult::Describe() const {
  std::ostringstream text;
  text << "player exit status " << exitCode;
  if (!failure.empty()) text << ": " << failure;
  if (!log.empty()) text << "\n--- player log ---\n" << log;
  return text.str();
}

PlayerResult RenderSwf(const fs::path& swf, const fs::path& png, const PlayerOptions& options) {
  return Render("swf", swf, png, options);
}

PlayerResult RenderPage(const fs::path& html, const fs::path& png, const PlayerOptions& options) {
  return Render("page", html, png, options);
}

std::vector<PlayerResult> RenderPages(const std::vector<std::pair<fs::path, fs::path>>& pages,
                                      const PlayerOptions& options) {
  // An empty list returns at once without checking the install or starting node.
  if (pages.empty()) return {};
  return Run("page", pages, true, options);
}

std::vector<PlayerResult> RenderPageBatch(const std::vector<PlayerPage>& pages, const PlayerOptions& options) {
  if (pages.empty()) return {};
  std::vector<std::pair<fs::path, fs::path>> inputs;
  std::vector<std::pair<int, int>> sizes;
  // Pages with a zero or negative width or height get no size on their batch line.
  for (const PlayerPage& page : pages) inputs.emplace_back(page.html, page.png), sizes.emplace_back(page.width, page.height);
  return Run("page", inputs, true, options, sizes);
}

::testing::AssertionResult PlayedOk(const PlayerResult& result) {
  // A failure message carries Describe(): exit status, failure text and the harness log.
  if (result.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.Describe();
}

}  // namespace marvique::test
