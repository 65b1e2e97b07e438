// What a desktop program keeps and shows between and during runs: File > Open
// Recent (ten projects, newest first, with their pictures when there are
// some), the unsaved-changes mark of the title, the window's size and panel
// layout remembered, and the window's keys reaching their commands from
// whichever view has the focus.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>

#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

TEST(Preferences, RecentProjectsAreNewestFirstUniqueAtMostTenAndKept) {
  TempDir dir("prefs");
  const fs::path file = dir / "preferences.ini";
  {
    TPreferences preferences(file);
    EXPECT_TRUE(preferences.Recent().isEmpty());
    for (int i = 1; i <= 12; ++i) preferences.AddRecent(QString("/p/site%1.fls").arg(i));
    preferences.AddRecent("/p/site5.fls");            // again: to the front, once
    preferences.AddRecent("/p/x/../site12.fls");      // the same file by another name
    preferences.AddRecent("/p/über site,1.fls");      // names the INI format must keep
  }
  TPreferences again(file);
  const QStringList recent = again.Recent();
  EXPECT_EQ(recent, (QStringList{"/p/über site,1.fls", "/p/site12.fls", "/p/site5.fls", "/p/site11.fls",
                                 "/p/site10.fls", "/p/site9.fls", "/p/site8.fls", "/p/site7.fls", "/p/site6.fls",
                                 "/p/site4.fls"}));
  again.RemoveRecent("/p/site9.fls");
  EXPECT_EQ(again.Recent().size(), 9);
  EXPECT_FALSE(again.Recent().contains("/p/site9.fls"));
  again.SetLayout("geometry", QByteArray("\x01\x02", 2));
  again.SetNumber("samplePanel", 260);
  again.ClearRecent();
  TPreferences third(file);
  EXPECT_TRUE(third.Recent().isEmpty());
  EXPECT_EQ(third.Layout("geometry"), QByteArray("\x01\x02", 2));
  EXPECT_EQ(third.Number("samplePanel"), 260);
  EXPECT_EQ(third.Layout("nothing"), std::nullopt);
}

// The entries of File > Open Recent, as the menu shows them.
QStringList RecentEntries(TMainForm& form) {
  emit form.RecentMenu()->aboutToShow();
  QStringList entries;
  for (QAction* action : form.RecentMenu()->actions())
    if (!action->isSeparator()) entries << action->text();
  return entries;
}

TEST(OpenRecent, ProjectsOpenedAndSavedAreListedAndOpenAgain) {
  FormUnderTest f;
  f.StartUp();
  EXPECT_EQ(RecentEntries(*f.form), (QStringList{"(no recent projects)", "Clear Recent Projects"}));

  // Templates of the program are no recent projects of the user's.
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  f.saveAnswer = Q(f.Working("first.fls"));
  ASSERT_TRUE(f.form->SaveProject());
  f.openAnswer = Q(f.form->Workspace().GalleryProject("multipage_slate"));
  ASSERT_TRUE(f.form->LoadProject());
  f.saveAnswer = Q(f.Working("second & more.fls"));
  ASSERT_TRUE(f.form->SaveProject());
  EXPECT_EQ(RecentEntries(*f.form), (QStringList{"&1 second && more.fls", "&2 first.fls", "Clear Recent Projects"}));
  EXPECT_EQ(f.form->RecentMenu()->actions()[0]->statusTip(), Q(f.Working("second & more.fls")));

  // An entry opens its project and moves to the front.
  f.form->RecentMenu()->actions()[1]->trigger();
  EXPECT_EQ(f.form->ProjectPath(), Q(f.Working("first.fls")));
  EXPECT_EQ(RecentEntries(*f.form).front(), "&1 first.fls");

  // A project gone from the disk is said so and taken off the list.
  fs::remove(f.Working("second & more.fls"));
  f.messages.clear();
  EXPECT_FALSE(f.form->OpenRecentProject(Q(f.Working("second & more.fls"))));
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_NE(f.messages[0].find("second & more.fls file not found !"), std::string::npos) << f.messages[0];
  EXPECT_EQ(f.form->ProjectPath(), Q(f.Working("first.fls"))) << "the open project stays";
  EXPECT_EQ(RecentEntries(*f.form), (QStringList{"&1 first.fls", "Clear Recent Projects"}));

  // The next run lists them too; "Clear Recent Projects" empties the list.
  FormUnderTest next(ComposeMovie, ShippedLibraryClips(), ProgramDir(), f.work.path());
  EXPECT_EQ(RecentEntries(*next.form), (QStringList{"&1 first.fls", "Clear Recent Projects"}));
  next.form->findChild<QAction*>("ClearRecent")->trigger();
  EXPECT_EQ(RecentEntries(*next.form), (QStringList{"(no recent projects)", "Clear Recent Projects"}));
}

TEST(OpenRecent, AnEntryShowsThePictureOfItsProjectWhenThereIsOne) {
  TempDir work("app-recent-pictures");
  EnsureApplication(false);
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work.path());
  options.startupDelayMs = -1;
  options.projectPicture = [](const fs::path& project) {
    if (project.filename() != "with.fls") return QPixmap();
    QPixmap picture(32, 24);
    picture.fill(Qt::blue);
    return picture;
  };
  {
    TPreferences preferences(work.path() / "preferences.ini");
    preferences.AddRecent(QString::fromStdString((work.path() / "without.fls").string()));
    preferences.AddRecent(QString::fromStdString((work.path() / "with.fls").string()));
  }
  TMainForm form(std::move(options));
  emit form.RecentMenu()->aboutToShow();
  const QList<QAction*> actions = form.RecentMenu()->actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "&1 with.fls");
  EXPECT_FALSE(actions[0]->icon().isNull());
  EXPECT_TRUE(actions[1]->icon().isNull());
}

