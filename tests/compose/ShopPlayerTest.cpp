// A shop composed into a page and played in Ruffle with the library's
// paypalsource.swf: six products in two categories show with their pictures
// (one whose picture is missing shows without it), a product's details show
// its name as typed, a category shows only its products, two products added
// (one of them twice) give the cart its total, and the checkout asks the
// browser for one PayPal cart upload holding the account, the currency and
// both lines (the harness records the request and does not follow it:
// nothing is sent).
// The screenshots stay in build/test-screens/compose/.

#include <gtest/gtest.h>

#include "compose/ElementBuilders.h"
#include "compose/RebuildSteps.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

std::string Product(const std::string& cat, const std::string& name, const std::string& pic, const std::string& price) {
  return "<cat>" + cat + "</cat><pname>" + name + "</pname><pic>" + pic + "</pic><desc>Fresh<BR />from the yard</desc><price>" +
         price + "</price><pricetext><font color=\"#B03A2E\">" + price + " EUR</font></pricetext><tagColor>32768</tagColor><tag>" +
         (name == "Saw" ? "Sale" : "") + "</tag>";
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The centre of product cell k of a page of eight in the thumb view, for a
// shop whose holder stands at (0, 0): its picture and its "Add To Cart".
struct TCell {
  int pictureX, pictureY, addX, addY;
};
TCell Cell(int k) {
  int col = k % 4, row = k / 4;
  return {258 + 145 * col, 132 + 170 * row, 257 + 145 * col, 230 + 170 * row};
}

TEST(ShopPlayer, AShopFiltersByCategoryFillsItsCartAndChecksOutWithOnePayPalCartUpload) {
  TComposeFixture f;
  f.builders = ProgramElementBuilders();
  fs::copy_file(ProgramDir() / "albumboader" / "paypalsource.swf", f.folder.program / "albumboader" / "paypalsource.swf",
                fs::copy_options::overwrite_existing);
  const fs::path photos = f.folder.program / "photos";
  WriteBmp(photos / "red.bmp", 64, 48, [](int, int) { return 0xE02020u; });
  WriteBmp(photos / "green.bmp", 64, 64, [](int, int) { return 0x20A040u; });
  WriteBmp(photos / "blue.bmp", 48, 64, [](int, int) { return 0x2040E0u; });
  WriteBmp(photos / "yellow.bmp", 64, 64, [](int, int) { return 0xF0D020u; });

  TSettingStore& s = f.S();
  s.SetInteger(G::Options, "SWFWidth", 790);
  s.SetInteger(G::Options, "SWFHeight", 470);
  s.SetInteger(G::Shop, "flash_shopping_photox", 175);
  s.SetInteger(G::Shop, "flash_shopping_photoy", 3);
  s.SetInteger(G::Shop, "flash_shopping_Slidebar_photox", 10);
  s.SetInteger(G::Shop, "flash_shopping_slidebar_photoy", 20);
  s.SetIndex(G::Shop, "flash_shopping_HV", 1);
  s.SetText(G::Shop, "flash_shopping_email", "owner@shop.example");
  s.SetText(G::Shop, "flash_shopping_currencycode", "EUR");
  f.project.SetTextBlock("Shopping_Memo_Cat", "__All\r\nFruit\r\nTools");
  f.project.SetTextBlock("Shopping_Memo", Product("Fruit", "Apple", "red.bmp", "1.25") + "\r\n" +
                                              Product("Fruit", "Fish & Chips <large>", "green.bmp", "4.5") + "\r\n" +
                                              Product("Fruit", "Banana", "gone.jpg", "0.75") + "\r\n" +
                                              Product("Tools", "Hammer", "blue.bmp", "12") + "\r\n" +
                                              Product("Tools", "Saw", "yellow.bmp", "20.5") + "\r\n" +
                                              Product("Tools", "Drill", "None", "89.99") + "\r\n");

  TComposedMovie composed = f.Compose();
  FinishMainTimeline(*composed.movie, std::nullopt);
  composed.movie->MakeStream();
  composed.movie->SaveToFile(f.out / "shop.swf");

  PlayerOptions options;
  options.steps = {Wait(1500),           Shot("all"),
                   Click(Cell(0).addX, Cell(0).addY),  // Apple
                   Click(Cell(1).addX, Cell(1).addY),  // Fish & Chips
                   Click(Cell(0).addX, Cell(0).addY),  // Apple again
                   Click(Cell(1).pictureX, Cell(1).pictureY), Wait(300), Shot("details"),
                   Click(747, 95),       // close the details
                   Click(70, 101),       // the category Tools in the side bar
                   Wait(300),            Shot("tools"),
                   Click(600, 22),       // VIEW CART
                   Wait(300),            Shot("cart"),
                   Click(700, 396)};     // Check Out
  // Ruffle logs an error for each picture the page does not export (two
  // here); nothing else may go wrong.
  options.allowErrors = true;
  PlayerResult result = RenderSwf(f.out / "shop.swf", ScreenFolder() / "shop.png", options);
  ASSERT_TRUE(PlayedOk(result));
  for (const std::string& error : result.ruffleErrors)
    EXPECT_NE(error.find("non-registered character"), std::string::npos) << error;

  const std::vector<std::string>& t = result.traces;
  EXPECT_TRUE(Contains(t, "paypalsource: 6 products, 2 categories, PayPal owner@shop.example")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: thumb page 1 of 1, 6 of 6 products")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: cart 3 items, total 7.00 EUR")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: details of Fish & Chips <large>")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: category tools")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: thumb page 1 of 1, 3 of 3 products")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: cart shown, 2 lines")) << result.log;
  EXPECT_TRUE(Contains(t, "paypalsource: checkout 2 lines")) << result.log;
  ASSERT_EQ(result.navigations.size(), 1u) << result.log;
  EXPECT_EQ(result.navigations[0].target, "_blank");
  EXPECT_EQ(result.navigations[0].url,
            "https://www.paypal.com/cgi-bin/webscr?cmd=_cart&upload=1&charset=utf-8&business=owner%40shop%2Eexample"
            "&currency_code=EUR&item_name_1=Apple&amount_1=1.25&quantity_1=2"
            "&item_name_2=Fish%20%26%20Chips%20%3Clarge%3E&amount_2=4.50&quantity_2=1");

  // All six: the pictures in their colours, the missing one and "None" as
  // the drawn stand-in.
  PngImage all = ReadPng(result.Shot("all"));
  ExpectPixelNear(all, Cell(0).pictureX, Cell(0).pictureY, 0xE02020, 24);
  ExpectPixelNear(all, Cell(1).pictureX, Cell(1).pictureY, 0x20A040, 24);
  ExpectPixelNear(all, Cell(2).pictureX, Cell(2).pictureY - 30, 0xEEF1F4, 12);
  ExpectPixelNear(all, Cell(3).pictureX, Cell(3).pictureY, 0x2040E0, 24);
  ExpectPixelNear(all, Cell(4).pictureX, Cell(4).pictureY, 0xF0D020, 24);
  ExpectPixelNear(all, Cell(5).pictureX, Cell(5).pictureY - 30, 0xEEF1F4, 12);
  // The category Tools: Hammer, Saw and Drill move to the first cells.
  PngImage tools = ReadPng(result.Shot("tools"));
  ExpectPixelNear(tools, Cell(0).pictureX, Cell(0).pictureY, 0x2040E0, 24);
  ExpectPixelNear(tools, Cell(1).pictureX, Cell(1).pictureY, 0xF0D020, 24);
  ExpectPixelNear(tools, Cell(2).pictureX, Cell(2).pictureY - 30, 0xEEF1F4, 12);
  ExpectPixelNear(tools, Cell(4).pictureX, Cell(4).pictureY, 0xFFFFFF, 12);
}

}  // namespace
}  // namespace marvique::test
