// Crash recovery in the window, without a display: what the start-up offers
// from a copy a crashed run left, and how often the keeper writes the copy.
// The program itself is killed and restarted in CrashRecoveryPlayerTest.

#include <QDateTime>

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/WebEngineSetup.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

// A window on the program folder and `work`, with stand-in previews.
std::unique_ptr<TMainForm> NewForm(const fs::path& work, TMainFormDialogs dialogs,
                                   fs::path projectToOpen = {}, TEditorDialogs editorDialogs = {}) {
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work);
  options.startupDelayMs = -1;
  TPreviewFactory previews;
  previews.movie = [](QWidget* parent) { return std::make_unique<FakeMoviePreview>(parent); };
  previews.page = [](QWidget* parent) { return std::make_unique<FakePagePreview>(parent); };
  options.previews = previews;
  options.dialogs = std::move(dialogs);
  options.editorDialogs = std::move(editorDialogs);
  if (!options.dialogs.showMessage) options.dialogs.showMessage = [](const QString&) {};
  options.projectToOpen = std::move(projectToOpen);
  return std::make_unique<TMainForm>(std::move(options));
}

const std::string kTitle = "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";

// The copy a crashed run would have left: sample1 with theme 7 and a title
// from all over Unicode, changed at a known time.
std::chrono::system_clock::time_point LeaveCopy(const TRecoveryStore& store) {
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / "sample1.fls");
  project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 7);
  project.Settings().SetText(G::Options, "htmltitleedit", kTitle);
  const auto changed = std::chrono::system_clock::from_time_t(1893456000);  // 2030-01-01 00:00:00 UTC
  store.Write(project.WriteProjectText(), ProgramDir() / "default_template" / "sample1.fls", changed);
  return changed;
}

TEST(CrashRecovery, ACopyLeftBehindIsOfferedWithItsProjectAndTime) {
  EnsureApplication(false);
  TempDir work("app-recovery");
  const TRecoveryStore store(work.path());
  const auto changed = LeaveCopy(store);

  EXPECT_EQ(ReadFileBytes(store.TextFile()).substr(0, 2), "\xFF\xFE") << "the copy is written as saves are";

  QString offered;
  QString saveOffered;
  TMainFormDialogs dialogs;
  dialogs.askRestoreChanges = [&](const QString& what) {
    offered = what;
    return true;
  };
  dialogs.askSaveChanges = [] { return TSaveChangesAnswer::Discard; };
  dialogs.chooseProjectToSave = [&](const QString& start) {
    saveOffered = start;
    return QString();
  };
  auto form = NewForm(work.path(), dialogs);
  form->RunStartUp();
  const QString when = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(changed))
                           .toString("yyyy-MM-dd HH:mm:ss");
  EXPECT_TRUE(offered.contains("sample1.fls")) << offered.toStdString();
  EXPECT_TRUE(offered.contains("last change " + when)) << offered.toStdString();
  EXPECT_EQ(form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"), 7);
  EXPECT_EQ(form->Project().Settings().Text(G::Options, "htmltitleedit"), kTitle) << "every character comes back";
  EXPECT_TRUE(form->ProjectChanged()) << "restored changes are unsaved changes";
  EXPECT_TRUE(fs::exists(store.NoteFile())) << "the restored changes are kept again";
  // Untitled: Ctrl+S asks where to save, offering the project's old file.
  EXPECT_TRUE(form->ProjectPath().isEmpty()) << form->ProjectPath().toStdString();
  EXPECT_TRUE(form->Project().filePath.empty());
  EXPECT_FALSE(form->SaveProjectToItsFile());
  EXPECT_TRUE(saveOffered.endsWith("sample1.fls")) << saveOffered.toStdString();

  // A close that gives the changes up removes the copy: the next start asks nothing.
  form->close();
  EXPECT_FALSE(fs::exists(store.NoteFile()));
  EXPECT_FALSE(fs::exists(store.TextFile()));
  form.reset();
  int asked = 0;
  TMainFormDialogs again;
  again.askRestoreChanges = [&](const QString&) { return ++asked, false; };
  auto next = NewForm(work.path(), again);
  next->RunStartUp();
  EXPECT_EQ(asked, 0);
}

