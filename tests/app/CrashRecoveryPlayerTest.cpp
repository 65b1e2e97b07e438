// Crash recovery in the marvique program itself, on the test's virtual
// display and worked with real input (xdotool): a run that changed its
// project (whose title holds characters from all over Unicode) is killed with
// SIGKILL; the next run asks whether to restore the change, restores it on
// Enter with every character, shows it in the options editor, saves it with
// Ctrl+S under a name typed into the save dialog and leaves no copy behind
// when it ends through File > Exit. Home, settings and the working folder lie
// in a temporary folder.

#include <signal.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "project/RecoveryStore.h"
#include "project/SettingStore.h"
#include "project/SiteProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls `done` every 100 ms until it holds or `limit` has passed.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

std::string Xdo(const std::string& arguments) { return RunCommand("xdotool " + arguments).out; }

struct TWindow {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The mapped windows of process `pid` whose title matches the regular expression `title`.
std::vector<TWindow> VisibleWindows(pid_t pid, const std::string& title) {
  std::vector<TWindow> windows;
  std::istringstream ids(
      Xdo("search --all --onlyvisible --pid " + std::to_string(pid) + " --name " + ShellQuote(title)));
  for (std::string id; ids >> id;) {
    TWindow window{id};
    std::istringstream shell(Xdo("getwindowgeometry --shell " + id));
    for (std::string line; std::getline(shell, line);) {
      if (line.starts_with("X=")) window.x = std::stoi(line.substr(2));
      if (line.starts_with("Y=")) window.y = std::stoi(line.substr(2));
      if (line.starts_with("WIDTH=")) window.width = std::stoi(line.substr(6));
      if (line.starts_with("HEIGHT=")) window.height = std::stoi(line.substr(7));
    }
    windows.push_back(window);
  }
  return windows;
}

// One run of the program with its own home, settings and working folder
// under `root`; its output goes to root/runN.log. Killed when it is still
// running at the end of the test.
class TProgramRun {
 public:
  TProgramRun(const fs::path& root, const QStringList& arguments)
      : log_(root / ("run" + std::to_string(++runs_) + ".log")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // with the test's DISPLAY
    env.remove("QT_QPA_PLATFORM");
    const fs::path runtime = root / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    for (const auto& [name, folder] : {std::pair{"HOME", "home"},
                                       {"XDG_CONFIG_HOME", "home/.config"},
                                       {"XDG_DATA_HOME", "home/.local/share"},
                                       {"XDG_CACHE_HOME", "home/.cache"},
                                       {"XDG_RUNTIME_DIR", "runtime"},
                                       {"MARVIQUE_WORK_DIR", "work"}}) {
      fs::create_directories(root / folder);
      env.insert(name, QString::fromStdString((root / folder).string()));
    }
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(QString::fromStdString(log_.string()));
    process_.start(QString::fromStdString((ProgramDir() / "marvique").string()),
                   QStringList{"--startup-delay", "200"} + arguments);
    process_.waitForStarted(10000);
  }
  ~TProgramRun() {
    if (process_.state() != QProcess::NotRunning) ::kill(Pid(), SIGKILL);
    process_.waitForFinished(10000);
  }

  pid_t Pid() const { return static_cast<pid_t>(process_.processId()); }
  bool Running() const { return process_.state() == QProcess::Running; }
  QProcess& Process() { return process_; }
  // The program's output so far, for failure messages.
  std::string Log() const {
    std::error_code ec;
    return fs::exists(log_, ec) ? ReadFileBytes(log_) : "";
  }

