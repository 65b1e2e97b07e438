// Setting tables of the static text, animated-text and options editors.

#include "project/SettingCatalog.h"
#include "project/Workspace.h"

namespace marvique {

namespace {
// These are the same aliases as in the shop tables, W included, though every row in this file uses
// only the other five kinds.
constexpr auto N = TSettingKind::Number, B = TSettingKind::Flag, I = TSettingKind::Choice,
               C = TSettingKind::Colour, T = TSettingKind::Text, W = TSettingKind::WideText;
using namespace choices;
}  // namespace

// Builds the static text group by adding four tables in this order: text 1 with its fly-in and
// fly-out rows, texts 2 to 6 from a pattern, twelve background-effect flags, and a single shadow
// colour row.
TSettingGroupDef BuildStaticTextGroup() {
  // Text 1 is the fly text.
  static const TSettingRow flyText[] = {
      {"Description1PosY", N, "20", nullptr, -3000, 10000},
      {"Description1color", C, "192,192,192"},
      {"Description1shadow", B, "False", "False"},
      {"Description1PosX", N, "10", nullptr, -3000, 3000},
      {"DescriptionBGEffect1", B, "False", "True"},
      {"Description1Fontsize", N, "20", "10", 8, 255},
      {"Description1FontInCharStyle", I, "1", "1", -1, 2},
      {"Description1FontOutCharStyle", I, "0", "0", -1, 2},
      {"Description1FontInDelay", N, "1", "1", 0, 1000},
      {"Description1FontOutDelay", N, "10", "5", 0, 1000},
      {"Description1FontInEffect", I, "0", "15", -1, 70},
      {"Description1FontOutEffect", I, "0", "17", -1, 31},
  };
  // Static texts 2 to 6; the reset clears the shadows of 2 to 5 only.
  static const TSettingRow texts[] = {
      {"Description{n}PosX", N, "10|250|250|250|250", nullptr, -3000, 3000},
      {"Description{n}PosY", N, "30|160|170|180|180", nullptr, -3000, 10000},
      {"Description{n}color", C, "192,192,192"},
      {"Description{n}shadow", B, "False", "False|False|False|False|~"},
      {"DescriptionBGEffect{n}", B, "False", "True"},
  };
  // Background effects 1 to 12: 3 is on at start, the reset turns 6 on.
  static const TSettingRow effects[] = {
      {"HTMLTopicbgeffect{n}", B, "False|False|True|False", "~|~|~|~|~|True|~"},
  };
  // This single unslotted row starts at "192,192,192" and resets to "128,128,128".
  static const TSettingRow shadowColour[] = {
      {"DescriptionShadowColor", C, "192,192,192", "128,128,128"},
  };
  // Against these slots, "10|250|250|250|250" gives text 2 an x of 10 and texts 3 to 6 an x of
  // 250. Slot 4 is the third entry in each list, so with y "30|160|170|180|180" text 4 starts at
  // (250, 170).
  static constexpr int slots2to6[] = {2, 3, 4, 5, 6};
  // For slots 1 to 12, "False|False|True|False" sets slot 3 as the one effect on at start. The
  // reset list "~|~|~|~|~|True|~" keeps slots 1 to 5 as they are and turns slot 6 on. Its trailing
  // "~" works like the last entry of the HTML-text positions, which covers every slot after it.
  static constexpr int slots1to12[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  auto group = MakeSettingGroup(TSettingGroup::StaticText, "Tstatictextform");
  AddSettingRows(group, flyText);
  AddSettingRows(group, texts, slots2to6);
  AddSettingRows(group, effects, slots1to12);
  AddSettingRows(group, shadowColour);
  return group;
}

// Builds the animated-text group from one table that holds five radio groups.
TSettingGroupDef BuildDynamicTextGroup() {
  // Radio groups of the animated-text editor.
  constexpr int kBack = 1, kFront = 2, kFill = 3, kArt = 4, kArt3D = 5;
  // kBack groups 22 background flags and kFront groups 7 foreground flags, and in both "None" is
  // on at start and after a reset. kFill holds solid, gradient and image, with solid on at start.
  // kArt holds 17 art styles: "FontFrontArtText9" starts on, but the reset turns on
  // "FontFrontArtTextIce". kArt3D has 19 flags, all off at start and with no reset value. The two
  // "Enabled" art flags sit outside every group.
  static const TSettingRow rows[] = {
      {"TextDisplayType", I, "0", "0", -1, 1},
      {"TextHorz", I, "2", nullptr, -1, 2},
      {"PageDelayTime", N, "2500", nullptr, 1200, 20000},
      {"LineSpace", N, "0", "0", -1000, 1000},
      {"letterSpace", N, "0", nullptr, -1000, 1000},
      {"TextPosX", N, "0", nullptr, -1000, 1000},
      {"TextPosY", N, "50", nullptr, -1000, 10000},
      {"TextRotation", N, "0", "0", -360, 360},
      {"lettershadowpanel", B, "False", "False"},
      {"lettershadowcolor", C, "192,192,192", "128,128,128"},
      {"FontBackgroundEffectNone", B, "True", "True", 0, 0, kBack},
      {"FontBackgroundEffectFire", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffecFlashballStar", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectComet", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFireNoSound", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectboomFire1", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectboomfire2", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectboomfire3", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectBoomFire4", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectDevildom", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffecFlashballStar2", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFire8", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFire10", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFxLight1", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFxLight3", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFire9", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectHotDotsFire", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFxLight2", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFireCircle", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectFire7", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectfireworks2", B, "False", nullptr, 0, 0, kBack},
      {"FontBackgroundEffectrandomcolorboomfire", B, "False", nullptr, 0, 0, kBack},
      {"TextEffectID", I, "-1", "1", -1, 10},
      {"suiSpinEdit9", N, "2500", nullptr, 1200, 20000},
      {"TextEffect_flyout_ID", I, "-1", "1", -1, 6},
      {"FontFrontgroundEffectNone", B, "True", "True", 0, 0, kFront},
      {"FontFrontgroundEffect1", B, "False", nullptr, 0, 0, kFront},
      {"FontFrontgroundEffect2", B, "False", nullptr, 0, 0, kFront},
      {"FontFrontgroundEffect3", B, "False", nullptr, 0, 0, kFront},
      {"FontFrontgroundEffect6", B, "False", nullptr, 0, 0, kFront},
      {"FontFrontgroundEffect5", B, "False", nullptr, 0, 0, kFront},
      {"FontFrontgroundEffect4", B, "False", nullptr, 0, 0, kFront},
      {"FontFrontSolidColorEnabled", B, "True", nullptr, 0, 0, kFill},
      {"FontFrontGradientColorEnabled", B, "False", nullptr, 0, 0, kFill},
      {"FontFrontImageEnabled", B, "False", nullptr, 0, 0, kFill},
      {"FontFrontGradientColorStart", C, "0,0,255"},
      {"FontFrontGradientColorEnd", C, "0,128,255"},
      {"FontFrontGradientColorType", I, "13", nullptr, -1, 13},
      {"FontFrontGradientColorRotation", N, "45", nullptr, 0, 360},
      {"FontFrontImageEditBox", T, "None"},
      {"FontFrontImagePosX", N, "0", nullptr, 0, 2000},
      {"FontFrontImagePosY", N, "0", nullptr, 0, 2000},
      {"FontFrontImageType", I, "0", nullptr, -1, 1},
      {"FontFrontSolidColor", C, "0,0,255"},
      {"FontFrontSolidColorRandom", B, "False", "False"},
      {"FontFrontArtTextEnabled", B, "False"},
      {"FontFrontArtColor", C, "255,0,0"},
      {"FontFrontArtColorEnabled", B, "False", "False"},
      {"FontFrontArtColorRandom", B, "False", "False"},
      {"FontFrontArtTextIce", B, "False", "True", 0, 0, kArt},
      {"FontFrontArtText3", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText5", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText6", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText4", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtTextDot", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText7", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText8", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText9", B, "True", nullptr, 0, 0, kArt},
      {"FontFrontArtText12", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText11", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText10", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText13", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText16", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText17", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText14", B, "False", nullptr, 0, 0, kArt},
      {"FontFrontArtText15", B, "False", nullptr, 0, 0, kArt},
      {"Font_3D_ArtText_Metal", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Ruby", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_ICE", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Metal_blue", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Grid", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Apple", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Zebra", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Gold_lattice", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_Gold_Wave", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_gold_lattice_r360", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_steel_twist", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_green_fur_r360", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_gold_fur_bend", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_glass_melt", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_gold_melt", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_mirror_melt", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_stripe_spherify", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_gold_spherify", B, "False", nullptr, 0, 0, kArt3D},
      {"Font_3D_ArtText_yellow_wave", B, "False", nullptr, 0, 0, kArt3D},
      {"shadowwidth", N, "0", nullptr, 0, 10},
      {"LetterLineWidth", N, "0", nullptr, 0, 100},
      {"LetterLineColor", C, "0,0,0"},
      {"Font_3D_ArtText_Enabled", B, "False"},
      {"LetterHeightScale", N, "100", nullptr, 1, 1000},
  };
  auto group = MakeSettingGroup(TSettingGroup::DynamicText, "Tdynamictextform");
  AddSettingRows(group, rows);
  return group;
}

// Builds the options group. The page post and slide bar start at small sizes and are laid out only
// by the reset. After a reset, the page post spans x 25 to 25 + 400 = 425, and the slide bar
// starts at x 450, leaving a 25-pixel gap; both are 600 high, starting at y 100.
TSettingGroupDef BuildOptionsGroup() {
  // kSideBar joins the three Theme_Slidebat flags, with Normal on. kBackground joins four page
  // background flags: transparent, solid and image here, and gradient further down the table.
  // Transparent is on at start, and the reset turns solid on.
  constexpr int kSideBar = 1, kBackground = 2;
  // This is the top index of ThemeListEntries(), computed once on the first call. An empty theme
  // list leaves only -1 for "SWFOption_Webpage_Index".
  static const int kThemeMax = int(ThemeListEntries().size()) - 1;
  // Rows with defaults:: values take their text from those shared constants. "htmltitleedit" uses
  // the same constant for both its start value and its reset value.
  static const TSettingRow rows[] = {
      {"Theme_Slidebat_Normal", B, "True", "True", 0, 0, kSideBar},
      {"Theme_Slidebat_Bottom", B, "False", nullptr, 0, 0, kSideBar},
      {"Theme_Slidebat_Without", B, "False", nullptr, 0, 0, kSideBar},
      {"PagePost_posx", N, "10", "25", 0, 3000},
      {"PagePost_posy", N, "20", "100", 0, 10000},
      {"PagePost_Width", N, "30", "400", 30, 3000},
      {"PagePost_Height", N, "30", "600", 30, 3000},
      {"SlideBar_posX", N, "10", "450", 0, 3000},
      {"SlideBar_posY", N, "20", "100", 0, 10000},
      {"SlideBar_Width", N, "30", "150", 30, 3000},
      {"SlideBar_Height", N, "30", "600", 30, 3000},
      {"SWFOption_Webpage_Index", I, "-1", "0", -1, kThemeMax},
      {"preloadindex", I, "-1", "0", -1, 10},
      {"bgsound", T, "None", "None"},
      {"bgsoundoption", I, "0", nullptr, -1, 1},
      {"bgsoundcontroly", N, "10", nullptr, 0, 2000},
      {"bgsoundcontrolx", N, "10", nullptr, 0, 2000},
      {"bgsoundcontrol", I, "-1", "0", -1, 7},
      {"bgsoundcontrolshadow", B, "True", "True"},
      {"SWFWidth", N, "800", nullptr, 10, 2000},
      {"SWFHeight", N, "200", nullptr, 10, 5000},
      {"SpeedFPS", N, "12", nullptr, 4, 60},
      {"PageBackGroundTransparentEnabled", B, "True", nullptr, 0, 0, kBackground},
      {"PageBackGroundSolidEnabled", B, "False", "True", 0, 0, kBackground},
      {"PageBackGroundImageEnabled", B, "False", nullptr, 0, 0, kBackground},
      {"PageBackGroundSolidColor", C, "0,0,0"},
      {"PageBackGroundImageEdit", T, "None"},
      {"buttonurlenabled0", B, "False", "False"},
      {"buttonurl0", T, defaults::kLinkUrl},
      {"buttontarget0", I, "0", nullptr, -1, 3},
      {"htmltitleedit", T, defaults::kPageTitle, defaults::kPageTitle},
      {"PageBackGroundGradientStartColor", C, "128,128,128"},
      {"PageBackGroundGradientEndColor", C, "192,192,192"},
      {"PageBackGroundGradientType", I, "0", nullptr, -1, 5},
      {"PageBackGroundGradientRotation", N, "45", nullptr, 0, 360},
      {"PageBackGroundGradientEnabled", B, "False", nullptr, 0, 0, kBackground},
      // The theme's page background picture; "Default" and "Defalut" (the
      // reset's spelling) stand for the theme's own.
      {"html_background_image_edit", T, "Default", "Defalut"},
      // The published page for visitors: its description (empty: the first
      // static or HTML text), the site's address (empty: none) and its icon
      // ("None": drawn from the page).
      {"htmldescriptionedit", W, "", ""},
      {"htmlsiteaddressedit", T, "", ""},
      {"htmliconedit", T, "None", "None"},
  };
  auto group = MakeSettingGroup(TSettingGroup::Options, "TSWFOptionForm");
  AddSettingRows(group, rows);
  return group;
}

}  // namespace marvique
