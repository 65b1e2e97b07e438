/*
 * Reads, writes and describes the four button tags. Both define-button tags share the record
 * helpers below: records are read until a zero flags byte and written with that byte appended, and
 * each record's character ID is passed to the ID visitors. DefineButton2 adds condition action
 * blocks, whose transition bits are reordered between the file's two condition bytes and the
 * in-memory TSWFButtonCondition mask. When writing DefineButton2, the records and each action
 * block are built in separate buffers first, because their lengths must be written ahead of them.
 */
#include "swf/ButtonTags.h"

#include <algorithm>

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

// ---------------------------------------------------------------- button records

void TSWFButtonRecord::Read(TBitsEngine& be, uint8_t flags, bool withColorTransform) {
  // The flags byte packs, from the top, two reserved bits, the blend-mode flag (0x20), the
  // filter-list flag (0x10) and four state bits; for example 0x31 gives Reserved 0, both flags set
  // and States bsUp.
  Reserved = flags >> 6;
  HasBlendMode = flags & 0x20;
  HasFilterList = flags & 0x10;
  States = flags & 0x0F;
  CharacterID = be.ReadWord();
  PlaceDepth = be.ReadWord();
  // The fields follow the file order: matrix, optional colour transform, filter list, then the
  // blend-mode byte; any other order would misalign every later record.
  Matrix.FromRec(be.ReadMatrix());
  if (withColorTransform) ColorTransform.FromRec(be.ReadColorTransform(true));
  // Cleared first so that, when HasFilterList is false, a record read into a used object keeps no
  // filters from before.
  Filters.Clear();
  if (HasFilterList) Filters.ReadFromStream(be);
  if (HasBlendMode) BlendMode = be.ReadByte();
}

void TSWFButtonRecord::Write(TBitsEngine& be, bool withColorTransform) const {
  // Rebuilds the flags byte in the layout Read takes apart; States is masked to four bits so stray
  // high bits cannot spill into the flag bits.
  be.WriteByte(static_cast<uint8_t>(Reserved << 6 | (HasBlendMode ? 0x20 : 0) | (HasFilterList ? 0x10 : 0) |
                                    (States & 0x0F)));
  be.WriteWord(CharacterID);
  be.WriteWord(PlaceDepth);
  be.WriteMatrix(Matrix.ToRec());
  if (withColorTransform) {
    TSWFColorTransformRec cx = ColorTransform.ToRec();
    // Records in DefineButton2 always carry the alpha terms, so the flag is forced on whatever the
    // stored transform holds.
    cx.HasAlpha = true;
    be.WriteColorTransform(cx);
  }
  if (HasFilterList) Filters.WriteToStream(be);
  if (HasBlendMode) be.WriteByte(BlendMode);
}

void TSWFButtonRecord::Describe(TSWFRecordSink& out, bool withColorTransform) const {
  out.BeginRecord("");
  out.Int("characterID", CharacterID);
  out.Int("placeDepth", PlaceDepth);
  out.Bool("up", States & bsUp);
  out.Bool("over", States & bsOver);
  out.Bool("down", States & bsDown);
  out.Bool("hitTest", States & bsHitTest);
  DescribeMatrix(out, "matrix", Matrix.ToRec());
  if (withColorTransform) DescribeColorTransform(out, "colorTransform", ColorTransform.ToRec());
  if (HasFilterList) DescribeFilterList(out, "filters", Filters);
  if (HasBlendMode) out.Int("blendMode", BlendMode);
  out.EndRecord();
}