// A project named to open at the start-up comes after the offer, and restored
// changes are saved or given up first: Cancel keeps them, Discard opens it.
TEST(CrashRecovery, AProjectToOpenAtTheStartAsksBeforeReplacingRestoredChanges) {
  EnsureApplication(false);
  const fs::path other = ProgramDir() / "default_template" / "multipage_slate.fls";
  for (TSaveChangesAnswer answer : {TSaveChangesAnswer::Cancel, TSaveChangesAnswer::Discard}) {
    TempDir work("app-recovery-open");
    LeaveCopy(TRecoveryStore(work.path()));
    int askedToSave = 0;
    TMainFormDialogs dialogs;
    dialogs.askRestoreChanges = [](const QString&) { return true; };
    dialogs.askSaveChanges = [&] { return ++askedToSave, answer; };
    auto form = NewForm(work.path(), dialogs, other);
    form->RunStartUp();
    EXPECT_EQ(askedToSave, 1);
    const bool kept = answer == TSaveChangesAnswer::Cancel;
    EXPECT_EQ(form->ProjectPath().isEmpty(), kept) << form->ProjectPath().toStdString();
    EXPECT_EQ(form->ProjectPath().endsWith("multipage_slate.fls"), !kept) << form->ProjectPath().toStdString();
    EXPECT_EQ(form->ProjectChanged(), kept);
    EXPECT_EQ(fs::exists(TRecoveryStore(work.path()).NoteFile()), kept);
  }

  // Without a copy it simply opens.
  TempDir work("app-recovery-open-plain");
  auto form = NewForm(work.path(), {}, other);
  form->RunStartUp();
  EXPECT_TRUE(form->ProjectPath().endsWith("multipage_slate.fls")) << form->ProjectPath().toStdString();
  EXPECT_FALSE(form->ProjectChanged());
}

// Opening a project is no change: it writes no copy, and so does not hold
// back the copy of the first real change by the interval.
TEST(CrashRecovery, TheFirstChangeAfterAnOpenIsKeptAtOnce) {
  EnsureApplication(false);
  TempDir work("app-recovery-first");
  auto form = NewForm(work.path(), {});
  form->RunStartUp();
  ASSERT_EQ(form->Recovery().IntervalMs, 30000);
  for (const char* sample : {"sample1.fls", "multipage_slate.fls"}) {
    ASSERT_TRUE(form->OpenProjectFile(ProgramDir() / "default_template" / sample));
    EXPECT_FALSE(fs::exists(form->Recovery().Store().NoteFile())) << sample;
  }
  form->ChooseTheme(7);
  const std::optional<TRecoveredProject> kept = form->Recovery().Store().Pending();
  ASSERT_TRUE(kept) << "no copy of the change";
  TSiteProject copy;
  copy.ReadProjectText(kept->text);
  EXPECT_EQ(copy.Settings().Index(G::Options, "SWFOption_Webpage_Index"), 7);
  EXPECT_EQ(kept->projectPath, ProgramDir() / "default_template" / "multipage_slate.fls");
}

TEST(CrashRecovery, ChangesAreWrittenAtMostOncePerIntervalAndNeverOverTheUsersFile) {
  EnsureApplication(false);
  TempDir work("app-recovery-interval");
  std::optional<std::string> text = "one";
  fs::path own = work.path() / "mine.fls";
  TRecoveryKeeper keeper(
      TRecoveryStore(work.path()), [&] { return text; }, [&] { return own; });
  keeper.IntervalMs = 400;
  keeper.NoteChange();
  EXPECT_FALSE(fs::exists(keeper.Store().NoteFile())) << "nothing before the window armed it";
  keeper.Arm();
  keeper.NoteChange();
  ASSERT_TRUE(keeper.Store().Pending());
  EXPECT_EQ(keeper.Store().Pending()->text, "one");
  EXPECT_EQ(keeper.Store().Pending()->projectPath, own);
  text = "two";
  keeper.NoteChange();
  EXPECT_TRUE(keeper.WritePending());
  EXPECT_EQ(keeper.Store().Pending()->text, "one") << "the second change waits for the interval";
  ASSERT_TRUE(WaitUntil([&] { return !keeper.WritePending(); }, 5000));
  EXPECT_EQ(keeper.Store().Pending()->text, "two");

  // No changes left: no copy.
  text.reset();
  keeper.NoteChange();
  EXPECT_FALSE(keeper.Store().Pending());

  // A project whose own file is the copy's is never written over.
  own = keeper.Store().TextFile();
  WriteFileBytes(own, "the user's own project");
  text = "three";
  RunEvents(450);
  keeper.NoteChange();
  ASSERT_TRUE(WaitUntil([&] { return !keeper.WritePending(); }, 5000));
  EXPECT_EQ(ReadFileBytes(own), "the user's own project");
}

// Every change that reaches the project text is kept: after an editor
// closed with Cancel (its changes stay in the project) and with Auto Rebuild
// off (no rebuild follows OK), as after a rebuild.
TEST(CrashRecovery, ChangesAreKeptAfterCancelAndWithoutAutoRebuild) {
  EnsureApplication(false);
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK with Auto Rebuild off" : "Cancel");
    TempDir work("app-recovery-kept");
    TMainForm* window = nullptr;
    TEditorDialogs editorDialogs;
    editorDialogs.exec = [&](QDialog&) {
      window->Project().Settings().SetText(G::Options, "htmltitleedit", kTitle);
      return int(confirm ? QDialog::Accepted : QDialog::Rejected);
    };
    auto form = NewForm(work.path(), {}, {}, editorDialogs);
    window = form.get();
    form->RunStartUp();
    ASSERT_TRUE(form->OpenProjectFile(ProgramDir() / "default_template" / "sample1.fls"));
    if (confirm) form->Pipeline().SetAutoRebuild(false);
    ASSERT_FALSE(form->Recovery().Store().Pending());
    form->Editors().Open("TSWFOptionForm");
    const std::optional<TRecoveredProject> kept = form->Recovery().Store().Pending();
    ASSERT_TRUE(kept) << "no copy of the change";
    TSiteProject copy;
    copy.ReadProjectText(kept->text);
    EXPECT_EQ(copy.Settings().Text(G::Options, "htmltitleedit"), kTitle);
  }
}

