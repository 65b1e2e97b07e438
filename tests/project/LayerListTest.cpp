// The layer list and the designer's element operations.

#include <gtest/gtest.h>

#include "project/SiteProject.h"
#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;

namespace {

// Every test starts from the blank template in the source library, so its defaults are what the
// expectations assume: an 800x200 layout and a background.
TSiteProject Blank() {
  TSiteProject project;
  project.OpenFile(SourceDir() / "library" / "default_template" / "blank.fls");
  return project;
}

// The list is rebuilt first, so each call sees the settings as they stand now. Only listed
// elements are kept, in list order, which leaves out unlisted placeholders.
std::vector<std::string> ListedNames(TSiteProject& project) {
  project.BuildLayerList();
  std::vector<std::string> names;
  for (const auto& element : project.Elements())
    if (element.listed) names.push_back(element.name);
  return names;
}

// Records what an element operation asks of its caller.
struct THostRecorder {
  // Counts calls of the first callback that Host hands over.
  int rebuilds = 0;
  // Counts calls of the second callback that Host hands over.
  int autoRebuilds = 0;
  // Keeps the texts passed to the third callback, in call order.
  std::vector<std::string> messages;
  // The lambdas capture this, so the recorder must outlive every operation that is given its host.
  // Each new host adds to the same counters.
  TElementActionHost Host() {
    return {[this] { ++rebuilds; }, [this] { ++autoRebuilds; },
            [this](const std::string& m) { messages.push_back(m); }};
  }
};

}  // namespace

// The layout's name is built from the current size on every build, so after SWFWidth becomes 468
// the name reads "[Layout] 468x200". With preloadindex 3 a "Welcome Loading" element comes first.
TEST(LayerList, EmptyProjectListsOnlyTheLayoutAndTheBackground) {
  TSiteProject project = Blank();
  EXPECT_EQ(ListedNames(project), (std::vector<std::string>{"[Layout] 800x200", "Back Ground"}));
  project.Settings().SetIndex(G::Options, "preloadindex", 3);
  project.Settings().SetInteger(G::Options, "SWFWidth", 468);
  EXPECT_EQ(ListedNames(project), (std::vector<std::string>{"Welcome Loading", "[Layout] 468x200", "Back Ground"}));
  const TSiteElement* layout = project.FindElement("[Layout] 468x200");
  ASSERT_TRUE(layout);
  // The layout takes no marker.
  EXPECT_EQ(layout->markerIndex, -1);
  EXPECT_EQ(layout->width, 468);
}

// Seven static memos and five shape boxes make seven placeholders and twelve real markers,
// nineteen entries in all.
TEST(LayerList, PlaceholdersTakeTheFirstMarkersOffStageAndColoursRestart) {
  TSiteProject project = Blank();
  for (int k = 1; k <= 7; ++k) project.SetTextBlock("StaticMemo" + std::to_string(k), "text");
  for (int k = 1; k <= 5; ++k) project.Settings().SetIndex(G::ShapeBox, "shape" + std::to_string(k) + "listbox", 1);
  project.BuildLayerList();
  const auto& list = project.Elements();
  ASSERT_GE(list.size(), 19u);
  const char* kPlaceholders[] = {"Post HTML 1",      "Post HTML 2",      "Post HTML 3",     "Slidebar Panel 1",
                                 "Slidebar Panel 1", "Slidebar Panel 2", "Slidebar Panel 3"};
  // Placeholders sit at x = -3000, off the stage, and take marker indices 0 to 6 and palette
  // colours 0 to 6.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(list[i].name, kPlaceholders[i]);
    EXPECT_FALSE(list[i].listed);
    EXPECT_EQ(list[i].x, -3000);
    EXPECT_EQ(list[i].markerIndex, i);
    EXPECT_EQ(list[i].markerColour, MarkerPaletteColour(i));
  }
  // Twelve real markers: numbers go on from 7, colours restart and wrap after ten.
  for (int i = 7; i < 19; ++i) {
    EXPECT_TRUE(list[i].listed) << list[i].name;
    EXPECT_EQ(list[i].markerIndex, i);
    // The marker number goes on counting from 7, but the palette index starts again at 0. For
    // example, entry 17 asks for palette colour 10.
    EXPECT_EQ(list[i].markerColour, MarkerPaletteColour(i - 7)) << list[i].name;
  }
  // Entry 7 (palette index 0) and entry 17 (palette index 10) share a colour, so the palette wraps
  // after ten colours. Entry 16 takes the tenth colour, index 9.
  EXPECT_EQ(list[7].markerColour, (TMarkerColour{196, 255, 0}));
  EXPECT_EQ(list[17].markerColour, (TMarkerColour{196, 255, 0}));
  EXPECT_EQ(list[16].markerColour, (TMarkerColour{128, 128, 0}));
}

