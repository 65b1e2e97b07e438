#pragma once
// Bitmap and video tags: JPEG (DefineBits, JPEGTables, DefineBitsJPEG2,
// DefineBitsJPEG3), lossless bitmaps (DefineBitsLossless 1 and 2) and
// embedded video (DefineVideoStream, VideoFrame).

#include <cstdint>
#include <span>
#include <vector>

#include "swf/SWFObject.h"

namespace marvique {

// JPEG data as a tag carries it. Written: data that starts with the
// start-of-image marker FF D8 gets FF D9 FF D8 in front, other data FF D8 in
// front and FF D9 after. Read: the reverse. When a body's block is not in one
// of those forms (PNG or GIF data in DefineBitsJPEG2/3, a JPEG without its end
// marker), the block is kept whole and written back as it is (MarkersAsRead).
struct TSWFJPEGBlock {
  std::vector<uint8_t> Data;
  bool MarkersAsRead = false;

  void Read(std::span<const uint8_t> block);
  void Write(TBitsEngine& be) const;
};

// DefineBits (6) and DefineBitsJPEG2 (21): a character id and JPEG data.
class TSWFDefineBits : public TSWFCopyAssign<TSWFDefineBits, TSWFDataObject> {
 public:
  TSWFDefineBits() : TSWFDefineBits(6) {}
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0;
  // The JPEG data is Data (or OnDataWrite's output, written between markers
  // by the writer itself); MarkersAsRead as in TSWFJPEGBlock.
  bool MarkersAsRead = false;

 protected:
  explicit TSWFDefineBits(uint16_t tagID) : TSWFCopyAssign(tagID) {}
  void WriteJPEG(TBitsEngine& be) const;
};

class TSWFDefineBitsJPEG2 : public TSWFDefineBits {
 public:
  TSWFDefineBitsJPEG2() : TSWFDefineBits(21) {}
  uint8_t MinVersion() const override { return 2; }
};

// JPEGTables (8): the encoding tables shared by DefineBits tags; writes
// nothing at all without data.
class TSWFJPEGTables : public TSWFCopyAssign<TSWFJPEGTables, TSWFDataObject> {
 public:
  TSWFJPEGTables() : TSWFCopyAssign(8) {}
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  bool MarkersAsRead = false;
};

// DefineBitsJPEG3 (35): JPEG data, then zlib-compressed alpha values.
class TSWFDefineBitsJPEG3 : public TSWFCopyAssign<TSWFDefineBitsJPEG3, TSWFDefineBits> {
 public:
  TSWFDefineBitsJPEG3() : TSWFCopyAssign(35) {}
  uint8_t MinVersion() const override { return 3; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  std::vector<uint8_t> AlphaData;
  TDataWriter OnAlphaDataWrite;
};

// DefineBitsLossless (20) and DefineBitsLossless2 (36): format 3 (colour
// mapped, with the table size), 4 (15-bit) or 5 (32-bit); Data is the zlib
// stream of the pixels.
class TSWFDefineBitsLossless : public TSWFCopyAssign<TSWFDefineBitsLossless, TSWFDataObject> {
 public:
  TSWFDefineBitsLossless() : TSWFDefineBitsLossless(20) {}
  uint8_t MinVersion() const override { return TagID == 36 ? 3 : 2; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0;
  uint8_t BitmapFormat = 5;
  uint16_t BitmapWidth = 0, BitmapHeight = 0;
  uint8_t BitmapColorTableSize = 0;  // entries minus one; format 3 only

 protected:
  explicit TSWFDefineBitsLossless(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFDefineBitsLossless2 : public TSWFDefineBitsLossless {
 public:
  TSWFDefineBitsLossless2() : TSWFDefineBitsLossless(36) {}
};

class TSWFDefineVideoStream : public TSWFCopyAssign<TSWFDefineVideoStream> {
 public:
  TSWFDefineVideoStream() : TSWFCopyAssign(60) {}
  uint8_t MinVersion() const override { return CodecID == 3 ? 7 : 6; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0, NumFrames = 0, Width = 0, Height = 0;
  uint8_t Reserved = 0;    // 4 bits
  uint8_t Deblocking = 0;  // 3 bits
  bool Smoothing = false;
  uint8_t CodecID = 0;
};

class TSWFVideoFrame : public TSWFCopyAssign<TSWFVideoFrame, TSWFDataObject> {
 public:
  TSWFVideoFrame() : TSWFCopyAssign(61) {}
  uint8_t MinVersion() const override { return 6; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(StreamID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t StreamID = 0, FrameNum = 0;
};

void RegisterBitmapTags();

}  // namespace marvique
