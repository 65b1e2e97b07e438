/*
 * Builds a benchmark project as one text of name/value settings and tagged blocks, then writes it
 * to a file. A single TProjectText is shared by the Add functions, and each one appends its own
 * section. WriteEverythingProject writes the page-wide settings first, then calls the Add
 * functions in a fixed order, so the sections appear in the text in that order. The finished text
 * is written out byte for byte.
 */
#pragma once
// The "everything" project of the rebuild benchmark: one page that holds what
// a real site collects, written as a project text into a scratch folder:
// 20 buttons with memo panels, a menu of 50 items (10 entries with 4
// sub-items each), 6 static and 3 animated texts, 5 windows, 5 movie clips, a
// shop of 100 products (pictures from the library's photos), an album of the
// given photos, a background sound with its control and a loading screen.
//
//   WriteEverythingProject(photos.files, scratch / "everything.fls");

#include <filesystem>
#include <string>
#include <vector>

#include "project/FileIO.h"

namespace everything_bench {

namespace fs = std::filesystem;

// Counts of each element. The loops below run from 1 to these values, so changing a count changes
// how many settings and blocks are written.
inline constexpr int kButtons = 20, kMenuEntries = 10, kSubItems = 4, kStaticTexts = 6, kAnimatedTexts = 3;
inline constexpr int kWindows = 5, kClips = 5, kProducts = 100;

// Builds the project text by appending to one string. Names, values and block contents go in
// exactly as given, with nothing escaped, and every Set or Block line ends in CRLF.
class TProjectText {
 public:
  void Set(const std::string& name, const std::string& value) {
    text_ += "<Name>" + name + "</Name><Value>" + value + "</Value>\r\n";
  }
  // For example, Set("buttonx1", 10) appends "<Name>buttonx1</Name><Value>10</Value>" followed by
  // CRLF.
  void Set(const std::string& name, int value) { Set(name, std::to_string(value)); }
  void Block(const std::string& tag, const std::string& content) {
    text_ += "<" + tag + ">" + content + "</" + tag + ">\r\n";
  }
  // Adds no line end of its own, so the caller must include any CRLF it needs.
  void Raw(const std::string& text) { text_ += text; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Button n's number in setting names: "3" or "_13".
inline std::string ButtonSuffix(int n) { return (n >= 8 ? "_" : "") + std::to_string(n); }

inline void AddButtons(TProjectText& p) {
  p.Set("buttontextHV", 1);  // one column
  p.Set("buttonx1", 10);
  p.Set("buttony1", 60);
  p.Set("buttontextstep", 4);
  p.Set("buttonmemoposx", 190);
  p.Set("buttonmemoposy", 60);
  p.Set("buttonmemopanelwidth", 380);
  p.Set("buttonmemopanelheight", 240);
  p.Set("buttonmemo1default", "True");
  for (int n = 1; n <= kButtons; ++n) {
    const std::string b = ButtonSuffix(n);
    // The style index stays within 1 to 112. For example, n = 1 gives 8, n = 16 gives 1 + 112 %
    // 112 = 1, and n = 20 gives 1 + 140 % 112 = 29.
    p.Set("buttonindex" + b, 1 + (n * 7) % 112);  // a different style each
    p.Set("buttontext" + b, "Topic " + std::to_string(n));
    p.Set("buttonmemocheckbox" + b, "True");
    p.Set("buttonlinkcheckbox" + b, "False");
    // Button 1's setting is the bare "buttonmemoeffect" with no suffix. The value n % 14 runs from
    // 0 to 13, so button 14 gets 0.
    p.Set("buttonmemoeffect" + (n == 1 ? std::string() : b), n % 14);
    p.Block("ButtonMemo" + b, "<Topic1>Topic " + std::to_string(n) + "</Topic1><Memo1>What topic " +
                                  std::to_string(n) + " is about, in two lines.\r\nA second line of it.</Memo1>");
  }
}

inline void AddMenu(TProjectText& p) {
  p.Set("multi_level_menu_radiobutton", "True");
  p.Set("menu_pos_x1", 600);
  p.Set("menu_pos_y1", 10);
  std::string items;
  for (int e = 1; e <= kMenuEntries; ++e) {
    const std::string entry = "Section " + std::to_string(e);
    // Each entry is a line of its own, and its sub-items follow it marked with "+". For example,
    // entry 2, sub-item 3 becomes "+[Section 2.3]" with URL s2_3.html, which makes 50 lines in
    // all.
    items += "[" + entry + "] url=\"http://www.example.com/s" + std::to_string(e) + ".html\"\r\n";
    for (int s = 1; s <= kSubItems; ++s)
      items += "+[" + entry + "." + std::to_string(s) + "] url=\"http://www.example.com/s" + std::to_string(e) +
               "_" + std::to_string(s) + ".html\"\r\n";
  }
  p.Block("MemoListbox1", items);
}

inline void AddTexts(TProjectText& p) {
  for (int k = 1; k <= kStaticTexts; ++k) {
    p.Set("Description" + std::to_string(k) + "PosX", 600);
    // The texts are stacked 40 apart, from y = 340 for k = 1 down to y = 540 for k = 6.
    p.Set("Description" + std::to_string(k) + "PosY", 300 + 40 * k);
    p.Block("TextMemo" + std::to_string(k), "Static text " + std::to_string(k) + " of the page");
  }
  // The animated texts with their settings blocks ("<" written as "%%%").
  std::string blocks;
  for (int k = 1; k <= kAnimatedTexts; ++k) {
    blocks += "<AnimatedText" + std::to_string(k) + ">Moving words " + std::to_string(k) + "</AnimatedText" +
              std::to_string(k) + "><AnimatedTextXML" + std::to_string(k) + ">";
    // X positions are 350, 500 and 650. All three texts share y = 10, and each text's effect ID
    // equals its number.
    blocks += "%%%Name>TextPosX%%%/Name>%%%Value>" + std::to_string(200 + 150 * k) + "%%%/Value>\r\n";
    blocks += "%%%Name>TextPosY%%%/Name>%%%Value>10%%%/Value>\r\n";
    blocks += "%%%Name>TextEffectID%%%/Name>%%%Value>" + std::to_string(k) + "%%%/Value>\r\n";
    blocks += "%%%FontSize>24%%%/FontSize>\r\n</AnimatedTextXML" + std::to_string(k) + ">";
  }
  // The blocks for all three animated texts are joined on one line, with a single CRLF at the end.
  p.Raw(blocks + "\r\n");
}

inline void AddWindowsAndClips(TProjectText& p) {
  for (int k = 1; k <= kWindows; ++k) {
    const std::string s = "shape" + std::to_string(k);
    // The listbox values are 13, 23, 33, 43 and 53. The windows step 10 apart, from (600, 570) to
    // (640, 610).
    p.Set(s + "listbox", 10 * k + 3);
    p.Set(s + "posx", 590 + 10 * k);
    p.Set(s + "posy", 560 + 10 * k);
    p.Set(s + "width", 300);
    p.Set(s + "height", 180);
    p.Set(s + "alpha", 200);
  }
  const int clips[kClips] = {1, 11, 14, 16, 34};
  for (int k = 1; k <= kClips; ++k) {
    p.Set("PageEffectID" + std::to_string(k), clips[k - 1]);
    // The clips sit in a row at y = 700, with x running from 120 to 600.
    p.Set("PageBackGroundPosX" + std::to_string(k), 120 * k);
    p.Set("PageBackGroundPosY" + std::to_string(k), 700);
  }
}

inline void AddShop(TProjectText& p) {
  p.Set("flash_shopping_photox", 190);
  p.Set("flash_shopping_photoy", 330);
  p.Set("flash_shopping_Slidebar_photox", 10);
  p.Set("flash_shopping_slidebar_photoy", 800);
  p.Set("flash_shopping_HV", 0);
  p.Set("flash_shopping_cat_list", "True");
  p.Set("flash_shopping_pricerange", "True");
  p.Set("flash_shopping_email", "orders@shop.example");
  p.Set("flash_shopping_currencycode", "USD");
  static const char* const pictures[] = {"photo01.jpg", "photo02.jpg", "photo03.jpg", "photo04.jpg",
                                         "aurora.jpg",  "autumn.jpg",  "desert.jpg"};
  static const char* const categories[] = {"Prints", "Frames", "Cards", "Books", "Gifts"};
  std::string products;
  for (int i = 0; i < kProducts; ++i) {
    // The whole part runs from 5 to 304, and the cents part 10 + i % 90 is always two digits. For
    // example, i = 0 gives "5.10" and i = 1 gives "42.11".
    const std::string price = std::to_string(5 + (i * 37) % 300) + "." + std::to_string(10 + i % 90);
    // Categories repeat every 5 products and pictures every 7, so product 1 is a Prints item with
    // photo01.jpg, and product 8 is a Books item with photo01.jpg again.
    products += std::string("<cat>") + categories[i % 5] + "</cat><pname>Product " + std::to_string(i + 1) +
                "</pname><pic>" + pictures[i % 7] + "</pic><desc>Product " + std::to_string(i + 1) +
                ", described in a line.</desc><price>" + price + "</price><pricetext>$" + price +
                "</pricetext><tagColor>0</tagColor><tag></tag>\r\n";
  }
  p.Block("Shopping_Memo", products);
  // "__All" comes first, followed by the five categories in array order.
  std::string cats = "__All\r\n";
  for (const char* c : categories) cats += std::string(c) + "\r\n";
  p.Block("Shopping_Memo_Cat", cats);
}

inline void AddAlbum(TProjectText& p, const std::vector<fs::path>& photos) {
  p.Set("photox", 190);
  p.Set("photoy", 900);
  p.Set("photowidth", 360);
  p.Set("photoheight", 270);
  p.Set("thumbenabled", "True");
  p.Set("galleryx", 570);
  p.Set("galleryy", 900);
  p.Set("galleryrow", 3);
  p.Set("gallerycol", 3);
  p.Set("gallerythumbwidth", 90);
  p.Set("gallerythumbscale", 25);
  std::string list;
  // One path per line. With no photos, the Photos block is written empty.
  for (const fs::path& photo : photos) list += photo.string() + "\r\n";
  p.Block("Photos", list);
}

inline void WriteEverythingProject(const std::vector<fs::path>& albumPhotos, const fs::path& file) {
  TProjectText p;
  // The font lines come before any setting, with their CRLFs written in by hand.
  p.Raw("<FontSize>24</FontSize>\r\n<FontName>Arial</FontName>\r\n");
  p.Set("SWFWidth", 1000);
  p.Set("SWFHeight", 1200);
  p.Set("SpeedFPS", 24);
  p.Set("htmltitleedit", "Everything");
  p.Set("preloadindex", 1);
  p.Set("bgsound", "loop_calm.mp3");
  p.Set("bgsoundcontrol", 2);
  p.Set("bgsoundcontrolx", 880);
  p.Set("bgsoundcontroly", 1150);
  AddButtons(p);
  AddMenu(p);
  AddTexts(p);
  AddWindowsAndClips(p);
  AddShop(p);
  AddAlbum(p, albumPhotos);
  const std::string& text = p.Text();
  // The text's characters are copied unchanged into the byte vector that is written to the file.
  marvique::WriteWholeFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace everything_bench
