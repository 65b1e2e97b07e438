#pragma once
// The root of the tag objects and the authoring objects, and the base of every
// tag object: one class per SWF tag code, knowing its code, the lowest SWF
// version that can carry it, how to write its body and how to read it back.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "swf/BitsEngine.h"

namespace marvique {

class TBasedSWFObject {
 public:
  virtual ~TBasedSWFObject() = default;
  // Copies the source's content into this object (a deep copy of owned records).
  virtual void Assign(const TBasedSWFObject& source) {}
  // 0 for tag objects, 1 for authoring objects; the movie writer tells them apart by it.
  virtual int LibraryLevel() const { return 0; }
  // The lowest SWF version that can carry this object.
  virtual uint8_t MinVersion() const { return 1; }
  // Writes the whole tag (header and body) at the engine's position.
  virtual void WriteToStream(TBitsEngine& be) = 0;
};

// Visits a character id held by a tag; the visitor may change it in place.
using TCharacterIdVisitor = std::function<void(uint16_t& id)>;

class TSWFObject : public TBasedSWFObject {
 public:
  explicit TSWFObject(uint16_t tagID) : TagID(tagID) {}

  // Frames the body written by WriteTagBody: End and ShowFrame are a bare
  // header word; bodies of 63 bytes or more, and always SoundStreamBlock,
  // DefineBitsLossless, DefineBitsLossless2 and DefineVideoStream, use the long
  // header. Updates BodySize.
  void WriteToStream(TBitsEngine& be) override;
  void Assign(const TBasedSWFObject& source) override;

  // Reads the body. The engine covers exactly this tag's body (BodySize bytes),
  // so a reader can never run into the next tag; running out raises ESWFReadError.
  virtual void ReadFromStream(TBitsEngine& be) {}
  virtual void WriteTagBody(TBitsEngine& be) {}

  // The character ids this tag defines (a shape's id, a sprite's id, every id
  // an ImportAssets brings in), and the ids of other characters it refers to
  // (a placed character, a bitmap fill, a text's font). Used to renumber the
  // characters of an imported movie into another movie's id space.
  virtual void VisitDefinedIds(const TCharacterIdVisitor& visit) {}
  virtual void VisitReferencedIds(const TCharacterIdVisitor& visit) {}

  // The body as written now, without the tag header.
  std::vector<uint8_t> BodyBytes();

  uint32_t BodySize = 0;
  uint16_t TagID;

  // Reading context, set by the stream reader before ReadFromStream: the file's
  // SWF version, and whether action blocks are parsed into action objects
  // (otherwise they are kept as one raw record and written back unchanged).
  uint8_t Version = 0;
  bool ParseActions = false;
};

using TSWFObjectList = std::vector<std::unique_ptr<TSWFObject>>;

// Writes a tag header: the short form for bodies of 0..62 bytes unless `forceLong`.
void WriteTagHeader(TBitsEngine& be, uint16_t tagID, uint32_t bodySize, bool forceLong);
// True for the tags that always use the long header form.
bool AlwaysLongTagHeader(uint16_t tagID);

}  // namespace marvique
