// Texts in the Ruffle player: static texts with embedded glyphs of installed
// faces (TrueType, CFF, a stand-in and a name that exists nowhere) show ink
// inside each glyph's box and nowhere else, as wide as they were measured;
// alignments and a half-transparent colour; dynamic fields with a device font
// and with embedded glyphs show their text.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/FontTestKit.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

constexpr uint32_t kBlack = 0xFF000000;

struct PixelBox {
  double Left, Top, Right, Bottom;
  bool Contains(double x, double y, double margin) const {
    return x >= Left - margin && x <= Right + margin && y >= Top - margin && y <= Bottom + margin;
  }
};

// Ink: a pixel that differs clearly from the white stage.
bool IsInk(const PngImage& image, int x, int y) {
  uint32_t c = image.Rgb(x, y);
  int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return std::min({r, g, b}) < 190;
}

// The stage boxes (pixels) of the glyphs a static text draws, from the tags
// read back: pen positions from the record offsets and advances, each glyph's
// outline box scaled to the text height. Spaces have no box.
std::vector<PixelBox> GlyphBoxes(const TSWFDefineFont2& font, const TSWFDefineText& text) {
  std::vector<PixelBox> boxes;
  double x = 0, y = 0, height = 0;
  for (const TSWFTextRecord& record : text.Records) {
    if (record.HasXOffset) x = record.XOffset;
    if (record.HasYOffset) y = record.YOffset;
    if (record.HasFont) height = record.TextHeight;
    for (const TSWFGlyphEntry& g : record.Glyphs) {
      OutlineBox o = BoxOfOutline(font.Glyphs.at(g.GlyphIndex).Records);
      double k = height / 1024.0;
      if (!o.Empty())
        boxes.push_back(
            {(x + o.Left * k) / 20, (y + o.Top * k) / 20, (x + o.Right * k) / 20, (y + o.Bottom * k) / 20});
      x += g.GlyphAdvance;
    }
  }
  return boxes;
}

struct InkScan {
  int Count = 0;
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  void Add(int x, int y) {
    ++Count;
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
  }
};

InkScan ScanInk(const PngImage& image, int x0, int y0, int x1, int y1) {
  InkScan scan;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
      if (IsInk(image, x, y)) scan.Add(x, y);
  return scan;
}

struct StaticCase {
  const char* name;
  const char* face;
  std::u16string text;
  int size;
};

