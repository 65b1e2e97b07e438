#pragma once
// The root of the tag objects and the authoring objects, and the base of every
// tag object: one class per SWF tag code, knowing its code, the lowest SWF
// version that can carry it, how to write its body and how to read it back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFRecordSink.h"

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

// What a reader knows about the surroundings of a tag body: the file's SWF
// version, whether action blocks are parsed, the sound compression of the last
// SoundStreamHead (SoundStreamBlock bodies depend on it) and how deep inside
// nested sprites the tag sits.
struct TSWFReadContext {
  uint8_t Version = 0;
  bool ParseActions = false;
  uint8_t StreamSoundFormat = 0;
  int Nesting = 0;
};

class TSWFObject : public TBasedSWFObject {
 public:
  // The marker code of a raw tag that stands for a body that could not be read.
  static constexpr uint16_t RawTagCode = 240;

  explicit TSWFObject(uint16_t tagID) : TagID(tagID) {}

  // Frames the body written by WriteTagBody: End and ShowFrame are a bare
  // header word; bodies of 63 bytes or more, and always SoundStreamBlock,
  // DefineBitsLossless, DefineBitsLossless2 and DefineVideoStream, use the long
  // header (for tags read from a file: see LongHeader). Updates BodySize.
  void WriteToStream(TBitsEngine& be) override;
  // Copies what every tag carries: BodySize, Version, ParseActions, the header
  // form as read and the trailing bytes. Classes add their own fields.
  void Assign(const TBasedSWFObject& source) override;

  // Reads the body. The engine covers exactly this tag's body (BodySize bytes),
  // so a reader can never run into the next tag; running out raises ESWFReadError.
  virtual void ReadFromStream(TBitsEngine& be) {}
  virtual void WriteTagBody(TBitsEngine& be) {}

  // Takes what the body reader needs from its surroundings (called before
  // ReadFromStream). The base keeps Version and ParseActions.
  virtual void SetReadContext(const TSWFReadContext& context);
  // Passes on what later tags need to know about this one (a sound stream
  // head sets the stream's compression). Called after a successful read.
  virtual void UpdateReadContext(TSWFReadContext& context) const {}

  // The character ids this tag defines (a shape's id, a sprite's id, every id
  // an ImportAssets brings in), and the ids of other characters it refers to
  // (a placed character, a bitmap fill, a text's font). Used to renumber the
  // characters of an imported movie into another movie's id space.
  virtual void VisitDefinedIds(const TCharacterIdVisitor& visit) {}
  virtual void VisitReferencedIds(const TCharacterIdVisitor& visit) {}

  // Describes the parsed records of the body for listings (swf dump --records).
  // Tags that have nothing to show beyond their header leave it empty.
  virtual void DescribeRecords(TSWFRecordSink& out) const {}

  // The body as written now, without the tag header.
  std::vector<uint8_t> BodyBytes();

  uint32_t BodySize = 0;
  uint16_t TagID;

  // Reading context, set by the stream reader before ReadFromStream: the file's
  // SWF version, and whether action blocks are parsed into action objects
  // (otherwise they are kept as one raw record and written back unchanged).
  uint8_t Version = 0;
  bool ParseActions = false;

  // The header form as read: a tag read from a file (FromFile) is written with
  // the long header exactly when it was read with it (or its body has grown
  // to 63 bytes), so the file comes back byte for byte; the tags that always
  // take the long form do so only when built here.
  bool LongHeader = false;
  bool FromFile = false;
  // Bytes of the body after what the reader understood (a reader that stops
  // short of the body end); written back after the body so nothing is lost.
  std::vector<uint8_t> TrailingBytes;

 protected:
  // Writes the header for `code` and `body` (the long form as the tag demands).
  void WriteFramed(TBitsEngine& be, uint16_t code, const std::vector<uint8_t>& body);
};

using TSWFObjectList = std::vector<std::unique_ptr<TSWFObject>>;

// Writes a tag header: the short form for bodies of 0..62 bytes unless `forceLong`.
void WriteTagHeader(TBitsEngine& be, uint16_t tagID, uint32_t bodySize, bool forceLong);

// A tag header as read: the code, the body length and whether it took the long form.
struct TSWFTagHeader {
  uint16_t Code = 0;
  uint32_t Length = 0;
  bool IsLong = false;
};
// Reads a tag header in either form (ESWFReadError when it is cut short).
TSWFTagHeader ReadTagHeader(TBitsEngine& be);
// True for the tags that always use the long header form.
bool AlwaysLongTagHeader(uint16_t tagID);

// The base of tags whose body ends in an opaque data block (image, sound or
// video data). OnDataWrite, when set, writes the block instead of Data (the
// authoring objects stream their media through it without a copy).
class TSWFDataObject : public TSWFObject {
 public:
  using TDataWriter = std::function<void(TBitsEngine& be)>;

  explicit TSWFDataObject(uint16_t tagID) : TSWFObject(tagID) {}
  void Assign(const TBasedSWFObject& source) override;

  // Writes the data block: through OnDataWrite when set, else Data.
  void WriteData(TBitsEngine& be) const;
  // Reads the rest of the body as Data.
  void ReadData(TBitsEngine& be);
  size_t DataSize() const { return Data.size(); }

  std::vector<uint8_t> Data;
  TDataWriter OnDataWrite;
};

// Gives a tag class Assign by member-wise copy from a source of the same class
// (or a class derived from it); the tag code stays this object's. For classes
// whose members copy deeply on their own (values, strings, byte vectors).
template <typename Derived, typename Base = TSWFObject>
class TSWFCopyAssign : public Base {
 public:
  using Base::Base;
  void Assign(const TBasedSWFObject& source) override {
    if (auto* same = dynamic_cast<const Derived*>(&source)) {
      if (same == this) return;
      uint16_t tagID = this->TagID;
      static_cast<Derived&>(*this) = *same;
      this->TagID = tagID;
    } else {
      Base::Assign(source);
    }
  }
};

// A tag kept as its raw body: a code without a class, or a body that could not
// be read (then Message says why and TagID is RawTagCode). It is written back
// as the stored code with the same body bytes, however often it is written.
class TSWFByteCodeTag : public TSWFDataObject {
 public:
  explicit TSWFByteCodeTag(uint16_t realTagID = 0, std::string message = "Uniknow tag")
      : TSWFDataObject(RawTagCode), RealTagID(realTagID), Message(std::move(message)) {}
  void Assign(const TBasedSWFObject& source) override;
  void WriteToStream(TBitsEngine& be) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;
  // A definition whose body could not be read still starts with its id, so
  // renumbering and id counting reach it like any other definition.
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override;

  uint16_t RealTagID;
  std::string Message;
};

}  // namespace marvique
