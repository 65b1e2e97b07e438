/*
 * Turns builder values into action records that configure a component through its holder sprite,
 * and builds the holder and picture sprites those components use. Text is cleaned to valid UTF-8
 * and capped, and colours are reordered to 0xRRGGBB. Each action pattern pushes its operands in
 * the order the matching record takes them. Every value goes through PushValue, so long strings
 * are split and joined again for all patterns. Holders and exported pictures both end their
 * timeline through FinishHolder.
 */
#include "compose/ComponentProtocol.h"

#include <stdexcept>

#include "authoring/FlashShape.h"
#include "project/CharacterReferences.h"
#include "project/TextCodec.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {

// Valid UTF-8 without zero characters, cut after at most `limit` bytes at a
// character boundary.
std::string CleanUtf8(std::string_view utf8, size_t limit) {
  std::string out;
  out.reserve(std::min(utf8.size(), limit));
  std::string one;
  // Each code point is encoded into `one` first so its byte length is known, and the loop stops at
  // the first character that would pass limit, so the result never ends inside a character; with
  // npos, as DocumentValue passes, nothing is cut.
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    if (c == 0) continue;
    // Surrogate code points cannot be encoded in UTF-8, so they become U+FFFD.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    one.clear();
    AppendCodePoint(one, c);
    if (out.size() + one.size() > limit) break;
    out += one;
  }
  return out;
}

// The longest prefix of valid UTF-8 `text` from `pos` of at most `limit`
// bytes that ends on a character boundary.
size_t PieceLength(const std::string& text, size_t pos, size_t limit) {
  size_t end = std::min(text.size(), pos + limit);
  while (end > pos && end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
  return end - pos;
}

// Pushes a value; a string too long for one action record goes in pieces
// joined with Add2.
void PushValue(TFlashActionScript& script, const TPushVariant& value) {
  const std::string* text = std::get_if<std::string>(&value);
  if (!text || text->size() <= kMaxPushedText) {
    script.Push(value);
    return;
  }
  size_t pos = 0;
  bool first = true;
  while (pos < text->size()) {
    size_t n = PieceLength(*text, pos, kMaxPushedText);
    script.Push(text->substr(pos, n));
    // Each piece after the first is joined to the string already on the stack, so 60 000 ASCII
    // bytes go as 25 499, 25 499 and 9 002 bytes with two Add2 records, leaving one string.
    if (!first) script.Add2();
    first = false;
    pos += n;
  }
}

}  // namespace

// ---------------------------------------------------------------- encodings

std::string PushedText(std::string_view utf8) { return CleanUtf8(utf8, kMaxPushedText); }

std::string MarkupText(std::string_view utf8) { return EncodeCharacterReferences(utf8); }

std::string MarkupPlainText(std::string_view utf8) { return MarkupText(HtmlEscaped(utf8)); }

std::string MarkupCDataHtml(std::string_view utf8) {
  std::string text = MarkupText(utf8);
  // After a replacement, "]]&gt;" fills at to at+5, so searching on from at+3 does not find it
  // again.
  for (size_t at = text.find("]]>"); at != std::string::npos; at = text.find("]]>", at + 3))
    text.replace(at + 2, 1, "&gt;");
  return text;
}

int32_t ColourNumber(int32_t settingColour) {
  uint32_t c = static_cast<uint32_t>(settingColour);
  // Swaps the lowest and third bytes and drops the top byte: a setting of 0x0000FF becomes
  // 0xFF0000.
  return static_cast<int32_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

std::string MarkupColour(int32_t settingColour) { return PageColourText(settingColour); }

TPushVariant TextValue(std::string_view utf8) { return PushedText(utf8); }
TPushVariant IntegerValue(int32_t value) { return int64_t{value}; }
TPushVariant BooleanValue(bool value) { return value; }
TPushVariant ColourValue(int32_t settingColour) { return int64_t{ColourNumber(settingColour)}; }
TPushVariant DocumentValue(std::string_view utf8) { return CleanUtf8(utf8, std::string::npos); }

// ---------------------------------------------------------------- patterns

void SetMember(TFlashActionScript& script, const std::string& name, const TPushVariant& value) {
  SetChildMember(script, {}, name, value);
}

void SetChildMember(TFlashActionScript& script, const std::vector<std::string>& childPath,
                    const std::string& name, const TPushVariant& value) {
  script.PushThisPath(childPath);
  script.Push(name);
  PushValue(script, value);
  script.SetMember();
}

void CallMethod(TFlashActionScript& script, const std::vector<std::string>& childPath,
                const std::string& method, const std::vector<TPushVariant>& args) {
  // Arguments go last to first, then their count; the final Pop drops the method's return value so
  // nothing is left on the stack.
  for (auto it = args.rbegin(); it != args.rend(); ++it) PushValue(script, *it);
  script.Push(static_cast<int64_t>(args.size()));
  script.PushThisPath(childPath);
  script.Push(method);
  script.CallMethod();
  script.Pop();
}

void SetVariable(TFlashActionScript& script, const std::string& name, const TPushVariant& value) {
  script.Push(name);
  PushValue(script, value);
  script.SetVariable();
}

// The inner GetVariable reads the variable's value, which GetMember then uses as the member name
// on this.
void PushMemberNamedBy(TFlashActionScript& script, const std::string& variable) {
  script.PushThisPath({});
  script.Push(variable);
  script.GetVariable();
  script.GetMember();
}

// ---------------------------------------------------------------- holders

TFlashSprite& AddHolder(TFlashMovie& movie) { return movie.AddSprite(); }

TFlashPlaceObject& PlaceComponent(TFlashSprite& holder, TFlashExternalMovie& component, uint16_t depth,
                                  const std::string& instanceName) {
  if (!component.Sprite) throw std::logic_error("PlaceComponent: the component was not imported as a sprite");
  TFlashPlaceObject& place = holder.PlaceObject(component.Sprite.get(), depth);
  if (!instanceName.empty()) place.SetName(instanceName);
  return place;
}

void FinishHolder(TFlashSprite& holder, uint16_t framesBeforeStop) {
  // With 0 the stop action lands in the holder's first frame; with 1, as ExportPictureSprite
  // passes, frame 1 shows the content and frame 2 stops.
  if (framesBeforeStop > 0) holder.ShowFrame(framesBeforeStop);
  holder.FrameActions().Stop();
  holder.ShowFrame();
}

// ---------------------------------------------------------------- pictures

std::string LinkageName(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

TFlashSprite& ExportPictureSprite(TFlashMovie& movie, const TFlashIDObject& image, uint16_t width,
                                  uint16_t height, const std::string& linkageName) {
  TFlashShape& frame = movie.AddRectangle(0, 0, width, height);
  frame.AddImageFill(image, width, height, ifmFit);
  TFlashSprite& sprite = movie.AddSprite(&frame);
  FinishHolder(sprite, 1);
  // The export by character id lets a component's attachMovie create the sprite under linkageName.
  movie.ExportAsset(linkageName, sprite.GetCharacterId());
  return sprite;
}

}  // namespace marvique
