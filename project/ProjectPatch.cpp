/*
 * Checks and applies a patch of settings, choice texts (value2), text blocks and fonts to a
 * project. The patch comes from a JSON document or from NAME=VALUE assignments. A setting's record
 * name, its group's file prefix plus the setting name, is resolved through a table built once to
 * one or more group/index targets. ApplyProjectPatch changes a copy and collects one problem per
 * bad entry. It then writes and rereads that copy to confirm each patched value survives. The
 * caller's project is replaced only when no problem was found.
 */
#include "project/ProjectPatch.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "project/Json.h"
#include "project/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// One setting, as its group and its index into that group's setting definitions.
struct TTarget {
  G group;
  size_t index;
};

// The settings a record name stands for (the shop group once).
const std::unordered_map<std::string, std::vector<TTarget>>& Targets() {
  // A function-local static, so the table is built once, on first use.
  static const auto targets = [] {
    std::unordered_map<std::string, std::vector<TTarget>> all;
    bool seen[kSettingGroupCount] = {};
    for (G group : SettingWriteOrder()) {
      // std::exchange returns the previous flag. A group listed twice in the write order is
      // therefore indexed once and gets no duplicate targets. Separate groups producing the same
      // record name still add several targets to it.
      if (std::exchange(seen[size_t(group)], true)) continue;
      const TSettingGroupDef& def = SettingGroupDef(group);
      for (size_t i = 0; i < def.settings.size(); ++i) all[def.filePrefix + def.settings[i].name].push_back({group, i});
    }
    return all;
  }();
  return targets;
}

const std::vector<TTarget>* FindTargets(std::string_view record) {
  // The table is keyed by std::string, so the view is copied for the lookup.
  auto it = Targets().find(std::string(record));
  return it == Targets().end() ? nullptr : &it->second;
}

