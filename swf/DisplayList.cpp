// PlaceObject, PlaceObject2, PlaceObject3, RemoveObject and RemoveObject2.

#include "swf/DisplayList.h"

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

// Binds each display-list tag id to its class. PlaceObject3 derives from PlaceObject2 but needs
// its own id 70, so that a tag read with that id becomes the subclass that parses the extension
// byte, class name and filters.
void RegisterDisplayListTags() {
  RegisterTagClass<TSWFPlaceObject>(4);
  RegisterTagClass<TSWFRemoveObject>(5);
  RegisterTagClass<TSWFPlaceObject2>(26);
  RegisterTagClass<TSWFRemoveObject2>(28);
  RegisterTagClass<TSWFPlaceObject3>(70);
}

// Copies the common object part first. Id and depth are copied only when the source is also a
// placement; from any other tag only the base part is taken.
void TSWFBasedPlaceObject::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  if (auto* place = dynamic_cast<const TSWFBasedPlaceObject*>(&source)) {
    CharacterID = place->CharacterID;
    Depth = place->Depth;
  }
}

// ---------------------------------------------------------------- PlaceObject

void TSWFPlaceObject::Assign(const TBasedSWFObject& source) {
  TSWFBasedPlaceObject::Assign(source);
  if (auto* place = dynamic_cast<const TSWFPlaceObject*>(&source)) {
    ColorTransform = place->ColorTransform;
    InitColorTransform = place->InitColorTransform;
    Matrix = place->Matrix;
  }
}

// No flag announces the colour transform: any byte left after the matrix means one follows.
// InitColorTransform records that, so an identity transform read from a file is still written
// back.
void TSWFPlaceObject::ReadFromStream(TBitsEngine& be) {
  SetCharacterID(be.ReadWord());
  Depth = be.ReadWord();
  Matrix.FromRec(be.ReadMatrix());
  InitColorTransform = !be.AtEnd();
  if (InitColorTransform) ColorTransform.FromRec(be.ReadColorTransform(false));
}

void TSWFPlaceObject::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteWord(Depth);
  be.WriteMatrix(Matrix.ToRec());
  // The transform is written when one was read or when it has add or multiply terms. Otherwise the
  // body ends after the matrix, which a reader takes as no transform.
  if (InitColorTransform || ColorTransform.HasAdd || ColorTransform.HasMult) {
    TSWFColorTransformRec rec = ColorTransform.ToRec();
    rec.HasAlpha = false;  // PlaceObject carries the form without alpha
    be.WriteColorTransform(rec);
  }
}

// ---------------------------------------------------------------- PlaceObject2

TSWFPlaceObject2::TSWFPlaceObject2(uint16_t tagID) : TSWFBasedPlaceObject(tagID) { Version = 3; }

// Setting HasCharacter is what makes WriteTagBody emit the id and VisitReferencedIds report it.
// Without the flag a stored id is silently dropped.
void TSWFPlaceObject2::SetCharacterID(uint16_t id) {
  CharacterID = id;
  HasCharacter = true;
}

// HasClipActions is set only when the list is created. Once the flag has been cleared, later calls
// do not set it again, unlike ColorTransform() and Matrix(), which set their flags on every call.
TSWFClipActions& TSWFPlaceObject2::ClipActions() {
  if (!clipActions_) {
    clipActions_ = std::make_unique<TSWFClipActions>();
    HasClipActions = true;
  }
  return *clipActions_;
}

// A new transform starts with HasAlpha because this tag's record carries alpha terms. Even a
// read-only call through this accessor marks the transform for writing; GetColorTransform inspects
// it without doing so.
TSWFColorTransform& TSWFPlaceObject2::ColorTransform() {
  if (!colorTransform_) {
    colorTransform_ = std::make_unique<TSWFColorTransform>();
    colorTransform_->HasAlpha = true;
  }
  HasColorTransform = true;
  return *colorTransform_;
}

