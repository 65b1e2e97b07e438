// The page as published: the program's markers as HTML comments, what a
// template lacks for HTML5 added, the player's script tags; and the fallback
// content inside the movie's <object> (texts and the movie's links).

#include <gtest/gtest.h>

#include "tests/web/WebTestUtil.h"
#include "web/PageBuilder.h"
#include "web/Publish.h"

namespace marvique {
namespace {

using namespace test;
using G = TSettingGroup;

// Program markers of the form <!...> become HTML comments outside style and script. Real comments
// stay untouched, and a "--" inside a marker is split to "- -". Text between markers, such as
// x--y, keeps its "--".
TEST(PublishedPage, MarkersBecomeCommentsAndStyleAndScriptStayAsTheyAre) {
  const std::string page =
      "<html><head><title>T</title><style>#a { /*<!width>*/width: 1px;/*<!width/>*/ }</style>\r\n"
      "<script>if (a <!b) {}</script></head><body>\r\n"
      "<!SWF Begin><div></div><!SWF End><! [Post Begin]>x--y<! [Post End]><!-- kept <!a> -->"
      "<!a--b>\r\n</body></html>";
  // Empty options mean no player folder and no icon. So neither ruffle.js nor an icon link appears
  // in this page, as the last check shows.
  std::string out = PublishedPageText(page, {});
  // A template without a doctype or lang gets "<!DOCTYPE html>" and lang="en" added before its own
  // head.
  EXPECT_TRUE(out.starts_with("<!DOCTYPE html>\r\n<html lang=\"en\"><head>")) << out;
  EXPECT_NE(out.find("<!--SWF Begin--><div></div><!--SWF End--><!-- [Post Begin]-->x--y<!-- [Post End]-->"
                     "<!-- kept <!a> --><!--a- -b-->"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("/*<!width>*/width: 1px;/*<!width/>*/"), std::string::npos);
  EXPECT_NE(out.find("if (a <!b) {}"), std::string::npos);
  EXPECT_NE(out.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"), std::string::npos);
  // A noscript block with a style for #Layer101 is added for pages viewed without scripts.
  EXPECT_NE(out.find("<noscript><style>#Layer101"), std::string::npos);
  EXPECT_EQ(out.find("ruffle.js"), std::string::npos);
  // The fitting script closes the body.
  EXPECT_LT(out.find("body.style.transform"), out.find("</body>"));
  // The fitting script comes after the last converted marker, that is, at the end of the body.
  EXPECT_GT(out.find("body.style.transform"), out.find("<!--a- -b-->"));

  // The movie's <param> elements become the player's configuration.
  std::string object = PublishedPageText(
      "<html><head></head><body><object data=\"a.swf\">\r\n<param name=\"movie\" value=\"a.swf\">\r\n"
      "<PARAM NAME=\"Quality\" VALUE=\"autohigh\">\r\n<param name=\"menu\" value=\"false\">\r\n"
      "<param name=\"wmode\" value='opaque'>\r\n<param name=\"FlashVars\" value=\"a=1&b=</script>\">\r\n"
      "fallback</object></body></html>",
      {.playerFolder = "ruffle"});
  // The param elements are removed from the object, leaving only the fallback text inside it.
  EXPECT_NE(object.find("<object data=\"a.swf\">\r\nfallback</object>"), std::string::npos) << object;
  EXPECT_NE(object.find("window.RufflePlayer.config = Object.assign({quality: \"high\", menu: false, wmode: "
                        "\"opaque\", parameters: \"a=1&b=\\u003c/script>\", autoplay: \"on\""),
            std::string::npos)
      << object;

  // A template that has them keeps its own doctype, lang and viewport.
  std::string full = PublishedPageText(
      "<!DOCTYPE html>\r\n<html lang=\"de\"><head><meta name=\"viewport\" content=\"width=900\"></head>"
      "<body></body></html>",
      {.playerFolder = "ruffle", .iconFile = "my page-icon.png"});
  // Searching from position 1 finds no second doctype, so the template's own doctype is the only
  // one.
  EXPECT_EQ(full.find("<!DOCTYPE html>", 1), std::string::npos);
  EXPECT_NE(full.find("<html lang=\"de\">"), std::string::npos);
  // The template's own viewport (width=900) is kept and no second viewport is added.
  EXPECT_EQ(full.find("initial-scale"), std::string::npos);
  EXPECT_LT(full.find("<script src=\"ruffle/ruffle.js\"></script>"), full.find("</head>"));
  // Nothing over the movie; the sound gate is in place before the player
  // comes; the icon beside the page is linked.
  EXPECT_NE(full.find("unmuteOverlay: \"hidden\""), std::string::npos);
  EXPECT_EQ(full.find("unmuteOverlay: \"visible\""), std::string::npos);
  // The order is the sound gate, then the player's configuration, then the player's script, so
  // each is set before the next one loads.
  EXPECT_LT(full.find("window.marviqueSoundOn"), full.find("window.RufflePlayer.config"));
  EXPECT_LT(full.find("window.RufflePlayer.config"), full.find("ruffle/ruffle.js"));
  EXPECT_NE(full.find("<link rel=\"icon\" type=\"image/png\" href=\"my%20page-icon.png\">"), std::string::npos) << full;
  EXPECT_NE(full.find("<link rel=\"apple-touch-icon\" href=\"my%20page-icon.png\">"), std::string::npos);
  // This refers back to the first page, which was built without an icon file.
  EXPECT_EQ(out.find("rel=\"icon\""), std::string::npos);
}

TEST(FallbackContent, TextsAndTheMovieLinksNestedWithTheirTargets) {
  TSiteProject project;
  FillPageProject(project, 640, 480);  // buttons 1, 3 and 20 linked
  TSettingStore& s = project.Settings();
  s.SetText(G::Options, "htmltitleedit", "Fish & <Chips>");
  // Index 0 here turns into target="_blank" on button 3's link in the list below.
  s.SetIndex(G::Button, "buttontarget3", 0);  // _blank
  project.SetTextBlock("TextMemo2", "Fresh \"daily\"\r\nsince 1920");
  // Leading signs nest the entries. One sign puts Menu under Home, two put Fish under Menu, and
  // Contact has none, so it is back at the top level.
  project.SetTextBlock("MemoListbox1",
                       "[Home] url=\"index.html\"\r\n+[Menu] url=\"menu.html\"\r\n-+[Fish] url=\"fish.html\"\r\n"
                       "[Contact] url=\"mailto:a@b.c?x=1&y=2\"\r\n");
  // D3 button 2 gets a link with target index 3, which becomes "_top". Its two caption lines are
  // joined with a space.
  s.SetIndex(G::D3Button, "buttonindex2", 1);
  s.SetText(G::D3Button, "buttonurl2", "spin.html");
  s.SetIndex(G::D3Button, "buttontarget2", 3);
  project.SetButtonCaption(G::D3Button, 2, {"Spin", "me"});

  std::string html = FallbackContent(project, false);
  // On the stage's colour (here the solid page colour, dark), with light text.
  EXPECT_TRUE(html.starts_with("<div class=\"FlashFallback\" style=\"background-color: #1234AB; color: #F4F4F4; --fallback-panel: rgba(18, 52, 171, 0.85);\">"))
      << html;
  EXPECT_NE(html.find("<h1>Fish &amp; &lt;Chips&gt;</h1>"), std::string::npos) << html;
  EXPECT_NE(html.find("<p>Fresh &quot;daily&quot;<br>since 1920</p>"), std::string::npos) << html;
  // The HTML text layer keeps its markup inside its own div rather than being escaped.
  EXPECT_NE(html.find("<div class=\"FlashFallbackText\"><b>Hi</b></div>"), std::string::npos) << html;
  // The menu's links come first, then the D3 button's link, then the buttons' links, each with its
  // target. The & in the mailto query is escaped as &amp;.
  EXPECT_NE(html.find("<ul class=\"FlashNavigation\">\r\n<li><a href=\"index.html\">Home</a>"
                      "<ul>\r\n<li><a href=\"menu.html\">Menu</a><ul>\r\n<li><a href=\"fish.html\">Fish</a>"
                      "</li></ul></li></ul></li>\r\n"
                      "<li><a href=\"mailto:a@b.c?x=1&amp;y=2\">Contact</a></li>\r\n"
                      "<li><a href=\"spin.html\" target=\"_top\">Spin me</a></li>\r\n"
                      "<li><a href=\"a.htm\" target=\"_blank\">Home</a></li>\r\n"
                      "<li><a href=\"b.htm\" target=\"_blank\">Two Lines</a></li>\r\n"
                      "<li><a href=\"z.htm\" target=\"_blank\">Last</a></li></ul>"),
            std::string::npos)
      << html;

  // The link over the whole stage replaces the buttons and the carousel.
  s.SetFlag(G::Options, "buttonurlenabled0", true);
  // With the whole-stage link on, the list holds that one link captioned with the page title.
  // Target index 1 adds no target attribute, and the menu's links stay.
  s.SetText(G::Options, "buttonurl0", "https://example.org/");
  s.SetIndex(G::Options, "buttontarget0", 1);
  html = FallbackContent(project, false);
  EXPECT_NE(html.find("<li><a href=\"https://example.org/\">Fish &amp; &lt;Chips&gt;</a></li>"), std::string::npos)
      << html;
  EXPECT_EQ(html.find("spin.html"), std::string::npos);
  EXPECT_EQ(html.find("a.htm"), std::string::npos);
  EXPECT_NE(html.find("fish.html"), std::string::npos);

  // A themed page takes the shop's title; a project without links has no list.
  TSiteProject empty;
  empty.Settings().SetText(G::Shop, "shopping_htmltitleedit", "Shop");
  // Setting every button's index to 0, from 1 to 20, leaves the project with no button links.
  for (int n = 1; n <= 20; ++n) empty.Settings().SetIndex(G::Button, ButtonSettingName("buttonindex", n), 0);
  // The second argument asks for the themed page, which takes its title from the Shop group
  // instead of htmltitleedit.
  html = FallbackContent(empty, true);
  EXPECT_NE(html.find("<h1>Shop</h1>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<nav>"), std::string::npos) << html;
}

TEST(FallbackContent, StandsInsideTheObjectOfBothPages) {
  TempDir dir("fallback-pages");
  // The library folder of the sources serves as the program folder, so the real templates are
  // used.
  TWorkspace workspace(SourceDir() / "library", dir / "work");
  TSiteProject project;
  FillPageProject(project, 640, 480);
  // Both the plain page and the page built with the "slate" theme are checked in their centred
  // form.
  for (const std::string& page : {BuildPlainPage(project, workspace).centred,
                                  BuildThemedPage(project, workspace, "slate").centred}) {
    size_t object = page.find("<object"), fallback = page.find("class=\"FlashFallback\""),
           end = page.find("</object>");
    EXPECT_LT(object, fallback);
    EXPECT_LT(fallback, end);
    // The placeholder token is replaced in both pages, not left in the output.
    EXPECT_EQ(page.find(kFallbackToken), std::string::npos);
  }
}

}  // namespace
}  // namespace marvique
