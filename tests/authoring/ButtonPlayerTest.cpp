// Buttons in the Ruffle player: the up, over and down states show as the
// mouse moves over the button and presses it, and the scripts of the
// transitions run (trace) on roll-over, release and roll-out.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kWhite = 0xffffff;

TFlashShape& Face(TFlashMovie& movie, uint32_t rgb) {
  TFlashShape& shape = movie.AddRectangle(0, 0, 100, 40);
  shape.SetSolidFill(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
  return shape;
}

void TraceText(TFlashActionScript& script, const std::string& text) {
  script.Push(text);
  script.Trace();
}

// A 200 x 100 white stage with the button at (50, 30), 100 x 40: red when up,
// green under the mouse, blue while pressed; an invisible hit area.
void WriteButtonMovie(const std::filesystem::path& file, bool advanced) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 200 * 20, 100 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(true);
  TSWFRGB& stage = movie->BackgroundColor();
  stage.R = stage.G = stage.B = 255;
  TFlashButton& button = movie->AddButton(false, advanced);
  button.AddShape(Face(*movie, kRed), bsUp, 1);
  button.AddShape(Face(*movie, kGreen), bsOver, 2);
  button.AddShape(Face(*movie, kBlue), bsDown, 3);
  TFlashShape& area = movie->AddRectangle(0, 0, 100, 40);
  area.SetSolidFill(0, 0, 0, 0);
  button.AddShape(area, bsHitTest, 4);
  TraceText(button.OnRelease(), "released");
  if (advanced) {
    TraceText(button.OnRollOver(), "over");
    TraceText(button.OnRollOut(), "out");
  }
  movie->PlaceObject(&button, 1).SetTranslate(50, 30);
  movie->FrameActions().Stop();
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(file);
}

TEST(ButtonPlayer, StatesFollowTheMouseAndTransitionScriptsRun) {
  struct Case {
    const char* name;
    bool advanced;
    Strings traces;
  };
  const Case cases[] = {
      {"button2", true, {"over", "released", "out"}},
      {"button1", false, {"released"}},
  };
  TempDir dir("button-player");
  for (const Case& c : cases) WriteButtonMovie(dir / (std::string(c.name) + ".swf"), c.advanced);
  ExpectMoviesReadBack(dir.path());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerOptions options;
    options.steps = {MoveTo(5, 5), Wait(200),        Shot("up"),      MoveTo(100, 50), Wait(300),
                     Shot("over"), MouseDown(),      Wait(300),       Shot("down"),    MouseUp(),
                     Wait(300),    Shot("released"), MoveTo(190, 90), Wait(300)};
    std::filesystem::path png =
        BinaryDir() / "test-screenshots" / "authoring" / (std::string(c.name) + ".png");
    PlayerResult result = RenderSwf(dir / (std::string(c.name) + ".swf"), png, options);
    ASSERT_TRUE(PlayedOk(result));
    EXPECT_EQ(result.traces, c.traces);
    struct Expected {
      const char* shot;
      uint32_t rgb;
    } states[] = {{"up", kRed}, {"over", kGreen}, {"down", kBlue}, {"released", kGreen}};
    for (const Expected& state : states) {
      SCOPED_TRACE(state.shot);
      PngImage image = ReadPng(result.Shot(state.shot));
      ExpectPixelNear(image, 60, 35, state.rgb);  // inside the button, away from the mouse
      ExpectPixelNear(image, 140, 65, state.rgb);
      ExpectPixelNear(image, 40, 50, kWhite);  // beside it
    }
    ExpectPixelNear(ReadPng(result.png), 60, 35, kRed);  // up again once the mouse left
  }
}

}  // namespace
}  // namespace marvique::test
