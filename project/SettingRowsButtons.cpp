// Setting tables of the button editor and of the 3D carousel editor.

#include "project/SettingCatalog.h"

#include <string>

namespace marvique {

namespace {
// Single-letter aliases of the setting kinds keep each row on one line.
constexpr auto N = TSettingKind::Number, B = TSettingKind::Flag, I = TSettingKind::Choice,
               C = TSettingKind::Colour, T = TSettingKind::Text, W = TSettingKind::WideText;

// "On Click Goto Link", "Show Memo Panel" and "Show Image" of one button form a radio group.
constexpr int kClick = 1;
using namespace choices;
}  // namespace

// Each button n from 1 to 20 gets its 21 settings and its image file, then, from button 2 on, its
// two offsets; the link-button rows and the bar rows follow once. In perButton,
// "buttonlinkcheckbox" starts False for button 1 and True for the others; the caption reset gives
// "" to buttons 1 to 7 and "~" to buttons 8 onward; the memo image reset gives photo01 to photo04
// to buttons 1 to 4 and flashlogo.jpg to the rest. Rows without a reset value are kept by the
// reset.
TSettingGroupDef BuildButtonGroup() {
  // The 21 settings every button 1 to 20 has ("{b}": "3" or "_13").
  static const TSettingRow perButton[] = {
      {"buttonimage{b}", T, "None", "None"},
      {"buttonurl{b}", T, defaults::kLinkUrl},
      {"buttontarget{b}", I, "0", nullptr, -1, 3},
      {"buttonindex{b}", I, "-1", "0", -1, kButtonEditorStyleMax},
      {"buttonlinkcheckbox{b}", B, "False|True", "True", 0, 0, kClick},
      {"buttonmemocheckbox{b}", B, "False", "False", 0, 0, kClick},
      {"buttonimagecheckbox{b}", B, "False", "False", 0, 0, kClick},
      {"buttontext{b}", W, "Link{n}", "|||||||~"},  // the reset empties the captions of buttons 1 to 7
      {"buttonmemoeffect{m}", I, "-1", "0", -1, kMemoStyleMax},
      {"buttonmemoimagefilename{b}", T, "None", "photo01.jpg|photo02.jpg|photo03.jpg|photo04.jpg|flashlogo.jpg"},
      {"buttonmemoimageheight{b}", N, "100", "75", 20, 1000},
      {"buttonmemoimagewidth{b}", N, "100", "100", 20, 1000},
      {"buttonmemoimageposition{b}", I, "0", "0", -1, 1},
      {"buttonmemolinkURL{b}", T, defaults::kLinkUrl, defaults::kLinkUrl},
      {"buttonmemolinkTarget{b}", I, "0", "0", -1, 3},
      {"buttonmemolinkdisplay{b}", W, defaults::kLinkCaption, defaults::kLinkCaption},
      {"buttonmemotopicfontsize{b}", N, "16", "16", 6, 256},
      {"buttonmemomemofontsize{b}", N, "10", "10", 6, 256},
      {"buttonmemotopicfontsizedefault{b}", B, "True", "True"},
      {"buttonmemomemofontsizedefault{b}", B, "True", "False"},
      {"button_hint_Text{b}", W, "Hint Text for Link1", "Button{n} Hint Text"},
  };
  // "{n}" rather than "{b}": button 13 gives "button_image_file_13".
  static const TSettingRow imageFile[] = {
      {"button_image_file_{n}", W, "None", "None"},
  };
  // Buttons 2 to 20 stand at offsets from button 1; the reset spaces them 10 apart.
  static const TSettingRow offsets[] = {
      {"button_offset_x{n}", N, "0", "20|30|40|50|60|70|80|90|100|110|120|130|140|150|160|170|180|190|200",
       -1000, 1000},
      {"button_offset_y{n}", N, "0", "20|30|40|50|60|70|80|90|100|110|120|130|140|150|160|170|180|190|200",
       -1000, 1000},
  };
  // The two link buttons: the slideshow link (8, offsets 88) and the image-menu link (21).
  static const TSettingRow linkButtons[] = {
      {"buttonindex8", I, "-1", "0", -1, kButtonEditorStyleMax},
      {"buttontext8", W, "SlideShow"},
      {"button_hint_Text8", W, "Hint Text for Link1"},
      {"button_image_file_88", W, "None", "None"},
      {"button_offset_x88", N, "0", "220", -1000, 1000},
      {"button_offset_y88", N, "0", "220", -1000, 1000},
      {"buttonindex21", I, "-1", "0", -1, kButtonEditorStyleMax},
      {"buttontext21", W, "SlideShow"},
      {"button_hint_Text21", W, "Hint Text for Link1"},
      {"button_image_file_21", W, "None", "None"},
      {"button_offset_x21", N, "0", "210", -1000, 1000},
      {"button_offset_y21", N, "0", "210", -1000, 1000},
  };
  // These rows have no placeholders and are added once as slot 0; the colour values become
  // 16777215 and 16711680.
  static const TSettingRow bar[] = {
      {"buttonfontcolor", C, "255,255,255"},
      {"buttontextposition", I, "0", "0", -1, 3},
      {"buttonzoom1", N, "100", nullptr, 10, 500},
      {"buttonshadow", B, "True", "True"},
      {"ButtonHint_All", B, "True", "True"},
      {"buttonmouseoversound", T, "dee.wav"},
      {"buttonx1", N, "10", nullptr, 0, 1000},
      {"buttony1", N, "10", nullptr, 0, 1000},
      {"buttonmemopanelwidth", N, "100", "100", 20, 1000},
      {"buttonmemopanelheight", N, "100", "100", 20, 1000},
      {"buttonmemoposx", N, "10", "10", 0, 1000},
      {"buttonmemoposy", N, "10", "10", 0, 1000},
      {"buttonmemohtml", B, "True", "False"},
      {"button_memo_panel_action_id", I, "1", "0", -1, 1},
      {"buttonmemo1default", B, "True", "True"},
      {"buttonimagebordercolor", C, "0,0,255"},
      {"buttonimageroundrect", B, "True", "True"},
      {"buttonimagebordereffect", I, "-1", "2", -1, kBorderMax},
      {"ButtonimageBordershadow", B, "True", "True"},
      {"buttonimagecrop", B, "True"},
      {"buttonimageshape", I, "-1", "0", -1, 4},
      {"button_image_icon_position", I, "0", "0", -1, 4},
      {"button_image_icon_zoom", N, "100", "70", 1, 500},
      {"buttontextHV", I, "0", "0", -1, 2},
      {"buttontextstep", N, "10", "5", -1000, 1000},
  };
  // No file prefix; the last argument marks the group's choices as also holding a free text.
  auto group = MakeSettingGroup(TSettingGroup::Button, "Tbuttonform", "", true);
  for (int n = 1; n <= 20; ++n) {
    // The index n - 1 picks per-slot values, and "{m}" drops the number for button 1 only:
    // "buttonmemoeffect", "buttonmemoeffect3", "buttonmemoeffect_13".
    AddSettingSlot(group, perButton, n, n - 1);
    AddSettingSlot(group, imageFile, n, n - 1);
    // The index n - 2 gives button 2 the first offset, 20, and button 20 the last, 200.
    if (n >= 2) AddSettingSlot(group, offsets, n, n - 2);
  }
  // The names "buttonindex8" and "buttonindex21" differ from "buttonindex_8" made by "{b}" and
  // from any per-button name, so the catalogue's duplicate check passes.
  AddSettingRows(group, linkButtons);
  AddSettingRows(group, bar);
  return group;
}

// Twenty carousel items with the same values each, then the carousel rows once, all under the
// prefix "d3buttonform_". Names mix the numberings: item 13 has "buttonurl_13" but
// "button_hint_Text13" and caption "Link13".
TSettingGroupDef BuildD3ButtonGroup() {
  static const TSettingRow perItem[] = {
      {"buttonurl{b}", T, defaults::kLinkUrl},
      {"buttontarget{b}", I, "0", nullptr, -1, 3},
      {"buttonindex{b}", I, "-1", "0", -1, kCarouselStyleMax},
      {"buttontext{b}", W, "Link{n}"},
      {"button_hint_Text{n}", W, "Hint Text for Link{n}"},
      {"button_image_file_{n}", W, "None", "None"},
  };
  static const TSettingRow carousel[] = {
      {"button_image_icon_position", I, "0", "0", -1, 4},
      {"button_image_icon_zoom", N, "100", "70", 1, 500},
      {"buttonfontcolor", C, "255,255,255"},
      {"buttonradius", N, "300", "300", 30, 2000},
      {"buttonx1", N, "10", "10", 0, 1000},
      {"buttony1", N, "10", "10", 0, 10000},
      {"buttonshadow", B, "True"},
      {"ButtonHint_All", B, "True"},
      {"buttonyscroll", N, "25", "25", -200, 200},
      {"buttonzoom1", N, "100", nullptr, 10, 500},
      {"buttontextHV", I, "0", "0", -1, 1},
  };
  // Equivalent to adding slot n at index n - 1 for n from 1 to 20; no row here lists values per
  // slot.
  static constexpr int items[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  auto group = MakeSettingGroup(TSettingGroup::D3Button, "Td3_button_form", "d3buttonform_", true);
  AddSettingRows(group, perItem, items);
  AddSettingRows(group, carousel);
  return group;
}

}  // namespace marvique
