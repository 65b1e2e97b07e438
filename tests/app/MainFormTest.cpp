// The main window without a display: caption, start-up, galleries, the sample
// panel, the busy refusal, opening, saving, publishing and the question on
// closing.

#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

#include <fstream>

#include <gtest/gtest.h>

#include "app/LazyPictures.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// Reads a whole file's bytes, for comparing outputs and checking that a file was left unchanged.
std::string Bytes(const fs::path& file) { return ReadFileBytes(file); }

// The caption is "name - Marvique [path]" for an open file and "Marvique" with none; a changed
// project gets a leading "*", and a changed one with no path reads "*Untitled - Marvique".
TEST(MainForm, CaptionNamesTheOpenProject) {
  FormUnderTest f;
  EXPECT_EQ(f.form->windowTitle(), "Marvique");
  f.form->SetProjectPath("/home/me/site.fls");
  EXPECT_EQ(f.form->windowTitle(), "site.fls - Marvique [/home/me/site.fls]");
  f.form->SetProjectPath("");
  EXPECT_EQ(f.form->windowTitle(), "Marvique");
  EXPECT_EQ(TMainForm::CaptionFor("/home/me/site.fls", true), "*site.fls - Marvique [/home/me/site.fls]");
  EXPECT_EQ(TMainForm::CaptionFor("", true), "*Untitled - Marvique");
}

TEST(MainForm, CommandsCarryTheirCaptions) {
  FormUnderTest f;
  const std::pair<const char*, const char*> buttons[] = {
      {"NewProjectButton", "New Project"}, {"LoadProjectButton", "Load Project"},
      {"SaveProjectButton", "Save Project"}, {"RebuildButton", "&Rebuild"},
      {"UndoButton", "Undo"}, {"OutputButton", "Output SWF&&HTML"},
      {"FreezeButton", "Stop Play"}, {"HideSamplesButton", "Hide"},
      {"MediumSamplesButton", "Medium"}, {"MaximizeSamplesButton", "Maximize"},
  };
  // A button not found by its object name is skipped by the if, so only buttons that exist are
  // checked.
  for (auto [name, caption] : buttons)
    if (auto* button = Child<QPushButton>(*f.form, name)) {
      EXPECT_EQ(button->text(), caption) << name;
    }
  EXPECT_EQ(Child<QCheckBox>(*f.form, "AutoRebuildBox")->text(), "Auto Rebuild");
  QTabBar* pages = f.form->Previews().TabBar();
  // Three preview pages, in the order HTML editor, preview, Flash editor; "&&" shows a single
  // ampersand in the tab text.
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(0), "HTML Editor(Display Low Quality,Mouse Click Disabled)");
  EXPECT_EQ(pages->tabText(1), "HTML&&Flash Preview(Display High Quality)");
  EXPECT_EQ(pages->tabText(2), "Flash Editor(Display Low Quality,Mouse Click Disabled)");
  EXPECT_EQ(pages->currentIndex(), 0) << "the page shown at start-up";
  QStringList menu;
  for (QAction* action : f.form->findChildren<QAction*>()) menu << action->text();
  for (const char* item : {"Create New Empty Flash Project", "Load Project (Load Your Templates)", "Rebuild Webpage",
                           "Publish Web Pages (Output HTML/SWF/JPEG Files)", "Design/Edit Mode (Web Page Read-only)",
                           "Preview Mode (Test Webpage)", "Hide Samples", "Medium Sample Panel",
                           "Maximize Sample Panel"})
    EXPECT_TRUE(menu.contains(item)) << item;
}

