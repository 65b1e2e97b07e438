// The setting catalogue and store: group sizes, names, initial and reset
// values, typed and text-form access, radio groups, button captions.

#include <gtest/gtest.h>

#include <set>

#include "project/ButtonCaption.h"
#include "project/SettingStore.h"
#include "project/SiteProject.h"

using namespace marvique;
using G = TSettingGroup;

TEST(SettingCatalog, EveryGroupHoldsTheSettingsTheFileNames) {
  // The options: the editor's 36 and the theme's page background.
  const std::pair<G, size_t> kSizes[] = {
      {G::Shop, 59},         {G::Menu, 34},        {G::StaticMemo, 28}, {G::ShapeBox, 55}, {G::StaticImage, 72},
      {G::Slideshow, 23},    {G::D3Slideshow, 11}, {G::NewsReader, 18}, {G::MovieClip, 117}, {G::Button, 515},
      {G::D3Button, 131},    {G::StaticText, 50},  {G::DynamicText, 100},
      {G::Options, 40}};  // 37, and the published page's description, site address and icon
  for (auto [group, size] : kSizes)
    EXPECT_EQ(SettingGroupDef(group).settings.size(), size) << SettingGroupDef(group).className;
}

TEST(SettingCatalog, RecordNamesAreUniqueInTheFile) {
  std::set<std::string> names;
  for (int g = 0; g < kSettingGroupCount; ++g) {
    const auto& def = SettingGroupDef(G(g));
    for (const auto& setting : def.settings)
      EXPECT_TRUE(names.insert(def.filePrefix + setting.name).second) << def.filePrefix + setting.name;
  }
  // The carousel writes its names with a prefix, the button bar without.
  EXPECT_TRUE(names.count("d3buttonform_buttonradius"));
  EXPECT_TRUE(names.count("buttonindex_13"));
  EXPECT_TRUE(names.count("button_hint_Text_13"));  // button 13's hint, not the link button's
  EXPECT_TRUE(names.count("button_hint_Text8"));     // the slideshow link button's
  EXPECT_TRUE(names.count("buttonmemoeffect"));      // button 1 carries no number here
  EXPECT_FALSE(names.count("buttonmemoeffect1"));
  EXPECT_FALSE(names.count("button_offset_x1"));
  EXPECT_TRUE(names.count("d3buttonform_button_hint_Text13"));
}

struct TNamedValue {
  G group;
  const char* name;
  const char* value;
};

TEST(SettingStore, FreshStoreHoldsTheEditorsInitialValues) {
  const TNamedValue kInitial[] = {
      {G::Options, "SWFWidth", "800"},
      {G::Options, "SWFHeight", "200"},
      {G::Options, "PageBackGroundTransparentEnabled", "True"},
      {G::Options, "PageBackGroundGradientEndColor", "12632256"},  // (192, 192, 192)
      {G::Options, "preloadindex", "-1"},
      {G::Button, "buttonlinkcheckbox1", "False"},
      {G::Button, "buttonlinkcheckbox2", "True"},
      {G::Button, "buttontext_13", "Link13"},
      {G::Button, "buttontext8", "SlideShow"},
      {G::Button, "buttonimagebordercolor", "16711680"},  // (0, 0, 255)
      {G::D3Button, "button_hint_Text7", "Hint Text for Link7"},
      {G::D3Button, "buttony1", "10"},
      {G::StaticText, "Description4PosY", "170"},
      {G::StaticText, "Description6PosX", "250"},
      {G::StaticText, "HTMLTopicbgeffect3", "True"},
      {G::StaticText, "HTMLTopicbgeffect4", "False"},
      {G::DynamicText, "FontFrontArtText9", "True"},
      {G::DynamicText, "FontFrontGradientColorEnd", "16744448"},  // (0, 128, 255)
      {G::DynamicText, "TextPosY", "50"},
      {G::Menu, "menuheight", "20"},
      {G::MovieClip, "PageEffectID3", "0"},
      {G::Shop, "shopping_language_form", "From"},
      {G::Shop, "shopping_rotator_language_add_to_cart",
       "<font color=\"#ff3333\" size=\"16\">[<u>Paypal Buynow</u>]</font>"},
  };
  TSettingStore store;
  for (const auto& expected : kInitial)
    EXPECT_EQ(store.Value(expected.group, expected.name), expected.value) << expected.name;
}

