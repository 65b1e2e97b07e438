/*
 * Holds the fixed catalogue of text blocks and font record suffixes, plus the project's storage
 * for text blocks, fonts and composition extents, filled with defaults on construction. Text-block
 * and font setters accept only tags and suffixes that the catalogue or constructor created, while
 * extents accept any key. SplitLines splits on CR LF and also normalises list blocks when they are
 * written. ButtonSettingName gives setting names and memo tags the same numbering. RecordContent
 * and ReadNotesMessage serve the reading of project text.
 */
#include "project/SiteProject.h"

#include "project/ButtonCaption.h"

namespace marvique {

namespace {

// Pairs each tag with whether it is a list. The ButtonMemo tags must equal ButtonMemoTag(1) to
// ButtonMemoTag(20), because SetTextBlock accepts only tags found here.
constexpr TTextBlockDef kTextBlocks[] = {
    {"Shopping_Memo", true},  {"Shopping_Memo_Cat", true}, {"StaticMemo1", false},   {"StaticMemo2", false},
    {"StaticMemo3", false},   {"StaticMemo4", false},      {"StaticMemo5", false},   {"StaticMemo6", false},
    {"StaticMemo7", false},   {"MemoListbox1", true},      {"Photos", true},         {"3D_Photos", true},
    {"NewsReader", true},     {"AnimatedText1", false},    {"AnimatedTextXML1", false}, {"AnimatedText2", false},
    {"AnimatedTextXML2", false}, {"AnimatedText3", false}, {"AnimatedTextXML3", false}, {"TextMemo1", false},
    {"TextMemo2", false},     {"TextMemo3", false},        {"TextMemo4", false},     {"TextMemo5", false},
    {"TextMemo6", false},     {"ButtonMemo1", false},      {"ButtonMemo2", false},   {"ButtonMemo3", false},
    {"ButtonMemo4", false},   {"ButtonMemo5", false},      {"ButtonMemo6", false},   {"ButtonMemo7", false},
    {"ButtonMemo_8", false},  {"ButtonMemo_9", false},     {"ButtonMemo_10", false}, {"ButtonMemo_11", false},
    {"ButtonMemo_12", false}, {"ButtonMemo_13", false},    {"ButtonMemo_14", false}, {"ButtonMemo_15", false},
    {"ButtonMemo_16", false}, {"ButtonMemo_17", false},    {"ButtonMemo_18", false}, {"ButtonMemo_19", false},
    {"ButtonMemo_20", false},
};

constexpr const char* kFontSuffixes[] = {"", "Menu", "Menu2", "3", "3-2", "2-2", "2-3", "2-4", "2-5"};

// Linear scan of the catalogue. SetTextBlock keys the map with the returned entry's tag, so stored
// keys are always the catalogue's own strings.
const TTextBlockDef* FindTextBlock(std::string_view tag) {
  for (const auto& def : kTextBlocks)
    if (tag == def.tag) return &def;
  return nullptr;
}

// A list keeps its entries, each followed by CR LF; a trailing break adds no entry.
std::string ListText(std::string_view text) {
  std::string out;
  // Example: "a\r\nb" becomes "a\r\nb\r\n" and "a\r\n" stays as is. Empty lines inside the text
  // remain entries, and an empty text gives an empty list.
  for (std::string_view line : SplitLines(text)) (out += line) += "\r\n";
  return out;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    // Only CR LF separates lines, so a lone CR or LF stays inside its line. "a\r\n" gives one
    // line, "\r\n" one empty line, "" none.
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::span<const TTextBlockDef> TextBlockCatalogue() { return kTextBlocks; }
std::span<const char* const> FontSuffixes() { return kFontSuffixes; }

TSiteFont InitialMenuFont() { return TSiteFont{10, false, false, "Arial"}; }

std::string ButtonSettingName(std::string_view base, int n) {
  // Numbers from 8 on take an underscore: ("buttontext", 3) gives "buttontext3", and 13 gives
  // "buttontext_13".
  return std::string(base) + (n >= 8 ? "_" : "") + std::to_string(n);
}

std::string ButtonMemoTag(int n) { return ButtonSettingName("ButtonMemo", n); }

std::string DefaultButtonMemo(int n) {
  auto showMemo = [](int k) {
    std::string number = std::to_string(k);
    return "Memo" + number + ", MouseOver button" + number + " to show the memo2\r\n" +
           "You should change it yourself.\r\n" + "[Button]->[Button" + number + "]->[On Click Show Memo]";
  };
  // Buttons 2 to 4 get product texts and 1 and 5 a memo naming themselves. Every other number, 6
  // to 20 alike, gets the text naming memo 6.
  switch (n) {
    case 1: return showMemo(1);
    case 2: return "Notebook N14\r\nA light 14 inch notebook for travel and office, 8 GB memory.";
    case 3: return "Notebook N15 Pro\r\nA 15 inch notebook with a fast processor and a bright screen.";
    case 4: return "Notebook N17 Studio\r\nA 17 inch notebook for photo and video work.";
    case 5: return showMemo(5);
    default: return showMemo(6);
  }
}

TSiteProject::TSiteProject() {
  // Every catalogue block starts empty, then the twenty button memos get their placeholder texts.
  for (const auto& def : kTextBlocks) textBlocks_[def.tag] = "";
  for (int n = 1; n <= 20; ++n) textBlocks_[ButtonMemoTag(n)] = DefaultButtonMemo(n);
  // Every suffix first gets a 12-point font, then the animated-text and both menu fonts are
  // overwritten. These entries are the only suffixes SetFont later accepts.
  for (const char* suffix : kFontSuffixes) fonts_[suffix] = TSiteFont{12, false, false, "Arial"};
  fonts_[""] = TSiteFont{24, false, false, "Arial"};
  fonts_["Menu"] = fonts_["Menu2"] = InitialMenuFont();
  staticTextFont1 = TSiteFont{12, false, false, "Arial"};
}

std::string TSiteProject::TextBlock(std::string_view tag) const {
  auto it = textBlocks_.find(tag);
  return it == textBlocks_.end() ? std::string() : it->second;
}

void TSiteProject::SetTextBlock(std::string_view tag, std::string_view text) {
  const TTextBlockDef* def = FindTextBlock(tag);
  if (!def) return;
  // List blocks are rewritten so each entry ends in CR LF; memos are stored exactly as given.
  textBlocks_[def->tag] = def->isList ? ListText(text) : std::string(text);
}

std::vector<std::string> TSiteProject::TextBlockLines(std::string_view tag) const {
  std::string text = TextBlock(tag);
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

TSiteFont TSiteProject::Font(std::string_view suffix) const {
  auto it = fonts_.find(suffix);
  // An unknown suffix gives a default TSiteFont, 10-point Arial.
  return it == fonts_.end() ? TSiteFont{} : it->second;
}

void TSiteProject::SetFont(std::string_view suffix, const TSiteFont& font) {
  auto it = fonts_.find(suffix);
  if (it != fonts_.end()) it->second = font;
}

std::vector<std::string> TSiteProject::ButtonCaption(TSettingGroup group, int button) const {
  // The caption lives in one text setting named by ButtonSettingName("buttontext", n); the caption
  // codec converts it to and from lines.
  return DecodeButtonCaption(settings_.Text(group, ButtonSettingName("buttontext", button)));
}

void TSiteProject::SetButtonCaption(TSettingGroup group, int button, const std::vector<std::string>& lines) {
  settings_.SetText(group, ButtonSettingName("buttontext", button), EncodeButtonCaption(lines));
}

TSiteExtent TSiteProject::Extent(std::string_view key) const {
  auto it = extents_.find(key);
  return it == extents_.end() ? TSiteExtent{} : it->second;
}

// Unlike fonts, any key is accepted and an existing extent is overwritten.
void TSiteProject::SetExtent(std::string_view key, TSiteExtent extent) { extents_[std::string(key)] = extent; }

const TSiteElement* TSiteProject::FindElement(std::string_view nameOrKey) const {
  // Returns the first element whose list name or designer key matches. The pointer refers into
  // elements_ and is valid only while that vector is unchanged.
  for (const auto& element : elements_)
    if (element.name == nameOrKey || element.key == nameOrKey) return &element;
  return nullptr;
}

std::string ReadNotesMessage(const std::vector<std::string>& notes, std::string_view what) {
  if (notes.empty()) return {};
  // At most twelve notes are listed: fifteen notes give twelve lines followed by "and 3 more".
  constexpr size_t kShown = 12;
  std::string text = std::string(what) + ": values outside the range their editor offers were brought into it:";
  for (size_t i = 0; i < notes.size() && i < kShown; ++i) text += "\r\n  " + notes[i];
  if (notes.size() > kShown) text += "\r\n  and " + std::to_string(notes.size() - kShown) + " more";
  return text;
}

std::optional<std::string_view> RecordContent(std::string_view text, std::string_view open, std::string_view close) {
  size_t start = text.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  start += open.size();
  // The closing tag after the opening one: a closing tag that some text block
  // before the record happens to hold does not empty the record.
  size_t end = text.find(close, start);
  // An opening tag with no closing tag gives an empty view, which is present, unlike a missing
  // opening tag. Example: "x<A>hi</A>" with "<A>" and "</A>" gives "hi".
  if (end == std::string_view::npos) return std::string_view();
  return text.substr(start, end - start);
}

}  // namespace marvique