TSWFMatrix& TSWFPlaceObject2::Matrix() {
  if (!matrix_) matrix_ = std::make_unique<TSWFMatrix>();
  HasMatrix = true;
  return *matrix_;
}

void TSWFPlaceObject2::SetClipDepth(uint16_t depth) {
  ClipDepth = depth;
  HasClipDepth = true;
}

// Unlike ReadFromStream, which keeps the flag for an empty name read from a file, this never
// writes an empty name.
void TSWFPlaceObject2::SetName(const std::string& name) {
  Name = name;
  HasName = !name.empty();
}

void TSWFPlaceObject2::SetRatio(uint16_t ratio) {
  Ratio = ratio;
  HasRatio = true;
}

// The flag, the list object and at least one record are all needed. A flag with an empty list
// writes neither bit 7 nor a clip-action block.
bool TSWFPlaceObject2::WritesClipActions() const {
  return HasClipActions && clipActions_ && !clipActions_->Records.empty();
}

// Example: Version 3 with one clip record gives 5; Version 7 with records gives 7; no records
// gives 3 whatever Version is.
uint8_t TSWFPlaceObject2::MinVersion() const {
  if (!WritesClipActions()) return 3;
  return Version >= 6 ? Version : 5;
}

// Self-assignment must return early, because the resets below would destroy the parts before they
// are copied. Each part is rebuilt through its accessor, which sets the flag again, and only when
// the source has both the flag and the object. A source flag without an object therefore ends up
// false here.
void TSWFPlaceObject2::Assign(const TBasedSWFObject& source) {
  TSWFBasedPlaceObject::Assign(source);
  auto* place = dynamic_cast<const TSWFPlaceObject2*>(&source);
  if (!place || place == this) return;
  Move = place->Move;
  HasCharacter = place->HasCharacter;
  HasClipActions = false;
  clipActions_.reset();
  if (place->HasClipActions && place->clipActions_) ClipActions().Assign(*place->clipActions_);
  HasClipDepth = place->HasClipDepth;
  ClipDepth = place->ClipDepth;
  HasColorTransform = false;
  colorTransform_.reset();
  if (place->HasColorTransform && place->colorTransform_) ColorTransform() = *place->colorTransform_;
  HasMatrix = false;
  matrix_.reset();
  if (place->HasMatrix && place->matrix_) Matrix() = *place->matrix_;
  HasName = place->HasName;
  Name = place->Name;
  HasRatio = place->HasRatio;
  Ratio = place->Ratio;
}

// The flag byte is split from bit 7 (clip actions) down to bit 0 (move). Fields follow in a fixed
// order that WriteTagBody must mirror: extension byte, depth, class name, character, matrix,
// transform, ratio, name, clip depth, filters and blend mode, then clip actions. The PlaceObject3
// hooks do nothing for tag 26.
void TSWFPlaceObject2::ReadFromStream(TBitsEngine& be) {
  uint8_t flags = be.ReadByte();
  HasClipActions = flags & 0x80;
  HasClipDepth = flags & 0x40;
  HasName = flags & 0x20;
  HasRatio = flags & 0x10;
  HasColorTransform = flags & 0x08;
  HasMatrix = flags & 0x04;
  HasCharacter = flags & 0x02;
  Move = flags & 0x01;
  ReadExtensionByte(be);
  Depth = be.ReadWord();
  ReadClassName(be);
  if (HasCharacter) SetCharacterID(be.ReadWord());
  if (HasMatrix) Matrix().FromRec(be.ReadMatrix());
  if (HasColorTransform) ColorTransform().FromRec(be.ReadColorTransform(true));
  if (HasRatio) SetRatio(be.ReadWord());
  if (HasName) Name = be.ReadString();  // the flag stays as read, also for an empty name
  if (HasClipDepth) SetClipDepth(be.ReadWord());
  ReadFiltersAndBlendMode(be);
  if (HasClipActions) ReadClipActions(be);
}

