// The previews of the style pickers and of the button editor's border list
// in Ruffle: the library's face, memo panel and border frame are drawn in the
// dialogs' Flash views. Screenshots go to <build>/test-screenshots/app/.

#include <QImage>
#include <QListWidget>
#include <QSet>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/FlashPlayerView.h"
#include "app/LocalWebServer.h"
#include "app/editors/EditorDispatch.h"
#include "app/editors/StylePickers.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// The number of distinct colours in the view's picture: a blank view has one or two.
int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

TEST(ButtonEditorsPlayer, PickersAndBorderListPreviewTheLibrarysMoviesInTheirFlashViews) {
  EnsureApplication(true);
  TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
  TempDir work("button-editors-player");
  TWorkspace workspace(ProgramDir(), work.path());
  TSiteProject project;
  TEditorContext context{.project = project, .workspace = workspace};
  context.dialogs.makeMoviePreview = RufflePreviewFactory().movie;
  context.dialogs.showMessage = [](QWidget*, const QString&) {};

  std::vector<std::pair<std::string, int>> colours;
  // Shows the dialog, lets the view play the preview and keeps its picture.
  auto look = [&](QDialog& dialog, const std::string& name) {
    dialog.show();
    auto* player = dialog.findChild<TShockwaveFlashEx*>();
    EXPECT_NE(player, nullptr) << name;
    if (!player) return;
    EXPECT_TRUE(player->WaitUntilPlaying(30000)) << name << ": " << player->MovieError().toStdString();
    RunEvents(1500);
    SaveScreenshot(dialog.grab().toImage(), name);
    colours.push_back({name, Colours(player->Snapshot().toImage())});
  };
  context.dialogs.exec = [&](QDialog& dialog) {
    if (dialog.windowTitle() == "Button Index") {
      look(dialog, "style-picker-player");
    } else {
      dialog.findChild<QListWidget*>("StyleList")->setCurrentRow(5);
      look(dialog, "memo-style-picker-player");
    }
    dialog.hide();
    return int(QDialog::Rejected);
  };
  TButtonStylePicker styles(context, nullptr);
  styles.Pick(1, "None");
  TMemoStylePicker memos(context, nullptr);
  memos.Pick(0);
  EXPECT_FALSE(std::filesystem::exists(work.path() / "temp2.swf"));

  context.dialogs.exec = [&](QDialog& dialog) {
    auto* editor = dynamic_cast<TElementEditor*>(&dialog);
    editor->Pages()->setCurrentIndex(24);  // "Image Border"
    static_cast<QListWidget*>(editor->Control("buttonimagebordereffect")->Input())->setCurrentRow(5);
    look(dialog, "button-editor-border-player");
    return int(QDialog::Rejected);
  };
  TEditorSet editors(context);  // made with the dialogs of the context as it is now
  editors.Open("Tbuttonform");
  ASSERT_EQ(colours.size(), 3u);
  for (const auto& [name, count] : colours) EXPECT_GT(count, 8) << name << ": the view shows a drawn movie";
}

}  // namespace
}  // namespace marvique::test
