/*
 * Helpers shared by the desktop program's tests: one QApplication, running the event loop for a
 * while, screenshot files, a generated one-clip movie and pixel checks, plus the tests' main.
 * EnsureApplication has to run before any widget or web view exists, and it prepares the web
 * engine before the application is made. NamedClipMovie builds raw tag bytes with the tiny SWF
 * helpers and hands them to Movie.
 */
#include "tests/app/AppTestSupport.h"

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
#include "tests/support/VirtualDisplay.h"
#include "tests/tools/PlayerTinySwf.h"

namespace marvique::test {

void EnsureApplication(bool display) {
  // Later calls return at once, so a call with `display` after one without it starts no display.
  if (QApplication::instance()) return;
  std::string error;
  if (display && !EnsureDisplay(&error)) throw std::runtime_error(error);
  PrepareWebEngine();
  static int argc = 1;
  static char name[] = "test_app";
  // argc and argv must stay valid as long as the QApplication lives, hence the statics.
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test process
}

void RunEvents(int ms) {
  QEventLoop loop;
  // The timer quits the local loop after `ms`; events are handled meanwhile.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::filesystem::path ScreenshotPath(const std::string& name) {
  std::filesystem::path dir = BinaryDir() / "test-screenshots" / "app";
  // Created on every call, so saving never fails on a missing folder.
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
  // The sprite body starts with its id and a frame count of 1, and its tags end with the End tag
  // (code 0).
  PutU16(sprite, kSprite);
  PutU16(sprite, 1);
  Append(sprite, Place(kShape, 1));
  Append(sprite, ShowFrame());
  Append(sprite, Tag(0, {}));
  // PlaceObject2 with a matrix and a name.
  Bytes place{0x02 | 0x04 | 0x20};
  PutU16(place, 1);
  PutU16(place, kSprite);
  // Pixels become twips: x = 10 gives 200.
  Append(place, Translate(x * 20, y * 20));
  place.insert(place.end(), name.begin(), name.end());
  place.push_back(0);

  std::vector<Bytes> tags = {SetBackground(0xffffff), RectangleShape(kShape, 0, 0, size, size, rgb), Tag(39, sprite),
                             Tag(26, place)};
  for (int f = 1; f <= frames; ++f) {
    // Only the last frame gets the action, before its ShowFrame: with frames 3, frames 1 and 2 are
    // plain.
    if (f == frames) tags.push_back(TraceAction({}, true));
    tags.push_back(ShowFrame());
  }
  return Movie(width, height, 12, static_cast<uint16_t>(frames), tags, version);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked after the write, so a failed open and a failed write both throw.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Masks away the alpha byte.
uint32_t PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

bool PixelNear(const QImage& image, int x, int y, uint32_t rgb, int tolerance) {
  // Points outside the image give false instead of reading out of range.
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
  // std::_Exit does not flush stdio buffers, so the test output is flushed first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(result);
}
