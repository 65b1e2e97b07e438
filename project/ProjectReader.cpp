// Reads a project text: the reset to fixed defaults, the fonts and text blocks,
// the setting records, the text blocks read after the settings, and the values
// derived from what was read. The reading happens on a copy of the project,
// which replaces it only when the whole text has been read.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "project/RecordEscapes.h"
#include "project/RecordIndex.h"
#include "project/SiteProject.h"
#include "project/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

int32_t RequireInteger(std::string_view record, std::string_view text) {
  auto value = ParseIntegerText(text);
  if (!value) throw TProjectError("record " + Quote(record) + ": " + Quote(text) + " is not a valid integer value");
  return *value;
}

// A text read from a record (a block, a setting's value) ends before the first
// opening tag of a record that the reader finds by its tag. Records are read
// from the first opening tag in the text, and the writer's order is not the
// file's: a text written before the record whose tag it holds would be read
// back as that record. (This program's writer escapes such tags; files that
// other programs wrote may hold them.)
std::string_view WithoutRecordTags(std::string_view content) {
  static const auto tags = [] {
    std::unordered_set<std::string, TSettingGroupDef::TNameHash, std::equal_to<>> all = {"<Memo>"};
    for (const TTextBlockDef& block : TextBlockCatalogue()) all.insert("<" + std::string(block.tag) + ">");
    for (std::string suffix : FontSuffixes())
      for (const char* record : {"FontSize", "FontName", "FontBold", "FontItalic"}) all.insert(std::string("<") + record + suffix + ">");
    return all;
  }();
  for (size_t open = content.find('<'); open != std::string_view::npos; open = content.find('<', open + 1)) {
    size_t close = content.substr(open, 64).find('>');
    if (close != std::string_view::npos && tags.contains(content.substr(open, close + 1))) return content.substr(0, open);
  }
  return content;
}

// The settings a record name sets in a list of groups, in the list's order:
// the name is the group's file prefix followed by the setting's name.
struct TRecordTarget {
  G group;
  size_t index;
};
using TRecordTargets =
    std::unordered_map<std::string, std::vector<TRecordTarget>, TSettingGroupDef::TNameHash, std::equal_to<>>;

TRecordTargets BuildRecordTargets(std::span<const G> groups) {
  TRecordTargets targets;
  for (G group : groups) {
    const TSettingGroupDef& def = SettingGroupDef(group);
    for (size_t i = 0; i < def.settings.size(); ++i) targets[def.filePrefix + def.settings[i].name].push_back({group, i});
  }
  return targets;
}

// Applies one setting line to every setting its name stands for.
void ApplySettingLine(TSettingStore& store, std::string_view line, const TRecordTargets& targets) {
  auto name = RecordContent(line, "<Name>", "</Name>");
  if (!name || name->empty()) return;
  auto found = targets.find(*name);
  if (found == targets.end()) return;
  const std::string value =
      TypedText(WithoutRecordTags(RecordContent(line, "<Value>", "</Value>").value_or(std::string_view())));
  std::optional<std::string> value2;
  if (auto content = RecordContent(line, "<Value2>", "</Value2>")) value2 = TypedText(WithoutRecordTags(*content));
  for (const TRecordTarget& target : found->second) {
    const TSettingGroupDef& def = SettingGroupDef(target.group);
    const TSettingDef& setting = def.settings[target.index];
    if (setting.kind == TSettingKind::Choice || setting.kind == TSettingKind::Colour) RequireInteger(*name, value);
    store.SetValueAt(target.group, target.index, value);
    if (value2 && def.keepsValue2 && setting.kind == TSettingKind::Choice)
      store.SetValue2(target.group, setting.name, *value2);
  }
}

// A face name is one line of plain text: it ends at a line break or at the
// markup of the project text ('<', and "%%%", which stands for '<' in the
// animated text's settings block). Markup kept in a name would be written into
// that block and read back from it as setting records. (The writer escapes
// these characters in a name.)
std::string_view FaceName(std::string_view record) { return record.substr(0, record.find_first_of("\r\n<%")); }