TEST(MainForm, StartUpReportsItsProgressAndThenEnablesTheRebuildCommand) {
  // " None" stands for the empty choice; ring3d's caption gets "DELETED" appended after start-up,
  // while snow keeps its own.
  const std::vector<TLibraryClip> clips = {
      {" None", ""}, {"Snow [Nature]", "snow"}, {"Ring [3D]", "ring3d"}, {"Radial", "radial"}};
  FormUnderTest f(ComposeMovie, clips);
  auto* rebuild = Child<QPushButton>(*f.form, "RebuildButton");
  // Before the start-up the rebuild button is off, and opening refuses with "Please wait ..." and
  // changes nothing.
  EXPECT_FALSE(rebuild->isEnabled());
  EXPECT_FALSE(f.form->OpenGalleryEntry("sample1")) << "before the start-up";
  EXPECT_EQ(f.messages, std::vector<std::string>{"Please wait ..."});

  QStringList statuses;
  QObject::connect(f.form.get(), &TMainForm::BuildingStatusChanged,
                   [&](const QString& status) { statuses << status; });
  f.StartUp();
  // Fifteen statuses in this exact order: fourteen reading steps from 0% to 94%, then "Building
  // SWF".
  EXPECT_EQ(statuses, QStringList({"Reading Templates 0%", "Reading Templates 3%", "Reading Templates 6%",
                                   "Reading Templates 9%", "Reading Templates 10%", "Reading Templates 20%",
                                   "Reading Templates 23%", "Reading Templates 25%", "Reading Templates 50%",
                                   "Reading Templates 57%", "Reading Templates 65%", "Reading Templates 72%",
                                   "Reading Templates 80%", "Reading Templates 94%", "Building SWF"}));
  EXPECT_TRUE(rebuild->isEnabled());
  EXPECT_TRUE(f.form->Pipeline().RebuildEnabled());
  // After start-up the building panel hides and the work area shows.
  EXPECT_TRUE(Child<QFrame>(*f.form, "BuildingPanel")->isHidden());
  EXPECT_FALSE(Child<QWidget>(*f.form, "WorkArea")->isHidden());
  EXPECT_EQ(f.form->LibraryClips()[2].caption, "Ring [3D]DELETED");
  EXPECT_EQ(f.form->LibraryClips()[1].caption, "Snow [Nature]");
  // Every row's thumbnail: delete2.bmp for the empty choice and for a clip
  // without one, mc<template>.bmp for the library's own clips.
  const TWorkspace& ws = f.form->Workspace();
  EXPECT_EQ(f.form->ClipThumbnails(),
            (std::vector<fs::path>{ws.LibraryPath("mc_thumb\\delete2.bmp"), ws.LibraryPath("mc_thumb\\mcsnow.bmp"),
                                   ws.LibraryPath("mc_thumb\\delete2.bmp"), ws.LibraryPath("mc_thumb\\mcradial.bmp")}));
}

// With a 200 ms delay, 300 ms of events before show do not start the start-up; after show it
// finishes, and 300 ms more confirm it ran only once.
TEST(MainForm, TheStartUpRunsOnceItsDelayAfterTheWindowShows) {
  EnsureApplication(false);
  TempDir work("app-timer");
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work.path());
  options.startupDelayMs = 200;
  TPreviewFactory previews;
  // Fake previews stand in for the web views, so no display is needed.
  previews.movie = [](QWidget* parent) { return std::make_unique<FakeMoviePreview>(parent); };
  previews.page = [](QWidget* parent) { return std::make_unique<FakePagePreview>(parent); };
  options.previews = previews;
  TMainForm form(std::move(options));
  QSignalSpy finished(&form, &TMainForm::StartUpFinished);
  RunEvents(300);
  EXPECT_FALSE(form.StartUpDone()) << "the delay counts from the window's showing";
  form.show();
  EXPECT_TRUE(finished.wait(5000));
  EXPECT_TRUE(form.StartUpDone());
  EXPECT_TRUE(form.Pipeline().RebuildEnabled());
  RunEvents(300);
  EXPECT_EQ(finished.count(), 1);
}

TEST(MainForm, GalleriesListTheShippedProjectsAndThemesWithPictures) {
  FormUnderTest f;
  f.StartUp();
  const TWorkspace& ws = f.form->Workspace();
  // Each of the three tabs takes its caption and entry count from GalleryLists, in the same order.
  auto galleries = GalleryLists(ws);
  QTabWidget* tabs = f.form->SamplePanel().Tabs();
  ASSERT_EQ(tabs->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tabs->tabText(i).toStdString(), GalleryTabCaption(galleries[size_t(i)]));
    EXPECT_EQ(f.form->SamplePanel().List(static_cast<TGallery>(i))->count(), int(galleries[size_t(i)].names.size()));
  }
  EXPECT_TRUE(tabs->tabText(0).startsWith("HTML Theme Samples("));
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The shipped projects have their pictures, drawn by the library generator,
  // read as their entries come into view.
  RunEvents(50);
  QListWidget* themed = f.form->SamplePanel().List(TGallery::HtmlThemeSamples);
  ASSERT_GT(themed->count(), 0);
  EXPECT_FALSE(themed->item(0)->icon().isNull()) << themed->item(0)->text().toStdString();

  QListWidget* themes = f.form->ThemeGallery();
  auto entries = ThemeGalleryEntries(ws);
  ASSERT_EQ(themes->count(), int(entries.size()));
  ASSERT_GE(themes->count(), 6);
  for (int i = 0; i < themes->count(); ++i) {
    EXPECT_EQ(themes->item(i)->text().toStdString(), entries[size_t(i)].caption);
    // Each theme entry keeps its theme index under Qt::UserRole; captions and indexes follow
    // ThemeGalleryEntries.
    EXPECT_EQ(themes->item(i)->data(Qt::UserRole).toInt(), entries[size_t(i)].index);
  }
  EXPECT_FALSE(themes->item(0)->icon().isNull()) << entries[0].caption;
  // The theme list shows a few entries at a time: the last one's picture is
  // read once it is scrolled to.
  QListWidgetItem* last = themes->item(themes->count() - 1);
  // The last entry starts without a picture because it is not yet in view.
  EXPECT_FALSE(TLazyPictures::PictureRead(last));
  themes->scrollToItem(last);
  RunEvents(50);
  EXPECT_FALSE(last->icon().isNull()) << entries.back().caption;
}

