// The marvique program itself, started on a virtual display.

#include <QImage>

#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

TEST(Program, StartsAndShowsItsMainWindow) {
  EnsureApplication(true);  // for the virtual display the program uses too
  std::filesystem::path png = ScreenshotPath("program-main-window");
  std::filesystem::remove(png);
  CommandResult run = RunCommand(ShellQuote((ProgramDir() / "marvique").string()) + " --screenshot " +
                                 ShellQuote(png.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull()) << png;
  EXPECT_EQ(image.width(), 1024);
  EXPECT_EQ(image.height(), 768);
}

}  // namespace
}  // namespace marvique::test
