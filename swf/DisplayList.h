#pragma once
// The display-list tags: PlaceObject (4), PlaceObject2 (26) and PlaceObject3
// (70) put a character at a depth or change what stands there; RemoveObject
// (5) and RemoveObject2 (28) take it away. PlaceObject2 and PlaceObject3 carry
// clip actions (event handlers of a placed sprite); PlaceObject3 adds filters,
// a blend mode and cache-as-bitmap.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/ActionRecords.h"
#include "swf/Filters.h"
#include "swf/SWFObject.h"

namespace marvique {

// Registers the five display-list tags with the tag factory.
void RegisterDisplayListTags();

// ---------------------------------------------------------------- clip actions

// One bit per clip event in the event masks.
enum TSWFClipEvent : uint32_t {
  ceKeyUp = 1u << 0,
  ceKeyDown = 1u << 1,
  ceMouseUp = 1u << 2,
  ceMouseDown = 1u << 3,
  ceMouseMove = 1u << 4,
  ceUnload = 1u << 5,
  ceEnterFrame = 1u << 6,
  ceLoad = 1u << 7,
  ceDragOver = 1u << 8,
  ceRollOut = 1u << 9,
  ceRollOver = 1u << 10,
  ceReleaseOutside = 1u << 11,
  ceRelease = 1u << 12,
  cePress = 1u << 13,
  ceInitialize = 1u << 14,
  ceData = 1u << 15,
  ceConstruct = 1u << 16,
  ceKeyPress = 1u << 17,
  ceDragOut = 1u << 18,
  // Bits 19 to 31 hold the reserved bits of the 32-bit form as read, so that
  // they are written back unchanged.
};

// Event flags on the wire: 16 bits before version 6, 32 bits from 6 on.
uint32_t ReadClipEventFlags(TBitsEngine& be, uint8_t version);
void WriteClipEventFlags(TBitsEngine& be, uint32_t mask, uint8_t version);

// The actions run for a set of clip events.
class TSWFClipActionRecord {
 public:
  TSWFClipActionRecord() = default;
  TSWFClipActionRecord(const TSWFClipActionRecord& other);

  // A non-zero code adds KeyPress to the events, 0 removes it.
  void SetKeyCode(uint8_t code);

  uint32_t EventFlags = 0;
  uint8_t KeyCode = 0;  // written when EventFlags has KeyPress
  // A key-press record read from a file whose record is empty carries no key
  // code; it is written back without one.
  bool KeyCodeMissing = false;
  TSWFActionList Actions;
  // As read: whether the action block ended with its zero byte, and bytes of
  // the record after that zero byte.
  bool EndByte = true;
  std::vector<uint8_t> ExtraBytes;
};

class TSWFClipActions {
 public:
  TSWFClipActions() = default;
  TSWFClipActions(const TSWFClipActions& other) { Assign(other); }
  TSWFClipActions& operator=(const TSWFClipActions& other) {
    if (this != &other) Assign(other);
    return *this;
  }

  // A new record for the events (and key code); AllEventFlags gains the events.
  TSWFClipActionRecord& AddClipActionRecord(uint32_t eventFlags, uint8_t keyCode = 0);
  TSWFClipActionRecord& Record(size_t index) { return *Records.at(index); }
  // Copies AllEventFlags, then each record with its actions.
  void Assign(const TSWFClipActions& source);

  uint32_t AllEventFlags = 0;
  std::vector<std::unique_ptr<TSWFClipActionRecord>> Records;
};

// ---------------------------------------------------------------- placement

class TSWFBasedPlaceObject : public TSWFObject {
 public:
  void Assign(const TBasedSWFObject& source) override;
  // Stores the id; PlaceObject2 and PlaceObject3 also set HasCharacter.
  virtual void SetCharacterID(uint16_t id) { CharacterID = id; }

  uint16_t CharacterID = 0;
  uint16_t Depth = 0;

 protected:
  explicit TSWFBasedPlaceObject(uint16_t tagID) : TSWFObject(tagID) {}
};

class TSWFPlaceObject : public TSWFBasedPlaceObject {
 public:
  TSWFPlaceObject() : TSWFBasedPlaceObject(4) {}

  void Assign(const TBasedSWFObject& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  // The colour transform (without alpha) follows the matrix when it was read
  // with one or has terms.
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  TSWFColorTransform ColorTransform;
  bool InitColorTransform = false;
  TSWFMatrix Matrix;
};

class TSWFPlaceObject2 : public TSWFBasedPlaceObject {
 public:
  TSWFPlaceObject2() : TSWFPlaceObject2(26) {}
  TSWFPlaceObject2(const TSWFPlaceObject2&) = delete;
  TSWFPlaceObject2& operator=(const TSWFPlaceObject2&) = delete;