TEST(MainForm, AGalleryEntryOpensItsProjectAndAMissingOneLeavesTheGalleryUsable) {
  FormUnderTest f;
  f.StartUp();
  // A missing entry gives one message naming its .fls file and leaves the caption unchanged.
  EXPECT_FALSE(f.form->OpenGalleryEntry("no_such_sample"));
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_NE(f.messages[0].find("no_such_sample.fls"), std::string::npos) << f.messages[0];
  EXPECT_EQ(f.form->windowTitle(), "Marvique");

  // A click on the entry opens it: caption, rebuilt outputs, the preview page.
  QListWidget* list = f.form->SamplePanel().List(GalleryOf("sample1"));
  QList<QListWidgetItem*> items = list->findItems("sample1", Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  // Emitting itemClicked goes through the same path as a user's click.
  emit list->itemClicked(items[0]);
  const fs::path project = f.form->Workspace().GalleryProject("sample1");
  EXPECT_EQ(f.form->windowTitle(), "sample1.fls - Marvique [" + Q(project) + "]");
  EXPECT_TRUE(fs::exists(f.Working("temp.swf")));
  EXPECT_TRUE(fs::exists(f.Working("flashtemp_center.htm")));
  EXPECT_EQ(f.form->Previews().CurrentPage(), kPagePreview);
  EXPECT_EQ(f.page->Last(), Q(f.Working("flashtemp_center.htm")));
  // Right after opening, Undo is off while Save and Output are on.
  EXPECT_FALSE(Child<QPushButton>(*f.form, "UndoButton")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(*f.form, "SaveProjectButton")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(*f.form, "OutputButton")->isEnabled());
  // Both dialogs start from the project opened.
  f.form->LoadProject();
  EXPECT_EQ(f.openStarts.back(), Q(project));
}

TEST(MainForm, SamplePanelHeightsAndButtonStates) {
  FormUnderTest f;
  TSamplePanel& panel = f.form->SamplePanel();
  struct State {
    TSampleHeight height;
    int pixels;
    bool hide, medium, maximize;
  };
  auto expect = [&](const State& s, const char* when) {
    EXPECT_EQ(panel.PanelHeight(), s.height) << when;
    EXPECT_EQ(panel.height(), s.pixels) << when;
    EXPECT_EQ(panel.HideButton()->isEnabled(), s.hide) << when;
    EXPECT_EQ(panel.MediumButton()->isEnabled(), s.medium) << when;
    EXPECT_EQ(panel.MaximizeButton()->isEnabled(), s.maximize) << when;
  };
  // Each state lists the panel height in pixels and which buttons are enabled; only the button of
  // the current state is off: hidden 85, medium 260, maximized 600.
  const State hidden{TSampleHeight::Hidden, 85, false, true, true};
  const State medium{TSampleHeight::Medium, 260, true, false, true};
  const State maximized{TSampleHeight::Maximized, 600, true, true, false};

  expect(maximized, "at creation");
  panel.HideButton()->click();
  expect(hidden, "Hide");
  panel.MaximizeButton()->click();
  expect(maximized, "Maximize");
  panel.MediumButton()->click();
  expect(medium, "Medium");
  // The menu action does the same as the Hide button.
  for (QAction* action : f.form->findChildren<QAction*>())
    if (action->text() == "Hide Samples") action->trigger();
  expect(hidden, "menu Hide Samples");
  // A gallery tab chosen while hidden brings the panel back at medium height.
  emit panel.Tabs()->tabBar()->tabBarClicked(2);
  expect(medium, "tab chosen while hidden");
  emit panel.Tabs()->tabBar()->tabBarClicked(1);
  expect(medium, "tab chosen at medium");

  // A rebuild brings a maximised panel down to medium.
  f.StartUp();
  panel.MaximizeButton()->click();
  f.form->NewProject();
  expect(medium, "after a rebuild");

  // The preview page reloads when the panel changes while it shows.
  f.form->Previews().ShowPage(kPagePreview);
  // Cleared so Last shows the reload caused by hiding the panel.
  f.page->addresses.clear();
  panel.HideButton()->click();
  EXPECT_EQ(f.page->Last(), Q(f.Working("flashtemp_center.htm")));
}

TEST(MainForm, WhileARebuildRunsThePreviewsAreReleasedAndOpeningIsRefused) {
  FormUnderTest* self = nullptr;
  bool checked = false;
  FormUnderTest f([&](TCompositionContext& context) {
    TMainForm& form = *self->form;
    auto* panel = form.findChild<QFrame*>("BuildingPanel");
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(form.findChild<QLabel*>("BuildingCaption")->text(), "Please wait ...");
    EXPECT_EQ(form.findChild<QLabel*>("BuildingStatus")->text(), "Rebuilding HTML and Media files");
    EXPECT_FALSE(form.findChild<QPushButton*>("RebuildButton")->isEnabled());
    // The previews let go of the files the rebuild rewrites.
    EXPECT_EQ(self->movie->Movie(), Q(form.Workspace().LibraryPath("demo.swf")));
    EXPECT_EQ(self->page->Last(), "about:blank");
    // A load arriving meanwhile (the rebuild lets window messages run) is refused.
    EXPECT_FALSE(form.OpenGalleryEntry("multipage_slate"));
    EXPECT_FALSE(form.NewProject());
    self->openAnswer = Q(form.Workspace().GalleryProject("multipage_slate"));
    EXPECT_FALSE(form.LoadProject());
    checked = true;
    return ComposeMovie(context);
  });
  self = &f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  EXPECT_TRUE(checked);
  EXPECT_EQ(f.messages, std::vector<std::string>(3, "Please wait ..."));
  EXPECT_TRUE(f.openStarts.empty()) << "no dialog while busy";
  // The opening that started the rebuild completes: the project path is sample1's, the panel hides
  // and Rebuild is on again.
  EXPECT_EQ(f.form->Project().filePath, f.form->Workspace().GalleryProject("sample1"));
  EXPECT_TRUE(f.form->findChild<QFrame*>("BuildingPanel")->isHidden());
  EXPECT_TRUE(f.form->findChild<QPushButton*>("RebuildButton")->isEnabled());
}

TEST(MainForm, SavingToTheDefaultProjectIsRefused) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->NewProject());
  const fs::path blank = f.form->Workspace().LibraryPath("default_template\\blank.fls");
  // The template's bytes are kept to show the refused save left them unchanged.
  const std::string before = Bytes(blank);
  f.form->Project().Settings().SetInteger(G::Options, "SWFWidth", 640);
  f.saveAnswer = Q(blank);
  EXPECT_FALSE(f.form->SaveProject());
  EXPECT_EQ(f.messages, std::vector<std::string>{"Can not save to default project!"});
  EXPECT_EQ(Bytes(blank), before);
  // The dialog starts in the user's documents, never among the program's templates.
  ASSERT_TRUE(f.form->Workspace().DocumentsFolder());
  // The save dialog proposes the template's file name inside the documents folder.
  EXPECT_EQ(f.saveStarts.back(), Q(*f.form->Workspace().DocumentsFolder() / "blank.fls"));
  // The save still rebuilt (as the main window), and the project still counts as changed.
  EXPECT_TRUE(f.form->ProjectChanged());
  EXPECT_TRUE(Child<QPushButton>(*f.form, "UndoButton")->isEnabled());
}

