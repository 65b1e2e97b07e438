#pragma once
// The setting catalogue: every setting of every element editor, with its value
// kind, its value in a freshly started program, the value the project reader's
// reset gives it, and its range. The catalogue is data: each group is written
// as a table of rows (SettingRows*.cpp); a row whose name holds a slot number
// stands for one setting per slot and is expanded once at start.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marvique {

enum class TSettingKind : uint8_t { Number, Flag, Choice, Colour, Text, WideText };

// The setting groups, one per element editor, in file order.
enum class TSettingGroup : uint8_t {
  Shop,         // Tshopping_form
  Menu,         // Tmenuform
  StaticMemo,   // Tstaticmemoform (HTML texts)
  ShapeBox,     // Tshapeboxform (windows)
  StaticImage,  // Tstaticimage_form
  Slideshow,    // Tslideshowform
  D3Slideshow,  // Td3_slideshowform
  NewsReader,   // Tnewsreader_form (image/icon menu)
  MovieClip,    // TMovieClipform
  Button,       // Tbuttonform
  D3Button,     // Td3_button_form (3D carousel; "d3buttonform_" in the file)
  StaticText,   // Tstatictextform
  DynamicText,  // Tdynamictextform (animated text)
  Options,      // TSWFOptionForm
};
inline constexpr int kSettingGroupCount = 14;

struct TSettingDef {
  std::string name;                  // record name without the group's file prefix
  TSettingKind kind = TSettingKind::Number;
  std::string initial;               // text form in a freshly started program
  std::optional<std::string> reset;  // text form the load reset gives; none: kept
  // The range the editor offers: a number's spin field, a choice's rows (-1,
  // nothing chosen, to the last row). Empty when min == max.
  int min = 0, max = 0;
  int radio = 0;                     // radio group inside the group (0: an ordinary setting)

  bool HasRange() const { return min != max; }
};

struct TSettingGroupDef {
  TSettingGroup id{};
  std::string className;   // the editor's class name
  std::string filePrefix;  // written before every name of the group
  bool keepsValue2 = false;  // its choices also hold a free text ("<Value2>")
  std::vector<TSettingDef> settings;  // in the editor's fixed order

  // Index of a setting by its name without prefix; -1 when the group has none.
  int Find(std::string_view name) const;

  // Looked up by string_view without building a string: the reader asks it for every record.
  struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, TNameHash, std::equal_to<>> index;  // filled by the catalogue
  std::unordered_map<int, std::vector<size_t>> radioMembers;  // each radio group's settings, filled likewise
};

const TSettingGroupDef& SettingGroupDef(TSettingGroup group);

// Groups in the order the writer emits them (the shop group twice).
std::span<const TSettingGroup> SettingWriteOrder();
// Groups in the order the reader searches a record name.
std::span<const TSettingGroup> SettingReadOrder();

// Colour values: 24 bits, red in the lowest byte.
constexpr int32_t SiteRGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// --- Row tables (used by the catalogue to build the groups) ---

// One row of a group table. In names and values "{n}" is the slot number,
// "{b}" the button numbering of the button and carousel editors ("3" for
// buttons 1 to 7, "_13" for 8 to 20) and "{m}" the same but empty for slot 1.
// Values may list one value per slot, separated by "|" (the last one repeats);
// "~" as a reset value means the reset leaves that slot alone. A colour value
// may be written "r,g,b".
struct TSettingRow {
  const char* name;
  TSettingKind kind;
  const char* initial;
  const char* reset = nullptr;
  int min = 0, max = 0;
  int radio = 0;
};

TSettingGroupDef MakeSettingGroup(TSettingGroup id, const char* className, const char* filePrefix = "",
                                  bool keepsValue2 = false);

// Appends the rows to the group, once for every slot (or once when slots is empty);
// per-slot values are picked by the slot's position in the list.
void AddSettingRows(TSettingGroupDef& group, std::span<const TSettingRow> rows, std::span<const int> slots = {});
// Appends the rows for one slot, picking per-slot values at slotIndex.
void AddSettingSlot(TSettingGroupDef& group, std::span<const TSettingRow> rows, int slot, size_t slotIndex);

// Group builders, one per source file of rows.
TSettingGroupDef BuildShopGroup();
TSettingGroupDef BuildMenuGroup();
TSettingGroupDef BuildStaticMemoGroup();
TSettingGroupDef BuildShapeBoxGroup();
TSettingGroupDef BuildStaticImageGroup();
TSettingGroupDef BuildSlideshowGroup();
TSettingGroupDef BuildD3SlideshowGroup();
TSettingGroupDef BuildNewsReaderGroup();
TSettingGroupDef BuildMovieClipGroup();
TSettingGroupDef BuildButtonGroup();
TSettingGroupDef BuildD3ButtonGroup();
TSettingGroupDef BuildStaticTextGroup();
TSettingGroupDef BuildDynamicTextGroup();
TSettingGroupDef BuildOptionsGroup();

// The last rows of choice lists whose rows are kept elsewhere (the style
// tables of the bar builder, the editors' lists); tests hold them to those tables.
namespace choices {
inline constexpr int kButtonEditorStyleMax = 112;  // the button editor's styles (ButtonStyles.h)
inline constexpr int kCarouselStyleMax = 137;      // the carousel's styles
inline constexpr int kMemoStyleMax = 103;          // memo panel styles
inline constexpr int kBorderMax = 25;              // "None", two colour borders, 23 border clips
inline constexpr int kWindowStyleMax = 106;        // "None" and window styles 1 to 106
}  // namespace choices

// Texts the defaults share (a default link, a title ...).
namespace defaults {
inline constexpr const char* kLinkUrl = "http://www.example.com/";
inline constexpr const char* kLinkCaption = "Read more";
inline constexpr const char* kPageTitle = "My Flash Web Page";
inline constexpr const char* kShopTitle = "Notebook Computer eShop";
}  // namespace defaults

}  // namespace marvique
