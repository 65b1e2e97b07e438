// "3D Slideshow": the ring, cube or round arrangement of photos that turns
// with the mouse. One page: the photo list with its captions ("Edit Hint
// Text"), the arrangement with its sample picture, the place and the sizes of
// the pictures in the ring and enlarged.

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/editors/RowListEditing.h"
#include "app/editors/EditorDispatch.h"
#include "app/editors/PhotoRows.h"

namespace marvique {

namespace {

using K = TControlKind;
using G = TSettingGroup;

// These titles name the two groups in SideBySideGroups, in Declare and in the GroupBox lookup for
// the sample, so all three must agree.
constexpr const char* kArrangement = "3D";
constexpr const char* kPictures = "Pictures";

// A sample of arrangement `type` (the rows of "3D Type:"): eight cards on a
// turning ring (0 horizontal, 1 vertical), a cube showing three faces (2), or
// cards round a wheel facing the viewer (3 horizontal, 4 vertical).
QPixmap ArrangementPicture(int type) {
  QPixmap picture(220, 160);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 160);
  back.setColorAt(0, QColor(40, 48, 64));
  back.setColorAt(1, QColor(12, 14, 20));
  p.fillRect(picture.rect(), back);
  // The card's size, pen alpha and opacity all grow with scale. Scale runs from 0.6 to 1.2, so
  // opacity goes from 0.65 to 0.95 and pen alpha from 175 to 230.
  auto card = [&](QPointF centre, double scale, int i) {
    const QRectF r(centre.x() - 22 * scale, centre.y() - 16 * scale, 44 * scale, 32 * scale);
    QLinearGradient face(r.topLeft(), r.bottomRight());
    // Hues step by 45 degrees, so the eight cards get eight distinct colours.
    const QColor hue = QColor::fromHsv(i * 45 % 360, 140, 230);
    face.setColorAt(0, hue.lighter(130));
    face.setColorAt(1, hue.darker(140));
    p.setPen(QPen(QColor(255, 255, 255, int(120 + 120 * scale / 1.3)), 1.5));
    p.setBrush(face);
    p.setOpacity(std::clamp(0.35 + 0.5 * scale, 0.0, 1.0));
    p.drawRect(r);
  };
  // The three faces are drawn in order top, left, right. Any type other than 2 falls through to
  // the ring or wheel below.
  if (type == 2) {
    const QPointF c(110, 84);
    const double s = 44;
    const QPointF top[] = {c + QPointF(0, -s), c + QPointF(s, -s / 2), c, c + QPointF(-s, -s / 2)};
    const QPointF left[] = {c + QPointF(-s, -s / 2), c, c + QPointF(0, s), c + QPointF(-s, s / 2)};
    const QPointF right[] = {c, c + QPointF(s, -s / 2), c + QPointF(s, s / 2), c + QPointF(0, s)};
    const std::pair<const QPointF*, QColor> faces[] = {
        {top, QColor(120, 190, 240)}, {left, QColor(230, 160, 70)}, {right, QColor(110, 190, 110)}};
    for (const auto& [points, colour] : faces) {
      p.setPen(QPen(Qt::white, 1.5));
      p.setBrush(colour);
      p.drawPolygon(points, 4);
    }
    return picture;
  }
  // Types 1 and 4 lay the cards out vertically. Type 3 and above use the wheel, so values above 4
  // draw like 3.
  const bool vertical = type == 1 || type == 4;
  const bool round = type >= 3;
  struct Placed {
    double depth;
    QPointF at;
    int i;
  };
  std::vector<Placed> cards;
  for (int i = 0; i < 8; ++i) {
    // The cards sit 45 degrees apart, offset by 0.3 radians.
    const double a = i * std::numbers::pi / 4 + 0.3;
    // A ring tilts away from the viewer; a wheel stands facing it.
    const double along = std::cos(a) * (round ? 62 : 78), across = std::sin(a) * (round ? 52 : 22);
    // Depth runs from 0 to 1. A ring uses sin(a), so cards further along `across` are nearer; a
    // wheel uses cos(a). For i = 0, a = 0.3: ring depth ≈ 0.65, wheel depth ≈ 0.98.
    const double depth = round ? 0.5 + 0.5 * std::sin(a + std::numbers::pi / 2) : 0.5 + 0.5 * std::sin(a);
    cards.push_back({depth, vertical ? QPointF(110 + across, 80 + along) : QPointF(110 + along, 80 + across), i});
  }
  // Sorted from far to near, so nearer cards are painted over farther ones.
  std::sort(cards.begin(), cards.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  for (const Placed& c : cards) card(c.at, 0.6 + 0.6 * c.depth, c.i);
  return picture;
}

class TD3SlideshowEditor : public TElementEditor {
 public:
  explicit TD3SlideshowEditor(TEditorContext& context)
      : TElementEditor(context, G::D3Slideshow, "3D Slideshow", {}) {
    QGroupBox* box = GroupBox(0, "Photos");
    photos_ = MakePhotoList(*this, "3D_Photos", "d3_photogallerygrid", TPhotoRowForm::D3Slideshow, box,
                            "Add Library Images", "Add Disk Images", "photos", "JPG (*.jpg)");
    // The caption after the first "#"; the row becomes picture "#" caption.
    photos_->AddEditCommand("Edit Hint Text", "EditHint", [this](const std::string& row) -> std::optional<std::string> {
      // Only the text after the first "#" is edited; cancelling returns nullopt.
      std::optional<std::string> caption = EditRowPart(*this, "Edit Hint Text", "Hint Text:", CaptionOf(row));
      if (!caption) return std::nullopt;
      return WithCaption(row, *caption);
    });
    GroupForm(box)->addRow(photos_);
    // Runs before Declare, so the declared rows fill these two groups laid out side by side.
    SideBySideGroups(0, {kArrangement, kPictures});
    Declare({
        {.page = 0, .setting = "d3_slideshow_HV", .kind = K::DropDown, .caption = "3D Type:",
         .items = {"3D Carousel Horizontal", "3D Carousel Vertical", "3D Cube Box (6 pictures)", "3D Round Horizontal",
                   "3D Round Vertical"},
         .group = kArrangement},
        {.page = 0, .setting = "d3_slideshow_photox", .kind = K::Spin, .caption = "X:", .group = kArrangement},
        {.page = 0, .setting = "d3_slideshow_photoy", .kind = K::Spin, .caption = "Y:", .group = kArrangement},
        {.page = 0, .setting = "d3_slideshow_radius", .kind = K::Spin, .caption = "Radius:", .group = kArrangement},
        {.page = 0, .setting = "d3_slideshow_focalLength", .kind = K::Spin, .caption = "YScroll %:",
         .group = kArrangement},
        {.page = 0, .setting = "d3_slideshow_shadow", .kind = K::Check, .caption = "Shadow", .group = kArrangement},
        {.page = 0, .setting = "d3_slideshow_photowidth", .kind = K::Spin, .caption = "Width:", .group = kPictures},
        {.page = 0, .setting = "d3_slideshow_photoheight", .kind = K::Spin, .caption = "Height:", .group = kPictures},
        {.page = 0, .setting = "d3_slideshow_fullphotowidth", .kind = K::Spin, .caption = "Enlarged Width:",
         .group = kPictures},
        {.page = 0, .setting = "d3_slideshow_fullphotoheight", .kind = K::Spin, .caption = "Enlarged Height:",
         .group = kPictures},
        {.page = 0, .setting = "d3_slideshow_corp", .kind = K::Check, .caption = "Crop&&Fit", .group = kPictures},
    });
    // The sample is added after Declare, so it is the last row of the arrangement group, below its
    // controls.
    sample_ = new QLabel(GroupBox(0, kArrangement));
    sample_->setObjectName("ArrangementSample");
    static_cast<QFormLayout*>(GroupBox(0, kArrangement)->layout())->addRow(sample_);
  }

 protected:
  // Each refresh reloads the photo rows and redraws the sample for the current "3D Type:" index. A
  // negative index is drawn as type 0.
  void RefreshViews() override {
    photos_->Reload();
    sample_->setPixmap(ArrangementPicture(std::max(0, Settings().Index(G::D3Slideshow, "d3_slideshow_HV"))));
  }

 private:
  TRowList* photos_ = nullptr;
  QLabel* sample_ = nullptr;
};

}  // namespace

std::unique_ptr<TElementEditor> MakeD3SlideshowEditor(TEditorContext& context) {
  return std::make_unique<TD3SlideshowEditor>(context);
}

}  // namespace marvique
