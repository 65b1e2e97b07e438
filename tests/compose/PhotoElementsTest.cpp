// The photo elements: the 3D slideshow, the image/icon menu and news reader,
// and the album slideshow, composed by the program's builders in a program
// folder with stand-in components and read back.

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <png.h>

#include "compose/ComponentProtocol.h"
#include "compose/PhotoElements.h"
#include "swf/BitmapTags.h"
#include "swf/Filters.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// The photo elements' components, each with a frame count of its own.
const std::vector<std::pair<std::string, uint16_t>> kComponents = {
    {"3d_slideshow.swf", 51},        {"3d_slideshow-v.swf", 52},          {"cube.swf", 53},
    {"3dround_slideshow_h.swf", 54}, {"3dround_slideshow_v.swf", 55},     {"news.swf", 61},
    {"news_R_L.swf", 62},            {"image_scroller_menu.swf", 63},     {"H-Menu.swf", 64},
    {"IconMenu_V.swf", 65},          {"IconMenu_H.swf", 66},              {"fronteffectbox3x3.swf", 71},
    {"fronteffectbox3x3circle.swf", 72}, {"fronteffectboxeffect1.swf", 73}, {"fronteffectboxeffect2.swf", 74},
    {"fronteffectboxeffect3.swf", 75},   {"3.swf", 81}};
// Each component file has its own frame count, so a test can tell which component was embedded by
// comparing a sprite's header frame count with this one. An unknown file name records a failure
// and returns 0, which matches no entry.
uint16_t FramesOf(const std::string& file) {
  for (const auto& [name, frames] : kComponents)
    if (name == file) return frames;
  ADD_FAILURE() << "no stand-in " << file;
  return 0;
}

// An RGBA PNG whose left half is transparent.
void WriteIconPng(const fs::path& file, int width, int height) {
  // The buffer holds width x height pixels of four bytes each; the size is computed in size_t so a
  // large picture cannot overflow int.
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
      // Every pixel gets the same red colour, and only the alpha differs: for a 40-pixel-wide
      // icon, columns 0 to 19 get alpha 0 and columns 20 to 39 get alpha 255.
      p[0] = 200, p[1] = 40, p[2] = 40, p[3] = x < width / 2 ? 0 : 255;
    }
  // The libpng simplified API needs a zeroed png_image whose version is set before any call, so
  // memset and the version must come first.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(width), image.height = uint32_t(height), image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed one after another. On failure,
  // image.message holds libpng's error text, and the assertion ends this function.
  ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
}

// Sets only the three photo builders, then writes the program folder the photo builders read from:
// a 100 x 80 box movie for every component with its own frame count, a 100 x 100 mouseover
// template of 91 frames, wide.bmp (200 x 100, red left half, blue right half), tall.bmp (60 x 120,
// green top, yellow bottom) and a 40 x 32 icon. The sizes the tests expect are worked out from
// these.
struct TPhotoFixture : TComposeFixture {
  TPhotoFixture() {
    // The photo builders alone: the link buttons' bars are not built here.
    builders.d3Slideshow = BuildD3Slideshow;
    builders.imageMenu = BuildImageMenu;
    builders.albumSlideshow = BuildAlbumSlideshow;
    for (const auto& [name, frames] : kComponents)
      WriteBytes(folder.program / "albumboader" / name, BoxMovie(100, 80, true, frames));
    WriteBytes(folder.program / "templates" / "mouseover.swf", BoxMovie(100, 100, true, 91));
    fs::create_directories(folder.program / "photos" / "icon");
    WriteBmp(folder.program / "photos" / "wide.bmp", 200, 100, [](int x, int) { return x < 100 ? 0xFF0000u : 0x0000FFu; });
    WriteBmp(folder.program / "photos" / "tall.bmp", 60, 120, [](int, int y) { return y < 60 ? 0x00FF00u : 0xFFFF00u; });
    WriteIconPng(folder.program / "photos" / "icon" / "star.PNG", 40, 32);
  }
  // Each row, the last one included, ends with CRLF before the text goes into the named block.
  void Rows(const char* block, const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& r : rows) text += r + "\r\n";
    project.SetTextBlock(block, text);
  }
};

