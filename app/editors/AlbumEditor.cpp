// "SlideShow&&Thumb": the album slideshow with thumbnails. Pages "Add Photo
// Files" (the photo list, place, size, delay and transition), "Border" (the
// photo frame and the thumbnails' shape) and "Small Thumbs" (the thumbnail
// block). A transition or a border is previewed in the editor's Flash view.

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QTabWidget>

#include <array>

#include "app/editors/RowListEditing.h"
#include "app/editors/ComponentPreview.h"
#include "app/editors/EditorDispatch.h"
#include "app/editors/PhotoRows.h"

namespace marvique {

namespace {

using K = TControlKind;
using G = TSettingGroup;

// Group box titles. The same names go to GroupBox, SideBySideGroups and each control's .group, so
// a control lands in the box with that title; kPreview names one box on page 0 and another on page
// 1.
constexpr const char* kPlace = "Photo";
constexpr const char* kPlay = "Slideshow";
constexpr const char* kFrame = "Photo Border";
constexpr const char* kThumbShape = "Thumbnail Shape";
constexpr const char* kThumbs = "Thumbnails";
constexpr const char* kPreview = "Preview";

// Transition rows 0 to 4, in order, use these clips under albumboader; rows 5 to 11 use
// prevswf\albumN with N = row - 4, so row 5 gives album1.swf.
constexpr std::array<const char*, 5> kTransitionFiles = {"fronteffectbox3x3.swf", "fronteffectbox3x3circle.swf",
                                                         "fronteffectboxeffect1.swf", "fronteffectboxeffect2.swf",
                                                         "fronteffectboxeffect3.swf"};
// The photo's place. Taken from the memo panel and disabled while the slideshow is linked to its
// button (buttonindex8 at least 1).
constexpr std::array<const char*, 4> kLinkedPlace = {"photox", "photoy", "photowidth", "photoheight"};
// Page 2's thumbnail block. All but thumbenabled itself follow that flag in RefreshViews.
constexpr std::array<const char*, 8> kThumbFields = {"galleryx",     "galleryy",          "galleryrow",
                                                     "gallerycol",   "galleryspace",      "gallerythumbwidth",
                                                     "thumbrandomr", "thumbenabled"};

// 3 fixed rows plus 23 numbered ones, 26 in all; row n from 3 on is "Border n-2", the same number
// as its library files.
std::vector<std::string> BorderRows() {
  std::vector<std::string> rows = {"None", "Color Border", "Random Color Border"};
  for (int n = 1; n <= 23; ++n) rows.push_back("Border " + std::to_string(n));
  return rows;
}

// The border list's pictures: a small landscape, plain for "None", in a blue
// band for "Color Border", in a band of many colours for the random one, and
// for the 23 clips the library's picture of each (mc_thumb\borders\N.bmp).
QPixmap BorderPicture(const TWorkspace& workspace, int row) {
  // Row 5 loads borders\3.bmp. A missing or unreadable picture falls back to the drawn one, which
  // for these rows is the plain "None" look.
  if (row >= 3) {
    const std::filesystem::path file = workspace.LibraryPath("mc_thumb\\borders\\" + std::to_string(row - 2) + ".bmp");
    QPixmap picture(QString::fromStdString(file.string()));
    if (!picture.isNull()) return picture;
  }
  // White 64 x 48 with a 56 x 40 landscape at a 4-pixel margin. Row 1 fills everything blue and
  // shrinks the landscape to 52 x 36, leaving a 6-pixel blue band; row 2 does the same over four
  // 16-pixel stripes.
  QPixmap picture(64, 48);
  picture.fill(Qt::white);
  QPainter p(&picture);
  QRect inner(4, 4, 56, 40);
  if (row == 1) {
    p.fillRect(picture.rect(), QColor(0, 0, 255));
    inner.adjust(2, 2, -2, -2);
  } else if (row == 2) {
    const QColor colours[] = {QColor(230, 40, 40), QColor(255, 170, 0), QColor(40, 180, 60), QColor(40, 90, 230)};
    for (int i = 0; i < 4; ++i) p.fillRect(QRect(i * 16, 0, 16, 48), colours[i]);
    inner.adjust(2, 2, -2, -2);
  }
  QLinearGradient sky(inner.topLeft(), inner.bottomLeft());
  sky.setColorAt(0, QColor(120, 180, 235));
  sky.setColorAt(1, QColor(225, 240, 250));
  p.fillRect(inner, sky);
  // Green ground on the lower third: for the plain 56 x 40 inner at (4, 4) it starts at 4 + 80/3 =
  // 30 and is 40/3 + 1 = 14 high, ending on the inner's last row, 43, so the +1 covers the
  // rounding loss.
  p.fillRect(QRect(inner.left(), inner.top() + inner.height() * 2 / 3, inner.width(), inner.height() / 3 + 1),
             QColor(78, 154, 88));
  return picture;
}

// Editor of the slideshow settings: controls are declared per page and group, FixSettings corrects
// settings on opening and on photo list changes, and RefreshViews enables controls by the current
// settings.
class TAlbumEditor : public TElementEditor {
 public:
  explicit TAlbumEditor(TEditorContext& context)
      : TElementEditor(context, G::Slideshow, "SlideShow&&Thumb", {"Add Photo Files", "Border", "Small Thumbs"}) {
    photos_ = MakePhotoList(*this, "Photos", "photogallerygrid", TPhotoRowForm::Album, GroupBox(0, "Photos"),
                            "Add Library Images", "Add Disk Images", "photos", "JPG (*.jpg)");
    SetLayoutOf(GroupBox(0, "Photos"), photos_);
    SideBySideGroups(0, {kPlace, kPlay, kPreview});
    GroupBox(1, kFrame);
    SideBySideGroups(1, {kThumbShape, kPreview});
    Declare({
        {.page = 0, .setting = "photox", .kind = K::Spin, .caption = "X:", .group = kPlace},
        {.page = 0, .setting = "photoy", .kind = K::Spin, .caption = "Y:", .group = kPlace},
        {.page = 0, .setting = "photowidth", .kind = K::Spin, .caption = "Width:", .group = kPlace},
        {.page = 0, .setting = "photoheight", .kind = K::Spin, .caption = "Height:", .group = kPlace},
        {.page = 0, .setting = "thumbcorp", .kind = K::Check, .caption = "Crop&&Fit", .group = kPlace},
        {.page = 0, .setting = "photoposition", .kind = K::DropDown, .caption = "Layer:",
         .items = {"At the top of all movie clips", "At the bottom of all movie clips"}, .group = kPlace},
        {.page = 0, .setting = "photoautoplay", .kind = K::Check, .caption = "Auto Play", .group = kPlay},
        {.page = 0, .setting = "photodelay", .kind = K::Spin, .caption = "Delay(s):", .group = kPlay},
        {.page = 0, .setting = "slideshoweffect", .kind = K::DropDown, .caption = "Transition:",
         .items = {"Quadrate Cell", "Circle Cell", "Random Effect1", "Random Effect2", "Brush Effect", "Transparency",
                   "Random Line", "Random Box", "Move Fly", "Move Fly2", "Transparency Line", "Transparency Line2"},
         .group = kPlay},
        {.page = 1, .setting = "photoborderindex", .kind = K::IconList, .caption = "Border:", .items = BorderRows(),
         .group = kFrame, .picture = [this](int row) { return BorderPicture(Workspace(), row); }},
        {.page = 1, .setting = "photobordercolor", .kind = K::Colour, .caption = "Border Color:", .group = kFrame},
        {.page = 1, .setting = "Bordershadow", .kind = K::Check, .caption = "Inner Shadow", .group = kFrame},
        {.page = 1, .setting = "thumbroundrect", .kind = K::Check, .caption = "Shape", .group = kThumbShape},
        {.page = 1, .setting = "thumbshape", .kind = K::DropDown, .caption = "Shape:",
         .items = {"Round Rect", "Circle", "Ellipse", "Star", "Diamond"}, .group = kThumbShape},
        {.page = 2, .setting = "thumbenabled", .kind = K::Check, .caption = "Enabled", .group = kThumbs},
        {.page = 2, .setting = "galleryx", .kind = K::Spin, .caption = "X:", .group = kThumbs},
        {.page = 2, .setting = "galleryy", .kind = K::Spin, .caption = "Y:", .group = kThumbs},
        {.page = 2, .setting = "galleryrow", .kind = K::Spin, .caption = "Rows:", .group = kThumbs},
        {.page = 2, .setting = "gallerycol", .kind = K::Spin, .caption = "Columns:", .group = kThumbs},
        {.page = 2, .setting = "galleryspace", .kind = K::Spin, .caption = "Spacing:", .group = kThumbs},
        {.page = 2, .setting = "gallerythumbwidth", .kind = K::Spin, .caption = "Thumb Width:", .group = kThumbs},
        {.page = 2, .setting = "thumbrandomr", .kind = K::Check, .caption = "Random Rotate", .group = kThumbs},
    });
    // Pages 0 and 1 each get a preview box with a name label; the one movie view (view_) moves
    // into whichever box ShowMovie is called for.
    for (int page : {0, 1}) {
      QGroupBox* box = previewBoxes_[size_t(page)] = GroupBox(page, kPreview);
      auto* label = new QLabel(box);
      label->setObjectName(page == 0 ? "TransitionPreview" : "BorderPreview");
      label->setWordWrap(true);
      label->setText("No preview");
      label->setMinimumWidth(200);
      SetLayoutOf(box, label);
      previewNames_[size_t(page)] = label;
    }
  }

