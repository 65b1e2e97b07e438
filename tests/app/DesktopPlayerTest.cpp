// The window's desktop habits on a virtual display, with the real views
// (Ruffle and the web view) and input through the window system: a theme
// chosen in the gallery opens the options editor on its theme page with the
// theme's preview, and OK builds the themed page; the loading screen, which
// has no marker on the stage, is deleted from the layer list; Ctrl+S saves
// while the stage designer has the focus (a real key press, xdotool); a
// saved project gets the picture of its playing page, which File > Open Recent
// and the Load Project dialog show.
// Screenshots: test-screenshots/app/desktop-*.png.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/ProjectOpenDialog.h"
#include "app/StageDesigner.h"
#include "app/WebBrowserView.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/OnScreenWindow.h"
#include "authoring/ImageReader.h"
#include "tests/support/TestPaths.h"
#include "tools/gallery/GalleryPictures.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

class DesktopOnScreen : public OnScreenWindow {
 protected:
  DesktopOnScreen() : OnScreenWindow("app-desktop") {}
  void SetUp() override {
    TMainFormOptions options = WindowOptions();
    // The editors are shown for real; `onEditor` looks at each and answers it.
    options.editorDialogs.exec = [this](QDialog& dialog) {
      dialog.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog, 10000));
      const int answer = onEditor ? onEditor(dialog) : int(QDialog::Rejected);
      dialog.hide();
      return answer;
    };
    options.dialogs.chooseProjectToSave = [this](const QString&) { return Q(work_ / "saved-as.fls"); };
    StartWindow(std::move(options));
  }

  static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
  // Clicks a list entry where it is drawn.
  void ClickEntry(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    RunEvents(100);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  // Waits until the page view has loaded and drawn, then saves the window.
  void Screenshot(const std::string& name) {
    if (TWebBrowserView* browser = BrowserOf(form_->Previews().Page())) browser->WaitForLoad(30000);
    RunEvents(1500);
    SaveScreenshot(form_->grab().toImage(), name);
  }

  std::function<int(QDialog&)> onEditor;
};

TEST_F(DesktopOnScreen, AThemeFromTheGalleryIsChosenThroughTheOptionsEditor) {
  ASSERT_TRUE(form_->OpenGalleryEntry("sample1")) << LastMessage();
  form_->findChild<QAbstractButton*>("AutoRebuildBox")->setChecked(true);
  Screenshot("desktop-theme-1-before");
  QListWidget* gallery = form_->ThemeGallery();
  ASSERT_GT(gallery->count(), 5);
  QListWidgetItem* entry = gallery->item(5);
  const int theme = entry->data(Qt::UserRole).toInt();

  std::string page;
  QString previewed;
  onEditor = [&](QDialog& dialog) {
    page = dialog.findChild<QTabWidget*>("EditorPages")->currentWidget()->objectName().toStdString();
    // The theme's preview loads in the editor's own web view.
    if (auto* view = dialog.findChild<TWebBrowserView*>()) {
      view->WaitForLoad(30000);
      previewed = view->LocationURL();
    }
    RunEvents(1500);
    SaveScreenshot(dialog.grab().toImage(), "desktop-theme-2-options-editor");
    return int(QDialog::Accepted);
  };
  ClickEntry(gallery, entry);
  EXPECT_EQ(page, "Web Page Theme");
  const std::string name = ThemeNameAt(theme).value_or("?");
  EXPECT_NE(previewed.toStdString().find("/mc_thumb/html/" + name + "/"), std::string::npos) << previewed.toStdString();
  EXPECT_EQ(form_->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"), theme);
  EXPECT_NE(ReadFileBytes(work_ / "flashtemp_center.htm").find(name), std::string::npos)
      << "OK built the page in the theme";
  Screenshot("desktop-theme-3-built");
}

TEST_F(DesktopOnScreen, TheLoadingScreenIsDeletedFromTheLayerList) {
  ASSERT_TRUE(form_->OpenGalleryEntry("sample1"));
  form_->Project().Settings().SetIndex(G::Options, "preloadindex", 4);
  form_->RebuildCommand();
  QListWidget* layers = form_->Designer().LayerList();
  QList<QListWidgetItem*> loading = layers->findItems("Welcome Loading", Qt::MatchExactly);
  ASSERT_EQ(loading.size(), 1);
  ClickEntry(layers, loading.front());
  Screenshot("desktop-layers-1-loading-marked");
  QTest::mouseClick(form_->findChild<QPushButton*>("LayerDeleteButton"), Qt::LeftButton);
  EXPECT_EQ(questions_, std::vector<std::string>{"Delete \"Welcome Loading\" from the page?"});
  EXPECT_EQ(form_->Project().Settings().Index(G::Options, "preloadindex"), 0);
  EXPECT_TRUE(layers->findItems("Welcome Loading", Qt::MatchExactly).isEmpty());
  Screenshot("desktop-layers-2-deleted");
}

TEST_F(DesktopOnScreen, CtrlSSavesWhileTheStageDesignerHasTheFocus) {
  ASSERT_EQ(RunCommand("command -v xdotool").exitCode, 0) << "xdotool is missing (scripts/install-deps)";
  const fs::path file = work_ / "mine.fls";
  fs::copy_file(ProgramDir() / "default_template" / "sample1.fls", file);
  ASSERT_TRUE(form_->OpenProjectFile(file));
  form_->Previews().ShowPage(kPageFlashEditor);
  RunEvents(1500);
  // A click on the stage selects the menu and gives the designer's view the
  // focus; the nudge's rebuild shows the movie again, and the focus stays in
  // the stage view (on the player, whose web view takes every key).
  TStageDesigner& designer = form_->Designer();
  QTest::mouseClick(window(), Qt::LeftButton, {}, designer.mapTo(form_.get(), QPoint(30, 60)));
  ASSERT_TRUE(designer.Selection());
  designer.MoveSelection(8, 0);
  ASSERT_TRUE(form_->ProjectChanged());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus && form_->Previews().StageView()->isAncestorOf(focus))
      << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing");
  Screenshot("desktop-keys-1-designer-focused");
  const std::string before = ReadFileBytes(file);

  // A real key press through the X server to the window.
  const std::string id = std::to_string(form_->winId());
  RunCommand("xdotool windowfocus --sync " + id + " key ctrl+s");
  for (int i = 0; i < 50 && form_->ProjectChanged(); ++i) RunEvents(100);
  EXPECT_FALSE(form_->ProjectChanged()) << "Ctrl+S saved the project";
  EXPECT_NE(ReadFileBytes(file), before) << "into its own file";
  EXPECT_EQ(form_->windowTitle(), "mine.fls - Marvique [" + Q(file) + "]");
  Screenshot("desktop-keys-2-saved");
}