TEST(MainForm, SavingOverAProjectWritesANewFileRenamedIntoPlace) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  const fs::path target = f.Working("site.fls");
  { std::ofstream(target) << "old project"; }
  const fs::path keep = f.Working("old-link.fls");
  // The hard link shares the old file's inode, so a write in place would also show through keep.
  fs::create_hard_link(target, keep);
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);

  f.saveAnswer = Q(target);
  f.movie->movies.clear();
  f.page->addresses.clear();
  ASSERT_TRUE(f.form->SaveProject()) << (f.messages.empty() ? "" : f.messages.back());
  // The previews let go of their files first.
  ASSERT_FALSE(f.movie->movies.empty());
  // The previews are released first: the movie switches to demo.swf and the page to about:blank.
  EXPECT_EQ(f.movie->movies.front(), Q(f.form->Workspace().LibraryPath("demo.swf")));
  EXPECT_EQ(f.page->addresses.front(), "about:blank");

  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  // A different inode under the same name means a new file was renamed over the old one.
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
  EXPECT_EQ(Bytes(keep), "old project") << "the old file was never written into";
  const std::string saved = Bytes(target);
  ASSERT_GE(saved.size(), 4u);
  // The saved text starts with the UTF-16 little-endian byte order mark FF FE and ends with CR LF,
  // each character two bytes wide.
  EXPECT_EQ(saved.substr(0, 2), std::string("\xFF\xFE", 2));
  EXPECT_EQ(saved.substr(saved.size() - 4), std::string("\r\0\n\0", 4));
  EXPECT_EQ(f.form->windowTitle(), "site.fls - Marvique [" + Q(target) + "]");
  EXPECT_FALSE(f.form->ProjectChanged());

  TSiteProject reread;
  reread.OpenFile(target);
  // Reading the file back gives the same project text as the form holds.
  EXPECT_EQ(reread.WriteProjectText(), f.form->Project().WriteProjectText());
}

