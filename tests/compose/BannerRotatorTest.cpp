// The banner rotator and the dock image menu: both documents for a small
// product list written fragment by fragment as the components read them
// (the side of the menu, the dock's show/auto choices, titles with and
// without a tag, captions with the buy-now link, descriptions cut to 256
// characters), and the holder in the page movie with its exported pictures,
// its component and the message of a missing picture.

#include <gtest/gtest.h>

#include "compose/ComponentProtocol.h"
#include "compose/ElementBuilders.h"
#include "compose/ShopBuilders.h"
#include "swf/Filters.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// One product record in the field order that ProductRows reads. Every row has price 2.5, price
// text $2.50 and tag colour 255, so only the name, picture, tag and description vary.
std::string Row(const std::string& name, const std::string& pic, const std::string& tag, const std::string& desc) {
  return "<cat>Trips</cat><pname>" + name + "</pname><pic>" + pic + "</pic><desc>" + desc +
         "</desc><price>2.5</price><pricetext>$2.50</pricetext><tagColor>255</tagColor><tag>" + tag + "</tag>";
}

TEST(BannerRotatorDocuments, BothDocumentsAreWrittenPartByPart) {
  TSiteProject p;
  TSettingStore& s = p.Settings();
  // The left-side view of the bottom-menu rotator, which is what puts "left" into menuPosition.
  s.SetFlag(G::Shop, "banner_rotator_List_left", true);
  s.SetText(G::Shop, "flash_shopping_email", "owner@shop.example");
  // The first name holds UTF-8 "é" and the second holds a "<". The first description mixes a line
  // break with a bare "&". Together they exercise URL encoding, HTML escaping and the tag span.
  p.SetTextBlock("Shopping_Memo", Row("Caf\xC3\xA9", "a.jpg", "NONE", "Warm<BR />& sweet") + "\r\n" +
                                      Row("Lake <3", "b.jpg", "Hot", "x") + "\r\n");
  TRotatorDocuments d = RotatorDocuments(p, ProductRows(p));

  // The PayPal link percent-encodes the address's "@" and each UTF-8 byte of the name. Its amount
  // is the row's price, not the price text.
  const std::string link1 = "https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&business=owner%40shop.example"
                            "&item_name=Caf%C3%A9&amount=2.5&currency_code=USD";
  // The space and the "<" are percent-encoded as %20 and %3C.
  const std::string link2 = "https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&business=owner%40shop.example"
                            "&item_name=Lake%20%3C3&amount=2.5&currency_code=USD";
  // Inside the CDATA text the link's ampersands are written as "&amp;". The search restarts one
  // past each replaced "&", so the "&" of the inserted "&amp;" is not replaced again.
  auto amp = [](std::string link) {
    for (size_t at = link.find('&'); at != std::string::npos; at = link.find('&', at + 1)) link.replace(at, 1, "&amp;");
    return link;
  };
  const std::string buy = "<font color=\"#ff3333\" size=\"16\">[<u>Paypal Buynow</u>]</font>";
  // The name is HTML-escaped, with "é" written as the character reference &#233;. The "NONE" tag
  // adds no span. The description keeps its "<BR />" but escapes its "&".
  const std::string text1 = "<![CDATA[<b><font size=\"14\" color=\"#000000\"><b>Caf&#233;</b><BR><a href=\"" +
                            amp(link1) + "\" target=\"_blank\">" + buy + "</a> $2.50<BR></font></b><br />" +
                            "<font size=\"10\" color=\"#000000\">Warm<BR />&amp; sweet</font>]]>";
  // A real tag, here "Hot", adds a red bold italic span after the name, separated from it by a
  // space.
  const std::string text2 = "<![CDATA[<b><font size=\"14\" color=\"#000000\"><b>Lake &lt;3</b> "
                            "<font color=\"#FF0000\" size=\"16\"><i><b>Hot</b></i></font><BR><a href=\"" +
                            amp(link2) + "\" target=\"_blank\">" + buy + "</a> $2.50<BR></font></b><br />" +
                            "<font size=\"10\" color=\"#000000\">x</font>]]>";
  // Inside imgLink the link stays raw in CDATA, unlike the escaped copy inside the text. The img
  // and thumb elements are left empty.
  auto item = [](const std::string& link, const std::string& text) {
    return "\t<item>\t\t<img></img>\t\t<thumb></thumb>\t\t<imgLink><![CDATA[" + link +
           "]]></imgLink>\t\t<imgLinkTarget>_blank</imgLinkTarget>\t\t<textPosition>bottom</textPosition>"
           "\t\t<text>" + text + "</text>\t</item>";
  };
  // Elements are separated by tabs, with no line breaks, and appear in a fixed order. The settings
  // header comes first, then one item per product.
  EXPECT_EQ(d.data,
            "<data>\t<width>600</width>\t<height>460</height>\t<displayIndex>0</displayIndex>"
            "\t<autoSwitch>true</autoSwitch>\t<pauseAutoSwitchOnMouseOver>true</pauseAutoSwitchOnMouseOver>"
            "\t<delayTime>5</delayTime>\t<menuItemBorderSize>2</menuItemBorderSize>"
            "\t<menuItemBorderColor>0xFFFFFF</menuItemBorderColor>\t<menuItemBorderAlpha>100</menuItemBorderAlpha>"
            "\t<menuItemSpace>2</menuItemSpace>\t<menuItemWidth>100</menuItemWidth>\t<menuItemHeight>80</menuItemHeight>"
            "\t<menuPosition>left</menuPosition>\t<menuScrollSpeed>0.05</menuScrollSpeed>\t<bgColor>0x000000</bgColor>"
            "\t<bgAlpha>100</bgAlpha>\t<textPad>15</textPad>\t<textSpace>10</textSpace>" +
                item(link1, text1) + item(link2, text2) + "</data>");

  // Each dock picture carries the escaped name as its description, the raw link and the same
  // caption text as the rotator item.
  auto picture = [](const std::string& name, const std::string& link, const std::string& text) {
    return "<picture><thumb></thumb><item></item><description><![CDATA[" + name + "]]></description><link><![CDATA[" +
           link + "]]></link><par>_blank</par><displayText>" + text + "</displayText></picture>";
  };
  // maskWidth matches the rotator's 600-pixel width. With this bottom-menu view, the captions in
  // the pictures still hold the buy-now anchor.
  EXPECT_EQ(d.menu,
            "<menu pictureWidth=\"66\" pictureHeight=\"53\" mouseOverZoomSize=\"35\" imageSpacing=\"10\""
            " mouseOverZoomSpeed=\"25\" mouseOverZoomInfluence=\"150\" Mouseover_y=\"-20\" maxScrollSpeed=\"0\""
            " minScrollX=\"-10\" maxScrollX=\"10\" startPos=\"-10\" enRefl=\"on\" reflSize=\"10\" reflAlpha=\"50\""
            " reflDist=\"0\" brighten=\"12\" enTt=\"on\" tooltipType=\"black\" tooltipPosition=\"follow\""
            " tooltipOffset_y=\"-10\" strokeSize=\"2\" strokeColour=\"0xffffff\" rollStrokeSize=\"2\""
            " rollStrokeColour=\"0xff4040\" selStrokeSize=\"2\" selStrokeColour=\"0xff0000\" dockDisplay=\"auto\""
            " dockBgrHeight=\"88\" yoffsetdockbgrmenu=\"10\" maskWidth=\"600\" yoffsetdockmenu=\"-28\" ></menu>"
            "<rotator pictureWidth=\"600\" pictureHeight=\"460\" blurPower=\"20\" speed=\"5\" initialPostion=\"1\""
            " arrowsDisplay=\"auto\" textDisplay=\"show\" autoPlayTimer=\"100\" topRectangleColour=\"0x000000\""
            " topRectangeAlpha=\"60\" bottomRectangleColour=\"0x000000\" bottomRectangleAlpha=\"60\""
            " bottomRectangleHeight=\"55\" ></rotator><pictures>" +
                picture("Caf&#233;", link1, text1) + picture("Lake &lt;3", link2, text2) + "</pictures>");
}

