#pragma once
// The button styles and the memo panel styles: the rows of the style lists
// of the button and carousel editors, the template each row names, the size
// of its face and whether it has a roll-over face; the captions of the memo
// style list and the text area of the panel templates. The bar builder, the
// editors and the library generator read the same tables.
//
//   const TButtonStyle& style = ButtonStyle(33);   // "BlankBox", 136 x 41, no over face
//   std::string face = ButtonStyleName(1);         // "Button1_1"; its over face "Button1_1over"

#include <cstdint>
#include <optional>
#include <string>

namespace marvique {

// Rows 0 ("None") to 137 of the carousel's list; the button editor uses 0 to 112.
inline constexpr int kButtonStyleRows = 138;
inline constexpr int kButtonEditorStyleRows = 113;
inline constexpr int kBlankBoxRow = 33;

struct TButtonStyle {
  int width = 0, height = 0;  // pixels; 0 x 0: from the template's frame
  bool hasOver = false;       // a roll-over face "<name>over" exists
  int caption = 0;            // default caption position: 0 Center, 1 Right, 2 Bottom, 3 Top
};

// The template name of a row ("Button1_1" ... "NewButton25"); "None" for 0
// and for rows outside the list.
std::string ButtonStyleName(int row);
// The face of a row; rows above 112 take their size from the template.
TButtonStyle ButtonStyle(int row);

// ---- memo panels ("panel" + s + "_p", s = 0 to 103)

inline constexpr int kMemoStyleRows = 104;

// The memo style picker's caption of a row ("Shadow Only", "Panel1", "Page1-5 (1Memo)" ...).
// Captions ending in "*" close with the template's own animation.
std::string MemoStyleCaption(int row);
bool MemoStyleClosesItself(int row);
// The template of a memo style: "panel" + row + "_p".
std::string MemoPanelTemplate(int row);
// The top left corner of the text area of the page layouts whose text does
// not start at the template's top left (rows 57 to 69), or nothing.
struct TPanelOrigin {
  int left = 0, top = 0;
};
std::optional<TPanelOrigin> MemoTextOrigin(int row);

}  // namespace marvique
