// Setting tables of the static image, slideshow, 3D slideshow, image/icon menu
// and movie-clip editors.

#include "project/ClipLibrary.h"
#include "project/SettingCatalog.h"

namespace marvique {

namespace {
// One-letter aliases keep every row on one line. Each row gives, in order, a name, a kind and a
// start value, then optionally a reset value, a lower and upper bound, and a radio-group number. A
// null or missing reset value means the reset leaves that setting as it is: image 1's x has "0"
// and is moved, while images 2 and 3 have nullptr and are not.
constexpr auto N = TSettingKind::Number, B = TSettingKind::Flag, I = TSettingKind::Choice,
               C = TSettingKind::Colour, T = TSettingKind::Text;
using namespace choices;
}  // namespace

// Builds the static-image group from three tables, added in this order: image 1 with its own
// names, the "{n}" table once for each of slots 2 and 3, and then the back image.
TSettingGroupDef BuildStaticImageGroup() {
  // Image 1 has its own names; images 2 and 3 share a pattern; the back image
  // has names of its own again. The reset clears every effect of all four and
  // turns "NoZoom" on; it sets the files of images 1 and 2 and of the back
  // image to "None" but leaves image 3's, and moves only image 1 to (0, 0).
  static const TSettingRow image1[] = {
      {"StaticImageText", T, "None", "None"},
      {"staticimagex", N, "0", "0", -2000, 2000},
      {"staticimagey", N, "0", "0", -2000, 10000},
      {"staticimagewidth", N, "50", nullptr, 50, 3000},
      {"staticimageheight", N, "50", nullptr, 50, 3000},
      {"staticimagewh", B, "True", "True"},
      {"staticimageBlur", B, "False", "False"},
      {"staticimageBevel", B, "False", "False"},
      {"staticimageshadow", B, "False", "False"},
      {"staticimageGlow", B, "False", "False"},
      {"staticimageborder", B, "False", "False"},
      {"staticimagebordercolor", C, "0,0,255"},
      {"staticimageWaterEffect", B, "False", "False"},
      {"staticimageLighten1", B, "False", "False"},
      {"staticimageBW1", B, "False", "False"},
      {"staticimageshape", I, "-1", nullptr, -1, 5},
      {"staticimage11ratio1", B, "True", "False"},
      {"staticimageAlpha1", N, "0", "0", -255, 255},
  };
  // The slot number takes the place of "{n}", so slot 2 gives "staticimagex2". A "|" list gives
  // one value per slot in slot order. "None|~" resets slot 2's file to "None", and "~" keeps slot
  // 3's file as it is. Image 1 cannot use this table because names such as "staticimagex" and
  // "StaticImageText" carry no number.
  static const TSettingRow images23[] = {
      {"StaticImageText{n}", T, "None", "None|~"},
      {"staticimagex{n}", N, "0", nullptr, -2000, 2000},
      {"staticimagey{n}", N, "0", nullptr, -2000, 10000},
      {"staticimagewidth{n}", N, "50", nullptr, 50, 3000},
      {"staticimageheight{n}", N, "50", nullptr, 50, 3000},
      {"staticimagewh{n}", B, "True", "True"},
      {"staticimageBlur{n}", B, "False", "False"},
      {"staticimageBevel{n}", B, "False", "False"},
      {"staticimageshadow{n}", B, "False", "False"},
      {"staticimageGlow{n}", B, "False", "False"},
      {"staticimageborder{n}", B, "False", "False"},
      {"staticimagebordercolor{n}", C, "0,0,255"},
      {"staticimageWaterEffect{n}", B, "False", "False"},
      {"staticimageLighten{n}", B, "False", "False"},
      {"staticimageBW{n}", B, "False", "False"},
      {"staticimageshape{n}", I, "-1", nullptr, -1, 5},
      {"staticimage11ratio{n}", B, "True", "False"},
      {"staticimageAlpha{n}", N, "0", "0", -255, 255},
  };
  // Every name here is spelled out with its mixed "BG", "bg" and "bgstatic" prefixes. Like images
  // 2 and 3, the x and y rows have no reset value, which is why only image 1 returns to (0, 0).
  static const TSettingRow back[] = {
      {"BGImageText3", T, "None", "None"},
      {"BGimagex3", N, "0", nullptr, -2000, 2000},
      {"BGimagey3", N, "0", nullptr, -2000, 10000},
      {"BGimagewidth3", N, "50", nullptr, 50, 3000},
      {"BGimageheight3", N, "50", nullptr, 50, 3000},
      {"bgimagewh3", B, "True", "True"},
      {"bgimageBlur3", B, "False", "False"},
      {"bgimageBevel3", B, "False", "False"},
      {"bgimageshadow3", B, "False", "False"},
      {"bgimageGlow3", B, "False", "False"},
      {"bgimageborder3", B, "False", "False"},
      {"bgimagebordercolor3", C, "0,0,255"},
      {"bgstaticimageWaterEffect3", B, "False", "False"},
      {"BGstaticimageLighten3", B, "False", "False"},
      {"BGstaticimageBW3", B, "False", "False"},
      {"bgimageshape3", I, "-1", nullptr, -1, 5},
      {"BGstaticimage11ratio3", B, "True", "False"},
      {"BGstaticimageAlpha3", N, "0", "0", -255, 255},
  };
  // These are the slots for images23, and the "|" lists in that table are read against them in
  // this order. In "None|~", the first entry belongs to slot 2 and the second to slot 3.
  static constexpr int slots23[] = {2, 3};
  auto group = MakeSettingGroup(TSettingGroup::StaticImage, "Tstaticimage_form");
  AddSettingRows(group, image1);
  // The 18-row pattern is added once per slot, giving 36 rows for images 2 and 3 between image 1's
  // rows and the back image's rows.
  AddSettingRows(group, images23, slots23);
  AddSettingRows(group, back);
  return group;
}

// Builds the slideshow group from one flat table, with no slots and no radio groups. The bounds
// fix each control's range: a grid of 1 to 20 rows by 1 to 20 columns, a photo delay of 1 to 200,
// and a border index of -1 up to kBorderMax.
TSettingGroupDef BuildSlideshowGroup() {
  // Rows such as "thumbroundrect" stop after the start value, so they carry no reset value and the
  // reset passes them over. Rows with both values can differ: "photoborderindex" starts at -1 and
  // resets to 2.
  static const TSettingRow rows[] = {
      {"galleryx", N, "0", nullptr, 0, 2000},
      {"galleryy", N, "0", nullptr, 0, 2000},
      {"galleryrow", N, "1", nullptr, 1, 20},
      {"gallerycol", N, "1", nullptr, 1, 20},
      {"galleryspace", N, "10", nullptr, -1000, 1000},
      {"thumbenabled", B, "False", "False"},
      {"thumbrandomr", B, "False", "False"},
      {"gallerythumbwidth", N, "50", "1", 10, 500},
      {"gallerythumbscale", N, "15", nullptr, 1, 100},
      {"thumbroundrect", B, "True"},
      {"photobordercolor", C, "0,0,255"},
      {"photoborderindex", I, "-1", "2", -1, kBorderMax},
      {"thumbshape", I, "-1", "0", -1, 4},
      {"photox", N, "0", "0", 0, 2000},
      {"photoy", N, "0", "0", 0, 2000},
      {"photodelay", N, "2", "2", 1, 200},
      {"photoautoplay", B, "True", "True"},
      {"slideshoweffect", I, "-1", "1", -1, 11},
      {"photowidth", N, "150", "150", 10, 2000},
      {"photoheight", N, "120", "120", 10, 2000},
      {"thumbcorp", B, "True", "True"},
      {"Bordershadow", B, "True", "True"},
      {"photoposition", I, "0", "1", -1, 1},
  };
  auto group = MakeSettingGroup(TSettingGroup::Slideshow, "Tslideshowform");
  AddSettingRows(group, rows);
  return group;
}

// Builds the 3D slideshow group. Of its 11 rows, only "d3_slideshow_HV" has a reset value ("0"),
// so the reset changes that choice and leaves the other ten as they are.
TSettingGroupDef BuildD3SlideshowGroup() {
  static const TSettingRow rows[] = {
      {"d3_slideshow_photox", N, "0", nullptr, 0, 2000},
      {"d3_slideshow_photoy", N, "0", nullptr, 0, 2000},
      {"d3_slideshow_radius", N, "300", nullptr, 30, 2000},
      {"d3_slideshow_shadow", B, "True"},
      {"d3_slideshow_focalLength", N, "25", nullptr, -100, 100},
      {"d3_slideshow_HV", I, "0", "0", -1, 4},
      {"d3_slideshow_photowidth", N, "150", nullptr, 10, 2000},
      {"d3_slideshow_photoheight", N, "120", nullptr, 10, 2000},
      {"d3_slideshow_corp", B, "True"},
      {"d3_slideshow_fullphotowidth", N, "400", nullptr, 10, 2000},
      {"d3_slideshow_fullphotoheight", N, "300", nullptr, 10, 2000},
  };
  auto group = MakeSettingGroup(TSettingGroup::D3Slideshow, "Td3_slideshowform");
  AddSettingRows(group, rows);
  return group;
}

// Builds the news reader group. The ten IconMenu flags share radio group kStyle, so they act as
// one set of options. Only "IconMenu_List" is on at start, and it is also the only one the reset
// turns on.
TSettingGroupDef BuildNewsReaderGroup() {
  // This is the radio-group number for the IconMenu flags. The 0, 0 placed before it in those rows
  // only fill the bound fields so that the group field can be reached.
  static constexpr int kStyle = 1;
  static const TSettingRow rows[] = {
      {"newsreader_photox", N, "0", nullptr, 0, 2000},
      {"newsreader_photoy", N, "0", nullptr, 0, 2000},
      {"newsreader_shadow", B, "True"},
      {"Newsreader_width", N, "300", nullptr, 100, 2000},
      {"Newsreader_height", N, "300", nullptr, 70, 2000},
      {"newsreader_photowidth", N, "253", nullptr, 50, 400},
      {"newsreader_photoheight", N, "69", nullptr, 10, 2000},
      {"newsreader_corp", B, "True"},
      {"IconMenu_List", B, "True", "True", 0, 0, kStyle},
      {"IconMenu_Accordion_V1", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_Accordion_V2", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_Accordion_V3", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_Accordion_H1", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_Accordion_H2", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_Accordion_H3", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_H_menu", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_H_image", B, "False", nullptr, 0, 0, kStyle},
      {"IconMenu_V_image", B, "False", nullptr, 0, 0, kStyle},
  };
  auto group = MakeSettingGroup(TSettingGroup::NewsReader, "Tnewsreader_form");
  AddSettingRows(group, rows);
  return group;
}

// Builds the movie-clip group: the clip table is added once for each of library slots 1 to 5, then
// the rows in "rest" follow.
TSettingGroupDef BuildMovieClipGroup() {
  // Library clips 1 to 5: the start-up sets every clip choice to 0 ("none").
  static const int kClipMax = int(ClipLibraryRows().size()) - 1;
  // "PageEffectID{n}" ranges from -1 to kClipMax, the last index of ClipLibraryRows(). With 30
  // library rows, that is -1 to 29; an empty library gives -1 to -1. Because kClipMax is a
  // function-local static, it is computed only on the first call.
  static const TSettingRow clip[] = {
      {"PageEffectID{n}", I, "0", "0", -1, kClipMax},
      {"PageBackGroundScalewidth{n}", N, "100", nullptr, 5, 5000},
      {"PageBackGroundPosX{n}", N, "0", nullptr, -1000, 2000},
      {"PageBackGroundPosY{n}", N, "0", nullptr, -1000, 8000},
      {"PageBackgroundShadow{n}", B, "False", "False"},
      {"PageBackGroundRotation{n}", N, "0", "0", -360, 360},
      {"MovieClipMaskListBox{n}", I, "-1", "0", -1, 6},
      {"MovieClipMaskCropValueBottom{n}", N, "0", "0", 0, 100},
      {"MovieClipMaskCropValueTop{n}", N, "0", "0", 0, 100},
      {"MovieClipMaskCropValueLeft{n}", N, "0", "0", 0, 100},
      {"MovieClipMaskCropValueRight{n}", N, "0", "0", 0, 100},
      {"PageBackgroundGlow{n}", B, "False", "False"},
      {"PageBackgroundBevel{n}", B, "False", "False"},
      {"PageBackgroundBendLighten{n}", B, "False", "False"},
      {"PageBackgroundHue{n}", N, "0", "0", -100, 100},
      {"PageBackgroundSaturation{n}", N, "0", "0", -100, 100},
      {"PageBackgroundContrast{n}", N, "0", "0", -100, 100},
      {"PageBackgroundBrightness{n}", N, "0", "0", -100, 100},
      {"PageBackground_c_alpha{n}", N, "0", "0", -255, 255},
      {"PageBackground_c_red{n}", N, "0", "0", -255, 255},
      {"PageBackground_c_green{n}", N, "0", "0", -255, 255},
      {"PageBackground_c_blue{n}", N, "0", "0", -255, 255},
  };
  // Then the shared flag and the external clip (0).
  static const TSettingRow rest[] = {
      {"movieclipshowonetime", B, "False", "False"},
      {"PageBackGroundScalewidth0", N, "100", nullptr, 5, 5000},
      {"PageBackGroundPosX0", N, "0", nullptr, -1000, 2000},
      {"PageBackGroundPosY0", N, "0", nullptr, -1000, 1000},
      {"PageBackgroundShadow0", B, "False"},
      {"PageBackGroundRotation0", N, "0", nullptr, -360, 360},
      {"PageEffect_filename1", T, "None"},
  };
  // Five slots turn the 22-row clip table into 110 rows, running from "PageEffectID1" to
  // "PageBackground_c_blue5".
  static constexpr int slots[] = {1, 2, 3, 4, 5};
  auto group = MakeSettingGroup(TSettingGroup::MovieClip, "TMovieClipform");
  AddSettingRows(group, clip, slots);
  // The external clip's rows are written out with a 0 suffix. Its y bound stops at 1000, where the
  // library clips allow up to 8000. Only its scale, position and rotation appear here; it has no
  // effect, mask or colour rows.
  AddSettingRows(group, rest);
  return group;
}

}  // namespace marvique
