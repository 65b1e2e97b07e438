// "Window": windows 1 to 5, each on its own page with its style, place, size,
// alpha, shadow and colours. "Change" picks the style in the "Window Style"
// picker; the windows can be brought to the front or sent to the back.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "app/editors/EditorDispatch.h"
#include "app/editors/SlotMoves.h"
#include "app/editors/WindowStylePicker.h"

namespace marvique {

namespace {

using K = TControlKind;

constexpr int kWindowCount = 5;
constexpr const char* kStyleGroup = "Style";
constexpr const char* kPlaceGroup = "Place";
constexpr const char* kColourGroup = "Colors";

// What a move carries; the colours and the drop shadow stay with their slots.
const std::string kMoving[] = {"shape{n}listbox", "shape{n}alpha",  "shape{n}posx",          "shape{n}posy",
                               "shape{n}width",   "shape{n}height", "shape{n}color1Replace", "shape{n}color2Replace"};

// For example, Name("listbox", 3) gives "shape3listbox", which matches the "shape{n}..." setting
// names declared below.
std::string Name(const char* stem, int k) { return "shape" + std::to_string(k) + stem; }

class TWindowEditor : public TElementEditor {
 public:
  explicit TWindowEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::ShapeBox, "Window",
                       {"Window1", "Window2", "Window3", "Window4", "Window5"}) {
    // On each window's page, Style and Colours share the first column and Place takes the second.
    for (int k = 1; k <= kWindowCount; ++k) GroupColumns(k - 1, {{kStyleGroup, kColourGroup}, {kPlaceGroup}});
    // Each entry is written once, with page 0 and an {n} placeholder; ForSlots gets the slot range
    // 1 to kWindowCount.
    Declare(ForSlots(
        {
            {.page = 0, .setting = "shape{n}listbox", .kind = K::DropDown, .caption = "Style:",
             .items = WindowStyleCaptions(), .group = kStyleGroup},
            {.page = 0, .setting = "shape{n}posx", .kind = K::Spin, .caption = "X:", .group = kPlaceGroup},
            {.page = 0, .setting = "shape{n}posy", .kind = K::Spin, .caption = "Y:", .group = kPlaceGroup},
            {.page = 0, .setting = "shape{n}width", .kind = K::Spin, .caption = "Width:", .group = kPlaceGroup},
            {.page = 0, .setting = "shape{n}height", .kind = K::Spin, .caption = "Height:", .group = kPlaceGroup},
            {.page = 0, .setting = "shape{n}alpha", .kind = K::Spin, .caption = "Alpha:", .group = kPlaceGroup},
            {.page = 0, .setting = "shape{n}shadow", .kind = K::Check, .caption = "DropShadow", .group = kPlaceGroup},
            {.page = 0, .setting = "shape{n}color1Replace", .kind = K::Check, .caption = "Change BackGround Color",
             .group = kColourGroup},
            {.page = 0, .setting = "shape{n}color1", .kind = K::Colour, .caption = "BackGround Color:",
             .group = kColourGroup},
            {.page = 0, .setting = "shape{n}color2Replace", .kind = K::Check, .caption = "Change Border Color",
             .group = kColourGroup},
            {.page = 0, .setting = "shape{n}color2", .kind = K::Colour, .caption = "Border Color:",
             .group = kColourGroup},
        },
        1, kWindowCount));
    // Each window's Change, Remove and move buttons go in a row inside the Style group box of page
    // k-1.
    for (int k = 1; k <= kWindowCount; ++k) AddSlotCommands(k);
    connect(AddCommand("Add New", "AddNew"), &QPushButton::clicked, this, [this] { AddNew(); });
    connect(AddCommand("All Windows", "AllWindows"), &QPushButton::clicked, this, [this] { ShowWindowsInUse(); });
    Refresh();
  }

  // "Change" for window k: the picker on its style and colours; OK takes them.
  void Change(int k) {
    // Reads the five settings the picker edits. Cancelling writes nothing. OK writes all five and
    // then sends one change notification under the style setting's name.
    TSettingStore& s = Settings();
    const auto g = SettingGroup();
    TWindowStyle current{.style = s.Index(g, Name("listbox", k)),
                         .background = s.Colour(g, Name("color1", k)),
                         .border = s.Colour(g, Name("color2", k)),
                         .replaceBackground = s.Flag(g, Name("color1Replace", k)),
                         .replaceBorder = s.Flag(g, Name("color2Replace", k))};
    std::optional<TWindowStyle> picked = PickWindowStyle(Context(), this, current);
    if (!picked) return;
    s.SetIndex(g, Name("listbox", k), picked->style);
    s.SetColour(g, Name("color1", k), picked->background);
    s.SetColour(g, Name("color2", k), picked->border);
    s.SetFlag(g, Name("color1Replace", k), picked->replaceBackground);
    s.SetFlag(g, Name("color2Replace", k), picked->replaceBorder);
    SettingChanged(Name("listbox", k));
  }