// A restore that fails says so and keeps the copy for the next start.
TEST(CrashRecovery, ACopyThatCannotBeRestoredIsKept) {
  EnsureApplication(false);
  TempDir work("app-recovery-unreadable");
  const TRecoveryStore store(work.path(), "7");
  store.Write("no project text", "/somewhere/mine.fls", std::chrono::system_clock::now());
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    int offered = 0;
    QStringList warnings;
    TMainFormDialogs dialogs;
    dialogs.askRestoreChanges = [&](const QString&) { return ++offered, true; };
    dialogs.showWarning = [&](const QString& text) { warnings << text; };
    auto form = NewForm(work.path(), dialogs);
    form->RunStartUp();
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(warnings.join("\n").contains("could not be restored")) << warnings.join("\n").toStdString();
    EXPECT_TRUE(warnings.join("\n").contains(QString::fromStdString(store.TextFile().string())));
    EXPECT_TRUE(fs::exists(store.TextFile()));
    EXPECT_TRUE(fs::exists(store.NoteFile()));
    EXPECT_FALSE(form->ProjectChanged());
  }
}

// Each running window keeps a copy of its own: a second window neither
// offers the first one's copy nor removes it; once the first is gone
// (without closing, as in a crash) its copy is offered.
TEST(CrashRecovery, EachWindowKeepsItsOwnCopy) {
  EnsureApplication(false);
  TempDir work("app-recovery-windows");
  int offered = 0;
  TMainFormDialogs dialogs;
  dialogs.askRestoreChanges = [&](const QString&) { return ++offered, false; };
  dialogs.askSaveChanges = [] { return TSaveChangesAnswer::Discard; };
  auto first = NewForm(work.path(), dialogs);
  first->RunStartUp();
  ASSERT_TRUE(first->OpenProjectFile(ProgramDir() / "default_template" / "sample1.fls"));
  first->ChooseTheme(7);
  const TRecoveryStore firstCopy = first->Recovery().Store();
  ASSERT_TRUE(firstCopy.Pending());

  auto second = NewForm(work.path(), dialogs);
  second->RunStartUp();
  EXPECT_EQ(offered, 0) << "a running window's copy is not offered";
  ASSERT_TRUE(second->OpenProjectFile(ProgramDir() / "default_template" / "multipage_slate.fls"));
  second->ChooseTheme(9);
  const TRecoveryStore secondCopy = second->Recovery().Store();
  EXPECT_NE(secondCopy.TextFile(), firstCopy.TextFile());
  ASSERT_TRUE(secondCopy.Pending());
  second->close();
  EXPECT_FALSE(fs::exists(secondCopy.NoteFile())) << "closed on purpose: its copy goes";
  TSiteProject kept;
  kept.ReadProjectText(firstCopy.Pending().value().text);
  EXPECT_EQ(kept.Settings().Index(G::Options, "SWFOption_Webpage_Index"), 7) << "the first window's copy stays";
  second.reset();

  first.reset();  // gone without closing
  QString what;
  TMainFormDialogs again;
  again.askRestoreChanges = [&](const QString& question) { return what = question, true; };
  auto third = NewForm(work.path(), again);
  third->RunStartUp();
  EXPECT_TRUE(what.contains("sample1.fls")) << what.toStdString();
  EXPECT_EQ(third->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"), 7);
}

// Older versions wrote the copy as UTF-8 without a mark: it is read as such.
TEST(CrashRecovery, ACopyAnOlderVersionLeftKeepsItsCharacters) {
  EnsureApplication(false);
  TempDir work("app-recovery-older");
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / "sample1.fls");
  project.Settings().SetText(G::Options, "htmltitleedit", kTitle);
  const TRecoveryStore older(work.path());
  WriteFileBytes(older.TextFile(), project.WriteProjectText());
  WriteFileBytes(older.NoteFile(), "1893456000\n\n");
  TMainFormDialogs dialogs;
  dialogs.askRestoreChanges = [](const QString&) { return true; };
  auto form = NewForm(work.path(), dialogs);
  form->RunStartUp();
  EXPECT_EQ(form->Project().Settings().Text(G::Options, "htmltitleedit"), kTitle);
}

}  // namespace
}  // namespace marvique::test
