#pragma once
// Named points on the program's long paths (the rebuild's steps, the
// preview's load of a movie), for whoever watches them: the latency benchmark
// learns from them where the time of an edit goes. With no watcher set a mark
// costs one test of a pointer.
//
//   SetStepWatcher([](std::string_view step) { log(step, now()); });
//   MarkStep("movie written");

#include <functional>
#include <string_view>

namespace marvique {

using TStepWatcher = std::function<void(std::string_view step)>;

// Sets the one watcher (an empty function: none).
void SetStepWatcher(TStepWatcher watcher);
void MarkStep(std::string_view step);

}  // namespace marvique