// The messages the composition showed.
std::vector<std::string> Messages(const TRecordingView& view) {
  // Keeps only ShowMessage events and strips their 12-character prefix, "ShowMessage " with its
  // space, so each result is the message text alone.
  std::vector<std::string> out;
  for (const std::string& e : view.events)
    if (e.rfind("ShowMessage ", 0) == 0) out.push_back(e.substr(12));
  return out;
}

// The placements of a sprite (or of the main timeline, id 0), as read.
std::vector<std::pair<int, TSWFPlaceObject2*>> PlacementsIn(const TMovieModel& m, uint16_t spriteId) {
  // Id 0 means the main timeline; any other id is looked up among the DefineSprite tags. The loop
  // does not stop at a match, so the last sprite with that id wins. If none matches, the result is
  // empty.
  const TSWFTagInfoList* tags = &m.reader->TagList;
  if (spriteId != 0) {
    tags = nullptr;
    for (const auto& entry : m.reader->TagList)
      if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(entry->Object); sprite && sprite->SpriteID == spriteId)
        tags = &entry->SubTags;
  }
  std::vector<std::pair<int, TSWFPlaceObject2*>> out;
  if (!tags) return out;
  // Tag code 1 is ShowFrame, so each placement is paired with the frame it belongs to. A placement
  // after the nth ShowFrame is counted in frame n + 1.
  int frame = 1;
  for (const auto& entry : *tags) {
    if (entry->FileTagID() == 1) ++frame;
    if (auto* place = dynamic_cast<TSWFPlaceObject2*>(entry->Object)) out.push_back({frame, place});
  }
  return out;
}

const TSWFFilterList* FiltersOf(TSWFPlaceObject2* place) {
  // Only PlaceObject3 can carry filters; a PlaceObject2 placement gives nullptr.
  auto* three = dynamic_cast<TSWFPlaceObject3*>(place);
  return three ? three->GetFilters() : nullptr;
}

bool HasElementShadow(TSWFPlaceObject2* place) {
  const TSWFFilterList* filters = FiltersOf(place);
  // The element shadow is exactly one drop shadow filter with blur 5 both ways, distance 5 and an
  // angle of pi/4 radians (45 degrees). Any extra filter, or another kind of filter, fails.
  if (!filters || filters->Count() != 1) return false;
  auto* shadow = dynamic_cast<const TSWFDropShadowFilter*>(&(*filters)[0]);
  return shadow && shadow->BlurX == 5 && shadow->BlurY == 5 && shadow->Distance == 5 &&
         std::abs(shadow->Angle - 0.7853981) < 1e-4;
}

// The width and height of the shape an exported picture clip shows.
std::pair<int, int> ClipPictureSize(const TMovieModel& m, const std::string& linkage) {
  // Returns {-1, -1} when the linkage is not exported and {0, 0} when depth 1 of the clip holds no
  // known shape. This lets tests tell a missing clip from an empty one.
  auto it = m.exports.find(linkage);
  if (it == m.exports.end()) return {-1, -1};
  const TTimelineModel& clip = m.Sprite(it->second);
  const TPlaced* shape = clip.At(1);
  if (!shape || !m.shapes.count(shape->id)) return {0, 0};
  const TSWFRect& r = m.shapes.at(shape->id)->Bounds;
  // Shape bounds are in twips, 20 to a pixel: bounds from 0 to 8000 give 400.
  return {(r.Xmax() - r.Xmin()) / 20, (r.Ymax() - r.Ymin()) / 20};
}

// ---------------------------------------------------------------- lines

TEST(PhotoElements, LinesSplitAtTheFirstHashAndTagsAreFoundInTheRest) {
  // Only the first '#' splits the line; any later '#' stays in the caption.
  TPhotoLine line = SplitPhotoLine("a.jpg#one # two");
  EXPECT_EQ(line.picture, "a.jpg");
  EXPECT_EQ(line.caption, "one # two");
  // Without a '#', the whole line is the caption and there is no picture.
  line = SplitPhotoLine("no hash <label>L</label>");
  EXPECT_EQ(line.picture, "") << "a line without # has no picture";
  EXPECT_EQ(line.caption, "no hash <label>L</label>");
  EXPECT_EQ(TaggedText(line.caption, "label"), "L") << "tags are read from the whole line";
  EXPECT_EQ(TaggedText("<url>x", "url"), "") << "an unclosed tag is empty";
  // When a tag repeats, the first occurrence is the one returned.
  EXPECT_EQ(TaggedText("<content>a</content><content>b</content>", "content"), "a");
  // The caption is cut after 1000 characters, not bytes.
  std::string longCaption;
  for (int i = 0; i < 1200; ++i) longCaption += "\xC3\xA9";  // é
  // 1200 two-byte characters make 2400 bytes. Cutting after 1000 characters leaves 2000 bytes,
  // where a byte limit would leave 1000.
  EXPECT_EQ(SplitPhotoLine("p#" + longCaption).caption.size(), 2000u);
  EXPECT_TRUE(HasRightToLeftScript("abc \xD7\xA9"));  // U+05E9
  EXPECT_FALSE(HasRightToLeftScript("abc \xC3\xA9"));
}

