// The page decorations: static images (size, shape, effects, missing
// pictures, the size written back), windows (slice markers, nine-slice
// layout, widening, alpha, shadow, broken window shapes) and movie clips
// (stagger, rotation, mask, scale and extents, the external clip).

#include <cmath>

#include <gtest/gtest.h>
#include <png.h>

#include "compose/TemplateAssets.h"
#include "tests/compose/PageDecorationsTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- static images

// An RGBA PNG whose pixels `colour(x, y)` gives as 0xAARRGGBB.
template <typename F>
void WriteRgbaPng(const fs::path& file, int width, int height, F colour) {
  // Pixels are packed four bytes each, in R, G, B, A order, row by row from the top, so a colour
  // of 0xFF00C800 becomes bytes 00 C8 00 FF and 0x0000C800 is the same green with alpha 0.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t c = colour(x, y);
      pixels.insert(pixels.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
  // The simplified libpng API needs the struct zeroed and its version set before any write.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(width);
  image.height = uint32_t(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed with no padding. ASSERT_TRUE here returns
  // only from this helper, so the calling test carries on with the failure recorded.
  ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
}

struct TImageFixture : TDecorationFixture {
  TImageFixture() {
    // Every image test gets a 200 x 100 picture, split into two colours at x = 100, so its 2:1
    // proportions drive the size cases below.
    WriteBmp(folder / "photos/wide.bmp", 200, 100, [](int x, int) { return x < 100 ? 0xFF0000u : 0x0000FFu; });
  }
  void Image(int k, const std::string& file) {
    // Image 1 uses the bare setting name and every other image adds its number, e.g.
    // "StaticImageText2".
    S().SetText(G::StaticImage, k == 1 ? "StaticImageText" : "StaticImageText" + std::to_string(k), file);
  }
};

TEST(StaticImages, SizeFollowsNoZoomOrKeptProportionsAndIsWrittenBack) {
  // Worked sizes for the 200 x 100 picture: a 50 x 50 box kept at 2:1 gives 50 x 25; a 300 x 60
  // box gives 120 x 60 because 60 x 2 = 120 fits; NoZoom ignores the box; without kept proportions
  // the box wins.
  struct Case {
    bool noZoom, keepRatio;
    int width, height;
    TSiteExtent drawn;
  } cases[] = {
      {false, true, 50, 50, {50, 25}},     // the box's width decides
      {false, true, 300, 60, {120, 60}},   // the box's height decides
      {true, true, 50, 50, {200, 100}},    // the picture's own size
      {false, false, 70, 90, {70, 90}},    // stretched to the box
  };
  // Each case builds a fresh fixture, so no setting or written-back size leaks into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.noZoom ? " NoZoom" : "") +
                 (c.keepRatio ? " 1:1" : ""));
    TImageFixture f;
    f.Image(1, "wide.bmp");
    f.S().SetFlag(G::StaticImage, "staticimagewh", c.noZoom);
    f.S().SetFlag(G::StaticImage, "staticimage11ratio1", c.keepRatio);
    f.S().SetInteger(G::StaticImage, "staticimagewidth", c.width);
    f.S().SetInteger(G::StaticImage, "staticimageheight", c.height);
    f.S().SetInteger(G::StaticImage, "staticimagex", 30);
    f.S().SetInteger(G::StaticImage, "staticimagey", 40);
    TMovieModel m = f.ComposeAndRead();

    // The size drawn is checked in three places: the project's extent and both size settings,
    // which composition overwrites with the drawn size.
    EXPECT_EQ(f.project.Extent("Static Image1"), c.drawn);
    EXPECT_EQ(f.S().Integer(G::StaticImage, "staticimagewidth"), c.drawn.width);
    EXPECT_EQ(f.S().Integer(G::StaticImage, "staticimageheight"), c.drawn.height);
    // Depth 893 holds static image 1 on the main timeline, placed at the configured x and y.
    const TPlaced* image = m.main.At(893);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name, "Display_StaticImage1");
    EXPECT_EQ(std::pair(image->x, image->y), std::pair(30, 40));
    // The picture: the shape at depth 890 of the clip "imageTarget", of the size drawn.
    const TPlaced* target = m.SpriteAt(m.main, 893).At(1);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name, "imageTarget");
    const TPlaced* shape = m.Sprite(target->id).At(890);
    ASSERT_TRUE(shape && m.shapes.count(shape->id));
    const TSWFRect& bounds = m.shapes.at(shape->id)->Bounds;
    // Shape bounds are in twips, 20 per pixel, so a drawn width of 50 shows as 1000.
    EXPECT_EQ(bounds.Xmax() - bounds.Xmin(), c.drawn.width * 20);
    EXPECT_EQ(bounds.Ymax() - bounds.Ymin(), c.drawn.height * 20);
  }
}

