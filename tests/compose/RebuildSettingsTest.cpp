// The settings a rebuild normalises before it takes the snapshot: the theme's
// minimum width, the frame-rate floor, library paths, the menu size by type,
// the memo-panel links, the shop layout, the window's caption, theme button and
// HTML editor page, and what the editors write back afterwards.

#include <gtest/gtest.h>

#include "compose/MenuItems.h"
#include "tests/compose/RebuildTestKit.h"
#include "tests/project/ProjectTestUtil.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// Loads an empty project, applies `edit` and rebuilds with the rebuild command.
void RebuildAfter(TPipelineFixture& f, const std::function<void(TSettingStore&)>& edit) {
  // ASSERT_* in a void helper returns only from the helper, so a failed read or rebuild stops the
  // helper but not the calling test. Reading the project text already rebuilds once; the rebuild
  // command then builds again after `edit`.
  ASSERT_TRUE(f.pipeline.ReadProjectText(MinimalText()));
  edit(f.S());
  // Clearing the view first means the caller's `Last` and `Count` see only the events of this
  // rebuild, not those of the load.
  f.view.Clear();
  ASSERT_EQ(f.pipeline.Rebuild(TRebuildCaller::RebuildCommand), TRebuildOutcome::Built);
}

// Each case gets a fresh fixture with the themes added. A themed index with width 640 is raised to
// 800, and 900 is kept. Index 1 is folded into index 0 with its width untouched. Index -1 selects
// nothing and leaves "Without Theme" not bold.
TEST(RebuildSettings, AThemedPageIsAtLeast800Wide) {
  struct Case {
    int index, width;
    int expectedIndex, expectedWidth;
    const char* withoutTheme;  // the "Without Theme" button's boldness
  } cases[] = {
      {3, 640, 3, 800, "ShowWithoutTheme 0"},    // Crafty
      {3, 900, 3, 900, "ShowWithoutTheme 0"},    // wide enough already
      {0, 640, 0, 640, "ShowWithoutTheme 1"},    // no theme
      {1, 640, 0, 640, "ShowWithoutTheme 1"},    // the second no-theme row becomes the first
      {-1, 640, -1, 640, "ShowWithoutTheme 0"},  // nothing selected
  };
  for (const Case& c : cases) {
    // Labels any failure with its case, e.g. "index 1, width 640".
    SCOPED_TRACE("index " + std::to_string(c.index) + ", width " + std::to_string(c.width));
    TPipelineFixture f;
    f.folders.AddThemes();
    RebuildAfter(f, [&](TSettingStore& s) {
      s.SetIndex(G::Options, "SWFOption_Webpage_Index", c.index);
      s.SetInteger(G::Options, "SWFWidth", c.width);
    });
    EXPECT_EQ(f.S().Index(G::Options, "SWFOption_Webpage_Index"), c.expectedIndex);
    EXPECT_EQ(f.S().Integer(G::Options, "SWFWidth"), c.expectedWidth);
    EXPECT_EQ(f.view.Last("ShowWithoutTheme"), c.withoutTheme);
    // The snapshot holds the normalised value.
    EXPECT_NE(f.project.snapshot.find("<Name>SWFWidth</Name><Value>" + std::to_string(c.expectedWidth) +
                                      "</Value>"),
              std::string::npos);
  }
}

TEST(RebuildSettings, FrameRatesBelowFourBecomeFour) {
  // Each rate gets a fresh project: 2 and 3 are raised to 4, while 4 and 30 pass unchanged.
  for (auto [given, expected] : {std::pair{2, 4}, {3, 4}, {4, 4}, {30, 30}}) {
    TPipelineFixture f;
    RebuildAfter(f, [&](TSettingStore& s) { s.SetInteger(G::Options, "SpeedFPS", given); });
    EXPECT_EQ(f.S().Integer(G::Options, "SpeedFPS"), expected) << given;
    // Reads the frame rate back from the written movie, so the floor must reach the output and not
    // only the setting.
    EXPECT_EQ(ReadTimeline(f.MovieFile()).frameRate, float(expected)) << given;
  }
}

TEST(RebuildSettings, ADefaultStyleBackgroundIsReadFromTheTextures) {
  TPipelineFixture f;
  // Sets the image flag and gives a path under "images\"; the rebuild rewrites it to the
  // "texture\" form. That form is what the snapshot holds and what the workspace resolves as a
  // page background.
  RebuildAfter(f, [](TSettingStore& s) {
    s.SetFlag(G::Options, "PageBackGroundImageEnabled", true);  // turns the solid colour off
    s.SetText(G::Options, "PageBackGroundImageEdit", "images\\wood.jpg");
  });
  EXPECT_EQ(f.S().Text(G::Options, "PageBackGroundImageEdit"), "texture\\wood.jpg");
  EXPECT_NE(f.project.snapshot.find("texture\\wood.jpg"), std::string::npos);
  EXPECT_TRUE(f.folders.workspace.ResolveAsset(f.S().Text(G::Options, "PageBackGroundImageEdit"),
                                               TAssetUse::PageBackground));

  // A solid background shows no picture.
  f.S().SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  // Rebuilds again with the solid flag also on; the picture setting then reads "None".
  f.pipeline.Rebuild(TRebuildCaller::RebuildCommand);
  EXPECT_EQ(f.S().Text(G::Options, "PageBackGroundImageEdit"), "None");
}

