// Texts composed with the program's library and played in Ruffle: an
// animated title whose letters fly in and then stand inside their measured
// extent, a fly text whose letters arrive one by one, static texts in their
// fonts and colours, and a line in Cyrillic, Hebrew and Chinese drawn with
// real glyphs. A second page shows the art letters and the effects. The
// screenshots stay in test-screens/compose/.

#include <algorithm>

#include <gtest/gtest.h>

#include "authoring/FlashEdges.h"
#include "authoring/FontReader.h"
#include "compose/AnimatedText.h"
#include "compose/RebuildSteps.h"
#include "swf/FontTags.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

fs::path ScreenFolder() { return BinaryDir() / "test-screens" / "compose"; }

struct TBox {
  int left, top, right, bottom;  // right and bottom exclusive
};

TBox ExtentBox(const TSiteProject& project, const std::string& key, int x, int y) {
  TSiteExtent e = project.Extent(key);
  return {x, y, x + e.width, y + e.height};
}

// Pixels near `rgb`: how many inside the box and outside it grown by `band`.
struct TCount {
  int inside = 0, outside = 0;
  int left = 1 << 30, right = -1;  // the columns they reach inside
  double meanX = 0;
};
TCount CountColour(const PngImage& image, uint32_t rgb, TBox box, int band, int tolerance = 70) {
  TCount c;
  double sumX = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (ColourDistance(image.Rgb(x, y), rgb) > tolerance) continue;
      bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      bool near = x >= box.left - band && x < box.right + band && y >= box.top - band && y < box.bottom + band;
      if (in) {
        ++c.inside, sumX += x;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
      } else if (!near) {
        ++c.outside;
      }
    }
  if (c.inside) c.meanX = sumX / c.inside;
  return c;
}

// The animated-text editor's settings stored as text k.
void StoreAnimatedText(TSiteProject& project, int k, const std::string& text, int x, int y) {
  project.Settings().SetInteger(G::DynamicText, "TextPosX", x);
  project.Settings().SetInteger(G::DynamicText, "TextPosY", y);
  project.SetTextBlock("AnimatedText" + std::to_string(k), text);
  project.SetTextBlock("AnimatedTextXML" + std::to_string(k), WriteSettingsBlock(project));
  project.AnimatedTextPosition(k) = {x, y};
}

struct TPage {
  TempDir dir{"text-player"};
  TSiteProject project;
  TWorkspace workspace{ProgramDir(), dir / "work"};
  TCompositionView view;

  TPage() {
    TSettingStore& s = project.Settings();
    s.SetInteger(G::Options, "SWFWidth", 800);
    s.SetInteger(G::Options, "SWFHeight", 220);
    s.SetInteger(G::Options, "SpeedFPS", 24);
    s.SetFlag(G::Options, "PageBackGroundTransparentEnabled", false);
    s.SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
    s.SetColour(G::Options, "PageBackGroundSolidColor", SiteRGB(255, 255, 255));
  }
  TSettingStore& S() { return project.Settings(); }

  fs::path Write(const std::string& name) {
    TCompositionContext context{project, workspace, view};
    TComposedMovie composed = ComposeMovie(context);
    FinishMainTimeline(*composed.movie, std::nullopt);
    composed.movie->MakeStream();
    fs::path swf = dir / (name + ".swf");
    composed.movie->SaveToFile(swf);
    return swf;
  }
};

