#pragma once
// What the tests of the desktop program share: the application object, a
// virtual display for the web views, the test movies and screenshot files.

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace marvique::test {

// Creates the QApplication on first use (web engine prepared first). With
// `display`, a virtual X display (Xvfb) is started first when DISPLAY is unset
// and the platform is not chosen by QT_QPA_PLATFORM; the test fails when none
// can be had.
void EnsureApplication(bool display);

// Lets the event loop run for `ms` milliseconds.
void RunEvents(int ms);

// Where the view tests keep their screenshots: <build>/test-screenshots/app/NAME.png.
std::filesystem::path ScreenshotPath(const std::string& name);
void SaveScreenshot(const QImage& image, const std::string& name);

// A movie of `width` x `height` pixels on a white stage with one movie clip
// instance named `name`: a `size`-pixel square of colour `rgb` with its
// corner at the clip's origin, placed at (x, y). The main timeline has
// `frames` frames at 12 frames a second and stops on the last.
std::vector<uint8_t> NamedClipMovie(int width, int height, const std::string& name, int x, int y, int size,
                                    uint32_t rgb, int frames = 1, uint8_t version = 8);

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// The colour of a pixel as 0xRRGGBB.
uint32_t PixelAt(const QImage& image, int x, int y);
// True when every channel is within `tolerance` of `rgb`.
bool PixelNear(const QImage& image, int x, int y, uint32_t rgb, int tolerance = 24);

}  // namespace marvique::test
