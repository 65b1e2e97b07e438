// The stage designer: markers, selection, and the move, resize and stage
// resize gestures.

#include "app/StageDesigner.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "app/PreviewPages.h"
#include "project/ElementPlacement.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr int kBar = 3;          // the selection frame's bars
constexpr int kStageBar = 6;     // the stage handles' bars
// The stage handle bars run this many pixels up and to the left from the stage corner. EdgeAt
// tests the same rectangles that paintEvent fills, so the drawn bars are the hit areas.
constexpr int kStageBarLength = 1000;
// Smallest width or height that a resize drag can give an element.
constexpr int kMinimumSize = 20;
const QColor kRed(255, 0, 0);

std::string Decimal(int value) { return std::to_string(value); }

QPushButton* Handle(QWidget* parent, const QString& caption, const char* name, const QString& hint,
                    Qt::CursorShape cursor) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setCursor(cursor);
  // NoFocus leaves keyboard focus with the designer, whose Delete and arrow keys follow a click.
  button->setFocusPolicy(Qt::NoFocus);
  button->hide();
  return button;
}

}  // namespace

// Maps an element key to the movie variables that show it shifted by (dx, dy) during a drag.
// Offset-only entries set the instance's _x/_y to the offset alone; stored entries add the offset
// to the element's saved position. For example, "Fly Effect Text" with Description1PosX 100 and dx
// 15 gives _x "115". Keys that match nothing give an empty list, and nothing is sent.
std::vector<std::pair<std::string, std::string>> LivePreviewVariables(const TSiteProject& project,
                                                                      std::string_view key, int dx, int dy) {
  const TSettingStore& s = project.Settings();
  auto offset = [&](const std::string& instance) {
    return std::vector<std::pair<std::string, std::string>>{{instance + "._x", Decimal(dx)},
                                                            {instance + "._y", Decimal(dy)}};
  };
  auto stored = [&](const std::string& instance, G group, const std::string& x, const std::string& y) {
    return std::vector<std::pair<std::string, std::string>>{
        {instance + "._x", Decimal(s.Integer(group, x) + dx)}, {instance + "._y", Decimal(s.Integer(group, y) + dy)}};
  };
  if (int k = ElementSlot(key, "Animated Text", 1, 3)) return offset("_root.Display_animatedtext" + Decimal(k));
  if (key == "Button" || key == "3D_Menu") return offset("_root.Display_button");
  if (int k = ElementSlot(key, "Window", 1, 5)) return offset("_root.Display_window.window" + Decimal(k));
  // A slideshow with thumbnails enabled gets no live preview.
  if (key == "SlideShow" && !s.Flag(G::Slideshow, "thumbenabled")) return offset("_root.Display_slideshow");
  if (key == "3D_SlideShow") return offset("_root.d3_slideshownow");
  if (key == "Image Menu") return offset("_root.newsreadernow_imagemenu");
  if (key == "Menu") return offset("_root.Display_Menu");
  if (key == "eShop" || key == "eShop Slidebar") {
    // The shop component's store and side bar move together: the part not dragged leaves the view.
    const std::string shop = "_root.flash_shopping_now.flash_shopping_mc";
    auto variables = offset(shop);
    // Dragging "eShop" sends the side bar to x 5000; dragging "eShop Slidebar" sends the store
    // there.
    variables.emplace_back(shop + (key == "eShop" ? ".sh_side._x" : ".sh_shop._x"), "5000");
    return variables;
  }
  if (key == "Sound") return offset("_root.Display_sound");
  // "BG Image3" drives the fourth static image instance, hence the fallback `k ? k : 4`.
  if (int k = ElementSlot(key, "Static Image", 1, 3); k || key == "BG Image3") {
    auto place = ElementPositionSettings(key);
    return stored("_root.Display_StaticImage" + Decimal(k ? k : 4), place->group, place->first, place->second);
  }
  if (key == "Fly Effect Text")
    return stored("_root.Display_flytext.flytext1", G::StaticText, "Description1PosX", "Description1PosY");
  if (key == "MovieClip0" || ElementSlot(key, "MovieClip", 1, 5)) {
    // substr(9) drops the nine letters of "MovieClip", so "MovieClip3" gives "3", naming
    // _root.movieclip3 and PageBackGroundPosX3.
    const std::string k(key.substr(9));
    return stored("_root.movieclip" + k, G::MovieClip, "PageBackGroundPosX" + k, "PageBackGroundPosY" + k);
  }
  return {};
}

