// The published folder as a whole: the player's web files in ruffle/ (or not),
// an older site of the same page replaced without stale files while other
// pages' and the user's files stay, nothing written outside the folder, and
// the folders that publishing refuses.

#include <gtest/gtest.h>

#include "tests/web/WebTestUtil.h"
#include "web/PageBuilder.h"
#include "web/Publish.h"
#include "web/SiteFolder.h"

namespace marvique {
namespace {

using namespace test;
namespace fs = std::filesystem;
using G = TSettingGroup;

// A program folder with the fixture's templates and themes and a player.
class PublishSite : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(FixtureProgram(), dir_ / "program", fs::copy_options::recursive);
    for (const char* name : {"ruffle.js", "core.ruffle.abc.js", "0123.wasm", "LICENSE_MIT", "package.json",
                             "ruffle.js.map"})
      Touch(dir_ / "program/ruffle" / name, name);
    FillPageProject(project_, 640, 480);
    target_.moviePath = dir_ / "site" / "home.swf";
    target_.mode = TPublishMode::MovieAndPage;
  }
  void PublishNow() {
    WritePages(project_, workspace_);
    WriteFileBytes(dir_ / "work/temp.swf", "MOVIE");
    Publish(project_, workspace_, target_, [&](const std::string& m) { messages_.push_back(m); });
  }
  std::string Page() { return ReadFileBytes(target_.PagePath()); }

  TempDir dir_{"publish-site"};
  TWorkspace workspace_{dir_ / "program", dir_ / "work"};
  TSiteProject project_;
  TPublishTarget target_;
  std::vector<std::string> messages_;
};

TEST_F(PublishSite, ThePlayerComesAlongUnlessLeftOut) {
  PublishNow();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Listing(dir_ / "site"),
            (std::vector<std::string>{".marvique-site", "home-icon.png", "home.html", "home.swf", "ruffle",
                                      "ruffle/0123.wasm", "ruffle/LICENSE_MIT", "ruffle/core.ruffle.abc.js",
                                      "ruffle/ruffle.js"}));
  EXPECT_EQ(ReadFileBytes(dir_ / "site/ruffle/0123.wasm"), "0123.wasm");
  std::string page = Page();
  size_t script = page.find("<script src=\"ruffle/ruffle.js\"></script>");
  ASSERT_NE(script, std::string::npos) << page;
  EXPECT_LT(script, page.find("</head>"));
  EXPECT_LT(page.find("window.RufflePlayer.config"), script);

  // Left out: the page loads no player, and the copy of the last publish goes.
  target_.includePlayer = false;
  PublishNow();
  EXPECT_EQ(Listing(dir_ / "site"),
            (std::vector<std::string>{".marvique-site", "home-icon.png", "home.html", "home.swf"}));
  EXPECT_EQ(Page().find("ruffle.js"), std::string::npos);

  // A program folder without the player says so and publishes the rest.
  fs::remove_all(dir_ / "program/ruffle");
  target_.includePlayer = true;
  PublishNow();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find((dir_ / "program/ruffle/ruffle.js").string()), std::string::npos) << messages_[0];
  EXPECT_EQ(Page().find("ruffle.js"), std::string::npos);
}

