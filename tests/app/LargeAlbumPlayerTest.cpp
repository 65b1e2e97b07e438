// A project of a real site's size in the main window on a virtual display:
// the photo album with 960 distinct photos opens, takes a designer's move and
// is saved, and through each the window goes on answering: a timer of 20 ms
// keeps ticking while the rebuild runs. A window that stood still for a
// rebuild of several seconds would show one long gap instead.

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "app/StageDesigner.h"
#include "app/WebEngineSetup.h"
#include "authoring/ImageBuffer.h"
#include "authoring/ImageJPEG.h"
#include "project/FileIO.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

constexpr int kPhotos = 960;

// `count` distinct photos of 160 x 120: each its own pair of colours in bands
// that cross at its own angle.
std::vector<fs::path> WritePhotos(const fs::path& folder, int count) {
  fs::create_directories(folder);
  std::vector<fs::path> files;
  for (int i = 0; i < count; ++i) {
    TImageBuffer photo(160, 120, TSWFRGBARec{0, 0, 0, 255});
    const uint8_t a[3] = {uint8_t(i * 37), uint8_t(i * 91), uint8_t(i * 53)};
    const uint8_t b[3] = {uint8_t(255 - a[0]), uint8_t(128 + i), uint8_t(i * 7)};
    for (int32_t y = 0; y < photo.Height(); ++y) {
      auto row = photo.Row(y);
      for (int32_t x = 0; x < photo.Width(); ++x) {
        const bool band = ((x * (1 + i % 5) + y * (1 + i % 7)) / 16) % 2 == 0;
        for (int c = 0; c < 3; ++c) row[size_t(x) * 4 + c] = band ? a[c] : b[c];
      }
    }
    char name[32];
    std::snprintf(name, sizeof name, "photo_%03d.jpg", i + 1);
    files.push_back(folder / name);
    WriteFileBytes(files.back(), [&] {
      const std::vector<uint8_t> bytes = EncodeJPEG(photo, 80);
      return std::string(bytes.begin(), bytes.end());
    }());
  }
  return files;
}

// The library's photo album project with its photo list replaced.
void WriteAlbumProject(const std::vector<fs::path>& photos, const fs::path& file) {
  std::string text = ReadFileBytes(ProgramDir() / "default_template" / "photo_album.fls");
  const size_t open = text.find("<Photos>"), close = text.find("</Photos>");
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  std::string list;
  for (const fs::path& photo : photos) list += photo.string() + "\r\n";
  text.replace(open + 8, close - open - 8, list);
  WriteFileBytes(file, text);
}

// The ticks of a 20 ms timer while `work` runs: how many, and the longest
// time the window went without one (from the start to the first tick, between
// ticks, from the last tick to the end).
struct TTicks {
  int count = 0;
  qint64 longestGapMs = 0;
  qint64 totalMs = 0;
};
TTicks TicksDuring(const std::function<void()>& work) {
  QElapsedTimer clock;
  qint64 last = 0;
  TTicks ticks;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    ticks.longestGapMs = std::max(ticks.longestGapMs, now - last);
    last = now;
    ++ticks.count;
  });
  timer.start();
  clock.start();
  work();
  ticks.totalMs = clock.elapsed();
  ticks.longestGapMs = std::max(ticks.longestGapMs, ticks.totalMs - last);
  return ticks;
}

TEST(LargeAlbumPlayer, The960PhotoAlbumOpensTakesAMoveAndSavesWhileTheWindowKeepsAnswering) {
  EnsureApplication(true);
  TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
  TempDir work("large-album");
  const std::vector<fs::path> photos = WritePhotos(work / "photos", kPhotos);
  WriteAlbumProject(photos, work / "album.fls");

  std::vector<std::string> messages;
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work / "working");
  options.startupDelayMs = 0;
  options.dialogs.showMessage = [&](const QString& text) { messages.push_back(text.toStdString()); };
  options.dialogs.showWarning = options.dialogs.showMessage;
  options.dialogs.chooseProjectToSave = [&](const QString&) { return QString::fromStdString((work / "saved.fls").string()); };
  TMainForm form(std::move(options));
  form.resize(1280, 1000);
  form.show();
  ASSERT_TRUE(WaitUntil([&] { return form.StartUpDone(); }, 30000)) << "the start-up did not run";

  // The longest a window may stand still here, whatever the machine's load:
  // a window frozen for the rebuild would stand still for all of its
  // composition, 5 to 10 seconds for 960 photos on a loaded machine. (The
  // player's bridging of the 13 MB movie is still one stretch of 0.5 to 2 s.)
  constexpr qint64 kStandStillMs = 2500;
  auto expectAnswering = [&](const char* what, const TTicks& ticks) {
    SCOPED_TRACE(what);
    std::printf("[  TICKS   ] %s: %lld ms, %d ticks, longest gap %lld ms\n", what, (long long)ticks.totalMs,
                ticks.count, (long long)ticks.longestGapMs);
    EXPECT_GE(ticks.count, int(ticks.totalMs / kStandStillMs)) << "the timer hardly ticked";
    EXPECT_LT(ticks.longestGapMs, kStandStillMs) << "the window stood still";
  };

  bool opened = false;
  expectAnswering("open", TicksDuring([&] { opened = form.OpenProjectFile(work / "album.fls"); }));
  ASSERT_TRUE(opened) << (messages.empty() ? "" : messages.back());
  EXPECT_TRUE(messages.empty()) << messages.front();
  const TSiteElement* album = form.Project().FindElement("SlideShow");
  ASSERT_NE(album, nullptr);
  const int x = form.Project().Settings().Integer(G::Slideshow, "photox");

  form.Designer().Select("SlideShow");
  expectAnswering("move", TicksDuring([&] { form.Designer().MoveSelection(4, 3); }));
  EXPECT_EQ(form.Project().Settings().Integer(G::Slideshow, "photox"), x + 4);

  bool saved = false;
  expectAnswering("save", TicksDuring([&] { saved = form.SaveProject(); }));
  ASSERT_TRUE(saved);
  TSiteProject readBack;
  readBack.OpenFile(work / "saved.fls");
  EXPECT_EQ(readBack.TextBlockLines("Photos").size(), size_t(kPhotos));
  EXPECT_EQ(readBack.Settings().Integer(G::Slideshow, "photox"), x + 4);
  EXPECT_TRUE(fs::file_size(work / "working" / "temp.swf") > size_t(kPhotos) * 1000) << "every photo is in the movie";
}

}  // namespace
}  // namespace marvique::test
