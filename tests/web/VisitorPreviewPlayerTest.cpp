// A published site's preview picture and what it is for: two gallery pages
// published by marvique-cli with --preview into one folder (the album with a
// site address), their pictures as the movies play, the link-preview tags
// naming them, the sitemap, and the view of a visitor without JavaScript or
// without WebAssembly: the picture where the movie would be, with the page's
// texts over it.
// The screenshots stay in the build tree (test-screens/web/preview-*.png).

#include <gtest/gtest.h>

#include <set>

#include "project/SiteProject.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"
#include "web/PageMeta.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

fs::path Screens() { return BinaryDir() / "test-screens" / "web"; }

struct TPublished {
  const char* name;
  int stageWidth, stageHeight;
};
constexpr TPublished kPages[] = {{"shape_photo_frames", 800, 520}, {"photo_album", 0, 0}};

class VisitorPreview : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir("visitor-preview");
    for (const TPublished& page : kPages) {
      TSiteProject project;
      project.OpenFile(ProgramDir() / "default_template" / (std::string(page.name) + ".fls"));
      if (std::string(page.name) == "photo_album")
        project.Settings().SetText(G::Options, "htmlsiteaddressedit", "https://example.org/trips");
      project.SaveToFile(*dir_ / (std::string(page.name) + ".fls"));
      CommandResult run = RunCommand(
          "MARVIQUE_WORK_DIR=" + ShellQuote((*dir_ / "work").string()) + " " + ShellQuote(CliPath().string()) +
          " build " + ShellQuote((*dir_ / (std::string(page.name) + ".fls")).string()) + " --out " +
          ShellQuote(Site().string()) + " --html --preview");
      ASSERT_EQ(run.exitCode, 0) << run.err;
      ASSERT_EQ(run.err, "") << page.name;  // the picture was made
    }
  }
  static void TearDownTestSuite() { delete dir_; }
  static fs::path Site() { return *dir_ / "site"; }
  static TempDir* dir_;
};
TempDir* VisitorPreview::dir_ = nullptr;

// How many distinct colours (to 4 bits a channel) a picture has.
size_t Colours(const PngImage& image) {
  std::set<uint32_t> seen;
  for (int y = 0; y < image.height; y += 3)
    for (int x = 0; x < image.width; x += 3) seen.insert(image.Rgb(x, y) & 0xF0F0F0);
  return seen.size();
}

TEST_F(VisitorPreview, EachPageHasAPictureOfItsMovieThatTheTagsNameAndVisitorsWithoutScriptsSee) {
  for (const TPublished& page : kPages) {
    SCOPED_TRACE(page.name);
    const std::string preview = std::string(page.name) + kPreviewSuffix;
    PngImage picture = ReadPng(Site() / preview);
    EXPECT_GE(picture.width, 1200);
    EXPECT_GT(Colours(picture), 40u) << "a flat picture";
    if (page.stageWidth) {
      EXPECT_NEAR(double(picture.height) / picture.width, double(page.stageHeight) / page.stageWidth, 0.01);
    }
    const std::string html = ReadFileBytes(Site() / (std::string(page.name) + ".html"));
    const bool site = std::string(page.name) == "photo_album";
    const std::string image = (site ? "https://example.org/trips/" : "") + preview;
    EXPECT_NE(html.find("<meta property=\"og:image\" content=\"" + image + "\">"), std::string::npos) << html;
    EXPECT_NE(html.find("<meta property=\"og:image:width\" content=\"" + std::to_string(picture.width) + "\">"),
              std::string::npos);
    // The frames are described by their first HTML text; the album has no text to describe it.
    const size_t description = html.find("<meta name=\"description\" content=\"");
    EXPECT_EQ(description != std::string::npos, !site);
    if (!site) EXPECT_NE(html.find("Photographs of the seasons, framed", description), html.find('>', description));
    for (const char* tag : {"<meta property=\"og:title\" content=\"Photo ",
                            "<meta property=\"og:type\" content=\"website\">",
                            "<meta name=\"twitter:card\" content=\"summary_large_image\">"})
      EXPECT_NE(html.find(tag), std::string::npos) << tag;
    EXPECT_EQ(html.find("og:url") != std::string::npos, site);
  }
  const std::string sitemap = ReadFileBytes(Site() / "sitemap.xml");
  EXPECT_NE(sitemap.find("<loc>https://example.org/trips/photo_album.html</loc>"), std::string::npos) << sitemap;
  EXPECT_NE(sitemap.find("<loc>https://example.org/trips/shape_photo_frames.html</loc>"), std::string::npos);

  // Without JavaScript, and with scripts but without WebAssembly (where no
  // player can run): where the movie would be, its picture (compared at a
  // corner the texts leave free), the title readable over it.
  for (const bool scripts : {false, true})
    for (const TPublished& page : kPages) {
      SCOPED_TRACE(std::string(page.name) + (scripts ? ", no WebAssembly" : ", no JavaScript"));
      PlayerOptions options;
      options.width = 1280;
      options.height = 800;
      options.noScripts = !scripts;
      options.noWasm = scripts;
      options.webRoot = Site();
      options.text = true;
      options.boxes = {"FlashMovie"};
      PlayerResult result =
          RenderPage(Site() / (std::string(page.name) + ".html"),
                     Screens() / ("preview-" + std::string(scripts ? "nowasm-" : "noscript-") + page.name + ".png"),
                     options);
      ASSERT_TRUE(PlayedOk(result));
      for (const PlayerFailedRequest& failed : result.failedRequests)
        ADD_FAILURE() << failed.why << " " << failed.url;
      ASSERT_TRUE(result.boxes.count("FlashMovie"));
      const PlayerBox box = result.boxes.at("FlashMovie");
      PngImage shot = ReadPng(result.png), picture = ReadPng(Site() / (std::string(page.name) + kPreviewSuffix));
      // Points near the lower right corner of the movie's place, in the picture and on the page.
      int near = 0, points = 0;
      for (double fx : {0.80, 0.88, 0.95})
        for (double fy : {0.80, 0.88, 0.95}) {
          ++points;
          const uint32_t want = picture.Rgb(int(fx * picture.width), int(fy * picture.height));
          near += PixelNear(shot, box.left + int(fx * box.width), box.top + int(fy * box.height), want, 40) ? 1 : 0;
        }
      EXPECT_GE(near, points - 2) << "the picture does not show where the movie would be";
      EXPECT_NE(result.text.find("Photo"), std::string::npos) << result.text;
    }

  // On a phone, as a visitor's browser plays it: every file there (the icon,
  // the picture is not asked for), the page as wide as the screen.
  PlayerOptions phone;
  phone.width = 390;
  phone.height = 844;
  phone.touch = true;
  phone.asIs = true;
  phone.webRoot = Site();
  phone.waitMs = 2000;
  PlayerResult result = RenderPage(Site() / "shape_photo_frames.html", Screens() / "preview-phone.png", phone);
  ASSERT_TRUE(PlayedOk(result));
  for (const PlayerFailedRequest& failed : result.failedRequests) ADD_FAILURE() << failed.why << " " << failed.url;
  EXPECT_LE(result.pageWidth, 390);
}

}  // namespace
}  // namespace marvique::test