  // CharacterID, Depth, Move, Version and each optional part the source has.
  void Assign(const TBasedSWFObject& source) override;
  // 3; with clip actions Version when that is 6 or more, else 5.
  uint8_t MinVersion() const override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  void SetCharacterID(uint16_t id) override;
  // The optional parts, created on first access; each access sets its flag.
  TSWFClipActions& ClipActions();
  TSWFColorTransform& ColorTransform();
  TSWFMatrix& Matrix();
  // The parts as they stand, or none, without touching the flags.
  const TSWFClipActions* GetClipActions() const { return clipActions_.get(); }
  const TSWFColorTransform* GetColorTransform() const { return colorTransform_.get(); }
  const TSWFMatrix* GetMatrix() const { return matrix_.get(); }

  void SetClipDepth(uint16_t depth);
  // An empty name clears HasName.
  void SetName(const std::string& name);
  void SetRatio(uint16_t ratio);
  // Clip actions that will be written (the flag alone is not enough).
  bool WritesClipActions() const;

  uint16_t ClipDepth = 0;
  std::string Name;
  uint16_t Ratio = 0;
  bool HasCharacter = false, HasClipActions = false, HasClipDepth = false, HasColorTransform = false;
  bool HasMatrix = false, HasName = false, HasRatio = false, Move = false;

 protected:
  explicit TSWFPlaceObject2(uint16_t tagID);
  // The PlaceObject3 parts: the extension byte, the class name, the filters
  // and the blend mode; nothing for PlaceObject2.
  virtual bool WritesPlaceObject3Parts() const { return false; }
  virtual void ReadExtensionByte(TBitsEngine& be) {}
  virtual void WriteExtensionByte(TBitsEngine& be) const {}
  virtual void ReadClassName(TBitsEngine& be) {}
  virtual void WriteClassName(TBitsEngine& be) const {}
  virtual void ReadFiltersAndBlendMode(TBitsEngine& be) {}
  virtual void WriteFiltersAndBlendMode(TBitsEngine& be) const {}

 private:
  void ReadClipActions(TBitsEngine& be);
  void WriteClipActions(TBitsEngine& be);

  std::unique_ptr<TSWFClipActions> clipActions_;
  std::unique_ptr<TSWFColorTransform> colorTransform_;
  std::unique_ptr<TSWFMatrix> matrix_;
};

class TSWFPlaceObject3 : public TSWFPlaceObject2 {
 public:
  TSWFPlaceObject3();

  // A PlaceObject2's parts, then class name, cache flag, blend mode and filters.
  void Assign(const TBasedSWFObject& source) override;
  // 9 with an image or a class name, else 8; written as PlaceObject2, as PlaceObject2.
  uint8_t MinVersion() const override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  // The filter list, created on first access (which sets HasFilterList).
  TSWFFilterList& Filters();
  const TSWFFilterList* GetFilters() const { return filters_.get(); }
  // An empty name clears HasClassName.
  void SetClassName(const std::string& name);

  uint8_t BlendMode = 0;
  bool HasCacheAsBitmap = false, HasBlendMode = false, HasFilterList = false;
  // The byte that follows the blend mode when HasCacheAsBitmap is set (1:
  // cache); a tag read from a file that ends before it is written without it.
  uint8_t BitmapCache = 1;
  bool BitmapCacheByteMissing = false;
  // Leaves out the extension byte, class name, filters and blend mode, so the
  // body is a PlaceObject2 body; the owner sets TagID to 26 with it.
  bool WriteAsPlaceObject2 = false;
  bool HasImage = false, HasClassName = false;
  std::string ClassName;  // follows the depth when HasClassName is set
  // Bits of the extension byte this reader does not interpret (the reserved
  // top bits; the image and class-name bits below version 9), kept as read.
  uint8_t IgnoredExtensionBits = 0;

 protected:
  bool WritesPlaceObject3Parts() const override { return !WriteAsPlaceObject2; }
  void ReadExtensionByte(TBitsEngine& be) override;
  void WriteExtensionByte(TBitsEngine& be) const override;
  void ReadClassName(TBitsEngine& be) override;
  void WriteClassName(TBitsEngine& be) const override;
  void ReadFiltersAndBlendMode(TBitsEngine& be) override;
  void WriteFiltersAndBlendMode(TBitsEngine& be) const override;

 private:
  std::unique_ptr<TSWFFilterList> filters_;
};

// ---------------------------------------------------------------- removal

class TSWFRemoveObject : public TSWFObject {
 public:
  TSWFRemoveObject() : TSWFObject(5) {}
  TSWFRemoveObject(uint16_t characterID, uint16_t depth) : TSWFObject(5), CharacterID(characterID), Depth(depth) {}
  void Assign(const TBasedSWFObject& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0;
  uint16_t Depth = 0;
};

class TSWFRemoveObject2 : public TSWFObject {
 public:
  TSWFRemoveObject2() : TSWFObject(28) {}
  explicit TSWFRemoveObject2(uint16_t depth) : TSWFObject(28), Depth(depth) {}
  void Assign(const TBasedSWFObject& source) override;
  uint8_t MinVersion() const override { return 3; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t Depth = 0;
};

}  // namespace marvique
