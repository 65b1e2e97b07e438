// The composition driver: the page movie's settings, the hidden default link,
// the loading screen, the preparation (background preview, extents, album
// depth), the order in which the element builders are called, and the errors
// for page components that are missing or broken.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "compose/CompositionSteps.h"
#include "compose/TemplateAssets.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// A new project with nothing set: only the hidden default link, on a single content frame.
TEST(CompositionDriver, AnEmptyProjectHasTheHiddenDefaultLinkAndOneContentFrame) {
  TComposeFixture f;  // a new project: transparent, no loading screen, no sound, no elements
  TMovieModel m = f.ComposeAndRead();

  EXPECT_EQ(m.main.frames, 1);
  // No background and no button wrapper, so depths 3003 (shape) and 3004 (button) are the only
  // ones used.
  EXPECT_EQ(m.main.Depths(), (std::vector<uint16_t>{3003, 3004})) << "no background, no button wrapper";
  const TPlaced* shape = m.main.At(3003);
  const TPlaced* button = m.main.At(3004);
  ASSERT_TRUE(shape && button);
  EXPECT_EQ(shape->frame, 1);
  EXPECT_EQ(button->frame, 1);

  // The shape: 1 x 1 pixel at (0, 0), black and fully transparent.
  ASSERT_TRUE(m.shapes.count(shape->id));
  const TSWFDefineShape& rect = *m.shapes.at(shape->id);
  EXPECT_EQ(rect.Bounds.Xmin(), 0);
  EXPECT_EQ(rect.Bounds.Ymin(), 0);
  // 20 twips is one pixel, so the shape spans (0, 0) to (1, 1) pixels.
  EXPECT_EQ(rect.Bounds.Xmax(), 20);
  EXPECT_EQ(rect.Bounds.Ymax(), 20);
  ASSERT_EQ(rect.FillStyles.size(), 1u);
  auto* fill = dynamic_cast<const TSWFColorFill*>(rect.FillStyles[0].get());
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->Color.ToRGBA(), MakeRGBA(0, 0, 0, 0));

  // The button: that shape as its hit area only, opening the link in a new window.
  ASSERT_TRUE(m.buttons.count(button->id));
  const TSWFDefineButton2& b = *m.buttons.at(button->id);
  ASSERT_EQ(b.Records.size(), 1u);
  // The button has only a hit-test record, so it draws nothing and only takes clicks.
  EXPECT_EQ(b.Records[0].States, bsHitTest);
  EXPECT_EQ(b.Records[0].CharacterID, shape->id);
  // The default link depends on the stage height. For 200 it opens in "_blank".
  EXPECT_EQ(m.ReleaseLink(button->id), std::make_pair(DefaultLinkUrl(200), std::string("_blank")));

  // The movie: 800 x 200 pixels, 12 frames a second, SWF 8, compressed, protected, no stage colour.
  TTimeline header = ReadTimeline(f.out / "page.swf");
  // Without settings the stage is 800 x 200 pixels. The header values are in twips.
  EXPECT_EQ(header.stageWidth, 800 * 20);
  EXPECT_EQ(header.stageHeight, 200 * 20);
  EXPECT_EQ(header.frameRate, 12.0f);
  EXPECT_EQ(header.version, 8);
  EXPECT_TRUE(header.compressed);
  EXPECT_TRUE(header.protect);
  // Tag 9 is SWF's SetBackgroundColor. Having none leaves the stage without a colour.
  EXPECT_EQ(std::count_if(m.reader->TagList.begin(), m.reader->TagList.end(),
                          [](const auto& e) { return e->FileTagID() == 9; }),
            0);
  // A plain compose sends no message to the view.
  EXPECT_TRUE(f.view.messages.empty());
  ExpectMoviesReadBack(f.out.path());
}

// The five heights cover a full cycle of four and one more value, to show the link repeats with
// height modulo 4.
TEST(CompositionDriver, TheStageHeightModuloFourPicksTheDefaultLink) {
  std::vector<std::string> urls;
  for (int height : {200, 201, 202, 203, 204}) {
    TComposeFixture f;
    f.S().SetInteger(G::Options, "SWFHeight", height);
    TMovieModel m = f.ComposeAndRead();
    ASSERT_TRUE(m.main.At(3004));
    auto [url, target] = m.ReleaseLink(m.main.At(3004)->id);
    EXPECT_EQ(target, "_blank");
    urls.push_back(url);
  }
  // 200 to 203 each give a different link.
  EXPECT_EQ(std::set<std::string>(urls.begin(), urls.begin() + 4).size(), 4u) << "four different links";
  EXPECT_EQ(urls[4], urls[0]) << "H = 204 picks the same link as H = 200";
  EXPECT_EQ(urls[0], DefaultLinkUrl(200));
  EXPECT_EQ(urls[1], DefaultLinkUrl(201));
}

