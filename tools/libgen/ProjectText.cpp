/*
 * Builds a template project's text in separate buffers: fonts, setting records, text blocks and up
 * to three animated texts. Text joins them in that fixed order behind a byte-order mark, whatever
 * order the builder calls came in. Set, Block and AnimatedText check their names against the
 * setting catalogue or a fixed tag list, and each throws std::invalid_argument before storing
 * anything, so a failing call leaves the builder unchanged. Values are written without escaping;
 * CheckValue and Block's closing-tag test keep a value from ending its own record early.
 */
#include "tools/libgen/ProjectText.h"

#include <set>
#include <stdexcept>

#include "project/SettingCatalog.h"

namespace marvique::libgen {

namespace {

constexpr std::string_view kCarouselPrefix = "d3buttonform_";

bool IsSetting(std::string_view name) {
  // A prefixed name is looked up in the D3Button group with the prefix stripped, so
  // "d3buttonform_X" is checked as "X"; every other name is checked against all other groups, so a
  // carousel name without its prefix is rejected.
  if (name.starts_with(kCarouselPrefix))
    return SettingGroupDef(TSettingGroup::D3Button).Find(name.substr(kCarouselPrefix.size())) >= 0;
  for (TSettingGroup group : SettingReadOrder())
    if (group != TSettingGroup::D3Button && SettingGroupDef(group).Find(name) >= 0) return true;
  return false;
}

const std::set<std::string, std::less<>>& BlockTags() {
  // Built once on first use; std::less<> lets count take the string_view directly, without
  // building a std::string.
  static const std::set<std::string, std::less<>> tags = [] {
    std::set<std::string, std::less<>> t{"Shopping_Memo", "Shopping_Memo_Cat", "MemoListbox1", "Photos", "3D_Photos",
                                         "NewsReader"};
    // This gives StaticMemo1–7, ButtonMemo1–7 and TextMemo1–6; from 8 to 20 the button memos are
    // spelt with an underscore (ButtonMemo_8).
    for (int k = 1; k <= 7; ++k) t.insert("StaticMemo" + std::to_string(k)), t.insert("ButtonMemo" + std::to_string(k));
    for (int k = 1; k <= 6; ++k) t.insert("TextMemo" + std::to_string(k));
    for (int k = 8; k <= 20; ++k) t.insert("ButtonMemo_" + std::to_string(k));
    return t;
  }();
  return tags;
}

std::string Record(std::string_view name, std::string_view value) {
  return "<Name>" + std::string(name) + "</Name><Value>" + std::string(value) + "</Value>";
}

std::string FontRecords(std::string_view suffix, std::string_view face, int size, bool bold, bool italic,
                        const std::string& lineEnd) {
  const std::string s(suffix);
  // The size record is always written, bold and italic only when true, and the name last. Suffix
  // "Menu", Arial 12 bold gives FontSizeMenu 12, FontBoldMenu True, FontNameMenu Arial.
  std::string text = "<FontSize" + s + ">" + std::to_string(size) + "</FontSize" + s + ">" + lineEnd;
  if (bold) text += "<FontBold" + s + ">True</FontBold" + s + ">" + lineEnd;
  if (italic) text += "<FontItalic" + s + ">True</FontItalic" + s + ">" + lineEnd;
  return text + "<FontName" + s + ">" + std::string(face) + "</FontName" + s + ">" + lineEnd;
}

void CheckValue(std::string_view name, std::string_view value) {
  // Each record sits on one line between its tags, so a line break or a literal closing tag would
  // split it.
  if (value.find('\n') != std::string_view::npos || value.find('\r') != std::string_view::npos ||
      value.find("</Value>") != std::string_view::npos)
    throw std::invalid_argument("the value of " + std::string(name) + " must be one line without </Value>");
}

}  // namespace

// Swaps the red and blue bytes: 0x203040 becomes 0x403020.
int32_t StoredColour(uint32_t rgb) { return int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)); }