namespace {

// Records up to the closing zero byte (consumed).
std::vector<TSWFButtonRecord> ReadButtonRecords(TBitsEngine& be, bool withColorTransform) {
  std::vector<TSWFButtonRecord> records;
  // A flags byte of zero ends the list, so each record's flags byte is read before the record, and
  // the loop stops on 0.
  for (uint8_t flags = be.ReadByte(); flags != 0; flags = be.ReadByte()) {
    TSWFButtonRecord record;
    record.Read(be, flags, withColorTransform);
    records.push_back(std::move(record));
  }
  return records;
}

void WriteButtonRecords(TBitsEngine& be, const std::vector<TSWFButtonRecord>& records, bool withColorTransform) {
  for (const TSWFButtonRecord& record : records) {
    // A record whose whole flags byte would be 0 would read back as the end of the list, so it is
    // refused instead of written.
    if ((record.States & 0x0F) == 0 && record.Reserved == 0 && !record.HasBlendMode && !record.HasFilterList)
      throw ESWFError("a button record shows its character in no state");
    record.Write(be, withColorTransform);
  }
  be.WriteByte(0);
}

void VisitRecordIds(std::vector<TSWFButtonRecord>& records, const TCharacterIdVisitor& visit) {
  for (TSWFButtonRecord& record : records) visit(record.CharacterID);
}

// The file's condition word (first byte IdleToOverDown ... IdleToOverUp from
// the top bit down, then KeyPress in 7 bits and OverDownToIdle) to the mask.
uint16_t ConditionsFromFile(uint8_t first, uint8_t second, uint8_t& keyCode) {
  // Bits 0-3 and 6-7 keep their place, while file bits 0x20 and 0x10 swap. Example: first 0x21 and
  // second 0x0B give mask 0x111 (IdleToOverUp, OutDownToOverDown, OverDownToIdle) and keyCode 5.
  uint16_t mask = first & 0xCF;
  if (first & 0x20) mask |= bcOutDownToOverDown;
  if (first & 0x10) mask |= bcOverDownToOutDown;
  if (second & 1) mask |= bcOverDownToIdle;
  keyCode = second >> 1;
  return mask;
}

void ConditionsToFile(uint16_t mask, uint8_t keyCode, uint8_t& first, uint8_t& second) {
  // The same two bits swap back; the key code is cut to seven bits and sits above the
  // OverDownToIdle bit.
  first = static_cast<uint8_t>(mask & 0xCF);
  if (mask & bcOutDownToOverDown) first |= 0x20;
  if (mask & bcOverDownToOutDown) first |= 0x10;
  second = static_cast<uint8_t>((keyCode & 0x7F) << 1 | ((mask & bcOverDownToIdle) ? 1 : 0));
}

}  // namespace

// ---------------------------------------------------------------- condition actions

TSWFButtonCondAction::TSWFButtonCondAction(const TSWFButtonCondAction& other)
    : Conditions(other.Conditions), KeyCode(other.KeyCode), Actions(CopyActionList(other.Actions)),
      HasEndByte(other.HasEndByte) {}

TSWFButtonCondAction& TSWFButtonCondAction::operator=(const TSWFButtonCondAction& other) {
  // The self-check keeps an object assigned to itself from replacing its list with a copy of
  // itself; actions go through CopyActionList as in the copy constructor.
  if (this != &other) {
    Conditions = other.Conditions;
    KeyCode = other.KeyCode;
    Actions = CopyActionList(other.Actions);
    HasEndByte = other.HasEndByte;
  }
  return *this;
}

// ---------------------------------------------------------------- DefineButton

uint8_t TSWFDefineButton::MinVersion() const { return ActionListMinVersion(Actions, 3); }

void TSWFDefineButton::Assign(const TBasedSWFObject& source) {
  // The base part is assigned first; a source of another class stops after that.
  TSWFObject::Assign(source);
  auto* other = dynamic_cast<const TSWFDefineButton*>(&source);
  if (!other || other == this) return;
  ButtonID = other->ButtonID;
  Records = other->Records;
  Actions = CopyActionList(other->Actions);
  HasEndByte = other->HasEndByte;
}

void TSWFDefineButton::ReadFromStream(TBitsEngine& be) {
  ButtonID = be.ReadWord();
  Records = ReadButtonRecords(be, false);
  Actions.clear();
  // The single action block runs to the end of the tag body; the returned flag records whether it
  // ended with its zero byte, so writing can reproduce a body without one.
  HasEndByte = ReadActionList(be, be.Size(), ParseActions, Actions);
}

void TSWFDefineButton::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(ButtonID);
  WriteButtonRecords(be, Records, false);
  WriteActionList(be, Actions, HasEndByte);
}

void TSWFDefineButton::VisitReferencedIds(const TCharacterIdVisitor& visit) { VisitRecordIds(Records, visit); }

void TSWFDefineButton::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("buttonID", ButtonID);
  out.BeginList("records");
  for (const TSWFButtonRecord& record : Records) record.Describe(out, false);
  out.EndList();
  DescribeActionList(out, "actions", Actions);
}