// The picture is the page as the preview plays it three seconds after the
// save: the stage with its HTML layers, fitted to 160 x 120. It is compared
// with sample1's gallery picture, which the player harness took of the
// published page at three seconds.
TEST_F(DesktopOnScreen, ASavedProjectGetsThePictureOfItsPlayingPageShownInOpenRecentAndTheLoadDialog) {
  ASSERT_TRUE(form_->OpenGalleryEntry("sample1")) << LastMessage();
  ASSERT_EQ(form_->Previews().CurrentPage(), kPagePreview);
  QSignalSpy taken(form_.get(), &TMainForm::ProjectPictureTaken);
  ASSERT_TRUE(form_->SaveProject());
  const QString saved = Q(work_ / "saved-as.fls");
  ASSERT_TRUE(taken.wait(30000)) << "no picture was taken";
  ASSERT_EQ(taken.takeFirst().at(0).toString(), saved);
  const fs::path file = form_->Pictures()->FileFor(saved);
  SaveScreenshot(QImage(QString::fromStdString(file.string())), "desktop-picture-1-saved-project");

  const TImageBuffer picture = LoadPicture(file);
  const TImageBuffer gallery = LoadPicture(SourceDir() / "library" / "gallery-pictures" / "sample1.png");
  EXPECT_EQ(picture.Width(), 160);
  EXPECT_EQ(picture.Height(), 88) << "the 760 x 420 stage fitted";
  EXPECT_GT(gallery::StandingOut(picture), 0.05) << "the picture shows no more than a flat colour";
  const double difference = gallery::MeanDifference(picture, gallery);
  std::printf("mean difference to the gallery picture of sample1: %.1f\n", difference);
  // The page as played gives about 2; a picture taken before the movie drew (the
  // HTML layer alone on the page colour) gave 7.3.
  EXPECT_LE(difference, 5.0) << "the picture does not look like the page";

  // File > Open Recent shows it beside the entry.
  QMenu* recent = form_->RecentMenu();
  recent->popup(form_->mapToGlobal(QPoint(60, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(recent, 10000));
  RunEvents(300);
  QAction* entry = recent->actions().value(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "&1 saved-as.fls");
  EXPECT_FALSE(entry->icon().isNull());
  SaveScreenshot(recent->grab().toImage(), "desktop-picture-2-open-recent");
  recent->hide();

  // The Load Project dialog shows it beside the file chosen.
  std::unique_ptr<TProjectOpenDialog> dialog = form_->MakeOpenDialog(Q(work_.path()));
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), 10000));
  dialog->selectFile(saved);
  for (int i = 0; i < 30 && dialog->Picture()->pixmap().isNull(); ++i) RunEvents(100);
  EXPECT_FALSE(dialog->Picture()->pixmap().isNull()) << "selecting the file shows its picture";
  EXPECT_EQ(dialog->Caption()->text(), "saved-as.fls");
  SaveScreenshot(dialog->grab().toImage(), "desktop-picture-3-load-dialog");
}

}  // namespace
}  // namespace marvique::test
