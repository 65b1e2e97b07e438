// "Static Image": the three front images and the back image. Each has its own
// page with its file and preview, its place and size, and its shape and
// effects. The commands above the pages browse a picture into the first free
// front image or into the back image, and show every image in use.

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/editors/EditorDispatch.h"
#include "compose/PageDecorations.h"

namespace marvique {

namespace {

using K = TControlKind;

constexpr int kFrontImages = 3;
constexpr int kBackImage = 4;  // the part and the names of the back image
constexpr const char* kFilter = "Jpeg, Bmp,PNG|*.jpg;*.jpeg;*.bmp;*.png";
constexpr const char* kPlaceGroup = "Place";
constexpr const char* kEffectsGroup = "Shape and Effects";

QString ImageGroup(int k) {
  return k == kBackImage ? "Back Image (Background, the image will place at the bottom of all MovieClips)"
                         : QString("Static Image%1 (Front)").arg(k);
}

// The preview reads a file of the library's photos\ first, else the value as a path.
constexpr TAssetCandidate kPreviewCandidates[] = {{"photos\\"}, kValueItself};

std::vector<TSettingControlDecl> ImageControls(int k) {
  const TStaticImageNames n = StaticImageNames(k);
  const int page = k - 1;
  return {
      {.page = page, .setting = n.file, .kind = K::File, .caption = "Image File:",
       .file = {.libraryFolder = "photos", .filter = kFilter, .pick = TPickField::Picture, .noneCaption = "No Image"}},
      {.page = page, .setting = n.x, .kind = K::Spin, .caption = "X:", .group = kPlaceGroup},
      {.page = page, .setting = n.y, .kind = K::Spin, .caption = "Y:", .group = kPlaceGroup},
      {.page = page, .setting = n.width, .kind = K::Spin, .caption = "Width:", .group = kPlaceGroup},
      {.page = page, .setting = n.height, .kind = K::Spin, .caption = "Height:", .group = kPlaceGroup},
      {.page = page, .setting = n.noZoom, .kind = K::Check, .caption = "NoZoom", .group = kPlaceGroup},
      {.page = page, .setting = n.keepRatio, .kind = K::Check, .caption = "1:1 Ratio", .group = kPlaceGroup},
      {.page = page, .setting = n.shape, .kind = K::DropDown, .caption = "Shape:",
       .items = {"Round Rect", "Circle", "Ellipse", "Star", "Diamond", "Rectangle"}, .group = kEffectsGroup},
      {.page = page, .setting = n.alpha, .kind = K::Spin, .caption = "Alpha (+/-):", .group = kEffectsGroup},
      {.page = page, .setting = n.blur, .kind = K::Check, .caption = "Blur", .group = kEffectsGroup},
      {.page = page, .setting = n.bevel, .kind = K::Check, .caption = "Bevel", .group = kEffectsGroup},
      {.page = page, .setting = n.shadow, .kind = K::Check, .caption = "DropShadow", .group = kEffectsGroup},
      {.page = page, .setting = n.glow, .kind = K::Check, .caption = "GlowFilter", .group = kEffectsGroup},
      {.page = page, .setting = n.water, .kind = K::Check, .caption = "Water Effect", .group = kEffectsGroup},
      {.page = page, .setting = n.lighten, .kind = K::Check, .caption = "Lighten", .group = kEffectsGroup},
      {.page = page, .setting = n.blackWhite, .kind = K::Check, .caption = "Black&&White", .group = kEffectsGroup},
      {.page = page, .setting = n.border, .kind = K::Check, .caption = "Border", .group = kEffectsGroup},
      {.page = page, .setting = n.borderColour, .kind = K::Colour, .caption = "Border Color:",
       .group = kEffectsGroup},
  };
}

class TStaticImageEditor : public TElementEditor {
 public:
  explicit TStaticImageEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::StaticImage, "Static Image",
                       {"Static Image1 (Front)", "Static Image2 (Front)", "Static Image3 (Front)", "Back Image"}) {
    for (int k = 1; k <= kBackImage; ++k) {
      // The file across the page, the groups in two columns below it.
      std::vector<TSettingControlDecl> controls = ImageControls(k);
      Declare({controls.front()});
      GroupColumns(k - 1, {{ImageGroup(k), kPlaceGroup}, {kEffectsGroup}});
      AddPreviewAndRemove(k);
      Declare({controls.begin() + 1, controls.end()});
    }
    connect(AddCommand("Add Disk Image (Front)", "AddDiskFront"), &QPushButton::clicked, this,
            [this] { AddImage(false, true); });
    connect(AddCommand("Add Library Image (Front)", "AddLibraryFront"), &QPushButton::clicked, this,
            [this] { AddImage(false, false); });
    connect(AddCommand("Add Disk Image (Back)", "AddDiskBack"), &QPushButton::clicked, this,
            [this] { AddImage(true, true); });
    connect(AddCommand("Add Library Image (Back)", "AddLibraryBack"), &QPushButton::clicked, this,
            [this] { AddImage(true, false); });
    connect(AddCommand("All Images", "AllImages"), &QPushButton::clicked, this, [this] { ShowImagesInUse(); });
    Refresh();
  }

