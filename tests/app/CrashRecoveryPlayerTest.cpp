// Crash recovery: a window that changed its project is killed (SIGKILL); the
// next start offers the change back, and a clean close leaves no copy.

#include <QCoreApplication>
#include <QMessageBox>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

constexpr char kChildWork[] = "MARVIQUE_RECOVERY_CHILD_WORK";

// A window on the program folder and `work`, with stand-in previews.
std::unique_ptr<TMainForm> NewForm(const fs::path& work, TMainFormDialogs dialogs) {
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work);
  options.startupDelayMs = -1;
  TPreviewFactory previews;
  previews.movie = [](QWidget* parent) { return std::make_unique<FakeMoviePreview>(parent); };
  previews.page = [](QWidget* parent) { return std::make_unique<FakePagePreview>(parent); };
  options.previews = previews;
  options.dialogs = std::move(dialogs);
  if (!options.dialogs.showMessage) options.dialogs.showMessage = [](const QString&) {};
  return std::make_unique<TMainForm>(std::move(options));
}

// Runs events until `done` holds or `ms` passed.
template <typename Done>
bool WaitFor(Done done, int ms) {
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  tick.start(50);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
  return done();
}

// The run that is killed: it opens sample1, chooses theme 7 (a change) and
// waits. Started by the test below in a process of its own.
TEST(CrashRecoveryChild, ChangesAProjectAndWaitsToBeKilled) {
  const char* work = std::getenv(kChildWork);
  if (!work) GTEST_SKIP() << "the killed run of CrashRecovery.AKilledRunsChangesAreOfferedAtTheNextStart";
  EnsureApplication(false);
  auto form = NewForm(work, {});
  form->RunStartUp();
  ASSERT_TRUE(form->OpenProjectFile(ProgramDir() / "default_template" / "sample1.fls"));
  form->ChooseTheme(7);
  ASSERT_TRUE(form->ProjectChanged());
  WaitFor([] { return false; }, 120000);  // killed long before
}

TEST(CrashRecovery, AKilledRunsChangesAreOfferedAtTheNextStart) {
  EnsureApplication(true);
  TempDir work("app-recovery");
  const TRecoveryStore store(work.path());

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChildWork, Q(work.path()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CrashRecoveryChild.*"});
  ASSERT_TRUE(child.waitForStarted(10000));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(store.NoteFile()) || child.state() == QProcess::NotRunning; }, 180000));
  ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
  child.kill();  // SIGKILL: no clean-up runs
  child.waitForFinished(10000);
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  ASSERT_TRUE(fs::exists(store.TextFile()));

  QString offered;
  TMainFormDialogs dialogs;
  dialogs.askRestoreChanges = [&](const QString& what) {
    offered = what;
    return true;
  };
  dialogs.askSaveChanges = [] { return TSaveChangesAnswer::Discard; };
  auto form = NewForm(work.path(), dialogs);
  form->show();
  form->RunStartUp();
  EXPECT_TRUE(offered.contains("sample1.fls")) << offered.toStdString();
  EXPECT_TRUE(offered.contains("last change 20")) << offered.toStdString();
  EXPECT_EQ(form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"), 7);
  EXPECT_TRUE(form->ProjectPath().endsWith("sample1.fls")) << form->ProjectPath().toStdString();
  EXPECT_TRUE(form->ProjectChanged()) << "restored changes are unsaved changes";
  EXPECT_TRUE(fs::exists(store.NoteFile())) << "the restored changes are kept again";

  // The question as the program shows it.
  auto question = TMainForm::RestoreChangesQuestion(form.get(), offered);
  question->show();
  RunEvents(200);
  QImage shot = question->grab().toImage();
  SaveScreenshot(shot, "recovery-question");
  EXPECT_GT(shot.width(), 200);
  question.reset();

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

TEST(CrashRecovery, ChangesAreWrittenAtMostOncePerIntervalAndNeverOverTheUsersFile) {
  EnsureApplication(true);
  TempDir work("app-recovery-interval");
  std::optional<std::string> text = "one";
  fs::path own = work.path() / "mine.fls";
  TRecoveryKeeper keeper(TRecoveryStore(work.path()), [&] { return text; }, [&] { return own; });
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
  ASSERT_TRUE(WaitFor([&] { return !keeper.WritePending(); }, 5000));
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
  ASSERT_TRUE(WaitFor([&] { return !keeper.WritePending(); }, 5000));
  EXPECT_EQ(ReadFileBytes(own), "the user's own project");
}

}  // namespace
}  // namespace marvique::test