// ---------------------------------------------------------------- 3D slideshow

TEST(PhotoElements, The3DSlideshowExportsItsPhotosAndConfiguresItsComponent) {
  TPhotoFixture f;
  // Four kinds of row: a picture with a caption, a row with no '#' (caption only), a missing
  // picture, and a second picture.
  f.Rows("3D_Photos", {"wide.bmp#The wide one", "Only a caption", "gone.jpg#Lost", "tall.bmp#Tall"});
  f.S().SetInteger(G::D3Slideshow, "d3_slideshow_photox", 20);
  f.S().SetInteger(G::D3Slideshow, "d3_slideshow_photoy", 30);
  f.S().SetFlag(G::D3Slideshow, "d3_slideshow_corp", false);  // fit
  TMovieModel m = f.ComposeAndRead();

  // The holder sits at depth 2599 of the main timeline. With the default settings, its placement
  // carries the element shadow.
  const TPlaced* holderAt = m.main.At(2599);
  ASSERT_TRUE(holderAt);
  EXPECT_EQ(holderAt->name, "d3_slideshownow");
  for (auto& [frame, place] : PlacementsIn(m, 0))
    if (place->Depth == 2599) EXPECT_TRUE(HasElementShadow(place));
  const TTimelineModel& holder = m.Sprite(holderAt->id);
  const TPlaced* component = holder.At(1000);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->name, "slideshow");
  EXPECT_EQ(component->frame, 1);
  EXPECT_EQ(component->x, 20 + 150) << "shifted right by half the radius";
  EXPECT_EQ(component->y, 30);
  // The default 3D type embeds 3d_slideshow.swf.
  EXPECT_EQ(m.spriteHeaderFrames[component->id], FramesOf("3d_slideshow.swf"));
  EXPECT_EQ(holder.frames, 2) << "the content, then the stop";
  EXPECT_EQ(holder.ScriptFrames(), (std::vector<int>{1, 2}));
  // Every row gets a caption and is counted in numItems, including the caption-only row and the
  // row whose picture is missing. The radius of 300 is the one behind the 150-pixel shift above.
  EXPECT_EQ(holder.ScriptOf(1), ScriptBytes([](TFlashActionScript& s) {
              SetMember(s, "showtext0", TextValue("The wide one"));
              SetMember(s, "showtext1", TextValue("Only a caption"));
              SetMember(s, "showtext2", TextValue("Lost"));
              SetMember(s, "showtext3", TextValue("Tall"));
              SetMember(s, "numItems", IntegerValue(4));
              SetMember(s, "raduis", IntegerValue(300));
              SetMember(s, "focalLength", IntegerValue(25));
            }));

  // Fitted: 200 x 100 into 400 x 300 and 150 x 120; 60 x 120 likewise.
  EXPECT_EQ(ClipPictureSize(m, "slideshow_image_full_0"), (std::pair{400, 200}));
  // Fitting keeps the aspect ratio by the smaller scale. 200 x 100 into 400 x 300 scales by min(2,
  // 3) = 2, giving 400 x 200; into 150 x 120 it scales by 0.75, giving 150 x 75.
  EXPECT_EQ(ClipPictureSize(m, "slideshow_image_mc_0"), (std::pair{150, 75}));
  EXPECT_EQ(ClipPictureSize(m, "slideshow_image_full_3"), (std::pair{150, 300}));
  // 60 x 120 into 400 x 300 scales by min(6.67, 2.5) = 2.5, giving 150 x 300; into 150 x 120 it
  // scales by 1, keeping 60 x 120.
  EXPECT_EQ(ClipPictureSize(m, "slideshow_image_mc_3"), (std::pair{60, 120}));
  EXPECT_TRUE(m.exports.count("slideshow_image_0")) << "the thumbnail's image itself";
  // Photos without a picture keep their number with empty clips.
  for (int i : {1, 2}) {
    // Rows 1 and 2 still export both clips, empty ones, so the numbering stays in step with the
    // captions; only the bare image export is missing.
    EXPECT_EQ(ClipPictureSize(m, "slideshow_image_full_" + std::to_string(i)), (std::pair{0, 0}));
    EXPECT_EQ(ClipPictureSize(m, "slideshow_image_mc_" + std::to_string(i)), (std::pair{0, 0}));
    EXPECT_FALSE(m.exports.count("slideshow_image_" + std::to_string(i)));
  }
  // Only the missing file shows a message; the caption-only row shows none.
  EXPECT_EQ(Messages(f.view), (std::vector<std::string>{"gone.jpg file not found !\r\n[3D Slideshow]"}));
  ExpectMoviesReadBack(f.out.path());
}

