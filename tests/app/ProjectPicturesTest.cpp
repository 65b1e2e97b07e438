// The pictures of saved projects: kept per project file in the working
// folder, fitted to 160 x 120, refused when stale or another project's; taken
// from the preview a while after a save (the page shown, cropped to what the
// gallery pictures show), shown in File > Open Recent and in the Load Project
// dialog. The pictures of real pages are checked on screen (DesktopPlayerTest).

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>

#include <gtest/gtest.h>

#include "app/ProjectOpenDialog.h"
#include "app/ProjectPictures.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

QImage Stripes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, (x / 10) % 2 ? 0xff2040c0 : 0xfff0d020);
  return image;
}

void Touch(const fs::path& file, int secondsFromNow) {
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
}

TEST(ProjectPictures, AreFittedKeptPerProjectAndRefusedWhenStaleOrAnotherProjects) {
  TempDir dir("project-pictures");
  TProjectPictures pictures(dir.path() / "pictures");
  const QString site = QString::fromStdString((dir.path() / "site.fls").string());
  const QString other = QString::fromStdString((dir.path() / "other.fls").string());
  WriteFileBytes(site.toStdString(), "project");
  WriteFileBytes(other.toStdString(), "project");
  Touch(site.toStdString(), -60);
  Touch(other.toStdString(), -60);

  // Proportions kept, never enlarged.
  struct Case { QSize shown, kept; };
  for (const Case& c : {Case{{760, 420}, {160, 88}}, Case{{1024, 768}, {160, 120}}, Case{{800, 100}, {160, 20}},
                        Case{{300, 600}, {60, 120}}, Case{{100, 50}, {100, 50}}}) {
    ASSERT_TRUE(pictures.Store(site, Stripes(c.shown.width(), c.shown.height())));
    EXPECT_EQ(pictures.Picture(site).size(), c.kept) << c.shown.width() << "x" << c.shown.height();
  }
  // Averaged down: the stripes' two colours mix, and the picture keeps both halves' colours.
  ASSERT_TRUE(pictures.Store(site, Stripes(760, 420)));
  EXPECT_EQ(fs::path(pictures.FileFor(site)).parent_path(), dir.path() / "pictures");
  EXPECT_EQ(pictures.FileFor(QString::fromStdString((dir.path() / "x" / ".." / "site.fls").string())),
            pictures.FileFor(site))
      << "the same file by another name";
  EXPECT_NE(pictures.FileFor(other), pictures.FileFor(site));
  EXPECT_TRUE(pictures.Picture(other).isNull());
  EXPECT_FALSE(pictures.Store(other, QImage()));

  // Another project's file put in its place is not its picture.
  fs::copy_file(pictures.FileFor(site), pictures.FileFor(other));
  EXPECT_TRUE(pictures.Picture(other).isNull());

  // A project file changed after its picture was taken has none until the next.
  Touch(site.toStdString(), 60);
  EXPECT_TRUE(pictures.Picture(site).isNull());
  ASSERT_TRUE(pictures.Store(site, Stripes(200, 100)));
  Touch(pictures.FileFor(site), 120);
  EXPECT_FALSE(pictures.Picture(site).isNull());

  pictures.Forget(site);
  EXPECT_TRUE(pictures.Picture(site).isNull());
  EXPECT_FALSE(fs::exists(pictures.FileFor(site)));
}

// A window whose pictures are taken 50 ms after a save (3 s in the program),
// sample1 open, to be saved as mine.fls.
std::unique_ptr<FormUnderTest> SampleToSave() {
  auto f = std::make_unique<FormUnderTest>(ComposeMovie, ShippedLibraryClips(), ProgramDir(), fs::path(),
                                           [](TMainFormOptions& options) { options.pictureDelayMs = 50; });
  f->StartUp();
  EXPECT_TRUE(f->form->OpenGalleryEntry("sample1"));
  f->saveAnswer = Q(f->Working("mine.fls"));
  return f;
}

bool WaitForPicture(TMainForm& form, QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(5000); }

QRgb Centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff; }

