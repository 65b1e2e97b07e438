#pragma once
// Button tags: DefineButton (7) and DefineButton2 (34) with their button
// records and actions, and the button's colour transform (DefineButtonCxform)
// and sounds (DefineButtonSound).

#include <cstdint>
#include <vector>

#include "swf/ActionRecords.h"
#include "swf/Filters.h"
#include "swf/SWFObject.h"
#include "swf/SoundTags.h"

namespace marvique {

// Button states of a record, as a mask: the low four bits of the record's
// flags byte, Up in bit 0, then Over, Down and HitTest (the order the players read).
enum TSWFButtonState : uint8_t { bsUp = 1, bsOver = 2, bsDown = 4, bsHitTest = 8 };

// One character shown in some of the button's states.
struct TSWFButtonRecord {
  uint8_t States = 0;    // TSWFButtonState mask
  uint8_t Reserved = 0;  // the two leading flag bits
  bool HasBlendMode = false, HasFilterList = false;
  uint16_t CharacterID = 0, PlaceDepth = 0;
  TSWFMatrix Matrix;
  TSWFColorTransform ColorTransform;  // DefineButton2 only, with alpha
  TSWFFilterList Filters;             // when HasFilterList
  uint8_t BlendMode = 0;

  // Reads one record whose flags byte (not 0) has been read.
  void Read(TBitsEngine& be, uint8_t flags, bool withColorTransform);
  void Write(TBitsEngine& be, bool withColorTransform) const;
  void Describe(TSWFRecordSink& out, bool withColorTransform) const;
};

// Condition bits of a DefineButton2 action, in memory.
enum TSWFButtonCondition : uint16_t {
  bcIdleToOverUp = 1,
  bcOverUpToIdle = 2,
  bcOverUpToOverDown = 4,
  bcOverDownToOverUp = 8,
  bcOutDownToOverDown = 0x10,
  bcOverDownToOutDown = 0x20,
  bcOutDownToIdle = 0x40,
  bcIdleToOverDown = 0x80,
  bcOverDownToIdle = 0x100,
};

class TSWFButtonCondAction {
 public:
  TSWFButtonCondAction() = default;
  TSWFButtonCondAction(const TSWFButtonCondAction& other);
  TSWFButtonCondAction& operator=(const TSWFButtonCondAction& other);
  TSWFButtonCondAction(TSWFButtonCondAction&&) = default;
  TSWFButtonCondAction& operator=(TSWFButtonCondAction&&) = default;

  uint16_t Conditions = 0;  // TSWFButtonCondition mask
  uint8_t KeyCode = 0;      // 7 bits
  TSWFActionList Actions;
  bool HasEndByte = true;  // the block read ended with its zero byte
};

// DefineButton (7): records without colour transforms, one action block run on release.
class TSWFDefineButton : public TSWFObject {
 public:
  TSWFDefineButton() : TSWFObject(7) {}
  // The largest MinVersion of the actions, at least 3.
  uint8_t MinVersion() const override;
  void Assign(const TBasedSWFObject& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(ButtonID); }
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t ButtonID = 0;
  std::vector<TSWFButtonRecord> Records;
  TSWFActionList Actions;
  bool HasEndByte = true;
};

// DefineButton2 (34): records with colour transforms (and filters and blend
// modes), and actions each run on a set of state transitions or a key.
class TSWFDefineButton2 : public TSWFObject {
 public:
  TSWFDefineButton2() : TSWFObject(34) {}
  // At least 3, and as high as the actions demand.
  uint8_t MinVersion() const override;
  void Assign(const TBasedSWFObject& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(ButtonID); }
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t ButtonID = 0;
  bool TrackAsMenu = false;
  uint8_t ReservedFlags = 0;  // the seven bits above TrackAsMenu
  std::vector<TSWFButtonRecord> Records;
  std::vector<TSWFButtonCondAction> CondActions;
};

class TSWFDefineButtonCxform : public TSWFCopyAssign<TSWFDefineButtonCxform> {
 public:
  TSWFDefineButtonCxform() : TSWFCopyAssign(23) {}
  uint8_t MinVersion() const override { return 2; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(ButtonID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t ButtonID = 0;
  TSWFColorTransform ColorTransform;  // without alpha
};

// DefineButtonSound (17): a sound for each of four state transitions; a
// SoundID of 0 means none.
class TSWFDefineButtonSound : public TSWFCopyAssign<TSWFDefineButtonSound> {
 public:
  enum { OverUpToIdle = 0, IdleToOverUp = 1, OverUpToOverDown = 2, OverDownToOverUp = 3 };

  TSWFDefineButtonSound() : TSWFCopyAssign(17) {}
  uint8_t MinVersion() const override { return 2; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t ButtonID = 0;
  uint16_t SoundID[4] = {0, 0, 0, 0};
  TSWFSoundInfo SoundInfo[4];
};

void RegisterButtonTags();

}  // namespace marvique