TEST(PhotoElements, The3DTypeChoosesTheComponent) {
  // Index 7 is beyond the five known types and falls back to the first component.
  const std::pair<int, const char*> cases[] = {{0, "3d_slideshow.swf"}, {1, "3d_slideshow-v.swf"},
                                                {2, "cube.swf"},         {3, "3dround_slideshow_h.swf"},
                                                {4, "3dround_slideshow_v.swf"}, {7, "3d_slideshow.swf"}};
  for (auto [index, file] : cases) {
    SCOPED_TRACE(index);
    TPhotoFixture f;
    f.Rows("3D_Photos", {"wide.bmp#a"});
    f.S().SetIndex(G::D3Slideshow, "d3_slideshow_HV", index);
    // With the shadow off, the holder's placement has no filter list at all.
    f.S().SetFlag(G::D3Slideshow, "d3_slideshow_shadow", false);
    TMovieModel m = f.ComposeAndRead();
    const TPlaced* component = m.SpriteAt(m.main, 2599).At(1000);
    ASSERT_TRUE(component);
    EXPECT_EQ(m.spriteHeaderFrames[component->id], FramesOf(file));
    for (auto& [frame, place] : PlacementsIn(m, 0))
      if (place->Depth == 2599) EXPECT_EQ(FiltersOf(place), nullptr) << "no shadow";
  }
}

// ---------------------------------------------------------------- image menu