const TSettingDef& Def(const TTarget& target) { return SettingGroupDef(target.group).settings[target.index]; }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Unicode text: every byte sequence a character (a lone surrogate, which a
// file can hold, included).
bool IsUnicodeText(std::string_view text) {
  // Decodes and re-encodes the text. Bytes that do not decode become U+FFFD, whose encoding
  // differs from them, so any such byte makes the comparison fail.
  std::string again;
  again.reserve(text.size());
  for (char32_t c : CodePointsOfUtf8(text)) AppendCodePoint(again, c);
  return again == text;
}

bool IsDecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  // One optional leading minus, then at least one digit. "", "-", "+5" and "1.0" all fail.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string Range(const TSettingDef& def) { return std::to_string(def.min) + " to " + std::to_string(def.max); }

const TTextBlockDef* FindBlock(std::string_view tag) {
  for (const TTextBlockDef& block : TextBlockCatalogue())
    if (tag == block.tag) return &block;
  return nullptr;
}

bool IsFontSuffix(std::string_view suffix) {
  for (const char* known : FontSuffixes())
    if (suffix == known) return true;
  return false;
}

// ---- JSON

std::string JsonScalar(const TJsonValue& value, const std::string& where) {
  if (value.IsString()) return value.AsString();
  if (value.IsBool()) return value.AsBool() ? "True" : "False";
  if (value.IsNumber()) {
    const double number = value.AsNumber();
    // Whole numbers below 1e15 in magnitude are printed as integers, so 3.0 gives "3". Other
    // numbers use %g, so 0.5 gives "0.5" and 1e20 gives "1e+20". Booleans use the True/False
    // spelling the Flag check expects.
    if (std::trunc(number) == number && std::fabs(number) < 1e15) return std::to_string(int64_t(number));
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
  }
  throw TProjectError(where + ": a value must be a string, a number or true/false");
}

const TJsonValue::Object& JsonObject(const TJsonValue& value, const std::string& where) {
  if (!value.IsObject()) throw TProjectError(where + " must be an object");
  return value.AsObject();
}

TFontPatch JsonFont(const std::string& suffix, const TJsonValue& value) {
  const std::string where = "font " + Quote(suffix);
  TFontPatch font{suffix};
  for (const auto& [key, member] : JsonObject(value, where)) {
    // A size must be whole and below 1e9 in magnitude so the int conversion fits. FontProblem
    // checks the real range later.
    if (key == "size" && member.IsNumber() && std::trunc(member.AsNumber()) == member.AsNumber() &&
        std::fabs(member.AsNumber()) < 1e9)
      font.size = int(member.AsNumber());
    else if ((key == "bold" || key == "italic") && member.IsBool())
      (key == "bold" ? font.bold : font.italic) = member.AsBool();
    else if (key == "name" && member.IsString())
      font.name = member.AsString();
    else
      throw TProjectError(where + ": " + Quote(key) + " is not a whole size, true/false bold or italic, or a name");
  }
  // Members not given stay empty optionals, and ApplyFont leaves those fields unchanged.
  return font;
}

// ---- checking and applying

std::optional<std::string> TextProblem(std::string_view what, std::string_view text) {
  if (IsUnicodeText(text)) return std::nullopt;
  return std::string(what) + ": the value is not UTF-8 text";
}

std::optional<std::string> FontProblem(const TFontPatch& font) {
  const std::string what = "font " + Quote(font.suffix);
  if (!IsFontSuffix(font.suffix)) return "unknown font " + Quote(font.suffix);
  // The suffix is checked first, then the size range, and the name is checked only if both pass.
  if (font.size && (*font.size < kSmallestFontSize || *font.size > kLargestFontSize))
    return what + ": size " + std::to_string(*font.size) + " is outside " + std::to_string(kSmallestFontSize) + " to " +
           std::to_string(kLargestFontSize);
  if (font.name) return TextProblem(what, *font.name);
  return std::nullopt;
}

void ApplyFont(TSiteProject& project, const TFontPatch& patch) {
  // Starts from the project's current font, so only the patched fields change.
  TSiteFont font = project.Font(patch.suffix);
  if (patch.size) font.size = *patch.size;
  if (patch.bold) font.bold = *patch.bold;
  if (patch.italic) font.italic = *patch.italic;
  if (patch.name) font.name = *patch.name;
  project.SetFont(patch.suffix, font);
}

// Where a value that reads back otherwise is kept instead.
std::string ReadBackHint(G group) {
  return group == G::DynamicText
             ? " (the animated texts' settings blocks AnimatedTextXML1 to AnimatedTextXML3 hold the animated-text "
               "settings; set them there)"
             : "";
}

// What the patch changed must read back from the text the project writes.
void CheckReadsBack(const TSiteProject& changed, const TProjectPatch& patch, std::vector<std::string>& problems) {
  // Rereads into a fresh project the text the changed one writes. Only the entries named in the
  // patch are compared.
  TSiteProject reread;
  try {
    reread.ReadProjectText(changed.WriteProjectText());
  } catch (const TProjectError& error) {
    problems.push_back(std::string("the changed project does not read back: ") + error.what());
    return;
  }
  const TSettingStore& want = changed.Settings();
  const TSettingStore& got = reread.Settings();
  for (const auto& [record, text] : patch.settings)
    for (const TTarget& t : *FindTargets(record))
      if (got.ValueAt(t.group, t.index) != want.ValueAt(t.group, t.index))
        problems.push_back("setting " + Quote(record) + ": " + Quote(want.ValueAt(t.group, t.index)) +
                           " reads back as " + Quote(got.ValueAt(t.group, t.index)) + ReadBackHint(t.group));
  for (const auto& [record, text] : patch.value2)
    for (const TTarget& t : *FindTargets(record))
      if (got.At(t.group, t.index).value2 != want.At(t.group, t.index).value2)
        problems.push_back("choice text of " + Quote(record) + ": kept only while the choice is -1");
  for (const auto& [tag, text] : patch.textBlocks)
    if (reread.TextBlock(tag) != changed.TextBlock(tag)) problems.push_back("text block " + Quote(tag) + " does not read back");
  for (const TFontPatch& font : patch.fonts)
    if (!(reread.Font(font.suffix) == changed.Font(font.suffix)))
      problems.push_back("font " + Quote(font.suffix) + " does not read back" +
                         (font.suffix.empty() ? ReadBackHint(G::DynamicText) : ""));
}

}  // namespace

// Kind and range come from the first target's definition. Text kinds need only valid Unicode text,
// and flags must be exactly "True" or "False".
std::optional<std::string> SettingValueProblem(std::string_view record, std::string_view text) {
  const std::vector<TTarget>* targets = FindTargets(record);
  if (!targets) return "unknown setting " + Quote(record);
  const TSettingDef& def = Def(targets->front());
  const std::string what = "setting " + Quote(record);
  switch (def.kind) {
    case TSettingKind::Text:
    case TSettingKind::WideText: return TextProblem(what, text);
    case TSettingKind::Flag:
      if (text == "True" || text == "False") return std::nullopt;
      return what + ": " + Quote(text) + " is neither True nor False";
    case TSettingKind::Number:
    case TSettingKind::Choice:
    case TSettingKind::Colour: break;
  }
  const bool colour = def.kind == TSettingKind::Colour;
  const std::string expected = colour ? "a colour (0 to 16777215, red in the lowest byte)"
                               : def.kind == TSettingKind::Choice ? "a row of its list (" + Range(def) + ")"
                                                                   : "a whole number from " + Range(def);
  // The text is screened with IsDecimal first, so only a sign and digits reach ParseIntegerText.
  const std::optional<int32_t> value = IsDecimal(text) ? ParseIntegerText(text) : std::nullopt;
  if (!value) return what + ": " + Quote(text) + " is not " + expected;
  // Colours must be 0 to 0xFFFFFF. Other kinds are limited only when they define a range. For
  // example, with 0 to 10, "11" is reported as not a whole number from 0 to 10.
  const bool inside = colour ? *value >= 0 && *value <= 0xFFFFFF : !def.HasRange() || (*value >= def.min && *value <= def.max);
  if (!inside) return what + ": " + std::string(text) + " is not " + expected;
  return std::nullopt;
}