TEST(TextPlayer, StaticTextsShowInkInsideTheirGlyphBoxesOnlyAndAsWideAsMeasured) {
  const StaticCase cases[] = {
      {"truetype", "Liberation Sans", u"Hello World", 36},
      {"stand-in", "Arial", u"Quick jumps", 40},
      {"cff", "Cantarell", u"Glyph curves", 40},
      {"missing", "No Such Font Anywhere 7", u"Fallback", 36},
      {"cyrillic", "DejaVu Serif", u"\u041f\u0440\u0438\u0432\u0435\u0442", 36},
  };
  TempDir dir("text-player-static");
  for (const StaticCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = PixelMovie(360, 100);
    TFlashFont& font = movie->AddFont({c.face, c.size, false, false, 1});
    font.SetHasLayout(true);
    TTextExtent measured = font.MeasureWideText(c.text);
    const int left = 24, top = 20;
    TFlashText& text = movie->AddTextBox(c.text, kBlack, {left, top, 340, 90}, font);
    movie->PlaceObject(&text, 1);
    movie->ShowFrame();
    std::string file = std::string(c.name) + ".swf";
    auto reader = SaveAndRead(*movie, dir.path(), file);
    auto* fontTag = FindTag<TSWFDefineFont2>(reader->TagList, 48);
    auto* textTag = FindTag<TSWFDefineText>(reader->TagList, 11);
    ASSERT_TRUE(fontTag && textTag);
    std::vector<PixelBox> boxes = GlyphBoxes(*fontTag, *textTag);
    ASSERT_FALSE(boxes.empty());

    PlayerResult result = RenderSwf(dir / file, dir / (std::string(c.name) + ".png"));
    ASSERT_TRUE(PlayedOk(result));
    PngImage image = ReadPng(result.png);

    // No ink outside the glyph boxes (anti-aliasing may spill 1.5 pixels).
    int stray = 0;
    std::string firstStray;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (!IsInk(image, x, y)) continue;
        bool inside = std::any_of(boxes.begin(), boxes.end(),
                                  [&](const PixelBox& b) { return b.Contains(x + 0.5, y + 0.5, 1.5); });
        if (!inside && stray++ == 0) firstStray = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_EQ(stray, 0) << "ink outside every glyph box, first at " << firstStray;

    // Ink inside each glyph box, reaching its four sides.
    for (size_t i = 0; i < boxes.size(); ++i) {
      const PixelBox& b = boxes[i];
      SCOPED_TRACE("glyph " + std::to_string(i));
      InkScan ink = ScanInk(image, static_cast<int>(std::floor(b.Left)), static_cast<int>(std::floor(b.Top)),
                            static_cast<int>(std::ceil(b.Right)), static_cast<int>(std::ceil(b.Bottom)));
      double area = (b.Right - b.Left) * (b.Bottom - b.Top);
      EXPECT_GT(ink.Count, 0.12 * area) << "box area " << area;
      EXPECT_NEAR(ink.Left, b.Left, 2.0);
      EXPECT_NEAR(ink.Right + 1, b.Right, 2.0);
      EXPECT_NEAR(ink.Top, b.Top, 2.0);
      EXPECT_NEAR(ink.Bottom + 1, b.Bottom, 2.0);
    }

    // The whole ink is as wide as the measured text less the side bearings
    // of the first and the last glyph (a few pixels at this size).
    InkScan all = ScanInk(image, 0, 0, image.width, image.height);
    double measuredWidth = measured.Width / 20.0;
    const TFontFace& face = font.Face();
    TSWFShapeRecordList first, last;
    TFlashEdges firstEdges(first), lastEdges(last);
    face.Outline(c.text.front(), firstEdges);
    face.Outline(c.text.back(), lastEdges);
    double bearings = BoxOfOutline(first).Left + (face.Advance(c.text.back()) - BoxOfOutline(last).Right);
    double inkWidth = measuredWidth - bearings * c.size / 1024.0;
    EXPECT_LT(measuredWidth - inkWidth, 0.2 * c.size);
    EXPECT_NEAR(all.Right + 1 - all.Left, inkWidth, 2.0) << "measured " << measuredWidth;
    EXPECT_GE(all.Left, left - 1);
    EXPECT_LE(all.Right + 1, left + measuredWidth + 2);
    EXPECT_GE(all.Top, top);
    EXPECT_LE(all.Bottom, top + measured.Height / 20.0 + 1);
    // Dark text: the strokes reach black.
    int darkest = 255;
    for (int y = all.Top; y <= all.Bottom; ++y)
      for (int x = all.Left; x <= all.Right; ++x) darkest = std::min<int>(darkest, image.Rgb(x, y) & 0xFF);
    EXPECT_LT(darkest, 40);
  }
  ExpectMoviesReadBack(dir.path());
}

