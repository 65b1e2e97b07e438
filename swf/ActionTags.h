#pragma once
// DoAction (12) and DoInitAction (59): a frame's action block, and a sprite's
// initialisation block run once before its first placement.

#include <cstdint>

#include "swf/ActionRecords.h"
#include "swf/SWFObject.h"

namespace marvique {

// Registers DoAction and DoInitAction with the tag factory.
void RegisterActionTags();

class TSWFDoAction : public TSWFObject {
 public:
  static constexpr uint16_t kTagID = 12;
  // A tag owning its (new, empty) action list.
  TSWFDoAction() : TSWFDoAction(kTagID) {}
  // A tag writing a list that stays owned by the caller, who keeps it alive
  // as long as the tag.
  explicit TSWFDoAction(TSWFActionList& actions) : TSWFObject(kTagID), actions_(&actions) {}
  TSWFDoAction(const TSWFDoAction&) = delete;
  TSWFDoAction& operator=(const TSWFDoAction&) = delete;

  // The largest MinVersion of the actions, at least 3.
  uint8_t MinVersion() const override;
  // Body: the actions, then the end byte. With ParseActions off the block is
  // kept as one raw record.
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  // Copies the source's actions into this tag's list (markers re-linked).
  void Assign(const TBasedSWFObject& source) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  TSWFActionList& Actions() { return *actions_; }
  const TSWFActionList& Actions() const { return *actions_; }
  bool OwnsActions() const { return actions_ == &owned_; }

  // The block read ended with its zero byte (a block cut short is written back without one).
  bool HasEndByte = true;

 protected:
  explicit TSWFDoAction(uint16_t tagID) : TSWFObject(tagID) {}

 private:
  TSWFActionList owned_;
  TSWFActionList* actions_ = &owned_;
};

class TSWFDoInitAction : public TSWFDoAction {
 public:
  static constexpr uint16_t kTagID = 59;
  TSWFDoInitAction() : TSWFDoAction(kTagID) {}
  explicit TSWFDoInitAction(uint16_t spriteID) : TSWFDoAction(kTagID), SpriteID(spriteID) {}

  uint8_t MinVersion() const override { return 6; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void Assign(const TBasedSWFObject& source) override;
  void DescribeRecords(TSWFRecordSink& out) const override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(SpriteID); }

  uint16_t SpriteID = 0;
};

}  // namespace marvique