TProjectPatch ParseProjectPatch(std::string_view json) {
  TJsonValue root;
  // JSON syntax errors are rethrown as TProjectError, so callers handle one error type.
  try {
    root = TJsonValue::Parse(json);
  } catch (const TJsonError& error) {
    throw TProjectError(std::string("the patch is not JSON: ") + error.what());
  }
  TProjectPatch patch;
  // The root must be an object. Each part name selects how its members are read, and any other
  // part name throws.
  for (const auto& [part, members] : JsonObject(root, "the patch")) {
    const std::string where = "the patch's " + Quote(part);
    if (part == "fonts") {
      for (const auto& [suffix, font] : JsonObject(members, where)) patch.fonts.push_back(JsonFont(suffix, font));
      continue;
    }
    auto* list = part == "settings" ? &patch.settings : part == "value2" ? &patch.value2
                 : part == "textBlocks"                 ? &patch.textBlocks
                                                        : nullptr;
    if (!list) throw TProjectError("the patch has an unknown part " + Quote(part) + " (settings, value2, textBlocks, fonts)");
    for (const auto& [name, value] : JsonObject(members, where)) {
      // value2 and textBlocks members must be strings. Settings also take numbers and booleans
      // through JsonScalar, so {"X": true} becomes "True".
      if (list != &patch.settings && !value.IsString()) throw TProjectError(where + ": " + Quote(name) + " must be a string");
      list->emplace_back(name, JsonScalar(value, where + ": " + Quote(name)));
    }
  }
  return patch;
}

void AddAssignment(TProjectPatch& patch, std::string_view assignment) {
  // Splits at the first '=', so "A=b=c" sets A to "b=c". An empty name is rejected, but an empty
  // value is allowed.
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0)
    throw TProjectError(Quote(assignment) + " is not NAME=VALUE");
  std::string name(assignment.substr(0, equals));
  std::string value(assignment.substr(equals + 1));
  // A name matching a text-block tag patches that block. Any other name is treated as a setting
  // and is checked when applied.
  if (FindBlock(name)) patch.textBlocks.emplace_back(std::move(name), std::move(value));
  else patch.settings.emplace_back(std::move(name), std::move(value));
}

std::vector<std::string> ApplyProjectPatch(TSiteProject& project, const TProjectPatch& patch) {
  std::vector<std::string> problems;
  TSiteProject next = project;
  // The radio buttons turned on, by group: two of one group cannot both be.
  std::map<std::pair<G, int>, std::string> radiosOn;
  for (const auto& [record, text] : patch.settings) {
    if (auto problem = SettingValueProblem(record, text)) {
      problems.push_back(*problem);
      continue;
    }
    for (const TTarget& t : *FindTargets(record)) {
      const int radio = Def(t).radio;
      // Setting one record True twice is accepted. A second, different record set True in the same
      // radio group is reported.
      if (radio != 0 && text == "True") {
        auto [it, added] = radiosOn.try_emplace({t.group, radio}, record);
        if (!added && it->second != record)
          problems.push_back("settings " + Quote(it->second) + " and " + Quote(record) +
                             " are options of one choice: only one of them can be True");
      }
      // The value is still written, but any problem keeps next from replacing the project.
      next.Settings().SetValueAt(t.group, t.index, text);
    }
  }
  for (const auto& [record, text] : patch.value2) {
    const std::vector<TTarget>* targets = FindTargets(record);
    // Only Choice settings in groups that keep value2 accept a choice text.
    if (!targets || !SettingGroupDef(targets->front().group).keepsValue2 || Def(targets->front()).kind != TSettingKind::Choice) {
      problems.push_back("no choice text " + Quote(record) + " (only the button and carousel editors' choices have one)");
      continue;
    }
    if (auto problem = TextProblem("choice text of " + Quote(record), text)) {
      problems.push_back(*problem);
      continue;
    }
    for (const TTarget& t : *targets) next.Settings().SetValue2(t.group, Def(t).name, text);
  }
  for (const auto& [tag, text] : patch.textBlocks) {
    if (!FindBlock(tag)) problems.push_back("unknown setting or text block " + Quote(tag));
    else if (auto problem = TextProblem("text block " + Quote(tag), text)) problems.push_back(*problem);
    else next.SetTextBlock(tag, text);
  }
  for (const TFontPatch& font : patch.fonts) {
    if (auto problem = FontProblem(font)) problems.push_back(*problem);
    else ApplyFont(next, font);
  }
  // The read-back check runs only when every entry passed its own checks.
  if (problems.empty()) CheckReadsBack(next, patch, problems);
  // On success the project takes the changed copy and the returned list is empty. Otherwise the
  // project is left as it was.
  if (problems.empty()) project = std::move(next);
  return problems;
}

}  // namespace marvique
