// Authored movies in the Ruffle player: frame scripts written with the
// component protocol's patterns run and trace what they set; nested sprites
// with named placements, a mask, colour transforms, filters and rotation show
// the colours they should.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "authoring/FlashShape.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint32_t kWhite = 0xffffff, kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kBlack = 0x000000;

// A movie as the system makes its page movie: stage in twips, pixel units,
// SWF 8, compressed, white stage.
std::unique_ptr<TFlashMovie> PageMovie(int width, int height) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->SetCompressed(true);
  TSWFRGB& stage = movie->BackgroundColor();
  stage.R = stage.G = stage.B = 255;
  return movie;
}

TFlashShape& Box(TFlashMovie& movie, int x1, int y1, int x2, int y2, uint32_t rgb) {
  TFlashShape& box = movie.AddRectangle(x1, y1, x2, y2);
  box.SetSolidFill(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
  return box;
}

// trace(this.<path>.<member>)
void TraceMember(TFlashActionScript& s, const Strings& path, const std::string& member) {
  s.PushThisPath(path);
  s.Push(member);
  s.GetMember();
  s.Trace();
}

// The player's screenshot, kept in the build tree for a look.
std::filesystem::path ScreenshotPath(const std::string& name) {
  return BinaryDir() / "test-screenshots" / "authoring" / (name + ".png");
}

TEST(MoviePlayer, ProtocolScriptsSetMembersAndCallMethodsOfChildren) {
  TempDir dir("movie-player-scripts");
  auto movie = PageMovie(200, 100);

  // The child defines a method in its first frame and stops; its second
  // frame is reached only through gotoAndStop.
  //   this.show = function (x) { trace("show " + x); this.got = x; }; stop();
  TFlashSprite& child = movie->AddSprite();
  TFlashActionScript& childScript = child.FrameActions();
  childScript.PushThisPath({});
  childScript.Push(std::string("show"));
  TSWFActionDefineFunction& show = childScript.DefineFunction("", {"x"});
  childScript.Push(std::string("show "));
  childScript.Push(std::string("x"));
  childScript.GetVariable();
  childScript.Add2();
  childScript.Trace();
  childScript.PushThisPath({});
  childScript.Push(std::string("got"));
  childScript.Push(std::string("x"));
  childScript.GetVariable();
  childScript.SetMember();
  childScript.SetMarker(show.CodeMarker(), false);
  childScript.SetMember();
  childScript.Stop();
  child.ShowFrame();
  child.ShowFrame();

  // The holder places the child under its instance name, then configures it
  // in its second frame with the three patterns.
  TFlashSprite& holder = movie->AddSprite();
  holder.PlaceObject(&child, 1000).SetName("child");
  holder.ShowFrame();
  TFlashActionScript& s = holder.FrameActions();
  s.SetMemberOf({}, "a", int64_t{5});                   // this.a = 5
  s.SetMemberOf({"child"}, "label", std::string("hi"));  // this.child.label = "hi"
  s.CallMethodOf({"child"}, "show", {int64_t{7}});       // this.child.show(7)
  s.CallMethodOf({"child"}, "gotoAndStop", {int64_t{2}});
  TraceMember(s, {}, "a");
  TraceMember(s, {"child"}, "label");
  TraceMember(s, {"child"}, "got");
  TraceMember(s, {"child"}, "_currentframe");
  // if (this.a > 3) trace("big"); if (this.a > 9) trace("huge");
  for (int64_t limit : {3, 9}) {
    s.PushThisPath({});
    s.Push(std::string("a"));
    s.GetMember();
    s.Push(limit);
    s.Greater();
    s.Not();
    TSWFOffsetMarker* skip = s.If().BranchMarker();
    s.Push(std::string(limit == 3 ? "big" : "huge"));
    s.Trace();
    s.SetMarker(skip, false);
  }
  s.Stop();
  holder.ShowFrame();

  movie->PlaceObject(&holder, 1).SetName("holder");
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "scripts.swf");
  ExpectMoviesReadBack(dir.path());

  PlayerOptions options;
  options.waitMs = 800;
  PlayerResult result = RenderSwf(dir / "scripts.swf", ScreenshotPath("scripts"), options);
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_EQ(result.traces, (Strings{"show 7", "5", "hi", "7", "2", "big"}));
}

