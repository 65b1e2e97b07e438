// "MovieClip": library clips 1 to 5 (clip 1 in front) and the external SWF
// clip, each on its own page. "Change" picks a library clip in the "MovieClip
// Select" picker; clips can be brought to the front or sent to the back.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "app/editors/EditorDispatch.h"
#include "app/editors/MovieClipPicker.h"
#include "app/editors/SlotMoves.h"

namespace marvique {

namespace {

using K = TControlKind;

// Pages 0 to 4 hold clips 1 to 5; page 5 holds the external clip.
constexpr int kClipCount = 5;
constexpr int kExternalPage = kClipCount;  // the page after the five clips
constexpr const char* kClipGroup = "MovieClip";
constexpr const char* kPlaceGroup = "Place";
constexpr const char* kEffectsGroup = "Effects";
constexpr const char* kOffsetGroup = "Color Offset";
constexpr const char* kMaskGroup = "Mask";
constexpr const char* kCropGroup = "Crop (%)";
constexpr const char* kExternalGroup = "External SWF";
// The external clip counts as unused when this setting is empty or "None".
constexpr const char* kExternalFile = "PageEffect_filename1";

// E.g. Name("PageEffectID", 3) gives "PageEffectID3".
std::string Name(const char* stem, int k) { return stem + std::to_string(k); }

// The captions follow the library rows' order, so a drop-down index is a row index, as Change
// stores it.
std::vector<std::string> LibraryCaptions() {
  std::vector<std::string> captions;
  for (const TClipLibraryRow& row : ClipLibraryRows()) captions.push_back(row.caption);
  return captions;
}

std::vector<TSettingControlDecl> ClipControls() {
  // The declarations are written once with page 0 and "{n}" and handed to ForSlots for slots 1 to
  // kClipCount; "movieclipshowonetime" has no "{n}".
  return ForSlots(
      {
          {.page = 0, .setting = "PageEffectID{n}", .kind = K::DropDown, .caption = "Clip:", .items = LibraryCaptions(),
           .group = kClipGroup},
          {.page = 0, .setting = "movieclipshowonetime", .kind = K::Check, .caption = "Immediately Display All",
           .group = kClipGroup},
          {.page = 0, .setting = "PageBackGroundScalewidth{n}", .kind = K::Spin, .caption = "Scale(%):",
           .group = kPlaceGroup},
          {.page = 0, .setting = "PageBackGroundPosX{n}", .kind = K::Spin, .caption = "X:", .group = kPlaceGroup},
          {.page = 0, .setting = "PageBackGroundPosY{n}", .kind = K::Spin, .caption = "Y:", .group = kPlaceGroup},
          {.page = 0, .setting = "PageBackGroundRotation{n}", .kind = K::Spin, .caption = "Rotation:",
           .group = kPlaceGroup},
          {.page = 0, .setting = "MovieClipMaskListBox{n}", .kind = K::DropDown, .caption = "Mask:",
           .items = {"None", "Round Rect", "Circle", "Ellipse", "Star", "Diamond", "Rectangle"}, .group = kMaskGroup},
          {.page = 0, .setting = "MovieClipMaskCropValueLeft{n}", .kind = K::Spin, .caption = "Left:", .group = kCropGroup},
          {.page = 0, .setting = "MovieClipMaskCropValueTop{n}", .kind = K::Spin, .caption = "Top:", .group = kCropGroup},
          {.page = 0, .setting = "MovieClipMaskCropValueRight{n}", .kind = K::Spin, .caption = "Right:",
           .group = kCropGroup},
          {.page = 0, .setting = "MovieClipMaskCropValueBottom{n}", .kind = K::Spin, .caption = "Bottom:",
           .group = kCropGroup},
          {.page = 0, .setting = "PageBackgroundShadow{n}", .kind = K::Check, .caption = "Shadow", .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundGlow{n}", .kind = K::Check, .caption = "Glow", .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundBevel{n}", .kind = K::Check, .caption = "Bevel", .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundBendLighten{n}", .kind = K::Check, .caption = "Bend Lighten",
           .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundHue{n}", .kind = K::Spin, .caption = "Hue:", .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundSaturation{n}", .kind = K::Spin, .caption = "Saturation:",
           .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundContrast{n}", .kind = K::Spin, .caption = "Contrast:",
           .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackgroundBrightness{n}", .kind = K::Spin, .caption = "Brightness:",
           .group = kEffectsGroup},
          {.page = 0, .setting = "PageBackground_c_red{n}", .kind = K::Spin, .caption = "Red:", .group = kOffsetGroup},
          {.page = 0, .setting = "PageBackground_c_green{n}", .kind = K::Spin, .caption = "Green:", .group = kOffsetGroup},
          {.page = 0, .setting = "PageBackground_c_blue{n}", .kind = K::Spin, .caption = "Blue:", .group = kOffsetGroup},
          {.page = 0, .setting = "PageBackground_c_alpha{n}", .kind = K::Spin, .caption = "Alpha:", .group = kOffsetGroup},
      },
      1, kClipCount);
}

// The external clip uses the slot 0 settings, e.g. "PageBackGroundPosX0", and its shadow sits in
// the place group.
std::vector<TSettingControlDecl> ExternalControls() {
  const int page = kExternalPage;
  return {
      {.page = page, .setting = kExternalFile, .kind = K::Edit, .caption = "SWF File:", .group = kExternalGroup},
      {.page = page, .setting = "PageBackGroundScalewidth0", .kind = K::Spin, .caption = "Scale(%):",
       .group = kPlaceGroup},
      {.page = page, .setting = "PageBackGroundPosX0", .kind = K::Spin, .caption = "X:", .group = kPlaceGroup},
      {.page = page, .setting = "PageBackGroundPosY0", .kind = K::Spin, .caption = "Y:", .group = kPlaceGroup},
      {.page = page, .setting = "PageBackGroundRotation0", .kind = K::Spin, .caption = "Rotation:", .group = kPlaceGroup},
      {.page = page, .setting = "PageBackgroundShadow0", .kind = K::Check, .caption = "Shadow", .group = kPlaceGroup},
  };
}

// The settings a clip's moves carry: every per-clip setting (the ones whose
// name ends in the clip number), found in the catalogue.
std::vector<std::string> ClipSettingPatterns() {
  std::vector<std::string> patterns;
  const TSettingGroupDef& def = SettingGroupDef(TSettingGroup::MovieClip);
  for (const TSettingDef& setting : def.settings) {
    // A name ending in 1 becomes a pattern only when the same stem with 2 exists, e.g.
    // "PageBackGroundPosX1" and "PageBackGroundPosX2" give "PageBackGroundPosX{n}"; a name ending
    // in 1 with no such match is left out.
    if (!setting.name.ends_with('1')) continue;
    const std::string stem = setting.name.substr(0, setting.name.size() - 1);
    if (def.Find(stem + "2") >= 0) patterns.push_back(stem + "{n}");
  }
  return patterns;
}

class TMovieClipEditor : public TElementEditor {
 public:
  explicit TMovieClipEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::MovieClip, "MovieClip",
                       {"MovieClip1", "MovieClip2", "MovieClip3", "MovieClip4", "MovieClip5", "External SWF"}),
        moving_(ClipSettingPatterns()) {
    // Each clip: its choice across the page, the rest in two columns below it.
    for (int k = 1; k <= kClipCount; ++k) {
      GroupBox(k - 1, kClipGroup);
      GroupColumns(k - 1, {{kPlaceGroup, kMaskGroup, kCropGroup}, {kEffectsGroup, kOffsetGroup}});
    }
    Declare(ClipControls());
    Declare(ExternalControls());
    for (int k = 1; k <= kClipCount; ++k) AddClipCommands(k);
    AddExternalCommands();
    // Kept so RefreshViews can enable it only while a clip is free.
    addClip_ = AddCommand("Add Build-in MovieClip", "AddBuildIn");
    connect(addClip_, &QPushButton::clicked, this, [this] { AddLibraryClip(); });
    connect(AddCommand("Add External SWF File", "AddExternal"), &QPushButton::clicked, this, [this] {
      // Only one external clip is allowed, so a second one only shows the message.
      if (ExternalInUse()) return ShowMessage("Max one External SWF !");
      RevealPage(kExternalPage);
      BrowseExternal();
    });
    connect(AddCommand("Show All MovieClips", "ShowAll"), &QPushButton::clicked, this, [this] { ShowClipsInUse(); });
    // Brings the views in line with the settings once every control and command exists.
    Refresh();
  }