// Size (when present, else the fallback), bold, italic and face of the font with this suffix.
void ReadFont(TSiteProject& project, const TRecordIndex& text, const std::string& suffix,
              std::optional<int> fallbackSize) {
  TSiteFont font = project.Font(suffix);
  if (fallbackSize) {
    auto size = text.Content("<FontSize" + suffix + ">", "</FontSize" + suffix + ">");
    font.size = size ? RequireInteger("FontSize" + suffix, *size) : *fallbackSize;
  }
  font.bold = text.HasFollowedBy("<FontBold" + suffix + ">", "True");
  font.italic = text.HasFollowedBy("<FontItalic" + suffix + ">", "True");
  if (auto face = text.Content("<FontName" + suffix + ">", "</FontName" + suffix + ">"))
    font.name = TypedText(FaceName(*face));
  project.SetFont(suffix, font);
}

// The typed text of a block record; nothing when the text has no such record.
std::optional<std::string> BlockText(const TRecordIndex& text, std::string_view tag) {
  std::string name(tag);
  auto content = text.Content("<" + name + ">", "</" + name + ">");
  if (!content) return std::nullopt;
  return TypedText(WithoutRecordTags(*content));
}

void ReadBlockWhenPresent(TSiteProject& project, const TRecordIndex& text, const std::string& tag) {
  if (auto content = BlockText(text, tag)) project.SetTextBlock(tag, *content);
}

void ReadBlockAlways(TSiteProject& project, const TRecordIndex& text, const std::string& tag) {
  project.SetTextBlock(tag, BlockText(text, tag).value_or(std::string()));
}

void ApplyLoadReset(TSiteProject& project) {
  project.Settings().ApplyLoadReset();
  for (const char* tag : {"Shopping_Memo", "NewsReader", "MemoListbox1", "Photos", "3D_Photos"})
    project.SetTextBlock(tag, "");
  for (int k = 1; k <= 7; ++k) project.SetTextBlock("StaticMemo" + std::to_string(k), "");
  for (int k = 1; k <= 6; ++k) project.SetTextBlock("TextMemo" + std::to_string(k), "");
  for (int k = 1; k <= 3; ++k) {
    project.SetTextBlock("AnimatedText" + std::to_string(k), "");
    project.SetTextBlock("AnimatedTextXML" + std::to_string(k), "");
    project.AnimatedTextPosition(k) = {};
  }
  for (int n = 1; n <= 20; ++n) project.SetTextBlock(ButtonMemoTag(n), DefaultButtonMemo(n));
  project.animatedInputText.clear();

  for (const char* suffix : FontSuffixes()) {
    TSiteFont font = project.Font(suffix);
    font.bold = font.italic = false;
    project.SetFont(suffix, font);
  }
  for (const char* suffix : {"", "3", "2-2", "2-3", "2-4", "2-5"}) {
    TSiteFont font = project.Font(suffix);
    font.name = "Arial";
    project.SetFont(suffix, font);
  }
  project.SetFont("Menu", InitialMenuFont());
  project.SetFont("Menu2", InitialMenuFont());
  project.staticTextFont1.bold = project.staticTextFont1.italic = false;
  for (const char* suffix : {"2-2", "2-3", "2-4", "2-5"}) project.SetFont(suffix, project.staticTextFont1);
}

