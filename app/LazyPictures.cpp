/*
 * Defers reading a list's item pictures until the items come near the visible area. Each item
 * keeps its picture path in a user-role value. Scrolling, inserted rows and the viewport being
 * shown or resized all call Schedule, whose zero-interval single-shot timer runs LoadVisible once.
 * LoadVisible clears the path before reading, so each picture is read at most once, even when
 * reading fails.
 */
#include "app/LazyPictures.h"

#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>

namespace marvique {

namespace {

// The item's picture path until it is read.
constexpr int kPictureRole = Qt::UserRole + 1;

// A picture larger than the icon size is decoded already scaled, keeping its aspect ratio, while a
// smaller one keeps its size: a 640x480 file at a 160x160 icon size is read at 160x120. An
// unreadable file gives a null icon.
QIcon ReadIcon(const QString& path, const QSize& size) {
  QImageReader reader(path);
  const QSize full = reader.size();
  // Read at the icon's size: a gallery keeps small pictures, not the files.
  if (full.isValid() && (full.width() > size.width() || full.height() > size.height()))
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
  const QImage image = reader.read();
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace

TLazyPictures::TLazyPictures(QListWidget* list) : QObject(list), list_(list), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &TLazyPictures::LoadVisible);
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TLazyPictures::Schedule);
  connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TLazyPictures::Schedule);
  connect(list_->model(), &QAbstractItemModel::rowsInserted, this, &TLazyPictures::Schedule);
  list_->viewport()->installEventFilter(this);
}

void TLazyPictures::SetPicture(QListWidgetItem* item, const QString& path) {
  item->setData(kPictureRole, path.isEmpty() ? QVariant() : QVariant(path));
}

// An item with no stored path counts as read, so SetPicture with "" marks it done.
bool TLazyPictures::PictureRead(const QListWidgetItem* item) { return !item->data(kPictureRole).isValid(); }

void TLazyPictures::Schedule() {
  // Starting only an idle timer merges all triggers of one event-loop round into a single
  // LoadVisible.
  if (!timer_->isActive()) timer_->start();
}

bool TLazyPictures::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) Schedule();
  return QObject::eventFilter(watched, event);
}

void TLazyPictures::LoadVisible() {
  // A hidden list reads nothing; the Show event of its viewport schedules the work again.
  if (!list_->isVisible()) return;
  const QRect view = list_->viewport()->rect();
  // A screen ahead each way, so that a little scrolling finds the pictures there.
  const QRect near = view.adjusted(-view.width(), -view.height(), view.width(), view.height());
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    if (PictureRead(item) || !list_->visualItemRect(item).intersects(near)) continue;
    const QString path = item->data(kPictureRole).toString();
    item->setData(kPictureRole, QVariant());
    const QIcon icon = ReadIcon(path, list_->iconSize());
    // A failed read leaves the item's current icon in place.
    if (!icon.isNull()) item->setIcon(icon);
  }
}

}  // namespace marvique
