// The style lists of the button, carousel and memo style pickers.

#include "compose/ButtonStyles.h"

#include <array>

namespace marvique {

namespace {

// A run of rows named prefix + first ... prefix + last, or prefix + "1_1" ... for families.
struct TNameRun {
  // Inclusive row bounds; the runs in kNames are contiguous and do not overlap, so each row from 1
  // to 137 falls in exactly one run.
  int firstRow, lastRow;
  const char* prefix;
  // A value of 0 gives every row of the run the bare prefix, as BlankBox at row 33 shows.
  int firstNumber;
  bool family;  // prefix + family number + "_" + member 1..5
};

// Rows 1 to 137.
constexpr TNameRun kNames[] = {
    {1, 20, "Button", 1, true},        // Button1_1 ... Button4_5
    {21, 32, "Button", 6, false},      // Button6 ... Button17
    {33, 33, "BlankBox", 0, false},    //
    {34, 34, "Button", 19, false},     // Button19
    {35, 39, "Button", 5, true},       // Button5_1 ... Button5_5
    {40, 41, "Button", 25, false},     // Button25, Button26
    {42, 51, "Button", 6, true},       // Button6_1 ... Button7_5
    {52, 56, "Button", 37, false},     // Button37 ... Button41
    {57, 66, "Button", 8, true},       // Button8_1 ... Button9_5
    {67, 70, "Button", 52, false},     // Button52 ... Button55
    {71, 75, "Button", 10, true},      // Button10_1 ... Button10_5
    {76, 112, "Button", 61, false},    // Button61 ... Button97
    {113, 137, "NewButton", 1, false}, // NewButton1 ... NewButton25
};

// Face size and caption position for an inclusive range of the button editor's rows. The ranges
// are disjoint, so the order in kSizes does not matter.
struct TSizeRun {
  int firstRow, lastRow, width, height;
  bool hasOver;
  // Same 0 to 3 codes as TButtonStyle::caption; row 26 uses 3 (Top).
  int caption;
};

// The face sizes of rows 1 to 112; rows not listed are 150 x 150 with an over face.
constexpr TSizeRun kSizes[] = {
    {11, 15, 150, 42, true, 0},  {41, 41, 150, 42, true, 0},   {21, 21, 110, 27, false, 0},
    {22, 22, 86, 54, true, 0},   {23, 23, 36, 36, true, 2},    {24, 24, 92, 22, true, 0},
    {25, 25, 120, 28, true, 0},  {26, 26, 91, 50, true, 3},    {27, 27, 130, 46, true, 0},
    {28, 28, 58, 55, true, 2},   {29, 29, 101, 30, true, 0},   {30, 30, 69, 69, true, 2},
    {31, 31, 178, 26, true, 0},  {32, 32, 150, 90, true, 0},   {33, 33, 136, 41, false, 0},
    {34, 34, 81, 16, true, 0},   {40, 40, 60, 80, true, 1},    {47, 51, 150, 57, true, 0},
    {52, 52, 175, 40, false, 0}, {53, 53, 74, 74, true, 0},    {54, 54, 130, 42, true, 0},
    {55, 55, 36, 32, true, 1},   {56, 56, 9, 9, true, 1},      {67, 67, 102, 40, true, 0},
    {68, 68, 321, 21, true, 0},  {69, 69, 172, 70, true, 0},   {70, 70, 70, 27, true, 0},
    {76, 76, 116, 31, true, 0},  {77, 77, 287, 250, true, 0},  {78, 78, 138, 20, true, 0},
    {79, 79, 68, 40, true, 0},   {80, 80, 105, 30, true, 0},   {81, 81, 160, 30, true, 0},
    {82, 85, 115, 117, true, 0}, {86, 87, 150, 60, false, 0},  {88, 88, 150, 150, false, 0},
    {89, 89, 150, 90, false, 0}, {90, 94, 250, 120, false, 0}, {95, 95, 100, 100, false, 1},
    {96, 100, 80, 20, true, 0},  {101, 101, 124, 52, true, 0}, {102, 102, 135, 30, true, 0},
    {103, 107, 112, 40, true, 0}, {108, 108, 171, 41, true, 0}, {109, 112, 133, 133, true, 0},
    {1, 10, 150, 150, true, 0},  {16, 20, 150, 150, true, 0},
};

}  // namespace

// Finds the run holding row and builds the number from the row's offset within it. In a family
// run, offset / 5 advances the family number and offset % 5 + 1 gives the member: row 7 has offset
// 6 in rows 1 to 20, giving Button2_2, and row 51 has offset 9 in rows 42 to 51, giving Button7_5.
std::string ButtonStyleName(int row) {
  for (const TNameRun& run : kNames) {
    if (row < run.firstRow || row > run.lastRow) continue;
    const int offset = row - run.firstRow;
    if (run.firstNumber == 0) return run.prefix;
    if (!run.family) return run.prefix + std::to_string(run.firstNumber + offset);
    return run.prefix + std::to_string(run.firstNumber + offset / 5) + "_" + std::to_string(offset % 5 + 1);
  }
  return "None";
}

// Rows 113 to 137 return 0 x 0 so the face takes the template's frame, with caption 1 (Right) only
// for rows 124 and 125. Row 0 and out-of-range rows get an all-default style.
TButtonStyle ButtonStyle(int row) {
  if (row < 1 || row >= kButtonStyleRows) return {};
  if (row >= kButtonEditorStyleRows) return {0, 0, false, (row == 124 || row == 125) ? 1 : 0};
  for (const TSizeRun& run : kSizes)
    if (row >= run.firstRow && row <= run.lastRow) return {run.width, run.height, run.hasOver, run.caption};
  // Rows missing from kSizes, such as 35 to 39 or 42 to 46, get this default.
  return {150, 150, true, 0};
}

// ---- memo panels

namespace {

// The page layouts of rows 30 to 46 and 50 to 69.
constexpr std::array<const char*, 37> kPageLayouts = {{
    "Page1-5 (1Memo)",     "Page1-6 (1Memo)",     "Page1-7 (1Memo)*",    "Page2-1 (1Memo)",
    "Page2-2 (1Memo)",     "Page2-3 (2 Memos)",   "Page2-4 (2 Memos)*",  "Page2-5 (2 Memos)",
    "Page3-1 (1Memo)",     "Page3-2 (1Memo)*",    "Page3-3 (2 Memos)",   "Page3-4 (2 Memos)",
    "Page3-5 (2 Memos)",   "Page3-6 (1Memo)",     "Page3-7 (1Memo)*",    "Page4-1 (1Memo)",
    "Page4-2 (2 Memos)",   // rows 30 to 46
    "Page6-1 (2 Memos)",   "Page6-2 (2 Memos)*",  "Page7-1 (1 Memos)",   "Page7-2 (1 Memos)",
    "Page8-1 (2 Memos)",   "Page8-2 (1 Memos)*",  "Page9-1 (1 Memos)",   "Page10-1 (1 Memos)",
    "Page10-2 (1 Memos)",  "Page10-3 (1 Memos)*", "Page11-1 (2 Memos)",  "Page11-2 (2 Memos)",
    "Page11-3 (1 Memos)",  "Page12-1 (2 Memos)*", "Page12-2 (1 Memos)",  "Page13-1 (1 Memos)",
    "Page14-1 (2 Memos)*", "Page17-1 (1 Memos)",  "Page17-2 (2 Memos)",  "Page17-3 (1 Memos)",
}};

// The star follows the panel number, not the row: row 2 gives Panel2*, row 48 gives Panel32
// without one, and row 70 gives Panel34*.
std::string PanelCaption(int number) {
  // Every fourth panel from Panel2 on closes with its own animation.
  return "Panel" + std::to_string(number) + (number % 4 == 2 ? "*" : "");
}

}  // namespace

// Two caption sources interleave. Rows 1 to 29, 47 to 49 and 70 to 103 name panels, while rows 30
// to 46 and 50 to 69 index kPageLayouts at 0 to 16 and 17 to 36. Rows outside 0 to 103 give an
// empty caption.
std::string MemoStyleCaption(int row) {
  if (row == 0) return "Shadow Only";
  if (row >= 1 && row <= 29) return PanelCaption(row);
  if (row >= 30 && row <= 46) return kPageLayouts[size_t(row - 30)];
  if (row >= 47 && row <= 49) return PanelCaption(row - 16);  // Panel31 ... Panel33
  if (row >= 50 && row <= 69) return kPageLayouts[size_t(row - 50 + 17)];
  if (row >= 70 && row < kMemoStyleRows) return PanelCaption(row - 36);  // Panel34 ... Panel67
  return {};
}

// An empty caption has no star, so rows out of range give false.
bool MemoStyleClosesItself(int row) { return MemoStyleCaption(row).find('*') != std::string::npos; }

// Uses the row itself, not the caption's panel number: row 47 (Panel31) names panel47_p.
std::string MemoPanelTemplate(int row) { return "panel" + std::to_string(row) + "_p"; }

// Each row from 57 to 69 has an origin. Every other row, including the page layouts 30 to 56,
// returns nothing.
std::optional<TPanelOrigin> MemoTextOrigin(int row) {
  if (row >= 57 && row <= 59) return TPanelOrigin{253, 259};
  if (row >= 60 && row <= 64) return TPanelOrigin{42, 145};
  if (row == 65) return TPanelOrigin{375, 97};
  if (row == 66) return TPanelOrigin{259, 254};
  if (row >= 67 && row <= 69) return TPanelOrigin{240, 40};
  return std::nullopt;
}

}  // namespace marvique
