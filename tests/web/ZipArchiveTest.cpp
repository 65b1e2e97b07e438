// ZIP archives, read back by Info-ZIP's unzip (an independent reader): names
// with folders and non-ASCII letters, deflated and stored entries, an empty
// file, the archive's integrity; names a host would misplace are refused.

#include "web/ZipArchive.h"

#include <gtest/gtest.h>

#include <random>

#include "project/SettingStore.h"
#include "tests/support/TestPaths.h"

namespace marvique {
namespace {

using namespace test;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ZipArchive, UnzipReadsBackEveryEntryExactly) {
  TempDir dir("zip-archive");
  std::string page;
  for (int i = 0; i < 200; ++i) page += "<p>line " + std::to_string(i) + " of a page that compresses well</p>\n";
  std::string noise(5000, '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = char(random());
  const std::vector<std::pair<std::string, std::string>> files = {
      {"index.html", page}, {"ruffle/core.wasm", noise}, {"images/caf\xc3\xa9 1.jpg", "a picture"}, {"empty.txt", ""}};
  TZipArchive zip;
  for (const auto& [name, content] : files) zip.Add(name, Bytes(content));
  std::vector<uint8_t> archive = zip.Finish();
  WriteFileBytes(dir / "site.zip", std::string(archive.begin(), archive.end()));
  EXPECT_LT(archive.size(), page.size() / 3 + noise.size() + 1000);  // the page deflated, the noise stored

  const std::string zipFile = ShellQuote((dir / "site.zip").string());
  CommandResult test = RunCommand("unzip -tq " + zipFile);
  EXPECT_EQ(test.exitCode, 0) << test.out << test.err;
  CommandResult list = RunCommand("unzip -Z1 " + zipFile);
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, "index.html\nruffle/core.wasm\nimages/caf\xc3\xa9 1.jpg\nempty.txt\n");
  for (const auto& [name, content] : files) {
    CommandResult read = RunCommand("unzip -p " + zipFile + " " + ShellQuote(name));
    EXPECT_EQ(read.exitCode, 0) << name << read.err;
    EXPECT_TRUE(read.out == content) << name;
  }
  // Unpacked, the files are readable by everyone (a web server's user too).
  CommandResult unpack = RunCommand("cd " + ShellQuote(dir.path().string()) + " && mkdir out && cd out && unzip -q ../site.zip && stat -c %a index.html");
  EXPECT_EQ(unpack.out, "644\n") << unpack.err;
}

TEST(ZipArchive, NamesAHostWouldMisplaceAreRefused) {
  for (const char* name : {"", "/etc/passwd", "../up.html", "a/../../b", "a\\b.html", "a//b", "./a", "folder/"}) {
    TZipArchive zip;
    EXPECT_THROW(zip.Add(name, Bytes("x")), TProjectError) << name;
  }
  TZipArchive zip;
  zip.Add("a.html", Bytes("x"));
  EXPECT_THROW(zip.Add("a.html", Bytes("y")), TProjectError);
}

}  // namespace
}  // namespace marvique
