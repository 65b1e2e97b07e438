#pragma once
// Stand-ins for the components of albumboader/ (loading screens, sound
// controls, the loop starter, the hint clip, the carousels, the menus, the
// shop and the rotators): small movies of our own, for program folders that
// tests make themselves.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/compose/TemplateAssetsTestKit.h"

namespace marvique::test {

// ---- stand-in components

// The page-wide components as small movies of our own. Each has a frame count
// of its own, so that a test sees which file went into the movie.
struct TStandIn {
  std::string file;  // in albumboader/
  int width, height;
  uint16_t frames;
};
inline std::vector<TStandIn> StandInComponents() {
  std::vector<TStandIn> list;
  for (int n = 1; n <= 10; ++n)
    list.push_back({"now_loading" + std::to_string(n) + ".swf", 150, 60, uint16_t(10 + n)});
  for (int n = 1; n <= 7; ++n)
    list.push_back({"sound_control" + std::to_string(n) + ".swf", 100, 40, uint16_t(30 + n)});
  list.push_back({"start_sound_loop.swf", 10, 10, 41});
  list.push_back({"thin_text.swf", 80, 20, 42});
  list.push_back({"3dmenu-matrix.swf", 40, 40, 43});
  list.push_back({"3dmenu-matrix-v.swf", 40, 40, 44});
  uint16_t frames = 50;
  for (const char* menu : {"menu.swf", "menu_h.swf", "menu_r_l.swf", "menu_h_r_l.swf", "color_h_menu_left.swf",
                           "color_h_menu_right.swf", "H_Ticker.swf", "H_Ticker2.swf", "2levelmenu2.swf",
                           "2levelmenu3.swf", "ddmenu01.swf", "ddselectmenu02.swf", "ddselectmenu02_2.swf",
                           "ddselectmenu02_3.swf"})
    list.push_back({menu, 60, 20, frames++});
  list.push_back({"paypalsource.swf", 600, 460, 45});
  list.push_back({"banner_rotator_1.swf", 600, 460, 46});
  list.push_back({"bannerrotator2.swf", 600, 460, 47});
  return list;
}
inline uint16_t StandInFrames(const std::string& file) {
  for (const TStandIn& c : StandInComponents())
    if (c.file == file) return c.frames;
  ADD_FAILURE() << "no stand-in " << file;
  return 0;
}
inline void WriteStandInComponents(const std::filesystem::path& program) {
  for (const TStandIn& c : StandInComponents())
    WriteBytes(program / "albumboader" / c.file, BoxMovie(c.width, c.height, true, c.frames));
}

}  // namespace marvique::test
