// The button container and its wrapper: the hint clip, the carousel, the bars
// in their order, the plain and memo forms of the wrapper with the frames of
// their scripts, and the click-anywhere link that replaces them all.

#include <gtest/gtest.h>

#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
using Log = std::vector<std::string>;

const std::vector<std::string> kPanel = {"button00", "butmemo1"};

// The wrapper's script after the container shows: optionally the panel
// hidden, then gotoAndStop(4), play() and a stop.
std::vector<uint8_t> WrapperScript(bool hidesPanel) {
  return ScriptBytes([&](TFlashActionScript& s) {
    if (hidesPanel) SetChildMember(s, kPanel, "_visible", BooleanValue(false));
    CallMethod(s, kPanel, "gotoAndStop", {IntegerValue(4)});
    CallMethod(s, kPanel, "play");
    s.Stop();
  });
}

struct TWrapperView {
  const TTimelineModel* wrapper = nullptr;
  const TPlaced* container = nullptr;
};
TWrapperView Wrapper(const TMovieModel& m) {
  TWrapperView w;
  const TPlaced* placed = m.main.At(1300);
  if (!placed) return w;
  EXPECT_EQ(placed->name, "Display_button");
  w.wrapper = &m.Sprite(placed->id);
  w.container = w.wrapper->At(1);
  return w;
}

// Plain form, driven by two styled bars. RecordingBuilders logs each builder call by name so the
// bars built can be counted.
TEST(CompositionButtons, PlainFormShowsTheContainerInFrameSixAndRunsItsScriptInFrameSeven) {
  TComposeFixture f;
  Log log;
  f.builders = RecordingBuilders(log);
  // The bar number follows the suffix: buttonindex3 styles bar 3, while the underscore form
  // buttonindex_9 styles bar 10, as the log counts below confirm.
  f.S().SetIndex(G::Button, "buttonindex3", 5);
  f.S().SetIndex(G::Button, "buttonindex_9", 2);  // bar 10
  // ButtonWrapperForm decides the form from the project's settings alone, before anything is
  // composed, so this check also guards the layout the test expects.
  EXPECT_EQ(ButtonWrapperForm(f.project), TWrapperForm::Plain);
  TMovieModel m = f.ComposeAndRead();

  // In the plain form the container appears in frame 6, the wrapper's only script runs one frame
  // later in frame 7, and the wrapper ends one frame after that, at 8 frames.
  TWrapperView w = Wrapper(m);
  ASSERT_TRUE(w.wrapper && w.container);
  EXPECT_EQ(w.container->name, "button00");
  EXPECT_EQ(w.container->frame, 6);
  EXPECT_EQ(w.wrapper->frames, 8);
  EXPECT_EQ(w.wrapper->ScriptFrames(), (std::vector<int>{7}));
  // Compared byte for byte, so the script's actions must appear in exactly this order. The plain
  // form never hides the panel.
  EXPECT_EQ(w.wrapper->ScriptOf(7), WrapperScript(false));

  // The container: the hint clip, and one closed frame.
  const TTimelineModel& container = m.Sprite(w.container->id);
  EXPECT_EQ(container.frames, 1);
  // The hint clip sits at depth 3000 inside the container, not on the wrapper.
  const TPlaced* hint = container.At(3000);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->name, "buttonshowthin");
  // The header frame count equals the one StandInFrames reports for thin_text.swf, which ties the
  // placed sprite to that imported file.
  EXPECT_EQ(m.spriteHeaderFrames[hint->id], StandInFrames("thin_text.swf"));
  // Each styled bar is built exactly once, no matter how many frames the wrapper has.
  EXPECT_EQ(std::count(log.begin(), log.end(), "buttonBar 3"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "buttonBar 10"), 1);
  // Re-reads every movie written to the output folder, so a file that fails to parse fails the
  // test.
  ExpectMoviesReadBack(f.out.path());
}

