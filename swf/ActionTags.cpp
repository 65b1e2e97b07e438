/*
 * Reads, writes, copies and describes the two action-block tags. TSWFDoAction parses and writes
 * its action list through the shared action-list helpers. TSWFDoInitAction puts a 16-bit sprite id
 * in front of the same body and hands the rest to its base. Each derived Assign calls the base
 * first, so the list and the end-byte flag are copied before the sprite id.
 */
#include "swf/ActionTags.h"

#include "swf/TagRegistry.h"

namespace marvique {

void RegisterActionTags() {
  RegisterTagClass<TSWFDoAction>(TSWFDoAction::kTagID);
  RegisterTagClass<TSWFDoInitAction>(TSWFDoInitAction::kTagID);
}

// ---------------------------------------------------------------- DoAction

uint8_t TSWFDoAction::MinVersion() const { return ActionListMinVersion(Actions(), 3); }

void TSWFDoAction::ReadFromStream(TBitsEngine& be) {
  Actions().clear();
  // The return value records whether the block ended with its zero byte; WriteTagBody passes the
  // flag back to WriteActionList.
  HasEndByte = ReadActionList(be, be.Size(), ParseActions, Actions());
}

void TSWFDoAction::WriteTagBody(TBitsEngine& be) { WriteActionList(be, Actions(), HasEndByte); }

void TSWFDoAction::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  auto* other = dynamic_cast<const TSWFDoAction*>(&source);
  // Self-assignment returns early so CopyActionList never reads a list while that list is being
  // replaced; a source of another type keeps only what the base Assign copied.
  if (!other || other == this) return;
  Actions() = CopyActionList(other->Actions());
  HasEndByte = other->HasEndByte;
}

void TSWFDoAction::DescribeRecords(TSWFRecordSink& out) const { DescribeActionList(out, "actions", Actions()); }

// ---------------------------------------------------------------- DoInitAction

void TSWFDoInitAction::ReadFromStream(TBitsEngine& be) {
  SpriteID = be.ReadWord();
  TSWFDoAction::ReadFromStream(be);
}

void TSWFDoInitAction::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(SpriteID);
  TSWFDoAction::WriteTagBody(be);
}

void TSWFDoInitAction::Assign(const TBasedSWFObject& source) {
  TSWFDoAction::Assign(source);
  if (auto* other = dynamic_cast<const TSWFDoInitAction*>(&source)) SpriteID = other->SpriteID;
}

void TSWFDoInitAction::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("spriteID", SpriteID);
  TSWFDoAction::DescribeRecords(out);
}

}  // namespace marvique
