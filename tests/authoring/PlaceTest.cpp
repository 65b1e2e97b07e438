// Placements: transform, colour transform, name, mask, move, blend mode, the
// PlaceObject2/PlaceObject3 choice, clip actions and the filter shortcuts with
// the movie's filter defaults.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Each test gets a 100 by 100 movie at version 5 holding one sprite to place. In this movie
// coordinates come out multiplied by 20: the translate test below turns 3 into 60.
struct PlaceFixture : ::testing::Test {
  PlaceFixture() : movie(0, 0, 100, 100, 12, true) {
    movie.SetVersion(5);
    sprite = &movie.AddSprite();
  }
  // Depth defaults to 1, so a test that places more than once passes a different depth for each
  // placement.
  TFlashPlaceObject& PlaceSprite(uint16_t depth = 1) { return movie.PlaceObject(sprite, depth); }
  // The placement as written and read back by the tag class of its code.
  std::unique_ptr<TSWFObject> Written(TFlashPlaceObject& place) {
    // Serializes one placement on its own, then parses it back through the same path a reader
    // uses, so a test can check what actually reaches the file rather than the in-memory tag.
    std::vector<uint8_t> bytes;
    TBitsEngine be(&bytes);
    place.WriteToStream(be);
    // Only the first two bytes are read here, because that is enough for the SWF record header.
    TBitsEngine in(std::span<const uint8_t>(bytes.data(), 2));
    uint16_t header = in.ReadWord();
    // The low 6 bits hold the body length. The value 0x3F marks the long form, where a 32-bit
    // length follows, so the header is 6 bytes instead of 2.
    size_t headerSize = (header & 0x3F) == 0x3F ? 6 : 2;
    // The upper 10 bits are the tag code, for example 26 for PlaceObject2 or 70 for PlaceObject3.
    // That code picks the class that reads the body.
    auto tag = CreateTagObject(header >> 6);
    // The body starts after the header. The long-form flag and the movie's version go along,
    // because parsing can depend on both.
    ReadTagBody(*tag, std::span<const uint8_t>(bytes).subspan(headerSize), headerSize == 6,
                TSWFReadContext{movie.GetVersion(), true});
    return tag;
  }

  TFlashMovie movie;
  TFlashSprite* sprite = nullptr;
};

using Place = PlaceFixture;

// A zero translate on a placement with no matrix adds none. Once a matrix exists, from the scale,
// a zero translate writes 0. A move forces a matrix even at the origin.
TEST_F(Place, TranslateMakesAMatrixOnlyWhenItHasToAndUsesTheUnitFactor) {
  TFlashPlaceObject& fresh = PlaceSprite();
  fresh.SetTranslate(0, 0);
  EXPECT_FALSE(fresh.Tag->HasMatrix);
  fresh.SetTranslate(3, -4);
  ASSERT_TRUE(fresh.Tag->HasMatrix);
  EXPECT_EQ(fresh.Tag->GetMatrix()->TranslateX, 60);
  EXPECT_EQ(fresh.Tag->GetMatrix()->TranslateY, -80);

  TFlashPlaceObject& scaled = PlaceSprite(2);
  scaled.SetScale(2, 2);
  scaled.SetTranslate(0, 0);
  EXPECT_EQ(scaled.Tag->GetMatrix()->TranslateX, 0);

  TFlashPlaceObject& move = PlaceSprite(3);
  move.SetMove(true);
  move.SetTranslate(0, 0);  // a move to the origin must say so
  EXPECT_TRUE(move.Tag->HasMatrix);
}

// Rotation multiplies the matrix already there. With scale 2 and 90°, cos 90° = 0 wipes out both
// scales, and sin 90° = 1 leaves skews of +2 and −2.
TEST_F(Place, ScaleThenRotateNinetyDegreesTurnsScaleIntoSkew) {
  TFlashPlaceObject& place = PlaceSprite();
  place.SetScale(2, 2);
  place.SetRotate(90);
  const TSWFMatrix& m = *place.Tag->GetMatrix();
  EXPECT_NEAR(m.GetScaleX(), 0, 1e-4);
  EXPECT_NEAR(m.GetScaleY(), 0, 1e-4);
  EXPECT_NEAR(m.GetSkewX(), 2, 1e-4);   // RotateSkew1
  EXPECT_NEAR(m.GetSkewY(), -2, 1e-4);  // RotateSkew0
}