TStageDesigner::TStageDesigner(TPreviewPages& pages, TSiteProject& project, TDesignerHost host)
    : QWidget(pages.InnerArea()), pages_(pages), project_(project), host_(std::move(host)) {
  setObjectName("StageDesigner");
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);  // the stage's keys (Delete, the arrows) follow a click
  // The designer is an overlay child of the pages' inner area at its full size. The event filter
  // installed next keeps that size when the area is resized.
  setGeometry(pages.InnerArea()->rect());
  pages.InnerArea()->installEventFilter(this);

  name_ = Handle(this, {}, "DesignerName", "Move", Qt::SizeAllCursor);
  move_ = Handle(this, "Move", "DesignerMove", "Click to move", Qt::SizeAllCursor);
  edit_ = Handle(this, "Edit", "DesignerEdit", "Properties", Qt::PointingHandCursor);
  delete_ = Handle(this, "Del", "DesignerDelete", "Remove", Qt::ArrowCursor);
  resize_ = Handle(this, {}, "DesignerResize", "Resize", Qt::SizeFDiagCursor);
  resize_->setFixedSize(10, 10);
  resizeFlash_ = Handle(this, {}, "ResizeFlash", "Resize Flash", Qt::SizeFDiagCursor);
  // Only the dragging handles are filtered. Edit and Delete keep their ordinary clicked signal,
  // connected just below.
  for (QPushButton* button : {name_, move_, resize_, resizeFlash_}) button->installEventFilter(this);
  connect(edit_, &QPushButton::clicked, this, &TStageDesigner::EditSelection);
  connect(delete_, &QPushButton::clicked, this, &TStageDesigner::DeleteSelection);

  // Created without a parent, so its owner can place it elsewhere. The destructor deletes it only
  // if it never got a parent.
  layers_ = new QListWidget;
  layers_->setObjectName("LayerList");
  connect(layers_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Select(item->data(Qt::UserRole).toString().toStdString()); });
  connect(layers_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (host_.edit) host_.edit(item->data(Qt::UserRole).toString().toStdString());
  });
  // Builds the candidates and the layer list first, then fits the overlay to the current page,
  // which also clears any selection.
  LayerListChanged();
  PageChanged();
}

TStageDesigner::~TStageDesigner() {
  // Once reparented, the list belongs to its parent and is left alone here.
  if (layers_ && !layers_->parent()) delete layers_.data();
}

// ---- selection

void TStageDesigner::Select(const std::string& keyOrName) {
  // Mouse-script and layout entries never become a selection, and neither does a key or name that
  // matches no candidate; both clear it.
  if (keyOrName.starts_with("MouseAS") || keyOrName.starts_with("[Layout]")) return ClearSelection();
  auto found = std::find_if(candidates_.begin(), candidates_.end(), [&](const TSelectionCandidate& c) {
    // Matching either the key or the shown name lets callers pass whichever they hold.
    return c.key == keyOrName || c.name == keyOrName;
  });
  if (found == candidates_.end()) return ClearSelection();
  const TSelectionCandidate candidate = *found;
  // HTML texts are edited on the HTML editor page; the preview page never shows a selection.
  const int page = pages_.CurrentPage();
  if (candidate.key.starts_with("HTML Text") && page != kPageHtmlEditor && pages_.HtmlEditorPageShown())
    pages_.ShowPage(kPageHtmlEditor);
  else if (page == kPagePreview)
    pages_.ShowPage(pages_.HtmlEditorPageShown() ? kPageHtmlEditor : kPageFlashEditor);
  selected_ = candidate;
  frame_ = QRect(candidate.x, candidate.y, candidate.width, candidate.height);
  // Each row with the candidate's key becomes current in turn, so the last match wins.
  for (int row = 0; row < layers_->count(); ++row)
    if (layers_->item(row)->data(Qt::UserRole).toString().toStdString() == candidate.key)
      layers_->setCurrentRow(row);
  PlaceHandles();
}