 protected:
  // Part k shows window k; any other part the windows in use.
  void ShowPart(int part) override {
    // Parts 1 to 5 map to pages 0 to 4, so part 3 shows page 2. Part 0 or 6 shows the windows in
    // use instead.
    if (part >= 1 && part <= kWindowCount) return TElementEditor::ShowPart(part - 1);
    ShowWindowsInUse();
  }

  // Runs for every window on each refresh. A colour control can be used only while its replace
  // flag is set.
  void RefreshViews() override {
    for (int k = 1; k <= kWindowCount; ++k) {
      Control(Name("color1", k))->Widget()->setEnabled(Settings().Flag(SettingGroup(), Name("color1Replace", k)));
      Control(Name("color2", k))->Widget()->setEnabled(Settings().Flag(SettingGroup(), Name("color2Replace", k)));
    }
  }

 private:
  // Row 0 of the style list is "None", so any style row above 0 counts as in use.
  bool InUse(int k) { return Settings().Index(SettingGroup(), Name("listbox", k)) > 0; }

  // "All Windows": every window in use.
  void ShowWindowsInUse() {
    std::vector<bool> used;
    // used[k-1] holds the answer for window k.
    for (int k = 1; k <= kWindowCount; ++k) used.push_back(InUse(k));
    ShowSlotsInUse(used);
  }

  void AddSlotCommands(int k) {
    QGroupBox* box = GroupBox(k - 1, kStyleGroup);
    auto* row = new QWidget(box);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Object names get the window number added, so window 3's buttons are "Change3", "Remove3" and
    // so on, and each name is unique across pages.
    auto add = [&](const char* caption, const QString& name, auto action) {
      auto* button = new QPushButton(caption, row);
      button->setObjectName(name + QString::number(k));
      layout->addWidget(button);
      connect(button, &QPushButton::clicked, this, action);
    };
    add("Change", "Change", [this, k] { Change(k); });
    add("Remove", "Remove", [this, k] {
      // Remove only sets the style to row 0 ("None"); place, size and colours keep their values.
      Settings().SetIndex(SettingGroup(), Name("listbox", k), 0);
      SettingChanged(Name("listbox", k));
    });
    // Window 1 is the front and window 5 the back. So window 1 has no "Bring to Front", and window
    // 5 gets "Full Size" instead of "Send to Back".
    if (k > 1) add("Bring to Front", "BringToFront", [this, k] { Move(k, 1); });
    if (k < kWindowCount) add("Send to Back", "SendToBack", [this, k] { Move(k, kWindowCount); });
    if (k == kWindowCount) add("Full Size", "FullSize", [this] { FullSize(); });
    layout->addStretch(1);
    box->layout()->addWidget(row);
  }

  void Move(int from, int to) {
    // Only the settings in kMoving move with the window. The notification names the style setting
    // of the slot the window reached.
    MoveSlot(Settings(), SettingGroup(), kMoving, from, to);
    SettingChanged(Name("listbox", to));
  }

  // Window 5 covers the stage.
  void FullSize() {
    // Places window 5 at 0,0 with the stage size taken from the Options group. For an 800 x 600
    // stage, window 5 becomes 800 x 600 at the corner.
    TSettingStore& s = Settings();
    const auto g = SettingGroup();
    s.SetInteger(g, Name("posx", kWindowCount), 0);
    s.SetInteger(g, Name("posy", kWindowCount), 0);
    s.SetInteger(g, Name("width", kWindowCount), s.Integer(TSettingGroup::Options, "SWFWidth"));
    s.SetInteger(g, Name("height", kWindowCount), s.Integer(TSettingGroup::Options, "SWFHeight"));
    SettingChanged(Name("width", kWindowCount));
  }

  // "Add New": "Change" on the first free window.
  void AddNew() {
    // Takes the first window not in use. If windows 1 and 2 are used, page 2 is shown and
    // Change(3) runs. If the picker is cancelled there, window 3 stays free.
    for (int k = 1; k <= kWindowCount; ++k) {
      if (InUse(k)) continue;
      RevealPage(k - 1);
      Change(k);
      return;
    }
    ShowMessage("Max 5 Shapes!");
  }
};

}  // namespace

std::unique_ptr<TElementEditor> MakeWindowEditor(TEditorContext& context) {
  return std::make_unique<TWindowEditor>(context);
}

}  // namespace marvique