 protected:
  // Runs the same corrections as a photo list change before the editor shows.
  void OpeningFixes() override { FixSettings(); }

  // Kept as separate checks in this order: a clip border first clears thumbroundrect, then its
  // preview is built.
  void OnSettingChanged(const std::string& setting) override {
    if (setting == "Photos") FixSettings();
    if (setting == "photoborderindex") FixBorderShape();
    if (setting == "slideshoweffect") PreviewTransition();
    if (setting == "photoborderindex") PreviewBorder();
  }

  void RefreshViews() override {
    const TSettingStore& s = Settings();
    photos_->Reload();
    // An empty list disables every control and returns before the finer rules below, which only
    // narrow what is enabled.
    if (photos_->Rows().empty()) {
      for (const auto& control : Controls()) control->Widget()->setEnabled(false);
      return;
    }
    for (const auto& control : Controls()) control->Widget()->setEnabled(true);
    const bool linked = s.Index(G::Button, "buttonindex8") >= 1;
    for (const char* name : kLinkedPlace) Control(name)->Widget()->setEnabled(!linked);
    const int border = s.Index(G::Slideshow, "photoborderindex");
    // The shape is enabled only for borders 0 to 2, the colour only for "Color Border" (row 1),
    // and the delay only with Auto Play.
    Control("thumbroundrect")->Widget()->setEnabled(border <= 2);
    Control("photobordercolor")->Widget()->setEnabled(border == 1);
    Control("photodelay")->Widget()->setEnabled(s.Flag(G::Slideshow, "photoautoplay"));
    const bool thumbs = s.Flag(G::Slideshow, "thumbenabled");
    for (const char* name : kThumbFields)
      if (std::string_view(name) != "thumbenabled") Control(name)->Widget()->setEnabled(thumbs);
    // Follows the Shape check alone, even while the thumbnails are off.
    Control("thumbshape")->Widget()->setEnabled(s.Flag(G::Slideshow, "thumbroundrect"));
  }