TEST(WindowTitle, AStarMarksUnsavedChangesUntilSaved) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  const QString clean = f.form->windowTitle();
  EXPECT_FALSE(clean.startsWith("*")) << clean.toStdString();
  EXPECT_TRUE(clean.startsWith("sample1.fls - Marvique [")) << clean.toStdString();

  // An editor closed without OK keeps its change: the title says so at once.
  f.editorAnswer = [&](QDialog&) {
    f.form->Project().Settings().SetInteger(G::Options, "SWFWidth", 640);
    return int(QDialog::Rejected);
  };
  f.form->findChild<QAction*>("TSWFOptionForm")->trigger();
  EXPECT_EQ(f.form->windowTitle(), "*" + clean);

  f.saveAnswer = Q(f.Working("mine.fls"));
  ASSERT_TRUE(f.form->SaveProject());
  EXPECT_EQ(f.form->windowTitle(), "mine.fls - Marvique [" + Q(f.Working("mine.fls")) + "]");

  // A change of the designer's (through its rebuild) too, until the next save.
  f.form->Designer().Select("Menu");
  f.form->Designer().MoveSelection(5, 0);
  EXPECT_EQ(f.form->windowTitle(), "*mine.fls - Marvique [" + Q(f.Working("mine.fls")) + "]");
  ASSERT_TRUE(f.form->SaveProjectToItsFile());
  EXPECT_EQ(f.form->windowTitle(), "mine.fls - Marvique [" + Q(f.Working("mine.fls")) + "]");
}

TEST(WindowLayout, SizePanelsAndSamplePanelComeBackInTheNextRun) {
  FormUnderTest f;
  f.StartUp();
  f.form->SetSampleHeight(TSampleHeight::Hidden);
  f.form->showNormal();
  f.form->resize(900, 650);
  RunEvents(50);
  const QSize size = f.form->size();  // as large as the window's content lets it be
  ASSERT_EQ(size.width(), 900);
  auto* panels = f.form->findChild<QSplitter*>("WorkPanels");
  ASSERT_NE(panels, nullptr);
  ASSERT_EQ(panels->count(), 3) << "theme gallery, previews, layer list";
  panels->setSizes({300, 400, 180});
  const QList<int> sizes = panels->sizes();
  f.closeAnswer = TSaveChangesAnswer::Discard;
  ASSERT_TRUE(f.form->close());

  FormUnderTest next(ComposeMovie, ShippedLibraryClips(), ProgramDir(), f.work.path());
  next.StartUp();
  next.form->show();
  RunEvents(50);
  EXPECT_EQ(next.form->size(), size);
  EXPECT_FALSE(next.form->isMaximized());
  EXPECT_EQ(next.form->findChild<QSplitter*>("WorkPanels")->sizes(), sizes);
  EXPECT_EQ(next.form->SamplePanel().PanelHeight(), TSampleHeight::Hidden);

  // A rebuild keeps the size the user gave the window.
  ASSERT_TRUE(next.form->OpenGalleryEntry("sample1"));
  EXPECT_EQ(next.form->size(), size);
}

// The web views take every key they are given; the window's commands still
// answer theirs: Ctrl+S saves and Ctrl+Z undoes with a view focused, and the
// stage's Delete reaches the stage from inside it.
TEST(WindowKeys, CommandsAnswerTheirKeysWhicheverViewHasTheFocus) {
  FormUnderTest f;
  f.StartUp();
  f.form->show();
  f.form->activateWindow();
  QApplication::setActiveWindow(f.form.get());
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  f.saveAnswer = Q(f.Working("keys.fls"));
  ASSERT_TRUE(f.form->SaveProject());
  if (!f.form->isActiveWindow()) GTEST_SKIP() << "the platform gives the window no activation";

  // Keys that reach a view unclaimed, as the web views let them.
  auto press = [&](QWidget* view, QKeyCombination keys) {
    QKeyEvent event(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
  };
  QWidget* view = f.movie->Widget();
  f.form->Designer().Select("Menu");
  f.form->Designer().MoveSelection(5, 0);
  ASSERT_TRUE(f.form->ProjectChanged());
  press(view, QKeyCombination(Qt::CTRL, Qt::Key_S));
  EXPECT_FALSE(f.form->ProjectChanged()) << "Ctrl+S saved the project's own file";
  EXPECT_EQ(f.saveStarts.size(), 1u) << "without the save dialog";

  press(view, QKeyCombination(Qt::CTRL, Qt::Key_Z));
  EXPECT_TRUE(f.form->ProjectChanged()) << "Ctrl+Z undid the move";

  f.form->Designer().Select("Menu");
  f.confirmAnswer = false;
  press(view, QKeyCombination(Qt::Key_Delete));
  EXPECT_EQ(f.confirmations, std::vector<std::string>{"Delete \"Menu\" from the page?"});

  // Plain keys typed into the layer list stay the list's own.
  f.confirmations.clear();
  press(f.form->Designer().LayerList(), QKeyCombination(Qt::Key_S));
  EXPECT_TRUE(f.confirmations.empty());
}

}  // namespace
}  // namespace marvique::test
