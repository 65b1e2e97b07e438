// Publishing: the two modes, the movie name in the page, local pictures turned
// relative, theme media beside the page, an older site replaced, and a target
// that cannot be written.

#include "web/Publish.h"

#include <gtest/gtest.h>

#include "tests/web/WebTestUtil.h"
#include "web/PageBuilder.h"

namespace marvique {
namespace {

using namespace test;
namespace fs = std::filesystem;
using G = TSettingGroup;

// Each test gets a fresh temporary folder, a working folder at dir_/work and a project filled for
// a 640 x 480 page. It publishes to dir_/site/home.swf unless the test moves the target.
class Publishing : public ::testing::Test {
 protected:
  void SetUp() override {
    FillPageProject(project_, 640, 480);
    // The page path is derived from the movie path by swapping the extension, so home.swf gives
    // home.html.
    target_.moviePath = dir_ / "site" / "home.swf";
    target_.includePlayer = false;  // the fixture program has none; PublishSiteTest covers it
  }
  // Rebuilds the page and a stand-in movie into the working folder.
  void Rebuild() {
    WritePages(project_, workspace_);
    // The movie is only the five bytes "MOVIE", so a published copy can be compared byte for byte
    // with what the working folder held.
    WriteFileBytes(dir_ / "work/temp.swf", "MOVIE");
  }
  // Puts the given HTML into the StaticMemo1 text block and publishes movie and page, collecting
  // each message in messages_. It returns the page as written. messages_ is never cleared here, so
  // a test that publishes twice must clear it between calls.
  std::string PublishPage(const std::string& htmlText) {
    project_.SetTextBlock("StaticMemo1", htmlText);
    Rebuild();
    target_.mode = TPublishMode::MovieAndPage;
    Publish(project_, workspace_, target_, [&](const std::string& m) { messages_.push_back(m); });
    return ReadFileBytes(target_.PagePath());
  }
  std::string Url(const fs::path& file) { return "file://" + ReplaceAll(file.string(), " ", "%20"); }

