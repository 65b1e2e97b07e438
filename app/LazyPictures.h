#pragma once
// The pictures of a gallery list, read as their entries come into view. An
// entry keeps the path of its picture and gets its icon the first time it lies
// within a screen of the list's visible area (scrolled to, the list shown or
// made larger), so a gallery of hundreds of projects fills at once and only
// what is looked at is read. Pictures are read at the list's icon size.
//
//   auto* pictures = new TLazyPictures(list);      // owned by the list
//   TLazyPictures::SetPicture(item, "shot.bmp");   // read when the item shows

#include <QObject>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QTimer;

namespace marvique {

class TLazyPictures : public QObject {
  Q_OBJECT

 public:
  explicit TLazyPictures(QListWidget* list);

  // The picture `item` shows once it comes into view ("" or a missing file: none).
  static void SetPicture(QListWidgetItem* item, const QString& path);
  // Whether the item's picture was read (or it has none to read).
  static bool PictureRead(const QListWidgetItem* item);

  // Reads now the pictures of the entries within a screen of the visible area
  // (the list's own triggers call it from the event loop).
  void LoadVisible();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Schedule();

  QListWidget* list_;
  QTimer* timer_;  // one read per round of the event loop, however many triggers
};

}  // namespace marvique