// With no matrix, rotation starts from the identity: 30° gives cos ≈ 0.866 on both scales and sin
// = 0.5 in the skews. SetSkew after SetScale sets the skews and keeps the scale of 1.5.
TEST_F(Place, RotateFromNothingAndSkewKeepsTheScale) {
  TFlashPlaceObject& place = PlaceSprite();
  place.SetRotate(30);
  const TSWFMatrix& m = *place.Tag->GetMatrix();
  double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  EXPECT_NEAR(m.GetScaleX(), c, 1e-4);
  EXPECT_NEAR(m.GetScaleY(), c, 1e-4);
  EXPECT_NEAR(m.GetSkewX(), s, 1e-4);   // RotateSkew1 = sin
  EXPECT_NEAR(m.GetSkewY(), -s, 1e-4);  // RotateSkew0 = -sin
  TFlashPlaceObject& skewed = PlaceSprite(2);
  skewed.SetScale(1.5, 0.5);
  skewed.SetSkew(0.25, -0.75);
  EXPECT_NEAR(skewed.Tag->GetMatrix()->GetScaleX(), 1.5, 1e-4);
  EXPECT_NEAR(skewed.Tag->GetMatrix()->GetSkewX(), 0.25, 1e-4);
  EXPECT_NEAR(skewed.Tag->GetMatrix()->GetSkewY(), -0.75, 1e-4);
}

TEST_F(Place, ColorTransformSetsTheGroupsAskedForAndClamps) {
  TFlashPlaceObject& place = PlaceSprite();
  // The arguments are: the add flag with R, G, B, A adds, then the multiply flag with R, G, B, A
  // multipliers, then the alpha flag. Adds clamp from 300 to 255 and keep −20. Multipliers clamp
  // from 512 to 256 and from −5 to 0.
  place.SetColorTransform(true, 300, -20, 0, 7, true, 512, 128, -5, 64, true);
  const TSWFColorTransform& ct = *place.Tag->GetColorTransform();
  EXPECT_TRUE(ct.HasAdd && ct.HasMult && ct.HasAlpha);
  EXPECT_EQ(ct.AddR, 255);
  EXPECT_EQ(ct.AddG, -20);
  EXPECT_EQ(ct.AddA, 7);
  EXPECT_EQ(ct.MultR, 256);
  EXPECT_EQ(ct.MultG, 128);
  EXPECT_EQ(ct.MultB, 0);
  EXPECT_EQ(ct.MultA, 64);

  // The same reference ct is read after this call, so the call changes the existing transform: the
  // add and alpha groups switch off and the multipliers are replaced.
  place.SetColorTransform(false, 0, 0, 0, 0, true, 100, 100, 100, 0, false);
  EXPECT_FALSE(ct.HasAdd);
  EXPECT_FALSE(ct.HasAlpha);
  EXPECT_EQ(ct.MultR, 100);

  auto written = Written(place);
  // The transform goes out as a PlaceObject2 carrying only the multiply group.
  auto* back = dynamic_cast<TSWFPlaceObject2*>(written.get());
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->GetColorTransform(), nullptr);
  EXPECT_FALSE(back->GetColorTransform()->HasAdd);
  EXPECT_EQ(back->GetColorTransform()->MultG, 100);
}

TEST_F(Place, NameClipDepthMoveAndRatioReachTheTag) {
  TFlashPlaceObject& place = PlaceSprite(10);
  place.SetName("mask");
  place.SetClipDepth(20);
  // Name, clip depth and ratio all go through the writer. A new placement is not a move.
  place.SetRatio(3);
  auto written = Written(place);
  auto* back = dynamic_cast<TSWFPlaceObject2*>(written.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, "mask");
  EXPECT_EQ(back->ClipDepth, 20);
  EXPECT_EQ(back->Depth, 10);
  EXPECT_EQ(back->CharacterID, sprite->CharacterId);
  EXPECT_FALSE(back->Move);
  // An empty name clears HasName instead of writing an empty string.
  place.SetName("");
  EXPECT_FALSE(place.Tag->HasName);

  // Placing nothing at a depth already in use, with move set, changes what sits at that depth. No
  // character ID is written, and the translate of 5 is written as 100.
  TFlashPlaceObject& change = movie.PlaceObject(nullptr, 10);
  change.SetMove(true);
  change.SetTranslate(5, 5);
  EXPECT_EQ(change.PlacedCharacterId(), 0);
  auto moved = Written(change);
  auto* m = dynamic_cast<TSWFPlaceObject2*>(moved.get());
  EXPECT_TRUE(m->Move);
  EXPECT_FALSE(m->HasCharacter);
  EXPECT_EQ(m->GetMatrix()->TranslateX, 100);
}

