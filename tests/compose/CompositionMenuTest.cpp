// The menu element in the page movie: the holder "Display_Menu" at 1309 with
// its three frames (the document, the component, the stop), the component
// each style and script picks, a list too long for one member, and a missing
// component that stops the rebuild and leaves the project as it was.

#include <gtest/gtest.h>

#include "compose/ComponentProtocol.h"
#include "compose/MenuBuilder.h"
#include "compose/MenuDocuments.h"
#include "compose/TemplateAssets.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

// Three entries. The "+" makes About a child of Home, and Contact is top level again.
const char* const kItems = "[Home] url=\"index.html\"\r\n+[About] url=\"about.html\"\r\n[Contact] url=\"c.html\"";

// Composes with the real menu builder and the three-entry list, so each test starts with a menu to
// build.
struct TMenuCompose : TComposeFixture {
  TMenuCompose() {
    builders.menu = BuildMenu;
    project.SetTextBlock("MemoListbox1", kItems);
  }
  // Clears all twelve style flags before setting one. Passing nullptr leaves no style chosen.
  void ChooseStyle(const char* setting) {
    for (size_t i = 0; i < 12; ++i) S().SetFlag(G::Menu, Style(i), false);
    if (setting) S().SetFlag(G::Menu, setting, true);
  }
  static const char* Style(size_t i) {
    static const char* const styles[] = {
        "multi_level_menu_radiobutton",          "two_level_menu_h_radiobutton",
        "two_level_menu_v_radiobutton",          "multi_level_menu_radiobutton_v",
        "Horizontal_Ticker_radiobutton",         "two_level_dd_menu_radiobutton",
        "two_level_select_menu",                 "two_level_select_menu2",
        "two_level_select_menu3",                "Horizontal_Ticker_radiobutton2",
        "Horizontal_color_menu_left_radiobutton", "Horizontal_color_menu_right_radiobutton"};
    return styles[i];
  }
};

// Position, zoom and frames of the default style, which imports menu_h.swf.
TEST(CompositionMenu, TheHolderStoresTheDocumentThenShowsTheComponentThenStops) {
  TMenuCompose f;
  f.S().SetInteger(G::Menu, "menu_pos_x1", 30);
  f.S().SetInteger(G::Menu, "menu_pos_y1", 45);
  f.S().SetInteger(G::Menu, "menu_zoom", 150);
  TMovieModel m = f.ComposeAndRead();

  const TPlaced* placed = m.main.At(1309);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->name, "Display_Menu");
  const TTimelineModel& holder = m.Sprite(placed->id);
  // The holder's frame count appears both in its timeline and in its sprite header.
  EXPECT_EQ(holder.frames, 3);
  EXPECT_EQ(m.spriteHeaderFrames.at(placed->id), 3);

  // Frame 1: this.xmldata = the nested document.
  const std::string xml =
      "<menu><item label=\"Home\" url=\"index.html\" ><item label=\"About\" url=\"about.html\" ></item></item>"
      "<item label=\"Contact\" url=\"c.html\" ></item></menu>";
  // The nested document pushed into the member. Its spacing, such as the blank before ">", must
  // match the builder's bytes exactly.
  EXPECT_EQ(holder.ScriptOf(1), ScriptBytes([&](TFlashActionScript& s) { SetMember(s, "xmldata", TextValue(xml)); }));
  // Frame 2: the component, unnamed at depth 1, at the menu's place; frame 3: stop.
  ASSERT_EQ(holder.placed.size(), 1u);
  const TPlaced& component = holder.placed[0];
  EXPECT_EQ(component.frame, 2);
  EXPECT_EQ(component.depth, 1);
  EXPECT_EQ(component.name, "");
  EXPECT_EQ(component.x, 30);
  EXPECT_EQ(component.y, 45);
  EXPECT_EQ(m.Sprite(component.id).frames, StandInFrames("menu_h.swf"));
  EXPECT_EQ(holder.ScriptOf(3), ScriptBytes([](TFlashActionScript& s) { s.Stop(); }));
  // Frame 2 has no script: it only places the component.
  EXPECT_EQ(holder.ScriptFrames(), (std::vector<int>{1, 3}));

  // Scaled by the zoom on both axes.
  for (const auto& entry : m.reader->TagList) {
    auto* sprite = dynamic_cast<TSWFDefineSprite*>(entry->Object);
    if (!sprite || sprite->SpriteID != placed->id) continue;
    for (const auto& sub : entry->SubTags)
      if (auto* place = dynamic_cast<TSWFPlaceObject2*>(sub->Object)) {
        ASSERT_TRUE(place->GetMatrix());
        EXPECT_NEAR(place->GetMatrix()->GetScaleX(), 1.5, 1e-3);
        EXPECT_NEAR(place->GetMatrix()->GetScaleY(), 1.5, 1e-3);
      }
  }
  ExpectMoviesReadBack(f.out.path());
}

