// What a published page tells link previews and search engines: the
// description from the project, the site address as typed, the tags, the
// sitemap and robots.txt, and publishing them into a folder.

#include "web/PageMeta.h"

#include <gtest/gtest.h>

#include "tests/web/WebTestUtil.h"
#include "web/PageBuilder.h"
#include "web/Publish.h"

namespace marvique {
namespace {

using namespace test;
using G = TSettingGroup;

// Each typed address goes through SiteAddress. A usable one is trimmed, its scheme lowercased, its
// spaces percent-encoded and a trailing slash added. Anything without an http or https scheme and
// a host, or with a query, a tab or characters that could close an HTML attribute, gives the empty
// string, which means no site address.
TEST(PageMeta, ASiteAddressIsAWebAddressEndingInASlashOrNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.org", "https://example.org/"},
      {"  HTTP://Example.org/album  ", "http://Example.org/album/"},
      {"https://example.org/my album/", "https://example.org/my%20album/"},
      {"", ""},
      {"example.org", ""},                        // no scheme
      {"javascript:alert(1)", ""},                // no other scheme
      {"ftp://example.org/", ""},
      {"https://", ""},                           // no host
      {"https:///path", ""},
      {"https://example.org/\"><script>", ""},    // nothing that leaves the attribute
      {"https://example.org/?page=1", ""},        // a folder, not a query
      {"https://exa\tmple.org", ""},
  };
  for (const auto& [typed, address] : cases) EXPECT_EQ(SiteAddress(typed), address) << typed;
}

TEST(PageMeta, ASummaryIsOnePlainLineCutAtAWord) {
  // With false the text is plain: runs of blanks, tabs and line breaks collapse to one space, and
  // the ends are trimmed.
  EXPECT_EQ(PlainSummary("  Two\r\n\r\nlines\tand  blanks ", false), "Two lines and blanks");
  // With true the text is HTML: tags are dropped, br becomes a space, and named, decimal and hex
  // references become their characters in UTF-8.
  EXPECT_EQ(PlainSummary("<p><b>Fish</b> &amp; chips<br>&#233;t&#xE9; &lt;3&nbsp;you</p>", true),
            "Fish & chips \xc3\xa9t\xc3\xa9 <3 you");
  EXPECT_EQ(PlainSummary("<b>as typed</b> &amp;", false), "<b>as typed</b> &amp;");  // a static text is plain
  // The limit counts the dots. "one two three" needs 13 characters, so the cut falls back to the
  // last whole word: 7 letters plus 3 dots make 10, which is within 12.
  EXPECT_EQ(PlainSummary("one two three four", false, 12), "one two...");
  // A text exactly at the limit is kept whole, with no dots.
  EXPECT_EQ(PlainSummary("one two three", false, 13), "one two three");
  // A single word longer than the limit is cut inside the word: 7 letters plus 3 dots fill exactly
  // 10.
  EXPECT_EQ(PlainSummary("abcdefghijklmnop", false, 10), "abcdefg...");  // one long word
  // Counted in characters, never cut inside one.
  const std::string e = "\xc3\xa9";
  // Six two-byte é's with a limit of 5 give two é's and the dots, five characters in all, so the
  // count is in code points rather than bytes.
  EXPECT_EQ(PlainSummary(e + e + e + e + e + e, false, 5), e + e + "...");
}

TEST(PageMeta, TheTagsCarryTheProjectsTextsAndOnlyRelativeAddressesWithoutASite) {
  TPageMeta meta{.title = "Caf\xc3\xa9 \"Le Bon\"", .description = "Coffee & <cake>", .pageFile = "my home.html",
                 .previewFile = "my home-preview.png", .previewWidth = 1200, .previewHeight = 663};
  // Texts are escaped for attributes, with é as a decimal reference and quotes as &quot;, while
  // file names in addresses are percent-encoded.
  std::string tags = PageMetaTags(meta);
  for (const char* expected : {
           "<meta name=\"description\" content=\"Coffee &amp; &lt;cake&gt;\">",
           "<meta property=\"og:type\" content=\"website\">",
           "<meta property=\"og:title\" content=\"Caf&#233; &quot;Le Bon&quot;\">",
           "<meta property=\"og:description\" content=\"Coffee &amp; &lt;cake&gt;\">",
           "<meta property=\"og:image\" content=\"my%20home-preview.png\">",
           "<meta property=\"og:image:width\" content=\"1200\">",
           "<meta property=\"og:image:height\" content=\"663\">",
           "<meta name=\"twitter:card\" content=\"summary_large_image\">",
       })
    EXPECT_NE(tags.find(expected), std::string::npos) << expected << "\n" << tags;
  EXPECT_EQ(tags.find("og:url"), std::string::npos);
  EXPECT_EQ(tags.find("canonical"), std::string::npos);
  // Searching for "http" catches any absolute address, whatever its tag.
  EXPECT_EQ(tags.find("http"), std::string::npos);  // no absolute address at all

  // A normalised site address, with its trailing slash, is joined to the page and preview files to
  // give the canonical link, og:url and an absolute og:image.
  meta.siteAddress = "https://example.org/album/";
  tags = PageMetaTags(meta);
  EXPECT_NE(tags.find("<link rel=\"canonical\" href=\"https://example.org/album/my%20home.html\">"), std::string::npos)
      << tags;
  EXPECT_NE(tags.find("<meta property=\"og:url\" content=\"https://example.org/album/my%20home.html\">"),
            std::string::npos);
  EXPECT_NE(tags.find("<meta property=\"og:image\" content=\"https://example.org/album/my%20home-preview.png\">"),
            std::string::npos);

  // Without a picture, a small card and no image tag.
  meta.previewFile.clear();
  // With no preview file, the Twitter card falls back from summary_large_image to summary.
  tags = PageMetaTags(meta);
  EXPECT_EQ(tags.find("og:image"), std::string::npos);
  EXPECT_NE(tags.find("<meta name=\"twitter:card\" content=\"summary\">"), std::string::npos);
}

TEST(PageMeta, TheDescriptionIsTheFieldElseTheFirstStaticOrHtmlText) {
  TSiteProject project;
  FillPageProject(project, 640, 480);
  // FillPageProject supplies the title, and an HTML text whose tags strip down to "Hi".
  EXPECT_EQ(PageMeta(project, "home.html").title, "Caf\xc3\xa9 [Title]");
  EXPECT_EQ(PageMeta(project, "home.html").description, "Hi");  // HTML text 1, its tags dropped
  // Once a static text holds something, it wins over the HTML text and is flattened to one line.
  project.SetTextBlock("TextMemo2", "Our  shop\r\nis open");
  EXPECT_EQ(PageMeta(project, "home.html").description, "Our shop is open");  // a static text comes first
  // A description typed in the options field wins over both and is kept as typed, not read as
  // HTML; escaping happens only when the tags are written.
  project.Settings().SetText(G::Options, "htmldescriptionedit", "Hand-made <chairs>");
  EXPECT_EQ(PageMeta(project, "home.html").description, "Hand-made <chairs>");  // as typed

  std::vector<std::string> messages;
  // An address without a scheme is refused: siteAddress stays empty, and exactly one message
  // quotes the typed text.
  project.Settings().SetText(G::Options, "htmlsiteaddressedit", "www.example.org");
  EXPECT_EQ(PageMeta(project, "home.html", [&](const std::string& m) { messages.push_back(m); }).siteAddress, "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\"www.example.org\""), std::string::npos) << messages[0];
}