TEST(BannerRotatorDocuments, TheViewsChooseTheSideTheDockAndTheText) {
  TSiteProject p;
  TSettingStore& s = p.Settings();
  // The description runs 300 characters before its line break, so the 256-character cut also drops
  // the "<BR />" and "tail".
  p.SetTextBlock("Shopping_Memo", Row("A", "a.jpg", "", std::string(300, 'd') + "<BR />tail"));
  auto docs = [&] { return RotatorDocuments(p, ProductRows(p)); };

  // Each later SetFlag leaves earlier view flags set. The checks expect the newest view's position
  // each time.
  s.SetFlag(G::Shop, "banner_rotator_List", true);  // the bottom menu: no side setting
  EXPECT_NE(docs().data.find("<menuPosition>bottom</menuPosition>"), std::string::npos);
  // Without a PayPal address no link and no anchor.
  EXPECT_NE(docs().data.find("<imgLink><![CDATA[]]></imgLink>"), std::string::npos);
  EXPECT_EQ(docs().data.find("<a href"), std::string::npos);
  // The description keeps its first 256 characters.
  EXPECT_NE(docs().data.find("<font size=\"10\" color=\"#000000\">" + std::string(256, 'd') + "</font>"),
            std::string::npos);
  // Set while the bottom-menu flag is still on, yet the top position wins.
  s.SetFlag(G::Shop, "banner_rotator_List_top", true);
  EXPECT_NE(docs().data.find("<menuPosition>top</menuPosition>"), std::string::npos);
  s.SetFlag(G::Shop, "banner_rotator_List_right", true);
  EXPECT_NE(docs().data.find("<menuPosition>right</menuPosition>"), std::string::npos);

  // From here on every product has a link, so the missing anchor checked below comes from the dock
  // view itself.
  s.SetText(G::Shop, "flash_shopping_email", "owner@shop.example");
  struct Case {
    const char* view;
    const char* dock;
    const char* arrows;
    const char* text;
  };
  // Each row gives the dock, arrows and text choices the menu document must carry. Hiding the text
  // turns arrows and text to auto, and hiding the menu turns the dock to auto.
  const Case cases[] = {
      {"banner_rotator_List2", "show", "show", "show"},
      {"banner_rotator_List2_hide_text", "show", "auto", "auto"},
      {"banner_rotator_List2_hide_menu", "auto", "auto", "show"},
      {"banner_rotator_List2_hide_menu_text", "auto", "auto", "auto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    s.SetFlag(G::Shop, c.view, true);
    TRotatorDocuments d = docs();
    EXPECT_NE(d.menu.find(std::string("dockDisplay=\"") + c.dock + "\""), std::string::npos);
    EXPECT_NE(d.menu.find(std::string("arrowsDisplay=\"") + c.arrows + "\""), std::string::npos);
    EXPECT_NE(d.menu.find(std::string("textDisplay=\"") + c.text + "\""), std::string::npos);
    // The dock's captions carry no anchor, though the picture keeps its link.
    EXPECT_EQ(d.menu.find("<a href"), std::string::npos);
    EXPECT_NE(d.menu.find("<link><![CDATA[https://www.paypal.com/"), std::string::npos);
  }
}

// Installs only the banner rotator's builder. Setting the photo x and y gives the component a
// known position. The single-colour 90 x 30 bitmap is the picture for every row that names it.
struct TRotatorFixture : TComposeFixture {
  TRotatorFixture() {
    builders.bannerRotator = ProgramElementBuilders().bannerRotator;
    S().SetFlag(G::Shop, "banner_rotator_List", true);
    S().SetInteger(G::Shop, "flash_shopping_photox", 30);
    S().SetInteger(G::Shop, "flash_shopping_photoy", 20);
    WriteBmp(folder.program / "photos" / "wide.bmp", 90, 30, [](int, int) { return 0x3366CCu; });
  }
};

TEST(BannerRotatorComposition, TheHolderShowsTheComponentWithItsDocumentInFrameFour) {
  TRotatorFixture f;
  f.project.SetTextBlock("Shopping_Memo", Row("A", "wide.bmp", "", "") + "\r\n" + Row("B", "wide.bmp", "", ""));
  f.S().SetFlag(G::Shop, "flash_shopping_shadow", true);
  f.S().SetFlag(G::Shop, "flash_shopping_glow", true);
  TMovieModel m = f.ComposeAndRead();

  // The holder sprite sits at depth 1307 of the main timeline.
  const TPlaced* placed = m.main.At(1307);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->name, "flash_shopping_now");
  EXPECT_EQ(placed->x, 0);
  const TTimelineModel& holder = m.Sprite(placed->id);
  EXPECT_EQ(holder.frames, 6);
  // Frame 4 holds the script that hands over the document, and frame 6 holds another script. No
  // other frame of the six has one.
  EXPECT_EQ(holder.ScriptFrames(), (std::vector<int>{4, 6}));
  const std::string data = RotatorDocuments(f.project, ProductRows(f.project)).data;
  // The script must match byte for byte a single member assignment of "xmldata" to the whole data
  // document.
  EXPECT_EQ(holder.ScriptOf(4), ScriptBytes([&](TFlashActionScript& s) { SetMember(s, "xmldata", DocumentValue(data)); }));
  const TPlaced* component = holder.At(1000);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->frame, 4);
  EXPECT_EQ(component->name, "banner_rotator_mc");
  // The component's position comes from the fixture's photo x and y settings, 30 and 20.
  EXPECT_EQ(component->x, 30);
  EXPECT_EQ(component->y, 20);
  // The frame count of the component's sprite must match what StandInFrames gives for
  // banner_rotator_1.swf.
  EXPECT_EQ(m.Sprite(component->id).frames, StandInFrames("banner_rotator_1.swf"));

  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_TRUE(m.exports.count("banner_rotator_menu_item_" + n));
    ASSERT_TRUE(m.exports.count("banner_rotator_bg_" + n));
    // Every product exports a thumbnail sprite and a background sprite, each with its shape at
    // depth 1.
    const TSWFDefineShape* thumb = m.shapes[m.Sprite(m.exports["banner_rotator_menu_item_" + n]).At(1)->id];
    const TSWFDefineShape* back = m.shapes[m.Sprite(m.exports["banner_rotator_bg_" + n]).At(1)->id];
    // Sizes are in twips, 20 per pixel. The thumbnail takes menuItemWidth x menuItemHeight, 100 x
    // 80, rather than the picture's own 90 x 30.
    EXPECT_EQ(thumb->Bounds.Xmax() - thumb->Bounds.Xmin(), 100 * 20);
    EXPECT_EQ(thumb->Bounds.Ymax() - thumb->Bounds.Ymin(), 80 * 20);
    // The background spans the full 600 x 460 rotator.
    EXPECT_EQ(back->Bounds.Xmax() - back->Bounds.Xmin(), 600 * 20);
    EXPECT_EQ(back->Bounds.Ymax() - back->Bounds.Ymin(), 460 * 20);
  }

  auto* tag = dynamic_cast<const TSWFPlaceObject3*>(placed->tag);
  ASSERT_TRUE(tag && tag->GetFilters());
  // Shadow and glow are both on, so the holder's PlaceObject3 carries two filters, drop shadow
  // first and glow second.
  ASSERT_EQ(tag->GetFilters()->Count(), 2u);
  auto* shadow = dynamic_cast<const TSWFDropShadowFilter*>(&(*tag->GetFilters())[0]);
  auto* glow = dynamic_cast<const TSWFGlowFilter*>(&(*tag->GetFilters())[1]);
  ASSERT_TRUE(shadow && glow);
  EXPECT_EQ(shadow->BlurX, 15);
  EXPECT_EQ(shadow->Distance, 0);
  EXPECT_EQ(glow->BlurX, 12);
  EXPECT_FLOAT_EQ(glow->Strength, 2);
  // Every movie written to the output folder must read back.
  ExpectMoviesReadBack(f.out.path());
}

