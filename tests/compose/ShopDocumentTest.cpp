// The shop's document and the product rows it is made of: the whole document
// for a small shop, written fragment by fragment as the component reads it;
// the edges of its parts (a category list with only its "all" row, the price
// bounds, characters above 126, the font element that "out of" opens and
// "results" closes); texts the user typed that would break the XML or its
// CDATA sections; and the row fields and tag colours the shop shares with the
// banner rotator.

#include <gtest/gtest.h>

#include "compose/ShopBuilders.h"
#include "project/SiteProject.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

const std::string kEte = "\xC3\xA9t\xC3\xA9";  // "été"

std::string Row(const std::string& cat, const std::string& name, const std::string& desc, const std::string& price,
                const std::string& priceText, const std::string& tagColor, const std::string& tag) {
  return "<cat>" + cat + "</cat><pname>" + name + "</pname><pic>None</pic><desc>" + desc + "</desc><price>" + price +
         "</price><pricetext>" + priceText + "</pricetext><tagColor>" + tagColor + "</tagColor><tag>" + tag + "</tag>";
}

std::string Document(const TSiteProject& project) { return ShopDocument(project, ProductRows(project)); }

TEST(ShopDocument, ASmallShopIsWrittenPartByPartInItsFixedOrder) {
  TSiteProject p;
  TSettingStore& s = p.Settings();
  s.SetColour(G::Shop, "flash_shopping_fontcolor", SiteRGB(255, 128, 0));
  s.SetInteger(G::Shop, "flash_shopping_fontsize", 14);
  s.SetInteger(G::Shop, "flash_shopping_photox", 200);
  s.SetInteger(G::Shop, "flash_shopping_photoy", 50);
  s.SetInteger(G::Shop, "flash_shopping_Slidebar_photox", 20);
  s.SetInteger(G::Shop, "flash_shopping_slidebar_photoy", 60);
  s.SetIndex(G::Shop, "flash_shopping_HV", 0);
  s.SetFlag(G::Shop, "flash_shopping_pricerange", true);
  s.SetFlag(G::Shop, "flash_shopping_cat_list", false);
  s.SetText(G::Shop, "flash_shopping_email", "owner@shop.example");
  s.SetText(G::Shop, "flash_shopping_currencycode", "EUR");
  s.SetFlag(G::Shop, "flash_shopping_list_store_thumb_text", true);
  s.SetText(G::Shop, "shopping_language_items", "ARTICLES");
  p.SetTextBlock("Shopping_Memo_Cat", "__All\r\nShoes\r\nCaf\xC3\xA9\r\n");
  p.SetTextBlock("Shopping_Memo",
                 Row("Shoes", "Espadrille " + kEte, "Light<BR />and cool", "19.5",
                     "<font color=\"#CC0000\">$19.50</font>", "255", "New") +
                     "\r\n" +
                     Row("Caf\xC3\xA9", "Fish & Chips <large>", "Crisp", "7", "7 EUR", "32768", "") + "\r\n");

  const std::string C = "#FF8000", font = "<font color=\"" + C + "\">",
                    sized = "<font color=\"" + C + "\" size=\"14\">";
  const std::string expected =
      // 1 to 8
      "<setting><CategoryListX>-13</CategoryListX><CategoryListY>3</CategoryListY>"
      "<Cat_HV>H</Cat_HV><PriceRange>true</PriceRange><CategoryList>false</CategoryList><AllBG>false</AllBG>"
      "<business>owner@shop.example</business><currencycode>EUR</currencycode>"
      "<descriptionStylePath>descriptionStyle.css</descriptionStylePath>"
      // 9: the labels
      "<l_items><![CDATA[" + font + "ARTICLES</font>]]></l_items>"
      "<l_total><![CDATA[" + font + "TOTAL</font>]]></l_total>"
      "<l_results_per_page><![CDATA[" + font + "Results per page</font>]]></l_results_per_page>"
      "<l_previous><![CDATA[" + font + "Previous</font>]]></l_previous>"
      "<l_next><![CDATA[" + font + "Next</font>]]></l_next>"
      "<l_out_of><![CDATA[" + font + "out of]]></l_out_of>"
      "<l_results><![CDATA[results</font>]]></l_results>"
      "<l_refine><![CDATA[Refine]]></l_refine><l_from><![CDATA[From]]></l_from><l_to><![CDATA[To]]></l_to>"
      "<l_checkout><![CDATA[" + font + "<b>CHECKOUT</b></font>]]></l_checkout>"
      "<l_view_cart><![CDATA[" + font + "<b>VIEW CART</b></font>]]></l_view_cart>"
      "<l_tadd_to_cart><![CDATA[Add To Cart]]></l_tadd_to_cart>"
      "<l_none_result_matched><![CDATA[None Result Matched]]></l_none_result_matched>"
      "<l_check_out><![CDATA[Check Out]]></l_check_out>"
      "<l_close_Cart><![CDATA[Close Cart]]></l_close_Cart>"
      "<l_items_in_your_cart><![CDATA[Items in Your Cart]]></l_items_in_your_cart>"
      // 10 to 12
      "<pageListStyle><itemPerPageTextColor>" + C + "</itemPerPageTextColor>"
      "<itemPerPageTextCurrentColor>#FF3333</itemPerPageTextCurrentColor><pageTextColor>" + C + "</pageTextColor>"
      "<pageTextCurrentColor>#FF3333</pageTextCurrentColor><resultsTextColor>" + C + "</resultsTextColor></pageListStyle>"
      "<searchFields><item>name</item><item>category</item><item>description</item></searchFields>"
      "<defaultViewMode>thumbAndText</defaultViewMode>"
      // 13: the first row of the list is not a category
      "<category><item><title><![CDATA[<b>" + sized + "All Category</font></b>]]></title><value></value></item>"
      "<item><title><![CDATA[" + sized + "Shoes</font>]]></title><value>shoes</value></item>"
      "<item><title><![CDATA[" + sized + "Caf&#233;</font>]]></title><value>caf&#233;</value></item></category>"
      // 14
      "<priceRange><item><title><![CDATA[" + sized + "<b>Any Price</b></font>]]></title><low></low><high></high></item>"
      "<item><title><![CDATA[" + sized + "$0.00 ~ $100.00</font>]]></title><low>0</low><high>100</high></item>"
      "<item><title><![CDATA[" + sized + "$101.00 ~ $200.00</font>]]></title><low>101</low><high>200</high></item>"
      "<item><title><![CDATA[" + sized + "$201.00 ~ $500.00</font>]]></title><low>201</low><high>500</high></item>"
      "</priceRange>"
      // 15
      "<product>"
      "<item><name><![CDATA[Espadrille &#233;t&#233;]]></name><price>19.5</price>"
      "<priceText><![CDATA[<font color=\"#CC0000\">$19.50</font>]]></priceText>"
      "<thumb>paypal_shopping0</thumb><img>paypal_shopping0</img><tag><![CDATA[New]]></tag>"
      "<tagColor>#FF0000</tagColor><category>shoes</category>"
      "<description><![CDATA[Light<BR />and cool]]></description></item>"
      "<item><name><![CDATA[Fish &amp; Chips &lt;large&gt;]]></name><price>7</price>"
      "<priceText><![CDATA[7 EUR]]></priceText>"
      "<thumb>paypal_shopping1</thumb><img>paypal_shopping1</img><tag><![CDATA[]]></tag>"
      "<tagColor>#008000</tagColor><category>caf&#233;</category>"
      "<description><![CDATA[Crisp]]></description></item>"
      "</product></setting>";
  EXPECT_EQ(Document(p), expected);
}