 private:
  // Lays a plain widget out alone in a group box.
  static void SetLayoutOf(QGroupBox* box, QWidget* widget) {
    // A QVBoxLayout built with the box as parent becomes the box's layout, so later calls add
    // below the first widget.
    if (!box->layout()) new QVBoxLayout(box);
    box->layout()->addWidget(widget);
  }

  // The settings the editor sets itself: the place of a slideshow linked to
  // its button is the memo panel's, a border clip has its own shape, and an
  // empty list starts again from a small photo.
  void FixSettings() {
    TSettingStore& s = Settings();
    // Repeated on every opening and photo list change, so the linked place follows the memo panel.
    if (s.Index(G::Button, "buttonindex8") >= 1) TakeMemoPanelPlace(s, G::Slideshow, kLinkedPlace);
    FixBorderShape();
    // Reads the project's "Photos" text block, not the row list. When it is empty, everything
    // returns to defaults: (0, 0), 100 x 100, a 5 s delay with Auto Play, the first transition,
    // Crop&&Fit on, no border and no thumbnails.
    if (Project().TextBlockLines("Photos").empty()) {
      for (const char* name : {"photox", "photoy"}) s.SetInteger(G::Slideshow, name, 0);
      s.SetInteger(G::Slideshow, "photodelay", 5);
      s.SetFlag(G::Slideshow, "photoautoplay", true);
      for (const char* name : {"photowidth", "photoheight"}) s.SetInteger(G::Slideshow, name, 100);
      s.SetIndex(G::Slideshow, "slideshoweffect", 0);
      s.SetFlag(G::Slideshow, "thumbcorp", true);
      s.SetIndex(G::Slideshow, "photoborderindex", 0);
      s.SetFlag(G::Slideshow, "thumbenabled", false);
    }
  }

