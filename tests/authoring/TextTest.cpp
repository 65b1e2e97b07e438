// Texts: the static tag chosen by the colour's alpha, the box of anchored
// texts for each alignment, the text record (baseline, offsets, advances,
// letter spacing, height), boxes, matrices, long texts over several records,
// empty texts, and dynamic text fields. Every movie is read back by our reader
// and the oracle parser.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/FontTestKit.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Opaque black in the colour layout these tests use, where the low byte is red: 0xFF2040C0 reads
// back as red 0xC0, green 0x40, blue 0x20 and alpha 255.
constexpr uint32_t kBlack = 0xFF000000;

// Puts a rectangle's four edges into one array, so that a single EXPECT_EQ compares them all and
// prints all four on failure.
std::array<int32_t, 4> Corners(const TSWFRect& r) { return {r.Xmin(), r.Ymin(), r.Xmax(), r.Ymax()}; }

// Adds up a record's glyph advances, which is how far the pen moves across that record; the sum is
// 64-bit so a few hundred advances cannot overflow it.
int64_t SumOfAdvances(const TSWFTextRecord& record) {
  int64_t sum = 0;
  for (const auto& g : record.Glyphs) sum += g.GlyphAdvance;
  return sum;
}

TEST(Text, TheColourAlphaChoosesDefineTextOrDefineText2) {
  TempDir dir("text-alpha");
  struct Case {
    uint32_t color;
    uint16_t code;
    TSWFRGBARec rgba;
  };
  // An alpha of 0xFF should give DefineText (code 11) and an alpha of 0x80 should give DefineText2
  // (code 33); with red in the low byte, 0x80FF0000 is pure blue at alpha 128.
  for (Case c : {Case{0xFF2040C0, 11, {0xC0, 0x40, 0x20, 255}}, Case{0x80FF0000, 33, {0, 0, 0xFF, 128}}}) {
    SCOPED_TRACE("tag " + std::to_string(c.code));
    auto movie = PixelMovie(200, 60);
    TFlashFont& font = movie->AddFont({"Arial", 20});
    movie->PlaceObject(&movie->AddText("Colour", c.color, 0, {5, 5}, font), 1);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir.path(), "alpha-" + std::to_string(c.code) + ".swf");
    auto* tag = FindTag<TSWFDefineText>(reader->TagList, c.code);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Records.at(0).Color.ToRGBA(), c.rgba);
    // The tag of the other code must be absent, so each text is written under one tag kind only.
    EXPECT_EQ(FindTag<TSWFDefineText>(reader->TagList, c.code == 11 ? 33 : 11), nullptr);
  }
  ExpectMoviesReadBack(dir.path());
}

TEST(Text, AnchoredTextsAreBoxedAroundTheAnchorByAlignment) {
  // A movie in twips: the anchor is X = 10000, Y = 2000 twips.
  TempDir dir("text-align");
  // Stage and anchor are given in twips here, not pixels, so the expected box edges need no
  // scaling.
  auto movie = std::make_unique<TFlashMovie>(0, 0, 20000, 8000, 12, false);
  movie->SetVersion(8);
  TFlashFont& font = movie->AddFont({"Arial", 400});
  TTextExtent e = font.MeasureText("Centred text");
  ASSERT_GT(e.Width, 1000);
  struct Case {
    uint8_t alignment;
    int32_t left;
  };
  // Alignment 0 starts the text at the anchor, 1 ends it there, and 2 and 3 centre it; with a
  // measured width of 2000 the lefts would be 10000, 8000, 9000 and 9000.
  const Case cases[] = {{0, 10000}, {1, 10000 - e.Width}, {2, 10000 - e.Width / 2}, {3, 10000 - e.Width / 2}};
  uint16_t depth = 1;
  for (Case c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.alignment));
    TFlashText& text = movie->AddText("Centred text", kBlack, c.alignment, {10000, 2000}, font);
    movie->PlaceObject(&text, depth++);
    TSWFRect box = text.TextBounds();
    EXPECT_EQ(box.Xmin(), c.left);
    EXPECT_EQ(box.Xmax() - box.Xmin(), e.Width);
    EXPECT_EQ(box.Ymin(), 2000);
    EXPECT_EQ(box.Ymax() - box.Ymin(), e.Height);
    if (c.alignment == 1) {
      EXPECT_EQ(box.Xmax(), 10000);
    }
    if (c.alignment >= 2) {
      // Halving an odd width drops a twip, so the box centre may sit one twip off the anchor.
      EXPECT_LE(std::abs((box.Xmin() + box.Xmax()) / 2 - 10000), 1);
    }
  }
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir.path(), "align.swf");
  // The four texts come back as four DefineText tags in the order they were placed, and each
  // record's X offset must equal its box's left edge.
  for (size_t i = 0; i < 4; ++i) {
    auto* tag = FindTag<TSWFDefineText>(reader->TagList, 11, i);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Bounds.Xmin(), cases[i].left);
    const TSWFTextRecord& r = tag->Records.at(0);
    EXPECT_TRUE(r.HasXOffset);
    EXPECT_EQ(r.XOffset, cases[i].left);
  }
  ExpectMoviesReadBack(dir.path());
}

