#pragma once
// The composition step of a rebuild: the project's settings become the page
// movie. The rebuild pipeline calls a composer once per rebuild, takes over the
// movie it returns (with its content frame closed), adds the finishing frames
// and writes temp.swf.
//
//   TComposedMovie composed = ComposeMovie(context);
//   // composed.movie: loading frames (when chosen) and the closed content frame
//   // composed.backgroundSoundId: the sound a "Play Once" page starts
//
// A composer records the extent of every element it builds in the project
// (TSiteProject::SetExtent), reports missing inputs through context.view and
// carries on; a component or template that cannot be read throws, which ends
// the rebuild.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "authoring/FlashMovie.h"
#include "compose/RebuildView.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace marvique {

struct TCompositionContext {
  TSiteProject& project;        // settings read; extents (and the few editor traces) written
  const TWorkspace& workspace;  // program folder (components, templates), working folder (temp_bg.swf)
  TRebuildView& view;           // messages, the background preview
};

struct TComposedMovie {
  std::unique_ptr<TFlashMovie> movie;
  // The character id of the background sound, when one was added.
  std::optional<uint16_t> backgroundSoundId;
};

using TComposer = std::function<TComposedMovie(TCompositionContext&)>;

// The composition driver: every element of the page, in its fixed order.
TComposedMovie ComposeMovie(TCompositionContext& context);

// A new page movie as the options editor's settings fix it: stage SWFWidth x
// SWFHeight pixels, 600 pixels higher with a page theme (index 2 or more),
// given in twips; pixel units; frame rate SpeedFPS; SWF 8; compressed; marked
// protected against import, without a password; no background colour.
std::unique_ptr<TFlashMovie> CreatePageMovie(const TSiteProject& project);

}  // namespace marvique
