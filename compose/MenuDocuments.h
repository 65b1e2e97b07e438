#pragma once
// The menu element's styles and the XML document each style's component
// reads from its holder's member xmldata.
//
//   TMenuStyle style = ChosenMenuStyle(project.Settings());
//   std::string file = MenuComponentFile(style, HoldsRightToLeftScript(lines));  // "albumboader\\menu_h.swf"
//   std::string xml = FittedMenuDocument(style, project, lines);                  // "<menu>...</menu>"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "project/SiteProject.h"

namespace marvique {

// The twelve styles of the menu editor, and no style at all.
enum class TMenuStyle {
  None,
  ColourLeft,
  ColourRight,
  MultiLevelHorizontal,
  MultiLevelVertical,
  TickerBlack,
  TickerWhite,
  TwoLevelHorizontal,
  Select1,
  Select2,
  Select3,
  DropDown,
  TwoLevelVertical,
};

// The first checked style radio button, in the order the menu editor lists
// them; None when none is checked.
TMenuStyle ChosenMenuStyle(const TSettingStore& settings);

// The component of a style, relative to the program folder ("albumboader\\menu.swf").
std::string MenuComponentFile(TMenuStyle style, bool rightToLeft);

// A colour setting (red in the lowest byte) as "0xRRGGBB".
std::string MenuHex(int32_t settingColour);
// The grey that reads on a colour: "0x404040" on light colours, "0xA0A0A0"
// on dark ones, "0xFFFFFF" and "0x000000" in between.
std::string ContrastGrey(int32_t settingColour);

// A label or link as an XML attribute value or as text of an HTML string:
// "&", "<", ">" and '"' become entities. Other characters stay as they are
// (the document is pushed as UTF-8).
std::string MenuXmlText(const std::string& text);

// The document of the style for the first `count` items of `lines`.
std::string MenuDocument(TMenuStyle style, const TSiteProject& project, const std::vector<std::string>& lines,
                         size_t count);
// The document of all items, or of as many leading items as fit into
// `limit` bytes, so that a long list is cut between items and the
// document stays whole.
std::string FittedMenuDocument(TMenuStyle style, const TSiteProject& project,
                               const std::vector<std::string>& lines, size_t limit);

}  // namespace marvique
