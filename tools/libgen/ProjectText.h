#pragma once
// The text of a template project as the gallery generator writes it: only the
// records that differ from a freshly opened project, in the project file's
// form (UTF-8 with a byte-order mark, CR LF line ends), which the reader takes
// as it takes a saved project. Every setting name is checked against the
// setting catalogue, so a misspelt name stops the generator instead of being
// ignored by the reader.
//
//   TProjectText project;
//   project.Font("", "Arial", 32, true);                // the animated-text font (FontSize is required)
//   project.Set("SWFWidth", 760).Colour("PageBackGroundSolidColor", 0x203040);
//   project.Block("StaticMemo1", "<b>Welcome</b>");
//   project.AnimatedText(1, {"Hello", 20, 10, "Arial", 36, true, {{"TextEffectID", "3"}}});
//   std::string fls = project.Text();

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marvique::libgen {

// One animated text: its letters, place, font and animated-text editor settings.
struct TAnimatedText {
  std::string text;
  int x = 0, y = 0;
  std::string face = "Arial";
  int size = 32;
  bool bold = false;
  std::vector<std::pair<std::string, std::string>> settings;  // animated-text editor settings by name
};

class TProjectText {
 public:
  TProjectText();

  // A setting record; throws std::invalid_argument for a name no editor has
  // (names of the 3D carousel carry their "d3buttonform_" prefix).
  TProjectText& Set(std::string_view name, std::string_view value);
  TProjectText& Set(std::string_view name, int value);
  TProjectText& Flag(std::string_view name, bool on);
  // A colour given as 0xRRGGBB, stored with red in the lowest byte.
  TProjectText& Colour(std::string_view name, uint32_t rgb);
  // A text block (StaticMemo1, MemoListbox1, Photos, ButtonMemo2, TextMemo3 ...).
  TProjectText& Block(std::string_view tag, std::string_view text);
  // The font records of a suffix ("" the animated-text font, "Menu", "3", "2-2" ...).
  TProjectText& Font(std::string_view suffix, std::string_view face, int size, bool bold = false, bool italic = false);
  // Animated text k (1 to 3).
  TProjectText& AnimatedText(int k, const TAnimatedText& text);

  // The whole file, byte-order mark first.
  std::string Text() const;

 private:
  std::string fonts_, settings_, blocks_, animated_[3];
};

// 0xRRGGBB as the stored colour value (red in the lowest byte).
int32_t StoredColour(uint32_t rgb);

}  // namespace marvique::libgen
