// The gallery lists' pictures are read as their entries come into view.

#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/LazyPictures.h"
#include "app/SamplePanel.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Adds up PictureRead for every row, so the result is how many of the list's entries have had
// their picture read so far.
int ReadCount(QListWidget* list) {
  int read = 0;
  for (int row = 0; row < list->count(); ++row) read += TLazyPictures::PictureRead(list->item(row));
  return read;
}

TEST(LazyPictures, OnlyEntriesNearTheVisibleAreaAreReadAndScrollingReadsMore) {
  EnsureApplication(false);
  TempDir folder("lazy-pictures");
  // A picture larger than the icons, read at the icon's size.
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QString file = QString::fromStdString((folder / "shot.png").string());
  ASSERT_TRUE(picture.save(file));

  QWidget window;
  window.resize(420, 400);
  QListWidget* list = NewGalleryList(&window, "Gallery");
  list->setGeometry(0, 0, 420, 400);
  // All 300 entries share the one picture except entry 1, which points at a file that was never
  // written, so the test can see how a missing picture is treated.
  for (int i = 0; i < 300; ++i) {
    auto* item = new QListWidgetItem(QString("entry %1").arg(i), list);
    TLazyPictures::SetPicture(item, i == 1 ? QString::fromStdString((folder / "missing.png").string()) : file);
  }
  // Events run while the window is still hidden, so nothing is in view and no entry should be read
  // yet.
  RunEvents(20);
  EXPECT_EQ(ReadCount(list), 0) << "a list not shown reads nothing";

  window.show();
  RunEvents(50);
  // The count after the first showing is the baseline that the scroll below is measured against.
  const int first = ReadCount(list);
  EXPECT_GT(first, 4);
  EXPECT_LT(first, 60) << "only about three screens of 300 entries";
  EXPECT_FALSE(list->item(0)->icon().isNull());
  EXPECT_EQ(list->item(0)->icon().availableSizes().value(0), QSize(160, 120)) << "read at the icon's size";
  EXPECT_TRUE(TLazyPictures::PictureRead(list->item(1))) << "a missing picture counts as read";
  EXPECT_TRUE(list->item(1)->icon().isNull());
  EXPECT_FALSE(TLazyPictures::PictureRead(list->item(299)));

  // Jumping straight from the top to the last entry: if only the area around the new view is read,
  // the total stays under twice the first count plus 10, far below 300.
  list->scrollToItem(list->item(299));
  RunEvents(50);
  EXPECT_FALSE(list->item(299)->icon().isNull());
  EXPECT_LT(ReadCount(list), 2 * first + 10) << "the entries between were skipped";
}

}  // namespace
}  // namespace marvique::test