// Bit 7 comes from WritesClipActions, not HasClipActions, so that the bit always matches whether a
// clip-action block follows.
void TSWFPlaceObject2::WriteTagBody(TBitsEngine& be) {
  bool clipActions = WritesClipActions();
  be.WriteByte(static_cast<uint8_t>((clipActions << 7) | (HasClipDepth << 6) | (HasName << 5) | (HasRatio << 4) |
                                    (HasColorTransform << 3) | (HasMatrix << 2) | (HasCharacter << 1) | Move));
  if (WritesPlaceObject3Parts()) WriteExtensionByte(be);
  be.WriteWord(Depth);
  if (WritesPlaceObject3Parts()) WriteClassName(be);
  if (HasCharacter) be.WriteWord(CharacterID);
  // A flag set without an object writes a default matrix record, so the field the flag announces
  // is never missing.
  if (HasMatrix) be.WriteMatrix(matrix_ ? matrix_->ToRec() : TSWFMatrixRec{});
  if (HasColorTransform) {
    // The record of these tags always carries alpha terms; a transform made
    // without them leaves alpha as it is.
    TSWFColorTransformRec rec = colorTransform_ ? colorTransform_->ToRec() : TSWFColorTransformRec{};
    if (!rec.HasAlpha) {
      rec.HasAlpha = true;
      rec.MultA = 256;
      rec.AddA = 0;
    }
    be.WriteColorTransform(rec);
  }
  if (HasRatio) be.WriteWord(Ratio);
  if (HasName) be.WriteString(Name);
  if (HasClipDepth) be.WriteWord(ClipDepth);
  if (WritesPlaceObject3Parts()) WriteFiltersAndBlendMode(be);
  if (clipActions) WriteClipActions(be);
}

// A move-only placement (no HasCharacter) references no character, even though CharacterID may
// hold a stale value.
void TSWFPlaceObject2::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  if (HasCharacter) visit(CharacterID);
}

// ---------------------------------------------------------------- PlaceObject3

TSWFPlaceObject3::TSWFPlaceObject3() : TSWFPlaceObject2(70) { Version = 8; }

// When written as PlaceObject2, the PlaceObject2 rule applies. Otherwise, example: a class name
// set gives 9; only filters or a blend mode gives 8.
uint8_t TSWFPlaceObject3::MinVersion() const {
  if (WriteAsPlaceObject2) return TSWFPlaceObject2::MinVersion();
  return (HasImage || HasClassName) ? 9 : 8;
}

TSWFFilterList& TSWFPlaceObject3::Filters() {
  if (!filters_) {
    filters_ = std::make_unique<TSWFFilterList>();
    HasFilterList = true;
  }
  return *filters_;
}

void TSWFPlaceObject3::SetClassName(const std::string& name) {
  ClassName = name;
  HasClassName = !name.empty();
}

// Blend mode is copied only under its flag. Filters are cleared, then filled from the source. A
// source with the flag but no list leaves an empty list here, which WriteExtensionByte then writes
// as no filters.
void TSWFPlaceObject3::Assign(const TBasedSWFObject& source) {
  TSWFPlaceObject2::Assign(source);
  auto* place = dynamic_cast<const TSWFPlaceObject3*>(&source);
  if (!place || place == this) return;
  HasImage = place->HasImage;
  HasClassName = place->HasClassName;
  ClassName = place->ClassName;  // as it stands, so that a copy writes the same flags
  HasCacheAsBitmap = place->HasCacheAsBitmap;
  BitmapCache = place->BitmapCache;
  BitmapCacheByteMissing = place->BitmapCacheByteMissing;
  HasBlendMode = place->HasBlendMode;
  if (HasBlendMode) BlendMode = place->BlendMode;
  IgnoredExtensionBits = place->IgnoredExtensionBits;
  HasFilterList = place->HasFilterList;
  if (HasFilterList) {
    Filters().Clear();
    if (place->filters_) Filters().Assign(*place->filters_);
  }
}