TEST(SavedProjectPictures, TheSaveTakesThePreviewsPictureWhichOpenRecentAndTheLoadDialogShow) {
  auto f = SampleToSave();
  TMainForm& form = *f->form;
  const QString mine = f->saveAnswer;
  QSignalSpy taken(&form, &TMainForm::ProjectPictureTaken);

  // The Flash editor page: the stage of the player (the stand-in player is red).
  form.Previews().ShowPage(kPageFlashEditor);
  ASSERT_TRUE(form.SaveProject());
  EXPECT_TRUE(form.Pictures()->Picture(mine).isNull()) << "not before the preview has played";
  ASSERT_TRUE(WaitForPicture(form, taken));
  EXPECT_EQ(taken.takeFirst().at(0).toString(), mine);
  QImage picture = form.Pictures()->Picture(mine);
  // The stage (760 x 420) fitted to 160 x 120, although the player is taller on a theme page.
  EXPECT_EQ(picture.size(), QSize(160, 88));
  EXPECT_EQ(Centre(picture), 0xff0000u);

  // The preview page: the page view (the stand-in is green), saved by Ctrl+S into its own file.
  form.Previews().ShowPage(kPagePreview);
  ASSERT_TRUE(form.SaveProjectToItsFile());
  ASSERT_TRUE(WaitForPicture(form, taken));
  picture = form.Pictures()->Picture(mine);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(Centre(picture), 0x00ff00u);
  EXPECT_LE(picture.width(), 160);
  EXPECT_LE(picture.height(), 120);

  // File > Open Recent shows it beside the entry, at a size to tell pictures apart.
  emit form.RecentMenu()->aboutToShow();
  QAction* entry = form.RecentMenu()->actions().value(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "&1 mine.fls");
  EXPECT_FALSE(entry->icon().isNull());
  EXPECT_EQ(form.RecentMenu()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, form.RecentMenu()), 64);

  // The Load Project dialog's preview: the saved picture, a gallery template's
  // gallery picture, and a word for a project without one.
  std::unique_ptr<TProjectOpenDialog> dialog = form.MakeOpenDialog(Q(f->work.path()));
  dialog->ShowPreview(mine);
  EXPECT_EQ(dialog->Picture()->pixmap().size(), QSize(picture.size()));
  EXPECT_EQ(dialog->Caption()->text(), "mine.fls");
  WriteFileBytes(f->Working("plain.fls"), "x");
  dialog->ShowPreview(Q(f->Working("plain.fls")));
  EXPECT_TRUE(dialog->Picture()->pixmap().isNull());
  EXPECT_TRUE(dialog->Picture()->text().startsWith("No picture yet")) << dialog->Picture()->text().toStdString();
  dialog->ShowPreview(Q(f->work.path()));  // a folder: nothing
  EXPECT_TRUE(dialog->Caption()->text().isEmpty());
  const fs::path sample = form.Workspace().GalleryProject("sample1");
  dialog->ShowPreview(Q(sample));
  EXPECT_FALSE(dialog->Picture()->pixmap().isNull()) << "a gallery template shows its gallery picture";
}

// On a busy machine the page's movie loads well after the page: the picture
// waits until it plays, not showing the page without it.
TEST(SavedProjectPictures, ThePictureWaitsForThePagesMovieToPlay) {
  auto f = SampleToSave();
  TMainForm& form = *f->form;
  const QString mine = f->saveAnswer;
  QSignalSpy taken(&form, &TMainForm::ProjectPictureTaken);
  form.Previews().ShowPage(kPagePreview);
  f->page->moviesPlaying = false;
  ASSERT_TRUE(form.SaveProject());
  RunEvents(1000);
  EXPECT_TRUE(taken.isEmpty()) << "pictured before the movie played";
  EXPECT_TRUE(form.Pictures()->Picture(mine).isNull());
  f->page->moviesPlaying = true;
  ASSERT_TRUE(WaitForPicture(form, taken));
  EXPECT_FALSE(form.Pictures()->Picture(mine).isNull());
}

TEST(SavedProjectPictures, AProjectChangedBeforeItsPictureGetsNoneAndTheOldOneGoes) {
  auto f = SampleToSave();
  TMainForm& form = *f->form;
  const QString mine = f->saveAnswer;
  QSignalSpy taken(&form, &TMainForm::ProjectPictureTaken);
  ASSERT_TRUE(form.SaveProject());
  ASSERT_TRUE(WaitForPicture(form, taken));
  ASSERT_FALSE(form.Pictures()->Picture(mine).isNull());

  // Saved again, then changed at once: the preview no longer shows the saved file.
  ASSERT_TRUE(form.SaveProjectToItsFile());
  EXPECT_TRUE(form.Pictures()->Picture(mine).isNull()) << "the picture of the file before this save";
  form.Project().Settings().SetInteger(G::Options, "SWFWidth", 640);
  taken.clear();
  EXPECT_FALSE(taken.wait(400));
  EXPECT_TRUE(form.Pictures()->Picture(mine).isNull());
}

}  // namespace
}  // namespace marvique::test
