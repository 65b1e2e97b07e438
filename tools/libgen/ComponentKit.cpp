/*
 * Turns colours, script files, sprites and shapes into objects of the movie being built, so
 * component generators can stay short. A frame script comes from a .as file with the style
 * parameters set before it, and is compiled straight into the actions of the frame under
 * construction. Shapes are added to the movie's own list and handed back by reference for the
 * caller to fill, place or group with Clip. Every helper works on the current frame, so placing
 * and scripting must happen before that frame's ShowFrame.
 */
#include "tools/libgen/ComponentKit.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "authoring/FlashFont.h"
#include "tools/libgen/ScriptCompiler.h"

namespace marvique::libgen {

// Each uint8_t cast keeps the low byte of its shift, so bits above the 24 colour bits are dropped.
TSWFRGBARec Colour(uint32_t rgb, uint8_t alpha) {
  return MakeRGBA(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha);
}

// Swaps red and blue and sets the top byte opaque: 0x336699 becomes 0xFF996633.
uint32_t TextColour(uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::string ComponentScript(std::string_view name, const TScriptParams& params) {
  std::filesystem::path file = std::filesystem::path(MARVIQUE_LIBGEN_SCRIPTS) / (std::string(name) + ".as");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file counts as unreadable too, so a script can never compile to nothing unnoticed.
  if (!in || text.str().empty()) throw std::runtime_error("Cannot read the component script " + file.string());
  // The parameters share the first line, so the compiler's line numbers
  // are those of the file.
  std::string source;
  // Each pair becomes "this.member = value; " with no newline, and the value is pasted verbatim,
  // so a string value must bring its own quotes.
  for (const auto& [member, value] : params) source += "this." + member + " = " + value + "; ";
  return source + text.str();
}

void AddFrameScript(TFlashMovie& movie, const std::string& source) {
  CompileScript(source, movie.FrameActions().Actions());
}

void AddFrameScript(TFlashSprite& sprite, const std::string& source) {
  CompileScript(source, sprite.FrameActions().Actions());
}

TFlashSprite& Clip(TFlashMovie& movie, std::initializer_list<TFlashVisualObject*> parts) {
  TFlashSprite& sprite = movie.AddSprite();
  // Parts go in at depths 1, 2, 3 in list order, so later parts are drawn above earlier ones.
  uint16_t depth = 1;
  for (TFlashVisualObject* part : parts) sprite.PlaceObject(part, depth++);
  // Closes the sprite's only frame; anything added to the sprite after this lands in a second
  // frame.
  sprite.ShowFrame();
  return sprite;
}

namespace {

// An empty name leaves the placement unnamed, and (0, 0) sets no translation at all rather than an
// explicit one.
TFlashPlaceObject& Named(TFlashPlaceObject& place, const std::string& name, int32_t x, int32_t y) {
  if (!name.empty()) place.SetName(name);
  if (x != 0 || y != 0) place.SetTranslate(x, y);
  return place;
}

}  // namespace

TFlashPlaceObject& Place(TFlashMovie& movie, TFlashVisualObject& visual, uint16_t depth,
                         const std::string& name, int32_t x, int32_t y) {
  return Named(movie.PlaceObject(&visual, depth), name, x, y);
}

TFlashPlaceObject& Place(TFlashSprite& sprite, TFlashVisualObject& visual, uint16_t depth,
                         const std::string& name, int32_t x, int32_t y) {
  return Named(sprite.PlaceObject(&visual, depth), name, x, y);
}

TFlashText& DeviceText(TFlashMovie& movie, const std::u16string& text, uint32_t rgb, TRect rect, int32_t size,
                       bool bold, uint8_t alignment) {
  // One device font per weight serves every field of the movie; each field
  // carries its own height.
  TFlashFont* font = nullptr;
  // Only the weight has to match, not the size; when several fonts match, the last one in the list
  // is taken.
  for (TFlashFont* f : movie.FontList())
    if (f->DeviceFont && f->FontName == "_sans" && f->Bold == bold) font = f;
  // The new font takes the size of the first field that needs it, but each later field overrides
  // the height with its own size.
  if (!font) font = &movie.AddFont({"_sans", size, bold, false, 1}, true);
  TFlashText& field = AddEditText(movie, text, TextColour(rgb), rect, *font);
  // SWF text heights are in twips, 20 per pixel, so a size of 12 becomes 240.
  field.FontHeight = uint16_t(size * 20);
  field.Alignment = alignment;
  field.Edit.NoSelect = true;
  return field;
}

TFlashShape& FilledRect(TFlashMovie& movie, TRect r, TSWFRGBARec fill, int32_t radius) {
  // A radius of 0 or less gives a square-cornered rectangle.
  TFlashShape& shape = radius > 0 ? movie.AddRoundRect(r.Left, r.Top, r.Right, r.Bottom, radius)
                                  : movie.AddRectangle(r.Left, r.Top, r.Right, r.Bottom);
  shape.SetSolidFill(fill);
  return shape;
}

TFlashShape& GradientRect(TFlashMovie& movie, TRect r, TSWFRGBARec top, TSWFRGBARec bottom, int32_t radius) {
  TFlashShape& shape = radius > 0 ? movie.AddRoundRect(r.Left, r.Top, r.Right, r.Bottom, radius)
                                  : movie.AddRectangle(r.Left, r.Top, r.Right, r.Bottom);
  // The -90 angle turns the default gradient so it runs from the top colour down to the bottom
  // colour.
  shape.AddLinearGradient(top, bottom, -90);
  return shape;
}

TFlashShape& FilledCircle(TFlashMovie& movie, int32_t cx, int32_t cy, int32_t r, TSWFRGBARec fill) {
  TFlashShape& shape = movie.AddCircle(cx, cy, r);
  shape.SetSolidFill(fill);
  return shape;
}

TFlashShape& FilledPolygon(TFlashMovie& movie, const std::vector<TPoint>& points, TSWFRGBARec fill) {
  TFlashShape& shape = movie.AddPolygon(points);
  shape.SetSolidFill(fill);
  return shape;
}

TFlashShape& OutlineRect(TFlashMovie& movie, TRect r, uint16_t width, TSWFRGBARec line, int32_t radius) {
  TFlashShape& shape = radius > 0 ? movie.AddRoundRect(r.Left, r.Top, r.Right, r.Bottom, radius)
                                  : movie.AddRectangle(r.Left, r.Top, r.Right, r.Bottom);
  shape.SetLine(width, line);
  return shape;
}

}  // namespace marvique::libgen
