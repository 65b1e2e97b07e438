#include <unordered_map>

#include "swf/SWFError.h"
#include "swf/SWFStreams.h"

namespace marvique {

uint16_t TSWFStreamReader::RenumberCharacters(uint16_t firstID) {
  if (TagList.empty()) return firstID;
  // Pass 1: every defined id, in file order, gets the next new id. An old id
  // defined twice gets two new ids; references follow its first definition.
  std::unordered_map<uint16_t, uint32_t> firstNewId;
  uint32_t next = firstID;
  for (auto& entry : TagList) {
    if (!entry->Object) continue;
    bool allow = true;
    if (OnRenumber) OnRenumber(*entry->Object, allow);
    if (!allow) continue;
    entry->Object->VisitDefinedIds([&](uint16_t& id) {
      if (next > 0xFFFF)
        throw ESWFError("renumbering the characters from " + std::to_string(firstID) +
                        " runs past the largest character id 65535");
      firstNewId.try_emplace(id, next);
      id = static_cast<uint16_t>(next++);
    });
  }
  // Pass 2: references to renumbered ids follow them; others stay.
  for (auto& entry : TagList) {
    if (!entry->Object) continue;
    entry->Object->VisitReferencedIds([&](uint16_t& id) {
      auto it = firstNewId.find(id);
      if (it != firstNewId.end()) id = static_cast<uint16_t>(it->second);
    });
  }
  return static_cast<uint16_t>(next);
}

}  // namespace marvique