void TStageDesigner::ClearSelection() {
  // Resetting gesture_ abandons any drag in progress without writing it to the project.
  selected_.reset();
  gesture_ = TGesture::None;
  PlaceHandles();
}

void TStageDesigner::LayerListChanged() {
  candidates_ = SelectionCandidates(project_);
  FillLayerList();
  // During a gesture the selection and frame_ stay as the drag made them, so a refresh does not
  // snap the frame back. Otherwise the selection follows its key into the new candidates, or
  // vanishes if the key is gone.
  if (selected_ && gesture_ == TGesture::None) {
    auto found = std::find_if(candidates_.begin(), candidates_.end(),
                              [&](const TSelectionCandidate& c) { return c.key == selected_->key; });
    if (found == candidates_.end()) {
      selected_.reset();
    } else {
      selected_ = *found;
      frame_ = QRect(found->x, found->y, found->width, found->height);
    }
  }
  PlaceHandles();
}

void TStageDesigner::FillLayerList() {
  layers_->clear();
  for (const TSiteElement& element : project_.Elements()) {
    // Only listed elements get a row; the swatch marks those that also draw a coloured marker on
    // the stage.
    if (!element.listed) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(element.name), layers_);
    item->setData(Qt::UserRole, QString::fromStdString(element.key));
    if (element.markerIndex >= 0) {
      const TMarkerColour& c = element.markerColour;
      QPixmap swatch(12, 12);
      swatch.fill(QColor(c.red, c.green, c.blue));
      item->setIcon(QIcon(swatch));
    }
  }
}

void TStageDesigner::PageChanged() {
  QWidget* inner = pages_.InnerArea();
  setGeometry(inner->rect());
  // On the preview page the overlay is hidden, so it draws nothing and takes no mouse input.
  // Elsewhere raise() keeps it above the page's own widgets.
  if (pages_.CurrentPage() == kPagePreview) {
    hide();
  } else {
    show();
    raise();
  }
  ClearSelection();
}

// Places the frame's handles (or the stage handles when nothing is selected).
void TStageDesigner::PlaceHandles() {
  const bool selected = selected_.has_value();
  for (QPushButton* button : {name_, move_, edit_, delete_}) button->setVisible(selected);
  resize_->setVisible(selected && selected_->resizable);
  const int width = project_.Settings().Integer(G::Options, "SWFWidth");
  const int height = project_.Settings().Integer(G::Options, "SWFHeight");
  // During a stage resize the handle follows the dragged size in stage_; otherwise it sits at the
  // stored stage size.
  const QSize stage = gesture_ == TGesture::StageResizing ? stage_ : QSize(width, height);
  resizeFlash_->setVisible(!selected && pages_.CurrentPage() != kPagePreview);
  resizeFlash_->setText(QString("Resize Flash\n%1x%2").arg(stage.width()).arg(stage.height()));
  resizeFlash_->adjustSize();
  // The handle's top-left point is the stage's bottom-right corner; paintEvent and EdgeAt both
  // read the corner from its position.
  resizeFlash_->move(stage.width(), stage.height());
  if (selected) {
    name_->setText(QString::fromStdString(selected_->key));
    name_->adjustSize();
    const QRect f = frame_;
    // The name tab sits on the frame's top edge, raised by its own height less 3. A frame reaching
    // too far past the top or left pins it at 0 so it stays in view. With a tab 20 high, frame y
    // 40 gives top 23, and y 8 gives 0.
    const int left = f.x() > -name_->width() / 2 ? f.x() : 0;
    const int top = f.y() > name_->height() / 2 ? f.y() - name_->height() + 3 : 0;
    name_->move(left, top);
    for (QPushButton* button : {move_, edit_, delete_}) button->adjustSize();
    move_->move(left, top + name_->height());
    edit_->move(move_->geometry().right() + 1, move_->y());
    delete_->move(edit_->geometry().right() + 1, move_->y());
    // Centres the resize handle on the frame's bottom-right corner.
    resize_->move(f.x() + f.width() - resize_->width() / 2, f.y() + f.height() - resize_->height() / 2);
    for (QPushButton* button : {name_, move_, edit_, delete_, resize_}) button->raise();
  }
  update();
}

