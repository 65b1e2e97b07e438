#pragma once
// TFlashText: a text character in one font, one colour and one height.
//
// The static form (DefineText, or DefineText2 for a colour with alpha) is one
// line of glyphs of an embedded font, laid out here: AddText anchors 8-bit
// text at a point with an alignment (0 left, 1 right, 2 centre, 3 justified,
// treated as centre), AddTextBox puts UTF-16 text at the top left of a box.
// The dynamic form (DefineEditText, made by AddEditText) is a text field the
// player lays out itself, with a device font or the embedded glyphs of a font.
//
//   TFlashFont& font = movie.AddFont({"Arial", 24});
//   TFlashText& title = movie.AddText("Welcome", 0xFF0000FF, 2, {200, 20}, font);  // red, centred on x 200
//   movie.PlaceObject(&title, 1);
//   TFlashFont& sans = movie.AddFont({"_sans", 14}, true);
//   TFlashText& field = AddEditText(movie, u"Loading...", 0xFF000000, {10, 60, 300, 90}, sans);
//   field.Edit.VariableName = "status";
//
// Coordinates are in the movie's units (pixels in a movie that works in
// pixels); the fields hold twips. Colours are 0xAABBGGRR.

#include <cstdint>
#include <memory>
#include <string>

#include "authoring/FlashObject.h"
#include "swf/SWFValues.h"

namespace marvique {

class TFlashFont;
class TSWFDefineText;
class TSWFDefineEditText;

// The settings of a dynamic text field (DefineEditText); margins, indent and
// leading in twips.
struct TFlashEditSettings {
  std::string VariableName;  // 8-bit system text
  bool WordWrap = false, Multiline = false, Password = false, ReadOnly = true;
  bool NoSelect = false, Border = false, HTML = false, AutoSize = false;
  uint16_t MaxLength = 0;  // 0: no limit
  uint16_t LeftMargin = 0, RightMargin = 0, Indent = 0;
  int16_t Leading = 0;
};

class TFlashText : public TFlashVisualObject {
 public:
  // Static 8-bit text anchored at `origin`; its characters are added to the
  // font, which is marked used by a static text and given layout.
  TFlashText(TFlashMovie* owner, uint8_t alignment, TPoint origin, TFlashFont& font, uint32_t color,
             std::string text);
  // Static UTF-16 text at the top left of `rect`; its characters are added to the font.
  TFlashText(TFlashMovie* owner, TRect rect, TFlashFont& font, uint32_t color, std::u16string text);
  // A dynamic text field over `rect` (see AddEditText).
  static std::unique_ptr<TFlashText> CreateEditText(TFlashMovie* owner, TRect rect, TFlashFont& font,
                                                    uint32_t color, std::u16string text);
  TFlashText(const TFlashText&) = delete;
  TFlashText& operator=(const TFlashText&) = delete;

  // 3 for static text; the edit-text tag's (4, 6 with AutoSize) for a field.
  uint8_t MinVersion() const override;
  // Static text: nothing for an empty text, else DefineText or DefineText2.
  // A field: DefineEditText.
  void WriteToStream(TBitsEngine& be) override;

  // Also switches the font's layout on (its metrics place the text).
  void SetAlignment(uint8_t alignment);
  // The text matrix, identity until first used.
  TSWFMatrix& Matrix();
  bool HasMatrix() const { return matrix_ != nullptr; }
  // The box the static text occupies, in twips: Bounds for a box, the
  // measured and aligned extent for an anchored text.
  TSWFRect TextBounds() const;
  // The static tag as it would be written (nothing for an empty text).
  std::unique_ptr<TSWFDefineText> BuildTextTag() const;
  std::unique_ptr<TSWFDefineEditText> BuildEditTextTag() const;

  TFlashFont* Font;         // not owned
  std::string Text;         // 8-bit text (AddText)
  std::u16string WideText;  // UTF-16 text (AddTextBox, AddEditText)
  TSWFRGBA Color{true};
  uint16_t FontHeight;  // twips, initially the font's Size
  uint8_t Alignment = 0;
  bool Anchored = false;
  int32_t X = 0, Y = 0;       // twips: the anchor, or the box's left and top
  TSWFRect Bounds;            // twips: the box
  int32_t LetterSpacing = 0;  // twips added to every advance
  bool EditText = false;      // written as DefineEditText
  TFlashEditSettings Edit;    // the field's settings when EditText

 private:
  TFlashText(TFlashMovie* owner, TFlashFont& font, uint32_t color);
  bool IsWide() const { return !WideText.empty(); }

  std::unique_ptr<TSWFMatrix> matrix_;
};

// Adds a dynamic text field to the movie (the next character id). With a
// device font the player draws the text in a face of its own; with an
// embedded font the text's characters are added to it and drawn from its
// glyphs.
TFlashText& AddEditText(TFlashMovie& movie, const std::u16string& text, uint32_t color, TRect rect,
                        TFlashFont& font);

}  // namespace marvique
