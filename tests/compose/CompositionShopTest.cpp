// The shop in the page movie: the holder "flash_shopping_now" at 1307 with
// its document in frame 4 and the component in frame 5, scaled and named; one
// 260 x 260 picture clip per product whose picture exists (a missing one
// leaves a gap, a broken one is told); glow and shadow; the buttons switched
// to their links; and a shop without a PayPal address built, but told.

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

std::string Product(const std::string& name, const std::string& pic) {
  return "<cat>Tools</cat><pname>" + name + "</pname><pic>" + pic +
         "</pic><desc>d</desc><price>3</price><pricetext>$3</pricetext><tagColor>255</tagColor><tag>New</tag>";
}

struct TShopFixture : TComposeFixture {
  TShopFixture() {
    builders.shoppingCart = ProgramElementBuilders().shoppingCart;
    // A wide picture: its centred square is the blue middle third.
    WriteBmp(folder.program / "photos" / "wide.bmp", 90, 30, [](int x, int) { return x < 30 || x >= 60 ? 0xFF0000u : 0x0000FFu; });
    WriteBytes(folder.program / "photos" / "broken.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x00});
    project.SetTextBlock("Shopping_Memo", Product("Saw", "wide.bmp") + "\r\n" + Product("Rope", "None") + "\r\n" +
                                              Product("Axe", "gone.jpg") + "\r\n" + Product("Nail", "broken.jpg"));
    project.SetTextBlock("Shopping_Memo_Cat", "__All\r\nTools");
    S().SetText(G::Shop, "flash_shopping_email", "owner@shop.example");
    S().SetInteger(G::Shop, "flash_shopping_photox", 300);
    S().SetInteger(G::Shop, "flash_shopping_photoy", 40);
  }
};

TEST(CompositionShop, TheHolderCarriesTheDocumentInFrameFourAndTheComponentFromFrameFive) {
  TShopFixture f;
  f.S().SetInteger(G::Shop, "flash_shopping_zoom", 150);
  f.S().SetFlag(G::Button, "buttonmemocheckbox3", true);
  f.S().SetFlag(G::Button, "buttonimagecheckbox_12", true);
  TMovieModel m = f.ComposeAndRead();

  const TPlaced* placed = m.main.At(1307);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->name, "flash_shopping_now");
  EXPECT_EQ(placed->x, 125);
  EXPECT_EQ(placed->y, 37);
  const TTimelineModel& holder = m.Sprite(placed->id);
  EXPECT_EQ(holder.frames, 7);  // three empty, the document, the component and one more, the stop
  EXPECT_EQ(holder.ScriptFrames(), (std::vector<int>{4, 7}));
  // Only the first product has a readable picture: the others name no clip,
  // so the component never asks the page for one it does not export.
  const std::string document = ShopDocument(f.project, ProductRows(f.project), {true, false, false, false});
  EXPECT_NE(document.find("<thumb>paypal_shopping0</thumb><img>paypal_shopping0</img>"), std::string::npos);
  EXPECT_EQ(document.find("paypal_shopping1"), std::string::npos);
  EXPECT_NE(document.find("<thumb></thumb><img></img>"), std::string::npos);
  EXPECT_EQ(holder.ScriptOf(4),
            ScriptBytes([&](TFlashActionScript& s) { SetMember(s, "xmldata", DocumentValue(document)); }));
  EXPECT_EQ(holder.ScriptOf(7), ScriptBytes([](TFlashActionScript& s) { s.Stop(); }));