// Indexes -1, 0 and 1 leave the stage as set, while 2 and 61 add 600 pixels. Theme 0 at 24 fps
// shows the frame rate is passed through unchanged.
TEST(CompositionDriver, APageThemeFromIndexTwoMakesTheStage600PixelsHigher) {
  struct Case {
    int theme, width, height, fps, stageHeight;
  };
  for (Case c : {Case{-1, 640, 300, 12, 300}, Case{0, 640, 300, 24, 300}, Case{1, 640, 300, 12, 300},
                 Case{2, 800, 300, 12, 900}, Case{61, 900, 1200, 30, 1800}}) {
    SCOPED_TRACE("theme index " + std::to_string(c.theme));
    TComposeFixture f;
    f.S().SetIndex(G::Options, "SWFOption_Webpage_Index", c.theme);
    f.S().SetInteger(G::Options, "SWFWidth", c.width);
    f.S().SetInteger(G::Options, "SWFHeight", c.height);
    f.S().SetInteger(G::Options, "SpeedFPS", c.fps);
    f.ComposeAndRead();
    TTimeline header = ReadTimeline(f.out / "page.swf");
    EXPECT_EQ(header.stageWidth, c.width * 20);
    EXPECT_EQ(header.stageHeight, c.stageHeight * 20);
    EXPECT_EQ(header.frameRate, float(c.fps));
    // The background preview shows the stage itself, without the theme's room.
    TTimeline preview = ReadTimeline(f.folder.workspace.WorkingFile("temp_bg.swf"));
    EXPECT_EQ(preview.stageHeight, c.height * 20);
  }
}

// x is (width - 150) / 2, so 800 gives 325 and 100 gives -25. y is (height - 60) / 2 while that
// stays below 550, and 500 otherwise.
TEST(CompositionDriver, TheLoadingScreenShowsInFramesOneToFiveCentredOrAt500) {
  struct Case {
    int index, width, height, x, y;
  };
  const Case cases[] = {
      {1, 800, 1200, 325, 500},                            // (1200 - 60) / 2 = 570 >= 550
      {3, 800, 1159, 325, 549},                            // (1159 - 60) / 2 = 549
      {5, 800, 1160, 325, 500},                            // (1160 - 60) / 2 = 550: the limit itself
      {10, 640, 200, 245, 70},  {2, 100, 1219, -25, 500},  // (1219 - 60) / 2 = 579, past the limit too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("now_loading" + std::to_string(c.index) + " on " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    TComposeFixture f;
    f.S().SetIndex(G::Options, "preloadindex", c.index);
    f.S().SetInteger(G::Options, "SWFWidth", c.width);
    f.S().SetInteger(G::Options, "SWFHeight", c.height);
    TMovieModel m = f.ComposeAndRead();

    // The loading screen is placed unnamed at depth 3109 in frame 1.
    const TPlaced* screen = m.main.At(3109);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->frame, 1);
    EXPECT_EQ(screen->name, "");
    EXPECT_EQ(screen->x, c.x);
    EXPECT_EQ(screen->y, c.y);
    EXPECT_EQ(m.spriteHeaderFrames[screen->id],
              StandInFrames("now_loading" + std::to_string(c.index) + ".swf"));
    // It is removed exactly once, in frame 6, when the content frame starts.
    ASSERT_EQ(m.main.removed.size(), 1u);
    EXPECT_EQ(m.main.removed[0].depth, 3109);
    EXPECT_EQ(m.main.removed[0].frame, 6);
    // Five loading frames, then the content frame.
    EXPECT_EQ(m.main.frames, 6);
    // The default link is placed in frame 1, before the loading frames, not in the content frame.
    EXPECT_EQ(m.main.At(3003)->frame, 1) << "the default link is there from the start";
  }
  // None chosen (the list's "None" and a new project's -1): no loading frames.
  for (int index : {0, -1}) {
    TComposeFixture f;
    f.S().SetIndex(G::Options, "preloadindex", index);
    TMovieModel m = f.ComposeAndRead();
    EXPECT_FALSE(m.main.At(3109));
    EXPECT_EQ(m.main.frames, 1);
  }
}

