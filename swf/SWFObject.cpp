/*
 * Frames tag bodies with SWF tag headers, reads those headers back, and gives the base tag classes
 * their shared behaviour. A body is written into a buffer of its own and measured, then written
 * behind a header whose short or long form depends on its size and on whether the tag came from a
 * file. Assign runs down the class chain, each level copying its own fields after its base has
 * copied theirs. Raw tags keep their bytes and stored code, so they are written back unchanged.
 */
#include "swf/SWFObject.h"

#include "swf/TagRegistry.h"

namespace marvique {

bool AlwaysLongTagHeader(uint16_t tagID) { return tagID == 19 || tagID == 20 || tagID == 36 || tagID == 60; }

void WriteTagHeader(TBitsEngine& be, uint16_t tagID, uint32_t bodySize, bool forceLong) {
  // Completes any partly written byte first, so the header starts on a byte boundary.
  be.FlushLastByte(true);
  // A length of 63 in the low six bits marks the long form: code 2 with a 100-byte body gives the
  // word (2<<6)+63 = 191 and then the DWord 100, while a 10-byte body gives the single word 138.
  if (forceLong || bodySize >= 63) {
    be.WriteWord(static_cast<uint16_t>((tagID << 6) + 63));
    be.WriteDWord(bodySize);
  } else {
    be.WriteWord(static_cast<uint16_t>((tagID << 6) + bodySize));
  }
}

TSWFTagHeader ReadTagHeader(TBitsEngine& be) {
  uint16_t word = be.ReadWord();
  // The upper ten bits are the code and the lower six the length, so the word 0x0040 reads as code
  // 1 with an empty body.
  TSWFTagHeader header{static_cast<uint16_t>(word >> 6), static_cast<uint32_t>(word & 63), false};
  // The form is recorded even when the DWord length is under 63, so such a tag can be written back
  // in the long form.
  header.IsLong = header.Length == 63;
  if (header.IsLong) header.Length = be.ReadDWord();
  return header;
}

// ---------------------------------------------------------------- TSWFObject

std::vector<uint8_t> TSWFObject::BodyBytes() {
  std::vector<uint8_t> body;
  // The body goes to its own buffer so its size is known before the header is written.
  TBitsEngine bodyEngine(&body);
  WriteTagBody(bodyEngine);
  bodyEngine.FlushLastByte(true);
  body.insert(body.end(), TrailingBytes.begin(), TrailingBytes.end());
  return body;
}

void TSWFObject::WriteFramed(TBitsEngine& be, uint16_t code, const std::vector<uint8_t>& body) {
  // BodySize is updated on every write, so it matches the bytes written last.
  BodySize = static_cast<uint32_t>(body.size());
  // End and ShowFrame come out as the bare header words 0x0000 and 0x0040.
  WriteTagHeader(be, code, BodySize, LongHeader || (!FromFile && AlwaysLongTagHeader(code)));
  be.WriteBytes(body);
}

void TSWFObject::WriteToStream(TBitsEngine& be) { WriteFramed(be, TagID, BodyBytes()); }

void TSWFObject::Assign(const TBasedSWFObject& source) {
  // A source of another kind leaves this object unchanged.
  if (auto* tag = dynamic_cast<const TSWFObject*>(&source)) {
    BodySize = tag->BodySize;
    Version = tag->Version;
    ParseActions = tag->ParseActions;
    LongHeader = tag->LongHeader;
    FromFile = tag->FromFile;
    TrailingBytes = tag->TrailingBytes;
  }
}

void TSWFObject::SetReadContext(const TSWFReadContext& context) {
  Version = context.Version;
  ParseActions = context.ParseActions;
}

// ---------------------------------------------------------------- TSWFDataObject

void TSWFDataObject::Assign(const TBasedSWFObject& source) {
  TSWFObject::Assign(source);
  if (auto* data = dynamic_cast<const TSWFDataObject*>(&source)) {
    // A source that streams its data through a callback is copied as the
    // callback; otherwise the bytes are copied.
    OnDataWrite = data->OnDataWrite;
    Data = data->OnDataWrite ? std::vector<uint8_t>{} : data->Data;
  }
}

void TSWFDataObject::WriteData(TBitsEngine& be) const {
  if (OnDataWrite)
    OnDataWrite(be);
  else
    be.WriteBytes(Data);
}

// Takes everything left in the engine, which covers exactly this tag's body.
void TSWFDataObject::ReadData(TBitsEngine& be) { Data = be.ReadBytes(be.Remaining()); }

// ---------------------------------------------------------------- TSWFByteCodeTag

void TSWFByteCodeTag::Assign(const TBasedSWFObject& source) {
  TSWFDataObject::Assign(source);
  if (auto* raw = dynamic_cast<const TSWFByteCodeTag*>(&source)) {
    RealTagID = raw->RealTagID;
    Message = raw->Message;
  }
}

void TSWFByteCodeTag::ReadFromStream(TBitsEngine& be) { ReadData(be); }

void TSWFByteCodeTag::WriteTagBody(TBitsEngine& be) { WriteData(be); }

// Framed with RealTagID rather than TagID, which is always RawTagCode here, so the stored code
// comes back.
void TSWFByteCodeTag::WriteToStream(TBitsEngine& be) { WriteFramed(be, RealTagID, BodyBytes()); }

void TSWFByteCodeTag::VisitDefinedIds(const TCharacterIdVisitor& visit) {
  if (!DefinesOneCharacter(RealTagID) || Data.size() < 2) return;
  // The id is read little-endian (bytes 0x34, 0x12 give 0x1234), and whatever the visitor sets is
  // stored back in the same two bytes.
  uint16_t id = static_cast<uint16_t>(Data[0] | (Data[1] << 8));
  visit(id);
  Data[0] = static_cast<uint8_t>(id & 0xFF);
  Data[1] = static_cast<uint8_t>(id >> 8);
}

void TSWFByteCodeTag::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("tagCode", RealTagID);
  out.Text("message", Message);
  out.Data("body", Data);
}

}  // namespace marvique
