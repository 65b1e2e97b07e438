// The latency a user of the desktop program feels, in one run:
// - launch to ready: the program started as a process until it reports its
//   window ready (`--print-ready`: the start-up has filled the galleries and
//   enabled Rebuild, and the window is drawn), beside a bare window of the same
//   toolkit with one web view, started as a process until its page has loaded
//   and it is drawn (this program with --bare-window), launched in turn;
// - edit to visible: a main window of this process opens the largest template
//   project (the one whose movie comes out largest) on its "Flash Editor" page;
//   an element is dragged with mouse events through the window, and a number is
//   changed in its editor and "OK" pressed, each timed from the release (or the
//   OK) until the designer's player reports the new movie's first frame drawn;
//   beside them the same movie set into the same player with no edit, the
//   player's own floor; with a table of where the time of each goes;
// - a soak: edits in a row (drags, editor OKs, Undo, Redo, a save every 100),
//   the resident memory after the first 50 and after the last, and the last
//   save read back and rebuilt.
// It prints the median and 95th percentile of each and the ratios, with the
// machine's load.
//
//   bench_AppLatencyBench [--launches N] [--edits N] [--soak N] [--only launch|edit|soak]
// Starts its own virtual display (Xvfb) when DISPLAY is unset; works in
// scratch folders under the system's temporary folder.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LargestSample.h"
#include "LatencyKit.h"
#include "app/FlashPlayerView.h"
#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/StageDesigner.h"
#include "app/WebEngineSetup.h"
#include "app/editors/EditorDispatch.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using namespace marvique;
using namespace latency_bench;

const fs::path kProgramDir(MARVIQUE_PROGRAM_DIR);
const fs::path kScratch = fs::temp_directory_path() / "marvique-bench-latency";

// ---- the bare window: one web view, ready when its page has loaded and it is drawn

int BareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel("A bare window", &window);
  auto* view = new QWebEngineView(&window);
  layout->addWidget(label);
  layout->addWidget(view, 1);
  QObject::connect(view, &QWebEngineView::loadFinished, &window, [&window] {
    window.repaint();
    std::printf("ready\n");
    std::fflush(stdout);
  });
  window.resize(1024, 768);
  window.show();
  view->setHtml("<!doctype html><html><head><title>bare</title></head><body><p>A page.</p></body></html>");
  return app.exec();
}

// ---- launch to ready

void MeasureLaunch(const char* self, int rounds) {
  std::printf("\nlaunch to ready, %d launches of each in turn (load %s)\n", rounds, LoadAverage().c_str());
  const QString program = QString::fromStdString((kProgramDir / "marvique").string());
  std::vector<double> bare, window;
  for (int i = 0; i < rounds; ++i) {
    const fs::path work = kScratch / ("launch-" + std::to_string(i));
    fs::remove_all(work);
    fs::create_directories(work);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MARVIQUE_WORK_DIR", QString::fromStdString(work.string()));
    const double b = LaunchToReady(QString::fromLocal8Bit(self), {"--bare-window"}, env);
    const double w = LaunchToReady(program, {"--print-ready"}, env);
    if (b > 0) bare.push_back(b);
    if (w > 0) window.push_back(w);
  }
  PrintFigures("bare window with a web view", bare);
  PrintFigures("program: launch to ready", window);
  if (!bare.empty() && !window.empty())
    std::printf("ratio launch-to-ready-vs-bare-window %.2f\n", Median(window) / Median(bare));
}

// ---- edit to visible

// Lets the event loop run until `done` or `timeoutMs`; false on time out.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
  }
  return true;
}