// ---- drawing

void TStageDesigner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool preview = pages_.CurrentPage() == kPagePreview;
  if (!preview) {
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (const TSiteElement& e : project_.Elements()) {
      if (e.markerIndex < 0 || !e.listed) continue;
      // The selected element gets the red frame instead of its marker.
      if (selected_ && selected_->key == e.key) continue;
      const QColor colour(e.markerColour.red, e.markerColour.green, e.markerColour.blue);
      painter.setPen(colour);
      painter.setBrush(Qt::NoBrush);
      // Subtracting 1 keeps the outline inside the element's box; the max with 0 prevents a
      // negative size for an empty element.
      painter.drawRect(e.x, e.y, std::max(e.width - 1, 0), std::max(e.height - 1, 0));
      // Names starting with "[MC" get a tab twice as wide.
      const QRect tab(e.x, e.y, e.name.starts_with("[MC") ? 120 : 60, 14);
      painter.fillRect(tab, colour);
      painter.setPen(Qt::white);
      painter.drawText(tab.adjusted(2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       painter.fontMetrics().elidedText(QString::fromStdString(e.name), Qt::ElideRight, tab.width() - 3));
    }
  }
  if (selected_) {
    const QRect f = frame_;
    painter.fillRect(f.x(), f.y(), f.width(), kBar, kRed);
    painter.fillRect(f.x(), f.y(), kBar, f.height(), kRed);
    // The bottom bar is kBar longer so that it covers the corner below the right bar.
    painter.fillRect(f.x(), f.y() + f.height(), f.width() + kBar, kBar, kRed);
    painter.fillRect(f.x() + f.width(), f.y(), kBar, f.height(), kRed);
  } else if (!preview) {
    const QPoint corner = resizeFlash_->pos();
    painter.fillRect(corner.x(), corner.y() - kStageBarLength, kStageBar, kStageBarLength, kRed);
    painter.fillRect(corner.x() - kStageBarLength, corner.y(), kStageBarLength, kStageBar, kRed);
  }
}

// ---- mouse

TStageDesigner::TEdge TStageDesigner::EdgeAt(const QPoint& at) const {
  // With a selection, only a resizable frame reports edges, and the bottom bar wins the shared
  // corner. Without one, the stage bars are tested, the right bar first. The rectangles are those
  // that paintEvent fills.
  if (selected_) {
    if (!selected_->resizable) return TEdge::None;
    const QRect f = frame_;
    if (QRect(f.x(), f.y() + f.height(), f.width() + kBar, kBar).contains(at)) return TEdge::Bottom;
    if (QRect(f.x() + f.width(), f.y(), kBar, f.height()).contains(at)) return TEdge::Right;
    return TEdge::None;
  }
  const QPoint corner = resizeFlash_->pos();
  if (QRect(corner.x(), corner.y() - kStageBarLength, kStageBar, kStageBarLength).contains(at)) return TEdge::Right;
  if (QRect(corner.x() - kStageBarLength, corner.y(), kStageBarLength, kStageBar).contains(at)) return TEdge::Bottom;
  return TEdge::None;
}

