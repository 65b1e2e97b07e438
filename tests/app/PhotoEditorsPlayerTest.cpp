// The album editor's previews in the program's own Flash view (Ruffle in a
// web view, on a virtual display): a border clip chosen in the list plays in
// the middle of its preview movie, and a transition component plays as it is.
// The view's pictures stay in test-screenshots/app/editor-album-*-preview.png.

#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/FlashPlayerView.h"
#include "app/LocalWebServer.h"
#include "app/editors/EditorDispatch.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// The share of the picture's pixels that differ from its top left corner.
double Drawn(const QImage& image) {
  if (image.isNull()) return 0;
  const uint32_t corner = PixelAt(image, 0, 0);
  long differ = 0, all = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3, ++all) differ += PixelNear(image, x, y, corner, 30) ? 0 : 1;
  return double(differ) / double(std::max(1L, all));
}

TEST(PhotoEditorsPlayer, BorderAndTransitionPreviewsPlayInTheEditorsFlashView) {
  EnsureApplication(true);
  TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
  TempDir work("photo-editors-player");
  TWorkspace workspace(ProgramDir(), work.path());
  TSiteProject project;
  project.SetTextBlock("Photos", "aurora.jpg\r\n");
  TEditorSet editors(TEditorContext{
      .project = project,
      .workspace = workspace,
      .rebuild = {},
      .releasePreviews = {},
      .dialogs = {.makeMoviePreview = RufflePreviewFactory().movie},
  });
  TElementEditor* album = editors.Editor("Tslideshowform");
  ASSERT_NE(album, nullptr);
  album->Refresh();
  album->show();

  struct Case {
    const char* setting;
    int row;
    int page;
    const char* shot;
  };
  for (const Case& c : {Case{"photoborderindex", 6, 1, "editor-album-border-preview"},
                        Case{"slideshoweffect", 1, 0, "editor-album-transition-preview"}}) {
    SCOPED_TRACE(c.shot);
    album->Pages()->setCurrentIndex(c.page);
    project.Settings().SetIndex(TSettingGroup::Slideshow, c.setting, c.row);
    album->SettingChanged(c.setting);
    auto* player = album->findChild<TShockwaveFlashEx*>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->WaitUntilPlaying(30000)) << player->MovieError().toStdString();
    RunEvents(1500);
    const QImage picture = player->Snapshot().toImage();
    SaveScreenshot(picture, c.shot);
    SaveScreenshot(album->grab().toImage(), std::string(c.shot) + "-dialog");
    EXPECT_GT(Drawn(picture), 0.02) << "the preview shows nothing";
  }
  album->hide();
}

}  // namespace
}  // namespace marvique::test