class TSession {
 public:
  explicit TSession(const fs::path& project) : work_(kScratch / "work") {
    fs::remove_all(work_);
    fs::create_directories(work_);
    TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((kProgramDir / "ruffle").string()));
    TMainFormOptions options;
    options.workspace = TWorkspace(kProgramDir, work_);
    auto note = [this](const QString& text) { messages_.push_back(text.toStdString()); };
    options.dialogs.showMessage = note;
    options.dialogs.showWarning = note;
    options.dialogs.confirm = [](const QString&) { return true; };
    options.dialogs.askRestoreChanges = [](const QString&) { return false; };
    options.dialogs.askSaveChanges = [] { return TSaveChangesAnswer::Discard; };
    options.dialogs.chooseProjectToSave = [this](const QString&) {
      return QString::fromStdString((kScratch / "saved.fls").string());
    };
    form_ = std::make_unique<TMainForm>(std::move(options));
    form_->resize(1400, 1000);
    form_->show();
    if (!RunUntil([this] { return form_->StartUpDone(); }, 60000)) throw std::runtime_error("the start-up did not run");
    if (!form_->OpenProjectFile(project)) throw std::runtime_error("cannot open " + project.string());
    player_ = RufflePlayerOf(form_->Previews().Movie());
    if (!player_) throw std::runtime_error("the designer's player is not the program's");
    QObject::connect(player_, &TShockwaveFlashEx::MovieShown, player_, [this] {
      if (player_->Movie() == MovieFile()) shown_ = true;
    });
    ShowDesignerPage();
    PickElement();
  }

  QString MovieFile() const { return QString::fromStdString((work_ / "temp.swf").string()); }
  TMainForm& Form() { return *form_; }
  const std::string& Key() const { return key_; }
  const std::vector<std::string>& Messages() const { return messages_; }
  TShockwaveFlashEx& Player() { return *player_; }

  // Waits for the new movie's first frame drawn; false when it did not come.
  bool WaitShown(int timeoutMs = 60000) { return RunUntil([this] { return shown_; }, timeoutMs); }

  void ShowDesignerPage() {
    shown_ = false;
    form_->Previews().ShowPage(kPageFlashEditor);
    if (!WaitShown()) throw std::runtime_error("the designer's player did not show the movie");
  }

  // Drags the element by (4, 3) or back; the timing starts at the release.
  void Drag(TStepTimes& times) {
    const QPoint at = centre_ + (direction_ > 0 ? QPoint(0, 0) : QPoint(4, 3));
    const QPoint to = at + QPoint(4, 3) * direction_;
    direction_ = -direction_;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(at));
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(at));
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(Window(), InWindow(at + (to - at) * step / 4), 5);
    shown_ = false;
    times.Start();
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(to));
  }

  // Opens the element's editor, changes its first number and presses "OK";
  // the timing starts at the OK.
  void EditorOk(TStepTimes& times) {
    // Acts once the editor runs modally (it may let events run while it opens).
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [this, &times, &poll] {
      auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!editor || !editor->isVisible()) return;
      poll.stop();
      QSpinBox* number = nullptr;
      for (QSpinBox* box : editor->findChildren<QSpinBox*>())
        if (box->isVisible() && box->isEnabled() && box->maximum() > box->minimum()) {
          number = box;
          break;
        }
      if (number) number->setValue(number->value() < number->maximum() ? number->value() + 1 : number->value() - 1);
      QPushButton* ok = nullptr;
      for (QPushButton* button : editor->findChildren<QPushButton*>())
        if (button->text() == "OK" || button->text() == "&OK") ok = button;
      shown_ = false;
      times.Start();
      if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
      else
        editor->accept();
    });
    poll.start();
    form_->Editors().EditElement(key_);
  }

  // The movie set again into the same player, with no edit.
  void PlainLoad(TStepTimes& times) {
    shown_ = false;
    times.Start();
    player_->SetMovie(MovieFile());
  }

  // The page's own part of the last movie shown, added to `times`.
  void AddPageParts(TStepTimes& times, double total) {
    const TShockwaveFlashEx::TShownTimes& page = player_->ShownTimes();
    double handedOver = 0;
    for (const auto& [part, ms] : times.Parts()) handedOver += ms;
    times.Add("page: player made, movie asked for", page.Asked);
    times.Add("page: movie fetched, header read", page.Header - page.Asked);
    times.Add("page: header read to first frame run", page.FirstFrame - page.Header);
    times.Add("page: first frame run to drawn", page.Drawn - page.FirstFrame);
    times.Add("script hand-over and report back", total - handedOver - page.Drawn);
  }

 private:
  QWindow* Window() { return form_->windowHandle(); }
  QPoint InWindow(QPoint stage) { return form_->Designer().mapTo(form_.get(), stage); }

  // A Flash element with a marker whose middle lies in the visible part of the stage.
  void PickElement() {
    const QSize view = form_->Previews().StageView()->viewport()->size();
    for (const TSiteElement& e : form_->Project().Elements()) {
      if (!e.listed || e.markerIndex < 0 || e.layer != TLayerKind::Flash || !EditorTargetFor(e.key)) continue;
      const QPoint middle(e.x + e.width / 2, e.y + e.height / 2);
      if (middle.x() < 20 || middle.y() < 20 || middle.x() > view.width() - 40 || middle.y() > view.height() - 40)
        continue;
      key_ = e.key;
      centre_ = middle;
      return;
    }
    throw std::runtime_error("the project has no Flash element in view to drag");
  }

  fs::path work_;
  std::unique_ptr<TMainForm> form_;
  QPointer<TShockwaveFlashEx> player_;
  std::vector<std::string> messages_;
  std::string key_;
  QPoint centre_;
  int direction_ = 1;
  bool shown_ = false;
};