// Each case gives the tag code and the lowest file version the setting needs. Blend modes 0 and 1
// stay in PlaceObject2 (26), while lighten, filters and bitmap caching need PlaceObject3 (70) and
// version 8. Clip actions need version 5.
TEST_F(Place, FormAndMinVersionFollowBlendModeFiltersCacheAndClipActions) {
  struct Case {
    const char* name;
    std::function<void(TFlashPlaceObject&)> set;
    uint16_t code;
    uint8_t minVersion;
  } cases[] = {
      {"nothing", [](TFlashPlaceObject&) {}, 26, 3},
      {"blend mode 0", [](TFlashPlaceObject& p) { p.SetBlendMode(0); }, 26, 3},
      {"blend mode 1 (normal)", [](TFlashPlaceObject& p) { p.SetBlendMode(bmNormal); }, 26, 3},
      {"blend mode 5 (lighten)", [](TFlashPlaceObject& p) { p.SetBlendMode(bmLighten); }, 70, 8},
      {"a filter", [](TFlashPlaceObject& p) { p.Blur(); }, 70, 8},
      {"cache as bitmap", [](TFlashPlaceObject& p) { p.SetCacheAsBitmap(true); }, 70, 8},
      {"clip actions", [](TFlashPlaceObject& p) { TFlashActionScript(p.Owner, &p.AddClipEvent(ceLoad).Actions).Stop(); },
       26, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses a fresh movie at version 4, so the header shows whether the setting raised
    // it.
    TFlashMovie m(0, 0, 10, 10, 12, true);
    m.SetVersion(4);
    TFlashPlaceObject& place = m.PlaceObject(&m.AddSprite(), 1);
    c.set(place);
    EXPECT_EQ(place.MinVersion(), c.minVersion);
    auto reader = ReadBack(m);
    // The expected tags are DefineSprite (39), the placement, ShowFrame (1) and End (0).
    EXPECT_EQ(TagCodes(reader->TagList), (Codes{39, c.code, 1, 0}));
    EXPECT_EQ(reader->SWFHeader.Version, std::max<uint8_t>(4, c.minVersion));
    if (c.code == 70) {
      auto* po3 = FindTag<TSWFPlaceObject3>(reader->TagList, 70);
      ASSERT_NE(po3, nullptr);
      EXPECT_EQ(po3->BlendMode, place.Tag->BlendMode);
    }
  }
}

TEST_F(Place, ClipActionsBeforeAPlaceObject3KeepTheirEvents) {
  // The first placement alone would allow version 5 (16-bit event flags); the
  // second raises the file to 8, whose readers expect 32-bit flags.
  TFlashPlaceObject& first = PlaceSprite(1);
  // Two events are joined in one flag set, so reading back with the wrong flag width would garble
  // the combination.
  TFlashActionScript(&movie, &first.AddClipEvent(ceEnterFrame | ceRelease).Actions).Stop();
  PlaceSprite(2).SetBlendMode(bmLighten);
  auto reader = ReadBack(movie);
  EXPECT_EQ(reader->SWFHeader.Version, 8);
  auto* back = FindTag<TSWFPlaceObject2>(reader->TagList, 26);
  ASSERT_NE(back, nullptr) << "the clip-action placement did not read back";
  ASSERT_NE(back->GetClipActions(), nullptr);
  // The flags survive only if they were written at the 32-bit width the final version 8 requires.
  EXPECT_EQ(back->GetClipActions()->AllEventFlags, ceEnterFrame | ceRelease);
}

TEST_F(Place, FiltersAreMadeOnceFromTheMovieDefaultsInTheOrderAsked) {
  TFlashPlaceObject& place = PlaceSprite();
  // Asking for the same filter again returns the one already made rather than adding a second.
  TSWFDropShadowFilter& shadow = place.DropShadow();
  EXPECT_EQ(&place.DropShadow(), &shadow);
  EXPECT_DOUBLE_EQ(shadow.BlurX, 5);
  EXPECT_DOUBLE_EQ(shadow.BlurY, 5);
  EXPECT_DOUBLE_EQ(shadow.Distance, 5);
  // The default angle of 45° is stored in radians.
  EXPECT_NEAR(shadow.Angle, std::numbers::pi / 4, 1e-9);
  EXPECT_EQ(shadow.DropShadowColor.ToRGBA(), MakeRGBA(0, 0, 0, 255));
  EXPECT_FLOAT_EQ(shadow.Strength, 1);
  EXPECT_EQ(shadow.Passes, 1);
  EXPECT_TRUE(shadow.CompositeSource);
  EXPECT_FALSE(shadow.InnerShadow);

  TSWFGlowFilter& glow = place.Glow();
  EXPECT_EQ(glow.GlowColor.ToRGBA(), MakeRGBA(255, 255, 255, 255));
  EXPECT_DOUBLE_EQ(glow.BlurX, 5);

  // Changing the movie defaults affects only filters made later. The shadow and glow above keep
  // what they got.
  TFlashFilterSettings& d = movie.FilterDefaults();
  d.Angle = 90;
  d.Quality = 2;
  d.Strength = 50;
  d.Inner = true;
  d.HideObject = true;
  d.OnTop = false;
  d.Color.SetRGBA(MakeRGBA(10, 20, 30, 128));
  TSWFBevelFilter& bevel = place.Bevel();
  // The 90° angle becomes π/2. Quality 2 shows up as 3 passes, and strength 50 as 0.5. HideObject
  // clears CompositeSource. Only the shadow colour takes the default colour, and the highlight
  // stays white.
  EXPECT_NEAR(bevel.Angle, std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(bevel.Passes, 3);
  EXPECT_FLOAT_EQ(bevel.Strength, 0.5f);
  EXPECT_TRUE(bevel.InnerShadow);
  EXPECT_FALSE(bevel.CompositeSource);
  EXPECT_FALSE(bevel.OnTop);
  EXPECT_EQ(bevel.ShadowColor.ToRGBA(), MakeRGBA(10, 20, 30, 128));
  EXPECT_EQ(bevel.HighlightColor.ToRGBA(), MakeRGBA(255, 255, 255, 255));
  EXPECT_EQ(place.Blur().Passes, 3);

  TSWFColorMatrixFilter& identity = place.ColorMatrix();
  // The colour matrix is 4 by 5, and the indices where i % 6 == 0 (0, 6, 12, 18) are the diagonal,
  // so the fresh matrix is the identity.
  for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(identity.Values[i], (i % 6 == 0) ? 1.0f : 0.0f) << i;

  ASSERT_EQ(place.Tag->GetFilters()->Count(), 5u);
  // The filters keep the order in which they were first asked for.
  const uint8_t order[] = {fidDropShadow, fidGlow, fidBevel, fidBlur, fidColorMatrix};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*place.Tag->GetFilters())[i].FilterID, order[i]);

  auto written = Written(place);
  // Having filters makes the written tag a PlaceObject3.
  auto* back = dynamic_cast<TSWFPlaceObject3*>(written.get());
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->GetFilters(), nullptr);
  EXPECT_EQ(back->GetFilters()->Count(), 5u);
}