TEST(PhotoElements, TheImageMenuBuildsItsEntriesUntilAPictureIsMissing) {
  TPhotoFixture f;
  // The third row's picture is missing, so the fourth row is never reached.
  f.Rows("NewsReader", {"wide.bmp#<label>L0</label><content>C0</content><url>http://example.org/0</url>",
                        "star.PNG#<url>http://example.org/1</url><label>L1</label>",
                        "nowhere.jpg#<label>L2</label>", "tall.bmp#<label>L3</label>"});
  f.S().SetInteger(G::NewsReader, "newsreader_photox", 12);
  f.S().SetInteger(G::NewsReader, "newsreader_photoy", 7);
  TMovieModel m = f.ComposeAndRead();

  EXPECT_EQ(Messages(f.view), (std::vector<std::string>{"nowhere.jpg Could not found ! place_newsreader"}));
  // The image menu's holder sits at depth 1308 of the main timeline.
  const TPlaced* holderAt = m.main.At(1308);
  ASSERT_TRUE(holderAt);
  EXPECT_EQ(holderAt->name, "newsreadernow_imagemenu");
  const TTimelineModel& holder = m.Sprite(holderAt->id);
  EXPECT_EQ(holder.frames, 13) << "ten empty frames, the content, one more, the stop";
  const TPlaced* component = holder.At(1000);
  ASSERT_TRUE(component);
  // The component is placed in frame 11, after the ten empty frames.
  EXPECT_EQ(component->frame, 11);
  EXPECT_EQ(component->name, "newsreader_mc");
  EXPECT_EQ(component->x, 12);
  EXPECT_EQ(component->y, 7);
  EXPECT_EQ(m.spriteHeaderFrames[component->id], FramesOf("news.swf"));
  EXPECT_EQ(holder.ScriptFrames(), (std::vector<int>{11, 13}));
  // An entry lacking a tag gets an empty value; tag order within the line does not matter, since
  // the second row gives its url before its label. numItems counts only the two entries built.
  EXPECT_EQ(holder.ScriptOf(11), ScriptBytes([](TFlashActionScript& s) {
              SetMember(s, "showtext0", TextValue("C0"));
              SetMember(s, "showlabel0", TextValue("L0"));
              SetMember(s, "showurl0", TextValue("http://example.org/0"));
              SetMember(s, "showtext1", TextValue(""));
              SetMember(s, "showlabel1", TextValue("L1"));
              SetMember(s, "showurl1", TextValue("http://example.org/1"));
              SetMember(s, "numItems", IntegerValue(2));
              SetMember(s, "news_width", IntegerValue(300));
              SetMember(s, "news_height", IntegerValue(300));
            }));

  // The entries before the missing picture, and no more.
  EXPECT_TRUE(m.exports.count("newsreader_image_mc_0"));
  EXPECT_TRUE(m.exports.count("newsreader_image_mc_1"));
  EXPECT_FALSE(m.exports.count("newsreader_image_mc_2"));
  // The photo is cropped to 253 x 69.
  EXPECT_EQ(ClipPictureSize(m, "newsreader_image_mc_0"), (std::pair{253, 69}));
  // ".PNG" in capitals is an icon: a 40 x 32 icon scaled by 69 / 32 both ways,
  // its transparency kept as an alpha plane.
  auto icon = PlacementsIn(m, m.exports.at("newsreader_image_mc_1"));
  // The icon clip holds a single placement, the scaled bitmap.
  ASSERT_EQ(icon.size(), 1u);
  const TSWFMatrix* matrix = icon[0].second->GetMatrix();
  ASSERT_TRUE(matrix);
  // Matrix scales are 16.16 fixed point, so dividing by 65536 gives the factor: 69 / 32 is about
  // 2.156.
  EXPECT_NEAR(matrix->ScaleX / 65536.0, 69.0 / 32, 1e-4);
  EXPECT_NEAR(matrix->ScaleY / 65536.0, 69.0 / 32, 1e-4);
  int jpeg3 = 0;
  // Tag code 35 is DefineBitsJPEG3, the JPEG tag with an alpha plane.
  for (const auto& entry : m.reader->TagList) jpeg3 += entry->FileTagID() == 35;
  EXPECT_EQ(jpeg3, 1) << "only the icon carries an alpha plane";
  ExpectMoviesReadBack(f.out.path());
}

TEST(PhotoElements, TheImageMenuLinkedToItsButtonStopsInFrameTwoAndIsNotPlaced) {
  TPhotoFixture f;
  f.Rows("NewsReader", {"wide.bmp#<label>L0</label>"});
  // Setting buttonindex21 links the menu to a button, which keeps it off depth 1308 of the main
  // timeline.
  f.S().SetIndex(G::Button, "buttonindex21", 2);
  TMovieModel m = f.ComposeAndRead();
  EXPECT_EQ(m.main.At(1308), nullptr);
  // The holder is the sprite that holds the component.
  const TTimelineModel* holder = nullptr;
  // With no placement on the main timeline, the holder is found as the sprite whose depth 1000
  // holds newsreader_mc.
  for (const auto& [id, timeline] : m.sprites)
    if (const TPlaced* p = timeline.At(1000); p && p->name == "newsreader_mc") holder = &timeline;
  ASSERT_TRUE(holder);
  // When linked, the component comes in frame 9 instead of 11, and frame 2 holds a stop.
  EXPECT_EQ(holder->At(1000)->frame, 9);
  EXPECT_EQ(holder->ScriptFrames(), (std::vector<int>{2, 9, 11}));
  EXPECT_EQ(holder->ScriptOf(2), ScriptBytes([](TFlashActionScript& s) { s.Stop(); }));
}