 private:
  static inline int runs_ = 0;
  fs::path log_;
  QProcess process_;
};

int ThemeIndexIn(const fs::path& projectFile) {
  TSiteProject project;
  project.OpenFile(projectFile);
  return project.Settings().Index(TSettingGroup::Options, "SWFOption_Webpage_Index");
}

const std::string kTitle = "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";

TSiteProject ProjectIn(const fs::path& file) {
  TSiteProject project;
  project.OpenFile(file);
  return project;
}

// The question, a dialog or an editor: a window of the program with this title, once it shows.
std::optional<TWindow> WaitForWindow(TProgramRun& run, const std::string& title, std::chrono::seconds limit) {
  std::vector<TWindow> found;
  if (!WaitUntil([&] { return !(found = VisibleWindows(run.Pid(), title)).empty() || !run.Running(); }, limit) ||
      found.empty())
    return std::nullopt;
  return found[0];
}

TEST(CrashRecoveryProgram, AKilledRunsChangeIsRestoredWithEveryCharacterAndSavedUnderAChosenName) {
  EnsureApplication(true);
  ASSERT_EQ(RunCommand("command -v xdotool").exitCode, 0)
      << "xdotool is missing (install it with scripts/install-deps)";
  TempDir root("app-crash-recovery");
  const fs::path project = root / "grassland.fls";
  {
    // The user's project, its page title typed with characters from all over Unicode.
    TSiteProject typed = ProjectIn(ProgramDir() / "default_template" / "multipage_grassland.fls");
    typed.Settings().SetText(TSettingGroup::Options, "htmltitleedit", kTitle);
    typed.SaveToFile(project);
  }
  const std::string original = ReadFileBytes(project);
  ASSERT_GE(ThemeIndexIn(project), 2) << "the project has a theme for \"Without Theme\" to take away";
  const fs::path work = root / "work";
  // The title names the project, with "*" in front while it has unsaved changes.
  const std::string mainTitle = "^\\*?grassland\\.fls - Marvique \\[.*grassland\\.fls\\]$";

  {
    TProgramRun run(root.path(), {QString::fromStdString(project.string())});
    std::vector<TWindow> main;
    ASSERT_TRUE(WaitUntil(
        [&] { return !(main = VisibleWindows(run.Pid(), mainTitle)).empty() || !run.Running(); }, 60s))
        << "the window never showed the project\n"
        << run.Log();
    ASSERT_TRUE(run.Running()) << run.Log();
    // Without a window manager the window takes the width of what it shows,
    // which grows while the previews fill in. Widened to the screen's width it
    // keeps the right end of its row of commands in one place.
    std::istringstream display(Xdo("getdisplaygeometry"));
    int screenWidth = 0;
    display >> screenWidth;
    ASSERT_GT(screenWidth, main[0].width) << "a screen wider than the window";
    Xdo("windowsize " + main[0].id + " " + std::to_string(screenWidth) + " " +
        std::to_string(main[0].height));
    ASSERT_TRUE(
        WaitUntil([&] { return VisibleWindows(run.Pid(), mainTitle).at(0).width == screenWidth; }, 10s));
    // A real click on "Without Theme", the right-most button of the row under the menu bar.
    Xdo("mousemove --window " + main[0].id + " " + std::to_string(screenWidth - 50) + " 33 click 1");
    if (!WaitUntil([&] { return !TRecoveryStore::Copies(work).empty(); }, 30s)) {
      SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "crash-recovery-no-change");
      FAIL() << "no recovery copy after the change (the screen: crash-recovery-no-change.png)\n" << run.Log();
    }
    EXPECT_EQ(ReadFileBytes(project), original) << "the user's own file is untouched until a save";

    ASSERT_EQ(::kill(run.Pid(), SIGKILL), 0);
    ASSERT_TRUE(run.Process().waitForFinished(10000));
    EXPECT_EQ(run.Process().exitStatus(), QProcess::CrashExit);
  }
  const std::vector<TRecoveryStore> copies = TRecoveryStore::Copies(work);
  ASSERT_EQ(copies.size(), 1u);
  const TRecoveryStore& store = copies[0];
  EXPECT_EQ(ReadFileBytes(store.TextFile()).substr(0, 2), "\xFF\xFE") << "the copy is written as saves are";
  const std::optional<TRecoveredProject> left = store.Pending();
  ASSERT_TRUE(left) << "the killed run left its copy";
  EXPECT_EQ(left->projectPath, project);
  TSiteProject copy;
  copy.ReadProjectText(left->text);
  EXPECT_EQ(copy.Settings().Index(TSettingGroup::Options, "SWFOption_Webpage_Index"), 0)
      << "the copy holds the change";
  EXPECT_EQ(copy.Settings().Text(TSettingGroup::Options, "htmltitleedit"), kTitle);

  TProgramRun run(root.path(), {});
  // The question is a second window titled "Marvique" beside the main window
  // (which has no project yet), and the smaller one.
  std::vector<TWindow> titled;
  ASSERT_TRUE(WaitUntil(
      [&] { return (titled = VisibleWindows(run.Pid(), "^Marvique$")).size() >= 2 || !run.Running(); }, 60s))
      << "no restore question\n"
      << run.Log();
  ASSERT_EQ(titled.size(), 2u) << run.Log();
  const TWindow question = titled[0].width < titled[1].width ? titled[0] : titled[1];
  const TWindow mainWindow = titled[0].width < titled[1].width ? titled[1] : titled[0];
  EXPECT_LT(question.width * question.height, mainWindow.width * mainWindow.height / 4);