// Example: byte 0x1A read at Version 8 leaves HasImage and HasClassName false and stores 0x18 in
// IgnoredExtensionBits; HasBlendMode is true, and cache and filters are false. At Version 9 the
// same byte sets HasImage and HasClassName instead.
void TSWFPlaceObject3::ReadExtensionByte(TBitsEngine& be) {
  uint8_t flags = be.ReadByte();
  IgnoredExtensionBits = flags & 0xE0;
  if (Version >= 9) {
    HasImage = flags & 0x10;
    HasClassName = flags & 0x08;
  } else {
    HasImage = HasClassName = false;
    IgnoredExtensionBits |= flags & 0x18;
  }
  HasCacheAsBitmap = flags & 0x04;
  HasBlendMode = flags & 0x02;
  HasFilterList = flags & 0x01;
}

// The kept bits are OR-ed back, so a byte read below version 9 is rewritten exactly as read. The
// filter bit requires a non-empty list, matching WriteFiltersAndBlendMode.
void TSWFPlaceObject3::WriteExtensionByte(TBitsEngine& be) const {
  bool filters = HasFilterList && filters_ && !filters_->Empty();
  be.WriteByte(static_cast<uint8_t>(IgnoredExtensionBits | (HasImage << 4) | (HasClassName << 3) |
                                    (HasCacheAsBitmap << 2) | (HasBlendMode << 1) | filters));
}

// Only HasClassName announces the class name: with HasImage and HasCharacter
// the character is a bitmap and the character id follows the depth directly,
// as the players read it.
void TSWFPlaceObject3::ReadClassName(TBitsEngine& be) {
  if (HasClassName) ClassName = be.ReadString();
}

void TSWFPlaceObject3::WriteClassName(TBitsEngine& be) const {
  if (HasClassName) be.WriteString(ClassName);
}

// The list is cleared first so that reading into a reused object does not append to old filters.
// The cache byte may be absent at the end of the tag; BitmapCacheByteMissing records this so the
// write leaves it out too.
void TSWFPlaceObject3::ReadFiltersAndBlendMode(TBitsEngine& be) {
  if (HasFilterList) {
    Filters().Clear();
    Filters().ReadFromStream(be);
  }
  if (HasBlendMode) BlendMode = be.ReadByte();
  BitmapCacheByteMissing = HasCacheAsBitmap && be.AtEnd();
  if (HasCacheAsBitmap && !BitmapCacheByteMissing) BitmapCache = be.ReadByte();
}

void TSWFPlaceObject3::WriteFiltersAndBlendMode(TBitsEngine& be) const {
  if (HasFilterList && filters_ && !filters_->Empty()) filters_->WriteToStream(be);
  if (HasBlendMode) be.WriteByte(BlendMode);
  if (HasCacheAsBitmap && !BitmapCacheByteMissing) be.WriteByte(BitmapCache);
}

// ---------------------------------------------------------------- removal

void TSWFRemoveObject::Assign(const TBasedSWFObject& source) {
  // Id and depth are copied only from another RemoveObject; RemoveObject2 carries no id.
  TSWFObject::Assign(source);
  if (auto* remove = dynamic_cast<const TSWFRemoveObject*>(&source)) {
    CharacterID = remove->CharacterID;
    Depth = remove->Depth;
  }
}

// The id comes before the depth, the reverse of the field order in RemoveObject2's single-field
// body.
void TSWFRemoveObject::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  Depth = be.ReadWord();
}

void TSWFRemoveObject::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteWord(Depth);
}

// Only the depth is taken, since this tag removes whatever stands at that depth without naming a
// character.
void TSWFRemoveObject2::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  if (auto* remove = dynamic_cast<const TSWFRemoveObject2*>(&source)) Depth = remove->Depth;
}

void TSWFRemoveObject2::ReadFromStream(TBitsEngine& be) { Depth = be.ReadWord(); }

void TSWFRemoveObject2::WriteTagBody(TBitsEngine& be) { be.WriteWord(Depth); }

}  // namespace marvique