TEST(BannerRotatorComposition, TheDockViewsUseTheDockComponentAndTheMenuDocument) {
  TRotatorFixture f;
  // A dock view switches the holder to the dock's component and hands it the menu document instead
  // of the data document.
  f.S().SetFlag(G::Shop, "banner_rotator_List2_hide_text", true);
  f.project.SetTextBlock("Shopping_Memo", Row("A", "wide.bmp", "", ""));
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& holder = m.SpriteAt(m.main, 1307);
  const std::string menu = RotatorDocuments(f.project, ProductRows(f.project)).menu;
  EXPECT_EQ(holder.ScriptOf(4), ScriptBytes([&](TFlashActionScript& s) { SetMember(s, "xmldata", DocumentValue(menu)); }));
  ASSERT_TRUE(holder.At(1000));
  // The component sprite's frame count must match what StandInFrames gives for the dock's file,
  // bannerrotator2.swf.
  EXPECT_EQ(m.Sprite(holder.At(1000)->id).frames, StandInFrames("bannerrotator2.swf"));
}

TEST(BannerRotatorComposition, AMissingPictureIsToldAndAbandonsTheRotator) {
  TRotatorFixture f;
  f.project.SetTextBlock("Shopping_Memo", Row("A", "wide.bmp", "", "") + "\r\n" + Row("B", "gone.jpg", "", "") + "\r\n" +
                                              Row("C", "wide.bmp", "", ""));
  TMovieModel m = f.ComposeAndRead();
  // The message names the missing file and the step that failed, exactly as shown.
  EXPECT_EQ(f.view.messages, (std::vector<std::string>{"gone.jpg Could not found ! place_banner_rotator"}));
  // A missing picture drops the whole holder from the main timeline, not just that product.
  EXPECT_FALSE(m.main.At(1307));
  // The first product's pictures were exported before; the third's never are.
  EXPECT_TRUE(m.exports.count("banner_rotator_bg_0"));
  // The third product comes after the missing one and is never exported. bg_1 is not checked
  // either way.
  EXPECT_FALSE(m.exports.count("banner_rotator_bg_2"));
  ExpectMoviesReadBack(f.out.path());
}

}  // namespace
}  // namespace marvique::test
