// Clip actions of PlaceObject2 and PlaceObject3: the event flags on the wire,
// the records with their action blocks.

#include <string>

#include "swf/DisplayList.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

// Wire bits are numbered in file order (bit 7 of the first byte is 0). The
// first two bytes map onto mask bits 0 to 15 in the same order; in the third
// byte five reserved bits come before Construct, KeyPress and DragOut (mask
// bits 16 to 18), and the reserved bits keep mask bits 19 to 31.
int MaskBit(int wireBit) {
  if (wireBit < 16 || wireBit >= 24) return wireBit;
  if (wireBit <= 20) return wireBit + 3;
  return wireBit - 5;
}

int WireBytes(uint8_t version) { return version < 6 ? 2 : 4; }

}  // namespace

uint32_t ReadClipEventFlags(TBitsEngine& be, uint8_t version) {
  uint32_t mask = 0;
  for (int i = 0; i < WireBytes(version); ++i) {
    uint8_t byte = be.ReadByte();
    for (int k = 0; k < 8; ++k)
      if (byte & (0x80 >> k)) mask |= 1u << MaskBit(i * 8 + k);
  }
  return mask;
}

void WriteClipEventFlags(TBitsEngine& be, uint32_t mask, uint8_t version) {
  for (int i = 0; i < WireBytes(version); ++i) {
    uint8_t byte = 0;
    for (int k = 0; k < 8; ++k)
      if (mask & (1u << MaskBit(i * 8 + k))) byte = static_cast<uint8_t>(byte | (0x80 >> k));
    be.WriteByte(byte);
  }
}

// ---------------------------------------------------------------- records

TSWFClipActionRecord::TSWFClipActionRecord(const TSWFClipActionRecord& other)
    : EventFlags(other.EventFlags),
      KeyCode(other.KeyCode),
      KeyCodeMissing(other.KeyCodeMissing),
      Actions(CopyActionList(other.Actions)),
      EndByte(other.EndByte),
      ExtraBytes(other.ExtraBytes) {}

void TSWFClipActionRecord::SetKeyCode(uint8_t code) {
  KeyCode = code;
  KeyCodeMissing = false;
  if (code)
    EventFlags |= ceKeyPress;
  else
    EventFlags &= ~static_cast<uint32_t>(ceKeyPress);
}

TSWFClipActionRecord& TSWFClipActions::AddClipActionRecord(uint32_t eventFlags, uint8_t keyCode) {
  auto record = std::make_unique<TSWFClipActionRecord>();
  record->EventFlags = eventFlags;
  record->SetKeyCode(keyCode);
  // The record's events, KeyPress included when a key code gave it.
  AllEventFlags |= record->EventFlags;
  Records.push_back(std::move(record));
  return *Records.back();
}

void TSWFClipActions::Assign(const TSWFClipActions& source) {
  if (&source == this) return;
  AllEventFlags = source.AllEventFlags;
  Records.clear();
  for (const auto& record : source.Records) Records.push_back(std::make_unique<TSWFClipActionRecord>(*record));
}

// ---------------------------------------------------------------- in PlaceObject2

void TSWFPlaceObject2::ReadClipActions(TBitsEngine& be) {
  TSWFClipActions& clip = ClipActions();
  clip.Records.clear();
  be.ReadWord();  // reserved
  clip.AllEventFlags = ReadClipEventFlags(be, Version);
  // Records up to event flags of 0 (none when the body ends here); a list
  // without its closing flags reads on to an error.
  while (!be.AtEnd() || !clip.Records.empty()) {
    uint32_t flags = ReadClipEventFlags(be, Version);
    if (flags == 0) break;
    auto record = std::make_unique<TSWFClipActionRecord>();
    record->EventFlags = flags;
    uint32_t size = be.ReadDWord();
    if (size > be.Remaining())
      throw ESWFReadError("clip action record " + std::to_string(clip.Records.size() + 1) + " of " +
                          std::to_string(size) + " bytes is longer than the " + std::to_string(be.Remaining()) +
                          " bytes left");
    size_t end = be.Position() + size;
    if (flags & ceKeyPress) {
      record->KeyCodeMissing = size == 0;
      if (!record->KeyCodeMissing) record->KeyCode = be.ReadByte();
    }
    record->EndByte = ReadActionList(be, end, ParseActions, record->Actions);
    if (be.Position() < end) record->ExtraBytes = be.ReadBytes(end - be.Position());
    clip.Records.push_back(std::move(record));
  }
  if (clip.Records.empty()) HasClipActions = false;
}

void TSWFPlaceObject2::WriteClipActions(TBitsEngine& be) {
  // At least version 5; the placement's own rule, also for a PlaceObject3,
  // so that a tag read from a file keeps the flag width it was read with.
  uint8_t clipVersion = TSWFPlaceObject2::MinVersion();
  if (clipVersion > Version) Version = clipVersion;
  TSWFClipActions& clip = *clipActions_;
  be.WriteWord(0);
  WriteClipEventFlags(be, clip.AllEventFlags, Version);
  for (const auto& record : clip.Records) {
    WriteClipEventFlags(be, record->EventFlags, Version);
    // The record goes to a buffer first: its size comes before it.
    std::vector<uint8_t> body;
    TBitsEngine part(&body);
    if ((record->EventFlags & ceKeyPress) && Version >= 6 && !record->KeyCodeMissing) part.WriteByte(record->KeyCode);
    WriteActionList(part, record->Actions, record->EndByte);
    part.WriteBytes(record->ExtraBytes);
    part.FlushLastByte(true);
    be.WriteDWord(static_cast<uint32_t>(body.size()));
    be.WriteBytes(body);
  }
  if (Version < 6)
    be.WriteWord(0);
  else
    be.WriteDWord(0);
}

}  // namespace marvique