  // The fields are initialised in the order they are declared, so dir_ must come before
  // workspace_, which builds its folder from it.
  TempDir dir_{"publish"};
  TWorkspace workspace_{FixtureProgram(), dir_ / "work"};
  TSiteProject project_;
  // Default-constructed, the target writes no page and turns local pictures relative, as the tests
  // below that leave these fields alone rely on.
  TPublishTarget target_;
  std::vector<std::string> messages_;
};

// With the default mode and no theme, only the movie and the .marvique-site file land in the site
// folder: no page and no icon.
TEST_F(Publishing, MovieOnlyWithoutThemeWritesTheMovieAlone) {
  Rebuild();
  Publish(project_, workspace_, target_);
  EXPECT_EQ(Listing(dir_ / "site"), (std::vector<std::string>{".marvique-site", "home.swf"}));
  EXPECT_EQ(ReadFileBytes(target_.moviePath), "MOVIE");
}

// Index 5 selects a theme. Even in movie-only mode, its css and images are copied, and the
// absolute background picture is copied into images/ under its own file name.
TEST_F(Publishing, MovieOnlyWithThemeAlsoCopiesTheThemeMedia) {
  project_.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 5);  // Gear
  Touch(dir_ / "pics/bg.jpg", "background");
  project_.Settings().SetText(TSettingGroup::Options, "html_background_image_edit",
                               (dir_ / "pics/bg.jpg").string());
  Rebuild();
  Publish(project_, workspace_, target_);
  // Listing gives every path inside the folder, relative to it and sorted, folders included.
  EXPECT_EQ(Listing(dir_ / "site"), (std::vector<std::string>{".marvique-site", "css", "css/gear.css", "home.swf",
                                                              "images", "images/bg.jpg", "images/gear.svg"}));
  EXPECT_EQ(ReadFileBytes(dir_ / "site/images/bg.jpg"), "background");
}

TEST_F(Publishing, PageEmbedsTheMovieNameOnce) {
  target_.moviePath = dir_ / "site" / "mytemp.swf";
  std::string page = PublishPage("");
  EXPECT_EQ(target_.PagePath(), dir_ / "site" / "mytemp.html");
  EXPECT_NE(page.find("data=\"mytemp.swf\""), std::string::npos) << page;
  EXPECT_EQ(page.find("mymytemp"), std::string::npos);
  // The first "temp.swf\"" must be the one inside "mytemp.swf\"", two characters in. That shows
  // the page has no bare temp.swf reference before it.
  EXPECT_EQ(page.find("temp.swf\""), page.find("mytemp.swf\"") + 2);
  EXPECT_EQ(page.find("\r "), std::string::npos);  // read line by line and joined with CR LF again
  EXPECT_NE(page.find("\r\n"), std::string::npos);
}

// The icon goes beside the page, named after the movie, and the page links
// it, so that a browser asks for no /favicon.ico.
TEST_F(Publishing, ThePageLinksItsIconBesideIt) {
  // The space is kept in the icon's file name but written as %20 in the page's link.
  target_.moviePath = dir_ / "site" / "my page.swf";
  std::string page = PublishPage("");
  const std::string icon = ReadFileBytes(dir_ / "site" / "my page-icon.png");
  // Every PNG file begins with the byte 0x89 followed by "PNG", so this shows a real picture was
  // written.
  EXPECT_TRUE(icon.starts_with("\x89PNG")) << icon.substr(0, 8);
  EXPECT_NE(page.find("<link rel=\"icon\" type=\"image/png\" href=\"my%20page-icon.png\">"), std::string::npos)
      << page;
  EXPECT_LT(page.find("rel=\"icon\""), page.find("</head>"));
}

// The preview picture is played by the player harness; one that fails (here
// a stand-in that plays for half a second and gives up) leaves the page
// without a picture and says why, naming what the harness printed. Meanwhile
// the window hears each step and is called while it waits.
TEST_F(Publishing, APreviewPictureThatFailsLeavesThePageWithoutOneAndSaysWhy) {
  const fs::path harness = dir_ / "harness";
  fs::create_directories(harness);
  WriteFileBytes(harness / "render.mjs",
                 "setTimeout(() => { console.error('player: no browser on this machine'); process.exit(3); }, 500);\n");
  ASSERT_EQ(setenv("MARVIQUE_PLAYER_DIR", harness.c_str(), 1), 0);
  std::vector<std::string> steps;
  int waits = 0;
  // step receives the text of each stage; waiting is counted each time it is called while the
  // harness runs.
  TPublishProgress progress{.step = [&](const std::string& text) { steps.push_back(text); },
                            .waiting = [&] { ++waits; }};
  Rebuild();
  target_.mode = TPublishMode::MovieAndPage;
  target_.previewPicture = true;
  Publish(project_, workspace_, target_, [&](const std::string& m) { messages_.push_back(m); }, progress);
  unsetenv("MARVIQUE_PLAYER_DIR");

  EXPECT_EQ(steps, (std::vector<std::string>{"Writing home.swf ...", "Writing home.html ...",
                                             "Playing the page for its preview picture ..."}));
  // Five calls during the harness's half second means the window is called at least about every
  // 100 ms.
  EXPECT_GE(waits, 5) << "the window was not called while the harness played";
  // The failure gives exactly one message, which begins with a fixed sentence and carries what the
  // harness printed to stderr.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("The page's preview picture could not be made: ")) << messages_[0];
  EXPECT_NE(messages_[0].find("no browser on this machine"), std::string::npos) << messages_[0];
  // No picture file is left beside the page, and the page has no og:image meta element pointing at
  // one.
  EXPECT_FALSE(fs::exists(dir_ / "site" / "home-preview.png"));
  const std::string page = ReadFileBytes(target_.PagePath());
  EXPECT_EQ(page.find("og:image"), std::string::npos);
  EXPECT_EQ(page.find("home-preview.png"), std::string::npos);
}

// One file is referred to twice, and two different files share the base name pic.jpg. The text
// ends with a Windows path outside any img tag.
TEST_F(Publishing, LocalPicturesAreCopiedAndReferredToRelatively) {
  Touch(dir_ / "my pics/pic one.jpg", "one");
  Touch(dir_ / "a/pic.jpg", "first");
  Touch(dir_ / "b/pic.jpg", "second");
  std::string page =
      PublishPage("<img src=\"" + Url(dir_ / "my pics/pic one.jpg") + "\"> <img src=\"" +
                  Url(dir_ / "my pics/pic one.jpg") + "\"><img src=\"" + Url(dir_ / "a/pic.jpg") +
                  "\"><img src=\"" + Url(dir_ / "b/pic.jpg") + "\"> C:\\notes\\here");
  EXPECT_TRUE(messages_.empty());
  // Both pic.jpg files map to the same images/pic.jpg, so the copy made later overwrites the
  // earlier one, as the last check confirms.
  EXPECT_NE(page.find("<img src=\"images/pic%20one.jpg\"> <img src=\"images/pic%20one.jpg\">"
                      "<img src=\"images/pic.jpg\"><img src=\"images/pic.jpg\"> C:/notes/here"),
            std::string::npos)
      << page;
  // Every backslash of the page became a slash; the description in the head
  // keeps the text as typed.
  EXPECT_EQ(page.find('\\', page.find("</head>")), std::string::npos);
  // The description is in the head, before the point where the backslash search above begins.
  EXPECT_NE(page.find("<meta name=\"description\" content=\"C:\\notes\\here\">"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir_ / "site/images/pic one.jpg"), "one");
  EXPECT_EQ(ReadFileBytes(dir_ / "site/images/pic.jpg"), "second");  // the one copied last
}

TEST_F(Publishing, AMissingPictureLeavesThePageUnconverted) {
  Touch(dir_ / "pics/ok.jpg");
  std::string html = "<img src=\"" + Url(dir_ / "pics/ok.jpg") +
                     "\"><img src=\"C:\\Pics\\a%20b.jpg\"> back\\slash <img src=\"c:\\lower.jpg\">";
  std::string page = PublishPage(html);
  EXPECT_EQ(messages_, std::vector<std::string>{"Error URL found:\r\nC:\\Pics\\a b.jpg"});
  EXPECT_NE(page.find(html), std::string::npos) << page;  // backslashes and all

  messages_.clear();
  html = "<img src=\"" + Url(dir_ / "pics/ok.jpg") + "\"> <img src=\"" + Url(dir_ / "pics/gone.jpg") +
         "\"> a\\b";
  page = PublishPage(html);
  EXPECT_EQ(messages_, std::vector<std::string>{"Error URL found:\r\n" + (dir_ / "pics/gone.jpg").string()});
  EXPECT_NE(page.find(html), std::string::npos) << page;
  EXPECT_TRUE(fs::exists(dir_ / "site/images/ok.jpg"));  // copied before the miss, and left there

  // A lower-case drive letter is no local reference: only its backslashes change.
  messages_.clear();
  page = PublishPage("<img src=\"c:\\lower.jpg\">");
  EXPECT_TRUE(messages_.empty());
  EXPECT_NE(page.find("<img src=\"c:/lower.jpg\">"), std::string::npos);
}

TEST_F(Publishing, WithoutTheRelativePathsBoxThePageIsCopiedAsItIs) {
  Touch(dir_ / "pics/ok.jpg");
  target_.relativePaths = false;
  std::string html = "<img src=\"" + Url(dir_ / "pics/ok.jpg") + "\"> a\\b";
  std::string page = PublishPage(html);
  EXPECT_NE(page.find(html), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "site/images"));
}