  const TPlaced* component = holder.At(1000);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->frame, 5);
  EXPECT_EQ(component->name, "flash_shopping_mc");
  EXPECT_EQ(m.Sprite(component->id).frames, StandInFrames("paypalsource.swf"));
  ASSERT_TRUE(component->tag->HasMatrix);
  EXPECT_FLOAT_EQ(component->tag->GetMatrix()->GetScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(component->tag->GetMatrix()->GetScaleY(), 1.5f);

  // Only the product with a readable picture has its clip: a 260 x 260 picture
  // at depth 1, one frame, then the stop.
  EXPECT_TRUE(m.exports.count("paypal_shopping0"));
  for (const char* none : {"paypal_shopping1", "paypal_shopping2", "paypal_shopping3"})
    EXPECT_FALSE(m.exports.count(none)) << none;
  const TTimelineModel& clip = m.Sprite(m.exports["paypal_shopping0"]);
  EXPECT_EQ(clip.frames, 2);
  ASSERT_TRUE(clip.At(1));
  const TSWFDefineShape* shape = m.shapes[clip.At(1)->id];
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Bounds.Xmax() - shape->Bounds.Xmin(), 260 * 20);
  EXPECT_EQ(shape->Bounds.Ymax() - shape->Bounds.Ymin(), 260 * 20);
  // The broken picture is told, naming its file; the missing one is not.
  ASSERT_EQ(f.view.messages.size(), 1u);
  EXPECT_NE(f.view.messages[0].find("broken.jpg"), std::string::npos) << f.view.messages[0];
  EXPECT_NE(f.view.messages[0].find("[eShop]"), std::string::npos);

  // The buttons open their links, not their panels.
  EXPECT_TRUE(f.S().Flag(G::Button, "buttonlinkcheckbox3"));
  EXPECT_FALSE(f.S().Flag(G::Button, "buttonmemocheckbox3"));
  EXPECT_TRUE(f.S().Flag(G::Button, "buttonlinkcheckbox_12"));
  EXPECT_FALSE(f.S().Flag(G::Button, "buttonimagecheckbox_12"));
  EXPECT_TRUE(f.S().Flag(G::Button, "buttonlinkcheckbox1"));
  EXPECT_TRUE(f.S().Flag(G::Button, "buttonlinkcheckbox_20"));

  ExpectMoviesReadBack(f.out.path());
}

TEST(CompositionShop, GlowAndShadowAreFiltersOfTheHolder) {
  TShopFixture f;
  f.S().SetFlag(G::Shop, "flash_shopping_glow", true);
  f.S().SetFlag(G::Shop, "flash_shopping_shadow", true);
  TMovieModel m = f.ComposeAndRead();
  const TPlaced* placed = m.main.At(1307);
  ASSERT_TRUE(placed);
  auto* tag = dynamic_cast<const TSWFPlaceObject3*>(placed->tag);
  ASSERT_TRUE(tag && tag->GetFilters());
  const TSWFFilterList& filters = *tag->GetFilters();
  ASSERT_EQ(filters.Count(), 2u);
  auto* glow = dynamic_cast<const TSWFGlowFilter*>(&filters[0]);
  auto* shadow = dynamic_cast<const TSWFDropShadowFilter*>(&filters[1]);
  ASSERT_TRUE(glow && shadow);
  EXPECT_EQ(glow->GlowColor.ToRGBA(), (TSWFRGBARec{255, 255, 255, 255}));
  EXPECT_EQ(glow->BlurX, 2);
  EXPECT_EQ(glow->BlurY, 2);
  EXPECT_FLOAT_EQ(glow->Strength, 2);
  EXPECT_EQ(shadow->DropShadowColor.ToRGBA(), (TSWFRGBARec{0, 0, 0, 255}));
  EXPECT_EQ(shadow->BlurX, 5);
  EXPECT_EQ(shadow->Distance, 0);
  EXPECT_FLOAT_EQ(shadow->Strength, 2);

  // Without either, the holder has no filter.
  TShopFixture plain;
  TMovieModel p = plain.ComposeAndRead();
  auto* plainTag = dynamic_cast<const TSWFPlaceObject3*>(p.main.At(1307)->tag);
  EXPECT_TRUE(!plainTag || !plainTag->GetFilters() || plainTag->GetFilters()->Count() == 0);
}

TEST(CompositionShop, AShopWithoutAPayPalAddressIsBuiltAndToldOnce) {
  TShopFixture f;
  f.S().SetText(G::Shop, "flash_shopping_email", "  ");
  TMovieModel m = f.ComposeAndRead();
  ASSERT_TRUE(m.main.At(1307));
  EXPECT_EQ(std::count(f.view.messages.begin(), f.view.messages.end(), "The shop has no PayPal e-mail address"), 1);
  EXPECT_NE(ShopDocument(f.project, ProductRows(f.project)).find("<business>  </business>"), std::string::npos);

  // A new project has no address of anybody's.
  EXPECT_EQ(TSiteProject().Settings().Text(G::Shop, "flash_shopping_email"), "");
}

TEST(CompositionShop, ATagColourThatIsNoNumberStopsTheRebuild) {
  TShopFixture f;
  f.project.SetTextBlock("Shopping_Memo", "<pname>Saw</pname><tagColor>12px</tagColor>");
  EXPECT_THROW(f.Compose(), TProjectError);
}

}  // namespace
}  // namespace marvique::test