TEST(PhotoElements, TheImageMenuStyleChoosesItsComponentAndTheme) {
  struct Case {
    const char* style;
    const char* file;
    std::optional<TPushVariant> theme;
  };
  const Case cases[] = {
      {"IconMenu_List", "news.swf", std::nullopt},
      {"IconMenu_H_image", "image_scroller_menu.swf", BooleanValue(false)},
      {"IconMenu_V_image", "image_scroller_menu.swf", BooleanValue(true)},
      {"IconMenu_H_menu", "H-Menu.swf", std::nullopt},
      {"IconMenu_Accordion_V2", "IconMenu_V.swf", IntegerValue(2)},
      {"IconMenu_Accordion_H3", "IconMenu_H.swf", IntegerValue(3)},
      {"", "news_R_L.swf", std::nullopt},  // the list style with a Hebrew label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TPhotoFixture f;
    // Cases with a style use a plain label. The case without a style keeps the default list style
    // and uses a right-to-left label, which switches it to news_R_L.swf.
    std::string label = *c.style ? "plain" : "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    f.Rows("NewsReader", {"wide.bmp#<label>" + label + "</label>"});
    // The list flag is turned off first so that only the case's style is set.
    if (*c.style) {
      f.S().SetFlag(G::NewsReader, "IconMenu_List", false);
      f.S().SetFlag(G::NewsReader, c.style, true);
    }
    TMovieModel m = f.ComposeAndRead();
    const TTimelineModel& holder = m.SpriteAt(m.main, 1308);
    EXPECT_EQ(m.spriteHeaderFrames[holder.At(1000)->id], FramesOf(c.file));
    std::vector<uint8_t> expected = ScriptBytes([&](TFlashActionScript& s) {
      SetMember(s, "showtext0", TextValue(""));
      SetMember(s, "showlabel0", TextValue(label));
      SetMember(s, "showurl0", TextValue(""));
      SetMember(s, "numItems", IntegerValue(1));
      SetMember(s, "news_width", IntegerValue(300));
      SetMember(s, "news_height", IntegerValue(300));
      // The theme is set last, and only for the styles that have one.
      if (c.theme) SetMember(s, "imagemenu_theme", *c.theme);
    });
    EXPECT_EQ(holder.ScriptOf(11), expected);
  }
}

// ---------------------------------------------------------------- album

TEST(PhotoElements, TheAlbumLaysOutItsThumbnailsAndEndsAtAMissingPhoto) {
  TPhotoFixture f;
  std::vector<std::string> photos;
  // Nine pictures alternating wide and tall, then a missing one, so the last row is never taken.
  for (int i = 0; i < 9; ++i) photos.push_back(i % 2 ? "tall.bmp" : "wide.bmp");
  photos.push_back("gone.jpg");
  photos.push_back("wide.bmp");  // after the missing one: not taken
  f.Rows("Photos", photos);
  f.S().SetFlag(G::Slideshow, "thumbenabled", true);
  f.S().SetInteger(G::Slideshow, "galleryrow", 1);
  // One row of four columns makes four thumbnails a page, so nine photos fill three pages.
  f.S().SetInteger(G::Slideshow, "gallerycol", 4);
  f.S().SetIndex(G::Slideshow, "slideshoweffect", 1);
  TMovieModel m = f.ComposeAndRead();

  EXPECT_TRUE(Messages(f.view).empty()) << "a missing album photo ends the list silently";
  const TPlaced* holderAt = m.main.At(2600);
  ASSERT_TRUE(holderAt) << "at the top of all clips";
  EXPECT_EQ(holderAt->name, "Display_slideshow");
  const TTimelineModel& holder = m.Sprite(holderAt->id);
  // The gallery is the sprite at depth 1 of the holder.
  const TTimelineModel& gallery = m.SpriteAt(holder, 1);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const std::string n = std::to_string(i + 1);
    // Each photo has its own depth in four bands: thumbnail 1001 + i, inner roll-over 1400 + i,
    // roll-over 1500 + i and button 1600 + i. The names count from 1.
    ASSERT_TRUE(gallery.At(1001 + i));
    EXPECT_EQ(gallery.At(1001 + i)->name, "thumb" + n);
    EXPECT_EQ(gallery.At(1400 + i)->name, "mouseoverii" + n);
    EXPECT_EQ(gallery.At(1500 + i)->name, "mouseover" + n);
    EXPECT_EQ(m.spriteHeaderFrames[gallery.At(1500 + i)->id], 91) << "the mouseover template";
    EXPECT_TRUE(m.buttons.count(gallery.At(1600 + i)->id));
    EXPECT_TRUE(m.exports.count("album_photo_" + std::to_string(i)));
  }
  // No tenth thumbnail: the list ended at the missing photo.
  EXPECT_EQ(gallery.At(1010), nullptr);
  // Four to a page: the thumbnails of each page share the cells.
  EXPECT_EQ(gallery.At(1001)->x, gallery.At(1005)->x);
  EXPECT_LT(gallery.At(1001)->x, gallery.At(1002)->x);
  EXPECT_EQ(gallery.At(10)->name, "sideshow");
  EXPECT_EQ(gallery.At(20)->name, "sideshowbut");
  // Three pages: the page buttons.
  EXPECT_EQ(gallery.At(2000)->name, "scrollbutt0");
  EXPECT_EQ(gallery.At(2002)->name, "scrollbutt1");
  EXPECT_TRUE(m.buttons.count(gallery.At(2001)->id));
  EXPECT_TRUE(m.buttons.count(gallery.At(2003)->id));
  // Effect 1 exports fronteffectbox3x3circle.swf as album_effect.
  EXPECT_EQ(m.spriteHeaderFrames[m.exports.at("album_effect")], FramesOf("fronteffectbox3x3circle.swf"));
  ExpectMoviesReadBack(f.out.path());
}