// One timed path: `start` begins it (and the timing); then the wait for the movie shown.
template <typename Start>
bool TimeOne(TSession& session, Start start, std::vector<double>& figures, TPartsTable& table) {
  TStepTimes times;
  start(times);
  if (!session.WaitShown()) {
    times.Stop();
    std::fprintf(stderr, "the movie did not show after an edit\n");
    return false;
  }
  const double total = times.Now();
  times.Stop();
  session.AddPageParts(times, total);
  figures.push_back(total);
  table.Add(times);
  return true;
}

void MeasureEdits(TSession& session, int rounds) {
  std::printf("\nedit to visible on %s, element \"%s\", %d rounds (load %s)\n",
              session.Form().Project().filePath.filename().string().c_str(), session.Key().c_str(), rounds,
              LoadAverage().c_str());
  std::vector<double> drags, oks, plains;
  TPartsTable dragTable, okTable, plainTable;
  for (int i = 0; i < rounds; ++i) {
    TimeOne(session, [&](TStepTimes& t) { session.Drag(t); }, drags, dragTable);
    TimeOne(session, [&](TStepTimes& t) { session.EditorOk(t); }, oks, okTable);
    TimeOne(session, [&](TStepTimes& t) { session.PlainLoad(t); }, plains, plainTable);
  }
  std::printf("load at the end: %s\n", LoadAverage().c_str());
  PrintFigures("drag to visible", drags);
  PrintFigures("editor OK to visible", oks);
  std::vector<double> edits = drags;
  edits.insert(edits.end(), oks.begin(), oks.end());
  PrintFigures("edit to visible (both)", edits);
  PrintFigures("plain load of the same movie", plains);
  dragTable.Print("drag to visible");
  okTable.Print("editor OK to visible");
  plainTable.Print("plain load");
  if (!plains.empty() && !edits.empty()) {
    std::printf("ratio drag-to-visible-vs-plain-load %.2f\n", Median(drags) / Median(plains));
    std::printf("ratio editor-ok-to-visible-vs-plain-load %.2f\n", Median(oks) / Median(plains));
    std::printf("ratio edit-to-visible-vs-plain-load %.2f\n", Median(edits) / Median(plains));
  }
  for (const std::string& message : session.Messages()) std::printf("message shown: %s\n", message.c_str());
}

// ---- soak

