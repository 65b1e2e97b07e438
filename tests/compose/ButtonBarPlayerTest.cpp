// Button bars and the carousel composed with the program's own library and
// played in Ruffle: a three-caption bar whose faces and captions stand at
// their places, whose roll-over face and hint show under the mouse, whose
// first bar opens its memo panel with the memo text inside it after the
// fly-in, whose third bar closes that panel and shows its picture, and whose link bar asks the browser for its URL in its own window
// ("_self"); and a carousel whose
// items turn when the mouse moves. The screenshots stay in the build tree
// (test-screens/compose/buttons-*.png).

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "compose/Composition.h"
#include "compose/RebuildSteps.h"
#include "project/SiteProject.h"
#include "tests/compose/RebuildTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

// Composes the project with the program folder's library and plays it.
PlayerResult Play(TSiteProject& project, const std::string& name, const PlayerOptions& options) {
  TempDir dir("buttons-" + name);
  TWorkspace workspace(ProgramDir(), dir / "work");
  TRecordingView view;
  TCompositionContext context{project, workspace, view};
  TComposedMovie composed = ComposeMovie(context);
  FinishMainTimeline(*composed.movie, std::nullopt);
  composed.movie->MakeStream();
  fs::create_directories(ScreenFolder());
  const fs::path swf = ScreenFolder() / ("buttons-" + name + ".swf");
  composed.movie->SaveToFile(swf);
  return RenderSwf(swf, ScreenFolder() / ("buttons-" + name + ".png"), options);
}

