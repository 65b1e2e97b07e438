// Installing the program: `cmake --install` into a fresh prefix gives programs
// that find their library in share/marvique/ with nothing of the build tree
// baked in, a desktop entry, icons, the project file type and AppStream data
// that the desktop's own tools accept; CPack makes a .deb of the same.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

constexpr char kId[] = "org.marvique.Marvique";

CommandResult Shell(const std::string& commandLine) { return RunCommand(commandLine + " 2>&1"); }

bool Executable(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH);
}

// One install shared by the checks of this file (it copies the whole library).
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir("install");
    prefix_ = dir_->path() / "prefix";
    result_ = Shell("cmake --install " + ShellQuote(BinaryDir().string()) + " --strip --prefix " +
                  ShellQuote(prefix_.string()));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(result_.exitCode, 0) << result_.out; }

  static fs::path Share() { return prefix_ / "share"; }

  static inline TempDir* dir_ = nullptr;
  static inline fs::path prefix_;
  static inline CommandResult result_;
};

TEST_F(Installed, ProgramsSitInBinAndTheLibraryInShare) {
  EXPECT_TRUE(Executable(prefix_ / "bin" / "marvique-cli"));
#ifdef MARVIQUE_HAS_APP
  EXPECT_TRUE(Executable(prefix_ / "bin" / "marvique"));
#endif
  const fs::path library = Share() / "marvique";
  for (const char* item : {"templates", "albumboader", "photos/icon", "sound", "default_template/blank.fls",
                           "mc_thumb/html", "prevswf", "demo.swf", "ruffle/ruffle.js"})
    EXPECT_TRUE(fs::exists(library / item)) << item;
  // The programs, their icons and what a run from the build tree made stay out of the library.
  for (const char* item : {"marvique", "marvique-cli", "icons", "temp"})
    EXPECT_FALSE(fs::exists(library / item)) << item;
  // Library files are data: readable by all, executable by none.
  struct stat info {};
  ASSERT_EQ(::stat((library / "demo.swf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644);
}

TEST_F(Installed, TheInstalledCliBuildsASampleFromAnotherFolderWithItsOwnLibrary) {
  const fs::path elsewhere = dir_->path() / "elsewhere", work = dir_->path() / "work", out = dir_->path() / "out";
  fs::create_directories(elsewhere);
  CommandResult run = Shell("cd " + ShellQuote(elsewhere.string()) + " && MARVIQUE_WORK_DIR=" +
                          ShellQuote(work.string()) + " " + ShellQuote((prefix_ / "bin/marvique-cli").string()) +
                          " build sample1 --out " + ShellQuote(out.string()) + " --html");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_GT(fs::file_size(out / "sample1.swf"), 1000u);
  EXPECT_TRUE(fs::exists(out / "sample1.html"));
  // The player's files published beside the page come from the installed library.
  EXPECT_EQ(ReadFileBytes(out / "ruffle/ruffle.js"), ReadFileBytes(Share() / "marvique/ruffle/ruffle.js"));
  // Nothing was written into the installed library.
  EXPECT_FALSE(fs::exists(Share() / "marvique/temp"));
}

TEST_F(Installed, NoPathOfTheBuildTreeIsBakedIntoThePrograms) {
  for (const char* program : {"marvique-cli", "marvique"}) {
    const fs::path file = prefix_ / "bin" / program;
    if (!fs::exists(file)) continue;
    const std::string bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes.find(BinaryDir().string()), std::string::npos) << program;
    EXPECT_EQ(bytes.find(ProgramDir().string()), std::string::npos) << program;
  }
}

TEST_F(Installed, DesktopEntryIconsFileTypeAndAppStreamDataPassTheirValidators) {
  const fs::path desktop = Share() / "applications" / (std::string(kId) + ".desktop");
  const fs::path metainfo = Share() / "metainfo" / (std::string(kId) + ".metainfo.xml");
  CommandResult check = Shell("desktop-file-validate " + ShellQuote(desktop.string()));
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out, "") << "hints and warnings count as faults";
  check = Shell("appstreamcli validate --no-net " + ShellQuote(metainfo.string()));
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out.find("W:"), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("I:"), std::string::npos) << check.out;

  // Every icon size of the theme, each a PNG of its size, and the scalable drawing.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png = Share() / "icons/hicolor" / dim / "apps" / (std::string(kId) + ".png");
    ASSERT_TRUE(fs::exists(png)) << png;
    const std::string bytes = ReadFileBytes(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
      return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
             (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), uint32_t(size)) << dim;
    EXPECT_EQ(be32(20), uint32_t(size)) << dim;
  }
  EXPECT_TRUE(fs::exists(Share() / "icons/hicolor/scalable/apps" / (std::string(kId) + ".svg")));

  // The desktop's caches, made from the installed files: *.fls is the project
  // type, and the project type opens with the desktop entry.
  check = Shell("update-mime-database " + ShellQuote((Share() / "mime").string()));
  ASSERT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(ReadFileBytes(Share() / "mime/globs2").find("application/x-marvique-project:*.fls"), std::string::npos);
  check = Shell("update-desktop-database " + ShellQuote((Share() / "applications").string()));
  ASSERT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(ReadFileBytes(Share() / "applications/mimeinfo.cache")
                .find("application/x-marvique-project=" + std::string(kId) + ".desktop"),
            std::string::npos);
}

