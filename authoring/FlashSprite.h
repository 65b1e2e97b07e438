#pragma once
// Putting content on a timeline: TFlashPlaceObject (one placement of a
// character at a depth, with its transform, colour transform, name, mask
// depth, blend mode, clip actions and filters), TFlashSprite (a character
// with its own timeline) and TFlashFilterSettings (the defaults a movie gives
// to new filters).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FlashActionScript.h"
#include "authoring/FlashObject.h"
#include "swf/DisplayList.h"
#include "swf/Filters.h"
#include "swf/SpriteTag.h"

namespace marvique {

// Defaults for filters created on placements; a movie owns one (FilterDefaults).
class TFlashFilterSettings {
 public:
  TFlashFilterSettings();

  double Angle = 45;  // degrees
  int32_t BlurX = 5, BlurY = 5;
  int32_t Brightness = 0, Contrast = 0;
  TSWFRGBA Color{true};  // opaque black
  int32_t Distance = 5;
  bool Knockout = false;
  uint8_t Quality = 0;            // passes = Quality + 1
  TSWFRGBA HighlightColor{true};  // opaque white
  bool HideObject = false;        // composite source = not HideObject
  int32_t Hue = 0;
  bool Inner = false;
  bool OnTop = true;
  int32_t Saturation = 0;
  int32_t Strength = 100;  // percent
};

// SWF blend modes (SetBlendMode).
enum TFlashBlendMode : uint8_t {
  bmNormal = 1, bmLayer = 2, bmMultiply = 3, bmScreen = 4, bmLighten = 5, bmDarken = 6,
  bmDifference = 7, bmAdd = 8, bmSubtract = 9, bmInvert = 10, bmAlpha = 11, bmErase = 12,
  bmOverlay = 13, bmHardlight = 14,
};

class TFlashPlaceObject : public TFlashObject {
 public:
  // A placement of `visual` (none: a change of what stands at the depth,
  // meaningful with SetMove(true)) at `depth`.
  TFlashPlaceObject(TFlashMovie* owner, uint16_t depth, TFlashVisualObject* visual);

  void Assign(const TBasedSWFObject& source) override;
  // 8 in the PlaceObject3 form, else 5 with clip actions, else 3.
  uint8_t MinVersion() const override;
  // PlaceObject3 (70) with a blend mode above 1, filters or cache-as-bitmap,
  // else PlaceObject2 (26).
  void WriteToStream(TBitsEngine& be) override;

  uint16_t PlacedCharacterId() const { return Tag->CharacterID; }
  bool UsesPlaceObject3() const;

  // Coordinates are in the movie's units (times the owner's TwipsFactor).
  void SetTranslate(int32_t x, int32_t y);
  // 1 = 100 %; the skew terms stay.
  void SetScale(double sx, double sy);
  // Skew terms (RotateSkew0 = skewY, RotateSkew1 = skewX); the scale stays.
  void SetSkew(double skewX, double skewY);
  // Turns the linear part: from identity, RotateSkew1 = sin and RotateSkew0 =
  // -sin of the angle (counter-clockwise on the stage for positive degrees).
  void SetRotate(double degrees);
  void SetName(const std::string& name);
  void SetClipDepth(uint16_t depth);
  void SetMove(bool flag);
  void SetBlendMode(uint8_t mode);
  void SetCacheAsBitmap(bool flag);
  void SetRatio(uint16_t ratio);
  // Multiply terms are 8.8 fixed (256 = 1.0); the record clamps add terms to
  // -255..255 and multiply terms to 0..256.
  void SetColorTransform(bool hasAdd, int32_t addR, int32_t addG, int32_t addB, int32_t addA, bool hasMult,
                         int32_t multR, int32_t multG, int32_t multB, int32_t multA, bool hasAlpha);

  // A clip-action record for the events (TSWFClipEvent bits); fill its actions
  // through a TFlashActionScript over them:
  //   TFlashActionScript script(movie, &place.AddClipEvent(ceEnterFrame).Actions);
  TSWFClipActionRecord& AddClipEvent(uint32_t eventFlags, uint8_t keyCode = 0);

  // The filter of that kind: the existing one, or a new one appended to the
  // list and set from the owner's FilterDefaults.
  TSWFDropShadowFilter& DropShadow();
  TSWFBlurFilter& Blur();
  TSWFGlowFilter& Glow();
  TSWFBevelFilter& Bevel();
  TSWFColorMatrixFilter& ColorMatrix();

  TFlashVisualObject* Visual;  // not owned
  std::unique_ptr<TSWFPlaceObject3> Tag;

 private:
  TSWFFilter& FilterOfKind(uint8_t filterID);
  double Factor() const;
};

class TFlashSprite : public TFlashVisualObject {
 public:
  explicit TFlashSprite(TFlashMovie* owner = nullptr);

  // The source's id, frame count and copies of its control objects.
  void Assign(const TBasedSWFObject& source) override;
  // The largest MinVersion of the control objects, at least 3.
  uint8_t MinVersion() const override;
  // One DefineSprite with at least one frame and an End tag.
  void WriteToStream(TBitsEngine& be) override;
  void SetCharacterId(uint16_t id) override;

  // Places `visual` at `depth` in the sprite. A visual defined later in the
  // owner's object list is moved to the sprite's position, so its definition
  // precedes the sprite.
  TFlashPlaceObject& PlaceObject(TFlashVisualObject* visual, uint16_t depth);
  // RemoveObject with the visual's id, or RemoveObject2 without a visual.
  void RemoveObject(uint16_t depth, TFlashVisualObject* visual = nullptr);
  // Closes `count` frames (0 means 1), the pending frame actions first.
  void ShowFrame(uint16_t count = 1);
  // The actions of the sprite frame being built, created on first use.
  TFlashActionScript& FrameActions();
  bool HasFrameActions() const { return frameActions_ != nullptr; }

  uint16_t FrameCount() const { return Definition->FrameCount; }
  void SetFrameCount(uint16_t n) { Definition->FrameCount = n; }
  void AddControlTag(std::unique_ptr<TBasedSWFObject> object);

  // Holds the sprite id and frame count (its own ControlTags stay empty).
  std::unique_ptr<TSWFDefineSprite> Definition;
  // The sprite's control objects in order: tag objects and authoring objects.
  std::vector<std::unique_ptr<TBasedSWFObject>> ControlTags;

 private:
  std::unique_ptr<TFlashActionScript> frameActions_;
};

}  // namespace marvique