TEST(SettingStore, LoadResetSetsItsValuesAndKeepsTheRest) {
  TSettingStore store;
  store.SetText(G::StaticImage, "StaticImageText3", "keep.png");   // the reset leaves image 3's file
  store.SetText(G::StaticMemo, "staticmemoposx5", "77");           // and HTML texts 5 to 7
  store.SetFlag(G::StaticText, "Description6shadow", true);        // and the shadow of text 6
  store.SetText(G::Options, "SWFWidth", "640");                    // and settings it does not name
  store.ApplyLoadReset();
  const TNamedValue kAfterReset[] = {
      {G::Menu, "menuheight", "22"},
      {G::Menu, "menubackgroundcolor", "1424801"},  // (161, 189, 21)
      {G::Button, "button_offset_x13", "130"},
      {G::Button, "button_offset_y88", "220"},
      {G::Button, "button_offset_x21", "210"},
      {G::Button, "buttonmemoimagefilename3", "photo03.jpg"},
      {G::Button, "buttonmemoimagefilename_9", "flashlogo.jpg"},
      {G::Button, "buttonmemoimageheight_20", "75"},
      {G::Button, "buttontext7", ""},
      {G::Button, "buttontext_8", "Link8"},
      {G::Button, "button_hint_Text_12", "Button12 Hint Text"},
      {G::Button, "buttonindex_20", "0"},
      {G::D3Button, "button_image_icon_zoom", "70"},
      {G::StaticText, "HTMLTopicbgeffect6", "True"},
      {G::StaticText, "Description1FontInEffect", "15"},
      {G::Options, "PageBackGroundSolidEnabled", "True"},
      {G::Options, "PageBackGroundTransparentEnabled", "False"},  // its radio group
      {G::Options, "PagePost_Height", "600"},
      {G::Slideshow, "gallerythumbwidth", "1"},
      {G::DynamicText, "FontFrontArtTextIce", "True"},
      {G::DynamicText, "FontFrontArtText9", "False"},
      {G::StaticImage, "StaticImageText3", "keep.png"},
      {G::StaticMemo, "staticmemoposx5", "77"},
      {G::StaticMemo, "staticmemoposx4", "10"},
      {G::StaticText, "Description6shadow", "True"},
      {G::Options, "SWFWidth", "640"},
  };
  for (const auto& expected : kAfterReset)
    EXPECT_EQ(store.Value(expected.group, expected.name), expected.value) << expected.name;
}

TEST(SettingStore, TypedAndTextFormAccess) {
  TSettingStore store;
  store.SetInteger(G::Options, "SWFWidth", 1024);
  EXPECT_EQ(store.Value(G::Options, "SWFWidth"), "1024");
  store.SetText(G::Options, "SWFWidth", "12a");  // numbers hold what was typed
  EXPECT_EQ(store.Value(G::Options, "SWFWidth"), "12a");
  EXPECT_EQ(store.Integer(G::Options, "SWFWidth"), 10);  // read as a spin field: its minimum
  store.SetIntegerClamped(G::Options, "SWFWidth", 5000);
  EXPECT_EQ(store.Integer(G::Options, "SWFWidth"), 2000);
  store.SetIntegerClamped(G::Button, "buttonmemoeffect", 5000);  // choices have no range
  EXPECT_EQ(store.Index(G::Button, "buttonmemoeffect"), 5000);

  store.SetColour(G::Menu, "menufontcolor", SiteRGB(0, 0, 255));
  EXPECT_EQ(store.Value(G::Menu, "menufontcolor"), "16711680");
  store.SetValue(G::Options, "bgsoundcontrolshadow", "true");  // only "True" is on
  EXPECT_FALSE(store.Flag(G::Options, "bgsoundcontrolshadow"));
  EXPECT_THROW(store.SetValue(G::Button, "buttonindex3", "x"), TProjectError);

  store.SetValue2(G::Button, "buttonindex3", "Arial Black");
  EXPECT_EQ(store.Value2(G::Button, "buttonindex3"), "Arial Black");
  store.SetValue2(G::Options, "preloadindex", "ignored");  // only the button and carousel editors keep one
  EXPECT_EQ(store.Value2(G::Options, "preloadindex"), "");
}

TEST(SettingStore, NamesTheStoreDoesNotHoldAreIgnored) {
  TSettingStore store;
  TSettingStore before;
  EXPECT_FALSE(store.Value(G::Options, "NoSuchSetting"));
  EXPECT_NO_THROW(store.SetValue(G::Options, "NoSuchSetting", "x"));
  store.SetInteger(G::Options, "buttonradius", 9);  // a carousel name in the wrong group
  store.SetFlag(G::Menu, "SWFWidth", true);
  EXPECT_EQ(store.Integer(G::Options, "NoSuchSetting"), 0);
  EXPECT_EQ(store.Text(G::Options, "NoSuchSetting"), "");
  for (int g = 0; g < kSettingGroupCount; ++g)
    for (size_t i = 0; i < SettingGroupDef(G(g)).settings.size(); ++i)
      EXPECT_EQ(store.ValueAt(G(g), i), before.ValueAt(G(g), i));
}

