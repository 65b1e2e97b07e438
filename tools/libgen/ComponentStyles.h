#pragma once
// The looks of the numbered page-wide components: the ten loading screens
// (albumboader/now_loading<N>.swf) and the seven sound controls
// (albumboader/sound_control<N>.swf). The generator draws each from its row;
// the library tests read the same rows to know where to look and click.

#include <array>
#include <cstdint>

namespace marvique::libgen {

// The pictures of the options editor's lists (mc_thumb/options/*.bmp).
inline constexpr int32_t kOptionPictureWidth = 64, kOptionPictureHeight = 48;

// ---- loading screens: 150 x 60, progress from the page movie's bytes

inline constexpr int32_t kLoaderWidth = 150, kLoaderHeight = 60;

enum class TLoaderKind : uint8_t {
  Bar,     // a bar that grows ("nl_bar", scaled in x from 0 to 100 %)
  Blocks,  // ten blocks that light up one by one ("nl_seg0" ... "nl_seg9")
  Ring,    // twelve dots on a circle that light up ("nl_seg0" ... "nl_seg11")
  Line,    // a thin line that grows under a large percentage
  Dots,    // a row of ten round dots that light up
};

struct TLoaderStyle {
  TLoaderKind Kind;
  uint32_t PanelTop, PanelBottom;  // 0xRRGGBB gradient of the panel
  uint32_t Border;                 // 0xRRGGBB outline of the panel
  int32_t Corner;                  // corner radius of the panel, 0: square
  uint32_t Track;                  // the empty track or the unlit pieces
  uint32_t Fill, FillEnd;          // the progress colour (a gradient along the bar)
  uint32_t Text;                   // caption and percentage
};

inline constexpr std::array<TLoaderStyle, 10> kLoaderStyles = {{
    {TLoaderKind::Bar, 0x1E4E8C, 0x0B2447, 0x6FA8DC, 10, 0x0A1A33, 0x4FC3F7, 0x1565C0, 0xFFFFFF},
    {TLoaderKind::Blocks, 0x3A3A3A, 0x1C1C1C, 0x5A5A5A, 4, 0x2E4A2E, 0x66DD44, 0x66DD44, 0xC8F5B8},
    {TLoaderKind::Ring, 0xFFFFFF, 0xE8E8E8, 0x9E9E9E, 12, 0xF3D9B8, 0xFF8A00, 0xFF8A00, 0x5A3A10},
    {TLoaderKind::Line, 0x121212, 0x000000, 0x333333, 0, 0x3A0F2E, 0xFF2FB5, 0xB0179A, 0xFFFFFF},
    {TLoaderKind::Bar, 0xFFE45C, 0xF6C915, 0xC79A00, 8, 0xFFF6C4, 0xE53935, 0xB71C1C, 0x4A3000},
    {TLoaderKind::Blocks, 0x15254F, 0x0A1430, 0x3D5A99, 6, 0x26345C, 0xFFFFFF, 0xFFFFFF, 0xB9C8F0},
    {TLoaderKind::Ring, 0x7B3FBF, 0x3E1566, 0xC39BEB, 14, 0x5B2D8C, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {TLoaderKind::Bar, 0xF5F5F5, 0xCFCFCF, 0x7D7D7D, 2, 0xB0B0B0, 0x43A047, 0x1B5E20, 0x2B2B2B},
    {TLoaderKind::Line, 0x7EC8F2, 0x2F7FC1, 0xFFFFFF, 18, 0x2A6BA3, 0xFFFFFF, 0xE0F3FF, 0xFFFFFF},
    {TLoaderKind::Dots, 0x0F6E6E, 0x064040, 0x46B3B3, 16, 0x1F8A8A, 0xFFD54F, 0xFFB300, 0xE0FFFF},
}};

// ---- sound controls: inside 100 x 30, play and stop "bgsound"

inline constexpr int32_t kSoundControlWidth = 100, kSoundControlHeight = 30;

enum class TSoundControlKind : uint8_t {
  TwoRound,   // round play and stop buttons and a small level meter
  Speaker,    // a speaker that turns the sound on and off, waves or a cross
  Equalizer,  // moving level bars; a click switches
  OnOff,      // a slim "ON | OFF" pill: each half a button
  TwoSquare,  // square play and stop buttons
  Disc,       // a record that turns while the sound plays; a click switches
  Switch,     // a sliding switch with a label
};

struct TSoundControlStyle {
  TSoundControlKind Kind;
  uint32_t Base;    // the panel or the buttons' colour
  uint32_t Accent;  // what shows "playing"
  uint32_t Muted;   // what shows "stopped"
  // Where a click plays and where it stops (the same point for a switch).
  int32_t PlayX, PlayY, StopX, StopY;
  // A point that shows Accent exactly while playing, and one that shows
  // Muted exactly when stopped.
  int32_t OnX, OnY, OffX, OffY;
};

inline constexpr std::array<TSoundControlStyle, 7> kSoundControlStyles = {{
    {TSoundControlKind::TwoRound, 0x263238, 0x43A047, 0x9E9E9E, 14, 15, 44, 15, 84, 26, 84, 26},
    {TSoundControlKind::Speaker, 0x37474F, 0x4FC3F7, 0xE53935, 50, 15, 50, 15, 39, 15, 39, 15},
    {TSoundControlKind::Equalizer, 0x111111, 0xFFB300, 0x555555, 50, 15, 50, 15, 12, 26, 12, 26},
    {TSoundControlKind::OnOff, 0xECEFF1, 0x1E88E5, 0x78909C, 25, 15, 75, 15, 8, 15, 58, 15},
    {TSoundControlKind::TwoSquare, 0x0D47A1, 0x76FF03, 0x546E7A, 14, 15, 46, 15, 82, 15, 82, 15},
    {TSoundControlKind::Disc, 0x212121, 0xD32F2F, 0x757575, 15, 15, 15, 15, 44, 15, 44, 15},
    {TSoundControlKind::Switch, 0x424242, 0x43A047, 0xBDBDBD, 20, 15, 20, 15, 9, 15, 32, 15},
}};

}  // namespace marvique::libgen