void TStageDesigner::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (TEdge edge = EdgeAt(at); edge != TEdge::None) {
    selected_ ? StartResize(at, edge) : StartStageResize(at, edge);
    return;
  }
  // The frame is grown by the bar width, so pressing the right or bottom bar of a non-resizable
  // frame still starts a move.
  if (selected_ && frame_.adjusted(0, 0, kBar, kBar).contains(at)) {
    StartMove(at);
    return;
  }
  // Any other press becomes a click only on release; a press that started a gesture never selects
  // anything.
  pressed_ = true;
  pressAt_ = at;
}

void TStageDesigner::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (gesture_ != TGesture::None) return Drag(at);
  switch (EdgeAt(at)) {
    // Element edges show split cursors and stage edges show size cursors, so the two kinds of
    // resize look different.
    case TEdge::Bottom: setCursor(selected_ ? Qt::SplitVCursor : Qt::SizeVerCursor); break;
    case TEdge::Right: setCursor(selected_ ? Qt::SplitHCursor : Qt::SizeHorCursor); break;
    default: setCursor(selected_ && frame_.contains(at) ? Qt::SizeAllCursor : Qt::ArrowCursor);
  }
}

void TStageDesigner::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (gesture_ != TGesture::None) return Finish(at);
  // The click is placed where the button was released, not where it was pressed.
  if (pressed_) ClickAt(at);
  pressed_ = false;
}

bool TStageDesigner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pages_.InnerArea()) {
    if (event->type() == QEvent::Resize) setGeometry(pages_.InnerArea()->rect());
    // Returning false lets the inner area handle its own resize as usual.
    return false;
  }
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button) return false;
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Mapping to designer coordinates lets grab_ and Drag share one coordinate system with the
  // overlay's own mouse events.
  const QPoint at = button->mapTo(this, mouse->position().toPoint());
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    if (button == resize_) StartResize(at, TEdge::Corner);
    else if (button == resizeFlash_) StartStageResize(at, TEdge::Corner);
    else StartMove(at);
  } else if (type == QEvent::MouseMove && gesture_ != TGesture::None) {
    Drag(at);
  } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && gesture_ != TGesture::None) {
    Finish(at);
  }
  // Every press, move and release on a filtered handle is consumed, so those buttons never emit
  // clicked; the "Move" button works only as a drag handle.
  return true;
}

bool TStageDesigner::LivePreview() const {
  // Movie variables are set only on the Flash editor page, when the gesture began with the movie
  // on frame 1 or later, and while the pages are not frozen.
  return liveFrame_ && pages_.CurrentPage() == kPageFlashEditor && !pages_.Frozen();
}

void TStageDesigner::StartMove(const QPoint& at) {
  if (!selected_) return;
  gesture_ = TGesture::Moving;
  grab_ = at;
  start_ = frame_;
  // The frame the movie stands on is asked once per gesture, not on every move.
  liveFrame_ = pages_.CurrentPage() == kPageFlashEditor && pages_.Movie().CurrentFrame() >= 1;
}

void TStageDesigner::StartResize(const QPoint& at, TEdge edge) {
  if (!selected_ || !selected_->resizable) return;
  gesture_ = TGesture::Resizing;
  edge_ = edge;
  grab_ = at;
  start_ = frame_;
  // Width per 100 of height, in integer arithmetic: 200x100 gives 200. A zero height, or a ratio
  // that rounds to 0 (1x300 gives 0), falls back to 100.
  aspect_ = frame_.height() > 0 ? frame_.width() * 100 / frame_.height() : 100;
  if (aspect_ <= 0) aspect_ = 100;
  liveFrame_ = pages_.CurrentPage() == kPageFlashEditor && pages_.Movie().CurrentFrame() >= 1;
}

