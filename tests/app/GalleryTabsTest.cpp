// The three gallery tabs as the sample panel shows the shipped projects: each
// caption with its count, and every entry, scrolled into view, with the
// picture of its project (the library's mc_thumb/templatescreenshot BMPs, read
// lazily). The top of each tab is saved as a screenshot (gallery-tab-N.png).

#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/Galleries.h"
#include "app/SamplePanel.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

TEST(GalleryTabs, EveryTabShowsItsCountAndEveryEntryItsPicture) {
  EnsureApplication(false);
  TempDir work("gallery-tabs");
  const TWorkspace workspace(ProgramDir(), work.path());
  const auto galleries = GalleryLists(workspace);

  TSamplePanel panel;
  panel.resize(1100, 620);
  panel.Fill(galleries, workspace);
  panel.SetPanelHeight(TSampleHeight::Maximized);
  panel.show();
  size_t total = 0;
  for (int tab = 0; tab < kGalleryCount; ++tab) {
    SCOPED_TRACE(galleries[size_t(tab)].caption);
    panel.Tabs()->setCurrentIndex(tab);
    RunEvents(50);
    EXPECT_EQ(panel.Tabs()->tabText(tab).toStdString(), GalleryTabCaption(galleries[size_t(tab)]));
    QListWidget* list = panel.List(static_cast<TGallery>(tab));
    ASSERT_EQ(list->count(), int(galleries[size_t(tab)].names.size()));
    EXPECT_GE(list->count(), 10);
    total += size_t(list->count());
    SaveScreenshot(panel.grab().toImage(), "gallery-tab-" + std::to_string(tab + 1));
    // Page by page to the end: what comes into view gets its picture.
    for (int row = 0; row < list->count(); ++row) {
      list->scrollToItem(list->item(row));
      RunEvents(5);
      EXPECT_FALSE(list->item(row)->icon().isNull()) << list->item(row)->text().toStdString() << " has no picture";
    }
  }
  EXPECT_GE(total, 100u);
}

}  // namespace
}  // namespace marvique::test
