// Action lists as blocks of bytes: the writer that resolves markers into
// offset and size fields, the block reader that turns offsets back into
// markers, list copies and marker placement.

#include <algorithm>
#include <unordered_map>

#include "swf/ActionRecords.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

bool HasMarkerRefs(TSWFAction& action) {
  bool any = false;
  action.VisitMarkerRefs([&](TSWFMarkerRef&, TSWFMarkerRef*) { any = true; });
  return any;
}

// The positions the offset fields of an action point at, each measured from
// the end of the action or from the target of the field before it.
struct TRefTarget {
  TSWFMarkerRef* Ref;
  int64_t Target;
};

template <typename TargetOf>
std::vector<TRefTarget> RefTargets(TSWFAction& action, int64_t actionEnd, TargetOf targetOf) {
  std::vector<TRefTarget> targets;
  action.VisitMarkerRefs([&](TSWFMarkerRef& ref, TSWFMarkerRef* base) {
    int64_t from = actionEnd;
    for (const auto& t : targets)
      if (t.Ref == base) from = t.Target;
    targets.push_back({&ref, targetOf(ref, from)});
  });
  return targets;
}

std::string At(const TSWFAction& action, size_t pos) {
  return action.Name() + " at byte " + std::to_string(pos) + " of the action block";
}

}  // namespace

// ---------------------------------------------------------------- writing

void WriteActionList(TBitsEngine& be, const TSWFActionList& actions, bool endByte) {
  std::vector<uint8_t> buffer;
  TBitsEngine out(&buffer);
  std::unordered_map<const TSWFOffsetMarker*, size_t> markers;
  struct TUser {
    TSWFAction* Action;
    size_t Start, End;
  };
  std::vector<TUser> users;

  // Pass 1: every action at its place, offset fields fixed or zero.
  for (const auto& action : actions) {
    if (!action) continue;
    if (auto* marker = dynamic_cast<TSWFOffsetMarker*>(action.get())) {
      marker->Position = buffer.size();
      if (marker->Active) markers.emplace(marker, buffer.size());
      continue;
    }
    size_t start = buffer.size();
    action->WriteToStream(out);
    out.FlushLastByte(true);
    if (HasMarkerRefs(*action)) users.push_back({action.get(), start, buffer.size()});
  }

  // Pass 2: fields whose marker is in this list get the distance to it. A
  // marker may stand before or after its user; only the sign and range differ.
  for (const TUser& user : users) {
    RefTargets(*user.Action, static_cast<int64_t>(user.End), [&](TSWFMarkerRef& ref, int64_t from) {
      if (ref.UseOffset) return from + ref.Offset;
      auto it = ref.Marker ? markers.find(ref.Marker) : markers.end();
      if (it == markers.end()) {
        ref.Offset = 0;  // no marker placed here: the field stays 0
        return from;
      }
      int64_t value = static_cast<int64_t>(it->second) - from;
      bool fits = ref.Signed ? value >= -32768 && value <= 32767 : value >= 0 && value <= 0xFFFF;
      if (!fits)
        throw ESWFError(At(*user.Action, user.Start) + ": " +
                        (ref.Signed ? "branch offset " : "block size ") + std::to_string(value) +
                        (ref.Signed ? " does not fit 16 bits" : " is not a forward size below 65536") +
                        (ref.Marker->LabelName.empty() ? "" : " (marker " + ref.Marker->LabelName + ")"));
      size_t field = user.Start + 3 + ref.FieldPosition;
      if (field + 2 > user.End) throw ESWFError(At(*user.Action, user.Start) + ": offset field outside its body");
      buffer[field] = static_cast<uint8_t>(value);
      buffer[field + 1] = static_cast<uint8_t>(value >> 8);
      ref.Offset = static_cast<int32_t>(value);
      return static_cast<int64_t>(it->second);
    });
  }
  if (endByte) buffer.push_back(0);
  be.WriteBytes(buffer);
}

// ---------------------------------------------------------------- reading