TEST(MainForm, ClosingAsksToSaveOnlyWhenTheProjectChanged) {
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  EXPECT_FALSE(f.form->ProjectChanged()) << "just opened";
  // Closing an unchanged project asks nothing.
  EXPECT_TRUE(f.form->close());
  EXPECT_EQ(f.questions, 0);

  f.form->show();
  f.form->Project().Settings().SetInteger(G::Options, "SWFHeight", 333);
  ASSERT_TRUE(f.form->ProjectChanged());
  // Cancel keeps the window open after one question.
  f.closeAnswer = TSaveChangesAnswer::Cancel;
  EXPECT_FALSE(f.form->close());
  EXPECT_EQ(f.questions, 1);
  EXPECT_TRUE(f.form->isVisible());

  // Save with the save dialog cancelled: nothing written, the window stays.
  f.closeAnswer = TSaveChangesAnswer::Save;
  // An empty save answer stands for a cancelled save dialog: nothing is written and the window
  // stays.
  f.saveAnswer = "";
  EXPECT_FALSE(f.form->close());
  EXPECT_EQ(f.questions, 2);

  // Save to a file: written, then closed.
  const fs::path target = f.Working("closing.fls");
  f.saveAnswer = Q(target);
  // Saving to a file writes it, then closes; rereading shows 333.
  EXPECT_TRUE(f.form->close());
  EXPECT_EQ(f.questions, 3);
  TSiteProject reread;
  reread.OpenFile(target);
  EXPECT_EQ(reread.Settings().Integer(G::Options, "SWFHeight"), 333);

  // Saved and unchanged since: no question.
  f.form->show();
  // After the save the project is unchanged, so the count stays at 3.
  EXPECT_TRUE(f.form->close());
  EXPECT_EQ(f.questions, 3);

  // Discard closes without writing.
  f.form->show();
  f.form->Project().Settings().SetInteger(G::Options, "SWFHeight", 444);
  // Discard closes without writing, so the file still holds 333, not 444.
  f.closeAnswer = TSaveChangesAnswer::Discard;
  EXPECT_TRUE(f.form->close());
  EXPECT_EQ(f.questions, 4);
  TSiteProject again;
  again.OpenFile(target);
  EXPECT_EQ(again.Settings().Integer(G::Options, "SWFHeight"), 333);
}

TEST(MainForm, PublishingNeedsARebuildAndWritesTheMovieAndPage) {
  FormUnderTest f;
  f.StartUp();
  // Publishing with no project built gives only this message.
  f.form->PublishMenuCommand();
  EXPECT_EQ(f.messages, std::vector<std::string>{"Please Create Flash Project First!"});

  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  TempDir out("app-publish");
  TPublishTarget target;
  target.moviePath = out / "mysite.swf";
  target.mode = TPublishMode::MovieAndPage;
  f.publishTarget = target;
  // Publishing after the opening adds no message; the movie is a byte copy of temp.swf, and
  // mysite.html, named from the movie, refers to mysite.swf and not temp.swf.
  f.form->PublishMenuCommand();
  EXPECT_EQ(f.messages.size(), 1u) << f.messages.back();
  EXPECT_EQ(Bytes(out / "mysite.swf"), Bytes(f.Working("temp.swf")));
  std::string page = Bytes(out / "mysite.html");
  EXPECT_NE(page.find("mysite.swf"), std::string::npos);
  EXPECT_EQ(page.find("temp.swf"), std::string::npos);
  EXPECT_EQ(f.form->Previews().CurrentPage(), kPagePreview) << "published after a rebuild by the command";

  // Cancelled: nothing happens.
  f.publishTarget.reset();
  EXPECT_FALSE(f.form->PublishCommand());
}

}  // namespace
}  // namespace marvique::test