void TStageDesigner::StartStageResize(const QPoint& at, TEdge edge) {
  gesture_ = TGesture::StageResizing;
  edge_ = edge;
  grab_ = at;
  stage_ = QSize(project_.Settings().Integer(G::Options, "SWFWidth"), project_.Settings().Integer(G::Options, "SWFHeight"));
  // The stage drag starts from the stored size, with the stage's origin at the overlay's top-left.
  start_ = QRect(QPoint(0, 0), stage_);
}

void TStageDesigner::Drag(const QPoint& at) {
  const QPoint offset = at - grab_;
  if (gesture_ == TGesture::Moving) {
    frame_ = start_.translated(offset);
    if (LivePreview())
      for (const auto& [name, value] : LivePreviewVariables(project_, selected_->key, offset.x(), offset.y()))
        pages_.Movie().SetVariable(QString::fromStdString(name), QString::fromStdString(value));
  } else if (gesture_ == TGesture::Resizing) {
    // Movie clips keep their starting aspect. The corner and right edge set the width and derive
    // the height; the bottom edge sets the height and derives the width. For example, aspect 200
    // with the width dragged to 300 gives height 150.
    const bool clip = selected_->key.starts_with("MovieClip");
    int w = start_.width(), h = start_.height();
    if (edge_ != TEdge::Bottom) w = std::max(start_.width() + offset.x(), kMinimumSize);
    if (edge_ == TEdge::Corner && !clip) h = std::max(start_.height() + offset.y(), kMinimumSize);
    if (edge_ == TEdge::Bottom) h = std::max(start_.height() + offset.y(), kMinimumSize);
    if (clip && edge_ == TEdge::Bottom) w = std::max(h * aspect_ / 100, kMinimumSize);
    else if (clip) h = std::max(w * 100 / aspect_, kMinimumSize);
    frame_ = QRect(start_.topLeft(), QSize(w, h));
    const std::string& key = selected_->key;
    if (LivePreview() && (ElementSlot(key, "Static Image", 1, 3) || key == "BG Image3")) {
      const int k = key == "BG Image3" ? 4 : ElementSlot(key, "Static Image", 1, 3);
      const QString instance = "_root.Display_StaticImage" + QString::number(k);
      pages_.Movie().SetVariable(instance + "._width", QString::number(w));
      pages_.Movie().SetVariable(instance + "._height", QString::number(h));
    }
  } else if (gesture_ == TGesture::StageResizing) {
    int w = start_.width(), h = start_.height();
    // The right bar changes only the width, the bottom bar only the height, and the corner both,
    // each at least 1 pixel.
    if (edge_ != TEdge::Bottom) w = std::max(start_.width() + offset.x(), 1);
    if (edge_ != TEdge::Right) h = std::max(start_.height() + offset.y(), 1);
    stage_ = QSize(w, h);
  }
  PlaceHandles();
}

void TStageDesigner::Finish(const QPoint& at) {
  // Applies the release position as a last drag, so the result matches where the mouse let go.
  Drag(at);
  const TGesture gesture = gesture_;
  // Cleared before the project changes, so MoveSelection, DeleteSelection and LayerListChanged no
  // longer see a gesture in progress.
  gesture_ = TGesture::None;
  pressed_ = false;
  if (gesture == TGesture::StageResizing) {
    TSettingStore& s = project_.Settings();
    // Only the dragged dimension is written back, through the clamped setter.
    if (edge_ != TEdge::Bottom) s.SetIntegerClamped(G::Options, "SWFWidth", stage_.width());
    if (edge_ != TEdge::Right) s.SetIntegerClamped(G::Options, "SWFHeight", stage_.height());
    Rebuilt({});
    return;
  }
  if (!selected_) return;
  const std::string key = selected_->key;
  if (gesture == TGesture::Moving) {
    const QPoint d = frame_.topLeft() - start_.topLeft();
    // A move that ends where it started leaves the project untouched.
    if (d.isNull()) return PlaceHandles();
    KeepingScroll([&] { MoveElement(project_, key, d.x(), d.y(), StepHost("Move " + key)); });
    // Selecting again by key picks up the element's new candidate position and frame.
    Select(key);
  } else if (gesture == TGesture::Resizing) {
    KeepingScroll([&] { ResizeElement(project_, key, frame_.width(), frame_.height(), StepHost("Resize " + key)); });
    Select(key);
  }
}