// A memo that holds only line breaks is still an HTML layer. Its x and width come from memo 3's
// position and width settings. This test sets no height, yet the height is 30.
TEST(LayerList, HtmlTextsAreHtmlLayersEvenWithOnlyLineBreaks) {
  TSiteProject project = Blank();
  project.SetTextBlock("StaticMemo3", "\r\n\r\n");
  project.Settings().SetInteger(G::StaticMemo, "staticmemoposx3", 40);
  project.Settings().SetInteger(G::StaticMemo, "staticmemowidth3", 250);
  project.BuildLayerList();
  const TSiteElement* html = project.FindElement("HTML Text3");
  ASSERT_TRUE(html);
  EXPECT_EQ(html->layer, TLayerKind::HTML);
  EXPECT_EQ(html->x, 40);
  EXPECT_EQ(html->width, 250);
  EXPECT_EQ(html->height, 30);
}

// Static texts are listed from the highest number down, and the fly text comes last. Text 4 has a
// 0x0 extent and is dropped. A negative x (-7) is kept as it is, and the width is the measured
// extent, 100 + 5 = 105.
TEST(LayerList, StaticTextsComeInDescendingOrderThenTheFlyText) {
  TSiteProject project = Blank();
  for (int k = 1; k <= 6; ++k) {
    project.SetTextBlock("TextMemo" + std::to_string(k), "text");
    // Text 1's extent is stored under the fly text's name. Each other text k is stored as "Static
    // Text" plus k, with a width of 100 + k.
    project.SetExtent(k == 1 ? "Fly Effect Text" : "Static Text" + std::to_string(k), {100 + k, 20});
  }
  project.SetExtent("Static Text4", {0, 0});  // not measured: not listed
  project.Settings().SetInteger(G::StaticText, "Description5PosX", -7);
  EXPECT_EQ(ListedNames(project), (std::vector<std::string>{"Static Text6", "Static Text5", "Static Text3",
                                                            "Static Text2", "Fly Effect Text", "[Layout] 800x200",
                                                            "Back Ground"}));
  EXPECT_EQ(project.FindElement("Static Text5")->x, -7);
  EXPECT_EQ(project.FindElement("Static Text5")->width, 105);
}

// Only button layout 2 lists buttons one by one. Layouts 0 and 1 show just the shared "Button"
// element, whose extent is 90x30.
TEST(LayerList, IndividualButtonsOnlyWithCustomOffsets) {
  for (int layout : {0, 1, 2}) {
    TSiteProject project = Blank();
    TSettingStore& s = project.Settings();
    s.SetIndex(G::Button, "buttontextHV", layout);
    for (const char* style : {"buttonindex1", "buttonindex3", "buttonindex_14", "buttonindex8"}) s.SetIndex(G::Button, style, 2);
    s.SetInteger(G::Button, "buttonx1", 100);
    s.SetInteger(G::Button, "buttony1", 50);
    project.SetExtent("Button", {90, 30});
    std::vector<std::string> expected = {"Button"};
    // The four styled settings give these three names: 3 gives Button3, _14 gives Button14 and 8
    // gives Button_Slideshow. Setting 1 is the shared "Button".
    if (layout == 2) expected.insert(expected.end(), {"Button3", "Button14", "Button_Slideshow"});
    expected.insert(expected.end(), {"[Layout] 800x200", "Back Ground"});
    EXPECT_EQ(ListedNames(project), expected) << "layout " << layout;
    if (layout == 2) {
      const TSiteElement* b14 = project.FindElement("Button14");
      EXPECT_EQ(b14->x, 100 + 140);  // the reset's offsets: 10 per button number
      EXPECT_EQ(b14->y, 50 + 140);
      EXPECT_EQ(b14->width, 90);
      // 100 from buttonx1 plus an offset of 220. Each separate button also takes its width of 90
      // from the shared "Button" extent.
      EXPECT_EQ(project.FindElement("Button_Slideshow")->x, 100 + 220);
    }
  }
}

