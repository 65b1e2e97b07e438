#pragma once
// The roots of the authoring layer. Every authoring object belongs to one
// movie (its Owner); objects with a character id derive from TFlashIDObject,
// and characters that can be placed on a timeline from TFlashVisualObject.
//
// Authoring objects are TBasedSWFObjects with LibraryLevel 1, so a movie's
// object list can hold them beside plain tag objects (LibraryLevel 0).

#include <cstdint>
#include <string>

#include "swf/SWFObject.h"

namespace marvique {

class TFlashMovie;

// A point and a rectangle in the caller's units (pixels in a movie that works
// in pixels, twips otherwise).
struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

// A font as an editor picks it: face name, height (the absolute value is the
// size), style and character set (a Windows character-set number: 0 ANSI,
// 1 default, 2 symbol, 128 Shift-JIS, ...).
struct TFontDescription {
  std::string FaceName = "Arial";
  int32_t Height = 12;
  bool Bold = false;
  bool Italic = false;
  uint8_t CharSet = 1;
};

class TFlashObject : public TBasedSWFObject {
 public:
  explicit TFlashObject(TFlashMovie* owner = nullptr) : Owner(owner) {}

  // Every authoring object is library level 1 (tag objects are 0).
  int LibraryLevel() const override { return 1; }

  // Assigns the owner and runs OwnerChanged.
  void SetOwner(TFlashMovie* owner);
  // Runs after each SetOwner; shapes hand the new owner to their path builder.
  virtual void OwnerChanged() {}

  // Frames this object adds to the timeline it is written into (an external
  // movie merged into the main timeline adds the imported file's frames).
  virtual int FramesAdded() const { return 0; }
  // True for the picture, sound and font definitions that MoveResources moves.
  virtual bool IsResourceDefinition() const { return false; }

  TFlashMovie* Owner;  // not owned; may be none
};

class TFlashIDObject : public TFlashObject {
 public:
  using TFlashObject::TFlashObject;

  // Takes the source's owner when this object has none, then its id.
  void Assign(const TBasedSWFObject& source) override;

  virtual uint16_t GetCharacterId() const { return CharacterId; }
  // Subclasses that wrap a tag copy the id into it as well.
  virtual void SetCharacterId(uint16_t id) { CharacterId = id; }

  uint16_t CharacterId = 0;
};

// A character that can be placed on a timeline.
class TFlashVisualObject : public TFlashIDObject {
 public:
  using TFlashIDObject::TFlashIDObject;

  // The factor the object multiplies the coordinates it is given by: the
  // owner movie's TwipsFactor (20 when it works in pixels), or 1 without owner.
  int32_t UnitFactor() const;
};

}  // namespace marvique