namespace {

// Reads one action at the engine's position (not the end byte). Known codes
// whose body does not write back to the same bytes (unused reserved bits,
// bytes after the last field) are kept raw, like codes without a class.
std::unique_ptr<TSWFAction> ReadOneAction(TBitsEngine& in, std::span<const uint8_t> block) {
  size_t start = in.Position();
  uint8_t code = in.ReadByte();
  size_t length = 0;
  if (code >= 0x80) {
    if (in.Remaining() < 2)
      throw ESWFReadError(ActionName(code) + " at byte " + std::to_string(start) +
                          " of the action block: length field runs past the end of the block");
    length = in.ReadWord();
    if (length > in.Remaining())
      throw ESWFReadError(ActionName(code) + " at byte " + std::to_string(start) + " of the action block: length " +
                          std::to_string(length) + " runs past the end of the block (" +
                          std::to_string(in.Remaining()) + " bytes left)");
  }
  size_t end = in.Position() + length;
  in.Seek(end);
  auto raw = [&] { return std::make_unique<TSWFActionByteCode>(std::vector<uint8_t>(block.begin() + start, block.begin() + end)); };

  std::unique_ptr<TSWFAction> action = CreateAction(code);
  if (!action) return raw();
  if (code < 0x80) return action;

  std::span<const uint8_t> body = block.subspan(end - length, length);
  action->BodyLength = static_cast<uint16_t>(length);
  TBitsEngine bodyIn(body);
  try {
    action->ReadBody(bodyIn);
  } catch (const ESWFReadError& e) {
    throw ESWFReadError(At(*action, start) + ": " + e.what());
  }
  if (!bodyIn.AtEnd()) return raw();
  std::vector<uint8_t> again;
  TBitsEngine againOut(&again);
  try {
    action->WriteBody(againOut);
    againOut.FlushLastByte(true);
  } catch (const ESWFError&) {
    return raw();
  }
  if (!std::equal(again.begin(), again.end(), body.begin(), body.end())) return raw();
  return action;
}

const char* LabelPrefix(TSWFAction& action, TSWFMarkerRef& ref) {
  if (auto* t = dynamic_cast<TSWFActionTry*>(&action))
    return &ref == &t->TryBlock ? "Try " : &ref == &t->CatchBlock ? "Catch " : "Finally ";
  return "label ";
}

// A Try without a catch (or finally) block keeps that size as a number.
bool WantsMarker(TSWFAction& action, TSWFMarkerRef& ref) {
  if (auto* t = dynamic_cast<TSWFActionTry*>(&action))
    return &ref == &t->TryBlock || (&ref == &t->CatchBlock ? t->HasCatch : t->HasFinally);
  return true;
}

// Turns the offsets of the parsed actions into markers inserted at the action
// boundaries they point at. `starts` holds the position of each action;
// `actionsEnd` is the end of the last one.
void RebuildMarkers(TSWFActionList& parsed, const std::vector<size_t>& starts, size_t actionsEnd,
                    TSWFActionList& out) {
  std::vector<TSWFActionList> inserts(parsed.size() + 1);
  int labelCount = 0, tryCount = 0;
  for (size_t i = 0; i < parsed.size(); ++i) {
    TSWFAction& action = *parsed[i];
    if (!HasMarkerRefs(action)) continue;
    size_t end = i + 1 < parsed.size() ? starts[i + 1] : actionsEnd;
    bool isTry = action.ActionCode == TSWFActionTry::kCode;
    if (isTry) ++tryCount;
    auto targets = RefTargets(action, static_cast<int64_t>(end),
                              [](TSWFMarkerRef& ref, int64_t from) { return from + ref.Offset; });
    for (const auto& [ref, target] : targets) {
      if (target < 0 || target > static_cast<int64_t>(actionsEnd))
        throw ESWFReadError(At(action, starts[i]) + ": " +
                            (ref->Signed ? "branch offset " : "block size ") + std::to_string(ref->Offset) +
                            " points outside the block (to byte " + std::to_string(target) + " of " +
                            std::to_string(actionsEnd) + ")");
      if (!WantsMarker(action, *ref)) continue;
      auto found = std::lower_bound(starts.begin(), starts.end(), static_cast<size_t>(target));
      size_t index = static_cast<size_t>(found - starts.begin());
      bool boundary = static_cast<size_t>(target) == actionsEnd || (found != starts.end() && *found == static_cast<size_t>(target));
      if (!boundary) continue;  // inside an action: the raw offset stays
      auto marker = std::make_unique<TSWFOffsetMarker>(
          std::string(LabelPrefix(action, *ref)) + std::to_string(isTry ? tryCount : ++labelCount));
      marker->Placed = true;
      marker->Backward = ref->Offset < 0;
      ref->SetMarker(marker.get());
      inserts[index].push_back(std::move(marker));
    }
  }
  for (size_t i = 0; i <= parsed.size(); ++i) {
    for (auto& m : inserts[i]) out.push_back(std::move(m));
    if (i < parsed.size()) out.push_back(std::move(parsed[i]));
  }
}

}  // namespace