TEST(ShopDocument, TheEdgesOfItsParts) {
  TSiteProject p;
  TSettingStore& s = p.Settings();
  p.SetTextBlock("Shopping_Memo_Cat", "__All");
  p.SetTextBlock("Shopping_Memo", Row("Shoes", "A", "", "1", "", "0", ""));
  s.SetIndex(G::Shop, "flash_shopping_HV", 1);
  const std::string doc = Document(p);

  // Only the "all" row: the "All Category" item alone.
  EXPECT_NE(doc.find("<category><item><title><![CDATA[<b><font color=\"#000000\" size=\"12\">All Category</font></b>]]>"
                     "</title><value></value></item></category>"),
            std::string::npos);
  EXPECT_NE(doc.find("<Cat_HV>V</Cat_HV>"), std::string::npos);
  // The default view, and the bounds 100, 200, 500 as 0-100, 101-200, 201-500.
  EXPECT_NE(doc.find("<defaultViewMode>thumb</defaultViewMode>"), std::string::npos);
  for (const char* range : {"<low>0</low><high>100</high>", "<low>101</low><high>200</high>",
                            "<low>201</low><high>500</high>"})
    EXPECT_NE(doc.find(range), std::string::npos) << range;
  // "out of" opens a font element that "results" closes: together they balance.
  size_t outOf = doc.find("<l_out_of><![CDATA[") + 19, results = doc.find("<l_results><![CDATA[") + 20;
  std::string shown = doc.substr(outOf, doc.find("]]>", outOf) - outOf) + " 5 " +
                      doc.substr(results, doc.find("]]>", results) - results);
  EXPECT_EQ(shown, "<font color=\"#000000\">out of 5 results</font>");
  // Shoes is listed as shoes, and its product carries shoes.
  EXPECT_NE(doc.find("<category>shoes</category>"), std::string::npos);

  // With the store view "text" and no other view the default view is text.
  s.SetFlag(G::Shop, "flash_shopping_list_store_text", true);
  EXPECT_NE(Document(p).find("<defaultViewMode>text</defaultViewMode>"), std::string::npos);
}