TEST(TextPlayer, AnchoredTextsAlignOnTheirAnchorAndHalfTransparentColoursBlend) {
  TempDir dir("text-player-align");
  auto movie = PixelMovie(400, 150);
  TFlashFont& font = movie->AddFont({"Arial", 28});
  const int anchor = 200;
  // Red at alpha 128 over the white stage: a DefineText2.
  TFlashText& l = movie->AddText("Left side", kBlack, 0, {anchor, 5}, font);
  TFlashText& c = movie->AddText("Centre line", 0x800000FF, 2, {anchor, 55}, font);
  TFlashText& r = movie->AddText("Right side", kBlack, 1, {anchor, 105}, font);
  movie->PlaceObject(&l, 1);
  movie->PlaceObject(&c, 2);
  movie->PlaceObject(&r, 3);
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "align.swf");
  PlayerResult result = RenderSwf(dir / "align.swf", dir / "align.png");
  ASSERT_TRUE(PlayedOk(result));
  PngImage image = ReadPng(result.png);

  struct Row {
    TFlashText* text;
    int top;
  };
  for (Row row : {Row{&l, 5}, Row{&c, 55}, Row{&r, 105}}) {
    SCOPED_TRACE(row.text->Text);
    double width = row.text->TextBounds().Xmax() / 20.0 - row.text->TextBounds().Xmin() / 20.0;
    InkScan ink = ScanInk(image, 0, row.top, image.width, row.top + 45);
    ASSERT_GT(ink.Count, 100);
    if (row.text == &l) {
      EXPECT_GE(ink.Left, anchor);
      EXPECT_LE(ink.Left, anchor + 4);
    } else if (row.text == &r) {
      EXPECT_LE(ink.Right + 1, anchor);
      EXPECT_GE(ink.Right + 1, anchor - 4);
    } else {
      EXPECT_NEAR((ink.Left + ink.Right + 1) / 2.0, anchor, 3);
    }
    EXPECT_NEAR(ink.Right + 1 - ink.Left, width, 6);
  }
  // The centred text is red at half strength: the stroke interiors are (255, 127, 127).
  InkScan centre = ScanInk(image, 0, 55, image.width, 100);
  int greenMin = 255, redMin = 255;
  for (int y = centre.Top; y <= centre.Bottom; ++y)
    for (int x = centre.Left; x <= centre.Right; ++x) {
      uint32_t px = image.Rgb(x, y);
      greenMin = std::min<int>(greenMin, (px >> 8) & 0xFF);
      redMin = std::min<int>(redMin, (px >> 16) & 0xFF);
    }
  EXPECT_NEAR(greenMin, 127, 12);
  EXPECT_GT(redMin, 240);
  ExpectMoviesReadBack(dir.path());
}

TEST(TextPlayer, DynamicFieldsShowTheirTextWithADeviceFontAndWithEmbeddedGlyphs) {
  TempDir dir("text-player-field");
  struct Case {
    const char* name;
    const char* face;
    bool device;
  };
  for (Case c : {Case{"device", "_sans", true}, Case{"embedded", "Arial", false}}) {
    SCOPED_TRACE(c.name);
    auto movie = PixelMovie(320, 100);
    TFlashFont& font = movie->AddFont({c.face, 24, false, false, 1}, c.device);
    const TRect rect{20, 25, 300, 65};
    TFlashText& field = AddEditText(*movie, u"Field text shows", kBlack, rect, font);
    movie->PlaceObject(&field, 1);
    movie->ShowFrame();
    movie->MakeStream();
    std::string file = std::string(c.name) + ".swf";
    movie->SaveToFile(dir / file);
    PlayerResult result = RenderSwf(dir / file, dir / (std::string(c.name) + ".png"));
    ASSERT_TRUE(PlayedOk(result));
    PngImage image = ReadPng(result.png);
    InkScan ink = ScanInk(image, 0, 0, image.width, image.height);
    // A line of 24-pixel letters inside the field, starting at its left.
    EXPECT_GT(ink.Count, 250);
    EXPECT_GE(ink.Left, rect.Left);
    EXPECT_LE(ink.Left, rect.Left + 8);
    EXPECT_GE(ink.Top, rect.Top);
    EXPECT_LE(ink.Bottom, rect.Bottom);
    EXPECT_LE(ink.Right, rect.Right);
    EXPECT_GT(ink.Right - ink.Left, 120);
    EXPECT_GT(ink.Bottom - ink.Top, 12);
  }
  ExpectMoviesReadBack(dir.path());
}

}  // namespace
}  // namespace marvique::test
