// Replacing whole files: the content arrives, the old file's permissions stay,
// no temporary file is left behind, a failure names the file; and the data is
// forced to the disk for a user's file but not for an output every rebuild
// writes anew (the working folder's previews).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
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

ino_t Inode(const fs::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(FileIO, AWholeFileIsReplacedInPlaceSyncedOnlyWhenAsked) {
  const struct {
    TFileSync sync;
    int fsyncs;  // per write
  } cases[] = {{TFileSync::ToDisk, 1}, {TFileSync::Working, 0}};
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
    std::vector<std::string> expected{"page.htm"};
    if (c.sync == TFileSync::Working) expected.insert(expected.begin(), ".page.htm.spare");
    std::vector<std::string> names = Names(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected) << "a temporary file was left";

    try {
      WriteWholeFile(dir / "missing" / "page.htm", Bytes("x"), c.sync);
      ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const TProjectError& e) {
      EXPECT_NE(std::string(e.what()).find("missing/page.htm"), std::string::npos) << e.what();
    }
  }
}

// A working output is written over its spare, which then swaps names with it:
// each write gives exactly its bytes, longer or shorter than the last; a reader
// that opened the file before a write reads the old content whole; and the
// space the file takes is reused, not given back and taken anew.
TEST(FileIO, AWorkingOutputIsSwappedWithItsSpareSoAnOpenReaderKeepsTheOldContent) {
  TempDir dir("file-io-spare");
  const fs::path file = dir / "temp.swf";
  const std::string first(100000, 'a'), second(20, 'b'), third(60000, 'c');
  WriteWholeFile(file, Bytes(first), TFileSync::Working);
  const ino_t firstInode = Inode(file);
  FILE* reader = std::fopen(file.c_str(), "rb");
  ASSERT_NE(reader, nullptr);
  WriteWholeFile(file, Bytes(second), TFileSync::Working);
  EXPECT_EQ(ReadWholeFile(file), Bytes(second));
  std::string seen(first.size() + 1, '\0');
  seen.resize(std::fread(seen.data(), 1, seen.size(), reader));
  std::fclose(reader);
  EXPECT_EQ(seen.size(), first.size()) << "the reader's file was cut";
  EXPECT_EQ(seen, first) << "the reader's file was written over";

  WriteWholeFile(file, Bytes(third), TFileSync::Working);
  EXPECT_EQ(ReadWholeFile(file), Bytes(third));
  EXPECT_EQ(Inode(file), firstInode) << "the third write did not go into the first file's space";
  EXPECT_EQ(ReadWholeFile(dir / ".temp.swf.spare"), Bytes(second));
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