TEST(TextEffectsPlayer, AnimatedFlyAndStaticTextsShowAtTheirPlacesInTheirColours) {
  TPage page;
  TSettingStore& s = page.S();
  // Animated text 1: "Welcome" in red, flying in from the right over 3 s.
  page.project.SetFont("", {30, true, false, "Arial"});
  s.SetFlag(G::DynamicText, "FontFrontSolidColorEnabled", true);
  s.SetColour(G::DynamicText, "FontFrontSolidColor", SiteRGB(255, 0, 0));
  s.SetIndex(G::DynamicText, "TextEffectID", 4);          // "Fly Right to Left"
  s.SetIndex(G::DynamicText, "TextEffect_flyout_ID", 0);  // stays
  s.SetInteger(G::DynamicText, "suiSpinEdit9", 3000);
  StoreAnimatedText(page.project, 1, "Welcome", 20, 20);
  // The fly text: "Hello" in blue, letters one by one from the left.
  page.project.SetTextBlock("TextMemo1", "Hello");
  s.SetInteger(G::StaticText, "Description1PosX", 470);
  s.SetInteger(G::StaticText, "Description1PosY", 30);
  s.SetInteger(G::StaticText, "Description1Fontsize", 30);
  s.SetColour(G::StaticText, "Description1color", SiteRGB(0, 0, 255));
  s.SetIndex(G::StaticText, "Description1FontInEffect", 1);  // "Effect2": from the left
  s.SetIndex(G::StaticText, "Description1FontInCharStyle", 1);  // ONE_BY_ONE
  s.SetInteger(G::StaticText, "Description1FontInDelay", 0);
  s.SetInteger(G::StaticText, "Description1FontOutDelay", 100);
  // Static text 2 in green, static text 3 in three scripts in black.
  page.project.SetTextBlock("TextMemo2", "Static Two");
  page.project.SetFont("2-2", {18, false, false, "Times New Roman"});
  s.SetColour(G::StaticText, "Description2color", SiteRGB(0, 160, 0));
  s.SetInteger(G::StaticText, "Description2PosX", 20);
  s.SetInteger(G::StaticText, "Description2PosY", 150);
  page.project.SetTextBlock("TextMemo3", "Привет שלום 你好");
  page.project.SetFont("2-3", {20, false, false, "Arial"});
  s.SetColour(G::StaticText, "Description3color", SiteRGB(0, 0, 0));
  s.SetInteger(G::StaticText, "Description3PosX", 330);
  s.SetInteger(G::StaticText, "Description3PosY", 150);
  fs::path swf = page.Write("texts");

  PlayerOptions options;
  options.steps = {At(500), Shot("early"), At(1000), Shot("later"), At(1500), Shot("latest")};
  options.waitMs = 7000;
  PlayerResult played = RenderSwf(swf, ScreenFolder() / "texts.png", options);
  ASSERT_TRUE(PlayedOk(played));
  PngImage early = ReadPng(played.Shot("early")), later = ReadPng(played.Shot("later"));
  PngImage latest = ReadPng(played.Shot("latest")), final = ReadPng(played.png);

  // The title: moving while it flies in, then inside its extent and nowhere else.
  TBox title = ExtentBox(page.project, "Animated Text1", 20, 20);
  ASSERT_GT(title.right - title.left, 100);
  // Two shots half a second apart while letters are on the stage: their
  // red moves left (a slow player may show none in the first shot yet).
  TBox stage{0, 0, 800, 220};
  std::vector<TCount> shots;
  for (const PngImage* shot : {&early, &later, &latest, &final}) shots.push_back(CountColour(*shot, 0xFF0000, stage, 0));
  bool moved = false;
  for (size_t i = 0; i + 1 < shots.size(); ++i)
    moved = moved || (shots[i].inside > 0 && shots[i + 1].inside > 0 && shots[i].meanX - shots[i + 1].meanX > 15);
  EXPECT_TRUE(moved) << "the letters fly from right to left";
  TCount t = CountColour(final, 0xFF0000, title, 4);
  EXPECT_GT(t.inside, (title.right - title.left) * (title.bottom - title.top) / 12);
  EXPECT_EQ(t.outside, 0);
  EXPECT_LT(t.left - title.left, 8);
  EXPECT_LT(title.right - t.right, 10);

  // The fly text: fewer letters early than at the end, then readable at its place.
  TBox fly = ExtentBox(page.project, "Fly Effect Text", 470, 30);
  TCount flyEarly = CountColour(early, 0x0000FF, fly, 0), flyFinal = CountColour(final, 0x0000FF, fly, 12);
  EXPECT_GT(flyFinal.inside, 200);
  EXPECT_LT(flyEarly.inside, flyFinal.inside * 2 / 3) << "the letters arrive one by one";
  EXPECT_EQ(flyFinal.outside, 0);
  EXPECT_LT(flyFinal.left - fly.left, 10);
  EXPECT_GT(flyFinal.right - flyFinal.left, (fly.right - fly.left) * 7 / 10);

  // Static text 2 in its font and colour at its place.
  TBox second = ExtentBox(page.project, "Static Text2", 20, 150);
  TSiteExtent expected = page.project.Extent("Static Text2");
  TTextExtent measured = MeasureText(TFontDescription{"Times New Roman", FontPixels(18)}, std::u16string(u"Static Two"));
  EXPECT_EQ(expected, (TSiteExtent{measured.Width, measured.Height}));
  TCount green = CountColour(final, 0x00A000, second, 3);
  EXPECT_GT(green.inside, 100);
  EXPECT_EQ(green.outside, 0);

  // The three scripts: dark pixels in the box of static text 3, and the
  // embedded glyphs of П, ש and 你 are the outlines of those letters (from a
  // face that has them), not the empty-glyph box of the text's own face.
  TBox third = ExtentBox(page.project, "Static Text3", 330, 150);
  EXPECT_GT(CountColour(final, 0x000000, third, 2, 90).inside, 150);
  auto edges = [](const TSWFShapeRecordList& records) {
    std::vector<int32_t> deltas;
    for (const auto& record : records) {
      if (record->Kind == TSWFShapeRecordKind::StraightEdge) {
        auto& e = static_cast<const TSWFStraightEdgeRecord&>(*record);
        deltas.insert(deltas.end(), {e.DeltaX, e.DeltaY});
      } else if (record->Kind == TSWFShapeRecordKind::CurvedEdge) {
        auto& e = static_cast<const TSWFCurvedEdgeRecord&>(*record);
        deltas.insert(deltas.end(), {e.ControlDeltaX, e.ControlDeltaY, e.AnchorDeltaX, e.AnchorDeltaY});
      }
    }
    return deltas;
  };
  auto outline = [&](char32_t code) {
    TSWFShapeRecordList records;
    TFlashEdges path(records);
    FindFontFace("Arial", false, false)->Outline(code, path);
    return edges(records);
  };
  const std::vector<int32_t> box = outline(U'\U000F0001');
  TSWFStreamReader reader(swf);
  reader.ParseTags(true, true);
  int checked = 0;
  for (const auto& entry : reader.TagList) {
    auto* font = dynamic_cast<TSWFDefineFont2*>(entry->Object);
    if (!font) continue;
    for (size_t g = 0; g < font->Codes.size(); ++g) {
      uint16_t code = font->Codes[g];
      if (code != u'П' && code != u'ש' && code != u'你') continue;
      SCOPED_TRACE(code);
      std::vector<int32_t> drawn = edges(font->Glyphs[g].Records);
      EXPECT_EQ(drawn, outline(code));
      EXPECT_NE(drawn, box);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3);
}

// The static-text editor's "Preview": the fly text alone, 20 pixels in from
// the corner of a white movie just larger than the text, readable once its
// letters have arrived.
TEST(TextEffectsPlayer, ThePreviewMovieShowsTheFlyTextAlone) {
  TPage page;
  page.project.SetTextBlock("TextMemo1", "Preview me");
  page.project.SetTextBlock("TextMemo2", "Not in the preview");
  page.S().SetInteger(G::StaticText, "Description1Fontsize", 26);
  page.S().SetColour(G::StaticText, "Description1color", SiteRGB(0, 0, 255));
  page.S().SetColour(G::StaticText, "Description2color", SiteRGB(255, 0, 0));
  const fs::path swf = page.dir / "preview.swf";
  WriteFlyTextPreview(page.project, page.workspace, swf);

  PlayerOptions options;
  options.waitMs = 7000;
  PlayerResult played = RenderSwf(swf, ScreenFolder() / "fly-text-preview.png", options);
  ASSERT_TRUE(PlayedOk(played));
  const PngImage image = ReadPng(played.png);
  EXPECT_LT(image.width, 400);
  TSiteExtent extent;
  {
    TCompositionContext context{page.project, page.workspace, page.view};
    TComposedMovie composed = ComposeMovie(context);  // records the fly text's extent
    extent = page.project.Extent("Fly Effect Text");
  }
  const TCount blue = CountColour(image, 0x0000FF, {20, 20, 20 + extent.width, 20 + extent.height}, 12);
  EXPECT_GT(blue.inside, 150);
  EXPECT_EQ(blue.outside, 0);
  EXPECT_EQ(CountColour(image, 0xFF0000, {0, 0, image.width, image.height}, 0).inside, 0) << "static text 2 stays out";
}

TEST(TextEffectsPlayer, ArtLettersAndBackgroundEffectsDrawInsideTheText) {
  TPage page;
  TSettingStore& s = page.S();
  page.project.SetFont("", {36, false, false, "Arial"});
  s.SetFlag(G::DynamicText, "FontFrontArtTextEnabled", true);  // "Bubble"
  s.SetIndex(G::DynamicText, "TextEffectID", 0);  // "None": the letters stand at once
  s.SetFlag(G::DynamicText, "FontBackgroundEffectNone", false);
  s.SetFlag(G::DynamicText, "FontBackgroundEffectFire", true);
  StoreAnimatedText(page.project, 1, "Art A?", 30, 40);
  s.SetFlag(G::DynamicText, "FontBackgroundEffectFire", false);
  s.SetFlag(G::DynamicText, "FontBackgroundEffectNone", true);
  s.SetFlag(G::DynamicText, "FontFrontArtText9", false);
  s.SetFlag(G::DynamicText, "FontFrontArtText5", true);  // "Gold"
  StoreAnimatedText(page.project, 2, "GOLD 42", 420, 40);
  // Symbols, the sharp s and an accented capital have art letters too.
  StoreAnimatedText(page.project, 3, "&\u00DF@\u00C9", 420, 125);
  page.project.SetTextBlock("TextMemo2", "Sparkling background");
  page.project.SetFont("2-2", {20, true, false, "Arial"});
  s.SetColour(G::StaticText, "Description2color", SiteRGB(40, 40, 120));
  s.SetInteger(G::StaticText, "Description2PosX", 40);
  s.SetInteger(G::StaticText, "Description2PosY", 150);
  s.SetFlag(G::StaticText, "DescriptionBGEffect2", true);
  fs::path swf = page.Write("art-letters");

  PlayerOptions options;
  options.waitMs = 3000;
  PlayerResult played = RenderSwf(swf, ScreenFolder() / "art-letters.png", options);
  ASSERT_TRUE(PlayedOk(played));
  PngImage image = ReadPng(played.png);
  // Something other than the white page inside each text's extent.
  for (const auto& [key, x, y] : {std::tuple{"Animated Text1", 30, 40}, std::tuple{"Animated Text2", 420, 40}}) {
    TBox box = ExtentBox(page.project, key, x, y);
    ASSERT_GT(box.right - box.left, 60) << key;
    int drawn = 0;
    for (int py = box.top; py < box.bottom; ++py)
      for (int px = box.left; px < box.right; ++px)
        if (ColourDistance(image.Rgb(px, py), 0xFFFFFF) > 80) ++drawn;
    EXPECT_GT(drawn, (box.right - box.left) * (box.bottom - box.top) / 8) << key;
  }
  // "&ß@É" is drawn wholly in gold art letters: gold in each quarter of its
  // extent, and none of the editor font's blue, which a letter without an
  // art template would show.
  TBox word = ExtentBox(page.project, "Animated Text3", 420, 125);
  ASSERT_GT(word.right - word.left, 80);
  const int quarter = (word.right - word.left) / 4;
  for (int q = 0; q < 4; ++q) {
    int gold = 0, blue = 0;
    for (int py = word.top; py < word.bottom; ++py)
      for (int px = word.left + q * quarter; px < word.left + (q + 1) * quarter; ++px) {
        const uint32_t c = image.Rgb(px, py);
        const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        gold += r > 150 && g > 90 && b < 110 && r > b + 80;
        blue += ColourDistance(c, 0x0000FF) < 60;
      }
    EXPECT_GT(gold, 40) << "letter " << q;
    EXPECT_LT(blue, 10) << "letter " << q;
  }
}

}  // namespace
}  // namespace marvique::test