bool ReadActionList(TBitsEngine& be, size_t endPos, bool parseActions, TSWFActionList& out) {
  size_t start = be.Position();
  endPos = std::clamp(endPos, start, be.Size());
  std::vector<uint8_t> block = be.ReadBytes(endPos - start);

  if (!parseActions) {
    bool terminated = !block.empty() && block.back() == 0;
    if (terminated) block.pop_back();
    out.push_back(std::make_unique<TSWFActionByteCode>(std::move(block)));
    return terminated;
  }

  TBitsEngine in{std::span<const uint8_t>(block)};
  TSWFActionList parsed;
  std::vector<size_t> starts;
  std::vector<int64_t> openBlocks;  // ends of the function, With and Try blocks around the position
  bool terminated = false;
  while (!in.AtEnd()) {
    size_t pos = in.Position();
    if (block[pos] == 0) {
      in.ReadByte();
      terminated = true;
      break;
    }
    std::unique_ptr<TSWFAction> action = ReadOneAction(in, block);
    while (!openBlocks.empty() && openBlocks.back() <= static_cast<int64_t>(pos)) openBlocks.pop_back();
    int64_t blockEnd = -1;
    for (const auto& [ref, target] : RefTargets(*action, static_cast<int64_t>(in.Position()),
                                                [](TSWFMarkerRef& ref, int64_t from) { return from + ref.Offset; }))
      if (!ref->Signed) blockEnd = std::max(blockEnd, target);
    if (blockEnd >= 0) {
      if (blockEnd > static_cast<int64_t>(block.size()))
        throw ESWFReadError(At(*action, pos) + ": its code block of " +
                            std::to_string(blockEnd - static_cast<int64_t>(in.Position())) +
                            " bytes runs past the end of the block");
      openBlocks.push_back(blockEnd);
      if (openBlocks.size() > static_cast<size_t>(kMaxActionNesting))
        throw ESWFReadError(At(*action, pos) + ": function, With and Try blocks nested deeper than " +
                            std::to_string(kMaxActionNesting));
    }
    starts.push_back(pos);
    parsed.push_back(std::move(action));
  }
  size_t actionsEnd = in.Position() - (terminated ? 1 : 0);
  RebuildMarkers(parsed, starts, actionsEnd, out);
  be.Seek(start + in.Position());
  return terminated;
}

// ---------------------------------------------------------------- copies and markers

TSWFActionList CopyActionList(const TSWFActionList& actions) {
  TSWFActionList copy;
  std::unordered_map<const TSWFAction*, TSWFOffsetMarker*> copied;
  for (const auto& action : actions) {
    if (!action) continue;
    copy.push_back(action->Clone());
    if (action->ActionCode == TSWFOffsetMarker::kCode)
      copied[action.get()] = static_cast<TSWFOffsetMarker*>(copy.back().get());
  }
  for (auto& action : copy) {
    action->VisitMarkerRefs([&](TSWFMarkerRef& ref, TSWFMarkerRef*) {
      if (!ref.Marker || ref.Marker == ref.Pending.get()) return;
      auto it = copied.find(ref.Marker);
      // A marker outside the source list cannot be shared with the copy.
      ref.Marker = it == copied.end() ? nullptr : it->second;
    });
  }
  return copy;
}

TSWFOffsetMarker* PlaceMarker(TSWFActionList& list, TSWFOffsetMarker* marker, bool backward) {
  std::unique_ptr<TSWFOffsetMarker> owned;
  if (!marker) {
    owned = std::make_unique<TSWFOffsetMarker>();
  } else {
    for (const auto& action : list) {
      if (action.get() == marker) throw ESWFError("the marker " + marker->LabelName + " is already placed in this list");
      if (!owned)
        action->VisitMarkerRefs([&](TSWFMarkerRef& ref, TSWFMarkerRef*) {
          if (!owned && ref.Pending.get() == marker) owned = std::move(ref.Pending);
        });
    }
    if (!owned) throw ESWFError("the marker " + marker->LabelName + " belongs to no action of this list");
  }
  owned->Placed = true;
  owned->Backward = backward;
  TSWFOffsetMarker* placed = owned.get();
  list.push_back(std::move(owned));
  return placed;
}

}  // namespace marvique