// An older site with a theme's files, a read-only page and a file of the user's own. Publishing
// overwrites the movie, page and theme picture and keeps notes.txt.
TEST_F(Publishing, AnOlderSiteIsReplacedCleanly) {
  project_.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 5);
  Touch(dir_ / "site/home.swf", "OLD MOVIE");
  Touch(dir_ / "site/home.html", "OLD PAGE");
  Touch(dir_ / "site/images/gear.svg", "OLD PICTURE");
  Touch(dir_ / "site/notes.txt", "the user's own file");
  // The old page loses its write permission, yet the new page still takes its place.
  fs::permissions(dir_ / "site/home.html", fs::perms::owner_read | fs::perms::group_read);
  std::string page = PublishPage("new text");
  EXPECT_EQ(ReadFileBytes(dir_ / "site/home.swf"), "MOVIE");
  EXPECT_NE(page.find("new text"), std::string::npos);
  EXPECT_NE(page.find("data=\"home.swf\""), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir_ / "site/images/gear.svg"),
            ReadFileBytes(FixtureProgram() / "mc_thumb/html/Gear/images/gear.svg"));
  EXPECT_EQ(ReadFileBytes(dir_ / "site/notes.txt"), "the user's own file");
  EXPECT_EQ(Listing(dir_ / "site"),
            (std::vector<std::string>{".marvique-site", "css", "css/gear.css", "home-icon.png", "home.html", "home.swf",
                                      "images", "images/gear.svg", "notes.txt"}));  // no temporary files
}

