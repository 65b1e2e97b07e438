// The web browser view in a real web view, on a virtual display: local pages
// with their Flash movies, events, the document queries and design mode.

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "app/LocalWebServer.h"
#include "app/WebBrowserView.h"
#include "app/WebEngineSetup.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
QString FileUrl(const fs::path& path) { return QUrl::fromLocalFile(Q(path)).toString(); }

// Each test gets its own temporary folder and a fresh view that has been shown at 640x480, so the
// mouse points and pixel checks below fall at fixed page coordinates.
class WebBrowserViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication(true);
    // The server's Ruffle folder is set before the view is created; the movie test depends on
    // Ruffle to play the embedded SWF.
    TLocalWebServer::Instance().SetRuffleFolder(Q(ProgramDir() / "ruffle"));
    view_ = std::make_unique<TWebBrowserView>();
    // The size matters: the mouse moves to (400, 300) and the pixel checks at (230, 160) and (50,
    // 50) must land inside the view.
    view_->resize(640, 480);
    view_->show();
  }

  // Waits up to 20 s for the load. An ASSERT inside a helper only leaves the helper, so the
  // failure is recorded but the calling test keeps running.
  void Open(const QString& address) {
    view_->Navigate(address);
    ASSERT_TRUE(view_->WaitForLoad(20000)) << address.toStdString();
  }

  TempDir dir_{"app-browser"};
  std::unique_ptr<TWebBrowserView> view_;
};

TEST_F(WebBrowserViewTest, NavigateReportsTitleCompletionAndLinkStatusInLocalForm) {
  WriteFileBytes(dir_ / "flashtemp.htm",
                 "<html><head><title>My Page</title></head><body style=\"margin:0\">"
                 "<a id=\"l\" href=\"next.htm\" style=\"display:block;width:200px;height:50px\">next</a>"
                 "</body></html>");
  // The spies are attached before Open so that the signals sent during the load are caught.
  QSignalSpy titles(view_.get(), &TWebBrowserView::TitleChange);
  QSignalSpy complete(view_.get(), &TWebBrowserView::DocumentComplete);
  QSignalSpy status(view_.get(), &TWebBrowserView::StatusTextChange);
  Open(Q(dir_ / "flashtemp.htm"));

  const QString address = FileUrl(dir_ / "flashtemp.htm");
  EXPECT_EQ(view_->LocationURL(), address);
  // Exactly one DocumentComplete per navigation, carrying the file URL rather than the plain path
  // that was opened.
  ASSERT_EQ(complete.count(), 1);
  EXPECT_EQ(complete[0][0].toString(), address);
  // The title can arrive after the load has completed, so the test polls for up to 3 s for its
  // last value.
  ASSERT_TRUE(WaitUntil([&] { return !titles.isEmpty() && titles.last()[0].toString() == "My Page"; }, 3000));
  EXPECT_EQ(view_->Title(), "My Page");

  // Mouse events go to the web view's focus proxy, the widget that receives input, not to the view
  // itself.
  QWidget* input = view_->WebView()->focusProxy();
  ASSERT_NE(input, nullptr);
  // (50, 20) lies inside the 200x50 link block, which starts at the page origin because the body
  // has no margin.
  QTest::mouseMove(input, QPoint(50, 20));
  const QString target = FileUrl(dir_ / "next.htm");
  // Collects every status text received so far, so a link text that was shown and then cleared
  // still counts.
  auto seen = [&] {
    QStringList texts;
    for (const auto& args : status) texts << args[0].toString();
    return texts;
  };
  // The relative href "next.htm" is reported as the full file URL of the page's folder.
  EXPECT_TRUE(WaitUntil([&] { return seen().contains(target); }, 3000)) << seen().join("|").toStdString();
  // Leaving the link clears the status text.
  QTest::mouseMove(input, QPoint(400, 300));
  EXPECT_TRUE(WaitUntil([&] { return !status.isEmpty() && status.last()[0].toString().isEmpty(); }, 3000));

  // A "file://" address with a fragment comes back the same way.
  Open(address + "#top");
  EXPECT_EQ(view_->LocationURL(), address + "#top");
}

TEST_F(WebBrowserViewTest, AboutBlankLetsGoOfTheServedFolder) {
  WriteFileBytes(dir_ / "page.htm", "<html><body>x</body></html>");
  Open(Q(dir_ / "page.htm"));
  // A non-empty path means the page was served through the local server rather than loaded
  // directly.
  QString served = TLocalWebServer::Instance().PathOf(view_->WebView()->url());
  ASSERT_FALSE(served.isEmpty());
  EXPECT_EQ(TLocalWebServer::Instance().Answer(served).Status, 200);
  Open("about:blank");
  EXPECT_EQ(view_->LocationURL(), "about:blank");
  // After about:blank the same path answers 404, so the served folder is no longer exposed.
  EXPECT_EQ(TLocalWebServer::Instance().Answer(served).Status, 404);
}