int Brightness(uint32_t rgb) { return int((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3; }

// How many pixels of the box pass the test.
int Count(const PngImage& image, int left, int top, int right, int bottom, const std::function<bool(uint32_t)>& test) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += test(image.Rgb(x, y)) ? 1 : 0;
  return n;
}

constexpr uint32_t kStage = 0x202020;

void PageSettings(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  s.SetInteger(G::Options, "SWFWidth", 600);
  s.SetInteger(G::Options, "SWFHeight", 400);
  s.SetInteger(G::Options, "SpeedFPS", 24);
  s.SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  s.SetColour(G::Options, "PageBackGroundSolidColor", 0x202020);
  s.SetText(G::Button, "buttonmouseoversound", "None");
}

TEST(ButtonBarPlayer, TheBarShowsItsFacesCaptionsRollOverHintPanelsAndLinks) {
  TSiteProject project;
  PageSettings(project);
  TSettingStore& s = project.Settings();
  s.SetIndex(G::Button, "buttontextHV", 0);
  s.SetInteger(G::Button, "buttonx1", 20);
  s.SetInteger(G::Button, "buttony1", 20);
  s.SetInteger(G::Button, "buttontextstep", 20);
  s.SetFlag(G::Button, "ButtonHint_All", true);
  s.SetFlag(G::Button, "buttonmemo1default", false);
  s.SetIndex(G::Button, "button_memo_panel_action_id", 1);  // "Mouse Over"
  const char* captions[] = {"Notes", "Home", "Shop"};
  for (int k = 1; k <= 3; ++k) {
    s.SetIndex(G::Button, ButtonSettingName("buttonindex", k), 11);  // 150 x 42
    s.SetText(G::Button, ButtonSettingName("buttontext", k), captions[k - 1]);
    s.SetText(G::Button, "button_hint_Text" + std::to_string(k), std::string("Hint of ") + captions[k - 1]);
    s.SetText(G::Button, ButtonSettingName("buttonmemoimagefilename", k), "None");
  }
  // Bar 1 opens its memo panel under the mouse.
  s.SetFlag(G::Button, "buttonlinkcheckbox1", false);
  s.SetFlag(G::Button, "buttonmemocheckbox1", true);
  s.SetText(G::Button, "buttonurl1", "http://www.example.com/notes.html");
  s.SetIndex(G::Button, "buttontarget1", 0);  // "_blank"
  s.SetIndex(G::Button, "buttonmemoeffect", 3);
  s.SetInteger(G::Button, "buttonmemoposx", 150);
  s.SetInteger(G::Button, "buttonmemoposy", 120);
  s.SetInteger(G::Button, "buttonmemopanelwidth", 340);
  s.SetInteger(G::Button, "buttonmemopanelheight", 240);
  s.SetText(G::Button, "buttonmemolinkdisplay1", "None");
  project.SetTextBlock(ButtonMemoTag(1), "<Topic1>Opening hours</Topic1><Memo1>Monday to Friday, nine to "
                                         "five. Saturdays by appointment only.</Memo1>");
  s.SetFlag(G::Button, "buttonlinkcheckbox2", true);  // "On Click Goto Link"
  s.SetText(G::Button, "buttonurl2", "http://www.example.com/home.html");
  s.SetIndex(G::Button, "buttontarget2", 1);  // "_self"
  // Bar 3 shows a picture in the same rectangle, 80 % of its size: around
  // the picture nothing of the memo panel may remain once it has closed.
  // (The picture panel opens first, when the mouse rests on bar 3 for the
  // roll-over face, and is closed by bar 1.)
  s.SetFlag(G::Button, "buttonlinkcheckbox3", false);
  s.SetFlag(G::Button, "buttonimagecheckbox3", true);
  s.SetText(G::Button, "buttonimage3", "photo01.jpg");

  // Faces at x 20, 190, 360 (150 x 42), y 20.
  PlayerOptions options;
  options.waitMs = 300;
  options.steps = {At(1200),        Shot("faces"),      MoveTo(435, 28), Wait(900),        Shot("over"),
                   Wait(450),       Shot("over-later"), Wait(500),       Shot("over-last"), Wait(700),
                   Shot("over-final"), Click(265, 28), MoveTo(95, 28),  Wait(3500),        Shot("memo"),
                   MoveTo(435, 28), Wait(3500),         Shot("picture")};
  PlayerResult played = Play(project, "bar", options);
  ASSERT_TRUE(PlayedOk(played));

  PngImage faces = ReadPng(played.Shot("faces"));
  const int left[] = {20, 190, 360};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(captions[k]);
    // The face covers its box (away from the caption) and the caption is
    // white text in its middle.
    for (int x : {left[k] + 12, left[k] + 138})
      EXPECT_GT(ColourDistance(faces.Rgb(x, 41), kStage), 40) << ColourName(faces.Rgb(x, 41));
    EXPECT_GT(Count(faces, left[k] + 40, 30, left[k] + 110, 54, [](uint32_t c) { return Brightness(c) > 235; }), 15);
  }
  // No panel before a click.
  EXPECT_LT(Count(faces, 160, 130, 480, 350, [](uint32_t c) { return ColourDistance(c, kStage) > 30; }), 50);

  // Under the mouse the third face is the lighter roll-over face and the
  // hint box shows beside the pointer.
  PngImage over = ReadPng(played.Shot("over"));
  // The roll-over face moves while the mouse stays on it (after its entry a
  // light breathes over it): of four pictures of it taken over two seconds the
  // first differs from a later one (left of the hint box, which shows in all;
  // two shots may meet the same brightness of the breath, and a busy machine
  // may draw no new frame for a while).
  int moved = 0;
  for (const char* shot : {"over-later", "over-last", "over-final"}) {
    PngImage later = ReadPng(played.Shot(shot));
    int changed = 0;
    for (int y = 22; y < 60; ++y)
      for (int x = 362; x < 432; ++x) changed += ColourDistance(later.Rgb(x, y), over.Rgb(x, y)) > 12;
    moved = std::max(moved, changed);
  }
  EXPECT_GT(moved, 60) << "the roll-over face stood still";
  for (int x : {372, 498}) EXPECT_GT(Brightness(over.Rgb(x, 41)), Brightness(faces.Rgb(x, 41)) + 20) << x;
  EXPECT_GT(Count(over, 440, 40, 560, 80, [](uint32_t c) { return ColourDistance(c, 0xFFF8D6) < 12; }), 200)
      << "no hint box beside the pointer";
  EXPECT_GT(Count(over, 440, 40, 560, 80, [](uint32_t c) { return Brightness(c) < 90; }), 10) << "no hint text";

  // The memo panel stands over its rectangle with the memo text inside it.
  PngImage memo = ReadPng(played.Shot("memo"));
  EXPECT_GT(Count(memo, 160, 130, 480, 350, [](uint32_t c) { return Brightness(c) > 200; }), 30000)
      << "no panel";
  EXPECT_GT(Count(memo, 160, 170, 480, 350, [](uint32_t c) { return Brightness(c) < 120; }), 150)
      << "no memo text in the panel";
  EXPECT_LT(Count(memo, 0, 360, 140, 400, [](uint32_t c) { return ColourDistance(c, kStage) > 30; }), 20);

  // Bar 3 closed the memo panel and shows its picture, 272 x 192 at (184, 144).
  PngImage picture = ReadPng(played.Shot("picture"));
  EXPECT_GT(Count(picture, 200, 160, 440, 320, [](uint32_t c) { return ColourDistance(c, kStage) > 30; }), 30000)
      << "no picture";
  for (auto [left, right] : {std::pair{153, 180}, std::pair{460, 487}})
    EXPECT_LT(Count(picture, left, 130, right, 350, [](uint32_t c) { return Brightness(c) > 200; }), 100)
        << "the memo panel is still open beside the picture at x " << left;

  // The link bar asked for its page in this window; the memo bar, opened
  // by the mouse, asked for nothing.
  ASSERT_EQ(played.navigations.size(), 1u) << played.log;
  EXPECT_EQ(played.navigations[0].url, "http://www.example.com/home.html");
  EXPECT_EQ(played.navigations[0].target, "_self");
}