TEST(StaticImages, AlphaIsAnAddedAlphaTermAndZeroWritesNoColourTransform) {
  // A negative, a zero and a positive alpha cover both signs of the added term and the case that
  // writes nothing.
  for (int alpha : {-128, 0, 60}) {
    SCOPED_TRACE(alpha);
    TImageFixture f;
    f.Image(1, "wide.bmp");
    f.S().SetInteger(G::StaticImage, "staticimageAlpha1", alpha);
    TMovieModel m = f.ComposeAndRead();
    const TSWFPlaceObject2* place = PlaceAlong(m, {893});
    ASSERT_TRUE(place);
    // The colour transform is read only when the flag says one is present, so cx stays null for
    // alpha 0.
    const TSWFColorTransform* cx = place->HasColorTransform ? place->GetColorTransform() : nullptr;
    if (alpha == 0) {
      EXPECT_FALSE(cx);
      continue;
    }
    // A non-zero alpha is written as an add term on alpha alone: no multiply part, and the colour
    // adds stay 0.
    ASSERT_TRUE(cx);
    EXPECT_TRUE(cx->HasAdd && cx->HasAlpha);
    EXPECT_FALSE(cx->HasMult);
    EXPECT_EQ(cx->AddA, alpha);
    EXPECT_EQ(std::tuple(cx->AddR, cx->AddG, cx->AddB), std::tuple(0, 0, 0));
  }
}

