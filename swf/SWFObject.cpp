#include "swf/SWFObject.h"

namespace marvique {

bool AlwaysLongTagHeader(uint16_t tagID) { return tagID == 19 || tagID == 20 || tagID == 36 || tagID == 60; }

void WriteTagHeader(TBitsEngine& be, uint16_t tagID, uint32_t bodySize, bool forceLong) {
  be.FlushLastByte(true);
  if (forceLong || bodySize >= 63) {
    be.WriteWord(static_cast<uint16_t>((tagID << 6) + 63));
    be.WriteDWord(bodySize);
  } else {
    be.WriteWord(static_cast<uint16_t>((tagID << 6) + bodySize));
  }
}

std::vector<uint8_t> TSWFObject::BodyBytes() {
  std::vector<uint8_t> body;
  TBitsEngine bodyEngine(&body);
  WriteTagBody(bodyEngine);
  bodyEngine.FlushLastByte(true);
  return body;
}

void TSWFObject::WriteToStream(TBitsEngine& be) {
  if (TagID < 2) {
    be.WriteWord(static_cast<uint16_t>(TagID << 6));
    BodySize = 0;
    return;
  }
  std::vector<uint8_t> body = BodyBytes();
  BodySize = static_cast<uint32_t>(body.size());
  WriteTagHeader(be, TagID, BodySize, AlwaysLongTagHeader(TagID));
  be.WriteBytes(body);
}

void TSWFObject::Assign(const TBasedSWFObject& source) {
  if (auto* tag = dynamic_cast<const TSWFObject*>(&source)) BodySize = tag->BodySize;
}

}  // namespace marvique