TEST(MoviePlayer, NestedSpritesMaskColourTransformsAndFiltersShowTheirColours) {
  TempDir dir("movie-player-render");
  auto movie = PageMovie(200, 200);

  // Sprites in sprites: a red square (0..40) inside "inner", placed twice in
  // "middle" (the second copy turned blue by its colour transform), "middle"
  // in "outer", "outer" on the stage at (20, 20).
  TFlashShape& red = Box(*movie, 0, 0, 40, 40, kRed);
  TFlashSprite& inner = movie->AddSprite(&red);
  inner.ShowFrame();
  TFlashSprite& middle = movie->AddSprite();
  TFlashPlaceObject& a = middle.PlaceObject(&inner, 1);
  a.SetName("a");
  a.SetTranslate(10, 10);
  TFlashPlaceObject& b = middle.PlaceObject(&inner, 2);
  b.SetName("b");
  b.SetTranslate(60, 10);
  b.SetColorTransform(true, 0, 0, 255, 0, true, 0, 0, 0, 256, false);  // red -> blue
  middle.ShowFrame();
  TFlashSprite& outer = movie->AddSprite();
  outer.PlaceObject(&middle, 1).SetName("middle");
  outer.ShowFrame();
  TFlashPlaceObject& outerPlace = movie->PlaceObject(&outer, 1);
  outerPlace.SetName("outer");
  outerPlace.SetTranslate(20, 20);

  // A mask: the green band (0..200, 100..140) shows only through the mask
  // square (20..60).
  TFlashPlaceObject& mask = movie->PlaceObject(&Box(*movie, 20, 100, 60, 140, kBlack), 5);
  mask.SetClipDepth(6);
  movie->PlaceObject(&Box(*movie, 0, 100, 200, 140, kGreen), 6);

  // Filters: a drop shadow (red, distance 20 at 45 degrees) behind a blue
  // square, and a colour matrix that swaps red and green.
  TFlashFilterSettings& defaults = movie->FilterDefaults();
  defaults.BlurX = defaults.BlurY = 2;
  defaults.Distance = 20;
  defaults.Color.SetRGBA(MakeRGBA(255, 0, 0, 255));
  TFlashPlaceObject& shadowed = movie->PlaceObject(&Box(*movie, 100, 60, 140, 90, kBlue), 10);
  shadowed.DropShadow();
  TFlashPlaceObject& swapped = movie->PlaceObject(&Box(*movie, 150, 10, 190, 50, kRed), 11);
  TSWFColorMatrixFilter& matrix = swapped.ColorMatrix();
  matrix.Values = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

  // A bar 40 x 4 at (170, 190) turned by 90 degrees: it stands upwards.
  TFlashPlaceObject& bar = movie->PlaceObject(&Box(*movie, 0, 0, 40, 4, kBlack), 12);
  bar.SetTranslate(170, 190);
  bar.SetRotate(90);
  // A half-transparent blue over the band's left end, written with alpha.
  TFlashPlaceObject& veil = movie->PlaceObject(&Box(*movie, 0, 150, 40, 190, kBlue), 13);
  veil.SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, 128, true);
  movie->ShowFrame();

  movie->MakeStream();
  movie->SaveToFile(dir / "render.swf");
  ExpectMoviesReadBack(dir.path());

  std::filesystem::path png = ScreenshotPath("sprites-mask-filters");
  PlayerResult result = RenderSwf(dir / "render.swf", png);
  ASSERT_TRUE(PlayedOk(result));
  ASSERT_EQ(result.movies.size(), 1u);
  EXPECT_EQ(result.movies[0].swfVersion, 8);
  PngImage image = ReadPng(result.png);
  struct Sample {
    const char* what;
    int x, y;
    uint32_t rgb;
  } samples[] = {
      {"inner square a (red)", 50, 50, kRed},
      {"inner square b (blue through its colour transform)", 100, 40, kBlue},
      {"between the squares", 75, 50, kWhite},
      {"above the nested sprites", 50, 20, kWhite},
      {"band inside the mask", 40, 120, kGreen},
      {"band outside the mask", 100, 120, kWhite},
      {"band left of the mask", 10, 120, kWhite},
      {"shadowed square", 120, 75, kBlue},
      {"drop shadow beyond the square", 150, 98, kRed},
      {"no shadow above the shadow's top edge", 146, 66, kWhite},
      {"colour matrix turns red to green", 170, 30, kGreen},
      {"rotated bar above its origin", 171, 170, kBlack},
      {"nothing where a clockwise turn would put the bar", 168, 196, kWhite},
      {"half-transparent blue", 20, 170, 0x7f7fff},
  };
  for (const Sample& s : samples)
    EXPECT_TRUE(PixelNear(image, s.x, s.y, s.rgb, 12)) << s.what << " (screenshot " << png << ")";
}

}  // namespace
}  // namespace marvique::test
