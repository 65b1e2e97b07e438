/*
 * Expands the row tables into setting definitions and builds the catalogue once. A row's text goes
 * through SplitSlots to pick the slot's value, through Substitute for the placeholders and, for
 * colours, through ColourText; AddSettingSlot and AddSettingRows append the results to a group
 * made by MakeSettingGroup. BuildCatalogue calls the group builders, checks that each group stands
 * at its enum's position, and fills the name index and the radio membership; SettingGroupDef
 * builds it on the first call and hands out references into it. The write and read orders are
 * fixed arrays.
 */
#include "project/SettingCatalog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace marvique {

namespace {

// At least one part is always returned: "" gives one empty part, "a||b" gives "a", "" and "b", and
// "|||||||~" gives seven empty parts and "~".
std::vector<std::string> SplitSlots(const char* text) {
  std::vector<std::string> parts;
  std::string_view s(text);
  size_t start = 0;
  while (true) {
    size_t bar = s.find('|', start);
    parts.emplace_back(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parts;
}

// Slot 3 gives "3", slots 8 and 13 give "_8" and "_13".
std::string ButtonNumber(int slot) { return slot >= 8 ? "_" + std::to_string(slot) : std::to_string(slot); }

std::string Substitute(std::string text, int slot) {
  auto replace = [&](std::string_view token, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains a token is not
    // expanded again. "Button{n} Hint Text" for slot 4 becomes "Button4 Hint Text".
    for (size_t p = text.find(token); p != std::string::npos; p = text.find(token, p + with.size()))
      text.replace(p, token.size(), with);
  };
  replace("{n}", std::to_string(slot));
  replace("{b}", ButtonNumber(slot));
  replace("{m}", slot == 1 ? std::string() : ButtonNumber(slot));
  return text;
}

// "r,g,b" becomes the colour's decimal text form.
std::string ColourText(const std::string& value) {
  // Only three comma-separated integers are converted: "255,255,255" gives 16777215 and "0,0,255"
  // gives 16711680; anything else is kept as written.
  int rgb[3];
  if (std::sscanf(value.c_str(), "%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]) == 3)
    return std::to_string(SiteRGB(rgb[0], rgb[1], rgb[2]));
  return value;
}

std::string SlotValue(const char* text, size_t slotIndex, int slot, TSettingKind kind) {
  auto parts = SplitSlots(text);
  // The index is clamped to the last part, so the last value repeats: "False|True" at index 5
  // gives "True". The list is never empty, so size() - 1 cannot wrap.
  std::string value = Substitute(parts[std::min(slotIndex, parts.size() - 1)], slot);
  return kind == TSettingKind::Colour ? ColourText(value) : value;
}

}  // namespace

int TSettingGroupDef::Find(std::string_view name) const {
  auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

TSettingGroupDef MakeSettingGroup(TSettingGroup id, const char* className, const char* filePrefix,
                                  bool keepsValue2) {
  TSettingGroupDef group;
  group.id = id;
  group.className = className;
  group.filePrefix = filePrefix;
  group.keepsValue2 = keepsValue2;
  return group;
}

void AddSettingSlot(TSettingGroupDef& group, std::span<const TSettingRow> rows, int slot, size_t slotIndex) {
  for (const TSettingRow& row : rows) {
    TSettingDef def;
    def.name = Substitute(row.name, slot);
    def.kind = row.kind;
    def.initial = SlotValue(row.initial, slotIndex, slot, row.kind);
    if (row.reset) {
      std::string reset = SlotValue(row.reset, slotIndex, slot, row.kind);
      // "~" is tested after substitution and leaves reset empty, so the load reset keeps that
      // value; an empty string is a real reset value.
      if (reset != "~") def.reset = reset;
    }
    def.min = row.min;
    def.max = row.max;
    // Radio 1 in slot 3 becomes 103, so each button's click choices form a group of their own;
    // without slots, radio 1 becomes 100.
    def.radio = row.radio == 0 ? 0 : row.radio * 100 + slot;  // each slot has its own radio group
    group.settings.push_back(std::move(def));
  }
}

void AddSettingRows(TSettingGroupDef& group, std::span<const TSettingRow> rows, std::span<const int> slots) {
  // Without slots the rows are expanded once as slot 0, so "{n}", "{b}" and "{m}" all become "0".
  if (slots.empty()) AddSettingSlot(group, rows, 0, 0);
  for (size_t i = 0; i < slots.size(); ++i) AddSettingSlot(group, rows, slots[i], i);
}

namespace {

std::array<TSettingGroupDef, kSettingGroupCount> BuildCatalogue() {
  std::array<TSettingGroupDef, kSettingGroupCount> groups = {
      BuildShopGroup(),      BuildMenuGroup(),       BuildStaticMemoGroup(), BuildShapeBoxGroup(),
      BuildStaticImageGroup(), BuildSlideshowGroup(), BuildD3SlideshowGroup(), BuildNewsReaderGroup(),
      BuildMovieClipGroup(), BuildButtonGroup(),     BuildD3ButtonGroup(),   BuildStaticTextGroup(),
      BuildDynamicTextGroup(), BuildOptionsGroup()};
  for (size_t g = 0; g < groups.size(); ++g) {
    auto& group = groups[g];
    // Groups are looked up by their enum value as an array index, so a builder listed out of order
    // is caught here.
    if (static_cast<size_t>(group.id) != g) throw std::logic_error("setting catalogue out of order");
    for (size_t i = 0; i < group.settings.size(); ++i) {
      // Duplicate names throw; radio members are listed in the settings' order.
      if (!group.index.emplace(group.settings[i].name, int(i)).second)
        throw std::logic_error("setting " + group.settings[i].name + " twice in " + group.className);
      if (group.settings[i].radio != 0) group.radioMembers[group.settings[i].radio].push_back(i);
    }
  }
  return groups;
}

}  // namespace

const TSettingGroupDef& SettingGroupDef(TSettingGroup group) {
  // Built on the first call; an exception from BuildCatalogue reaches that caller and the build is
  // tried again on the next call.
  static const auto catalogue = BuildCatalogue();
  return catalogue[static_cast<size_t>(group)];
}

std::span<const TSettingGroup> SettingWriteOrder() {
  using G = TSettingGroup;
  // Shop is listed twice; the read order below differs from this one (Options follows StaticImage
  // there).
  static constexpr G kOrder[] = {G::Shop,        G::Shop,       G::Menu,       G::StaticMemo,  G::ShapeBox,
                                 G::StaticImage, G::Slideshow,  G::D3Slideshow, G::NewsReader, G::MovieClip,
                                 G::Button,      G::D3Button,   G::StaticText, G::DynamicText, G::Options};
  return kOrder;
}

std::span<const TSettingGroup> SettingReadOrder() {
  using G = TSettingGroup;
  // The shop group is searched twice; applying a record twice changes nothing.
  static constexpr G kOrder[] = {G::Shop,       G::Shop,        G::StaticMemo, G::ShapeBox,   G::StaticImage,
                                 G::Options,    G::Menu,        G::Slideshow,  G::D3Slideshow, G::NewsReader,
                                 G::MovieClip,  G::Button,      G::D3Button,   G::StaticText, G::DynamicText};
  return kOrder;
}

}  // namespace marvique