  // "Change" for clip k: the picker; the row whose caption is the picked one becomes the clip.
  bool Change(int k) {
    // The picker starts at the clip's current library index and returns the picked caption, or
    // nothing when cancelled.
    std::optional<std::string> picked = PickLibraryClip(Context(), this, Settings().Index(SettingGroup(), Name("PageEffectID", k)));
    if (!picked) return false;
    const auto rows = ClipLibraryRows();
    // The first row with the picked caption wins; a caption that matches no row leaves the clip as
    // it was and returns false.
    auto found = std::find_if(rows.begin(), rows.end(), [&](const TClipLibraryRow& row) { return row.caption == *picked; });
    if (found == rows.end()) return false;
    // The stored index is the row's position in the library.
    Settings().SetIndex(SettingGroup(), Name("PageEffectID", k), int(found - rows.begin()));
    SettingChanged(Name("PageEffectID", k));
    return true;
  }

 protected:
  // Part k shows clip k, part 0 the external clip; -1 and others the clips in use.
  void ShowPart(int part) override {
    // Part 0 maps to page 5 and part k to page k - 1, e.g. part 3 to page 2.
    if (part == 0) return TElementEditor::ShowPart(kExternalPage);
    if (part >= 1 && part <= kClipCount) return TElementEditor::ShowPart(part - 1);
    ShowClipsInUse();
  }

  // A mask not chosen yet reads "None".
  void OpeningFixes() override {
    // A negative index means no mask was chosen; 0 is the first mask item, "None".
    for (int k = 1; k <= kClipCount; ++k)
      if (Settings().Index(SettingGroup(), Name("MovieClipMaskListBox", k)) < 0)
        Settings().SetIndex(SettingGroup(), Name("MovieClipMaskListBox", k), 0);
  }