// Panel7 is one of the sectioned panels, which show topics and memos 1 to 4
// in a two-by-two grid.
TEST(ButtonBarPlayer, ASectionedMemoPanelShowsFourTopicsAndMemos) {
  TSiteProject project;
  PageSettings(project);
  TSettingStore& s = project.Settings();
  s.SetInteger(G::Button, "buttonx1", 20);
  s.SetInteger(G::Button, "buttony1", 20);
  s.SetFlag(G::Button, "ButtonHint_All", false);
  s.SetIndex(G::Button, "button_memo_panel_action_id", 1);  // "Mouse Over"
  s.SetIndex(G::Button, "buttonindex1", 11);
  s.SetText(G::Button, "buttontext1", "Notes");
  s.SetText(G::Button, "buttonmemoimagefilename1", "None");
  s.SetFlag(G::Button, "buttonlinkcheckbox1", false);
  s.SetFlag(G::Button, "buttonmemocheckbox1", true);
  s.SetIndex(G::Button, "buttonmemoeffect", 7);
  s.SetInteger(G::Button, "buttonmemoposx", 100);
  s.SetInteger(G::Button, "buttonmemoposy", 90);
  s.SetInteger(G::Button, "buttonmemopanelwidth", 440);
  s.SetInteger(G::Button, "buttonmemopanelheight", 290);
  s.SetText(G::Button, "buttonmemolinkdisplay1", "None");
  std::string memo;
  const char* topics[] = {"Opening hours", "Where we are", "Prices", "Contact"};
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    memo += "<Topic" + n + ">" + topics[k - 1] + "</Topic" + n + "><Memo" + n + ">Section " + n +
            ": Monday to Friday, nine to five, and Saturdays by appointment.</Memo" + n + ">";
  }
  project.SetTextBlock(ButtonMemoTag(1), memo);
  PlayerOptions options;
  options.waitMs = 300;
  options.steps = {At(2000), MoveTo(95, 40), Wait(3000), Shot("panel")};
  PlayerResult played = Play(project, "four-memos", options);
  ASSERT_TRUE(PlayedOk(played));
  PngImage panel = ReadPng(played.Shot("panel"));
  // The panel covers (100, 90)-(540, 380); in each quarter the memo's lines
  // stand out from the section under them: both light and dark pixels.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(topics[k]);
    const int left = 100 + (k % 2) * 220, top = 90 + (k / 2) * 145;
    const int light = Count(panel, left + 20, top + 45, left + 200, top + 130, [](uint32_t c) { return Brightness(c) > 190; });
    const int dark = Count(panel, left + 20, top + 45, left + 200, top + 130, [](uint32_t c) { return Brightness(c) < 90; });
    EXPECT_GT(std::min(light, dark), 60) << light << " light, " << dark << " dark pixels";
  }
}

TEST(ButtonBarPlayer, TheCarouselShowsItsItemsAndTurnsThemWithTheMouse) {
  TSiteProject project;
  PageSettings(project);
  TSettingStore& s = project.Settings();
  s.SetInteger(G::D3Button, "buttonx1", 100);
  s.SetInteger(G::D3Button, "buttony1", 200);
  s.SetInteger(G::D3Button, "buttonradius", 400);
  s.SetInteger(G::D3Button, "buttonyscroll", 60);
  const int styles[] = {1, 7, 17, 36};  // four 150 x 150 faces of different colours
  for (int k = 1; k <= 4; ++k) {
    s.SetIndex(G::D3Button, ButtonSettingName("buttonindex", k), styles[k - 1]);
    s.SetText(G::D3Button, ButtonSettingName("buttontext", k), "Item " + std::to_string(k));
  }
  s.SetInteger(G::D3Button, "buttonzoom1", 50);
  PlayerOptions options;
  options.waitMs = 200;
  options.steps = {MoveTo(300, 200), At(1500), Shot("still"), MoveTo(590, 200), Wait(1500), Shot("turned")};
  PlayerResult played = Play(project, "carousel", options);
  ASSERT_TRUE(PlayedOk(played));
  PngImage still = ReadPng(played.Shot("still")), turned = ReadPng(played.Shot("turned"));
  // The items are drawn around the carousel's centre (300, 200).
  EXPECT_GT(Count(still, 60, 100, 540, 300, [](uint32_t c) { return ColourDistance(c, kStage) > 40; }), 6000);
  // With the mouse to the right they have moved.
  int changed = 0;
  for (int y = 100; y < 300; y += 4)
    for (int x = 60; x < 540; x += 4) changed += ColourDistance(still.Rgb(x, y), turned.Rgb(x, y)) > 40 ? 1 : 0;
  EXPECT_GT(changed, 300);
  EXPECT_TRUE(std::any_of(played.traces.begin(), played.traces.end(),
                          [](const std::string& t) { return t == "3dmenu-matrix 4 of 4 items"; }));
}

}  // namespace
}  // namespace marvique::test
