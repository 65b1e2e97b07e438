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
                                   fs::path projectToOpen = {}) {
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work);
  options.startupDelayMs = -1;
  TPreviewFactory previews;
  previews.movie = [](QWidget* parent) { return std::make_unique<FakeMoviePreview>(parent); };
  previews.page = [](QWidget* parent) { return std::make_unique<FakePagePreview>(parent); };
  options.previews = previews;
  options.dialogs = std::move(dialogs);
  if (!options.dialogs.showMessage) options.dialogs.showMessage = [](const QString&) {};
  options.projectToOpen = std::move(projectToOpen);
  return std::make_unique<TMainForm>(std::move(options));
}

// The copy a crashed run would have left: sample1 with theme 7, changed at a known time.
std::chrono::system_clock::time_point LeaveCopy(const TRecoveryStore& store) {
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / "sample1.fls");
  project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 7);
  const auto changed = std::chrono::system_clock::from_time_t(1893456000);  // 2030-01-01 00:00:00 UTC
  store.Write(project.WriteProjectText(), ProgramDir() / "default_template" / "sample1.fls", changed);
  return changed;
}

TEST(CrashRecovery, ACopyLeftBehindIsOfferedWithItsProjectAndTime) {
  EnsureApplication(false);
  TempDir work("app-recovery");
  const TRecoveryStore store(work.path());
  const auto changed = LeaveCopy(store);

  QString offered;
  TMainFormDialogs dialogs;
  dialogs.askRestoreChanges = [&](const QString& what) {
    offered = what;
    return true;
  };
  dialogs.askSaveChanges = [] { return TSaveChangesAnswer::Discard; };
  auto form = NewForm(work.path(), dialogs);
  form->RunStartUp();
  const QString when = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(changed))
                           .toString("yyyy-MM-dd HH:mm:ss");
  EXPECT_TRUE(offered.contains("sample1.fls")) << offered.toStdString();
  EXPECT_TRUE(offered.contains("last change " + when)) << offered.toStdString();
  EXPECT_EQ(form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"), 7);
  EXPECT_TRUE(form->ProjectPath().endsWith("sample1.fls")) << form->ProjectPath().toStdString();
  EXPECT_TRUE(form->ProjectChanged()) << "restored changes are unsaved changes";
  EXPECT_TRUE(fs::exists(store.NoteFile())) << "the restored changes are kept again";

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
    EXPECT_EQ(form->ProjectPath().endsWith("sample1.fls"), kept) << form->ProjectPath().toStdString();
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

}  // namespace
}  // namespace marvique::test