// With buttonindex8 = 3 the slideshow is linked to the Button Memo panel, and it stays out of the
// list while the panel's extent is nonzero.
TEST(LayerList, LinkedSlideshowIsHiddenWhileThePanelHasAWidth) {
  TSiteProject project = Blank();
  project.SetExtent("SlideShow", {150, 120});
  project.Settings().SetIndex(G::Button, "buttonindex8", 3);
  project.SetExtent("Button Memo", {200, 100});
  project.BuildLayerList();
  EXPECT_FALSE(project.FindElement("SlideShow"));
  EXPECT_TRUE(project.FindElement("Button Memo"));
  project.SetExtent("Button Memo", {0, 0});
  project.BuildLayerList();
  EXPECT_TRUE(project.FindElement("SlideShow"));
  // An unlinked slideshow is listed beside the panel.
  project.Settings().SetIndex(G::Button, "buttonindex8", 0);
  project.SetExtent("Button Memo", {200, 100});
  project.BuildLayerList();
  EXPECT_TRUE(project.FindElement("SlideShow"));
}

// Each element is switched on by a text block or a setting. The order of the list comes from the
// builder, not from the order in which the settings are made here.
TEST(LayerList, ListsAndSettingsDecideTheOtherElements) {
  TSiteProject project = Blank();
  TSettingStore& s = project.Settings();
  project.SetTextBlock("MemoListbox1", "[Home] url=\"x\"");
  project.SetTextBlock("3D_Photos", "a.jpg#A");
  project.SetTextBlock("Shopping_Memo", "pname=Book");
  s.SetIndex(G::Shop, "flash_shopping_HV", 0);
  s.SetText(G::Options, "bgsound", "loop.mp3");
  s.SetIndex(G::Options, "bgsoundcontrol", 2);
  s.SetText(G::MovieClip, "PageEffect_filename1", "clips\\intro.swf");
  project.SetExtent("MovieClip0", {40, 30});
  s.SetIndex(G::MovieClip, "PageEffectID2", 7);
  project.SetExtent("MovieClip2", {60, 60});
  // The builder gives this callback the clip's effect id, 7 here, and uses the text it returns in
  // the clip's name. Clip 0 is named by its file name with the folder removed.
  project.clipCaption = [](int row) { return "Clip" + std::to_string(row); };
  EXPECT_EQ(ListedNames(project),
            (std::vector<std::string>{"Menu", "3D_SlideShow", "eShop Slidebar", "eShop", "Sound", "[MC0] intro.swf",
                                      "[MC2] Clip7", "[Layout] 800x200", "Back Ground"}));
  // None of these sizes is set by the test. They come from the builder or the template: a slidebar
  // 360 wide, a 3D slideshow of 300x50, and a sound control 100 wide.
  EXPECT_EQ(project.FindElement("eShop Slidebar")->width, 360);
  EXPECT_EQ(project.FindElement("3D_SlideShow")->width, 300);
  EXPECT_EQ(project.FindElement("3D_SlideShow")->height, 50);
  // FindElement finds the clip by its key "MovieClip2" even though its shown name is different.
  EXPECT_EQ(project.FindElement("MovieClip2")->name, "[MC2] Clip7");
  EXPECT_EQ(project.FindElement("Sound")->width, 100);
}