 protected:
  // Part k shows image k (4: the back image); any other part the images in use.
  void ShowPart(int part) override {
    if (part >= 1 && part <= kBackImage) return TElementEditor::ShowPart(part - 1);
    ShowImagesInUse();
  }

  void RefreshViews() override {
    for (int k = 1; k <= kBackImage; ++k) {
      const TStaticImageNames n = StaticImageNames(k);
      // NoZoom draws the picture at its own size: the size fields do not apply.
      const bool sized = !Settings().Flag(SettingGroup(), n.noZoom);
      Control(n.width)->Widget()->setEnabled(sized);
      Control(n.height)->Widget()->setEnabled(sized);
      Control(n.borderColour)->Widget()->setEnabled(Settings().Flag(SettingGroup(), n.border));
      ShowPreview(k);
    }
  }

 private:
  bool InUse(int k) {
    const std::string file = Settings().Text(SettingGroup(), StaticImageNames(k).file);
    return !file.empty() && file != "None";
  }

  void AddPreviewAndRemove(int k) {
    QGroupBox* box = GroupBox(k - 1, ImageGroup(k));
    QLabel* preview = NewPictureLabel(box, QString("Preview%1").arg(k), QSize(240, 180));
    previews_[k - 1] = preview;
    auto* remove = new QPushButton("Remove", box);
    remove->setObjectName(QString("Remove%1").arg(k));
    auto* row = new QHBoxLayout;
    row->addWidget(remove);
    row->addStretch(1);
    auto* form = static_cast<QFormLayout*>(box->layout());
    form->addRow(preview);
    form->addRow(row);
    connect(remove, &QPushButton::clicked, this, [this, k] {
      Settings().SetText(SettingGroup(), StaticImageNames(k).file, "None");
      SettingChanged(StaticImageNames(k).file);
    });
  }

  void ShowPreview(int k) {
    ShowStoredPicture(previews_[k - 1], Workspace(), Settings().Text(SettingGroup(), StaticImageNames(k).file),
                      kPreviewCandidates);
  }

  // Browses a picture into the first free front image, or into the back image.
  void AddImage(bool back, bool fromDisk) {
    int slot = 0;
    if (back) {
      if (InUse(kBackImage)) return ShowMessage("Max one image in background !");
      slot = kBackImage;
    } else {
      for (int k = kFrontImages; k >= 1; --k)
        if (!InUse(k)) slot = k;
      if (!slot) return ShowMessage("Max 3 image in front !");
    }
    RevealPage(slot - 1);
    QWidget* file = Control(StaticImageNames(slot).file)->Widget();
    file->findChild<QPushButton*>(fromDisk ? "BrowseDisk" : "BrowseLibrary")->click();
  }

  // "All Images": every image in use.
  void ShowImagesInUse() {
    std::vector<bool> used;
    for (int k = 1; k <= kBackImage; ++k) used.push_back(InUse(k));
    ShowSlotsInUse(used);
  }

  QLabel* previews_[kBackImage] = {};
};

}  // namespace

std::unique_ptr<TElementEditor> MakeStaticImageEditor(TEditorContext& context) {
  return std::make_unique<TStaticImageEditor>(context);
}

}  // namespace marvique
