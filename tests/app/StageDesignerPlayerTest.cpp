// The stage designer in the real window on a virtual display, worked with
// mouse and key events sent through the window system: an HTML text of a
// gallery project is selected, dragged by (40, 30), undone, redone and
// deleted after the confirmation. The screenshots stay in the build tree
// (test-screenshots/app/designer-*.png).

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/StageDesigner.h"
#include "app/WebBrowserView.h"
#include "app/WebEngineSetup.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/OnScreenWindow.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// How many pixels of a rectangle of the image are near white (the HTML text's letters).
int WhitePixels(const QImage& image, QRect area) {
  int count = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += PixelNear(image, x, y, 0xFFFFFF, 40);
  return count;
}

class DesignerOnScreen : public OnScreenWindow {
 protected:
  DesignerOnScreen() : OnScreenWindow("app-designer") {}
  void SetUp() override {
    StartWindow(WindowOptions());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(form_->OpenGalleryEntry("sample1")) << LastMessage();
  }

  TStageDesigner& designer() { return form_->Designer(); }
  TSettingStore& settings() { return form_->Project().Settings(); }
  // A point of the stage in the window's coordinates.
  QPoint InWindow(QPoint stage) { return designer().mapTo(form_.get(), stage); }

  // Shows the HTML editor page and waits until its page is loaded and drawn.
  QImage ShowPageZero(const std::string& screenshot) {
    form_->Previews().ShowPage(kPageHtmlEditor);
    TWebBrowserView* browser = BrowserOf(form_->Previews().Page());
    EXPECT_TRUE(browser && browser->WaitForLoad(30000));
    RunEvents(1200);
    QImage image = form_->Previews().Page().Snapshot().toImage();
    SaveScreenshot(form_->grab().toImage(), screenshot);
    return image;
  }

};

TEST_F(DesignerOnScreen, DragAnHtmlTextByFortyThirtyThenUndoRedoAndDelete) {
  QImage before = ShowPageZero("designer-1-before");
  // sample1's HTML Text1 stands at (420, 180), 300 x 160, white letters at its top left.
  const QRect oldCorner(420, 180, 60, 20), newCorner(460, 210, 60, 20);
  EXPECT_GT(WhitePixels(before, oldCorner), 5) << "the text is drawn at its place";

  QTest::mouseClick(window(), Qt::LeftButton, {}, InWindow({600, 300}));
  ASSERT_TRUE(designer().Selection());
  ASSERT_EQ(designer().Selection()->key, "HTML Text1");

  const std::string pageBefore = ReadFileBytes(work_ / "flashtemp.htm");
  QTest::mousePress(window(), Qt::LeftButton, {}, InWindow({600, 300}));
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(window(), InWindow({600 + 4 * step, 300 + 3 * step}), 5);
  QTest::mouseRelease(window(), Qt::LeftButton, {}, InWindow({640, 330}));
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), 460);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposy1"), 210);
  const std::string pageAfter = ReadFileBytes(work_ / "flashtemp.htm");
  EXPECT_NE(pageAfter, pageBefore) << "the page was rebuilt";
  EXPECT_NE(pageAfter.find("left: 460px; top: 210px"), std::string::npos);
  ASSERT_TRUE(designer().Selection());
  EXPECT_EQ(designer().FrameRect(), QRect(460, 210, 300, 160));

  QImage moved = ShowPageZero("designer-2-moved");
  // The page's movie may still be coming up behind the layer: look again until it has.
  const QRect oldLetters(420, 180, 38, 28);
  WaitUntil(
      [&] {
        if (WhitePixels(moved, newCorner) > 5 && WhitePixels(moved, oldLetters) < WhitePixels(before, oldLetters))
          return true;
        moved = form_->Previews().Page().Snapshot().toImage();
        return false;
      },
      10000);
  EXPECT_GT(WhitePixels(moved, newCorner), 5) << "the text shows at its new place";
  EXPECT_LT(WhitePixels(moved, oldLetters), WhitePixels(before, oldLetters));

  QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), 420);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposy1"), 180);
  QImage undone = ShowPageZero("designer-3-undone");
  EXPECT_GT(WhitePixels(undone, oldCorner), 5);

  QTest::keyClick(window(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposx1"), 460);
  EXPECT_EQ(settings().Integer(G::StaticMemo, "staticmemoposy1"), 210);
  ShowPageZero("designer-4-redone");

  // Delete on the selected text, after the confirmation.
  QTest::mouseClick(window(), Qt::LeftButton, {}, InWindow({600, 300}));
  ASSERT_TRUE(designer().Selection());
  QTest::keyClick(window(), Qt::Key_Delete);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], "Delete \"HTML Text1\" from the page?");
  EXPECT_TRUE(form_->Project().TextBlock("StaticMemo1").empty());
  EXPECT_EQ(ReadFileBytes(work_ / "flashtemp.htm").find("left: 460px; top: 210px"), std::string::npos);
  EXPECT_FALSE(form_->Project().FindElement("HTML Text1"));
  form_->Previews().ShowPage(kPageFlashEditor);
  RunEvents(1500);
  SaveScreenshot(form_->grab().toImage(), "designer-5-deleted");
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

}  // namespace
}  // namespace marvique::test