// ---------------------------------------------------------------- DefineButton2

uint8_t TSWFDefineButton2::MinVersion() const {
  // Version 3 is the floor even with no condition actions; each block can only raise it.
  uint8_t v = 3;
  for (const TSWFButtonCondAction& action : CondActions) v = std::max(v, ActionListMinVersion(action.Actions, 3));
  return v;
}

void TSWFDefineButton2::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  auto* other = dynamic_cast<const TSWFDefineButton2*>(&source);
  if (!other || other == this) return;
  ButtonID = other->ButtonID;
  TrackAsMenu = other->TrackAsMenu;
  ReservedFlags = other->ReservedFlags;
  Records = other->Records;
  // Each TSWFButtonCondAction is copied through its copy constructor, so their action lists go
  // through CopyActionList too.
  CondActions = other->CondActions;
}

void TSWFDefineButton2::ReadFromStream(TBitsEngine& be) {
  ButtonID = be.ReadWord();
  uint8_t flags = be.ReadByte();
  TrackAsMenu = flags & 1;
  // The seven bits above TrackAsMenu are kept so that writing puts them back unchanged.
  ReservedFlags = flags >> 1;
  // The action offset counts from the start of its own two-byte field, so that position is saved
  // before the field is read.
  size_t offsetField = be.Position();
  uint16_t actionOffset = be.ReadWord();
  Records = ReadButtonRecords(be, true);
  CondActions.clear();
  if (actionOffset == 0) return;  // anything after the records stays with the body as read
  // The first block must start where the records ended. Example: an offset field at byte 3 and
  // records of 20 bytes ending at byte 25 need an offset of 22.
  if (offsetField + actionOffset != be.Position())
    throw ESWFReadError("the action offset " + std::to_string(actionOffset) + " does not point behind the records");
  for (;;) {
    size_t start = be.Position();
    // The size counts from the block's first byte, so it covers the size word and both condition
    // bytes, hence the minimum of 4; a size of 0 marks the last block, which runs to the end of
    // the body.
    uint16_t size = be.ReadWord();
    uint8_t first = be.ReadByte();
    uint8_t second = be.ReadByte();
    TSWFButtonCondAction action;
    action.Conditions = ConditionsFromFile(first, second, action.KeyCode);
    size_t end = size == 0 ? be.Size() : start + size;
    if (size != 0 && (size < 4 || end > be.Size()))
      throw ESWFReadError("condition action size " + std::to_string(size) + " at byte " + std::to_string(start) +
                          " does not fit the body");
    size_t blockStart = be.Position();
    action.HasEndByte = ReadActionList(be, end, ParseActions, action.Actions);
    if (be.Position() != end) {
      // Bytes after the block's end byte: keep the whole block as it is.
      be.Seek(blockStart);
      action.Actions.clear();
      // This second read passes false in place of ParseActions.
      action.HasEndByte = ReadActionList(be, end, false, action.Actions);
    }
    CondActions.push_back(std::move(action));
    // Only a zero-size block ends the loop; a body that ends before one makes the next ReadWord
    // raise ESWFReadError.
    if (size == 0) break;
  }
}

void TSWFDefineButton2::WriteTagBody(TBitsEngine& be) {
  std::vector<uint8_t> records;
  TBitsEngine recordEngine(&records);
  // The records go to their own buffer first, because their byte count is needed for the action
  // offset written before them.
  WriteButtonRecords(recordEngine, Records, true);
  be.WriteWord(ButtonID);
  be.WriteByte(static_cast<uint8_t>(ReservedFlags << 1 | (TrackAsMenu ? 1 : 0)));
  // 2 for the offset word itself plus the record bytes, matching the check in ReadFromStream; 0
  // when there are no condition actions.
  size_t actionOffset = CondActions.empty() ? 0 : 2 + records.size();
  if (actionOffset > 0xFFFF) throw ESWFError("DefineButton2: the button records exceed 64 KiB");
  be.WriteWord(static_cast<uint16_t>(actionOffset));
  be.WriteBytes(records);
  for (size_t i = 0; i < CondActions.size(); ++i) {
    const TSWFButtonCondAction& action = CondActions[i];
    std::vector<uint8_t> block;
    TBitsEngine blockEngine(&block);
    uint8_t first, second;
    ConditionsToFile(action.Conditions, action.KeyCode, first, second);
    blockEngine.WriteByte(first);
    blockEngine.WriteByte(second);
    WriteActionList(blockEngine, action.Actions, action.HasEndByte);
    bool last = i + 1 == CondActions.size();
    if (!last && block.size() + 2 > 0xFFFF) throw ESWFError("DefineButton2: a condition action exceeds 64 KiB");
    // The size adds 2 for the size word itself, and the last block gets 0 instead. Example: 2
    // condition bytes plus 5 action bytes make a block of 7, written with size 9.
    be.WriteWord(last ? 0 : static_cast<uint16_t>(block.size() + 2));
    be.WriteBytes(block);
  }
}