TProjectText::TProjectText() = default;

TProjectText& TProjectText::Set(std::string_view name, std::string_view value) {
  if (!IsSetting(name)) throw std::invalid_argument("no setting named " + std::string(name));
  CheckValue(name, value);
  // A repeated Set of the same name appends a second record; nothing is replaced.
  settings_ += Record(name, value) + "\r\n";
  return *this;
}

TProjectText& TProjectText::Set(std::string_view name, int value) { return Set(name, std::to_string(value)); }

TProjectText& TProjectText::Flag(std::string_view name, bool on) { return Set(name, on ? "True" : "False"); }

TProjectText& TProjectText::Colour(std::string_view name, uint32_t rgb) { return Set(name, StoredColour(rgb)); }

TProjectText& TProjectText::Block(std::string_view tag, std::string_view text) {
  if (!BlockTags().count(tag)) throw std::invalid_argument("no text block named " + std::string(tag));
  const std::string close = "</" + std::string(tag) + ">";
  if (std::string(text).find(close) != std::string::npos)
    throw std::invalid_argument("the text of " + std::string(tag) + " holds its own closing tag");
  std::string crlf;
  // Each LF in the block's text becomes CR LF, to match the file's line ends.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  blocks_ += "<" + std::string(tag) + ">" + crlf + close + "\r\n";
  return *this;
}

TProjectText& TProjectText::Font(std::string_view suffix, std::string_view face, int size, bool bold, bool italic) {
  fonts_ += FontRecords(suffix, face, size, bold, italic, "\r\n");
  return *this;
}

TProjectText& TProjectText::AnimatedText(int k, const TAnimatedText& text) {
  if (k < 1 || k > 3) throw std::invalid_argument("animated texts are 1 to 3");
  const TSettingGroupDef& editor = SettingGroupDef(TSettingGroup::DynamicText);
  // The position records come first, then the checked editor settings, then the font records with
  // suffix "", where italic is never set.
  std::vector<std::string> lines{Record("TextPosX", std::to_string(text.x)), Record("TextPosY", std::to_string(text.y))};
  for (const auto& [name, value] : text.settings) {
    if (editor.Find(name) < 0) throw std::invalid_argument("no animated-text setting named " + name);
    CheckValue(name, value);
    lines.push_back(Record(name, value));
  }
  std::string block;
  for (const std::string& line : lines) block += line + "\r\n";
  block += FontRecords("", text.face, text.size, text.bold, false, "\r\n");
  // The block always ends with CR LF from FontRecords, so trimming two characters is safe.
  block.resize(block.size() - 2);  // no line break after the last record
  std::string escaped;
  // Every '<' becomes "%%%", so the nested records are not read as tags of the enclosing
  // AnimatedTextXML element.
  for (char c : block) escaped += c == '<' ? std::string("%%%") : std::string(1, c);
  std::string letters;
  for (char c : text.text) letters += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string n = std::to_string(k);
  // The slot is assigned, not appended, so a second call for the same k replaces the first.
  animated_[k - 1] = "<AnimatedText" + n + ">" + letters + "</AnimatedText" + n + "><AnimatedTextXML" + n + ">" +
                     escaped + "</AnimatedTextXML" + n + ">";
  return *this;
}

std::string TProjectText::Text() const {
  // Only a Font call with suffix "" writes exactly "<FontSize>"; a record such as "<FontSizeMenu>"
  // does not satisfy this check.
  if (fonts_.find("<FontSize>") == std::string::npos)
    throw std::logic_error("a project needs the animated-text font's size (<FontSize>)");
  std::string animated = animated_[0] + animated_[1] + animated_[2];
  // All animated texts share one line, which is ended with CR LF only when at least one was set.
  if (!animated.empty()) animated += "\r\n";
  return "\xEF\xBB\xBF" + fonts_ + settings_ + blocks_ + animated;
}

}  // namespace marvique::libgen