TEST(MenuItems, LevelsOfTheItemList) {
  // Each line's leading "-" and "+" marks set its depth.
  std::vector<std::string> lines = {"+[First] url=\"a\"",   "[Two] url=\"b\"",     "+[Sub] url=\"c\"",
                                    "-+[SubSub] url=\"d\"", "--+[Deep] url=\"e\"", "-+-",
                                    "+[Next] url=\"f\""};
  std::vector<int> levels;
  // `MenuItemLevel` takes the whole list and an index, so a line's level may depend on the lines
  // before it.
  for (size_t i = 0; i < lines.size(); ++i) levels.push_back(MenuItemLevel(lines, i));
  // The first line is level 1 whatever its prefix; a line of only "-" and "+" is level 1.
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 3, 4, 1, 2}));
  // Four lines have level 1 but the count is 3, so the count is not simply the number of level-1
  // lines.
  EXPECT_EQ(TopLevelMenuItemCount(lines), 3);
  // An empty list has no top-level items.
  EXPECT_EQ(TopLevelMenuItemCount({}), 0);
}

TEST(RebuildSettings, MenuSizeFollowsTheMenuType) {
  struct Case {
    const char* type;
    int width, height;
  } cases[] = {
      {"multi_level_menu_radiobutton", 540, 35},    // 180 x 3 top-level items
      {"multi_level_menu_radiobutton_v", 180, 78},  // 26 x 3
      {"two_level_menu_h_radiobutton", 250, 44},   {"two_level_menu_v_radiobutton", 200, 44},
      {"Horizontal_Ticker_radiobutton", 123, 44},  // keeps its size
  };
  // Each case switches on one menu type with a 123 x 44 menu. The radio-button types recompute the
  // size from the item count: 540 = 180 x 3 wide, or 78 = 26 x 3 high for the vertical one. The
  // two-level types set their widths to 250 and 200 and keep the height of 44, and the ticker
  // keeps both values.
  for (const Case& c : cases) {
    TPipelineFixture f;
    RebuildAfter(f, [&](TSettingStore& s) {
      s.SetFlag(G::Menu, c.type, true);
      s.SetInteger(G::Menu, "menuwidth", 123);
      s.SetInteger(G::Menu, "menuheight", 44);
    });
    // Three items of level 1, two below.
    f.project.SetTextBlock("MemoListbox1",
                           "[Home] url=\"h\"\r\n+[A] url=\"a\"\r\n+[B] url=\"b\"\r\n[About] url=\"x\"\r\n"
                           "[Contact] url=\"c\"\r\n");
    // The list is set after `RebuildAfter`, so a second rebuild is needed. Home, About and Contact
    // are level 1, and A and B are level 2.
    f.pipeline.Rebuild(TRebuildCaller::RebuildCommand);
    EXPECT_EQ(f.S().Integer(G::Menu, "menuwidth"), c.width) << c.type;
    EXPECT_EQ(f.S().Integer(G::Menu, "menuheight"), c.height) << c.type;
  }
}

TEST(RebuildSettings, LinkedElementsTakeTheMemoPanelsPlace) {
  TPipelineFixture f;
  RebuildAfter(f, [](TSettingStore& s) {
    s.SetInteger(G::Button, "buttonmemoposx", 31);
    s.SetInteger(G::Button, "buttonmemoposy", 32);
    s.SetInteger(G::Button, "buttonmemopanelwidth", 330);
    s.SetInteger(G::Button, "buttonmemopanelheight", 240);
    s.SetIndex(G::Button, "buttonindex21", 2);
  });
  // With bar 21 given index 2, the news reader takes the memo panel's position and size.
  EXPECT_EQ(f.S().Integer(G::NewsReader, "newsreader_photox"), 31);
  EXPECT_EQ(f.S().Integer(G::NewsReader, "newsreader_photoy"), 32);
  EXPECT_EQ(f.S().Integer(G::NewsReader, "Newsreader_width"), 330);
  EXPECT_EQ(f.S().Integer(G::NewsReader, "Newsreader_height"), 240);
  EXPECT_EQ(f.S().Integer(G::Slideshow, "photowidth"), 150);  // its link button is not styled

  // Only once bar 8 has a style does the slideshow take the same place, 31, 32, 330 x 240.
  f.S().SetIndex(G::Button, "buttonindex8", 1);
  f.pipeline.Rebuild(TRebuildCaller::RebuildCommand);
  EXPECT_EQ(f.S().Integer(G::Slideshow, "photox"), 31);
  EXPECT_EQ(f.S().Integer(G::Slideshow, "photoy"), 32);
  EXPECT_EQ(f.S().Integer(G::Slideshow, "photowidth"), 330);
  EXPECT_EQ(f.S().Integer(G::Slideshow, "photoheight"), 240);
}