  void FixBorderShape() {
    // With a clip border (row above 2) the Shape flag goes off, matching RefreshViews, which
    // disables that control then.
    if (Settings().Index(G::Slideshow, "photoborderindex") > 2) Settings().SetFlag(G::Slideshow, "thumbroundrect", false);
  }

  // Transitions 0 to 4 are the album's own mask components, shown as they
  // are; the others have a recorded demo.
  void PreviewTransition() {
    // A row outside 0 to 11 (such as -1) leaves movie empty, so demo.swf shows and the label reads
    // "No preview".
    const int row = Settings().Index(G::Slideshow, "slideshoweffect");
    std::filesystem::path movie;
    if (row >= 0 && row < int(kTransitionFiles.size()))
      movie = Workspace().LibraryPath(std::string("albumboader\\") + kTransitionFiles[size_t(row)]);
    else if (row >= int(kTransitionFiles.size()) && row <= 11)
      movie = Workspace().LibraryPath("prevswf\\album" + std::to_string(row - 4) + ".swf");
    ShowMovie(0, movie);
  }

  // A border clip in the middle of a movie half as large again (tempd2.swf).
  void PreviewBorder() {
    const int row = Settings().Index(G::Slideshow, "photoborderindex");
    std::filesystem::path movie;
    if (row >= 3) {
      const std::filesystem::path preview = Workspace().WorkingFile("tempd2.swf");
      // The view falls back to demo.swf first, so tempd2.swf is no longer shown while it is
      // rewritten; a failed write leaves movie empty.
      ShowMovie(1, {});  // releases the file before it is written again
      // Row 3 uses albumboader\1.swf.
      if (WriteComponentPreview(Workspace().LibraryPath("albumboader\\" + std::to_string(row - 2) + ".swf"), preview))
        movie = preview;
    }
    ShowMovie(1, movie);
  }

  // Points the page's view at demo.swf, then at `movie` when it exists.
  void ShowMovie(int page, const std::filesystem::path& movie) {
    std::error_code error;
    // The error_code form gives false for a missing or unreadable path instead of throwing.
    const bool exists = !movie.empty() && std::filesystem::is_regular_file(movie, error);
    const QString demo = QString::fromStdString(Workspace().LibraryPath("demo.swf").string());
    const QString shown = exists ? QString::fromStdString(movie.string()) : demo;
    previewNames_[size_t(page)]->setText(exists ? QString::fromStdString(movie.filename().string()) : "No preview");
    // Without a preview factory only the label changes.
    if (!Context().dialogs.makeMoviePreview) return;
    // Created once and shared by both pages; adding it to the other box's layout moves it, so it
    // shows on the page whose preview changed last.
    if (!view_) view_ = Context().dialogs.makeMoviePreview(this);
    view_->Widget()->setMinimumSize(300, 225);
    previewBoxes_[size_t(page)]->layout()->addWidget(view_->Widget());
    view_->Widget()->show();
    view_->SetMovie(demo);
    if (exists) view_->SetMovie(shown);
  }

  TRowList* photos_ = nullptr;
  std::array<QGroupBox*, 2> previewBoxes_{};
  std::array<QLabel*, 2> previewNames_{};
  // The shared movie view; it stays empty when the context has no preview factory.
  std::unique_ptr<TMoviePreview> view_;
};

}  // namespace

std::unique_ptr<TElementEditor> MakeAlbumEditor(TEditorContext& context) {
  return std::make_unique<TAlbumEditor>(context);
}

}  // namespace marvique