// The loop fills the names that ButtonSettingName builds for buttons 1 to 20. buttonindex8 and
// buttonindex21 are set apart so that deleting "Button" can be seen to clear them as well.
TEST(ElementActions, DeleteAppliesTheCatalogueAndRebuilds) {
  TSiteProject project = Blank();
  TSettingStore& s = project.Settings();
  for (int n = 1; n <= 20; ++n) s.SetIndex(G::Button, ButtonSettingName("buttonindex", n), 4);
  s.SetIndex(G::Button, "buttonindex8", 4);
  s.SetIndex(G::Button, "buttonindex21", 4);

  THostRecorder host;
  // Deleting Button7 resets only its own setting. Its neighbours 6 and _8 keep 4.
  DeleteElement(project, "Button7", host.Host());
  EXPECT_EQ(s.Index(G::Button, "buttonindex7"), 0);
  EXPECT_EQ(s.Index(G::Button, "buttonindex6"), 4);
  EXPECT_EQ(s.Index(G::Button, "buttonindex_8"), 4);

  DeleteElement(project, "Button", host.Host());
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(s.Index(G::Button, ButtonSettingName("buttonindex", n)), 0) << n;
  EXPECT_EQ(s.Index(G::Button, "buttonindex8"), 0);
  EXPECT_EQ(s.Index(G::Button, "buttonindex21"), 0);
  // Each delete asks once for a rebuild and once for an automatic rebuild.
  EXPECT_EQ(host.rebuilds, 2);
  EXPECT_EQ(host.autoRebuilds, 2);

  // A name outside the catalogue changes nothing but still rebuilds.
  std::string before = project.WriteProjectText();
  // The unknown name leaves the project text unchanged but still adds a rebuild.
  DeleteElement(project, "No Such Element", host.Host());
  EXPECT_EQ(project.WriteProjectText(), before);
  EXPECT_EQ(host.rebuilds, 3);
}

// Each case starts from a fresh blank project, makes its own setup, deletes one key, then checks
// the result with its predicate and checks for exactly one rebuild.
TEST(ElementActions, DeleteTable) {
  struct TCase {
    const char* key;
    std::function<void(TSiteProject&)> setUp;
    std::function<bool(const TSiteProject&)> deleted;
  };
  const TCase kCases[] = {
      {"Button Memo", [](TSiteProject& p) { p.Settings().SetFlag(G::Button, "buttonmemocheckbox_9", true); },
       [](const TSiteProject& p) {
         // setUp turns on neither link flag, yet both must be on after the delete, while the memo
         // flag of button _9 goes off.
         return !p.Settings().Flag(G::Button, "buttonmemocheckbox_9") && p.Settings().Flag(G::Button, "buttonlinkcheckbox_9") &&
                p.Settings().Flag(G::Button, "buttonlinkcheckbox1");
       }},
      {"3D_Menu", [](TSiteProject& p) { p.Settings().SetIndex(G::D3Button, "buttonindex_20", 5); },
       [](const TSiteProject& p) { return p.Settings().Index(G::D3Button, "buttonindex_20") == 0; }},
      {"HTML Text4", [](TSiteProject& p) { p.SetTextBlock("StaticMemo4", "x"); },
       [](const TSiteProject& p) { return p.TextBlock("StaticMemo4").empty(); }},
      {"Animated Text2", [](TSiteProject& p) { p.SetTextBlock("AnimatedText2", "x"); },
       [](const TSiteProject& p) { return p.TextBlock("AnimatedText2").empty(); }},
      {"eShop", [](TSiteProject& p) { p.SetTextBlock("Shopping_Memo", "a"); p.SetTextBlock("Shopping_Memo_Cat", "b"); },
       [](const TSiteProject& p) { return p.TextBlock("Shopping_Memo").empty() && p.TextBlock("Shopping_Memo_Cat").empty(); }},
      {"eShop Slidebar", [](TSiteProject&) {},
       [](const TSiteProject& p) {
         // The setUp is empty, so these two flags must be off after the delete, whatever the
         // template held.
         return !p.Settings().Flag(G::Shop, "flash_shopping_cat_list") && !p.Settings().Flag(G::Shop, "flash_shopping_pricerange");
       }},
      {"Sound", [](TSiteProject& p) { p.Settings().SetText(G::Options, "bgsound", "a.mp3"); p.Settings().SetIndex(G::Options, "bgsoundcontrol", 3); },
       [](const TSiteProject& p) {
         // A cleared file setting becomes the text "None", not an empty text. The static image and
         // clip cases follow the same rule.
         return p.Settings().Text(G::Options, "bgsound") == "None" && p.Settings().Index(G::Options, "bgsoundcontrol") == 0;
       }},
      {"Static Image2", [](TSiteProject& p) { p.Settings().SetText(G::StaticImage, "StaticImageText2", "a.jpg"); },
       [](const TSiteProject& p) { return p.Settings().Text(G::StaticImage, "StaticImageText2") == "None"; }},
      {"MovieClip0", [](TSiteProject& p) { p.Settings().SetText(G::MovieClip, "PageEffect_filename1", "a.swf"); },
       [](const TSiteProject& p) { return p.Settings().Text(G::MovieClip, "PageEffect_filename1") == "None"; }},
      {"MovieClip4", [](TSiteProject& p) { p.Settings().SetIndex(G::MovieClip, "PageEffectID4", 9); },
       [](const TSiteProject& p) { return p.Settings().Index(G::MovieClip, "PageEffectID4") == 0; }},
      {"Window5", [](TSiteProject& p) { p.Settings().SetIndex(G::ShapeBox, "shape5listbox", 9); },
       [](const TSiteProject& p) { return p.Settings().Index(G::ShapeBox, "shape5listbox") == 0; }},
      {"Fly Effect Text", [](TSiteProject& p) { p.SetTextBlock("TextMemo1", "x"); },
       [](const TSiteProject& p) { return p.TextBlock("TextMemo1").empty(); }},
      {"Album Thumb", [](TSiteProject& p) { p.Settings().SetFlag(G::Slideshow, "thumbenabled", true); },
       [](const TSiteProject& p) { return !p.Settings().Flag(G::Slideshow, "thumbenabled"); }},
  };
  for (const auto& c : kCases) {
    TSiteProject project = Blank();
    c.setUp(project);
    THostRecorder host;
    DeleteElement(project, c.key, host.Host());
    EXPECT_TRUE(c.deleted(project)) << c.key;
    EXPECT_EQ(host.rebuilds, 1) << c.key;
  }
}