TEST(StaticImages, EffectsBecomeFiltersBlendAndWaterClip) {
  TImageFixture f;
  // The water clip is written with 7 frames so its header frame count identifies it later.
  WriteBytes(f.folder / "albumboader/watereffect.swf", BoxMovie(20, 20, true, 7));
  f.Image(2, "wide.bmp");
  for (const char* flag : {"staticimageBW2", "staticimageLighten2", "staticimageBevel2", "staticimageGlow2",
                           "staticimageshadow2", "staticimageBlur2", "staticimageWaterEffect2", "staticimageborder2"})
    f.S().SetFlag(G::StaticImage, flag, true);
  f.S().SetIndex(G::StaticImage, "staticimageshape2", 1);  // circle
  TMovieModel m = f.ComposeAndRead();

  auto* place = dynamic_cast<const TSWFPlaceObject3*>(PlaceAlong(m, {892}));
  ASSERT_TRUE(place);
  EXPECT_EQ(place->Name, "Display_StaticImage2");
  // With the lighten flag the picture is placed with blend mode 5, which is lighten in SWF.
  EXPECT_EQ(place->BlendMode, 5);
  const TSWFFilterList* filters = place->GetFilters();
  ASSERT_TRUE(filters);
  std::vector<int> ids;
  for (size_t i = 0; i < filters->Count(); ++i) ids.push_back((*filters)[i].FilterID);
  // The filters appear in this fixed order: colour matrix (black and white), bevel, glow, drop
  // shadow, blur.
  EXPECT_EQ(ids, (std::vector<int>{fidColorMatrix, fidBevel, fidGlow, fidDropShadow, fidBlur}));
  auto& bevel = static_cast<const TSWFBevelFilter&>((*filters)[1]);
  EXPECT_EQ(std::tuple(bevel.BlurX, bevel.Distance, bevel.InnerShadow), std::tuple(15.0, 15.0, true));
  EXPECT_NEAR(bevel.Angle, 3.925, 1e-4);
  // The bevel's shadow is mid grey at half alpha.
  EXPECT_EQ(bevel.ShadowColor.ToRGBA(), MakeRGBA(128, 128, 128, 128));
  auto& glow = static_cast<const TSWFGlowFilter&>((*filters)[2]);
  EXPECT_EQ(std::tuple(glow.BlurX, glow.InnerGlow, glow.Knockout), std::tuple(25.0, false, false));
  auto& shadow = static_cast<const TSWFDropShadowFilter&>((*filters)[3]);
  EXPECT_NEAR(shadow.Angle, 45.0, 1e-4);
  EXPECT_EQ(shadow.Distance, 5.0);

  // The water clip stands above the picture; the picture (NoZoom) is a circle
  // of half its width with a border.
  const TTimelineModel& image = m.SpriteAt(m.main, 892);
  // Inside the image sprite, depth 1 holds the picture and depth 2 the water clip, so the
  // reflection is drawn above it.
  EXPECT_EQ(image.Depths(), (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(m.spriteHeaderFrames.at(image.At(2)->id), 7) << "watereffect.swf";
  const TPlaced* shape = m.Sprite(image.At(1)->id).At(891);
  ASSERT_TRUE(shape);
  // Twips again: the top of the circle is 50 - 100 = -50 pixels, or -1000, and half of the 2-pixel
  // line adds 20 more.
  const TSWFDefineShape& circle = *m.shapes.at(shape->id);
  EXPECT_EQ(circle.Bounds.Ymin(), (50 - 100) * 20 - 20) << "centre (100, 50), radius 100, a 2-pixel line";
  EXPECT_EQ(circle.LineStyles.size(), 1u);
  ExpectMoviesReadBack(f.out.path());
}

TEST(StaticImages, AMissingPictureIsReportedAndTheOthersAreBuilt) {
  TImageFixture f;
  f.Image(1, "wide.bmp");
  // Image 2 names an absolute path that does not exist.
  f.Image(2, "C:\\Pictures\\gone.jpg");
  f.Image(3, "wide.bmp");
  f.S().SetText(G::StaticImage, "BGImageText3", "None");  // no file: no message
  f.S().SetInteger(G::StaticImage, "staticimagewidth2", 77);
  TMovieModel m = f.ComposeAndRead();

  EXPECT_EQ(f.view.Last("ShowMessage"), "ShowMessage C:\\Pictures\\gone.jpg file not found !\r\n[static images]");
  // rfind with position 0 matches only events that start with "ShowMessage", so this counts the
  // messages: one, for the missing file alone.
  EXPECT_EQ(std::count_if(f.view.events.begin(), f.view.events.end(),
                          [](const std::string& e) { return e.rfind("ShowMessage", 0) == 0; }),
            1);
  // Images 1 and 3 still land at 893 and 891; the missing image 2 leaves 892 empty, and the "None"
  // background leaves 275 empty.
  EXPECT_TRUE(m.main.At(893) && m.main.At(891));
  EXPECT_FALSE(m.main.At(892));
  EXPECT_FALSE(m.main.At(275));
  // An image not drawn gets an empty extent, and its width setting of 77 is left alone.
  EXPECT_EQ(f.project.Extent("Static Image2"), TSiteExtent{});
  EXPECT_EQ(f.S().Integer(G::StaticImage, "staticimagewidth2"), 77) << "an image not drawn keeps its size";
}

TEST(StaticImages, ABrokenPictureIsReportedAndAnIconIsScaledToTheBox) {
  TImageFixture f;
  // A few bytes that are no decodable picture, under a .jpg name.
  WriteBytes(f.folder / "photos/broken.jpg", {0xFF, 0xD8, 0xFF, 0x00, 0x01});
  f.Image(1, "broken.jpg");
  f.S().SetText(G::StaticImage, "BGImageText3", (f.folder / "photos/icon.png").string());
  // The icon is written after its setting names it; the file is read only during composition.
  WriteRgbaPng(f.folder / "photos/icon.png", 40, 20, [](int x, int) { return x < 20 ? 0xFF00C800u : 0x0000C800u; });
  f.S().SetFlag(G::StaticImage, "bgimagewh3", false);
  f.S().SetFlag(G::StaticImage, "BGstaticimage11ratio3", false);
  // With NoZoom and kept proportions off, the 40 x 20 icon is stretched to 80 x 60: 80 / 40 = 2
  // across, 60 / 20 = 3 down.
  f.S().SetInteger(G::StaticImage, "BGimagewidth3", 80);
  f.S().SetInteger(G::StaticImage, "BGimageheight3", 60);
  TMovieModel m = f.ComposeAndRead();

  EXPECT_NE(f.view.Last("ShowMessage").find("broken.jpg"), std::string::npos);
  EXPECT_FALSE(m.main.At(893));
  const TPlaced* back = m.main.At(275);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Display_StaticImage4");
  // The background image sits at depth 275 under the name Display_StaticImage4, and the scale is
  // on its depth-1 child.
  const TSWFPlaceObject2* target = PlaceAlong(m, {275, 1});
  ASSERT_TRUE(target && target->GetMatrix());
  EXPECT_FLOAT_EQ(target->GetMatrix()->GetScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(target->GetMatrix()->GetScaleY(), 3.0f);
  EXPECT_EQ(f.project.Extent("BG Image3"), (TSiteExtent{80, 60}));
}

// ---------------------------------------------------------------- windows

TEST(Windows, SliceMarkersAreReadFromTheFirstNameWithPosi) {
  // A marker is found only after a dash and reads "posi", three positive numbers joined by "x",
  // then "p"; any other layout gives no marker.
  struct Case {
    const char* name;
    std::optional<TSliceMarker> marker;
  } cases[] = {
      {"frame-posi12x20x16p", TSliceMarker{12, 20, 16}},
      {"x-posi1x1x1p", TSliceMarker{1, 1, 1}},
      {"posi12x20x16p", std::nullopt},  // no dash
      {"frame-posi12x20p", std::nullopt},
      {"frame-posi12x20x16", std::nullopt},
      {"frame-posi-3x20x16p", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSliceMarker(c.name), c.marker) << c.name;
  // A middle value of 0 makes the marker scale the shape whole; a non-zero one does not.
  EXPECT_TRUE(TSliceMarker({1, 0, 1}).ScalesWhole());
  EXPECT_FALSE(TSliceMarker({1, 2, 1}).ScalesWhole());

  // ReadSliceMarker takes the movie bytes, reads the marker from the first placed name holding
  // "posi", and falls back to the default of 30/30/30.
  EXPECT_EQ(ReadSliceMarker(WindowShape(200, 150, 20, "a-posi40x25x10p"), "t"), (TSliceMarker{40, 25, 10}));
  EXPECT_EQ(ReadSliceMarker(WindowShape(200, 150, 20, "plain"), "t"), TSliceMarker{}) << "30/30/30";
  // A first name with "posi" that is no marker keeps 30/30/30.
  EXPECT_EQ(ReadSliceMarker(WindowShape(200, 150, 20, "position"), "t"), TSliceMarker{});

  // The marker inside a sprite counts.
  auto movie = NewPixelMovie(100, 100);
  // This movie carries the marker only on an object placed inside a sprite, not on the main
  // timeline.
  TFlashShape& box = movie->AddRectangle(0, 0, 100, 100);
  box.SetSolidFill(1, 2, 3);
  TFlashSprite& sprite = movie->AddSprite();
  sprite.PlaceObject(&box, 1).SetName("in-posi7x8x9p");
  sprite.ShowFrame();
  movie->PlaceObject(&sprite, 1);
  movie->ShowFrame();
  EXPECT_EQ(ReadSliceMarker(SaveToBytes(*movie), "t"), (TSliceMarker{7, 8, 9}));
}

// The window sprite of window k: Display_window > window k > the window.
const TSWFTagInfoList& WindowTags(const TMovieModel& m, int k) {
  // The path runs main depth 280, then depth 100 - k for window k, then depth 1; a missing path
  // asks SpriteTags for character 0.
  const TSWFPlaceObject2* window = PlaceAlong(m, {280, uint16_t(100 - k), 1});
  return SpriteTags(m, window ? window->CharacterID : 0);
}
// Each slice is a mask at `depth` clipping only the content at depth + 1, so masks and contents
// come in pairs such as 105/106. When no mask is found, a failure is recorded and an empty
// rectangle returned.
TSWFRect MaskBounds(const TMovieModel& m, const TSWFTagInfoList& window, uint16_t depth) {
  const TSWFPlaceObject2* mask = PlaceAt(window, depth);
  if (!mask || !m.shapes.count(mask->CharacterID)) {
    ADD_FAILURE() << "no mask at " << depth;
    return {};
  }
  EXPECT_EQ(mask->ClipDepth, depth + 1);
  return m.shapes.at(mask->CharacterID)->Bounds;
}
// Offsets come back in whole pixels; -99999 marks a missing place or matrix, so comparisons fail
// plainly.
std::pair<int, int> Translate(const TSWFPlaceObject2* place) {
  if (!place || !place->GetMatrix()) return {-99999, -99999};
  return {place->GetMatrix()->TranslateX / 20, place->GetMatrix()->TranslateY / 20};
}

TEST(Windows, NineSlicesKeepTheCornersAndStretchEdgesAndCentre) {
  TDecorationFixture f;
  // Template 200 x 150 with marker A = 20 (side width), B = 25 (top height), C = 15 (bottom
  // height), sliced for a 400 x 300 window.
  f.Template("shapetemplate3", WindowShape(200, 150, 20, "frame-posi20x25x15p"));
  SetWindow(f.S(), 2, 3, 15, 25, 400, 300);
  // Alpha 128 becomes an alpha multiplier of 128, and the shadow flag adds one filter to the
  // window.
  f.S().SetInteger(G::ShapeBox, "shape2alpha", 128);
  f.S().SetFlag(G::ShapeBox, "shape2shadow", true);
  TMovieModel m = f.ComposeAndRead();

  const TPlaced* windows = m.main.At(280);
  ASSERT_TRUE(windows);
  EXPECT_EQ(windows->name, "Display_window");
  // Window 2's wrapper is at depth 100 - 2 = 98.
  const TSWFPlaceObject2* wrapper = PlaceAlong(m, {280, 98});
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->Name, "window2");
  const TSWFPlaceObject2* window = PlaceAlong(m, {280, 98, 1});
  EXPECT_EQ(Translate(window), std::pair(15, 25));
  ASSERT_TRUE(window->HasColorTransform);
  EXPECT_EQ(window->GetColorTransform()->MultA, 128);
  ASSERT_TRUE(FiltersOf(window) && FiltersOf(window)->Count() == 1);

  const TSWFTagInfoList& w = WindowTags(m, 2);
  // Corners: masks of A x B (top) and A x C (bottom) reaching 15 pixels outwards.
  TSWFRect topRight = MaskBounds(m, w, 105);
  // Top-right corner mask: x from 0 to A + 15 = 35, y from -15 to B = 25 pixels, in twips.
  EXPECT_EQ(std::tuple(topRight.Xmin(), topRight.Ymin(), topRight.Xmax(), topRight.Ymax()),
            std::tuple(0, -15 * 20, 35 * 20, 25 * 20));
  // The top-right mask sits at W - A = 400 - 20 = 380, and its content at W - TW = 200, so the
  // template's right edge meets the window's.
  EXPECT_EQ(Translate(PlaceAt(w, 105)), std::pair(380, 0));
  EXPECT_EQ(Translate(PlaceAt(w, 106)), std::pair(200, 0)) << "W - TW";
  // Bottom-right: x as above, y = H - C = 300 - 15 = 285 for the mask and H - TH = 300 - 150 = 150
  // for the content.
  EXPECT_EQ(Translate(PlaceAt(w, 107)), std::pair(380, 285));
  EXPECT_EQ(Translate(PlaceAt(w, 108)), std::pair(200, 150));
  // Edges and centre: stretched by (W - 2A) / (TW - 2A) and (H - B - C) / (TH - B - C).
  const double sx = 360.0 / 160, sy = 260.0 / 110;
  const TSWFPlaceObject2* top = PlaceAt(w, 112);
  const TSWFPlaceObject2* left = PlaceAt(w, 116);
  const TSWFPlaceObject2* centre = PlaceAt(w, 120);
  ASSERT_TRUE(top && left && centre);
  EXPECT_NEAR(top->GetMatrix()->GetScaleX(), sx, 1e-4);
  EXPECT_NEAR(left->GetMatrix()->GetScaleY(), sy, 1e-4);
  EXPECT_NEAR(centre->GetMatrix()->GetScaleX(), sx, 1e-4);
  EXPECT_NEAR(centre->GetMatrix()->GetScaleY(), sy, 1e-4);
  // The centre starts at (A, B) = (20, 25), and its mask covers the stretched 360 x 260.
  EXPECT_EQ(Translate(centre), std::pair(20, 25));
  TSWFRect middle = MaskBounds(m, w, 119);
  EXPECT_EQ(std::pair(middle.Xmax(), middle.Ymax()), std::pair(360 * 20, 260 * 20));
  ExpectMoviesReadBack(f.out.path());
}

TEST(Windows, NarrowWindowsWidenAndUnmarkedShapesSliceAtThirty) {
  TDecorationFixture f;
  // Template 1 has A = 60, B = C = 20; template 2 has no marker and is sliced at 30/30/30.
  f.Template("shapetemplate1", WindowShape(200, 150, 20, "wide-posi60x20x20p"));
  f.Template("shapetemplate2", WindowShape(200, 150, 20, "no marker"));
  SetWindow(f.S(), 1, 1, 10, 20, 100, 50);  // B + C = 40 < 50: kept
  SetWindow(f.S(), 3, 2, 10, 20, 240, 60);  // B + C = 60: heightened to 70
  TMovieModel m = f.ComposeAndRead();

  const TSWFTagInfoList& widened = WindowTags(m, 1);
  // A 100-wide window is narrower than 2A = 120, so its width becomes 130; the top-right corner
  // then sits at 130 - 60.
  EXPECT_EQ(Translate(PlaceAt(widened, 105)), std::pair(70, 0)) << "W = 2 x 60 + 10 = 130, minus A";
  // The height stays 50 because B + C = 40 is below it, so the bottom row sits at 50 - 20 = 30.
  EXPECT_EQ(Translate(PlaceAt(widened, 107)), std::pair(70, 30));
  const TSWFRect top = MaskBounds(m, widened, 111);
  // The top edge mask spans 130 - 120 = 10 pixels, or 200 twips.
  EXPECT_EQ(top.Xmax(), 10 * 20) << "W - 2A";

  const TSWFTagInfoList& unmarked = WindowTags(m, 3);
  // With A = 30, the corner mask reaches 15 pixels outwards: -15 to 30 pixels, or -300 to 600
  // twips.
  const TSWFRect corner = MaskBounds(m, unmarked, 101);
  EXPECT_EQ(std::tuple(corner.Xmin(), corner.Ymin(), corner.Xmax(), corner.Ymax()),
            std::tuple(-300, -300, 600, 600));
  // The height of 60 equals B + C = 60, so it is raised to 70; bottom-right is then at (240 - 30,
  // 70 - 30).
  EXPECT_EQ(Translate(PlaceAt(unmarked, 107)), std::pair(210, 40)) << "H = 30 + 30 + 10 = 70";
  EXPECT_TRUE(m.SpriteAt(m.main, 280).At(97)) << "window 3 at 100 - 3";
  EXPECT_FALSE(m.SpriteAt(m.main, 280).At(98)) << "no window 2";
}

// "Change BackGround Color" tints the centre and "Change Border Color" the
// corners and edges, relative to the grey every window starts with: that grey,
// or a replace flag that is off, leaves the drawing as it is.
TEST(Windows, ChosenColoursTintCentreAndBorderAndTheStartingGreyLeavesTheShape) {
  TDecorationFixture f;
  f.Template("shapetemplate3", WindowShape(200, 150, 20, "frame-posi20x25x15p"));
  // Three windows of the same marked shape, at x = 10, 20 and 30.
  for (int k : {1, 2, 3}) SetWindow(f.S(), k, 3, 10 * k, 20, 300, 200);
  TSettingStore& s = f.S();
  ASSERT_TRUE(s.Flag(G::ShapeBox, "shape1color1Replace")) << "the starting flags are on";
  // Every window starts with both replace flags on and grey 192 as its colour.
  ASSERT_EQ(s.Colour(G::ShapeBox, "shape1color1"), SiteRGB(192, 192, 192));
  // The centre tint scales each channel by chosen / 192 in 8.8 fixed point, where 256 is 1.0: red
  // 96 gives 128, green 192 gives 256, blue 0 gives 0.
  s.SetColour(G::ShapeBox, "shape2color1", SiteRGB(96, 192, 0));   // darker red, green as drawn, no blue
  s.SetColour(G::ShapeBox, "shape2color2", SiteRGB(255, 192, 0));  // red paled to white
  // Window 3 chooses red but turns its centre replace flag off, so nothing is tinted.
  s.SetFlag(G::ShapeBox, "shape3color1Replace", false);
  s.SetColour(G::ShapeBox, "shape3color1", SiteRGB(255, 0, 0));
  TMovieModel m = f.ComposeAndRead();

  // Formats a window slice's tint as "multipliers + adds", or "as drawn" when there is no colour
  // transform; a missing slice is also recorded as a failure.
  auto tint = [&](int k, uint16_t depth) {
    const TSWFPlaceObject2* place = PlaceAt(WindowTags(m, k), depth);
    if (!place) ADD_FAILURE() << "nothing at " << depth;
    if (!place || !place->HasColorTransform) return std::string("as drawn");
    const auto* c = place->GetColorTransform();
    return std::to_string(c->MultR) + "," + std::to_string(c->MultG) + "," + std::to_string(c->MultB) + " + " +
           std::to_string(c->AddR) + "," + std::to_string(c->AddG) + "," + std::to_string(c->AddB);
  };
  // Windows 1 and 3 keep their drawing on each content depth checked, corners, edges and centre.
  for (uint16_t depth : {102, 106, 112, 116, 120}) {
    EXPECT_EQ(tint(1, depth), "as drawn") << depth;
    EXPECT_EQ(tint(3, depth), "as drawn") << depth;
  }
  EXPECT_EQ(tint(2, 120), "128,256,0 + 0,0,0") << "the centre";
  // Window 2's border colour has red 255, which comes out as red multiplier 0 with add 255, green
  // 256 as drawn and blue 0, on every corner and edge depth.
  for (uint16_t depth : {102, 104, 106, 108, 112, 114, 116, 118})
    EXPECT_EQ(tint(2, depth), "0,256,0 + 255,0,0") << depth;
  ExpectMoviesReadBack(f.out.path());
}

TEST(Windows, AMarkerOfOnesScalesTheShapeWholeAndThePreviewHasTheWindows) {
  TDecorationFixture f;
  // The marker 1x1x0 makes the 200 x 100 shape scale whole instead of being sliced.
  f.Template("shapetemplate9", WindowShape(200, 100, 10, "x-posi1x1x0p"));
  SetWindow(f.S(), 5, 9, 10, 20, 300, 250);
  TMovieModel m = f.ComposeAndRead();

  const TSWFTagInfoList& w = WindowTags(m, 5);
  const TSWFPlaceObject2* whole = PlaceAt(w, 120);
  ASSERT_TRUE(whole && whole->GetMatrix());
  // A single scale for both axes, the larger of the two ratios: 250 / 100 = 2.5 against 300 / 200
  // = 1.5.
  EXPECT_FLOAT_EQ(whole->GetMatrix()->GetScaleX(), 2.5f) << "max(250 / 100, 300 / 200)";
  EXPECT_FLOAT_EQ(whole->GetMatrix()->GetScaleY(), 2.5f);
  // A shape scaled whole places no slice mask, so depth 101 stays empty.
  EXPECT_FALSE(PlaceAt(w, 101));

  // The preview movie temp_bg.swf in the workspace also holds the windows, with window 5 at depth
  // 100 - 5 = 95.
  TMovieModel preview = ReadMovieModel(f.folder.workspace.WorkingFile("temp_bg.swf"));
  ASSERT_TRUE(preview.main.At(280));
  EXPECT_EQ(preview.main.At(280)->name, "Display_window");
  EXPECT_TRUE(PlaceAlong(preview, {280, 95, 1, 120}));
}

TEST(Windows, ABrokenWindowShapeStopsTheCompositionNamingItAndChangesNoSetting) {
  // Two byte strings that are no readable movie, each used as window template 4.
  for (std::vector<uint8_t> broken : {std::vector<uint8_t>{'C', 'W', 'S', 8, 200, 0, 0, 0, 1, 2, 3, 4},
                                      std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'}}) {
    TDecorationFixture f;
    f.Template("shapetemplate4", broken);
    WriteBmp(f.folder / "photos/wide.bmp", 200, 100, [](int, int) { return 0x336699u; });
    // A NoZoom image would write its size back on a normal run, which lets the check below show
    // that a failed composition changes no setting.
    f.S().SetText(G::StaticImage, "StaticImageText", "wide.bmp");  // NoZoom: would write 200 x 100 back
    f.S().SetIndex(G::ShapeBox, "shape1listbox", 4);
    // The project's full text is taken before composing and compared after the error.
    const std::string before = f.project.WriteProjectText();
    try {
      f.Compose();
      ADD_FAILURE() << "no error";
    } catch (const ETemplateAssetError& error) {
      EXPECT_NE(std::string(error.what()).find("shapetemplate4"), std::string::npos) << error.what();
    }
    EXPECT_EQ(f.project.WriteProjectText(), before);
  }
}

// ---------------------------------------------------------------- movie clips

struct TClipFixture : TDecorationFixture {
  TClipFixture() {
    // Library rows 1, 3 and 5 map to these templates; the last number is each movie's frame count,
    // which identifies them below.
    Template("snow", BoxMovie(200, 100, true, 5));       // row 1
    Template("bubbles", BoxMovie(120, 80, true, 6));     // row 3
    Template("cloud", BoxMovie(300, 60, true, 7));       // row 5
  }
  // Row 0 means no clip for slot k.
  void Clip(int k, int row) { S().SetIndex(G::MovieClip, "PageEffectID" + std::to_string(k), row); }
};

// movieclip k > outer sprite > the holder at depth 2.
const TTimelineModel& Holder(const TMovieModel& m, uint16_t depth) {
  // A movie clip at `depth` holds an outer sprite whose depth 2 is the holder timeline.
  return m.SpriteAt(m.SpriteAt(m.main, depth), 2);
}

TEST(MovieClips, EarlierClipsWaitTwentyFramesForEachLaterOneUnlessAllShowAtOnce) {
  // Clip k sits at main depth 517 - 2k: clip 1 at 515, clip 3 at 511, and the unused clip 2 would
  // be at 513.
  for (bool allAtOnce : {false, true}) {
    SCOPED_TRACE(allAtOnce);
    TClipFixture f;
    f.Clip(1, 1);
    f.Clip(3, 3);
    f.S().SetFlag(G::MovieClip, "movieclipshowonetime", allAtOnce);
    TMovieModel m = f.ComposeAndRead();

    ASSERT_TRUE(m.main.At(515) && m.main.At(511));
    EXPECT_EQ(m.main.At(515)->name, "movieclip1");
    EXPECT_EQ(m.main.At(511)->name, "movieclip3");
    EXPECT_FALSE(m.main.At(513));
    const TTimelineModel& first = Holder(m, 515);
    const TTimelineModel& third = Holder(m, 511);
    ASSERT_TRUE(first.At(1) && third.At(1));
    // Clip 1 waits 20 frames for the one later clip, clip 3, so it appears at frame 21; with all
    // at once both appear at frame 1.
    EXPECT_EQ(first.At(1)->frame, allAtOnce ? 1 : 21);
    EXPECT_EQ(third.At(1)->frame, 1);
    EXPECT_EQ(first.frames, allAtOnce ? 1 : 21);
    // The holder's only script is on its last frame, the stop.
    EXPECT_EQ(first.ScriptFrames(), (std::vector<int>{first.frames}));  // the stop
    // The outer sprite: the clear rectangle, the holder, one frame, a stop.
    const TTimelineModel& outer = m.SpriteAt(m.main, 515);
    EXPECT_EQ(outer.Depths(), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(outer.ScriptFrames(), (std::vector<int>{2}));
    // The clip itself is "imageTarget" under no mask.
    const TTimelineModel& masked = m.Sprite(first.At(1)->id);
    EXPECT_EQ(masked.Depths(), (std::vector<uint16_t>{2}));
    EXPECT_EQ(masked.At(2)->name, "imageTarget");
    // The holder's clip is the template itself, identified by snow's 5 frames.
    EXPECT_EQ(m.spriteHeaderFrames.at(masked.At(2)->id), 5) << "snow";
  }
}

TEST(MovieClips, RotationTurnsAboutTheCentreAndTheMaskCropsByPercent) {
  TClipFixture f;
  // Slot 2 shows the snow row, 200 x 100, at depth 513.
  f.Clip(2, 1);  // 200 x 100
  f.S().SetInteger(G::MovieClip, "PageBackGroundRotation2", 90);
  f.S().SetIndex(G::MovieClip, "MovieClipMaskListBox2", 6);  // rectangle
  f.S().SetInteger(G::MovieClip, "MovieClipMaskCropValueLeft2", 10);
  f.S().SetInteger(G::MovieClip, "MovieClipMaskCropValueTop2", 25);
  f.S().SetInteger(G::MovieClip, "MovieClipMaskCropValueRight2", 5);
  f.S().SetInteger(G::MovieClip, "MovieClipMaskCropValueBottom2", 50);
  TMovieModel m = f.ComposeAndRead();

  // Rotation uses a nest: the outer place turns and moves to the clip's centre, (100, 50), and the
  // inner place moves back by (-100, -50), so the turn is about the centre.
  const TSWFPlaceObject2* turned = PlaceAlong(m, {513, 2, 1});
  ASSERT_TRUE(turned && turned->GetMatrix());
  const TSWFMatrix& matrix = *turned->GetMatrix();
  // 360 - 90 = 270 degrees: RotateSkew1 = sin 270, RotateSkew0 = -sin 270.
  EXPECT_NEAR(matrix.GetSkewX(), -1.0, 1e-4);
  EXPECT_NEAR(matrix.GetSkewY(), 1.0, 1e-4);
  EXPECT_NEAR(matrix.GetScaleX(), 0.0, 1e-4);
  EXPECT_EQ(Translate(turned), std::pair(100, 50));
  EXPECT_EQ(Translate(PlaceAlong(m, {513, 2, 1, 1})), std::pair(-100, -50));

  const TSWFPlaceObject2* mask = PlaceAlong(m, {513, 2, 1, 1, 1});
  ASSERT_TRUE(mask);
  // The mask's clip depth of 1000 covers every depth above it in that sprite.
  EXPECT_EQ(mask->ClipDepth, 1000);
  const TSWFRect& box = m.shapes.at(mask->CharacterID)->Bounds;
  // Crops are percentages of the 200 x 100 clip: left 10% = 20, top 25% = 25, right 5% leaves 190,
  // bottom 50% leaves 50.
  EXPECT_EQ(std::tuple(box.Xmin(), box.Ymin(), box.Xmax(), box.Ymax()),
            std::tuple(20 * 20, 25 * 20, 190 * 20, 50 * 20));
}

TEST(MovieClips, ScaleEffectsAndExtentsAndTheExternalClip) {
  TClipFixture f;
  // Slot 4 is at depth 517 - 8 = 509.
  f.Clip(4, 5);  // cloud, 300 x 60
  // A width scale of 50 halves the clip: scale 0.5 and an extent of 150 x 30, while the unscaled
  // 300 x 60 is stored under its own key.
  f.S().SetInteger(G::MovieClip, "PageBackGroundScalewidth4", 50);
  f.S().SetInteger(G::MovieClip, "PageBackGroundPosX4", 12);
  f.S().SetInteger(G::MovieClip, "PageBackgroundHue4", 30);
  f.S().SetInteger(G::MovieClip, "PageBackground_c_red4", -40);
  f.S().SetFlag(G::MovieClip, "PageBackgroundShadow4", true);
  f.S().SetFlag(G::MovieClip, "PageBackgroundBendLighten4", true);
  // The external clip is 90 x 40 with 3 frames; its file setting ends in 1 but its scale setting
  // and names use 0.
  WriteBytes(f.out / "intro.swf", BoxMovie(90, 40, false, 3));
  f.S().SetText(G::MovieClip, "PageEffect_filename1", (f.out / "intro.swf").string());
  f.S().SetInteger(G::MovieClip, "PageBackGroundScalewidth0", 200);
  TMovieModel m = f.ComposeAndRead();

  auto* clip = dynamic_cast<const TSWFPlaceObject3*>(PlaceAlong(m, {509}));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name, "movieclip4");
  // Blend mode 5 comes from the lighten flag, the red add of -40 from the colour setting, and the
  // hue and shadow give two filters.
  EXPECT_FLOAT_EQ(clip->GetMatrix()->GetScaleX(), 0.5f);
  EXPECT_EQ(Translate(clip), std::pair(12, 0));
  EXPECT_EQ(clip->BlendMode, 5);
  EXPECT_EQ(clip->GetColorTransform()->AddR, -40);
  ASSERT_TRUE(clip->GetFilters());
  EXPECT_EQ(clip->GetFilters()->Count(), 2u);  // colour matrix, shadow
  EXPECT_EQ(f.project.Extent("MovieClip4"), (TSiteExtent{150, 30}));
  EXPECT_EQ(f.project.Extent(UnscaledClipExtentKey("MovieClip4")), (TSiteExtent{300, 60}));

  const TPlaced* external = m.main.At(517);
  ASSERT_TRUE(external);
  EXPECT_EQ(external->name, "movieclip0");
  EXPECT_EQ(m.spriteHeaderFrames.at(external->id), 3);
  // A scale of 200 doubles the external clip's 90 x 40 to 180 x 80; it sits at depth 517, the
  // place of clip 0.
  EXPECT_EQ(f.project.Extent("MovieClip0"), (TSiteExtent{180, 80}));
  EXPECT_TRUE(f.view.Last("ShowMessage").empty());
  ExpectMoviesReadBack(f.out.path());
}

TEST(MovieClips, AMissingExternalClipIsSkippedSilentlyAndAnOverrideReplacesTheTemplate) {
  TClipFixture f;
  // An external clip whose file is absent is dropped with no message and no extent.
  f.S().SetText(G::MovieClip, "PageEffect_filename1", (f.out / "gone.swf").string());
  // A packed template in mc_thumb named after the row replaces the library's snow, which the 64 x
  // 32 extent of slot 5 shows.
  WriteBytes(f.folder / "mc_thumb/snow.avi", PackTemplate(BoxMovie(64, 32, true, 9)));
  f.Clip(5, 1);
  // Row 0 turns slot 1 off, so depth 515 stays empty.
  f.Clip(1, 0);
  TMovieModel m = f.ComposeAndRead();

  EXPECT_FALSE(m.main.At(517));
  EXPECT_TRUE(f.view.Last("ShowMessage").empty());
  EXPECT_EQ(f.project.Extent("MovieClip0"), TSiteExtent{});
  EXPECT_EQ(f.project.Extent("MovieClip5"), (TSiteExtent{64, 32})) << "mc_thumb/snow.avi";
  EXPECT_FALSE(m.main.At(515));
}

TEST(MovieClips, ARowTheLibraryDoesNotHaveIsReportedAndTheOthersAreBuilt) {
  TClipFixture f;
  // Row 9999 is unknown: one message names it, slot 1 gets no clip and an empty extent, and slot 2
  // is still built at 513.
  f.Clip(1, 9999);
  f.Clip(2, 3);
  TMovieModel m = f.ComposeAndRead();
  EXPECT_EQ(f.view.Last("ShowMessage"), "ShowMessage Movie clip 9999 is not in the library !\r\n[movie clips]");
  EXPECT_FALSE(m.main.At(515));
  EXPECT_EQ(f.project.Extent("MovieClip1"), TSiteExtent{}) << "not the 200 x 200 laid out beforehand";
  EXPECT_TRUE(m.main.At(513));
}

TEST(MovieClips, AClipTemplateMissingEverywhereStopsTheComposition) {
  TDecorationFixture f;
  // Row 10's template is in neither the library nor the folder, so composition throws an error
  // naming it instead of skipping the clip.
  f.S().SetIndex(G::MovieClip, "PageEffectID1", 10);  // firefly, shipped nowhere here
  try {
    f.Compose();
    ADD_FAILURE() << "no error";
  } catch (const ETemplateAssetError& error) {
    EXPECT_NE(std::string(error.what()).find("firefly"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace marvique::test
