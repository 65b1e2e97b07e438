// The marvique program itself, started on a virtual display.

#include <QImage>

#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

TEST(Program, StartsRunsItsStartUpAndShowsItsMainWindow) {
  EnsureApplication(true);  // for the virtual display the program uses too
  std::filesystem::path png = ScreenshotPath("program-main-window");
  std::filesystem::remove(png);
  TempDir work("app-program");
  // The screenshot is taken a second after the start-up has finished.
  CommandResult run = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(work.path().string()) + " " +
                                 ShellQuote((ProgramDir() / "marvique").string()) + " --startup-delay 200 --screenshot " +
                                 ShellQuote(png.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull()) << png;
  EXPECT_GE(image.width(), 1024);
  EXPECT_GE(image.height(), 768);

  CommandResult bad = RunCommand(ShellQuote((ProgramDir() / "marvique").string()) + " --startup-delay soon");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--startup-delay"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace marvique::test
