// Replacing whole files: the content arrives, the old file's permissions stay,
// no temporary file is left behind, a failure names the file; and the data is
// forced to the disk for a user's file but not for an output every rebuild
// writes anew (the working folder's previews).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "project/FileIO.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "tests/support/TestPaths.h"
#include "web/PageBuilder.h"

// The fsync calls of this test program, counted on their way to the system.
static std::atomic<int> fsyncCalls{0};
extern "C" int fsync(int fd) {
  ++fsyncCalls;
  return int(syscall(SYS_fsync, fd));
}

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(FileIO, AWholeFileIsReplacedInPlaceSyncedOnlyWhenAsked) {
  const struct {
    TFileSync sync;
    int fsyncs;  // per write
  } cases[] = {{TFileSync::ToDisk, 1}, {TFileSync::Cached, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sync));
    TempDir dir("file-io");
    const fs::path file = dir / "page.htm";
    fsyncCalls = 0;
    WriteWholeFile(file, Bytes("first"), c.sync);
    ::chmod(file.c_str(), 0600);
    WriteWholeFile(file, Bytes("second, longer"), c.sync);
    EXPECT_EQ(fsyncCalls, 2 * c.fsyncs);
    EXPECT_EQ(ReadWholeFile(file), Bytes("second, longer"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"page.htm"}) << "a temporary file was left";

    try {
      WriteWholeFile(dir / "missing" / "page.htm", Bytes("x"), c.sync);
      ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const TProjectError& e) {
      EXPECT_NE(std::string(e.what()).find("missing/page.htm"), std::string::npos) << e.what();
    }
  }
}

TEST(FileIO, TheWorkingFoldersPagesAndThemeMediaAreWrittenWithoutWaitingForTheDisk) {
  for (int theme : {0, 5}) {  // a plain page; Gear, with images/ and css/ to copy
    SCOPED_TRACE(theme);
    TempDir dir("file-io-pages");
    TWorkspace workspace(ProgramDir(), dir.path());
    TSiteProject project;
    project.Settings().SetIndex(TSettingGroup::Options, "SWFOption_Webpage_Index", theme);
    fsyncCalls = 0;
    WritePages(project, workspace, [](const std::string&) {});
    EXPECT_TRUE(fs::exists(dir / "flashtemp.htm"));
    EXPECT_TRUE(fs::exists(dir / "flashtemp_center.htm"));
    EXPECT_EQ(theme != 0, fs::is_directory(dir / "css"));
    EXPECT_EQ(fsyncCalls, 0);
  }
}

}  // namespace
}  // namespace marvique::test