TEST(Text, TheRecordSetsTheGlyphsOnTheBaselineWithScaledAdvances) {
  TempDir dir("text-record");
  auto movie = PixelMovie(400, 200);
  TFlashFont& font = movie->AddFont({"Arial", 30, false, false, 1});
  TFlashText& plain = movie->AddText("Spacing", kBlack, 0, {20, 30}, font);
  TFlashText& spaced = movie->AddText("Spacing", kBlack, 0, {20, 100}, font);
  // A letter spacing of 40 is added to each of the seven advances, so this record grows by 280
  // twips over the plain one.
  spaced.LetterSpacing = 40;
  TFlashText& tall = movie->AddText("Spacing", kBlack, 0, {20, 150}, font);
  // Twice the text height under a half scale keeps the drawn size the same while every stored
  // length doubles.
  tall.FontHeight = 2 * font.Size;
  tall.Matrix().SetScale(0.5, 0.5);
  // Each text's character id doubles as its depth, which keeps the three depths distinct.
  for (TFlashText* t : {&plain, &spaced, &tall}) movie->PlaceObject(t, static_cast<uint16_t>(t->CharacterId));
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir.path(), "record.swf");
  const auto& fontTag = *FindTag<TSWFDefineFont2>(reader->TagList, 48);
  auto* a = FindTag<TSWFDefineText>(reader->TagList, 11, 0);
  auto* b = FindTag<TSWFDefineText>(reader->TagList, 11, 1);
  auto* c = FindTag<TSWFDefineText>(reader->TagList, 11, 2);
  ASSERT_TRUE(a && b && c);

  const TSWFTextRecord& ra = a->Records.at(0);
  EXPECT_TRUE(ra.HasFont);
  EXPECT_EQ(ra.FontID, font.CharacterId);
  // 30 px at 20 twips per pixel gives a text height of 600.
  EXPECT_EQ(ra.TextHeight, 600);
  EXPECT_TRUE(ra.HasYOffset);
  // The baseline lies the ascent below the top of the box.
  EXPECT_EQ(ra.YOffset, 30 * 20 + std::lround(927 * 600 / 1024.0));
  // The X offset is the 20 px anchor in twips; the Y offset checked above works out as 600 +
  // round(927 × 600 / 1024) = 600 + 543 = 1143.
  EXPECT_EQ(ra.XOffset, 20 * 20);
  EXPECT_EQ(a->Bounds.Xmin(), 400);
  EXPECT_EQ(a->Bounds.Ymin(), 600);
  ASSERT_EQ(ra.Glyphs.size(), 7u);
  // Each advance is the glyph's at the text height; all of them add up to the measured width.
  for (size_t i = 0; i < 7; ++i) {
    int16_t advance = fontTag.Advances.at(ra.Glyphs[i].GlyphIndex);
    // Font-tag advances are in 1024 units per em; scaled to the 600-twip height, an advance of 512
    // would become 300.
    EXPECT_EQ(ra.Glyphs[i].GlyphAdvance, std::lround(advance * 600 / 1024.0));
  }
  // Each of the seven advances is rounded on its own, so their sum may drift a few twips from the
  // box width.
  EXPECT_NEAR(SumOfAdvances(ra), a->Bounds.Xmax() - a->Bounds.Xmin(), 4);
  // Letter spacing widens every advance.
  EXPECT_EQ(SumOfAdvances(b->Records.at(0)), SumOfAdvances(ra) + 7 * 40);
  // Another text height scales advances, box and baseline; the matrix goes along.
  const TSWFTextRecord& rc = c->Records.at(0);
  EXPECT_EQ(rc.TextHeight, 1200);
  // Each advance is rounded at both heights, so the doubled sum can differ by up to one twip per
  // glyph, seven in all.
  EXPECT_NEAR(SumOfAdvances(rc), 2 * SumOfAdvances(ra), 7);
  EXPECT_NEAR(c->Bounds.Xmax() - c->Bounds.Xmin(), 2 * (a->Bounds.Xmax() - a->Bounds.Xmin()), 2);
  EXPECT_TRUE(c->Matrix.HasScale);
  EXPECT_NEAR(c->Matrix.GetScaleX(), 0.5, 1e-4);
  // Only the scaled text writes a scale into its matrix; the plain one writes none.
  EXPECT_FALSE(a->Matrix.HasScale);
  ExpectMoviesReadBack(dir.path());
}