TEST(SettingStore, RadioButtonsTurnTheirGroupOff) {
  TSettingStore store;
  store.SetFlag(G::Shop, "banner_rotator_List", true);
  EXPECT_FALSE(store.Flag(G::Shop, "flash_shopping_list_store"));
  store.SetFlag(G::Menu, "Horizontal_Ticker_radiobutton", true);
  EXPECT_FALSE(store.Flag(G::Menu, "multi_level_menu_radiobutton"));
  // Each button's click choice is a group of its own.
  store.SetFlag(G::Button, "buttonmemocheckbox3", true);
  EXPECT_FALSE(store.Flag(G::Button, "buttonlinkcheckbox3"));
  EXPECT_TRUE(store.Flag(G::Button, "buttonlinkcheckbox4"));
  // Turning one off leaves the others alone.
  store.SetFlag(G::Button, "buttonmemocheckbox3", false);
  EXPECT_FALSE(store.Flag(G::Button, "buttonlinkcheckbox3"));
  // Ordinary check boxes are independent.
  store.SetFlag(G::StaticText, "HTMLTopicbgeffect6", true);
  EXPECT_TRUE(store.Flag(G::StaticText, "HTMLTopicbgeffect3"));
}

TEST(SettingStore, IntegerTextsAreReadAsTheRuntimeLibraryReadsThem) {
  const std::pair<const char*, std::optional<int32_t>> kCases[] = {
      {"0", 0},         {"-1", -1},      {"+7", 7},          {"  42", 42},          {"$FF", 255},
      {"0x10", 16},     {"$FFFFFFFF", -1}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
      {"", std::nullopt}, {"12 ", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}};
  for (auto [text, expected] : kCases) EXPECT_EQ(ParseIntegerText(text), expected) << '"' << text << '"';
}

TEST(ButtonCaption, EncodesAndDecodesLines) {
  struct TCase {
    std::vector<std::string> lines;
    std::string stored;
  };
  const TCase kCases[] = {
      {{"Home", "Start"}, "<0>Home</0><1>Start</1>"},
      {{"One"}, "<0>One</0>"},
      {{"a", "", "c"}, "<0>a</0><1></1><2>c</2>"},
      {{"x<y"}, "<0>x<y</0>"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EncodeButtonCaption(c.lines), c.stored);
    EXPECT_EQ(DecodeButtonCaption(c.stored), c.lines) << c.stored;
  }
  // Without "<0>" the text is one line as it stands.
  EXPECT_EQ(DecodeButtonCaption("Link1"), std::vector<std::string>{"Link1"});
  EXPECT_EQ(DecodeButtonCaption("<1>b</1>"), std::vector<std::string>{"<1>b</1>"});
  // Decoding stops at the first missing number.
  EXPECT_EQ(DecodeButtonCaption("<0>a</0><2>c</2>"), std::vector<std::string>{"a"});
  EXPECT_EQ(EncodeButtonCaption({}), "");
}

// A line holding an item's own tag stays one line, edit after edit (it was
// split at "<1>" and grew by a line on every save from the editor).
TEST(ButtonCaption, LinesHoldingItemTagsStayAsTyped) {
  const std::string introducer = "\xEF\xB7\x90";
  const std::vector<std::vector<std::string>> kCaptions = {
      {"Step <1> of 3"},
      {"a</0>b", "<2>"},
      {"<0>", "</1>", "<12>x</12>"},
      {introducer + "3C;", introducer},
      {"<b>", "x<y", "<>", "</>"},
  };
  for (const auto& lines : kCaptions) {
    std::vector<std::string> edited = lines;
    for (int edit = 0; edit < 3; ++edit) edited = DecodeButtonCaption(EncodeButtonCaption(edited));
    EXPECT_EQ(edited, lines) << EncodeButtonCaption(lines);
  }
  // Only the tags of items are escaped; other markup is written as typed.
  EXPECT_EQ(EncodeButtonCaption({"Step <1> of 3", "<b>x</b>"}),
            "<0>Step " + introducer + "3C;1> of 3</0><1><b>x</b></1>");
  // Through the project's setting, as the editors and builders use it.
  TSiteProject project;
  project.SetButtonCaption(G::Button, 4, {"Step <1> of 3"});
  EXPECT_EQ(project.ButtonCaption(G::Button, 4), std::vector<std::string>{"Step <1> of 3"});
}