  void RefreshViews() override {
    bool free = false;
    for (int k = 1; k <= kClipCount; ++k) {
      // The crop group shows only for a mask other than "None", i.e. index above 0.
      GroupBox(k - 1, kCropGroup)->setVisible(Settings().Index(SettingGroup(), Name("MovieClipMaskListBox", k)) > 0);
      // The add command stays on while at least one of the five clips is not in use.
      free = free || !InUse(k);
    }
    addClip_->setEnabled(free);
  }

 private:
  // Index 0 counts as no clip, which is what "Remove" stores.
  bool InUse(int k) { return Settings().Index(SettingGroup(), Name("PageEffectID", k)) > 0; }
  bool ExternalInUse() {
    const std::string file = Settings().Text(SettingGroup(), kExternalFile);
    return !file.empty() && file != "None";
  }

  // Adds a horizontal button row at the end of the group box's layout; the box must already have a
  // layout.
  QWidget* ButtonRow(QGroupBox* box) {
    auto* row = new QWidget(box);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box->layout()->addWidget(row);
    return row;
  }
  template <typename TAction>
  void AddButton(QWidget* row, const char* caption, const QString& name, TAction action) {
    auto* button = new QPushButton(caption, row);
    button->setObjectName(name);
    // The cast holds because every row comes from ButtonRow, which gives it a QHBoxLayout.
    static_cast<QHBoxLayout*>(row->layout())->addWidget(button);
    connect(button, &QPushButton::clicked, this, action);
  }

  void AddClipCommands(int k) {
    QWidget* row = ButtonRow(GroupBox(k - 1, kClipGroup));
    const QString n = QString::number(k);
    AddButton(row, "Change", "Change" + n, [this, k] { Change(k); });
    AddButton(row, "Remove", "Remove" + n, [this, k] {
      Settings().SetIndex(SettingGroup(), Name("PageEffectID", k), 0);
      SettingChanged(Name("PageEffectID", k));
    });
    // Clip 1 gets no "Bring To Front" and clip 5 no "Send to Back", since they are already there.
    if (k > 1) AddButton(row, "Bring To Front", "BringToFront" + n, [this, k] { Move(k, 1); });
    if (k < kClipCount) AddButton(row, "Send to Back", "SendToBack" + n, [this, k] { Move(k, kClipCount); });
    static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
  }

  void AddExternalCommands() {
    QWidget* row = ButtonRow(GroupBox(kExternalPage, kExternalGroup));
    AddButton(row, "Browse", "BrowseExternal", [this] { BrowseExternal(); });
    AddButton(row, "Remove", "RemoveExternal", [this] {
      Settings().SetText(SettingGroup(), kExternalFile, "None");
      SettingChanged(kExternalFile);
    });
    static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
  }

  // The external clip's file, stored with its full path.
  void BrowseExternal() {
    // The dialog opens in the last folder used; an empty result means it was cancelled.
    QString chosen = Context().dialogs.chooseFile(this, Context().lastDiskFolder, "SWF/Flash (*.swf)");
    if (chosen.isEmpty()) return;
    std::filesystem::path path = chosen.toStdString();
    // The chosen folder is remembered for the next browse.
    Context().lastDiskFolder = QString::fromStdString(path.parent_path().string());
    Settings().SetText(SettingGroup(), kExternalFile, path.string());
    SettingChanged(kExternalFile);
  }

  void Move(int from, int to) {
    // Every per-clip setting in moving_ moves with the clip, and the change is announced under the
    // destination's clip setting.
    MoveSlot(Settings(), SettingGroup(), moving_, from, to);
    SettingChanged(Name("PageEffectID", to));
  }

  // "Add Build-in MovieClip": a pick into the first free clip, which then comes to the front.
  void AddLibraryClip() {
    // Only the first free clip is offered: after one pick, whether taken or not, the method
    // returns, and the message shows only when all five are in use.
    for (int k = 1; k <= kClipCount; ++k) {
      if (InUse(k)) continue;
      // Checking InUse again skips the move when the picked row is index 0, which leaves the clip
      // free; e.g. with clips 1 and 2 in use a pick goes to clip 3, which then moves to clip 1 and
      // page 0 shows.
      if (Change(k) && InUse(k)) {
        Move(k, 1);
        RevealPage(0);
      }
      return;
    }
    ShowMessage("Max 5 movie clips !");
  }

  // "Show All MovieClips": every clip in use and the external clip when set.
  void ShowClipsInUse() {
    // Six flags, clips 1 to 5 then the external clip, in the order of the pages.
    std::vector<bool> used;
    for (int k = 1; k <= kClipCount; ++k) used.push_back(InUse(k));
    used.push_back(ExternalInUse());
    ShowSlotsInUse(used);
  }

  const std::vector<std::string> moving_;
  QPushButton* addClip_ = nullptr;
};

}  // namespace

std::unique_ptr<TElementEditor> MakeMovieClipEditor(TEditorContext& context) {
  return std::make_unique<TMovieClipEditor>(context);
}

}  // namespace marvique
