#pragma once
// The preview picture of a published page, for link previews and for visitors
// whose browser cannot run the player: the movie as it plays three seconds
// after it starts, pictured as the galleries picture a project (Ruffle in
// headless Chromium through the player harness, tools/player): a plain page
// in a window of the stage's size, so that its HTML texts show over the
// movie; a themed page's movie alone. At least kPreviewWidth pixels wide
// (the screen made finer for a smaller stage), or the stage's own width.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/Workspace.h"

namespace marvique {

inline constexpr int kPreviewWidth = 1200;
inline constexpr int kPreviewMomentMs = 3000;

struct TPreviewPicture {
  std::vector<uint8_t> png;
  int width = 0, height = 0;
};

// The player harness's folder (render.mjs and its packages): the environment's
// MARVIQUE_PLAYER_DIR, else "player" beside the program folder; nothing when
// neither holds render.mjs.
std::optional<std::filesystem::path> PlayerHarnessFolder(const TWorkspace& workspace);

// What the picture of a stage is: its window's pixels per CSS pixel and the
// picture's size (stage times that, the window's proportions kept).
struct TPreviewSize {
  double scale = 1;
  int width = 0, height = 0;
};
TPreviewSize PreviewSize(int stageWidth, int stageHeight);

// Plays `input` (a page with `root` as the web root, or with `page` false a
// movie) in the harness at `harness` with Ruffle's files from `ruffleFolder`
// (node from the PATH, its arguments passed as they are, never through a
// shell) and gives the picture. Nothing, with the reason in `problem`, when
// the harness fails or writes no picture. While the harness plays (a few
// seconds), `waiting` is called about every 50 ms: a window keeps drawing.
std::optional<TPreviewPicture> PlayPreviewPicture(const std::filesystem::path& harness,
                                                  const std::filesystem::path& ruffleFolder,
                                                  const std::filesystem::path& input, const std::filesystem::path& root,
                                                  bool page, int stageWidth, int stageHeight, std::string& problem,
                                                  const std::function<void()>& waiting = {});

}  // namespace marvique
