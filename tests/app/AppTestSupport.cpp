#include "tests/app/AppTestSupport.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/WebEngineSetup.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/PlayerTinySwf.h"

namespace marvique::test {

namespace {

// Starts Xvfb on a free display number (it reports the number it took) and
// points DISPLAY at it. The display ends when the test program does: were it
// stopped first, the web engine's threads could find their connection broken
// and end the program with an error after every test had passed.
bool StartVirtualDisplay(std::string* error) {
  int fds[2];
  if (pipe(fds) != 0) {
    *error = "pipe failed";
    return false;
  }
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the test program is already gone
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    waitpid(pid, nullptr, 0);
    *error = "Xvfb did not start (install it with scripts/install-deps)";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace

void EnsureApplication(bool display) {
  if (QApplication::instance()) return;
  if (display && !std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    std::string error;
    if (!StartVirtualDisplay(&error)) throw std::runtime_error(error);
  }
  PrepareWebEngine();
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test process
}

void RunEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::filesystem::path ScreenshotPath(const std::string& name) {
  std::filesystem::path dir = BinaryDir() / "test-screenshots" / "app";
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

void SaveScreenshot(const QImage& image, const std::string& name) {
  ASSERT_TRUE(image.save(QString::fromStdString(ScreenshotPath(name).string()), "PNG")) << name;
}

std::vector<uint8_t> NamedClipMovie(int width, int height, const std::string& name, int x, int y, int size,
                                    uint32_t rgb, int frames, uint8_t version) {
  using namespace tiny;
  constexpr uint16_t kShape = 1, kSprite = 2;
  // DefineSprite: the square at depth 1, one frame.
  Bytes sprite;
  PutU16(sprite, kSprite);
  PutU16(sprite, 1);
  Append(sprite, Place(kShape, 1));
  Append(sprite, ShowFrame());
  Append(sprite, Tag(0, {}));
  // PlaceObject2 with a matrix and a name.
  Bytes place{0x02 | 0x04 | 0x20};
  PutU16(place, 1);
  PutU16(place, kSprite);
  Append(place, Translate(x * 20, y * 20));
  place.insert(place.end(), name.begin(), name.end());
  place.push_back(0);

  std::vector<Bytes> tags = {SetBackground(0xffffff), RectangleShape(kShape, 0, 0, size, size, rgb), Tag(39, sprite),
                             Tag(26, place)};
  for (int f = 1; f <= frames; ++f) {
    if (f == frames) tags.push_back(TraceAction({}, true));
    tags.push_back(ShowFrame());
  }
  return Movie(width, height, 12, static_cast<uint16_t>(frames), tags, version);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

uint32_t PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

bool PixelNear(const QImage& image, int x, int y, uint32_t rgb, int tolerance) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
  return ColourDistance(PixelAt(image, x, y), rgb) <= tolerance;
}

}  // namespace marvique::test

// The tests' main: runs the tests and leaves without running the static
// destructors, which would tear the web engine down after its application is
// gone; the virtual display, if one was started, ends with the program.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(result);
}