void Soak(TSession& session, int edits) {
  std::printf("\nsoak of %d edits on %s (load %s)\n", edits,
              session.Form().Project().filePath.filename().string().c_str(), LoadAverage().c_str());
  TMainForm& form = session.Form();
  double after50 = 0, heap50 = 0;
  int failures = 0;
  bool saved = false;
  std::vector<double> figures;
  TPartsTable ignored;
  for (int i = 1; i <= edits; ++i) {
    bool ok = true;
    switch (i % 4) {
      case 1: ok = TimeOne(session, [&](TStepTimes& t) { session.Drag(t); }, figures, ignored); break;
      case 2: ok = TimeOne(session, [&](TStepTimes& t) { session.EditorOk(t); }, figures, ignored); break;
      // Undo and Redo rebuild as the rebuild command, which shows the preview page: back to the designer.
      case 3: form.UndoCommand(); session.ShowDesignerPage(); break;
      case 0: form.RedoCommand(); session.ShowDesignerPage(); break;
    }
    if (!ok) ++failures;
    if (i % 100 == 0) {
      saved = saved ? form.SaveProjectToItsFile() : form.SaveProject();
      session.ShowDesignerPage();
    }
    if (i == 50) after50 = ResidentBytes(), heap50 = HeapInUseBytes();
    if (i % 100 == 0)
      std::printf("  %4d edits: resident %.1f MB, heap in use %.1f MB (load %s)\n", i, ResidentBytes() / 1e6,
                  HeapInUseBytes() / 1e6, LoadAverage().c_str());
  }
  const double after = ResidentBytes();
  std::printf("resident after 50 edits %.1f MB, after %d %.1f MB; %d edits did not show\n", after50 / 1e6, edits,
              after / 1e6, failures);
  std::printf("heap in use after 50 edits %.1f MB, after %d %.1f MB\n", heap50 / 1e6, edits, HeapInUseBytes() / 1e6);
  if (after50 > 0) std::printf("ratio soak-memory-%d-vs-50 %.2f\n", edits, after / after50);

  // The last save, read back and built headless.
  const fs::path file = kScratch / "saved.fls";
  TSiteProject project;
  TWorkspace workspace(kProgramDir, kScratch / "readback");
  std::vector<std::string> messages;
  TMessageOnlyView view([&](const std::string& text) { messages.push_back(text); });
  TRebuildPipeline pipeline(project, workspace, view);
  bool built = false;
  try {
    built = saved && pipeline.OpenProject(file) && fs::file_size(pipeline.MovieFile()) > 0;
  } catch (const std::exception& error) {
    std::printf("the last save does not read back: %s\n", error.what());
  }
  std::printf("the last save reads back and builds: %s (%zu messages)\n", built ? "yes" : "no", messages.size());
}

struct TOptions {
  int launches = 10, edits = 30, soak = 1000;
  std::string only;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--bare-window") == 0) return BareWindow(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the figures show as they come
  TOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--launches") options.launches = std::stoi(value);
    else if (name == "--edits") options.edits = std::stoi(value);
    else if (name == "--soak") options.soak = std::stoi(value);
    else if (name == "--only") options.only = value;
    else {
      std::fprintf(stderr, "usage: %s [--launches N] [--edits N] [--soak N] [--only launch|edit|soak]\n", argv[0]);
      return 2;
    }
  }
  std::string error;
  if (!marvique::test::EnsureDisplay(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  fs::create_directories(kScratch);
  PrepareWebEngine();
  QApplication app(argc, argv);
  const auto wanted = [&](const char* part) { return options.only.empty() || options.only == part; };
  try {
    if (wanted("launch")) MeasureLaunch(argv[0], options.launches);
    if (wanted("edit") || wanted("soak")) {
      const bench_sample::TLargestSample largest = bench_sample::LargestTemplateProject(kProgramDir, kScratch / "candidates");
      std::printf("\nlargest sample: %s, movie %ju bytes\n", largest.project.filename().string().c_str(),
                  largest.movieBytes);
      TSession session(largest.project);
      if (wanted("edit")) MeasureEdits(session, options.edits);
      if (wanted("soak")) Soak(session, options.soak);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_AppLatencyBench: %s\n", e.what());
    std::fflush(stdout);
    std::_Exit(1);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // Leaves without the static destructors, which would tear the web engine down after its application.
  std::_Exit(0);
}