// Every case here must give the memo form, and each one states whether the wrapper script hides
// the first panel.
TEST(CompositionButtons, MemoFormShowsTheContainerInFrameFourAndHidesTheFirstPanelInFrameFive) {
  struct Case {
    std::string name;
    std::function<void(TSettingStore&)> settings;
    bool hidesPanel;
  };
  // Styles bar 2 and turns on its memo flag, which alone is enough for the memo form.
  auto bar2Memo = [](TSettingStore& s) {
    s.SetIndex(G::Button, "buttonindex2", 1);
    s.SetFlag(G::Button, "buttonmemocheckbox2", true);
  };
  const Case cases[] = {
      {"memo panel, no start-up panel",
       [&](TSettingStore& s) {
         bar2Memo(s);
         // Without the start-up panel, the script hides butmemo1 before going to frame 4.
         s.SetFlag(G::Button, "buttonmemo1default", false);
       },
       true},
      {"start-up panel opened on release",
       [&](TSettingStore& s) {
         bar2Memo(s);
         s.SetFlag(G::Button, "buttonmemo1default", true);
         // Action 0 (release) is the only combination in these cases that leaves the panel
         // visible: start-up panel on and opened on release.
         s.SetIndex(G::Button, "button_memo_panel_action_id", 0);
       },
       false},
      {"start-up panel opened on mouse over",
       [&](TSettingStore& s) {
         bar2Memo(s);
         s.SetFlag(G::Button, "buttonmemo1default", true);
         // Opened on mouse over, the panel starts hidden even though the start-up panel is on.
         s.SetIndex(G::Button, "button_memo_panel_action_id", 1);
       },
       true},
      {"image on bar 12",
       [](TSettingStore& s) {
         // buttonindex_11 styles bar 12. An image on a bar gives the memo form with no memo flag
         // set.
         s.SetIndex(G::Button, "buttonindex_11", 4);
         s.SetFlag(G::Button, "buttonimagecheckbox_11", true);
         s.SetFlag(G::Button, "buttonmemo1default", false);
       },
       true},
      {"both link buttons",
       [](TSettingStore& s) {
         // Either link button alone gives the plain form (see the next test), but both together
         // give the memo form.
         s.SetIndex(G::Button, "buttonindex8", 1);
         s.SetIndex(G::Button, "buttonindex21", 1);
         s.SetFlag(G::Button, "buttonmemo1default", false);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComposeFixture f;
    c.settings(f.S());
    EXPECT_EQ(ButtonWrapperForm(f.project), TWrapperForm::Memo);
    TMovieModel m = f.ComposeAndRead();
    TWrapperView w = Wrapper(m);
    ASSERT_TRUE(w.wrapper && w.container);
    // The memo form runs two frames earlier than the plain form: the container in frame 4, the
    // script in frame 5, and 6 frames in all. The wrapper always ends two frames after the
    // container appears.
    EXPECT_EQ(w.container->frame, 4);
    EXPECT_EQ(w.wrapper->frames, 6);
    EXPECT_EQ(w.wrapper->ScriptFrames(), (std::vector<int>{5}));
    EXPECT_EQ(w.wrapper->ScriptOf(5), WrapperScript(c.hidesPanel));
  }
}

// The first loop checks ButtonWrapperForm only. The tail then composes a project with nothing
// styled.
TEST(CompositionButtons, TheWrapperFormFollowsTheStylesAndClickChoices) {
  struct Case {
    std::string name;
    std::function<void(TSettingStore&)> settings;
    TWrapperForm form;
  };
  const Case cases[] = {
      {"nothing styled", [](TSettingStore&) {}, TWrapperForm::None},
      {"a memo choice on a bar without a style",
       [](TSettingStore& s) { s.SetFlag(G::Button, "buttonmemocheckbox4", true); }, TWrapperForm::None},
      {"a carousel entry", [](TSettingStore& s) { s.SetIndex(G::D3Button, "buttonindex_15", 2); },
       TWrapperForm::Plain},
      {"the slideshow link button alone", [](TSettingStore& s) { s.SetIndex(G::Button, "buttonindex8", 1); },
       TWrapperForm::Plain},
      {"the image-menu link button alone",
       [](TSettingStore& s) { s.SetIndex(G::Button, "buttonindex21", 1); }, TWrapperForm::Plain},
      {"bar 21 with a memo",
       [](TSettingStore& s) {
         // buttonindex_20 styles bar 21, and its memo flag gives the memo form.
         s.SetIndex(G::Button, "buttonindex_20", 1);
         s.SetFlag(G::Button, "buttonmemocheckbox_20", true);
       },
       TWrapperForm::Memo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComposeFixture f;
    c.settings(f.S());
    EXPECT_EQ(ButtonWrapperForm(f.project), c.form);
  }
  // No wrapper: nothing at 1300 and no bar built.
  TComposeFixture f;
  Log log;
  f.builders = RecordingBuilders(log);
  TMovieModel m = f.ComposeAndRead();
  // Without a wrapper the main timeline has nothing at 1300.
  EXPECT_FALSE(m.main.At(1300));
  // rfind(prefix, 0) is 0 only when the call starts with the prefix, so any buttonBar call would
  // fail here.
  for (const std::string& call : log) EXPECT_EQ(call.rfind("buttonBar", 0), std::string::npos) << call;
}

// Runs once with the photo and news lists and once without them. The two link bars, 8 and 22, are
// built only in the first run.
TEST(CompositionButtons, BarsAreBuiltInTheirOrderAndTheLinkBarsOnlyWithTheirLists) {
  for (bool lists : {true, false}) {
    SCOPED_TRACE(lists ? "with photos and news" : "without photos and news");
    TComposeFixture f;
    Log log;
    f.builders = RecordingBuilders(log);
    // Keeps a copy of state.barCounters as each bar receives it, before that bar changes it.
    std::vector<std::array<int32_t, 2>> counters;
    // Replaces the recording builder for bars but logs in the same "buttonBar N" form, so the
    // filter below still finds the calls.
    f.builders.buttonBar = [&](TCompositionState& state, int bar) {
      log.push_back("buttonBar " + std::to_string(bar));
      counters.push_back(state.barCounters);
      // Only the first counter is moved. The second bar seeing {100, 0} proves the driver passes
      // the same state from one bar to the next.
      state.barCounters[0] += 100;  // a bar moves the running position on
    };
    // Set out of order on purpose. The built order below comes from the driver, not from the order
    // in which the settings were made.
    for (const char* style :
         {"buttonindex21", "buttonindex8", "buttonindex_20", "buttonindex_8", "buttonindex7", "buttonindex1"})
      f.S().SetIndex(G::Button, style, 2);
    if (lists) {
      f.project.SetTextBlock("Photos", "photo01.jpg\r\n");
      f.project.SetTextBlock("NewsReader", "photo02.jpg\r\n");
    }
    f.Compose();
    Log bars;
    for (const std::string& call : log)
      if (call.rfind("buttonBar", 0) == 0) bars.push_back(call);
    // buttonindex1, buttonindex7, buttonindex_8 and buttonindex_20 give bars 1, 7, 9 and 21, in
    // ascending order.
    Log expected = {"buttonBar 1", "buttonBar 7", "buttonBar 9", "buttonBar 21"};
    // The link bars from buttonindex8 and buttonindex21, bars 8 and 22, come after all the others.
    if (lists) expected.insert(expected.end(), {"buttonBar 8", "buttonBar 22"});
    EXPECT_EQ(bars, expected);
    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(counters[0], (std::array<int32_t, 2>{0, 0})) << "the counters start at 0";
    EXPECT_EQ(counters[1], (std::array<int32_t, 2>{100, 0}));
  }
}

TEST(CompositionButtons, TheCarouselConfiguresItsComponentThroughTheContainer) {
  // buttontextHV picks the layout: 0 is horizontal and 1 is vertical. Each layout imports its own
  // component file.
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 0 ? "horizontal" : "vertical");
    TComposeFixture f;
    Log log;
    f.builders = RecordingBuilders(log);
    f.S().SetIndex(G::D3Button, "buttonindex1", 3);
    f.S().SetIndex(G::D3Button, "buttonindex3", 1);
    // In the D3Button group buttonindex_20 yields carousel item 20, unlike the bars, where the
    // underscore form adds one.
    f.S().SetIndex(G::D3Button, "buttonindex_20", 5);
    f.S().SetInteger(G::D3Button, "buttonradius", 300);
    f.S().SetInteger(G::D3Button, "buttonyscroll", -25);
    f.S().SetInteger(G::D3Button, "buttonx1", 50);
    f.S().SetInteger(G::D3Button, "buttony1", 40);
    f.S().SetIndex(G::D3Button, "buttontextHV", layout);
    TMovieModel m = f.ComposeAndRead();

    Log items;
    for (const std::string& call : log)
      if (call.rfind("carouselItem", 0) == 0) items.push_back(call);
    EXPECT_EQ(items, (Log{"carouselItem 1", "carouselItem 3", "carouselItem 20"}));
    // The 3D_Menu extent is written into the project during composition. Its width here equals the
    // radius of 300.
    EXPECT_EQ(f.project.Extent("3D_Menu"), (TSiteExtent{300, 50}));

    TWrapperView w = Wrapper(m);
    ASSERT_TRUE(w.container);
    // A carousel alone gives the plain form, so the container appears in frame 6.
    EXPECT_EQ(w.container->frame, 6) << "plain form";
    const TTimelineModel& container = m.Sprite(w.container->id);
    // The carousel sits at depth 2990, just below the hint clip's 3000.
    const TPlaced* carousel = container.At(2990);
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->name, "d3buttonmenu");
    // x is buttonx1 plus half the radius: 50 + 300 / 2 = 200. y is buttony1 as set.
    EXPECT_EQ(carousel->x, 50 + 150);
    EXPECT_EQ(carousel->y, 40);
    EXPECT_EQ(m.spriteHeaderFrames[carousel->id],
              StandInFrames(layout == 0 ? "3dmenu-matrix.swf" : "3dmenu-matrix-v.swf"));
    // The settings run in the container's first frame, with the component.
    EXPECT_EQ(container.ScriptFrames(), (std::vector<int>{1}));
    // The member names are compared as the component reads them, with "raduis" spelled as written
    // here. numItems counts the three carousel entries.
    EXPECT_EQ(container.ScriptOf(1), ScriptBytes([](TFlashActionScript& s) {
                SetMember(s, "numItems", IntegerValue(3));
                SetMember(s, "raduis", IntegerValue(300));
                SetMember(s, "focalLength", IntegerValue(-75));
              }));
  }
}