TEST(ShopDocument, TypedTextCannotBreakTheXmlOrItsCDataSections) {
  TSiteProject p;
  TSettingStore& s = p.Settings();
  s.SetText(G::Shop, "flash_shopping_email", "a&b<c>\"d\"@shop.example");
  s.SetText(G::Shop, "shopping_language_check_out", "Pay ]]> now");
  p.SetTextBlock("Shopping_Memo_Cat", "__All\r\nR&D <lab>");
  p.SetTextBlock("Shopping_Memo", Row("R&D <lab>", "x]]>y", "1 < 2 ]]> & 3<BR />\"end\"", "2&3",
                                      "<b>9]]>9</b>", "65280", "]]>"));
  const std::string doc = Document(p);
  EXPECT_NE(doc.find("<business>a&amp;b&lt;c&gt;&quot;d&quot;@shop.example</business>"), std::string::npos);
  EXPECT_NE(doc.find("<l_check_out><![CDATA[Pay ]]&gt; now]]></l_check_out>"), std::string::npos);
  EXPECT_NE(doc.find("<value>r&amp;d &lt;lab&gt;</value>"), std::string::npos);
  EXPECT_NE(doc.find("<category>r&amp;d &lt;lab&gt;</category>"), std::string::npos);
  EXPECT_NE(doc.find("<name><![CDATA[x]]&gt;y]]></name>"), std::string::npos);
  EXPECT_NE(doc.find("<price>2&amp;3</price>"), std::string::npos);
  // The price text is HTML and stays so; its "]]>" shows the same as "]]&gt;".
  EXPECT_NE(doc.find("<priceText><![CDATA[<b>9]]&gt;9</b>]]></priceText>"), std::string::npos);
  EXPECT_NE(doc.find("<tag><![CDATA[]]&gt;]]></tag>"), std::string::npos);
  // The line breaks of a description stay line breaks; the rest is text.
  EXPECT_NE(doc.find("<description><![CDATA[1 &lt; 2 ]]&gt; &amp; 3<BR />&quot;end&quot;]]></description>"),
            std::string::npos);
  // Every CDATA section that opens closes where the builder closed it: no
  // "]]>" of a text is left inside one.
  size_t opened = 0, closed = 0;
  for (size_t at = doc.find("<![CDATA["); at != std::string::npos; at = doc.find("<![CDATA[", at + 1)) ++opened;
  for (size_t at = doc.find("]]>"); at != std::string::npos; at = doc.find("]]>", at + 1)) ++closed;
  EXPECT_EQ(opened, closed);
}

TEST(ProductRows, FieldsAreTheTextBetweenTheirTags) {
  struct Case {
    const char* row;
    const char* field;
    const char* value;
  };
  const Case cases[] = {
      {"<cat>Books</cat><pname>Atlas</pname>", "pname", "Atlas"},
      {"<cat>Books</cat><pname>Atlas</pname>", "tag", ""},                  // missing
      {"<pname>Atlas", "pname", ""},                                        // never closed
      {"</pname>x<pname>Atlas</pname>", "pname", "Atlas"},                  // a stray closing tag before it
      {"<desc>one<BR />two</desc>", "desc", "one<BR />two"},                // line breaks kept
      {"<tag></tag><tagColor>255</tagColor>", "tag", ""},                   // empty, not its neighbour
      {"<tag>Sale</tag><tagColor>255</tagColor>", "tagColor", "255"},       // not confused with tag
  };
  for (const Case& c : cases) EXPECT_EQ(ProductField(c.row, c.field), c.value) << c.row << " " << c.field;

  TProductRow r = ReadProductRow(Row("Shoes", "Boot", "d", "5", "$5", "16711680", "Hot"));
  EXPECT_EQ(r.category, "Shoes");
  EXPECT_EQ(r.name, "Boot");
  EXPECT_EQ(r.picture, "None");
  EXPECT_EQ(r.tagColor, "16711680");
  EXPECT_EQ(ProductTagColour(r, 0), SiteRGB(0, 0, 255));
}

TEST(ProductRows, ATagColourThatIsNoNumberNamesTheProductAndTheField) {
  TSiteProject p;
  p.SetTextBlock("Shopping_Memo", Row("A", "First", "", "1", "", "255", "") + "\r\n" +
                                      Row("A", "Garden chair", "", "1", "", "green", "") + "\r\n");
  try {
    Document(p);
    ADD_FAILURE() << "no error";
  } catch (const TProjectError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Product 2 \"Garden chair\": its tag colour (tagColor) \"green\" is not a whole number");
  }
}

}  // namespace
}  // namespace marvique::test