TEST(Text, ABoxTextStartsAtTheBoxCorner) {
  TempDir dir("text-box");
  auto movie = PixelMovie(300, 200);
  TFlashFont& font = movie->AddFont({"DejaVu Sans", 18, false, false, 1});
  font.SetHasLayout(true);
  TFlashText& text = movie->AddTextBox(u"\u041f\u0440\u0438\u0432\u0435\u0442 \u00e9t\u00e9", kBlack,
                                       {30, 40, 280, 90}, font);
  movie->PlaceObject(&text, 1);
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir.path(), "box.swf");
  auto* tag = FindTag<TSWFDefineText>(reader->TagList, 11);
  ASSERT_TRUE(tag);
  // The box corners (30, 40) and (280, 90) in pixels, at 20 twips each: 600, 800, 5600, 1800.
  EXPECT_EQ(Corners(tag->Bounds), (std::array<int32_t, 4>{600, 800, 5600, 1800}));
  const TSWFTextRecord& r = tag->Records.at(0);
  EXPECT_EQ(r.XOffset, 600);
  // The baseline sits the font's ascent below the box top, scaled from 1024 units to the 360-twip
  // height of 18 px.
  EXPECT_EQ(r.YOffset, 800 + std::lround(font.Ascent * 360 / 1024.0));
  // The record has one glyph per character of the ten-character string; the font tag stores only
  // distinct glyphs, so a repeated character is stored once.
  EXPECT_EQ(r.Glyphs.size(), 10u);
  EXPECT_EQ(FindTag<TSWFDefineFont2>(reader->TagList, 48)->Glyphs.size(), 9u);  // t twice
  ExpectMoviesReadBack(dir.path());
}

TEST(Text, ALongTextGoesOnInFurtherRecordsFromThePenPosition) {
  TempDir dir("text-long");
  auto movie = PixelMovie(400, 100);
  TFlashFont& font = movie->AddFont({"Arial", 4});
  std::string line;
  // 600 letters cycling through the alphabet, more than the 255 glyphs one record holds here, so
  // the text must spill into later records.
  for (int i = 0; i < 600; ++i) line += static_cast<char>('a' + i % 26);
  TFlashText& text = movie->AddText(line, kBlack, 0, {2, 10}, font);
  movie->PlaceObject(&text, 1);
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir.path(), "long.swf");
  auto* tag = FindTag<TSWFDefineText>(reader->TagList, 11);
  ASSERT_TRUE(tag);
  // 255 + 255 + 90 = 600: the full records come first and the remainder goes in the last.
  ASSERT_EQ(tag->Records.size(), 3u);
  EXPECT_EQ(tag->Records[0].Glyphs.size(), 255u);
  EXPECT_EQ(tag->Records[1].Glyphs.size(), 255u);
  EXPECT_EQ(tag->Records[2].Glyphs.size(), 90u);
  // Later records reuse the first record's font and only restate the pen's X position: the 2 px
  // anchor (40 twips) plus every advance made before.
  EXPECT_FALSE(tag->Records[1].HasFont);
  EXPECT_TRUE(tag->Records[1].HasXOffset);
  EXPECT_EQ(tag->Records[1].XOffset, 40 + SumOfAdvances(tag->Records[0]));
  EXPECT_EQ(tag->Records[2].XOffset, tag->Records[1].XOffset + SumOfAdvances(tag->Records[1]));
  // The 600th letter has index 599, and 599 mod 26 = 1, so it is b, expected as glyph index 1.
  EXPECT_EQ(tag->Records[2].Glyphs.back().GlyphIndex, static_cast<uint32_t>(('a' + 599 % 26) - 'a'));
  ExpectMoviesReadBack(dir.path());
}

