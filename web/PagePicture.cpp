// The preview picture of a published page (PagePicture.h).

#include "web/PagePicture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/FileIO.h"

// posix_spawnp takes this environment, so node inherits the program's PATH and variables.
extern char** environ;

namespace marvique {

namespace fs = std::filesystem;

namespace {

// A folder of its own in the system's temporary folder, removed with the object.
class TScratch {
 public:
  // mkdtemp creates the folder and fills in the Xs. On failure path_ stays empty, which
  // PlayPreviewPicture checks before using it.
  TScratch() {
    std::string pattern = (fs::temp_directory_path() / "marvique-preview-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error_code overload keeps the destructor from throwing when removal fails.
  ~TScratch() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs `args` (args[0] looked up in the PATH) with its output to `log`,
// calling `waiting` about every 50 ms until it ends; gives its exit status,
// -1 when it could not start or did not end normally.
int RunProgram(const std::vector<std::string>& args, const fs::path& log, const std::function<void()>& waiting) {
  // argv points into the strings of args, which outlive the call. The const_cast only fits
  // posix_spawnp's signature.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Input comes from /dev/null so the child never waits on the terminal. Output goes to the log,
  // created 0600 and emptied, and stderr is duplicated onto it so both land in the same file.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  for (;;) {
    // Without a waiting callback this blocks until the child ends. With one, WNOHANG polls and
    // each empty poll calls it and then sleeps 50 ms. EINTR only repeats the wait.
    const pid_t ended = waitpid(pid, &status, waiting ? WNOHANG : 0);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) return -1;
    if (ended == 0) {
      waiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // A child ended by a signal gives -1, the same as one that never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last lines of the harness's output, for the message.
std::string LogTail(const fs::path& log) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  // Blank lines are skipped, and the last three kept ones each follow a CRLF, so the tail reads as
  // further lines of the message.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::string tail;
  for (size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i) tail += "\r\n" + lines[i];
  return tail;
}

}  // namespace

std::optional<fs::path> PlayerHarnessFolder(const TWorkspace& workspace) {
  std::error_code error;
  std::vector<fs::path> places;
  // A set but empty MARVIQUE_PLAYER_DIR is ignored, leaving only the folder beside the program.
  if (const char* dir = std::getenv("MARVIQUE_PLAYER_DIR"); dir && *dir) places.emplace_back(dir);
  places.push_back(workspace.ProgramFolder().parent_path() / "player");
  for (const fs::path& place : places)
    if (fs::is_regular_file(place / "render.mjs", error)) return place;
  return std::nullopt;
}

TPreviewSize PreviewSize(int stageWidth, int stageHeight) {
  TPreviewSize size;
  stageWidth = std::max(stageWidth, 1);
  stageHeight = std::max(stageHeight, 1);
  // For a 550 × 400 stage the scale is 1200 / 550 ≈ 2.18, giving 1200 × 873 (872.7 rounded). A
  // 200-wide stage stops at 4, giving 800. A 1600-wide stage stops at 1 and keeps its width.
  size.scale = std::clamp(double(kPreviewWidth) / stageWidth, 1.0, 4.0);
  size.width = int(std::lround(stageWidth * size.scale));
  size.height = int(std::lround(stageHeight * size.scale));
  return size;
}

std::optional<TPreviewPicture> PlayPreviewPicture(const fs::path& harness, const fs::path& ruffleFolder,
                                                  const fs::path& input, const fs::path& root, bool page,
                                                  int stageWidth, int stageHeight, std::string& problem,
                                                  const std::function<void()>& waiting) {
  // The scratch folder goes on every return, so the picture is read into memory before returning.
  TScratch scratch;
  if (scratch.path().empty()) {
    problem = "cannot make a temporary folder in " + fs::temp_directory_path().string();
    return std::nullopt;
  }
  const TPreviewSize size = PreviewSize(stageWidth, stageHeight);
  const fs::path out = scratch.path() / "preview.png", log = scratch.path() / "harness.log";
  std::ostringstream scale;
  // The stream's default formatting writes six significant digits, for example "2.18182".
  scale << size.scale;
  std::vector<std::string> args = {"node", (harness / "render.mjs").string(), page ? "page" : "swf",
                                   input.string(), out.string(), "--ruffle", ruffleFolder.string(),
                                   "--width", std::to_string(std::max(stageWidth, 1)), "--height",
                                   std::to_string(std::max(stageHeight, 1)), "--wait-ms",
                                   std::to_string(kPreviewMomentMs), "--timeout-ms", "60000", "--scale", scale.str(),
                                   "--picture", std::to_string(size.width) + "x" + std::to_string(size.height)};
  if (page) {
    args.push_back("--root");
    args.push_back(root.string());
  }
  const int status = RunProgram(args, log, waiting);
  std::error_code error;
  // A zero exit status is not enough: the picture file must also exist.
  if (status != 0 || !fs::is_regular_file(out, error)) {
    problem = status < 0 ? "the player harness (node " + (harness / "render.mjs").string() + ") could not be run"
                         : "the player could not play the page" + LogTail(log);
    return std::nullopt;
  }
  TPreviewPicture picture;
  picture.png = ReadWholeFile(out);
  // A PNG's first 24 bytes are its 8-byte signature, the IHDR chunk's length and type, and then
  // width and height as big-endian 32-bit numbers at offsets 16 and 20.
  if (picture.png.size() < 24) {
    problem = "the player wrote no picture";
    return std::nullopt;
  }
  auto be32 = [&](size_t at) {
    return int(picture.png[at]) << 24 | int(picture.png[at + 1]) << 16 | int(picture.png[at + 2]) << 8 |
           int(picture.png[at + 3]);
  };
  picture.width = be32(16);
  picture.height = be32(20);
  return picture;
}

}  // namespace marvique