// A move adds the deltas to the stored position and clamps the result to the setting's range. For
// example, 990 + 50 gives 1000, and 0 - 30 gives 0.
TEST(ElementActions, MoveAddsToThePositionAndClampsToTheRange) {
  TSiteProject project = Blank();
  TSettingStore& s = project.Settings();
  THostRecorder host;
  s.SetInteger(G::Button, "buttonx1", 990);
  MoveElement(project, "Button", 50, -30, host.Host());
  EXPECT_EQ(s.Integer(G::Button, "buttonx1"), 1000);  // range 0 to 1000
  EXPECT_EQ(s.Integer(G::Button, "buttony1"), 0);
  MoveElement(project, "Button5", -15, 5, host.Host());
  // 35 = 50 - 15 and 55 = 50 + 5, so in the blank template button 5's offsets start at 50.
  EXPECT_EQ(s.Integer(G::Button, "button_offset_x5"), 35);
  EXPECT_EQ(s.Integer(G::Button, "button_offset_y5"), 55);
  MoveElement(project, "Button_ImageMenu", 1, 1, host.Host());
  // 211 = 210 + 1: the Image Menu's setting is button 21's offset, which starts at 210.
  EXPECT_EQ(s.Integer(G::Button, "button_offset_x21"), 211);
  MoveElement(project, "MovieClip3", 10, 20, host.Host());
  EXPECT_EQ(s.Integer(G::MovieClip, "PageBackGroundPosY3"), 20);
  MoveElement(project, "Sound", 5000, 0, host.Host());
  // 5000 is clamped to 2000, the sound control's own upper bound.
  EXPECT_EQ(s.Integer(G::Options, "bgsoundcontrolx"), 2000);
  // Five moves give five rebuilds and no messages.
  EXPECT_EQ(host.rebuilds, 5);
  EXPECT_TRUE(host.messages.empty());
}

// The move rewrites the coordinates inside the AnimatedTextXML1 block: x becomes 130 and y becomes
// 30 after moves of +10 and -3. TextEffectID stays 4. AnimatedTextPosition reads the position back
// from that block.
TEST(ElementActions, MovingAnAnimatedTextRewritesItsBlock) {
  TSiteProject project = OpenFixture("features.fls");
  const auto editorBefore = project.Settings().GroupValues(G::DynamicText);
  THostRecorder host;
  MoveElement(project, "Animated Text1", 10, -3, host.Host());
  std::string block = project.TextBlock("AnimatedTextXML1");
  EXPECT_NE(block.find("%%%Name>TextPosX%%%/Name>%%%Value>130%%%/Value>"), std::string::npos);
  EXPECT_NE(block.find("%%%Name>TextPosY%%%/Name>%%%Value>30%%%/Value>"), std::string::npos);
  EXPECT_NE(block.find("%%%Name>TextEffectID%%%/Name>%%%Value>4%%%/Value>"), std::string::npos);
  EXPECT_EQ(project.AnimatedTextPosition(1), (TTextPosition{130, 30}));
  // The editor keeps the text it was editing.
  EXPECT_EQ(project.Settings().Integer(G::DynamicText, "TextPosX"), 5);
  project.BuildLayerList();
  EXPECT_EQ(project.FindElement("Animated Text1")->x, 130);
}