TEST(Text, AnEmptyTextWritesNoTag) {
  TempDir dir("text-empty");
  auto movie = PixelMovie(100, 100);
  TFlashFont& font = movie->AddFont({"Arial", 12});
  // The empty text is created but never placed.
  TFlashText& empty = movie->AddText("", kBlack, 0, {0, 0}, font);
  TFlashText& shown = movie->AddText("x", kBlack, 0, {0, 20}, font);
  movie->PlaceObject(&shown, 2);
  auto reader = SaveAndRead(*movie, dir.path(), "empty.swf");
  // A single DefineText (code 11) is written, for the placed text; the empty one adds no tag
  // between the font and the placement.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{9, 48, 11, 26, 1, 0}));
  EXPECT_EQ(FindTag<TSWFDefineText>(reader->TagList, 11)->TextID, shown.CharacterId);
  // The empty text still takes a character id, so the next text's id is one higher.
  EXPECT_EQ(empty.CharacterId + 1, shown.CharacterId);
  ExpectMoviesReadBack(dir.path());
}

TEST(Text, FieldsCarryTheirTextFontColourAndSettings) {
  TempDir dir("text-field");
  struct Case {
    const char* name;
    bool device;
  };
  for (Case c : {Case{"device font", true}, Case{"embedded font", false}}) {
    SCOPED_TRACE(c.name);
    auto movie = PixelMovie(300, 100);
    // The second argument makes the font a device font, which is referred to without embedding its
    // outlines.
    TFlashFont& font = movie->AddFont({c.device ? "_sans" : "Arial", 16, false, false, 1}, c.device);
    TFlashText& field = AddEditText(*movie, u"Caf\u00e9 \u20ac", 0xFF0000FF, {10, 20, 290, 50}, font);
    field.Edit.VariableName = "status";
    field.Edit.Multiline = true;
    field.Edit.MaxLength = 40;
    field.SetAlignment(2);
    movie->PlaceObject(&field, 1);
    movie->ShowFrame();
    // An edit field needs a movie of at least version 4.
    EXPECT_EQ(field.MinVersion(), 4);
    auto reader = SaveAndRead(*movie, dir.path(), std::string(c.device ? "device" : "embedded") + ".swf");
    auto* tag = FindTag<TSWFDefineEditText>(reader->TagList, 37);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->CharacterID, field.CharacterId);
    // The field rectangle {10, 20, 290, 50} in pixels becomes 200, 400, 5800, 1000 in twips, and
    // the 16 px font becomes a height of 320.
    EXPECT_EQ(Corners(tag->Bounds), (std::array<int32_t, 4>{200, 400, 5800, 1000}));
    EXPECT_TRUE(tag->HasText);
    EXPECT_EQ(tag->InitialText, "Caf\xc3\xa9 \xe2\x82\xac") << "UTF-8 in a version 8 movie";
    EXPECT_EQ(tag->VariableName, "status");
    EXPECT_TRUE(tag->HasFont);
    EXPECT_EQ(tag->FontID, font.CharacterId);
    EXPECT_EQ(tag->FontHeight, 320);
    EXPECT_TRUE(tag->HasTextColor);
    EXPECT_EQ(tag->TextColor.ToRGBA(), (TSWFRGBARec{255, 0, 0, 255}));
    EXPECT_TRUE(tag->Multiline);
    // Read-only comes out set, although the test never sets it.
    EXPECT_TRUE(tag->ReadOnly);
    EXPECT_TRUE(tag->HasMaxLength);
    EXPECT_EQ(tag->MaxLength, 40);
    EXPECT_TRUE(tag->HasLayout);
    EXPECT_EQ(tag->Align, 2);
    // Only the embedded font lets the field draw with outlines.
    EXPECT_EQ(tag->UseOutlines, !c.device);
    auto* fontTag = FindTag<TSWFDefineFont2>(reader->TagList, 48);
    ASSERT_TRUE(fontTag);
    // An embedded font carries the field's characters, with layout, under Unicode codes.
    EXPECT_EQ(fontTag->Codes,
              c.device ? std::vector<uint16_t>{} : (std::vector<uint16_t>{' ', 'C', 'a', 'f', 0xE9, 0x20AC}));
    // The device font is written with no codes and no layout; the embedded one lists each distinct
    // character of the field once, in ascending code order.
    EXPECT_EQ(fontTag->HasLayout, !c.device);
  }
  ExpectMoviesReadBack(dir.path());
}

}  // namespace
}  // namespace marvique::test
