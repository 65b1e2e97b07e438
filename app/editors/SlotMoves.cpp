// Reordering the slots of a slot editor.

#include "app/editors/SlotMoves.h"

#include <vector>

namespace marvique {

namespace {

std::string InSlot(std::string name, int slot) {
  // Only the first "{n}" is replaced. A name without it names the same setting in every slot.
  if (size_t at = name.find("{n}"); at != std::string::npos) name.replace(at, 3, std::to_string(slot));
  return name;
}

}  // namespace

void MoveSlot(TSettingStore& settings, TSettingGroup group, std::span<const std::string> names, int from, int to) {
  if (from == to) return;
  std::vector<std::string> moving;
  // The moving slot's values are saved first, because the shift overwrites slot `from` at once.
  // Each value is dereferenced, so every name needs a value in every slot involved. Example: from
  // 2 to 4 copies 3 into 2, then 4 into 3, then the saved values into 4.
  for (const std::string& name : names) moving.push_back(*settings.Value(group, InSlot(name, from)));
  const int step = from > to ? -1 : 1;  // the direction from `from` toward `to`
  for (int slot = from; slot != to; slot += step)
    for (const std::string& name : names)
      settings.SetValue(group, InSlot(name, slot), *settings.Value(group, InSlot(name, slot + step)));
  for (size_t i = 0; i < names.size(); ++i) settings.SetValue(group, InSlot(names[i], to), moving[i]);
}

}  // namespace marvique