// Past 99 photos the bands of depths widen: every clip keeps a depth of its
// own, each kind still above the one before.
TEST(PhotoElements, ALargeAlbumGivesEveryThumbnailAndRollOverClipADepthOfItsOwn) {
  constexpr int kPhotos = 130;
  TPhotoFixture f;
  f.Rows("Photos", std::vector<std::string>(kPhotos, "wide.bmp"));
  f.S().SetFlag(G::Slideshow, "thumbenabled", true);
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& holder = m.Sprite(m.main.At(2600)->id);
  const TTimelineModel& gallery = m.SpriteAt(holder, 1);

  // After sorting, any two clips sharing a depth would sit side by side, where adjacent_find would
  // find them.
  std::vector<uint16_t> depths = gallery.Depths();
  std::sort(depths.begin(), depths.end());
  EXPECT_EQ(std::adjacent_find(depths.begin(), depths.end()), depths.end()) << "two clips share a depth";
  std::map<std::string, uint16_t> depthOf;
  for (const TPlaced& p : gallery.placed)
    if (!p.name.empty()) depthOf[p.name] = p.depth;
  for (const char* kind : {"thumb", "mouseoverii", "mouseover", "thumbbut"})
    for (int n = 1; n <= kPhotos; ++n) ASSERT_TRUE(depthOf.count(kind + std::to_string(n))) << kind << n;
  const std::string last = std::to_string(kPhotos);
  // For 130 photos, the last clip of each kind must lie below the first of the next kind, and the
  // last button below the page buttons.
  EXPECT_LT(depthOf["thumb" + last], depthOf["mouseoverii1"]);
  EXPECT_LT(depthOf["mouseoverii" + last], depthOf["mouseover1"]);
  EXPECT_LT(depthOf["mouseover" + last], depthOf["thumbbut1"]);
  EXPECT_LT(depthOf["thumbbut" + last], depthOf["scrollbutt0"]);
  // Photos count from 0 in the export names, so the last one is album_photo_129.
  EXPECT_TRUE(m.exports.count("album_photo_" + std::to_string(kPhotos - 1)));
}