TEST_F(Place, ColorMatrixFollowsTheAdjustmentDefaults) {
  // Saturation −100 makes every colour row equal row 0 in its R, G and B columns.
  movie.FilterDefaults().Saturation = -100;
  TSWFColorMatrixFilter& grey = PlaceSprite().ColorMatrix();
  // Full desaturation: every output channel mixes the same weights of R, G, B.
  for (int row = 1; row < 3; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_NEAR(grey.Values[row * 5 + col], grey.Values[col], 1e-5);
  // The green weight is above 0.3, so the grey does not come out as zeros.
  EXPECT_GT(grey.Values[1], 0.3f);
}

TEST_F(Place, AFilterWithoutAMovieKeepsTheFilterClassDefaults) {
  // A placement with no movie has no defaults to draw on, so its filters match a plain-constructed
  // filter. Any filter still switches it to PlaceObject3.
  TFlashPlaceObject loose(nullptr, 1, nullptr);
  TSWFGlowFilter& glow = loose.Glow();
  TSWFGlowFilter plain;
  EXPECT_EQ(glow.BlurX, plain.BlurX);
  EXPECT_EQ(glow.GlowColor.ToRGBA(), plain.GlowColor.ToRGBA());
  EXPECT_TRUE(loose.UsesPlaceObject3());
}

// One placement uses every shortcut at once in a version 8 file, beside a clip-depth placement,
// and every movie saved in the folder must read back.
TEST_F(Place, EveryShortcutWrittenIntoAFileReadsBack) {
  TempDir dir("place-all");
  movie.SetVersion(8);
  TFlashPlaceObject& all = PlaceSprite(1);
  all.SetTranslate(10, 20);
  all.SetScale(1.5, 0.5);
  all.SetRotate(15);
  all.SetName("all");
  all.SetColorTransform(true, 10, 20, 30, 0, true, 200, 200, 200, 256, true);
  all.SetBlendMode(bmMultiply);
  all.DropShadow();
  all.Blur();
  all.Glow();
  all.Bevel();
  all.ColorMatrix();
  TFlashActionScript(&movie, &all.AddClipEvent(ceEnterFrame).Actions).Stop();
  PlaceSprite(2).SetClipDepth(5);
  movie.ShowFrame();
  movie.MakeStream();
  movie.SaveToFile(dir / "all.swf");
  ExpectMoviesReadBack(dir.path());
}

}  // namespace
}  // namespace marvique::test