TEST(PageMeta, TheSitemapListsThePagesUnderTheAddress) {
  // Each page file is percent-encoded and appended to the address, and the whole location is
  // XML-escaped, so & becomes &amp;.
  EXPECT_EQ(SitemapXml("https://example.org/a&b/", {"home.html", "my page.html"}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
            "  <url><loc>https://example.org/a&amp;b/home.html</loc></url>\n"
            "  <url><loc>https://example.org/a&amp;b/my%20page.html</loc></url>\n"
            "</urlset>\n");
  // Every path is allowed, and the sitemap sits directly under the site address.
  EXPECT_EQ(RobotsTxt("https://example.org/"), "User-agent: *\nAllow: /\nSitemap: https://example.org/sitemap.xml\n");
}

// Publishing: the tags in the page, the sitemap and robots.txt with a site
// address for every page of the folder, and a user's own robots.txt kept.
class PublishedMeta : public ::testing::Test {
 protected:
  void SetUp() override {
    FillPageProject(project_, 640, 480);
    WritePages(project_, workspace_);
    WriteFileBytes(dir_ / "work/temp.swf", "MOVIE");
  }
  // The page takes the movie's name, so home.swf gives home.html. The player is left out so the
  // folder holds only what these tests check.
  void PublishAs(const std::string& movie) {
    TPublishTarget target;
    target.moviePath = dir_ / "site" / movie;
    target.mode = TPublishMode::MovieAndPage;
    target.includePlayer = false;
    Publish(project_, workspace_, target, [&](const std::string& m) { messages_.push_back(m); });
  }
  TempDir dir_{"page-meta"};
  TWorkspace workspace_{FixtureProgram(), dir_ / "work"};
  TSiteProject project_;
  std::vector<std::string> messages_;
};

TEST_F(PublishedMeta, APageCarriesItsTagsAndASiteAddressBringsTheSitemap) {
  PublishAs("home.swf");
  std::string page = ReadFileBytes(dir_ / "site" / "home.html");
  EXPECT_NE(page.find("<meta name=\"description\" content=\"Hi\">"), std::string::npos) << page;
  EXPECT_NE(page.find("<meta property=\"og:title\" content=\"Caf&#233; [Title]\">"), std::string::npos);
  // Without a site address, neither file is published.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "site" / "sitemap.xml"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "site" / "robots.txt"));

  project_.Settings().SetText(G::Options, "htmlsiteaddressedit", "https://example.org/cafe");
  PublishAs("home.swf");
  // A second movie in the same folder must also appear in the sitemap, so it covers every page
  // published there, not only the latest.
  PublishAs("menu.swf");
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  page = ReadFileBytes(dir_ / "site" / "menu.html");
  EXPECT_NE(page.find("<link rel=\"canonical\" href=\"https://example.org/cafe/menu.html\">"), std::string::npos);
  const std::string sitemap = ReadFileBytes(dir_ / "site" / "sitemap.xml");
  EXPECT_NE(sitemap.find("<loc>https://example.org/cafe/home.html</loc>"), std::string::npos) << sitemap;
  EXPECT_NE(sitemap.find("<loc>https://example.org/cafe/menu.html</loc>"), std::string::npos) << sitemap;
  // The trailing slash comes from SiteAddress normalising the typed address.
  EXPECT_EQ(ReadFileBytes(dir_ / "site" / "robots.txt"), RobotsTxt("https://example.org/cafe/"));

  // The user's own robots.txt stays, with a message naming it.
  Touch(dir_ / "site2" / "robots.txt", "User-agent: *\nDisallow: /private/\n");
  // A fresh folder already holds a user's robots.txt. Publish keeps it unchanged, reports it in
  // one message, and still writes the sitemap.
  TPublishTarget target;
  target.moviePath = dir_ / "site2" / "home.swf";
  target.mode = TPublishMode::MovieAndPage;
  target.includePlayer = false;
  messages_.clear();
  Publish(project_, workspace_, target, [&](const std::string& m) { messages_.push_back(m); });
  EXPECT_EQ(ReadFileBytes(dir_ / "site2" / "robots.txt"), "User-agent: *\nDisallow: /private/\n");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("robots.txt"), std::string::npos) << messages_[0];
  EXPECT_TRUE(std::filesystem::exists(dir_ / "site2" / "sitemap.xml"));
}

}  // namespace
}  // namespace marvique