// Each component file under albumboader must stop the composition with ETemplateAssetError,
// whether it is deleted or overwritten with text that is not a movie.
TEST(CompositionDriver, AMissingOrBrokenPageComponentEndsTheComposition) {
  struct Case {
    std::string file;
    std::function<void(TSettingStore&)> settings;
  };
  // Any background sound brings in start_sound_loop.swf. bgsoundoption 1 with bgsoundcontrol 2
  // also brings in sound_control2.swf.
  auto withSound = [](TSettingStore& s) { s.SetText(G::Options, "bgsound", "loop.wav"); };
  const Case cases[] = {
      {"now_loading4.swf", [](TSettingStore& s) { s.SetIndex(G::Options, "preloadindex", 4); }},
      {"start_sound_loop.swf", [&](TSettingStore& s) { withSound(s); }},
      {"sound_control2.swf",
       [&](TSettingStore& s) {
         withSound(s);
         s.SetIndex(G::Options, "bgsoundoption", 1);
         s.SetIndex(G::Options, "bgsoundcontrol", 2);
       }},
      {"thin_text.swf", [](TSettingStore&) {}},  // the hint clip is on in a new project
      {"3dmenu-matrix.swf", [](TSettingStore& s) { s.SetIndex(G::D3Button, "buttonindex1", 1); }},
      {"3dmenu-matrix-v.swf",
       [](TSettingStore& s) {
         s.SetIndex(G::D3Button, "buttonindex1", 1);
         s.SetIndex(G::D3Button, "buttontextHV", 1);
       }},
  };
  for (const Case& c : cases) {
    for (bool missing : {true, false}) {
      SCOPED_TRACE(c.file + (missing ? " missing" : " not a movie"));
      TComposeFixture f;
      // Puts a real wave file where bgsound points, so the sound cases reach the component file in
      // question.
      fs::copy_file(TestDataDir() / "sounds" / "pcm16-8k-mono.wav", f.folder.program / "sound" / "loop.wav");
      c.settings(f.S());
      fs::path file = f.folder.program / "albumboader" / c.file;
      if (missing)
        fs::remove(file);
      else
        WriteFileBytes(file, "this is no movie");
      try {
        f.Compose();
        // Reached only if Compose returns normally.
        ADD_FAILURE() << "composed without " << c.file;
      } catch (const ETemplateAssetError& e) {
        // The message names the path relative to the program folder, so a user can see which file
        // to restore.
        EXPECT_NE(std::string(e.what()).find("albumboader/" + c.file), std::string::npos) << e.what();
      }
    }
  }
}

TEST(CompositionDriver, TheElementBuildersAreCalledInTheirOrderWhenTheirListsHaveRows) {
  {
    // With every list empty, only these seven builders run, in this order. The preview windows
    // step runs before the album slideshow, and the page windows step after it.
    TComposeFixture f;  // nothing to build: only the builders that are always called
    std::vector<std::string> log;
    f.builders = RecordingBuilders(log);
    f.Compose();
    EXPECT_EQ(log, (std::vector<std::string>{"measureAnimatedText", "windows preview 0 0", "albumSlideshow",
                                             "windows page 0 0", "staticImages", "flyText", "movieClips"}));
  }
  for (bool store : {false, true}) {
    TComposeFixture f;
    std::vector<std::string> log;
    f.builders = RecordingBuilders(log);
    // Each list with a row calls its builder: 3D_Photos calls d3Slideshow, NewsReader calls
    // imageMenu, Shopping_Memo calls the shop builder, MemoListbox1 calls menu and AnimatedText2
    // calls animatedText.
    f.project.SetTextBlock("3D_Photos", "photo01.jpg\r\n");
    f.project.SetTextBlock("NewsReader", "photo02.jpg<link>x</link>\r\n");
    f.project.SetTextBlock("Shopping_Memo", "<name>Cup</name>\r\n");
    f.project.SetTextBlock("MemoListbox1", "[Home] url=\"http://www.example.com/\"\r\n");
    f.project.SetTextBlock("AnimatedText2", "Hello");
    // One view of the shop's radio group: a store layout, or the first rotator view.
    f.S().SetFlag(G::Shop, store ? "flash_shopping_list_store_thumb_text" : "banner_rotator_List", true);
    f.Compose();
    // With animated text present, measureAnimatedText runs a second time after resetAnimatedText
    // and just before animatedText.
    EXPECT_EQ(log, (std::vector<std::string>{"measureAnimatedText", "windows preview 0 0", "d3Slideshow",
                                             "imageMenu", store ? "shoppingCart" : "bannerRotator",
                                             "albumSlideshow", "menu", "resetAnimatedText",
                                             "measureAnimatedText", "animatedText", "windows page 0 0",
                                             "staticImages", "flyText", "movieClips"}));
  }
}