void ReadFontsAndBlocks(TSiteProject& project, const TRecordIndex& text) {
  auto size = text.Content("<FontSize>", "</FontSize>");
  if (!size) throw TProjectError("the record \"FontSize\" is missing");
  TSiteFont animated = project.Font("");
  animated.size = RequireInteger("FontSize", *size);
  project.SetFont("", animated);

  for (int n = 1; n <= 20; ++n) ReadBlockWhenPresent(project, text, ButtonMemoTag(n));
  ReadBlockWhenPresent(project, text, "Shopping_Memo");
  ReadBlockWhenPresent(project, text, "Shopping_Memo_Cat");
  for (const char* suffix : {"Menu", "Menu2", "2-2", "2-3", "2-4", "2-5", "3", "3-2"}) ReadFont(project, text, suffix, 10);
  ReadFont(project, text, "", std::nullopt);
  for (const char* tag : {"Photos", "3D_Photos", "NewsReader"}) ReadBlockAlways(project, text, tag);
  project.animatedInputText = BlockText(text, "Memo").value_or(std::string());
  for (int k = 1; k <= 3; ++k) {
    ReadBlockAlways(project, text, "AnimatedText" + std::to_string(k));
    ReadBlockAlways(project, text, "AnimatedTextXML" + std::to_string(k));
  }
  ReadBlockWhenPresent(project, text, "MemoListbox1");
}

void ReadSettings(TSiteProject& project, std::string_view text) {
  static const TRecordTargets targets = BuildRecordTargets(SettingReadOrder());
  for (std::string_view line : SplitLines(text)) ApplySettingLine(project.Settings(), line, targets);
}

void ReadLateBlocks(TSiteProject& project, const TRecordIndex& text) {
  for (int k = 1; k <= 7; ++k) ReadBlockWhenPresent(project, text, "StaticMemo" + std::to_string(k));
  ReadBlockWhenPresent(project, text, "MemoListbox1");
  for (int k = 1; k <= 6; ++k) ReadBlockWhenPresent(project, text, "TextMemo" + std::to_string(k));
}

// Every count, size and index comes into the range its editor offers before
// any builder sees it; each one that did not is named. Whether any was outside.
bool KeepInRanges(TSiteProject& project) {
  bool changed = false;
  auto note = [&](const std::string& what, int32_t from, int min, int max, int32_t to) {
    changed = true;
    std::string text = what + ": " + std::to_string(from) + " is outside " + std::to_string(min) + " to " +
                       std::to_string(max) + ", " + std::to_string(to) + " is used";
    if (std::find(project.readNotes.begin(), project.readNotes.end(), text) == project.readNotes.end())
      project.readNotes.push_back(std::move(text));
  };
  project.Settings().KeepInRanges([&](G group, const TSettingDef& def, int32_t from, int32_t to) {
    note("setting " + Quote(SettingGroupDef(group).filePrefix + def.name), from, def.min, def.max, to);
  });
  for (const char* suffix : FontSuffixes()) {
    TSiteFont font = project.Font(suffix);
    const int size = std::clamp(font.size, kSmallestFontSize, kLargestFontSize);
    if (size == font.size) continue;
    note("font " + Quote(suffix) + " size", font.size, kSmallestFontSize, kLargestFontSize, size);
    font.size = size;
    project.SetFont(suffix, font);
  }
  return changed;
}

// The settings block's records applied to the animated-text settings and font, as they stand.
void ApplySettingsBlock(TSiteProject& project, std::string_view block) {
  if (block.empty()) return;
  std::string text;
  text.reserve(block.size());
  for (size_t i = 0; i < block.size(); ++i) {
    if (block.compare(i, 3, "%%%") == 0) {
      text += '<';
      i += 2;
    } else {
      text += block[i];
    }
  }
  static constexpr G kGroup[] = {G::DynamicText};
  static const TRecordTargets targets = BuildRecordTargets(kGroup);
  for (std::string_view line : SplitLines(text)) ApplySettingLine(project.Settings(), line, targets);
  TRecordIndex records(text);
  TSiteFont font = project.Font("");
  if (auto size = records.Content("<FontSize>", "</FontSize>")) font.size = RequireInteger("FontSize", *size);
  project.SetFont("", font);
  ReadFont(project, records, "", std::nullopt);
}

TTextPosition EditorTextPosition(const TSiteProject& project) {
  return {project.Settings().IntegerInRange(G::DynamicText, "TextPosX"),
          project.Settings().IntegerInRange(G::DynamicText, "TextPosY")};
}