// The .deb: the installed files under /usr, and dependencies on the libraries
// the programs link (found by dpkg-shlibdeps) and on the fonts they use.
TEST(Package, TheDebCarriesTheInstallAndItsDependencies) {
  TempDir dir("package");
  CommandResult run = Shell("cd " + ShellQuote(BinaryDir().string()) + " && cpack -G DEB -B " +
                          ShellQuote(dir.path().string()));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << run.out;

  CommandResult info = Shell("dpkg-deb --field " + ShellQuote(deb.string()) + " Package Depends Description");
  ASSERT_EQ(info.exitCode, 0) << info.out;
  EXPECT_NE(info.out.find("Package: marvique"), std::string::npos) << info.out;
  // The description reads as one text (no list separators of the build's language in it).
  EXPECT_NE(info.out.find("button bars with memo panels"), std::string::npos) << info.out;
  EXPECT_EQ(info.out.find(';'), std::string::npos) << info.out;
  for (const char* dependency : {"libc6", "libqt6widgets6", "libqt6webenginewidgets6", "libjpeg62-turbo",
                                 "libpng16-16", "libfreetype6", "libfontconfig1", "fonts-liberation",
                                 "fonts-wqy-microhei", "hicolor-icon-theme"})
    EXPECT_NE(info.out.find(dependency), std::string::npos) << dependency << " in\n" << info.out;

  CommandResult contents = Shell("dpkg-deb --contents " + ShellQuote(deb.string()));
  ASSERT_EQ(contents.exitCode, 0) << contents.out;
  for (std::string path : {"./usr/bin/marvique-cli", "./usr/share/marvique/demo.swf",
                           "./usr/share/marvique/default_template/sample1.fls",
                           "./usr/share/marvique/ruffle/ruffle.js",
                           "./usr/share/applications/org.marvique.Marvique.desktop",
                           "./usr/share/mime/packages/org.marvique.Marvique.xml",
                           "./usr/share/metainfo/org.marvique.Marvique.metainfo.xml",
                           "./usr/share/icons/hicolor/48x48/apps/org.marvique.Marvique.png"})
    EXPECT_NE(contents.out.find(path + "\n"), std::string::npos) << path;
  // The desktop's caches are the system's to make (its packages' triggers do it).
  EXPECT_EQ(contents.out.find("mimeinfo.cache"), std::string::npos);
  EXPECT_EQ(contents.out.find("/mime/globs"), std::string::npos);
}

}  // namespace
}  // namespace marvique::test