TEST(PhotoElements, TheAlbumFadesInWithABlurStopsAndFadesOut) {
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "linked to its button" : "on the page");
    TPhotoFixture f;
    f.Rows("Photos", {"wide.bmp", "tall.bmp"});
    // Position 1 places the holder at depth 270 of the main timeline when it is not linked;
    // linking it through buttonindex8 keeps it off the main timeline.
    f.S().SetIndex(G::Slideshow, "photoposition", 1);
    f.S().SetIndex(G::Slideshow, "slideshoweffect", 7);
    if (linked) f.S().SetIndex(G::Button, "buttonindex8", 3);
    TMovieModel m = f.ComposeAndRead();
    EXPECT_EQ(m.main.At(270) != nullptr, !linked) << "at the bottom of all clips";
    EXPECT_FALSE(m.exports.count("album_effect")) << "a scripted transition has no component";
    EXPECT_EQ(m.reader->TagList.empty(), false);

    uint16_t holderId = 0;
    for (const auto& [id, timeline] : m.sprites)
      if (const TPlaced* p = timeline.At(1); p && p->name == "ownphotos1") holderId = id;
    ASSERT_NE(holderId, 0);
    // The fade-in starts in frame 2 on the page and in frame 9 when linked.
    const int first = linked ? 9 : 2;  // the first fade-in frame
    auto steps = PlacementsIn(m, holderId);
    // 42 placements: 21 fade-in steps, then 21 fade-out steps.
    ASSERT_EQ(steps.size(), 42u);
    // Step i, with k = 20 - i, is in frame first + i, with alpha 255 - 6k and blur 5k: from 135
    // and 100 down to 255 and 0. Only the first step places the clip anew; the rest move it.
    for (int k = 20, i = 0; k >= 0; --k, ++i) {
      SCOPED_TRACE(k);
      TSWFPlaceObject2* place = steps[i].second;
      EXPECT_EQ(steps[i].first, first + i);
      EXPECT_EQ(place->Move, i > 0);
      ASSERT_TRUE(place->GetColorTransform());
      EXPECT_EQ(place->GetColorTransform()->MultA, 255 - 6 * k);
      const TSWFFilterList* filters = FiltersOf(place);
      ASSERT_TRUE(filters);
      EXPECT_EQ(dynamic_cast<const TSWFBlurFilter&>((*filters)[0]).BlurX, 5 * k);
    }
    EXPECT_EQ(steps[0].second->GetColorTransform()->MultA, 135);
    // The instance name is given on the last fade-in step.
    EXPECT_EQ(steps[20].second->Name, "ownphotos1");
    // The fade-out lowers alpha by 12 per step, from 255 to 15.
    for (int k = 0; k <= 20; ++k) EXPECT_EQ(steps[21 + k].second->GetColorTransform()->MultA, 255 - 12 * k);
    const TTimelineModel& holder = m.Sprite(holderId);
    // The stop comes right after the 21 fade-in frames: frame 23 on the page, 30 when linked. It
    // also hides the clip's scrollbutt0 page button.
    const int stopFrame = first + 21;
    EXPECT_EQ(holder.ScriptOf(stopFrame), ScriptBytes([](TFlashActionScript& s) {
                SetChildMember(s, {"ownphotos1", "scrollbutt0"}, "_visible", BooleanValue(false));
                s.Stop();
              }));
    // The holder ends 24 frames after the stop (47 frames on the page), and the clip is removed in
    // that last frame.
    EXPECT_EQ(holder.frames, stopFrame + 2 + 21 + 1);
    ASSERT_EQ(holder.removed.size(), 1u);
    EXPECT_EQ(holder.removed[0].frame, stopFrame + 3 + 21);
  }
}

TEST(PhotoElements, TheAlbumFramesItsPhotoWithTheChosenBorderClip) {
  TPhotoFixture f;
  f.Rows("Photos", {"wide.bmp"});
  f.S().SetIndex(G::Slideshow, "photoborderindex", 5);  // "Border 3": albumboader/3.swf
  f.S().SetInteger(G::Slideshow, "photox", 30);
  f.S().SetInteger(G::Slideshow, "photoy", 40);
  f.S().SetInteger(G::Slideshow, "photowidth", 200);
  f.S().SetInteger(G::Slideshow, "photoheight", 160);
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& gallery = m.SpriteAt(m.SpriteAt(m.main, 2600), 1);
  // The border clip sits at depth 12 of the gallery, at the photo's position.
  const TPlaced* frame = gallery.At(12);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->name, "photoframe");
  EXPECT_EQ(m.spriteHeaderFrames[frame->id], FramesOf("3.swf"));
  EXPECT_EQ(frame->x, 30);
  EXPECT_EQ(frame->y, 40);
  // Scaled from its 100 x 80 stage to the photo's 200 x 160.
  for (auto& [n, place] : PlacementsIn(m, m.SpriteAt(m.main, 2600).At(1)->id))
    if (place->Depth == 12) {
      // The border's 100 x 80 stage scales to the 200 x 160 photo by 2 both ways.
      EXPECT_NEAR(place->GetMatrix()->ScaleX / 65536.0, 2.0, 1e-4);
      EXPECT_NEAR(place->GetMatrix()->ScaleY / 65536.0, 2.0, 1e-4);
    }
}

TEST(PhotoElements, NoAlbumWithoutPhotos) {
  TPhotoFixture f;
  TMovieModel m = f.ComposeAndRead();
  // With no photos, the album is absent at both of its depths and nothing is exported.
  EXPECT_EQ(m.main.At(2600), nullptr);
  EXPECT_EQ(m.main.At(270), nullptr);
  EXPECT_TRUE(m.exports.empty());
}

}  // namespace
}  // namespace marvique::test