TEST_F(PublishSite, ASecondPublishRemovesOnlyItsOwnStaleFiles) {
  project_.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 5);  // Gear: images/ and css/
  Touch(dir_ / "pics/old.jpg", "old picture");
  project_.SetTextBlock("StaticMemo1", "<img src=\"file://" + (dir_ / "pics/old.jpg").string() + "\">");
  PublishNow();
  ASSERT_TRUE(fs::exists(dir_ / "site/images/old.jpg"));
  ASSERT_TRUE(fs::exists(dir_ / "site/css/gear.css"));

  // Another page of the same site shares the theme and the player.
  TPublishTarget home = target_;
  target_.moviePath = dir_ / "site" / "about.swf";
  project_.SetTextBlock("StaticMemo1", "about");
  PublishNow();
  Touch(dir_ / "site/images/mine.png", "the user's own picture");

  // Home again, now without a theme or a picture, and with an older player.
  fs::rename(dir_ / "program/ruffle/0123.wasm", dir_ / "program/ruffle/4567.wasm");
  target_ = home;
  project_.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 0);
  project_.SetTextBlock("StaticMemo1", "plain");
  PublishNow();
  EXPECT_EQ(Listing(dir_ / "site"),
            (std::vector<std::string>{".marvique-site", "about-icon.png", "about.html", "about.swf", "css",
                                      "css/gear.css", "home-icon.png", "home.html", "home.swf", "images",
                                      "images/gear.svg", "images/mine.png", "ruffle", "ruffle/0123.wasm",
                                      "ruffle/4567.wasm", "ruffle/LICENSE_MIT", "ruffle/core.ruffle.abc.js",
                                      "ruffle/ruffle.js"}));

  // About again, also plain: now nothing needs the theme or the older player.
  target_.moviePath = dir_ / "site" / "about.swf";
  PublishNow();
  EXPECT_EQ(Listing(dir_ / "site"),
            (std::vector<std::string>{".marvique-site", "about-icon.png", "about.html", "about.swf",
                                      "home-icon.png", "home.html", "home.swf", "images", "images/mine.png",
                                      "ruffle", "ruffle/4567.wasm", "ruffle/LICENSE_MIT",
                                      "ruffle/core.ruffle.abc.js", "ruffle/ruffle.js"}));
}

TEST_F(PublishSite, NothingIsWrittenThroughALinkThatLeadsOut) {
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directories(dir_ / "site");
  fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "site/images");
  Touch(dir_ / "pics/a.jpg", "picture");
  project_.SetTextBlock("StaticMemo1", "<img src=\"file://" + (dir_ / "pics/a.jpg").string() + "\">");
  try {
    PublishNow();
    ADD_FAILURE() << "expected an error";
  } catch (const TProjectError& e) {
    EXPECT_NE(std::string(e.what()).find("outside the folder"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));

  // Nor does a list of earlier files that names files elsewhere remove them.
  Touch(dir_ / "elsewhere/keep.txt", "keep");
  Touch(dir_ / "keep.txt", "keep");
  WriteFileBytes(dir_ / "site/.marvique-site",
                 "home.swf\timages/keep.txt\nhome.swf\t../keep.txt\nhome.swf\t" + (dir_ / "keep.txt").string() + "\n");
  project_.SetTextBlock("StaticMemo1", "no pictures");
  PublishNow();
  EXPECT_EQ(ReadFileBytes(dir_ / "elsewhere/keep.txt"), "keep");
  EXPECT_EQ(ReadFileBytes(dir_ / "keep.txt"), "keep");
}

TEST_F(PublishSite, TheProgramAndWorkingFoldersAndTheirParentsAreRefused) {
  WritePages(project_, workspace_);
  WriteFileBytes(dir_ / "work/temp.swf", "MOVIE");
  auto before = Listing(dir_.path());
  struct Case {
    fs::path folder;
    const char* says;
  } cases[] = {
      {dir_ / "program", "is the program folder"},
      {dir_ / "work", "is the working folder"},
      {dir_.path(), "holds the program folder"},
      {dir_ / "work/../program/./", "is the program folder"},
      {fs::path("/"), "holds the program folder"},
  };
  for (const Case& c : cases) {
    target_.moviePath = c.folder / "home.swf";
    try {
      Publish(project_, workspace_, target_);
      ADD_FAILURE() << "expected an error for " << c.folder;
    } catch (const TProjectError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Listing(dir_.path()), before);
  // A folder inside the working folder is an ordinary target.
  EXPECT_NO_THROW(CheckPublishFolder(dir_ / "work/site", workspace_));
}

}  // namespace
}  // namespace marvique