// Right-to-left text changes the imported file for the styles that have such a variant. The last
// case, with no style, falls back to menu.swf.
TEST(CompositionMenu, EachStyleImportsItsComponent) {
  struct Case {
    const char* style;  // nullptr: none checked
    const char* file;
    bool rightToLeft;
  } cases[] = {
      {"multi_level_menu_radiobutton", "menu_h.swf", false},
      {"multi_level_menu_radiobutton", "menu_h_r_l.swf", true},
      {"multi_level_menu_radiobutton_v", "menu.swf", false},
      {"multi_level_menu_radiobutton_v", "menu_r_l.swf", true},
      {"Horizontal_color_menu_left_radiobutton", "color_h_menu_left.swf", false},
      {"Horizontal_color_menu_right_radiobutton", "color_h_menu_right.swf", true},
      {"Horizontal_Ticker_radiobutton", "H_Ticker.swf", false},
      {"Horizontal_Ticker_radiobutton2", "H_Ticker2.swf", false},
      {"two_level_menu_h_radiobutton", "2levelmenu2.swf", false},
      {"two_level_menu_v_radiobutton", "2levelmenu3.swf", false},
      {"two_level_dd_menu_radiobutton", "ddmenu01.swf", false},
      {"two_level_select_menu", "ddselectmenu02.swf", false},
      {"two_level_select_menu2", "ddselectmenu02_2.swf", false},
      {"two_level_select_menu3", "ddselectmenu02_3.swf", true},
      {nullptr, "menu.swf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.style ? c.style : "no style") + (c.rightToLeft ? " right-to-left" : ""));
    TMenuCompose f;
    f.ChooseStyle(c.style);
    // Appends one child entry whose label is in a right-to-left script, which is enough to switch
    // the file.
    if (c.rightToLeft)  // an Arabic label among the items
      f.project.SetTextBlock("MemoListbox1", std::string(kItems) + "\r\n+[\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7] url=\"ar.html\"");
    TMovieModel m = f.ComposeAndRead();
    const TTimelineModel& holder = m.SpriteAt(m.main, 1309);
    ASSERT_EQ(holder.placed.size(), 1u);
    EXPECT_EQ(m.Sprite(holder.placed[0].id).frames, StandInFrames(c.file));
    // With no style chosen, frame 1 still sets xmldata, only to an empty text.
    if (!c.style)  // no style: the member is set, and empty
      EXPECT_EQ(holder.ScriptOf(1),
                ScriptBytes([](TFlashActionScript& s) { SetMember(s, "xmldata", TextValue("")); }));
  }
}

TEST(CompositionMenu, NoItemsNoMenu) {
  TMenuCompose f;
  f.project.SetTextBlock("MemoListbox1", "");
  TMovieModel m = f.ComposeAndRead();
  // An empty list places no holder at 1309 at all.
  EXPECT_EQ(m.main.At(1309), nullptr);
}

TEST(CompositionMenu, TwoThousandItemsAreCutToTheTextLimitWithoutAMessage) {
  TMenuCompose f;
  std::string items;
  // 2000 entries alternating between top level and child, far beyond one member's text limit.
  for (int i = 0; i < 2000; ++i) items += (i % 2 ? "+[Entry " : "[Entry ") + std::to_string(i) + "] url=\"p.html\"\r\n";
  f.project.SetTextBlock("MemoListbox1", items);
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& holder = m.SpriteAt(m.main, 1309);
  // Expected output computed with the same fitting function and the same default style, capped at
  // kMaxPushedText.
  const std::string xml = FittedMenuDocument(TMenuStyle::MultiLevelHorizontal, f.project,
                                             f.project.TextBlockLines("MemoListbox1"), kMaxPushedText);
  EXPECT_LE(xml.size(), kMaxPushedText);
  // The cut keeps the document closed, ending "</item></menu>" (14 characters).
  EXPECT_EQ(xml.substr(xml.size() - 14), "</item></menu>");
  EXPECT_EQ(holder.ScriptOf(1), ScriptBytes([&](TFlashActionScript& s) { SetMember(s, "xmldata", TextValue(xml)); }));
  // The cut is silent: the view gets no message.
  EXPECT_TRUE(f.view.messages.empty());
}

TEST(CompositionMenu, AMissingComponentStopsTheRebuildAndLeavesTheProjectAsItWas) {
  // Runs the full rebuild pipeline, with a composer that calls only the menu builder.
  TPipelineFixture f;
  f.project.SetTextBlock("MemoListbox1", kItems);
  f.S().SetFlag(G::Menu, "multi_level_menu_radiobutton", false);
  // The drop-down style, whose component file ddmenu01.swf is removed below.
  f.S().SetFlag(G::Menu, "two_level_dd_menu_radiobutton", true);
  f.composer = [](TCompositionContext& context) {
    TElementBuilders builders;
    builders.menu = BuildMenu;
    return ComposeWithBuilders(context, builders);
  };
  // A first rebuild that succeeds, giving a movie and project text to compare against.
  ASSERT_EQ(f.pipeline.Rebuild(TRebuildCaller::RebuildCommand), TRebuildOutcome::Built);
  const std::string movie = ReadFileBytes(f.MovieFile());
  const std::string text = f.project.WriteProjectText();

  // Removes only the component the chosen style needs.
  fs::remove(f.folders.program / "albumboader" / "ddmenu01.swf");
  try {
    f.pipeline.Rebuild(TRebuildCaller::RebuildCommand);
    ADD_FAILURE() << "rebuilt without the menu component";
  } catch (const ETemplateAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("albumboader/ddmenu01.swf"), std::string::npos) << e.what();
  }
  // The failed rebuild leaves the project text, the movie file and the rebuild command exactly as
  // they were after the first rebuild.
  EXPECT_EQ(f.project.WriteProjectText(), text);
  EXPECT_EQ(ReadFileBytes(f.MovieFile()), movie);
  EXPECT_TRUE(f.pipeline.RebuildEnabled());
}

}  // namespace
}  // namespace marvique::test