// The hint clip appears when the hint switch is on in either the Button group or the D3Button
// group.
TEST(CompositionButtons, TheHintClipNeedsTheHintSwitchOfEitherEditor) {
  struct Case {
    bool buttons, carousel, hint;
  };
  for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(std::string("buttons ") + (c.buttons ? "on" : "off") + ", carousel " +
                 (c.carousel ? "on" : "off"));
    TComposeFixture f;
    f.S().SetFlag(G::Button, "ButtonHint_All", c.buttons);
    f.S().SetFlag(G::D3Button, "ButtonHint_All", c.carousel);
    // Bar 1 is styled in every case so that a container exists to look in.
    f.S().SetIndex(G::Button, "buttonindex1", 1);
    TMovieModel m = f.ComposeAndRead();
    TWrapperView w = Wrapper(m);
    ASSERT_TRUE(w.container);
    EXPECT_EQ(bool(m.Sprite(w.container->id).At(3000)), c.hint);
  }
}

// The click-anywhere link replaces the bars, the hint and the carousel. Bars, a memo and a
// carousel entry are all set here to show that none of them survives.
TEST(CompositionButtons, TheClickAnywhereLinkReplacesBarsHintAndCarousel) {
  TComposeFixture f;
  Log log;
  f.builders = RecordingBuilders(log);
  f.S().SetInteger(G::Options, "SWFWidth", 500);
  f.S().SetInteger(G::Options, "SWFHeight", 250);
  f.S().SetFlag(G::Options, "buttonurlenabled0", true);
  f.S().SetText(G::Options, "buttonurl0", "http://click.example/anywhere?x=1&y=2");
  // Target index 2 opens the link in "_parent", as the release link check below shows.
  f.S().SetIndex(G::Options, "buttontarget0", 2);
  f.S().SetIndex(G::Button, "buttonindex1", 1);
  f.S().SetFlag(G::Button, "buttonmemocheckbox1", true);
  f.S().SetIndex(G::D3Button, "buttonindex2", 1);
  TMovieModel m = f.ComposeAndRead();

  for (const std::string& call : log) {
    EXPECT_EQ(call.rfind("buttonBar", 0), std::string::npos) << call;
    EXPECT_EQ(call.rfind("carouselItem", 0), std::string::npos) << call;
  }
  // With no carousel built, the 3D_Menu extent stays at zero.
  EXPECT_EQ(f.project.Extent("3D_Menu"), (TSiteExtent{0, 0}));

  // The container itself, unnamed, at 1300 in the content frame.
  const TPlaced* placed = m.main.At(1300);
  ASSERT_TRUE(placed);
  // This time the container is placed unnamed, not as "Display_button".
  EXPECT_EQ(placed->name, "");
  const TTimelineModel& container = m.Sprite(placed->id);
  // The container holds exactly two depths: the clickable area at 3203 and the button at 3204.
  EXPECT_EQ(container.Depths(), (std::vector<uint16_t>{3203, 3204}));
  const TSWFDefineShape& area = *m.shapes.at(container.At(3203)->id);
  // The area covers the whole stage: 500 x 250 pixels, 20 twips each.
  EXPECT_EQ(area.Bounds.Xmax(), 500 * 20);
  EXPECT_EQ(area.Bounds.Ymax(), 250 * 20);
  uint16_t button = container.At(3204)->id;
  // The button's first record draws the area shape, so the whole stage is clickable.
  EXPECT_EQ(m.buttons.at(button)->Records.at(0).CharacterID, container.At(3203)->id);
  EXPECT_EQ(m.ReleaseLink(button),
            std::make_pair(std::string("http://click.example/anywhere?x=1&y=2"), std::string("_parent")));
  // The hidden default link is still there.
  EXPECT_TRUE(m.main.At(3003) && m.main.At(3004));
  ExpectMoviesReadBack(f.out.path());
}

}  // namespace
}  // namespace marvique::test
