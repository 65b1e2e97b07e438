/*
 * Holds one value per catalogue setting, grouped as the catalogue's groups, and converts between
 * the project text form and typed access. Name-based calls resolve the name with the group
 * definition's Find and then go through the index-based ValueAt and SetValueAt. These dispatch on
 * the setting's kind: numbers, texts and wide texts keep their text, while flags, choices and
 * colours keep an integer. Every flag write funnels into SetFlagAt so radio groups stay exclusive.
 * KeepInRanges and ApplyLoadReset sweep every group in catalogue order through the same setters.
 */
#include "project/SettingStore.h"

#include <algorithm>
#include <limits>

namespace marvique {

// Accepts leading blanks and tabs only. Any other character, trailing blanks included, makes the
// result empty, as does text with no digits after the sign or prefix ("", "-", "$", "0x").
std::optional<int32_t> ParseIntegerText(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  // A "$" or "0x"/"0X" prefix switches to hex. A lone "0" stays decimal zero because the "0x" test
  // needs two characters.
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int digit = c >= '0' && c <= '9' ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Stopping past 32 bits keeps the 64-bit accumulator from overflowing on long digit strings
    // and rejects hex wider than 32 bits.
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  if (negative) value = -value;
  // Decimal must fit int32_t as written: "2147483648" is refused, while "-2147483648" is accepted.
  if (base == 10 && (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()))
    return std::nullopt;
  // Example: "$FFFFFFFF" accumulates 4294967295, which becomes -1, and "$80000000" becomes
  // INT32_MIN.
  if (base == 16 && value > std::numeric_limits<int32_t>::max()) value -= 0x100000000LL;  // hex fills 32 bits
  // Only a negated hex value can reach this test, e.g. "-$FFFFFFFF" gives -4294967295 and is
  // refused.
  if (value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return int32_t(value);
}

namespace {

// Numbers, texts and wide texts keep the text verbatim with no parsing. Flags take 1 only for the
// exact text "True", so "true" is off. Choices and colours must parse as integers, or
// TProjectError is thrown before the value is touched.
void AssignText(TSettingValue& value, const TSettingDef& def, std::string_view text) {
  switch (def.kind) {
    case TSettingKind::Number:
    case TSettingKind::Text:
    case TSettingKind::WideText:
      value.text = text;
      return;
    case TSettingKind::Flag:
      value.number = text == "True" ? 1 : 0;
      return;
    case TSettingKind::Choice:
    case TSettingKind::Colour: {
      auto number = ParseIntegerText(text);
      if (!number)
        throw TProjectError("setting \"" + def.name + "\": \"" + std::string(text) + "\" is not a valid integer value");
      value.number = *number;
      return;
    }
  }
}

}  // namespace

TSettingStore::TSettingStore() {
  // The initial values are parsed from the catalogue once; every new store copies them.
  static const auto initial = [] {
    // One value vector per group, sized and ordered as the group's settings so that positions
    // match the definitions.
    std::array<std::vector<TSettingValue>, kSettingGroupCount> all;
    for (int g = 0; g < kSettingGroupCount; ++g) {
      const auto& def = SettingGroupDef(TSettingGroup(g));
      auto& values = all[g];
      values.resize(def.settings.size());
      for (size_t i = 0; i < values.size(); ++i) AssignText(values[i], def.settings[i], def.settings[i].initial);
    }
    return all;
  }();
  // Each store gets its own copy, so changes never reach the shared initial table.
  values_ = initial;
}

// at() makes an index past the group's size throw std::out_of_range instead of reading past the
// vector.
const TSettingValue& TSettingStore::At(TSettingGroup group, size_t index) const { return Values(group).at(index); }

std::string TSettingStore::ValueAt(TSettingGroup group, size_t index) const {
  const TSettingDef& def = SettingGroupDef(group).settings.at(index);
  const TSettingValue& value = Values(group).at(index);
  switch (def.kind) {
    // Flags render as "True"/"False" and choices and colours in decimal, so feeding this text back
    // to SetValueAt restores the same value.
    case TSettingKind::Flag: return value.number ? "True" : "False";
    case TSettingKind::Choice:
    case TSettingKind::Colour: return std::to_string(value.number);
    default: return value.text;
  }
}

void TSettingStore::SetValueAt(TSettingGroup group, size_t index, std::string_view text) {
  const TSettingDef& def = SettingGroupDef(group).settings.at(index);
  // Flags bypass AssignText and go through SetFlagAt so that turning a radio button on also clears
  // its partners.
  if (def.kind == TSettingKind::Flag) {
    SetFlagAt(group, index, text == "True");
    return;
  }
  AssignText(Values(group).at(index), def, text);
}

void TSettingStore::SetFlagAt(TSettingGroup group, size_t index, bool on) {
  const auto& defs = SettingGroupDef(group).settings;
  auto& values = Values(group);
  values.at(index).number = on ? 1 : 0;
  // Radio 0 means the flag is in no radio group. Turning a flag off never touches the others, so a
  // group can end up with none on.
  int radio = defs[index].radio;
  if (!on || radio == 0) return;
  // Partners are zeroed directly, not through SetFlagAt, so no further radio handling runs for
  // them.
  for (size_t j : SettingGroupDef(group).radioMembers.at(radio))
    if (j != index) values[j].number = 0;
}

std::optional<std::string> TSettingStore::Value(TSettingGroup group, std::string_view name) const {
  int index = SettingGroupDef(group).Find(name);
  if (index < 0) return std::nullopt;
  return ValueAt(group, size_t(index));
}

void TSettingStore::SetValue(TSettingGroup group, std::string_view name, std::string_view text) {
  int index = SettingGroupDef(group).Find(name);
  if (index >= 0) SetValueAt(group, size_t(index), text);
}

int32_t TSettingStore::Integer(TSettingGroup group, std::string_view name) const {
  const auto& def = SettingGroupDef(group);
  int index = def.Find(name);
  if (index < 0) return 0;
  const TSettingDef& setting = def.settings[size_t(index)];
  const TSettingValue& value = Values(group)[size_t(index)];
  switch (setting.kind) {
    case TSettingKind::Flag:
    case TSettingKind::Choice:
    case TSettingKind::Colour: return value.number;
    // A number or text whose text does not parse reads as the definition's min; e.g. an empty text
    // with min 1 reads 1. An unknown name reads 0.
    default: return ParseIntegerText(value.text).value_or(setting.min);
  }
}

void TSettingStore::SetInteger(TSettingGroup group, std::string_view name, int32_t value) {
  int index = SettingGroupDef(group).Find(name);
  if (index < 0) return;
  // Flags treat any nonzero value as on. Other kinds are written as decimal text through
  // SetValueAt, so a choice or colour parses it back and a text setting stores the digits.
  if (SettingGroupDef(group).settings[size_t(index)].kind == TSettingKind::Flag)
    SetFlagAt(group, size_t(index), value != 0);
  else
    SetValueAt(group, size_t(index), std::to_string(value));
}

void TSettingStore::SetIntegerClamped(TSettingGroup group, std::string_view name, int32_t value) {
  int index = SettingGroupDef(group).Find(name);
  if (index < 0) return;
  const TSettingDef& def = SettingGroupDef(group).settings[size_t(index)];
  // Only number settings with a range are clamped. A choice is written as given, though
  // IntegerInRange clamps it when read.
  if (def.kind == TSettingKind::Number && def.HasRange()) value = std::clamp(value, def.min, def.max);
  SetInteger(group, name, value);
}

namespace {

bool IsRangedInteger(const TSettingDef& def) {
  // Numbers and choices with a range are the only settings the range checks apply to; colours and
  // flags never are.
  return def.HasRange() && (def.kind == TSettingKind::Number || def.kind == TSettingKind::Choice);
}

// The integer a number or choice holds; nothing for a number whose text is none.
std::optional<int32_t> HeldInteger(const TSettingDef& def, const TSettingValue& value) {
  // A number's text is parsed, so a number whose text is not an integer gives nothing.
  return def.kind == TSettingKind::Choice ? std::optional<int32_t>(value.number) : ParseIntegerText(value.text);
}

}  // namespace

int32_t TSettingStore::IntegerInRange(TSettingGroup group, std::string_view name) const {
  // Clamps whatever Integer reports, so an unparsable number reads as its min. An unknown name
  // falls through with Integer's 0.
  const int32_t value = Integer(group, name);
  int index = SettingGroupDef(group).Find(name);
  if (index < 0) return value;
  const TSettingDef& def = SettingGroupDef(group).settings[size_t(index)];
  return IsRangedInteger(def) ? std::clamp(value, def.min, def.max) : value;
}

void TSettingStore::KeepInRanges(
    const std::function<void(TSettingGroup, const TSettingDef&, int32_t from, int32_t to)>& changed) {
  for (int g = 0; g < kSettingGroupCount; ++g) {
    const auto& defs = SettingGroupDef(TSettingGroup(g)).settings;
    for (size_t i = 0; i < defs.size(); ++i) {
      if (!IsRangedInteger(defs[i])) continue;
      // Uses the raw held integer rather than Integer(), so an unparsable number text is skipped
      // instead of being rewritten to its min.
      const std::optional<int32_t> value = HeldInteger(defs[i], values_[size_t(g)][i]);
      if (!value || (*value >= defs[i].min && *value <= defs[i].max)) continue;
      // Example: a range of 1 to 20 holding 65536 is written back as "20", and the callback then
      // hears (65536, 20) with the store already changed.
      const int32_t kept = std::clamp(*value, defs[i].min, defs[i].max);
      SetValueAt(TSettingGroup(g), i, std::to_string(kept));
      if (changed) changed(TSettingGroup(g), defs[i], *value, kept);
    }
  }
}

bool TSettingStore::Flag(TSettingGroup group, std::string_view name) const {
  int index = SettingGroupDef(group).Find(name);
  if (index < 0) return false;
  // A setting of another kind reads false even when its integer is nonzero.
  if (SettingGroupDef(group).settings[size_t(index)].kind != TSettingKind::Flag) return false;
  return Values(group)[size_t(index)].number != 0;
}

void TSettingStore::SetFlag(TSettingGroup group, std::string_view name, bool on) {
  // Routed through the text form so that SetValueAt applies SetFlagAt's radio handling.
  SetValue(group, name, on ? "True" : "False");
}

std::string TSettingStore::Text(TSettingGroup group, std::string_view name) const {
  // Gives the text form of any kind, so a flag reads "True" or "False" and a choice its decimal
  // index.
  return Value(group, name).value_or(std::string());
}

void TSettingStore::SetText(TSettingGroup group, std::string_view name, std::string_view text) {
  SetValue(group, name, text);
}

std::string TSettingStore::Value2(TSettingGroup group, std::string_view name) const {
  int index = SettingGroupDef(group).Find(name);
  // Value2 is returned for any kind; only SetValue2 limits which settings can hold one.
  return index < 0 ? std::string() : Values(group)[size_t(index)].value2;
}

void TSettingStore::SetValue2(TSettingGroup group, std::string_view name, std::string_view text) {
  const auto& def = SettingGroupDef(group);
  int index = def.Find(name);
  // Written only for choices in groups whose definition keeps value2; any other call changes
  // nothing.
  if (index >= 0 && def.keepsValue2 && def.settings[size_t(index)].kind == TSettingKind::Choice)
    Values(group)[size_t(index)].value2 = text;
}

void TSettingStore::ApplyLoadReset() {
  for (int g = 0; g < kSettingGroupCount; ++g) {
    const auto& defs = SettingGroupDef(TSettingGroup(g)).settings;
    // Settings run in catalogue order, so when radio partners both reset to "True", the later one
    // stays on.
    for (size_t i = 0; i < defs.size(); ++i)
      if (defs[i].reset) SetValueAt(TSettingGroup(g), i, *defs[i].reset);
  }
}

const std::vector<TSettingValue>& TSettingStore::GroupValues(TSettingGroup group) const { return Values(group); }

void TSettingStore::SetGroupValues(TSettingGroup group, std::vector<TSettingValue> values) {
  // A vector of another length is ignored whole, keeping values_ aligned with the definitions.
  // Values are taken as given, with no radio or range checks.
  if (values.size() == Values(group).size()) Values(group) = std::move(values);
}

}  // namespace marvique