// A plain file named blocker stands where a folder must be created, so dir_/blocker/site cannot
// exist. In both modes Publish throws TProjectError naming that folder.
TEST_F(Publishing, AnUnwritableTargetSaysSoAndLeavesTheWorkingFolderAlone) {
  Rebuild();
  auto before = Listing(dir_ / "work");
  // The page that Rebuild wrote is read before the failing publishes, so its content can be
  // compared afterwards.
  std::string page = ReadFileBytes(dir_ / "work/flashtemp_center.htm");
  Touch(dir_ / "blocker", "a file where a folder must go");
  for (TPublishMode mode : {TPublishMode::MovieOnly, TPublishMode::MovieAndPage}) {
    target_.mode = mode;
    target_.moviePath = dir_ / "blocker/site/home.swf";
    try {
      Publish(project_, workspace_, target_);
      // ADD_FAILURE does not stop the test, so the loop still tries the other mode.
      ADD_FAILURE() << "expected an error";
    } catch (const TProjectError& e) {
      // The expected path is joined with "/", so this check assumes POSIX separators.
      EXPECT_NE(std::string(e.what()).find(dir_.path().string() + "/blocker/site"), std::string::npos)
          << e.what();
    }
  }
  // A movie path that is a folder.
  fs::create_directories(dir_ / "site/home.swf");
  target_.moviePath = dir_ / "site/home.swf";
  try {
    Publish(project_, workspace_, target_);
    ADD_FAILURE() << "expected an error";
  } catch (const TProjectError& e) {
    // The movie path must appear in the error inside double quotes.
    EXPECT_NE(std::string(e.what()).find("\"" + target_.moviePath.string() + "\""), std::string::npos)
        << e.what();
  }
  // None of the failed publishes added, removed or changed anything in the working folder.
  EXPECT_EQ(Listing(dir_ / "work"), before);
  EXPECT_EQ(ReadFileBytes(dir_ / "work/temp.swf"), "MOVIE");
  EXPECT_EQ(ReadFileBytes(dir_ / "work/flashtemp_center.htm"), page);
}

// The default target is HOME/Documents/home.swf in movie-only mode with relative paths on. Without
// HOME, it falls back to "Marvique Site" in the system temp folder.
TEST(PublishTarget, DefaultIsHomeSwfInTheDocumentsFolder) {
  TempDir dir("publish-default");
  // Builds an environment lookup that answers only for HOME and returns nullopt for every other
  // name.
  auto env = [](std::optional<std::string> home) -> TEnvironmentLookup {
    return [home](const char* name) -> std::optional<std::string> {
      return std::string(name) == "HOME" ? home : std::nullopt;
    };
  };
  // The temporary folder stands as the workspace's program folder.
  TPublishTarget target = DefaultPublishTarget(TWorkspace(dir.path(), env("/h")));
  EXPECT_EQ(target.moviePath, fs::path("/h/Documents/home.swf"));
  EXPECT_EQ(target.PagePath(), fs::path("/h/Documents/home.html"));
  EXPECT_EQ(target.mode, TPublishMode::MovieOnly);
  EXPECT_TRUE(target.relativePaths);
  // Never the program folder, which publishing refuses.
  EXPECT_EQ(DefaultPublishTarget(TWorkspace(dir.path(), env(std::nullopt))).moviePath,
            fs::temp_directory_path() / "Marvique Site" / "home.swf");
}

}  // namespace
}  // namespace marvique