TEST_F(WebBrowserViewTest, FindsTheFlashLayerThroughItsOffsetParents) {
  WriteFileBytes(dir_ / "theme.htm",
                 "<html><body style=\"margin:0\"><div style=\"position:absolute;left:30px;top:40px\">"
                 "<p style=\"margin:0;height:12px\">x</p>"
                 "<div id=\"LAYERflash\" style=\"position:relative;left:5px;top:7px\">movie</div></div>"
                 "</body></html>");
  Open(Q(dir_ / "theme.htm"));
  // The id is written "LAYERflash", so the lookup ignores case. Left is 30 + 5 = 35; top is 40 +
  // 12 (the paragraph above) + 7 = 59, summed up the offset parents.
  TElementPosition p = view_->FindElementPosition("LayerFlash");
  EXPECT_TRUE(p.Found);
  EXPECT_EQ(p.Left, 35);
  EXPECT_EQ(p.Top, 59);
  EXPECT_FALSE(view_->FindElementPosition("NoSuchLayer").Found);

  WriteFileBytes(dir_ / "data.xml", "<?xml version=\"1.0\"?><root><LayerFlash/></root>");
  // A loaded XML document makes the query throw EBrowserDocumentError instead of returning a
  // not-found position.
  Open(Q(dir_ / "data.xml"));
  try {
    view_->FindElementPosition("LayerFlash");
    ADD_FAILURE() << "an XML document is not an HTML document";
  } catch (const EBrowserDocumentError& e) {
    EXPECT_STREQ(e.what(), "Invalid HTML document");
  }
}

TEST_F(WebBrowserViewTest, DesignModeEditsWithTheDocumentCommands) {
  WriteFileBytes(dir_ / "htmledit.html", "<p>Hello world</p>");
  QSignalSpy commands(view_.get(), &TWebBrowserView::CommandStateChange);
  // Opened as a file URL here, whereas the other tests pass a plain path; Open accepts both forms.
  Open(FileUrl(dir_ / "htmledit.html"));
  view_->SetDesignMode(true);
  EXPECT_TRUE(view_->DesignMode());

  // Selecting everything makes Bold, ForeColor and JustifyCenter apply to the whole text.
  EXPECT_TRUE(view_->ExecCommand("SelectAll"));
  EXPECT_TRUE(view_->QueryCommandEnabled("Bold"));
  EXPECT_FALSE(view_->QueryCommandState("Bold"));
  EXPECT_TRUE(view_->ExecCommand("Bold"));
  EXPECT_TRUE(view_->QueryCommandState("Bold"));
  // The colour is given as hex without '#'; the query reports it back in CSS rgb() form.
  EXPECT_TRUE(view_->ExecCommand("ForeColor", false, "FF0000"));
  EXPECT_EQ(view_->QueryCommandValue("ForeColor"), "rgb(255, 0, 0)");
  EXPECT_TRUE(view_->ExecCommand("JustifyCenter"));
  // CommandStateChange with CommandUpdate arrives asynchronously, so the test polls for it.
  ASSERT_TRUE(WaitUntil([&] {
    for (const auto& args : commands)
      if (args[0].toInt() == TWebBrowserView::CommandUpdate) return true;
    return false;
  }, 3000)) << "the selection changed";

  // BodyHTML includes the body tag itself, while LayerText drops it and writes paragraphs as "</p
  // >" followed by CRLF.
  QString body = view_->BodyHTML();
  EXPECT_TRUE(body.startsWith("<body")) << body.toStdString();
  EXPECT_NE(body.indexOf("<b>"), -1) << body.toStdString();
  EXPECT_NE(body.indexOf("Hello world"), -1);
  EXPECT_NE(body.indexOf("center"), -1) << body.toStdString();
  QString text = view_->LayerText();
  EXPECT_EQ(text.indexOf("<body", 0, Qt::CaseInsensitive), -1) << text.toStdString();
  EXPECT_TRUE(text.contains("</p >\r\n")) << text.toStdString();

  view_->SetDesignMode(false);
  EXPECT_FALSE(view_->DesignMode());
}

TEST_F(WebBrowserViewTest, PagesPlayTheirFlashMovies) {
  WriteBytes(dir_ / "temp.swf", NamedClipMovie(200, 150, "Display_button", 100, 50, 60, 0x00c000));
  WriteFileBytes(dir_ / "flashtemp_center.htm",
                 "<html><head><title>Preview</title></head><body style=\"margin:0;background:#fff\">"
                 "<div id=\"LayerFlash\" style=\"position:absolute;left:100px;top:80px\">"
                 "<embed src=\"temp.swf\" width=\"200\" height=\"150\" type=\"application/x-shockwave-flash\">"
                 "</div></body></html>");
  Open(Q(dir_ / "flashtemp_center.htm"));
  QImage image;
  // The movie's square (page 200..260, 130..190) turns green once Ruffle plays it.
  bool green = WaitUntil([&] {
    image = view_->Snapshot().toImage();
    return PixelNear(image, 230, 160, 0x00c000);
  }, 30000);
  // The picture is saved before the checks, so a failing run still leaves it to inspect.
  SaveScreenshot(image, "browser-page-with-movie");
  EXPECT_TRUE(green) << std::hex << PixelAt(image, 230, 160);
  // (50, 50) lies above and to the left of the movie's div at (100, 80), so it must show the white
  // page background.
  EXPECT_TRUE(PixelNear(image, 50, 50, 0xffffff));
}

}  // namespace
}  // namespace marvique::test