  std::this_thread::sleep_for(500ms);  // lets the question finish painting
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  SaveScreenshot(screen, "crash-recovery-question");
  const QRect box = QRect(question.x, question.y, question.width, question.height).intersected(screen.rect());
  int textPixels = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) textPixels += qGray(screen.pixel(x, y)) < 64;
  EXPECT_GT(textPixels, 500) << "the question's text is on the screen";

  // Enter answers the default button, "Restore". The restored project has no
  // file of its own yet and unsaved changes: the window's title is "*Untitled - Marvique".
  const auto leftAt = fs::last_write_time(store.NoteFile());
  std::this_thread::sleep_for(1100ms);  // a later write shows in the file's time
  Xdo("windowfocus " + question.id + " key Return");
  if (!WaitUntil(
          [&] {
            return (VisibleWindows(run.Pid(), "^Marvique$").empty() &&
                    VisibleWindows(run.Pid(), "^\\*Untitled - Marvique$").size() == 1) ||
                   !run.Running();
          },
          30s)) {
    SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "crash-recovery-after-restore");
    FAIL() << "a second window stayed after the answer (crash-recovery-after-restore.png)\n" << run.Log();
  }
  if (!WaitUntil(
          [&] {
            std::error_code ec;
            return fs::last_write_time(store.NoteFile(), ec) > leftAt;
          },
          30s)) {
    SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "crash-recovery-not-kept");
    FAIL() << "the restored changes are not kept again in the same copy (crash-recovery-not-kept.png)\n"
           << run.Log();
  }
  EXPECT_EQ(ReadFileBytes(project), original);
  // The rebuilt page in the preview, its title in the line under it (the
  // player takes a few seconds to start).
  std::this_thread::sleep_for(6s);
  SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "crash-recovery-restored-preview");

  // The page title in the options editor (Insert > Advance Options, its last page).
  Xdo("windowfocus " + mainWindow.id + " key --delay 300 alt+i Return");
  const std::optional<TWindow> options = WaitForWindow(run, "^Advance Options$", 30s);
  ASSERT_TRUE(options) << "the options editor did not open\n" << run.Log();
  Xdo("windowfocus " + options->id + " key --delay 200 ctrl+Tab ctrl+Tab ctrl+Tab");
  std::this_thread::sleep_for(1s);
  SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "crash-recovery-restored-title");
  Xdo("windowfocus " + options->id + " key Escape");
  ASSERT_TRUE(WaitUntil([&] { return VisibleWindows(run.Pid(), "^Advance Options$").empty(); }, 10s));

  // Ctrl+S asks where to save (the old file offered); a new name is typed.
  const fs::path chosen = root / "restored.fls";
  Xdo("windowfocus " + mainWindow.id + " key ctrl+s");
  const std::optional<TWindow> save = WaitForWindow(run, "^Save Project$", 30s);
  ASSERT_TRUE(save) << "no save dialog for the untitled project\n" << run.Log();
  std::this_thread::sleep_for(700ms);  // lets the dialog finish painting
  SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "crash-recovery-save-as");
  Xdo("windowfocus " + save->id + " key --delay 200 ctrl+a");
  Xdo("windowfocus " + save->id + " type --delay 20 " + ShellQuote(chosen.string()));
  Xdo("windowfocus " + save->id + " key Return");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(chosen); }, 30s)) << run.Log();
  ASSERT_TRUE(WaitUntil([&] { return TRecoveryStore::Copies(work).empty(); }, 30s)) << "saved: the copy goes";
  EXPECT_EQ(ReadFileBytes(project), original) << "the old file is not written over";
  const TSiteProject saved = ProjectIn(chosen);
  EXPECT_EQ(saved.Settings().Text(TSettingGroup::Options, "htmltitleedit"), kTitle);
  EXPECT_EQ(saved.Settings().Index(TSettingGroup::Options, "SWFOption_Webpage_Index"), 0);
  EXPECT_FALSE(VisibleWindows(run.Pid(), "^restored\\.fls - Marvique \\[.*restored\\.fls\\]$").empty())
      << "titled by its new file";

  // File > Exit (the last entry; Up wraps to it): a clean end, no copy.
  Xdo("windowfocus " + mainWindow.id + " key --delay 300 alt+f Up Return");
  ASSERT_TRUE(run.Process().waitForFinished(30000)) << run.Log();
  EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.Process().exitCode(), 0) << run.Log();
  EXPECT_TRUE(TRecoveryStore::Copies(work).empty());
}

}  // namespace
}  // namespace marvique::test