// After a stage resize: the rebuild, keeping the scroll position.
void TStageDesigner::Rebuilt(const std::string&) {
  // The stage resize is passed to the host's rebuild with the step name "Resize Flash", if a
  // rebuild is set.
  KeepingScroll([this] {
    if (host_.rebuild) host_.rebuild("Resize Flash");
  });
  PlaceHandles();
}

void TStageDesigner::KeepingScroll(const std::function<void()>& change) {
  QScrollBar* across = pages_.StageView()->horizontalScrollBar();
  QScrollBar* down = pages_.StageView()->verticalScrollBar();
  // Both scroll positions are saved before the change and restored after it, so a change that
  // refills or resizes the stage view leaves the view where the user had it.
  const int x = across->value(), y = down->value();
  change();
  across->setValue(x);
  down->setValue(y);
}

TElementActionHost TStageDesigner::StepHost(const std::string& step) {
  // Wraps the host for one element action: the rebuild is named after the step, such as "Move "
  // plus the key, while auto-rebuild and messages pass through unchanged.
  return {[this, step] { host_.rebuild(step); }, host_.setAutoRebuild, host_.showMessage};
}

void TStageDesigner::ClickAt(const QPoint& at) {
  // CandidateAt picks the candidate under the point. A miss clears both the stage selection and
  // the layer list's selection.
  if (const TSelectionCandidate* hit = CandidateAt(candidates_, at.x(), at.y())) {
    Select(hit->key);
  } else {
    ClearSelection();
    layers_->clearSelection();
  }
}

// ---- commands

void TStageDesigner::MoveSelection(int dx, int dy) {
  // Keyboard moves are refused during a drag, whose frame_ and start_ would no longer agree with
  // the project.
  if (!selected_ || gesture_ != TGesture::None) return;
  const std::string key = selected_->key;
  KeepingScroll([&] { MoveElement(project_, key, dx, dy, StepHost("Move " + key)); });
  Select(key);
}

void TStageDesigner::DeleteSelection() {
  if (selected_ && gesture_ == TGesture::None) Delete(selected_->key);
}

void TStageDesigner::EditSelection() {
  if (selected_ && host_.edit) host_.edit(selected_->key);
}

std::optional<std::string> TStageDesigner::LayerEntryKey() const {
  const QListWidgetItem* item = layers_->currentItem();
  // Being current is not enough: after a click on an empty part of the stage the row stays current
  // but unselected, and that counts as no entry.
  if (!item || !item->isSelected()) return std::nullopt;
  return item->data(Qt::UserRole).toString().toStdString();
}

void TStageDesigner::EditLayerEntry() {
  if (auto key = LayerEntryKey(); key && host_.edit) host_.edit(*key);
}

void TStageDesigner::DeleteLayerEntry() {
  if (auto key = LayerEntryKey(); key && gesture_ == TGesture::None) Delete(*key);
}

void TStageDesigner::Delete(const std::string& key) {
  // The background and the stage belong to every page: they are edited, never removed.
  if (key == "Back Ground" || key.starts_with("[Layout]")) {
    if (host_.showMessage)
      host_.showMessage("\"" + key + "\" belongs to every page and cannot be deleted; use \"Edit\" to change it.");
    return;
  }
  // Without a confirm callback, the deletion goes ahead without asking.
  if (host_.confirm && !host_.confirm(QString("Delete \"%1\" from the page?").arg(QString::fromStdString(key))))
    return;
  // The selection is cleared first, so no handles remain on an element that is about to be
  // removed.
  ClearSelection();
  KeepingScroll([&] { DeleteElement(project_, key, StepHost("Delete " + key)); });
}

}  // namespace marvique
