#pragma once
// Reordering the slots of a slot editor (windows 1 to 5, movie clips 1 to 5):
// a slot's values move to another slot and the slots between shift by one.

#include <span>
#include <string>

#include "project/SettingStore.h"

namespace marvique {

// Moves the values of slot `from` to slot `to`; the slots from `to` up to the
// one before `from` (or down to the one after it) shift by one toward `from`.
// `names` are the settings that move, with "{n}" for the slot number; the
// other settings of the slots stay where they are.
void MoveSlot(TSettingStore& settings, TSettingGroup group, std::span<const std::string> names, int from, int to);

}  // namespace marvique