// Derived values are computed from the values in their ranges (the ones the
// builders will see) and kept in their own.
void DeriveValues(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  if (s.Text(G::Slideshow, "gallerythumbwidth") == "1")
    s.SetIntegerClamped(G::Slideshow, "gallerythumbwidth",
                        s.IntegerInRange(G::Slideshow, "photowidth") *
                            s.IntegerInRange(G::Slideshow, "gallerythumbscale") / 100);

  if (s.Text(G::Options, "bgsound").size() > 4 && s.Integer(G::Options, "bgsoundcontrolx") == 10 &&
      s.Integer(G::Options, "bgsoundcontroly") == 10) {
    s.SetIndex(G::Options, "bgsoundcontrol", 4);
    s.SetIntegerClamped(G::Options, "bgsoundcontrolx", s.IntegerInRange(G::Options, "SWFWidth") - 100);
    s.SetIntegerClamped(G::Options, "bgsoundcontroly", s.IntegerInRange(G::Options, "SWFHeight") - 20);
  }

  // The animated texts' settings go into (or come from) their settings blocks
  // as the builders will see them.
  KeepInRanges(project);
  if (!project.animatedInputText.empty() && project.TextBlock("AnimatedText1").empty()) {
    // An older file: its one animated text came in "<Memo>".
    project.SetTextBlock("AnimatedText1", project.animatedInputText);
    project.SetTextBlock("AnimatedTextXML1", WriteSettingsBlock(project));
    project.AnimatedTextPosition(1) = EditorTextPosition(project);
    project.AnimatedTextPosition(2) = {};
    project.AnimatedTextPosition(3) = {};
  } else {
    for (int k = 1; k <= 3; ++k) {
      std::string tag = "AnimatedTextXML" + std::to_string(k);
      try {
        ApplySettingsBlock(project, project.TextBlock(tag));
      } catch (const TProjectError& e) {
        throw TProjectError(tag + ": " + e.what());
      }
      // A block holding values outside their ranges is written again with
      // the values the builders will see (they read the blocks themselves).
      if (KeepInRanges(project)) project.SetTextBlock(tag, WriteSettingsBlock(project));
      project.AnimatedTextPosition(k) = EditorTextPosition(project);
    }
  }

  bool noMemoEffects = true;
  for (int n = 2; n <= 20; ++n)
    if (s.Index(G::Button, ButtonSettingName("buttonmemoeffect", n)) != 0) noMemoEffects = false;
  if (noMemoEffects) {
    int32_t first = s.Index(G::Button, "buttonmemoeffect");
    for (int n = 2; n <= 20; ++n) s.SetIndex(G::Button, ButtonSettingName("buttonmemoeffect", n), first);
  }
}

}  // namespace

void ReadSettingsBlock(TSiteProject& project, std::string_view block) {
  ApplySettingsBlock(project, block);
  // What the block gave comes into range (quietly: a file's values are named when it is read).
  TSettingStore& s = project.Settings();
  for (const TSettingDef& def : SettingGroupDef(G::DynamicText).settings) {
    const int32_t kept = s.IntegerInRange(G::DynamicText, def.name);
    if (kept != s.Integer(G::DynamicText, def.name)) s.SetInteger(G::DynamicText, def.name, kept);
  }
  TSiteFont font = project.Font("");
  font.size = std::clamp(font.size, kSmallestFontSize, kLargestFontSize);
  project.SetFont("", font);
}

void TSiteProject::ReadProjectText(std::string_view input) {
  std::string text = NormaliseLineBreaks(input);
  TSiteProject next = *this;
  TRecordIndex records(text);
  ApplyLoadReset(next);
  ReadFontsAndBlocks(next, records);
  ReadSettings(next, text);
  ReadLateBlocks(next, records);
  next.readNotes.clear();
  DeriveValues(next);
  KeepInRanges(next);
  *this = std::move(next);
}

}  // namespace marvique
