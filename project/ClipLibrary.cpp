// The rows of the movie-clip library.

#include "project/ClipLibrary.h"

#include <iterator>

namespace marvique {

namespace {

// Rows 1 to 10 are the library's first clips, which project files refer to
// by number; the rest are ours, grouped by the picker's categories.
constexpr TClipLibraryRow kRows[] = {
    {" None", ""},
    {"Snow [Nature]", "snow"},
    {"Book Write Pen1", "book_write1"},
    {"Bubbles [Nature]", "bubbles"},
    {"Book Write Pen2", "book_write2"},
    {"Cloud [Nature]", "cloud"},
    {"Shopping Girl [People]", "shopping_gifl"},
    {"Space Time [Motion Effect]", "spacetime"},
    {"Radial", "radial"},
    {"Spider(Mouse AS) [Nature]", "spider"},
    {"Firefly [Nature]", "firefly"},
    {"Twinkling Stars [BackGround]", "stars_twinkle"},
    {"Rain [Nature]", "rain"},
    {"Rising Hearts [Greeting]", "hearts_rising"},
    {"Confetti [Greeting]", "confetti"},
    {"Light Rays [BackGround]", "light_rays"},
    {"Star Trail(Mouse AS)", "mouse_stars"},
    {"Heart Trail(Mouse AS)", "mouse_hearts"},
    {"Bubble Trail(Mouse AS)", "mouse_bubbles"},
    {"Sparkle Trail(Mouse AS)", "mouse_sparkle"},
    {"Heavy Snow [Nature]", "snow_heavy"},
    {"Gentle Snow [Nature]", "snow_gentle"},
    {"Blue Bubbles [BackGround]", "bubbles_blue"},
    {"Falling Stars [BackGround]", "falling_stars"},
    {"Autumn Leaves [Nature]", "leaves"},
    {"Cherry Petals [Flower]", "petals"},
    {"Drizzle [Nature]", "drizzle"},
    {"Storm Rain [Nature]", "rain_storm"},
    {"Golden Fireflies [Nature]", "firefly_gold"},
    {"Green Fireflies [Nature]", "firefly_green"},
    {"Floating Hearts [Greeting]", "hearts_float"},
    {"Falling Hearts [Greeting]", "hearts_fall"},
    {"Gold Confetti [Greeting]", "confetti_gold"},
    {"Party Confetti [Kids]", "confetti_party"},
    {"Balloons [Kids]", "balloons"},
    {"Night Sky [BackGround]", "night_stars"},
    {"Sun Rays [Nature]", "sun_rays"},
    {"Spot Light [Motion Effect]", "spot_rays"},
    {"Rainbow Radial [Circle]", "rainbow_radial"},
    {"Dark Clouds [Nature]", "cloud_dark"},
    {"Pink Clouds [BackGround]", "cloud_pink"},
    {"Wall Clock [Clock]", "clock_classic"},
    {"Modern Clock [Clock]", "clock_modern"},
    {"Welcome Banner [Banner]", "banner_welcome"},
    {"Sale Banner [Shopping]", "banner_sale"},
    {"Greeting Banner [Greeting]", "banner_greeting"},
    {"Orbit Balls [Ball]", "orbit_balls"},
    {"Circle Rings [Circle]", "rings"},
    {"Bouncing Balls [Ball]", "bouncing_balls"},
    {"Arrow Right [Arrow]", "arrow_right"},
    {"Arrow Down [Arrow]", "arrow_down"},
    {"Snow Trail(Mouse AS)", "mouse_snow"},
    {"Confetti Trail(Mouse AS)", "mouse_confetti"},
    {"Star Burst [Intro]", "stars_burst"},
    {"Sparkles [Intro]", "sparkles"},
    {"Dandelion Seeds [Flower]", "seeds"},
    {"Warp Lines [Line]", "warp_lines"},
    {"Tunnel [Motion Effect]", "tunnel"},
    {"Ocean Bubbles [Nature]", "bubbles_ocean"},
    {"Gold Dust [BackGround]", "gold_dust"},
    {"Fire Sparks [Motion Effect]", "sparks"},
    {"Book Write Pen3", "book_write3"},
    {"Green Spider(Mouse AS) [Nature]", "spider_green"},
    {"Blue Snowflakes [BackGround]", "snow_blue"},
    {"Purple Stars [BackGround]", "stars_purple"},
    {"Shopping Bags [Shopping]", "shopping_bags"},
};

}  // namespace

// Row numbers are positions in this span, which views a static table and so stays valid for the
// whole run; row 0 comes first.
std::span<const TClipLibraryRow> ClipLibraryRows() { return kRows; }

// Any number below 0 or past the last row gives nullptr. The pointer returned points into the
// static table, so a caller may keep it. For example, row 1 gives the "Snow [Nature]" row with
// template "snow", while row -1 gives nullptr.
const TClipLibraryRow* ClipLibraryRow(int row) {
  if (row < 0 || row >= static_cast<int>(std::size(kRows))) return nullptr;
  return &kRows[row];
}

// The search is case-sensitive and matches anywhere in the caption, and either marker alone is
// enough. It tests the caption it is given, so it also works on a caption as a list shows it,
// which may differ from the table's own caption.
bool ClipCaptionDeleted(std::string_view caption) {
  return caption.find("DELETED") != std::string_view::npos || caption.find("[3D]") != std::string_view::npos;
}

// Only row 0 has an empty template name, so the first test rules out the empty choice. The second
// test reads the table's own caption, not a caption a list may show, so a row counts as withdrawn
// only if its stored caption carries a marker.
bool ClipRowOffered(const TClipLibraryRow& row) {
  return *row.templateName != '\0' && !ClipCaptionDeleted(row.caption);
}

}  // namespace marvique