void TSWFDefineButton2::VisitReferencedIds(const TCharacterIdVisitor& visit) { VisitRecordIds(Records, visit); }

void TSWFDefineButton2::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("buttonID", ButtonID);
  out.Bool("trackAsMenu", TrackAsMenu);
  out.BeginList("records");
  for (const TSWFButtonRecord& record : Records) record.Describe(out, true);
  out.EndList();
  out.BeginList("condActions");
  for (const TSWFButtonCondAction& action : CondActions) {
    out.BeginRecord("");
    out.Int("conditions", action.Conditions);
    if (action.KeyCode) out.Int("keyCode", action.KeyCode);
    DescribeActionList(out, "actions", action.Actions);
    out.EndRecord();
  }
  out.EndList();
}

// ---------------------------------------------------------------- DefineButtonCxform

void TSWFDefineButtonCxform::ReadFromStream(TBitsEngine& be) {
  ButtonID = be.ReadWord();
  ColorTransform.FromRec(be.ReadColorTransform(false));
}

void TSWFDefineButtonCxform::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(ButtonID);
  TSWFColorTransformRec cx = ColorTransform.ToRec();
  // This tag's transform carries no alpha terms, matching ReadColorTransform(false) on reading.
  cx.HasAlpha = false;
  be.WriteColorTransform(cx);
}

void TSWFDefineButtonCxform::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("buttonID", ButtonID);
  DescribeColorTransform(out, "colorTransform", ColorTransform.ToRec());
}

// ---------------------------------------------------------------- DefineButtonSound

void TSWFDefineButtonSound::ReadFromStream(TBitsEngine& be) {
  ButtonID = be.ReadWord();
  for (int i = 0; i < 4; ++i) {
    SoundID[i] = be.ReadWord();
    // Each slot is reset so a slot whose SoundID is 0 keeps no sound info from an earlier read;
    // info follows only a nonzero ID, as in WriteTagBody.
    SoundInfo[i] = TSWFSoundInfo();
    if (SoundID[i] != 0) SoundInfo[i].Read(be);
  }
}

void TSWFDefineButtonSound::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(ButtonID);
  for (int i = 0; i < 4; ++i) {
    be.WriteWord(SoundID[i]);
    if (SoundID[i] != 0) SoundInfo[i].Write(be);
  }
}

void TSWFDefineButtonSound::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  // The button is referenced rather than defined here, since this tag adds sounds to it; empty
  // sound slots are skipped.
  visit(ButtonID);
  for (uint16_t& id : SoundID)
    if (id != 0) visit(id);
}

void TSWFDefineButtonSound::DescribeRecords(TSWFRecordSink& out) const {
  // Names in slot order, matching the class's OverUpToIdle to OverDownToOverUp indices.
  static constexpr const char* kNames[4] = {"overUpToIdle", "idleToOverUp", "overUpToOverDown", "overDownToOverUp"};
  out.Int("buttonID", ButtonID);
  for (int i = 0; i < 4; ++i) {
    if (SoundID[i] == 0) continue;
    out.BeginRecord(kNames[i]);
    out.Int("soundID", SoundID[i]);
    SoundInfo[i].Describe(out);
    out.EndRecord();
  }
}

void RegisterButtonTags() {
  // Ties each button tag code to the class that reads and writes it.
  RegisterTagClass<TSWFDefineButton>(7);
  RegisterTagClass<TSWFDefineButtonSound>(17);
  RegisterTagClass<TSWFDefineButtonCxform>(23);
  RegisterTagClass<TSWFDefineButton2>(34);
}

}  // namespace marvique