TEST(RebuildSettings, ShopStoreLayoutsShowTheRotatorAt600By460) {
  // Store flag is cleared first, so the empty name leaves no store layout, and the rotator keeps
  // 300 x 200.
  for (const char* view : {"flash_shopping_list_store", "flash_shopping_list_store_text", ""}) {
    TPipelineFixture f;
    RebuildAfter(f, [&](TSettingStore& s) {
      s.SetFlag(G::Shop, "flash_shopping_list_store", false);
      if (*view) s.SetFlag(G::Shop, view, true);
      s.SetInteger(G::Shop, "banner_rotator_width", 300);
      s.SetInteger(G::Shop, "banner_rotator_height", 200);
    });
    // A non-empty view name means a store layout was switched on.
    bool store = *view != 0;
    EXPECT_EQ(f.S().Integer(G::Shop, "banner_rotator_width"), store ? 600 : 300) << view;
    EXPECT_EQ(f.S().Integer(G::Shop, "banner_rotator_height"), store ? 460 : 200) << view;
  }
}

TEST(RebuildSettings, WindowCaptionAndHtmlEditorPage) {
  TPipelineFixture f;
  RebuildAfter(f, [](TSettingStore& s) {
    s.SetInteger(G::Options, "SWFWidth", 800);
    s.SetInteger(G::Options, "SWFHeight", 200);
  });
  // The caption puts CR LF between the label and "800x200".
  EXPECT_EQ(f.view.Last("SetResizeCaption"), "SetResizeCaption Resize Flash\r\n800x200");
  // No theme and no HTML text: the HTML editor page is hidden.
  EXPECT_EQ(f.view.Last("ShowHtmlEditorPage"), "ShowHtmlEditorPage 0");

  // Any HTML text in a memo block is enough to show the editor page.
  f.project.SetTextBlock("StaticMemo7", "<p>x</p>");
  f.pipeline.Rebuild(TRebuildCaller::RebuildCommand);
  EXPECT_EQ(f.view.Last("ShowHtmlEditorPage"), "ShowHtmlEditorPage 1");

  // A separate fixture with themes shows that a theme at index 5 shows the page without any HTML
  // text.
  TPipelineFixture themed;
  themed.folders.AddThemes();
  RebuildAfter(themed, [](TSettingStore& s) { s.SetIndex(G::Options, "SWFOption_Webpage_Index", 5); });
  EXPECT_EQ(themed.view.Last("ShowHtmlEditorPage"), "ShowHtmlEditorPage 1");
}

TEST(RebuildSettings, EditorsWriteBackMaskChoicesAndTheAnimatedTextEffect) {
  TPipelineFixture f;
  RebuildAfter(f, [](TSettingStore& s) {
    s.SetIndex(G::MovieClip, "MovieClipMaskListBox2", -1);
    s.SetIndex(G::MovieClip, "MovieClipMaskListBox4", 3);
    s.SetFlag(G::DynamicText, "FontBackgroundEffectFire", true);
  });
  // A mask choice of -1 is written back as 0; a choice of 3 is kept.
  EXPECT_EQ(f.S().Index(G::MovieClip, "MovieClipMaskListBox2"), 0);
  EXPECT_EQ(f.S().Index(G::MovieClip, "MovieClipMaskListBox4"), 3);
  // With no animated text its background effect is "None"; the snapshot was taken before.
  EXPECT_TRUE(f.S().Flag(G::DynamicText, "FontBackgroundEffectNone"));
  EXPECT_NE(f.project.snapshot.find("<Name>FontBackgroundEffectFire</Name><Value>True</Value>"),
            std::string::npos);

  // With animated text present, the chosen Fire effect survives the rebuild.
  f.project.animatedInputText = "Hello";
  f.S().SetFlag(G::DynamicText, "FontBackgroundEffectFire", true);
  f.pipeline.Rebuild(TRebuildCaller::RebuildCommand);
  EXPECT_TRUE(f.S().Flag(G::DynamicText, "FontBackgroundEffectFire"));
}

}  // namespace
}  // namespace marvique::test