// Setting 1 on buttonindex8 and buttonindex21 links the slideshow and the image menu to the Button
// Memo panel.
TEST(ElementActions, LinkedElementsSayTheyAreLinked) {
  TSiteProject project = Blank();
  project.Settings().SetIndex(G::Button, "buttonindex8", 1);
  project.Settings().SetIndex(G::Button, "buttonindex21", 1);
  THostRecorder host;
  MoveElement(project, "SlideShow", 5, 5, host.Host());
  EXPECT_EQ(project.Settings().Integer(G::Slideshow, "photox"), 5);  // applied; the rebuild overrides it
  ResizeElement(project, "Image Menu", 300, 200, host.Host());
  ResizeElement(project, "SlideShow", 0, 0, host.Host());
  // The three operations on linked elements give two messages and two rebuilds. Each message names
  // the element and the panel it is linked to.
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Slideshow linked to Button Memo!", "Image Menu linked to Button Memo!"}));
  EXPECT_EQ(host.rebuilds, 2);
}

TEST(ElementActions, ResizeWritesTheSizeSettings) {
  TSiteProject project = Blank();
  TSettingStore& s = project.Settings();
  THostRecorder host;
  // Both sizes are clamped to 30 to 3000: a width of 10 becomes 30 and a height of 4000 becomes
  // 3000.
  ResizeElement(project, "HTML Text2", 10, 4000, host.Host());
  EXPECT_EQ(s.Integer(G::StaticMemo, "staticmemowidth2"), 30);  // range 30 to 3000
  EXPECT_EQ(s.Integer(G::StaticMemo, "staticmemoheight2"), 3000);
  ResizeElement(project, "Button Memo", 240, 130, host.Host());
  EXPECT_EQ(project.Extent("Button Memo"), (TSiteExtent{240, 130}));
  EXPECT_EQ(s.Integer(G::Button, "buttonmemopanelwidth"), 240);
  // The image's width is written, its own flag 2 goes off and the shared staticimagewh flag goes
  // on.
  ResizeElement(project, "Static Image2", 320, 200, host.Host());
  EXPECT_EQ(s.Integer(G::StaticImage, "staticimagewidth2"), 320);
  EXPECT_FALSE(s.Flag(G::StaticImage, "staticimagewh2"));
  EXPECT_TRUE(s.Flag(G::StaticImage, "staticimagewh"));
  ResizeElement(project, "BG Image3", 100, 100, host.Host());
  EXPECT_FALSE(s.Flag(G::StaticImage, "bgimagewh3"));
  // The 3D menu's width is stored as its radius.
  ResizeElement(project, "3D_Menu", 500, 20, host.Host());
  EXPECT_EQ(s.Integer(G::D3Button, "buttonradius"), 500);
  project.SetExtent("MovieClip2", {200, 100});
  // The clip was measured at 200x100. The smaller percentage wins: min(120, 150) = 120.
  ResizeElement(project, "MovieClip2", 300, 120, host.Host());
  EXPECT_EQ(s.Integer(G::MovieClip, "PageBackGroundScalewidth2"), 120);  // min(120*100/100, 300*100/200)
  ResizeElement(project, "MovieClip3", 300, 120, host.Host());            // never measured: nothing to scale by
  // A clip that was never measured keeps a scale of 100.
  EXPECT_EQ(s.Integer(G::MovieClip, "PageBackGroundScalewidth3"), 100);
  EXPECT_EQ(host.rebuilds, 7);
  // Seven resizes gave seven rebuilds. Resizing Menu asks for no rebuild.
  ResizeElement(project, "Menu", 0, 0, host.Host());
  EXPECT_EQ(host.rebuilds, 7);
}