TEST(CompositionDriver, PreparationWritesTheBackgroundPreviewAndTheExtentsKnownBeforehand) {
  TComposeFixture f;
  f.S().SetInteger(G::Options, "SWFWidth", 300);
  f.S().SetInteger(G::Options, "SWFHeight", 120);
  f.S().SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  f.S().SetColour(G::Options, "PageBackGroundSolidColor", SiteRGB(10, 20, 30));
  f.S().SetIndex(G::MovieClip, "PageEffectID2", 3);
  f.project.SetTextBlock("Photos", "photo01.jpg\r\nphoto02.jpg\r\n");
  f.S().SetInteger(G::Slideshow, "photowidth", 150);
  f.S().SetInteger(G::Slideshow, "photoheight", 120);
  f.S().SetInteger(G::Slideshow, "gallerythumbwidth", 30);
  f.S().SetFlag(G::Slideshow, "thumbenabled", true);
  f.S().SetInteger(G::Slideshow, "galleryspace", 10);
  f.S().SetInteger(G::Slideshow, "gallerycol", 3);
  f.S().SetInteger(G::Slideshow, "galleryrow", 2);
  // An extent left over from an earlier composition, which preparation must clear.
  f.project.SetExtent("Button", {120, 40});  // from an earlier composition
  std::vector<std::string> log;
  f.builders = RecordingBuilders(log);
  uint16_t albumDepth = 0;
  // Captures the album depth that preparation has chosen by the time the album builder runs.
  f.builders.albumSlideshow = [&](TCompositionState& state) { albumDepth = state.depths.album; };
  f.S().SetIndex(G::Slideshow, "photoposition", 0);
  f.ComposeAndRead();

  // The preview: the stage at 2 frames a second, uncompressed, with the background.
  fs::path preview = f.folder.workspace.WorkingFile("temp_bg.swf");
  // The preview keeps the stage size but runs at 2 fps, uncompressed and unprotected, in a single
  // frame.
  TTimeline header = ReadTimeline(preview);
  EXPECT_EQ(header.stageWidth, 300 * 20);
  EXPECT_EQ(header.stageHeight, 120 * 20);
  EXPECT_EQ(header.frameRate, 2.0f);
  EXPECT_FALSE(header.compressed);
  EXPECT_FALSE(header.protect);
  EXPECT_EQ(header.version, 8);
  EXPECT_EQ(header.frameCount, 1);
  TMovieModel p = ReadMovieModel(preview);
  ASSERT_TRUE(p.main.At(100));
  // The preview shows only the background, at depth 100.
  EXPECT_EQ(p.main.Depths(), (std::vector<uint16_t>{100}));
  // The view is asked to reload the preview, given demo.swf and the path of the new file.
  EXPECT_EQ(f.view.Last("ReloadBackgroundPreview"), "ReloadBackgroundPreview demo.swf " + preview.string());
  // The preview windows step is logged once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "windows preview 0 0"), 1);

  // The thumbnail scale follows the thumbnail width: 30 x 100 / 150.
  EXPECT_EQ(f.S().Integer(G::Slideshow, "gallerythumbscale"), 20);
  // Photo position 0 puts the album at depth 2600. Any other position puts it at 270 (see below).
  EXPECT_EQ(albumDepth, 2600) << "\"At the top of all movieclips\"";
  // Extents: the old ones cleared, the page effects and the album from the settings.
  EXPECT_EQ(f.project.Extent("Button"), (TSiteExtent{0, 0}));
  // Page effect 2 with ID 3 gets a 200 x 200 extent, while page effect 1, left unset, gets none.
  EXPECT_EQ(f.project.Extent("MovieClip2"), (TSiteExtent{200, 200}));
  EXPECT_EQ(f.project.Extent("MovieClip1"), (TSiteExtent{0, 0}));
  // The SlideShow extent is the photo size, 150 x 120.
  EXPECT_EQ(f.project.Extent("SlideShow"), (TSiteExtent{150, 120}));
  // Each cell is the photo size scaled by 20 percent plus the 10-pixel space, times the columns
  // and rows: (30 + 10) * 3 = 120 by (24 + 10) * 2 = 68.
  EXPECT_EQ(f.project.Extent("Album Thumb"),
            (TSiteExtent{(150 * 20 / 100 + 10) * 3, (120 * 20 / 100 + 10) * 2}));

  // Without photos the album has no extent; any other position puts it at the bottom.
  TComposeFixture g;
  g.S().SetFlag(G::Slideshow, "thumbenabled", true);
  g.S().SetIndex(G::Slideshow, "photoposition", 1);
  g.builders.albumSlideshow = [&](TCompositionState& state) { albumDepth = state.depths.album; };
  g.Compose();
  EXPECT_EQ(albumDepth, 270);
  EXPECT_EQ(g.project.Extent("SlideShow"), (TSiteExtent{0, 0}));
  EXPECT_EQ(g.project.Extent("Album Thumb"), (TSiteExtent{0, 0}));
  // Reads back every movie in the working folder, the preview included.
  ExpectMoviesReadBack(f.folder.workspace.WorkingFolder());
}

}  // namespace
}  // namespace marvique::test
